#include "simulator/RawPty.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <system_error>

namespace testsupport {
namespace {

[[noreturn]] void Fail(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

}  // namespace

RawPty OpenRawPty() {
    RawPty pty;
    pty.master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (pty.master < 0) Fail("posix_openpt");
    try {
        if (grantpt(pty.master) != 0) Fail("grantpt");
        if (unlockpt(pty.master) != 0) Fail("unlockpt");
        char name[128];
        if (ptsname_r(pty.master, name, sizeof name) != 0) Fail("ptsname_r");
        pty.slavePath = name;
        pty.slave = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (pty.slave < 0) Fail("open pty slave");
        // A serial line carries bytes untouched: no echo, no line editing, no CR/LF mapping.
        termios tio{};
        if (tcgetattr(pty.slave, &tio) != 0) Fail("tcgetattr");
        cfmakeraw(&tio);
        if (tcsetattr(pty.slave, TCSANOW, &tio) != 0) Fail("tcsetattr");
    } catch (const std::exception&) {
        if (pty.slave >= 0) close(pty.slave);
        close(pty.master);
        throw;
    }
    return pty;
}

}  // namespace testsupport
