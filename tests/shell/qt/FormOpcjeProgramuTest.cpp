#include "shell/qt/FormOpcjeProgramu.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

#include "platform/IniFile.h"
#include "support/FakeModel.h"
#include "support/TempDir.h"

namespace {

// A key press as X11 reports it: the key, the modifiers held and the key symbol.
void Nacisnij(QWidget* w, int key, Qt::KeyboardModifiers mod, quint32 symbol) {
    QKeyEvent press(QEvent::KeyPress, key, mod, 0, symbol, 0);
    QApplication::sendEvent(w, &press);
}
void Pusc(QWidget* w, int key, Qt::KeyboardModifiers mod, quint32 symbol) {
    QKeyEvent release(QEvent::KeyRelease, key, mod, 0, symbol, 0);
    QApplication::sendEvent(w, &release);
}

}  // namespace

class FormOpcjeProgramuTest : public QObject {
    Q_OBJECT
private slots:
    void AnEmptyIniGivesTheDefaults() {
        testsupport::TempDir dir;
        platform::TIniFile ini(dir.Path() + "/empty.ini");
        TFormOpcjeProgramu form(nullptr);
        form.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
        form.Gui().WczytajUstawienia(ini);
        QCOMPARE(form.ListaSkorek->currentRow(), 0);
        QCOMPARE(form.Gui().Skorka(), std::string("THEME_0"));
        QVERIFY(!form.CheckBoxPozycjaNadKursoremMapy->isChecked());
        QVERIFY(form.CheckBoxPozycjaPodKursoremMyszki->isChecked());
        QVERIFY(form.CheckBoxPokarzLegende->isChecked());
        QCOMPARE(form.EditKlawiszPrzelaczeniaGazBenzyna->text(), QString("` (192)"));
    }

    void ThemeIdsOutsideTheListSelectNone() {
        testsupport::TempDir dir;
        platform::TIniFile ini(dir.Path() + "/t.ini");
        ini.WriteInteger("ProgramOptions", "ThemeId", 7);
        TFormOpcjeProgramu form(nullptr);
        form.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
        form.Gui().WczytajUstawienia(ini);
        QCOMPARE(form.ListaSkorek->currentRow(), -1);
        QCOMPARE(form.Gui().Skorka(), std::string());
    }

    void TheOptionsGoBackToTheIni() {
        testsupport::TempDir dir;
        platform::TIniFile ini(dir.Path() + "/o.ini");
        TFormOpcjeProgramu form(nullptr);
        form.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
        form.ListaSkorek->setCurrentRow(3);
        form.CheckBoxPokarzLegende->setChecked(false);
        form.EditKlawiszPrzelaczeniaGazBenzyna->setText("F1 (112)");
        form.Gui().ZapiszUstawienia(ini);
        QCOMPARE(ini.ReadInteger("ProgramOptions", "ThemeId", 0), 3);
        QCOMPARE(ini.ReadBool("ProgramOptions", "ShowLegend", true), false);
        QCOMPARE(ini.ReadString("ProgramOptions", "GasPetrolSwitchKey_String", ""), std::string("F1 (112)"));
    }

    void TheSwitchKeyTakesTheSideOfTheModifierHeld() {
        struct Row {
            const char* name;
            std::function<void(QWidget*)> keys;
            QString text;
        } rows[] = {
            {"the key with code 192", [](QWidget* e) { Nacisnij(e, Qt::Key_QuoteLeft, Qt::NoModifier, 0x60); },
             "` (192)"},
            {"right Ctrl held while a key goes down",
             [](QWidget* e) {
                 Nacisnij(e, Qt::Key_Control, Qt::ControlModifier, 0xffe4);
                 Nacisnij(e, Qt::Key_A, Qt::ControlModifier, 0x61);
             },
             "Control (163)"},
            {"left Shift alone", [](QWidget* e) { Nacisnij(e, Qt::Key_Shift, Qt::ShiftModifier, 0xffe1); },
             "Shift (160)"},
            {"Ctrl of no told side counts as left", [](QWidget* e) { Nacisnij(e, Qt::Key_B, Qt::ControlModifier, 0); },
             "Control (162)"},
            {"right Ctrl let go: the letter alone",
             [](QWidget* e) {
                 Nacisnij(e, Qt::Key_Control, Qt::ControlModifier, 0xffe4);
                 Pusc(e, Qt::Key_Control, Qt::NoModifier, 0xffe4);
                 Nacisnij(e, Qt::Key_A, Qt::NoModifier, 0x61);
             },
             "A (65)"},
        };
        for (const Row& row : rows) {
            TFormOpcjeProgramu form(nullptr);
            form.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
            row.keys(form.EditKlawiszPrzelaczeniaGazBenzyna);
            QVERIFY2(form.EditKlawiszPrzelaczeniaGazBenzyna->text() == row.text,
                     qPrintable(QString(row.name) + ": " + form.EditKlawiszPrzelaczeniaGazBenzyna->text()));
        }
    }
};

QTEST_MAIN(FormOpcjeProgramuTest)
#include "FormOpcjeProgramuTest.moc"
