// The live-data hub: the channel table, the sliding window of samples, the recording of every
// sample and its file, the unit systems, the indicators' setters and the cylinder shades.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ParametrTestowy.h"
#include "ScopeTestKit.h"
#include "scope/CzytnikPlikuOscyloskopu.h"
#include "scope/GuiOscyloskop.h"
#include "views/OdcienieKolorow.h"

namespace {

using scopetest::Model;

// The user's unit system as a test sets it, back to metric afterwards.
struct SystemJednostek {
    // Only imperial is set explicitly. The destructor always restores metric, even when an
    // assertion ends the test early.
    explicit SystemJednostek(bool imperialny) {
        if (imperialny) TValueUnits::setGuiUserUnitSystemImperial();
    }
    ~SystemJednostek() { TValueUnits::setGuiUserUnitSystemMetric(); }
    SystemJednostek(const SystemJednostek&) = delete;
    SystemJednostek& operator=(const SystemJednostek&) = delete;
};

class Hub : public ::testing::Test, protected scopetest::ZestawPlikow {
protected:
    // Assumes the keeper has a series; the pointer is dereferenced unchecked.
    TASeriaWykresu& Seria(EKanal id) { return *hub.Opiekun(id).Seria(); }
    std::shared_ptr<Model> model = std::make_shared<Model>();
    TGuiOscyloskop hub;
};

TEST_F(Hub, TheChannelsInListOrderWithTheirScalesInBothUnitSystems) {
    struct Row {
        EKanal id;
        int parameter;
        double metric, imperial, offset;
    } rows[] = {
        {EKanal::K0, 1050, 1.0, 0.1, 0},      {EKanal::K1, 1051, 1.0, 0.1, 0},
        {EKanal::K2, 1040, 1.0, 1.0, 0},      {EKanal::K3, 1041, 1.0, 1.0, 0},
        {EKanal::K5, 1080, 0.1, 0.1, 0},      {EKanal::K4, 1111, 0.05, 0.02, 0},
        {EKanal::K6, 1110, 0.05, 0.02, 0},    {EKanal::K7, 1030, 0.001, 0.001, 0},
        {EKanal::K8, 719, 0.05, 0.05, 0},     {EKanal::K9, 0, 0.0, 0.0, 0},
        {EKanal::K10, 1310, -5.0, -5.0, 10},  {EKanal::K11, 1001, 0.1, 0.1, 0},
        {EKanal::K12, 1002, 0.1, 0.1, 0},     {EKanal::K13, 1003, 0.1, 0.1, 0},
        {EKanal::K14, 1004, 0.1, 0.1, 0},     {EKanal::K15, 1005, 0.1, 0.1, 0},
        {EKanal::K16, 1006, 0.1, 0.1, 0},     {EKanal::K17, 1007, 0.1, 0.1, 0},
        {EKanal::K18, 1008, 0.1, 0.1, 0},     {EKanal::K19, 1021, 0.1, 0.1, 0},
        {EKanal::K20, 1022, 0.1, 0.1, 0},     {EKanal::K21, 1023, 0.1, 0.1, 0},
        {EKanal::K22, 1024, 0.1, 0.1, 0},     {EKanal::K23, 1025, 0.1, 0.1, 0},
        {EKanal::K24, 1026, 0.1, 0.1, 0},     {EKanal::K25, 1027, 0.1, 0.1, 0},
        {EKanal::K26, 1028, 0.1, 0.1, 0},     {EKanal::K27, 225, -5.0, -5.0, 10},
        {EKanal::K28, 1340, -5.0, -5.0, 10},  {EKanal::OBD1, 651, 1.0, 1.0, 0},
        {EKanal::OBD2, 686, 5.0, 5.0, 4.9},   {EKanal::OBD3, 653, 0.025, 0.025, 2.5},
        {EKanal::OBD4, 654, 0.025, 0.025, 2.5}, {EKanal::OBD5, 665, 1.0, 1.0, 0},
        {EKanal::OBD6, 660, 0.025, 0.025, 2.5}, {EKanal::OBD7, 661, 0.025, 0.025, 2.5},
        {EKanal::OBD8, 666, 1.0, 1.0, 0},     {EKanal::OBD9, 655, 0.001, 0.001, 0},
        {EKanal::OBD0, 680, 1.0, 1.0, 0},     {EKanal::OBD10, 800, 0.025, 0.025, 2.5},
        {EKanal::OBD11, 801, 0.025, 0.025, 2.5}, {EKanal::OBD12, 803, 0.025, 0.025, 2.5},
        {EKanal::OBD13, 804, 0.025, 0.025, 2.5}, {EKanal::QIV2_0, 806, 0.025, 0.025, 2.5},
        {EKanal::QIV2_1, 807, 0.025, 0.025, 2.5}, {EKanal::QIV2_2, 811, -5.0, -5.0, 10},
        {EKanal::QIV2_3, 821, 1.0, 1.0, 0},   {EKanal::QIV2_4, 827, 1.0, 1.0, 0},
        {EKanal::QIV2_5, 808, 1.0, 1.0, 0},
    };
    // Guards the table against a missing or extra channel; the hub lists 49.
    ASSERT_EQ(std::size(rows), 49u);
    for (bool imperial : {false, true}) {
        SystemJednostek system(imperial);
        // Attaching once more in each unit system is what applies that system's scales.
        hub.SetVirtualZorv(model);
        for (size_t i = 0; i < std::size(rows); ++i) {
            const Row& r = rows[i];
            // The trace uses the series name at the same index, so KanalyOscyloskopu must also be
            // in list order.
            SCOPED_TRACE(std::string(KanalyOscyloskopu()[i].seria) + (imperial ? " imperial" : " metric"));
            ASSERT_EQ(hub.Kanaly()[i], &hub.Opiekun(r.id)) << "list order";
            EXPECT_EQ(hub.Kanaly()[i]->GetParameterNumber(), r.parameter);
            EXPECT_DOUBLE_EQ(hub.Kanaly()[i]->Skala(), imperial ? r.imperial : r.metric);
            EXPECT_DOUBLE_EQ(hub.Kanaly()[i]->Przesuniecie(), r.offset);
        }
    }
}

TEST_F(Hub, KeepersOfTheOBDAndQIV2ChannelsAndTheirActivity) {
    hub.SetVirtualZorv(model);
    for (const TKanalOscyloskopu& k : KanalyOscyloskopu()) {
        SCOPED_TRACE(k.seria);
        auto* obd = dynamic_cast<TOpiekunWykresuOBD*>(&hub.Opiekun(k.id));
        const bool qiv2 = dynamic_cast<TOpiekunWykresuQIV2*>(&hub.Opiekun(k.id)) != nullptr;
        // Every non-ordinary kind is an OBD keeper, and a QIV2 keeper passes the OBD cast as well.
        EXPECT_EQ(obd != nullptr, k.rodzaj != ERodzajOpiekuna::Zwykly);
        EXPECT_EQ(qiv2, k.rodzaj == ERodzajOpiekuna::QIV2);
        if (obd) {
            // A QIV2 keeper's activity comes from parameter 1232; the other OBD keepers use 680.
            EXPECT_EQ(obd->GetActivityParameterNumber(), qiv2 ? 1232 : 680);
        }
    }
    EXPECT_FALSE(hub.Opiekun(EKanal::K9).CzyWyszukiwalny());
    EXPECT_FALSE(hub.Opiekun(EKanal::QIV2_5).CzyWyszukiwalny());
    EXPECT_TRUE(hub.Opiekun(EKanal::K7).CzyWyszukiwalny());
}

TEST_F(Hub, ThreeChannelsAreHiddenAtConstructionAndTwoMoreAtAttach) {
    // Hidden before any model is attached: not visible, and their series are not active.
    for (EKanal id : {EKanal::OBD0, EKanal::QIV2_3, EKanal::QIV2_5}) {
        EXPECT_FALSE(hub.Opiekun(id).CzyWidoczny());
        EXPECT_FALSE(Seria(id).Aktywna());
    }
    EXPECT_TRUE(hub.Opiekun(EKanal::OBD1).CzyWidoczny());
    EXPECT_TRUE(Seria(EKanal::OBD5).Aktywna() == false) << "drawn: no";
    EXPECT_TRUE(Seria(EKanal::K7).Aktywna());
    hub.SetVirtualZorv(model);
    // Attaching turns OBD5 and OBD8 off as well.
    EXPECT_FALSE(Seria(EKanal::OBD5).Aktywna());
    EXPECT_FALSE(Seria(EKanal::OBD8).Aktywna());
}

TEST_F(Hub, NamesAreBuiltFromTheTextsAtAttach) {
    testsupport::ScopedLang texts{{"601", "Pressure"}, {"602", "gas"}, {"610", "Inj."}, {"612_V0", "gas"},
                                  {"1812", "QIV2"},    {"660", "Load"}};
    hub.SetVirtualZorv(model);
    // Index 0 joins the texts "601" and "602" with a space.
    EXPECT_EQ(hub.PobierzNazweOpiekuna(0), "Pressure gas");
    // Index 21 is K21 at parameter 1023: the "610" and "612_V0" texts followed by cylinder number
    // 3.
    EXPECT_EQ(hub.PobierzNazweOpiekuna(21), "Inj. gas 3");
    EXPECT_EQ(hub.Opiekun(EKanal::K8).Nazwa(), "Load [%]");
    EXPECT_EQ(hub.Opiekun(EKanal::QIV2_3).Nazwa(), "QIV2 - M2");
    EXPECT_EQ(hub.Opiekun(EKanal::K9).Nazwa(), "");
    // Index 49 lies past the last channel, so the name is empty; for index -1 the colour is 0.
    EXPECT_EQ(hub.PobierzNazweOpiekuna(49), "");
    EXPECT_EQ(hub.PobierzKolorOpiekuna(-1), 0u);
}

TEST_F(Hub, TheWindowGrowsTo201PointsAndThenSlidesWithTheNewestAtTheRight) {
    scopetest::Parametr& rpm = model->Dodaj(1030);
    hub.SetVirtualZorv(model);
    TASeriaWykresu& s = Seria(EKanal::K7);
    struct Row {
        const char* name;
        int samples;  // taken so far
        int count;
        double lastX;
        double firstY;  // rpm of the oldest point, in thousands
    } rows[] = {
        {"first", 1, 1, 0, 0.001},
        {"200th", 200, 200, 199, 0.001},
        {"201st", 201, 201, 200, 0.001},
        {"202nd: the oldest drops", 202, 201, 200, 0.002},
        {"500th", 500, 201, 200, 0.300},
    };
    int taken = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        while (taken < r.samples) {
            // rpm equals the sample number. With K7's scale of 0.001, sample n is drawn at n /
            // 1000.
            rpm.value = ++taken;
            ASSERT_TRUE(hub.DodajProbke());
        }
        ASSERT_EQ(s.Liczba(), r.count);
        EXPECT_EQ(Seria(EKanal::K9).Liczba(), r.count);
        // X is renumbered on every sample, so the oldest point is always at 0 and, once full, the
        // newest at 200.
        EXPECT_EQ(s.X(r.count - 1), r.lastX);
        EXPECT_EQ(s.X(0), 0);
        EXPECT_NEAR(s.Y(0), r.firstY, 1e-12);
        // After 500 samples the oldest point kept is sample 300 (500 − 200), hence 0.300.
        EXPECT_NEAR(s.Y(r.count - 1), taken * 0.001, 1e-12) << "the newest";
    }
    // Samples are written into the recording's stream, not counted as samples of the structure.
    EXPECT_EQ(hub.Zapis().LiczbaProbek(), 0u) << "records go into the stream";
}

