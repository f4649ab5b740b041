// The injection sequence grid's rules: ticks from the parameter, the free cells, completion
// and the one write of a complete assignment.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/ZnacznikZmiany.h"
#include "generations/v11/VZPar_SekwencjaWtrysku.h"
#include "views/ParametrTestowy.h"
#include "views/SekwencjaWtrysku.h"

namespace {

using viewstest::Parametr;

// The sequence as the model would report it, with every write kept.
class Sekwencja : public TVZPar_SekwencjaWtrysku {
public:
    // The base gets null for both arguments; the overrides below stand in for the model: they
    // answer the change question, report wartosci and keep every write.
    Sekwencja() : TVZPar_SekwencjaWtrysku(nullptr, nullptr) {}
    // Each call is counted in pytania, so a test can prove that quiet ticks stopped asking.
    bool IsChanged() override {
        ++pytania;
        return zmieniona;
    }
    // Returned by value, so a test can replace wartosci between ticks and the next read sees the
    // new sequence.
    std::vector<double> PobierzSekwencje() const override { return wartosci; }
    // Reports success and keeps a copy of each write; the tests count zapisy to show that only a
    // completed grid is written, and only once.
    bool UstawSekwencje(std::vector<double> s) override {
        zapisy.push_back(s);
        return true;
    }
    // Starts raised, so the first Process reads the grid; a test lowers it to make a tick quiet.
    TZnacznikZmiany zmieniona = true;
    int pytania = 0;  // how often IsChanged was asked
    // Value i is the row, counted from 0, ticked in column i + 1. So 0..7 ticks the diagonal, with
    // one tick in each row and column: a complete assignment.
    std::vector<double> wartosci{0, 1, 2, 3, 4, 5, 6, 7};
    std::vector<std::vector<double>> zapisy;
};

// Counts the enabled cells over the whole grid; columns and rows both run from 1 to 8.
int Aktywne(const TSiatkaSekwencji& s) {
    int n = 0;
    for (int c = 1; c <= 8; ++c)
        for (int r = 1; r <= 8; ++r) n += s.Komorka(c, r).enabled ? 1 : 0;
    return n;
}

}  // namespace

TEST(ObrazekKomorki, FollowsEnabledCheckedAndMarked) {
    struct Wiersz {
        const char* nazwa;
        TKomorkaSekwencji komorka;
        int obrazek;
    };
    // Each cell lists checked, enabled and marked, in that order. An enabled cell shows 1 when
    // checked and 0 when not, whatever its mark. A disabled cell shows 3 when marked and 2 when
    // not, whatever its tick.
    const Wiersz wiersze[] = {
        {"enabled and checked", {true, true, false}, 1},
        {"enabled, not checked", {false, true, false}, 0},
        {"enabled, marked and checked still ticked", {true, true, true}, 1},
        {"disabled and marked", {false, false, true}, 3},
        {"disabled, checked and marked", {true, false, true}, 3},
        {"disabled, not marked", {false, false, false}, 2},
        {"disabled, checked, not marked", {true, false, false}, 2},
    };
    for (const Wiersz& w : wiersze) EXPECT_EQ(ObrazekKomorki(w.komorka), w.obrazek) << w.nazwa;
}

TEST(PoczatekTytuluOsi, CentredWhereThereIsRoomElseWholeOnTheAxis) {
    struct Wiersz {
        const char* nazwa;
        int dlugosc, os, poczatek;
    };
    // The first argument, 110, acts as the centre: the start is 110 - length / 2 in integers, so
    // 110 - 100 / 2 = 60, and 101 / 2 also gives 50. If the title would run past the axis it moves
    // back to axis - length: 110 - 83 = 27, and 27 + 166 is past 187, so the start is 187 - 166 =
    // 21. The start never goes below 0, as the last two rows show.
    const Wiersz wiersze[] = {
        {"room on both sides: centred on the grid", 100, 200, 60},
        {"odd length: the half truncated", 101, 200, 60},
        {"would run past the far end: ends on it", 166, 187, 21},
        {"exactly the axis: from 0", 187, 187, 0},
        {"longer than the axis: from 0", 250, 187, 0},
    };
    for (const Wiersz& w : wiersze) EXPECT_EQ(PoczatekTytuluOsi(110, w.dlugosc, w.os), w.poczatek) << w.nazwa;
}

