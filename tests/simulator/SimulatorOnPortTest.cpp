// The simulator's roles behind the port engine, with the sockets set up as the recognition and
// the firmware transfer set theirs up: each kind of device must land in its own socket.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/VirtualZorvCommPort.h"
#include "platform/Clock.h"
#include "support/Hex.h"
#include "support/ScriptedPort.h"
#include "simulator/SimulatedControllerV2.h"

using testsupport::Bytes;
using testsupport::Hex;
using testsupport::ScriptedPort;
using testsupport::SimulatedControllerV2;
using testsupport::ToHex;
using Role = SimulatedControllerV2::Role;

namespace {

class SimulatorOnPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every write to the scripted port goes straight into the simulator, and its output is
        // queued as the port's reply. Answers therefore exist as soon as the write returns, before
        // any socket is polled.
        port.SetResponder([this](ScriptedPort& p, const Bytes& written) {
            sim.Receive(written);
            p.Queue(sim.TakeOutput());
        });
    }

    // Builds a socket with an empty request, so Send only starts waiting for an answer with this
    // header. With variable set, the length comes from the answer itself; with it cleared, length
    // bytes are expected.
    std::unique_ptr<TVirtualZorvCommPortSocket> Listener(const Bytes& header, bool variable, int length) {
        std::unique_ptr<TVirtualZorvCommPortSocket> socket = port.CreateSocket();
        socket->SetRequest({});
        socket->SetAnswerHeader(header);
        socket->SetAnswerLength(length);
        socket->SetVariableLength(variable);
        socket->SetExtraAnswerTime(200);
        socket->SetDelayAfterFailure(10);
        socket->SetDelayAfterAnswer(10);
        socket->Send();
        return socket;
    }

    // Writes the probe three times 50 ms apart and waits until every listener has ended.
    void Probe(const char* probe, const std::vector<TVirtualZorvCommPortSocket*>& sockets) {
        const Bytes bytes = Hex(probe);
        for (int i = 0; i < 3; ++i) {
            if (i > 0) platform::Sleep(50);
            port.Write(bytes.data(), static_cast<int>(bytes.size()));
        }
        // `Poll() || busy` polls every socket on each turn. Writing `busy || Poll()` would stop
        // polling the remaining sockets once one reported busy. The wait gives up after 5000
        // turns.
        for (int turn = 0; turn < 5000; ++turn) {
            bool busy = false;
            for (auto* socket : sockets) busy = socket->Poll() || busy;
            if (!busy) return;
            platform::ProcessMessages();
        }
        // FAIL records the failure and returns. The caller then checks the sockets as they are.
        FAIL() << "sockets never ended";
    }

    // One exchange on a socket, polled to its end.
    Bytes Exchange(TVirtualZorvCommPortSocket* socket) {
        socket->Send();
        for (int turn = 0; turn < 5000 && socket->Poll(); ++turn) platform::ProcessMessages();
        // A failed socket yields an empty answer, so callers cannot tell a failure from an empty
        // answer.
        return socket->IsFailed() ? Bytes{} : socket->GetAnswer();
    }

    platform::ManualClock clock;
    SimulatedControllerV2 sim;
    ScriptedPort port;
};

TEST_F(SimulatorOnPortTest, EachDeviceLandsInTheSocketOfItsReplyHeader) {
    struct Case {
        const char* name;
        Role role;
        bool silent;
        // An expected size of 0 means the socket must end failed rather than with an answer.
        size_t loader, controller, other, family;  // answer sizes expected per socket, 0: failed
    };
    const std::vector<Case> cases = {
        {"operating controller", Role::Controller, false, 0, 1026, 0, 0},
        {"loader", Role::Loader, false, 20, 0, 0, 0},
        {"other device", Role::OtherDevice, false, 0, 0, 1026, 0},
        {"57600-baud line", Role::OtherFamily, false, 0, 0, 0, 3},
        {"nothing", Role::Controller, true, 0, 0, 0, 0},
    };
    // The same simulator and port serve every case. Each case reopens the port at 9600 baud and
    // creates new listeners.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.SetRole(c.role);
        sim.SetSilent(c.silent);
        port.SetBaudRate(9600);
        ASSERT_TRUE(port.Open());
        const auto loader = Listener(Hex("F0 00 00 08"), true, 0);
        const auto controller = Listener(Hex("F0 00 00 0C"), true, 0);
        const auto other = Listener(Hex("AA 00 00"), true, 0);
        // Two probe frames are sent back to back, each ending in its byte sum: 0xF0 + 0x0C + 0x00
        // = 0xFC and 0xAA + 0x0C + 0x00 = 0xB6.
        Probe("F0 0C 00 FC AA 0C 00 B6", {loader.get(), controller.get(), other.get()});
        // The fourth listener waits at 57600 baud for exactly three bytes, with no length taken
        // from the answer.
        port.SetBaudRate(57600);
        const auto family = Listener(Hex("AB 00 00"), false, 3);
        Probe("AC 00 00 04 00 00 AB 5B", {family.get()});

        const std::vector<std::pair<TVirtualZorvCommPortSocket*, size_t>> expected = {
            {loader.get(), c.loader}, {controller.get(), c.controller}, {other.get(), c.other},
            {family.get(), c.family}};
        for (size_t i = 0; i < expected.size(); ++i) {
            auto [socket, size] = expected[i];
            // Each socket must fail exactly when its expected size is 0.
            EXPECT_EQ(socket->IsFailed(), size == 0) << "socket " << i + 1;
            if (size) {
                EXPECT_EQ(socket->GetAnswer().size(), size) << "socket " << i + 1;
            }
        }
        // Closing the port and moving the clock on 1000 ms lets the next case start clear of this
        // one's timing.
        port.Close();
        clock.Advance(1000);
    }
}

