// The language files the build makes: every key the program names is answered in both, by both
// translators, and every line survives the model translator's 500-byte line buffer.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "controls/QOZorvLangTranslator.h"
#include "core/VirtZorvLangTranslator.h"
#include "generations/v2/ParametryV2.h"
#include "support/TempDir.h"

namespace {

// ZORV_LANG_DIR is a macro naming the folder that holds the built language files; every test here
// reads English.lng and Polish.lng from it.
const std::string kKatalog = ZORV_LANG_DIR;

// Keys named by the built code that no generation-2 table column holds.
std::vector<std::string> KluczeNazwane() {
    std::vector<std::string> klucze = {"Language", "FileVersion", "1400", "1401", "1402", "1403", "710", "90_V3",
                                       "ParCustom1", "ParCustom2_No", "ParCustom3_Yes", "2100", "2101", "2110",
                                       "HelpForError_0_17", "HelpForError_6", "HelpForError_13_14_16",
                                       "HelpForError_15", "HelpForError_18_19"};
    // Par80_V0 to Par80_V18 gives 19 keys, both ends included.
    for (int i = 0; i <= 18; ++i) klucze.push_back("Par80_V" + std::to_string(i));
    for (int i = 1; i <= 8; ++i) klucze.push_back("Par102_V" + std::to_string(i));
    // Par101_V7 is deliberately absent from this list, so it is not required of the files.
    for (int i : {1, 2, 3, 4, 5, 6, 8}) klucze.push_back("Par101_V" + std::to_string(i));
    return klucze;
}

// The generation-2 tables' key columns: value texts given by key, error names and help keys.
std::set<std::string> KluczeTabelV2() {
    std::set<std::string> klucze;
    // Only value texts of kind Key name a translation key, so only those are collected.
    for (const ParametryV2::ValueText& tekst : ParametryV2::AllTexts())
        if (tekst.kind == ParametryV2::TextKind::Key) klucze.emplace(tekst.text);
    for (const ParametryV2::Row& row : ParametryV2::Rows()) {
        // Empty name or description keys are skipped, so no empty lookup is ever checked.
        if (!row.setup.nameKey.empty()) klucze.emplace(row.setup.nameKey);
        if (!row.setup.descriptionKey.empty()) klucze.emplace(row.setup.descriptionKey);
    }
    return klucze;
}

// Texts shown where a line break cannot be: value texts and the error list's names and help.
bool BezPodzialuLinii(const std::string& klucz) {
    // The prefix alone decides which keys must carry no escaped line break.
    return klucz.starts_with("Par") || klucz.starts_with("HelpForError_");
}

class PlikiJezykowTest : public ::testing::TestWithParam<const char*> {
protected:
    std::string Plik() const { return kKatalog + "/" + GetParam(); }
};

TEST_P(PlikiJezykowTest, EveryNamedKeyIsAnsweredByBothTranslators) {
    std::vector<std::string> klucze = KluczeNazwane();
    const std::set<std::string> tabele = KluczeTabelV2();
    // At least 31 table keys must be found, so tables that came back empty or nearly so fail here
    // instead of letting the loop pass with little to check.
    ASSERT_GT(tabele.size(), 30u);
    klucze.insert(klucze.end(), tabele.begin(), tabele.end());

    // Both translators read the same file, one through SetLanguageFileName and one through its
    // constructor. A missing key shows as the text Err in transl in either result.
    TQOZorvLangTranslator formy;
    formy.SetLanguageFileName(Plik());
    TVirtZorvLangTranslator model(Plik());
    for (const std::string& klucz : klucze) {
        const std::string tekst = formy.Translate(klucz);
        EXPECT_EQ(tekst.find("Err in transl"), std::string::npos) << klucz;
        const std::string surowy = model.Translate(klucz);
        EXPECT_EQ(surowy.find("Err in transl"), std::string::npos) << klucz;
        if (BezPodzialuLinii(klucz)) {
            // This searches the raw model text for the two characters backslash and n, the escaped
            // line break.
            EXPECT_EQ(surowy.find("\\n"), std::string::npos) << klucz;
        }
    }
    // The file's FileVersion must equal ZORV_WERSJA_PLIKOW, tying each language file to the
    // build's version.
    EXPECT_EQ(formy.Translate("FileVersion"), ZORV_WERSJA_PLIKOW);
}

TEST_P(PlikiJezykowTest, EveryLineEndsAndFitsTheModelsLineBuffer) {
    const std::vector<unsigned char> bajty = testsupport::ReadFileBytes(Plik());
    ASSERT_FALSE(bajty.empty());
    // The last byte must be a newline, so every line, the final one included, ends and is measured
    // by the loop below.
    EXPECT_EQ(bajty.back(), '\n');
    size_t poczatek = 0;
    for (size_t i = 0; i < bajty.size(); ++i) {
        EXPECT_NE(bajty[i], 0) << "at byte " << i;
        if (bajty[i] != '\n') continue;
        // i + 1 - poczatek counts the line with its newline, so a line passes only under 500
        // bytes: a 499-byte line fits, a 500-byte one fails.
        EXPECT_LT(i + 1 - poczatek, 500u) << "line at byte " << poczatek;
        poczatek = i + 1;
    }
}

// Both parameterised tests run once for each file.
INSTANTIATE_TEST_SUITE_P(Pliki, PlikiJezykowTest, ::testing::Values("English.lng", "Polish.lng"));

// Both translators must return the same expected text for each pair, including a Polish text with
// non-ASCII letters.
TEST(PlikiJezykowTekstyTest, EachFileSpeaksItsLanguage) {
    struct Row {
        const char* plik;
        const char* klucz;
        const char* tekst;
    } rows[] = {
        {"English.lng", "Language", "English"},
        {"Polish.lng", "Language", "Polski"},
        {"Polish.lng", "12", "Ilość cylindrów"},
    };
    for (const Row& row : rows) {
        const std::string plik = kKatalog + "/" + row.plik;
        TQOZorvLangTranslator formy;
        formy.SetLanguageFileName(plik);
        EXPECT_EQ(formy.Translate(row.klucz), row.tekst) << row.plik << " " << row.klucz;
        TVirtZorvLangTranslator model(plik);
        EXPECT_EQ(model.Translate(row.klucz), row.tekst) << row.plik << " " << row.klucz;
    }
}

}  // namespace
