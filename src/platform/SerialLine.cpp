/*
 * Wraps one serial terminal descriptor. Open takes it exclusively and sets raw 8N1 mode, SetLine
 * picks the speed, and Read, Write, BytesWaiting, Purge and SetModemLines act on it. Each failure
 * goes through Failed, which records the error in lastError_ and closes the descriptor when the
 * error means the device is gone, so later calls see a closed line. IsOpen polls for hang-up,
 * skipping the poll when the line was already checked in the current nonzero CurrentStretch value.
 */
#include "platform/SerialLine.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/Clock.h"

namespace platform {
namespace {

struct Speed {
    int baud;
    speed_t code;
};

// Only these rates are accepted; any other makes SetLine fail with EINVAL.
constexpr Speed kSpeeds[] = {
    {1200, B1200},     {2400, B2400},     {4800, B4800},     {9600, B9600},
    {19200, B19200},   {38400, B38400},   {57600, B57600},   {115200, B115200},
    {230400, B230400}, {460800, B460800}, {921600, B921600},
};

bool SpeedCode(int baud, speed_t& code) {
    for (const Speed& s : kSpeeds) {
        if (s.baud == baud) {
            code = s.code;
            return true;
        }
    }
    return false;
}

// Errors with which the kernel tells that the device behind a descriptor is gone.
bool DeviceGone(int error) { return error == EIO || error == ENXIO || error == ENODEV || error == EBADF; }

void MakeRaw(termios& t) {
    cfmakeraw(&t);
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
    // Sets eight data bits, no parity, one stop bit and no flow control; CLOCAL ignores the modem
    // status lines and CREAD turns the receiver on.
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    t.c_cflag |= CS8 | CREAD | CLOCAL;
    // With O_NONBLOCK a read then answers "nothing yet" with EAGAIN and a hang-up with end of
    // file; with VMIN 0 both would read as 0.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
}

int64_t MonotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SerialLine::~SerialLine() { Close(); }

bool SerialLine::Open(const std::string& path) {
    if (IsOpen()) {
        lastError_ = EBUSY;
        return false;
    }
    // O_NONBLOCK keeps the open and later reads from waiting; O_NOCTTY keeps the terminal from
    // becoming the program's controlling terminal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        lastError_ = errno;
        return false;
    }
    // Refuse what is not a terminal before changing anything on it.
    termios t{};
    if (::tcgetattr(fd, &t) != 0) {
        // EINVAL from tcgetattr is reported as ENOTTY.
        lastError_ = errno == EINVAL ? ENOTTY : errno;
        ::close(fd);
        return false;
    }
    // The lock keeps out other programs (and other lines of this one) even where the
    // terminal's own exclusive mode does not hold, as for the superuser.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // A lock already held elsewhere is reported as EBUSY, the same as opening a line that is
        // already open.
        lastError_ = errno == EWOULDBLOCK ? EBUSY : errno;
        ::close(fd);
        return false;
    }
    ::ioctl(fd, TIOCEXCL);
    MakeRaw(t);
    ::tcsetattr(fd, TCSANOW, &t);
    fd_ = fd;
    lastError_ = 0;
    // Zero makes the next IsOpen poll at once.
    lookedInStretch_ = 0;
    return true;
}

bool SerialLine::IsOpen() {
    if (fd_ < 0) return false;
    const uint64_t stretch = CurrentStretch();
    // A line already checked during the current stretch counts as open without another poll; a
    // stretch of 0 polls on every call.
    if (stretch != 0 && stretch == lookedInStretch_) return true;
    lookedInStretch_ = stretch;
    // With no events requested, poll still reports hang-up, error and invalid descriptor.
    pollfd p{fd_, 0, 0};
    if (::poll(&p, 1, 0) < 0) {
        if (errno != EINTR) Failed(errno);
        return fd_ >= 0;
    }
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) {
        lastError_ = ENODEV;
        Close();
    }
    return fd_ >= 0;
}

bool SerialLine::IsOpenNow() {
    lookedInStretch_ = 0;
    return IsOpen();
}

