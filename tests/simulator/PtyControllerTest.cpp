/*
 * Connects the PC side to SimulatedControllerV2 through a pseudo-terminal. The fixture opens
 * PtyController's slave path as a raw, non-blocking port, writes requests to it and collects what
 * comes back while pumping the controller. The tests send a live-data request, then a settings
 * block split over two writes followed by a settings read, and then a loader segment holding every
 * byte value.
 */
#include "simulator/PtyController.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <vector>

#include "platform/Clock.h"
#include "support/Hex.h"

using testsupport::Bytes;
using testsupport::Hex;
using testsupport::PtyController;
using testsupport::SimulatedControllerV2;
using testsupport::ToHex;

namespace {

// The PC side: the slave device opened as the serial port would open it.
class PtyControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // O_NONBLOCK lets read return at once when nothing is waiting; O_NOCTTY keeps the terminal
        // from becoming the test's controlling terminal.
        port = open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(port, 0);
        termios tio{};
        ASSERT_EQ(tcgetattr(port, &tio), 0);
        // Raw mode turns off echo, line editing and character translation, so every byte value
        // passes as written.
        cfmakeraw(&tio);
        ASSERT_EQ(tcsetattr(port, TCSANOW, &tio), 0);
    }
    void TearDown() override {
        if (port >= 0) close(port);
    }

    void Write(const Bytes& bytes) { ASSERT_EQ(write(port, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }

    // Pumps until count bytes came back or the kernel has had ample time to pass them on.
    Bytes ReadBack(size_t count) {
        Bytes got;
        // At most 500 turns, each with up to 10 ms of poll, about five seconds in all.
        for (int turn = 0; turn < 500 && got.size() < count; ++turn) {
            pty.Pump();
            pollfd fd{port, POLLIN, 0};
            poll(&fd, 1, 10);
            unsigned char buffer[2048];
            const ssize_t n = read(port, buffer, sizeof buffer);
            if (n > 0) got.insert(got.end(), buffer, buffer + n);
        }
        return got;
    }

    platform::ManualClock clock;
    SimulatedControllerV2 sim;
    PtyController pty{sim};
    int port = -1;
};

TEST_F(PtyControllerTest, RequestWrittenToTheDeviceIsAnsweredThroughIt) {
    EXPECT_EQ(pty.SlavePath().rfind("/dev/pts/", 0), 0u);
    Write(Hex("F0 01 01 F2"));
    const Bytes answer = ReadBack(73);
    // The header's 00 49 is the length field: 0x49 = 73.
    ASSERT_EQ(answer.size(), 73u);
    EXPECT_EQ(ToHex(Bytes(answer.begin(), answer.begin() + 4)), "F0 00 49 01");
}

TEST_F(PtyControllerTest, LargeRequestsAndAnswersPassWhole) {
    // The settings block in two writes, then a read of the whole memory image.
    Bytes block = {0xF0, 0x1A};
    for (int i = 0; i < 682; ++i) block.push_back(static_cast<unsigned char>(i));
    unsigned sum = 0;
    for (unsigned char b : block) sum += b;
    block.push_back(static_cast<unsigned char>(sum));
    Write(Bytes(block.begin(), block.begin() + 300));
    // F0 1A, the 682 settings bytes and their sum make 685 bytes, sent as 300 and then 385.
    Write(Bytes(block.begin() + 300, block.end()));
    Write(Hex("F0 26 16"));
    // The 5-byte acknowledgement, then the settings answer, whose header 04 02 gives 0x402 = 1026.
    const Bytes answers = ReadBack(5 + 1026);
    ASSERT_EQ(answers.size(), 5u + 1026u);
    EXPECT_EQ(ToHex(Bytes(answers.begin(), answers.begin() + 4)), "F0 00 05 1A");
    EXPECT_EQ(ToHex(Bytes(answers.begin() + 5, answers.begin() + 9)), "F0 04 02 26");
    // The 682 written bytes follow the read's 4-byte header and the 339 image bytes ahead of the
    // settings.
    EXPECT_TRUE(std::equal(block.begin() + 2, block.end() - 1, answers.begin() + 5 + 4 + 339));
}

TEST_F(PtyControllerTest, FirmwareSegmentsPassTheLineUntouched) {
    // Every byte value, line-control characters included, reaches the loader as written.
    sim.SetRole(SimulatedControllerV2::Role::Loader);
    Bytes segment;
    unsigned sum = 0;
    for (int i = 0; i < 272; ++i) {
        // i from 0 to 255 gives every value once, 255 down to 0; the last 16 wrap round to 255
        // down to 240.
        segment.push_back(static_cast<unsigned char>(255 - i));
        sum += segment.back();
    }
    segment.push_back(static_cast<unsigned char>(sum));
    Write(segment);
    EXPECT_EQ(ToHex(ReadBack(1)), "00");
    EXPECT_EQ(sim.ReceivedFirmware(), Bytes(segment.begin(), segment.end() - 1));
}

}  // namespace
