// The recording search without widgets: the channels a condition offers, the value field's
// decimals and increment, the relations with their tolerance, AND and OR, and the runs found.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ParametrTestowy.h"
#include "ScopeTestKit.h"
#include "platform/Clock.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"
#include "recognition/InicjalizatorWersji.h"
#include "scope/GuiOscyloskop.h"
#include "scope/WarunekSzukania.h"
#include "support/PlikiOscyloskopu.h"

namespace {

using namespace testsupport;
using scopetest::Model;

// A keeper whose parameter has the given step.
class OpiekunZKrokiem : public TOpiekunWykresu {
public:
    explicit OpiekunZKrokiem(double krok) : krok_(krok) { UstawNazwe("kanal"); }
    double PobierzKrok() override { return krok_; }
    double PobierzMin() override { return -50; }
    double PobierzMax() override { return 500; }

private:
    double krok_;
};

constexpr TObslugaKanalow kWszystko{true, true, true};

int Pozycja(const TWarunekSzukania& w, EKanal id) {
    const auto& indeksy = w.IndeksyKanalow();
    const auto it = std::find(indeksy.begin(), indeksy.end(), static_cast<int>(id));
    return it == indeksy.end() ? -1 : static_cast<int>(it - indeksy.begin());
}

class Szukanie : public ::testing::Test, protected scopetest::ZestawPlikow {
protected:
    void SetUp() override { hub.SetVirtualZorv(zywy); }
    // A condition on engine speed (K7).
    std::shared_ptr<TWarunekSzukania> Warunek(const char* relacja, double wartosc) {
        auto w = std::make_shared<TWarunekSzukania>();
        w->WypelnijListy(kWszystko, hub.Kanaly());
        w->WybierzKanal(Pozycja(*w, EKanal::K7));
        const auto& r = w->Relacje();
        w->WybierzRelacje(static_cast<int>(std::find(r.begin(), r.end(), relacja) - r.begin()));
        w->wartosc = wartosc;
        return w;
    }

    platform::ManualClock clock;
    std::shared_ptr<Model> zywy = std::make_shared<Model>();
    TGuiOscyloskop hub;
};

// A version-14 recording whose engine speeds are these.
Bytes Zapis(const std::vector<int>& obroty) {
    Bytes plik = NaglowekZorvOscV2(14, 11);
    for (int v : obroty) {
        Bytes r = RekordOsc(RodzinaOsc::ZorvOscV2, 14);
        PoleLE(r, 1, static_cast<uint64_t>(v), 2);
        plik.insert(plik.end(), r.begin(), r.end());
    }
    return plik;
}

}  // namespace