void SerialLine::Close() {
    if (fd_ < 0) return;
    ::close(fd_);  // also drops the lock
    fd_ = -1;
}

bool SerialLine::Failed(int error) {
    lastError_ = error;
    if (DeviceGone(error)) Close();
    return false;
}

bool SerialLine::SetLine(int baud) {
    if (fd_ < 0) return Failed(EBADF);
    speed_t code{};
    if (!SpeedCode(baud, code)) {
        lastError_ = EINVAL;
        return false;
    }
    termios t{};
    if (::tcgetattr(fd_, &t) != 0) return Failed(errno);
    // The settings are made raw again before the speed is set, so mode changes made elsewhere are
    // undone.
    MakeRaw(t);
    ::cfsetispeed(&t, code);
    ::cfsetospeed(&t, code);
    if (::tcsetattr(fd_, TCSANOW, &t) != 0) return Failed(errno);
    return true;
}

bool SerialLine::SetModemLines(bool dtr, bool rts) {
    if (fd_ < 0) return Failed(EBADF);
    // Each line goes either into the set to raise or the set to lower: dtr true and rts false
    // raise DTR and lower RTS, with one ioctl each.
    int raise = 0, lower = 0;
    (dtr ? raise : lower) |= TIOCM_DTR;
    (rts ? raise : lower) |= TIOCM_RTS;
    if (raise && ::ioctl(fd_, TIOCMBIS, &raise) != 0) return Failed(errno);
    if (lower && ::ioctl(fd_, TIOCMBIC, &lower) != 0) return Failed(errno);
    return true;
}

bool SerialLine::Purge(bool input, bool output) {
    if (fd_ < 0) return Failed(EBADF);
    // When neither queue is asked for, true is returned without touching the device.
    if (!input && !output) return true;
    const int queue = input && output ? TCIOFLUSH : input ? TCIFLUSH : TCOFLUSH;
    if (::tcflush(fd_, queue) != 0) return Failed(errno);
    return true;
}

int SerialLine::BytesWaiting() {
    if (fd_ < 0) return 0;
    int waiting = 0;
    // A failed query returns 0, and the line is closed if the device is gone.
    if (::ioctl(fd_, FIONREAD, &waiting) != 0) {
        Failed(errno);
        return 0;
    }
    return waiting > 0 ? waiting : 0;
}

int SerialLine::Read(unsigned char* buffer, int count) {
    if (fd_ < 0 || count <= 0) return 0;
    const ssize_t n = ::read(fd_, buffer, static_cast<size_t>(count));
    if (n > 0) return static_cast<int>(n);
    if (n == 0) {
        // End of file on a raw terminal: it was hung up.
        Failed(ENODEV);
        return 0;
    }
    // EAGAIN (nothing received yet) and EINTR return 0 and leave the line open.
    if (errno != EAGAIN && errno != EINTR) Failed(errno);
    return 0;
}

int SerialLine::Write(const unsigned char* data, int count, int timeoutMs) {
    if (fd_ < 0 || count <= 0) return 0;
    // A time-out of 0 or less sets the deadline to now, so only what the driver takes at once is
    // written.
    const int64_t deadline = MonotonicMs() + (timeoutMs > 0 ? timeoutMs : 0);
    int written = 0;
    // The loop also stops when a failure has closed the line. The return counts only the bytes
    // accepted, so a short count means a time-out or a failure.
    while (written < count && fd_ >= 0) {
        const ssize_t n = ::write(fd_, data + written, static_cast<size_t>(count - written));
        if (n > 0) {
            written += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) {
            Failed(errno);
            break;
        }
        // The driver's queue is full: wait for room, within the time-out.
        const int64_t left = deadline - MonotonicMs();
        if (left <= 0) break;
        pollfd p{fd_, POLLOUT, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno != EINTR) {
            Failed(errno);
            break;
        }
        // A hang-up seen while waiting for room closes the line with ENODEV.
        if (ready > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
            Failed(ENODEV);
            break;
        }
    }
    return written;
}

}  // namespace platform
