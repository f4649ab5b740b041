// The calibration steps on their own: the start's refusal, the reducer wait, the petrol time
// measurement, the injector masks, the multiplier match with its band, limit and questions.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StanowiskoKalibracji.h"
#include "calibration/EtykietaKalibracji.h"
#include "calibration/IKDobranieMnoznikaNaWolnychObrotach.h"
#include "calibration/IKOczekiwanieNaTempReduktora.h"
#include "calibration/IKStartKalibracji.h"
#include "calibration/IKUstawCylindryNaGaz.h"
#include "calibration/IKWyliczenieCzasuWtrysku.h"
#include "core/VirtualZorvHardParameter.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v7/Zorv_v7.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "support/RecordingDialog.h"
#include "support/ScopedLang.h"

namespace {

using kalibracjatest::Model;
using kalibracjatest::Przebieg;

// Each test starts from an idling engine and one run over it, under a clock that moves only when
// the test moves it.
class KrokiKalibracji : public testing::Test {
protected:
    void SetUp() override { kalibracjatest::SilnikNaBiegu(*model); }
    // One tick of the list and the time until the next.
    void Tyknij(int ms = 150) {
        // The tick runs before the clock moves, so the time given is seen by the next tick:
        // Tyknij(1000) means the state set before it holds for the 1000 ms that follow.
        przebieg.lista.Przetwarzaj();
        clock.Advance(static_cast<uint64_t>(ms));
    }

    platform::ManualClock clock;
    std::shared_ptr<Model> model = std::make_shared<Model>();
    Przebieg przebieg{model};
    testsupport::ScopedRecordingDialog okno;
};

// Either an engine below 50 rpm or ignition off stops the start on its first tick: one message,
// the multiplier 181 left as it was, the status showing text 201 as the run's translator renders
// it, and the info taking the colour given to the step.
TEST_F(KrokiKalibracji, StartBezPracySilnikaPrzerywaZKomunikatem) {
    testsupport::ScopedLang lang({{"202_1", "start the engine"}});
    struct Przypadek {
        const char* nazwa;
        double obroty, stacyjka;
    };
    const Przypadek przypadki[] = {{"engine stopped", 49, 1}, {"ignition off", 800, 0}};
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        auto m = std::make_shared<Model>();
        kalibracjatest::SilnikNaBiegu(*m);
        (*m)[1030].SetValue(p.obroty);
        (*m)[1300].SetValue(p.stacyjka);
        (*m)[181].SetValue(1.0);
        testsupport::ScopedRecordingDialog o;
        Przebieg run(m);
        run.lista.Dodaj(std::make_unique<TIKStartKalibracji>(77));
        run.lista.Przetwarzaj();
        EXPECT_EQ(run.przerwania, 1);
        ASSERT_EQ(o.Shown().size(), 1u);
        EXPECT_EQ(o.Shown()[0].text, "start the engine");
        EXPECT_EQ((*m)[181].GetValue(), 1.0) << "no multiplier set";
        EXPECT_EQ(run.status.tekst, "T(201)");
        EXPECT_EQ(run.info.kolor, 77);
    }
}

// A model that is no controller model has no start command: the run ends at once rather than
// waiting for an answer that cannot come.
TEST_F(KrokiKalibracji, StartBezPakietuStartuPrzerywa) {
    (*model)[181].SetValue(1.0);
    // The first tick aborts, and no dialog is shown.
    przebieg.lista.Dodaj(std::make_unique<TIKStartKalibracji>(0));
    przebieg.lista.Przetwarzaj();
    EXPECT_EQ(przebieg.przerwania, 1);
    EXPECT_TRUE(okno.Shown().empty());
    EXPECT_EQ((*model)[181].GetValue(), 1.0);
}

// The reducer temperature 1110 must be at least 50 for 2 s without a break. Trace: at 45 the info
// is red; 50 turns it yellow; 49 after 1 s turns it red again and the time starts over; at 60 the
// step is still running after 1.9 s and finishes once 2.001 s have passed.
TEST_F(KrokiKalibracji, ReduktorMusiBycCieplyDwieSekundyBezPrzerwy) {
    (*model)[1110].SetValue(45);
    przebieg.tlumacz.teksty = {{"202_3", "at least %s"}, {"202_4", "now %s"}};
    przebieg.lista.Dodaj(std::make_unique<TIKOczekiwanieNaTempReduktora>());
    Tyknij(0);  // enter
    EXPECT_EQ(przebieg.info.kolor, kolory::kCzerwony);
    Tyknij(0);
    EXPECT_EQ(przebieg.status.tekst, "at least 50");
    EXPECT_EQ(przebieg.info.tekst, "now 45");
    (*model)[1110].SetValue(50);
    Tyknij(1000);  // warm from here
    EXPECT_EQ(przebieg.info.kolor, kolory::kZolty);
    Tyknij(0);
    (*model)[1110].SetValue(49);  // after 1 s it cools
    Tyknij(0);
    EXPECT_EQ(przebieg.info.kolor, kolory::kCzerwony);
    (*model)[1110].SetValue(60);
    Tyknij(1900);  // warm again: 1.9 s are not enough
    Tyknij(0);
    EXPECT_EQ(przebieg.lista.PobierzFaze(), TListaInstrukcji::fWykonuj);
    // The 1.9 s plus these 101 ms make 2.001 s of warm reducer when the next tick runs.
    clock.Advance(101);
    Tyknij(0);
    EXPECT_EQ(przebieg.lista.PobierzFaze(), TListaInstrukcji::fZakoncz);
    EXPECT_EQ(przebieg.przerwania, 0);
}

