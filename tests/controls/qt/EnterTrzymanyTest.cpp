// Enter held down on the program's rule: one keystroke presses a button once and writes a field
// once, whichever way the window system reports the key's repeats, and its repeats answer no
// message box the press opened; a tap acts, whatever became of the key's release before it.
#include <QAbstractEventDispatcher>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <string>
#include <vector>

#include <xcb/xcb.h>

#include "controls/qt/OknaProgramu.h"

namespace {

// One key event as the window system delivers it: its time, whether Qt marked it a repeat, and
// the window system's code of the key (0: none, as the program's own events).
struct Krok {
    QEvent::Type typ;
    Qt::Key klawisz;
    quint64 czas;
    bool oznaczony = false;
    quint32 kod = 0;
};

constexpr QEvent::Type P = QEvent::KeyPress;
constexpr QEvent::Type R = QEvent::KeyRelease;
// The window system's release and press as the program reads them, before Qt hands on their
// key events.
constexpr QEvent::Type X = QEvent::User;
constexpr QEvent::Type XP = static_cast<QEvent::Type>(QEvent::User + 1);
constexpr Qt::Key Ret = Qt::Key_Return;
constexpr Qt::Key Ent = Qt::Key_Enter;
constexpr quint32 kKodReturn = 36;

// A press comes with its shortcut override first, as the window system's does.
void Wyslij(QWidget& odbiorca, const Krok& k) {
    if (k.typ == X || k.typ == XP) {
        // A press and a release share their layout.
        xcb_key_release_event_t zdarzenie{};
        zdarzenie.response_type = k.typ == X ? XCB_KEY_RELEASE : XCB_KEY_PRESS;
        zdarzenie.detail = static_cast<xcb_keycode_t>(k.kod);
        zdarzenie.time = static_cast<xcb_timestamp_t>(k.czas);
        qintptr wynik = 0;
        QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &zdarzenie, &wynik);
        return;
    }
    const Qt::KeyboardModifiers mod = k.klawisz == Ent ? Qt::KeypadModifier : Qt::NoModifier;
    if (k.typ == P) {
        QKeyEvent nadpisanie(QEvent::ShortcutOverride, k.klawisz, mod, k.kod, 0, 0, QString(), k.oznaczony);
        nadpisanie.setTimestamp(k.czas);
        QApplication::sendEvent(&odbiorca, &nadpisanie);
    }
    QKeyEvent e(k.typ, k.klawisz, mod, k.kod, 0, 0, QString(), k.oznaczony);
    e.setTimestamp(k.czas);
    QApplication::sendEvent(&odbiorca, &e);
}

struct Przypadek {
    const char* nazwa;
    std::vector<Krok> kroki;
    int nacisniecia;
};

