/*
 * Tests the improved timer against a manual clock. While enabled it ticks each interval as the
 * clock advances. Check delivers a tick only when more than one interval has passed since the last
 * one, and that caught-up tick restarts the period. The fixture starts disabled with a 10-unit
 * interval, so each test chooses when to switch it on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/ImprovedVCLTimer.h"
#include "platform/Clock.h"

namespace {

class ImprovedTimerTest : public testing::Test {
protected:
    ImprovedTimerTest() {
        timer.SetEnabled(false);
        timer.SetInterval(10);
        timer.OnTimer = [this](platform::TObject* sender) {
            // Ticks arrive with a null sender.
            EXPECT_EQ(sender, nullptr);
            ++ticks;
        };
    }

    platform::ManualClock clock{1000};
    TImprovedVCLTimer timer;
    int ticks = 0;
};

TEST(ImprovedTimerNew, IsOnAtOneSecond) {
    platform::ManualClock clock{0};
    TImprovedVCLTimer timer;
    int ticks = 0;
    // A new timer is on with a 1000-unit interval, so the first tick lands exactly at 1000.
    timer.OnTimer = [&](platform::TObject*) { ++ticks; };
    EXPECT_TRUE(timer.GetEnabled());
    EXPECT_EQ(timer.GetInterval(), 1000);
    clock.Advance(999);
    EXPECT_EQ(ticks, 0);
    clock.Advance(1);
    EXPECT_EQ(ticks, 1);
}

TEST_F(ImprovedTimerTest, TicksEveryIntervalWhileOn) {
    clock.Advance(50);
    EXPECT_EQ(ticks, 0);
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.GetEnabled());
    // Enabled at 1050, the timer ticks at +10, +20 and +30, giving 3 by +35.
    clock.Advance(35);
    EXPECT_EQ(ticks, 3);
    timer.SetEnabled(false);
    clock.Advance(100);
    // Check does nothing while the timer is off, however much time has passed.
    timer.Check();
    EXPECT_EQ(ticks, 3);
}

TEST_F(ImprovedTimerTest, CheckRunsOnlyAMissedTick) {
    timer.SetEnabled(true);
    // Set moves the clock without delivering due ticks, unlike Advance, so only Check can catch
    // them up.
    clock.Set(clock.Now() + 10);  // exactly the interval, no tick delivered: not yet missed
    timer.Check();
    EXPECT_EQ(ticks, 0);
    clock.Set(clock.Now() + 1);
    timer.Check();
    EXPECT_EQ(ticks, 1);
    timer.Check();  // that tick counts as the last one
    EXPECT_EQ(ticks, 1);
}

TEST_F(ImprovedTimerTest, ACaughtUpTickRestartsTheTimer) {
    timer.SetEnabled(true);
    clock.Advance(5);            // the delivered tick is due at +10
    clock.Set(clock.Now() + 6);  // +11, the event loop was busy: due now at +16
    timer.Check();
    EXPECT_EQ(ticks, 1);
    // The caught-up tick at +11 moved the next tick to +21, not +20.
    clock.Advance(9);  // +20: the old period would have ticked at +16
    EXPECT_EQ(ticks, 1);
    clock.Advance(1);
    EXPECT_EQ(ticks, 2);
}

TEST_F(ImprovedTimerTest, SwitchingOnRestartsTheInterval) {
    timer.SetEnabled(true);
    clock.Set(clock.Now() + 30);
    timer.SetEnabled(false);
    // Switching on again restarts the interval, so the 30 units that passed count for nothing.
    timer.SetEnabled(true);
    timer.Check();
    EXPECT_EQ(ticks, 0);
}

TEST_F(ImprovedTimerTest, HandlerMayDestroyTheTimer) {
    auto owned = std::make_unique<TImprovedVCLTimer>();
    owned->SetInterval(1);
    owned->OnTimer = [&](platform::TObject*) {
        ++ticks;
        // Destroying the timer inside its own handler ends ticking: five units at interval 1 give
        // one tick.
        owned.reset();
    };
    clock.Advance(5);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(owned, nullptr);
}

}  // namespace