TEST_F(Hub, WhileSamplingIsOffASampleChangesNeitherChartNorRecording) {
    model->Dodaj(1030, 800);
    hub.SetVirtualZorv(model);
    hub.DodajProbke();
    // Reaching the stream's size needs const_cast because Zapis() is const.
    const auto rozmiar = [&] { return const_cast<TStrukturaPlikuOscyloskopu&>(hub.Zapis()).Strumien().GetSize(); };
    const auto przed = rozmiar();

    hub.Stop();
    EXPECT_FALSE(hub.DodajProbke());
    EXPECT_EQ(Seria(EKanal::K7).Liczba(), 1);
    EXPECT_EQ(rozmiar(), przed);

    hub.Start();
    // Starting again clears the chart.
    EXPECT_EQ(Seria(EKanal::K7).Liczba(), 0) << "play clears the chart";
    auto playback = std::make_shared<Model>();
    hub.OtworzOdtwarzanie(playback);
    const auto poStarcie = rozmiar();
    // While a playback recording is open, samples are refused and the stream does not grow.
    EXPECT_FALSE(hub.DodajProbke()) << "a recording open";
    EXPECT_EQ(rozmiar(), poStarcie);
    EXPECT_EQ(hub.PobierzModelOdtwarzania(), playback);
    // Start closes the open recording, and sampling works again.
    hub.Start();
    EXPECT_FALSE(hub.CzyPlikOtwarty());
    EXPECT_TRUE(hub.DodajProbke());
}

