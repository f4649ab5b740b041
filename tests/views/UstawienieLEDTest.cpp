// The gas-level LED dialog's rules: the LED row, the sign, the confirmed sensor types and the
// thresholds' texts.
#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <optional>
#include <string>

#include "views/UstawienieLED.h"

namespace {
constexpr unsigned R = 0x0000FF, G = 0x008000;
}

TEST(KoloryDiodPoziomu, LevelsLightTheirLeds) {
    using K = std::optional<unsigned>;
    struct Wiersz {
        const char* nazwa;
        double x;
        std::array<K, 5> kolory;
    };
    // Each row lists five LEDs, reserve first, and an empty entry is unlit. Level 0 lights only
    // the reserve in R, level n lights LEDs 2 to n + 1 in G, and 0.5 lights nothing.
    const Wiersz wiersze[] = {
        {"level 0: reserve only", 0, {{R, {}, {}, {}, {}}}},
        {"level 1", 1, {{{}, G, {}, {}, {}}}},
        {"level 2: LEDs 2 and 3 green", 2, {{{}, G, G, {}, {}}}},
        {"level 4: all four green", 4, {{{}, G, G, G, G}}},
        {"exactly on a threshold lights neither", 0.5, {{{}, {}, {}, {}, {}}}},
    };
    for (const Wiersz& w : wiersze) EXPECT_EQ(KoloryDiodPoziomu(w.x), w.kolory) << w.nazwa;
}

TEST(ZnakProgu, FollowsTheSensorsDirection) {
    EXPECT_STREQ(ZnakProgu(true), ">");
    EXPECT_STREQ(ZnakProgu(false), "<");
}

TEST(PotwierdzenieTypuCzujnika, OnlyTheListedTypesAsk) {
    struct Wiersz {
        double typ;
        std::optional<std::string> klucz;
    };
    // Types 10, 11, 14 and 16 ask with 80_V1 and type 19 with 80_V2. 19.7 asks like 19, while 0,
    // 12, 15 and 18 ask nothing.
    const Wiersz wiersze[] = {{10, "80_V1"}, {11, "80_V1"}, {14, "80_V1"}, {16, "80_V1"}, {19, "80_V2"},
                              {19.7, "80_V2"}, {0, {}},     {12, {}},      {15, {}},      {18, {}}};
    for (const Wiersz& w : wiersze) EXPECT_EQ(PotwierdzenieTypuCzujnika(w.typ), w.klucz) << w.typ;
}

TEST(WartoscProgu, BlanksCountAsZerosAndTheCommaSeparates) {
    struct Wiersz {
        const char* tekst;
        std::optional<double> wartosc;
    };
    // A blank counts as 0 on either side of the comma, so "1, 5" reads as 1.05 and " ,5 " as 0.50.
    // A dot, an empty text, a second comma, a letter or a bare comma without blanks is rejected.
    const Wiersz wiersze[] = {
        {"1, 5", 1.05}, {"1,05", 1.05}, {" ,5 ", 0.5}, {" ,  ", 0.0}, {"4,99", 4.99},
        {"1.05", {}},   {"", {}},       {"1,0,5", {}}, {"a,00", {}},  {",", {}},
    };
    for (const Wiersz& w : wiersze) {
        const auto v = WartoscProgu(w.tekst);
        // Asserting presence first keeps the next line from dereferencing an empty optional.
        ASSERT_EQ(v.has_value(), w.wartosc.has_value()) << w.tekst;
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *w.wartosc) << w.tekst;
        }
    }
}

TEST(TekstProgu, TwoDecimalsAfterAComma) {
    EXPECT_EQ(TekstProgu(1.05), "1,05");
    EXPECT_EQ(TekstProgu(0), "0,00");
    // 3.456 rounds to 3,46.
    EXPECT_EQ(TekstProgu(3.456), "3,46");
}

TEST(TekstProgu, LeavesTheProgramsNumberFormattingAlone) {
    const std::string przed = std::setlocale(LC_NUMERIC, nullptr);
    EXPECT_EQ(WartoscProgu("1,25"), 1.25);
    EXPECT_EQ(TekstProgu(1.25), "1,25");
    // Neither the parse nor the formatting may leave LC_NUMERIC changed.
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), przed);
}
