// A push button that had the keyboard when it was disabled for its work keeps it from every other
// control meanwhile (its window holds it) and has it again when it is enabled, unless the focus
// was moved meanwhile, and only while its window is active.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>

#include "controls/qt/OknaProgramu.h"
#include "controls/qt/PowrotFokusuDoPrzycisku.h"

namespace {

// A window laid out as the OBD codes window: a field, then clear, freeze frame, refresh and exit;
// a read disables the first three in the order it does (refresh, clear, freeze frame) and enables
// them again in the same order.
struct Okno {
    QWidget okno;
    QLineEdit* pole = new QLineEdit(&okno);
    QPushButton* kasuj = new QPushButton("Clear", &okno);
    QPushButton* ramka = new QPushButton("Freeze frame", &okno);
    QPushButton* odswiez = new QPushButton("Refresh", &okno);
    QPushButton* wyjscie = new QPushButton("Exit", &okno);
    // Where the keyboard went when the window was shown again.
    QWidget* poPokazaniu = nullptr;

    Okno() {
        okno.setObjectName("okno");
        auto* uklad = new QVBoxLayout(&okno);
        for (QWidget* w : std::initializer_list<QWidget*>{pole, kasuj, ramka, odswiez, wyjscie}) uklad->addWidget(w);
        pole->setObjectName("pole");
        kasuj->setObjectName("kasuj");
        ramka->setObjectName("ramka");
        odswiez->setObjectName("odswiez");
        wyjscie->setObjectName("wyjscie");
    }
    void Odczyt(bool trwa) {
        for (QPushButton* b : {odswiez, kasuj, ramka}) b->setEnabled(!trwa);
    }
};

bool Aktywuj(QWidget& w) {
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

std::string Nazwa(const QWidget* w) { return w ? w->objectName().toStdString() : std::string("none"); }

// A read from start to end, during which the window itself holds the keyboard, no control of it.
void OknoTrzymaPrzezOdczyt(Okno& o, QWidget& /*drugie*/) {
    o.Odczyt(true);
    QVERIFY2(QApplication::focusWidget() == &o.okno,
             ("the window holds it, no control: not " + Nazwa(QApplication::focusWidget())).c_str());
    o.Odczyt(false);
}

}  // namespace

class PowrotFokusuDoPrzyciskuTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        TPowrotFokusuDoPrzycisku::Zainstaluj(*QCoreApplication::instance());
        // Enter on a focused button presses it, as in the program.
        EnterBezPrzyciskuDomyslnego(*QCoreApplication::instance());
    }

    void theButtonDisabledWithTheKeyboardHasItAgainWhenEnabled() {
        // Another window of the program: a question box, or one the user went to.
        QWidget inne;
        inne.setObjectName("inne");
        struct Przypadek {
            const char* nazwa;
            QPushButton* Okno::*start;  // the focus when the work begins
            // What happens from the work's start to its end; the window is active at both unless
            // a row changes that.
            std::function<void(Okno&, QWidget& drugie)> praca;
            QWidget* (*oczekiwany)(Okno&, QWidget& drugie);  // where the keyboard is at the end
        } przypadki[] = {
            {"refresh, read in the active window", &Okno::odswiez, OknoTrzymaPrzezOdczyt,
             [](Okno& o, QWidget&) -> QWidget* { return o.odswiez; }},
            {"clear: Qt moves the focus past the freeze frame and refresh, disabled after it", &Okno::kasuj,
             [](Okno& o, QWidget&) {
                 o.Odczyt(true);
                 o.Odczyt(false);
             },
             [](Okno& o, QWidget&) -> QWidget* { return o.kasuj; }},
            {"the read ends at once, inside the press", &Okno::odswiez,
             [](Okno& o, QWidget&) {
                 QObject::connect(o.odswiez, &QPushButton::clicked, [&o] {
                     o.Odczyt(true);
                     o.Odczyt(false);
                 });
                 QTest::keyClick(o.odswiez, Qt::Key_Space);
             },
             [](Okno& o, QWidget&) -> QWidget* { return o.odswiez; }},
            {"the user moves the focus to the field meanwhile", &Okno::odswiez,
             [](Okno& o, QWidget&) {
                 o.Odczyt(true);
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                 QVERIFY2(o.okno.focusWidget() == o.pole,
                          ("Tab goes to the field, not " + Nazwa(o.okno.focusWidget())).c_str());
                 o.Odczyt(false);
             },
             [](Okno& o, QWidget&) -> QWidget* { return o.pole; }},
            {"clear: the window holds it while the freeze frame and refresh are off too", &Okno::kasuj,
             OknoTrzymaPrzezOdczyt,
             [](Okno& o, QWidget&) -> QWidget* { return o.kasuj; }},
            {"the user clicks the field meanwhile", &Okno::odswiez,
             [](Okno& o, QWidget&) {
                 o.Odczyt(true);
                 QTest::mouseClick(o.pole, Qt::LeftButton);
                 o.Odczyt(false);
             },
             [](Okno& o, QWidget&) -> QWidget* { return o.pole; }},
            {"the focus was on exit", &Okno::wyjscie,
             [](Okno& o, QWidget&) {
                 o.Odczyt(true);
                 o.Odczyt(false);
             },
             [](Okno& o, QWidget&) -> QWidget* { return o.wyjscie; }},
            {"clear asked its question first: disabled while the box had the keyboard", &Okno::kasuj,
             [](Okno& o, QWidget& pytanie) {
                 QVERIFY(Aktywuj(pytanie));
                 pytanie.hide();
                 o.Odczyt(true);
                 QVERIFY(Aktywuj(o.okno));
                 o.Odczyt(false);
             },
             [](Okno& o, QWidget&) -> QWidget* { return o.kasuj; }},
            {"enabled while the user is in another window: that one keeps the keyboard", &Okno::odswiez,
             [](Okno& o, QWidget& drugie) {
                 o.Odczyt(true);
                 QVERIFY(Aktywuj(drugie));
                 o.Odczyt(false);
             },
             [](Okno&, QWidget& drugie) -> QWidget* { return &drugie; }},
            {"enabled while the user is in another window, then back in it", &Okno::odswiez,
             [](Okno& o, QWidget& drugie) {
                 o.Odczyt(true);
                 QVERIFY(Aktywuj(drugie));
                 o.Odczyt(false);
                 QVERIFY(Aktywuj(o.okno));
             },
             [](Okno& o, QWidget&) -> QWidget* { return o.odswiez; }},
            {"the program puts the focus on the field while the window is not active", &Okno::odswiez,
             [](Okno& o, QWidget& drugie) {
                 o.Odczyt(true);
                 QVERIFY(Aktywuj(drugie));
                 o.pole->setFocus();
                 o.Odczyt(false);
                 QVERIFY(Aktywuj(o.okno));
             },
             [](Okno& o, QWidget&) -> QWidget* { return o.pole; }},
            {"the window closed and shown again meanwhile", &Okno::odswiez,
             [](Okno& o, QWidget&) {
                 o.Odczyt(true);
                 o.okno.hide();
                 QVERIFY(Aktywuj(o.okno));
                 o.poPokazaniu = QApplication::focusWidget();
                 o.Odczyt(false);
             },
             [](Okno& o, QWidget&) -> QWidget* { return o.poPokazaniu; }},
            {"the whole window disabled and enabled", &Okno::odswiez,
             [](Okno& o, QWidget&) {
                 o.okno.setEnabled(false);
                 o.okno.setEnabled(true);
             },
             [](Okno& o, QWidget&) -> QWidget* { return o.odswiez; }},
        };
        for (const Przypadek& p : przypadki) {
            const std::string n = p.nazwa;
            Okno o;
            QVERIFY2(Aktywuj(o.okno), n.c_str());
            (o.*p.start)->setFocus(Qt::TabFocusReason);
            p.praca(o, inne);
            if (QTest::currentTestFailed()) QFAIL(n.c_str());
            QWidget* oczekiwany = p.oczekiwany(o, inne);
            QWidget* teraz = QApplication::focusWidget();
            if (!teraz && QApplication::activeWindow() == &inne) teraz = &inne;
            QVERIFY2(teraz == oczekiwany,
                     (n + ": the keyboard is on " + Nazwa(teraz) + ", not " + Nazwa(oczekiwany)).c_str());
            inne.hide();
        }
    }

    // A dialog with a button that turns itself off for its work, a field after it and Exit: the
    // keys pressed meanwhile, sent where the window system sends them (the focus widget), press
    // nothing and write nothing; Escape still closes the dialog. Once the work is over the button
    // has the keyboard, and what is typed then goes to it, not to the field.
    void keysDuringTheWorkPressAndWriteNothing() {
        const struct {
            const char* nazwa;
            Qt::Key klawisz;
            Qt::KeyboardModifiers mod;
            bool zamyka;
        } przypadki[] = {
            {"Return", Qt::Key_Return, Qt::NoModifier, false},
            {"the keypad's Enter", Qt::Key_Enter, Qt::KeypadModifier, false},
            {"Space", Qt::Key_Space, Qt::NoModifier, false},
            {"a digit", Qt::Key_4, Qt::NoModifier, false},
            {"Escape", Qt::Key_Escape, Qt::NoModifier, true},
        };
        auto doFokusu = [](Qt::Key klawisz, Qt::KeyboardModifiers mod) {
            QWidget* cel = QApplication::focusWidget();
            QTest::keyClick(cel ? cel : QApplication::activeWindow(), klawisz, mod);
        };
        for (const auto& p : przypadki) {
            const std::string n = p.nazwa;
            QDialog okno;
            auto* uklad = new QVBoxLayout(&okno);
            auto* czytaj = new QPushButton("Read", &okno);
            auto* pole = new QLineEdit(&okno);
            auto* wyjscie = new QPushButton("Exit", &okno);
            for (QWidget* w : std::initializer_list<QWidget*>{czytaj, pole, wyjscie}) uklad->addWidget(w);
            int odczyty = 0;
            int wyjscia = 0;
            QObject::connect(czytaj, &QPushButton::clicked, [&odczyty, czytaj] {
                ++odczyty;
                czytaj->setEnabled(false);
            });
            QObject::connect(wyjscie, &QPushButton::clicked, [&wyjscia, &okno] {
                ++wyjscia;
                okno.reject();
            });
            QVERIFY2(Aktywuj(okno), n.c_str());
            czytaj->setFocus(Qt::TabFocusReason);
            doFokusu(Qt::Key_Return, Qt::NoModifier);
            QVERIFY2(odczyty == 1 && !czytaj->isEnabled(), (n + ": Enter on Read starts the work").c_str());
            doFokusu(p.klawisz, p.mod);
            QVERIFY2(wyjscia == 0, (n + " presses Exit").c_str());
            QVERIFY2(pole->text().isEmpty(), (n + " writes \"" + pole->text().toStdString() + "\"").c_str());
            QVERIFY2(okno.isVisible() == !p.zamyka, (n + (p.zamyka ? " leaves" : " closes") + " the window").c_str());
            if (p.zamyka) continue;
            czytaj->setEnabled(true);
            QVERIFY2(QApplication::focusWidget() == czytaj,
                     (n + ": the keyboard is on " + Nazwa(QApplication::focusWidget()) + " after the work").c_str());
            doFokusu(Qt::Key_2, Qt::NoModifier);
            QVERIFY2(pole->text().isEmpty() && odczyty == 1, (n + ": a digit after the work reaches the field").c_str());
        }
    }
};

QTEST_MAIN(PowrotFokusuDoPrzyciskuTest)
#include "PowrotFokusuDoPrzyciskuTest.moc"
