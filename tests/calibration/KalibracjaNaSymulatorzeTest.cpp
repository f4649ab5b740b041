// The whole script against the simulated generation-8 controller under the manual clock: the
// controller's live values scripted for an engine at idle, the steps ticked every 150 ms as the
// view ticks them, the calibration's packets checked byte for byte in the order they went out.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "StanowiskoKalibracji.h"
#include "calibration/IKZakonczenieKalibracji.h"
#include "calibration/SkryptKalibracji.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v8/Zorv_v8.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "maps/LibLinia.h"
#include "platform/Clock.h"
#include "support/Hex.h"
#include "support/RecordingDialog.h"
#include "support/ScopedLang.h"
#include "support/SimulatedControllerPort.h"

namespace {

using testsupport::Bytes;
using testsupport::ToHex;
using testsupport::SimulatedControllerV2;

// Live frame bytes (the first 56 are laid out as in generation 2).
constexpr size_t kStan = 1;          // 0x04 engine running, 0x01 ignition
constexpr size_t kBledySterownika = 2;  // 0x20 controller error; 0x01 the valve, which the PC sets
constexpr size_t kCzasBenzyny = 6;   // 2 bytes, low first, 0.1 ms
constexpr size_t kObroty = 38;       // hundreds, then units
constexpr size_t kCisnienieGazu = 40;  // 2 bytes, high first, 0.01 bar
constexpr size_t kCisnienieKolektora = 42;
constexpr size_t kTempReduktora = 44;
constexpr size_t kTempGazu = 45;
constexpr size_t kBledy = 46;        // 46 to 48, a set bit is no error
constexpr size_t kMnoznikAktualny = 55;  // 0.01
constexpr size_t kTypWtryskiwacza = 24;  // settings byte

struct Silnik {
    int obroty = 800;
    int czasBenzyny = 35;      // 3.5 ms
    int cisnienieGazu = 150;   // 1.5 bar
    int cisnienieKolektora = 35;
    int tempReduktora = 60;
    int tempGazu = 20;
    int mnoznik = 115;         // what the controller arrives at on gas
};

class KalibracjaNaSymulatorze : public testing::Test {
protected:
    void SetUp() override {
        sim.SetFirmwareVersion(8, 0);
        sim.SetLiveScript([this](SimulatedControllerV2&, Bytes& live) {
            live[kStan] = silnik.obroty > 0 ? 0x05 : 0x01;
            live[kBledySterownika] &= static_cast<unsigned char>(~0x20);
            live[kCzasBenzyny] = static_cast<unsigned char>(silnik.czasBenzyny);
            live[kCzasBenzyny + 1] = 0;
            live[kObroty] = static_cast<unsigned char>(silnik.obroty / 100);
            live[kObroty + 1] = static_cast<unsigned char>(silnik.obroty % 100);
            live[kCisnienieGazu] = static_cast<unsigned char>(silnik.cisnienieGazu >> 8);
            live[kCisnienieGazu + 1] = static_cast<unsigned char>(silnik.cisnienieGazu);
            live[kCisnienieKolektora] = static_cast<unsigned char>(silnik.cisnienieKolektora >> 8);
            live[kCisnienieKolektora + 1] = static_cast<unsigned char>(silnik.cisnienieKolektora);
            live[kTempReduktora] = static_cast<unsigned char>(silnik.tempReduktora);
            live[kTempGazu] = static_cast<unsigned char>(silnik.tempGazu);
            live[kBledy] = 0xFF;
            live[kBledy + 1] = 0xFF;
            live[kBledy + 2] = 0xFF;
            live[kMnoznikAktualny] = static_cast<unsigned char>(silnik.mnoznik);
        });
        model = std::make_shared<TZorv_v8>(port, "");
        model->InitializeOnce(nullptr);
        port->Open();
        model->Connect();
        model->Pakiet(PakietV2::Pak_ObszarInfoStrona0)->Send();
        for (int i = 0; i < 40; ++i) Tyknij(i % 3 == 0);
        for (auto& p : punkty) {
            p.SetLineSource(&linia);
            p.SetDefaultPosition(-1, -1);
            linia.AddPoint(&p);
        }
        linia.SetResolutionX(256, 0, 25.5);
        linia.SetResolutionY(256, 0, 2.55);
        punkty[0].PlaceAtX(0);
        punkty[1].PlaceAtX(25.5);
    }
    // 50 ms of the program: the model's processing, and every third time a live read and a
    // tick of the steps (150 ms).
    void Tyknij(bool krokKalibracji) {
        clock.Advance(50);
        model->Process();
        if (!krokKalibracji) return;
        model->OdswiezDaneBiezace();
        if (przebieg) przebieg->lista.Przetwarzaj();
    }
    void Uruchom(bool grupyCylindrow) {
        przebieg = std::make_unique<kalibracjatest::Przebieg>(model);
        OpcjeSkryptuKalibracji opcje;
        opcje.kolorNormalny = 0;
        opcje.grupyCylindrow = grupyCylindrow;
        opcje.mnoznikStaly = true;
        opcje.mnoznik = 1.0;
        for (auto& p : punkty) opcje.punktyMnoznika.push_back(&p);
        ZbudujSkryptKalibracji(przebieg->lista, opcje);
    }
    // Seconds until the list is finished (at most the limit).
    double DoKonca(double limit = 600) {
        int i = 0;
        for (; i < limit * 20 && !przebieg->lista.CzyZakonczona(); ++i) Tyknij(i % 3 == 0);
        for (int j = 0; j < 40; ++j) Tyknij(j % 3 == 0);  // the queue empties
        return i / 20.0;
    }
    void CalyPrzebieg(bool grupy, int kroki, int typWtryskiwacza, std::vector<double> punktyKrzywej);
    std::vector<std::string> Zadania() const {
        std::vector<std::string> z;
        for (const Bytes& b : sim.CalibrationRequests()) z.push_back(ToHex(b));
        return z;
    }

