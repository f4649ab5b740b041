// One try of the port search with the real recogniser and the simulated controller: what the
// search decides for each kind of device, the model it hands over, an abort from the event loop.

#include <gtest/gtest.h>

#include <memory>

#include "recognition/InicjalizatorWersji.h"
#include "generations/v2/Zorv_v2.h"
#include "link/PortAutoSearch.h"
#include "platform/Clock.h"
#include "support/ScriptedPort.h"
#include "simulator/SimulatedControllerV2.h"

using testsupport::Bytes;
using testsupport::ScriptedPort;
using testsupport::SimulatedControllerV2;
using Role = SimulatedControllerV2::Role;

namespace {

// Each test drives one try of the port search with the recogniser it was built with, against the
// simulated controller.
class PortSearchTry : public testing::Test {
protected:
    // The simulator's reply to each write is queued at once.
    PortSearchTry() {
        port->SetResponder([this](ScriptedPort& p, const Bytes& written) {
            sim.Receive(written);
            p.Queue(sim.TakeOutput());
        });
    }

    // Starts a try on the port with a language file, then runs one timer tick, which carries out
    // the recognition.
    bool Try() {
        probe.Start(port, "Lang/English.lng");
        probe.OnTimer();
        return probe.IsFound();
    }

    platform::ManualClock clock{5000};
    SimulatedControllerV2 sim;
    std::shared_ptr<ScriptedPort> port = std::make_shared<ScriptedPort>();
    // Built with its own default factory.
    TInicjalizatorWersji recogniser;
    // Declared after `recogniser`, so the pointer it keeps is to a recogniser that is already
    // constructed.
    TPortAutoSearch probe{&recogniser};
};

TEST_F(PortSearchTry, AnOperatingControllerIsFoundAndItsModelHandedOver) {
    ASSERT_TRUE(Try());
    EXPECT_EQ(recogniser.PobierzPlikJezyka(), "Lang/English.lng");
    ASSERT_NE(probe.GetModel(), nullptr);
    EXPECT_EQ(probe.GetModel(), recogniser.PobierzModel());
    EXPECT_TRUE(probe.GetModel()->IsConnected());
    EXPECT_TRUE(port->IsOpen());
}

// A loader and another device end the search as found.
TEST_F(PortSearchTry, ALoaderAndAnotherDeviceStopTheSearchToo) {
    for (Role role : {Role::Loader, Role::OtherDevice}) {
        sim.SetRole(role);
        EXPECT_TRUE(Try()) << static_cast<int>(role);
    }
}

// A silent port and the other model line are not found. The search closes the port in both cases.
TEST_F(PortSearchTry, SilenceAndTheOtherModelLineDoNot) {
    sim.SetSilent(true);
    EXPECT_FALSE(Try());
    EXPECT_FALSE(port->IsOpen());
    sim.SetSilent(false);
    sim.SetRole(Role::OtherFamily);
    EXPECT_FALSE(Try());
    EXPECT_TRUE(recogniser.CzyInnaRodzina());
    EXPECT_FALSE(port->IsOpen()) << "the search closes a port it does not stop at";
}

// The abort fires 300 ms in, from the timer, while recognition waits. Both the search and the
// recogniser record it, and the port ends up closed.
TEST_F(PortSearchTry, AnAbortFromTheEventLoopEndsTheTryNotFound) {
    platform::TTimer exit(300);
    exit.OnTimer = [&] {
        exit.SetEnabled(false);
        probe.Abort();
    };
    exit.SetEnabled(true);
    EXPECT_FALSE(Try());
    EXPECT_TRUE(probe.IsAborted());
    EXPECT_TRUE(probe.IsFinished());
    EXPECT_TRUE(recogniser.CzyPrzerwano());
    EXPECT_FALSE(recogniser.CzyRozpoznawanieTrwa());
    EXPECT_FALSE(port->IsOpen());
}

}  // namespace
