/*
 * These tests cover the rules for the language menu. They decide which language files are offered
 * for a controller's state, how each entry is captioned, and which files warn of a version other
 * than the program's. They also decide what language switch or disconnection follows when a
 * controller is handed over, and which files in a program's Lang folder can serve at all. The
 * fixture makes a Lang folder under a temporary program directory. Plik writes raw bytes into it,
 * and Sciezka forms paths exactly as SciezkaPlikuJezyka does, so the expected paths compare equal
 * to the ones the rules return.
 */
#include "shell/RegulyMenuJezykow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "shell/KatalogJezykow.h"
#include "support/TempDir.h"

namespace {

// kodModelu 5 turns on the controller-specific rules. With no flag set, Polish is required;
// angielskiDomyslny instead removes Polish; and in bootloader mode every file is offered, as the
// table in the second test shows.
const TStanJezykaSterownika kZwykly{};
const TStanJezykaSterownika kPolskiWymagany{.kodModelu = 5};
const TStanJezykaSterownika kAngielskiDomyslny{.kodModelu = 5, .angielskiDomyslny = true};
const TStanJezykaSterownika kBootloader{.kodModelu = 5, .trybBootloadera = true};

class RegulyMenuJezykowTest : public ::testing::Test {
protected:
    // Each test starts with an empty Lang folder. The last listing test uses a second temporary
    // directory that has none.
    void SetUp() override { std::filesystem::create_directories(program_.File("Lang")); }
    void Plik(const std::string& nazwa, const std::string& tekst) {
        // Binary mode keeps the bytes exactly as given, including CR LF pairs and marks, which the
        // reading tests depend on.
        std::ofstream(program_.File("Lang/" + nazwa), std::ios::binary) << tekst;
    }
    std::string Sciezka(const std::string& nazwa) const { return SciezkaPlikuJezyka(program_.Path(), nazwa); }
    testsupport::TempDir program_;
};

TEST_F(RegulyMenuJezykowTest, TwentyFilesAreOfferedInNameOrder) {
    std::vector<std::string> nazwy;
    // The names are L25 down to L01, given in reverse and zero-padded below 10, so name order
    // matches number order. The offered list comes back sorted and cut to 20: L01 to L20.
    for (int i = 25; i >= 1; --i) nazwy.push_back("L" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".lng");
    const std::vector<std::string> oferowane = TRegulyMenuJezykow::PlikiOferowane(nazwy, kZwykly);
    ASSERT_EQ(oferowane.size(), 20u);
    EXPECT_EQ(oferowane.front(), "L01.lng");
    EXPECT_EQ(oferowane.back(), "L20.lng");
}

TEST_F(RegulyMenuJezykowTest, AModelCode5ControllerDecidesWhichFilesAreOffered) {
    // The results are in byte order, so capitals come first ("Polish.lng" before "polish.lng").
    // Polish is matched with case, so "polish.lng" is still offered under an English default and
    // left out when Polish is required.
    const std::vector<std::string> nazwy = {"Polish.lng", "English.lng", "polish.lng", "Deutsch.lng"};
    struct Row {
        const char* name;
        TStanJezykaSterownika stan;
        std::vector<std::string> oferowane;
    } rows[] = {
        {"other models: all", kZwykly, {"Deutsch.lng", "English.lng", "Polish.lng", "polish.lng"}},
        {"non-English default: only Polish", kPolskiWymagany, {"Polish.lng"}},
        {"English default: all but Polish", kAngielskiDomyslny, {"Deutsch.lng", "English.lng", "polish.lng"}},
        {"bootloader: all", kBootloader, {"Deutsch.lng", "English.lng", "Polish.lng", "polish.lng"}},
    };
    for (const Row& row : rows) EXPECT_EQ(TRegulyMenuJezykow::PlikiOferowane(nazwy, row.stan), row.oferowane) << row.name;
}

TEST_F(RegulyMenuJezykowTest, TheFilesVersionIsTheProgramsCutAfterItsSecondNumber) {
    EXPECT_EQ(TRegulyMenuJezykow::WersjaDlaPlikow("2.3.4.5"), "2.3");
    EXPECT_EQ(TRegulyMenuJezykow::WersjaDlaPlikow("2.3"), std::nullopt);  // the second cut finds no dot
    // An empty version has no numbers at all, so there is nothing to cut.
    EXPECT_EQ(TRegulyMenuJezykow::WersjaDlaPlikow(""), std::nullopt);
}

TEST_F(RegulyMenuJezykowTest, TheMenuCarriesEachFilesLanguageAndListsOtherVersions) {
    Plik("English.lng", "Language=English\r\nFileVersion=2.3\r\n");
    Plik("Polish.lng", "Language=Polski\r\nFileVersion= 2.3 \r\n");
    Plik("a.lng", "Language=A\r\nFileVersion=2.2\r\n");
    Plik("b.lng", "Language=B\r\n");

    const TMenuJezykow zgodne =
        TRegulyMenuJezykow::Zbuduj(program_.Path(), {"Polish.lng", "English.lng"}, kZwykly, "2.3.0.17");
    ASSERT_EQ(zgodne.pozycje.size(), 2u);
    EXPECT_EQ(zgodne.pozycje[0].nazwa, "English.lng");
    EXPECT_EQ(zgodne.pozycje[0].podpis, "English");
    EXPECT_EQ(zgodne.pozycje[0].plik, Sciezka("English.lng"));
    EXPECT_EQ(zgodne.pozycje[1].podpis, "Polski");
    EXPECT_EQ(zgodne.ostrzezenie, "");  // " 2.3 " matches 2.3.0.17

    const TMenuJezykow dwa = TRegulyMenuJezykow::Zbuduj(program_.Path(), {"b.lng", "English.lng", "a.lng"}, kZwykly,
                                                        "2.3.0.17");
    EXPECT_EQ(dwa.pozycje.size(), 3u);  // still offered
    // a.lng has version 2.2 and b.lng has none. Both are listed in name order between a leading
    // space, each followed by ", ". The matching English file is not listed.
    EXPECT_EQ(dwa.ostrzezenie, " a.lng, b.lng, ");

    // A program version of two numbers checks nothing.
    EXPECT_EQ(TRegulyMenuJezykow::Zbuduj(program_.Path(), {"a.lng"}, kZwykly, "2.3").ostrzezenie, "");
    // A file without "Language" is captioned with the translator's error text.
    Plik("c.lng", "FileVersion=2.3\n");
    EXPECT_EQ(TRegulyMenuJezykow::Zbuduj(program_.Path(), {"c.lng"}, kZwykly, "2.3.0.0").pozycje[0].podpis,
              "Language -Err in transl.");
}

TEST_F(RegulyMenuJezykowTest, AHandOverSwitchesTheLanguageTheControllerRequires) {
    Plik("English.lng", "Language=English\n");
    Plik("Polish.lng", "Language=Polski\n");
    Plik("Deutsch.lng", "Language=Deutsch\n");
    const std::vector<std::string> wszystkie = {"English.lng", "Polish.lng", "Deutsch.lng"};
    // An empty program version turns off the version check, so only the switching rules are in
    // play.
    const auto menu = [&](const TStanJezykaSterownika& stan) {
        return TRegulyMenuJezykow::Zbuduj(program_.Path(), wszystkie, stan, "").pozycje;
    };
    struct Row {
        const char* name;
        TStanJezykaSterownika stan;
        std::string biezacy;
        std::string plik;  // empty: no switch
    } rows[] = {
        {"other models keep a listed file", kZwykly, Sciezka("Deutsch.lng"), ""},
        {"non-English default: Polish", kPolskiWymagany, Sciezka("Deutsch.lng"), Sciezka("Polish.lng")},
        {"non-English default, Polish current: switched again", kPolskiWymagany, Sciezka("Polish.lng"),
         Sciezka("Polish.lng")},
        {"English default, Polish current: English", kAngielskiDomyslny, Sciezka("Polish.lng"), Sciezka("English.lng")},
        {"English default keeps another language", kAngielskiDomyslny, Sciezka("Deutsch.lng"), ""},
        {"bootloader: no switch", kBootloader, Sciezka("Polish.lng"), ""},
        {"bootloader keeps even an unlisted file", kBootloader, "/elsewhere/Polish.lng", ""},
        {"an unlisted current file: English", kZwykly, "/elsewhere/Deutsch.lng", Sciezka("English.lng")},
    };
    for (const Row& row : rows) {
        const TZmianaJezyka zmiana =
            TRegulyMenuJezykow::ZmianaPrzyPrzekazaniu(row.stan, row.biezacy, menu(row.stan), program_.Path());
        // Every file these rows need exists, so no row disconnects.
        EXPECT_FALSE(zmiana.rozlacz) << row.name;
        EXPECT_EQ(zmiana.plik, row.plik) << row.name;
    }
}

TEST_F(RegulyMenuJezykowTest, AMissingRequiredFileDisconnects) {
    Plik("English.lng", "Language=English\n");
    // Under kPolskiWymagany the only offered file would be Polish, so with Polish missing the menu
    // is empty.
    const auto pozycje = TRegulyMenuJezykow::Zbuduj(program_.Path(), {"English.lng"}, kPolskiWymagany, "").pozycje;
    EXPECT_TRUE(pozycje.empty());
    const TZmianaJezyka zmiana =
        TRegulyMenuJezykow::ZmianaPrzyPrzekazaniu(kPolskiWymagany, Sciezka("English.lng"), pozycje, program_.Path());
    EXPECT_TRUE(zmiana.rozlacz);
    EXPECT_EQ(zmiana.plik, Sciezka("English.lng"));  // and the unlisted current file gives way to English
}

// A required file that cannot serve is as missing as one that is not there: the controller is
// disconnected after the message for such a file, and no file that cannot serve is switched to.
TEST_F(RegulyMenuJezykowTest, ARequiredFileThatCannotServeDisconnects) {
    // This has a key line but no "Language=" line.
    const std::string bezJezyka = "1400=Uwaga\n";
    // This is an unreadable byte string. The rows expect it to be rejected just like a file that
    // lacks a Language line.
    const std::string losowe = "\x01\xFF\x8F\x90Language\xC3=x";
    struct Row {
        const char* name;
        TStanJezykaSterownika stan;
        std::string biezacy;
        std::optional<std::string> polski, angielski;  // the files' bytes; none: no file
        std::string komunikat;  // how the message starts; empty: no disconnection
        std::string plik;       // empty: no switch
    } rows[] = {
        {"Polish required, missing", kPolskiWymagany, "English.lng", std::nullopt, "Language=English\n",
         "File '" + Sciezka("Polish.lng") + "' not found", "English.lng"},
        {"Polish required, without a Language line", kPolskiWymagany, "English.lng", bezJezyka,
         "Language=English\n", "File '" + Sciezka("Polish.lng") + "' cannot be read", "English.lng"},
        {"Polish required, random bytes", kPolskiWymagany, "English.lng", losowe, "Language=English\n",
         "File '" + Sciezka("Polish.lng") + "' cannot be read", "English.lng"},
        {"English required under Polish, damaged", kAngielskiDomyslny, "Polish.lng", "Language=Polski\n", losowe,
         "File '" + Sciezka("English.lng") + "' cannot be read", ""},
        {"Polish required, marked and CR LF: it serves", kPolskiWymagany, "English.lng",
         "\xEF\xBB\xBF" "Language=Polski\r\n", "Language=English\n", "", "Polish.lng"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both files are removed before each row so no row sees the previous row's file. Removing
        // a path that does not exist is not an error.
        std::filesystem::remove(program_.File("Lang/Polish.lng"));
        std::filesystem::remove(program_.File("Lang/English.lng"));
        if (row.polski) Plik("Polish.lng", *row.polski);
        if (row.angielski) Plik("English.lng", *row.angielski);
        const auto pozycje =
            TRegulyMenuJezykow::Zbuduj(program_.Path(), NazwyPlikowJezykow(program_.Path()), row.stan, "").pozycje;
        const TZmianaJezyka zmiana =
            TRegulyMenuJezykow::ZmianaPrzyPrzekazaniu(row.stan, Sciezka(row.biezacy), pozycje, program_.Path());
        EXPECT_EQ(zmiana.rozlacz, !row.komunikat.empty());
        // Only the start of the message is compared. For an empty expectation this check passes
        // trivially, so the rozlacz check above carries those rows.
        EXPECT_EQ(zmiana.komunikat.substr(0, row.komunikat.size()), row.komunikat);
        // The unlisted current file gives way to English only when English serves.
        EXPECT_EQ(zmiana.plik, row.plik.empty() ? "" : Sciezka(row.plik));
    }
}

TEST_F(RegulyMenuJezykowTest, ACaptionMatchesWithoutItsFirstAccelerator) {
    struct Row {
        const char* podpis;
        bool pasuje;
    } rows[] = {{"Polski", true}, {"&Polski", true}, {"Pol&ski", true}, {"&&Polski", false}, {"polski", false}};
    // Only the first & is dropped before comparing, and the comparison keeps case. "&&Polski"
    // becomes "&Polski", and "polski" differs from "Polski", so neither matches.
    for (const Row& row : rows) EXPECT_EQ(TRegulyMenuJezykow::CzyPodpisJezyka(row.podpis, "Polski"), row.pasuje) << row.podpis;
}

TEST_F(RegulyMenuJezykowTest, TheFolderListsItsLanguageFilesThatCanServe) {
    Plik("English.lng", "Language=English\n");
    // The extension is matched without case, and a final line with no line break still counts.
    Plik("OLD.LNG", "1400=Old\r\nLanguage=Old");
    Plik("notes.txt", "Language=Notes\n");
    Plik("empty.lng", "");
    // Leading spaces and a space before "=" both keep a line from being the Language line, so this
    // file is left out, as is the empty one.
    Plik("keys.lng", "1400=Uwaga\n Language=x\nLanguage =x\n");  // no line starts with "Language="
    // Read as the translator reads: a byte-order mark, CR LF or CR alone, a code page.
    Plik("Marked.lng", "\xEF\xBB\xBF" "Language=Marked\r\n1400=x\r\n");
    Plik("Cr.lng", "1400=x\rLanguage=Cr\r");
    Plik("Polski.lng", "1400=B\xB3\xB9" "d\r\nLanguage=Polski\r\n");
    // Not UTF-8 after its mark: read in the code page, the mark is part of the first key.
    Plik("MarkedCp.lng", "\xEF\xBB\xBF" "Language=X\r\n1400=B\xB3\xB9" "d\r\n");
    // A directory with a .lng name is not a file and is not listed; notes.txt is skipped for its
    // extension.
    std::filesystem::create_directories(program_.File("Lang/folder.lng"));
    std::vector<std::string> nazwy = NazwyPlikowJezykow(program_.Path());
    // The listing's order is not relied on, so it is sorted before the comparison.
    std::sort(nazwy.begin(), nazwy.end());
    EXPECT_EQ(nazwy, (std::vector<std::string>{"Cr.lng", "English.lng", "Marked.lng", "OLD.LNG", "Polski.lng"}));
    testsupport::TempDir bezLang;
    // A program directory without a Lang folder gives an empty list rather than an error.
    EXPECT_TRUE(NazwyPlikowJezykow(bezLang.Path()).empty());
}

}  // namespace

// Qt's own texts follow the language file: its name, in any case and under any folder, picks
// Qt's translation; a name Qt is not told of leaves Qt's English.
TEST(JezykQtPlikuTest, TheLanguageFilesNamePicksQtsTranslation) {
    // Only the file's base name decides, matched without case. "/x/Polish.lng/Other.lng" gives no
    // language, because the folder named Polish.lng is ignored. An empty path also gives none.
    const struct {
        const char* plik;
        const char* jezyk;
    } rows[] = {
        {"/opt/q/Lang/Polish.lng", "pl"},   {"/opt/q/Lang/polish.LNG", "pl"},  {"Lang/English.lng", "en"},
        {"/x/Lang/USA.lng", "en"},          {"/x/Lang/Deutsch.lng", "de"},     {"/x/Lang/lietuviu LT.lng", "lt"},
        {"/x/Lang/Klingon.lng", ""},        {"/x/Polish.lng/Other.lng", ""},   {"", ""},
    };
    for (const auto& row : rows) EXPECT_EQ(JezykQtPliku(row.plik), row.jezyk) << row.plik;
}
