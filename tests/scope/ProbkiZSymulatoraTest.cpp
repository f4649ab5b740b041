// The hub on the generation-2 model against the simulated controller, under the manual clock:
// samples of the live data recorded and saved, and the file read back with the same values.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ScopeTestKit.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/Zorv_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "platform/Clock.h"
#include "scope/CzytnikPlikuOscyloskopu.h"
#include "scope/GuiOscyloskop.h"
#include "support/SimulatedControllerPort.h"

namespace {

// Connects a generation-2 model to the simulated controller through its port. Each test binds the
// hub to the model, and ZestawPlikow supplies the temporary folder for the saved file.
class HubNaSymulatorze : public ::testing::Test, protected scopetest::ZestawPlikow {
protected:
    // The image bytes are set before the port opens, and the first live-data byte gets the image's
    // start code. Connect must return 0, and confirming the main queue ends the setup.
    void SetUp() override {
        auto& obraz = port->Controller().Image();
        obraz[0] = 2;
        obraz[9] = 3, obraz[10] = 0, obraz[11] = 1;
        obraz[21] = 3, obraz[22] = 0, obraz[23] = 1, obraz[24] = 4;
        port->Controller().LiveData()[0] = obraz[testsupport::SimulatedControllerV2::kStartCodePos];
        port->Open();
        model->InitializeOnce(nullptr);
        ASSERT_EQ(model->Connect(), 0);
        model->GetKolejkaGlowna()->Confirm();
    }

    // Steps the model one manual-clock unit at a time until it is not busy and the second queue
    // has no work, for at most 20000 steps. It then processes once more.
    void DoBezczynnosci() {
        for (int i = 0; i < 20000; ++i) {
            if (!model->IsBusy() && !model->GetKolejkaDodatkowa()->HasWork()) break;
            model->Process();
            clock.Advance(1);
        }
        model->Process();
    }

    double Obroty() {
        TAVirtualZorvScalarParam* p = nullptr;
        EXPECT_TRUE(model->GetScalarParam(1030, &p));
        return p ? p->GetValue() : -1;
    }

    platform::ManualClock clock;
    std::shared_ptr<testsupport::SimulatedControllerPort> port = std::make_shared<testsupport::SimulatedControllerPort>();
    std::shared_ptr<TZorv_v2> model = std::make_shared<TZorv_v2>(port, "");
    TGuiOscyloskop hub;
};

TEST_F(HubNaSymulatorze, LiveSamplesAreSavedAndReadBackWithTheSameValues) {
    hub.SetVirtualZorv(model);
    hub.Start();
    std::vector<double> obroty;
    // Each pass writes a high byte and 0xE8 into live-data bytes 38 and 39. The first pass is
    // expected to read back as 3 * 100 + 0xE8 = 532.
    for (unsigned char wysoki : {0x03, 0x05, 0x07, 0x02}) {
        auto& dane = port->Controller().LiveData();
        dane[38] = wysoki, dane[39] = 0xE8;
        ASSERT_TRUE(model->OdswiezDaneBiezace());
        DoBezczynnosci();
        obroty.push_back(Obroty());
        ASSERT_TRUE(hub.DodajProbke());
    }
    EXPECT_EQ(obroty.front(), 3 * 100 + 0xE8) << "the live data arrived";
    EXPECT_EQ(hub.Opiekun(EKanal::K7).Seria()->Liczba(), 4);

    const std::string plik = katalog.File("live.osc");
    ASSERT_TRUE(hub.ZapiszPlik(plik));
    EXPECT_EQ(hub.Opiekun(EKanal::K7).Seria()->Liczba(), 0) << "saving clears the chart";

    TCzytnikPlikuOscyloskopu czytnik;
    ASSERT_TRUE(czytnik.OtworzPlik(plik));
    TStrukturaPlikuOscyloskopu* s = czytnik.PobierzStrukture();
    ASSERT_EQ(s->LiczbaProbek(), 4u);
    ASSERT_NE(s->Kanal(1030), nullptr);
    // The file's channel 1030 must hold the four values the model reported, in the same order.
    EXPECT_EQ(*s->Kanal(1030), obroty);
}

// The K7 keeper takes its min, max and step from the model's parameter 1030.
TEST_F(HubNaSymulatorze, AKeeperOnAModelParameterTakesItsRange) {
    hub.SetVirtualZorv(model);
    TAVirtualZorvScalarParam* p = nullptr;
    ASSERT_TRUE(model->GetScalarParam(1030, &p));
    auto* skalarny = dynamic_cast<TVirtualZorvScalarParam*>(p);
    ASSERT_NE(skalarny, nullptr);
    TOpiekunWykresu& rpm = hub.Opiekun(EKanal::K7);
    EXPECT_EQ(rpm.PobierzMin(), skalarny->GetMin());
    EXPECT_EQ(rpm.PobierzMax(), skalarny->GetMax());
    EXPECT_EQ(rpm.PobierzKrok(), skalarny->GetStep());
}

}  // namespace
