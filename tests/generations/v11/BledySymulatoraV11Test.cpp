// A generation-11 model read out from the development tool's simulated controller, as the tool
// sets it up: without errors it shows none, with --errors the current ones, the registered list
// and a freeze frame, and the settings stay those of the controller without errors.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/VZPar_templateListaBledow.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v11/KontrolerZorv_v11.h"
#include "generations/v11/Zorv_v11.h"
#include "generations/v2/PakietyV2.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "platform/Clock.h"
#include "support/SimulatedControllerPort.h"
#include "zorvsim/Options.h"

namespace {

// Holds one read-out: the numbers in 1500 to 1538 whose decoded value is exactly 1, the codes of
// parameter 80's list, the flags of a list entry with code 0, the three freeze-frame values 2990,
// 2991 and 3030, and the controller's image.
struct Odczyt {
    std::vector<int> aktualne;  // raised current errors, by number
    std::vector<int> kody;      // the registered list
    std::vector<bool> flagiZera;
    double ramkaPoprawna = 0, numerBledu = 0, obrotyWRamce = 0;
    // Copied right after ApplyOptions and before the model connects, so it reflects only what the
    // options did to the controller.
    std::vector<unsigned char> obraz;  // the controller's memory image as the tool left it
};

// Parses the arguments and applies them to the simulated controller. It then connects a model,
// sends the information page 0 read, and only once connected asks for the extended data. It waits
// on the queue after each send so the answers are decoded before anything is read back.
Odczyt Odczytaj(const std::vector<std::string>& argumenty) {
    platform::ManualClock clock;
    zorvsim::Options options;
    EXPECT_EQ(zorvsim::ParseOptions(argumenty, options), "");
    auto port = std::make_shared<testsupport::SimulatedControllerPort>();
    zorvsim::ApplyOptions(options, port->Controller());
    Odczyt o;
    o.obraz.assign(port->Controller().Image().begin(), port->Controller().Image().end());
    auto model = std::make_shared<TZorv_v11>(port, "");
    model->InitializeOnce(nullptr);
    port->Open();
    model->Connect();
    model->Pakiet(PakietV2::Pak_ObszarInfoStrona0)->Send();
    model->CzekajNaKolejke();
    EXPECT_TRUE(model->IsConnected());
    model->GetKontrolerV11()->OdczytajDaneRozszerzone();
    model->CzekajNaKolejke();

    // Decode comes first because an answer only fills a parameter's bytes; GetValue reads the
    // decoded value.
    auto wartosc = [&](int numer) {
        TVirtualZorvScalarParam* p = model->Skalar(numer);
        p->Decode();
        return p->GetValue();
    };
    // A number the model has no parameter for gives null and is skipped.
    for (int n = 1500; n <= 1538; ++n) {
        TVirtualZorvScalarParam* p = model->Skalar(n);
        if (!p) continue;
        p->Decode();
        if (p->GetValue() == 1.0) o.aktualne.push_back(n);
    }
    auto* lista = dynamic_cast<TVZPar_templateListaBledow*>(model->Skalar(80));
    EXPECT_NE(lista, nullptr);
    if (lista) {
        lista->Decode();
        for (int i = 0; i < lista->GetErrorCount(); ++i) {
            o.kody.push_back(lista->GetErrorCode(i));
            // If several entries have code 0, each call fills the same vector, so the last one
            // wins.
            if (lista->GetErrorCode(i) == 0) lista->GetErrorFlags(i, o.flagiZera);
        }
    }
    o.ramkaPoprawna = wartosc(2990);
    o.numerBledu = wartosc(2991);
    o.obrotyWRamce = wartosc(3030);
    return o;
}

TEST(BledySymulatoraV11, WithoutErrorsNothingIsRaisedOrRegistered) {
    const Odczyt o = Odczytaj({"--generation", "11"});
    EXPECT_TRUE(o.aktualne.empty()) << o.aktualne.size() << " current errors";
    EXPECT_TRUE(o.kody.empty()) << o.kody.size() << " registered entries";
    EXPECT_EQ(o.ramkaPoprawna, 0.0) << "no freeze frame";
}

TEST(BledySymulatoraV11, WithErrorsTheyComeWithTheFreezeFrameAndLeaveTheSettingsAlone) {
    // Two separate read-outs give the error-free controller's image to compare against.
    const Odczyt bez = Odczytaj({"--generation", "11"});
    const Odczyt z = Odczytaj({"--generation", "11", "--errors"});
    EXPECT_EQ(z.aktualne, (std::vector<int>{1500, 1501, 1502, 1503, 1522, 1525}));
    // Codes in the order the list holds them; the 0 entry is the one whose flags are checked next.
    EXPECT_EQ(z.kody, (std::vector<int>{2, 0, 4}));
    std::vector<bool> wtryskiwacze(8, false);
    // Indices 1 and 4 are injectors 2 and 5 counted from one.
    wtryskiwacze[1] = wtryskiwacze[4] = true;
    EXPECT_EQ(z.flagiZera, wtryskiwacze) << "injectors 2 and 5";
    EXPECT_EQ(z.ramkaPoprawna, 1.0);
    EXPECT_EQ(z.numerBledu, 2.0);
    EXPECT_EQ(z.obrotyWRamce, 3000.0);
    EXPECT_EQ(z.obraz, bez.obraz) << "the errors live outside the memory image";
}

}  // namespace
