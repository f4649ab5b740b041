#pragma once
// A timer that remembers when it last ticked, so that periodic code can run a tick the event
// loop has delayed (Check). Every tick, delivered or caught up, restarts the timer, so one
// interval never ticks twice.

#include <cstdint>
#include <functional>

#include "platform/Clock.h"
#include "platform/Object.h"

class TImprovedVCLTimer {
public:
    // On, at 1000 ms, as a new event-loop timer.
    TImprovedVCLTimer();
    virtual ~TImprovedVCLTimer();
    TImprovedVCLTimer(const TImprovedVCLTimer&) = delete;
    TImprovedVCLTimer& operator=(const TImprovedVCLTimer&) = delete;

    // Switching on counts as a tick: the interval runs from now.
    virtual void SetEnabled(bool enabled);
    virtual bool GetEnabled() const { return timer_.GetEnabled(); }
    virtual void SetInterval(int ms);
    virtual int GetInterval() const { return static_cast<int>(timer_.GetInterval()); }

    // Runs the tick now when the timer is on and more than its interval has passed since
    // its last tick.
    void Check();

    // Called on every tick with a null sender.
    std::function<void(platform::TObject* Sender)> OnTimer;

private:
    void Tick();

    platform::TTimer timer_;
    uint32_t lastTick_;
};
