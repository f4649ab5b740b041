// The OBD adapter behind the simulated generation-4 controller, through the relay command as the
// PC sends it: freeze frames, trouble codes, the firmware update, and a missing adapter. Bitmaps,
// data lengths and frames are written here from the protocol and SAE J1979, independently of the
// simulator's tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Clock.h"
#include "simulator/SimulatedControllerV2.h"
#include "support/Hex.h"

using testsupport::Bytes;
using testsupport::Hex;
using testsupport::SimulatedControllerV2;
using testsupport::SimulatedObdAdapter;
using testsupport::ToHex;

namespace {

unsigned char Sum(const Bytes& bytes) {
    unsigned sum = 0;
    for (unsigned char b : bytes) sum += b;
    return static_cast<unsigned char>(sum);
}

Bytes Request(Bytes payload) {
    payload.push_back(Sum(payload));
    return payload;
}

// A relay request with the default 1000 ms time-out: adapter command and payload.
Bytes Relay(unsigned char command, const Bytes& payload = {}, bool channel = false) {
    const size_t length = 6 + payload.size();
    Bytes frame = {0xF0, 0x52, static_cast<unsigned char>(length & 0xFF), static_cast<unsigned char>(length >> 8),
                   0x00, 0x01, 0x20, 0x03, static_cast<unsigned char>(channel ? 1 : 0), command};
    frame.insert(frame.end(), payload.begin(), payload.end());
    return Request(frame);
}

// A firmware segment frame: the fixed header, the image bytes, the checksum.
Bytes Segment(const Bytes& image) {
    Bytes frame = Hex("F0 52 16 01 11 01 20 03 00 7F");
    frame.insert(frame.end(), image.begin(), image.end());
    return Request(frame);
}

const Bytes kStart = Hex("F0 52 0B 00 00 01 C0 5D 00 7F 04 14 05 07 E9 F7");  // 30 s, 2025-05-20
const char* const kStartReady = "F0 00 08 52 00 FF 03 4C";
const char* const kSegmentAck = "F0 00 08 52 00 FF 80 C9";
const char* const kSegmentRefused = "F0 00 08 52 00 FF 81 CA";

class SimulatedObdAdapterTest : public ::testing::Test {
protected:
    SimulatedObdAdapterTest() { sim.SetFirmwareVersion(4, 3); }

    Bytes Exchange(const Bytes& request) {
        sim.Receive(request);
        return sim.TakeOutput();
    }
    // The adapter's part of the answer (adapter byte, command | 0x80, data), the frame checked.
    std::string AdapterReply(const Bytes& request) {
        const Bytes answer = Exchange(request);
        if (answer.size() < 5) return "no answer";
        EXPECT_EQ(ToHex(Bytes(answer.begin(), answer.begin() + 1)), "F0");
        EXPECT_EQ(answer[1] * 256u + answer[2], answer.size()) << "length field";
        EXPECT_EQ(answer[3], 0x52);
        EXPECT_EQ(answer.back(), Sum(Bytes(answer.begin(), answer.end() - 1))) << "checksum";
        return ToHex(Bytes(answer.begin() + 4, answer.end() - 1));
    }
    SimulatedObdAdapter& adapter() { return sim.ObdAdapter(); }

