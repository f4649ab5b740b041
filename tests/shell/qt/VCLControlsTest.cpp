/*
 * Checks TVCLControlsChanger and TVCLControlWrapper on small Qt widget trees. The changer lists a
 * widget's descendants depth first and then the widget itself, and puts a later form's controls
 * ahead of an earlier one's. It drops a child deleted after it was listed, and applies enabling,
 * click handlers and a geometry snapshot across the list. The wrapper sets colour and text by
 * widget kind, and closes a top-level window by retrying on a timer driven by
 * platform::ManualClock.
 */
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "platform/Clock.h"
#include "shell/qt/VCLControlWrapper.h"
#include "shell/qt/VCLControlsChanger.h"

namespace {

// A window that refuses to close a given number of times.
class Uparte : public QDialog {
public:
    // Refusals left; each close attempt made while it is above zero uses one, so 1 lets the second
    // attempt through.
    int odmowy = 0;

protected:
    // An ignored event leaves the dialog shown; with no refusals left the base handler takes the
    // close.
    void closeEvent(QCloseEvent* e) override {
        if (odmowy > 0) {
            --odmowy;
            e->ignore();
            return;
        }
        QDialog::closeEvent(e);
    }
};

// A form: a panel holding a button, and a label.
struct Forma {
    // Must stay the first member: the initialisers below pass its address as the parent, and
    // through parenting it deletes the other three widgets.
    QWidget okno;
    QFrame* panel = new QFrame(&okno);
    QPushButton* przycisk = new QPushButton("ok", panel);
    QLabel* etykieta = new QLabel("x", &okno);
};

}  // namespace

class VCLControlsTest : public QObject {
    Q_OBJECT
private slots:
    void addAndRemoveOrder() {
        Forma a, b;
        using L = std::vector<QWidget*>;
        struct Case {
            const char* name;
            std::function<void(TVCLControlsChanger&)> act;
            L expected;
        } cases[] = {
            {"a form: its controls first, depth first, the form last", [&](TVCLControlsChanger& c) { c.Add(&a.okno); },
             L{a.panel, a.przycisk, a.etykieta, &a.okno}},
            {"a second form's controls go before the first's",
             [&](TVCLControlsChanger& c) {
                 // The expected list below is b's three controls, then a's, then both forms in
                 // list order.
                 c.AddList({&a.okno, &b.okno});
             },
             L{b.panel, b.przycisk, b.etykieta, a.panel, a.przycisk, a.etykieta, &a.okno, &b.okno}},
            {"removing a form removes only its own entries",
             [&](TVCLControlsChanger& c) {
                 c.Add(&a.okno);
                 c.Add(&a.okno);
                 // After two Adds each of a's entries is listed twice; Remove takes out both
                 // copies of the form and leaves its controls.
                 c.Remove(&a.okno);
             },
             L{a.panel, a.przycisk, a.etykieta, a.panel, a.przycisk, a.etykieta}},
            {"a control without children adds itself only", [&](TVCLControlsChanger& c) { c.Add(a.etykieta); },
             L{a.etykieta}},
            {"clear",
             [&](TVCLControlsChanger& c) {
                 c.Add(&a.okno);
                 c.Clear();
             },
             L{}},
        };
        for (const Case& c : cases) {
            TVCLControlsChanger changer;
            c.act(changer);
            QVERIFY2(changer.Controls() == c.expected, c.name);
        }
    }

    void aDeletedControlIsSkipped() {
        Forma a;
        TVCLControlsChanger changer(&a.okno);
        // Deleting the label also takes it off okno's children, so the window will not delete it a
        // second time.
        delete a.etykieta;
        changer.SetEnabled(false);
        QCOMPARE(changer.Controls().size(), size_t(3));
        QVERIFY(!a.przycisk->isEnabled());
    }

    void onClickReachesTheKnownKinds() {
        Forma a;
        TVCLControlsChanger changer(&a.okno);
        QList<QWidget*> clicked;
        changer.SetOnClick([&](QWidget* sender) { clicked.append(sender); });
        QTest::mouseClick(a.przycisk, Qt::LeftButton);
        // A QLabel has no clicked signal of its own, yet its click reaches the handler too.
        QTest::mouseClick(a.etykieta, Qt::LeftButton);
        QCOMPARE(clicked, (QList<QWidget*>{a.przycisk, a.etykieta}));
        // An empty function removes the handler, so this click leaves the count at 2.
        changer.SetOnClick({});  // removed
        QTest::mouseClick(a.przycisk, Qt::LeftButton);
        QCOMPARE(clicked.size(), 2);
    }

