// The pack's controls that write values, driven as a user drives them (keys, clicks, a pick
// from the list), against a model of real parameters.
#include <QAbstractItemView>
#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QStyleOptionComboBox>
#include <QtTest>
#include <functional>
#include <string>
#include <vector>

#include "controls/qt/KodyKlawiszy.h"
#include "controls/qt/LiczbyProgramu.h"
#include "controls/qt/QOVirtualZorvSource.h"
#include "controls/qt/QOZorvCheckBox.h"
#include "controls/qt/QOZorvComboBox_2wer.h"
#include "controls/qt/QOZorvImageSwitch.h"
#include "controls/qt/QOZorvRXSpinEdit.h"
#include "core/VZPar_template1ByteParam.h"
#include "core/VirtZorvLangTranslator.h"
#include "core/VirtualZorvParamWithString.h"
#include "support/FakeModel.h"
#include "support/PrzywrocenieOkna.h"
#include "support/RecordingPacket.h"

namespace {

// Runs the parameter through one cycle, begin then decode. The tests call it after SetValue and
// read the held value afterwards rather than trusting the value they set, so a redraw shows what
// the parameter really holds.
void Cykl(TVirtualZorvScalarParam& param) {
    param.BeginCycle();
    param.Decode();
}

// A one-byte value with display texts, as the generation models make their value lists.
class ParamZTekstami : public TVirtualZorvParamWithString, public TVZPar_template1ByteParam {
public:
    // The string base takes the translator, and the byte base takes the packet with the range
    // 0..100 and a step of 1. The display texts are added later with AddLiteralText, as
    // initTestCase does for "off" and "on".
    ParamZTekstami(TAVirtualZorvTransmissionPacket* packet, TVirtZorvLangTranslator* translator)
        : TVirtualZorvParamWithString(translator), TVZPar_template1ByteParam(packet, 0, 100, 1) {}
};

// A 4x4 pixmap of one colour. Two pixmaps made from the same colour give equal images, so the
// switch tests can compare the control's pixmap against a fresh Obraz of the colour they expect.
QPixmap Obraz(Qt::GlobalColor colour) {
    QPixmap pixmap(4, 4);
    pixmap.fill(colour);
    return pixmap;
}

}  // namespace

// Members are built in the order they are declared. So packet_ exists before the parameters that
// take its address, modelLang_ before texts_, and form_ before source_ and every control parented
// to it; moving a member above what it points at would hand it a pointer to an unbuilt object.
class WritingControlsTest : public QObject {
    Q_OBJECT

    testsupport::RecordingPacket packet_;
    // Parameter number 1 in the model. The spin rows show its range, 0..100 with a step of 1: Home
    // writes 0, End writes 100, and Down from 50 writes 49.
    TVZPar_template1ByteParam byte_{&packet_, 0, 100, 1};
    TVirtZorvLangTranslator modelLang_{""};
    // Parameter number 2, the only one with texts in the shared model: "off" is 0 and "on" is 1.
    ParamZTekstami texts_{&packet_, &modelLang_};
    // Maps parameter numbers to parameters. Tests that Put a local parameter under 3 or 4 erase it
    // before returning, because the pointer would outlive the parameter.
    testsupport::FakeModel model_;
    QWidget form_;
    // The controls made by Bound reach the model only through this source. Each test calls
    // Initialize after binding, so the new control takes its parameter.
    TQOVirtualZorvSource source_{&form_};

    // Makes a control parented to form_ and binds it to the shared source and then to a parameter
    // number. The test still deletes it, so the next test starts without it.
    template <class T>
    T* Bound(int number) {
        auto* control = new T(&form_);
        control->SetVirtualZorvSource(&source_);
        control->SetParameterNumber(number);
        return control;
    }

private slots:
    // The texts are added to texts_ after it is put in the model, and the source is given the
    // model last. Each test's Initialize then sees both parameters and the two texts.
    void initTestCase() {
        model_.Put(1, &byte_);
        model_.Put(2, &texts_);
        texts_.AddLiteralText("off", 0);
        texts_.AddLiteralText("on", 1);
        source_.SetVirtualZorv(&model_);
    }

