// The generation-2 model against the simulated controller, under the manual clock: the
// read-out of the memory image, the live data, a user's edit to the controller and back, and
// what a bad line does to an edit and to the waiting reads.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/VirtualZorvHardParameter.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/UkladyOdpowiedziV2.h"
#include "generations/v2/Zorv_v2.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "platform/Clock.h"
#include "support/EventCounter.h"
#include "support/Hex.h"
#include "support/SimulatedControllerPort.h"

using testsupport::Bytes;
using testsupport::Hex;
using testsupport::ToHex;

namespace {

constexpr size_t kUstawienia = testsupport::SimulatedControllerV2::kInfoAreaSize;

class ModelNaSymulatorze : public ::testing::Test {
protected:
    void SetUp() override {
        // A BN-300 with a 4-cylinder build, and every other byte telling its place apart.
        auto& obraz = sim().Image();
        for (size_t i = 0; i < obraz.size(); ++i) obraz[i] = static_cast<unsigned char>(i * 37 + 11);
        obraz[0] = 2;                                           // generation
        obraz[9] = 3, obraz[10] = 0, obraz[11] = 1;             // firmware: model, type, board
        obraz[21] = 3, obraz[22] = 0, obraz[23] = 1, obraz[24] = 4;  // loader: the same, 4 cylinders
        // Codes the value lists know, so that no default is written back on decoding.
        obraz[kUstawienia + 0] = 0;   // 101 cylinders per coil
        obraz[kUstawienia + 1] = 3;   // 102 four cylinders
        for (size_t i : {9u, 10u}) obraz[kUstawienia + i] = 2;  // 161, 162 sensor types
        for (size_t i : {11u, 12u}) obraz[kUstawienia + i] = 4; // 163, 164 pressure sensors
        obraz[kUstawienia + 24] = 1;  // 112 injector type
        obraz[kUstawienia + 306] = 1; // 120 lambda sensor
        // Working pressure 2.00 bar: the minimum pressures the tests set stay below it.
        obraz[kUstawienia + 15] = 200;
        // The live data repeat the controller's start code, or the link counts as lost.
        sim().LiveData()[0] = obraz[testsupport::SimulatedControllerV2::kStartCodePos];

        port->Open();
        model.InitializeOnce(nullptr);
        ASSERT_EQ(model.Connect(), 0);
        // The controller logic grants the confirmation that settings writes ask for.
        model.GetKolejkaGlowna()->Confirm();
    }

    testsupport::SimulatedControllerV2& sim() { return port->Controller(); }

    // The application's ticks until both queues are idle.
    void DoBezczynnosci() {
        for (int i = 0; i < 20000; ++i) {
            if (!model.IsBusy() && !model.GetKolejkaDodatkowa()->HasWork()) break;
            model.Process();
            clock.Advance(1);
        }
        model.Process();
        ASSERT_FALSE(model.IsBusy());
    }

    void Wczytaj() {
        ASSERT_TRUE(model.OdczytajObszarInfoIZaczekaj());
        DoBezczynnosci();
        port->TakeWritten();
    }

    TAVirtualZorvScalarParam* Skalar(int numer) {
        TAVirtualZorvScalarParam* p = nullptr;
        EXPECT_TRUE(model.GetScalarParam(numer, &p)) << numer;
        return p;
    }