    void snapshotRecordsGeometry() {
        Forma a;
        a.okno.resize(300, 200);
        a.etykieta->setGeometry(10, 20, 50, 15);
        a.etykieta->setObjectName("Label1");
        TVCLControlsChanger changer(a.etykieta);
        changer.TakeSnapshot();
        QCOMPARE(changer.Snapshot().size(), size_t(2));
        QCOMPARE(changer.Snapshot()[0]->name, std::string("obraz - Screen"));
        const TVCLObjectProperties& p = *changer.Snapshot()[1];
        QCOMPARE(p.control, static_cast<QWidget*>(a.etykieta));
        QCOMPARE(p.left, 10);
        // With the window 300 by 200 and the label at (10, 20), spaceBelow is 200 − 20 = 180 and
        // spaceRight 300 − 10 = 290: the label's own 50 by 15 is not taken off.
        QCOMPARE(p.spaceBelow, 180);
        QCOMPARE(p.spaceRight, 290);
        QCOMPARE(p.name, std::string("Label1"));
    }

    void wrapperColourAndText() {
        QWidget okno;
        auto* przycisk = new QPushButton("a", &okno);
        auto* etykieta = new QLabel("b", &okno);
        auto* pole = new QLineEdit(&okno);
        auto* grupa = new QGroupBox("c", &okno);
        const QColor face = QApplication::palette().color(QPalette::Button);

        TVCLControlWrapper button(przycisk);
        button.SetColor(Qt::red);
        QCOMPARE(button.GetColor(), face);  // a button keeps its face
        button.SetText("OK");
        QCOMPARE(przycisk->text(), QString("OK"));

        TVCLControlWrapper label(etykieta);
        label.SetColor(Qt::yellow);
        QCOMPARE(label.GetColor(), QColor(Qt::yellow));
        label.SetText("Obroty");
        QCOMPARE(etykieta->text(), QString("Obroty"));

        TVCLControlWrapper edit(pole);
        edit.SetColor(Qt::green);
        QCOMPARE(edit.GetColor(), QColor(Qt::green));

        TVCLControlWrapper group(grupa);
        group.SetText("Mapa");
        QCOMPARE(grupa->title(), QString("Mapa"));

        // A wrapper with no widget reports the application's button colour.
        TVCLControlWrapper none;
        QCOMPARE(none.GetColor(), face);
    }

    void closeFormTriesAgainUntilClosed() {
        platform::ManualClock clock{0};
        Uparte okno;
        okno.odmowy = 1;
        okno.show();
        {
            TVCLControlWrapper wrapper(&okno);
            // Attempts come every 500 ms of the manual clock: at 500 the dialog spends its one
            // refusal, at 1000 it closes.
            wrapper.CloseForm();
            QVERIFY(okno.isVisible());  // the first step waits for the timer
            clock.Advance(500);         // refused
            QVERIFY(okno.isVisible());
            clock.Advance(500);
            QVERIFY(!okno.isVisible());
            // Shown again: a repeated CloseForm while the timer runs closes at once.
            okno.show();
            // odmowy is already 0 here, so the attempt is not refused.
            wrapper.CloseForm();
            wrapper.CloseForm();
            QVERIFY(!okno.isVisible());
        }
        // The timer went with the wrapper: nothing fires any more.
        okno.show();
        clock.Advance(2000);
        QVERIFY(okno.isVisible());
    }

    void closeFormOfAControlDoesNothing() {
        platform::ManualClock clock{0};
        QWidget okno;
        auto* przycisk = new QPushButton("a", &okno);
        okno.show();
        TVCLControlWrapper wrapper(przycisk);
        // The wrapped button is not a window, so nothing closes even after 1000 ms.
        wrapper.CloseForm();
        clock.Advance(1000);
        QVERIFY(przycisk->isVisible());
        QVERIFY(okno.isVisible());
    }
};

QTEST_MAIN(VCLControlsTest)
#include "VCLControlsTest.moc"
