#pragma once
// The program's clock: steady milliseconds, timers and descriptor watches on the Qt event loop.

#include <QObject>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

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
    void ForgetWatch(TReadWatch& watch) override;

private:
    // A timer that may fire late waits for the first wake-up of any timer at or after its due
    // time; its own QTimer is only the backstop, kCoarseLateMs after it.
    struct Coarse {
        TTimer* timer;
        int64_t dueNs;
    };
    void OnTimeout(TTimer& timer, const QTimer& qt);
    void FireDueCoarse();
    void StartBackstop(QTimer& qt, int64_t dueNs, int64_t nowNs);
    std::vector<Coarse>::iterator FindCoarse(TTimer& timer);
    void DropCoarse(TTimer& timer);

    // Kept while their timer lives: a timer that is re-armed on every pass of its owner must
    // not make a new QTimer each time.
    std::unordered_map<TTimer*, std::unique_ptr<QTimer>> timers_;
    std::vector<Coarse> coarse_;
    std::unordered_map<TReadWatch*, std::unique_ptr<QSocketNotifier>> notifiers_;
    IClockService* previous_;
};

}  // namespace platform