    // Each row sets the parameter, redraws so the edit shows the start value, sets how steps are
    // taken, and presses one key. Both the parameter and the edit must then hold the written
    // value. For example, PageUp from 50 with a page increment of 10.7, stepping by the parameter,
    // writes 60.
    void spinEditKeys() {
        auto* edit = Bound<TQOZorvRXSpinEdit>(1);
        source_.Initialize();
        struct Row {
            const char* name;
            double start;
            bool byZorv;
            double pageIncrement;
            Qt::Key key;
            double written;
        } rows[] = {
            {"HomeWritesTheMinimum", 50, false, 10, Qt::Key_Home, 0},
            {"EndWritesTheMaximum", 50, false, 10, Qt::Key_End, 100},
            {"PageUpStepsTenTimesFor10_7", 50, true, 10.7, Qt::Key_PageUp, 60},
            {"PageDownByIncrementTimesPageIncrement", 50, false, 10, Qt::Key_PageDown, 40},
            {"UpArrowAfterTheBoxStepped", 50, false, 10, Qt::Key_Up, 51},
            {"DownArrowByTheParametersStep", 50, true, 10, Qt::Key_Down, 49},
        };
        for (const Row& row : rows) {
            // The edit is redrawn from the parameter before the key is pressed, so the key acts on
            // the row's start value and not on the previous row's result.
            byte_.SetValue(row.start);
            edit->Przerysuj();
            edit->SetIncrementByZorv(row.byZorv);
            edit->SetPageUpDownIncrement(row.pageIncrement);
            QTest::keyClick(edit, row.key);
            QVERIFY2(byte_.GetValue() == row.written, row.name);
            QVERIFY2(edit->value() == row.written, row.name);
        }

        edit->setValue(42);  // as typed
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(byte_.GetValue(), 42.0);

        // With the minimum equal to the maximum (5 and 5), the redraw of 80 is expected to show
        // 80. Equal limits do not clamp.
        edit->SetMinValue(5);
        edit->SetMaxValue(5);
        byte_.SetValue(80);
        edit->Przerysuj();
        QCOMPARE(edit->value(), 80.0);  // equal limits: unclamped
        delete edit;
    }

