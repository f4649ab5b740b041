/*
 * Tests the generation-2 packet: the request frame with its checksum, the expected answer header,
 * the judging of fixed and variable-length answers, and the exchange on a scripted line. The line
 * tests cover retries, cancellation, a closed port and the 32-bit tick wrap. Frame builds a
 * well-formed answer, and Describe sets a packet's payload and answer data length. The exchange
 * tests run the queue through Line and count the packet's failure, success, requeue and transmit
 * events.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "LinkTestKit.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/LinkTimeouts.h"

using namespace linktest;

namespace {

using Packet = TVZTransmissionCombinedPacket_v2;

// A well-formed answer: header, data, sum of everything before the checksum.
std::string Frame(unsigned char command, const Bytes& data) {
    // 4 header bytes, the data and 1 checksum byte, with the total stored high byte first; 2 data
    // bytes give 7, written 00 07.
    const size_t total = data.size() + 5;
    Bytes frame = {0xF0, static_cast<unsigned char>(total >> 8), static_cast<unsigned char>(total & 0xFF), command};
    frame.insert(frame.end(), data.begin(), data.end());
    // The sum is cut to one byte: F0+00+07+01+12+34 = 0x13E gives 3E.
    frame.push_back(static_cast<unsigned char>(std::accumulate(frame.begin(), frame.end(), 0u)));
    return ToHex(frame);
}

// ---- frame

TEST(Gen2Frame, RequestCarriesTheChecksumAndTheHeaderTheAnswerLength) {
    struct Case {
        const char* name;
        const char* payload;
        int dataLength;
        const char* request;
        const char* header;
    };
    // Answer lengths are data + 5: 68 gives 73 = 0x49 and 1021 gives 0x0402. Sums: F0+01+01 = F2,
    // F0+20+20 = 0x130 gives 30, F0+08+08 = 0x100 gives 00, and F0+26 = 0x116 gives 16.
    const std::vector<Case> cases = {
        {"live-data read", "F0 01 01", 68, "F0 01 01 F2", "F0 00 49 01"},
        {"checksum wraps", "F0 20 20", 0, "F0 20 20 30", "F0 00 05 20"},
        {"checksum wraps to zero", "F0 08 08", 0, "F0 08 08 00", "F0 00 05 08"},
        {"memory image, length over a byte", "F0 26", 1021, "F0 26 16", "F0 04 02 26"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Packet packet(nullptr, 10, false);
        Describe(packet, c.payload, c.dataLength);
        EXPECT_EQ(ToHex(packet.GetRequest()), c.request);
        EXPECT_EQ(ToHex(packet.GetExpectedHeader()), c.header);
        EXPECT_EQ(packet.ComputeChecksum(Hex(c.payload)), Hex(c.request).back());
        // The command is the payload's second byte.
        EXPECT_EQ(packet.GetCommand(), Hex(c.payload)[1]);
        EXPECT_EQ(packet.GetAnswerLength(), c.dataLength + 5);
    }
}

TEST(Gen2Frame, DefaultsAndSetters) {
    // A new packet: a 50 ms timeout plus the hardware allowance, 4 attempts, a zeroed 5-byte
    // answer and no data.
    Packet packet(nullptr, 10, true);
    EXPECT_EQ(packet.GetTimeout(), 50 + timeouts::LinkAdditionalHardwareResponseMs);
    EXPECT_EQ(packet.GetRetryCount(), 4);
    EXPECT_TRUE(packet.IsConfirmRequired());
    EXPECT_EQ(ToHex(packet.GetAnswer()), "00 00 00 00 00");
    EXPECT_TRUE(packet.GetAnswerData().empty());
    packet.SetTimeout(500);
    // SetTimeout replaces the 50, but the allowance is still added.
    EXPECT_EQ(packet.GetTimeout(), 500 + timeouts::LinkAdditionalHardwareResponseMs);
    EXPECT_EQ(packet.GetCommand(), 0) << "no request yet: nothing read past it";
}

// ---- judging answers to the live-data request F0 01 01 F2

TEST(Gen2Frame, AnswerRules) {
    struct Case {
        const char* name;
        bool variable;
        int dataLength;
        const char* answer;
        bool good;
        int dataLengthAfter;
        const char* data;
    };
    // A fixed packet needs exactly data + 5 bytes. A variable one takes its length from the answer
    // header (05 gives 0 data bytes) but keeps its old length when the answer is rejected. Bytes 0
    // and 3 must match even when the sum agrees. F0+06+01+AB = 0x1A2 gives A2.
    const std::vector<Case> cases = {
        {"good, one data byte", false, 1, "F0 00 06 01 AB A2", true, 1, "AB"},
        {"too short", false, 0, "F0 00 05 01", false, 0, ""},
        {"empty (a time-out)", false, 0, "", false, 0, ""},
        {"5 bytes for a fixed 68", false, 68, "F0 00 05 01 F6", false, 68, ""},
        {"5 bytes for a variable-length packet", true, 68, "F0 00 05 01 F6", true, 0, ""},
        {"variable, longer than announced", true, 0, "F0 00 05 01 F6 00", false, 0, ""},
        {"variable, two data bytes", true, 0, "F0 00 07 01 AA BB 5D", true, 2, "AA BB"},
        {"fixed, one byte too many", false, 1, "F0 00 06 01 AB A2 00", false, 1, ""},
        {"byte 0 differs, sum right", false, 0, "F1 00 05 01 F7", false, 0, ""},
        {"byte 3 differs, sum right", false, 0, "F0 00 05 02 F7", false, 0, ""},
        {"wrong checksum", false, 0, "F0 00 05 01 F7", false, 0, ""},
        {"variable, wrong checksum keeps the length", true, 3, "F0 00 07 01 AA BB 5C", false, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Packet packet(nullptr, 10, false);
        packet.SetVariableLength(c.variable);
        Describe(packet, "F0 01 01", c.dataLength);
        EXPECT_EQ(packet.CheckAnswer(Hex(c.answer)), c.good);
        EXPECT_EQ(packet.GetAnswerDataLength(), c.dataLengthAfter);
        if (c.good) {
            // The data are the bytes between the header and the checksum.
            packet.SetAnswer(Hex(c.answer));
            EXPECT_EQ(ToHex(packet.GetAnswerData()), c.data);
            EXPECT_TRUE(packet.WasSuccessful());
        }
    }
}

// ---- exchanges on the line

class Gen2Exchange : public testing::Test {
protected:
    // Without an AnswerWith the line gives no answer, so each attempt times out.
    explicit Gen2Exchange(uint64_t start = 100000) : line(start) {
        Describe(packet, "F0 01 01", 2);
        failure.On(packet.OnFailure);
        success.On(packet.OnSuccess);
        requeue.On(packet.OnRequeue);
        transmit.On(packet.OnTransmit);
    }

    Line<> line;
    Packet packet{&line.queue, 10, false};
    Watch failure, success, requeue, transmit;
};

TEST_F(Gen2Exchange, AGoodAnswerSucceeds) {
    line.AnswerWith([](const std::string& r) { return r == "F0 01 01 F2" ? Frame(0x01, Hex("12 34")) : ""; });
    packet.Send();
    line.Run();
    EXPECT_EQ(line.Requests(), (std::vector<std::string>{"F0 01 01 F2"}));
    EXPECT_EQ(success.count, 1);
    EXPECT_EQ(failure.count, 0);
    EXPECT_EQ(ToHex(packet.GetAnswerData()), "12 34");
    EXPECT_EQ(packet.GetAttempts(), 0);
}

TEST_F(Gen2Exchange, AFailingPacketIsWrittenFourTimesRetriesAtPriorityPlus10AndFailsOnce) {
    std::vector<unsigned> retryPriorities;
    struct Spy {
        TVirtualZorvTransmissionQueue* queue;
        std::vector<unsigned>* priorities;
        // The newest waiting entry is the retry that was just queued.
        void Requeued() { priorities->push_back(queue->GetWaiting().back().priority); }
    } spy{&line.queue, &retryPriorities};
    packet.OnRequeue.Add(&spy, &Spy::Requeued);

    packet.Send();
    const uint64_t took = line.Run();
    EXPECT_EQ(line.Requests(), std::vector<std::string>(4, "F0 01 01 F2"));
    EXPECT_EQ(transmit.count, 4);
    EXPECT_EQ(requeue.count, 3);
    EXPECT_EQ(retryPriorities, (std::vector<unsigned>{20, 20, 20})) << "its own priority + 10, not growing";
    EXPECT_EQ(failure.count, 1);
    EXPECT_EQ(success.count, 0);
    EXPECT_EQ(packet.GetAttempts(), 0);
    // Each attempt waits for the first byte (50 + 3 + 500 ms at 9600 baud) and the quiet time
    // after a failure (100 ms): the run takes four such turns, not more.
    EXPECT_GE(took, 4u * 553 + 3 * 100);
    // The upper bound allows at most 7 ms of slack per attempt and 10 ms per quiet time.
    EXPECT_LE(took, 4u * 560 + 3 * 110);
}

TEST_F(Gen2Exchange, ARetryGoesAheadOfOrdinaryTraffic) {
    Packet other(&line.queue, 15, false);
    Describe(other, "F0 1E", 0);
    int answered = 0;
    line.AnswerWith([&](const std::string& r) {
        if (r == "F0 1E 0E") return Frame(0x1E, {});
        // F0+00+07+01 = F8, not the 00 given, so the first answer fails.
        return ++answered == 1 ? std::string("F0 00 07 01 00 00 00") : Frame(0x01, Hex("00 00"));  // bad sum first
    });
    packet.Send();
    line.queue.Process();  // the packet goes out first, alone in the queue
    other.Send();
    // The retry waits at priority 20 while other waits at 15, and the retry is written first.
    line.Run();
    EXPECT_EQ(line.Requests(), (std::vector<std::string>{"F0 01 01 F2", "F0 01 01 F2", "F0 1E 0E"}));
    EXPECT_EQ(success.count, 1);
    EXPECT_EQ(requeue.count, 1);
}

// An attempt limit of 0 still writes once; the missing answer then fails the packet with no
// requeue.
TEST_F(Gen2Exchange, WithAttemptLimit0ABadAnswerFailsAtOnce) {
    packet.SetRetryCount(0);
    packet.Send();
    line.Run();
    EXPECT_EQ(line.Requests().size(), 1u);
    EXPECT_EQ(failure.count, 1);
    EXPECT_EQ(requeue.count, 0);
}

// Cancel while the socket is busy fails the packet at once and marks it cancelled; judging the
// answer afterwards clears the mark and fails it a second time, with no retry.
TEST_F(Gen2Exchange, CancelInFlightFailsAndALaterJudgementFailsOnceMore) {
    packet.Send();
    line.queue.Process();
    ASSERT_TRUE(line.socket->IsBusy());
    packet.Cancel();
    EXPECT_EQ(failure.count, 1);
    EXPECT_TRUE(packet.IsCancelled());
    packet.ProcessAnswer(line.socket.get());
    EXPECT_EQ(failure.count, 2);
    EXPECT_FALSE(packet.IsCancelled());
    EXPECT_EQ(requeue.count, 0);
}

// After the port closes, the socket still holds the first exchange's good answer, and the second
// run, with one attempt, must fail rather than take it.
TEST_F(Gen2Exchange, ASocketOnAClosedPortNeverPassesOffItsOldAnswer) {
    line.AnswerWith([](const std::string&) { return Frame(0x01, Hex("12 34")); });
    packet.Send();
    line.Run();
    ASSERT_EQ(success.count, 1);
    line.port.Close();
    packet.SetRetryCount(1);
    packet.Send();
    line.Run();
    EXPECT_EQ(success.count, 1) << "the previous exchange's answer is still in the socket";
    EXPECT_EQ(failure.count, 1);
}

// Ending a run while its retry waits, by CancelAll or by a rejecting queue failing the retry when
// it is chosen, fails the packet once and resets the attempt count, so the next Send gets all four
// attempts.
TEST(Gen2RunOfTries, ARunEndedWhileItsRetryWaitedLeavesTheNextRunAllItsAttempts) {
    struct Ending {
        const char* name;
        std::function<void(Line<>&)> end;
    };
    const Ending endings[] = {
        {"CancelAll", [](Line<>& l) { l.queue.CancelAll(); }},
        {"RefusedWhenChosen", [](Line<>& l) { l.queue.SetModeReject(); }},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        Line<> l(100000);
        Packet p{&l.queue, 10, false};
        Describe(p, "F0 01 01", 2);
        Watch failed, requeued;
        failed.On(p.OnFailure);
        requeued.On(p.OnRequeue);

        p.Send();
        // Pass until the first bad answer has queued the retry, for at most 2000 ms.
        for (int ms = 0; requeued.count == 0 && ms < 2000; ++ms) {
            l.queue.Process();
            l.clock.Advance(1);
        }
        ASSERT_EQ(requeued.count, 1);
        e.end(l);
        l.Run();  // a rejecting queue fails the retry when it chooses it
        ASSERT_EQ(failed.count, 1);
        EXPECT_EQ(p.GetAttempts(), 0);

        l.queue.SetModeNormal();
        p.Send();
        l.Run();
        EXPECT_EQ(l.Requests().size(), 1u + 4u) << "the new run is written four times";
        EXPECT_EQ(failed.count, 2);
    }
}

// The first attempt's failure meets a rejecting queue: no requeue event, one failure, and the
// attempt count reset.
TEST_F(Gen2Exchange, ARetryRefusedByARejectingQueueFailsOnce) {
    packet.Send();
    line.queue.Process();
    line.queue.SetModeReject();
    line.Run();
    EXPECT_EQ(failure.count, 1);
    EXPECT_EQ(requeue.count, 0);
    EXPECT_EQ(packet.GetAttempts(), 0);
}

// The header announces 12 bytes, so 7 bytes of data, although the packet was described with 2.
TEST_F(Gen2Exchange, AVariableLengthPacketReadsTheLengthFromTheAnswer) {
    packet.SetVariableLength(true);
    line.AnswerWith([](const std::string&) { return Frame(0x01, Hex("01 02 03 04 05 06 07")); });
    packet.Send();
    line.Run();
    EXPECT_EQ(success.count, 1);
    EXPECT_EQ(packet.GetAnswerDataLength(), 7);
    EXPECT_EQ(ToHex(packet.GetAnswerData()), "01 02 03 04 05 06 07");
}

// SendIfNotQueued finds the packet already waiting and adds nothing, while a plain Send adds a
// second entry.
TEST_F(Gen2Exchange, SendIfNotQueuedAddsNoSecondEntry) {
    Packet other(&line.queue, 10, false);
    Describe(other, "F0 1E", 0);
    packet.Send();
    other.Send();
    packet.SendIfNotQueued();
    EXPECT_EQ(line.queue.GetWaitingCount(), 2u);
    packet.Send();
    EXPECT_EQ(line.queue.GetWaitingCount(), 3u) << "a plain Send waits again behind the other";
}

// The tick counter wraps during the run: deadlines and quiet times keep working.
class Gen2ExchangeAtTheWrap : public Gen2Exchange {
protected:
    // Starts 700 ms before 2^32, so the run of about 4 × 553 + 3 × 100 = 2512 ms crosses the wrap.
    Gen2ExchangeAtTheWrap() : Gen2Exchange((uint64_t{1} << 32) - 700) {}
};

TEST_F(Gen2ExchangeAtTheWrap, RetriesAcrossTheWrapTakeTheSameTurns) {
    packet.Send();
    const uint64_t took = line.Run();
    EXPECT_EQ(line.Requests().size(), 4u);
    EXPECT_EQ(failure.count, 1);
    EXPECT_GE(took, 4u * 553 + 3 * 100);
    EXPECT_LE(took, 4u * 560 + 3 * 110);
}

TEST_F(Gen2ExchangeAtTheWrap, AnAnswerArrivingAfterTheWrapCompletes) {
    // The clock is set 200 ms before the wrap, and the scripted answer is only complete after the
    // counter has wrapped.
    line.clock.Set((uint64_t{1} << 32) - 200);
    line.AnswerWith([](const std::string&) { return Frame(0x01, Hex("12 34")); }, 450);
    packet.Send();
    line.Run();
    EXPECT_EQ(line.Requests().size(), 1u);
    EXPECT_EQ(success.count, 1);
    EXPECT_LT(line.clock.Now(), 1000u) << "the counter did wrap";
}

}  // namespace
