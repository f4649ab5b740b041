#include "platform/qt/QtClockService.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <exception>

#include "platform/ExceptionReport.h"

namespace platform {
namespace {

// The top of the event loop: a handler's fault is shown and the program goes on, as after a
// fault of any other event. Nothing may escape into Qt, which would end the program.
void FireReported(TTimer& timer) {
    try {
        timer.Fire();
    } catch (const std::exception& e) {
        ShowException(e.what());
    } catch (...) {
        ShowException("Unknown problem");
    }
}

}  // namespace

QtClockService::QtClockService() : previous_(&CurrentClockService()) { InstallClockService(this); }

QtClockService::~QtClockService() {
    InstallClockService(previous_);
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
        // The link engine runs on a 1 ms timer: coarse timers would stretch every exchange.
        qt->setTimerType(Qt::PreciseTimer);
        QObject::connect(qt.get(), &QTimer::timeout, [t = &timer] { FireReported(*t); });
    }
    qt->start(static_cast<int>(timer.GetInterval()));
}

void QtClockService::Disarm(TTimer& timer) {
    auto it = timers_.find(&timer);
    if (it == timers_.end()) return;
    it->second->stop();
    // Deleting the QTimer from inside its own timeout would pull it from under Qt.
    it->second.release()->deleteLater();
    timers_.erase(it);
}

}  // namespace platform
