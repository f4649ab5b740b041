/*
 * Runs the platform timers and read watches on a Qt event loop through QtClockService. Timers fire
 * until disabled, timers armed before the service exists move onto it, and a handler's exception
 * is reported while the timer keeps going. A read watch fires once per byte its handler takes.
 * Timers of 100 ms or more must ride on the wake-up of a shorter timer without firing early, and a
 * long timer's handler may destroy that shorter timer.
 */
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <stdexcept>
#include <vector>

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
            // Disabling from inside the third call stops the timer; the 50 ms wait afterwards (ten
            // periods) proves no fourth tick came.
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
        // Any tick at all shows that the already armed timer was carried over when the service was
        // constructed.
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
            // A non-standard exception is reported as "Unknown problem", which the final
            // comparison expects.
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
            // Takes one byte per call, so two written bytes give exactly two calls while the watch
            // stays enabled.
            QCOMPARE(::read(fds[0], &c, 1), 1);
            ++fired;
        };
        watch.SetHandle(fds[0]);
        watch.SetEnabled(true);
        // An empty pipe must not fire; the 20 ms wait gives a wrong call time to show.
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
        // Its descriptor closed while it rested: a new line given the same number is watched.
        ::close(fds[0]);
        ::close(fds[1]);
        // The new pipe may get the closed descriptor's number, and SetHandle with that number must
        // still register the new line.
        QCOMPARE(::pipe(fds), 0);
        watch.SetHandle(fds[0]);
        watch.SetEnabled(true);
        QCOMPARE(::write(fds[1], "d", 1), 1);
        QTRY_COMPARE_WITH_TIMEOUT(fired, 4, 2000);
        watch.SetEnabled(false);
        ::close(fds[0]);
        ::close(fds[1]);
    }

    // A timer of 100 ms or more waits for the next wake-up of another timer instead of waking
    // the program on its own, never fires early, and keeps its rate.
    void aLongTimerIsServedWithTheWakeUpOfAShortOne() {
        platform::QtClockService service;
        QString order;  // T: the tick, L: the long timer, |: the loop went to sleep
        QMetaObject::Connection sleeping =
            connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [&] {
                // Adds one '|' per stretch of sleep however many aboutToBlock signals come in a
                // row, so the string records wake-ups rather than signals.
                if (!order.endsWith('|')) order += '|';
            });
        platform::TTimer tick(20);
        platform::TTimer longer(100);
        std::vector<uint32_t> at;
        QEventLoop loop;
        tick.OnTimer = [&] { order += 'T'; };
        longer.OnTimer = [&] {
            order += 'L';
            at.push_back(platform::GetTickCount());
            if (at.size() == 5) loop.quit();
        };
        // A 5-second safety quit keeps the loop from hanging if the long timer never fires five
        // times.
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        tick.SetEnabled(true);
        // Out of step with the tick, so that its own due times fall between the tick's.
        uint32_t start = 0;
        // Enabling the long timer 7 ms after the 20 ms tick puts its due times between the tick's,
        // so a firing on its own would not be followed directly by a T.
        QTimer::singleShot(7, &loop, [&] {
            start = platform::GetTickCount();
            longer.SetEnabled(true);
        });
        loop.exec();
        disconnect(sleeping);
        QCOMPARE(at.size(), size_t{5});
        // The k-th firing, counted from 0, must come at least 100*(k+1) ms after enabling, e.g.
        // the third no sooner than 300 ms: late by a tick's wait is allowed, early is not.
        for (size_t k = 0; k < at.size(); ++k) QVERIFY(platform::TickDiff(at[k], start) >= int32_t(100 * (k + 1)));
        // Each came in a wake-up of the tick, just before it.
        QCOMPARE(order.count('L'), qsizetype{5});
        for (qsizetype i = order.indexOf('L'); i >= 0; i = order.indexOf('L', i + 1)) {
            // Every L must be followed directly by T, so the long timer ran in the tick's wake-up
            // before the tick's own handler.
            QVERIFY2(i + 1 < order.size() && order[i + 1] == 'T', qPrintable(order));
        }
    }

    void aLongTimerAloneStillFires() {
        platform::QtClockService service;
        platform::TTimer longer(100);
        std::vector<uint32_t> at;
        longer.OnTimer = [&] { at.push_back(platform::GetTickCount()); };
        const uint32_t start = platform::GetTickCount();
        longer.SetEnabled(true);
        QTRY_COMPARE_WITH_TIMEOUT(at.size(), size_t{3}, 5000);
        longer.SetEnabled(false);
        for (size_t k = 0; k < at.size(); ++k) QVERIFY(platform::TickDiff(at[k], start) >= int32_t(100 * (k + 1)));
    }

    // The long timer's handler runs in the tick's wake-up, before the tick: it may take the
    // tick away.
    void aLongTimersHandlerMayDestroyTheTimerWhoseWakeUpServesIt() {
        platform::QtClockService service;
        auto tick = std::make_unique<platform::TTimer>(20);
        platform::TTimer longer(100);
        int ticks = 0;
        bool gone = false;
        tick->OnTimer = [&] {
            QVERIFY(!gone);
            ++ticks;
        };
        longer.OnTimer = [&] {
            // Destroys the tick from inside the handler its own wake-up is serving; the tick's
            // handler asserts that it never runs once gone is set.
            tick.reset();
            gone = true;
            longer.SetEnabled(false);
        };
        tick->SetEnabled(true);
        longer.SetEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(gone, 5000);
        QTest::qWait(60);
        QVERIFY(ticks > 0);
    }

    void sleepBlocksForRealTime() {
        platform::QtClockService service;
        QElapsedTimer elapsed;
        elapsed.start();
        const uint32_t before = platform::GetTickCount();
        platform::Sleep(20);
        // Checked with both Qt's elapsed timer and the platform tick count, each allowing 19 ms
        // for rounding of a 20 ms sleep.
        QVERIFY(elapsed.elapsed() >= 19);
        QVERIFY(platform::TickDiff(platform::GetTickCount(), before) >= 19);
    }
};

QTEST_GUILESS_MAIN(QtClockServiceTest)
#include "QtClockServiceTest.moc"