TEST_F(SimulatorOnPortTest, LoaderPassesTheUpdateCheckAndTakesSegmentsThroughOneSocket) {
    sim.SetRole(Role::Loader);
    // With no refusal answer, the segment FailSegment marks gets silence. FailSegment(2) makes
    // that the second segment, once.
    sim.SetRefusalAnswer(std::nullopt);
    sim.FailSegment(2);
    port.SetBaudRate(9600);
    ASSERT_TRUE(port.Open());
    const std::unique_ptr<TVirtualZorvCommPortSocket> socket = port.CreateSocket();

    // The check of the controller on the update channel: any length announced, 20 expected.
    socket->SetRequest(Hex("F0 0C 01 FD"));
    socket->SetAnswerHeader(Hex("F0 00 00"));
    socket->SetVariableLength(true);
    socket->SetAnswerLength(20);
    socket->SetExtraAnswerTime(500);
    const Bytes identification = Exchange(socket.get());
    ASSERT_EQ(identification.size(), 20u);
    // Byte 3 is 0x08, the same value as the loader listener's header in the previous test.
    EXPECT_EQ(identification[3], 0x08);

    // Segments: one byte back each; the refused one gets no answer and is sent again.
    Bytes image(3 * 272);
    // 272 is not a multiple of 251, so the three segments hold different bytes.
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<unsigned char>(i % 251);
    std::vector<std::string> replies;
    for (size_t s = 0; s < 3; ++s) {
        // Each segment is tried up to four times and ends at the first 0x00 reply. The one failure
        // costs a single retry, giving the four replies checked below.
        for (int attempt = 0; attempt < 4; ++attempt) {
            Bytes segment(image.begin() + static_cast<std::ptrdiff_t>(s * 272),
                          image.begin() + static_cast<std::ptrdiff_t>((s + 1) * 272));
            unsigned sum = 0;
            for (unsigned char b : segment) sum += b;
            segment.push_back(static_cast<unsigned char>(sum));
            socket->SetRequest(segment);
            socket->SetAnswerLength(1);
            socket->SetVariableLength(false);
            socket->SetExtraAnswerTime(100);
            const Bytes answer = Exchange(socket.get());
            replies.push_back(answer.empty() ? "none" : ToHex(answer));
            // Anything but a single 0x00, including silence, moves the clock 20 ms on and resends
            // the same segment.
            if (answer == Bytes{0x00}) break;
            clock.Advance(20);
        }
    }
    EXPECT_EQ(replies, (std::vector<std::string>{"00", "none", "00", "00"}));
    // The received firmware equals the image, so the retried segment was kept once and in its
    // place.
    EXPECT_EQ(sim.ReceivedFirmware(), image);
    EXPECT_EQ(sim.GetRole(), Role::Loader);
}

TEST_F(SimulatorOnPortTest, Generation4AnswersEndWhereTheirLengthsSay) {
    // Fixed lengths as the generation-4 packets expect them, and the variable ones by the
    // length the answer carries.
    struct Case {
        const char* name;
        const char* request;
        const char* header;
        bool variable;
        int length;
        size_t expected;
    };
    // Fixed-length cases give the exact byte count. Variable ones give a header and a length of 0,
    // and the answer's own length field decides where it ends, for example 7 bytes for the
    // presence answer.
    const std::vector<Case> cases = {
        {"information area", "F0 0C 00 FC", "", false, 1351, 1351},
        {"live data", "F0 01 01 F2", "", false, 86, 86},
        {"adapter identification", "F0 52 06 00 00 01 20 03 00 7D E9", "", false, 10, 10},
        {"adapter presence", "F0 52 06 00 00 01 20 03 00 7E EA", "F0 00 00 52", true, 0, 7},
        {"adaptation reset", "F0 4F FF 3E", "F0 00 00 4F", true, 0, 121},
    };
    // Generation 4 minor 0 selects the lengths these cases expect.
    sim.SetFirmwareVersion(4, 0);
    port.SetBaudRate(9600);
    ASSERT_TRUE(port.Open());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<TVirtualZorvCommPortSocket> socket = port.CreateSocket();
        socket->SetRequest(Hex(c.request));
        socket->SetAnswerHeader(Hex(c.header));
        socket->SetVariableLength(c.variable);
        socket->SetAnswerLength(c.length);
        socket->SetExtraAnswerTime(500);
        EXPECT_EQ(Exchange(socket.get()).size(), c.expected);
        // The clock moves 100 ms between cases so that each exchange starts after the last one has
        // ended.
        clock.Advance(100);
    }
    // Each of the five requests must be answered exactly once, with none refused.
    EXPECT_EQ(sim.GetCounters().answered, cases.size());
    EXPECT_EQ(sim.GetCounters().badChecksum + sim.GetCounters().unknown, 0u);
}

}  // namespace
