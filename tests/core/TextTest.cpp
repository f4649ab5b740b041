// Texts built for the user: number formatting, the text template and the text lookup.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/DynamicAnsiString.h"
#include "core/FormatFloat.h"
#include "core/Lang.h"
#include "support/ScopedDecimalSeparator.h"
#include "support/ScopedLang.h"

namespace {

// The expected texts fix rounding to the given number of decimals as the number reads in decimal,
// half away from zero, whatever its binary value. Trailing zeros and a bare point are then
// dropped. For example, 1.0005 at 3 gives "1.001", and the exact binary tie 0.0625 gives "0.063".
// A result that rounds to zero has no minus sign, so -0.0004 and -0.0 both give "0". NaN and
// infinity come back as upper-case words, with infinity keeping its sign.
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
    // EXPECT rather than ASSERT lets every row run, and the streamed name shows which row failed.
    for (const Row& row : rows) EXPECT_EQ(FormatFloat(row.value, row.decimals), row.expected) << row.name;
}

// A pattern has up to three sections separated by semicolons: positive, negative and zero. The
// section is picked after rounding, so -0.004 at two decimals lands in the zero section and gives
// "zero". A negative section writes its own sign, so "0;(0)" gives "(2)" with no minus. A single
// section gets a minus added unless the value rounded to zero.
TEST(FormatFloat, PatternsBySection) {
    struct Row {
        const char* name;
        double value;
        const char* pattern;
        const char* expected;
    };
    // '0' is a digit that is always written, '#' is a digit that is dropped when it is a zero at
    // the edge, and quoted text is copied as it is. An empty zero section falls back to the
    // positive one, and an empty negative section falls back to the positive one with a minus.
    const Row rows[] = {
        {"ValueLabelDefaultPositive", 12.5, "0.00;-0.00;0.00", "12.50"},
        {"ValueLabelDefaultNegative", -3, "0.00;-0.00;0.00", "-3.00"},
        {"ValueLabelDefaultZero", 0, "0.00;-0.00;0.00", "0.00"},
        {"ZeroSectionChosenAfterRounding", -0.004, "0.00;-0.00;'zero'", "zero"},
        {"NegativeSectionWithoutMinus", -2, "0;(0)", "(2)"},
        {"OneSectionAddsTheMinus", -2.345, "0.00", "-2.35"},
        {"OneSectionRoundedToZeroHasNoMinus", -0.001, "0.00", "0.00"},
        {"EmptyZeroSectionUsesThePositive", 0, "0.0;-0.0;", "0.0"},
        {"EmptyNegativeSectionUsesThePositiveWithMinus", -1.5, "0.0;;z", "-1.5"},
        {"WholeRoundedHalfAwayFromZero", 2.5, "0", "3"},
        {"NegativeWholeHalfAwayFromZero", -2.5, "0", "-3"},
        {"ThreeDecimals", 1.0005, "0.000", "1.001"},
        {"OptionalDecimalsDropTrailingZeros", 1.5, "0.###", "1.5"},
        {"OptionalDecimalsWholeNumber", 3, "0.###", "3"},
        {"OptionalDecimalsRounded", 2.71828, "0.###", "2.718"},
        {"MandatoryWholeDigits", 7, "000", "007"},
        {"OptionalWholeDigitOfZero", 0.5, "#.##", ".5"},
        {"LiteralsAround", 4, "'<'0' V'", "<4 V"},
        {"CarryIntoTheWholePart", 9.996, "0.00", "10.00"},
    };
    for (const Row& row : rows) EXPECT_EQ(FormatFloatPattern(row.value, row.pattern), row.expected) << row.name;
}

