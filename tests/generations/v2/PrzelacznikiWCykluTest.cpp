// A gas-injector switch (1061 to 1068) and the gas valve (1310, a switch the controller's copy
// decides while connected) are left out of the registry's passes while neither copy has
// anything new. Each row brings a registered switch and valve to a state, lets them idle,
// changes something one way and follows them next to twins that no registry holds and that
// get BeginCycle and Decode on every cycle: both must show the same values, flags, events and
// sends on every cycle.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/VZPar_template1BitParam.h"
#include "core/VirtZorvParamBucket.h"
#include "generations/v2/VZPar_AktywnoscWtrGazowego.h"
#include "support/EventCounter.h"
#include "support/FakeModel.h"
#include "support/RecordingPacket.h"

using testsupport::EventCounter;
using testsupport::FakeModel;
using testsupport::RecordingPacket;

namespace {

// A model with a port, or one without that can never be connected.
class Model : public FakeModel {
public:
    bool CzyMozeBycPolaczony() override { return mozePolaczyc; }
    bool mozePolaczyc = true;
};

// A switch and the valve it follows, with their owner, packet and event counts.
struct Przelaczniki {
    Model owner;
    RecordingPacket packet;
    TVZPar_AktywnoscWtrGazowego active{&packet, 0};
    TVZPar_template1BitParamWithRemoteSetValue valve{&packet, 0};
    EventCounter activeChanged, activeSent, valveChanged, valveSent;

    Przelaczniki() {
        owner.Put(1061, &active);
        owner.Put(1310, &valve);
        valve.SetOwner(&owner);
        active.SetOwner(&owner);
        activeChanged.Watch(active.OnChanged);
        activeSent.Watch(active.OnSent);
        valveChanged.Watch(valve.OnChanged);
        valveSent.Watch(valve.OnSent);
    }

    // Registration order: the switches come before the valve.
    void Cykl() {
        active.BeginCycle();
        valve.BeginCycle();
        active.Decode();
        valve.Decode();
    }

    static std::string Stan(TVZPar_template1BitParamWithRemoteSetValue& p, EventCounter& changed, EventCounter& sent) {
        return "value=" + std::to_string(p.GetValue()) + " changed=" + std::to_string(p.IsChanged()) +
               " sent=" + std::to_string(p.IsSent()) + " OnChanged=" + std::to_string(changed.count) +
               " OnSent=" + std::to_string(sent.count);
    }
    std::string Stan() {
        return "switch " + Stan(active, activeChanged, activeSent) + " | valve " +
               Stan(valve, valveChanged, valveSent) + " | sends=" + std::to_string(packet.sends);
    }
};

struct Wiersz {
    const char* nazwa;
    std::function<void(Przelaczniki&)> przygotuj;
    std::function<void(Przelaczniki&)> zmiana;
    std::function<void(Przelaczniki&)> potem = nullptr;  // a second change once both idle again
};

// A model without a port: never connected.
void Offline(Przelaczniki& p) {
    p.owner.connected = false;
    p.owner.mozePolaczyc = false;
    p.active.SetBit(0, 1);
}
// Connected, the switch's first bit is in, the car on petrol (valve closed).
void NaBenzynie(Przelaczniki& p) {
    p.owner.connected = true;
    p.active.SetBit(0, 1);
}
// Without a port, nothing has come from the controller yet.
void OfflineBezDanych(Przelaczniki& p) {
    p.owner.connected = false;
    p.owner.mozePolaczyc = false;
}
void NaGazie(Przelaczniki& p) {
    p.owner.connected = true;
    p.active.SetBit(0, 1);
    p.valve.SetBit(0, 1);
}

// clang-format off
const std::vector<Wiersz> kWiersze = {
    {"offline: the controller's bit changes",     &Offline,    [](Przelaczniki& p) { p.active.SetBit(0, 0); }},
    {"offline: the same bit again",               &Offline,    [](Przelaczniki& p) { p.active.SetBit(0, 1); }},
    {"offline: a value set here",                 &Offline,    [](Przelaczniki& p) { p.active.SetValue(0.0); }},
    {"offline: the valve set here",               &Offline,    [](Przelaczniki& p) { p.valve.SetValue(1.0); }},
    {"offline: the polarity turns",               &Offline,    [](Przelaczniki& p) { p.active.SetInverted(true); }},
    {"offline: the first bit comes, as shown",    &OfflineBezDanych, [](Przelaczniki& p) { p.active.SetBit(0, 0); }},
    {"offline: the first bit comes, another",     &OfflineBezDanych, [](Przelaczniki& p) { p.active.SetBit(0, 1); }},
    {"petrol: a later bit is not shown",          &NaBenzynie, [](Przelaczniki& p) { p.active.SetBit(0, 0); }},
    {"petrol: a value set here is only shown",    &NaBenzynie, [](Przelaczniki& p) { p.active.SetValue(0.0); }},
    {"petrol: the valve opens",                   &NaBenzynie, [](Przelaczniki& p) { p.valve.SetBit(0, 1); }},
    {"petrol: a later bit, then the valve opens", &NaBenzynie, [](Przelaczniki& p) { p.active.SetBit(0, 0); p.valve.SetBit(0, 1); }},
    {"petrol: the valve set here",                &NaBenzynie, [](Przelaczniki& p) { p.valve.SetValue(1.0); }},
    {"petrol: the link drops",                    &NaBenzynie, [](Przelaczniki& p) { p.owner.connected = false; }},
    {"petrol: the link drops, then a bit comes",  &NaBenzynie, [](Przelaczniki& p) { p.owner.connected = false; p.active.SetBit(0, 0); }},
    {"gas: the controller's bit changes",         &NaGazie,    [](Przelaczniki& p) { p.active.SetBit(0, 0); }},
    {"gas: a value sent",                         &NaGazie,    [](Przelaczniki& p) { p.active.SetValue(0.0); }},
    {"gas: a value sent and answered",            &NaGazie,    [](Przelaczniki& p) { p.active.SetValue(0.0); p.packet.Succeed(); }},
    {"gas: a value sent that fails",              &NaGazie,    [](Przelaczniki& p) { p.active.SetValue(0.0); p.packet.Fail(); }},
    {"gas: a value sent, then the link drops",    &NaGazie,    [](Przelaczniki& p) { p.active.SetValue(0.0); p.owner.connected = false; }},
    {"gas: the valve closes",                     &NaGazie,    [](Przelaczniki& p) { p.valve.SetBit(0, 0); }},
    {"gas, link dropped, a value held: the controller's bit comes with the link", &NaGazie,
     [](Przelaczniki& p) { p.owner.connected = false; p.active.SetValue(0.0); },
     [](Przelaczniki& p) { p.owner.connected = true; p.active.SetBit(0, 0); }},
    {"gas: a new owner",                          &NaGazie,    [](Przelaczniki& p) { p.active.SetOwner(&p.owner); p.valve.SetOwner(&p.owner); }},
};
// clang-format on

}  // namespace

