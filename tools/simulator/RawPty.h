#pragma once
// A pseudo-terminal for tests and tools that play a serial device at its master side.

#include <string>

namespace testsupport {

struct RawPty {
    int master = -1;  // non-blocking
    // An open slave, raw: bytes written before the code under test opens the device are not
    // echoed, the settings survive between its openers, and the master does not read a
    // hang-up while nobody else has the device open.
    int slave = -1;
    std::string slavePath;  // e.g. "/dev/pts/7"
};

// Throws std::system_error when the system gives no pseudo-terminal.
RawPty OpenRawPty();

}  // namespace testsupport