TEST_F(Hub, SwitchingTheUnitSystemChangesFourScalesAndClosesAnOpenRecording) {
    hub.SetVirtualZorv(model);
    int closed = 0;
    struct Licznik {
        int* n;
        void Inc() { ++*n; }
    } licznik{&closed};
    hub.OnZamknieciePliku.Add(&licznik, &Licznik::Inc);
    hub.OtworzOdtwarzanie(std::make_shared<Model>());
    // Attaching again in the same unit system leaves the recording open.
    hub.SetVirtualZorv(model);
    EXPECT_TRUE(hub.CzyPlikOtwarty()) << "same system: stays open";

    SystemJednostek imperial(true);
    // Changing the system closes the recording and fires OnZamknieciePliku once. K5 is 0.1 in both
    // systems, so of the five scales checked only four change.
    hub.SetVirtualZorv(model);
    EXPECT_FALSE(hub.CzyPlikOtwarty());
    EXPECT_EQ(closed, 1);
    EXPECT_DOUBLE_EQ(hub.Opiekun(EKanal::K0).Skala(), 0.1);
    EXPECT_DOUBLE_EQ(hub.Opiekun(EKanal::K1).Skala(), 0.1);
    EXPECT_DOUBLE_EQ(hub.Opiekun(EKanal::K4).Skala(), 0.02);
    EXPECT_DOUBLE_EQ(hub.Opiekun(EKanal::K6).Skala(), 0.02);
    EXPECT_DOUBLE_EQ(hub.Opiekun(EKanal::K5).Skala(), 0.1);
}

