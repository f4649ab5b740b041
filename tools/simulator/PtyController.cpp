#include "simulator/PtyController.h"

#include "simulator/RawPty.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace testsupport {
namespace {

[[noreturn]] void Fail(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

}  // namespace

PtyController::PtyController(SimulatedControllerV2& controller) : controller_(controller) {
    RawPty pty = OpenRawPty();
    master_ = pty.master;
    slave_ = pty.slave;
    slavePath_ = pty.slavePath;
}

PtyController::~PtyController() {
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
}

bool PtyController::Pump() {
    bool moved = false;
    unsigned char buffer[4096];
    for (;;) {
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n > 0) {
            controller_.Receive(buffer, static_cast<size_t>(n));
            moved = true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // EAGAIN: nothing more for now; EIO: no slave open (cannot happen while we hold one).
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EIO) Fail("read pty master");
        break;
    }
    const size_t available = controller_.Available();
    if (available > 0) {
        const size_t old = outgoing_.size();
        outgoing_.resize(old + available);
        controller_.Read(outgoing_.data() + old, available);
    }
    while (!outgoing_.empty()) {
        const ssize_t n = write(master_, outgoing_.data(), outgoing_.size());
        if (n > 0) {
            outgoing_.erase(outgoing_.begin(), outgoing_.begin() + n);
            moved = true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) Fail("write pty master");
        break;  // the pty is full; the rest goes on a later pass
    }
    return moved;
}

void PtyController::Wait(int ms) const {
    pollfd fd{master_, static_cast<short>(POLLIN | (outgoing_.empty() ? 0 : POLLOUT)), 0};
    poll(&fd, 1, ms);  // EINTR simply ends the wait early
}

}  // namespace testsupport