// The general form keeps four significant digits and plain notation while the number fits.
// Otherwise it uses an exponent padded to three digits, with a sign written only when it is
// negative. 12345 has five whole digits, so it becomes "1.235E004". 9999.6 rounds to 10000, so the
// carry moves it into exponent form as "1E004", with the zeros dropped. Three leading zeros after
// the point stay plain, while four switch to the exponent.
TEST(FormatFloat, GeneralAtFourDigitsAndThreeExponentDigits) {
    struct Row {
        const char* name;
        double value;
        const char* expected;
    };
    const Row rows[] = {
        {"Whole", 11, "11"},
        {"Zero", 0, "0"},
        {"Fraction", 0.5, "0.5"},
        {"RoundedToFourDigits", 3.14159, "3.142"},
        {"HalfAwayFromZero", 1.2345, "1.235"},
        {"FourWholeDigits", 1234, "1234"},
        {"FiveWholeDigitsTakeTheExponent", 12345, "1.235E004"},
        {"RoundingCarriesIntoTheExponent", 9999.6, "1E004"},
        {"ThreeLeadingZeros", 0.0001234, "0.0001234"},
        {"FourLeadingZerosTakeTheExponent", 0.00001234, "1.234E-005"},
        {"Negative", -2.5, "-2.5"},
    };
    for (const Row& row : rows) EXPECT_EQ(FormatFloatGeneral(row.value, 4, 3), row.expected) << row.name;
}

TEST(FormatFloat, EveryFormWritesTheProgramsSeparator) {
    struct Row {
        const char* name;
        char separator;
        // A plain function pointer lets captureless lambdas sit in the aggregate rows, and each
        // one is called only after its row's separator object exists.
        std::string (*format)();
        const char* expected;
    };
    const Row rows[] = {
        {"DecimalsWithAComma", ',', [] { return FormatFloat(-1.25, 3); }, "-1,25"},
        {"DecimalsWithAPoint", '.', [] { return FormatFloat(-1.25, 3); }, "-1.25"},
        {"WholeNumberHasNoSeparator", ',', [] { return FormatFloat(1000, 3); }, "1000"},
        {"PatternWithAComma", ',', [] { return FormatFloatPattern(1.2, "0.00;-0.00;0.00"); }, "1,20"},
        {"PatternWithAPoint", '.', [] { return FormatFloatPattern(1.2, "0.00;-0.00;0.00"); }, "1.20"},
        {"PatternZeroSectionWithAComma", ',', [] { return FormatFloatPattern(0, "0.0;-0.0;0.0"); }, "0,0"},
        {"PatternPointInQuotesStaysAPoint", ',', [] { return FormatFloatPattern(2.5, "0.0' V.'"); }, "2,5 V."},
        {"GeneralWithAComma", ',', [] { return FormatFloatGeneral(3.14159, 4, 3); }, "3,142"},
        {"GeneralSmallWithAComma", ',', [] { return FormatFloatGeneral(0.0001234, 4, 3); }, "0,0001234"},
        {"GeneralExponentWithAComma", ',', [] { return FormatFloatGeneral(12345, 4, 3); }, "1,235E004"},
        {"GeneralWithAPoint", '.', [] { return FormatFloatGeneral(3.14159, 4, 3); }, "3.142"},
        {"PointOfAWrittenNumberReplaced", ',', [] { return WithDecimalSeparator("-12.5"); }, "-12,5"},
        {"PointOfAWrittenNumberKept", '.', [] { return WithDecimalSeparator("-12.5"); }, "-12.5"},
    };
    for (const Row& row : rows) {
        // The separator object is declared inside the loop body, so each row formats under its own
        // separator. Rows with ',' and '.' alternate, and a point inside a quoted pattern literal
        // is expected to stay a point.
        testsupport::ScopedDecimalSeparator separator(row.separator);
        EXPECT_EQ(row.format(), row.expected) << row.name;
    }
}

// All rows are built from the same s before the loop runs. They can agree only because each
// Replace starts again from the template and changes only the first tag. A real value is rounded
// to a whole number, and an absent or empty tag returns the template unchanged.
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

// The first result is discarded because the second Replace starts from the template again. Get and
// c_str then report the latest result, not the template.
TEST(TDynamicAnsiString, ReplacementsDoNotAccumulate) {
    TDynamicAnsiString s("%1 and %2");
    s.Replace("%1", std::string("one"));
    EXPECT_EQ(s.Replace("%2", std::string("two")), "%1 and two");
    EXPECT_EQ(s.Get(), "%1 and two");
    EXPECT_STREQ(s.c_str(), "%1 and two");
}

// Assigning the result back makes it the template, so the next Replace reaches the second "%s".
// The assignment inside EXPECT_EQ is compared through the object it yields. Set replaces the
// template, and Get reports it until the next Replace.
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

// With no translator installed, _LANG gives a fixed message. Each scoped translator answers only
// inside its block, and an inner one shadows the outer until it leaves. A missing key comes back
// as the key itself.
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
