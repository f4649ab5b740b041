/*
 * Tests the language-file helpers. The charset, and from it the code page, is picked by matching
 * the file name against a table. Imperial units come only with the USA file. File bytes are
 * decoded to UTF-8 by that code page unless they are already valid UTF-8.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/KodowanieJezyka.h"
#include "core/ValueUnits.h"

namespace {

TEST(KodowanieJezykaTest, CharsetAndCodePageFollowTheFileName) {
    struct Row {
        const char* name;
        std::string file;
        unsigned char charset;
        const char* codePage;
        // Only the last path part is matched, case-sensitively, and it may contain an entry: "old
        // Russian.lng" counts as Russian. When two entries occur in one name, the earlier table
        // entry wins, so Polish plus English gives English. An unmatched name gives charset 1.
        bool imperial;
    } rows[] = {
        {"USA: ANSI, imperial", "Lang/USA.lng", 0, "CP1252", true},
        {"English: ANSI, metric", "Lang/English.lng", 0, "CP1252", false},
        {"Polish: Central European", "/opt/qo/Lang/Polish.lng", 238, "CP1250", false},
        {"Lithuanian by its own name", "Lang/lietuviu LT.lng", 186, "CP1257", false},
        {"Russian", "Lang/Russian.lng", 204, "CP1251", false},
        {"Greek", "Lang/Greek.lng", 161, "CP1253", false},
        {"Turkish", "Lang/Turkish.lng", 162, "CP1254", false},
        {"Thai", "Lang/Thai.lng", 222, "CP874", false},
        {"Chinese", "Lang/Chinese.lng", 134, "GBK", false},
        {"Korean", "Lang/Korean.lng", 129, "CP949", false},
        {"unlisted language: default charset", "Lang/Swedish.lng", 1, "CP1252", false},
        {"names are case-sensitive", "Lang/POLISH.LNG", 1, "CP1252", false},
        {"two entries: the earlier one of the table", "Lang/Polish.lng English.lng", 0, "CP1252", false},
        {"a name containing an entry", "Lang/old Russian.lng", 204, "CP1251", false},
        {"folders above the file do not count", "/home/USA.lng/Lang/Polish.lng", 238, "CP1250", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CharsetJezyka(row.file), row.charset) << row.name;
        // The code page follows from the charset alone; charset 1 maps to CP1252.
        EXPECT_EQ(KodowanieCharsetu(CharsetJezyka(row.file)), row.codePage) << row.name;
        EXPECT_EQ(CzyJednostkiImperialne(row.file), row.imperial) << row.name;
    }
}

TEST(KodowanieJezykaTest, TheLanguageSetsTheUnitSystem) {
    // The call sets a shared GUI unit system, which the getter then reports.
    UstawJednostkiJezyka("Lang/USA.lng");
    EXPECT_EQ(TValueUnits::getGuiUserUnitSystem(), TValueUnits::usImperial);
    UstawJednostkiJezyka("Lang/English.lng");
    EXPECT_EQ(TValueUnits::getGuiUserUnitSystem(), TValueUnits::usMetric);
}

TEST(KodowanieJezykaTest, DecodesByTheCodePageUnlessTheFileIsUtf8) {
    struct Row {
        const char* name;
        std::string bytes;
        std::string file;
        std::string text;
    } rows[] = {
        {"Polish in CP1250", "Ilo\x9c\xe6 cylindr\xf3w", "Polish.lng", "Ilo\xC5\x9B\xC4\x87 cylindr\xC3\xB3w"},
        {"valid UTF-8 stays", "Ilo\xC5\x9B\xC4\x87", "Russian.lng", "Ilo\xC5\x9B\xC4\x87"},
        {"byte-order mark dropped", "\xEF\xBB\xBFok", "Polish.lng", "ok"},
        {"Baltic", "\xE0\xFE", "lietuviu LT.lng", "\xC4\x85\xC5\xBE"},
        {"undefined byte", "a\x81z", "English.lng", "a\xEF\xBF\xBDz"},
        {"Korean, a lone lead byte at the end", "\xB0\xA1\xB0", "Korean.lng", "\xEA\xB0\x80\xEF\xBF\xBD"},
    };
    for (const Row& row : rows) EXPECT_EQ(DekodujPlikJezyka(row.bytes, row.file), row.text) << row.name;
}

}  // namespace