    // A number typed and left without Enter is not the parameter's: once the focus leaves the
    // edit, by Tab, Shift+Tab or a click elsewhere, the edit shows what the parameter holds
    // again and nothing is sent; Enter writes the typed number, which then stays. The kinds of
    // edit: a whole number, one of two decimals, one limited below the parameter's value, one
    // given a number past its range.
    void typedNumberLeftWithoutEnter() {
        // A signed one-byte parameter with the range -10..10 and a step of 0.1, lent to the model
        // as number 3 for this test only.
        TVZPar_template1ByteZnakParam decimal(&packet_, -10, 10, 0.1);
        model_.Put(3, &decimal);
        // The program's comma, before the window: a widget keeps the locale it was made with.
        UstawLiczbyProgramu();
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        // A source owned by this window and bound to the same model. It shares the packet, so
        // packet_.sends counts what any edit sends.
        TQOVirtualZorvSource source(&window);
        // The field that a click moves the focus to, for the third way of leaving.
        auto* elsewhere = new QLineEdit(&window);
        layout->addWidget(elsewhere);
        struct Kind {
            const char* name;
            int number;
            TVirtualZorvScalarParam* param;
            int decimals;
            double min, max;
            double held;
            const char* shown;  // the held value, as the edit shows it
            const char* typed;
            double written;  // by Enter
        } kinds[] = {
            {"a whole number", 1, &byte_, 0, 0, 0, 95, "95", "80", 80},
            {"two decimals", 3, &decimal, 2, 0, 0, 1.2, "1,20", "2.5", 2.5},
            {"limited below the value held", 1, &byte_, 0, 10, 60, 95, "60", "20", 20},
            {"typed past its range", 1, &byte_, 0, 10, 60, 30, "30", "99", 60},
        };
        struct Leave {
            const char* name;
            std::function<void(QWidget* edit)> leave;
        } leaves[] = {
            {"Tab", [](QWidget* e) { QTest::keyClick(e, Qt::Key_Tab); }},
            {"Shift+Tab", [](QWidget* e) { QTest::keyClick(e, Qt::Key_Backtab, Qt::ShiftModifier); }},
            {"a click elsewhere", [elsewhere](QWidget*) { QTest::mouseClick(elsewhere, Qt::LeftButton); }},
        };
        source.SetVirtualZorv(&model_);
        // Each kind gets a fresh edit, set up with its decimals and limits before it is bound, and
        // deleted after its rows. In "limited below the value held", 95 is shown as "60" because
        // the edit's maximum is below it.
        for (const Kind& kind : kinds) {
            auto* edit = new TQOZorvRXSpinEdit(&window);
            layout->addWidget(edit);
            edit->setDecimals(kind.decimals);
            edit->SetMinValue(kind.min);
            edit->SetMaxValue(kind.max);
            edit->SetVirtualZorvSource(&source);
            edit->SetParameterNumber(kind.number);
            edit->show();
            window.show();
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            double held = 0;
            // Resets the parameter to the held value, cycles it and reads back what it holds. It
            // then redraws the edit and focuses it; selectAll makes the typed characters replace
            // the shown number instead of adding to it.
            auto type = [&] {
                kind.param->SetValue(kind.held);
                Cykl(*kind.param);
                held = kind.param->GetValue();
                edit->Przerysuj();
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, kind.typed);
            };
            for (const Leave& leave : leaves) {
                const QByteArray name = QByteArray(kind.name) + ", left by " + leave.name;
                type();
                // Sends are counted after the typing, so the check compares only what leaving the
                // edit causes.
                const int sends = packet_.sends;
                QVERIFY2(QApplication::focusWidget() == edit, name);
                leave.leave(edit);
                QVERIFY2(QApplication::focusWidget() != edit, name);
                QVERIFY2(edit->text() == kind.shown, name + ": shows " + edit->text().toUtf8());
                QVERIFY2(kind.param->GetValue() == held, name);
                QVERIFY2(packet_.sends == sends, name + ": nothing is sent");
            }
            // Enter must write the typed number, limited where needed: "99" in 10..60 writes 60.
            // Leaving by Tab afterwards must not bring the old text back.
            const QByteArray name = QByteArray(kind.name) + ", Enter";
            type();
            QTest::keyClick(edit, Qt::Key_Return);
            QVERIFY2(qFuzzyCompare(kind.param->GetValue(), kind.written), name);
            const QString shown = edit->text();
            QTest::keyClick(edit, Qt::Key_Tab);
            QVERIFY2(edit->text() == shown, name + ": the number written stays");
            QVERIFY2(qFuzzyCompare(kind.param->GetValue(), kind.written), name);
            delete edit;
        }
        // The program's number format is set back to a dot, so later tests see the usual
        // separator. Number 3 is erased because `decimal` is destroyed when the test returns.
        UstawLiczbyProgramu('.');
        model_.params.erase(3);
    }

    // A number typed and never written stays focused in a window closed by Escape or its close
    // box; shown again by the program, the window's edit shows what the parameter holds and
    // nothing was sent. A restore after a minimise is no new showing: the typing is kept.
    void typedNumberInAWindowShownAgain() {
        // Each row builds its own dialog with a field before the edit. The edit takes parameter 1,
        // held at 0. "7" is typed over the shown number and never entered, then the row takes the
        // window away and back. "0,00" means the edit shows the held 0 again; "7,00" means the
        // typing was kept.
        UstawLiczbyProgramu();
        struct Row {
            const char* name;
            std::function<bool(QDialog& window, QWidget* edit)> awayAndBack;  // false: not done
            const char* shown;
        } rows[] = {
            {"closed by Escape",
             [](QDialog& w, QWidget* e) {
                 // Escape on a focused edit reaches the dialog, which hides. The lambda records
                 // whether the window was gone before showing it again.
                 QTest::keyClick(e, Qt::Key_Escape);
                 const bool closed = !w.isVisible();
                 w.show();
                 return closed;
             },
             "0,00"},
            {"closed by its close box",
             [](QDialog& w, QWidget*) {
                 // close() returns whether the window accepted closing. A false result fails the
                 // row as "not done" rather than checking the edit.
                 const bool closed = w.close();
                 w.show();
                 return closed;
             },
             "0,00"},
            // The box tidies the text as the window goes; the number stays.
            {"minimised and restored", [](QDialog& w, QWidget*) { return testsupport::MinimalizujIPrzywroc(w) > 0; },
             "7,00"},
        };
        for (const Row& row : rows) {
            QDialog window;
            auto* layout = new QHBoxLayout(&window);
            TQOVirtualZorvSource source(&window);
            source.SetVirtualZorv(&model_);
            layout->addWidget(new QLineEdit(&window));
            auto* edit = new TQOZorvRXSpinEdit(&window);
            layout->addWidget(edit);
            edit->SetMinValue(-25);
            edit->SetMaxValue(25);
            edit->SetVirtualZorvSource(&source);
            edit->SetParameterNumber(1);
            byte_.SetValue(0);
            Cykl(byte_);
            edit->Przerysuj();
            window.show();
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, "7");
            // Sends counted before the window goes, so closing and showing again must send nothing
            // for the typed 7.
            const int sends = packet_.sends;
            QVERIFY2(row.awayAndBack(window, edit), row.name);
            QVERIFY2(edit->text() == row.shown, QByteArray(row.name) + ": shows " + edit->text().toUtf8());
            QVERIFY2(byte_.GetValue() == 0, row.name);
            QVERIFY2(packet_.sends == sends, QByteArray(row.name) + ": nothing is sent");
        }
        UstawLiczbyProgramu('.');
    }

    // Every keystroke of a number typed past the edit's range stays in the edit, and Enter
    // writes the number limited to the range; one within it is written as typed. A leading
    // digit of a longer number alone must not be what is written (9 for 99).
    void typedPastTheRangeIsLimited() {
        // Two local parameters lent to the model: number 3 is signed with -100..100 and a step of
        // 1, and number 4 has -10..10 and a step of 0.1. Both are erased at the end, before they
        // go out of scope.
        TVZPar_template1ByteZnakParam signed_(&packet_, -100, 100, 1);
        TVZPar_template1ByteZnakParam decimal(&packet_, -10, 10, 0.1);
        model_.Put(3, &signed_);
        model_.Put(4, &decimal);
        UstawLiczbyProgramu();
        QWidget window;
        TQOVirtualZorvSource source(&window);
        source.SetVirtualZorv(&model_);
        struct Row {
            int number;
            int decimals;
            double min, max;
            const char* typed;
            double written;
            const char* shown;  // after Enter
        } rows[] = {
            {3, 0, -25, 25, "99", 25, "25"},
            {3, 0, -25, 25, "-40", -25, "-25"},
            {3, 0, -25, 25, "30", 25, "25"},
            {3, 0, -25, 25, "250", 25, "25"},
            {3, 0, -25, 25, "9", 9, "9"},
            {3, 0, -25, 25, "-25", -25, "-25"},
            {3, 0, -25, 25, "-7", -7, "-7"},
            {3, 0, 10, 60, "5", 10, "10"},    // short of the range, as though more were to come
            {3, 0, 10, 60, "-5", 10, "10"},   // a sign the range has no room for
            {3, 0, 10, 60, "75", 60, "60"},
            {3, 0, -60, -10, "5", -10, "-10"},
            {4, 1, -2.5, 2.5, "7,5", 2.5, "2,5"},
            {4, 1, -2.5, 2.5, "-3.1", -2.5, "-2,5"},
            {4, 1, -2.5, 2.5, "1,25", 1.2, "1,2"},  // a decimal too many is still refused
        };
        for (const Row& row : rows) {
            const QByteArray name = QByteArray(row.typed) + " in " + QByteArray::number(row.min) + ".." +
                                    QByteArray::number(row.max);
            auto* edit = new TQOZorvRXSpinEdit(&window);
            edit->setDecimals(row.decimals);
            edit->SetMinValue(row.min);
            edit->SetMaxValue(row.max);
            edit->SetVirtualZorvSource(&source);
            edit->SetParameterNumber(row.number);
            auto* param = row.number == 3 ? &signed_ : &decimal;
            // Each row starts from the middle of its range, for example 35 for 10..60 and 0 for
            // -25..25. Then the typed number, not the start value, decides what Enter writes.
            param->SetValue((row.min + row.max) / 2);
            Cykl(*param);
            edit->Przerysuj();
            edit->selectAll();
            // Every keystroke goes to the edit. "99" in -25..25 must write 25, not the 9 that the
            // first keystroke alone would make.
            QTest::keyClicks(edit, row.typed);
            QTest::keyClick(edit, Qt::Key_Return);
            // qFuzzyCompare cannot match a value against zero, so both sides are shifted by 100. A
            // written -25 becomes 75 on each side.
            QVERIFY2(qFuzzyCompare(param->GetValue() + 100, row.written + 100),
                     name + ": wrote " + QByteArray::number(param->GetValue()));
            QVERIFY2(edit->text() == row.shown, name + ": shows " + edit->text().toUtf8());
            delete edit;
        }
        UstawLiczbyProgramu('.');
        model_.params.erase(3);
        model_.params.erase(4);
    }

    // The value-set hook allows the write unless veto is set, and the click hook counts clicks.
    // All three rows click, including the vetoed one, so the count ends at 3.
    void checkBox() {
        auto* box = Bound<TQOZorvCheckBox>(1);
        source_.Initialize();
        bool veto = false;
        int hooks = 0;
        box->Regula().vzOnValueSet = [&](bool& allow, double&) { allow = !veto; };
        box->Regula().OnClickVZ = [&] { ++hooks; };
        struct Row {
            const char* name;
            double start;
            bool markBefore;
            bool veto;
            double after;
            bool markAfter;
        } rows[] = {
            {"ClickChecksAndWrites", 0, false, false, 1, true},
            {"ClickUnchecksAndWrites", 1, true, false, 0, false},
            {"VetoKeepsTheParameterAndTheMark", 0, false, true, 0, false},
        };
        // A vetoed click must leave both the parameter at 0 and the box unchecked.
        for (const Row& row : rows) {
            byte_.SetValue(row.start);
            box->Przerysuj();
            QVERIFY2(box->isChecked() == row.markBefore, row.name);
            veto = row.veto;
            box->click();
            QVERIFY2(byte_.GetValue() == row.after, row.name);
            QVERIFY2(box->isChecked() == row.markAfter, row.name);
        }
        QCOMPARE(hooks, 3);

        // The parameter holds 2, neither 0 nor 1, so the redraw must leave whatever mark the box
        // already had.
        for (bool mark : {true, false}) {  // a value at neither keeps the mark
            box->setChecked(mark);
            byte_.SetValue(2);
            box->Przerysuj();
            QCOMPARE(box->isChecked(), mark);
        }
        delete box;
    }

    // A radio button bound to number 1 starts with both its checked and unchecked values at 0. A
    // held 0 then counts as unchecked, and a held 5 leaves the mark as it was.
    void radioButton() {
        auto* radio = Bound<TQOZorvRadioButton>(1);
        source_.Initialize();
        QCOMPARE(radio->Regula().vzCheckedValue, 0.0);
        QCOMPARE(radio->Regula().vzUnCheckedValue, 0.0);
        radio->setChecked(true);
        byte_.SetValue(0);
        radio->Przerysuj();
        QVERIFY(!radio->isChecked());  // both values 0: unchecked
        byte_.SetValue(5);
        radio->setChecked(true);
        radio->Przerysuj();
        QVERIFY(radio->isChecked());  // neither: kept

        radio->SetOnValue(3);
        const int sends = packet_.sends;
        // The button is already checked, so the click writes nothing: no send, and the value stays
        // 5.
        radio->click();  // already checked: no click
        QCOMPARE(packet_.sends, sends);
        QCOMPARE(byte_.GetValue(), 5.0);
        // With 0 as the on value and 9 as the off value, a held 9 unchecks it and a click writes
        // 0.
        radio->SetOnValue(0);
        radio->SetOffValue(9);
        byte_.SetValue(9);
        radio->Przerysuj();
        QVERIFY(!radio->isChecked());
        radio->click();
        QCOMPARE(byte_.GetValue(), 0.0);
        delete radio;
    }

    // Disabling this box unchecks it and writes 0. Enabling it checks it again and writes 1 back.
    void changedCheckBoxFollowsEnabled() {
        auto* box = Bound<TZmienionyCheckBox>(1);
        source_.Initialize();
        byte_.SetValue(1);
        box->Przerysuj();
        QVERIFY(box->isChecked());
        box->SetEnabled(false);
        QVERIFY(!box->isChecked());
        QCOMPARE(byte_.GetValue(), 0.0);
        box->SetEnabled(true);
        QVERIFY(box->isChecked());
        QCOMPARE(byte_.GetValue(), 1.0);
        delete box;
    }

    // After Initialize, the list holds the parameter's two texts in value order with nothing
    // selected, and the refresh hook has run once. Each row cycles texts_ and then processes the
    // source, which moves the selection; an unlisted 5 keeps the last item picked.
    void comboBox() {
        auto* combo = Bound<TQOZorvComboBox_2wer>(2);
        int refreshes = 0;
        combo->Regula().vzOnValuesRefresh = [&] { ++refreshes; };
        source_.Initialize();
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QString("off"));
        QCOMPARE(combo->itemText(1), QString("on"));
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(refreshes, 1);

        struct Row {
            const char* name;
            double value;
            int selected;
        } rows[] = {{"OneSelectsOn", 1, 1}, {"ZeroSelectsOff", 0, 0}, {"UnlistedKeepsTheSelection", 5, 0}};
        for (const Row& row : rows) {
            texts_.SetValue(row.value);
            Cykl(texts_);
            source_.Process();
            QVERIFY2(combo->currentIndex() == row.selected, row.name);
        }

        texts_.SetValue(0);
        combo->Przerysuj();
        // Down from "off" picks "on" and writes 1. Then a hook that refuses every write makes Up
        // leave the parameter at 1, and the list returns to item 1.
        QTest::keyClick(combo, Qt::Key_Down);  // the user picks "on"
        QCOMPARE(texts_.GetValue(), 1.0);
        combo->Regula().vzOnValueSet = [](bool& allow, double&) { allow = false; };
        QTest::keyClick(combo, Qt::Key_Up);  // vetoed: back to the parameter's item
        QCOMPARE(texts_.GetValue(), 1.0);
        QCOMPARE(combo->currentIndex(), 1);
        delete combo;
    }

    // Parameter 1 has no texts, so the two items added by hand stay. Picking one writes nothing:
    // the parameter keeps its 7.
    void comboBoxWithoutTexts() {
        auto* combo = new TQOZorvComboBox_2wer(&form_);
        combo->addItems({"a", "b"});
        combo->SetVirtualZorvSource(&source_);
        combo->SetParameterNumber(1);  // a number without texts
        source_.Initialize();
        QCOMPARE(combo->count(), 2);
        byte_.SetValue(7);
        QTest::keyClick(combo, Qt::Key_Down);  // an item without a value writes nothing
        QCOMPARE(byte_.GetValue(), 7.0);
        delete combo;
    }

    // The drop-down view gets the widest item's text advance plus 10 as its minimum width.
    // GetItemHt follows the item's own font: the height of a font three times bigger, plus 2.
    void comboBoxMeasures() {
        TQOZorvComboBox_2wer combo;
        combo.addItems({"short", "a longer text"});
        const QFontMetrics metrics(combo.font());
        combo.MakeWideDropDown();
        QCOMPARE(combo.view()->minimumWidth(), metrics.horizontalAdvance("a longer text") + 10);
        QFont big = combo.font();
        big.setPointSize(big.pointSize() * 3);
        combo.setItemData(1, big, Qt::FontRole);
        QCOMPARE(combo.GetItemHt(), QFontMetrics(big).height() + 2);
    }

    // Placed narrower than its items, given a form's width or not, and after its font grew, the
    // closed list shows each item whole; a form's wider width stays as it is.
    void comboBoxShowsEachItemWhole() {
        // A local parameter with a long text lent as number 3 and erased at the end. Each row
        // makes a 60 px combo, optionally given a form width, and grows its font as the row asks.
        // Every item's text must then fit the edit field with 2 px to spare, and a form width
        // above 300 (600 here) must stay unchanged.
        ParamZTekstami dlugie{&packet_, &modelLang_};
        dlugie.AddLiteralText("off", 0);
        dlugie.AddLiteralText("Narrowband, other range of the probe", 1);
        model_.Put(3, &dlugie);
        struct Row {
            const char* name;
            int formWidth;  // 0: placed by its geometry only
            double fontScale;
        } rows[] = {{"Placed", 0, 1}, {"FormWidth", 60, 1}, {"WideForm", 600, 1}, {"BiggerFont", 60, 2}};
        for (const Row& row : rows) {
            auto* combo = new TQOZorvComboBox_2wer(&form_);
            combo->setGeometry(0, 0, 60, 24);
            if (row.formWidth) combo->SetWidth(row.formWidth);
            combo->SetVirtualZorvSource(&source_);
            combo->SetParameterNumber(3);
            QFont font = combo->font();
            font.setPointSizeF(font.pointSizeF() * row.fontScale);
            combo->setFont(font);
            QStyleOptionComboBox options;
            options.initFrom(combo);
            const QRect field =
                combo->style()->subControlRect(QStyle::CC_ComboBox, &options, QStyle::SC_ComboBoxEditField, combo);
            for (int i = 0; i < combo->count(); ++i)
                QVERIFY2(field.width() - 2 >= combo->fontMetrics().horizontalAdvance(combo->itemText(i)), row.name);
            if (row.formWidth > 300) QVERIFY2(combo->width() == row.formWidth, row.name);
            delete combo;
        }
        model_.params.erase(3);
    }

    // A click writes value 2 when the parameter holds value 1, and value 1 when it holds value 2.
    // For any other held value, such as 5, nothing is written. The click goes by the parameter's
    // current value, since the rows set it without a redraw. Afterwards a held 1 shows the second
    // picture.
    void imageSwitch() {
        auto* image = Bound<TQOZorvImageSwitch>(1);
        image->resize(10, 10);
        image->SetValue1(0);
        image->SetValue2(1);
        image->SetValue1Picture(Obraz(Qt::red));
        image->SetValue2Picture(Obraz(Qt::blue));
        source_.Initialize();
        struct Row {
            const char* name;
            double start;
            double after;
        } rows[] = {{"AtValue1WritesValue2", 0, 1}, {"AtValue2WritesValue1", 1, 0}, {"AtNeitherWritesNothing", 5, 5}};
        for (const Row& row : rows) {
            byte_.SetValue(row.start);
            QTest::mouseClick(image, Qt::LeftButton);
            QVERIFY2(byte_.GetValue() == row.after, row.name);
        }
        byte_.SetValue(1);
        image->Przerysuj();
        QCOMPARE(image->pixmap().toImage(), Obraz(Qt::blue).toImage());
        delete image;
    }

    // A click writes the switch's value when SetValueOnClick is on. The row's hook may change the
    // value being written, and that change stays as the switch's value (vzValue 7) for later
    // clicks. With writing off, the parameter keeps 50. After the rows, a held 7 equals the kept
    // value and shows the red picture, and 8 shows the blue one.
    void imageSetSwitch() {
        auto* image = Bound<TQOZorvImageSetSwitch>(1);
        image->resize(10, 10);
        image->SetPictureWhenEqualValue(Obraz(Qt::red));
        image->SetPictureWhenNotEqualValue(Obraz(Qt::blue));
        image->SetValue(3);
        source_.Initialize();
        struct Row {
            const char* name;
            bool setOnClick;
            double changedTo;  // by the form's handler; 0 leaves it
            double written;
            double valueAfter;
        } rows[] = {
            {"WritesItsValue", true, 0, 3, 3},
            {"HandlerChangesTheValueForGood", true, 7, 7, 7},
            {"LaterClicksKeepTheChange", true, 0, 7, 7},
            {"NotToWrite", false, 0, 50, 7},
        };
        for (const Row& row : rows) {
            byte_.SetValue(50);
            image->SetValueOnClick(row.setOnClick);
            // The hook captures the current row by reference and is replaced in every iteration,
            // so it never sees a row that has ended.
            image->Regula().vzOnValueSet = [&](bool&, double& value) {
                if (row.changedTo != 0) value = row.changedTo;
            };
            QTest::mouseClick(image, Qt::LeftButton);
            QVERIFY2(byte_.GetValue() == row.written, row.name);
            QVERIFY2(image->Regula().vzValue == row.valueAfter, row.name);
        }
        byte_.SetValue(7);
        image->Przerysuj();
        QCOMPARE(image->pixmap().toImage(), Obraz(Qt::red).toImage());
        byte_.SetValue(8);
        image->Przerysuj();
        QCOMPARE(image->pixmap().toImage(), Obraz(Qt::blue).toImage());
        delete image;
    }

    // KlawiszQt turns the listed codes into Qt keys. KodKlawisza goes the other way: the keypad's
    // Enter maps to the same 13 as Return, Shift maps to 16 rather than the left-shift 160, and a
    // key with no code, F35, gives 0.
    void keyCodes() {
        struct Row {
            const char* name;
            int code;
            int key;
        } rows[] = {
            {"Enter", 13, Qt::Key_Return}, {"PageUp", 33, Qt::Key_PageUp}, {"PageDown", 34, Qt::Key_PageDown},
            {"End", 35, Qt::Key_End},       {"Home", 36, Qt::Key_Home},     {"LeftShift", 160, Qt::Key_Shift},
            {"RightAlt", 165, Qt::Key_Alt}, {"Tilde", 192, Qt::Key_QuoteLeft},
        };
        for (const Row& row : rows) QVERIFY2(KlawiszQt(row.code) == row.key, row.name);
        QCOMPARE(KodKlawisza(Qt::Key_Enter), 13);
        QCOMPARE(KodKlawisza(Qt::Key_Shift), 16);
        QCOMPARE(KodKlawisza(Qt::Key_F35), 0);
    }
};

// Builds the application object and runs each private slot in turn. The moc include supplies the
// meta-object code that Q_OBJECT needs for a class declared in a .cpp file.
QTEST_MAIN(WritingControlsTest)
#include "WritingControlsTest.moc"
