/*
 * Tests the virtual comm-port engine against a scripted port and a manual clock, checking the
 * timing of requests and answers tick by tick. EngineBase opens the port at 9600 baud and runs
 * single engine passes at chosen offsets from a base tick. It also queues answer bytes that become
 * readable at given ticks, so each test sends sockets, steps passes and reads back what was
 * written, received or claimed. Parameterised suites cover deadlines that scale with the byte
 * rate, quiet times between exchanges, the 32-bit tick wrap, routing of answers by header,
 * dropping of unclaimed bytes, and answers whose length is read from their own bytes. Further
 * tests cover Release, Send, Poll, reopening and closing the port, socket and port lifetimes, and
 * how faults raised inside a pass are reported.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "link/VirtualZorvCommPort.h"
#include "platform/Clock.h"
#include "platform/ExceptionReport.h"
#include "support/Hex.h"
#include "support/ScriptedPort.h"

using testsupport::Bytes;
using testsupport::Hex;
using testsupport::ScriptedPort;
using testsupport::ToHex;
using Socket = TVirtualZorvCommPortSocket;

namespace {

// Default base tick, well clear of zero and of the 32-bit wrap, so offsets of a few thousand ms
// never cross it; Wrap also uses it as its non-wrapping start.
constexpr uint64_t kStart = 100000;

// Names each parameterised case after its name field; gtest accepts only letters, digits and
// underscores there, which is why these names use underscores while the plain case table further
// down uses spaces.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// An open scripted port at 9600 baud on a manual clock. Passes are run one at a time at
// chosen ticks (Set moves the clock without firing the engine's timer), so every deadline
// can be hit to the millisecond.
class EngineBase {
protected:
    // base and the clock start at the same tick, so every offset given to PassAt and ArriveAt
    // counts from the start; 9600 baud gives the 1200 bytes per second the default timings below
    // are based on.
    explicit EngineBase(uint64_t start = kStart) : base(start), clock(start) {
        port.SetBaudRate(9600);
        port.Open();
    }

    // Hands ownership to the caller so a test can destroy the socket in the middle of an exchange;
    // MakeSocket is for sockets that must last to the end.
    std::unique_ptr<Socket> NewSocket(const std::string& request, const std::string& header, int length,
                                      int extra = 0) {
        std::unique_ptr<Socket> s = port.CreateSocket();
        s->SetRequest(Hex(request));
        s->SetAnswerHeader(Hex(header));
        s->SetAnswerLength(length);
        s->SetExtraAnswerTime(extra);
        return s;
    }
    // A socket the fixture holds until the test ends.
    Socket* MakeSocket(const std::string& request, const std::string& header, int length, int extra = 0) {
        sockets.push_back(NewSocket(request, header, length, extra));
        return sockets.back().get();
    }
    // One engine pass at base + offset.
    void PassAt(uint64_t offset) {
        clock.Set(base + offset);
        // OnTimer with a null argument runs exactly one pass at the tick just set.
        port.OnTimer(nullptr);
    }
    // Answer bytes readable from base + offset on.
    void ArriveAt(uint64_t offset, const std::string& hex) {
        // Ticks are 32 bits, so base + offset is truncated; with a Wrap start near 0xFFFFFFFF the
        // arrival tick wraps the same way the clock does.
        port.QueueAt(static_cast<uint32_t>(base + offset), Hex(hex));
    }
    // Bytes the port has taken in that no socket has claimed.
    std::string Received() const { return ToHex(port.GetReceiveBuffer().data(), port.GetReceiveBuffer().size()); }
    std::string Answer(Socket* s) const {
        const Bytes a = s->GetAnswer();
        return ToHex(a.data(), a.size());
    }

    // Tick the test starts from; each offset is added to it.
    uint64_t base;
    platform::ManualClock clock;
    ScriptedPort port;
    // Declared after port, so these sockets are destroyed before the port when the fixture goes;
    // only SocketOutlivingItsPort tests the other order.
    std::vector<std::unique_ptr<Socket>> sockets;
};

// Plain fixture for TEST_F; the parameterised suites combine EngineBase with TestWithParam
// instead.
class Engine : public EngineBase, public testing::Test {};

// ---- deadlines follow the byte rate

struct DeadlineCase {
    const char* name;
    int baud;
    int requestBytes;
    int extra;
    int answerLength;
    uint32_t writeDeadline;    // after the pass start, for a request the line never takes
    uint32_t firstByte;        // after the write
    uint32_t claimedComplete;  // after the header matched
};

class Deadlines : public EngineBase, public testing::TestWithParam<DeadlineCase> {};

// Runs three phases on one socket: a request with no answer, an answer that stops after its
// header, and, when there is a request, a line that accepts no bytes.
TEST_P(Deadlines, FollowTheByteRate) {
    const DeadlineCase& c = GetParam();
    port.SetBaudRate(c.baud);
    std::string request;
    // Each request byte is 0x11; only the count matters.
    for (int i = 0; i < c.requestBytes; ++i) request += "11 ";
    Socket* s = MakeSocket(request, "F0", c.answerLength, c.extra);

    // No answer byte: busy up to the first-byte deadline, failed in the first pass after it.
    s->Send();
    PassAt(0);
    // Written() lists write calls, not bytes: the whole request goes out in one call, and a
    // listening case writes nothing.
    EXPECT_EQ(port.Written().size(), c.requestBytes > 0 ? 1u : 0u);
    // firstByte is the last tick still counted as waiting; the failure shows only in the pass one
    // tick later.
    PassAt(c.firstByte);
    EXPECT_TRUE(s->IsBusy());
    PassAt(c.firstByte + 1);
    EXPECT_FALSE(s->IsBusy());
    EXPECT_TRUE(s->IsFailed());

    // The header arrives: the rest must follow within the claimed deadline; what came stays.
    const uint64_t t = 20000;
    s->SetAnswerHeader(Hex("F0"));
    s->Send();
    PassAt(t);
    // The header and one more byte come 7 ms after the write; the claimed-complete deadline counts
    // from this pass.
    ArriveAt(t + 7, "F0 01");
    PassAt(t + 7);
    EXPECT_EQ(Answer(s), "F0 01");
    PassAt(t + 7 + c.claimedComplete);
    EXPECT_TRUE(s->IsBusy());
    PassAt(t + 7 + c.claimedComplete + 1);
    EXPECT_TRUE(s->IsFailed());
    EXPECT_EQ(Answer(s), "F0 01");

    // A line that takes nothing: the write gives up at its deadline, within the one pass.
    if (c.requestBytes == 0) return;
    const uint64_t w = 40000;
    // The port now accepts no bytes at all, so the request can never be written.
    port.SetWriteLimit(0);
    s->SetAnswerHeader(Hex("F0"));
    s->Send();
    PassAt(w);
    EXPECT_TRUE(s->IsFailed());
    EXPECT_FALSE(s->IsBusy());
    // Within the single pass at w the clock has moved by exactly writeDeadline, so the write gave
    // up inside that pass at its deadline.
    EXPECT_EQ(clock.Now(), static_cast<uint32_t>(base + w + c.writeDeadline));
}

// The claimedComplete column is 200 ms plus the time of twice answerLength bytes, truncated:
// slow_1200 has 150 bytes per second, 20 bytes take 133 ms, giving 333; long_request_19200 has
// 2400 bytes per second, 400 bytes take 166 ms, giving 366. listen_only writes nothing, so its
// writeDeadline is 0 and its first-byte wait is the bare 500.
INSTANTIATE_TEST_SUITE_P(
    Engine, Deadlines,
    testing::Values(
        // 4 bytes at 9600 with 50 ms extra: 300 + 4 x 1; 50 + 3.67 + 500; 16.67 + 200
        DeadlineCase{"example_9600", 9600, 4, 50, 10, 304, 553, 216},
        DeadlineCase{"fast_57600", 57600, 4, 50, 10, 304, 550, 202},
        DeadlineCase{"long_request_19200", 19200, 100, 20, 200, 400, 565, 366},
        DeadlineCase{"slow_1200", 1200, 4, 50, 10, 328, 579, 333},
        DeadlineCase{"listen_only", 9600, 0, 0, 5, 0, 500, 208}),
    CaseName<DeadlineCase>);

// ---- quiet times

struct QuietCase {
    const char* name;
    bool answered;
    int delay;  // set on the socket; negative keeps the default
    // Expected gap after the exchange ends before the next request may go out; the defaults are 20
    // ms after an answer and 50 ms after a failure.
    uint32_t quiet;
};

class QuietTimes : public EngineBase, public testing::TestWithParam<QuietCase> {};

// a's exchange ends at end; b, sent meanwhile, must stay unwritten through end + quiet and go out
// in the pass one tick later.
TEST_P(QuietTimes, NoRequestGoesOutUntilTheQuietTimeHasPassed) {
    const QuietCase& c = GetParam();
    Socket* a = MakeSocket("A1", "F0", 2);
    Socket* b = MakeSocket("B1", "E0", 1);
    if (c.delay >= 0) {
        if (c.answered)
            a->SetDelayAfterAnswer(c.delay);
        else
            a->SetDelayAfterFailure(c.delay);
    }
    a->Send();
    PassAt(0);
    // b is sent while a is still waiting, so it can only go out after a ends.
    b->Send();
    uint64_t end = 0;
    if (c.answered) {
        ArriveAt(10, "F0 01");
        PassAt(10);
        end = 10;
        EXPECT_FALSE(a->IsFailed());
    } else {
        PassAt(501);  // first-byte deadline 500 for one request byte
        end = 501;
        EXPECT_TRUE(a->IsFailed());
    }
    ASSERT_FALSE(a->IsBusy());
    PassAt(end + c.quiet);
    EXPECT_EQ(port.Written().size(), 1u);
    PassAt(end + c.quiet + 1);
    ASSERT_EQ(port.Written().size(), 2u);
    EXPECT_EQ(ToHex(port.Written()[1]), "B1");
}

INSTANTIATE_TEST_SUITE_P(Engine, QuietTimes,
                         testing::Values(QuietCase{"after_answer_default", true, -1, 20},
                                         QuietCase{"after_answer_set", true, 35, 35},
                                         QuietCase{"after_failure_default", false, -1, 50},
                                         QuietCase{"after_failure_set", false, 100, 100}),
                         CaseName<QuietCase>);

// a never gets an answer, so b stays queued while passes run through the whole 500 ms first-byte
// wait.
TEST_F(Engine, NoSecondRequestWhileAnExchangeIsUnderWay) {
    Socket* a = MakeSocket("A1", "F0", 2);
    Socket* b = MakeSocket("B1", "E0", 1);
    a->Send();
    PassAt(0);
    b->Send();
    for (uint64_t t = 1; t <= 500; t += 50) PassAt(t);
    EXPECT_EQ(port.Written().size(), 1u);
    EXPECT_TRUE(b->IsBusy());
}

// ---- the 32-bit tick wrap

class Wrap : public EngineBase, public testing::TestWithParam<uint64_t> {
protected:
    // The base tick is the parameter, so the wrap falls at a chosen step of the test.
    Wrap() : EngineBase(GetParam()) {}
};

TEST_P(Wrap, DeadlinesAndQuietTimesHoldAcrossIt) {
    // Same timings as example_9600: first byte by 553, 216 ms after the header for the rest, quiet
    // 50 after a failure and 20 after an answer.
    Socket* s = MakeSocket("01 02 03 04", "F0", 10, 50);
    Socket* next = MakeSocket("B1", "E0", 1);
    s->Send();
    PassAt(0);
    PassAt(553);
    EXPECT_TRUE(s->IsBusy());
    PassAt(554);
    EXPECT_TRUE(s->IsFailed());
    next->Send();
    // s failed at 554, so next waits through 604 and goes out at 605.
    PassAt(554 + 50);
    EXPECT_EQ(port.Written().size(), 1u);
    PassAt(554 + 51);
    EXPECT_EQ(port.Written().size(), 2u);

    // A header, then the rest just within the claimed deadline; then the quiet after answer.
    s->SetAnswerHeader(Hex("F0"));
    s->Send();
    ArriveAt(700, "E0");
    PassAt(700);  // next completes; s is written once its quiet time has passed
    PassAt(721);
    EXPECT_EQ(port.Written().size(), 3u);
    // The header arrives at 730 and starts s's 216 ms deadline for the rest; the last seven bytes
    // come exactly at 946, its final tick.
    ArriveAt(730, "F0 01 02");
    PassAt(730);
    ArriveAt(730 + 216, "03 04 05 06 07 08 09");
    PassAt(730 + 216);
    EXPECT_FALSE(s->IsBusy());
    EXPECT_FALSE(s->IsFailed());
    next->SetAnswerHeader(Hex("E0"));
    next->Send();
    // s completed at 946, so next waits through 966 and goes out at 967.
    PassAt(730 + 216 + 20);
    EXPECT_EQ(port.Written().size(), 3u);
    PassAt(730 + 216 + 21);
    EXPECT_EQ(port.Written().size(), 4u);
}

// kStart never wraps. 0xFFFFFFFF - 100 wraps at offset 101, during the first-byte wait. 0xFFFFFFFF
// - 552 makes offset 553, the last busy check, read as tick 0. 0xFFFFFFFF - 700 wraps at 701,
// between the two answers. 0xFFFFFFFF - 950 wraps at 951, inside the final quiet time.
INSTANTIATE_TEST_SUITE_P(Engine, Wrap,
                         testing::Values(kStart, 0xFFFFFFFFull - 100, 0xFFFFFFFFull - 552, 0xFFFFFFFFull - 700,
                                         0xFFFFFFFFull - 950),
                         [](const testing::TestParamInfo<uint64_t>& param_info) {
                             // The decimal start tick gives each case a distinct name made of
                             // allowed characters.
                             return "start_" + std::to_string(param_info.param);
                         });

// The exchange ends at 5 with a 20 ms quiet time. The next pass comes 2^31 + 10 ticks after the
// last one, where a signed 32-bit difference would place the old quiet-until ahead of now; the
// request must still go out in that pass.
TEST_F(Engine, AQuietTimeLongPastDoesNotComeBackHalfACounterLater) {
    Socket* s = MakeSocket("01", "F0", 2);
    s->Send();
    PassAt(0);
    ArriveAt(5, "F0 01");
    PassAt(5);
    for (uint64_t t = 6; t < 40; ++t) PassAt(t);  // the 1 ms timer keeps running
    s->SetAnswerHeader(Hex("F0"));
    s->Send();
    PassAt(40 + 0x80000000ull + 10);  // the old quiet-until now reads as a future tick
    EXPECT_EQ(port.Written().size(), 2u);
}

// ---- exchanges

TEST_F(Engine, ListeningSocketWritesNothingAndCompletesOnItsAnswer) {
    // Empty request: the socket only listens, and its 30 ms extra lengthens the wait to 530 ms
    // (next test).
    Socket* s = MakeSocket("", "F0 05", 5, 30);
    s->Send();
    PassAt(0);
    EXPECT_TRUE(port.Written().empty());
    EXPECT_TRUE(s->IsBusy());
    ArriveAt(100, "F0 05 01 02 03");
    PassAt(100);
    EXPECT_FALSE(s->IsBusy());
    EXPECT_FALSE(s->IsFailed());
    EXPECT_EQ(Answer(s), "F0 05 01 02 03");
}

// 500 ms base plus 30 extra: still busy at 530, failed at 531, and off the waiting list.
TEST_F(Engine, ListeningSocketFailsAfterExtraTimeAndBaseTimeout) {
    Socket* s = MakeSocket("", "F0 05", 5, 30);
    s->Send();
    PassAt(0);
    PassAt(530);
    EXPECT_TRUE(s->IsBusy());
    PassAt(531);
    EXPECT_TRUE(s->IsFailed());
    EXPECT_EQ(port.GetWaitingCount(), 0u);
}

TEST_F(Engine, RequestWithoutAnswerCompletesInItsWritingPass) {
    // Empty header and zero length: no answer is expected.
    Socket* s = MakeSocket("01 02", "", 0);
    Socket* next = MakeSocket("03", "", 0);
    s->Send();
    PassAt(0);
    EXPECT_FALSE(s->IsBusy());
    EXPECT_FALSE(s->IsFailed());
    next->Send();
    PassAt(1);  // quiet only until the writing tick
    // TakeWritten joins the written chunks, so both requests read as one byte string.
    EXPECT_EQ(port.TakeWritten(), Hex("01 02 03"));
}

TEST_F(Engine, PartialWritesAreResumedWithinThePass) {
    // The port takes one byte per write call, so the three-byte request needs three calls.
    port.SetWriteLimit(1);
    Socket* s = MakeSocket("01 02 03", "F0", 1);
    s->Send();
    PassAt(0);
    EXPECT_EQ(port.Written().size(), 3u);
    EXPECT_TRUE(s->IsBusy());
    // The clock has not moved, so the resumed writes took no time within the pass.
    EXPECT_EQ(clock.Now(), static_cast<uint32_t>(base));
}

// Two sockets sent before one pass: A then B in the socket list, B sent first.
struct TwoSocketCase {
    const char* name;
    const char* headerA;
    int lengthA;
    const char* headerB;
    int lengthB;
    std::vector<const char*> arrivals;  // one chunk per pass, from tick 10 on
    const char* answerA;
    const char* answerB;
    // Whether B is still waiting after the last pass.
    bool bBusy;
};

class TwoSockets : public EngineBase, public testing::TestWithParam<TwoSocketCase> {};

// Both requests go out in the single pass at 0 in socket-list order, A before B; each arrival
// chunk then gets its own pass, followed by one final pass.
TEST_P(TwoSockets, GoOutBackToBackAndAnswersGoByHeaderInWaitingOrder) {
    const TwoSocketCase& c = GetParam();
    Socket* a = MakeSocket("A1", c.headerA, c.lengthA);
    Socket* b = MakeSocket("B1", c.headerB, c.lengthB);
    b->Send();  // sending order does not matter: the socket list does
    a->Send();
    PassAt(0);
    EXPECT_EQ(port.TakeWritten(), Hex("A1 B1"));
    uint64_t t = 10;
    for (const char* chunk : c.arrivals) {
        ArriveAt(t, chunk);
        PassAt(t++);
    }
    PassAt(t);
    EXPECT_EQ(Answer(a), c.answerA);
    EXPECT_FALSE(a->IsBusy());
    EXPECT_EQ(Answer(b), c.answerB);
    EXPECT_EQ(b->IsBusy(), c.bBusy);
}

// by_header: B's answer comes first, yet each socket gets the answer with its own header.
// equal_headers: with identical headers the first answer goes to A, which waited first.
// claimant_first: A, holding F0 01 of a four-byte answer, takes F0 0B too, so B gets nothing and
// stays busy.
INSTANTIATE_TEST_SUITE_P(
    Engine, TwoSockets,
    testing::Values(
        TwoSocketCase{"by_header", "F0 0A", 3, "F0 0B", 3, {"F0 0B 02 F0 0A 01"}, "F0 0A 01", "F0 0B 02", false},
        TwoSocketCase{"equal_headers_in_waiting_order", "F0", 2, "F0", 2, {"F0 01 F0 02"}, "F0 01", "F0 02", false},
        // A socket that holds bytes takes the next bytes before any header search.
        TwoSocketCase{"claimant_first", "F0", 4, "F0 0B", 2, {"F0 01", "F0 0B"}, "F0 01 F0 0B", "", true}),
    CaseName<TwoSocketCase>);

// ---- unclaimed bytes

struct DropCase {
    const char* name;
    // Whether a socket is waiting for an F0 header when the bytes arrive.
    bool socketWaits;
    const char* arrived;
    int passes;
    const char* left;
};

class UnclaimedBytes : public EngineBase, public testing::TestWithParam<DropCase> {};

// None of the arrived bytes starts with F0, so no socket claims them; each case checks what is
// left after its passes.
TEST_P(UnclaimedBytes, AreDroppedOnePerPassOnceFourWait) {
    const DropCase& c = GetParam();
    Socket* s = MakeSocket("01", "F0", 2);
    if (c.socketWaits) {
        s->Send();
        PassAt(0);
    }
    ArriveAt(1, c.arrived);
    for (int i = 0; i < c.passes; ++i) PassAt(1 + i);
    EXPECT_EQ(Received(), c.left);
}

// three_stay keeps three bytes through three passes; a_fourth_drops_one loses the first of four in
// one pass; one_per_pass loses two of six over two passes, not all at once; with no waiting
// socket, passes drop nothing.
INSTANTIATE_TEST_SUITE_P(Engine, UnclaimedBytes,
                         testing::Values(DropCase{"three_stay", true, "AA BB CC", 3, "AA BB CC"},
                                         DropCase{"a_fourth_drops_one", true, "AA BB CC DD", 1, "BB CC DD"},
                                         DropCase{"one_per_pass", true, "AA BB CC DD EE FF", 2, "CC DD EE FF"},
                                         DropCase{"kept_while_nobody_waits", false, "AA BB CC DD EE", 3,
                                                  "AA BB CC DD EE"}),
                         CaseName<DropCase>);

// Five bytes reach the receive buffer at pass 0 and three more sit unread in the port;
// DiscardUnclaimed returns the total thrown away from both, 5 + 3 = 8, and 0 once both are empty.
TEST_F(Engine, UnclaimedBytesAreDiscardedAtOnceWhileNoSocketWaits) {
    // Some bytes already taken by a pass, some still in the driver.
    ArriveAt(0, "F0 0C 00 FC AA");
    PassAt(0);
    ArriveAt(1, "0C 00 B6");
    // Set moves the clock without a pass, so the later bytes stay in the driver.
    clock.Set(base + 1);
    EXPECT_EQ(port.DiscardUnclaimed(), 8);
    EXPECT_EQ(Received(), "");
    EXPECT_EQ(port.BytesAvailable(), 0);
    EXPECT_EQ(port.DiscardUnclaimed(), 0);
}

TEST_F(Engine, DiscardingLeavesTheBytesOfAWaitingSocket) {
    Socket* s = MakeSocket("01", "F0", 3);
    s->Send();
    PassAt(0);
    ArriveAt(1, "F0 01");
    PassAt(1);
    // With a waiting socket holding bytes, the call returns -1 and leaves F0 01, so the answer
    // still completes with 02.
    EXPECT_EQ(port.DiscardUnclaimed(), -1);
    ArriveAt(2, "02");
    PassAt(2);
    EXPECT_EQ(Answer(s), "F0 01 02");
}

// Three stray bytes come before the header; with one dropped per pass, four passes leave room for
// them to go before F0 leads and the socket claims its three bytes.
TEST_F(Engine, BytesBeforeAHeaderAreDroppedUntilItMatches) {
    Socket* s = MakeSocket("01", "F0", 3);
    s->Send();
    PassAt(0);
    ArriveAt(1, "AA BB CC F0 01 02");
    for (int i = 1; i <= 4; ++i) PassAt(i);
    EXPECT_FALSE(s->IsBusy());
    EXPECT_EQ(Answer(s), "F0 01 02");
}

// ---- variable-length answers

struct VariableCase {
    const char* name;
    const char* header;
    const char* arrived;
    // claimed: the socket took the bytes; complete: it is no longer busy.
    bool claimed;
    bool complete;
    const char* answer;
};

class VariableLength : public EngineBase, public testing::TestWithParam<VariableCase> {};

// Length 0 with variable length on: bytes 1 and 2 give the whole answer's length, high byte first,
// and are skipped when the header is compared.
TEST_P(VariableLength, LengthComesFromBytesOneAndTwo) {
    const VariableCase& c = GetParam();
    Socket* s = MakeSocket("01", c.header, 0);
    s->SetVariableLength(true);
    s->Send();
    PassAt(0);
    ArriveAt(1, c.arrived);
    PassAt(1);
    EXPECT_EQ(Answer(s), c.answer);
    EXPECT_EQ(!s->GetAnswer().empty(), c.claimed);
    EXPECT_EQ(!s->IsBusy(), c.complete);
}

// 0x0BB8 is 3000, claimed but still waiting for bytes; 0x0BB9 is 3001 and refused. 00 05 asks for
// five bytes, and five came, so that answer completes. Bytes 0 and 3 are still compared, and with
// only two bytes the length cannot yet be read.
INSTANTIATE_TEST_SUITE_P(
    Engine, VariableLength,
    testing::Values(VariableCase{"length_3000_claimed", "F0 00 00 11", "F0 0B B8 11", true, false, "F0 0B B8 11"},
                    VariableCase{"length_3001_refused", "F0 00 00 11", "F0 0B B9 11", false, false, ""},
                    VariableCase{"bytes_1_and_2_not_compared", "F0 FF FF 11", "F0 00 05 11 AA", true, true,
                                 "F0 00 05 11 AA"},
                    VariableCase{"byte_3_compared", "F0 00 00 11", "F0 00 05 12 AA", false, false, ""},
                    VariableCase{"byte_0_compared", "F0 00 00 11", "F1 00 05 11 AA", false, false, ""},
                    VariableCase{"needs_three_bytes", "F0", "F0 00", false, false, ""}),
    CaseName<VariableCase>);

// The refused answer loses only its first byte; the other three stay, since fewer than four wait,
// and the socket fails at its 500 ms first-byte deadline.
TEST_F(Engine, RefusedVariableLengthAnswerIsDroppedAndTheSocketTimesOut) {
    Socket* s = MakeSocket("01", "F0", 0);
    s->SetVariableLength(true);
    s->Send();
    PassAt(0);
    ArriveAt(1, "F0 0B B9 11");
    PassAt(1);
    EXPECT_EQ(Received(), "0B B9 11");
    PassAt(501);
    EXPECT_TRUE(s->IsFailed());
}

// Variable length holds across sends: the second exchange still reads its length from the answer.
// Only after it is turned off is F0 00 03 compared in full against F0 00 00 and not claimed.
TEST_F(Engine, VariableLengthStaysUntilCleared) {
    Socket* s = MakeSocket("01", "F0 00 00", 0);
    s->SetVariableLength(true);
    s->Send();
    PassAt(0);
    ArriveAt(1, "F0 00 04 01");
    PassAt(1);
    ASSERT_FALSE(s->IsBusy());

    s->SetAnswerHeader(Hex("F0 00 00"));
    s->SetAnswerLength(99);  // ignored: the answer says how long it is
    s->Send();
    PassAt(100);
    ArriveAt(101, "F0 00 03");
    PassAt(101);
    EXPECT_EQ(Answer(s), "F0 00 03");
    ASSERT_FALSE(s->IsBusy());

    s->SetVariableLength(false);
    s->SetAnswerHeader(Hex("F0 00 00"));
    s->SetAnswerLength(3);
    s->Send();
    PassAt(200);
    ArriveAt(201, "F0 00 03");
    PassAt(201);
    EXPECT_TRUE(s->IsBusy());  // bytes 1 and 2 are compared again
}

// ---- Release, Send, Poll

TEST_F(Engine, ReleasingTheCurrentSocketLetsTheNextRequestOutAtOnce) {
    // a is released 10 ms in without an answer, and b goes out in the very next pass instead of
    // waiting for a's deadline.
    Socket* a = MakeSocket("A1", "F0", 2);
    Socket* b = MakeSocket("B1", "E0", 1);
    a->Send();
    PassAt(0);
    b->Send();
    clock.Set(base + 10);
    a->Release();
    EXPECT_FALSE(a->IsBusy());
    PassAt(11);
    EXPECT_EQ(port.TakeWritten(), Hex("A1 B1"));
    // The released socket still completes when its answer comes.
    ArriveAt(12, "F0 01");
    PassAt(12);
    EXPECT_FALSE(a->IsFailed());
    EXPECT_EQ(Answer(a), "F0 01");
}

TEST_F(Engine, SendOnAClosedPortFailsAtOnce) {
    // A closed or unplugged port fails the send on the spot, and reopening never writes the failed
    // request later.
    Socket* s = MakeSocket("01", "F0", 2);
    port.Close();
    s->Send();
    EXPECT_FALSE(s->IsBusy());
    EXPECT_TRUE(s->IsFailed());
    ASSERT_TRUE(port.Open());
    PassAt(0);
    EXPECT_TRUE(port.Written().empty());

    port.Unplug();
    s->Send();
    EXPECT_TRUE(s->IsFailed());
    EXPECT_FALSE(s->IsBusy());
}

TEST_F(Engine, SendWhileBusyChangesNothingAndKeepsThePreviousOutcome) {
    // IsFailed reports the last finished exchange; a Send while busy starts nothing new.
    Socket* s = MakeSocket("01", "F0", 2);
    s->Send();
    PassAt(0);
    ArriveAt(1, "F0");
    PassAt(1);
    s->Send();  // busy: the partial answer stays, nothing is written again
    EXPECT_EQ(Answer(s), "F0");
    EXPECT_TRUE(s->IsFailed());  // no exchange has succeeded yet
    ArriveAt(2, "01");
    PassAt(2);
    EXPECT_FALSE(s->IsFailed());
    EXPECT_EQ(port.Written().size(), 1u);
}

TEST_F(Engine, PollReturnsTheBusyFlagFromBeforeItsPass) {
    // The clock does not move: Poll runs one pass itself and returns whether the socket was busy
    // when it began.
    Socket* s = MakeSocket("", "F0", 1);
    s->Send();
    port.Queue(Hex("F0"));
    EXPECT_TRUE(s->Poll());  // writes (nothing), claims and completes in this pass
    EXPECT_FALSE(s->IsBusy());
    EXPECT_FALSE(s->Poll());
}

TEST_F(Engine, TheTimerDrivesTheEngine) {
    Socket* s = MakeSocket("01 02", "F0", 3);
    // Advance, unlike Set, fires the engine's timer, so each 1 ms step runs a pass; the responder
    // queues the answer 30 ms after the request is written, and the loop stops once the socket
    // finishes or after 100 ms.
    port.SetResponder([](ScriptedPort& p, const Bytes&) { p.QueueAfter(30, Hex("F0 11 22")); });
    s->Send();
    for (int i = 0; i < 100 && s->IsBusy(); ++i) clock.Advance(1);
    EXPECT_FALSE(s->IsFailed());
    EXPECT_EQ(Answer(s), "F0 11 22");
}

TEST_F(Engine, AnIdlePassAsksTheDriverOnceAndOnlyWhenOpen) {
    // Each pass on an open port asks for available bytes exactly once; on a closed port it does
    // not ask.
    const int before = port.GetBytesAvailableCalls();
    PassAt(1);
    EXPECT_EQ(port.GetBytesAvailableCalls(), before + 1);
    port.Close();
    PassAt(2);
    EXPECT_EQ(port.GetBytesAvailableCalls(), before + 1);
}

// ---- Open, ownership, rates

TEST_F(Engine, OpenFailsTheSocketsItStopsWaitingFor) {
    // done completes at 0; s is written at 1 and sees a byte AA that matches no header. Reopening
    // then fails s, empties the waiting list and the receive buffer, and leaves done's success.
    Socket* done = MakeSocket("02", "", 0);
    Socket* s = MakeSocket("01", "F0", 4);
    done->Send();
    PassAt(0);
    ASSERT_FALSE(done->IsFailed());
    s->Send();
    PassAt(1);
    ArriveAt(2, "AA");
    PassAt(2);
    ASSERT_EQ(Received(), "AA");
    ASSERT_TRUE(port.Open());
    EXPECT_FALSE(s->IsBusy());
    EXPECT_TRUE(s->IsFailed());
    EXPECT_FALSE(done->IsFailed());
    EXPECT_EQ(port.GetWaitingCount(), 0u);
    EXPECT_EQ(Received(), "");
    // The line is free again after the failure's quiet time, not after the dropped deadline.
    s->SetAnswerHeader(Hex("F0"));
    s->Send();
    PassAt(52);
    EXPECT_EQ(port.Written().size(), 2u);
    PassAt(53);
    EXPECT_EQ(port.Written().size(), 3u);
}

TEST_F(Engine, ClosingLeavesWaitingSocketsToTimeOut) {
    // Close, unlike Open, leaves s waiting: it stays busy through 500 and fails at 501.
    Socket* s = MakeSocket("01", "F0", 4);
    s->Send();
    PassAt(0);
    port.Close();
    PassAt(500);
    EXPECT_TRUE(s->IsBusy());
    PassAt(501);
    EXPECT_TRUE(s->IsFailed());
}

TEST_F(Engine, DeletedSocketsLeaveThePortLists) {
    // Destroying s mid-exchange takes it off the waiting list, so kept's request goes out one tick
    // later.
    std::unique_ptr<Socket> s = NewSocket("01", "F0", 4);
    Socket* kept = MakeSocket("02", "E0", 1);
    s->Send();
    PassAt(0);
    s.reset();
    EXPECT_EQ(port.GetWaitingCount(), 0u);
    ArriveAt(1, "F0 01 02 03");
    kept->Send();
    PassAt(1);  // the deleted exchange no longer holds the line
    EXPECT_EQ(port.Written().size(), 2u);
}

TEST_F(Engine, ASocketDestroyedBeforeItsRequestIsWrittenSendsNothing) {
    // Sent but destroyed before any pass, so its request is never written.
    std::unique_ptr<Socket> s = NewSocket("01", "F0", 4);
    s->Send();
    s.reset();
    PassAt(0);
    EXPECT_TRUE(port.Written().empty());
}

// The port goes while its sockets are still held: each keeps the outcome it had, an exchange
// still under way fails, and nothing done with them afterwards reaches for the port.
TEST(SocketOutlivingItsPort, KeepsItsOutcomeAndFailsWhatWasUnderWay) {
    // A socket a subclass makes on the port, as test and tool sockets are made.
    class OwnSocket : public Socket {
    public:
        // Made directly on the port rather than through CreateSocket.
        explicit OwnSocket(TVirtualZorvCommPort* port) : Socket(port) {}
    };
    struct Case {
        const char* name;
        bool subclass;
        bool send;
        bool answer;
        bool busyBefore;  // still under way when the port goes
        bool failedAfter;
        const char* answerAfter;
    };
    // The never-sent and waiting sockets end failed; the answered one keeps its success and its F0
    // 01.
    const Case cases[] = {
        {"never sent", false, false, false, false, true, ""},
        {"answered", false, true, true, false, false, "F0 01"},
        {"waiting for its answer", false, true, false, true, true, ""},
        {"made by a subclass, waiting", true, true, false, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own clock and port; the port is held by unique_ptr so it can be
        // destroyed before the socket.
        platform::ManualClock clock(kStart);
        auto port = std::make_unique<ScriptedPort>();
        port->SetBaudRate(9600);
        port->Open();
        // The responder queues the answer when the request is written, so one pass writes and
        // completes.
        if (c.answer) port->SetResponder([](ScriptedPort& p, const Bytes&) { p.Queue(Hex("F0 01")); });
        std::unique_ptr<Socket> s = c.subclass ? std::make_unique<OwnSocket>(port.get()) : port->CreateSocket();
        s->SetRequest(Hex("01"));
        s->SetAnswerHeader(Hex("F0"));
        s->SetAnswerLength(2);
        if (c.send) s->Send();
        port->OnTimer(nullptr);
        ASSERT_EQ(s->IsBusy(), c.busyBefore);

        // The port goes first; every check after this works on the orphaned socket.
        port.reset();
        EXPECT_FALSE(s->IsBusy());
        EXPECT_EQ(s->IsFailed(), c.failedAfter);
        const Bytes answer = s->GetAnswer();
        EXPECT_EQ(ToHex(answer.data(), answer.size()), c.answerAfter);
        EXPECT_FALSE(s->Poll()) << "nothing left to wait for";
        s->Send();
        EXPECT_TRUE(s->IsFailed()) << "without its port a socket sends nothing";
        EXPECT_FALSE(s->IsBusy());
        s->Release();
    }  // the socket goes after its port
}

struct RateCase {
    const char* name;
    int baud;
    unsigned byteRate;
};

class ByteRate : public EngineBase, public testing::TestWithParam<RateCase> {};

// The byte rate is baud / 8, or 1200 whenever that is zero or less: 4 / 8 is 0 in integer
// division, so baud 4 falls back just like 0 and -9600.
TEST_P(ByteRate, IsBaudOverEightWith1200ForNothing) {
    port.SetBaudRate(GetParam().baud);
    EXPECT_EQ(port.GetByteRate(), GetParam().byteRate);
}

INSTANTIATE_TEST_SUITE_P(Engine, ByteRate,
                         testing::Values(RateCase{"baud_9600", 9600, 1200}, RateCase{"baud_57600", 57600, 7200},
                                         RateCase{"baud_4", 4, 1200}, RateCase{"baud_0", 0, 1200},
                                         RateCase{"negative", -9600, 1200}),
                         CaseName<RateCase>);

// ---- faults inside a pass

class EngineFaults : public Engine {
protected:
    EngineFaults() {
        // Collects reports in shown; inBox, when set, runs inside the report call as a modal box's
        // event loop would.
        previous_ = platform::SetExceptionReporter([this](const std::string& m) {
            shown.push_back(m);
            if (inBox) inBox();
        });
    }
    // Puts back the reporter that was set before the test.
    ~EngineFaults() override { platform::SetExceptionReporter(previous_); }

    std::vector<std::string> shown;
    std::function<void()> inBox;

private:
    platform::ExceptionReporter previous_;
};

TEST_F(EngineFaults, AreShownOnceAndTheNextPassRunsAfresh) {
    // A fault thrown while the pass handles F0 01 is reported once with its message. The next
    // pass, at 10, still claims the answer.
    Socket* s = MakeSocket("01", "F0", 2);
    s->Send();
    PassAt(0);
    bool fault = true;
    // Throws only while fault is set; inBox clears it so the pass after the report runs normally.
    port.SetFault([&] {
        if (fault) throw std::runtime_error("line gone");
    });
    int calls = 0;
    inBox = [&] {
        // The box runs the event loop: ticks and polls meanwhile do nothing.
        fault = false;
        const int before = port.GetBytesAvailableCalls();
        clock.Advance(5);
        s->Poll();
        // Counts driver calls made by the tick and the Poll during the report; 0 means no pass ran
        // nested inside it.
        calls = port.GetBytesAvailableCalls() - before;
    };
    ArriveAt(1, "F0 01");
    PassAt(1);
    ASSERT_EQ(shown, std::vector<std::string>{"Hardware communication port driver problem: line gone"});
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(s->IsBusy());
    PassAt(10);
    EXPECT_FALSE(s->IsBusy());
    EXPECT_EQ(Answer(s), "F0 01");
}

TEST_F(EngineFaults, AFaultThatIsNoExceptionReadsAsUnknown) {
    // A thrown value that is not a std::exception is reported with the same prefix as Unknown
    // problem.
    port.SetFault([] { throw std::runtime_error("first"); });
    PassAt(1);
    port.SetFault([] { throw 42; });
    PassAt(2);
    EXPECT_EQ(shown, (std::vector<std::string>{"Hardware communication port driver problem: first",
                                               "Hardware communication port driver problem: Unknown problem"}));
}

}  // namespace
