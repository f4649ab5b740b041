#include "core/ImprovedVCLTimer.h"

TImprovedVCLTimer::TImprovedVCLTimer() : lastTick_(platform::GetTickCount()) {
    timer_.OnTimer = [this] { Tick(); };
}

TImprovedVCLTimer::~TImprovedVCLTimer() { timer_.SetEnabled(false); }

void TImprovedVCLTimer::SetInterval(int ms) { timer_.SetInterval(ms > 0 ? static_cast<unsigned>(ms) : 0); }

void TImprovedVCLTimer::SetEnabled(bool enabled) {
    if (enabled && !timer_.GetEnabled()) lastTick_ = platform::GetTickCount();
    timer_.SetEnabled(enabled);
}

void TImprovedVCLTimer::Check() {
    if (!timer_.GetEnabled()) return;
    if (platform::TickDiff(platform::GetTickCount(), lastTick_) > static_cast<int32_t>(timer_.GetInterval())) Tick();
}

void TImprovedVCLTimer::Tick() {
    lastTick_ = platform::GetTickCount();
    // A copy runs: the handler may destroy this timer's owner, and the timer with it.
    const auto handler = OnTimer;
    if (handler) handler(nullptr);
}
