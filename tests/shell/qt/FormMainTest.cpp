/*
 * Exercises the main window TFormMain with fakes for the application, the error view, the model
 * and its adaptation controller. The map tab bar is rebuilt from a TKorekcje triple by
 * PrzebudujZakladkiMapy, and RodzajeZakladekMapy reports the tab kinds it holds in order; a view
 * placed for a kind is shown or hidden by the bar itself. Process is the periodic tick that
 * colours ButtonAutoAdaptacja from the controller's adaptation state. Menu commands are checked
 * through ScopedRecordingDialog, which captures the messages they show, and through the
 * replaceable OtworzAdres opener. Page switching can be locked with UstawZmianeStrony.
 */
#include "shell/qt/FormMain.h"

#include <QAction>
#include <QFrame>
#include <QDialog>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "FakeAplikacja.h"
#include "controls/qt/QOZorvBitBtn.h"
#include "core/ZnacznikZmiany.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"
#include "support/FakeModel.h"
#include "support/RecordingDialog.h"
#include "support/ScopedLang.h"
#include "support/TempDir.h"

using K = RegulyOknaGlownego::ERodzajZakladkiMapy;

namespace {

// Error view whose two answers the test sets directly before firing OnZmiana, so the form reads
// them again and recolours the errors tab.
class FakeBledy : public TAWidokBledow {
public:
    bool CzySaKomunikaty() override { return komunikaty; }
    bool CzySaBledyAktualne() override { return aktualne; }
    bool komunikaty = false, aktualne = false;
};

// The controller's adaptation answers, counted: the switches' mark and their state.
class KontrolerLiczacy : public TKontrolerZorv_v2 {
public:
    // Each call is counted, so a test can prove that quiet ticks left the change mark unasked.
    bool CzyZmienionoAdaptacje() override {
        ++pytania;
        return zmieniona;
    }
    // Counted apart from the mark queries, so a test can see whether a tick went on to read the
    // state itself.
    bool CzyAdaptacjaWlaczona() override {
        ++odczyty;
        return wlaczona;
    }
    // The mark is built from a bool; tests raise and lower it between ticks.
    TZnacznikZmiany zmieniona = false;
    bool wlaczona = false;
    int pytania = 0, odczyty = 0;
};

class ModelZKontrolerem : public TZorv_v2 {
public:
    // Kontroler is replaced before InitializeOnce runs, and a raw pointer is kept because the
    // model owns the controller through the unique_ptr.
    ModelZKontrolerem() : TZorv_v2(nullptr, "") {
        auto k = std::make_unique<KontrolerLiczacy>();
        kontroler = k.get();
        Kontroler = std::move(k);
        InitializeOnce(nullptr);
    }
    // Non-owning; it stays valid only while the model that owns the controller lives.
    KontrolerLiczacy* kontroler;
};

// Captions of all tabs in order, so that the whole bar can be compared in one check.
QStringList Zakladki(const QTabBar& bar) {
    QStringList t;
    for (int i = 0; i < bar.count(); ++i) t << bar.tabText(i);
    return t;
}

}  // namespace

class FormMainTest : public QObject {
    Q_OBJECT
private slots:
    void TheWindowStartsAtItsScaledSize() {
        FakeAplikacja app;
        TFormMain form(app, nullptr, "/nonexistent/");
        // The expected size comes from the same rule at the form's own DPI, so the check holds on
        // any screen; only the minimum size is a fixed number.
        const auto expected = RegulyOknaGlownego::RozmiarOkna(form.logicalDpiX());
        QCOMPARE(form.width(), expected.szerokosc);
        QCOMPARE(form.height(), expected.wysokosc);
        QCOMPARE(form.minimumSize(), QSize(800, 592));
    }

