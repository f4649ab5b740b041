// The generation-7 model on a line to the simulated generation-7 controller, under the manual
// clock: the whole settings read, both 3D maps filled from the live blocks and completed once
// a pass, the map and counter reads, a setting written back, and the maps cleared in the
// controller before an import's read unless reading is held.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/VZPar_template3DMap.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v7/PakietyV7.h"
#include "generations/v7/Zorv_v7.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "platform/Clock.h"
#include "support/SimulatedControllerPort.h"

namespace {

constexpr size_t kUstawienia = 339;
constexpr int kBloki = 57;  // 228 cells, four a frame

class Zorv_v7NaPorcie : public ::testing::Test {
protected:
    void SetUp() override {
        sim.SetFirmwareVersion(7, 0);
        model = std::make_shared<TZorv_v7>(port, "");
        model->InitializeOnce(nullptr);
        port->Open();
        model->Connect();
        Wyslij(PakietV2::Pak_ObszarInfoStrona0);
        // The first cycle decodes the (empty) maps, as it does on a connection.
        Tyknij();
    }
    void Tyknij() {
        clock.Advance(20);
        model->Process();
    }
    void DoKonca() {
        for (int i = 0; i < 3000 && (model->GetKolejkaGlowna()->HasWork() || model->GetKolejkaDodatkowa()->HasWork()); ++i)
            Tyknij();
        Tyknij();
    }
    void Wyslij(IdPakietu pakiet) {
        model->Pakiet(pakiet)->Send();
        DoKonca();
    }
    // One live frame, decoded, and the maps' next decode.
    void Ramka() {
        model->OdswiezDaneBiezace();
        DoKonca();
    }
    double Wartosc(int numer) {
        model->Skalar(numer)->Decode();
        return model->Skalar(numer)->GetValue();
    }
    size_t Wyslane(const std::string& nazwa) const { return static_cast<size_t>(std::count(sim.Log().begin(), sim.Log().end(), nazwa)); }

