/*
 * Checks SerialLine on a pseudo-terminal pair. It covers opening and exclusive use, raw 8N1
 * settings at a chosen speed, non-blocking reads and writes, purging, and how a vanished device
 * closes the line. The last timer test uses a ManualClock to show that IsOpen gives the same
 * answer within one run of a handler. It looks again only after IsOpenNow, a Sleep or a nested
 * handler. Each test makes its own pty pair, so no line carries over between tests.
 */
#include <gtest/gtest.h>
#include <termios.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/SerialLine.h"
#include "support/Hex.h"
#include "support/PtyPair.h"
#include "support/TempDir.h"

using platform::SerialLine;
using testsupport::Bytes;
using testsupport::Hex;
using testsupport::PtyPair;

namespace {

class SerialLineOnPty : public testing::Test {
protected:
    // Every fixture test starts with the line open on the pty's slave side.
    void SetUp() override { ASSERT_TRUE(line.Open(pty.SlavePath())) << line.LastError(); }

    int Waiting(size_t count) {
        // Polls until at least count bytes are waiting, since bytes from the master side arrive
        // asynchronously, and returns the count then seen.
        PtyPair::WaitFor([&] { return line.BytesWaiting() >= static_cast<int>(count); });
        return line.BytesWaiting();
    }

    PtyPair pty;
    SerialLine line;
};

struct SpeedCase {
    const char* name;
    int baud;
    // Whether SetLine returns true for this rate.
    bool accepted;
    speed_t speed;  // the line's speed afterwards
};

class SerialLineSpeeds : public SerialLineOnPty, public testing::WithParamInterface<SpeedCase> {};

TEST_P(SerialLineSpeeds, SetRaw8N1WithoutFlowControl) {
    const SpeedCase& c = GetParam();
    // A known rate is set first, so a refused rate can be seen leaving 9600 in place.
    ASSERT_TRUE(line.SetLine(9600));
    EXPECT_EQ(line.SetLine(c.baud), c.accepted);
    // The settings are read back from the slave side as the system holds them.
    const termios t = pty.SlaveSettings();
    EXPECT_EQ(cfgetospeed(&t), c.speed);
    EXPECT_EQ(cfgetispeed(&t), c.speed);
    // The line must be eight data bits with no parity, one stop bit and no hardware flow control,
    // with the receiver on and modem status ignored. It must have no line editing, echo or
    // signals, no software flow control or CR/LF translation, and no output processing.
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(t.c_cflag & (CREAD | CLOCAL), static_cast<tcflag_t>(CREAD | CLOCAL));
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL | INLCR | ISTRIP), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
}

INSTANTIATE_TEST_SUITE_P(SerialLine, SerialLineSpeeds,
                         testing::Values(SpeedCase{"baud_9600", 9600, true, B9600},
                                         SpeedCase{"baud_19200", 19200, true, B19200},
                                         SpeedCase{"baud_57600", 57600, true, B57600},
                                         SpeedCase{"unknown_rate_refused", 12345, false, B9600}),
                         [](const testing::TestParamInfo<SpeedCase>& param_info) { return std::string(param_info.param.name); });

TEST_F(SerialLineOnPty, CarriesBytesBothWaysWithoutBlocking) {
    unsigned char buffer[16];
    // Read returns 0 at once when nothing is waiting.
    EXPECT_EQ(line.Read(buffer, sizeof buffer), 0);  // nothing yet: no wait
    EXPECT_TRUE(line.IsOpen());

    pty.Send(Hex("01 0A 0D FF"));
    ASSERT_EQ(Waiting(4), 4);
    ASSERT_EQ(line.Read(buffer, sizeof buffer), 4);
    // LF, CR and FF come through exactly as sent.
    EXPECT_EQ(Bytes(buffer, buffer + 4), Hex("01 0A 0D FF"));  // untouched: raw line

    const Bytes request = Hex("F0 01 0D 0A 11");
    // Write returns the count written, here all 5, with 100 as the limit it is given.
    EXPECT_EQ(line.Write(request.data(), static_cast<int>(request.size()), 100), 5);
    EXPECT_EQ(pty.Receive(5), request);
}

TEST_F(SerialLineOnPty, PurgeDropsWhatWaits) {
    pty.Send(Hex("01 02 03"));
    ASSERT_EQ(Waiting(3), 3);
    // Both directions are purged.
    EXPECT_TRUE(line.Purge(true, true));
    EXPECT_EQ(line.BytesWaiting(), 0);
}

TEST_F(SerialLineOnPty, IsExclusive) {
    SerialLine other;
    EXPECT_FALSE(other.Open(pty.SlavePath()));
    // A second opener of the same device gets EBUSY.
    EXPECT_EQ(other.LastError(), EBUSY);
    EXPECT_FALSE(line.Open(pty.SlavePath()));  // already open: refused, stays open
    EXPECT_TRUE(line.IsOpen());
    line.Close();
    EXPECT_TRUE(other.Open(pty.SlavePath()));
}

