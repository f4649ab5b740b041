/*
 * Checks TKontrolerAplikacjiMarkiQO through Marka, a subclass that counts valve switches instead
 * of sending them. Forms are plugged into EForma slots with UstawForme, and the main window with
 * UstawOknoGlowne. The controller then broadcasts model, tick and language changes to the forms,
 * guards the main window's close and reacts to the switch key. It also scales to the screen, locks
 * menus, names its brand, reminds of service, keeps at most one update service and saves view
 * settings until the forms are detached.
 */
#include "shell/qt/KontrolerAplikacjiMarkiOgolny.h"

#include <QAction>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "FakeAplikacja.h"
#include "shell/qt/FormMain.h"
#include "shell/qt/FormaZorv.h"
#include "shell/qt/GuiLanguageMenu.h"
#include "shell/qt/KontrolerAplikacjiMarkiQO.h"
#include "support/FakeModel.h"
#include "support/RecordingDialog.h"
#include "support/TempDir.h"

namespace {

// A form that writes down what reaches it.
class FakeForma : public TAFormaZorv {
public:
    // Logs each call, tagged with the form's name, into a log shared by all the fakes, so the test
    // sees which slots a broadcast reaches and in what order.
    FakeForma(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    QWidget* Okno() override { return &okno_; }
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv>) override { log_.push_back("model " + name_); }
    void Process() override { log_.push_back("tick " + name_); }
    void SetLanguageFileName(const std::string&) override { log_.push_back("language " + name_); }

private:
    QWidget okno_;
    std::string name_;
    // Held by reference, so the vector must outlive the form, as it does in the test.
    std::vector<std::string>& log_;
};

// The brand controller with the valve switch counted instead of sent.
class Marka : public TKontrolerAplikacjiMarkiQO {
public:
    using TKontrolerAplikacjiMarkiQO::TKontrolerAplikacjiMarkiQO;
    int przelaczenia = 0;

protected:
    // Counted instead of sent, so the key tests check switches without a device.
    void PrzelaczZawor() override { ++przelaczenia; }
};

// A form whose window is a dialog.
class DialogForma : public TAFormaZorv {
public:
    // Exposes a real QDialog so the reminder test can see whether the service window was shown and
    // close it.
    QWidget* Okno() override { return &okno; }
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv>) override {}
    void SetLanguageFileName(const std::string&) override {}
    QDialog okno;
};

class UstawieniaWidoku : public TAUstawieniaWidoku {
public:
    void WczytajUstawienia(platform::TIniFile&) override {}
    // Counts saves; loading is a no-op because only saving is checked.
    void ZapiszUstawienia(platform::TIniFile&) override { ++zapisy; }
    int zapisy = 0;
};

// Target for both OnClosing and the application's closing list; it counts calls.
struct Licznik {
    int n = 0;
    void Zlicz() { ++n; }
};

// Derives the program folder from the language folder by dropping the trailing "Lang", so
// "/a/b/Lang" gives "/a/b/".
std::string KatalogProgramu() {
    std::string lang = ZORV_LANG_DIR;
    return lang.substr(0, lang.size() - std::string("Lang").size());
}

}  // namespace

