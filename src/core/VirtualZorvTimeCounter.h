#pragma once
// A one-shot time-out on the platform timer. Asking for its state also checks the elapsed
// time itself, so a counter runs out on time even while the timer's tick waits in the
// event loop. Running out disables it and fires OnTimeOut once per start.

#include <cstdint>

#include "core/VirtualZorvEvent.h"
#include "platform/Clock.h"

class TVirtualZorvTimeCounter {
public:
    TVirtualZorvTimeCounter();
    virtual ~TVirtualZorvTimeCounter();
    TVirtualZorvTimeCounter(const TVirtualZorvTimeCounter&) = delete;
    TVirtualZorvTimeCounter& operator=(const TVirtualZorvTimeCounter&) = delete;

    // Whole milliseconds, truncated; starts and stops nothing. A new counter has 1 s.
    void SetTime(double seconds);
    double GetTime() const;
    double GetElapsedTime() const;

    // Does nothing while the counter runs. A time of 0 runs out at once.
    void Start();
    // Starts the time anew, running or not.
    void Restart();
    // Back to the stopped state, without the event.
    void Stop();

    bool IsStarted();  // since the last Stop; stays true after running out
    bool IsRunning();
    bool IsTimeOut();

    void CheckTimeOut();
    // Runs the counter out (also the timer's tick).
    void OnTimer();

    TVirtualZorvEvent OnTimeOut;

private:
    void Begin();

    platform::TTimer timer_;
    bool expired_ = false;
    bool running_ = false;
    bool started_ = false;
    uint32_t startTick_;
};
