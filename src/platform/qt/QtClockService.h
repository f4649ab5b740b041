#pragma once
// The program's clock: steady milliseconds, timers on the Qt event loop.

#include <QObject>
#include <memory>
#include <unordered_map>

#include "platform/Clock.h"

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

private:
    std::unordered_map<TTimer*, std::unique_ptr<QTimer>> timers_;
    IClockService* previous_;
};

}  // namespace platform
