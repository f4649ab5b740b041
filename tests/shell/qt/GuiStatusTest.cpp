/*
 * Checks the connection status panel and the version panel. TGuiStatusPolaczenia follows
 * FakeAplikacja's connecting, connected, disconnected and update-mode events and sets the label's
 * text and background from them. It keeps its state across a model hand-over, and on a click it
 * disconnects, connects through the port menu or does nothing.
 */
#include "shell/qt/GuiStatus.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

#include "FakeAplikacja.h"
#include "support/FakeModel.h"
#include "support/ScopedLang.h"

namespace {

// Reads the background colour the tests compare, taken from the label's Window palette role.
QColor Tlo(const QLabel& l) { return l.palette().color(QPalette::Window); }

}  // namespace

class GuiStatusTest : public QObject {
    Q_OBJECT
private slots:
    void EachStateShowsItsTextAndColour() {
        // An empty text table, so each state shows its key ("700_1", "700_2", "700_3").
        testsupport::ScopedLang lang({});
        FakeAplikacja app;
        QLabel panel;
        TGuiStatusPolaczenia status(app, nullptr);
        // One label serves as both controls, so everything the status sets lands on one widget.
        status.UstawKontrolki(&panel, &panel);
        // Before any event the panel is empty and red.
        QCOMPARE(panel.text(), QString());
        QCOMPARE(Tlo(panel), QColor(255, 0, 0));

        struct Row {
            const char* name;
            TNotifyEventList* event;
            QString text;
            QColor colour;  // invalid: the button face colour
        } rows[] = {
            {"connecting", &app.connecting, "700_3", QColor(255, 255, 0)},
            {"connected", &app.connected, "700_1", QColor()},
            {"disconnected", &app.disconnected, "700_2", QColor(255, 0, 0)},
            {"update mode counts as connected", &app.updateMode, "700_1", QColor()},
        };
        for (const Row& row : rows) {
            (*row.event)(nullptr);
            QVERIFY2(panel.text() == row.text, row.name);
            // An invalid colour in a row stands for the application's button colour, which is
            // looked up at run time because it depends on the style.
            const QColor expected = row.colour.isValid() ? row.colour : QApplication::palette().color(QPalette::Button);
            QVERIFY2(Tlo(panel) == expected, row.name);
        }
    }

    void TheStateSurvivesAHandOver() {
        testsupport::ScopedLang lang({{"700_1", "Connected"}});
        FakeAplikacja app;
        QLabel panel;
        TGuiStatusPolaczenia status(app, nullptr);
        status.UstawKontrolki(&panel, &panel);
        app.connected(nullptr);
        status.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
        QCOMPARE(panel.text(), QString("Connected"));
        // After the connected event, Stan() reads 2, and the hand-over resets neither that state
        // nor the text.
        QCOMPARE(status.Stan(), 2);
    }

    // While the application is recognising, a click does nothing whether or not the model is
    // connected. Otherwise, a connected model is disconnected and a disconnected one is connected
    // through the port menu.
    void AClickConnectsDisconnectsOrWaits() {
        struct Row {
            const char* name;
            bool recognising, connected;
            int disconnects, connects;
        } rows[] = {
            {"while recognising nothing happens", true, false, 0, 0},
            {"while recognising, connected: still nothing", true, true, 0, 0},
            {"connected: disconnects", false, true, 1, 0},
            {"disconnected: the port menu connects", false, false, 0, 1},
        };
        for (const Row& row : rows) {
            FakeAplikacja app;
            FakeMenuPortow menu;
            QLabel panel;
            TGuiStatusPolaczenia status(app, &menu);
            status.UstawKontrolki(&panel, &panel);
            auto model = std::make_shared<testsupport::FakeModel>();
            model->connected = row.connected;
            status.SetVirtualZorv(model);
            // Set after the hand-over, so the click sees the row's value.
            app.recognising = row.recognising;
            QTest::mouseClick(&panel, Qt::LeftButton);
            QVERIFY2(app.disconnects == row.disconnects, row.name);
            QVERIFY2(menu.connects == row.connects, row.name);
        }
    }

    void TheVersionPanelIsLeftAloneWithoutAControllerLogic() {
        QLabel panel("before");
        TGuiPanelStatusZorvVer wersja;
        wersja.SetPanel(&panel);
        wersja.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
        QCOMPARE(panel.text(), QString("before"));
    }
};

QTEST_MAIN(GuiStatusTest)
#include "GuiStatusTest.moc"
