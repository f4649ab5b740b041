#pragma once
// The program's clock: steady milliseconds, timers and descriptor watches on the Qt event loop.

#include <QObject>
#include <memory>
#include <unordered_map>

#include "platform/Clock.h"

class QSocketNotifier;
class QTimer;

namespace platform {

class QtClockService : public IClockService {
public:
    // Installs itself; the previous service comes back when it is destroyed.
    QtClockService();
    ~QtClockService() override;

    uint32_t Now() override;
    void Sleep(unsigned ms) override;
    void ProcessMessages() override;
    void Arm(TTimer& timer) override;
    void Disarm(TTimer& timer) override;
    void Forget(TTimer& timer) override;
    void ArmWatch(TReadWatch& watch) override;
    void DisarmWatch(TReadWatch& watch) override;

private:
    // Kept while their timer lives: a timer that is re-armed on every pass of its owner must
    // not make a new QTimer each time.
    std::unordered_map<TTimer*, std::unique_ptr<QTimer>> timers_;
    std::unordered_map<TReadWatch*, std::unique_ptr<QSocketNotifier>> notifiers_;
    IClockService* previous_;
};

}  // namespace platform
