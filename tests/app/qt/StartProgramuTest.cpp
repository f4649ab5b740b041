/*
 * Qt tests of UruchomProgram driven through a TStartProgramu, whose fields set the library version
 * and program folder and whose hooks let the test look at the program while it runs. One test
 * checks that a wrong library version ends the start with a non-zero code, exactly one message and
 * no window. The other runs a full start with a temporary settings folder and the build's language
 * files, closes the main window from the after-start hook, and then reads back the settings file
 * the close wrote.
 */
#include "app/StartProgramu.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QtTest>

#include "platform/IniFile.h"
#include "platform/ProgramVersion.h"
#include "platform/qt/QtMessageBoxPresenter.h"
#include "shell/qt/FormMain.h"
#include "support/RecordingDialog.h"
#include "support/RuntimeDir.h"
#include "support/TempDir.h"

class StartProgramuTest : public QObject {
    Q_OBJECT
private slots:
    void AnotherInterfaceVersionEndsTheStartWithItsMessage() {
        struct Row {
            const char* name;
            int version;
        } rows[] = {{"version 2", 2}, {"version 4", 4}, {"none", 0}};
        for (const Row& row : rows) {
            testsupport::ScopedRecordingDialog dialog;
            TStartProgramu start;
            start.wersjaBiblioteki = row.version;
            // With a folder that does not exist, the only message shown must still be the version
            // one, as checked below.
            start.katalogProgramu = "/nonexistent/";
            bool started = false;
            start.poStarcie = [&](TProgram&) { started = true; };
            const int code = UruchomProgram(start);
            QVERIFY2(code != 0, row.name);
            QVERIFY2(!started, row.name);
            // A failed start must leave no top-level window behind.
            QVERIFY2(QApplication::topLevelWidgets().isEmpty(), row.name);
            QVERIFY2(dialog.Shown().size() == 1, row.name);
            QVERIFY2(dialog.Shown()[0].text == StartProgramu::kZlaWersja, row.name);
        }
    }

    void AStartAndACloseEndWellAndKeepTheSettings() {
        testsupport::TempDir config;
        // The program's settings then go under this temporary folder, not the user's own.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.Path()));
        // A session folder of its own: a copy of the program open in the desktop session holds
        // the single-instance lock in the session's folder.
        testsupport::RuntimeDir sesja;
        const std::string folder = config.Path() + "/QoGasHalvora II/";
        QDir().mkpath(QString::fromStdString(folder));
        // The settings file name is built from the program's file version.
        const std::string iniPath = folder + platform::NazwaPlikuUstawien(platform::GetFileVersion());
        {
            // No search over the machine's own ports in a test.
            platform::TIniFile ini(iniPath);
            ini.WriteBool("Port", "AutoSearch", false);
            ini.WriteInteger("Main", "WindowState", 0);
        }
        testsupport::ScopedRecordingDialog dialog;
        const std::string lang = ZORV_LANG_DIR;
        TStartProgramu start;
        start.wersjaBiblioteki = StartProgramu::kWymaganaWersjaBiblioteki;
        // Strips the trailing "Lang" from ZORV_LANG_DIR: for example, "/x/Lang" becomes "/x/", the
        // program folder whose Lang subfolder holds the language files.
        start.katalogProgramu = lang.substr(0, lang.size() - std::string("Lang").size());
        bool visible = false;
        std::string title;
        QString displayName;
        bool hiddenWhenPlaced = false;
        start.przedStartem = [&](TProgram& p) {
            // Everything is placed while the window is still hidden, before the settings and the model.
            hiddenWhenPlaced = p.formMain && !p.formMain->isVisible() && p.ramkaOscyloskopu;
        };
        start.poStarcie = [&](TProgram& p) {
            TFormMain& form = *p.formMain;
            visible = form.isVisible();
            title = platform::QtMessageBoxPresenter().ApplicationTitle();
            displayName = QApplication::applicationDisplayName();
            // Closing the form shortly after the start lets UruchomProgram return, so the checks
            // below can run.
            QTimer::singleShot(50, &form, [&form] { form.close(); });
        };
        QCOMPARE(UruchomProgram(start), 0);
        QVERIFY(visible);
        QVERIFY(hiddenWhenPlaced);
        QCOMPARE(title, std::string("BentuHalvora  "));
        // Set, the window system would append it to every window's caption.
        QCOMPARE(displayName, QApplication::applicationName());
        QVERIFY(dialog.Shown().empty());
        platform::TIniFile ini(iniPath);
        // The false written before the start survives the settings saved at the close.
        QCOMPARE(ini.ReadBool("Port", "AutoSearch", true), false);
        // The close writes the gas and petrol switch key both as text and as its code, 192.
        QCOMPARE(ini.ReadString("ProgramOptions", "GasPetrolSwitchKey_String", ""), std::string("` (192)"));
        QCOMPARE(ini.ReadInteger("ProgramOptions", "GasPetrolSwitchKey", 0), 192);
        QVERIFY(ini.ReadString("Main", "Language", "").find(".lng") != std::string::npos);
    }
};

// QTEST_MAIN creates the QApplication that the widgets and message boxes need.
QTEST_MAIN(StartProgramuTest)
#include "StartProgramuTest.moc"
