// The generation-4 logic's rules: presets of the new sensor and injector types, the settings
// each model code offers, the factory defaults and the breakpoints of the correction map.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "StanowiskoKontroleraV4.h"
#include "core/VirtualZorvParamWithString.h"

using testsupport::ModelV4Offline;

namespace {

// ---- Presets

TEST(PresetyV4, TheLevelSensorTypeSetsTheLedThresholds) {
    // Each case maps a level-sensor type written to parameter 160 to the expected thresholds in
    // parameters 150 to 153.
    struct Case {
        const char* name;
        double rodzaj;
        std::array<double, 4> progi;
    };
    const std::vector<Case> cases = {
        {"generation 2's type 1 still", 1.0, {1.0, 2.0, 3.0, 4.0}},
        {"WPG1", 4.0, {4.0, 3.0, 2.0, 1.0}},
        {"WPG2", 5.0, {0.6, 1.2, 1.8, 2.4}},
        {"WPG4", 6.0, {4.0, 3.0, 2.0, 1.0}},
        {"WPGH 1", 7.0, {1.0, 2.0, 3.0, 4.0}},
        {"WPGH 2", 8.0, {4.0, 3.0, 2.0, 1.0}},
        {"WPG 20K", 9.0, {4.0, 3.0, 2.0, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelV4Offline m;
        // Thresholds that no row gives, so that every one the preset sets shows.
        for (int n = 150; n <= 153; ++n) m.Par(n)->SetValue(0.2);
        // Writing the type applies the preset at once; no Process is needed.
        m.Par(160)->SetValue(c.rodzaj);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(m.Wartosc(150 + i), c.progi[static_cast<size_t>(i)], 1e-9) << 150 + i;
    }
}

TEST(PresetyV4, InjectorType14SetByTheUserPresetsItsTimes) {
    ModelV4Offline m;
    // A user's write of type 14 fills in parameters 111, 116, 119 and 226 at once, without a tick.
    m.Par(112)->SetValue(14.0);
    EXPECT_NEAR(m.Wartosc(111), 0.9, 1e-9);
    EXPECT_NEAR(m.Wartosc(116), 4.5, 1e-9);
    EXPECT_NEAR(m.Wartosc(119), 50.0, 0.2);  // the nearest step of 0.392
    EXPECT_NEAR(m.Wartosc(226), 2.0, 1e-9);
}

TEST(PresetyV4, InjectorType14ReadFromTheControllerKeepsTheSettings) {
    ModelV4Offline m;
    // The first Process settles 1.5 before the type changes. Type 14 then arrives as a raw byte
    // read from the controller, which must not apply the preset.
    m.Par(111)->SetValue(1.5);
    m.model.Process();
    m.Bajty(112, {14});
    m.model.Process();
    ASSERT_EQ(m.Wartosc(112), 14.0);
    EXPECT_NEAR(m.Wartosc(111), 1.5, 1e-9);
}

// ---- What each model code offers

// clang-format off
constexpr int kGrupaOBD[] = {684, 650, 651, 653, 654, 655, 660, 661, 665, 666, 680, 681, 682, 683, 720,
                             750, 751, 800, 801, 803, 804, 2011, 2012, 2013, 2014, 2015, 2016, 2017, 2018,
                             2100, 2110, 2111, 2112};
// clang-format on

struct Zakres {
    // The expected GetMin and GetMax of one parameter.
    double min, max;
};

// Codes 6 to 8 offer the OBD group and the four other settings, codes 2 and 3 offer only the four,
// and codes 0, 1, 4 and 5 offer neither.
TEST(DostepnoscV4, EachModelCodeOffersItsSettings) {
    struct Case {
        int kod;
        bool obd;
        bool reszta;  // 700, 702, 710, 719
    };
    const std::vector<Case> cases = {
        {0, false, false}, {1, false, false}, {2, false, true}, {3, false, true}, {4, false, false},
        {5, false, false}, {6, true, true},   {7, true, true},  {8, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("model code " + std::to_string(c.kod));
        ModelV4Offline m(c.kod);
        ASSERT_EQ(m.logika->PobierzKodModelu(), c.kod);
        for (int n : kGrupaOBD) EXPECT_EQ(m.model.Parametr(n)->IsActive(), c.obd) << n;
        for (int n : {700, 702, 710, 719}) EXPECT_EQ(m.model.Parametr(n)->IsActive(), c.reszta) << n;
        // When a setting is not offered, its range collapses to a single value: 0 for 700 and 702,
        // and 100 for 710.
        const std::vector<std::pair<int, Zakres>> zakresy = {
            {700, c.reszta ? Zakres{0, 5} : Zakres{0, 0}},
            {702, c.reszta ? Zakres{0, 50} : Zakres{0, 0}},
            {710, c.reszta ? Zakres{0, 100} : Zakres{100, 100}},
        };
        for (const auto& [n, z] : zakresy) {
            EXPECT_EQ(m.Par(n)->GetMin(), z.min) << n;
            EXPECT_EQ(m.Par(n)->GetMax(), z.max) << n;
        }
        // Without the adapter the adaptation and the injector banks stay off, whoever sets them.
        for (int n : {720, 2011, 2018}) {
            // Without the adapter, a write of 1.0 reads back as 0.0.
            m.Par(n)->SetValue(1.0);
            EXPECT_EQ(m.Wartosc(n), c.obd ? 1.0 : 0.0) << n;
        }
    }
}

TEST(DostepnoscV4, AModelThatGainsTheAdapterReleasesItsSwitches) {
    ModelV4Offline m(1);
    // Code 1 offers no adapter. Switching to code 6 makes 720 active and lets a value of 1.0
    // stick.
    m.UstawKod(6);
    EXPECT_TRUE(m.model.Parametr(720)->IsActive());
    m.Par(720)->SetValue(1.0);
    EXPECT_EQ(m.Wartosc(720), 1.0);
}

TEST(DostepnoscV4, WpgSensorsAreMissingOnAnUnrecognisedOrCode5BoardOfVersion0) {
    struct Case {
        const char* name;
        int kod, plytka;
        bool wpg;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"code 0, board 0", 0, 0, false},
        {"code 5, board 0", 5, 0, false},
        {"code 5, board 1", 5, 1, true},
        {"code 0, board 1", 0, 1, true},
        {"code 1, board 0", 1, 0, true},
        {"code 6, board 0", 6, 0, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The model starts at code 6, goes to code 0 with board 0, then moves to the case's code
        // and board. This also covers a list that is emptied and then filled again.
        ModelV4Offline m(6);
        // Removed and put back again: nothing is listed twice.
        m.UstawKod(0, 0);
        m.UstawKod(c.kod, c.plytka);
        std::vector<double> wartosci;
        std::vector<std::string> teksty;
        dynamic_cast<TVirtualZorvParamWithString*>(m.model.Parametr(160))->GetValuesAndTexts(wartosci, teksty);
        // Values 4, 5 and 9 appear exactly once when the WPG sensors are offered and not at all
        // otherwise. Values 6, 7 and 8 always appear once.
        for (double w : {4.0, 5.0, 9.0}) EXPECT_EQ(std::count(wartosci.begin(), wartosci.end(), w), c.wpg ? 1 : 0) << w;
        for (double w : {6.0, 7.0, 8.0}) EXPECT_EQ(std::count(wartosci.begin(), wartosci.end(), w), 1) << w;
        // Raw code 51 is WPG 20K where the sensor is offered.
        for (int bit = 0; bit < 8; ++bit) m.model.Parametr(160)->SetBit(bit, (51 >> bit) & 1);
        EXPECT_EQ(m.Wartosc(160) == 9.0, c.wpg);
    }
}

TEST(DostepnoscV4, AdaptationBelongsToModelCodes6And7) {
    for (int kod = 0; kod <= 8; ++kod) {
        // Only codes 6 and 7 have adaptation. Code 8 offers the OBD group but not adaptation.
        ModelV4Offline m(kod);
        EXPECT_EQ(m.logika->CzyModelZAdaptacja(), kod == 6 || kod == 7) << kod;
    }
}

// ---- Factory defaults

TEST(DomyslneV4, FactoryDefaultsChangeTheModelAndSendNothing) {
    testsupport::StanowiskoKontroleraV4 s;
    s.Polacz();
    auto par = [&](int n) { return s.model->Skalar(n); };
    // Non-default values are set first, so that the defaults visibly change them. DoKonca sends
    // these changes, and clearing zapytania then leaves only the requests the defaults cause.
    for (int n : {700, 710, 740, 745, 723}) par(n)->SetValue(3.0);
    par(750)->SetValueAt(3, 20.0);
    par(705)->SetValueAt(100, 1.0);
    par(706)->SetValueAt(30, 1.0);
    s.DoKonca();
    s.sterownik.zapytania.clear();

    s.logika->UstawUstawieniaDomyslne();
    s.DoKonca();
    // Setting the defaults leaves the main queue normal.
    EXPECT_TRUE(s.model->GetKolejkaGlowna()->IsNormal());
    for (const testsupport::Bytes& z : s.sterownik.zapytania) EXPECT_EQ(z[1], 0x01) << "only live data may go out";
    struct Row {
        int numer;
        double wartosc;
    };
    // clang-format off
    const std::vector<Row> rows = {
        {700, 0.0}, {701, 0.0}, {702, 0.0}, {710, 100.0}, {715, 0.0}, {720, 0.0}, {723, 100.0},
        {740, 500.0}, {741, 6000.0}, {742, 500.0}, {745, 5.0}, {746, 100.0}, {747, 5.0},
        {653, 0.0}, {665, 0.0}, {800, 0.0}, {804, 0.0},
    };
    // clang-format on
    for (const Row& r : rows) EXPECT_NEAR(par(r.numer)->GetValue(), r.wartosc, 0.01) << r.numer;
    for (int bank : {750, 751})
        for (int i = 0; i < par(bank)->GetValueCount(); ++i)
            EXPECT_NEAR(par(bank)->GetValueAt(static_cast<unsigned>(i)), 0.0, 0.01);
    // Entry 100 gets 10 and entry 30 gets 6, the same as the default breakpoints give below: 100 /
    // 10 and 30 / 5.
    EXPECT_EQ(par(705)->GetValueAt(100), 10.0);
    EXPECT_EQ(par(706)->GetValueAt(30), 6.0);
}

// ---- Breakpoints of the correction map

std::vector<double> PunktyWtr() {
    // 26 time breakpoints, 0 to 25 ms.
    std::vector<double> b;
    for (int i = 0; i < 26; ++i) b.push_back(i);
    return b;
}

std::vector<double> PunktyObr() {
    std::vector<double> b;
    // 13 speed breakpoints, 0 to 6000 rpm in steps of 500.
    for (int i = 0; i < 13; ++i) b.push_back(500.0 * i);
    return b;
}

// The table entries are read as ints, one per position of the parameter.
std::vector<int> Tablica(ModelV4Offline& m, int numer) {
    std::vector<int> wpisy;
    for (int j = 0; j < m.Par(numer)->GetValueCount(); ++j)
        wpisy.push_back(static_cast<int>(m.Par(numer)->GetValueAt(static_cast<unsigned>(j))));
    return wpisy;
}

TEST(PunktyMapyKorekcjiV4, TheDefaultTimeBreakpointsGiveOneColumnPerMillisecond) {
    ModelV4Offline m;
    m.logika->UstawPunktyMapyKorekcjiWtr(PunktyWtr());
    const std::vector<int> tablica = Tablica(m, 705);
    ASSERT_EQ(tablica.size(), 256u);
    // Entry j is a tenth of a millisecond, so its column is j / 10, capped at 25. For example,
    // entry 255 gives min(25, 25) = 25.
    for (int j = 0; j < 256; ++j) EXPECT_EQ(tablica[static_cast<size_t>(j)], std::min(j / 10, 25)) << j;
    const std::vector<double> punkty = m.logika->PobierzPunktyMapyKorekcjiWtr();
    ASSERT_EQ(punkty.size(), 26u);
    for (int i = 0; i < 26; ++i) EXPECT_NEAR(punkty[static_cast<size_t>(i)], i, 1e-9);
}

TEST(PunktyMapyKorekcjiV4, TheDefaultSpeedBreakpointsGiveOneRowPer500Rpm) {
    ModelV4Offline m;
    m.logika->UstawPunktyMapyKorekcjiObr(PunktyObr());
    const std::vector<int> tablica = Tablica(m, 706);
    ASSERT_EQ(tablica.size(), 61u);
    // Entry j is a step of 100 rpm, so 500 rpm per row gives row j / 5. Entry 60 is 6000 rpm,
    // which is row 12.
    for (int j = 0; j < 61; ++j) EXPECT_EQ(tablica[static_cast<size_t>(j)], j / 5) << j;
    // The controller takes the row's address: 13 per row.
    EXPECT_EQ(m.model.Parametr(706)->GetByte(60), 12 * 13);
    const std::vector<double> punkty = m.logika->PobierzPunktyMapyKorekcjiObr();
    ASSERT_EQ(punkty.size(), 13u);
    for (int i = 0; i < 13; ++i) EXPECT_NEAR(punkty[static_cast<size_t>(i)], 500.0 * i, 1e-9);
}

TEST(PunktyMapyKorekcjiV4, BreakpointsInTheSameTenthTakeNeighbouringEntries) {
    ModelV4Offline m;
    std::vector<double> b = PunktyWtr();
    // 3.02 and 3.04 both fall in tenth 30. The first takes entry 30, the second is pushed to entry
    // 31, and so column 3 covers only entry 30 and column 4 covers entries 31 to 49.
    b[3] = 3.02;
    b[4] = 3.04;
    m.logika->UstawPunktyMapyKorekcjiWtr(b);
    const std::vector<int> tablica = Tablica(m, 705);
    EXPECT_EQ(tablica[29], 2);
    EXPECT_EQ(tablica[30], 3);
    EXPECT_EQ(tablica[31], 4);
    EXPECT_EQ(tablica[49], 4);
    EXPECT_EQ(tablica[50], 5);
    const std::vector<double> punkty = m.logika->PobierzPunktyMapyKorekcjiWtr();
    ASSERT_EQ(punkty.size(), 26u);
    EXPECT_NEAR(punkty[3], 3.0, 1e-9);
    // The second breakpoint reads back at its entry's tenth, 3.1, not 3.04. Breakpoint 5 keeps its
    // 5.0.
    EXPECT_NEAR(punkty[4], 3.1, 1e-9);
    EXPECT_NEAR(punkty[5], 5.0, 1e-9);
}

TEST(PunktyMapyKorekcjiV4, TheEndBreakpointsAreForcedAndOnlyTheFirstCount) {
    struct Case {
        const char* name;
        std::vector<double> b;
    };
    std::vector<double> konce = PunktyWtr();
    // End values of 0.5 and 24 still give the default table, because the first and last
    // breakpoints are forced. Elements after the 26th are ignored.
    konce.front() = 0.5;
    konce.back() = 24.0;
    std::vector<double> dluzsza = PunktyWtr();
    dluzsza.insert(dluzsza.end(), {0.0, 0.3, 30.0, 1.0});
    const std::vector<Case> cases = {{"ends 0.5 and 24", konce}, {"four more", dluzsza}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelV4Offline m;
        m.logika->UstawPunktyMapyKorekcjiWtr(c.b);
        const std::vector<int> tablica = Tablica(m, 705);
        for (int j = 0; j < 256; ++j) EXPECT_EQ(tablica[static_cast<size_t>(j)], std::min(j / 10, 25)) << j;
    }
    ModelV4Offline m;
    std::vector<double> obroty = PunktyObr();
    // For speed, 300 and 5500 rpm at the ends are forced too, and the table stays the default one.
    obroty.front() = 300.0;
    obroty.back() = 5500.0;
    m.logika->UstawPunktyMapyKorekcjiObr(obroty);
    const std::vector<int> tablica = Tablica(m, 706);
    for (int j = 0; j < 61; ++j) EXPECT_EQ(tablica[static_cast<size_t>(j)], j / 5) << j;
}

TEST(PunktyMapyKorekcjiV4, AShortListIsRefusedAndLeavesTheTableAsItWas) {
    struct Case {
        const char* name;
        bool czasy;
        size_t ile;
    };
    const std::vector<Case> cases = {
        {"no time breakpoints", true, 0},
        {"25 time breakpoints", true, 25},
        {"no speed breakpoints", false, 0},
        {"12 speed breakpoints", false, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelV4Offline m;
        const int numer = c.czasy ? 705 : 706;
        // Entry 7 is changed first. For the time table, where the breakpoints would put 0 there,
        // an overwrite would then show.
        m.Par(numer)->SetValueAt(7, 1.0);
        const std::vector<int> przed = Tablica(m, numer);
        std::vector<double> b = c.czasy ? PunktyWtr() : PunktyObr();
        // The lists are cut to 0 or to one short of 26 or 13.
        b.resize(c.ile);
        if (c.czasy)
            EXPECT_THROW(m.logika->UstawPunktyMapyKorekcjiWtr(b), std::out_of_range);
        else
            EXPECT_THROW(m.logika->UstawPunktyMapyKorekcjiObr(b), std::out_of_range);
        // After the out_of_range exception, the table is unchanged.
        EXPECT_EQ(Tablica(m, numer), przed);
    }
}

TEST(PunktyMapyKorekcjiV4, ABreakpointHalfwayBetweenEntriesGoesToTheEvenOne) {
    struct Case {
        const char* name;
        double drugi;      // breakpoint 1 in rpm
        int pierwszyWpis;  // the first entry of interval 1
    };
    // 250 rpm is entry 2.5 and rounds to 2. 350 rpm is 3.5 and rounds to 4. 249 rpm is 2.49 and
    // gives 2.
    const std::vector<Case> cases = {
        {"250 rpm: entry 2.5 to 2", 250.0, 2},
        {"350 rpm: entry 3.5 to 4", 350.0, 4},
        {"249 rpm: entry 2", 249.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelV4Offline m;
        std::vector<double> b = PunktyObr();
        b[1] = c.drugi;
        m.logika->UstawPunktyMapyKorekcjiObr(b);
        const std::vector<int> tablica = Tablica(m, 706);
        // The interval's first entry is 1, and the entry just before it is still 0.
        EXPECT_EQ(tablica[static_cast<size_t>(c.pierwszyWpis - 1)], 0);
        EXPECT_EQ(tablica[static_cast<size_t>(c.pierwszyWpis)], 1);
    }
}

TEST(PunktyMapyKorekcjiV4, ATableOfFewerColumnsReadsBackWithTheLowestFreePositions) {
    ModelV4Offline m;
    // Columns change only at 5 and at 200 ms tenths: 0, 5 and 200 are noted, then 1, 2, 3, 4,
    // 6, … fill up to 26.
    for (int j = 0; j < 256; ++j) m.Par(705)->SetValueAt(static_cast<unsigned>(j), j < 5 ? 0.0 : j < 200 ? 1.0 : 2.0);
    const std::vector<double> punkty = m.logika->PobierzPunktyMapyKorekcjiWtr();
    // This builds 0.0 to 2.4 in tenths, 25 values, and ends with 20.0 from the change at entry
    // 200. 0.5 appears only once, because it was noted rather than filled.
    std::vector<double> oczekiwane = {0.0, 0.1, 0.2, 0.3, 0.4, 0.5};
    for (int j = 6; oczekiwane.size() < 25; ++j) oczekiwane.push_back(j * 0.1);
    oczekiwane.push_back(20.0);
    ASSERT_EQ(punkty.size(), 26u);
    for (size_t i = 0; i < 26; ++i) EXPECT_NEAR(punkty[i], oczekiwane[i], 1e-9) << i;
}

}  // namespace