    platform::ManualClock clock;
    testsupport::ScopedLang lang{{}};
    testsupport::ScopedRecordingDialog okno;
    std::shared_ptr<testsupport::SimulatedControllerPort> port = std::make_shared<testsupport::SimulatedControllerPort>();
    SimulatedControllerV2& sim = port->Controller();
    std::shared_ptr<TZorv_v8> model;
    Silnik silnik;
    TLibLinia linia;
    std::array<TLibPunktNaLinii, 12> punkty;
    std::unique_ptr<kalibracjatest::Przebieg> przebieg;
};

void KalibracjaNaSymulatorze::CalyPrzebieg(bool grupy, int kroki, int typWtryskiwacza, std::vector<double> punktyKrzywej) {
    sim.Settings()[kTypWtryskiwacza] = static_cast<unsigned char>(typWtryskiwacza);
    model->Pakiet(PakietV2::Pak_ObszarInfoStrona0)->Send();
    for (int i = 0; i < 40; ++i) Tyknij(i % 3 == 0);
    ASSERT_EQ(model->Skalar(112)->GetValue(), typWtryskiwacza);
    Uruchom(grupy);
    ASSERT_EQ(przebieg->lista.PobierzIlosc(), kroki);
    const double sekundy = DoKonca();
    EXPECT_TRUE(przebieg->lista.CzyZakonczona());
    EXPECT_EQ(przebieg->przerwania, 0);
    EXPECT_EQ(przebieg->lista.PobierzIndeks(), kroki - 1);
    EXPECT_NE(dynamic_cast<TIKZakonczenieKalibracji*>(przebieg->lista.PobierzBiezaca()), nullptr);
    EXPECT_GT(sekundy, 60);
    EXPECT_FALSE(sim.IsCalibrating());
    // Start; petrol time 3.5 ms, hysteresis 0.1 ms, multiplier 1.00; working pressure 1.5,
    // time 3.5, the controller's multiplier 1.15, gas at 20, minimum pressure 0.9, manifold 0.35.
    EXPECT_EQ(Zadania(), (std::vector<std::string>{"F0 25 15", "F0 19 23 01 64 91", "F0 02 96 23 73 14 5A 23 AF"}));
    // The lock map is read again after the end of calibration (the logic also reads it on its own).
    const auto koniec = std::find(sim.Log().rbegin(), sim.Log().rend(), "Pak_KoniecKalibracji");
    ASSERT_NE(koniec, sim.Log().rend());
    EXPECT_NE(std::find(sim.Log().rbegin(), koniec, "Pak_MapaBlokadAutoAdaptacji_Odczyt"), koniec);
    // So is the lambda probe's threshold, which calibration may have changed.
    EXPECT_NE(std::find(sim.Log().rbegin(), koniec, "Pak_QIV2_ProgNapieciowySondyLambda_Odczyt"), koniec);
    ASSERT_FALSE(okno.Shown().empty());
    EXPECT_EQ(okno.Shown().back().text, "202_19");
    // Through the calibrated multiplier at the calibrated time, whichever curve it is.
    EXPECT_NEAR(linia.GetValueAtX(3.5), 1.15, 2 * linia.GetDY());
    std::vector<double> x;
    for (auto& p : punkty) x.push_back(p.IsActive() ? std::round(p.GetX() * 10) / 10 : -1);
    EXPECT_EQ(x, punktyKrzywej);
}

// Type 0 has no characteristic: the default curve around 3.5 ms.
TEST_F(KalibracjaNaSymulatorze, SkryptBezGrupCylindrowDochodziDoKonca) {
    CalyPrzebieg(false, 15, 0, {0, 25.5, 3.5, 4.7, 7.0, 9.3, 11.6, -1, -1, -1, -1, -1});
}

// Type 11 has generation 8's characteristic of nine points; the tenth marks the calibrated time.
TEST_F(KalibracjaNaSymulatorze, SkryptZGrupamiCylindrowDochodziDoKonca) {
    CalyPrzebieg(true, 17, 11, {0, 25.5, 2.4, 3.2, 4.8, 5.9, 8.2, 10.6, 15, 3.5, -1, -1});
}

TEST_F(KalibracjaNaSymulatorze, ZgasniecieSilnikaPrzerywa) {
    Uruchom(false);
    for (int i = 0; i < 20 * 20; ++i) Tyknij(i % 3 == 0);  // 20 s: into the waits
    ASSERT_EQ(przebieg->przerwania, 0);
    ASSERT_TRUE(sim.IsCalibrating());
    silnik.obroty = 0;
    DoKonca(10);
    EXPECT_TRUE(przebieg->lista.CzyZakonczona());
    EXPECT_EQ(przebieg->przerwania, 1);
    EXPECT_TRUE(przebieg->WKrokuPrzerwania());
    EXPECT_FALSE(sim.IsCalibrating());
    EXPECT_EQ(Zadania(), (std::vector<std::string>{"F0 25 15", "F0 05 00 F5"}));
    EXPECT_EQ(model->Skalar(1310)->GetValue(), 0.0) << "back on petrol";
}

}  // namespace