    void MapTabsAreRebuiltForEachController() {
        FakeAplikacja app;
        TFormMain form(app, nullptr, "/nonexistent/");
        struct Row {
            const char* name;
            int selectBefore;
            TKorekcje corrections;
            std::vector<K> kinds;
            int selected;
        } rows[] = {
            {"all corrections", 0, {true, true, true},
             {K::Mapa, K::Odchylka, K::KorekcjaTemperatury, K::KorekcjaObrotow, K::KorekcjaCisnienia}, 0},
            {"tab 2 without temperature correction", 2, {false, true, true},
             {K::Mapa, K::Odchylka, K::KorekcjaObrotow, K::KorekcjaCisnienia}, 0},
            {"tab 3 without temperature correction stays 3", 3, {false, true, true},
             {K::Mapa, K::Odchylka, K::KorekcjaObrotow, K::KorekcjaCisnienia}, 3},
        };
        for (const Row& row : rows) {
            // Each row starts from all five tabs, so the selection is made on the full bar before
            // the rebuild under test.
            form.PrzebudujZakladkiMapy({true, true, true});
            form.TabControlMapy->setCurrentIndex(row.selectBefore);
            // Dropping temperature removes index 2, leaving Mapa, Odchylka, KorekcjaObrotow and
            // KorekcjaCisnienia. A selection on the removed tab 2 falls back to 0. A selection at
            // 3 stays at 3, even though that index now names the pressure tab instead of the RPM
            // tab.
            form.PrzebudujZakladkiMapy(row.corrections);
            QVERIFY2(form.RodzajeZakladekMapy() == row.kinds, row.name);
            QVERIFY2(form.TabControlMapy->count() == static_cast<int>(row.kinds.size()), row.name);
            QVERIFY2(form.TabControlMapy->currentIndex() == row.selected, row.name);
        }
        // The bar stands on the chart's right side, which the tab-fit test below relies on.
        QCOMPARE(form.TabControlMapy->shape(), QTabBar::RoundedEast);
    }

    void TheMapTabsCarryTheirCaptions() {
        FakeAplikacja app;
        TFormMain form(app, nullptr, "/nonexistent/");
        // The English file is loaded before the rebuild, so the new tabs take its captions.
        form.SetLanguageFileName(std::string(ZORV_LANG_DIR) + "/English.lng");
        form.PrzebudujZakladkiMapy({true, true, true});
        QCOMPARE(Zakladki(*form.TabControlMapy), QStringList({"Map", "Deviation", "Temperature correction",
                                                              "RPM correction", "Pressure correction"}));
    }

    // Five Polish tabs stacked on the right stay within the map's least height: none hides
    // behind scroll arrows, and each is a one-line tab as wide as its caption.
    void EveryMapTabFitsBesideTheChart() {
        FakeAplikacja app;
        TFormMain form(app, nullptr, "/nonexistent/");
        form.SetLanguageFileName(std::string(ZORV_LANG_DIR) + "/Polish.lng");
        form.PrzebudujZakladkiMapy({true, true, true});
        QTabBar& zakladki = *form.TabControlMapy;
        QCOMPARE(zakladki.count(), 5);
        // The Polish captions are the longer ones; at most 250 pixels of bar height means all five
        // tabs fit without scroll arrows.
        QVERIFY(zakladki.sizeHint().height() <= 250);
        const QFontMetrics miara(zakladki.font());
        for (int i = 0; i < zakladki.count(); ++i) {
            const QSize rozmiar = zakladki.tabRect(i).size();
            // A tab at least as wide as its caption means the text is not elided, and a height
            // under three lines means it was not wrapped.
            QVERIFY2(rozmiar.width() >= miara.horizontalAdvance(zakladki.tabText(i)), qPrintable(zakladki.tabText(i)));
            QVERIFY2(rozmiar.height() < 3 * miara.height(), qPrintable(zakladki.tabText(i)));
        }
    }

    void TheErrorsTabIsPaintedRedOverOlive() {
        FakeAplikacja app;
        TFormMain form(app, nullptr, "/nonexistent/");
        // The form is shown and exposed because the colour is also checked on grabbed pixels, not
        // only on the value the form reports.
        form.resize(1000, 700);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        FakeBledy bledy;
        form.UstawWidokBledow(&bledy);
        struct Row {
            const char* name;
            bool messages, current;
            QColor colour;
        } rows[] = {
            {"nothing", false, false, QColor()},
            {"messages", true, false, QColor(128, 128, 0)},
            {"current errors over messages", true, true, QColor(255, 0, 0)},
        };
        // The errors tab's index on the page control, used to find its rectangle on PasekStron.
        const int tab = form.PageControl1->indexOf(form.TabBledy);
        for (const Row& row : rows) {
            bledy.komunikaty = row.messages;
            bledy.aktualne = row.current;
            // Current errors take priority over messages. With neither answer set, the form
            // reports an invalid colour, and no pixel is sampled.
            bledy.OnZmiana(nullptr);
            QVERIFY2(form.KolorZakladkiBledow() == row.colour, row.name);
            if (row.colour.isValid()) {
                const QImage image = form.PasekStron->grab().toImage();
                // Sampled four pixels in from the tab's top-left corner, to read the fill rather
                // than the border.
                const QPoint corner = form.PasekStron->tabRect(tab).topLeft() + QPoint(4, 4);
                QVERIFY2(image.pixelColor(corner) == row.colour, row.name);
            }
        }
    }