TEST_F(Szukanie, TheChannelsOfferedFollowTheControllersOptions) {
    struct Case {
        const char* name;
        TObslugaKanalow obsluga;
        bool obd, qiv2;
    };
    const std::vector<Case> cases = {
        {"OBD and QIV2", {true, true, true}, true, true},
        {"no OBD", {true, false, true}, false, true},
        {"no QIV2", {true, true, false}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWarunekSzukania w;
        w.WypelnijListy(c.obsluga, hub.Kanaly());
        EXPECT_EQ(w.NazwyKanalow().size(), w.IndeksyKanalow().size());
        EXPECT_EQ(Pozycja(w, EKanal::K9), -1) << "the time base is not searchable";
        EXPECT_EQ(Pozycja(w, EKanal::QIV2_5), -1);
        EXPECT_EQ(Pozycja(w, EKanal::OBD3) >= 0, c.obd);
        EXPECT_EQ(Pozycja(w, EKanal::QIV2_0) >= 0, c.qiv2);
        // Every entry picks its own keeper, also past the channels left out.
        for (int i = 0; i < static_cast<int>(w.IndeksyKanalow().size()); ++i) {
            w.WybierzKanal(i);
            EXPECT_EQ(w.Kanal(), hub.Kanaly()[static_cast<size_t>(w.IndeksyKanalow()[static_cast<size_t>(i)])]);
            EXPECT_EQ(w.NazwyKanalow()[static_cast<size_t>(i)], w.Kanal()->Nazwa().empty() ? "???" : w.Kanal()->Nazwa());
        }
        EXPECT_EQ(w.Relacje(), (std::vector<std::string>{">", "=", "<"}));
    }
}

TEST_F(Szukanie, AModelBeforeGenerationSevenLeavesTheBoxesEmpty) {
    TWarunekSzukania w;
    w.WypelnijListy({false, true, true}, hub.Kanaly());
    EXPECT_TRUE(w.NazwyKanalow().empty());
    EXPECT_TRUE(w.Relacje().empty());
    EXPECT_FALSE(w.CzySpelniony()) << "ticked without a channel";
    w.zaznaczony = false;
    EXPECT_TRUE(w.CzySpelniony());
}

TEST_F(Szukanie, AnOfflinePlaybackModelOffersEveryChannel) {
    TInicjalizatorWersji inicjalizator;
    auto model = inicjalizator.UtworzModelOffline();
    model->GetKontroler()->OznaczModelNieobslugiwany();
    const TObslugaKanalow o = ObslugaKanalow(model.get());
    EXPECT_TRUE(o.generacja7);
    EXPECT_TRUE(o.obd);
    EXPECT_TRUE(o.qiv2);
    EXPECT_FALSE(ObslugaKanalow(zywy.get()).generacja7) << "not a controller model";
}

TEST_F(Szukanie, TheValueFieldFollowsTheChannelsStep) {
    struct Case {
        double krok;
        int dziesietne;
        double przyrost;
    };
    const std::vector<Case> cases = {
        {0.01, 2, 0.01}, {50, 0, 100}, {0.1, 1, 0.1}, {1, 0, 1}, {0, 0, 1}, {0.05, 1, 0.1}, {-0.001, 3, 0.001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.krok);
        OpiekunZKrokiem opiekun(c.krok);
        TWarunekSzukania w;
        w.WypelnijListy(kWszystko, {&opiekun});
        ASSERT_EQ(w.Kanal(), &opiekun);
        EXPECT_EQ(w.Dziesietne(), c.dziesietne);
        EXPECT_DOUBLE_EQ(w.Przyrost(), c.przyrost);
        EXPECT_EQ(w.Min(), -50);
        EXPECT_EQ(w.Max(), 500);
        w.wartosc = 1;
        w.KlawiszWartosci(true);
        EXPECT_DOUBLE_EQ(w.wartosc, 1 + 10 * c.przyrost) << "Page Up";
    }
}

TEST_F(Szukanie, RelationsKeepATolerance) {
    auto odtwarzany = std::make_shared<Model>();
    scopetest::Parametr& obroty = odtwarzany->Dodaj(1030);
    hub.OtworzOdtwarzanie(odtwarzany);
    struct Case {
        const char* relacja;
        double x, v;
        bool spelniony;
    };
    const std::vector<Case> cases = {
        {"=", 1.0, 1.000005, true}, {"=", 1.0, 1.00002, false}, {"=", 1.0, 0.99999, true},
        {">", 2.0, 2.000005, false}, {">", 2.0, 2.00002, true},  {"<", 2.0, 1.999995, false},
        {"<", 2.0, 1.99998, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.relacja) + " " + std::to_string(c.x) + " at " + std::to_string(c.v));
        obroty.value = c.v;
        EXPECT_EQ(Warunek(c.relacja, c.x)->CzySpelniony(), c.spelniony);
    }
}

