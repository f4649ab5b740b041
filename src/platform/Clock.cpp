#include "platform/Clock.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace platform {
namespace {

uint64_t SteadyMs() {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Looks at the watches' descriptors, waiting up to timeoutMs for one to become readable, and
// fires those that are. The list is copied first: a handler may arm or disarm watches.
void FireReadable(const std::vector<TReadWatch*>& watches, int timeoutMs) {
    constexpr size_t kMost = 16;
    pollfd fds[kMost];
    TReadWatch* owners[kMost];
    nfds_t n = 0;
    for (TReadWatch* w : watches) {
        if (n == kMost) break;
        fds[n] = pollfd{w->GetHandle(), POLLIN, 0};
        owners[n++] = w;
    }
    if (n == 0) {
        if (timeoutMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
        return;
    }
    if (::poll(fds, n, timeoutMs) <= 0) return;
    for (nfds_t i = 0; i < n; ++i) {
        // A hang-up wakes the owner too: its next read finds the line gone.
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) continue;
        if (std::find(watches.begin(), watches.end(), owners[i]) != watches.end()) owners[i]->Fire();
    }
}

// Without an event loop: timers are kept with their due times and fire from Sleep and
// ProcessMessages, which is all the command-line tools need; a Sleep ends early to serve a
// descriptor that became readable and then sleeps on.
class SteadyClockService : public IClockService {
public:
    uint32_t Now() override { return static_cast<uint32_t>(SteadyMs()); }
    void Sleep(unsigned ms) override {
        const uint64_t end = SteadyMs() + ms;
        for (;;) {
            const uint64_t now = SteadyMs();
            if (now >= end) break;
            if (watches_.empty()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(end - now));
                break;
            }
            FireReadable(watches_, static_cast<int>(end - now));
            FireDue();
        }
        FireDue();
    }
    void ProcessMessages() override {
        FireReadable(watches_, 0);
        FireDue();
    }
    void ArmWatch(TReadWatch& watch) override {
        if (std::find(watches_.begin(), watches_.end(), &watch) == watches_.end()) watches_.push_back(&watch);
    }
    void DisarmWatch(TReadWatch& watch) override { std::erase(watches_, &watch); }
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
    std::vector<TReadWatch*> watches_;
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
uint64_t g_stretch = 0;
uint64_t g_stretches = 0;

// A handler's run is a stretch of its own; the code it returns to goes on in a new one, since
// the handler may have waited or changed what that code had read.
class TOdcinek {
public:
    TOdcinek() : poprzedni_(g_stretch) { g_stretch = ++g_stretches; }
    ~TOdcinek() { g_stretch = poprzedni_ ? ++g_stretches : 0; }
    TOdcinek(const TOdcinek&) = delete;
    TOdcinek& operator=(const TOdcinek&) = delete;

private:
    uint64_t poprzedni_;
};

void PoCzekaniu() {
    if (g_stretch) g_stretch = ++g_stretches;
}

std::vector<TTimer*>& Timers() {
    static Immortal<std::vector<TTimer*>> timers;
    return timers.value;
}

std::vector<TReadWatch*>& Watches() {
    static Immortal<std::vector<TReadWatch*>> watches;
    return watches.value;
}

// Marks a handler as running until it returns; a handler that destroys its owner sets the
// flag through the owner's destructor, and the guard then leaves the freed members alone.
class TStrazWywolania {
public:
    TStrazWywolania(bool& wywolanie, bool*& zniszczony) : wywolanie_(wywolanie), zniszczony_(zniszczony) {
        wywolanie_ = true;
        zniszczony_ = &zniszczonyWTrakcie_;
    }
    ~TStrazWywolania() {
        if (zniszczonyWTrakcie_) return;
        wywolanie_ = false;
        zniszczony_ = nullptr;
    }
    TStrazWywolania(const TStrazWywolania&) = delete;
    TStrazWywolania& operator=(const TStrazWywolania&) = delete;

private:
    bool& wywolanie_;
    bool*& zniszczony_;
    bool zniszczonyWTrakcie_ = false;
};

}  // namespace

IClockService& CurrentClockService() { return g_service ? *g_service : DefaultService(); }

void InstallClockService(IClockService* service) {
    IClockService& old = CurrentClockService();
    for (TTimer* t : Timers())
        if (t->GetEnabled()) old.Disarm(*t);
    for (TReadWatch* w : Watches())
        if (w->GetEnabled()) old.DisarmWatch(*w);
    g_service = service;
    IClockService& now = CurrentClockService();
    for (TTimer* t : Timers())
        if (t->GetEnabled() && t->GetInterval() > 0) now.Arm(*t);
    for (TReadWatch* w : Watches())
        if (w->GetEnabled() && w->GetHandle() >= 0) now.ArmWatch(*w);
}

const std::vector<TTimer*>& AllTimers() { return Timers(); }
const std::vector<TReadWatch*>& AllWatches() { return Watches(); }

uint32_t GetTickCount() { return CurrentClockService().Now(); }
void Sleep(unsigned ms) {
    CurrentClockService().Sleep(ms);
    PoCzekaniu();
}
void ProcessMessages() {
    CurrentClockService().ProcessMessages();
    PoCzekaniu();
}
uint64_t CurrentStretch() { return g_stretch; }

// ---- TTimer

TTimer::TTimer() { Timers().push_back(this); }

TTimer::TTimer(unsigned intervalMs) : TTimer() { interval_ = intervalMs; }

TTimer::~TTimer() {
    if (destroyed_) *destroyed_ = true;
    CurrentClockService().Forget(*this);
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
    TStrazWywolania straz(firing_, destroyed_);
    const TOdcinek odcinek;
    // A copy runs, so a handler that destroys its timer (and OnTimer with it) finishes safely.
    const std::function<void()> handler = OnTimer;
    handler();
}

// ---- TReadWatch

TReadWatch::TReadWatch() { Watches().push_back(this); }

TReadWatch::~TReadWatch() {
    if (destroyed_) *destroyed_ = true;
    CurrentClockService().ForgetWatch(*this);
    std::erase(Watches(), this);
}

void TReadWatch::SetHandle(int fd) {
    if (fd_ == fd) return;
    if (Armed()) CurrentClockService().DisarmWatch(*this);
    fd_ = fd;
    if (Armed()) CurrentClockService().ArmWatch(*this);
}

void TReadWatch::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    if (Armed()) CurrentClockService().DisarmWatch(*this);
    enabled_ = enabled;
    if (Armed()) CurrentClockService().ArmWatch(*this);
}

void TReadWatch::Fire() {
    if (!Armed() || firing_ || !OnReadable) return;
    TStrazWywolania straz(firing_, destroyed_);
    const TOdcinek odcinek;
    const std::function<void()> handler = OnReadable;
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

void ManualClock::ArmWatch(TReadWatch& watch) {
    if (std::find(watches_.begin(), watches_.end(), &watch) == watches_.end()) watches_.push_back(&watch);
}

void ManualClock::DisarmWatch(TReadWatch& watch) { std::erase(watches_, &watch); }

void ManualClock::FireReadableWatches() { FireReadable(watches_, 0); }

void ManualClock::Advance(uint64_t ms) {
    const uint64_t target = now_ + ms;
    for (;;) {
        auto next = std::min_element(armed_.begin(), armed_.end(), [](const Armed& x, const Armed& y) {
            return x.due != y.due ? x.due < y.due : x.order < y.order;
        });
        const uint64_t nextDue = next == armed_.end() ? UINT64_MAX : next->due;
        // The watches are looked at once a millisecond, ahead of the timers of that millisecond.
        if (!watches_.empty() && now_ < target && now_ + 1 <= nextDue) {
            ++now_;
            FireReadableWatches();
            continue;
        }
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
