#include "core/ImprovedVCLTimer.h"

TImprovedVCLTimer::TImprovedVCLTimer() : lastTick_(platform::GetTickCount()) {
    timer_.OnTimer = [this] { Tick(); };
    timer_.SetInterval(1000);
    timer_.SetEnabled(true);
}

TImprovedVCLTimer::~TImprovedVCLTimer() { timer_.SetEnabled(false); }

void TImprovedVCLTimer::SetInterval(int ms) { timer_.SetInterval(ms > 0 ? static_cast<unsigned>(ms) : 0); }

void TImprovedVCLTimer::SetEnabled(bool enabled) {
    if (enabled && !timer_.GetEnabled()) lastTick_ = platform::GetTickCount();
    timer_.SetEnabled(enabled);
}

void TImprovedVCLTimer::Check() {
    if (!timer_.GetEnabled()) return;
    // The last tick is never ahead of now, so the unsigned distance is exact even past the wrap.
    if (platform::GetTickCount() - lastTick_ > timer_.GetInterval()) Tick();
}

void TImprovedVCLTimer::Tick() {
    if (!timer_.GetEnabled()) return;
    lastTick_ = platform::GetTickCount();
    // The next delivered tick comes one full interval after this one, caught up or not.
    timer_.SetEnabled(false);
    timer_.SetEnabled(true);
    // A copy runs: the handler may destroy this timer's owner, and the timer with it.
    const auto handler = OnTimer;
    if (handler) handler(nullptr);
}
