// The program's one rule for modal windows: while a stay-on-top window is up, a modal window
// that opens takes the stay-on-top standing and a stay-on-top window as its transient owner,
// and gets its own back when it closes.
#include <QFileDialog>
#include <QMessageBox>
#include <QWindow>
#include <QtTest>
#include <memory>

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

}  // namespace

class ModalneNadOknamiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TrzymajModalneNadOknami(*QCoreApplication::instance()); }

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
};

QTEST_MAIN(ModalneNadOknamiTest)
#include "ModalneNadOknamiTest.moc"