class KontrolerAplikacjiMarkiOgolnyTest : public QObject {
    Q_OBJECT
private:
    testsupport::TempDir config_;

private slots:
    // Points XDG_CONFIG_HOME at a temporary folder before any test runs, so per-user configuration
    // the code writes goes there.
    void initTestCase() { qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config_.Path())); }

    // Eight forms are registered, yet each broadcast has its own set and order. The model reaches
    // seven (all but scopeSearch), the tick reaches six (neither scopeSearch nor search), and the
    // language reaches six (neither options nor pressure).
    void EachBroadcastWalksTheTableSkippingEmptySlots() {
        FakeAplikacja app;
        Marka marka(app, "/nonexistent/");
        std::vector<std::string> log;
        std::vector<std::unique_ptr<FakeForma>> formy;
        const std::pair<EForma, const char*> zarejestrowane[] = {
            {EForma::FormMain, "main"},           {EForma::OscyloskopSearch, "scopeSearch"},
            {EForma::FrameWykresMap, "mapChart"}, {EForma::AboutBox, "about"},
            {EForma::OpcjeProgramu, "options"},   {EForma::FrameKorekcjaOdCisnienia, "pressure"},
            {EForma::AutoSearch, "search"},       {EForma::InfoOSter, "info"},
        };
        for (const auto& [forma, name] : zarejestrowane) {
            formy.push_back(std::make_unique<FakeForma>(name, log));
            // Slots left unregistered stay empty and are skipped by every broadcast.
            marka.UstawForme(forma, formy.back().get());
        }
        marka.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
        QCOMPARE(log, (std::vector<std::string>{"model about", "model search", "model info", "model options",
                                                "model pressure", "model mapChart", "model main"}));
        log.clear();
        marka.Process();
        QCOMPARE(log, (std::vector<std::string>{"tick about", "tick info", "tick main", "tick options",
                                                "tick pressure", "tick mapChart"}));
        log.clear();
        marka.SetLanguageFileName("/nonexistent/Lang/English.lng");
        QCOMPARE(log, (std::vector<std::string>{"language about", "language search", "language info",
                                                "language main", "language scopeSearch", "language mapChart"}));
    }

    // The lock refuses only the first close: the window stays visible, and the second close goes
    // through. Both the controller's OnClosing and the application's closing list fire on each
    // attempt, so both counts reach 2.
    void TheCloseLockRefusesOneCloseAndBothListsFireEachTime() {
        FakeAplikacja app;
        Marka marka(app, "/nonexistent/");
        TFormMain form(app, nullptr, "/nonexistent/");
        marka.UstawOknoGlowne(&form);
        marka.Initialize();
        Licznik wlasna, aplikacji;
        marka.OnClosing.Add(&wlasna, &Licznik::Zlicz);
        app.closing.Add(&aplikacji, &Licznik::Zlicz);
        form.show();
        marka.ZablokujZamkniecie();
        form.close();
        QVERIFY(form.isVisible());
        form.close();
        QVERIFY(!form.isVisible());
        QCOMPARE(wlasna.n, 2);
        QCOMPARE(aplikacji.n, 2);
        // wlasna is destroyed before marka, so its handler is taken off the controller's list
        // first.
        marka.OnClosing.Remove(&wlasna, &Licznik::Zlicz);
    }

    // The backquote key switches between gas and petrol whatever the modifiers, and the key still
    // reaches the edit. SetGasPetrolSwitchKey then moves the switch to another key.
    void TheGasPetrolKeySwitchesWithAnyModifiersAndPassesOn() {
        FakeAplikacja app;
        Marka marka(app, "/nonexistent/");
        TFormMain form(app, nullptr, "/nonexistent/");
        // A child of the main form, so the controller can see key presses aimed at a widget inside
        // the main window; the form's widget tree deletes it.
        auto* edit = new QLineEdit(form.PanelStatus4);
        marka.UstawOknoGlowne(&form);
        marka.Initialize();
        marka.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
        form.show();
        form.activateWindow();
        // Focus only takes once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        edit->setFocus();
        struct Row {
            const char* name;
            int key;
            Qt::KeyboardModifiers mod;
            QString text;
            int switches;
        } rows[] = {
            {"the key alone", Qt::Key_QuoteLeft, Qt::NoModifier, "`", 1},
            {"with Ctrl", Qt::Key_QuoteLeft, Qt::ControlModifier, "", 1},
            {"with Shift and Alt", Qt::Key_QuoteLeft, Qt::ShiftModifier | Qt::AltModifier, "`", 1},
            {"another key", Qt::Key_A, Qt::NoModifier, "a", 0},
        };
        for (const Row& row : rows) {
            marka.przelaczenia = 0;
            edit->clear();
            QKeyEvent press(QEvent::KeyPress, row.key, row.mod, row.text);
            QApplication::sendEvent(edit, &press);
            QVERIFY2(marka.przelaczenia == row.switches, row.name);
            // Only the unmodified row checks that the backquote was typed, that is, that the key
            // is passed on rather than swallowed.
            if (row.key == Qt::Key_QuoteLeft && row.mod == Qt::NoModifier) QVERIFY2(edit->text() == "`", row.name);
        }
        // 65 is the value of Qt::Key_A, so after this call an A press switches.
        marka.SetGasPetrolSwitchKey(65);
        marka.przelaczenia = 0;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(edit, &press);
        QCOMPARE(marka.przelaczenia, 1);
    }

    // With no model handed over, a key press switches nothing.
    void WithoutAModelTheKeyDoesNothing() {
        FakeAplikacja app;
        Marka marka(app, "/nonexistent/");
        marka.FormMainKeyDown(192);
        QCOMPARE(marka.przelaczenia, 0);
    }

    void TheScreenScaleFollowsTheScreensWidth() {
        FakeAplikacja app;
        Marka marka(app, "/nonexistent/");
        // The rows fit the width divided by 800 with a floor of 1.0: 1920/800 = 2.4, 640/800 = 0.8
        // becomes 1.0, and 800 gives 1.0.
        const std::pair<int, double> rows[] = {{640, 1.0}, {1920, 2.4}, {800, 1.0}};
        for (const auto& [width, scale] : rows) {
            marka.UstawSkaleEkranu(width);
            QCOMPARE(marka.GetSkalaEkranu(), scale);
        }
    }

    // Switching to Polish and back re-translates the window menu title, the first page tab, the
    // status text and the checked language action. The menu bar also keeps one distinct Alt letter
    // per top-level menu.
    void ALanguageSwitchReTranslatesWindowMenusAndStatus() {
        FakeAplikacja app;
        const std::string katalog = KatalogProgramu();
        Marka marka(app, katalog);
        TFormMain form(app, nullptr, katalog);
        marka.UstawOknoGlowne(&form);
        auto model = std::make_shared<testsupport::FakeModel>();
        struct Row {
            const char* file;
            QString window, parameters, status, language;
        } rows[] = {
            {"Polish.lng", "O&kno", "Parametry", QString::fromUtf8("Rozłączony"), "Polski"},
            {"English.lng", "&Window", "Parameters", "Disconnected", "English"},
        };
        for (const Row& row : rows) {
            app.languageFile = katalog + "Lang/" + row.file;
            marka.SetLanguageFileName(app.languageFile);
            // Each switch is followed by a hand-over of the same model before the window is
            // checked.
            marka.SetVirtualZorv(model);
            QVERIFY2(form.MainMenuOkno->title() == row.window, row.file);
            QVERIFY2(form.PageControl1->tabText(0) == row.parameters, row.file);
            QVERIFY2(form.PanelStatus1->text() == row.status, row.file);
            QString checked;
            for (QAction* a : form.MenuJezykow().Akcje())
                if (a->isChecked()) checked = a->text();
            QVERIFY2(checked == row.language, qPrintable(QString(row.file) + ": " + checked));
            QVERIFY2(form.MainMenuJezyk->actions().size() == 2, row.file);
            // Alt and a letter opens one top-level menu: a letter two menus share opens them in turn.
            QMap<QChar, QString> litery;
            for (QAction* a : form.menuBar()->actions()) {
                const QString tekst = a->text();
                // The mnemonic is the letter after the first '&'; for example, "O&kno" gives 'k'.
                const qsizetype i = tekst.indexOf('&');
                QVERIFY2(i >= 0 && i + 1 < tekst.size(), qPrintable(QString(row.file) + ": " + tekst));
                const QChar litera = tekst[i + 1].toLower();
                QVERIFY2(!litery.contains(litera),
                         qPrintable(QString(row.file) + ": " + litery.value(litera) + " and " + tekst));
                litery.insert(litera, tekst);
            }
        }
        // The application's record of language files stays empty after both switches.
        QVERIFY(app.languageFiles.empty());
    }

    // Locking disables the port menu, the options menu, page changes and the status panel.
    // Unlocking enables the help menu, page changes and the info button again.
    void LockingTheMenusLocksPagesAndStatus() {
        FakeAplikacja app;
        Marka marka(app, "/nonexistent/");
        TFormMain form(app, nullptr, "/nonexistent/");
        marka.UstawOknoGlowne(&form);
        marka.ZablokujMenu();
        QVERIFY(!form.MainMenuPort->menuAction()->isEnabled());
        QVERIFY(!form.MainMenuOpcje->isEnabled());
        QVERIFY(!form.CzyZmianaStronyDozwolona());
        QVERIFY(!form.PanelStatus1->isEnabled());
        marka.OdblokujMenu();
        QVERIFY(form.MainMenuHelp->menuAction()->isEnabled());
        QVERIFY(form.CzyZmianaStronyDozwolona());
        QVERIFY(form.ButtonInfo->isEnabled());
    }

    void TheBrandNamesItsPlacesAndService() {
        FakeAplikacja app;
        Marka marka(app, "/nonexistent/");
        // Compared exactly, including the two trailing spaces.
        QCOMPARE(marka.GetNazwaSterownika(), std::string("BN 400  "));
        QCOMPARE(marka.GetNazwaMarki(), std::string("QO"));
        // Without a factory, this only fills the service texts; no service starts.
        marka.UtworzUsluguAktualizacji();
        QCOMPARE(marka.TekstyUslugi().plikWersji, std::string("SetupQoGasHalvora.txt"));
        QVERIFY(marka.TekstyUslugi().adresPobierania.find("/public/pubonline/cms/files/Programy-i-instrukcje-obslugi/") !=
                std::string::npos);
    }

    // A yes answer to the reminder opens the UstawCzas form's window, and a no leaves it closed;
    // either way, exactly one message is shown.
    void TheServiceReminderOpensTheServiceWindowOnYesOnly() {
        struct Row {
            const char* name;
            int answer;
            int opened;
        } rows[] = {{"yes opens it", platform::IDYES, 1}, {"no leaves it", platform::IDNO, 0}};
        for (const Row& row : rows) {
            testsupport::ScopedRecordingDialog dialog;
            dialog.Presenter().answer = row.answer;
            FakeAplikacja app;
            Marka marka(app, "/nonexistent/");
            DialogForma ustawCzas;
            marka.UstawForme(EForma::UstawCzas, &ustawCzas);
            int opened = 0;
            // Queued before the reminder, so it fires when events are next processed, inside any
            // loop the window runs or at processEvents below. It counts the window only if it is
            // shown, and rejects it so any modal wait ends.
            QTimer::singleShot(0, &ustawCzas.okno, [&] {
                if (!ustawCzas.okno.isVisible()) return;
                ++opened;
                ustawCzas.okno.reject();
            });
            marka.PrzypomnijOPrzegladzie();
            QCoreApplication::processEvents();
            QVERIFY2(opened == row.opened, row.name);
            QVERIFY2(dialog.Shown().size() == 1 && dialog.Shown()[0].text.rfind("820", 0) == 0, row.name);
        }
    }

    void TheUpdateServiceStartsOnTheBrandsHttpsAddressAndIsNeverDoubled() {
        FakeAplikacja app;
        int live = 0, made = 0, liveWhenMade = -1;
        std::string address;
        {
            Marka marka(app, "/nonexistent/");
            marka.UtworzUsluguAktualizacji();
            // No factory has been set yet, so no service exists.
            QVERIFY(!marka.CzyUslugaAktualizacji());
            // Each service is a shared_ptr whose deleter lowers live, so live counts the services
            // alive. liveWhenMade = 0 at the second creation shows the first service was released
            // before the next was made, and live drops to 0 once marka is gone.
            marka.UstawFabrykeUslugiAktualizacji([&](const TTekstyUslugiAktualizacji& t) -> std::shared_ptr<void> {
                liveWhenMade = live;
                address = t.adresPobierania;
                ++made;
                ++live;
                return std::shared_ptr<void>(new int(0), [&](void* p) {
                    --live;
                    delete static_cast<int*>(p);
                });
            });
            marka.UtworzUsluguAktualizacji();
            marka.UtworzUsluguAktualizacji();
            QVERIFY(marka.CzyUslugaAktualizacji());
            QCOMPARE(made, 2);
            QCOMPARE(liveWhenMade, 0);
            QCOMPARE(live, 1);
        }
        QCOMPARE(live, 0);
        QVERIFY(address.rfind("https://", 0) == 0);
        QVERIFY(address.back() == '/');
    }

    // A view set into the settings order through its member pointer is saved once per
    // ZapiszUstawienia call, until OdlaczFormy detaches the forms; after that, saving skips it.
    void AViewPlacedInTheSettingsOrderSavesUntilTheWindowsGo() {
        FakeAplikacja app;
        Marka marka(app, "/nonexistent/");
        marka.Initialize();
        UstawieniaWidoku widok;
        marka.UstawWidokUstawien(&TWidokiUstawien::wskazniki, &widok);
        marka.ZapiszUstawienia();
        QCOMPARE(widok.zapisy, 1);
        marka.OdlaczFormy();
        marka.ZapiszUstawienia();
        QCOMPARE(widok.zapisy, 1);
    }
};

QTEST_MAIN(KontrolerAplikacjiMarkiOgolnyTest)
#include "KontrolerAplikacjiMarkiOgolnyTest.moc"