    platform::ManualClock clock;
    SimulatedControllerV2 sim;
};

TEST_F(SimulatedObdAdapterTest, FreezeFrameAnswersBitmapsAndValuesAndRefusesWhatTheCarDidNotStore) {
    // A second frame set up by the test: it announces only the next group, which is empty.
    adapter().FreezeFrames().push_back({0x07, {{0x00, Hex("00 00 00 01")}, {0x20, Hex("00 00 00 00")}}});
    struct Case {
        const char* name;
        Bytes payload;  // PID, frame index
        const char* reply;
    };
    const std::vector<Case> cases = {
        {"bitmap 01-20 of frame 0", Hex("00 00"), "00 B1 01 BE 1F A8 13"},
        {"bitmap 21-40 of frame 0", Hex("20 00"), "00 B1 01 80 00 00 00"},
        {"load 35 %", Hex("04 00"), "00 B1 01 5A"},
        {"coolant 83 C", Hex("05 00"), "00 B1 01 7B"},
        {"2100 rpm", Hex("0C 00"), "00 B1 01 20 D0"},
        {"60 km/h", Hex("0D 00"), "00 B1 01 3C"},
        {"throttle 20 %", Hex("11 00"), "00 B1 01 33"},
        {"monitor status, lamp on and 2 codes", Hex("01 00"), "00 B1 01 82 07 65 00"},
        {"distance with the lamp on, group 21-40", Hex("21 00"), "00 B1 01 00 2A"},
        {"PID the frame does not hold", Hex("02 00"), "00 B1 83"},
        {"bitmap of a group not announced", Hex("40 00"), "00 B1 83"},
        {"frame set up by the test, its own frame byte", Hex("00 01"), "00 B1 07 00 00 00 01"},
        {"its empty next group", Hex("20 01"), "00 B1 07 00 00 00 00"},
        {"frame the car did not store", Hex("00 02"), "00 B1 83"},
        {"last frame index", Hex("00 31"), "00 B1 83"},
        {"request without the frame index", Hex("00"), "00 B1 81"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AdapterReply(Relay(0x31, c.payload)), c.reply);
    }
    // The whole answer to the protocol's own request form, checksum included.
    EXPECT_EQ(ToHex(Exchange(Hex("F0 52 08 00 00 01 20 03 00 31 00 00 9F"))), "F0 00 0C 52 00 B1 01 BE 1F A8 13 98");
}

// Explores the default frame as the PC does (bitmap by bitmap, SAE J1979 bit order) and reads
// every announced PID: each has a value of its J1979 length, so a whole read succeeds.
TEST_F(SimulatedObdAdapterTest, DefaultFreezeFrameHasAValueForEveryPidItsBitmapsAnnounce) {
    struct Length {
        unsigned char pid;
        size_t bytes;
    };
    const std::vector<Length> lengths = {
        {0x01, 4}, {0x03, 2}, {0x04, 1}, {0x05, 1}, {0x06, 1}, {0x07, 1}, {0x0C, 2}, {0x0D, 1}, {0x0E, 1},
        {0x0F, 1}, {0x10, 2}, {0x11, 1}, {0x13, 1}, {0x15, 2}, {0x1C, 1}, {0x1F, 2}, {0x21, 2},
    };
    std::vector<unsigned char> announced;
    for (unsigned group = 0; group < 0x100; group += 0x20) {
        const Bytes reply = Hex(AdapterReply(Relay(0x31, {static_cast<unsigned char>(group), 0x00})));
        ASSERT_EQ(reply.size(), 7u) << "bitmap of group " << group;
        unsigned pid = group + 1;
        for (size_t i = 3; i < 7; ++i)
            for (int bit = 7; bit >= 0; --bit, ++pid)
                if ((reply[i] >> bit) & 1 && pid % 0x20 != 0) announced.push_back(static_cast<unsigned char>(pid));
        if (!(reply[6] & 1)) break;  // the next group is not supported
    }
    std::vector<unsigned char> expected;
    for (const Length& l : lengths) expected.push_back(l.pid);
    EXPECT_EQ(ToHex(announced), ToHex(expected));
    for (const Length& l : lengths) {
        SCOPED_TRACE(static_cast<int>(l.pid));
        const Bytes reply = Hex(AdapterReply(Relay(0x31, {l.pid, 0x00})));
        EXPECT_EQ(reply.size(), 3 + l.bytes) << "adapter byte, command, frame byte, then the value";
    }
}

TEST_F(SimulatedObdAdapterTest, CodeListsAreTheTestsAndEmptyAfterClearing) {
    adapter().StoredCodes() = Hex("C1 00 01 33");
    adapter().PendingCodes() = {};
    EXPECT_EQ(AdapterReply(Relay(0x03)), "00 83 02 C1 00 01 33");
    EXPECT_EQ(AdapterReply(Relay(0x07)), "00 87 00");
    EXPECT_EQ(ToHex(Exchange(Relay(0x04))), "F0 00 07 52 00 84 CD");
    EXPECT_EQ(AdapterReply(Relay(0x03)), "00 83 00");
    EXPECT_EQ(AdapterReply(Relay(0x07)), "00 87 00");
    EXPECT_TRUE(adapter().StoredCodes().empty());
}

TEST_F(SimulatedObdAdapterTest, UpdateStartAnswers03AndEachSegmentIsAcknowledgedAndCounted) {
    EXPECT_EQ(ToHex(Exchange(Segment(Bytes(272, 0x00)))), kSegmentRefused) << "no start yet";
    EXPECT_EQ(adapter().SegmentsRefused(), 1u);

    EXPECT_EQ(ToHex(Exchange(kStart)), kStartReady);
    EXPECT_TRUE(adapter().InUpdateMode());
    EXPECT_EQ(ToHex(adapter().LastUpdateStart()), "04 14 05 07 E9");
    EXPECT_EQ(adapter().SegmentsRefused(), 0u) << "the start forgets the earlier attempt";

    const Bytes zeros = Segment(Bytes(272, 0x00));
    const Bytes ones = Segment(Bytes(272, 0xFF));
    ASSERT_EQ(zeros.size(), 283u);
    EXPECT_EQ(zeros.back(), 0x0D);
    EXPECT_EQ(ones.back(), 0xFD);
    EXPECT_EQ(ToHex(Exchange(zeros)), kSegmentAck);
    EXPECT_EQ(ToHex(Exchange(ones)), kSegmentAck);
    EXPECT_EQ(adapter().SegmentsAcknowledged(), 2u);
    Bytes image(272, 0x00);
    image.resize(544, 0xFF);
    EXPECT_EQ(adapter().ReceivedFirmware(), image);

    // What it does not take: a frame spoilt on the way, a short segment, anything after the
    // channel was closed.
    Bytes spoilt = zeros;
    spoilt[100] = 0x01;
    EXPECT_TRUE(Exchange(spoilt).empty()) << "bad checksum: dropped by the controller";
    EXPECT_EQ(sim.GetCounters().badChecksum, 1u);
    Bytes shortSegment = Hex("F0 52 15 01 11 01 20 03 00 7F");
    shortSegment.resize(281, 0x00);
    EXPECT_EQ(ToHex(Exchange(Request(shortSegment))), kSegmentRefused);
    EXPECT_EQ(AdapterReply(Relay(0x40)), "00 C0");
    EXPECT_FALSE(adapter().InUpdateMode());
    EXPECT_EQ(ToHex(Exchange(zeros)), kSegmentRefused);
    EXPECT_EQ(adapter().SegmentsAcknowledged(), 2u);
    EXPECT_EQ(adapter().SegmentsRefused(), 2u);
}

TEST_F(SimulatedObdAdapterTest, UpdateStartWithoutItsDatePayloadIsRefused) {
    EXPECT_EQ(AdapterReply(Relay(0x7F)), "00 FF 81");
    EXPECT_EQ(AdapterReply(Relay(0x7F, Hex("05 14 05 07 E9"))), "00 FF 81");
    EXPECT_FALSE(adapter().InUpdateMode());
}

TEST_F(SimulatedObdAdapterTest, AFailedSegmentGetsItsFaultOnceAndTheOthersTheirAcknowledgement) {
    struct Case {
        const char* name;
        SimulatedObdAdapter::SegmentFault fault;
        const char* second;  // the answer to the second segment
        unsigned acknowledged;
        unsigned refused;
        size_t kept;
    };
    const std::vector<Case> cases = {
        {"refused", SimulatedObdAdapter::SegmentFault::Refused, kSegmentRefused, 3, 1, 3 * 272},
        {"acknowledgement garbled", SimulatedObdAdapter::SegmentFault::Garbled, "F0 00 08 52 00 FF 80 36", 4, 0, 4 * 272},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedControllerV2 fresh;
        fresh.SetFirmwareVersion(4, 3);
        fresh.ObdAdapter().FailSegment(2, c.fault);
        std::vector<std::string> answers;
        for (const Bytes& request : {kStart, Segment(Bytes(272, 1)), Segment(Bytes(272, 2)), Segment(Bytes(272, 2)), Segment(Bytes(272, 3))}) {
            fresh.Receive(request);
            answers.push_back(ToHex(fresh.TakeOutput()));
        }
        EXPECT_EQ(answers, (std::vector<std::string>{kStartReady, kSegmentAck, c.second, kSegmentAck, kSegmentAck}));
        EXPECT_EQ(fresh.ObdAdapter().SegmentsAcknowledged(), c.acknowledged);
        EXPECT_EQ(fresh.ObdAdapter().SegmentsRefused(), c.refused);
        EXPECT_EQ(fresh.ObdAdapter().ReceivedFirmware().size(), c.kept);
    }
}

// A refusal would tell the PC that an adapter is there; with none, the controller has nothing
// to pass back.
TEST_F(SimulatedObdAdapterTest, AMissingAdapterLeavesEveryRelayRequestUnanswered) {
    adapter().SetPresent(false);
    const std::vector<Bytes> requests = {
        Relay(0x7E), Relay(0x7D), Relay(0x40, {}, true), Relay(0x03), Relay(0x04), Relay(0x31, Hex("00 00")), kStart,
        Segment(Bytes(272, 0x00)),
    };
    for (const Bytes& request : requests) EXPECT_EQ(ToHex(Exchange(request)), "") << ToHex(request);
    EXPECT_EQ(sim.GetCounters().noAdapter, requests.size());
    EXPECT_EQ(sim.GetCounters().answered, 0u);
    EXPECT_EQ(adapter().StoredCodes().size(), 4u) << "the clear did not reach the car";
    EXPECT_EQ(Exchange(Request(Hex("F0 01 01"))).size(), 86u) << "the controller still answers";

    adapter().SetPresent(true);
    EXPECT_EQ(AdapterReply(Relay(0x7E)), "00 FE");
}

}  // namespace
