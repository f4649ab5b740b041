#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtTest>
#include <stdexcept>

#include <unistd.h>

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

    void watchFiresWhileItsDescriptorIsReadableUntilDisabled() {
        platform::QtClockService service;
        int fds[2];
        QCOMPARE(::pipe(fds), 0);
        platform::TReadWatch watch;
        int fired = 0;
        watch.OnReadable = [&] {
            char c;
            QCOMPARE(::read(fds[0], &c, 1), 1);
            ++fired;
        };
        watch.SetHandle(fds[0]);
        watch.SetEnabled(true);
        QTest::qWait(20);
        QCOMPARE(fired, 0);
        QCOMPARE(::write(fds[1], "ab", 2), 2);
        QTRY_COMPARE_WITH_TIMEOUT(fired, 2, 2000);
        watch.SetEnabled(false);
        QCOMPARE(::write(fds[1], "c", 1), 1);
        QTest::qWait(20);
        QCOMPARE(fired, 2);
        // Enabled again, it finds the byte that waited.
        watch.SetEnabled(true);
        QTRY_COMPARE_WITH_TIMEOUT(fired, 3, 2000);
        watch.SetEnabled(false);
        ::close(fds[0]);
        ::close(fds[1]);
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
