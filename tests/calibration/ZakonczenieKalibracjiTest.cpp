// The finish of a calibration: the results written, the corrections cleared, the RPM-correction
// axes, the multiplier curve (default or from the injector's characteristic) and the closing
// messages.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "StanowiskoKalibracji.h"
#include "calibration/IKZakonczenieKalibracji.h"
#include "core/VirtualZorvHardParameter.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v4/KontrolerZorv_v4.h"
#include "generations/v7/PakietyV7.h"
#include "generations/v7/Zorv_v7.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "support/EventCounter.h"
#include "generations/v8/Zorv_v8.h"
#include "maps/LibLinia.h"
#include "platform/Clock.h"
#include "support/RecordingDialog.h"
#include "support/ScopedLang.h"

namespace {

using kalibracjatest::Model;
using kalibracjatest::Przebieg;

// OsCzasu(4.0) must give 26 points and OsObrotow(800) 13, with the value passed in landing at
// index 3 of each. The time axis runs from 0 to 25.0, and both axes must rise strictly. S[12] is
// checked against the figure the code computes.
TEST(ZakonczenieKalibracji, OsieKorekcjiObrotow) {
    const std::vector<double> r = TIKZakonczenieKalibracji::OsCzasu(4.0);
    const std::vector<double> s = TIKZakonczenieKalibracji::OsObrotow(800);
    ASSERT_EQ(r.size(), 26u);
    ASSERT_EQ(s.size(), 13u);
    struct Punkt {
        const char* nazwa;
        double wartosc, oczekiwana;
    };
    const Punkt punkty[] = {
        {"R[0]", r[0], 0},          {"R[1]", r[1], 1.6388},      {"R[3]", r[3], 4.0},
        {"R[14]", r[14], 12.5287},  {"R[25]", r[25], 25.0},      {"S[0]", s[0], 0},
        {"S[1]", s[1], 327.751},    {"S[3]", s[3], 800},         {"S[11]", s[11], 4690.634},
        {"S[12] as computed", s[12], 5334.387},
    };
    // Every point is held to 5e-4, and its name goes with a failure so the bad index is named.
    for (const Punkt& p : punkty) EXPECT_NEAR(p.wartosc, p.oczekiwana, 5e-4) << p.nazwa;
    for (size_t i = 1; i < r.size(); ++i) EXPECT_LT(r[i - 1], r[i]);
    for (size_t i = 1; i < s.size(); ++i) EXPECT_LT(s[i - 1], s[i]);
}

// The map chart's gas multiplier curve: 256 samples 0.1 ms apart, 12 control points of which
// the two ends sit at 0 and 25.5 ms.
struct Krzywa {
    static constexpr int kPunkty = 12;
    // 256 samples over 0 to 25.5 give X steps of 0.1, and over 0 to 2.55 give Y steps of 0.01.
    // Every point is attached to the line and added to it before any is placed.
    Krzywa() {
        linia.SetResolutionX(256, 0, 25.5);
        linia.SetResolutionY(256, 0, 2.55);
        for (int i = 0; i < kPunkty; ++i) {
            auto& p = punkty[static_cast<size_t>(i)];
            p.SetLineSource(&linia);
            p.SetDefaultPosition(-1, -1);
            linia.AddPoint(&p);
        }
        // Points 0 and 1 are the curve's ends. Points 2 and 7 stand for a shape left from before:
        // KrzywaDomyslna expects point 2 moved to 4.0 and point 7 made inactive.
        punkty[0].PlaceAtX(0);
        punkty[1].PlaceAtX(25.5);
        punkty[2].PlaceAtX(10);  // an earlier shape, replaced
        punkty[7].PlaceAtX(20);
    }
    std::vector<TLibPunktNaLinii*> Wskazniki() {
        std::vector<TLibPunktNaLinii*> w;
        for (auto& p : punkty) w.push_back(&p);
        return w;
    }
    // X is rounded to one decimal and an inactive point reads -1, so a whole curve compares as one
    // vector, e.g. {0, 25.5, 4.0, ..., -1}.
    std::vector<double> XAktywnych() {
        std::vector<double> x;
        for (auto& p : punkty) x.push_back(p.IsActive() ? std::round(p.GetX() * 10) / 10 : -1);
        return x;
    }
    // Points go before the curve.
    TLibLinia linia;
    std::array<TLibPunktNaLinii, kPunkty> punkty;
};

class Zakonczenie : public testing::Test {
protected:
    // The outputs 106, 107, 174, 182 and 194 start at -1 so that a value written by the step
    // shows. The arrays 1210 to 1217 are filled with 5 (338, 31, 3, 10 and 2 values) so that
    // clearing shows.
    void SetUp() override {
        kalibracjatest::SilnikNaBiegu(*model);
        Model& m = *model;
        m[180].SetValue(4.0);
        m[181].SetValue(1.2);
        m[1050].SetValue(1.5);
        m[1111].SetValue(21);
        m[1051].SetValue(0.4);
        for (int n : {106, 107, 174, 182, 194}) m[n].SetValue(-1);
        m[1210].wartosci.assign(338, 5);
        m[1211].wartosci.assign(31, 5);
        m[1215].wartosci.assign(3, 5);
        m[1216].wartosci.assign(10, 5);
        m[1217].wartosci.assign(2, 5);
    }
    void Uruchom() {
        przebieg.lista.Dodaj(std::make_unique<TIKZakonczenieKalibracji>(krzywa.Wskazniki()));
        przebieg.DoKonca(10);
    }