TEST_F(Hub, FlagsAreRecordedAsTruncatedBytesAndAMissingAdaptationParameterAsZero) {
    struct Row {
        const char* name;
        int parameter;
        double value;
        unsigned char recorded;
    } rows[] = {
        {"flag 1.7", 1340, 1.7, 1}, {"flag 0.4", 680, 0.4, 0},   {"byte 3.9", 821, 3.9, 3},
        {"negative", 811, -2.0, 0}, {"above a byte", 827, 300.0, 255},
    };
    for (const Row& r : rows) model->Dodaj(r.parameter, r.value);
    hub.SetVirtualZorv(model);
    hub.DodajProbke();
    const std::string plik = katalog.File("flags.osc");
    ASSERT_TRUE(hub.ZapiszPlik(plik));

    TCzytnikPlikuOscyloskopu czytnik;
    ASSERT_TRUE(czytnik.OtworzPlik(plik));
    TStrukturaPlikuOscyloskopu* s = czytnik.PobierzStrukture();
    ASSERT_EQ(s->LiczbaProbek(), 1u);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(s->KanalBajtow(r.parameter), nullptr);
        EXPECT_EQ(s->KanalBajtow(r.parameter)->at(0), r.recorded);
    }
    ASSERT_NE(s->KanalBajtow(1232), nullptr);
    EXPECT_EQ(s->KanalBajtow(1232)->at(0), 0) << "the live model has no 1232";
}

TEST_F(Hub, EveryRecordedChannelHasItsPlaceInTheRecording) {
    hub.SetVirtualZorv(model);
    TStrukturaPlikuOscyloskopu_ZorvOscV2_v14 v14;
    std::vector<int> zapisywane;
    // Collects the parameters in the order they are written to the recording.
    for (EKanal id : KolejnoscZapisu()) zapisywane.push_back(hub.Opiekun(id).GetParameterNumber());
    for (const TKanalOscyloskopu& k : KanalyOscyloskopu()) {
        if (k.parametr == 0) continue;
        SCOPED_TRACE(k.seria);
        EXPECT_NE(std::find(zapisywane.begin(), zapisywane.end(), k.parametr), zapisywane.end());
        // A byte channel needs a byte slot in the v14 layout; any other channel may have either
        // kind of slot.
        if (k.bajt) {
            EXPECT_NE(v14.KanalBajtow(k.parametr), nullptr);
        }
        EXPECT_TRUE(v14.Kanal(k.parametr) || v14.KanalBajtow(k.parametr));
    }
}

