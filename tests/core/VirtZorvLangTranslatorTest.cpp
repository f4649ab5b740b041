/*
 * These tests check a translator that reads a language file of key=text lines from a path and
 * answers lookups by key. The file is read on the first lookup and again only after the file name
 * is set. Bytes that are not UTF-8 are decoded by a code page chosen from the file name, and
 * overlong lines are cut into separate entries. The fixture writes exact bytes into a temporary
 * folder and hands back the path.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/VirtZorvLangTranslator.h"
#include "support/TempDir.h"

namespace {

// Bytes are written as given, so line endings, byte-order marks and single-byte code pages reach
// the reader unchanged.
void WriteText(const std::string& path, const std::string& text) {
    testsupport::WriteFileBytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

class LangTranslatorTest : public ::testing::Test {
protected:
    // The file name matters because the rows expect the code page to follow the language in the
    // name. The default is Polish.lng.
    std::string Lang(const std::string& text, const std::string& name = "Polish.lng") {
        const std::string path = dir_.File(name);
        WriteText(path, text);
        return path;
    }
    testsupport::TempDir dir_;
};

struct LookupCase {
    const char* name;
    std::string file;
    std::string fileName;
    std::string key;
    std::string text;
};

// "L=" plus these 497 characters makes the 499-character limit, so the "K=y" that follows starts
// an entry of its own.
const std::string kLongText(497, 'x');

// A line matches when it begins with the key followed by '=', and its text is everything after the
// line's first '='. So the key "A=B" matches "A=B=C" and gives "B=C", while "84" does not match
// "845=". A missing key answers with the key plus " -Err in transl.". The UTF-8 row keeps 496 x's
// plus one two-byte character, which is 497 characters.
TEST_F(LangTranslatorTest, LooksUpTheFirstLineStartingWithKeyAndEquals) {
    const LookupCase cases[] = {
        {"plain", "845=Engine speed\n", "Polish.lng", "845", "Engine speed"},
        {"prefix of a key does not match", "845=Engine speed\n", "Polish.lng", "84", "84 -Err in transl."},
        {"text keeps later equals signs", "A=B=C\n", "Polish.lng", "A", "B=C"},
        {"a key with an equals sign starts a shorter key's line", "A=B=C\n", "Polish.lng", "A=B", "B=C"},
        {"an empty key finds the line that starts with equals", "1=a\n=b\n", "Polish.lng", "", "b"},
        {"first of two lines wins", "7=first\n7=second\n", "Polish.lng", "7", "first"},
        {"key and equals alone", "1=one\n5=\n", "Polish.lng", "5", ""},
        {"last line without a line break", "1=a\n2=last", "Polish.lng", "2", "last"},
        {"carriage return dropped", "1=x\r\n2=y\r\n", "Polish.lng", "1", "x"},
        {"missing key", "1=a\n", "Polish.lng", "999", "999 -Err in transl."},
        {"keys are case-sensitive", "abc=1\n", "Polish.lng", "ABC", "ABC -Err in transl."},
        {"escapes stay as written", "3=a\\nb\n", "Polish.lng", "3", "a\\nb"},
        {"line without equals never matches", "Par80_V3\nPar80_V3=Error 3\n", "Polish.lng", "Par80_V3", "Error 3"},
        {"polish windows-1250 read as utf-8", "10=Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1\n", "Polish.lng", "10",
         "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85 ja\xC5\xBA\xC5\x84"},
        {"utf-8 file kept as it is", "10=Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\n", "Polish.lng", "10",
         "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87"},
        {"byte-order mark dropped", "\xEF\xBB\xBF" "1=a\n", "Polish.lng", "1", "a"},
        {"russian file in windows-1251", "1=\xCF\xF0\xE8\n", "Russian.lng", "1", "\xD0\x9F\xD1\x80\xD0\xB8"},
        {"german file in windows-1252", "1=\xE8t\xE9\n", "German.lng", "1", "\xC3\xA8t\xC3\xA9"},
        {"unlisted language in windows-1252", "1=\xE8\n", "Other.lng", "1", "\xC3\xA8"},
        {"undefined byte shown as a replacement", "1=a\x81\n", "English.lng", "1", "a\xEF\xBF\xBD"},
        {"a lone lead byte ends a Korean file", "1=\xB0\xA1\xB0", "Korean.lng", "1", "\xEA\xB0\x80\xEF\xBF\xBD"},
        // 499 characters to an entry: "L=", 497 characters, then the rest is an entry of its own.
        {"long line cut after 499 characters", "L=" + kLongText + "K=y\n", "Polish.lng", "L", kLongText},
        {"rest of a long line is an entry", "L=" + kLongText + "K=y\n", "Polish.lng", "K", "y"},
        {"utf-8 entries count characters", "L=" + std::string(496, 'x') + "\xC5\x82K=y\n", "Polish.lng", "L",
         std::string(496, 'x') + "\xC5\x82"},
    };
    // Rows sharing a file name overwrite the same path, which works because each translator is
    // built after its file is written.
    for (const LookupCase& c : cases) {
        TVirtZorvLangTranslator translator(Lang(c.file, c.fileName));
        EXPECT_EQ(translator.Translate(c.key), c.text) << c.name;
    }
}

// The first Translate reads the file and the result is kept. Rewriting the file changes nothing
// until SetLanguageFileName, even with the same path, forces a new read.
TEST_F(LangTranslatorTest, ReadsLazilyAndOncePerFileName) {
    const std::string path = dir_.File("Polish.lng");
    TVirtZorvLangTranslator translator(path);
    // Nothing was read at construction: the file may appear later.
    WriteText(path, "1=old\n");
    EXPECT_EQ(translator.Translate("1"), "old");
    WriteText(path, "1=new\n");
    EXPECT_EQ(translator.Translate("1"), "old");
    translator.SetLanguageFileName(path);
    EXPECT_EQ(translator.Translate("1"), "new");
    EXPECT_EQ(translator.GetLanguageFileName(), path);
}

// An empty name keeps the texts already loaded. A missing file or a folder makes every key fail
// until a readable file is named. A translator created with an empty name has nothing to answer
// from.
TEST_F(LangTranslatorTest, EmptyNameKeepsTextsAndMissingFileFailsEveryKey) {
    TVirtZorvLangTranslator translator(Lang("1=one\n"));
    EXPECT_EQ(translator.Translate("1"), "one");
    translator.SetLanguageFileName("");
    EXPECT_EQ(translator.Translate("1"), "one");
    translator.SetLanguageFileName(dir_.File("Missing.lng"));
    EXPECT_EQ(translator.Translate("1"), "1 -Err in transl.");
    translator.SetLanguageFileName(dir_.Path());  // a folder does not open as a file either
    EXPECT_EQ(translator.Translate("1"), "1 -Err in transl.");
    translator.SetLanguageFileName(Lang("1=again\n", "English.lng"));
    EXPECT_EQ(translator.Translate("1"), "again");

    TVirtZorvLangTranslator unnamed("");
    EXPECT_EQ(unnamed.Translate("845"), "845 -Err in transl.");
}

}  // namespace