    void TheAdaptationButtonIsThereFor720Or1232() {
        FakeAplikacja app;
        TFormMain form(app, nullptr, "/nonexistent/");
        form.show();
        // The same scalar is registered under each parameter number a row lists. The rows cover
        // neither number, each of 720 and 1232 alone, and the neighbour 721.
        testsupport::FakeScalar p{0, 1, 1};
        struct Row {
            const char* name;
            std::vector<int> params;
            bool visible;
        } rows[] = {
            {"neither", {}, false}, {"720", {720}, true}, {"1232", {1232}, true}, {"another", {721}, false},
        };
        for (const Row& row : rows) {
            auto model = std::make_shared<testsupport::FakeModel>();
            for (int n : row.params) model->Put(n, &p);
            // Binding each new model decides the button's visibility again.
            form.SetVirtualZorv(model);
            QVERIFY2(form.ButtonAutoAdaptacja->isVisible() == row.visible, row.name);
        }
        // Green needs both arguments true; true and false in either order gives blue.
        form.UstawKolorAdaptacji(true, true);
        QCOMPARE(form.ButtonAutoAdaptacja->palette().color(QPalette::ButtonText), QColor(0, 128, 0));
        form.UstawKolorAdaptacji(true, false);
        QCOMPARE(form.ButtonAutoAdaptacja->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
        form.UstawKolorAdaptacji(false, true);
        QCOMPARE(form.ButtonAutoAdaptacja->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
    }

    // Ticks with no mark raised ask the controller nothing; a switch marked, and a controller
    // bound anew whose switch was marked all along, colour the button on the next tick.
    void QuietTicksAskTheAdaptationSwitchesNothing() {
        FakeAplikacja app;
        TFormMain form(app, nullptr, "/nonexistent/");
        form.show();
        const QColor wlaczona(0, 128, 0), wylaczona(0, 0, 255);
        auto model = std::make_shared<ModelZKontrolerem>();
        KontrolerLiczacy& k = *model->kontroler;
        form.SetVirtualZorv(model);
        // Made visible by hand, since this model's parameters alone do not decide it here and the
        // colour must be observable.
        form.ButtonAutoAdaptacja->setVisible(true);
        // The two ticks let the start-up queries happen; the count taken after them is the
        // baseline.
        form.Process();
        form.Process();
        const int pytania = k.pytania;
        for (int i = 0; i < 3; ++i) form.Process();
        // Three quiet ticks add no mark queries, and the state itself has never been read.
        QCOMPARE(k.pytania, pytania);
        QCOMPARE(k.odczyty, 0);

        k.wlaczona = true;
        // Raising the mark with adaptation on: the very next tick reads the state and turns the
        // button green.
        k.zmieniona = true;
        form.Process();
        QCOMPARE(form.ButtonAutoAdaptacja->palette().color(QPalette::ButtonText), wlaczona);
        k.zmieniona = false;
        form.Process();
        form.Process();
        // After the mark is lowered and two ticks pass, a further tick reads the state no more.
        const int odczyty = k.odczyty;
        form.Process();
        QCOMPARE(k.odczyty, odczyty);

        auto drugi = std::make_shared<ModelZKontrolerem>();
        drugi->kontroler->zmieniona = true;  // marked before the quiet ticks above
        // Binding a new model must check its controller's mark, even though the mark was raised
        // before binding. The colour is blue because wlaczona was left false.
        form.SetVirtualZorv(drugi);
        form.ButtonAutoAdaptacja->setVisible(true);
        form.Process();
        QCOMPARE(form.ButtonAutoAdaptacja->palette().color(QPalette::ButtonText), wylaczona);
    }

    // A tick of the start may come before the window is on screen, and the model's next pass
    // clears the mark it saw: the colour is taken on that tick all the same and shows once the
    // window does.
    void TheAdaptationColourIsTakenOnATickBeforeTheWindowShows() {
        struct Row {
            const char* name;
            bool wlaczona;
            QColor kolor;
        } rows[] = {{"adaptation off", false, QColor(0, 0, 255)}, {"adaptation on", true, QColor(0, 128, 0)}};
        for (const Row& row : rows) {
            FakeAplikacja app;
            TFormMain form(app, nullptr, "/nonexistent/");
            auto model = std::make_shared<ModelZKontrolerem>();
            // The mark is raised before binding, so the first tick, while the form is still
            // hidden, sees it.
            model->kontroler->zmieniona = true;
            model->kontroler->wlaczona = row.wlaczona;
            form.SetVirtualZorv(model);
            form.ButtonAutoAdaptacja->setVisible(true);
            QVERIFY(!form.isVisible());
            form.Process();
            model->kontroler->zmieniona = false;
            form.show();
            // This tick sees no mark, so the colour checked is the one taken on the hidden tick.
            form.Process();
            QVERIFY2(form.ButtonAutoAdaptacja->palette().color(QPalette::ButtonText) == row.kolor, row.name);
        }
    }

    void ALockedPageControlRefusesEveryChange() {
        FakeAplikacja app;
        TFormMain form(app, nullptr, "/nonexistent/");
        form.show();
        // Switching works while page changes are allowed.
        QVERIFY(form.PrzelaczStrone(form.TabBledy));
        // Once locked, a direct switch, the map menu action and PokazStroneMapy all leave the
        // errors page in front.
        form.UstawZmianeStrony(false);
        QVERIFY(!form.PrzelaczStrone(form.TabMapa));
        form.MainMenuMapa->trigger();
        form.PokazStroneMapy();
        QCOMPARE(form.PageControl1->currentWidget(), form.TabBledy);
        // While locked, only the current page's tab stays enabled.
        for (int i = 0; i < form.PageControl1->count(); ++i)
            QCOMPARE(form.PageControl1->isTabEnabled(i), form.PageControl1->widget(i) == form.TabBledy);
        // Unlocking lets the same menu action switch pages again.
        form.UstawZmianeStrony(true);
        form.MainMenuMapa->trigger();
        QCOMPARE(form.PageControl1->currentWidget(), form.TabMapa);
    }

    void UpdateCommandsNeedAConnectionAndAStillEngine() {
        testsupport::ScopedRecordingDialog dialog;
        FakeAplikacja app;
        TFormMain form(app, nullptr, "/nonexistent/");
        auto model = std::make_shared<testsupport::FakeModel>();
        testsupport::FakeScalar engine{0, 1, 1};
        // The value registered for the engine is non-zero, so the engine counts as running even
        // after the connection appears.
        engine.value = 1;
        model->Put(1301, &engine);
        form.SetVirtualZorv(model);
        // Without a connection, both update commands show a message starting with 801. With a
        // connection, the running engine gives a message starting with 1000_1 instead, so three
        // messages are shown in all.
        form.MainMenuAktualizacjaZorvClick();
        form.MainMenuAktualizacjaAdapteraOBDClick();
        model->connected = true;
        form.MainMenuAktualizacjaZorvClick();
        QCOMPARE(dialog.Shown().size(), std::size_t(3));
        // rfind with position 0 only matches at the start, so this is a starts-with test on the
        // message text.
        QVERIFY(dialog.Shown()[0].text.rfind("801", 0) == 0);
        QVERIFY(dialog.Shown()[1].text.rfind("801", 0) == 0);
        QVERIFY(dialog.Shown()[2].text.rfind("1000_1", 0) == 0);
    }

    void TheDocumentationOpensAsAFileAddressOrSaysWhichFolderIsMissing() {
        struct Row {
            const char* name;
            bool folder;          // the program folder has its Docs folder
            bool opens;           // the opener reports that it started
            bool openerAsked;
            bool message;
        };
        const Row rows[] = {
            {"folder there, the opener starts", true, true, true, false},
            {"folder there, no opener starts", true, false, true, true},
            // A desktop with an opener: it would start and then find nothing.
            {"folder missing, an opener that starts", false, true, false, true},
            {"folder missing, no opener", false, false, false, true},
        };
        for (const Row& r : rows) {
            testsupport::TempDir dir;
            const std::string program = dir.Path() + "/q h/";
            // The space in the folder name checks that the path survives the round trip through a
            // file URL.
            std::filesystem::create_directories(r.folder ? program + "Docs" : program);
            testsupport::ScopedRecordingDialog dialog;
            FakeAplikacja app;
            // The program folder is passed with a trailing slash, so the Docs path is formed by
            // appending "Docs" directly.
            TFormMain form(app, nullptr, program);
            form.SetLanguageFileName(std::string(ZORV_LANG_DIR) + "/English.lng");
            QUrl opened;
            // Records the URL and answers as the row says, so both outcomes of the opener are
            // reached without a desktop.
            form.OtworzAdres = [&](const QUrl& url) {
                opened = url;
                return r.opens;
            };
            form.MainMenuDokumentacjaClick();
            // A default QUrl is invalid, so validity here means the opener was called. The opener
            // is called only when the Docs folder exists.
            QVERIFY2(opened.isValid() == r.openerAsked, r.name);
            if (r.openerAsked) {
                QVERIFY2(opened.isLocalFile(), r.name);
                QCOMPARE(opened.toLocalFile(), QString::fromStdString(program + "Docs"));
            }
            QCOMPARE(dialog.Shown().size(), std::size_t(r.message ? 1 : 0));
            // "5_V1" with the folder it looked for.
            if (r.message)
                QCOMPARE(QString::fromStdString(dialog.Shown()[0].text),
                         QString::fromStdString("The documentation could not be opened:\n" + program + "Docs"));
        }
    }

    void EachMapTabShowsItsViewACorrectionOnlyWhileTheControllerHasIt() {
        FakeAplikacja app;
        TFormMain form(app, nullptr, "/nonexistent/");
        form.show();
        QWidget temperatura;
        QWidget mapa;
        form.UstawWidokZakladkiMapy(K::KorekcjaTemperatury, &temperatura);
        form.UstawWidokZakladkiMapy(K::Mapa, &mapa);
        // Placing a view reparents it into the map panel Panel6.
        QCOMPARE(temperatura.parentWidget(), static_cast<QWidget*>(form.Panel6));
        struct Row {
            const char* name;
            TKorekcje corrections;
            K select;
            bool mapShown, temperatureShown;
        } rows[] = {
            {"map tab", {true, false, false}, K::Mapa, true, false},
            {"temperature tab", {true, false, false}, K::KorekcjaTemperatury, false, true},
            {"deviation tab: no view placed", {true, false, false}, K::Odchylka, false, false},
            {"no temperature correction: the tab falls back to the map", {false, true, true}, K::KorekcjaTemperatury,
             true, false},
        };
        for (const Row& row : rows) {
            form.PrzebudujZakladkiMapy(row.corrections);
            const auto& kinds = form.RodzajeZakladekMapy();
            const auto it = std::find(kinds.begin(), kinds.end(), row.select);
            // Selects the row's kind by its index in the rebuilt bar, or index 0 when that kind is
            // absent. In the last row the temperature tab is gone, so the map is selected.
            form.TabControlMapy->setCurrentIndex(it == kinds.end() ? 0 : static_cast<int>(it - kinds.begin()));
            // Shown or hidden by the tab itself, whichever page is in front.
            QVERIFY2(!mapa.isHidden() == row.mapShown, row.name);
            QVERIFY2(!temperatura.isHidden() == row.temperatureShown, row.name);
        }
        // With the map page in front, the tab bar has been laid out with a non-zero width.
        form.PrzelaczStrone(form.TabMapa);
        QVERIFY(form.TabControlMapy->width() > 0);
    }

    void TheInformationWindowOpensOnlyWhileConnected() {
        FakeAplikacja app;
        TFormMain form(app, nullptr, "/nonexistent/");
        auto model = std::make_shared<testsupport::FakeModel>();
        form.SetVirtualZorv(model);
        QDialog info(&form);
        int opened = 0;
        // Queued on the event loop. If the info dialog is showing when the check runs, it counts
        // the opening and rejects the dialog, so the test can go on.
        const auto closeWhenShown = [&] {
            QTimer::singleShot(0, &info, [&] {
                if (!info.isVisible()) return;
                ++opened;
                info.reject();
            });
        };
        form.UstawOknoInformacji(&info);
        closeWhenShown();
        form.MainMenuInformacjaosterownikuClick();
        // Without a connection nothing opened, so the queued check runs here and finds the dialog
        // hidden.
        QCoreApplication::processEvents();
        QCOMPARE(opened, 0);
        model->connected = true;
        closeWhenShown();
        form.MainMenuInformacjaosterownikuClick();
        closeWhenShown();
        form.ButtonInfo->click();
        // Once connected, the menu item and ButtonInfo each opened the dialog, and each needed its
        // own queued close.
        QCOMPARE(opened, 2);
    }
};

QTEST_MAIN(FormMainTest)
#include "FormMainTest.moc"
