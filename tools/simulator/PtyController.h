#pragma once
// Puts a simulated controller behind a pseudo-terminal: the program (or a test) opens the
// slave device as it would open a serial port, and Pump carries the bytes both ways.

#include <string>
#include <vector>

#include "simulator/SimulatedControllerV2.h"

namespace testsupport {

class PtyController {
public:
    // Opens the pty master in raw mode; throws std::system_error when the system refuses.
    explicit PtyController(SimulatedControllerV2& controller);
    ~PtyController();
    PtyController(const PtyController&) = delete;
    PtyController& operator=(const PtyController&) = delete;

    // The device the PC side opens, e.g. "/dev/pts/7".
    const std::string& SlavePath() const { return slavePath_; }
    int MasterFd() const { return master_; }

    // One pass without blocking: what the PC wrote goes to the controller, what the controller
    // released goes back. Returns whether any byte moved.
    bool Pump();
    // Waits at most ms for the PC to write (or for room to write answers back).
    void Wait(int ms) const;

private:
    SimulatedControllerV2& controller_;
    int master_ = -1;
    // Our own open slave: without it the master reports hang-up whenever no client has the
    // device open, and the line settings would be lost between clients.
    int slave_ = -1;
    std::string slavePath_;
    std::vector<unsigned char> outgoing_;  // released answer bytes the pty has not taken yet
};

}  // namespace testsupport
