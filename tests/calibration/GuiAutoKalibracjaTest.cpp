// The auto-calibration view's logic under the manual clock: START's checks and the script it
// builds, the fixed multiplier read from the curve, the step timer and the ticks on new data,
// STOP in and outside a run, and closing during a run; over stand-in widgets, on a model of
// stand-in parameters and against the simulated generation-8 controller.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StanowiskoKalibracji.h"
#include "SymulowanySilnik.h"
#include "calibration/GuiAutoKalibracja.h"
#include "calibration/IKZakonczenieKalibracji.h"
#include "calibration/Instrukcja_v2.h"
#include "maps/LibLinia.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "support/RecordingDialog.h"
#include "support/ScopedLang.h"

namespace {

using namespace kalibracjatest;

// The view with the brand's answer on the options, the controller logic's on new data, and
// the abort packet counted, for models that are not generation models.
class Gui : public TGuiAutoKalibracja {
public:
    using TGuiAutoKalibracja::TGuiAutoKalibracja;
    bool opcje = false;
    bool noweDane = false;
    int przerwania = 0;

protected:
    bool CzyOpcjeKalibracji() override { return opcje; }
    bool CzyNoweDane() override { return noweDane; }
    bool WyslijPrzerwanie() override {
        ++przerwania;
        return true;
    }
};

// A model whose transmission queue never drains.
class ZajetyModel : public Model {
public:
    bool IsBusy() override { return true; }
};

// A car that passes START's checks: a four-cylinder engine at idle on petrol.
void GotowySamochod(Model& m) {
    SilnikNaBiegu(m);
    m[102].SetValue(4);
    for (int i = 1001; i <= 1008; ++i) m[i].SetValue(3.5);
}

struct Stanowisko {
    explicit Stanowisko(std::shared_ptr<Model> m) : model(std::move(m)) {
        widoki.Podlacz(gui);
        zdarzenia.Sluchaj(gui);
    }
    std::shared_ptr<Model> model;
    Aplikacja aplikacja;
    Gui gui{&aplikacja};
    Widoki widoki;
    Zdarzenia zdarzenia;
};

// ---- START

struct PrzypadekStartu {
    const char* nazwa;
    std::function<void(Model&)> samochod;
    bool opcje;             // the brand offers the options panel
    bool wszystkieWtrJedn;  // the all-injectors box ticked
    int odpowiedz;          // to a question
    std::string komunikat;  // the last message shown ("" none)
    int kroki;              // the script's length, 0: nothing starts
};

class Start : public testing::TestWithParam<PrzypadekStartu> {};

TEST_P(Start, SprawdzaSamochodIBudujeSkrypt) {
    const PrzypadekStartu& p = GetParam();
    platform::ManualClock clock;
    testsupport::ScopedLang lang({{"202_42", "cylinders:%s"}, {"202_43", "continue?"}});
    testsupport::ScopedRecordingDialog okno;
    okno.Presenter().answer = p.odpowiedz;
    Stanowisko s(std::make_shared<Model>());
    GotowySamochod(*s.model);
    p.samochod(*s.model);
    s.gui.opcje = p.opcje;
    s.gui.SetVirtualZorv(s.model);
    s.widoki.wszystkie.zaznaczone = p.wszystkieWtrJedn;

    s.widoki.start.Klik();

    if (p.komunikat.empty()) {
        EXPECT_TRUE(okno.Shown().empty()) << okno.Shown().front().text;
    } else {
        ASSERT_FALSE(okno.Shown().empty()) << "expected " << p.komunikat;
        EXPECT_EQ(okno.Shown().back().text, p.komunikat);
    }
    if (p.kroki == 0) {
        EXPECT_FALSE(s.gui.CzyKalibracja());
        EXPECT_TRUE(s.widoki.start.aktywny);
        EXPECT_TRUE(s.widoki.wszystkie.aktywne);
        EXPECT_EQ(s.zdarzenia.starty, 0);
        EXPECT_FALSE(s.aplikacja.menuZablokowane);
        return;
    }
    ASSERT_TRUE(s.gui.CzyKalibracja());
    EXPECT_EQ(s.gui.Lista().PobierzIlosc(), p.kroki);
    EXPECT_EQ(s.widoki.pasek.max, p.kroki - 1);
    EXPECT_FALSE(s.widoki.start.aktywny);
    EXPECT_EQ(s.widoki.start.napis, "202_2");
    EXPECT_FALSE(s.widoki.wszystkie.aktywne);
    EXPECT_FALSE(s.widoki.staly.aktywne);
    EXPECT_EQ(s.zdarzenia.starty, 1);
    EXPECT_TRUE(s.aplikacja.menuZablokowane);
    const std::vector<TInstrukcja*> kroki = s.gui.Lista().PobierzInstrukcje();
    for (size_t i = 0; i < kroki.size(); ++i)
        EXPECT_EQ(dynamic_cast<TInstrukcja_v2*>(kroki[i])->CzyKontrolaObrotow(), i >= 5) << "step " << i + 1;
}

const auto kBezZmian = [](Model&) {};

INSTANTIATE_TEST_SUITE_P(
    Przypadki, Start,
    testing::Values(
        PrzypadekStartu{"Niepolaczony", [](Model& m) { m.connected = false; }, false, false, platform::IDYES, "801", 0},
        PrzypadekStartu{"Obroty49", [](Model& m) { m[1030].SetValue(49); }, false, false, platform::IDYES, "202_1", 0},
        PrzypadekStartu{"StacyjkaWylaczona", [](Model& m) { m[1300].SetValue(0); }, false, false, platform::IDYES,
                        "202_1", 0},
        PrzypadekStartu{"BezObrotow", [](Model& m) { m.Usun(1030); }, false, false, platform::IDYES, "202_1", 0},
        PrzypadekStartu{"SzescCylindrowSzostyBezCzasuNie",
                        [](Model& m) {
                            m[102].SetValue(6);
                            m[1006].SetValue(0);
                        },
                        false, false, platform::IDNO, "cylinders: 6\ncontinue?", 0},
        PrzypadekStartu{"SzescCylindrowSzostyBezCzasuTak",
                        [](Model& m) {
                            m[102].SetValue(6);
                            m[1006].SetValue(0);
                        },
                        false, false, platform::IDYES, "cylinders: 6\ncontinue?", 17},
        PrzypadekStartu{"CylinderPozaSilnikiemNiePytany",
                        [](Model& m) {
                            m[102].SetValue(4);
                            m[1006].SetValue(0);
                        },
                        false, false, platform::IDNO, "", 17},
        PrzypadekStartu{"WankelTylkoCylindryDoCzwartego",
                        [](Model& m) {
                            m[102].SetValue(6);
                            m[1326].SetValue(1);
                            m[1006].SetValue(0);
                        },
                        false, false, platform::IDNO, "", 17},
        PrzypadekStartu{"WankelDwaCylindryPytaODrugi",
                        [](Model& m) {
                            m[102].SetValue(2);
                            m[1326].SetValue(1);
                            m[1002].SetValue(0);
                            m[1003].SetValue(0);
                        },
                        false, false, platform::IDNO, "cylinders: 2\ncontinue?", 0},
        PrzypadekStartu{"PanelUkrytyZawszeZGrupami", kBezZmian, false, true, platform::IDYES, "", 17},
        PrzypadekStartu{"PanelBezWszystkichZGrupami", kBezZmian, true, false, platform::IDYES, "", 17},
        PrzypadekStartu{"WszystkieJednoczesnieBezGrup", kBezZmian, true, true, platform::IDYES, "", 15}),
    [](const testing::TestParamInfo<PrzypadekStartu>& i) { return std::string(i.param.nazwa); });

TEST(AutoKalibracja, UkrytyPanelOdznaczaWszystkieWtryskiwacze) {
    platform::ManualClock clock;
    Stanowisko s(std::make_shared<Model>());
    s.widoki.wszystkie.zaznaczone = true;
    s.gui.SetVirtualZorv(s.model);
    EXPECT_FALSE(s.widoki.panel.widoczny);
    EXPECT_FALSE(s.widoki.wszystkie.zaznaczone);
    s.gui.opcje = true;
    s.gui.SetVirtualZorv(s.model);
    EXPECT_TRUE(s.widoki.panel.widoczny);
    s.widoki.wszystkie.zaznaczone = true;
    s.aplikacja.polaczono.Fire(nullptr);
    EXPECT_FALSE(s.widoki.wszystkie.zaznaczone) << "a new connection starts without the option";
}

// ---- The fixed multiplier

struct PrzypadekMnoznika {
    const char* nazwa;
    double t;
    double mnoznik;
};

class MnoznikStaly : public testing::TestWithParam<PrzypadekMnoznika> {};

TEST_P(MnoznikStaly, CzytanyZKrzywej) {
    // The curve's ends at 0 ms (0.9) and 25.5 ms (2.1); points at 3.0 ms (1.1) and 5.0 ms (1.3).
    // Values in steps of 0.2, so that each lands exactly where it is put.
    TLibLinia linia;
    std::array<TLibPunktNaLinii, 12> punkty;
    for (auto& p : punkty) {
        p.SetLineSource(&linia);
        p.SetDefaultPosition(-1, -1);
        linia.AddPoint(&p);
    }
    linia.SetResolutionX(256, 0, 25.5);
    linia.SetResolutionY(16, 0, 3.0);
    for (auto [i, x] : {std::pair{0, 0.0}, {1, 25.5}, {2, 3.0}, {3, 5.0}})
        ASSERT_TRUE(punkty[static_cast<size_t>(i)].PlaceAtX(x)) << "point " << i;
    punkty[0].SetY(0.9);
    punkty[1].SetY(2.1);
    punkty[2].SetY(1.1);
    punkty[3].SetY(1.3);
    std::vector<TLibPunktNaLinii*> v;
    for (auto& p : punkty) v.push_back(&p);
    EXPECT_NEAR(TGuiAutoKalibracja::MnoznikZKrzywej(v, GetParam().t), GetParam().mnoznik, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Przypadki, MnoznikStaly,
                         testing::Values(PrzypadekMnoznika{"MiedzyPunktami", 4.0, 1.2},
                                         PrzypadekMnoznika{"NaPunkcie", 3.0, 1.1},
                                         PrzypadekMnoznika{"PrzedPierwszymPunktem", 1.5, 1.0},
                                         PrzypadekMnoznika{"ZaOstatnimPunktem", 15.25, 1.7},
                                         PrzypadekMnoznika{"NaKoncuKrzywej", 25.5, 2.1},
                                         PrzypadekMnoznika{"ZaKoncemKrzywej", 30.0, 2.1}),
                         [](const testing::TestParamInfo<PrzypadekMnoznika>& i) { return std::string(i.param.nazwa); });

// ---- The step timer

TEST(AutoKalibracja, KrokiCo150msIOdRazuPoNowychDanych) {
    platform::ManualClock clock;
    Stanowisko s(std::make_shared<Model>());
    GotowySamochod(*s.model);
    s.gui.SetVirtualZorv(s.model);
    s.widoki.start.Klik();
    ASSERT_TRUE(s.gui.CzyKalibracja());
    // Each tick is one transition of the list: entering a step, running it, leaving it.
    const auto stan = [&] { return std::pair{s.gui.Lista().PobierzIndeks(), s.gui.Lista().PobierzFaze()}; };
    const auto przedTaktem = stan();
    clock.Advance(149);
    EXPECT_EQ(stan(), przedTaktem) << "no tick before 150 ms";
    clock.Advance(1);
    const auto poTakcie = stan();
    EXPECT_NE(poTakcie, przedTaktem);
    s.gui.Process();
    EXPECT_EQ(stan(), poTakcie) << "no tick without new data";
    s.gui.noweDane = true;
    s.gui.Process();
    EXPECT_NE(stan(), poTakcie) << "new data ticks at once";
}

TEST(AutoKalibracja, NowyModelWCzasieKalibracjiKonczyJaBezPrzerwania) {
    platform::ManualClock clock;
    Stanowisko s(std::make_shared<Model>());
    GotowySamochod(*s.model);
    s.gui.SetVirtualZorv(s.model);
    s.widoki.start.Klik();
    ASSERT_TRUE(s.aplikacja.menuZablokowane);
    s.gui.SetVirtualZorv(s.model);
    EXPECT_FALSE(s.gui.CzyKalibracja());
    EXPECT_EQ(s.gui.przerwania, 0);
    EXPECT_FALSE(s.aplikacja.menuZablokowane) << "the menus must not stay locked";
    EXPECT_TRUE(s.widoki.wszystkie.aktywne);
    EXPECT_TRUE(s.widoki.staly.aktywne);
    EXPECT_TRUE(s.widoki.start.aktywny);
    EXPECT_EQ(s.zdarzenia.udane, 0);
}

// ---- Closing

TEST(AutoKalibracja, ZamykanieNieCzekaDluzejNizLimit) {
    platform::ManualClock clock;
    auto model = std::make_shared<ZajetyModel>();
    Stanowisko s(model);
    GotowySamochod(*model);
    s.gui.SetVirtualZorv(model);
    s.widoki.start.Klik();
    ASSERT_TRUE(s.gui.CzyKalibracja());
    const uint32_t poczatek = platform::GetTickCount();
    s.aplikacja.zamykanie.Fire(nullptr);
    const uint32_t czas = platform::GetTickCount() - poczatek;
    EXPECT_EQ(s.gui.przerwania, 1);
    EXPECT_GE(czas, 2000u);
    EXPECT_LT(czas, 2100u);
    EXPECT_GT(s.aplikacja.procesy, 0) << "the state machine runs while waiting";
}

TEST(AutoKalibracja, ZamykaniePozaKalibracjaNicNieWysyla) {
    platform::ManualClock clock;
    Stanowisko s(std::make_shared<ZajetyModel>());
    s.gui.SetVirtualZorv(s.model);
    s.aplikacja.zamykanie.Fire(nullptr);
    EXPECT_EQ(s.gui.przerwania, 0);
    EXPECT_EQ(s.aplikacja.procesy, 0);
}

// ---- Against the simulated controller

class AutoKalibracjaNaSymulatorze : public testing::Test {
protected:
    void SetUp() override {
        okno.Presenter().answer = platform::IDYES;
        silnik.gui = &gui;
        widoki.Podlacz(gui);
        zdarzenia.Sluchaj(gui);
        gui.UstawPunktyMnoznika(silnik.Punkty());
        gui.SetVirtualZorv(silnik.model);
    }
    size_t Przerwania() const {
        const auto z = silnik.Zadania();
        return static_cast<size_t>(std::count(z.begin(), z.end(), SymulowanySilnik::kPrzerwanie));
    }

    testsupport::ScopedLang lang{{}};
    testsupport::ScopedRecordingDialog okno;
    SymulowanySilnik silnik;
    Aplikacja aplikacja;
    TGuiAutoKalibracja gui{&aplikacja};
    Widoki widoki;
    Zdarzenia zdarzenia;
};

TEST_F(AutoKalibracjaNaSymulatorze, PrzebiegDoKoncaJestUdany) {
    widoki.start.Klik();
    ASSERT_TRUE(gui.CzyKalibracja());
    silnik.Czekaj(600, true);
    EXPECT_FALSE(gui.CzyKalibracja());
    EXPECT_NE(dynamic_cast<TIKZakonczenieKalibracji*>(gui.Lista().PobierzBiezaca()), nullptr);
    EXPECT_EQ(zdarzenia.konce, 1);
    EXPECT_EQ(zdarzenia.udane, 1);
    EXPECT_FALSE(aplikacja.menuZablokowane);
    EXPECT_TRUE(widoki.start.aktywny);
    EXPECT_EQ(widoki.start.napis, "202");
    EXPECT_EQ(widoki.pasek.pozycja, 0);
    EXPECT_EQ(Przerwania(), 0u);
    // This controller has no gas injector banks: no reminder of them after the steps' notice.
    ASSERT_FALSE(silnik.model->IsParamAvailable(2011));
    ASSERT_FALSE(okno.Shown().empty());
    EXPECT_EQ(okno.Shown().back().text, "202_19");
}

TEST_F(AutoKalibracjaNaSymulatorze, StopWCzasieKalibracjiPrzerywaJedenRaz) {
    widoki.start.Klik();
    silnik.Czekaj(20);
    ASSERT_TRUE(gui.CzyKalibracja());
    ASSERT_TRUE(silnik.sim.IsCalibrating());
    widoki.stop.Klik();
    widoki.stop.Klik();  // a second press while the abort is on its way
    silnik.Czekaj(10, true);
    silnik.Czekaj(2);
    EXPECT_FALSE(gui.CzyKalibracja());
    EXPECT_EQ(Przerwania(), 1u);
    EXPECT_FALSE(silnik.sim.IsCalibrating());
    EXPECT_EQ(zdarzenia.konce, 1);
    EXPECT_EQ(zdarzenia.udane, 0);
    EXPECT_FALSE(aplikacja.menuZablokowane);
    EXPECT_EQ(widoki.status.tekst, "T(201)");
}

TEST_F(AutoKalibracjaNaSymulatorze, StopPozaKalibracjaWysylaPrzerwanieRaz) {
    // A second STOP arrives from the event loop while the first one is still running.
    platform::TTimer drugi(1);
    int drugie = 0;
    drugi.OnTimer = [&] {
        ++drugie;
        drugi.SetEnabled(false);
        widoki.stop.Klik();
    };
    drugi.SetEnabled(true);
    widoki.stop.Klik();
    silnik.Czekaj(1);
    EXPECT_EQ(drugie, 1);
    EXPECT_EQ(Przerwania(), 1u);
    EXPECT_EQ(zdarzenia.konce, 0);
    // Once it is over, STOP works again.
    widoki.stop.Klik();
    silnik.Czekaj(1);
    EXPECT_EQ(Przerwania(), 2u);
}

TEST_F(AutoKalibracjaNaSymulatorze, ZamykanieWCzasieKalibracjiWysylaPrzerwanie) {
    aplikacja.proces = [this] { silnik.model->Process(); };
    widoki.start.Klik();
    silnik.Czekaj(20);
    ASSERT_TRUE(silnik.sim.IsCalibrating());
    aplikacja.zamykanie.Fire(nullptr);
    EXPECT_FALSE(silnik.model->IsBusy());
    EXPECT_EQ(Przerwania(), 1u) << "transmitted before the program goes on closing";
    EXPECT_FALSE(silnik.sim.IsCalibrating());
}

}  // namespace