TEST_F(SerialLineOnPty, ModemLinesThatThePtyLacksDoNotCloseTheLine) {
    line.SetModemLines(false, false);  // a pty has no DTR or RTS: refused or ignored
    EXPECT_TRUE(line.IsOpen());
}

TEST_F(SerialLineOnPty, AVanishedDeviceReadsAsClosed) {
    pty.Send(Hex("01"));
    ASSERT_EQ(Waiting(1), 1);
    pty.Hangup();
    unsigned char buffer[8];
    const Bytes data = Hex("01 02");
    // Whichever call meets the hang-up first closes the line; after that all read as closed.
    line.Read(buffer, sizeof buffer);
    line.Read(buffer, sizeof buffer);
    EXPECT_FALSE(line.IsOpen());
    EXPECT_EQ(line.Read(buffer, sizeof buffer), 0);
    EXPECT_EQ(line.BytesWaiting(), 0);
    // Once closed, a write sends nothing and SetLine fails.
    EXPECT_EQ(line.Write(data.data(), 2, 10), 0);
    EXPECT_FALSE(line.SetLine(9600));
    // The line object is free for another device.
    PtyPair next;
    EXPECT_TRUE(line.Open(next.SlavePath()));
}

TEST(SerialLine, HangupSeenByEachCall) {
    // Each call alone notices the vanished device.
    for (int call = 0; call < 4; ++call) {
        // A fresh pty and line each round, so every call is the first to meet the hang-up.
        PtyPair pty;
        SerialLine line;
        ASSERT_TRUE(line.Open(pty.SlavePath()));
        pty.Hangup();
        unsigned char buffer[4] = {1, 2, 3, 4};
        switch (call) {
            case 0: line.Read(buffer, 4); break;
            case 1: line.BytesWaiting(); break;
            case 2: line.Write(buffer, 4, 10); break;
            case 3: break;  // IsOpen below
        }
        EXPECT_FALSE(line.IsOpen()) << "call " << call;
    }
}

TEST(SerialLine, WithinAStretchOfAHandlersWorkTheDeviceIsLookedForOnce) {
    // Time moves only through Advance, and the timer's interval of 20 makes each Advance(20) run
    // OnTimer once.
    platform::ManualClock clock;
    PtyPair pty;
    SerialLine line;
    ASSERT_TRUE(line.Open(pty.SlavePath()));
    std::vector<bool> seen;
    platform::TTimer timer(20);
    timer.OnTimer = [&] {
        seen.push_back(line.IsOpen());
        pty.Hangup();
        seen.push_back(line.IsOpen());     // the same stretch: as it was
        seen.push_back(line.IsOpenNow());  // what is about to send looks at the device itself
        seen.push_back(line.IsOpen());     // and the stretch's answer follows that look
    };
    timer.SetEnabled(true);
    clock.Advance(20);
    // The cached answer holds until IsOpenNow looks at the device, and after that the cached
    // answer follows it.
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false, false}));

    PtyPair again;
    ASSERT_TRUE(line.Open(again.SlavePath()));
    seen.clear();
    timer.OnTimer = [&] {
        seen.push_back(line.IsOpen());
        again.Hangup();
        seen.push_back(line.IsOpen());  // the same stretch: as it was
        // A Sleep ends the stretch, so the next IsOpen looks again.
        platform::Sleep(1);
        seen.push_back(line.IsOpen());  // after a wait: looked at again
    };
    clock.Advance(20);
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));

    // A handler run from within another (a nested event loop) ends its caller's stretch too.
    PtyPair next;
    ASSERT_TRUE(line.Open(next.SlavePath()));
    seen.clear();
    platform::TTimer inner(1);
    inner.OnTimer = [&] { next.Hangup(); };
    timer.OnTimer = [&] {
        seen.push_back(line.IsOpen());
        inner.SetEnabled(true);
        // Fire runs the inner handler at once, inside the outer one.
        inner.Fire();
        seen.push_back(line.IsOpen());
    };
    clock.Advance(20);
    // After the nested handler, the outer handler's IsOpen sees the hang-up.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(SerialLine, RefusesWhatIsNoTerminal) {
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir.File("plain"), Hex("01"));
    SerialLine line;
    // A plain file is refused with ENOTTY, and a missing one with ENOENT.
    EXPECT_FALSE(line.Open(dir.File("plain")));
    EXPECT_EQ(line.LastError(), ENOTTY);
    EXPECT_FALSE(line.Open(dir.File("missing")));
    EXPECT_EQ(line.LastError(), ENOENT);
    EXPECT_FALSE(line.IsOpen());
    unsigned char buffer[4];
    // A line that never opened reads nothing and reports nothing waiting.
    EXPECT_EQ(line.Read(buffer, 4), 0);
    EXPECT_EQ(line.BytesWaiting(), 0);
}

}  // namespace
