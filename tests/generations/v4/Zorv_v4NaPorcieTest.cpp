// The generation-4 model on a line to the simulated generation-4 controller: the whole
// information area read and decoded, a setting written back, the OBD adapter's identification.

#include <gtest/gtest.h>

#include <memory>

#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v4/PakietyV4.h"
#include "generations/v4/Zorv_v4.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "platform/Clock.h"
#include "support/EventCounter.h"
#include "support/SimulatedControllerPort.h"

namespace {

using TRola = TPakietyAdapteraOBD::TRola;

class Zorv_v4NaPorcie : public ::testing::Test {
protected:
    void SetUp() override {
        // The simulated controller reports version 4.2; parameter 41 later reads its major part,
        // 4.
        port->Controller().SetFirmwareVersion(4, 2);
        model = std::make_shared<TZorv_v4>(port, "");
        model->InitializeOnce(nullptr);
        port->Open();
        model->Connect();
    }
    // Advances the clock 20 ms per Process until the main queue has no work, for at most 3000
    // ticks, then runs one more. Only the main queue is watched here.
    void DoKonca() {
        for (int i = 0; i < 3000 && model->GetKolejkaGlowna()->HasWork(); ++i) {
            clock.Advance(20);
            model->Process();
        }
        clock.Advance(20);
        model->Process();
    }
    double Wartosc(int numer) {
        model->Skalar(numer)->Decode();
        return model->Skalar(numer)->GetValue();
    }

    platform::ManualClock clock;
    std::shared_ptr<testsupport::SimulatedControllerPort> port = std::make_shared<testsupport::SimulatedControllerPort>();
    std::shared_ptr<TZorv_v4> model;
};

TEST_F(Zorv_v4NaPorcie, TheInformationAreaIsReadWholeAndASettingWrittenBack) {
    // The information area puts the settings at offset 339, so settings byte 940 is 710. Seeding
    // it with 77 shows that the read decodes the controller's image.
    port->Controller().Image()[339 + 940] = 77;  // 710, maximum load on gas
    model->Pakiet(PakietV2::Pak_ObszarInfoStrona0)->Send();
    DoKonca();
    EXPECT_EQ(Wartosc(41), 4);
    EXPECT_EQ(Wartosc(710), 77);

    // Setting the scalar is enough to queue the write. DoKonca sends it, and the simulated
    // controller stores the value at the same offset.
    model->Skalar(710)->SetValue(64);
    DoKonca();
    EXPECT_EQ(port->Controller().Image()[339 + 940], 64) << "command 73 stored in the settings";
    EXPECT_TRUE(model->IsConnected());
}

TEST_F(Zorv_v4NaPorcie, TheAdaptersIdentificationGivesItsVersionsAndZerosWhenItFails) {
    model->PakietAdaptera(TRola::Identyfikacja)->Send();
    DoKonca();
    EXPECT_EQ(Wartosc(2110), 1);
    EXPECT_EQ(Wartosc(2111), 5);
    EXPECT_EQ(Wartosc(2112), 2);

    // A silent controller answers nothing, and the failed identification resets all three versions
    // to 0.
    port->Controller().SetSilent(true);
    model->PakietAdaptera(TRola::Identyfikacja)->Send();
    DoKonca();
    EXPECT_EQ(Wartosc(2110), 0);
    EXPECT_EQ(Wartosc(2111), 0);
    EXPECT_EQ(Wartosc(2112), 0);
}

TEST_F(Zorv_v4NaPorcie, AnIdentificationHandledWithNoAdapterPacketUnderWayChangesNothing) {
    model->PakietAdaptera(TRola::Identyfikacja)->Send();
    DoKonca();
    // Called with no adapter packet in flight, the handler must leave the decoded versions as they
    // were.
    model->PrzetworzOdpowiedzAdapteraOBD();
    EXPECT_EQ(Wartosc(2111), 5);
}

TEST_F(Zorv_v4NaPorcie, AnAdapterThatNeverAnswersKeepsTheLinkAndAControllerThatStopsLosesIt) {
    testsupport::EventCounter utraty;
    utraty.Watch(model->GetKontroler()->OnUtrataPolaczenia);
    model->Pakiet(PakietV2::Pak_ObszarInfoStrona0)->Send();
    DoKonca();
    // With the adapter absent, every adapter role fails, yet no loss is counted and the link stays
    // up.
    port->Controller().ObdAdapter().SetPresent(false);
    for (TRola rola : {TRola::Obecnosc, TRola::Identyfikacja, TRola::UsterkiZapisane}) {
        SCOPED_TRACE(static_cast<int>(rola));
        model->PakietAdaptera(rola)->Send();
        DoKonca();
        EXPECT_FALSE(model->PakietAdaptera(rola)->WasSuccessful());
        EXPECT_EQ(utraty.count, 0);
        EXPECT_TRUE(model->IsConnected());
    }
    // Only when the controller itself stops answering does a single loss event fire and the model
    // disconnect.
    port->Controller().SetSilent(true);
    model->Pakiet(PakietV2::Pak_OdczytUstawien)->Send();
    DoKonca();
    EXPECT_EQ(utraty.count, 1);
    EXPECT_FALSE(model->IsConnected());
}

}  // namespace
