// The generation-5 and generation-6 models on a line to the simulated controller of their
// generation: the whole information area read, the new settings written back by their own
// commands and by the settings write, and the calibration answer followed by the trim ranges.

#include <gtest/gtest.h>

#include <memory>

#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v6/Zorv_v6.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "platform/Clock.h"
#include "support/SimulatedControllerPort.h"

namespace {

// Runs generation-5 and generation-6 models over a simulated controller port. NaPorcie sets the
// controller's firmware and model code before it builds, connects and reads the information area.
// It then steps a manual clock until the queue empties. Ustawienie reads and writes the
// controller's settings bytes in place, so tests can clear a byte and see whether a command or a
// settings write sets it again.
constexpr size_t kUstawienia = 339;
constexpr size_t kModelSterownika = 12 + 9;

template <class Model>
class NaPorcie {
public:
    // The firmware and the model byte go into the controller image before the model exists, so the
    // first information-area read already reports them.
    explicit NaPorcie(unsigned char generacja) {
        port->Controller().SetFirmwareVersion(generacja, 0);
        // A controller of model code 6, which has the OBD adapter: the loader's identification.
        port->Controller().Image()[kModelSterownika] = 6;
        model = std::make_shared<Model>(port, "");
        model->InitializeOnce(nullptr);
        port->Open();
        model->Connect();
        Wyslij(PakietV2::Pak_ObszarInfoStrona0);
    }
    void DoKonca() {
        // The loop stops once the queue is empty or after 3000 steps of 20 ms, without failing.
        // One more step always follows.
        for (int i = 0; i < 3000 && model->GetKolejkaGlowna()->HasWork(); ++i) {
            clock.Advance(20);
            model->Process();
        }
        clock.Advance(20);
        model->Process();
    }
    void Wyslij(PakietV2 pakiet) {
        model->Pakiet(pakiet)->Send();
        DoKonca();
    }
    double Wartosc(int numer) {
        model->Skalar(numer)->Decode();
        return model->Skalar(numer)->GetValue();
    }
    // This returns a reference into the controller's image, so an assignment changes what the
    // controller holds.
    unsigned char& Ustawienie(size_t k) { return port->Controller().Image()[kUstawienia + k]; }

    platform::ManualClock clock;
    std::shared_ptr<testsupport::SimulatedControllerPort> port =
        std::make_shared<testsupport::SimulatedControllerPort>();
    std::shared_ptr<Model> model;
};

TEST(Zorv_v5NaPorcie, TheThresholdIsReadAndWrittenBackByCommand85) {
    NaPorcie<TZorv_v5> n(5);
    EXPECT_EQ(n.Wartosc(1), 5);
    ASSERT_EQ(n.model->GetKontroler()->PobierzKodModelu(), 6);
    EXPECT_EQ(n.model->Parametr(730)->GetByte(0), n.Ustawienie(1007));
    n.Ustawienie(1007) = 0;
    // 0.7812 × 2 is raw 2. The controller's byte was cleared to 0 first, so a 2 can only come from
    // the sent command.
    n.model->Skalar(730)->SetValue(0.7812 * 2);
    n.DoKonca();
    EXPECT_EQ(n.Ustawienie(1007), 2);
    EXPECT_TRUE(n.model->IsConnected());
}

TEST(Zorv_v6NaPorcie, TheSettingsWriteOf1014BytesIsTakenWhole) {
    NaPorcie<TZorv_v6> n(6);
    // 144 × 0.7812 − 99.9936 = 12.4992 is raw 144, which is 0x90. The byte is cleared to 0x80
    // after the command lands, so 0x90 must come from the settings write.
    n.model->Skalar(911)->SetValue(144 * 0.7812 - 99.9936);
    n.DoKonca();
    n.Ustawienie(1010) = 0x80;
    n.Wyslij(PakietV2::Pak_ZapiszUstawienia);
    EXPECT_EQ(n.Ustawienie(1010), 0x90);
    EXPECT_TRUE(n.model->IsConnected());
}

TEST(Zorv_v6NaPorcie, TheCalibrationAnswerSetsTheTargetTrimsAndTheirRanges) {
    NaPorcie<TZorv_v6> n(6);
    // 0x80 gives 128 × 0.7812 − 99.9936 = 0 for 910, and 0x87 gives 5.4684 for 911. With the local
    // threshold 3 the ranges come to −2 to 2 and 3 to 7.
    n.Ustawienie(1009) = 0x80;
    n.Ustawienie(1010) = 0x87;
    n.model->Parametr(730)->SetByte(0, 3);
    n.Wyslij(PakietV2::Pak_KoniecKalibracji);
    EXPECT_NEAR(n.Wartosc(910), 0.0, 1e-9);
    EXPECT_NEAR(n.Wartosc(911), 5.4684, 1e-9);
    EXPECT_EQ(n.Wartosc(914), -2);
    EXPECT_EQ(n.Wartosc(915), 2);
    EXPECT_EQ(n.Wartosc(916), 3);
    EXPECT_EQ(n.Wartosc(917), 7);
    EXPECT_TRUE(n.model->IsConnected());
}

}  // namespace
