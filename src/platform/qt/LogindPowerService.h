#pragma once
// The PC's power state from systemd-logind over the system bus: a delay lock lets the
// suspend handler run before the PC sleeps, the PrepareForSleep signal tells suspend and
// resume, and an idle inhibitor keeps the PC from sleeping for idleness. Without a system
// bus or logind nothing happens.

#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <functional>

#include "platform/Power.h"

namespace platform {

class LogindPowerService : public QObject, public IPowerService {
    Q_OBJECT
public:
    LogindPowerService();
    ~LogindPowerService() override;

    void SetHandlers(std::function<void()> suspend, std::function<void()> resume) override;
    void KeepAwake() override;

    // logind is there: its signals arrive and its locks are held.
    bool IsConnected() const { return connected_; }

public slots:
    // start: the PC is about to sleep; else it has woken up.
    void PrepareForSleep(bool start);

private:
    QDBusUnixFileDescriptor Inhibit(const char* what, const char* why, const char* mode);

    bool connected_ = false;
    std::function<void()> suspend_;
    std::function<void()> resume_;
    QDBusUnixFileDescriptor delayLock_;
    QDBusUnixFileDescriptor idleLock_;
};

}  // namespace platform