    platform::ManualClock clock;
    std::shared_ptr<testsupport::SimulatedControllerPort> port = std::make_shared<testsupport::SimulatedControllerPort>();
    TZorv_v2 model{port, ""};
};

TEST_F(ModelNaSymulatorze, AFullReadOutDecodesTheMemoryImageIntoTheParameters) {
    ASSERT_TRUE(model.OdczytajObszarInfoIZaczekaj());
    EXPECT_EQ(ToHex(port->Written().front()), "F0 0C 00 FC");
    const auto& obraz = sim().Image();
    int porownane = 0, pominiete = 0;
    for (const PoleOdpowiedziV2& pole : UkladObrazuPamieciV2()) {
        TVirtualZorvHardParameter* p =
            pole.obiekt == ObiektV2::Licznik ? model.Licznik(pole.numer) : model.Parametr(pole.numer);
        ASSERT_NE(p, nullptr) << pole.numer;
        // A rule of the controller logic may have started an edit of its own meanwhile.
        if (p->IsBackupHeld()) {
            ++pominiete;
            continue;
        }
        const size_t offset = static_cast<size_t>(OffsetPolaV2(pole));
        for (int i = 0; i < pole.ile; ++i) {
            const unsigned char oczekiwany = pole.rodzaj == PoleV2::Bit
                                                 ? TVirtualZorvHardParameter::BitOfFlags(obraz[offset], pole.maska)
                                                 : obraz[offset + static_cast<size_t>(i)];
            const unsigned char jest = pole.rodzaj == PoleV2::Bit ? p->GetBit(pole.indeks) : p->GetByte(pole.indeks + i);
            ASSERT_EQ(jest, oczekiwany) << "parameter " << pole.numer << " at answer byte " << offset + i;
            ++porownane;
        }
    }
    EXPECT_LE(pominiete, 2);
    EXPECT_GT(porownane, 900);
    // The values follow in the same wait.
    EXPECT_EQ(Skalar(41)->GetValue(), 2.0);
    EXPECT_EQ(Skalar(102)->GetValue(), 4.0);

    // The settings read brings the same image again.
    EXPECT_TRUE(model.OdczytajUstawieniaIZaczekaj());
    EXPECT_EQ(sim().Log().back(), "Pak_OdczytUstawien");
}

TEST_F(ModelNaSymulatorze, LiveDataArriveOnTheSecondQueueAndOnTheMainQueue) {
    Wczytaj();
    auto& dane = sim().LiveData();
    dane[38] = 0x03, dane[39] = 0xE8;
    ASSERT_TRUE(model.OdswiezDaneBiezace());
    DoBezczynnosci();
    EXPECT_EQ(ToHex(port->TakeWritten()), "F0 01 01 F2");
    EXPECT_EQ(Skalar(1030)->GetValue(), 3 * 100 + 0xE8);

    dane[38] = 0x05;
    model.Pakiet(PakietV2::Pak_DaneBiezaceKolejkaGlowna)->Send();
    DoBezczynnosci();
    EXPECT_EQ(ToHex(port->TakeWritten()), "F0 01 01 F2");
    EXPECT_EQ(Skalar(1030)->GetValue(), 5 * 100 + 0xE8);
}

TEST_F(ModelNaSymulatorze, AUserEditBecomesItsFrameAndTheAcknowledgementEndsIt) {
    Wczytaj();
    struct Case {
        int numer;
        double value;
        const char* frame;
        size_t place;        // in the controller's settings block
        unsigned char raw;
    };
    // 150 travels with the three other thresholds and the sensor type; 103 high byte first.
    const std::vector<Case> cases = {
        {107, 1.5, "F0 1E 96 A4", 19, 0x96},
        {103, 2500, "F0 40 19 00 49", 2, 0x19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numer);
        TVirtualZorvHardParameter* obraz = model.Parametr(c.numer);
        Skalar(c.numer)->SetValue(c.value);
        EXPECT_TRUE(obraz->IsSendPending());
        DoBezczynnosci();
        EXPECT_EQ(ToHex(port->TakeWritten()), c.frame);
        EXPECT_EQ(sim().Settings()[c.place], c.raw);
        EXPECT_FALSE(obraz->IsSendPending());
        EXPECT_FALSE(obraz->IsBackupHeld());
        EXPECT_FALSE(obraz->IsEditLocked());
        // A read after the write brings the controller's copy, which is the edit.
        ASSERT_TRUE(model.OdczytajObszarInfoIZaczekaj());
        EXPECT_DOUBLE_EQ(Skalar(c.numer)->GetValue(), c.value);
        port->TakeWritten();
    }

    Skalar(150)->SetValue(1.0);
    DoBezczynnosci();
    const Bytes frame = port->TakeWritten();
    ASSERT_EQ(frame.size(), 8u) << ToHex(frame);
    EXPECT_EQ(ToHex(Bytes(frame.begin(), frame.begin() + 3)), "F0 0D 32");
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(frame[2 + i], sim().Settings()[4 + i]) << "threshold or type " << i;
}

TEST_F(ModelNaSymulatorze, FourBadAnswersRestoreTheImageAndFailTheMainQueue) {
    Wczytaj();
    const double przed = Skalar(107)->GetValue();
    const unsigned char bajt = model.Parametr(107)->GetByte(0);
    testsupport::EventCounter porazki;
    porazki.Watch(model.GetKolejkaGlowna()->OnPacketFailure);
    const size_t odpowiedzi = sim().Log().size();

    sim().GarbleNextAnswers(4);
    Skalar(107)->SetValue(2.0);
    EXPECT_EQ(model.Parametr(107)->GetByte(0), 200);
    DoBezczynnosci();

    EXPECT_EQ(sim().Log().size(), odpowiedzi + 4) << "four transmissions, each answered badly";
    EXPECT_EQ(porazki.count, 1);
    EXPECT_EQ(model.Parametr(107)->GetByte(0), bajt);
    EXPECT_DOUBLE_EQ(Skalar(107)->GetValue(), przed);
    EXPECT_FALSE(model.Parametr(107)->IsSendPending());
}

TEST_F(ModelNaSymulatorze, WaitingReadsReportWhetherTheyRead) {
    Wczytaj();
    EXPECT_TRUE(model.OdczytajUstawieniaIZaczekaj());
    EXPECT_EQ(sim().Log().back(), "Pak_OdczytUstawien");
}

// A failed read ends the link (the controller logic disconnects), so each case is the last
// thing its model does.
class ZlaLinia : public ModelNaSymulatorze, public ::testing::WithParamInterface<bool> {};

TEST_P(ZlaLinia, AWaitingReadThatFailsSaysSo) {
    Wczytaj();
    const bool cisza = GetParam();
    if (cisza)
        sim().SetSilent(true);
    else
        sim().GarbleNextAnswers(4);
    const uint32_t start = platform::GetTickCount();
    EXPECT_FALSE(model.OdczytajObszarInfoIZaczekaj());
    EXPECT_FALSE(model.IsBusy());
    if (cisza) {
        // Four attempts, each waiting out its answer time.
        EXPECT_GT(platform::GetTickCount() - start, 4u * 500u);
    }
}

INSTANTIATE_TEST_SUITE_P(Tryby, ZlaLinia, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param_info) {
                             return std::string(param_info.param ? "silent" : "garbled");
                         });

}  // namespace
