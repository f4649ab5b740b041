/*
 * Pairs a platform timer with its own tick-count stamp. Begin sets the stamp and the flags.
 * OnTimer can be reached from the timer's tick, from CheckTimeOut, or at once for a zero interval;
 * it disables the timer, marks the counter as run out and fires OnTimeOut. Each state query calls
 * CheckTimeOut first.
 */
#include "core/VirtualZorvTimeCounter.h"

#include <cmath>
#include <limits>

TVirtualZorvTimeCounter::TVirtualZorvTimeCounter() : startTick_(platform::GetTickCount()) {
    timer_.OnTimer = [this] { OnTimer(); };
}

TVirtualZorvTimeCounter::~TVirtualZorvTimeCounter() { timer_.SetEnabled(false); }

void TVirtualZorvTimeCounter::SetTime(double seconds) {
    // Outside the timer's range the time is clamped instead of wrapping into another one.
    const double ms = std::trunc(seconds * 1000);
    unsigned interval = 0;
    if (ms >= static_cast<double>(std::numeric_limits<unsigned>::max()))
        interval = std::numeric_limits<unsigned>::max();
    else if (ms > 0)
        interval = static_cast<unsigned>(ms);
    timer_.SetInterval(interval);
}

double TVirtualZorvTimeCounter::GetTime() const { return timer_.GetInterval() * 0.001; }

double TVirtualZorvTimeCounter::GetElapsedTime() const {
    // The difference is taken modulo 2^32, so it stays right across a wrap of the tick count.
    return static_cast<uint32_t>(platform::GetTickCount() - startTick_) * 0.001;
}

void TVirtualZorvTimeCounter::Start() {
    // Calling Start while running keeps the original stamp, so the time is not extended.
    if (timer_.GetEnabled()) return;
    Begin();
}

void TVirtualZorvTimeCounter::Restart() {
    // The timer is disabled first, so its interval counts again from now.
    timer_.SetEnabled(false);
    Begin();
}

void TVirtualZorvTimeCounter::Begin() {
    timer_.SetEnabled(true);
    startTick_ = platform::GetTickCount();
    expired_ = false;
    running_ = true;
    started_ = true;
    // With an interval of 0 the counter runs out inside Begin, so right after Start IsTimeOut is
    // true and IsRunning is false.
    if (timer_.GetInterval() == 0) OnTimer();
}

void TVirtualZorvTimeCounter::Stop() {
    timer_.SetEnabled(false);
    expired_ = running_ = started_ = false;
}

bool TVirtualZorvTimeCounter::IsStarted() {
    CheckTimeOut();
    return started_;
}

bool TVirtualZorvTimeCounter::IsRunning() {
    CheckTimeOut();
    return running_;
}

bool TVirtualZorvTimeCounter::IsTimeOut() {
    CheckTimeOut();
    return expired_;
}

void TVirtualZorvTimeCounter::CheckTimeOut() {
    // The unsigned difference stays right across the wrap of the 32-bit tick count.
    const uint32_t elapsed = platform::GetTickCount() - startTick_;
    // The test is strictly greater: with 1000 ms the counter runs out at 1001 ms elapsed. The
    // running_ check keeps OnTimeOut to one call per start.
    if (running_ && elapsed > timer_.GetInterval()) OnTimer();
}

void TVirtualZorvTimeCounter::OnTimer() {
    timer_.SetEnabled(false);
    expired_ = true;
    running_ = false;
    OnTimeOut();  // last: a handler may restart or even destroy this counter
}
