/*
 * Tests the refresh timer against a manual clock, recording the clock time of each OnRefresh. A
 * lone trigger refreshes once after the 70-unit delay. A stream of triggers, each closer than the
 * delay, refreshes once, 110 units after the burst's first trigger. Triggers that land inside a
 * burst give no later refresh of their own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/GfxRefreshTimer.h"
#include "platform/Clock.h"

namespace {

class GfxRefreshTimerTest : public testing::Test {
protected:
    GfxRefreshTimerTest() {
        refresh.SetDelayInterval(70);
        refresh.SetMaxDelayInterval(110);
        refresh.OnRefresh.Add(this, &GfxRefreshTimerTest::Refreshed);
    }
    void Refreshed(platform::TObject* sender) {
        EXPECT_EQ(sender, &refresh);
        at.push_back(clock.Now());
    }

    platform::ManualClock clock{0};
    TGfxRefreshTimer refresh;
    std::vector<uint32_t> at;
};

TEST_F(GfxRefreshTimerTest, OneTriggerRefreshesOnceAfterTheDelay) {
    refresh.Trigger();
    clock.Advance(69);
    EXPECT_TRUE(at.empty());
    clock.Advance(500);
    EXPECT_EQ(at, (std::vector<uint32_t>{70}));
}

TEST_F(GfxRefreshTimerTest, AStreamOfTriggersRefreshesAtTheMaximumDelay) {
    // Each trigger comes 50 units after the last, so the 70-unit delay never elapses and the 110
    // cap fires.
    for (int i = 0; i < 3; ++i) {  // at 0, 50, 100
        refresh.Trigger();
        clock.Advance(50);
    }
    EXPECT_EQ(at, (std::vector<uint32_t>{110}));
    clock.Advance(500);
    EXPECT_EQ(at, (std::vector<uint32_t>{110}));  // the trigger at 100 belonged to the burst
    refresh.Trigger();                            // a new burst
    // The new burst starts at 650, so the lone-trigger delay puts its refresh at 720.
    clock.Advance(70);
    EXPECT_EQ(at, (std::vector<uint32_t>{110, 720}));
}

}  // namespace