TEST(SiatkaSekwencji, DefaultBytesTickTheDiagonal) {
    // 136, 198, 250 decode to 0..7.
    TVZPar_SekwencjaWtrysku parametr(nullptr, nullptr);
    TSiatkaSekwencji s;
    s.Wypelnij(parametr.PobierzSekwencje());
    for (int c = 1; c <= 8; ++c)
        for (int r = 1; r <= 8; ++r) EXPECT_EQ(s.Komorka(c, r).checked, c == r) << c << "," << r;
    // For the complete diagonal this reports false, the same answer Niekompletna gives for a
    // complete grid in the tests below.
    EXPECT_FALSE(s.SprawdzKompletnosc(8));
    // Reading the grid back gives the very values it was filled from.
    EXPECT_EQ(s.Sekwencja(), parametr.PobierzSekwencje());
}

TEST(SiatkaSekwencji, ValuesOutsideTheGridTickNothing) {
    TSiatkaSekwencji s;
    // Only four columns are given, so columns 5 to 8 tick nothing. -1 is below row 0, 8 is past
    // row 7 and 1e30 lies far outside, so only column 3 is ticked.
    s.Wypelnij({-1, 8, 2.9, 1e30});
    int ticks = 0;
    for (int c = 1; c <= 8; ++c)
        for (int r = 1; r <= 8; ++r) ticks += s.Komorka(c, r).checked ? 1 : 0;
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(s.Komorka(3, 3).checked) << "2.9 truncates to input 2";
}

TEST(LogikaSekwencji, FourCylindersMarkRowsAndColumnsFiveToEight) {
    Sekwencja sekwencja;
    Parametr ilosc({4});
    TLogikaSekwencji logika;
    // With a cylinder count of 4, any cell in a column or row above 4 is marked.
    logika.Podlacz(&sekwencja, &ilosc);
    // The sequence starts with its change mark raised, so the first tick reads the grid and
    // reports a change.
    ASSERT_TRUE(logika.Process());
    EXPECT_FALSE(logika.Niekompletna());
    const TSiatkaSekwencji& s = logika.Siatka();
    for (int c = 1; c <= 8; ++c)
        for (int r = 1; r <= 8; ++r) {
            const bool poza = c > 4 || r > 4;
            EXPECT_EQ(s.Komorka(c, r).marked, poza) << c << "," << r;
            if (poza) {
                // A marked cell is disabled here, so it shows 3 even when ticked, as (6,6) on the
                // diagonal is.
                EXPECT_EQ(ObrazekKomorki(s.Komorka(c, r)), 3) << c << "," << r;
            }
        }
    // A click on a marked cell changes nothing and writes nothing.
    logika.Klik(6, 6);
    logika.Klik(1, 7);
    EXPECT_TRUE(s.Komorka(6, 6).checked);
    EXPECT_FALSE(s.Komorka(1, 7).checked);
    EXPECT_TRUE(sekwencja.zapisy.empty());
}