    // Members are built in declaration order. The clock and the dialog recorder exist before the
    // model and the run, and model must come before przebieg, whose initializer reads it.
    platform::ManualClock clock;
    testsupport::ScopedRecordingDialog okno;
    Krzywa krzywa;
    std::shared_ptr<Model> model = std::make_shared<Model>();
    Przebieg przebieg{model};
};

// The written values trace back to the set-up: 106 takes the 1.5 of 1050, 182 the 21 of 1111, and
// 194 the 0.4 of 1051. 107 is compared within 1e-12 because it is computed, not copied. 1215 is
// cleared to -128 while the other arrays go to 0, and the info colour is 65280 (0x00FF00).
TEST_F(Zakonczenie, WynikiZapisaneKorekcjeWyczyszczone) {
    Uruchom();
    Model& m = *model;
    EXPECT_EQ(m[106].GetValue(), 1.5);
    EXPECT_NEAR(m[107].GetValue(), 0.9, 1e-12);
    EXPECT_EQ(m[182].GetValue(), 21);
    EXPECT_EQ(m[174].GetValue(), 1);
    EXPECT_EQ(m[194].GetValue(), 0.4);
    struct Czyszczenie {
        int numer;
        double wartosc;
    };
    for (const Czyszczenie& c : {Czyszczenie{1210, 0}, {1211, 0}, {1215, -128}, {1216, 0}, {1217, 0}}) {
        SCOPED_TRACE(c.numer);
        for (double w : m[c.numer].wartosci) EXPECT_EQ(w, c.wartosc);
    }
    EXPECT_EQ(przebieg.przerwania, 0);
    EXPECT_EQ(przebieg.info.kolor, 65280);
}

// With 194, 1216 and 1217 removed, the step still clears 1215 and the list still reaches its end.
TEST_F(Zakonczenie, BezParametrowPozniejszychGeneracji) {
    for (int n : {194, 1216, 1217}) model->Usun(n);
    Uruchom();
    EXPECT_EQ((*model)[1215].wartosci.front(), -128);
    EXPECT_TRUE(przebieg.lista.CzyZakonczona());
}

// Point 0 takes the multiplier 1.2 of 181, and point 1 at 25.5 reads 0.93125. Point 2 is reused at
// the calibrated time 4.0 with 1.2. Each Y is held to half a Y step, 0.005. Points 7 to 11 end
// inactive.
TEST_F(Zakonczenie, KrzywaDomyslna) {
    Uruchom();
    const double dy = krzywa.linia.GetDY();
    EXPECT_NEAR(krzywa.punkty[0].GetY(), 1.2, dy / 2);
    EXPECT_NEAR(krzywa.punkty[1].GetY(), 0.93125, dy / 2);
    EXPECT_NEAR(krzywa.punkty[2].GetY(), 1.2, dy / 2);
    EXPECT_EQ(krzywa.XAktywnych(), (std::vector<double>{0, 25.5, 4.0, 5.3, 7.9, 10.5, 13.1, -1, -1, -1, -1, -1}));
}

// Short words stand in for the three message keys so the shown texts compare directly. The cases
// bracket the limits: 2.002 warns high while 2.001 does not, and 0.998 warns low while 0.999 does
// not. Each case has its own recorder and model, so dialogs do not carry over.
TEST_F(Zakonczenie, KomunikatyOMnozniku) {
    testsupport::ScopedLang lang({{"202_17", "high"}, {"202_18", "low"}, {"202_19", "done"}});
    struct Przypadek {
        double mnoznik;
        std::vector<std::string> okna;
    };
    const Przypadek przypadki[] = {
        {2.002, {"high", "done"}}, {2.001, {"done"}}, {1.2, {"done"}}, {0.999, {"done"}}, {0.998, {"low", "done"}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.mnoznik);
        testsupport::ScopedRecordingDialog o;
        auto m = std::make_shared<Model>();
        kalibracjatest::SilnikNaBiegu(*m);
        (*m)[181].SetValue(p.mnoznik);
        Przebieg run(m);
        run.lista.Dodaj(std::make_unique<TIKZakonczenieKalibracji>(std::vector<TLibPunktNaLinii*>{}));
        run.DoKonca(10);
        std::vector<std::string> okna;
        for (const auto& s : o.Shown()) okna.push_back(s.text);
        EXPECT_EQ(okna, p.okna);
    }
}

// Models of generations 7 and 8 as connected, without a line.
template <class Baza>
class Polaczony : public Baza {
public:
    // No port and an empty string are passed. IsConnected is forced true, so the step treats the
    // model as linked while no packet reaches a line.
    Polaczony() : Baza(nullptr, "") {}
    bool IsConnected() override { return true; }
};

// Sets a real generation model as the finish step needs it, with the type in 112. The test later
// expects 800 and 4.0 at index 3 of the RPM and injection axes, the values set here in 1030 and
// 180.
template <class M>
std::shared_ptr<M> ModelNaBiegu(double typ) {
    auto m = std::make_shared<M>();
    m->InitializeOnce(nullptr);
    m->Skalar(1030)->SetValue(800);
    m->Parametr(1300)->SetBitFromFlags(0, 0x01, 0x01);
    m->Skalar(1300)->Decode();
    m->Skalar(1051)->SetValue(0.35);
    for (int n : {1311, 1500}) m->Skalar(n)->SetValue(0);
    m->Skalar(180)->SetValue(4.0);
    m->Skalar(181)->SetValue(1.2);
    m->Skalar(112)->SetValue(typ);
    return m;
}

// Only generation 8 with type 11 takes its nine points from the injector's characteristic and adds
// the calibrated point. Generation 8 with type 14 and generation 7 with type 11 keep the default
// curve.
TEST(ZakonczenieKalibracjiModelu, KrzywaWedlugGeneracjiITypu) {
    platform::ManualClock clock;
    testsupport::ScopedRecordingDialog okno;
    struct Przypadek {
        const char* nazwa;
        std::shared_ptr<TZorv_v7> model;
        std::vector<double> x;
    };
    const std::vector<double> domyslna = {0, 25.5, 4.0, 5.3, 7.9, 10.5, 13.1, -1, -1, -1, -1, -1};
    const Przypadek przypadki[] = {
        {"generation 8, type 11: the characteristic's nine points and the calibrated one",
         ModelNaBiegu<Polaczony<TZorv_v8>>(11), {0, 25.5, 2.4, 3.2, 4.8, 5.9, 8.2, 10.6, 15, 4.0, -1, -1}},
        {"generation 8, type 14 unsupported: the default curve", ModelNaBiegu<Polaczony<TZorv_v8>>(14), domyslna},
        {"generation 7, type 11: the default curve", ModelNaBiegu<Polaczony<TZorv_v7>>(11), domyslna},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Krzywa krzywa;
        testsupport::EventCounter odczyty;
        // Without a line the queue ends every packet at once, one way or the other.
        TVZTransmissionCombinedPacket_v2* blokady = p.model->Pakiet(PakietV7::Pak_MapaBlokadAutoAdaptacji_Odczyt);
        odczyty.Watch(blokady->GetOnSuccess()).Watch(blokady->GetOnFailure());
        Przebieg run(p.model);
        run.lista.Dodaj(std::make_unique<TIKZakonczenieKalibracji>(krzywa.Wskazniki()));
        run.DoKonca(10);
        EXPECT_EQ(run.przerwania, 0);
        EXPECT_EQ(krzywa.XAktywnych(), p.x);
        // Either way the curve passes through the calibrated multiplier at the calibrated time.
        EXPECT_NEAR(krzywa.linia.GetValueAtX(4.0), 1.2, 2 * krzywa.linia.GetDY());
        auto* logika = dynamic_cast<TKontrolerZorv_v4*>(p.model->GetKontroler());
        ASSERT_NE(logika, nullptr);
        const std::vector<double> obroty = logika->PobierzPunktyMapyKorekcjiObr();
        EXPECT_EQ(obroty.back(), 6000);
        EXPECT_EQ(obroty[3], 800);
        EXPECT_EQ(logika->PobierzPunktyMapyKorekcjiWtr()[3], 4.0);
        EXPECT_EQ(p.model->Skalar(174)->GetValue(), 1);
        // After one tick the read has either ended and been counted or is still queued. The sum
        // being 1 means it was requested exactly once.
        p.model->Process();
        EXPECT_EQ(odczyty.count + p.model->GetKolejkaGlowna()->Contains(blokady), 1) << "the lock map is read back";
    }
}

}  // namespace