TEST_F(Hub, TheIndicatorsSettersReachTheSeries) {
    hub.SetVirtualZorv(model);
    hub.UstawWykresRPM(false, 0x123456);
    EXPECT_FALSE(Seria(EKanal::K7).Aktywna());
    EXPECT_EQ(hub.PobierzKolorOpiekuna(7), 0x123456u);
    // The setter switches the series off but leaves the keeper's own visibility flag as it was.
    EXPECT_TRUE(hub.Opiekun(EKanal::K7).CzyWidoczny()) << "the keeper's own flag stays";
    hub.UstawWykresTempGazu(true, 0x00FF00);
    EXPECT_EQ(Seria(EKanal::K4).Kolor(), 0x00FF00u);
    hub.UstawWykresObciazenie(true, 0x0000FF);
    EXPECT_TRUE(Seria(EKanal::K8).Aktywna());
}

TEST_F(Hub, CylinderShadesFollowTheLightnessRule) {
    struct Row {
        const char* name;
        TColor base;
    } rows[] = {{"blue", 0xFF0000}, {"green", 0x008000}, {"red", 0x0000FF}, {"navy", 0x800000}, {"black", 0x000000}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Cylinders 2 and 8 are off, so K20, which is cylinder 2 counting from K19, must be
        // inactive, while K21 stays active.
        std::vector<bool> widoczne{true, false, true, true, true, true, true, false};
        hub.UstawWykresyCzasGaz(widoczne, r.base);
        const std::vector<TColor> kolory = hub.PobierzKoloryCzasGaz();
        ASSERT_EQ(kolory.size(), 8u);
        EXPECT_EQ(kolory[0], r.base);
        const THLS hls = KolorNaHLS(r.base);
        // Integer step to spread lightness up towards 240. For black, l = 0 gives t = 240 / 9 =
        // 26, and cylinder 8 ends at 26 × 7 = 182.
        const int t = (240 - hls.l) / 9;
        for (int n = 2; n <= 8; ++n) {
            THLS oczekiwany = hls;
            oczekiwany.l = hls.l + t * (n - 1);
            EXPECT_EQ(kolory[static_cast<size_t>(n - 1)], HLSNaKolor(oczekiwany)) << "cylinder " << n;
        }
        EXPECT_FALSE(Seria(EKanal::K20).Aktywna());
        EXPECT_TRUE(Seria(EKanal::K21).Aktywna());
    }
}

TEST_F(Hub, TheFirstAttachGivesDefaultShadesUnlessTheIndicatorsSetThem) {
    TGuiOscyloskop domyslny;
    domyslny.SetVirtualZorv(model);
    // With no setter called, the first attach gives base colours 0xFF0000 and 0x008000, shaded by
    // OdcienieCylindrow.
    EXPECT_EQ(domyslny.PobierzKoloryCzasBenz()[0], 0xFF0000u);
    EXPECT_EQ(domyslny.PobierzKoloryCzasGaz()[0], 0x008000u);
    EXPECT_EQ(domyslny.PobierzKoloryCzasGaz()[1], OdcienieCylindrow(0x008000)[1]);

    // A setter used before the first attach keeps its own colour through the attach.
    hub.UstawWykresyCzasBenz(std::vector<bool>(8, false), 0x0000FF);
    hub.SetVirtualZorv(model);
    EXPECT_EQ(hub.PobierzKoloryCzasBenz()[0], 0x0000FFu);
    EXPECT_EQ(hub.PobierzKoloryCzasGaz()[0], 0x008000u) << "the table's colour, not shaded";
    // All eight cylinders were set off, so K11 is inactive.
    EXPECT_FALSE(Seria(EKanal::K11).Aktywna());
}

}  // namespace
