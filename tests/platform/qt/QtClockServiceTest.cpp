#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtTest>
#include <stdexcept>

#include "platform/ExceptionReport.h"

#include "platform/qt/QtClockService.h"

class QtClockServiceTest : public QObject {
    Q_OBJECT
private slots:
    void timerFiresOnTheEventLoopUntilDisabled() {
        platform::QtClockService service;
        platform::TTimer timer(5);
        int ticks = 0;
        timer.OnTimer = [&] {
            if (++ticks == 3) timer.SetEnabled(false);
        };
        timer.SetEnabled(true);
        QTRY_COMPARE_WITH_TIMEOUT(ticks, 3, 2000);
        QTest::qWait(50);
        QCOMPARE(ticks, 3);
    }

    void enabledTimersMoveToTheServiceInstalledLater() {
        platform::TTimer timer(5);
        int ticks = 0;
        timer.OnTimer = [&] { ++ticks; };
        timer.SetEnabled(true);  // armed on the steady default first
        platform::QtClockService service;
        QTRY_VERIFY_WITH_TIMEOUT(ticks > 0, 2000);
    }

    void aHandlersFaultIsShownAndTheTimerGoesOn() {
        platform::QtClockService service;
        QStringList shown;
        auto previous = platform::SetExceptionReporter(
            [&](const std::string& message) { shown.append(QString::fromStdString(message)); });
        platform::TTimer timer(5);
        int ticks = 0;
        timer.OnTimer = [&] {
            ++ticks;
            if (ticks == 1) throw std::runtime_error("line gone");
            if (ticks == 2) throw 7;
            timer.SetEnabled(false);
        };
        timer.SetEnabled(true);
        QTRY_COMPARE_WITH_TIMEOUT(ticks, 3, 2000);
        platform::SetExceptionReporter(previous);
        QCOMPARE(shown, (QStringList{"line gone", "Unknown problem"}));
    }

    void sleepBlocksForRealTime() {
        platform::QtClockService service;
        QElapsedTimer elapsed;
        elapsed.start();
        const uint32_t before = platform::GetTickCount();
        platform::Sleep(20);
        QVERIFY(elapsed.elapsed() >= 19);
        QVERIFY(platform::TickDiff(platform::GetTickCount(), before) >= 19);
    }
};

QTEST_GUILESS_MAIN(QtClockServiceTest)
#include "QtClockServiceTest.moc"
