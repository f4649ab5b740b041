/*
 * Drives LogindPowerService by calling PrepareForSleep directly instead of waiting for a real
 * signal. True reaches the suspend handler and false the resume handler, and an exception thrown
 * by a handler goes to the installed exception reporter instead of escaping.
 */
#include <QCoreApplication>
#include <QtTest>
#include <stdexcept>

#include "platform/ExceptionReport.h"
#include "platform/qt/LogindPowerService.h"

class LogindPowerServiceTest : public QObject {
    Q_OBJECT
private slots:
    // Whether or not this machine has logind, the service is safe to use; the signal's
    // two senses reach their handlers.
    void sleepAndWakeReachTheirHandlers() {
        platform::LogindPowerService power;
        QStringList seen;
        power.SetHandlers([&] { seen.append("suspend"); }, [&] { seen.append("resume"); });
        power.KeepAwake();
        power.PrepareForSleep(true);
        power.PrepareForSleep(false);
        QCOMPARE(seen, (QStringList{"suspend", "resume"}));
    }

    void aHandlersFaultIsShown() {
        platform::LogindPowerService power;
        QStringList shown;
        // A recording reporter takes the place of the global one; the previous reporter is kept
        // and put back before the comparison, so a failing check still leaves it restored.
        auto previous = platform::SetExceptionReporter(
            [&](const std::string& message) { shown.append(QString::fromStdString(message)); });
        power.SetHandlers([] { throw std::runtime_error("no port"); }, nullptr);
        power.PrepareForSleep(true);
        power.PrepareForSleep(false);  // no handler: nothing
        platform::SetExceptionReporter(previous);
        QCOMPARE(shown, (QStringList{"no port"}));
    }
};

QTEST_GUILESS_MAIN(LogindPowerServiceTest)
#include "LogindPowerServiceTest.moc"
