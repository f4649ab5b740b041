// The injector corrections window's arithmetic: the enabled rows and the layout.
#include <gtest/gtest.h>

#include "maps/KorekcjeWtr.h"

TEST(WierszKorekcjiAktywny, TheCylinderCountEnablesItsRows) {
    struct Wiersz {
        const char* nazwa;
        double n;
        int aktywne;
    };
    const Wiersz wiersze[] = {{"four", 4, 4}, {"none", 0, 0}, {"eight", 8, 8}, {"more than eight", 12, 8},
                              {"fraction truncated", 3.9, 3}, {"negative", -2, 0}};
    for (const Wiersz& w : wiersze) {
        int aktywne = 0;
        for (int k = 1; k <= 8; ++k) aktywne += WierszKorekcjiAktywny(k, w.n) ? 1 : 0;
        EXPECT_EQ(aktywne, w.aktywne) << w.nazwa;
        for (int k = 1; k <= 8; ++k) EXPECT_EQ(WierszKorekcjiAktywny(k, w.n), k <= w.aktywne) << w.nazwa << k;
    }
}

TEST(UkladKorekcji, TheFourLayouts) {
    const TProstokat g1{10, 10, 176, 266};
    const TProstokat s{0, 0, 200, 210};
    struct Wiersz {
        const char* nazwa;
        bool banki;
        bool sekwencja;
        TUkladKorekcji u;
    };
    const Wiersz wiersze[] = {
        // 176 + 20; the grid's left is centred on nothing wider.
        {"corrections only", false, false, {196, 286, 10, 196, 98, 0}},
        {"with banks", true, false, {326, 286, 10, 196, 163, 0}},
        // 200 + 20 wide; corrections centred: 110 - 88.
        {"sequence without banks", false, true, {220, 501, 22, 208, 10, 281}},
        {"sequence with banks", true, true, {326, 501, 10, 196, 63, 281}},
    };
    for (const Wiersz& w : wiersze) {
        const TUkladKorekcji u = UkladKorekcji(g1, 120, w.banki, w.sekwencja ? &s : nullptr, w.sekwencja);
        EXPECT_EQ(u.szerokosc, w.u.szerokosc) << w.nazwa;
        EXPECT_EQ(u.wysokosc, w.u.wysokosc) << w.nazwa;
        EXPECT_EQ(u.grupa1Left, w.u.grupa1Left) << w.nazwa;
        if (w.banki) {
            EXPECT_EQ(u.grupa2Left, w.u.grupa2Left) << w.nazwa;
        }
        EXPECT_EQ(u.sekwencjaLeft, w.u.sekwencjaLeft) << w.nazwa;
        if (w.sekwencja) {
            EXPECT_EQ(u.sekwencjaTop, w.u.sekwencjaTop) << w.nazwa;
        }
    }
}
