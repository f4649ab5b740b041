#include "platform/qt/QtClockService.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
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
        QObject::connect(qt.get(), &QTimer::timeout, [t = &timer] { FireReported(*t); });
    }
    qt->start(static_cast<int>(timer.GetInterval()));
}

void QtClockService::Disarm(TTimer& timer) {
    auto it = timers_.find(&timer);
    if (it != timers_.end()) it->second->stop();
}

void QtClockService::Forget(TTimer& timer) {
    auto it = timers_.find(&timer);
    if (it == timers_.end()) return;
    it->second->stop();
    DeleteLater(it->second);
    timers_.erase(it);
}

void QtClockService::ArmWatch(TReadWatch& watch) {
    auto& notifier = notifiers_[&watch];
    if (notifier && notifier->socket() != watch.GetHandle()) {
        notifier->setEnabled(false);
        DeleteLater(notifier);
    }
    if (!notifier) {
        notifier = std::make_unique<QSocketNotifier>(watch.GetHandle(), QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [w = &watch] { FireReported(*w); });
    }
    notifier->setEnabled(true);
}

void QtClockService::DisarmWatch(TReadWatch& watch) {
    auto it = notifiers_.find(&watch);
    if (it == notifiers_.end()) return;
    it->second->setEnabled(false);
    // A watch is disarmed on every pass of a quiet line; its descriptor may close meanwhile,
    // so the notifier goes rather than waiting on a closed descriptor.
    DeleteLater(it->second);
    notifiers_.erase(it);
}

}  // namespace platform
