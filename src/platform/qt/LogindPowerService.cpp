/*
 * Connects to logind on the system bus, but only once, in the constructor. If the service is
 * registered, it subscribes to PrepareForSleep and takes a sleep delay lock straight away. When a
 * sleep signal arrives, the suspend handler runs and the delay lock is then dropped, which lets
 * the sleep go ahead. When the wake signal arrives, the resume handler runs and a new delay lock
 * is taken for the next sleep. KeepAwake adds an idle block lock once and holds it for as long as
 * the object lives.
 */
#include "platform/qt/LogindPowerService.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <exception>
#include <utility>

#include "platform/ExceptionReport.h"

namespace platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");

// A fault of a handler is shown, as one of any other event of the loop.
void Run(const std::function<void()>& handler) {
    if (!handler) return;
    try {
        handler();
    } catch (const std::exception& e) {
        ShowException(e.what());
    } catch (...) {
        ShowException("Unknown problem");
    }
}

}  // namespace

LogindPowerService::LogindPowerService() {
    QDBusConnection bus = QDBusConnection::systemBus();
    // Without a bus or a registered logind, connected_ stays false: no signal is subscribed and no
    // lock is ever taken, though SetHandlers still stores its handlers.
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kService)) return;
    connected_ =
        bus.connect(kService, kPath, kManager, QStringLiteral("PrepareForSleep"), this, SLOT(PrepareForSleep(bool)));
    if (connected_) delayLock_ = Inhibit("sleep", "Stops talking to the controller first", "delay");
}

LogindPowerService::~LogindPowerService() {
    if (connected_)
        QDBusConnection::systemBus().disconnect(kService, kPath, kManager, QStringLiteral("PrepareForSleep"), this,
                                                SLOT(PrepareForSleep(bool)));
}

void LogindPowerService::SetHandlers(std::function<void()> suspend, std::function<void()> resume) {
    suspend_ = std::move(suspend);
    resume_ = std::move(resume);
}

void LogindPowerService::KeepAwake() {
    if (!connected_ || idleLock_.isValid()) return;
    idleLock_ = Inhibit("idle", "A controller may be connected", "block");
}

void LogindPowerService::PrepareForSleep(bool start) {
    if (start) {
        Run(suspend_);
        delayLock_ = QDBusUnixFileDescriptor();  // the PC may sleep now
    } else {
        Run(resume_);
        // The lock is renewed only when none is held, so a wake signal that comes without a sleep
        // before it does not take a second lock.
        if (connected_ && !delayLock_.isValid())
            delayLock_ = Inhibit("sleep", "Stops talking to the controller first", "delay");
    }
}

QDBusUnixFileDescriptor LogindPowerService::Inhibit(const char* what, const char* why, const char* mode) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kManager, QStringLiteral("Inhibit"));
    QString who = QCoreApplication::applicationName();
    // An empty application name is replaced, so logind always gets a non-empty who.
    if (who.isEmpty()) who = QStringLiteral("program");
    call << QString::fromLatin1(what) << who << QString::fromLatin1(why) << QString::fromLatin1(mode);
    const QDBusReply<QDBusUnixFileDescriptor> reply = QDBusConnection::systemBus().call(call);
    // A failed call yields an invalid descriptor, which the callers read through isValid as no
    // lock held.
    return reply.isValid() ? reply.value() : QDBusUnixFileDescriptor();
}

}  // namespace platform
