// The calibration's side of the simulated controller: live values scripted by a test, and a
// record of the calibration commands as they arrived.

#include "simulator/SimulatedControllerV2.h"

namespace testsupport {

namespace {

// Start (0x25), the values (0x19), the end (0x02) and the abort (0x05) of a calibration.
constexpr unsigned char kCalibrationCommands[] = {0x25, 0x19, 0x02, 0x05};

}  // namespace

void SimulatedControllerV2::RunLiveScript() {
    if (liveScript_) liveScript_(*this, live_);
}

void SimulatedControllerV2::NoteCalibrationRequest(const unsigned char* frame, size_t length) {
    for (unsigned char command : kCalibrationCommands)
        if (frame[1] == command) calibrationRequests_.emplace_back(frame, frame + length);
}

}  // namespace testsupport
