// The switch panel's and the car-state panel's rules: the fuel LED and its blink under the
// manual clock, the level LEDs' thresholds, the "B/G" write and the car-state table.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/Clock.h"
#include "support/FakeModel.h"
#include "views/Centralka.h"
#include "views/ParametrTestowy.h"

namespace {

using viewstest::Parametr;
// Used in the tables to probe a switch value that is neither off nor on: the fuel-LED and
// car-state tables expect no result for it, the level thresholds treat an odd ignition as on, and
// the button treats an odd valve as petrol and writes gas.
constexpr double X = 0.5;  // neither 0 nor 1

// One panel under test: three test parameters are bound into a fake model under the ids 1300, 1310
// and 1312, the model is marked connected, and the panel logic is initialised on it.
struct Panel {
    testsupport::FakeModel model;
    Parametr zaplon, zawor, automat;
    // The no-op deleter lets the logic share the Panel's own model without ever deleting it, so a
    // Panel must outlive any logic bound to its model.
    std::shared_ptr<TAVirtualZorv> wspolny{&model, [](TAVirtualZorv*) {}};
    TLogikaCentralki logika;

    Panel(double z, double g, double a) : zaplon({z}), zawor({g}), automat({a}) {
        model.Put(1300, &zaplon);
        model.Put(1310, &zawor);
        model.Put(1312, &automat);
        model.connected = true;
        // Only the ignition carries a mark. The first Process must still read all three values,
        // since the petrol-automatic test expects blinking straight after it.
        zaplon.changed = true;
        logika.Init(wspolny);
    }
};

}  // namespace

// Each row maps ignition, valve and automatic to the fuel LED: off, blinking or steady green. Only
// petrol with automatic blinks, gas is green whatever the automatic, and any value other than 0 or
// 1 gives an empty optional.
TEST(StanDiodyPaliwa, TheTable) {
    using E = EDiodaPaliwa;
    struct Wiersz {
        const char* nazwa;
        double zaplon, zawor, automat;
        std::optional<E> stan;
    };
    const Wiersz wiersze[] = {
        {"ignition off", 0, 1, 1, E::Zgaszona},
        {"petrol, manual", 1, 0, 0, E::Zgaszona},
        {"petrol, automatic", 1, 0, 1, E::Miga},
        {"gas", 1, 1, 0, E::Zielona},
        {"gas, automatic", 1, 1, 1, E::Zielona},
        {"ignition neither on nor off", X, 1, 1, {}},
        {"valve neither open nor closed", 1, X, 1, {}},
        {"automatic neither", 1, 0, X, {}},
    };
    // The row's name goes into the failure message, so a failing case is named.
    for (const Wiersz& w : wiersze) EXPECT_EQ(StanDiodyPaliwa(w.zaplon, w.zawor, w.automat), w.stan) << w.nazwa;
}

// The test expects the active thresholds when the ignition is not 0 and either the valve or the
// automatic is set. Otherwise it expects the fixed set of -99 followed by four 99s. Unlike the
// fuel LED, an odd ignition counts as on.
TEST(ProgiDiodPoziomu, ActiveOnlyWithIgnitionAndGasOrAutomatic) {
    const std::array<double, 5> aktywne{0.5, 0.5, 1.5, 2.5, 3.5}, stale{-99, 99, 99, 99, 99};
    struct Wiersz {
        const char* nazwa;
        double zaplon, zawor, automat;
        bool aktywne;
    };
    const Wiersz wiersze[] = {
        {"ignition off", 0, 1, 1, false},     {"petrol, manual", 1, 0, 0, false},
        {"petrol, automatic", 1, 0, 1, true}, {"gas", 1, 1, 0, true},
        {"odd ignition counts as on", X, 1, 0, true},
    };
    for (const Wiersz& w : wiersze)
        EXPECT_EQ(ProgiDiodPoziomu(w.zaplon, w.zawor, w.automat), w.aktywne ? aktywne : stale) << w.nazwa;
}

// Each known car state yields a text key and a colour. An odd ignition or valve yields no value at
// all.
TEST(StanSamochodu, TheTable) {
    struct Wiersz {
        const char* nazwa;
        double zaplon, zawor;
        const char* klucz;  // null: unchanged
        unsigned kolor;
    };
    const Wiersz wiersze[] = {
        {"ignition off", 0, 1, "720_1", 0x808080},
        {"petrol", 1, 0, "720_2", 0xFF0000},
        {"gas", 1, 1, "720_3", 0x008000},
        {"odd ignition", X, 1, nullptr, 0},
        {"odd valve", 1, X, nullptr, 0},
    };
    for (const Wiersz& w : wiersze) {
        const auto s = StanSamochodu(w.zaplon, w.zawor);
        // ASSERT ends the test at the first row whose presence differs, before s is dereferenced
        // below.
        ASSERT_EQ(s.has_value(), w.klucz != nullptr) << w.nazwa;
        if (!s) continue;
        EXPECT_EQ(std::string(s->klucz), w.klucz) << w.nazwa;
        EXPECT_EQ(s->kolor, w.kolor) << w.nazwa;
    }
}

