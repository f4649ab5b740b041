/*
 * Both timers call the same Fire, which stops both before notifying. Trigger restarts the delay
 * timer on each request but only switches on the maximum-delay one, so whichever runs out first
 * ends the burst.
 */
#include "core/GfxRefreshTimer.h"

namespace {

// A negative interval becomes 0 rather than wrapping to a huge unsigned value.
unsigned Interval(int ms) { return ms > 0 ? static_cast<unsigned>(ms) : 0; }

}  // namespace

TGfxRefreshTimer::TGfxRefreshTimer() {
    for (platform::TTimer* timer : {&delay_, &maxDelay_}) {
        timer->SetInterval(1000);
        timer->OnTimer = [this] { Fire(); };
    }
}

TGfxRefreshTimer::~TGfxRefreshTimer() {
    delay_.SetEnabled(false);
    maxDelay_.SetEnabled(false);
}

void TGfxRefreshTimer::SetDelayInterval(int ms) { delay_.SetInterval(Interval(ms)); }

void TGfxRefreshTimer::SetMaxDelayInterval(int ms) { maxDelay_.SetInterval(Interval(ms)); }

void TGfxRefreshTimer::Trigger() {
    delay_.SetEnabled(false);
    delay_.SetEnabled(true);
    maxDelay_.SetEnabled(true);  // a running one keeps its start
}

void TGfxRefreshTimer::Fire() {
    delay_.SetEnabled(false);
    maxDelay_.SetEnabled(false);
    OnRefresh.Fire(this);
}
