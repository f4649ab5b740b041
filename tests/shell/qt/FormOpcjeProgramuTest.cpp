/*
 * Tests the program-options dialog. Its settings are loaded from and saved to a TIniFile under the
 * ProgramOptions section. A theme list tells an attached 3D view which theme resource to load, and
 * an edit captures the gas/petrol switch key as a name with a code. Gui() exposes the settings
 * logic behind the widgets: WczytajUstawienia fills the widgets from an ini, ZapiszUstawienia
 * writes them back, and UstawWidok3D attaches the view that receives LoadTheme. Key events are
 * built by hand with native key symbols, so the edit can tell left modifiers from right ones.
 */
#include "shell/qt/FormOpcjeProgramu.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>
#include <functional>
#include <string>
#include <vector>

#include "core/Lang.h"
#include "core/VirtZorvLangTranslator.h"
#include "platform/IniFile.h"
#include "support/FakeModel.h"
#include "support/TempDir.h"

namespace {

// A key press as X11 reports it: the key, the modifiers held and the key symbol.
void Nacisnij(QWidget* w, int key, Qt::KeyboardModifiers mod, quint32 symbol) {
    // The scan code and native modifiers are zero; only the native virtual key carries the symbol.
    QKeyEvent press(QEvent::KeyPress, key, mod, 0, symbol, 0);
    // sendEvent delivers the event synchronously to this widget, whatever has focus.
    QApplication::sendEvent(w, &press);
}
// The release counterpart, so the edit can learn that a held modifier has been let go.
void Pusc(QWidget* w, int key, Qt::KeyboardModifiers mod, quint32 symbol) {
    QKeyEvent release(QEvent::KeyRelease, key, mod, 0, symbol, 0);
    QApplication::sendEvent(w, &release);
}

// The 3D view as the options reach it: the themes it was told to load, in order.
class Widok3D : public TAWidokMapy3D {
public:
    // Only theme loads are recorded, in call order; the display setters are ignored.
    void LoadTheme(const std::string& zasob) override { motywy.push_back(zasob); }
    void SetShowMapCursor(bool) override {}
    void SetShowMouseCursor(bool) override {}
    void SetShowLegend(bool) override {}
    std::vector<std::string> motywy;
};

}  // namespace

class FormOpcjeProgramuTest : public QObject {
    Q_OBJECT
private slots:
    void AnEmptyIniGivesTheDefaults() {
        testsupport::TempDir dir;
        platform::TIniFile ini(dir.Path() + "/empty.ini");
        TFormOpcjeProgramu form(nullptr);
        form.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
        // The ini file was never written, so every option takes its default.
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
        // ThemeId 7 lies past the five themes, so no row is selected and Skorka is empty.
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
        // Changed through the widgets and then saved, so the ini gets the widget state rather than
        // loaded values.
        form.ListaSkorek->setCurrentRow(3);
        form.CheckBoxPokarzLegende->setChecked(false);
        form.EditKlawiszPrzelaczeniaGazBenzyna->setText("F1 (112)");
        form.Gui().ZapiszUstawienia(ini);
        // Each read's default differs from the written value, so a key that was not written fails
        // the check.
        QCOMPARE(ini.ReadInteger("ProgramOptions", "ThemeId", 0), 3);
        QCOMPARE(ini.ReadBool("ProgramOptions", "ShowLegend", true), false);
        QCOMPARE(ini.ReadString("ProgramOptions", "GasPetrolSwitchKey_String", ""), std::string("F1 (112)"));
    }

