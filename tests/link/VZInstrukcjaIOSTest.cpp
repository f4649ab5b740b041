/*
 * Tests TVZInstrukcjaIOS, which on an active Send queues the owner's companion packet (the
 * live-data read) instead of itself. When the companion succeeds, the instruction checks the
 * owner's connection and requeues itself at priority 25, and it is written only if its turn comes
 * within 200 ms of that success. A scripted line answers both requests, and the helpers pass the
 * queue one millisecond at a time while Watches count outcome events. The tests cover a run of
 * retries going back through the companion each time, the 200 ms window across the 32-bit wrap, a
 * disconnected owner, a failed companion, rejecting, offline and full queues, and a missing
 * companion.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "LinkTestKit.h"
#include "link/VZInstrukcjaIOS.h"

using namespace linktest;

namespace {

using Packet = TVZTransmissionCombinedPacket_v2;
using Requests = std::vector<std::string>;

// Checksums are byte sums of everything before them: F0+0C = FC, and the instruction's answer F0
// 00 05 0C ends in F0+05+0C = 0x101, kept as 01.
constexpr const char* kCompanionRequest = "F0 01 01 F2";
constexpr const char* kCompanionAnswer = "F0 00 07 01 12 34 3E";
constexpr const char* kInstructionRequest = "F0 0C FC";
constexpr const char* kInstructionAnswer = "F0 00 05 0C 01";

// The companion (the live-data read) and an instruction on one queue, with a model owner.
class Instruction : public testing::Test {
protected:
    // The start tick is kept in begin so that full times can be rebuilt from 32-bit ticks later;
    // the companion is described with 2 answer data bytes and the instruction with none.
    explicit Instruction(uint64_t start = 100000) : begin(start), line(start) {
        Describe(companion, "F0 01 01", 2);
        Describe(instruction, "F0 0C", 0);
        instruction.SetOwner(&owner);
        owner.companion = &companion;
        failure.On(instruction.OnFailure);
        success.On(instruction.OnSuccess);
        requeue.On(instruction.OnRequeue);
        companionSuccess.On(companion.OnSuccess);
        AnswerBoth();
    }

    void AnswerBoth() {
        // Any other request gets an empty answer, which counts as a time-out.
        line.AnswerWith([](const std::string& r) {
            if (r == kCompanionRequest) return std::string(kCompanionAnswer);
            if (r == kInstructionRequest) return std::string(kInstructionAnswer);
            return std::string();
        });
    }
    // Passes of the queue, 1 ms apart, until the companion has succeeded n times in all.
    void UntilCompanionSucceeded(int n) {
        // The 5000 ms cap ends a loop that would never reach n; the assert then reports the
        // shortfall.
        for (int ms = 0; companionSuccess.count < n && ms < 5000; ++ms) {
            line.queue.Process();
            line.clock.Advance(1);
        }
        ASSERT_EQ(companionSuccess.count, n);
    }
    // The clock moved to `after` ms past the companion's last success, without any pass.
    void MoveAfterCompanion(uint64_t after) {
        // The instruction's start tick, a 32-bit value, is taken as the companion's success time;
        // the elapsed time since begin is worked out modulo 2^32 and added to begin. For example,
        // begin = 2^32 - 100 and a tick of 50 give 150, so successAt = 2^32 + 50.
        const uint64_t successAt = begin + static_cast<uint32_t>(instruction.GetStartTick() - static_cast<uint32_t>(begin));
        line.clock.Set(successAt + after);
    }
    // Returns 0 when the packet is not waiting, so a result of 0 also means absent.
    unsigned WaitingPriorityOf(TVirtualZorvTransmissionPacket* p) {
        for (const auto& e : line.queue.GetWaiting())
            if (e.packet == p) return e.priority;
        return 0;
    }

    uint64_t begin;
    Line<> line;
    FakeOwner owner;
    Packet companion{&line.queue, 10, false};
    TVZInstrukcjaIOS instruction{&line.queue};
    Watch failure, success, requeue, companionSuccess;
};

// Send queues only the companion. Its success requeues the instruction at priority 25, so the
// instruction is written right after it; once the instruction has succeeded, another companion
// success requeues nothing.
TEST_F(Instruction, GoesOutRightAfterItsCompanionAtPriority25) {
    instruction.Send();
    EXPECT_TRUE(line.queue.Contains(&companion));
    EXPECT_FALSE(line.queue.Contains(&instruction));

    UntilCompanionSucceeded(1);
    EXPECT_EQ(owner.connectionChecks, 1);
    EXPECT_EQ(requeue.count, 1);
    EXPECT_EQ(WaitingPriorityOf(&instruction), 25u);

    line.Run();
    EXPECT_EQ(line.Requests(), (Requests{kCompanionRequest, kInstructionRequest}));
    EXPECT_EQ(success.count, 1);
    EXPECT_EQ(failure.count, 0);

    companion.Send();  // the live data go on; the instruction is no longer listening
    line.Run();
    EXPECT_EQ(line.Requests().size(), 3u);
    EXPECT_EQ(requeue.count, 1);
}

// Deactivated, Send queues the instruction itself at priority 15, and no companion request goes
// out ahead of it.
TEST_F(Instruction, AnInactiveInstructionIsAPlainPacket) {
    instruction.Deactivate();
    instruction.Send();
    EXPECT_EQ(WaitingPriorityOf(&instruction), 15u);
    line.Run();
    EXPECT_EQ(line.Requests(), (Requests{kInstructionRequest}));
    EXPECT_EQ(success.count, 1);
    instruction.Activate();
    EXPECT_TRUE(instruction.IsActive());
}

// Only the companion is answered, so each of the instruction's four attempts is preceded by a
// fresh companion request; the run ends with one failure and the attempt count back at 0.
TEST_F(Instruction, ARunOfBadAnswersGoesThroughTheCompanionEachTimeAndFailsOnce) {
    line.AnswerWith([](const std::string& r) { return r == kCompanionRequest ? std::string(kCompanionAnswer) : ""; });
    instruction.Send();
    line.Run(30000);
    const Requests pair = {kCompanionRequest, kInstructionRequest};
    Requests expected;
    for (int i = 0; i < 4; ++i) expected.insert(expected.end(), pair.begin(), pair.end());
    EXPECT_EQ(line.Requests(), expected);
    EXPECT_EQ(failure.count, 1);
    EXPECT_EQ(success.count, 0);
    EXPECT_EQ(instruction.GetAttempts(), 0);
}

// ---- the 200 ms window, also across the wrap of the tick counter

class InstructionWindow : public Instruction {
protected:
    explicit InstructionWindow(uint64_t start) : Instruction(start) {}
    // After the companion's success the instruction's turn comes `after` ms later: whether it
    // is written then.
    bool SentAfter(uint64_t after) {
        // OnTransmit is watched only after the companion's exchange, so transmit counts just the
        // instruction's own turn, which one pass either writes or refuses.
        instruction.Send();
        UntilCompanionSucceeded(1);
        MoveAfterCompanion(after);
        transmit.On(instruction.OnTransmit);
        line.queue.Process();
        line.clock.Advance(1);  // the engine's pass writes what was handed over
        // One request from the companion, plus one more only if the instruction was transmitted.
        EXPECT_EQ(line.Requests().size(), 1u + transmit.count);
        return transmit.count == 1;
    }
    Watch transmit;
};

struct WindowCase {
    const char* name;
    uint64_t start;
    uint64_t after;
    bool sent;
};

class InstructionWindowCases : public InstructionWindow, public testing::WithParamInterface<WindowCase> {
protected:
    InstructionWindowCases() : InstructionWindow(GetParam().start) {}
};

// 2^32, where the tick counter wraps; a start at kWrap - 100 puts turns of 199 ms and later after
// the wrap.
constexpr uint64_t kWrap = uint64_t{1} << 32;

// A late turn counts as a bad attempt: the companion is queued again, and the next run writes
// companion, companion, instruction and succeeds once.
TEST_P(InstructionWindowCases, ALateTurnIsNotSent) {
    EXPECT_EQ(SentAfter(GetParam().after), GetParam().sent);
    if (GetParam().sent) return;
    // Not sent: a bad attempt, and the run starts over with the companion.
    EXPECT_EQ(instruction.GetAttempts(), 1);
    EXPECT_TRUE(line.queue.Contains(&companion));
    EXPECT_EQ(failure.count + success.count, 0);
    line.Run();
    EXPECT_EQ(line.Requests(), (Requests{kCompanionRequest, kCompanionRequest, kInstructionRequest}));
    EXPECT_EQ(success.count, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstructionWindowCases,
    testing::Values(WindowCase{"at199ms", 100000, 199, true}, WindowCase{"at200ms", 100000, 200, false},
                    WindowCase{"at199msOverTheWrap", kWrap - 100, 199, true},
                    WindowCase{"at200msOverTheWrap", kWrap - 100, 200, false},
                    // Beyond half the counter's range a signed comparison would call it early.
                    WindowCase{"after25Days", 100000, (uint64_t{1} << 31) + 5, false}),
    [](const testing::TestParamInfo<WindowCase>& param_info) { return std::string(param_info.param.name); });

// ---- ends of a run

TEST_F(Instruction, ADisconnectedModelFailsTheInstructionAndItStaysDone) {
    // With the owner reporting no connection, the companion's success fails the instruction after
    // one check instead of requeuing it; after reconnecting, only the companion's own request is
    // written.
    owner.connected = false;
    instruction.Send();
    UntilCompanionSucceeded(1);
    EXPECT_EQ(failure.count, 1);
    EXPECT_EQ(owner.connectionChecks, 1);
    owner.connected = true;
    companion.Send();
    line.Run();
    EXPECT_EQ(line.Requests(), (Requests{kCompanionRequest, kCompanionRequest}));
    // The single event is the first failure.
    EXPECT_EQ(failure.count + success.count + requeue.count, 1);
}

// With nothing answered and the companion limited to one attempt, the companion's failure fails
// the instruction; once answers return, a companion Send writes only the companion.
TEST_F(Instruction, AFailedCompanionFailsTheInstructionWhichDoesNotComeBackByItself) {
    line.AnswerWith([](const std::string&) { return std::string(); });
    companion.SetRetryCount(1);
    instruction.Send();
    line.Run();
    EXPECT_EQ(failure.count, 1);

    AnswerBoth();
    companion.Send();
    line.Run();
    EXPECT_EQ(line.Requests(), (Requests{kCompanionRequest, kCompanionRequest}));
    EXPECT_EQ(failure.count + success.count + requeue.count, 1);
}

// A rejecting queue fails the companion inside Send, which fails the instruction; an offline queue
// lets the instruction reach success with nothing written to the port.
TEST_F(Instruction, AQueueThatAnswersAtOnceStillReachesTheInstruction) {
    Watch companionFailure;
    companionFailure.On(companion.OnFailure);
    line.queue.SetModeReject();
    instruction.Send();
    EXPECT_EQ(failure.count, 1);
    EXPECT_EQ(companionFailure.count, 1);

    line.queue.SetModeOffline();
    instruction.Send();
    EXPECT_EQ(success.count, 1);
    EXPECT_TRUE(line.port.Written().empty());
}

// While the companion is in flight, kMaxWaiting filler entries fill the queue, so the instruction
// is refused when the companion succeeds: it fails and no requeue event comes.
TEST_F(Instruction, AFullQueueRefusingTheInstructionFailsIt) {
    instruction.Send();
    line.queue.Process();  // the companion is in flight
    std::vector<std::string> log;
    LogPacket filler("filler", log);
    // Duplicates are allowed, so the one filler can take every free place.
    filler.SetDuplicatesAllowed(true);
    for (size_t i = 0; i < TVirtualZorvTransmissionQueue::kMaxWaiting; ++i) line.queue.Add(&filler, 1);
    UntilCompanionSucceeded(1);
    EXPECT_EQ(failure.count, 1);
    EXPECT_EQ(requeue.count, 0);
}

// The owner names no companion, so Send fails at once and queues nothing.
TEST_F(Instruction, WithoutACompanionTheInstructionFails) {
    owner.companion = nullptr;
    instruction.Send();
    EXPECT_EQ(failure.count, 1);
    EXPECT_TRUE(line.queue.IsEmpty());
}

}  // namespace
