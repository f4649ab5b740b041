// The generation-9 read-out after connecting, with its model on a line to the simulated
// generation-9 controller under the manual clock: it returns with the main queue idle and the
// injector-type list restricted by the controller's answer to command 125.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/VZPar_templateStringParams.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v9/KontrolerZorv_v9.h"
#include "generations/v9/Zorv_v9.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "platform/Clock.h"
#include "support/SimulatedControllerPort.h"

namespace {

// One line to one controller: each case gets its own.
class Stanowisko {
public:
    void Polacz() {
        sim.SetFirmwareVersion(9, 0);
        model = std::make_shared<TZorv_v9>(port, "");
        model->InitializeOnce(nullptr);
        logika = model->GetKontrolerV9();
        ASSERT_NE(logika, nullptr);
        port->Open();
        model->Connect();
        model->Pakiet(PakietV2::Pak_ObszarInfoStrona0)->Send();
        model->CzekajNaKolejke();
        ASSERT_TRUE(model->IsConnected());
    }
    std::vector<unsigned char> Kody() const {
        std::vector<unsigned char> kody;
        std::vector<double> wartosci;
        dynamic_cast<TVZPar_template1ByteCustomParam*>(model->Parametr(112))->GetCodes(kody, wartosci);
        return kody;
    }
    size_t Wyslane(const std::string& nazwa) const {
        return static_cast<size_t>(std::count(sim.Log().begin(), sim.Log().end(), nazwa));
    }

    std::shared_ptr<testsupport::SimulatedControllerPort> port = std::make_shared<testsupport::SimulatedControllerPort>();
    testsupport::SimulatedControllerV2& sim = port->Controller();
    std::shared_ptr<TZorv_v9> model;
    TKontrolerZorv_v9* logika = nullptr;
};

TEST(KontrolerV9NaPorcie, TheReadOutReturnsWithTheListRestricted) {
    platform::ManualClock clock;
    struct Case {
        const char* nazwa;
        unsigned char maks;
        unsigned char najwyzszy;  // the highest code left
    };
    const std::vector<Case> cases = {{"firmware up to 30", 30, 30}, {"up to 32", 32, 32}, {"no limit", 0, 34}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Stanowisko s;
        s.sim.MaxInjectorType() = c.maks;
        s.Polacz();
        s.logika->RozpocznijOdczytPoPolaczeniu();
        EXPECT_FALSE(s.model->GetKolejkaGlowna()->IsBusy());
        EXPECT_EQ(s.Wyslane("Pak_MaxIndeksWtryskiwacza_Odczyt"), 1u);
        EXPECT_EQ(s.model->Skalar(2301)->GetValue(), c.maks);
        const auto kody = s.Kody();
        EXPECT_EQ(*std::max_element(kody.begin(), kody.end()), c.najwyzszy);
        // Once per connection.
        s.logika->RozpocznijOdczytPoPolaczeniu();
        EXPECT_EQ(s.Wyslane("Pak_MaxIndeksWtryskiwacza_Odczyt"), 1u);
    }
}

TEST(KontrolerV9NaPorcie, AControllerThatFallsSilentStillLetsTheReadOutReturn) {
    platform::ManualClock clock;
    Stanowisko s;
    // Connected, but the controller answers nothing from here on: the read-out's packets,
    // command 125 among them, fail one after another.
    s.sim.SetFirmwareVersion(9, 0);
    s.sim.SetSilent(true);
    s.model = std::make_shared<TZorv_v9>(s.port, "");
    s.model->InitializeOnce(nullptr);
    s.logika = s.model->GetKontrolerV9();
    s.port->Open();
    s.model->Connect();
    ASSERT_TRUE(s.model->IsConnected());
    s.logika->RozpocznijOdczytPoPolaczeniu();
    EXPECT_FALSE(s.model->GetKolejkaGlowna()->IsBusy());
    EXPECT_EQ(s.model->Skalar(2301)->GetValue(), 0);
    const auto kody = s.Kody();
    EXPECT_EQ(*std::max_element(kody.begin(), kody.end()), 34) << "nothing answered, nothing removed";
}

}  // namespace