    // The theme follows the list's row however it moves, by a click or by the keys, and the ini
    // gets the theme on screen.
    void APickedThemeLoadsByClickOrKeys() {
        struct Row {
            const char* name;
            std::function<void(QListWidget*)> pick;
            std::vector<std::string> loaded;
            int saved;
        } rows[] = {
            {"arrow down", [](QListWidget* l) { QTest::keyClick(l, Qt::Key_Down); }, {"THEME_2"}, 2},
            {"arrow up, and again at the top",
             [](QListWidget* l) {
                 QTest::keyClick(l, Qt::Key_Up);
                 QTest::keyClick(l, Qt::Key_Up);
             },
             {"THEME_0"},
             0},
            {"End", [](QListWidget* l) { QTest::keyClick(l, Qt::Key_End); }, {"THEME_4"}, 4},
            {"a click on another row",
             [](QListWidget* l) {
                 QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(3)).center());
             },
             {"THEME_3"},
             3},
            {"Page Down", [](QListWidget* l) { QTest::keyClick(l, Qt::Key_PageDown); }, {"THEME_4"}, 4},
            {"a Ctrl click takes the picked row's highlight only",
             [](QListWidget* l) {
                 QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::ControlModifier,
                                   l->visualItemRect(l->item(1)).center());
             },
             {},
             1},
        };
        // Every row starts from row 1. Up twice loads THEME_0 only once, because the second press
        // at the top moves nothing. Page Down on five rows lands on the last row. The Ctrl click
        // hits the row already current, so no theme loads and 1 is saved.
        for (const Row& row : rows) {
            testsupport::TempDir dir;
            platform::TIniFile ini(dir.Path() + "/t.ini");
            ini.WriteInteger("ProgramOptions", "ThemeId", 1);
            TFormOpcjeProgramu form(nullptr);
            form.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
            form.Gui().WczytajUstawienia(ini);
            auto widok = std::make_shared<Widok3D>();
            form.Gui().UstawWidok3D(widok);
            form.show();
            // Cleared after showing, so only loads caused by the new model and the row's action
            // are counted.
            widok->motywy.clear();
            // A new model refills the list and keeps its theme: nothing to load.
            form.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
            QVERIFY2(widok->motywy.empty(), row.name);
            QCOMPARE(form.ListaSkorek->currentRow(), 1);

            row.pick(form.ListaSkorek);
            QVERIFY2(widok->motywy == row.loaded, row.name);
            form.Gui().ZapiszUstawienia(ini);
            // -9 is the default here, so a missing key cannot pass for any row.
            QVERIFY2(ini.ReadInteger("ProgramOptions", "ThemeId", -9) == row.saved, row.name);
        }
    }

    // With the program's own language files each row names the look it loads: 0 classic, 1
    // classic with grid, 2 classic grey, 3 black, 4 very black.
    void EachRowNamesTheLookItLoadsInBothLanguages() {
        const struct Row {
            const char* motyw;
            const char* english;
            const char* polish;
        } rows[] = {
            {"THEME_0", "Classic", "Klasyczny"},
            {"THEME_1", "Classic with grid", "Klasyczny z siatką"},
            {"THEME_2", "Classic grey", "Klasyczny szary"},
            {"THEME_3", "Black", "Czarny"},
            {"THEME_4", "Very black", "Bardzo czarny"},
        };
        // Each language file is installed as the global translator for one pass, and the previous
        // translator is restored at the end of that pass.
        for (const char* plik : {"English.lng", "Polish.lng"}) {
            TVirtZorvLangTranslator teksty(std::string(ZORV_LANG_DIR) + "/" + plik);
            // SetLangTranslator returns the translator it replaces, which is kept so it can be put
            // back.
            const TLangTranslator poprzedni =
                SetLangTranslator([&](const std::string& k) { return teksty.Translate(k); });
            TFormOpcjeProgramu form(nullptr);
            form.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
            auto widok = std::make_shared<Widok3D>();
            form.Gui().UstawWidok3D(widok);
            QCOMPARE(form.ListaSkorek->count(), 5);
            for (int i = 0; i < 5; ++i) {
                const Row& row = rows[i];
                const QString nazwa = QString::fromUtf8(std::string(plik) == "English.lng" ? row.english : row.polish);
                QVERIFY2(form.ListaSkorek->item(i)->text() == nazwa,
                         qPrintable(QString(plik) + ": " + form.ListaSkorek->item(i)->text() + " for " + nazwa));
                widok->motywy.clear();
                // Each row, selected in turn, must load exactly its own theme, with one call.
                form.ListaSkorek->setCurrentRow(i);
                QVERIFY2(widok->motywy == std::vector<std::string>{row.motyw}, qPrintable(nazwa));
            }
            // Restored here, since the form built under this translator is destroyed at the end of
            // the pass.
            SetLangTranslator(poprzedni);
        }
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
        // A fresh form per row, so a modifier held in one row does not carry over. The edit
        // prefers the held modifier's side-specific code over the letter, takes a Ctrl with native
        // symbol 0 as left, and drops a modifier once its release arrives.
        for (const Row& row : rows) {
            TFormOpcjeProgramu form(nullptr);
            form.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
            // Keys go straight to the edit; the text checked afterwards is what it captured.
            row.keys(form.EditKlawiszPrzelaczeniaGazBenzyna);
            QVERIFY2(form.EditKlawiszPrzelaczeniaGazBenzyna->text() == row.text,
                     qPrintable(QString(row.name) + ": " + form.EditKlawiszPrzelaczeniaGazBenzyna->text()));
        }
    }

    // Enter in the key edit presses OK, which closes the window, and leaves the key as it was.
    void EnterInTheKeyEditPressesOkAndIsNeverTheKey() {
        const struct Row {
            const char* name;
            int key;
            Qt::KeyboardModifiers mod;
            quint32 symbol;
        } rows[] = {
            {"Return", Qt::Key_Return, Qt::NoModifier, 0xff0d},
            {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 0xff8d},
        };
        for (const Row& row : rows) {
            TFormOpcjeProgramu form(nullptr);
            form.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
            // A known key is set first, so a captured Enter would show as a change.
            form.EditKlawiszPrzelaczeniaGazBenzyna->setText("F7 (118)");
            // Shown, so that OK closing the dialog can be seen as the window going hidden.
            form.show();
            Nacisnij(form.EditKlawiszPrzelaczeniaGazBenzyna, row.key, row.mod, row.symbol);
            QVERIFY2(!form.isVisible(), row.name);
            QVERIFY2(form.EditKlawiszPrzelaczeniaGazBenzyna->text() == "F7 (118)",
                     qPrintable(QString(row.name) + ": " + form.EditKlawiszPrzelaczeniaGazBenzyna->text()));
        }
    }
};

QTEST_MAIN(FormOpcjeProgramuTest)
#include "FormOpcjeProgramuTest.moc"
