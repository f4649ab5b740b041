// Every generation's model offline, with its default settings, after idle ticks: an object the
// registry's passes leave out must be one that BeginCycle and Decode would not change. Each is
// cycled by hand and must show the same flags and values after as before.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/AVirtualZorv.h"
#include "core/VZPar_template1BitParam.h"
#include "generations/v11/KontrolerZorv_v11.h"
#include "generations/v11/Zorv_v11.h"
#include "platform/Clock.h"

namespace {

struct Generacja {
    int numer;
    std::function<std::unique_ptr<TZorv_v2>()> utworz;
};

template <class Model>
std::unique_ptr<TZorv_v2> Utworz() {
    return std::make_unique<Model>(nullptr, "");
}

// clang-format off
const std::vector<Generacja> kGeneracje = {
    {2,  &Utworz<TZorv_v2>},  {3,  &Utworz<TZorv_v3>},  {4,  &Utworz<TZorv_v4>},
    {5,  &Utworz<TZorv_v5>},  {6,  &Utworz<TZorv_v6>},  {7,  &Utworz<TZorv_v7>},
    {8,  &Utworz<TZorv_v8>},  {9,  &Utworz<TZorv_v9>},  {10, &Utworz<TZorv_v10>},
    {11, &Utworz<TZorv_v11>},
};
// clang-format on

// What a view can see of an object.
std::string Stan(TVirtualZorvInternalParam* obiekt) {
    std::string stan;
    if (auto* p = dynamic_cast<TAVirtualZorvParamHandler*>(obiekt))
        stan += "changed=" + std::to_string(p->IsChanged()) + " sent=" + std::to_string(p->IsSent());
    if (auto* s = dynamic_cast<TAVirtualZorvScalarParam*>(obiekt))
        for (int i = 0; i < s->GetValueCount(); ++i) stan += " " + std::to_string(s->GetValueAt(static_cast<unsigned>(i)));
    if (auto* h = dynamic_cast<TVirtualZorvHardParameter*>(obiekt))
        stan += " decode=" + std::to_string(h->IsDecodeNeeded());
    return stan;
}

// The generation's offline model with its defaults, left to settle for ten ticks.
std::unique_ptr<TZorv_v2> BezczynnyModel(const Generacja& g) {
    std::unique_ptr<TZorv_v2> model = g.utworz();
    model->InitializeOnce(nullptr);
    model->GetKontroler()->UstawUstawieniaDomyslne();
    for (int i = 0; i < 10; ++i) model->Process();
    return model;
}

}  // namespace

TEST(CyklParametrow, AnObjectLeftOutOfThePassesWouldNotChangeInThem) {
    platform::ManualClock clock;
    for (const Generacja& g : kGeneracje) {
        SCOPED_TRACE(g.numer);
        std::unique_ptr<TZorv_v2> model = BezczynnyModel(g);

        int pominiete = 0;
        for (TVirtualZorvInternalParam* obiekt : model->GetParamBucket()->GetAllSlots()) {
            if (!obiekt || !obiekt->CzyCyklPusty()) continue;
            ++pominiete;
            const TVirtualZorvInternalParam& rodzaj = *obiekt;
            SCOPED_TRACE(typeid(rodzaj).name());
            SCOPED_TRACE(obiekt->GetNumber());
            const std::string przed = Stan(obiekt);
            obiekt->BeginCycle();
            obiekt->Decode();
            EXPECT_EQ(Stan(obiekt), przed);
            EXPECT_TRUE(obiekt->CzyCyklPusty());
        }
        EXPECT_GT(pominiete, 0) << "an idle model leaves objects out";
    }
}

// The switches the controller's copy decides (the ignition 1300, the gas valve 1310, the
// gas-injector switches) have nothing to do in an idle model offline: no pass visits them.
TEST(CyklParametrow, AnIdleModelLeavesItsSwitchesOutOfThePasses) {
    platform::ManualClock clock;
    for (const Generacja& g : kGeneracje) {
        SCOPED_TRACE(g.numer);
        std::unique_ptr<TZorv_v2> model = BezczynnyModel(g);

        int przelaczniki = 0;
        for (TVirtualZorvInternalParam* obiekt : model->GetParamBucket()->GetAllSlots()) {
            if (!dynamic_cast<TVZPar_template1BitParamWithRemoteSetValue*>(obiekt)) continue;
            ++przelaczniki;
            EXPECT_TRUE(obiekt->CzyCyklPusty()) << obiekt->GetNumber();
        }
        EXPECT_GT(przelaczniki, 0);
    }
}
