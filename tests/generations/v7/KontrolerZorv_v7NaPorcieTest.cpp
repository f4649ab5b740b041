// The generation-7 logic against the simulated generation-7 controller under the manual clock:
// the reads every 5 s, the extended read after a settings read, the settings write with both
// 3D maps and an import that ends only once the petrol map is stored, an imported value beyond
// its range held before it is written, the emergency counter's reset and a changed turbo flag
// clearing both maps.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/SerializacjaDanych.h"
#include "core/VZPar_template3DMap.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v5/ModelOffline.h"
#include "generations/v7/KontrolerZorv_v7.h"
#include "generations/v7/PakietyV7.h"
#include "generations/v7/Zorv_v7.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "platform/Clock.h"
#include "support/RecordingDialog.h"
#include "support/SimulatedControllerPort.h"

namespace {

constexpr size_t kUstawienia = 339;
constexpr unsigned kTykMs = 20;
constexpr uint64_t kOkresMs = 5000;
// The loader's model, type and board in the image: model code 3, which has 3D adaptation.
constexpr size_t kModelWObrazie = 12 + 9;

const std::string k93 = "Pak_MapaKorekcjiOdObrotow_Odczyt";
const std::string k105 = "Pak_CisnieniaMapyAutoAdaptacji_Odczyt";

class KontrolerZorv_v7NaPorcie : public ::testing::Test {
protected:
    void SetUp() override {
        sim.SetFirmwareVersion(7, 5);
        sim.Image()[kModelWObrazie] = 3;
        sim.Image()[kModelWObrazie + 1] = 0;
        sim.Image()[kModelWObrazie + 2] = 0;
        model = std::make_shared<TZorv_v7>(port, "");
        model->InitializeOnce(nullptr);
        logika = model->GetKontrolerV7();
        port->Open();
        model->Connect();
        Wyslij(PakietV2::Pak_ObszarInfoStrona0);
        ASSERT_EQ(logika->PobierzKodModelu(), 3);
    }
    void Tyknij() {
        clock.Advance(kTykMs);
        model->Process();
    }
    // A tick as the application gives it while connected: the live data asked for again, which
    // also keeps the link from timing out.
    void TyknijNaZywo() {
        model->OdswiezDaneBiezace();
        Tyknij();
    }
    void DoKonca() {
        for (int i = 0; i < 3000 && (model->GetKolejkaGlowna()->HasWork() || model->GetKolejkaDodatkowa()->HasWork());
             ++i)
            Tyknij();
        Tyknij();
    }
    void Wyslij(IdPakietu pakiet) {
        model->Pakiet(pakiet)->Send();
        DoKonca();
    }
    // The requests from the log's mark on, of the given names only.
    std::vector<std::string> Wyslane(size_t od, const std::vector<std::string>& nazwy) const {
        std::vector<std::string> wynik;
        for (size_t i = od; i < sim.Log().size(); ++i)
            for (const std::string& n : nazwy)
                if (sim.Log()[i] == n) wynik.push_back(n);
        return wynik;
    }

