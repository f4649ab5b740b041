#include "controls/QOZorvLangTranslator.h"

#include <gtest/gtest.h>

#include "core/KodowanieJezyka.h"
#include "core/VirtZorvLangTranslator.h"
#include "support/SciezkiNiePlikow.h"

#include <sys/stat.h>

#include <cmath>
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
                                  "=no key\nlast=no line end");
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
        {"14=a", "b"},             // a key with "=" in it starts the line of a shorter key
        {"", "no key"},            // an empty key finds the line that starts with "="
        {"84", "84 -Err in transl."},  // the start of a key is not the key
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
    t.SetLanguageFileName(dir_.string());  // a folder of that name is no file either
    EXPECT_EQ(t.Translate("845"), "Alpha");
    t.SetLanguageFileName("/dev/zero");  // nor a device, which would never end
    EXPECT_EQ(t.Translate("845"), "Alpha");
    t.SetLanguageFileName(file);
    EXPECT_EQ(t.Translate("845"), "Changed");
}

// A FIFO in the language file's place is no file (the texts stay, never waited on); a file
// longer than any language file is a read that fails, not a byte of it read.
TEST_F(TranslatorTest, AFifoIsNotWaitedOnAndAFilePastTheBoundIsNotRead) {
    TQOZorvLangTranslator t;
    t.SetLanguageFileName(Plik("English.lng", "845=Alpha\n"));
    EXPECT_EQ(t.Translate("845"), "Alpha");
    const std::string fifo = (dir_ / "Polish.lng").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    t.SetLanguageFileName(fifo);
    std::string tekst;
    EXPECT_TRUE(testsupport::BezCzekania(fifo, [&] { tekst = t.Translate("845"); }));
    EXPECT_EQ(tekst, "Alpha");
    const std::string duzy = Plik("Deutsch.lng", "845=Beta\n");
    std::filesystem::resize_file(duzy, kNajdluzszyPlikJezyka + 1);
    t.SetLanguageFileName(duzy);
    EXPECT_EQ(t.Translate("845"), "845 -Err in transl.");
}

TEST_F(TranslatorTest, APlaceholderIsReplacedInOneTranslationOnly) {
    TQOZorvLangTranslator t;
    t.SetLanguageFileName(Plik("English.lng", "1=T of T\n2=text\n3=%s done\n"));
    struct Row {
        const char* name;
        void (*arm)(TQOZorvLangTranslator&);
        const char* key;
        std::string expected;
    } rows[] = {
        {"integer, first occurrence", [](TQOZorvLangTranslator& x) { x.ReplaceInNextTranslate("T", 5); }, "1", "5 of T"},
        {"no token: in front", [](TQOZorvLangTranslator& x) { x.ReplaceInNextTranslate("T", std::string("X")); }, "2", "Xtext"},
        {"number as whole", [](TQOZorvLangTranslator& x) { x.ReplaceInNextTranslate("T", 2.5); }, "1", "3 of T"},
        {"negative half", [](TQOZorvLangTranslator& x) { x.ReplaceInNextTranslate("T", -2.5); }, "1", "-3 of T"},
        {"text is literal", [](TQOZorvLangTranslator& x) { x.ReplaceInNextTranslate("%s", std::string("%d%n")); }, "3", "%d%n done"},
        {"not a number", [](TQOZorvLangTranslator& x) { x.ReplaceInNextTranslate("T", std::nan("")); }, "1", "NAN of T"},
        {"far past any integer", [](TQOZorvLangTranslator& x) { x.ReplaceInNextTranslate("T", -1e20); }, "1",
         "-1" + std::string(20, '0') + " of T"},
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

TEST_F(TranslatorTest, SingleByteFilesComeOutAsUtf8AsInTheModelsTranslator) {
    const std::string polish = Plik("Polish.lng", "12=Ilo\x9c\xe6 cylindr\xf3w\r\n");
    TQOZorvLangTranslator t;
    t.SetLanguageFileName(polish);
    EXPECT_EQ(t.Translate("12"), "Ilość cylindrów");
    TVirtZorvLangTranslator model(polish);
    EXPECT_EQ(model.Translate("12"), "Ilość cylindrów");
}

TEST_F(TranslatorTest, AnyBytesGiveTextsNeverACrash) {
    struct Row {
        const char* name;
        std::string bytes;
        const char* key;
        std::string expected;
    } rows[] = {
        {"undefined bytes", "a=\x81\x8d\x90\x9d\n", "a", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a zero byte ends the text", std::string("a=x\0b=after\n", 13), "b", "b -Err in transl."},
        {"text before the zero byte", std::string("a=x\0b=after\n", 13), "a", "x"},
        {"a long line without a line end", "a=" + std::string(100000, 'y'), "a", std::string(100000, 'y')},
        {"only line ends", "\r\r\n\n", "a", "a -Err in transl."},
        {"empty file", "", "a", "a -Err in transl."},
        {"a lone backslash at the end", "a=x\\", "a", "x\\"},
        {"key alone without =", "a", "a", "a -Err in transl."},
    };
    for (const Row& row : rows) {
        TQOZorvLangTranslator t;
        t.SetLanguageFileName(Plik("English.lng", row.bytes));
        EXPECT_EQ(t.Translate(row.key), row.expected) << row.name;
    }
}

}  // namespace
