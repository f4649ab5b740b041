/*
 * Tests TVirtualZorvParamWithString, which maps numeric values to display texts that are either
 * literal or keys looked up through a TVirtZorvLangTranslator, and the string parameter templates
 * that join it with bit and byte decoding. The fixture writes a small language file into a
 * temporary directory, builds a translator on it and a text list on that translator, and reads the
 * built list back through Built(). The tests cover entry order and replacement, changes to absent
 * values, rebuilding after a language change, fallback texts, and codes and texts kept as separate
 * lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VirtZorvLangTranslator.h"
#include "core/VZPar_templateStringParams.h"
#include "core/VirtualZorvParamWithString.h"
#include "support/TempDir.h"

namespace {

class ParamWithStringTest : public ::testing::Test {
protected:
    // One key=text pair per line; keys 1, 2, k1 and k2 are the ones the tests translate.
    void SetUp() override { Write("1=Off\n2=On\nk1=First\nk2=Second\n"); }
    void Write(const std::string& text) {
        testsupport::WriteFileBytes(path_, std::vector<unsigned char>(text.begin(), text.end()));
    }
    // The built list as "value:text" pieces, in order.
    std::string Built() {
        // Seeded with a stale entry so the checks show that GetValuesAndTexts replaces both
        // vectors rather than appending to them.
        std::vector<double> values{99};
        std::vector<std::string> texts{"stale"};
        texts_.GetValuesAndTexts(values, texts);
        EXPECT_EQ(values.size(), texts.size());
        std::string out;
        // int() truncates each value for printing, so the expected strings use whole-number
        // values.
        for (size_t i = 0; i < values.size(); ++i) out += std::to_string(int(values[i])) + ":" + texts[i] + ";";
        return out;
    }

    // Members are built in declaration order: the directory before the path in it, the translator
    // on that path, then the text list that keeps a pointer to the translator.
    testsupport::TempDir dir_;
    std::string path_ = dir_.File("English.lng");
    TVirtZorvLangTranslator translator_{path_};
    TVirtualZorvParamWithString texts_{&translator_};
};

TEST_F(ParamWithStringTest, EntriesBuildTheDisplayListInOrder) {
    texts_.AddTranslatedText("2", 1.0);
    texts_.AddLiteralText("auto", 5.0);
    texts_.AddTranslatedText("1", 0.0);
    texts_.AddTranslatedText("nokey", 7.0);
    // Entries keep insertion order, not value order; a key missing from the file shows as the key
    // plus the error suffix.
    EXPECT_EQ(Built(), "1:On;5:auto;0:Off;7:nokey -Err in transl.;");
    EXPECT_EQ(texts_.GetTextForValue(5.0), "auto");
}

TEST_F(ParamWithStringTest, AddingForAValueThatHasAnEntry) {
    texts_.AddTranslatedText("k1", 1.0);
    // This second translated Add for value 1 keeps the first text, yet the literal Add below
    // replaces it and SetTranslatedText replaces it again; the list never holds two entries for
    // one value.
    texts_.AddTranslatedText("k2", 1.0);
    EXPECT_EQ(Built(), "1:First;");
    texts_.AddLiteralText("literal", 1.0);
    EXPECT_EQ(Built(), "1:literal;");
    texts_.SetTranslatedText("k2", 1.0);
    EXPECT_EQ(Built(), "1:Second;");
}

TEST_F(ParamWithStringTest, ChangesOfAbsentValuesDoNothing) {
    texts_.AddTranslatedText("k1", 1.0);
    // Set and Remove on value 2, which has no entry, leave the list as it is instead of adding
    // one.
    texts_.SetTranslatedText("k2", 2.0);
    texts_.SetLiteralText("x", 2.0);
    texts_.RemoveValue(2.0);
    EXPECT_EQ(Built(), "1:First;");
    texts_.AddTranslatedText("k2", 2.0);
    texts_.RemoveValue(1.0);
    EXPECT_EQ(Built(), "2:Second;");
    // ClearTexts empties the list, and rebuilding an empty list keeps it empty.
    texts_.ClearTexts();
    EXPECT_EQ(Built(), "");
    texts_.RebuildTexts();
    EXPECT_EQ(Built(), "");
}

TEST_F(ParamWithStringTest, RebuildFollowsALanguageChange) {
    texts_.AddTranslatedText("2", 1.0);
    // The new file maps key 2 to a new text; the built text changes only after the translator
    // reloads the file and the list is rebuilt.
    Write("2=Ein\n");
    EXPECT_EQ(texts_.GetTextForValue(1.0), "On");
    translator_.SetLanguageFileName(path_);
    EXPECT_EQ(texts_.GetTextForValue(1.0), "On");  // built lists change only when rebuilt
    texts_.RebuildTexts();
    EXPECT_EQ(texts_.GetTextForValue(1.0), "Ein");
}

TEST_F(ParamWithStringTest, ValueWithoutTextNamesTheValueWithoutFraction) {
    // A value with no entry falls back to this prefix plus the value cut toward zero: 2.7 gives 2,
    // -1.5 gives -1 and -0.5 gives 0, and 4294967296.9 keeps all its digits.
    const std::string prefix = "TVirtualZorvParamWithString(): No translation for ";
    const std::pair<double, std::string> cases[] = {
        {2.7, "2"}, {-1.5, "-1"}, {-0.5, "0"}, {0.0, "0"}, {4294967296.9, "4294967296"},
    };
    for (const auto& [value, number] : cases) EXPECT_EQ(texts_.GetTextForValue(value), prefix + number) << value;
}

TEST_F(ParamWithStringTest, TextPartAloneHasNoValue) { EXPECT_EQ(texts_.GetValueText(), "Error!"); }

TEST(ParamWithStringNoTranslatorTest, KeysShowAsMissingTranslations) {
    // With a null translator every translated entry falls back to its key with the error suffix;
    // literal entries are unaffected.
    TVirtualZorvParamWithString texts(nullptr);
    texts.AddTranslatedText("845", 1.0);
    texts.AddLiteralText("lit", 2.0);
    EXPECT_EQ(texts.GetTextForValue(1.0), "845 -Err in transl.");
    EXPECT_EQ(texts.GetTextForValue(2.0), "lit");
}

TEST_F(ParamWithStringTest, SwitchShowsTheTextOfItsValue) {
    TVZPar_template1BitStringParam param(nullptr, 1, &translator_);
    param.AddTranslatedText("1", 0.0);
    param.AddTranslatedText("2", 1.0);
    param.Decode();  // inverted: the zero level is raw 1
    EXPECT_EQ(param.GetValueText(), "Off");
    // Setting value 1 writes raw bit 0, the same inversion.
    param.SetValue(1.0);
    EXPECT_EQ(param.GetValueText(), "On");
    EXPECT_EQ(param.GetBit(0), 0);
}

TEST_F(ParamWithStringTest, CodesAndTextsAreSeparateLists) {
    // Two bits, raw code 3 decoding to value 1 and code 0 to value 0; codes and texts are filled
    // separately, so a decoded value can have no text.
    TVZPar_templateMultiBitStringParam param(nullptr, 2, &translator_);
    param.AddCode(0, 0.0);
    param.AddCode(3, 1.0);
    param.AddTranslatedText("1", 0.0);
    param.SetBit(0, 1);
    param.SetBit(1, 1);
    param.Decode();
    EXPECT_EQ(param.GetValue(), 1.0);
    EXPECT_EQ(param.GetValueText(), "TVirtualZorvParamWithString(): No translation for 1") << "a code got no text";
    param.AddTranslatedText("2", 1.0);
    EXPECT_EQ(param.GetValueText(), "On");
    // Both parts can remove a value; the caller names which.
    param.TVirtualZorvParamWithString::RemoveValue(1.0);
    EXPECT_EQ(param.GetValue(), 1.0);
    // Without the mapping raw 3 is unknown, and after ForceRefresh and Decode the value falls to
    // 0.0, whose text is Off.
    param.TVZPar_templateMultiBitParam::RemoveValue(1.0);
    param.ForceRefresh();
    param.Decode();
    EXPECT_EQ(param.GetValueText(), "Off") << "code 3 is unknown now: the default 0.0";

    TVZPar_template1ByteCustomStringParam custom(nullptr, &translator_);
    custom.AddCode(4, 4.0);
    custom.AddTranslatedText("k1", 4.0);
    custom.SetByte(0, 4);
    custom.Decode();
    EXPECT_EQ(custom.GetValueText(), "First");
    // Through the TAVirtualZorvParamWithString base the custom byte parameter reports its one
    // text.
    TAVirtualZorvParamWithString* texts = &custom;
    std::vector<double> values;
    std::vector<std::string> shown;
    texts->GetValuesAndTexts(values, shown);
    EXPECT_EQ(shown, std::vector<std::string>{"First"});
}

}  // namespace