TEST_F(Szukanie, RunsAreListedFromTheirFirstSampleToTheOneAfterTheirLast) {
    // Samples 3 to 5 and 8 to 9 run above 2000.
    ASSERT_TRUE(hub.OtworzPlik(Zapisz("szukaj.osc", Zapis({800, 900, 1000, 2500, 2600, 2700, 1200, 1100, 3000, 3100}))));
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<TWarunekSzukania>> warunki;
        bool trybAND;
        std::vector<TPrzebieg> przebiegi;
    };
    auto nieZaznaczony = [&] {
        auto w = Warunek(">", 2000);
        w->zaznaczony = false;
        return w;
    };
    const std::vector<Case> cases = {
        {"above 2000", {Warunek(">", 2000)}, true, {{3, 6}, {8, 10}}},
        {"AND of two", {Warunek(">", 2000), Warunek("<", 3050)}, true, {{3, 6}, {8, 9}}},
        {"OR of two", {Warunek("<", 900), Warunek(">", 3050)}, false, {{0, 1}, {9, 10}}},
        {"AND with every row unticked matches all", {nieZaznaczony(), nieZaznaczony()}, true, {{0, 10}}},
        {"OR with every row unticked matches none", {nieZaznaczony(), nieZaznaczony()}, false, {}},
        {"equal to one sample", {Warunek("=", 1100)}, true, {{7, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> postep;
        EXPECT_EQ(ZnajdzPrzebiegi(hub, c.warunki, c.trybAND, [&](int i) { postep.push_back(i); }), c.przebiegi);
        EXPECT_TRUE(postep.empty()) << "fewer than 11 samples";
    }
}

TEST_F(Szukanie, ProgressIsToldOncePerElevenSamples) {
    ASSERT_TRUE(hub.OtworzPlik(Zapisz("dlugi.osc", Zapis(std::vector<int>(40, 1000)))));
    std::vector<int> postep;
    ZnajdzPrzebiegi(hub, {Warunek(">", 0)}, true, [&](int i) { postep.push_back(i); });
    EXPECT_EQ(postep, (std::vector<int>{10, 21, 32}));
}

TEST_F(Szukanie, ReadingTheChannelsStraightFindsWhatWalkingTheCursorFinds) {
    // Fields of every width varied, OBD and QIV2 activity on and off.
    std::mt19937 los(7);
    Bytes plik = NaglowekZorvOscV2(14, 11);
    for (int i = 0; i < 300; ++i) {
        Bytes r = RekordOsc(RodzinaOsc::ZorvOscV2, 14);
        PoleLE(r, 0, los() % 2, 1);                     // LPG valve
        PoleLE(r, 1, 800 + los() % 8 * 300, 2);         // engine speed
        PoleLE(r, 59, static_cast<uint64_t>(static_cast<int>(los() % 7) - 3), 1);  // gas temperature
        PoleF64(r, 73, static_cast<double>(los() % 5) - 2);                        // STFT bank 1
        r[113] = static_cast<unsigned char>(los() % 3 == 0 ? 0 : 1);
        r[163] = static_cast<unsigned char>(los() % 2);
        r[172] = static_cast<unsigned char>(los() % 2);   // emptying
        r[181] = static_cast<unsigned char>(los() % 2);   // forced petrol
        plik.insert(plik.end(), r.begin(), r.end());
    }
    ASSERT_TRUE(hub.OtworzPlik(Zapisz("wiele.osc", plik)));
    const int n = hub.PobierzLiczbeProbek();
    ASSERT_EQ(n, 300);

    auto warunek = [&](EKanal id, const char* relacja, double wartosc) {
        auto w = std::make_shared<TWarunekSzukania>();
        w->WypelnijListy(kWszystko, hub.Kanaly());
        for (size_t i = 0; i < w->IndeksyKanalow().size(); ++i)
            if (hub.Kanaly()[static_cast<size_t>(w->IndeksyKanalow()[i])] == &hub.Opiekun(id)) w->WybierzKanal(static_cast<int>(i));
        EXPECT_EQ(w->Kanal(), &hub.Opiekun(id));
        const auto& r = w->Relacje();
        w->WybierzRelacje(static_cast<int>(std::find(r.begin(), r.end(), relacja) - r.begin()));
        w->wartosc = wartosc;
        return w;
    };
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<TWarunekSzukania>> warunki;
        bool trybAND;
    };
    const std::vector<Case> cases = {
        {"engine speed equal", {warunek(EKanal::K7, "=", 1700)}, true},
        {"gas temperature below (signed byte)", {warunek(EKanal::K4, "<", 0)}, true},
        {"valve above (negative scale)", {warunek(EKanal::K10, ">", 0.5)}, true},
        {"OBD trim equal, zero where inactive", {warunek(EKanal::OBD3, "=", 0)}, true},
        {"QIV2 byte below, zero where inactive", {warunek(EKanal::QIV2_2, "<", 0.5)}, true},
        {"raw emptying byte equal", {warunek(EKanal::K28, "=", 1)}, true},
        {"AND of three", {warunek(EKanal::K7, ">", 1500), warunek(EKanal::OBD3, "<", 1), warunek(EKanal::K10, "=", 0)}, true},
        {"OR of two", {warunek(EKanal::K7, "<", 1000), warunek(EKanal::QIV2_2, "=", 1)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The walk of the cursor: every sample into the playback model, then the conditions.
        std::vector<TPrzebieg> wzor;
        int poczatek = -1;
        for (int i = 0; i < n; ++i) {
            hub.UstawProbke(i);
            const bool pasuje = CzySpelnioneWarunki(c.warunki, c.trybAND);
            if (pasuje && poczatek < 0) poczatek = i;
            if (!pasuje && poczatek >= 0) wzor.push_back({poczatek, i}), poczatek = -1;
        }
        if (poczatek >= 0) wzor.push_back({poczatek, n});
        std::vector<double> poWzorze;
        for (TOpiekunWykresu* o : hub.Kanaly()) poWzorze.push_back(o->PobierzWartosc());
        ASSERT_GT(wzor.size(), 1u) << "a case that tells something";

        hub.UstawKursor(17);
        EXPECT_EQ(ZnajdzPrzebiegi(hub, c.warunki, c.trybAND), wzor);
        std::vector<double> poSzukaniu;
        for (TOpiekunWykresu* o : hub.Kanaly()) poSzukaniu.push_back(o->PobierzWartosc());
        EXPECT_EQ(poSzukaniu, poWzorze) << "the playback model is left at the last sample";
    }
}
