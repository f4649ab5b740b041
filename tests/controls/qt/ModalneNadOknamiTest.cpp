// The program's one rule for modal windows: while a stay-on-top window is up, a modal window
// that opens takes the stay-on-top standing and a stay-on-top window as its transient owner,
// and gets its own back when it closes.
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

#include "controls/qt/OknaProgramu.h"

namespace {

bool FlagaNaWierzchu(const QWidget& w) {
    return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
           w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
}

bool BezFlagiNaWierzchu(const QWidget& w) {
    return !w.windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
           !(w.windowHandle() && w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
}

std::unique_ptr<QWidget> OknoNaWierzchu(const char* nazwa) {
    auto w = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    w->setObjectName(nazwa);
    w->resize(200, 150);
    return w;
}

void PokazModalnie(QWidget& w) {
    w.setWindowModality(Qt::ApplicationModal);
    w.show();
}

QWidget* OknoZUchwytu(const QWindow* uchwyt) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (uchwyt && w->windowHandle() == uchwyt) return w;
    return nullptr;
}

// Whether the window manager's owner chain of `w` reaches `okno` (a window owns what it owns).
bool Posiada(const QWidget& okno, const QWidget& w) {
    for (const QWidget* t = &w; t; t = OknoZUchwytu(t->windowHandle()->transientParent()))
        if (t == &okno) return true;
    return false;
}

// What a window manager does: the window goes, or comes back, together with the open modal
// windows it owns; the program hears of it from the window system.
void JakMenedzerOkien(QWidget& okno, Qt::WindowState stan) {
    std::vector<QWidget*> razem{&okno};
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &okno && w->isModal() && w->isVisible() && Posiada(okno, *w)) razem.push_back(w);
    for (QWidget* w : razem) w->windowHandle()->setWindowStates(stan);
}

// A window that blocks the program: modal, or modeless marked as blocking (with its own
// stay-on-top standing or without).
enum class Rodzaj { Modalne, Oznaczone, OznaczoneNaWierzchu };

// The windows among `okna` that the program restacks (raises or lowers), in order.
class LicznikPodniesien : public QObject {
public:
    explicit LicznikPodniesien(std::vector<QWidget*> okna) : okna_(std::move(okna)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    const std::vector<QWidget*>& Kolejnosc() const { return kolejnosc_; }

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override {
        if (zdarzenie->type() == QEvent::ZOrderChange)
            for (QWidget* w : okna_)
                if (w && obiekt == w) kolejnosc_.push_back(w);
        return false;
    }

private:
    std::vector<QWidget*> okna_;
    std::vector<QWidget*> kolejnosc_;
};

// Runs the raises the program put off until the window system is done, till a round raises none
// of `okna`: a count begun next sees only what a new event causes. False if they never stop.
bool DokonczOdlozone(const std::vector<QWidget*>& okna) {
    for (int runda = 0; runda < 16; ++runda) {
        LicznikPodniesien podniesienia(okna);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (podniesienia.Kolejnosc().empty()) return true;
    }
    return false;
}

// As a window manager that has not mapped the window yet: its exposures are held back until let go.
class WstrzymanieOdsloniecia : public QObject {
public:
    explicit WstrzymanieOdsloniecia(QWidget& okno) : okno_(okno) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    void Pusc() { wstrzymuj_ = false; }

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override {
        return wstrzymuj_ && zdarzenie->type() == QEvent::Expose && obiekt == okno_.windowHandle();
    }

private:
    QWidget& okno_;
    bool wstrzymuj_ = true;
};

}  // namespace

class ModalneNadOknamiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The file dialogs keep their history in Qt's own settings: this program's, not the
        // user's, which every Qt program on the desktop shares.
        QVERIFY(konfiguracja_.isValid());
        qputenv("XDG_CONFIG_HOME", konfiguracja_.path().toLocal8Bit());
        TrzymajModalneNadOknami(*QCoreApplication::instance());
    }

    void aModalWindowStandsAboveTheStayOnTopWindowsWhileOpen() {
        enum class Rodzic { Brak, OknoGlowne, PierwszeNaWierzchu };
        enum class Wlasciciel { Wlasny, OstatnieNaWierzchu, Zewnetrzne };
        struct Row {
            const char* name;
            int naWierzchu;         // stay-on-top windows shown, one after the other
            bool zminimalizowane;   // and then minimised
            Rodzic rodzic;          // of the modal window
            bool wZewnetrznym;      // opens inside a modal file dialog of the main window
            bool flaga;             // takes the stay-on-top standing
            Wlasciciel wlasciciel;  // its transient owner while open
        } rows[] = {
            {"AParentlessMessageBoxGoesOverTheStayOnTopWindow", 1, false, Rodzic::Brak, false, true,
             Wlasciciel::OstatnieNaWierzchu},
            {"ADialogOfTheMainWindowGoesOverTheStayOnTopWindow", 1, false, Rodzic::OknoGlowne, false, true,
             Wlasciciel::OstatnieNaWierzchu},
            {"OfTwoStayOnTopWindowsTheOneShownLastOwnsIt", 2, false, Rodzic::OknoGlowne, false, true,
             Wlasciciel::OstatnieNaWierzchu},
            {"ADialogOfAStayOnTopWindowKeepsItAsOwner", 2, false, Rodzic::PierwszeNaWierzchu, false, true,
             Wlasciciel::Wlasny},
            {"AMessageBoxInsideAFileDialogGoesOverTheFileDialog", 1, false, Rodzic::Brak, true, true,
             Wlasciciel::Zewnetrzne},
            {"WithNoStayOnTopWindowUpNothingChanges", 0, false, Rodzic::OknoGlowne, false, false, Wlasciciel::Wlasny},
            {"AMinimisedStayOnTopWindowCountsForNothing", 1, true, Rodzic::OknoGlowne, false, false,
             Wlasciciel::Wlasny},
        };
        for (const Row& row : rows) {
            QWidget glowne;
            glowne.resize(400, 300);
            glowne.show();
            std::unique_ptr<QWidget> naWierzchu[] = {OknoNaWierzchu("pierwsze"), OknoNaWierzchu("drugie")};
            for (int i = 0; i < row.naWierzchu; ++i) {
                naWierzchu[i]->show();
                if (row.zminimalizowane) naWierzchu[i]->showMinimized();
            }
            std::unique_ptr<QFileDialog> zewnetrzne;
            if (row.wZewnetrznym) {
                zewnetrzne = std::make_unique<QFileDialog>(&glowne);
                zewnetrzne->setOption(QFileDialog::DontUseNativeDialog);
                PokazModalnie(*zewnetrzne);
                QVERIFY2(FlagaNaWierzchu(*zewnetrzne), row.name);
            }
            QWidget* rodzic = row.rodzic == Rodzic::OknoGlowne           ? &glowne
                              : row.rodzic == Rodzic::PierwszeNaWierzchu ? naWierzchu[0].get()
                              : row.wZewnetrznym                         ? zewnetrzne.get()
                                                                         : nullptr;
            QMessageBox modalne(QMessageBox::Warning, "modal", "text", QMessageBox::Ok, rodzic);
            const bool miaFlage = modalne.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            PokazModalnie(modalne);

            QWindow* wlasny = rodzic ? rodzic->window()->windowHandle() : nullptr;
            QWindow* oczekiwany = row.wlasciciel == Wlasciciel::Wlasny ? wlasny
                                  : row.wlasciciel == Wlasciciel::Zewnetrzne
                                      ? zewnetrzne->windowHandle()
                                      : naWierzchu[row.naWierzchu - 1]->windowHandle();
            QVERIFY2(row.flaga ? FlagaNaWierzchu(modalne) : BezFlagiNaWierzchu(modalne), row.name);
            QVERIFY2(modalne.windowHandle()->transientParent() == oczekiwany, row.name);

            // Closed, it is as it was made.
            modalne.hide();
            QVERIFY2(modalne.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == miaFlage, row.name);
            QVERIFY2(modalne.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint) == miaFlage, row.name);
            QVERIFY2(modalne.windowHandle()->transientParent() == wlasny, row.name);
            // Shown again with none up, it stays as it was made.
            for (auto& w : naWierzchu) w->hide();
            if (zewnetrzne) zewnetrzne->hide();
            PokazModalnie(modalne);
            QVERIFY2(BezFlagiNaWierzchu(modalne), row.name);
            QVERIFY2(modalne.windowHandle()->transientParent() == wlasny, row.name);
            modalne.hide();
        }
    }

    // A stay-on-top window that shows while a modal window is up (the auto-adaptation window
    // opening by itself) does not cover it; a minimise of the modal window takes nothing away.
    void aStayOnTopWindowShownLaterLeavesTheModalWindowOnTop() {
        QWidget glowne;
        glowne.show();
        QMessageBox modalne(QMessageBox::Warning, "modal", "text", QMessageBox::Ok, &glowne);
        PokazModalnie(modalne);
        QVERIFY(BezFlagiNaWierzchu(modalne));
        std::unique_ptr<QWidget> naWierzchu = OknoNaWierzchu("pozniejsze");
        naWierzchu->show();
        QVERIFY(FlagaNaWierzchu(modalne));
        QCoreApplication::processEvents();
        QVERIFY(modalne.isVisible());
        QVERIFY(FlagaNaWierzchu(modalne));
        modalne.showMinimized();
        modalne.showNormal();
        QVERIFY(FlagaNaWierzchu(modalne));
        modalne.hide();
        QVERIFY(BezFlagiNaWierzchu(modalne));
    }

    // A minimise by the window manager takes a window's modal windows with it; while a window of
    // the program stays on screen, the modal window that blocks it stays on screen too, on top
    // and owned by a window that is up, and goes back to its owner when that one comes back.
    void aMinimiseLeavesTheModalWindowOnScreenWhileAWindowIsUp() {
        enum Okno { Glowne, Pierwsze, Drugie, Zadne };
        struct Row {
            const char* name;
            int naWierzchu;                    // stay-on-top windows shown before the modal window opens
            bool pozniej;                      // the first of them shown only after it opened
            bool wPlikowym;                    // the modal window a message box inside a file dialog
            std::vector<Okno> minimalizowane;  // in turn, each with what it owns
            // Owners of the modal window (the file dialog when there is one: the box inside it
            // keeps it) after the minimise (Zadne: it stays minimised) and after a restore.
            Okno wlascicielPo;
            Okno przywracane;  // restored, with what it owns
            Okno wlascicielNa;
        } rows[] = {
            {"TheStayOnTopOwnerMinimisedLeavesItOverTheMainWindow",
             1,
             false,
             false,
             {Pierwsze},
             Glowne,
             Pierwsze,
             Pierwsze},
            {"WithAnotherStayOnTopWindowUpItGoesOverThatOne", 2, false, false, {Drugie}, Pierwsze, Drugie, Drugie},
            {"TheMainWindowMinimisedLeavesItOverAStayOnTopWindowShownLater",
             1,
             true,
             false,
             {Glowne},
             Pierwsze,
             Glowne,
             Pierwsze},
            {"EveryWindowMinimisedLeavesItWithThemTillOneComesBack",
             1,
             false,
             false,
             {Glowne, Pierwsze},
             Zadne,
             Glowne,
             Glowne},
            {"AMessageBoxInsideAFileDialogStaysOverItWhenBothReturn",
             1,
             false,
             true,
             {Pierwsze},
             Glowne,
             Pierwsze,
             Pierwsze},
        };
        for (const Row& row : rows) {
            QWidget glowne;
            glowne.resize(400, 300);
            glowne.show();
            std::unique_ptr<QWidget> naWierzchu[] = {OknoNaWierzchu("pierwsze"), OknoNaWierzchu("drugie")};
            for (int i = 0; i < row.naWierzchu; ++i)
                if (!(row.pozniej && i == 0)) naWierzchu[i]->show();
            auto okno = [&](Okno o) -> QWidget* {
                return o == Glowne ? &glowne : o == Zadne ? nullptr : naWierzchu[o == Pierwsze ? 0 : 1].get();
            };
            std::unique_ptr<QFileDialog> plikowy;
            if (row.wPlikowym) {
                plikowy = std::make_unique<QFileDialog>(&glowne);
                plikowy->setOption(QFileDialog::DontUseNativeDialog);
                PokazModalnie(*plikowy);
            }
            QMessageBox modalne(QMessageBox::Warning, "modal", "text", QMessageBox::Ok,
                                row.wPlikowym ? nullptr : &glowne);
            PokazModalnie(modalne);
            if (row.pozniej) naWierzchu[0]->show();
            QWidget* zewnetrzne = plikowy ? static_cast<QWidget*>(plikowy.get()) : &modalne;

            for (Okno o : row.minimalizowane) JakMenedzerOkien(*okno(o), Qt::WindowMinimized);
            QTRY_VERIFY2(okno(row.minimalizowane.back())->isMinimized(), row.name);
            if (row.wlascicielPo == Zadne) {
                // The program's answer, if any, comes from the events the minimise left.
                QTRY_VERIFY2(modalne.isMinimized(), row.name);
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
                QVERIFY2(modalne.isMinimized(), row.name);
            } else {
                QTRY_VERIFY2(zewnetrzne->windowHandle()->transientParent() == okno(row.wlascicielPo)->windowHandle() &&
                                 !zewnetrzne->isMinimized() && !modalne.isMinimized(),
                             row.name);
                QVERIFY2(modalne.isVisible() && FlagaNaWierzchu(*zewnetrzne), row.name);
                if (plikowy) QVERIFY2(modalne.windowHandle()->transientParent() == plikowy->windowHandle(), row.name);
            }

            JakMenedzerOkien(*okno(row.przywracane), Qt::WindowNoState);
            QTRY_VERIFY2(!zewnetrzne->isMinimized() && !modalne.isMinimized() &&
                             zewnetrzne->windowHandle()->transientParent() == okno(row.wlascicielNa)->windowHandle(),
                         row.name);
            if (plikowy) QVERIFY2(modalne.windowHandle()->transientParent() == plikowy->windowHandle(), row.name);

            // Closed, it has Qt's own owner back.
            modalne.hide();
            QVERIFY2(modalne.windowHandle()->transientParent() == (row.wPlikowym ? nullptr : glowne.windowHandle()),
                     row.name);
            if (plikowy) {
                plikowy->hide();
                QVERIFY2(plikowy->windowHandle()->transientParent() == glowne.windowHandle(), row.name);
            }
        }
    }

    // A modeless window that blocks the program while it asks (the adaptation choice after a
    // calibration), once marked, is kept as a modal window is: on top of the stay-on-top window
    // and owned by it, on screen when the window manager minimises that one, as made once closed.
    void aModelessWindowMarkedAsBlockingIsKeptAsAModalOne() {
        QWidget glowne;
        glowne.resize(400, 300);
        glowne.show();
        std::unique_ptr<QWidget> naWierzchu = OknoNaWierzchu("adaptacja");
        naWierzchu->show();
        QDialog wybor(&glowne);
        wybor.setModal(false);
        BlokujeJakModalne(wybor);
        wybor.show();
        QVERIFY(!wybor.isModal());
        QVERIFY(FlagaNaWierzchu(wybor));
        QCOMPARE(wybor.windowHandle()->transientParent(), naWierzchu->windowHandle());

        // The window manager takes the windows a window owns with it.
        for (QWidget* w : {naWierzchu.get(), static_cast<QWidget*>(&wybor)})
            w->windowHandle()->setWindowStates(Qt::WindowMinimized);
        QTRY_VERIFY(!wybor.isMinimized() && wybor.windowHandle()->transientParent() == glowne.windowHandle());
        QVERIFY(wybor.isVisible() && FlagaNaWierzchu(wybor));
        naWierzchu->windowHandle()->setWindowStates(Qt::WindowNoState);
        QTRY_COMPARE(wybor.windowHandle()->transientParent(), naWierzchu->windowHandle());

        wybor.hide();
        QVERIFY(BezFlagiNaWierzchu(wybor));
        QCOMPARE(wybor.windowHandle()->transientParent(), glowne.windowHandle());
    }

    // A click on a stay-on-top window reaches the program as the window manager's raise and
    // activation of it. Whatever was up when the blocking windows opened, each open one is then
    // owned by that window (the window manager keeps it above) and raised again; one over another
    // blocking window keeps that one. The same holds for a stay-on-top window shown later, once on
    // screen.
    void aClickOnAStayOnTopWindowLeavesTheBlockingWindowsAboveIt_data() {
        QTest::addColumn<int>("rodzaj");     // the blocking window (Rodzaj)
        QTest::addColumn<int>("przed");      // stay-on-top windows up before it opens
        QTest::addColumn<bool>("pozniej");   // one more shown after it opened
        QTest::addColumn<bool>("wewnatrz");  // a modal box opens over it
        QTest::addColumn<int>("klikniete");  // the stay-on-top window clicked (0 the first)
        const int modalne = static_cast<int>(Rodzaj::Modalne);
        const int oznaczone = static_cast<int>(Rodzaj::Oznaczone);
        const int oznaczoneNaWierzchu = static_cast<int>(Rodzaj::OznaczoneNaWierzchu);
        QTest::newRow("AModalWindowOpenedWithNoneUpIsOwnedByTheWindowShownLater") << modalne << 0 << true << false << 0;
        QTest::newRow("ItsBoxStaysOverItWhenTheWindowShownLaterOwnsIt") << modalne << 0 << true << true << 0;
        QTest::newRow("ANoticeOfTheMainWindowOpenedWithNoneUpIsOwnedByTheWindowShownLater")
            << oznaczoneNaWierzchu << 0 << true << false << 0;
        QTest::newRow("AClickOnTheOtherStayOnTopWindowMakesItTheOwnerOfAModalWindow")
            << modalne << 2 << false << false << 0;
        QTest::newRow("AClickOnTheOtherStayOnTopWindowMakesItTheOwnerOfANotice")
            << oznaczoneNaWierzchu << 2 << false << false << 0;
        QTest::newRow("AClickOnTheOwnerRaisesAModelessBlockingWindowAgain") << oznaczone << 1 << false << false << 0;
    }

    void aClickOnAStayOnTopWindowLeavesTheBlockingWindowsAboveIt() {
        QFETCH(int, rodzaj);
        QFETCH(int, przed);
        QFETCH(bool, pozniej);
        QFETCH(bool, wewnatrz);
        QFETCH(int, klikniete);
        QWidget glowne;
        glowne.resize(400, 300);
        glowne.show();
        std::unique_ptr<QWidget> naWierzchu[] = {OknoNaWierzchu("pierwsze"), OknoNaWierzchu("drugie")};
        for (int i = 0; i < przed; ++i) naWierzchu[i]->show();
        QDialog blokujace(&glowne, static_cast<Rodzaj>(rodzaj) == Rodzaj::OznaczoneNaWierzchu
                                       ? Qt::Dialog | Qt::WindowStaysOnTopHint
                                       : Qt::Dialog);
        const Qt::WindowFlags flagi = blokujace.windowFlags();
        if (static_cast<Rodzaj>(rodzaj) == Rodzaj::Modalne) {
            PokazModalnie(blokujace);
        } else {
            BlokujeJakModalne(blokujace);
            blokujace.show();
        }
        std::unique_ptr<QMessageBox> pudelko;
        if (wewnatrz) {
            pudelko =
                std::make_unique<QMessageBox>(QMessageBox::Information, "box", "text", QMessageBox::Ok, &blokujace);
            PokazModalnie(*pudelko);
        }
        const std::vector<QWidget*> blokujaceOkna{&blokujace, pudelko.get()};
        // Back on top: the box, over the window it opened from, last.
        auto naWierzchuZnow = [&pudelko](const LicznikPodniesien& podniesienia) {
            return podniesienia.Kolejnosc().size() >= (pudelko ? 2u : 1u) &&
                   (!pudelko || podniesienia.Kolejnosc().back() == pudelko.get());
        };
        LicznikPodniesien poPokazaniu(blokujaceOkna);
        if (pozniej) naWierzchu[przed]->show();
        QWidget& ostatnie = *naWierzchu[pozniej ? przed : przed - 1];
        QTRY_COMPARE(blokujace.windowHandle()->transientParent(), ostatnie.windowHandle());
        if (pozniej) QTRY_VERIFY(naWierzchuZnow(poPokazaniu));
        QVERIFY(FlagaNaWierzchu(blokujace));
        if (pudelko) QCOMPARE(pudelko->windowHandle()->transientParent(), blokujace.windowHandle());

        QWidget& kliknieteOkno = *naWierzchu[klikniete];
        // The program hears of a click by the activation it brings. On the window already active
        // (one shown later over a blocking window that does not take the keyboard back) a click
        // reaches only the window manager, which raises the windows it owns with it (the owner
        // checked below); here the user comes from the blocking window.
        if (QApplication::activeWindow() == &kliknieteOkno) {
            blokujace.activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), &blokujace);
        }
        QVERIFY(DokonczOdlozone(blokujaceOkna));
        LicznikPodniesien poKliknieciu(blokujaceOkna);
        kliknieteOkno.windowHandle()->raise();
        kliknieteOkno.windowHandle()->requestActivate();
        QTRY_COMPARE(blokujace.windowHandle()->transientParent(), kliknieteOkno.windowHandle());
        QTRY_VERIFY(naWierzchuZnow(poKliknieciu));
        if (pudelko) QCOMPARE(pudelko->windowHandle()->transientParent(), blokujace.windowHandle());
        QVERIFY(FlagaNaWierzchu(blokujace));

        if (pudelko) pudelko->hide();
        blokujace.hide();
        QCOMPARE(blokujace.windowFlags(), flagi);
        QCOMPARE(blokujace.windowHandle()->transientParent(), glowne.windowHandle());
    }

    // A stay-on-top window opened from a modal window is owned by it: on screen or raised, it
    // does not become the modal window's owner in turn.
    void aStayOnTopWindowOpenedFromAModalWindowDoesNotOwnIt() {
        QWidget glowne;
        glowne.show();
        std::unique_ptr<QWidget> pierwsze = OknoNaWierzchu("pierwsze");
        pierwsze->show();
        QDialog modalne(&glowne);
        PokazModalnie(modalne);
        QCOMPARE(modalne.windowHandle()->transientParent(), pierwsze->windowHandle());
        QWidget zModalnego(&modalne, Qt::Window | Qt::WindowStaysOnTopHint);
        zModalnego.show();
        QTRY_VERIFY(zModalnego.windowHandle()->isExposed());
        zModalnego.raise();
        QCoreApplication::processEvents();
        QCOMPARE(modalne.windowHandle()->transientParent(), pierwsze->windowHandle());
        QCOMPARE(zModalnego.windowHandle()->transientParent(), modalne.windowHandle());
        zModalnego.hide();
        modalne.hide();
    }

    // A stay-on-top window shown over a modal window and hidden before the window system had it
    // on screen goes under nothing when it shows again with no modal window up.
    void aStayOnTopWindowHiddenBeforeItWasOnScreenIsNotLoweredWhenShownAgain() {
        QWidget glowne;
        glowne.show();
        QMessageBox modalne(QMessageBox::Warning, "modal", "text", QMessageBox::Ok, &glowne);
        PokazModalnie(modalne);
        std::unique_ptr<QWidget> naWierzchu = OknoNaWierzchu("ukryte");
        WstrzymanieOdsloniecia wstrzymanie(*naWierzchu);
        naWierzchu->show();
        QCoreApplication::processEvents();
        naWierzchu->hide();
        modalne.hide();
        QCoreApplication::processEvents();

        LicznikPodniesien przestawienia({naWierzchu.get()});
        wstrzymanie.Pusc();
        naWierzchu->show();
        QTRY_VERIFY(naWierzchu->windowHandle()->isExposed());
        QCoreApplication::processEvents();
        QVERIFY(przestawienia.Kolejnosc().empty());
    }

    // A modal window given a stay-on-top owner (the settings file dialog of the main window with
    // the auto-adaptation window up) gives the keyboard back, when it closes, to the window that
    // had it when it opened: the window manager would hand it to the owner it was given. A window
    // the user activated meanwhile keeps it.
    void aClosedModalWindowGivesTheKeyboardBackToTheWindowItTookItFrom() {
        struct Row {
            const char* name;
            bool naWierzchuAktywne;  // the stay-on-top window had the keyboard when it opened
        } rows[] = {
            {"TheMainWindowGetsItBack", false},
            {"TheStayOnTopWindowGetsItBack", true},
        };
        for (const Row& row : rows) {
            QWidget glowne;
            glowne.resize(400, 300);
            glowne.show();
            std::unique_ptr<QWidget> naWierzchu = OknoNaWierzchu("adaptacja");
            naWierzchu->show();
            QWidget& zrodlo = row.naWierzchuAktywne ? *naWierzchu : glowne;
            zrodlo.activateWindow();
            QTRY_VERIFY2(zrodlo.isActiveWindow(), row.name);
            QFileDialog modalne(&glowne);
            modalne.setOption(QFileDialog::DontUseNativeDialog);
            PokazModalnie(modalne);
            QTRY_VERIFY2(modalne.isActiveWindow(), row.name);
            QVERIFY2(modalne.windowHandle()->transientParent() == naWierzchu->windowHandle(), row.name);
            modalne.hide();
            QTRY_VERIFY2(zrodlo.isActiveWindow(), row.name);
        }
    }

    // The windows close one right after the other, before the window system has handed the
    // keyboard on: two boxes in a row (the auto-adaptation window's notices), or a box and the
    // window it stood over (the end of the recorder update). Whether a stay-on-top window is up
    // or not, the keyboard ends in the window the user was in, never in none.
    void windowsClosedOneAfterTheOtherGiveTheKeyboardBackToTheWindowBeforeThem() {
        struct Row {
            const char* name;
            bool naWierzchu;   // the auto-adaptation window is up
            bool nadModalnym;  // the first window is a modal window the second stands over
        } rows[] = {
            {"TwoBoxesWithTheStayOnTopWindowUp", true, false},
            {"TwoBoxesWithNoStayOnTopWindow", false, false},
            {"ABoxOverAModalWindowWithTheStayOnTopWindowUp", true, true},
            {"ABoxOverAModalWindowWithNoStayOnTopWindow", false, true},
        };
        for (const Row& row : rows) {
            QWidget glowne;
            glowne.resize(400, 300);
            glowne.show();
            std::unique_ptr<QWidget> naWierzchu = OknoNaWierzchu("adaptacja");
            if (row.naWierzchu) naWierzchu->show();
            glowne.activateWindow();
            QTRY_VERIFY2(glowne.isActiveWindow(), row.name);
            // As the program's boxes are: no owner, on top of everything.
            QMessageBox pierwsze(QMessageBox::Information, "first", "text");
            QMessageBox drugie(QMessageBox::Information, "second", "text");
            for (QMessageBox* box : {&pierwsze, &drugie}) box->setWindowFlag(Qt::WindowStaysOnTopHint);
            PokazModalnie(pierwsze);
            QTRY_VERIFY2(pierwsze.isActiveWindow(), row.name);
            if (row.nadModalnym) {
                PokazModalnie(drugie);
                QTRY_VERIFY2(drugie.isActiveWindow(), row.name);
                drugie.hide();
                pierwsze.hide();
            } else {
                pierwsze.hide();
                PokazModalnie(drugie);
                QTRY_VERIFY2(drugie.isActiveWindow(), row.name);
                drugie.hide();
            }
            QTRY_VERIFY2(glowne.isActiveWindow(), row.name);
        }
    }

    // The window that had the keyboard when a modal window opened goes while it is up: the modal
    // window's close reads nothing of it, and the keyboard goes to the window it was opened from.
    void aWindowGoneWhileTheModalWindowIsUpIsNotReadWhenItCloses() {
        QWidget glowne;
        glowne.resize(400, 300);
        glowne.show();
        std::unique_ptr<QWidget> naWierzchu = OknoNaWierzchu("adaptacja");
        naWierzchu->show();
        auto inne = std::make_unique<QWidget>();
        inne->resize(200, 150);
        inne->show();
        inne->activateWindow();
        QTRY_VERIFY(inne->isActiveWindow());
        QDialog modalne(&glowne);
        PokazModalnie(modalne);
        QTRY_VERIFY(modalne.isActiveWindow());
        inne.reset();
        modalne.hide();
        QTRY_VERIFY(glowne.isActiveWindow());
    }

    // What the rule picks for a modal window about to open.
    void theStayOnTopWindowBeneathIsTheOneToStandAbove() {
        QWidget glowne;
        glowne.show();
        QMessageBox modalne(QMessageBox::Warning, "modal", "text", QMessageBox::Ok, &glowne);
        QCOMPARE(OknoNaWierzchuPodModalnym(modalne), nullptr);
        std::unique_ptr<QWidget> naWierzchu = OknoNaWierzchu("jedyne");
        naWierzchu->show();
        QCOMPARE(OknoNaWierzchuPodModalnym(modalne), naWierzchu.get());
        naWierzchu->hide();
        QCOMPARE(OknoNaWierzchuPodModalnym(modalne), nullptr);
    }

private:
    QTemporaryDir konfiguracja_;
};

QTEST_MAIN(ModalneNadOknamiTest)
#include "ModalneNadOknamiTest.moc"
