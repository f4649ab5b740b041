// The petrol injection time worked out after every parameter pass (1010 from 1001 to 1008, or
// from 1601 while the enleanment at half-sequence is on) and its deviation from the learnt
// petrol map (807, 808), over the ticks of a generation-11 model without a port: an output is
// set and sent in the tick in which what it is worked out from changed, and left alone (not
// sent, not marked) while nothing did.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/VZPar_template3DMap.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v11/KontrolerZorv_v11.h"
#include "generations/v11/Zorv_v11.h"
#include "generations/v5/ModelOffline.h"
#include "support/EventCounter.h"

using Model11 = testsupport::ModelOffline<TZorv_v11, TKontrolerZorv_v11>;

namespace {

constexpr int kKolumny = 19;
constexpr int kBajtyWaznosci = 29;

// A learnt cell of the petrol map, raw time in 0.1 ms, as the controller's answer writes it.
void Naucz(Model11& m, int kolumna, int wiersz, unsigned char czas) {
    TVirtualZorvHardParameter* obraz = m.model.Parametr(1220);
    const int c = kolumna + wiersz * kKolumny;
    obraz->SetByte(c / 8, static_cast<unsigned char>(obraz->GetByte(c / 8) | (1 << (c % 8))));
    obraz->SetByte(kBajtyWaznosci + c, czas);
}

// What the controller reports, as a live frame leaves it: raw bytes decoded by the next pass.
void Odebrane2(Model11& m, int numer, int surowy) {
    m.model.Parametr(numer)->SetByte(0, static_cast<unsigned char>(surowy & 0xFF));
    m.model.Parametr(numer)->SetByte(1, static_cast<unsigned char>(surowy >> 8));
}

struct Wynik {
    int numer;
    double wartosc;
    bool wyslany;  // set (and sent) in the tick
};

struct Przypadek {
    const char* nazwa;
    std::function<void(Model11&)> zmiana;
    std::vector<Wynik> wyniki;
};

// On gas at 1000 rpm and 0.35 bar, the cell learnt at 4.0 ms, the petrol time 5.0 ms and the
// enleanment at half-sequence off: 1010 is 5.0, 807 is 25 % and 808 is 1 once the model has
// settled. Every value here is one the parameters' bytes hold exactly.
void Ustal(Model11& m, int czas = 50) {
    m.Par(703)->SetValue(0);
    Naucz(m, 5, 1, 40);
    m.Par(1310)->SetValue(1);
    m.Par(1051)->SetValue(0.35);
    m.Par(1030)->SetValue(1000);
    Odebrane2(m, 1001, czas);
    for (int i = 0; i < 5; ++i) m.model.Process();
}

void Sprawdz(const Przypadek& c) {
    SCOPED_TRACE(c.nazwa);
    Model11 m(6, 11, 0);
    Ustal(m);
    ASSERT_NEAR(m.Par(1010)->GetValue(), 5.0, 1e-9);
    ASSERT_NEAR(m.Par(807)->GetValue(), 25.0, 1e-9);
    ASSERT_EQ(m.Par(808)->GetValue(), 1.0);
    testsupport::EventCounter wyslania[3];
    const int numery[3] = {1010, 807, 808};
    for (int i = 0; i < 3; ++i) wyslania[i].Watch(m.Par(numery[i])->OnSent);
    c.zmiana(m);
    m.model.Process();
    for (const Wynik& w : c.wyniki) {
        SCOPED_TRACE(w.numer);
        TVirtualZorvScalarParam* p = m.Par(w.numer);
        EXPECT_NEAR(p->GetValue(), w.wartosc, 1e-9);
        EXPECT_EQ(p->IsSent(), w.wyslany);
        for (int i = 0; i < 3; ++i) {
            if (numery[i] == w.numer) {
                EXPECT_EQ(wyslania[i].count, w.wyslany ? 1 : 0);
            }
        }
    }
    // Then nothing new: nothing set, and no parameter marked by the tick before stays marked.
    m.model.Process();
    m.model.Process();
    for (const Wynik& w : c.wyniki) {
        SCOPED_TRACE(w.numer);
        EXPECT_NEAR(m.Par(w.numer)->GetValue(), w.wartosc, 1e-9);
        EXPECT_FALSE(m.Par(w.numer)->IsSent());
        EXPECT_FALSE(m.Par(w.numer)->IsChanged());
    }
}

TEST(CzasWtryskuBenzyny, EachOutputIsSetWhenWhatItComesFromChangedAndOnlyThen) {
    // clang-format off
    const std::vector<Przypadek> cases = {
        {"nothing changed",
         [](Model11&) {},
         {{1010, 5.0, false}, {807, 25.0, false}, {808, 1.0, false}}},
        {"the first petrol time changes",
         [](Model11& m) { Odebrane2(m, 1001, 60); },
         {{1010, 6.0, true}, {807, 50.0, true}, {808, 1.0, false}}},
        {"the first petrol time goes to 0: the second one counts",
         [](Model11& m) { Odebrane2(m, 1002, 30); Odebrane2(m, 1001, 0); },
         {{1010, 3.0, true}, {807, -25.0, true}, {808, 1.0, false}}},
        {"the first goes to 0 and the second holds the same time",
         [](Model11& m) { Odebrane2(m, 1002, 50); Odebrane2(m, 1001, 0); },
         {{1010, 5.0, false}, {807, 25.0, false}, {808, 1.0, false}}},
        {"every petrol time goes to 0",
         [](Model11& m) { Odebrane2(m, 1001, 0); },
         {{1010, 0.0, true}, {807, 0.0, true}, {808, 0.0, true}}},
        {"the gas valve closes",
         [](Model11& m) { m.Par(1310)->SetValue(0); },
         {{1010, 5.0, false}, {807, 0.0, true}, {808, 0.0, true}}},
        {"the speed moves to a cell not learnt",
         [](Model11& m) { m.Par(1030)->SetValue(2000); },
         {{1010, 5.0, false}, {807, 0.0, true}, {808, 0.0, true}}},
        {"the pressure moves to a cell not learnt",
         [](Model11& m) { m.Par(1051)->SetValue(0.5); },
         {{1010, 5.0, false}, {807, 0.0, true}, {808, 0.0, true}}},
        {"the speed moves within the cell",
         [](Model11& m) { m.Par(1030)->SetValue(1100); },
         {{1010, 5.0, false}, {807, 25.0, false}, {808, 1.0, false}}},
        {"the cell is learnt anew",
         [](Model11& m) { Naucz(m, 5, 1, 50); },
         {{1010, 5.0, false}, {807, 0.0, true}, {808, 1.0, false}}},
        {"the petrol map's pressure axis moves",
         [](Model11& m) { m.model.MapaBenzyny3D()->SetOriginX(20.0); },
         {{1010, 5.0, false}, {807, 0.0, true}, {808, 0.0, true}}},
        {"the controller is marked unsupported",
         [](Model11& m) { m.logika->OznaczModelNieobslugiwany(); Odebrane2(m, 1001, 60); },
         {{1010, 6.0, true}, {807, 25.0, false}, {808, 1.0, false}}},
        {"the enleanment at half-sequence is switched on: 1601 counts",
         [](Model11& m) { Odebrane2(m, 1601, 80); m.Par(703)->SetValue(1); },
         {{1010, 8.0, true}, {807, 100.0, true}, {808, 1.0, false}}},
    };
    // clang-format on
    for (const Przypadek& c : cases) Sprawdz(c);
}

TEST(CzasWtryskuBenzyny, WithTheEnleanmentAtHalfSequenceOn1601IsFollowed) {
    // clang-format off
    const std::vector<Przypadek> cases = {
        {"nothing changed",
         [](Model11&) {},
         {{1010, 8.0, false}, {807, 100.0, false}, {808, 1.0, false}}},
        {"1601 changes",
         [](Model11& m) { Odebrane2(m, 1601, 60); },
         {{1010, 6.0, true}, {807, 50.0, true}, {808, 1.0, false}}},
        {"1001 changes, which does not count now",
         [](Model11& m) { Odebrane2(m, 1001, 30); },
         {{1010, 8.0, false}, {807, 100.0, false}, {808, 1.0, false}}},
        {"the enleanment is switched off: 1001 counts again",
         [](Model11& m) { m.Par(703)->SetValue(0); },
         {{1010, 5.0, true}, {807, 25.0, true}, {808, 1.0, false}}},
    };
    // clang-format on
    for (const Przypadek& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Model11 m(6, 11, 0);
        Ustal(m);
        Odebrane2(m, 1601, 80);
        m.Par(703)->SetValue(1);
        for (int i = 0; i < 5; ++i) m.model.Process();
        ASSERT_NEAR(m.Par(1010)->GetValue(), 8.0, 1e-9);
        testsupport::EventCounter wyslania;
        wyslania.Watch(m.Par(1010)->OnSent);
        c.zmiana(m);
        m.model.Process();
        for (const Wynik& w : c.wyniki) {
            SCOPED_TRACE(w.numer);
            EXPECT_NEAR(m.Par(w.numer)->GetValue(), w.wartosc, 1e-9);
            EXPECT_EQ(m.Par(w.numer)->IsSent(), w.wyslany);
            if (w.numer == 1010) {
                EXPECT_EQ(wyslania.count, w.wyslany ? 1 : 0);
            }
        }
    }
}

// A deviation the parameter's byte cannot hold (4.4 ms against 4.0 ms gives a hair above 10 %)
// reads back from the byte as 10 in every pass: it is set again on every tick, so that what
// is shown stays the value worked out.
TEST(CzasWtryskuBenzyny, ADeviationTheByteRoundsIsSetOnEveryTick) {
    Model11 m(6, 11, 0);
    Ustal(m, 44);
    const double wyliczona = 4.4 / 4.0 * 100.0 - 100.0;
    ASSERT_NE(wyliczona, 10.0);
    for (int i = 0; i < 3; ++i) {
        m.model.Process();
        EXPECT_EQ(m.Par(807)->GetValue(), wyliczona);
        EXPECT_TRUE(m.Par(807)->IsSent());
        EXPECT_FALSE(m.Par(1010)->IsSent()) << "4.4 ms is what 1010's bytes hold";
    }
}

}  // namespace
