/*
 * Holds both ends of a raw pseudo-terminal: a test talks through the master as the device would
 * while the code under test opens the slave path. Both descriptors close in Hangup, which the
 * destructor calls.
 */
#include "support/PtyPair.h"

#include "simulator/RawPty.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

namespace testsupport {
namespace {

// Reports errno as left by the failed call.
[[noreturn]] void Fail(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

}  // namespace

PtyPair::PtyPair() {
    RawPty pty = OpenRawPty();
    master_ = pty.master;
    slave_ = pty.slave;
    slavePath_ = pty.slavePath;
}

PtyPair::~PtyPair() { Hangup(); }

void PtyPair::Hangup() {
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
    // Marking both closed makes a second call close nothing.
    slave_ = master_ = -1;
}

void PtyPair::Send(const Bytes& bytes) {
    size_t done = 0;
    // Partial writes continue where they stopped; zero, EINTR or EAGAIN waits up to 100 ms for
    // room, with no overall limit.
    while (done < bytes.size()) {
        const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            Fail("write pty master");
        } else {
            pollfd p{master_, POLLOUT, 0};
            poll(&p, 1, 100);
        }
    }
}

Bytes PtyPair::ReceiveAvailable() {
    Bytes out;
    unsigned char buffer[4096];
    for (;;) {
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n > 0) {
            out.insert(out.end(), buffer, buffer + n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Stops at the first read that yields no bytes or fails other than by EINTR.
        break;  // EAGAIN: nothing more now
    }
    return out;
}

Bytes PtyPair::Receive(size_t count, int waitMs) {
    Bytes out;
    WaitFor(
        [&] {
            const Bytes more = ReceiveAvailable();
            out.insert(out.end(), more.begin(), more.end());
            // May return more than count, or fewer when waitMs runs out.
            return out.size() >= count;
        },
        waitMs);
    return out;
}

int PtyPair::SlaveWaiting() const {
    int waiting = 0;
    // Bytes sent through the master that the slave side has not read yet.
    if (ioctl(slave_, FIONREAD, &waiting) != 0) Fail("FIONREAD");
    return waiting;
}

termios PtyPair::SlaveSettings() const {
    termios tio{};
    if (tcgetattr(slave_, &tio) != 0) Fail("tcgetattr");
    return tio;
}

bool PtyPair::WaitFor(const std::function<bool()>& condition, int waitMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        // The condition is tried at least once even with waitMs 0, then about every millisecond.
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace testsupport