    platform::ManualClock clock;
    std::shared_ptr<testsupport::SimulatedControllerPort> port =
        std::make_shared<testsupport::SimulatedControllerPort>();
    testsupport::SimulatedControllerV2& sim = port->Controller();
    std::shared_ptr<TZorv_v7> model;
    TKontrolerZorv_v7* logika = nullptr;
};

TEST_F(KontrolerZorv_v7NaPorcie, TheSettingsReadIsFollowedByTheExtendedRead) {
    const size_t znacznik = sim.Log().size();
    sim.EmergencyStarts() = 3;
    Wyslij(PakietV2::Pak_OdczytUstawien);
    const std::vector<std::string> oczekiwane = {"Pak_OdczytUstawien", "Pak_LicznikUruchomienAwaryjnych_Odczyt",
                                                 "Pak_MapaGazu3D_Odczyt", "Pak_MapaBenzyny3D_Odczyt", k105};
    EXPECT_EQ(Wyslane(znacznik, oczekiwane), oczekiwane);
    model->Skalar(1356)->Decode();
    EXPECT_EQ(model->Skalar(1356)->GetValue(), 3);
}

TEST_F(KontrolerZorv_v7NaPorcie, TheCyclicReadsGoOutEvery5Seconds) {
    struct Case {
        const char* name;
        double adaptacja3D;
        std::vector<std::string> odczyty;  // over four periods
    };
    const std::vector<Case> cases = {
        {"3D adaptation off: the pressure limits", 0, {k105, k105, k105, k105}},
        {"3D adaptation on: the correction map and the limits in turn", 1, {k93, k105, k93, k105}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model->Skalar(1232)->SetValue(c.adaptacja3D);
        DoKonca();
        // From one cyclic read to the next.
        const size_t przed = sim.Log().size();
        for (int i = 0; i < 300 && Wyslane(przed, {k93, k105}).empty(); ++i) TyknijNaZywo();
        ASSERT_FALSE(Wyslane(przed, {k93, k105}).empty());
        if (c.adaptacja3D == 1.0 && Wyslane(przed, {k93, k105}).back() == k93) {
            // Line the periods up on a correction-map read.
            const size_t jeszcze = sim.Log().size();
            for (int i = 0; i < 300 && Wyslane(jeszcze, {k93, k105}).empty(); ++i) TyknijNaZywo();
        }
        const size_t znacznik = sim.Log().size();
        std::vector<uint64_t> chwile;
        size_t widziane = 0;
        const uint64_t start = clock.Now();
        while (clock.Now() - start < 4 * kOkresMs + kOkresMs / 2) {
            TyknijNaZywo();
            const size_t teraz = Wyslane(znacznik, {k93, k105}).size();
            if (teraz != widziane) chwile.push_back(clock.Now() - start);
            widziane = teraz;
        }
        EXPECT_EQ(Wyslane(znacznik, {k93, k105}), c.odczyty);
        ASSERT_EQ(chwile.size(), 4u);
        for (size_t i = 1; i < chwile.size(); ++i)
            EXPECT_NEAR(double(chwile[i] - chwile[i - 1]), double(kOkresMs), 2.0 * kTykMs) << i;
        EXPECT_TRUE(model->IsConnected());
    }
}

TEST_F(KontrolerZorv_v7NaPorcie, NoCyclicReadWithoutTheController) {
    model->Disconnect();
    const size_t znacznik = sim.Log().size();
    for (uint64_t t = 0; t < 3 * kOkresMs; t += kTykMs) TyknijNaZywo();
    EXPECT_TRUE(Wyslane(znacznik, {k93, k105}).empty());
}

TEST_F(KontrolerZorv_v7NaPorcie, SwitchingOn3DAdaptationReadsTheCorrectionMapAndTellsTheListeners) {
    struct Sluchacz {
        int wlaczenia = 0;
        void Wlaczono() { ++wlaczenia; }
    } sluchacz;
    logika->OnWlaczenieAdaptacji3D.Add(&sluchacz, &Sluchacz::Wlaczono);
    const size_t znacznik = sim.Log().size();
    model->Skalar(1232)->SetValue(1.0);
    DoKonca();
    EXPECT_EQ(sluchacz.wlaczenia, 1);
    EXPECT_EQ(Wyslane(znacznik, {k93}).size(), 1u);
    model->Skalar(1232)->SetValue(0.0);
    DoKonca();
    EXPECT_EQ(sluchacz.wlaczenia, 1);
}

// The order in which the settings write's packets succeed, and when the import ends.
struct Przebieg {
    std::vector<std::string> kolejnosc;
    void Ustawienia() { kolejnosc.push_back("26"); }
    void Gaz() { kolejnosc.push_back("92"); }
    void Benzyna() { kolejnosc.push_back("91"); }
    void Zapisane() { kolejnosc.push_back("stored"); }
};

TEST_F(KontrolerZorv_v7NaPorcie, TheSettingsWriteCarriesBothMapsInOrder) {
    const size_t znacznik = sim.Log().size();
    logika->ZapiszUstawieniaWSterowniku();
    DoKonca();
    EXPECT_EQ(Wyslane(znacznik, {"Pak_ZapiszUstawienia", "Pak_MapaGazu3D_Zapis", "Pak_MapaBenzyny3D_Zapis"}),
              (std::vector<std::string>{"Pak_ZapiszUstawienia", "Pak_MapaGazu3D_Zapis", "Pak_MapaBenzyny3D_Zapis"}));
}

TEST_F(KontrolerZorv_v7NaPorcie, AnImportEndsWhenThePetrolMapIsStored) {
    TSerializacjaDanych plik;
    logika->ZapiszUstawienia(&plik);
    plik.SetPosition(0);

    Przebieg przebieg;
    model->Pakiet(PakietV2::Pak_ZapiszUstawienia)->OnSuccess.Add(&przebieg, &Przebieg::Ustawienia);
    model->Pakiet(PakietV7::Pak_MapaGazu3D_Zapis)->OnSuccess.Add(&przebieg, &Przebieg::Gaz);
    model->Pakiet(PakietV7::Pak_MapaBenzyny3D_Zapis)->OnSuccess.Add(&przebieg, &Przebieg::Benzyna);
    logika->OnUstawieniaZapisane.Add(&przebieg, &Przebieg::Zapisane);

    testsupport::ScopedRecordingDialog dialog;
    TInfoOFirmware id;
    ASSERT_EQ(logika->WczytajUstawienia(&plik, &id), 0);
    EXPECT_TRUE(logika->CzyOczekiwanieNaZapisUstawien());
    DoKonca();
    EXPECT_EQ(przebieg.kolejnosc, (std::vector<std::string>{"26", "92", "91", "stored"}));
    EXPECT_FALSE(logika->CzyOczekiwanieNaZapisUstawien());
    EXPECT_TRUE(dialog.Shown().empty());

    // A later settings write ends no import.
    logika->ZapiszUstawieniaWSterowniku();
    DoKonca();
    EXPECT_EQ(przebieg.kolejnosc.back(), "91");
}

TEST_F(KontrolerZorv_v7NaPorcie, AnImportedValueBeyondItsRangeIsWrittenHeldToIt) {
    // A file of a controller of the same model whose bytes are beyond what this one takes.
    TSerializacjaDanych plik;
    {
        // Its own clock serves while it lives: gone before this test's clock runs again.
        testsupport::ModelOffline<TZorv_v7, TKontrolerZorv_v7> zrodlo(3, 7, 5);
        zrodlo.model.Parametr(1334)->SetByte(0, 200);  // 200 camshaft pulses, at most 16
        zrodlo.model.Parametr(1324)->SetByte(0, 30);   // 3000 rpm, at most 2500
        zrodlo.logika->ZapiszUstawienia(&plik);
    }
    plik.SetPosition(0);

    TInfoOFirmware id;
    logika->WymusImportUstawien();
    ASSERT_EQ(logika->WczytajUstawienia(&plik, &id), 0);
    DoKonca();
    EXPECT_EQ(sim.Image()[kUstawienia + 1060], 16) << "1334";
    EXPECT_EQ(sim.Image()[kUstawienia + 1057], 25) << "1324";
}

TEST_F(KontrolerZorv_v7NaPorcie, TheEmergencyCounterFollowsItsReset) {
    sim.EmergencyStarts() = 4;
    Wyslij(PakietV7::Pak_LicznikUruchomienAwaryjnych_Odczyt);
    model->Skalar(1356)->Decode();
    ASSERT_EQ(model->Skalar(1356)->GetValue(), 4);
    Wyslij(PakietV7::Pak_Sterownik_MaxNofStartsInAwaria_Kod1);
    model->Skalar(1356)->Decode();
    EXPECT_EQ(model->Skalar(1356)->GetValue(), 0);
}

TEST_F(KontrolerZorv_v7NaPorcie, AChangedTurboFlagClearsBothMaps) {
    struct Case {
        const char* name;
        double turbo;
        size_t kasowania;
        double poczatekX;
    };
    const std::vector<Case> cases = {
        {"0 to 1", 1, 1, 20},
        {"1 again", 1, 0, 20},
        {"1 to 0", 0, 1, 10},
    };
    unsigned char czas = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Another map than the one read before: the read decodes it anew.
        sim.PetrolMap3D()[0] = ++czas;
        for (size_t k = 0; k < 12; ++k) sim.PetrolMap3DLearnt()[k] = true;
        Wyslij(PakietV7::Pak_MapaBenzyny3D_Odczyt);
        ASSERT_TRUE(model->MapaBenzyny3D()->IsCellValid(0));
        const size_t znacznik = sim.Log().size();
        model->Skalar(173)->SetValue(c.turbo);
        DoKonca();
        EXPECT_EQ(Wyslane(znacznik, {"Pak_KasujMapeBenzyny"}).size(), c.kasowania);
        EXPECT_EQ(Wyslane(znacznik, {"Pak_KasujMapeGazu"}).size(), c.kasowania);
        EXPECT_EQ(model->MapaBenzyny3D()->IsCellValid(0), c.kasowania == 0) << "the program's copy";
        EXPECT_EQ(model->MapaBenzyny3D()->GetOriginX(), c.poczatekX);
        EXPECT_EQ(model->MapaGazu3D()->GetOriginX(), c.poczatekX);
    }
}

}  // namespace
