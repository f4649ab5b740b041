/*
 * Drives the auto-search window through the fake application's search signals. searchStarted shows
 * the window and disables the main window given by UstawOknoGlowne, and searchFinished hides it
 * and enables that window again. While the window is shown, a 200 ms timer steps the magnifier
 * image through the fixed loop of points that Sciezka returns. Each test binds a model with
 * SetVirtualZorv before the first signal. Closing the window in any way counts one search abort on
 * the fake application.
 */
#include "shell/qt/FormAutoSearch.h"

#include <QApplication>
#include <QLabel>
#include <QPlatformSurfaceEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest>

#include "FakeAplikacja.h"
#include "controls/qt/QOZorvLabel.h"
#include "support/FakeModel.h"
#include "support/ScopedLang.h"

class FormAutoSearchTest : public QObject {
    Q_OBJECT
private slots:
    void TheMagnifierWalksItsPathAtDesignSize() {
        FakeAplikacja app;
        TFormAutoSearch form(app);
        form.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
        app.searchStarted(nullptr);
        // The path's points belong to the label at its design width of 501 pixels, so the width is
        // checked before any positions are compared.
        QCOMPARE(form.QOZorvLabel1->width(), 501);
        const std::vector<QPoint> path{{185, 50}, {188, 53}, {191, 56}, {188, 59}, {182, 56}};
        QCOMPARE(form.Sciezka(), path);
        // There is one tick more than the path has points. Tick i puts the magnifier at path[i %
        // 5]: the first tick lands on (185, 50) and the sixth wraps back to it.
        for (std::size_t i = 0; i < path.size() + 1; ++i) {
            form.TimerAnimateTimer();
            QCOMPARE(form.ImageLupka->pos(), path[i % path.size()]);
        }
        QVERIFY(form.TimerAnimate.isActive());
        QCOMPARE(form.TimerAnimate.interval(), 200);
        QVERIFY(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void TheMainWindowIsDisabledWhileTheSearchRuns() {
        FakeAplikacja app;
        QWidget main;
        TFormAutoSearch form(app);
        form.UstawOknoGlowne(&main);
        form.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
        app.searchStarted(nullptr);
        QVERIFY(form.isVisible());
        QVERIFY(!main.isEnabled());
        app.searchFinished(nullptr);
        QVERIFY(!form.isVisible());
        QVERIFY(main.isEnabled());
    }

    void EveryWayOfClosingCancelsTheSearch() {
        struct Row {
            const char* name;
            std::function<void(TFormAutoSearch&)> close;
        } rows[] = {
            {"the close box", [](TFormAutoSearch& f) { f.close(); }},
            {"Escape", [](TFormAutoSearch& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
            {"the search's end", [](TFormAutoSearch& f) { f.Zamknij(); }},
        };
        // Each row gets fresh objects so that abort counts and the main window's enabled state do
        // not carry over between rows.
        for (const Row& row : rows) {
            FakeAplikacja app;
            QWidget main;
            TFormAutoSearch form(app);
            form.UstawOknoGlowne(&main);
            form.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
            app.searchStarted(nullptr);
            row.close(form);
            // Exactly one abort per close, including Zamknij, which ends the search from the
            // form's own side.
            QVERIFY2(app.searchAborts == 1, row.name);
            QVERIFY2(!form.isVisible(), row.name);
            QVERIFY2(main.isEnabled(), row.name);
            QVERIFY2(!form.TimerAnimate.isActive(), row.name);
        }
    }

    // The window manager minimised the window and the search ended so: the next search's window
    // opens as a window does, not minimised (shown minimised it loses its stay-on-top standing
    // to the window manager), on top.
    void ASearchEndedMinimisedLeavesTheNextSearchWindowOnTop() {
        FakeAplikacja app;
        TFormAutoSearch form(app);
        form.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
        app.searchStarted(nullptr);
        // The window is minimised by its state while the search is still running, then the search
        // ends.
        form.setWindowState(Qt::WindowMinimized);
        QVERIFY(form.isMinimized());
        app.searchFinished(nullptr);
        QVERIFY(!form.isVisible());

        // A window system's window made in the minimised state and restored is mapped before
        // the window is shown, without its standing.
        struct StanPrzyTworzeniu : QObject {
            // Window states recorded each time a native surface is created. The filter returns
            // false so every event still reaches the window.
            std::vector<Qt::WindowStates> stany;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::PlatformSurface &&
                    static_cast<QPlatformSurfaceEvent*>(e)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated)
                    stany.push_back(static_cast<QWindow*>(o)->windowStates());
                return false;
            }
        } tworzenie;
        // Installed on the QWindow rather than the widget, because platform-surface events are
        // sent to the window handle.
        form.windowHandle()->installEventFilter(&tworzenie);
        app.searchStarted(nullptr);
        // A surface must be created again for the second search; otherwise the minimised-state
        // check on each recorded state would pass with nothing in the list.
        QVERIFY(!tworzenie.stany.empty());
        for (Qt::WindowStates stan : tworzenie.stany) QVERIFY(!stan.testFlag(Qt::WindowMinimized));
        QVERIFY(form.isVisible());
        QVERIFY(!form.isMinimized());
        QVERIFY(!form.windowHandle()->windowStates().testFlag(Qt::WindowMinimized));
        QVERIFY(form.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void ThePortTriedIsShownAndAConnectionEndsTheSearch() {
        // The empty language scope holds only for this test; the expected title 2100 depends on
        // it.
        testsupport::ScopedLang lang({});
        FakeAplikacja app;
        TFormAutoSearch form(app);
        form.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
        QCOMPARE(form.windowTitle(), QString("2100"));
        app.searchStarted(nullptr);
        // The fake's fields are set before each signal is emitted, so the form sees them when the
        // signal arrives.
        app.searching = true;
        app.portName = "/dev/pts/7";
        app.searchPortChanged(nullptr);
        QCOMPARE(form.LabelPortName->text(), QString("/dev/pts/7"));
        // A port change alone aborts nothing.
        QCOMPARE(app.searchAborts, 0);
        app.searching = false;
        // With searching cleared, a connection ends the search, and the fake counts that as one
        // abort.
        app.connected(nullptr);
        QCOMPARE(app.searchAborts, 1);
    }
};

QTEST_MAIN(FormAutoSearchTest)
#include "FormAutoSearchTest.moc"
