#pragma once
// A pseudo-terminal pair for tests of serial lines and ports: the code under test opens the
// slave device as it would open a serial port (the real kernel terminal layer), and the test
// plays the device at the master side.

#include <termios.h>

#include <functional>
#include <string>

#include "support/Hex.h"

namespace testsupport {

class PtyPair {
public:
    // Throws std::system_error when the system gives no pseudo-terminal.
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    // The device to open, e.g. "/dev/pts/7".
    const std::string& SlavePath() const { return slavePath_; }

    // Bytes the device sends to whoever has the slave open.
    void Send(const Bytes& bytes);
    // Bytes written at the slave side: waits (real time, bounded) until count have come.
    Bytes Receive(size_t count, int waitMs = 2000);
    // Whatever has come so far, without waiting.
    Bytes ReceiveAvailable();
    // Bytes sent and not yet read at the slave side.
    int SlaveWaiting() const;
    // The slave's line settings as its opener left them.
    termios SlaveSettings() const;
    // The device vanishes: the master closes and every opener of the slave sees a hang-up.
    void Hangup();

    // The kernel carries bytes between the sides asynchronously: waits in real time, in small
    // steps and bounded, until the condition holds. Returns whether it did.
    static bool WaitFor(const std::function<bool()>& condition, int waitMs = 2000);

private:
    int master_ = -1;
    int slave_ = -1;  // held open (see RawPty)
    std::string slavePath_;
};

}  // namespace testsupport
