// The service interval's list and recalculation, as tables of cases.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "views/CzasPrzegladu.h"

// The tables expect the distance divided by the per-hour figure, in hours, to be added to the gas
// seconds. For example, 10000 / 50 = 200 h is 720 000 s, and adding 3 600 000 s gives 4 320 000 s,
// which is 1200 h 0 min 0 s.
TEST(CzasPrzegladu, Recalculation) {
    struct Row {
        const char* name;
        const char* distance;
        const char* perHour;
        double gasSeconds;
        std::optional<TPrzeliczeniePrzegladu> out;
    } rows[] = {
        {"10000 at 50 per hour on 3 600 000 s", "10000", "50", 3600000, TPrzeliczeniePrzegladu{{true, 1200, 0, 0}, false}},
        {"100 at 7 adds 51 428 s", "100", "7", 0, TPrzeliczeniePrzegladu{{true, 14, 17, 8}, false}},
        {"the first entry clears", "Off", "50", 3600000, TPrzeliczeniePrzegladu{{false, 0, 0, 0}, false}},
        {"an empty distance clears", "", "50", 3600000, TPrzeliczeniePrzegladu{{false, 0, 0, 0}, false}},
        {"an empty distance per hour changes nothing", "10000", "", 0, std::nullopt},
        {"letters per hour change nothing", "10000", "5x", 0, std::nullopt},
        {"zero per hour back to the first entry", "10000", "0", 0, TPrzeliczeniePrzegladu{{false, 0, 0, 0}, true}},
        {"a distance that is no number back to the first entry", "1o0", "50", 0, TPrzeliczeniePrzegladu{{false, 0, 0, 0}, true}},
        {"the largest distance at 1 per hour does not wrap", "999999", "1", 0, TPrzeliczeniePrzegladu{{true, 999999, 0, 0}, false}},
    };
    // The first pass checks only whether a result is present. The second pass compares the fields
    // where both the result and the expectation exist.
    for (const Row& r : rows) EXPECT_EQ(PrzeliczPrzeglad(r.distance, "Off", r.perHour, r.gasSeconds).has_value(), r.out.has_value()) << r.name;
    for (const Row& r : rows) {
        const auto got = PrzeliczPrzeglad(r.distance, "Off", r.perHour, r.gasSeconds);
        if (!got || !r.out) continue;
        EXPECT_EQ(got->wynik, r.out->wynik) << r.name;
        EXPECT_EQ(got->powrotDoPierwszego, r.out->powrotDoPierwszego) << r.name;
    }
    // 100 / 7 x 3600 = 51 428.57: the added seconds are cut, not rounded.
    const auto a = PrzeliczPrzeglad("100", "Off", "7", 1000);
    ASSERT_TRUE(a);
    // The expected total is 1000 + 51 428 = 52 428 s, which PrzeliczPrzeglad splits as 14 h 33 min
    // 48 s.
    EXPECT_EQ(a->wynik.godziny * 3600 + a->wynik.minuty * 60 + a->wynik.sekundy, 1000 + 51428);
}

TEST(CzasPrzegladu, ResultTexts) {
    // Each number gets its unit suffix. A cleared result keeps the suffixes with empty numbers.
    EXPECT_EQ(TekstyWynikuPrzegladu({true, 1200, 0, 0}), (std::array<std::string, 3>{"1200 H", "0 M", "0 S"}));
    EXPECT_EQ(TekstyWynikuPrzegladu({false, 0, 0, 0}), (std::array<std::string, 3>{" H", " M", " S"}));
}

// Unit system 1 gives the km list with 50 per hour, and unit system 2 gives the miles list with 30
// per hour.
TEST(CzasPrzegladu, ListsByUnitSystem) {
    const auto& metric = OdleglosciPrzegladu(1);
    EXPECT_EQ(metric.wpisy, (std::vector<std::string>{"1000", "2000", "5000", "10000", "20000", "50000", "100000"}));
    EXPECT_EQ(metric.naGodzine, "50");
    EXPECT_EQ(metric.jednostka, "km");
    const auto& imperial = OdleglosciPrzegladu(2);
    EXPECT_EQ(imperial.wpisy, (std::vector<std::string>{"500", "1000", "2500", "5000", "10000", "25000", "50000"}));
    EXPECT_EQ(imperial.naGodzine, "30");
    EXPECT_EQ(imperial.jednostka, "miles");
}

TEST(CzasPrzegladu, KeysTheFieldsTake) {
    // The string's last character is the backspace. Digits and backspace are accepted, while
    // letters, signs, separators and whitespace are refused.
    for (char c : std::string("0123456789\b")) EXPECT_TRUE(CzyZnakPolaPrzegladu(c)) << int(c);
    for (char c : std::string("aZ-+., \t/:")) EXPECT_FALSE(CzyZnakPolaPrzegladu(c)) << int(c);
}
