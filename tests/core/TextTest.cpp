// Texts built for the user: number formatting, the text template and the text lookup.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/DynamicAnsiString.h"
#include "core/FormatFloat.h"
#include "core/Lang.h"
#include "support/ScopedLang.h"

namespace {

TEST(FormatFloat, RoundsAsTheNumberReadsAndDropsTrailingZeros) {
    struct Row {
        const char* name;
        double value;
        int decimals;
        const char* expected;
    };
    const Row rows[] = {
        {"OneDecimalKept", 2.5, 3, "2.5"},
        {"WholeNumberWithoutPoint", 3.0, 3, "3"},
        {"ThirdDecimalRounded", 1.23456, 3, "1.235"},
        {"DownToWhole", 2.4, 0, "2"},
        {"UpToWhole", 2.6, 0, "3"},
        {"HalfAwayFromZero", 2.5, 0, "3"},
        {"NegativeHalfAwayFromZero", -2.5, 0, "-3"},
        {"BinaryTieRoundsUp", 0.0625, 3, "0.063"},
        {"HalfAsWrittenRoundsUp", 1.0005, 3, "1.001"},
        {"CarryIntoTheWholePart", 9.9996, 3, "10"},
        {"CarryAddsADigit", 999.5, 0, "1000"},
        {"SumReadsAsWritten", 0.1 + 0.2, 3, "0.3"},
        {"NegativeRoundingToZeroHasNoSign", -0.0004, 3, "0"},
        {"NegativeZero", -0.0, 3, "0"},
        {"Negative", -12.3456, 3, "-12.346"},
        {"LargeWholeNumber", 1e20, 0, "100000000000000000000"},
        {"TinyNumber", 5e-324, 3, "0"},
        {"NotANumber", std::nan(""), 3, "NAN"},
        {"Infinite", -std::numeric_limits<double>::infinity(), 3, "-INF"},
    };
    for (const Row& row : rows) EXPECT_EQ(FormatFloat(row.value, row.decimals), row.expected) << row.name;
}

TEST(TDynamicAnsiString, ReplacesTheFirstTagOfTheTemplate) {
    struct Row {
        const char* name;
        std::string result;
        const char* expected;
    };
    TDynamicAnsiString s("a %s b %s");
    const Row rows[] = {
        {"Text", s.Replace("%s", std::string("x")), "a x b %s"},
        {"Integer", s.Replace("%s", -17), "a -17 b %s"},
        {"RealRoundedDown", s.Replace("%s", 2.4), "a 2 b %s"},
        {"RealRoundedUp", s.Replace("%s", 2.6), "a 3 b %s"},
        {"AbsentTagGivesTheTemplate", s.Replace("%d", 1), "a %s b %s"},
        {"EmptyTagGivesTheTemplate", s.Replace("", 1), "a %s b %s"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.result, row.expected) << row.name;
}

TEST(TDynamicAnsiString, ReplacementsDoNotAccumulate) {
    TDynamicAnsiString s("%1 and %2");
    s.Replace("%1", std::string("one"));
    EXPECT_EQ(s.Replace("%2", std::string("two")), "%1 and two");
    EXPECT_EQ(s.Get(), "%1 and two");
    EXPECT_STREQ(s.c_str(), "%1 and two");
}

TEST(TDynamicAnsiString, AssigningTheResultMakesItTheTemplate) {
    // How two placeholders get the same text: replace, keep the result, replace again.
    TDynamicAnsiString s;
    EXPECT_EQ(s.Get(), "");
    s = "sensor %s, see %s";
    s = s.Replace("%s", std::string("MAP"));
    EXPECT_EQ(s = s.Replace("%s", std::string("MAP")), "sensor MAP, see MAP");
    s.Set("new %s");
    EXPECT_EQ(s.Get(), "new %s");
    EXPECT_EQ(s.Replace("%s", 1), "new 1");
}

TEST(Lang, AnswersFromTheInstalledTranslatorOnly) {
    EXPECT_EQ(_LANG("1400"), "can't call _LANG() yet");
    {
        testsupport::ScopedLang lang({{"1400", "Warning"}});
        EXPECT_EQ(_LANG("1400"), "Warning");
        EXPECT_EQ(_LANG("missing"), "missing") << "the translator's own answer for a missing key";
        {
            testsupport::ScopedLang inner({{"1400", "Achtung"}});
            EXPECT_EQ(_LANG("1400"), "Achtung");
        }
        EXPECT_EQ(_LANG("1400"), "Warning");
    }
    EXPECT_EQ(_LANG("1400"), "can't call _LANG() yet");
}

}  // namespace
