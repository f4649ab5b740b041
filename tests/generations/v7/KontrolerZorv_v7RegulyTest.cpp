// The generation-7 logic's rules on a model without a port: which settings each firmware and
// model code offers, the presets of injector types 21 and 22, the factory defaults, the OBD
// adaptation threshold's lower bound, the two adaptation modes kept exclusive, the locks
// cleared with the correction map, and the emergency counter following its reset.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VZPar_template1OffsetByteWithDisable.h"
#include "generations/v5/ModelOffline.h"
#include "generations/v7/KontrolerZorv_v7.h"
#include "generations/v7/PakietyV7.h"
#include "generations/v7/Zorv_v7.h"
#include "link/VZTransmissionCombinedPacket_v2.h"

using Model7 = testsupport::ModelOffline<TZorv_v7, TKontrolerZorv_v7>;

namespace {

// ---- Availability

TEST(DostepnoscV7, TheAssistantLedFollowsTheFirmwareAndIsNeverSwitchedOff) {
    struct Case {
        const char* name;
        int major, minor;
        bool aktywny;
    };
    const std::vector<Case> cases = {
        {"firmware 7.4", 7, 4, false},
        {"firmware 7.5", 7, 5, true},
        {"firmware 8.0", 8, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model7 m(6, c.major, c.minor);
        // Below 7.5 the LED setting is inactive; 7.5 and above enable it.
        EXPECT_EQ(m.Aktywny(815), c.aktywny);
        TVZTransmissionCombinedPacket_v2* pakiet = m.model.Pakiet(PakietV7::Pak_QIV2_LEDAsystentaAdaptacji_Off);
        // The parameter is tied to the LED-off packet only when it is active, and to no packet
        // otherwise.
        EXPECT_EQ(m.model.Parametr(815)->GetPacket(), c.aktywny ? pakiet : nullptr);
        m.Par(815)->SetValue(1.0);
        // Even when active, setting 1 reads back as 0 in each firmware case.
        EXPECT_EQ(m.Wartosc(815), 0.0);
    }
}

struct Zakres {
    double min, max;
};

TEST(DostepnoscV7, EachModelCodeOffersItsSettings) {
    struct Case {
        int kod;
        bool walek;       // 1333, 1334
        bool wankel;      // 1326
        bool oproznianie; // 1355, 1356, 1320, 1330
        bool obd;         // 1324, 1336, 1357
        bool qiv2;        // 806, 1230, 1232, 1328
    };
    // clang-format off
    const std::vector<Case> cases = {
        {0, false, false, false, false, false},
        {1, false, false, true,  false, false},
        {2, true,  true,  true,  false, true},
        {3, true,  true,  true,  false, true},
        {4, true,  false, true,  false, false},
        {5, false, false, false, false, false},
        {6, true,  true,  true,  true,  false},
        {7, true,  true,  true,  true,  false},
        {8, true,  true,  true,  true,  true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE("model code " + std::to_string(c.kod));
        Model7 m(c.kod, 7, 5);
        ASSERT_EQ(m.logika->PobierzKodModelu(), c.kod);
        for (int n : {1333, 1334}) EXPECT_EQ(m.Aktywny(n), c.walek) << n;
        EXPECT_EQ(m.Aktywny(1326), c.wankel);
        for (int n : {1355, 1356, 1320, 1330}) EXPECT_EQ(m.Aktywny(n), c.oproznianie) << n;
        for (int n : {1324, 1336, 1357}) EXPECT_EQ(m.Aktywny(n), c.obd) << n;
        for (int n : {806, 1230, 1232, 1328}) EXPECT_EQ(m.Aktywny(n), c.qiv2) << n;
        // Both 3D maps stay active for every code in the table.
        for (int n : {1220, 1221}) EXPECT_TRUE(m.Aktywny(n)) << n;

        // An inactive parameter's range collapses to 0..0; an active one keeps its own, such as
        // 1.6 to 2.5 for 1320.
        const std::vector<std::pair<int, Zakres>> zakresy = {
            {1355, c.oproznianie ? Zakres{1, 255} : Zakres{0, 0}},
            {1320, c.oproznianie ? Zakres{1.6, 2.5} : Zakres{0, 0}},
            {1230, c.qiv2 ? Zakres{0, 1} : Zakres{0, 0}},
            {1328, c.qiv2 ? Zakres{0, 15} : Zakres{0, 0}},
        };
        for (const auto& [n, z] : zakresy) {
            EXPECT_EQ(m.Par(n)->GetMin(), z.min) << n;
            EXPECT_EQ(m.Par(n)->GetMax(), z.max) << n;
        }
        // A switch of a feature the controller lacks stays off, whoever sets it.
        const std::vector<std::pair<int, bool>> przelaczniki = {{1333, c.walek}, {1326, c.wankel}, {1232, c.qiv2}};
        for (const auto& [n, wolny] : przelaczniki) {
            m.Par(n)->SetValue(1.0);
            EXPECT_EQ(m.Wartosc(n), wolny ? 1.0 : 0.0) << n;
        }
    }
}

TEST(DostepnoscV7, AModelThatGainsTheFeaturesReleasesItsSwitches) {
    // Code 5 offers none of the three switches, so accepting 1 after the change to code 3 shows
    // availability is worked out again when the code changes.
    Model7 m(5, 7, 5);
    m.UstawKod(3, 7, 5);
    for (int n : {1333, 1326, 1232}) {
        ASSERT_TRUE(m.Aktywny(n)) << n;
        m.Par(n)->SetValue(1.0);
        EXPECT_EQ(m.Wartosc(n), 1.0) << n;
    }
}

// ---- Presets

TEST(PresetyV7, InjectorTypes21And22SetByTheUserPresetTheirTimes) {
    struct Case {
        const char* name;
        double rodzaj;
        double t111, t116, t119, t226;
    };
    const std::vector<Case> cases = {
        {"REG-RAIL-SL (Fast REG)", 21, 0.0, 4.8, 30, 2.0},
        {"HANA 2000/2001 RED", 22, 0.8, 3.8, 35, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model7 m(6, 7, 5);
        // The presets follow only because the type is set as a user would set it.
        m.Par(112)->SetValue(c.rodzaj);
        EXPECT_NEAR(m.Wartosc(111), c.t111, 1e-9);
        EXPECT_NEAR(m.Wartosc(116), c.t116, 1e-9);
        EXPECT_NEAR(m.Wartosc(119), c.t119, 0.2);  // the nearest step of 0.392
        EXPECT_NEAR(m.Wartosc(226), c.t226, 1e-9);
    }
}

TEST(PresetyV7, AnInjectorTypeReadFromTheControllerKeepsTheSettings) {
    Model7 m(6, 7, 5);
    // The tick settles 1.5 before the type arrives.
    m.Par(111)->SetValue(1.5);
    m.model.Process();
    // Received as from the controller, type 21 triggers no preset: 111 keeps 1.5 instead of the
    // preset's 0.0.
    m.Odebrany(112, 21);
    m.model.Process();
    ASSERT_EQ(m.Wartosc(112), 21.0);
    EXPECT_NEAR(m.Wartosc(111), 1.5, 1e-9);
}

// ---- Factory defaults

TEST(DomyslneV7, TheFactoryDefaultsOfGeneration7) {
    Model7 m(3, 7, 5);
    // Each setting is first moved off its default, so every check below sees a change.
    m.Par(1230)->SetValueAt(5, 1.0);
    m.Par(1320)->SetValue(2.0);
    m.Par(1330)->SetValue(5.0);
    m.Par(1232)->SetValue(1.0);
    m.Par(1355)->SetValue(9.0);
    m.logika->UstawUstawieniaDomyslne();

    for (int i = 0; i < m.Par(1230)->GetValueCount(); ++i) ASSERT_EQ(m.Par(1230)->GetValueAt(static_cast<unsigned>(i)), 0.0) << i;
    auto* oproznianie = dynamic_cast<TVZPar_template1OffsetByteWithDisable*>(m.model.Parametr(1320));
    EXPECT_FALSE(oproznianie->IsEnabled());
    EXPECT_EQ(m.Surowy(1320), 0) << "the off code";
    EXPECT_NEAR(m.Wartosc(1330), 1.0, 1e-9) << "0.1 held to the minimum";
    EXPECT_EQ(m.Wartosc(1232), 0.0);
    EXPECT_FALSE(dynamic_cast<TVZPar_template1OffsetByteWithDisable*>(m.model.Parametr(1355))->IsEnabled());
    // Switched on again, the emptying pressure comes back as 1.6 bar.
    oproznianie->SetEnabled(true);
    EXPECT_NEAR(m.Wartosc(1320), 1.6, 1e-9);
}

// ---- Rules of the tick

TEST(RegulyV7, TheObdAdaptationThresholdStartsAtTheMinimumSpeedOnGas) {
    struct Case {
        const char* name;
        double minObroty, prog;
        double dolny, wynik;
    };
    const std::vector<Case> cases = {
        {"1450 rounds up to 1500 and lifts 1400", 1450, 1400, 1500, 1500},
        {"a whole hundred is the bound itself", 1500, 1400, 1500, 1500},
        {"a threshold above the bound stays", 1450, 2000, 1500, 2000},
        {"1401 rounds up to 1500", 1401, 1400, 1500, 1500},
        {"800 leaves 1400 alone", 800, 1400, 800, 1400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model7 m(6, 7, 5);
        m.Par(1324)->SetValue(c.prog);
        // The threshold is settled by its own tick before the minimum speed changes, so the second
        // tick shows the bound's effect alone.
        m.model.Process();
        m.Par(117)->SetValue(c.minObroty);
        m.model.Process();
        EXPECT_EQ(m.Par(1324)->GetMin(), c.dolny);
        // The top of the range is 2500 in every case.
        EXPECT_EQ(m.Par(1324)->GetMax(), 2500);
        EXPECT_EQ(m.Wartosc(1324), c.wynik);
    }
}

TEST(RegulyV7, ThreeDAdaptationYieldsToObdAdaptation) {
    struct Case {
        const char* name;
        double adaptacja3D, adaptacjaOBD;
        double wynik3D;
    };
    const std::vector<Case> cases = {
        {"both on: 3D goes off", 1, 1, 0},
        {"3D alone stays on", 1, 0, 1},
        {"OBD alone", 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model7 m(8, 7, 5);  // a controller with both modes
        m.Par(174)->SetValue(1.0);  // OBD adaptation needs a calibrated controller
        m.Par(1232)->SetValue(c.adaptacja3D);
        m.model.Process();
        // OBD adaptation switched on after 3D has settled forces 3D off.
        m.Par(720)->SetValue(c.adaptacjaOBD);
        m.model.Process();
        EXPECT_EQ(m.Wartosc(1232), c.wynik3D);
        // Adaptation counts as on whenever either mode was asked for; when both were, the OBD mode
        // is left on.
        EXPECT_EQ(m.logika->CzyAdaptacjaWlaczona(), c.adaptacja3D + c.adaptacjaOBD > 0);
    }
}

TEST(RegulyV7, ClearingTheCorrectionMapClearsItsLocks) {
    Model7 m(3, 7, 5);
    // Locks at 0 and 337 are cleared along with the map.
    m.Par(1230)->SetValueAt(0, 1.0);
    m.Par(1230)->SetValueAt(337, 1.0);
    m.logika->KasujMapeKorekcjiOdObrotow();
    EXPECT_EQ(m.Par(1230)->GetValueAt(0), 0.0);
    EXPECT_EQ(m.Par(1230)->GetValueAt(337), 0.0);
}

TEST(RegulyV7, TheEmergencyCounterFollowsItsReset) {
    Model7 m(6, 7, 5);
    // Raw 4 reads as 4, with no scaling.
    m.Bajt(1356, 4);
    ASSERT_EQ(m.Wartosc(1356), 4);
    // The reset (command 106 with byte 1) goes out.
    m.model.Pakiet(PakietV7::Pak_Sterownik_MaxNofStartsInAwaria_Kod1)->OnTransmit();
    EXPECT_EQ(m.Wartosc(1356), 0);
}

}  // namespace
