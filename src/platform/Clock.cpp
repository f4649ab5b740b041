#include "platform/Clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform {
namespace {

uint64_t SteadyMs() {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Without an event loop: timers are kept with their due times and fire from Sleep and
// ProcessMessages, which is all the command-line tools need.
class SteadyClockService : public IClockService {
public:
    uint32_t Now() override { return static_cast<uint32_t>(SteadyMs()); }
    void Sleep(unsigned ms) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        FireDue();
    }
    void ProcessMessages() override { FireDue(); }
    void Arm(TTimer& timer) override {
        Disarm(timer);
        armed_.push_back({&timer, SteadyMs() + timer.GetInterval()});
    }
    void Disarm(TTimer& timer) override {
        std::erase_if(armed_, [&](const Entry& e) { return e.timer == &timer; });
    }

private:
    struct Entry {
        TTimer* timer;
        uint64_t due;
    };
    void FireDue() {
        const uint64_t now = SteadyMs();
        std::vector<TTimer*> due;
        for (auto& e : armed_) {
            if (e.due <= now) {
                due.push_back(e.timer);
                e.due = now + e.timer->GetInterval();
            }
        }
        for (TTimer* t : due) {
            // A handler may have disarmed or destroyed a later timer of this round.
            if (std::any_of(armed_.begin(), armed_.end(), [&](const Entry& e) { return e.timer == t; }))
                t->Fire();
        }
    }
    std::vector<Entry> armed_;
};

// Made on first use and never destroyed. A timer held by a static object (the program's model
// kept to the end) leaves the list and its service among the exit-time destructors, after those
// of objects made later, such as the list itself would otherwise be.
template <class T>
union Immortal {
    T value;
    Immortal() : value() {}
    ~Immortal() {}
};

SteadyClockService& DefaultService() {
    static Immortal<SteadyClockService> service;
    return service.value;
}

IClockService* g_service = nullptr;

std::vector<TTimer*>& Timers() {
    static Immortal<std::vector<TTimer*>> timers;
    return timers.value;
}

}  // namespace

IClockService& CurrentClockService() { return g_service ? *g_service : DefaultService(); }

void InstallClockService(IClockService* service) {
    IClockService& old = CurrentClockService();
    for (TTimer* t : Timers())
        if (t->GetEnabled()) old.Disarm(*t);
    g_service = service;
    IClockService& now = CurrentClockService();
    for (TTimer* t : Timers())
        if (t->GetEnabled() && t->GetInterval() > 0) now.Arm(*t);
}

const std::vector<TTimer*>& AllTimers() { return Timers(); }

uint32_t GetTickCount() { return CurrentClockService().Now(); }
void Sleep(unsigned ms) { CurrentClockService().Sleep(ms); }
void ProcessMessages() { CurrentClockService().ProcessMessages(); }

// ---- TTimer

TTimer::TTimer() { Timers().push_back(this); }

TTimer::TTimer(unsigned intervalMs) : TTimer() { interval_ = intervalMs; }

TTimer::~TTimer() {
    if (destroyed_) *destroyed_ = true;
    if (enabled_) CurrentClockService().Disarm(*this);
    std::erase(Timers(), this);
}

void TTimer::SetInterval(unsigned ms) {
    if (interval_ == ms) return;
    interval_ = ms;
    if (!enabled_) return;
    if (interval_ == 0)
        CurrentClockService().Disarm(*this);
    else
        CurrentClockService().Arm(*this);
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled_)
        CurrentClockService().Disarm(*this);
    else if (interval_ > 0)
        CurrentClockService().Arm(*this);
}

void TTimer::Fire() {
    if (!enabled_ || firing_ || !OnTimer) return;
    bool destroyed = false;
    firing_ = true;
    destroyed_ = &destroyed;
    struct Reset {
        TTimer* timer;
        const bool& destroyed;
        ~Reset() {
            if (destroyed) return;
            timer->firing_ = false;
            timer->destroyed_ = nullptr;
        }
    } reset{this, destroyed};
    // A copy runs, so a handler that destroys its timer (and OnTimer with it) finishes safely.
    const std::function<void()> handler = OnTimer;
    handler();
}

// ---- ManualClock

ManualClock::ManualClock(uint64_t startMs) : now_(startMs), previous_(g_service) { InstallClockService(this); }

ManualClock::~ManualClock() { InstallClockService(previous_); }

void ManualClock::Set(uint64_t ms) {
    for (auto& a : armed_) {
        const uint64_t interval = a.timer->GetInterval();
        const uint64_t left = a.due > now_ ? a.due - now_ : 0;
        a.due = ms + std::min(left, interval);
    }
    now_ = ms;
}

void ManualClock::Arm(TTimer& timer) {
    Disarm(timer);
    armed_.push_back({&timer, now_ + timer.GetInterval(), nextOrder_++});
}

void ManualClock::Disarm(TTimer& timer) {
    std::erase_if(armed_, [&](const Armed& a) { return a.timer == &timer; });
}

void ManualClock::Advance(uint64_t ms) {
    const uint64_t target = now_ + ms;
    for (;;) {
        auto next = std::min_element(armed_.begin(), armed_.end(), [](const Armed& x, const Armed& y) {
            return x.due != y.due ? x.due < y.due : x.order < y.order;
        });
        if (next == armed_.end() || next->due > target) break;
        TTimer* timer = next->timer;
        if (next->due > now_) now_ = next->due;
        // Reschedule before the handler runs, so a handler that disables or re-arms its
        // timer has the last word. A timer whose handler is running (a nested Advance from
        // Sleep or ProcessMessages) is pushed on instead of firing again inside itself.
        next->due += std::max<uint64_t>(timer->GetInterval(), 1);
        next->order = nextOrder_++;
        timer->Fire();
    }
    if (target > now_) now_ = target;
}

}  // namespace platform
