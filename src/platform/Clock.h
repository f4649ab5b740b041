#pragma once
// The process-wide clock and timers. All model code reads time, sleeps and creates timers
// through here, so tests can run it on a ManualClock and the program on the Qt event loop.

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class TTimer;
class TReadWatch;

// Milliseconds, wrapping at 2^32 like the tick counter the protocol code was written against.
uint32_t GetTickCount();
// Blocks the caller; on a ManualClock it advances time instead and fires what falls due.
void Sleep(unsigned ms);
// Lets the event loop run once (timers, window messages).
void ProcessMessages();

// A number for the stretch of work now running without a wait: it changes whenever a timer's
// or a watch's handler starts or ends and whenever the caller sleeps or lets messages run; 0
// outside every handler. What only the outside world changes (whether a device is still
// there) may be read from the system once per stretch, however often the code asks.
uint64_t CurrentStretch();

// Wrap-safe tick arithmetic: ticks are compared by their signed difference, so a deadline
// keeps working when the 32-bit counter wraps after 49.7 days.
constexpr int32_t TickDiff(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b); }
constexpr bool TickAfter(uint32_t a, uint32_t b) { return TickDiff(a, b) > 0; }
constexpr bool TickReached(uint32_t now, uint32_t deadline) { return TickDiff(now, deadline) >= 0; }

// What stands behind the clock functions and the timers. Exactly one service is installed at
// a time; without one, a steady-clock service serves (timers then fire from Sleep and
// ProcessMessages only).
class IClockService {
public:
    virtual ~IClockService() = default;
    virtual uint32_t Now() = 0;
    virtual void Sleep(unsigned ms) = 0;
    virtual void ProcessMessages() = 0;
    // A timer was enabled or its interval changed while enabled: (re)start its period now.
    virtual void Arm(TTimer& timer) = 0;
    // A timer was disabled or is being destroyed.
    virtual void Disarm(TTimer& timer) = 0;
    // A timer is being destroyed: whatever the service keeps for it may go.
    virtual void Forget(TTimer& timer) { Disarm(timer); }
    // A descriptor watch was enabled or given another descriptor: fire it whenever its
    // descriptor has bytes to read, until it is disarmed.
    virtual void ArmWatch(TReadWatch& watch) = 0;
    // A watch was disabled.
    virtual void DisarmWatch(TReadWatch& watch) = 0;
    // A watch is being destroyed: whatever the service keeps for it may go.
    virtual void ForgetWatch(TReadWatch& watch) { DisarmWatch(watch); }
};

// Installs a service (nullptr: back to the steady-clock default). Enabled timers move over:
// the old service disarms them, the new one arms them.
void InstallClockService(IClockService* service);
IClockService& CurrentClockService();

// A periodic timer, as the event loop's timers: after SetEnabled(true) the handler runs every
// interval until disabled. An interval of 0 never fires. On the program's event loop a timer of
// kCoarseFromMs or more may fire up to kCoarseLateMs late, with the wake-up of another timer,
// as the desktop's own timers do; its rate over time is kept. SetPrecise(true) opts out.
class TTimer {
public:
    TTimer();
    explicit TTimer(unsigned intervalMs);
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    void SetInterval(unsigned ms);
    unsigned GetInterval() const { return interval_; }
    void SetEnabled(bool enabled);
    bool GetEnabled() const { return enabled_; }
    void SetPrecise(bool precise) { precise_ = precise; }
    bool GetPrecise() const { return precise_; }

    static constexpr unsigned kCoarseFromMs = 100;
    static constexpr unsigned kCoarseLateMs = 25;

    std::function<void()> OnTimer;

    // Called by the service when the timer falls due; runs OnTimer unless the timer is
    // already inside its own handler (a nested event loop must not re-enter it).
    void Fire();

private:
    unsigned interval_ = 1000;
    bool enabled_ = false;
    bool precise_ = false;
    bool firing_ = false;
    bool* destroyed_ = nullptr;  // set while the handler runs: it may destroy this timer
};

// Every live timer, for services that adopt them on installation.
const std::vector<TTimer*>& AllTimers();

// Wakes its owner when a descriptor has bytes to read (level-triggered: it keeps firing while
// they wait, so a handler that cannot read now disables it). Lets code that waits for a line
// sleep until something arrives instead of asking it on a short timer.
class TReadWatch {
public:
    TReadWatch();
    ~TReadWatch();
    TReadWatch(const TReadWatch&) = delete;
    TReadWatch& operator=(const TReadWatch&) = delete;

    // -1: no descriptor; the watch then never fires.
    void SetHandle(int fd);
    int GetHandle() const { return fd_; }
    void SetEnabled(bool enabled);
    bool GetEnabled() const { return enabled_; }

    std::function<void()> OnReadable;

    // Called by the service when the descriptor is readable; as TTimer::Fire.
    void Fire();

private:
    bool Armed() const { return enabled_ && fd_ >= 0; }

    int fd_ = -1;
    bool enabled_ = false;
    bool firing_ = false;
    bool* destroyed_ = nullptr;
};

// Every live watch, for services that adopt them on installation.
const std::vector<TReadWatch*>& AllWatches();

// Time under test control. Constructing one installs it as the process clock until it is
// destroyed. Sleep advances it; ProcessMessages advances it by 1 ms. While a descriptor watch
// is armed, advancing looks at its descriptor once every millisecond it passes through (before
// the timers due at that millisecond), as a loop asking the line every millisecond would.
class ManualClock : public IClockService {
public:
    explicit ManualClock(uint64_t startMs = 0);
    ~ManualClock() override;
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    uint32_t Now() override { return static_cast<uint32_t>(now_); }
    // Jumps to a time without firing timers in between; armed timers keep their due times
    // relative to the jump (they fall due one interval after it at the latest).
    void Set(uint64_t ms);
    // Moves time forward and fires every timer that falls due, in time order; a timer due
    // at the same instant as another fires in the order it was armed.
    void Advance(uint64_t ms);

    void Sleep(unsigned ms) override { Advance(ms); }
    void ProcessMessages() override { Advance(1); }
    void Arm(TTimer& timer) override;
    void Disarm(TTimer& timer) override;
    void ArmWatch(TReadWatch& watch) override;
    void DisarmWatch(TReadWatch& watch) override;

private:
    void FireReadableWatches();

    struct Armed {
        TTimer* timer;
        uint64_t due;
        uint64_t order;
    };
    uint64_t now_;
    uint64_t nextOrder_ = 0;
    std::vector<Armed> armed_;
    std::vector<TReadWatch*> watches_;
    IClockService* previous_;
};

}  // namespace platform