    platform::ManualClock clock;
    std::shared_ptr<testsupport::SimulatedControllerPort> port = std::make_shared<testsupport::SimulatedControllerPort>();
    testsupport::SimulatedControllerV2& sim = port->Controller();
    std::shared_ptr<TZorv_v7> model;
};

TEST_F(Zorv_v7NaPorcie, TheSettingsAreReadWholeAndASettingWrittenBack) {
    EXPECT_EQ(Wartosc(1), 7);
    EXPECT_NEAR(Wartosc(1320), 1.6, 1e-9);
    EXPECT_NEAR(Wartosc(1330), 5.0, 1e-9);
    EXPECT_EQ(Wartosc(1355), 5);
    EXPECT_EQ(model->Parametr(1381)->GetByte(11), 0x6C);
    model->Skalar(1320)->SetValue(2.0);
    DoKonca();
    EXPECT_EQ(sim.Image()[kUstawienia + 1056], 50) << "command 97 stored in the settings";
    model->Skalar(1326)->SetValue(1.0);
    DoKonca();
    EXPECT_EQ(sim.Image()[kUstawienia + 1054] & 0x02, 0x02) << "command 99";
    EXPECT_TRUE(model->IsConnected());
}

TEST_F(Zorv_v7NaPorcie, BothMapsFillFromTheLiveBlocksAndAreCompletedOnceAPass) {
    TVZPar_template3DMap* benzyna = model->MapaBenzyny3D();
    TVZPar_template3DMap* gaz = model->MapaGazu3D();
    // A whole pass before the first completion, at the second pass's start.
    for (int i = 0; i < kBloki; ++i) {
        Ramka();
        ASSERT_FALSE(gaz->IsFitted()) << "frame " << i;
    }
    for (int c = 0; c < 228; ++c) {
        ASSERT_TRUE(benzyna->IsCellValid(c)) << c;
        ASSERT_TRUE(gaz->IsCellValid(c)) << c;
        EXPECT_NEAR(benzyna->GetCellValue(c), sim.PetrolMap3D()[static_cast<size_t>(c)] * 0.1, 1e-9);
        EXPECT_NEAR(gaz->GetCellValue(c), sim.GasMap3D()[static_cast<size_t>(c)] * 0.1, 1e-9);
    }
    Ramka();  // block 0 of the second pass
    EXPECT_TRUE(benzyna->IsFitted());
    EXPECT_TRUE(gaz->IsFitted());
    const double dopasowana = gaz->GetFittedValue(100);

    // A cell the controller learns anew mid-pass changes the map at once, its completion only
    // at the next pass.
    sim.GasMap3D()[100] = 200;
    for (int i = 1; i < kBloki; ++i) Ramka();
    EXPECT_NEAR(gaz->GetCellValue(100), 20.0, 1e-9);
    EXPECT_DOUBLE_EQ(gaz->GetFittedValue(100), dopasowana);
    Ramka();
    EXPECT_TRUE(gaz->IsFitted());
    EXPECT_NE(gaz->GetFittedValue(100), dopasowana);
}

TEST_F(Zorv_v7NaPorcie, TheReadsOfCommands90To110LoadTheirParameters) {
    // Cells the controller learnt while the PC was away.
    for (size_t c = 0; c < 12; ++c) sim.PetrolMap3DLearnt()[c] = true;
    TVZPar_template3DMap* benzyna = model->MapaBenzyny3D();
    Wyslij(PakietV7::Pak_MapaBenzyny3D_Odczyt);
    EXPECT_TRUE(benzyna->IsCellValid(11));
    EXPECT_FALSE(benzyna->IsCellValid(12));
    EXPECT_NEAR(benzyna->GetCellValue(11), sim.PetrolMap3D()[11] * 0.1, 1e-9);

    sim.Image()[kUstawienia + 1011 + 42] = 0x02;
    Wyslij(PakietV7::Pak_MapaBlokadAutoAdaptacji_Odczyt);
    EXPECT_EQ(model->Skalar(1230)->GetValueAt(337), 1.0);
    Wyslij(PakietV7::Pak_CisnieniaMapyAutoAdaptacji_Odczyt);
    EXPECT_EQ(Wartosc(1362), 3);
    sim.EmergencyStarts() = 4;
    Wyslij(PakietV7::Pak_LicznikUruchomienAwaryjnych_Odczyt);
    EXPECT_EQ(Wartosc(1356), 4);
    sim.Image()[kUstawienia + 4] = 0x40;
    Wyslij(PakietV7::Pak_UstawieniaCentralki_Odczyt);
    EXPECT_EQ(model->Parametr(150)->GetByte(0), 0x40);
    EXPECT_TRUE(model->IsConnected());
}

TEST_F(Zorv_v7NaPorcie, TheMapsAreClearedInTheControllerBeforeAnImportsReadUnlessReadingIsHeld) {
    struct Case {
        const char* nazwa;
        bool wstrzymany;
        size_t kasowania;
    };
    for (const Case& c : {Case{"reading free", false, 1}, Case{"reading held", true, 0}}) {
        SCOPED_TRACE(c.nazwa);
        const size_t benzynaPrzed = Wyslane("Pak_KasujMapeBenzyny");
        const size_t gazPrzed = Wyslane("Pak_KasujMapeGazu");
        const size_t odczytyPrzed = Wyslane("Pak_OdczytUstawien");
        if (c.wstrzymany) model->GetKontroler()->UstawFlageOdczytuWstrzymana();
        model->OdczytajUstawieniaIZaczekaj();
        DoKonca();
        EXPECT_EQ(Wyslane("Pak_KasujMapeBenzyny") - benzynaPrzed, c.kasowania);
        EXPECT_EQ(Wyslane("Pak_KasujMapeGazu") - gazPrzed, c.kasowania);
        EXPECT_EQ(Wyslane("Pak_OdczytUstawien") - odczytyPrzed, c.wstrzymany ? 0u : 1u);
    }
    EXPECT_TRUE(std::none_of(sim.PetrolMap3DLearnt().begin(), sim.PetrolMap3DLearnt().end(), [](bool b) { return b; }));
}

}  // namespace