// The clock is advanced by hand, and the logic's blink follows it: the colour holds through 499
// ms, changes at the 500th, and is back to the start at 1000 ms.
TEST(LogikaCentralki, PetrolAutomaticBlinksEvery500msOnlyWhileConnected) {
    platform::ManualClock clock;
    Panel p(1, 0, 1);
    ASSERT_TRUE(p.logika.Process());
    EXPECT_TRUE(p.logika.CzyMiga());
    const unsigned start = p.logika.KolorDiodyPaliwa();
    clock.Advance(499);
    EXPECT_EQ(p.logika.KolorDiodyPaliwa(), start);
    clock.Advance(1);
    const unsigned drugi = p.logika.KolorDiodyPaliwa();
    EXPECT_NE(drugi, start);
    clock.Advance(500);
    EXPECT_EQ(p.logika.KolorDiodyPaliwa(), start);
    // Both phases of the blink must be black or green.
    for (unsigned kolor : {start, drugi})
        EXPECT_TRUE(kolor == TLogikaCentralki::kCzarny || kolor == TLogikaCentralki::kZielony);

    // With the model disconnected, the colour freezes at whatever phase it had, and 2000 ms later
    // it is still that phase.
    p.model.connected = false;
    const unsigned stoi = p.logika.KolorDiodyPaliwa();
    clock.Advance(2000);
    EXPECT_EQ(p.logika.KolorDiodyPaliwa(), stoi) << "no blinking while disconnected";

    p.model.connected = true;
    // Ustaw raises the valve's mark, so the next Process follows the switch to gas. The LED then
    // stays green no matter how far the clock moves.
    p.zawor.Ustaw(1);
    p.logika.Process();
    EXPECT_FALSE(p.logika.CzyMiga());
    EXPECT_EQ(p.logika.KolorDiodyPaliwa(), TLogikaCentralki::kZielony);
    clock.Advance(2000);
    EXPECT_EQ(p.logika.KolorDiodyPaliwa(), TLogikaCentralki::kZielony) << "steady on gas";
}

// With the ignition off, the LED is black and the thresholds are the fixed set, even though gas
// and automatic are on.
TEST(LogikaCentralki, IgnitionOffFixesTheLedsAndTurnsTheFuelLedBlack) {
    platform::ManualClock clock;
    Panel p(0, 1, 1);
    p.logika.Process();
    EXPECT_EQ(p.logika.KolorDiodyPaliwa(), TLogikaCentralki::kCzarny);
    EXPECT_EQ(p.logika.Progi(), (std::array<double, 5>{-99, 99, 99, 99, 99}));
}

// With no mark set, Process reports nothing done. Blinking does not start, although the values are
// petrol with automatic.
TEST(LogikaCentralki, NothingHappensWithoutAChange) {
    platform::ManualClock clock;
    Panel p(1, 0, 1);
    p.zaplon.changed = false;
    EXPECT_FALSE(p.logika.Process());
    EXPECT_FALSE(p.logika.CzyMiga());
}

// Przelacz writes the valve exactly once. A 1 becomes 0, and anything else, 0 or an odd value,
// becomes 1.
TEST(LogikaCentralki, TheButtonSwitchesBetweenGasAndPetrol) {
    struct Wiersz {
        const char* nazwa;
        double przed, po;
    };
    const Wiersz wiersze[] = {{"gas to petrol", 1, 0}, {"petrol to gas", 0, 1}, {"any other value to gas", X, 1}};
    for (const Wiersz& w : wiersze) {
        Panel p(1, w.przed, 0);
        p.logika.Przelacz();
        // Exactly one write must be recorded, which also makes zapisy[0] valid on the next line.
        ASSERT_EQ(p.zawor.zapisy.size(), 1u) << w.nazwa;
        EXPECT_EQ(p.zawor.zapisy[0].second, w.po) << w.nazwa;
    }
}

// After a tick that found none of the three marks set, the next ticks ask none of them until a
// mark is raised or another model is bound; then the change is followed as before.
TEST(LogikaCentralki, QuietTicksAskNothingAndAChangeIsStillFollowed) {
    struct Wiersz {
        const char* nazwa;
        bool nowyModel;
    };
    const Wiersz wiersze[] = {{"the valve opens", false}, {"a model on gas is bound anew", true}};
    for (const Wiersz& w : wiersze) {
        SCOPED_TRACE(w.nazwa);
        platform::ManualClock clock;
        Panel p(1, 0, 0);
        // Marked all along, bound after the quiet ticks.
        Panel naGazie(1, 1, 0);
        // The first tick follows the ignition's mark. Once the mark is cleared, the second tick is
        // the quiet one that finds no mark set.
        EXPECT_TRUE(p.logika.Process());
        p.zaplon.changed = false;
        EXPECT_FALSE(p.logika.Process());
        // Snapshot of the questions asked up to the first quiet tick. The next two ticks must add
        // none.
        const int pytania = p.zaplon.pytania + p.zawor.pytania + p.automat.pytania;
        EXPECT_FALSE(p.logika.Process());
        EXPECT_FALSE(p.logika.Process());
        EXPECT_EQ(p.zaplon.pytania + p.zawor.pytania + p.automat.pytania, pytania);
        // The petrol-manual values left the thresholds at the inactive set.
        EXPECT_EQ(p.logika.Progi(), (std::array<double, 5>{-99, 99, 99, 99, 99}));

        // Either a mark is raised on p's valve, or the logic is rebound to naGazie, whose ignition
        // mark was never cleared. Both must end the quiet ticks.
        if (w.nowyModel)
            p.logika.Init(naGazie.wspolny);
        else
            p.zawor.Ustaw(1);
        // The change is followed: the tick reports work done, the LED turns steady green and the
        // thresholds become active.
        EXPECT_TRUE(p.logika.Process());
        EXPECT_EQ(p.logika.KolorDiodyPaliwa(), TLogikaCentralki::kZielony);
        EXPECT_EQ(p.logika.Progi(), (std::array<double, 5>{0.5, 0.5, 1.5, 2.5, 3.5}));
    }
}
