/*
 * Tests the clock layer: a manual clock that acts as the time source while it exists, timers
 * driven by it, wrap-safe tick comparisons and read watches on file descriptors, plus one
 * exit-time check and one real-clock check. Advance fires due timers in time order. Sleep and
 * ProcessMessages also move manual time, so a waiting loop finishes with no real delay. Handlers
 * may disable or destroy their own timer or watch during a tick.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"

using platform::ManualClock;
using platform::TTimer;

namespace {

// Made at start-up and kept to the end, as the program keeps its model: destroyed among the
// exit-time destructors after everything that was first made later in the run.
std::unique_ptr<TTimer> g_keptToTheEnd;

}  // namespace

TEST(ClockAtExitDeathTest, ATimerKeptToTheEndOfTheProgramLeavesCleanly) {
    // The list of timers and the default service are made by the first timer, after the
    // holder above. Under the address sanitizer, a touch of either once gone fails the exit.
    EXPECT_EXIT(
        {
            g_keptToTheEnd = std::make_unique<TTimer>(10);
            g_keptToTheEnd->SetEnabled(true);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(ManualClock, InstallsItselfAndRestoresTheDefaultWhenDestroyed) {
    {
        // Under the manual clock, Sleep(100) adds exactly 100 ms and ProcessMessages adds 1 ms,
        // giving 1234, 1334, then 1335.
        ManualClock clock(1234);
        EXPECT_EQ(platform::GetTickCount(), 1234u);
        platform::Sleep(100);
        EXPECT_EQ(platform::GetTickCount(), 1334u);
        platform::ProcessMessages();
        EXPECT_EQ(platform::GetTickCount(), 1335u);
    }
    // Once the clock is destroyed a clock service still exists, but it is no longer a ManualClock.
    EXPECT_EQ(&platform::CurrentClockService() == nullptr, false);
    EXPECT_EQ(dynamic_cast<ManualClock*>(&platform::CurrentClockService()), nullptr);
}

TEST(ManualClock, FiresTimersInTimeOrderAcrossOneAdvance) {
    ManualClock clock;
    std::vector<std::string> log;
    TTimer fast(30), slow(50), same(30);
    fast.OnTimer = [&] { log.push_back("fast@" + std::to_string(clock.Now())); };
    slow.OnTimer = [&] { log.push_back("slow@" + std::to_string(clock.Now())); };
    same.OnTimer = [&] { log.push_back("same@" + std::to_string(clock.Now())); };
    fast.SetEnabled(true);
    slow.SetEnabled(true);
    same.SetEnabled(true);
    clock.Advance(100);
    // Timers due in the same millisecond fire in the order they were made and enabled, so fast
    // comes before same at 30, 60 and 90.
    const std::vector<std::string> expected = {"fast@30", "same@30", "slow@50", "fast@60",
                                               "same@60", "fast@90", "same@90", "slow@100"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(clock.Now(), 100u);
}

TEST(ManualClock, TimerDisabledInsideItsOwnHandlerStops) {
    ManualClock clock;
    TTimer timer(10);
    int ticks = 0;
    timer.OnTimer = [&] {
        if (++ticks == 2) timer.SetEnabled(false);
    };
    timer.SetEnabled(true);
    clock.Advance(1000);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(timer.GetEnabled());
}

TEST(ManualClock, TimerDestroyedInsideItsOwnHandlerIsLeftAlone) {
    // A one-shot whose owner goes away on its tick; under the address sanitizer any touch of
    // the freed timer fails the test.
    ManualClock clock;
    auto timer = std::make_unique<TTimer>(10);
    TTimer other(10);
    int ticks = 0;
    timer->OnTimer = [&] { timer.reset(); };
    other.OnTimer = [&] { ++ticks; };
    timer->SetEnabled(true);
    other.SetEnabled(true);
    // The other timer ticks at 10, 20 and 30, so the advance runs to its end after the first timer
    // freed itself at 10.
    clock.Advance(30);
    EXPECT_EQ(timer, nullptr);
    EXPECT_EQ(ticks, 3);
}

TEST(ManualClock, ZeroIntervalAndDisabledTimersNeverFire) {
    ManualClock clock;
    TTimer zero(0), off(5);
    int ticks = 0;
    zero.OnTimer = off.OnTimer = [&] { ++ticks; };
    zero.SetEnabled(true);
    clock.Advance(100);
    EXPECT_EQ(ticks, 0);
}

// Armed at 0 with a period of 100 and changed to 20 at 60, the timer fires at 80 and 100: the new
// period counts from the change, not from the arming.
TEST(ManualClock, ChangingTheIntervalRestartsThePeriod) {
    ManualClock clock;
    TTimer timer(100);
    std::vector<uint32_t> at;
    timer.OnTimer = [&] { at.push_back(clock.Now()); };
    timer.SetEnabled(true);
    clock.Advance(60);
    timer.SetInterval(20);
    clock.Advance(50);
    EXPECT_EQ(at, (std::vector<uint32_t>{80, 100}));
}

TEST(ManualClock, SleepInsideAHandlerFiresOtherTimersButNotItself) {
    ManualClock clock;
    TTimer waiting(10), other(5);
    int waitingTicks = 0, otherTicks = 0;
    waiting.OnTimer = [&] {
        ++waitingTicks;
        waiting.SetEnabled(false);
        platform::Sleep(50);  // a blocking wait inside a timer handler, as the recogniser does
    };
    other.OnTimer = [&] { ++otherTicks; };
    waiting.SetEnabled(true);
    other.SetEnabled(true);
    // waiting fires at 10 and sleeps 50, so Advance(10) ends at 60. Meanwhile other fires every 5
    // ms from 5 to 60, twelve times. waiting disabled itself first, so the sleep does not fire it
    // again.
    clock.Advance(10);
    EXPECT_EQ(waitingTicks, 1);
    EXPECT_EQ(clock.Now(), 60u);
    EXPECT_EQ(otherTicks, 12);
}

// Destroying an armed timer takes it off the clock's list, so no tick reaches the freed object.
TEST(ManualClock, TimerDestroyedWhileArmedIsForgotten) {
    ManualClock clock;
    int ticks = 0;
    {
        TTimer timer(5);
        timer.OnTimer = [&] { ++ticks; };
        timer.SetEnabled(true);
    }
    clock.Advance(100);
    EXPECT_EQ(ticks, 0);
}

TEST(ManualClock, TimersKeepFiringAcrossThe32BitWrap) {
    // The clock starts 16 ms before the 32-bit wrap, and the 10 ms period holds across it:
    // 0xFFFFFFFA, then 4, then 0xE.
    ManualClock clock(0xFFFFFFF0ull);
    TTimer timer(10);
    std::vector<uint32_t> at;
    timer.OnTimer = [&] { at.push_back(platform::GetTickCount()); };
    timer.SetEnabled(true);
    clock.Advance(35);
    EXPECT_EQ(at, (std::vector<uint32_t>{0xFFFFFFFAu, 0x00000004u, 0x0000000Eu}));
}

// TickReached means now is at or past the deadline and TickAfter means strictly past. The last
// three cases show both measure the distance modulo 2^32, so 5 counts as past 0xFFFFFFF0 and
// 0xFFFFFF00 as before 0x10.
struct TickCase {
    const char* name;
    uint32_t now;
    uint32_t deadline;
    bool reached;
    bool after;
};

class TickComparison : public testing::TestWithParam<TickCase> {};

TEST_P(TickComparison, DeadlinesHoldAcrossTheWrap) {
    const TickCase& c = GetParam();
    EXPECT_EQ(platform::TickReached(c.now, c.deadline), c.reached);
    EXPECT_EQ(platform::TickAfter(c.now, c.deadline), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, TickComparison,
    testing::Values(TickCase{"before", 100, 200, false, false}, TickCase{"at", 200, 200, true, false},
                    TickCase{"past", 201, 200, true, true},
                    TickCase{"deadline_after_wrap_not_yet", 0xFFFFFF00u, 0x00000010u, false, false},
                    TickCase{"deadline_after_wrap_reached", 0x00000011u, 0x00000010u, true, true},
                    TickCase{"now_wrapped_past_old_deadline", 0x00000005u, 0xFFFFFFF0u, true, true}),
    [](const testing::TestParamInfo<TickCase>& param_info) { return std::string(param_info.param.name); });

TEST(ManualClock, SleepLoopEndsAtAWrappedDeadline) {
    ManualClock clock(0xFFFFFFFFull - 100);
    // The deadline wraps to 399 while now starts near 0xFFFFFFFF. A plain unsigned now >= deadline
    // would stop at once, but the wrap-safe test waits the full 500 ms, 50 sleeps of 10. The cap
    // of 10000 turns ends the loop if the comparison is wrong.
    const uint32_t deadline = platform::GetTickCount() + 500;  // lies beyond the wrap
    int turns = 0;
    while (!platform::TickReached(platform::GetTickCount(), deadline) && turns < 10000) {
        platform::Sleep(10);
        ++turns;
    }
    EXPECT_EQ(turns, 50);
}

namespace {

// A pipe whose read end a watch looks at.
struct Pipe {
    int fds[2] = {-1, -1};
    Pipe() { EXPECT_EQ(::pipe(fds), 0); }
    ~Pipe() {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    void Put() { EXPECT_EQ(::write(fds[1], "x", 1), 1); }
    void Take() {
        char c;
        EXPECT_EQ(::read(fds[0], &c, 1), 1);
    }
};

}  // namespace

// The timer is armed at 1000 with a period of 3. Nothing fires before the pipe holds a byte. After
// that the watch fires every millisecond until the byte is read (1003 and 1004), ahead of the
// timer at 1003. Once the handler reads the byte only timers fire, and a disabled watch ignores a
// new byte.
TEST(ManualClockWatch, FiresOnceAMillisecondWhileReadableAndBeforeThatMillisecondsTimers) {
    ManualClock clock(1000);
    Pipe pipe;
    std::vector<std::string> log;
    platform::TReadWatch watch;
    watch.SetHandle(pipe.fds[0]);
    watch.OnReadable = [&] { log.push_back("read@" + std::to_string(platform::GetTickCount())); };
    TTimer timer(3);
    timer.OnTimer = [&] { log.push_back("timer@" + std::to_string(platform::GetTickCount())); };
    timer.SetEnabled(true);
    watch.SetEnabled(true);
    clock.Advance(2);
    EXPECT_TRUE(log.empty());
    pipe.Put();
    clock.Advance(2);
    EXPECT_EQ(log, (std::vector<std::string>{"read@1003", "timer@1003", "read@1004"}));
    log.clear();
    watch.OnReadable = [&] {
        pipe.Take();
        log.push_back("took@" + std::to_string(platform::GetTickCount()));
    };
    clock.Advance(10);
    EXPECT_EQ(log, (std::vector<std::string>{"took@1005", "timer@1006", "timer@1009", "timer@1012"}));
    log.clear();
    pipe.Put();
    watch.SetEnabled(false);
    clock.Advance(5);
    EXPECT_EQ(log, (std::vector<std::string>{"timer@1015", "timer@1018"}));
}

// Enabled with no descriptor, the watch ignores a pipe that is already readable. After SetHandle
// it fires once and its handler destroys it, and the rest of the advance must survive that.
TEST(ManualClockWatch, DestroyedInsideItsHandlerIsLeftAloneAndWithoutADescriptorNeverFires) {
    ManualClock clock;
    Pipe pipe;
    pipe.Put();
    int fired = 0;
    auto watch = std::make_unique<platform::TReadWatch>();
    watch->SetEnabled(true);  // no descriptor yet
    watch->OnReadable = [&] {
        ++fired;
        watch.reset();
    };
    clock.Advance(5);
    EXPECT_EQ(fired, 0);
    watch->SetHandle(pipe.fds[0]);
    clock.Advance(5);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(watch, nullptr);
}

// This runs on the real clock: both ProcessMessages and Sleep dispatch a readable watch, and
// neither fires one while the pipe is empty.
TEST(SteadyClockWatch, SleepWakesForAReadableDescriptorAndProcessMessagesLooks) {
    Pipe pipe;
    int fired = 0;
    platform::TReadWatch watch;
    watch.SetHandle(pipe.fds[0]);
    watch.OnReadable = [&] {
        pipe.Take();
        ++fired;
    };
    watch.SetEnabled(true);
    platform::ProcessMessages();
    EXPECT_EQ(fired, 0);
    pipe.Put();
    platform::ProcessMessages();
    EXPECT_EQ(fired, 1);
    pipe.Put();
    platform::Sleep(5);
    EXPECT_EQ(fired, 2);
}
