#pragma once
// A catch-up timer that keeps its owner's count of the timers switched on, so that a tick with
// none on passes them by without looking at each (Check of a timer that is off does nothing).
// Only SetEnabled switches a timer on or off; a tick restarts it without changing either.

#include "core/ImprovedVCLTimer.h"

class TLiczonyTimer : public TImprovedVCLTimer {
public:
    // The count outlives the timer. A timer starts on and is counted so.
    explicit TLiczonyTimer(int& wlaczone) : wlaczone_(wlaczone) { ++wlaczone_; }

    void SetEnabled(bool enabled) override {
        const bool byl = TImprovedVCLTimer::GetEnabled();
        TImprovedVCLTimer::SetEnabled(enabled);
        const bool jest = TImprovedVCLTimer::GetEnabled();
        if (jest != byl) wlaczone_ += jest ? 1 : -1;
    }

private:
    int& wlaczone_;
};
