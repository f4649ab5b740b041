#include <gtest/gtest.h>

#include <memory>

#include "core/ImprovedVCLTimer.h"
#include "platform/Clock.h"

namespace {

class ImprovedTimerTest : public testing::Test {
protected:
    ImprovedTimerTest() {
        timer.SetInterval(10);
        timer.OnTimer = [this](platform::TObject* sender) {
            EXPECT_EQ(sender, nullptr);
            ++ticks;
        };
    }

    platform::ManualClock clock{1000};
    TImprovedVCLTimer timer;
    int ticks = 0;
};

TEST_F(ImprovedTimerTest, TicksEveryIntervalWhileOn) {
    clock.Advance(50);
    EXPECT_EQ(ticks, 0);
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.GetEnabled());
    clock.Advance(35);
    EXPECT_EQ(ticks, 3);
    timer.SetEnabled(false);
    clock.Advance(100);
    EXPECT_EQ(ticks, 3);
}

TEST_F(ImprovedTimerTest, CheckRunsOnlyAMissedTick) {
    timer.Check();  // off
    EXPECT_EQ(ticks, 0);
    timer.SetEnabled(true);
    clock.Set(clock.Now() + 10);  // exactly the interval, no tick delivered: not yet missed
    timer.Check();
    EXPECT_EQ(ticks, 0);
    clock.Set(clock.Now() + 1);
    timer.Check();
    EXPECT_EQ(ticks, 1);
    timer.Check();  // that tick counts as the last one
    EXPECT_EQ(ticks, 1);
}

TEST_F(ImprovedTimerTest, SwitchingOnRestartsTheInterval) {
    timer.SetEnabled(true);
    clock.Set(clock.Now() + 30);
    timer.SetEnabled(false);
    timer.SetEnabled(true);
    timer.Check();
    EXPECT_EQ(ticks, 0);
}

TEST_F(ImprovedTimerTest, HandlerMayDestroyTheTimer) {
    auto owned = std::make_unique<TImprovedVCLTimer>();
    owned->SetInterval(1);
    owned->OnTimer = [&](platform::TObject*) {
        ++ticks;
        owned.reset();
    };
    owned->SetEnabled(true);
    clock.Advance(5);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(owned, nullptr);
}

}  // namespace
