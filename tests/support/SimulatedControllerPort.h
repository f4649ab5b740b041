#pragma once
// The simulated generation-2 controller behind an in-memory port: every request the engine
// writes reaches the controller, and the controller's answers become readable when it
// releases them (at once, or late and paced as its modes say). Model tests run a whole model
// against it under a manual clock.

#include "support/ScriptedPort.h"
#include "simulator/SimulatedControllerV2.h"

namespace testsupport {

class SimulatedControllerPort : public ScriptedPort {
public:
    // Closed until Open, as the real ports are.
    SimulatedControllerPort();

    SimulatedControllerV2& Controller() { return controller_; }

    // Takes what the controller has released since the last look.
    int BytesAvailable() override;

private:
    SimulatedControllerV2 controller_;
};

}  // namespace testsupport