TEST(LogikaSekwencji, UncheckingATickFreesOnlyItsCellAndWritesNothingUntilComplete) {
    Sekwencja sekwencja;
    Parametr ilosc({4});
    TLogikaSekwencji logika;
    logika.Podlacz(&sekwencja, &ilosc);
    logika.Process();
    // Klik returns true while the grid is incomplete; clicking a tick removes it and writes
    // nothing.
    EXPECT_TRUE(logika.Klik(2, 2)) << "incomplete";
    EXPECT_TRUE(sekwencja.zapisy.empty());
    const TSiatkaSekwencji& s = logika.Siatka();
    for (int c = 1; c <= 8; ++c)
        for (int r = 1; r <= 8; ++r) {
            // A clickable cell is enabled and unticked. Once (2,2) is freed, only column 2 and row
            // 2 lack a tick, so their crossing is the one free cell; the marked cells beyond 4
            // stay disabled.
            const bool klikalna = s.Komorka(c, r).enabled && !s.Komorka(c, r).checked;
            EXPECT_EQ(klikalna, c == 2 && r == 2) << c << "," << r;
        }
    // The other ticks stay enabled, so they can be taken back.
    EXPECT_TRUE(s.Komorka(1, 1).enabled);
    // Ticking (2,2) again completes the grid. Klik then returns false, and the whole sequence is
    // written once, columns 5 to 8 included.
    EXPECT_FALSE(logika.Klik(2, 2)) << "complete again";
    ASSERT_EQ(sekwencja.zapisy.size(), 1u);
    EXPECT_EQ(sekwencja.zapisy[0], (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(LogikaSekwencji, ASwapIsWrittenOnceWhenBothRowsAreTicked) {
    Sekwencja sekwencja;
    TLogikaSekwencji logika;
    // With no cylinder count bound, nothing is marked and all eight columns take part.
    logika.Podlacz(&sekwencja, nullptr);
    logika.Process();
    logika.Klik(1, 1);
    logika.Klik(2, 2);
    // Column 2 now takes row 1, but row 2 is still unticked, so nothing is written.
    EXPECT_TRUE(logika.Klik(2, 1)) << "row 2 still free";
    EXPECT_TRUE(sekwencja.zapisy.empty());
    EXPECT_FALSE(logika.Klik(1, 2));
    ASSERT_EQ(sekwencja.zapisy.size(), 1u);
    // Column 1 now holds row 2 and column 2 holds row 1; each value is its row minus 1, which
    // gives 1 and 0.
    EXPECT_EQ(sekwencja.zapisy[0], (std::vector<double>{1, 0, 2, 3, 4, 5, 6, 7}));
}

TEST(LogikaSekwencji, WithoutTheCylinderCountTheWholeGridIsActive) {
    Sekwencja sekwencja;
    TLogikaSekwencji logika;
    logika.Podlacz(&sekwencja, nullptr);
    logika.Process();
    // Every row and column already holds a tick, so no empty cell is enabled.
    EXPECT_EQ(Aktywne(logika.Siatka()), 8) << "only the ticks while complete";
    logika.Klik(8, 8);
    EXPECT_EQ(Aktywne(logika.Siatka()), 8) << "seven ticks and the freed cell";
    for (int c = 1; c <= 8; ++c)
        for (int r = 1; r <= 8; ++r) EXPECT_FALSE(logika.Siatka().Komorka(c, r).marked);
}

TEST(LogikaSekwencji, TheWarningColourFollowsClicksNotRefills) {
    Sekwencja sekwencja;
    sekwencja.wartosci = {0, 0, 2, 3, 4, 5, 6, 7};  // the controller's own grid is incomplete
    TLogikaSekwencji logika;
    logika.Podlacz(&sekwencja, nullptr);
    ASSERT_TRUE(logika.Process());
    // Columns 1 and 2 both tick row 1 and row 2 is empty, so the refill reads as incomplete.
    EXPECT_TRUE(logika.Niekompletna());
    EXPECT_FALSE(logika.Zolta()) << "a refill does not colour";

    sekwencja.wartosci = {0, 1, 2, 3, 4, 5, 6, 7};
    // The change mark is still raised, so this tick refills the complete diagonal.
    logika.Process();
    // Unticking (3,3) leaves column 3 and row 3 empty.
    EXPECT_TRUE(logika.Klik(3, 3));
    EXPECT_TRUE(logika.Zolta()) << "a click that leaves it incomplete colours";
    ASSERT_TRUE(logika.Process()) << "the controller reports its sequence again";
    EXPECT_FALSE(logika.Niekompletna());
    EXPECT_TRUE(logika.Zolta()) << "the colour stays until a click completes the grid";
    // Unticking the refilled (3,3) and then ticking it again completes the grid, and that
    // completing click is what clears the colour.
    EXPECT_TRUE(logika.Klik(3, 3));
    EXPECT_FALSE(logika.Klik(3, 3));
    EXPECT_FALSE(logika.Zolta());
}

TEST(LogikaSekwencji, ReadsTheGridOnlyOnAChange) {
    Sekwencja sekwencja;
    Parametr ilosc({8});
    TLogikaSekwencji logika;
    logika.Podlacz(&sekwencja, &ilosc);
    // Both marks are lowered before the first tick, so even that tick reads nothing and reports
    // false.
    sekwencja.zmieniona = false;
    EXPECT_FALSE(logika.Process());
    // Raising only the count's mark is enough to read the grid again.
    ilosc.changed = true;
    EXPECT_TRUE(logika.Process()) << "the count changed";
    TLogikaSekwencji bez;
    // A logic never bound with Podlacz has nothing to read.
    EXPECT_FALSE(bez.Process()) << "no sequence, nothing";
}

TEST(LogikaSekwencji, AWildCylinderCountIsHeldToTheGrid) {
    struct Wiersz {
        const char* nazwa;
        double ilosc;
        int aktywneWPierwszymWierszu;
    };
    // While the identity grid is complete, any count of at least 1 leaves only the tick at (1,1)
    // enabled in row 1. A count of 0, a negative count or NaN marks everything. 2.5 truncates to
    // 2, and 1e300 must act as a count held within the grid rather than overflow.
    const Wiersz wiersze[] = {
        {"huge", 1e300, 1},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 0},
        {"negative", -3, 0},
        {"zero", 0, 0},
        {"two and a half", 2.5, 1},
    };
    for (const Wiersz& w : wiersze) {
        Sekwencja sekwencja;
        Parametr ilosc({w.ilosc});
        TLogikaSekwencji logika;
        logika.Podlacz(&sekwencja, &ilosc);
        logika.Process();
        int aktywne = 0;
        for (int c = 1; c <= 8; ++c) aktywne += logika.Siatka().Komorka(c, 1).enabled ? 1 : 0;
        EXPECT_EQ(aktywne, w.aktywneWPierwszymWierszu) << w.nazwa;
    }
}

// After a tick that found neither mark set, the next ticks ask neither until a mark is raised
// or other parameters are bound; then the grid is read again.
TEST(LogikaSekwencji, QuietTicksAskNothingAndAChangeIsStillRead) {
    const struct {
        const char* nazwa;
        int zmiana;  // 0 the sequence changes, 1 the count changes, 2 both are bound anew
    } wiersze[] = {{"a new sequence", 0}, {"a new cylinder count", 1}, {"parameters bound anew", 2}};
    for (const auto& w : wiersze) {
        SCOPED_TRACE(w.nazwa);
        Sekwencja sekwencja, nowa;
        Parametr ilosc({8}), nowaIlosc({8});
        // The new sequence swaps columns 1 and 2.
        nowa.wartosci = {1, 0, 2, 3, 4, 5, 6, 7};
        TLogikaSekwencji logika;
        logika.Podlacz(&sekwencja, &ilosc);
        EXPECT_TRUE(logika.Process());
        sekwencja.zmieniona = false;
        // This first quiet tick still asks both marks, so the count of questions is taken after
        // it.
        EXPECT_FALSE(logika.Process());
        const int pytania = sekwencja.pytania + ilosc.pytania;
        EXPECT_FALSE(logika.Process());
        EXPECT_FALSE(logika.Process());
        // The next two ticks asked neither the sequence nor the count.
        EXPECT_EQ(sekwencja.pytania + ilosc.pytania, pytania);

        if (w.zmiana == 0) {
            sekwencja.wartosci = nowa.wartosci;
            sekwencja.zmieniona = true;
        } else if (w.zmiana == 1) {
            ilosc.Ustaw(4);
        } else {
            logika.Podlacz(&nowa, &nowaIlosc);
        }
        EXPECT_TRUE(logika.Process());
        // Cases 0 and 2 read the swapped sequence, which ticks (2,1); case 1 keeps the diagonal.
        const bool zamiana = w.zmiana != 1;
        EXPECT_EQ(logika.Siatka().Komorka(2, 1).checked, zamiana);
        // Only case 1 brings a count of 4, which marks (8,8); the new count in case 2 is 8.
        EXPECT_EQ(logika.Siatka().Komorka(8, 8).marked, w.zmiana == 1);
    }
}
