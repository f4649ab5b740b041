/*
 * These tests check values tagged with a unit system and a pair of unit codes, one metric and one
 * imperial, as they are converted to and from the user's program-wide unit system. The helpers
 * build a description and optionally give it a value. The fixture puts the user system back to
 * metric after each test because that setting is shared by every test. Table-driven parameter
 * cases cover conversions and error messages, and fixture tests cover converting between two
 * descriptions, comparing units and building the user's view.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ValueUnits.h"
#include "core/ZorvBlad.h"

namespace {

// The system is set before the codes, and both codes default to 0.
TValueUnits Units(unsigned char system, unsigned char metric = 0, unsigned char imperial = 0) {
    TValueUnits u;
    u.setUnitSystem(system);
    u.setUnits(metric, imperial);
    return u;
}

// The description is taken by value, so the caller's copy keeps no value.
TValueUnits Valued(TValueUnits u, double v) {
    u.setValue(v);
    return u;
}

// The user's unit system is program-wide; every test leaves it metric, as at start.
class UnitsTest : public ::testing::Test {
protected:
    // The user system is static, so a test that left it imperial would break later tests that
    // expect metric at start.
    void TearDown() override { TValueUnits::setGuiUserUnitSystemMetric(); }
    // Any system other than imperial, including no system or a pure number, makes the user metric,
    // since only these two setters exist.
    static void SetUser(unsigned char system) {
        if (system == TValueUnits::usImperial)
            TValueUnits::setGuiUserUnitSystemImperial();
        else
            TValueUnits::setGuiUserUnitSystemMetric();
    }
};

enum Direction { ToUser, FromUser };

struct ConversionCase {
    const char* name;
    unsigned char user;
    unsigned char system, metric, imperial;
    Direction direction;
    double input;
    double expected;
};
// The case is printed by its name alone, so gtest does not print the struct's bytes when a case
// fails.
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class Conversions : public UnitsTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(Conversions, ConvertsBetweenParameterAndUserUnits) {
    const ConversionCase& row = GetParam();
    SetUser(row.user);
    TValueUnits units = Units(row.system, row.metric, row.imperial);
    const double got =
        row.direction == ToUser ? units.convertToGuiUserValue(row.input) : units.convertFromGuiUserValue(row.input);
    // The tolerance is relative with a floor of 1e-9. For example, an expected 212 allows 2.12e-7.
    EXPECT_NEAR(got, row.expected, 1e-9 * std::max(1.0, std::fabs(row.expected)));
}

constexpr unsigned char M = TValueUnits::usMetric, I = TValueUnits::usImperial, N = TValueUnits::usNoUnit;

// Code pairs are metric/imperial: 1/1 for temperature, 3/2 for kPa/psi, 2/2 for bar/psi and 4/3
// for km/h/mph. 100 °C gives 100*9/5+32 = 212. The factors differ by direction: 100 kPa gives
// 14.50377 psi, but psi back multiplies by 6.8948, and 62.1 mph back gives 62.1*1.609 = 99.9189. A
// metric user gets values unchanged, even for codes 9/9, and pure numbers pass through for either
// user.
INSTANTIATE_TEST_SUITE_P(
    TValueUnits, Conversions,
    ::testing::Values(
        ConversionCase{"CelsiusShownAsFahrenheit", I, M, 1, 1, ToUser, 100, 212},
        ConversionCase{"FahrenheitTypedAsCelsius", I, M, 1, 1, FromUser, 212, 100},
        ConversionCase{"MinusFortyIsTheSameInBoth", I, M, 1, 1, FromUser, -40, -40},
        ConversionCase{"KilopascalShownAsPsi", I, M, 3, 2, ToUser, 100, 14.50377},
        ConversionCase{"PsiTypedAsKilopascal", I, M, 3, 2, FromUser, 14.50377, 14.50377 * 6.8948},
        ConversionCase{"BarShownAsPsi", I, M, 2, 2, ToUser, 1, 14.50377},
        ConversionCase{"PsiTypedAsBar", I, M, 2, 2, FromUser, 14.50377, 14.50377 * 0.068948},
        ConversionCase{"KmhShownAsMph", I, M, 4, 3, ToUser, 100, 62.1},
        ConversionCase{"MphTypedAsKmhWithTheListedFactor", I, M, 4, 3, FromUser, 62.1, 99.9189},
        ConversionCase{"MetricUserSeesCelsius", M, M, 1, 1, ToUser, 100, 100},
        ConversionCase{"MetricUserTypesKmh", M, M, 4, 3, FromUser, 55.5, 55.5},
        ConversionCase{"MetricUserSeesCodesOutsideTheTable", M, M, 9, 9, ToUser, 7, 7},
        ConversionCase{"PureNumberToImperialUser", I, N, 0, 0, ToUser, 42.5, 42.5},
        ConversionCase{"PureNumberFromImperialUser", I, N, 0, 0, FromUser, 42.5, 42.5},
        ConversionCase{"PureNumberToMetricUser", M, N, 0, 0, ToUser, -3, -3},
        ConversionCase{"PureNumberFromMetricUser", M, N, 0, 0, FromUser, -3, -3}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

struct FailureCase {
    const char* name;
    unsigned char user;
    unsigned char system, metric, imperial;
    Direction direction;
    const char* message;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class Failures : public UnitsTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(Failures, ThrowsItsMessage) {
    const FailureCase& row = GetParam();
    SetUser(row.user);
    TValueUnits units = Units(row.system, row.metric, row.imperial);
    try {
        // The conditional only picks which call to make, and its value is thrown away. FAIL is
        // reached only if nothing was thrown. Only EZorvBlad is caught, so any other exception
        // ends the test as an error.
        row.direction == ToUser ? units.convertToGuiUserValue(1.0) : units.convertFromGuiUserValue(1.0);
        FAIL() << "no error";
    } catch (const EZorvBlad& e) {
        EXPECT_STREQ(e.what(), row.message);
    }
}

// Failure cases: system 0 fails in both directions for both users. Metric code 3 paired with
// imperial code 3 has no conversion. Metric code 5 fails for an imperial user, even though a
// metric user passes codes 9/9 through. Each message names the method for its direction.
INSTANTIATE_TEST_SUITE_P(
    TValueUnits, Failures,
    ::testing::Values(
        FailureCase{"NoSystemToMetricUser", M, 0, 1, 1, ToUser, "TValueUnits::convertToGuiUserValue() error"},
        FailureCase{"NoSystemToImperialUser", I, 0, 1, 1, ToUser, "TValueUnits::convertToGuiUserValue() error"},
        FailureCase{"NoSystemFromUser", M, 0, 1, 1, FromUser, "TValueUnits::convertFromGuiUserValue() error"},
        FailureCase{"KilopascalPairedWithMph", I, M, 3, 3, ToUser, "TValueUnits::convertToGuiUserValue() error"},
        FailureCase{"KilopascalPairedWithMphBack", I, M, 3, 3, FromUser,
                    "TValueUnits::convertFromGuiUserValue() error"},
        FailureCase{"MetricCodeOutsideTheTable", I, M, 5, 1, ToUser, "TValueUnits::convertToGuiUserValue() error"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The target is kPa/psi and the source is a km/h/mph value of 10. Since no conversion links them,
// the expected result has no value and a default description with system usNone, not the target's.
TEST_F(UnitsTest, ConversionWithoutARowGivesNoValue) {
    TValueUnits kPa = Units(M, 3, 2);
    const TValueUnits result = kPa.tryConvertValueToLocalUnit(Valued(Units(I, 4, 3), 10));
    EXPECT_FALSE(result.hasValue());
    EXPECT_EQ(result.getUnitSystem(), TValueUnits::usNone) << "a default description, not the target's";
}

// 0 °C converted for a Fahrenheit-side target gives 32, and the result copies all three fields of
// the target's description.
TEST_F(UnitsTest, ConversionKeepsTheTargetsDescription) {
    const TValueUnits result = Units(I, 1, 1).tryConvertValueToLocalUnit(Valued(Units(M, 1, 1), 0));
    ASSERT_TRUE(result.hasValue());
    EXPECT_DOUBLE_EQ(result.getValue(), 32);
    EXPECT_EQ(result.getUnitSystem(), I);
    EXPECT_EQ(result.getMetricUnit(), 1);
    EXPECT_EQ(result.getImperialUnit(), 1);
}

// The check for a missing value is expected before any same-unit shortcut, so matching units still
// throw.
TEST_F(UnitsTest, SourceWithoutValueIsAnErrorEvenForTheSameUnit) {
    try {
        Units(M, 1, 1).tryConvertValueToLocalUnit(Units(M, 1, 1));
        FAIL() << "no error";
    } catch (const EZorvBlad& e) {
        EXPECT_STREQ(e.what(), "TValueUnits::tryConvertValueToLocalUnit() error: nothing to convert, value not set");
    }
}

// The comparison is expected to be false whenever the system is 0, even with equal codes, and true
// for pure numbers whatever their codes. Metric systems compare only metric codes (2,1 against 2,3
// match), and imperial systems compare only imperial codes. Each row is checked in both orders, so
// the relation must be symmetric.
TEST_F(UnitsTest, SameUnitComparesTheCodesOfTheSharedSystem) {
    struct Row {
        const char* name;
        TValueUnits a, b;
        bool same;
    };
    const Row rows[] = {
        {"NoSystemNeverMatches", Units(0, 1, 1), Units(0, 1, 1), false},
        {"NoSystemAgainstPureNumber", Units(0), Units(N), false},
        {"PureNumbers", Units(N, 1, 2), Units(N, 3, 4), true},
        {"MetricSameMetricCode", Units(M, 2, 1), Units(M, 2, 3), true},
        {"MetricOtherMetricCode", Units(M, 2, 2), Units(M, 3, 2), false},
        {"ImperialSameImperialCode", Units(I, 2, 2), Units(I, 3, 2), true},
        {"ImperialOtherImperialCode", Units(I, 1, 1), Units(I, 1, 2), false},
        {"MetricAgainstImperial", Units(M, 1, 1), Units(I, 1, 1), false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.a.isSameUnit(row.b), row.same) << row.name;
        EXPECT_EQ(row.b.isSameUnit(row.a), row.same) << row.name << " (reversed)";
    }
}

// With an imperial user, metric and imperial descriptions switch to imperial, while 0 and pure
// numbers stay as they are. The codes 4/3 and the value 5 survive in every case.
TEST_F(UnitsTest, UserUnitsReplaceOnlyMetricAndImperialSystems) {
    EXPECT_EQ(TValueUnits::getGuiUserUnitSystem(), M) << "metric at start";
    TValueUnits::setGuiUserUnitSystemImperial();
    EXPECT_EQ(TValueUnits::getGuiUserUnitSystem(), I);
    const unsigned char systems[] = {0, M, I, N};
    const unsigned char expected[] = {0, I, I, N};
    for (int i = 0; i < 4; ++i) {
        const TValueUnits shown = Valued(Units(systems[i], 4, 3), 5).getGuiUserUnits();
        EXPECT_EQ(shown.getUnitSystem(), expected[i]) << int(systems[i]);
        EXPECT_EQ(shown.getMetricUnit(), 4);
        EXPECT_TRUE(shown.hasValue());
    }
}

}  // namespace
