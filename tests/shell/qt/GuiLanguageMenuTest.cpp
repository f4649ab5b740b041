/*
 * Checks the language menu. Each case sets up a program folder with a Lang subfolder, attaches a
 * QMenu through UstawMenu and then hands over a model with SetVirtualZorv, the call that runs the
 * language check and fills the menu. FakeAplikacja counts what the menu asks of the application
 * (disconnects, pauses, hand-overs, refreshes, resumes) and holds the current language file. The
 * recording dialog captures every message, so each case reads its outcome from these records right
 * after the hand-over.
 */
#include "shell/qt/GuiLanguageMenu.h"

#include <QAction>
#include <QMenu>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "FakeAplikacja.h"
#include "support/FakeModel.h"
#include "support/RecordingDialog.h"
#include "support/TempDir.h"

namespace {

// The language menu with the controller's language answers given by the test.
class Menu : public TGuiLanguageMenu {
public:
    using TGuiLanguageMenu::TGuiLanguageMenu;
    // Set by each case between UstawMenu and the hand-over. Going by the row names, the first
    // value is the model number and the second says whether the controller is in its loader.
    TStanJezykaSterownika stan;

protected:
    // Replaces the controller query, so the menu sees the row's state without talking to a device.
    TStanJezykaSterownika Stan() const override { return stan; }
};

}  // namespace

class GuiLanguageMenuTest : public QObject {
    Q_OBJECT
private slots:
    // Only model 5 outside its loader needs Polish. When that file is missing or unusable, the
    // menu shows one message and disconnects once, and the message is already open when the
    // disconnect happens.
    void AControllerNeedingAMissingLanguageNamesItBeforeDisconnecting() {
        struct Row {
            const char* name;
            TStanJezykaSterownika stan;
            const char* polski;  // Polish.lng's bytes; null: no such file
            int disconnects;
            const char* message;  // how the message goes on after "File '<Polish.lng>'"; null: none
        } rows[] = {
            {"model 5 wants Polish, which is missing", {5, false, false}, nullptr, 1, "' not found"},
            {"model 5 wants Polish, which is damaged", {5, false, false}, "\x01\xFF\x90\x8F", 1,
             "' cannot be read or holds no texts"},
            {"model 5 wants Polish, which names no language", {5, false, false}, "1400=Uwaga\r\n", 1,
             "' cannot be read or holds no texts"},
            {"model 5 in its loader asks nothing", {5, true, false}, nullptr, 0, nullptr},
            {"another model asks nothing", {4, false, false}, nullptr, 0, nullptr},
        };
        for (const Row& row : rows) {
            testsupport::TempDir program;
            std::filesystem::create_directories(program.Path() + "/Lang");
            std::filesystem::copy_file(std::string(ZORV_LANG_DIR) + "/English.lng", program.Path() + "/Lang/English.lng");
            const std::string katalog = program.Path() + "/";
            // Written only when the row gives bytes, so a null row leaves the file absent.
            if (row.polski) std::ofstream(katalog + "Lang/Polish.lng", std::ios::binary) << row.polski;
            testsupport::ScopedRecordingDialog dialog;
            FakeAplikacja app;
            app.languageFile = katalog + "Lang/English.lng";
            int disconnectsWhileShown = -1;
            // Records the disconnect count while the message is open; a 0 there proves the user is
            // told before the connection drops.
            dialog.Presenter().whileOpen = [&] { disconnectsWhileShown = app.disconnects; };
            Menu menu(app, katalog, "0.1.0.0");
            QMenu qmenu;
            menu.UstawMenu(&qmenu);
            // Set before the hand-over because the check runs in SetVirtualZorv, and the asserts
            // below read the counters right after it.
            menu.stan = row.stan;
            menu.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
            QVERIFY2(app.disconnects == row.disconnects, row.name);
            // A file that cannot serve is never switched to: every caption would be its key.
            QVERIFY2(app.languageFile == katalog + "Lang/English.lng", row.name);
            if (!row.message) {
                QVERIFY2(dialog.Shown().empty(), row.name);
                continue;
            }
            QVERIFY2(dialog.Shown().size() == 1, row.name);
            const std::string poczatek = "File '" + katalog + "Lang/Polish.lng" + row.message;
            QVERIFY2(dialog.Shown()[0].text.find(poczatek) == 0, row.name);
            QVERIFY2(disconnectsWhileShown == 0, row.name);
        }
    }

    // Every hand-over rebuilds the menu; files of another version are told once, not each time.
    void FilesOfAnotherVersionAreToldOnce() {
        const std::string lang = ZORV_LANG_DIR;
        // Strips the trailing "Lang" from the language folder to get the program folder, e.g.
        // "/opt/z/Lang" gives "/opt/z/".
        const std::string katalog = lang.substr(0, lang.size() - std::string("Lang").size());
        testsupport::ScopedRecordingDialog dialog;
        FakeAplikacja app;
        app.languageFile = katalog + "Lang/English.lng";
        TGuiLanguageMenu menu(app, katalog, "9.9.0.0");
        QMenu qmenu;
        menu.UstawMenu(&qmenu);
        for (int i = 0; i < 3; ++i) menu.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
        QCOMPARE(dialog.Shown().size(), std::size_t{1});
    }

    void PickingALanguageSwitchesEverything() {
        const std::string lang = ZORV_LANG_DIR;
        const std::string katalog = lang.substr(0, lang.size() - std::string("Lang").size());
        FakeAplikacja app;
        app.languageFile = katalog + "Lang/English.lng";
        TGuiLanguageMenu menu(app, katalog, "0.1.0.0");
        QMenu qmenu;
        menu.UstawMenu(&qmenu);
        menu.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
        QCOMPARE(qmenu.actions().size(), 2);
        int polski = -1;
        // The index found in Pozycje is used as an index into the QMenu's actions, so the test
        // relies on both lists being in the same order.
        for (std::size_t i = 0; i < menu.Pozycje().size(); ++i)
            if (menu.Pozycje()[i].nazwa == "Polish.lng") polski = static_cast<int>(i);
        QVERIFY(polski >= 0);
        qmenu.actions()[polski]->trigger();
        QCOMPARE(app.languageFile, katalog + "Lang/Polish.lng");
        QCOMPARE(app.pauses, 1);
        QCOMPARE(app.handOvers, 1);
        QCOMPARE(app.refreshes, 1);
        // The polling paused for the switch runs again.
        QCOMPARE(app.resumes, 1);
    }
};

QTEST_MAIN(GuiLanguageMenuTest)
#include "GuiLanguageMenuTest.moc"