TEST(PrzelacznikiWCyklu, AnIdleSwitchLeftOutOfThePassesCyclesAsIfEveryPassVisitedIt) {
    for (const Wiersz& w : kWiersze) {
        SCOPED_TRACE(w.nazwa);
        TVirtZorvParamBucket bucket(2000);
        Przelaczniki registered;
        Przelaczniki twin;
        bucket.RegisterParam(&registered.active, 1061, "Par_Wtrysk_AktywnoscWtrGazowego1");
        bucket.RegisterParam(&registered.valve, 1310, "Par_ZaworLPG_Otwarty");
        const auto cycle = [&] {
            bucket.BeginCycleAll();
            bucket.DecodeAll();
            twin.Cykl();
        };
        w.przygotuj(registered);
        w.przygotuj(twin);
        for (int i = 0; i < 3; ++i) cycle();
        // On petrol a connected switch waits for the valve with the controller's news pending.
        const bool naBenzynie = registered.owner.connected && registered.valve.GetValue() == 0.0;
        ASSERT_EQ(registered.active.CzyCyklPusty(), !naBenzynie) << "the row starts from an idle switch";
        ASSERT_TRUE(registered.valve.CzyCyklPusty()) << "the row starts from an idle valve";
        ASSERT_EQ(registered.Stan(), twin.Stan());
        // The same change to both, then every cycle shows the same on both.
        const auto rowniePo = [&](const std::function<void(Przelaczniki&)>& zmien, int cykle, const char* kiedy) {
            zmien(registered);
            zmien(twin);
            for (int i = 0; i < cykle; ++i) {
                cycle();
                EXPECT_EQ(registered.Stan(), twin.Stan()) << "cycle " << i << kiedy;
            }
        };
        rowniePo(w.zmiana, 4, "");
        if (w.potem) {
            ASSERT_TRUE(registered.active.CzyCyklPusty()) << "idle again before the second change";
            rowniePo(w.potem, 4, " after the second change");
        }
        // A model with a port may be connected or not later without anything new: still the same.
        if (!registered.owner.mozePolaczyc) continue;
        rowniePo([](Przelaczniki& p) { p.owner.connected = !p.owner.connected; }, 2, " after the link changed");
    }
}
