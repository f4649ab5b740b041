#pragma once
// A timer that remembers when it last ticked, so that its owner can let a tick that the event
// loop has not delivered yet run now (Check), e.g. before the owner goes away.

#include <cstdint>
#include <functional>

#include "platform/Clock.h"
#include "platform/Object.h"

class TImprovedVCLTimer {
public:
    TImprovedVCLTimer();
    ~TImprovedVCLTimer();
    TImprovedVCLTimer(const TImprovedVCLTimer&) = delete;
    TImprovedVCLTimer& operator=(const TImprovedVCLTimer&) = delete;

    void SetInterval(int ms);
    // Switching on counts as a tick: the interval runs from now.
    void SetEnabled(bool enabled);
    bool GetEnabled() const { return timer_.GetEnabled(); }

    // Runs the tick handler when the timer is on and more than its interval has passed since
    // its last tick.
    void Check();

    // Called on every tick with a null sender while the timer is on.
    std::function<void(platform::TObject* Sender)> OnTimer;

private:
    void Tick();

    platform::TTimer timer_;
    uint32_t lastTick_;
};
