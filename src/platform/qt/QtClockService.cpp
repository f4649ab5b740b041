#include "platform/qt/QtClockService.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <exception>

#include "platform/ExceptionReport.h"

namespace platform {
namespace {

// The top of the event loop: a handler's fault is shown and the program goes on, as after a
// fault of any other event. Nothing may escape into Qt, which would end the program.
template <class Source>
void FireReported(Source& source) {
    try {
        source.Fire();
    } catch (const std::exception& e) {
        ShowException(e.what());
    } catch (...) {
        ShowException("Unknown problem");
    }
}

// Deleting a Qt object from inside its own signal would pull it from under Qt.
template <class Object>
void DeleteLater(std::unique_ptr<Object>& object) {
    object.release()->deleteLater();
}

int64_t SteadyNs() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

constexpr int64_t kNsPerMs = 1'000'000;

bool MayBeLate(const TTimer& timer) { return !timer.GetPrecise() && timer.GetInterval() >= TTimer::kCoarseFromMs; }

}  // namespace

QtClockService::QtClockService() : previous_(&CurrentClockService()) { InstallClockService(this); }

QtClockService::~QtClockService() {
    InstallClockService(previous_);
    // The service goes with the program's event loop: its Qt objects go at once.
    timers_.clear();
    notifiers_.clear();
}

uint32_t QtClockService::Now() {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void QtClockService::Sleep(unsigned ms) { QThread::msleep(ms); }

void QtClockService::ProcessMessages() { QCoreApplication::processEvents(); }

void QtClockService::Arm(TTimer& timer) {
    auto& qt = timers_[&timer];
    if (!qt) {
        qt = std::make_unique<QTimer>();
        // The link engine wakes for its deadlines to the millisecond: coarse timers would
        // stretch every exchange.
        qt->setTimerType(Qt::PreciseTimer);
        QObject::connect(qt.get(), &QTimer::timeout, [this, t = &timer, q = qt.get()] { OnTimeout(*t, *q); });
    }
    DropCoarse(timer);
    if (!MayBeLate(timer)) {
        qt->start(static_cast<int>(timer.GetInterval()));
        return;
    }
    const int64_t now = SteadyNs();
    const int64_t due = now + static_cast<int64_t>(timer.GetInterval()) * kNsPerMs;
    coarse_.push_back({&timer, due});
    StartBackstop(*qt, due, now);
}

void QtClockService::Disarm(TTimer& timer) {
    auto it = timers_.find(&timer);
    if (it != timers_.end()) it->second->stop();
    DropCoarse(timer);
}

void QtClockService::Forget(TTimer& timer) {
    DropCoarse(timer);
    auto it = timers_.find(&timer);
    if (it == timers_.end()) return;
    it->second->stop();
    DeleteLater(it->second);
    timers_.erase(it);
}

std::vector<QtClockService::Coarse>::iterator QtClockService::FindCoarse(TTimer& timer) {
    return std::find_if(coarse_.begin(), coarse_.end(), [&](const Coarse& c) { return c.timer == &timer; });
}

void QtClockService::DropCoarse(TTimer& timer) {
    auto coarse = FindCoarse(timer);
    if (coarse != coarse_.end()) coarse_.erase(coarse);
}

void QtClockService::StartBackstop(QTimer& qt, int64_t dueNs, int64_t nowNs) {
    const int64_t ms = (dueNs - nowNs + kNsPerMs - 1) / kNsPerMs + TTimer::kCoarseLateMs;
    qt.start(static_cast<int>(std::max<int64_t>(ms, 1)));
}

void QtClockService::OnTimeout(TTimer& timer, const QTimer& qt) {
    // What falls due by now goes first, in this wake-up: a timer that sets a flag for the tick
    // then has it read by the tick it is served with.
    FireDueCoarse();
    // Their handlers may have destroyed this timer (its QTimer then waits for deletion).
    auto it = timers_.find(&timer);
    if (it == timers_.end() || it->second.get() != &qt) return;
    if (!MayBeLate(timer)) FireReported(timer);
}

void QtClockService::FireDueCoarse() {
    const int64_t now = SteadyNs();
    std::vector<Coarse> due;
    for (const Coarse& c : coarse_)
        if (c.dueNs <= now) due.push_back(c);
    if (due.empty()) return;
    std::sort(due.begin(), due.end(), [](const Coarse& a, const Coarse& b) { return a.dueNs < b.dueNs; });
    for (const Coarse& d : due) {
        // An earlier handler may have disarmed, re-armed or destroyed this one.
        auto c = FindCoarse(*d.timer);
        if (c == coarse_.end() || c->dueNs != d.dueNs) continue;
        // The next due time follows the last one, so the rate holds however late this one is.
        const int64_t interval = static_cast<int64_t>(d.timer->GetInterval()) * kNsPerMs;
        c->dueNs += interval;
        if (c->dueNs <= now) c->dueNs = now + interval;
        StartBackstop(*timers_.at(d.timer), c->dueNs, now);
        FireReported(*d.timer);
    }
}

void QtClockService::ArmWatch(TReadWatch& watch) {
    auto& notifier = notifiers_[&watch];
    if (notifier && notifier->socket() != watch.GetHandle()) {
        notifier->setEnabled(false);
        DeleteLater(notifier);
    }
    if (!notifier) {
        notifier = std::make_unique<QSocketNotifier>(watch.GetHandle(), QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [this, w = &watch, n = notifier.get()] {
            FireDueCoarse();
            auto it = notifiers_.find(w);
            if (it != notifiers_.end() && it->second.get() == n) FireReported(*w);
        });
    }
    notifier->setEnabled(true);
}

void QtClockService::DisarmWatch(TReadWatch& watch) {
    auto it = notifiers_.find(&watch);
    if (it == notifiers_.end()) return;
    // A watch is disarmed on every pass of a quiet line: its notifier stays for the next pass.
    // Disabled, it no longer waits on the descriptor, which may close meanwhile.
    it->second->setEnabled(false);
}

void QtClockService::ForgetWatch(TReadWatch& watch) {
    auto it = notifiers_.find(&watch);
    if (it == notifiers_.end()) return;
    it->second->setEnabled(false);
    DeleteLater(it->second);
    notifiers_.erase(it);
}

}  // namespace platform