// Each case starts with every key up: its last step lets them go.
const std::vector<Przypadek>& Przypadki() {
    static const std::vector<Przypadek> p = {
        {"one keystroke", {{P, Ret, 1000}, {R, Ret, 1090}}, 1},
        {"two keystrokes", {{P, Ret, 1000}, {R, Ret, 1090}, {P, Ret, 1300}, {R, Ret, 1380}}, 2},
        {"held, its repeats marked",
         {{P, Ret, 1000},
          {R, Ret, 1660, true},
          {P, Ret, 1660, true},
          {R, Ret, 1700, true},
          {P, Ret, 1700, true},
          {R, Ret, 1750}},
         1},
        {"held, its release and press pairs unmarked",
         {{P, Ret, 1000}, {R, Ret, 1660}, {P, Ret, 1660}, {R, Ret, 1700}, {P, Ret, 1700}, {R, Ret, 1750}},
         1},
        {"held, a busy program reading its last release before its last repeat's press",
         {{P, Ret, 1000, false, kKodReturn},
          {X, Ret, 1660, false, kKodReturn},
          {R, Ret, 1660, false, kKodReturn},
          {P, Ret, 1660, false, kKodReturn},
          {X, Ret, 1700, false, kKodReturn},
          {R, Ret, 1700, false, kKodReturn},
          {X, Ret, 1701, false, kKodReturn},
          {P, Ret, 1700, false, kKodReturn},
          {R, Ret, 1701, false, kKodReturn}},
         1},
        {"held, the window system's events all read before Qt hands on the first",
         {{XP, Ret, 1000, false, kKodReturn},
          {X, Ret, 1660, false, kKodReturn},
          {XP, Ret, 1660, false, kKodReturn},
          {X, Ret, 1700, false, kKodReturn},
          {XP, Ret, 1700, false, kKodReturn},
          {X, Ret, 1750, false, kKodReturn},
          {P, Ret, 1000, false, kKodReturn},
          {R, Ret, 1660, false, kKodReturn},
          {P, Ret, 1660, false, kKodReturn},
          {R, Ret, 1700, false, kKodReturn},
          {P, Ret, 1700, false, kKodReturn},
          {R, Ret, 1750, false, kKodReturn}},
         1},
        // A tool's press and release sent in one request come in that order with one time.
        {"taps whose release shares its press's time",
         {{XP, Ret, 2000, false, kKodReturn},
          {X, Ret, 2000, false, kKodReturn},
          {P, Ret, 2000, false, kKodReturn},
          {R, Ret, 2000, false, kKodReturn},
          {XP, Ret, 2300, false, kKodReturn},
          {P, Ret, 2300, false, kKodReturn},
          {X, Ret, 2300, false, kKodReturn},
          {R, Ret, 2300, false, kKodReturn}},
         2},
        {"held, its repeats pressing without a release",
         {{P, Ret, 1000}, {P, Ret, 1660}, {P, Ret, 1700}, {R, Ret, 1750}},
         1},
        {"the keypad's Enter held", {{P, Ent, 1000}, {R, Ent, 1660}, {P, Ent, 1660}, {R, Ent, 1750}}, 1},
        {"Return held, then the keypad's Enter pressed",
         {{P, Ret, 1000}, {P, Ent, 1200}, {R, Ent, 1290}, {R, Ret, 1660}, {P, Ret, 1660}, {R, Ret, 1750}},
         2},
        {"keystrokes without a time (the program's own)", {{P, Ret, 0}, {R, Ret, 0}, {P, Ret, 0}, {R, Ret, 0}}, 2},
        {"a tap after a release the program never saw", {{P, Ret, 1000}, {P, Ret, 4000}, {R, Ret, 4090}}, 2},
        {"a tap after a release never seen, past the repeat delay with room",
         {{P, Ret, 1000}, {P, Ret, 1900}, {R, Ret, 1990}},
         2},
        {"a tap after a held key's last release went unseen",
         {{P, Ret, 1000}, {P, Ret, 1660}, {P, Ret, 1700}, {P, Ret, 3000}, {R, Ret, 3080}},
         2},
        {"taps without a time, their releases never seen", {{P, Ret, 0}, {P, Ret, 0}, {R, Ret, 0}}, 2},
    };
    return p;
}

}  // namespace

class EnterTrzymanyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { EnterBezPrzyciskuDomyslnego(*QCoreApplication::instance()); }

    void aKeystrokePressesAFocusedButtonOnce() {
        for (const Przypadek& p : Przypadki()) {
            QPushButton przycisk("Set");
            przycisk.show();
            int klikniecia = 0;
            QObject::connect(&przycisk, &QPushButton::clicked, [&klikniecia] { ++klikniecia; });
            for (const Krok& k : p.kroki) Wyslij(przycisk, k);
            QVERIFY2(klikniecia == p.nacisniecia,
                     (std::string(p.nazwa) + ": pressed " + std::to_string(klikniecia) + " times").c_str());
        }
    }

    void aKeystrokeWritesASpinEditOnce() {
        for (const Przypadek& p : Przypadki()) {
            QDoubleSpinBox pole;
            pole.show();
            int zapisy = 0;
            QObject::connect(&pole, &QAbstractSpinBox::editingFinished, [&zapisy] { ++zapisy; });
            for (const Krok& k : p.kroki) Wyslij(pole, k);
            QVERIFY2(zapisy == p.nacisniecia,
                     (std::string(p.nazwa) + ": written " + std::to_string(zapisy) + " times").c_str());
        }
    }

    // The press opened a question whose default answer is Yes; the key's repeats reach it.
    void theRepeatsAnswerNoQuestionThePressOpened() {
        const struct {
            const char* nazwa;
            std::vector<Krok> kroki;
        } powtorzenia[] = {
            {"a marked repeat", {{R, Ret, 1660, true}, {P, Ret, 1660, true}}},
            {"an unmarked release and press pair", {{R, Ret, 1660}, {P, Ret, 1660}}},
            {"a press without a release", {{P, Ret, 1660}}},
        };
        for (const auto& [nazwa, kroki] : powtorzenia) {
            QPushButton przycisk("Clear codes");
            przycisk.show();
            QMessageBox pytanie(QMessageBox::Question, "Clear", "Clear the codes?", QMessageBox::Yes | QMessageBox::No);
            pytanie.setDefaultButton(QMessageBox::Yes);
            QObject::connect(&przycisk, &QPushButton::clicked, &pytanie, [&pytanie] { pytanie.open(); });
            Wyslij(przycisk, {P, Ret, 1000});
            QVERIFY(pytanie.isVisible());
            for (const Krok& k : kroki) Wyslij(*pytanie.defaultButton(), k);
            QVERIFY2(pytanie.isVisible() && !pytanie.clickedButton(), (std::string("answered by ") + nazwa).c_str());
            Wyslij(*pytanie.defaultButton(), {R, Ret, 1750});
            // The next keystroke is the user's answer.
            Wyslij(*pytanie.defaultButton(), {P, Ret, 2500});
            QCOMPARE(pytanie.clickedButton(), pytanie.button(QMessageBox::Yes));
            Wyslij(*pytanie.defaultButton(), {R, Ret, 2580});
        }
    }

    // The press that opened the question had its release go where the program never saw it:
    // dropped by Qt as an event of the window the question blocks (no times, as off X11), or
    // taken by another client's keyboard grab (the window system's times). The user's next tap
    // answers the question.
    void aTapAfterAReleaseNeverSeenAnswersTheQuestion() {
        const struct {
            const char* nazwa;
            quint64 wcisniecie;
            quint64 odpowiedz;
        } przypadki[] = {
            {"without times", 0, 0},
            {"3 s later", 1000, 4000},
            {"the window system's 32-bit clock wrapped meanwhile", 0xFFFFF000ULL, 0xBB8ULL},
        };
        for (const auto& p : przypadki) {
            QPushButton przycisk("Factory");
            przycisk.show();
            QMessageBox pytanie(QMessageBox::Question, "Factory", "Read again?", QMessageBox::Yes | QMessageBox::No);
            pytanie.setDefaultButton(QMessageBox::Yes);
            QObject::connect(&przycisk, &QPushButton::clicked, &pytanie, [&pytanie] { pytanie.open(); });
            Wyslij(przycisk, {P, Ret, p.wcisniecie});
            QVERIFY(pytanie.isVisible());
            Wyslij(*pytanie.defaultButton(), {P, Ret, p.odpowiedz});
            QVERIFY2(pytanie.clickedButton() == pytanie.button(QMessageBox::Yes),
                     (std::string(p.nazwa) + ": the tap is swallowed").c_str());
            Wyslij(*pytanie.defaultButton(), {R, Ret, p.odpowiedz + 80});
        }
    }
};

QTEST_MAIN(EnterTrzymanyTest)
#include "EnterTrzymanyTest.moc"
