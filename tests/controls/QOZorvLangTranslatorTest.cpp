#include "controls/QOZorvLangTranslator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class TranslatorTest : public ::testing::Test {
protected:
    std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                                 ("zorv_tr_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir_); }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Plik(const std::string& name, const std::string& bytes) {
        const auto path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
};

TEST_F(TranslatorTest, LooksUpKeysAsTheFileHasThem) {
    const std::string file = Plik("English.lng",
                                  "845 =x\r\n8450=G\r\n845=Alpha\r\n845=Beta\n14=a=b\rk=\n12=one\\ntwo\\n\\n\n"
                                  "last=no line end");
    TQOZorvLangTranslator t;
    t.SetLanguageFileName(file);
    struct Row {
        const char* key;
        const char* expected;
    } rows[] = {
        {"845", "Alpha"},          // the first line of a key wins; "845 =" and "8450=" are other keys
        {"14", "a=b"},             // the text runs from the first "="
        {"k", ""},                 // an empty text is a text
        {"12", "one\ntwo\n\n"},    // backslash-n becomes one line feed
        {"last", "no line end"},   // the last line needs no line end
        {"missing", "missing -Err in transl."},
    };
    for (const Row& row : rows) EXPECT_EQ(t.Translate(row.key), row.expected) << row.key;
}

TEST_F(TranslatorTest, WithoutAFileEveryKeyIsAnError) {
    TQOZorvLangTranslator t;
    EXPECT_EQ(t.Translate("845"), "845 -Err in transl.");
    t.SetLanguageFileName((dir_ / "none.lng").string());
    EXPECT_EQ(t.Translate("845"), "845 -Err in transl.");
    t.SetLanguageFileName(dir_.string());  // a folder is no language file
    EXPECT_EQ(t.Translate("845"), "845 -Err in transl.");
}

TEST_F(TranslatorTest, AMissingNewFileKeepsTheOldTextsAndAFileIsReadOncePerName) {
    const std::string file = Plik("English.lng", "845=Alpha\n");
    TQOZorvLangTranslator t;
    t.SetLanguageFileName(file);
    EXPECT_EQ(t.Translate("845"), "Alpha");
    Plik("English.lng", "845=Changed\n");
    EXPECT_EQ(t.Translate("845"), "Alpha");  // not read again without a new name
    t.SetLanguageFileName((dir_ / "gone.lng").string());
    EXPECT_EQ(t.Translate("845"), "Alpha");
    t.SetLanguageFileName(file);
    EXPECT_EQ(t.Translate("845"), "Changed");
}

TEST_F(TranslatorTest, APlaceholderIsReplacedInOneTranslationOnly) {
    TQOZorvLangTranslator t;
    t.SetLanguageFileName(Plik("English.lng", "1=T of T\n2=text\n3=%s done\n"));
    struct Row {
        const char* name;
        void (*arm)(TQOZorvLangTranslator&);
        const char* key;
        const char* expected;
    } rows[] = {
        {"integer, first occurrence", [](TQOZorvLangTranslator& x) { x.ReplaceInNextTranslate("T", 5); }, "1", "5 of T"},
        {"no token: in front", [](TQOZorvLangTranslator& x) { x.ReplaceInNextTranslate("T", std::string("X")); }, "2", "Xtext"},
        {"number as whole", [](TQOZorvLangTranslator& x) { x.ReplaceInNextTranslate("T", 2.5); }, "1", "3 of T"},
        {"negative half", [](TQOZorvLangTranslator& x) { x.ReplaceInNextTranslate("T", -2.5); }, "1", "-3 of T"},
        {"text is literal", [](TQOZorvLangTranslator& x) { x.ReplaceInNextTranslate("%s", std::string("%d%n")); }, "3", "%d%n done"},
    };
    for (const Row& row : rows) {
        row.arm(t);
        EXPECT_EQ(t.Translate(row.key), row.expected) << row.name;
        EXPECT_NE(t.Translate(row.key), row.expected) << row.name << ": armed twice";
    }
    t.ReplaceInNextTranslate("T", 1);
    EXPECT_EQ(t.Translate("nokey"), "nokey -Err in transl.");
    EXPECT_EQ(t.Translate("1"), "T of T");  // the failed lookup used the arming up
}

TEST_F(TranslatorTest, SingleByteFilesComeOutAsUtf8AndBadBytesNeverCrash) {
    TQOZorvLangTranslator t;
    t.SetLanguageFileName(Plik("Polish.lng", "5=Ilo\x9c\xe6 cylindr\xf3w\r\n"));
    EXPECT_EQ(t.Translate("5"), "Ilość cylindrów");
    std::string garbage = "a=\x81\x8d\x90\x9d";
    garbage += std::string(1, '\0') + "b=after the end\n";
    t.SetLanguageFileName(Plik("English.lng", garbage + std::string(5000, 'x')));
    EXPECT_FALSE(t.Translate("a").empty());
    EXPECT_EQ(t.Translate("b"), "b -Err in transl.");  // a zero byte ends the text
}

}  // namespace