// Bit i of the mask puts cylinder i + 1 on gas, only up to the cylinder count 102; every other
// cylinder flag, set to 0.5 first so that no old value can pass, is written to 0. E.g. 85 is
// binary 01010101: cylinders 1, 3, 5 and 7, of which four cylinders keep 1 and 3.
TEST_F(KrokiKalibracji, MaskiCylindrow) {
    struct Przypadek {
        const char* nazwa;
        unsigned char maska;
        int cylindry;
        std::vector<double> aktywne;  // 1061 .. 1068
    };
    const Przypadek przypadki[] = {
        {"85 on four cylinders: 1 and 3", 85, 4, {1, 0, 1, 0, 0, 0, 0, 0}},
        {"255 on six cylinders: 1 to 6", 255, 6, {1, 1, 1, 1, 1, 1, 0, 0}},
        {"1 on eight cylinders: only 1", 1, 8, {1, 0, 0, 0, 0, 0, 0, 0}},
        {"85 on eight cylinders: 1, 3, 5, 7", 85, 8, {1, 0, 1, 0, 1, 0, 1, 0}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        auto m = std::make_shared<Model>();
        kalibracjatest::SilnikNaBiegu(*m);
        (*m)[102].SetValue(p.cylindry);
        for (int i = 1061; i <= 1068; ++i) (*m)[i].SetValue(0.5);
        Przebieg run(m);
        run.lista.Dodaj(std::make_unique<TIKUstawCylindryNaGaz>(p.maska));
        run.lista.Przetwarzaj();
        std::vector<double> aktywne;
        for (int i = 1061; i <= 1068; ++i) aktywne.push_back((*m)[i].GetValue());
        EXPECT_EQ(aktywne, p.aktywne);
    }
}

// Petrol times on a model whose parameter 1001 has raw bytes, as the controller's has.
class ModelPolaczony : public TZorv_v7 {
public:
    // No port is given, and the model reports itself connected, so its parameters decode from raw
    // bytes set by the test.
    ModelPolaczony() : TZorv_v7(nullptr, "") {}
    bool IsConnected() override { return true; }
};

TEST_F(KrokiKalibracji, CzasWtryskuZSurowychBajtow) {
    struct Przypadek {
        const char* nazwa;
        std::vector<unsigned char> surowe;
        double sredni, histereza;
    };
    const Przypadek przypadki[] = {
        {"30 and 40: half spread under 1 ms", {30, 40}, 3.5, 0.1},
        {"30 and 60: 1 ms", {30, 60}, 4.5, 1.0},
        {"steady 35", {35, 35, 35}, 3.5, 0.1},
        {"20 to 62: 2 ms", {40, 20, 62}, 4.1, 2.0},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        auto m = std::make_shared<ModelPolaczony>();
        m->InitializeOnce(nullptr);
        m->Skalar(1030)->SetValue(800);
        m->Parametr(1300)->SetBitFromFlags(0, 0x01, 0x01);  // a live flag: only the controller sets it
        m->Skalar(1300)->Decode();
        m->Skalar(1051)->SetValue(0.35);
        // Controller error 1311 and injector error 1500 cleared, so the safety check lets the step
        // run.
        for (int n : {1311, 1500}) m->Skalar(n)->SetValue(0);
        Przebieg run(m);
        auto krok = std::make_unique<TIKWyliczenieCzasuWtrysku>();
        krok->UstawWspolczynnikCzasu(1.0);
        krok->UstawHistereze(0.0);
        krok->UstawMnoznikStaly(true, 1.05);
        krok->UzyjMnoznikaPoczatkowego();
        TIKWyliczenieCzasuWtrysku* k = krok.get();
        run.lista.Dodaj(std::move(krok));
        // The first tick enters the step; each sample below is then read by its own tick.
        run.lista.Przetwarzaj();
        for (unsigned char surowy : p.surowe) {
            m->Parametr(1001)->SetByte(0, surowy);
            m->Skalar(1001)->Decode();
            run.lista.Przetwarzaj();
        }
        EXPECT_DOUBLE_EQ(k->PobierzSredniCzas(), p.sredni);
        EXPECT_DOUBLE_EQ(k->PobierzHistereze(), p.histereza);
        // Past the step's measuring time, so the next ticks end it and write 180, 183 and 181.
        clock.Advance(10001);
        run.lista.Przetwarzaj();
        run.lista.Przetwarzaj();  // leave: the results written
        EXPECT_EQ(run.przerwania, 0);
        EXPECT_NEAR(m->Skalar(180)->GetValue(), p.sredni, 1e-9);
        EXPECT_NEAR(m->Skalar(183)->GetValue(), p.histereza, 1e-9);
        EXPECT_NEAR(m->Skalar(181)->GetValue(), 1.05, 1e-9);
    }
}

// Without a fixed multiplier the start value is 1570 when 221 is zero (LPG) and 1571 when it is
// not (CNG); a fixed multiplier replaces both. 180 takes the steady petrol time 1001, 3.0.
TEST_F(KrokiKalibracji, MnoznikPoczatkowyWedlugPaliwa) {
    struct Przypadek {
        const char* nazwa;
        double cng;
        bool staly;
        double oczekiwany;
    };
    const Przypadek przypadki[] = {
        {"LPG takes 1570", 0, false, 0.8},
        {"CNG takes 1571", 1, false, 1.4},
        {"a fixed multiplier wins", 1, true, 1.1},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        auto m = std::make_shared<Model>();
        kalibracjatest::SilnikNaBiegu(*m);
        (*m)[221].SetValue(p.cng);
        (*m)[1570].SetValue(0.8);
        (*m)[1571].SetValue(1.4);
        (*m)[1001].SetValue(3.0);
        for (int n : {180, 181, 183}) (*m)[n].SetValue(0);
        Przebieg run(m);
        auto krok = std::make_unique<TIKWyliczenieCzasuWtrysku>();
        krok->UstawMnoznikStaly(p.staly, 1.1);
        krok->UzyjMnoznikaPoczatkowego();
        run.lista.Dodaj(std::move(krok));
        run.lista.Przetwarzaj();
        run.lista.Przetwarzaj();
        clock.Advance(10001);
        run.lista.Przetwarzaj();
        run.lista.Przetwarzaj();
        EXPECT_EQ((*m)[181].GetValue(), p.oczekiwany);
        EXPECT_DOUBLE_EQ((*m)[180].GetValue(), 3.0);
    }
}

// Petrol time on gas 1001 equals the calibrated 3.5 within the hysteresis 0.1, so the match can
// settle; the controller's multiplier 1070 is 1.17. The result parameters 106, 181, 182 and 194
// start at zero, so each write shows.
class DobranieMnoznika : public KrokiKalibracji {
protected:
    void SetUp() override {
        KrokiKalibracji::SetUp();
        Model& m = *model;
        m[102].SetValue(4);
        m[180].SetValue(3.5);
        m[183].SetValue(0.1);
        m[1001].SetValue(3.5);
        m[1050].SetValue(1.2);
        m[1070].SetValue(1.17);
        m[1111].SetValue(20);
        m[1310].SetValue(0);
        for (int n : {106, 181, 182, 194}) m[n].SetValue(0);
    }
    // The list owns the step; the pointer is kept to set the step up before it runs.
    TIKDobranieMnoznikaNaWolnychObrotach* Dodaj(unsigned char maska) {
        auto krok = std::make_unique<TIKDobranieMnoznikaNaWolnychObrotach>(maska);
        TIKDobranieMnoznikaNaWolnychObrotach* k = krok.get();
        przebieg.lista.Dodaj(std::move(krok));
        return k;
    }
    // Ticks of 100 ms until the step is left; the seconds it took.
    double DoWyjscia(int maxTykniec = 5000) {
        // Counts 100 ms ticks while the first step is still current and the list not finished, so
        // the seconds are the count times 0.1, at most 500 s.
        int i = 0;
        while (przebieg.lista.PobierzIndeks() == 0 && przebieg.lista.PobierzFaze() != TListaInstrukcji::fZakonczona &&
               i < maxTykniec) {
            Tyknij(100);
            ++i;
        }
        return i * 0.1;
    }
};

// A steady time leaves after about 5.2 s and writes: on gas 1310, the multiplier 1.17 from 1070,
// the pressure 1.2 from 1050 into 106, the gas temperature 20 from 1111 into 182, and 194 set to
// 0.35.
TEST_F(DobranieMnoznika, StabilnyCzasKonczyPoCzasieStabilnosciIZapisujeWyniki) {
    Dodaj(255);
    const double sekundy = DoWyjscia();
    EXPECT_NEAR(sekundy, 5.2, 0.25);
    Model& m = *model;
    EXPECT_EQ(m[1310].GetValue(), 1.0) << "on gas";
    EXPECT_EQ(m[181].GetValue(), 1.17);
    EXPECT_EQ(m[106].GetValue(), 1.2);
    EXPECT_EQ(m[182].GetValue(), 20);
    EXPECT_EQ(m[194].GetValue(), 0.35);
    EXPECT_EQ(m[180].GetValue(), 3.5);
    EXPECT_TRUE(okno.Shown().empty());
}

// The band is 3.5 ± 0.1, and with the factor on, 3.5 ± 0.1 × 4, that is 3.1 to 3.9. So 3.62 and
// 3.92 stay outside and run to the limit, 40 and 180 s, while 3.85 settles in about 5.1 s. Either
// way the multiplier reached is written.
TEST_F(DobranieMnoznika, CzasPozaPasmemKonczyPoLimicie) {
    struct Przypadek {
        const char* nazwa;
        double czasBenzyny;  // the petrol time seen on gas
        double wspolczynnik;  // 0: the factor stays off
        double limit;
        double sekundy;
    };
    const Przypadek przypadki[] = {
        {"just outside the band", 3.62, 0, 40, 40.1},
        {"inside the widened band", 3.85, 4, 40, 5.1},
        {"outside even the widened band, limit 180 s", 3.92, 4, 180, 180.1},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // The fixture's run is reused, so each case starts from a cleared list.
        przebieg.lista.Wyczysc();
        auto* k = Dodaj(1);
        if (p.wspolczynnik > 0) {
            k->WlaczWspolczynnikHisterezy();
            k->UstawWspolczynnikHisterezy(p.wspolczynnik);
        }
        k->UstawLimitCzasu(p.limit);
        (*model)[1001].SetValue(p.czasBenzyny);
        EXPECT_NEAR(DoWyjscia(), p.sekundy, 0.25);
        EXPECT_EQ((*model)[181].GetValue(), 1.17) << "the multiplier reached is taken";
    }
}

TEST_F(DobranieMnoznika, PytanieOCisnienieGazuRazNaPrzebieg) {
    testsupport::ScopedLang lang({{"202_11", "pressure %s?"}});
    struct Przypadek {
        const char* nazwa;
        double cng, cisnienie;
        int odpowiedz;
        int okna;
        bool przerwano;
    };
    const Przypadek przypadki[] = {
        {"LPG 1.6 is in range", 0, 1.6, platform::IDNO, 0, false},
        {"LPG 1.61 asks, Yes goes on", 0, 1.61, platform::IDYES, 1, false},
        {"LPG 0.49 asks, No aborts", 0, 0.49, platform::IDNO, 1, true},
        {"CNG 200 is in range", 1, 200, platform::IDNO, 0, false},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        auto m = std::make_shared<Model>();
        kalibracjatest::SilnikNaBiegu(*m);
        // The match values are copied from the fixture's model onto a fresh idling engine.
        for (int n : {102, 180, 183, 1001, 1070, 1111}) (*m)[n].SetValue((*model)[n].GetValue());
        (*m)[221].SetValue(p.cng);
        (*m)[1050].SetValue(p.cisnienie);
        testsupport::ScopedRecordingDialog o;
        o.Presenter().answer = p.odpowiedz;
        Przebieg run(m);
        run.lista.Dodaj(std::make_unique<TIKDobranieMnoznikaNaWolnychObrotach>(255));
        run.lista.Dodaj(std::make_unique<TIKDobranieMnoznikaNaWolnychObrotach>(255));
        // At most 200 ticks of 100 ms, that is 20 s, or until the list is finished.
        for (int i = 0; i < 200 && !run.lista.CzyZakonczona(); ++i) {
            run.lista.Przetwarzaj();
            clock.Advance(100);
        }
        EXPECT_EQ(static_cast<int>(o.Shown().size()), p.okna);
        EXPECT_EQ(run.przerwania > 0, p.przerwano);
    }
}

// Gas at −3 asks; answered No, the run aborts and the multiplier 181 keeps its zero.
TEST_F(DobranieMnoznika, ZimnyGazPytaINieZapisujePoOdmowie) {
    testsupport::ScopedLang lang({{"202_13", "gas at %s?"}});
    (*model)[1111].SetValue(-3);
    okno.Presenter().answer = platform::IDNO;
    Dodaj(255);
    DoWyjscia();
    ASSERT_EQ(okno.Shown().size(), 1u);
    EXPECT_EQ(okno.Shown()[0].text, "gas at -3?");
    EXPECT_EQ(przebieg.przerwania, 1);
    EXPECT_EQ((*model)[181].GetValue(), 0.0) << "nothing written";
}

}  // namespace
