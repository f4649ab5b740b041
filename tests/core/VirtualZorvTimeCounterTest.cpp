/*
 * Tests TVirtualZorvTimeCounter, a countdown that raises OnTimeOut once when its set time has
 * passed, driven by platform::ManualClock. The fixture owns a clock started at a chosen tick count
 * and a counter whose OnTimeOut increments expiries. Advance moves time and lets the timer's tick
 * arrive, while Set moves time alone, so tests can tell expiry by tick from expiry found by a
 * query. The cases cover millisecond truncation, Start, Restart and Stop, restarting or destroying
 * the counter from its handler, and a start just before the 32-bit tick count wraps.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "core/VirtualZorvTimeCounter.h"

namespace {

class CounterTest : public ::testing::Test {
public:
    // The clock is declared before the counter so it exists when the counter is built; the handler
    // is registered here so every test counts expiries.
    explicit CounterTest(uint64_t start = 10000) : clock(start) { counter.OnTimeOut.Add(this, &CounterTest::Expired); }
    void Expired() { ++expiries; }
    void StartAgain() { counter.Start(); }

    platform::ManualClock clock;
    TVirtualZorvTimeCounter counter;
    int expiries = 0;

    void ExpectState(bool started, bool running, bool timeOut) {
        EXPECT_EQ(counter.IsStarted(), started);
        EXPECT_EQ(counter.IsRunning(), running);
        EXPECT_EQ(counter.IsTimeOut(), timeOut);
    }
};

TEST_F(CounterTest, NewCounterIsStoppedWithTheTimersSecond) {
    ExpectState(false, false, false);
    EXPECT_DOUBLE_EQ(counter.GetTime(), 1.0);
    // Without Start no time passes on the counter, so nothing expires.
    clock.Advance(5000);
    ExpectState(false, false, false);
    EXPECT_EQ(expiries, 0);
}

TEST_F(CounterTest, TimeIsWholeMillisecondsTruncated) {
    struct Row {
        double seconds;
        double time;
    };
    // Seconds are kept as whole milliseconds, truncated: 1.9999 becomes 1999 ms and reads back as
    // 1.999, 0.0005 becomes 0, and a negative time becomes 0.
    const Row rows[] = {{0.0005, 0.0}, {1.9999, 1.999}, {3.0, 3.0}, {0.55, 0.55}, {-2.0, 0.0}};
    for (const Row& row : rows) {
        counter.SetTime(row.seconds);
        EXPECT_DOUBLE_EQ(counter.GetTime(), row.time) << row.seconds;
    }
    ExpectState(false, false, false);
}

TEST_F(CounterTest, ZeroTimeRunsOutAtStartAndStaysOut) {
    // 0.0005 truncates to zero, so Start finds the time already out and raises the event at once,
    // leaving the counter started but not running.
    counter.SetTime(0.0005);
    counter.Start();
    EXPECT_EQ(expiries, 1);
    ExpectState(true, false, true);
    clock.Advance(10000);
    ExpectState(true, false, true);
    EXPECT_EQ(expiries, 1);
}

TEST_F(CounterTest, TimersTickRunsItOutOnce) {
    counter.SetTime(1);
    counter.Start();
    // At 999 ms of a 1000 ms time it still runs; the next millisecond's tick expires it.
    clock.Advance(999);
    ExpectState(true, true, false);
    EXPECT_EQ(expiries, 0);
    clock.Advance(1);
    EXPECT_EQ(expiries, 1);
    ExpectState(true, false, true);
    clock.Advance(5000);
    EXPECT_EQ(expiries, 1);
}

TEST_F(CounterTest, QueryRunsItOutBeforeTheTickArrives) {
    counter.SetTime(1);
    counter.Start();
    clock.Set(clock.Now() + 1000);  // time moves, the timer's tick waits in the event loop
    // A query needs the time passed, not just reached: at 1000 ms it is still running, at 1001 it
    // is out, and the query itself raises the event.
    EXPECT_FALSE(counter.IsTimeOut()) << "not past the time yet";
    clock.Set(clock.Now() + 1);
    EXPECT_TRUE(counter.IsTimeOut());
    EXPECT_EQ(expiries, 1);
    clock.Advance(5000);
    EXPECT_EQ(expiries, 1) << "the late tick finds the timer off";
}

TEST_F(CounterTest, StartWhileRunningChangesNothingRestartBeginsAgain) {
    counter.SetTime(1);
    counter.Start();
    clock.Advance(600);
    // A Start while running is ignored: elapsed time is still counted from the first start, 0.6 s,
    // so expiry comes 400 ms later.
    counter.Start();
    EXPECT_DOUBLE_EQ(counter.GetElapsedTime(), 0.6);
    clock.Advance(400);
    EXPECT_EQ(expiries, 1) << "ran out on the first start's time";

    counter.Start();
    clock.Advance(600);
    // Restart sets elapsed back to zero, so a full 1000 ms is needed from here.
    counter.Restart();
    EXPECT_DOUBLE_EQ(counter.GetElapsedTime(), 0.0);
    clock.Advance(999);
    EXPECT_EQ(expiries, 1);
    clock.Advance(1);
    EXPECT_EQ(expiries, 2);
}

TEST_F(CounterTest, StopClearsEverythingWithoutTheEvent) {
    counter.SetTime(1);
    counter.Start();
    clock.Advance(500);
    // Stop clears started, running and timeout, and the pending expiry never arrives.
    counter.Stop();
    ExpectState(false, false, false);
    clock.Advance(5000);
    EXPECT_EQ(expiries, 0);

    counter.Start();
    clock.Advance(1000);
    ExpectState(true, false, true);  // started stays true after running out
    counter.Stop();
    ExpectState(false, false, false);
}

TEST_F(CounterTest, HandlerMayStartTheCounterAgain) {
    counter.SetTime(1);
    // StartAgain runs after Expired, so each expiry is counted and then starts the counter again;
    // 3000 ms give three expiries and a running counter.
    counter.OnTimeOut.Add(this, &CounterTest::StartAgain);
    counter.Start();
    clock.Advance(3000);
    EXPECT_EQ(expiries, 3);
    ExpectState(true, true, false);
}

TEST(TVirtualZorvTimeCounter, HandlerMayDestroyTheCounter) {
    platform::ManualClock clock;
    struct Owner {
        std::unique_ptr<TVirtualZorvTimeCounter> counter = std::make_unique<TVirtualZorvTimeCounter>();
        // Drop resets the unique_ptr from inside OnTimeOut; the later Advance checks that no tick
        // reaches the destroyed counter.
        void Drop() { counter.reset(); }
    } owner;
    owner.counter->OnTimeOut.Add(&owner, &Owner::Drop);
    owner.counter->SetTime(0.1);
    owner.counter->Start();
    clock.Advance(100);
    EXPECT_EQ(owner.counter, nullptr);
    clock.Advance(1000);
}

// The tick count wraps after 49.7 days; a counter started just before must neither run out
// at the wrap nor miss its time.
class CounterAtTheWrap : public CounterTest {
protected:
    // Starts 499 ticks below the 32-bit maximum, so the count wraps to zero 500 ms into a
    // one-second time.
    CounterAtTheWrap() : CounterTest(0xFFFFFFFFull - 499) {}
};

TEST_F(CounterAtTheWrap, QueriesSeeTheRightTime) {
    counter.SetTime(1);
    counter.Start();
    clock.Set(clock.Now() + 999ull);  // now past the wrap: the tick count is small again
    EXPECT_LT(platform::GetTickCount(), 1000u);
    // Elapsed time stays 0.999 across the wrap although the current tick count is now smaller than
    // the start.
    EXPECT_DOUBLE_EQ(counter.GetElapsedTime(), 0.999);
    EXPECT_FALSE(counter.IsTimeOut());
    // This is 1001 ms after the start, one past the time, as a query requires.
    clock.Set(0x100000000ull + 501);
    EXPECT_TRUE(counter.IsTimeOut());
    EXPECT_EQ(expiries, 1);
}

TEST_F(CounterAtTheWrap, TickRunsItOutOnTime) {
    counter.SetTime(1);
    counter.Start();
    clock.Advance(999);
    ExpectState(true, true, false);
    // The tick that crosses 1000 ms expires it even though the count wrapped on the way.
    clock.Advance(1);
    ExpectState(true, false, true);
    EXPECT_EQ(expiries, 1);
}

}  // namespace
