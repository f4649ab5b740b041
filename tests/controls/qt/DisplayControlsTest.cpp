// The pack's display controls and its source on a form, against a model of real parameters.
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "controls/QOZorvLangTranslator.h"
#include "controls/qt/QOVirtualZorvSource.h"
#include "controls/qt/QOZorvBitBtn.h"
#include "controls/qt/QOZorvCheckBox.h"
#include "controls/qt/QOZorvGroupBox.h"
#include "controls/qt/QOZorvImage.h"
#include "controls/qt/QOZorvImageSwitch.h"
#include "controls/qt/QOZorvLabel.h"
#include "controls/qt/QOZorvRXSpinEdit.h"
#include "core/VZPar_template1ByteParam.h"
#include "core/VZPar_template2ByteParam.h"
#include "support/FakeModel.h"
#include "support/LicznikMalowania.h"
#include "support/RecordingPacket.h"
#include "support/TempDir.h"

namespace {

// One model cycle: what was written in the previous one reports a change.
void Cykl(TVirtualZorvScalarParam& param) {
    param.BeginCycle();
    param.Decode();
}

QPixmap Obraz(Qt::GlobalColor colour) {
    QPixmap pixmap(4, 4);
    pixmap.fill(colour);
    return pixmap;
}

bool Pokazuje(const QLabel& label, const QPixmap& pixmap) { return label.pixmap().toImage() == pixmap.toImage(); }

// A parameter that counts how often a control asks whether it is marked.
struct Liczacy : TVZPar_template2ByteParam {
    using TVZPar_template2ByteParam::TVZPar_template2ByteParam;
    bool IsChanged() override {
        ++pytania;
        return TVZPar_template2ByteParam::IsChanged();
    }
    int pytania = 0;
};

// A model of two parameters: 11 for the test to cycle, 12 never cycled and so marked all along.
struct DwaParametry {
    explicit DwaParametry(testsupport::RecordingPacket& packet)
        : param(&packet, 0, 100, 0.01), staly(&packet, 0, 100, 0.01) {
        model.Put(11, &param);
        model.Put(12, &staly);
        staly.SetValue(7);
    }
    Liczacy param;
    TVZPar_template2ByteParam staly;
    testsupport::FakeModel model;
};

struct Polecenie : TAVirtualZorvCommandHandler {
    void Execute() override { ++runs; }
    bool IsExecuting() override { return false; }
    int runs = 0;
};

}  // namespace

class DisplayControlsTest : public QObject {
    Q_OBJECT

    testsupport::TempDir dir_;
    testsupport::RecordingPacket packet_;
    testsupport::FakeModel model_;
    TQOZorvLangTranslator lang_;

private slots:
    void initTestCase() {
        const std::string text = "1=Caption\n2=Hint\n3=<b>x</b>\n";
        testsupport::WriteFileBytes(dir_.File("English.lng"), std::vector<unsigned char>(text.begin(), text.end()));
        lang_.SetLanguageFileName(dir_.File("English.lng"));
    }

    void valueLabelShowsTheChangedValue() {
        TVZPar_template1ByteZnakParam param(&packet_, -100, 100, 0.5);
        model_.Put(7, &param);
        QWidget form;
        TQOVirtualZorvSource source(&form);
        auto* label = new TQOZorvLabelValue(&form);
        QCOMPARE(label->text(), QString("0.00"));  // new, unbound
        label->SetVirtualZorvSource(&source);
        label->SetParameterNumber(7);
        label->SetParameterNumber(-1);  // ignored: still bound to 7
        source.SetVirtualZorv(&model_);
        source.Initialize();

        struct Row {
            const char* name;
            double value;
            bool changed;
            const char* shown;
        } rows[] = {
            {"PositiveWithTwoDecimals", 12.5, true, "12.50"},
            {"NegativeWithMinus", -3, true, "-3.00"},
            {"NoChangeNoRedraw", 0, false, "kept"},
        };
        for (const Row& row : rows) {
            if (row.changed) param.SetValue(row.value);
            Cykl(param);
            label->setText("kept");
            source.Process();
            QVERIFY2(label->text() == row.shown, row.name);
        }
    }

    // A parameter published again with the value the widget shows already (every controller
    // reply republishes some) leaves the widget alone; a new value is on screen after the same
    // pass, before anything is painted.
    void aWidgetIsTouchedOnlyWhenWhatItShowsChanges() {
        TVZPar_template2ByteParam param(&packet_, 0, 100, 0.01);
        model_.Put(10, &param);
        QWidget form;
        TQOVirtualZorvSource source(&form);
        auto* label = new TQOZorvLabelValue(&form);
        label->SetVirtualZorvSource(&source);
        label->SetParameterNumber(10);
        label->move(0, 0);
        auto* image = new TQOZorvImage(&form);
        image->SetVirtualZorvSource(&source);
        image->SetAbovePicture(Obraz(Qt::red));
        image->SetBelowPicture(Obraz(Qt::blue));
        image->SetSwitchValue(50);
        image->SetParameterNumber(10);
        image->move(0, 30);
        auto* przelacznik = new TQOZorvImageSwitch(&form);
        przelacznik->SetVirtualZorvSource(&source);
        przelacznik->SetValue1(10);
        przelacznik->SetValue2(20);
        przelacznik->SetValue1Picture(Obraz(Qt::green));
        przelacznik->SetValue2Picture(Obraz(Qt::yellow));
        przelacznik->SetParameterNumber(10);
        przelacznik->move(0, 60);
        auto* ustawiajacy = new TQOZorvImageSetSwitch(&form);
        ustawiajacy->SetVirtualZorvSource(&source);
        ustawiajacy->SetValue(10);
        ustawiajacy->SetPictureWhenEqualValue(Obraz(Qt::green));
        ustawiajacy->SetPictureWhenNotEqualValue(Obraz(Qt::yellow));
        ustawiajacy->SetParameterNumber(10);
        ustawiajacy->move(0, 90);
        auto* edit = new TQOZorvRXSpinEdit(&form);
        edit->SetVirtualZorvSource(&source);
        edit->SetParameterNumber(10);
        edit->move(0, 120);
        source.SetVirtualZorv(&model_);
        source.Initialize();
        param.SetValue(10);
        Cykl(param);
        source.Process();
        form.resize(200, 160);
        form.show();
        QWidget* widgets[] = {label, image, przelacznik, ustawiajacy, edit};
        std::vector<std::unique_ptr<testsupport::LicznikMalowania>> liczniki;
        for (QWidget* w : widgets) liczniki.push_back(std::make_unique<testsupport::LicznikMalowania>(*w));
        for (auto& l : liczniki) l->Ile();  // the first paint of the shown form

        struct Row {
            const char* name;
            double value;  // the same as before: published again only
            const char* text;
            QPixmap image, przelacznik, ustawiajacy;
        } rows[] = {
            {"Republished", 10, "10.00", Obraz(Qt::blue), Obraz(Qt::green), Obraz(Qt::green)},
            {"Changed", 20, "20.00", Obraz(Qt::blue), Obraz(Qt::yellow), Obraz(Qt::yellow)},
            {"RepublishedAgain", 20, "20.00", Obraz(Qt::blue), Obraz(Qt::yellow), Obraz(Qt::yellow)},
            {"OverTheThreshold", 60, "60.00", Obraz(Qt::red), Obraz(Qt::yellow), Obraz(Qt::yellow)},
        };
        double przed = 10;
        for (const Row& row : rows) {
            if (row.value == przed)
                param.ForceRefresh();
            else
                param.SetValue(row.value);
            Cykl(param);
            QVERIFY2(param.IsChanged(), row.name);
            source.Process();
            QVERIFY2(label->text() == row.text, row.name);
            QVERIFY2(Pokazuje(*image, row.image), row.name);
            QVERIFY2(Pokazuje(*przelacznik, row.przelacznik), row.name);
            QVERIFY2(Pokazuje(*ustawiajacy, row.ustawiajacy), row.name);
            QVERIFY2(edit->value() == row.value, row.name);
            const bool nowa = row.value != przed;
            const int malowane[] = {liczniki[0]->Ile(), liczniki[1]->Ile(), liczniki[2]->Ile(), liczniki[3]->Ile(),
                                    liczniki[4]->Ile()};
            QVERIFY2((malowane[0] > 0) == nowa, row.name);
            QVERIFY2((malowane[1] > 0) == (row.value == 60), row.name);  // only the side of the threshold shows
            QVERIFY2((malowane[2] > 0) == (nowa && przed == 10), row.name);
            QVERIFY2((malowane[3] > 0) == (nowa && przed == 10), row.name);
            QVERIFY2((malowane[4] > 0) == nowa, row.name);
            przed = row.value;
        }
    }

    void imageByThreshold() {
        TVZPar_template2ByteParam param(&packet_, 0, 100, 0.01);
        model_.Put(8, &param);
        QWidget form;
        TQOVirtualZorvSource source(&form);
        auto* image = new TQOZorvImage(&form);
        image->SetVirtualZorvSource(&source);
        image->SetAbovePicture(Obraz(Qt::red));
        image->SetBelowPicture(Obraz(Qt::blue));
        image->SetSwitchValue(3);
        image->SetParameterNumber(8);
        source.SetVirtualZorv(&model_);
        source.Initialize();
        struct Row {
            const char* name;
            double value;
            bool above;
        } rows[] = {{"AtTheThreshold", 3, true}, {"JustBelow", 2.99, false}, {"Above", 50, true}};
        for (const Row& row : rows) {
            param.SetValue(row.value);
            Cykl(param);
            source.Process();
            QVERIFY2(Pokazuje(*image, row.above ? Obraz(Qt::red) : Obraz(Qt::blue)), row.name);
        }
    }

    void groupBoxFollowsItsParameter() {
        TVZPar_template1ByteParam param(&packet_, 0, 100, 1);
        testsupport::FakeModel model;
        model.Put(9, &param);
        QWidget form;
        TQOVirtualZorvSource source(&form);
        auto* box = new TQOZorvGroupBox(new QWidget(&form));  // a grandchild of the form
        int initialized = 0, processed = 0;
        box->Regula().vzOnInitialize = [&] { ++initialized; };
        box->Regula().vzOnProcess = [&] { ++processed; };
        box->Regula().vzHideIfParamNotAvaible = true;
        box->SetVirtualZorvSource(&source);
        box->SetParameterNumber(9);

        source.Initialize();  // no model
        source.Process();
        QVERIFY(box->isHidden());
        QCOMPARE(initialized, 0);
        QCOMPARE(processed, 0);

        source.SetVirtualZorv(&model);
        source.Initialize();
        source.Initialize();  // twice in a row: each control once per pass
        QVERIFY(!box->isHidden());
        QCOMPARE(initialized, 2);
        for (int tick = 0; tick < 3; ++tick) source.Process();
        QCOMPARE(processed, 3);

        delete box;  // destroyed since the last Initialize: skipped
        source.Process();
        QCOMPARE(processed, 3);
    }

    // After a pass in which no control found its parameter marked, the controls that redraw
    // from a mark are not asked again until a mark is raised or a control bound anew; group
    // boxes still run their hook on every tick. Whatever is raised is on screen after the next
    // pass, as when every control was asked on every tick.
    void aQuietPassLeavesTheControlsAloneUntilSomethingIsRaised() {
        struct Row {
            const char* name;
            int zmiana;  // 0 nothing, 1 a new value decoded, 2 bound anew to a marked parameter,
                         // 3 the mark found in the last pass still set (no cycle since)
            bool pytany;
            const char* text;
        } rows[] = {
            {"NothingRaised", 0, false, "kept"},
            {"ANewValueDecoded", 1, true, "42.00"},
            {"BoundAnewToAParameterMarkedAllAlong", 2, true, "7.00"},
            {"AMarkFoundLastTimeIsAskedAgain", 3, true, "1.00"},
        };
        for (const Row& row : rows) {
            DwaParametry dwa(packet_);
            Liczacy& param = dwa.param;
            testsupport::FakeModel& model = dwa.model;
            QWidget form;
            TQOVirtualZorvSource source(&form);
            auto* label = new TQOZorvLabelValue(&form);
            label->SetVirtualZorvSource(&source);
            label->SetParameterNumber(11);
            auto* box = new TQOZorvGroupBox(&form);
            int hooks = 0;
            box->Regula().vzOnProcess = [&] { ++hooks; };
            box->SetVirtualZorvSource(&source);
            box->SetParameterNumber(11);
            source.SetVirtualZorv(&model);
            source.Initialize();
            param.SetValue(1);
            Cykl(param);
            source.Process();  // finds the mark
            if (row.zmiana != 3) {
                Cykl(param);
                source.Process();  // finds nothing: quiet from here
            }
            QVERIFY2(label->text() == "1.00", row.name);
            if (row.zmiana == 1) {
                param.SetValue(42);
                Cykl(param);
            }
            if (row.zmiana == 2) label->SetParameterNumber(12);
            label->setText("kept");
            param.pytania = 0;
            hooks = 0;
            source.Process();
            QVERIFY2(label->text() == row.text, row.name);
            QVERIFY2((param.pytania > 0) == (row.pytany && row.zmiana != 2), row.name);
            QVERIFY2(hooks == 1, row.name);
        }
    }

    // A collection made by form code during a pass that found nothing marked was not walked by
    // that pass: the next one walks it, and a control in it shows its marked parameter.
    void aCollectionMadeDuringAQuietPassIsWalkedByTheNext() {
        DwaParametry dwa(packet_);
        Liczacy& param = dwa.param;
        testsupport::FakeModel& model = dwa.model;
        QWidget form;
        TQOVirtualZorvSource source(&form);
        auto* box = new TQOZorvGroupBox(&form);
        bool zbierz = false;
        box->Regula().vzOnProcess = [&] {
            if (!zbierz) return;
            zbierz = false;
            source.FindKontrolkiQOIn(&form);
        };
        box->SetVirtualZorvSource(&source);
        box->SetParameterNumber(11);
        source.SetVirtualZorv(&model);
        source.Initialize();
        Cykl(param);
        source.Process();
        auto* nowa = new TQOZorvLabelValue(&form);  // bound, but not collected yet
        nowa->SetVirtualZorvSource(&source);
        nowa->SetParameterNumber(12);
        Cykl(param);
        zbierz = true;
        source.Process();  // finds nothing marked, and collects the form again
        nowa->setText("kept");
        source.Process();
        QCOMPARE(nowa->text(), QString("7.00"));
    }

    // Form code run by a pass may collect the form's widgets again and destroy some: the pass
    // goes on over what it started with, skipping the destroyed; the next pass walks the new.
    void aPassWalksTheCollectionItStartedWith() {
        TVZPar_template1ByteParam param(&packet_, 0, 100, 1);
        testsupport::FakeModel model;
        model.Put(9, &param);
        QWidget form;
        TQOVirtualZorvSource source(&form);
        auto* first = new TQOZorvGroupBox(&form);
        QPointer<TQOZorvGroupBox> second = new TQOZorvGroupBox(&form);
        auto* third = new TQOZorvGroupBox(&form);
        TQOZorvGroupBox* added = nullptr;
        std::vector<std::string> order;
        first->Regula().vzOnProcess = [&] {
            order.push_back("first");
            if (added) return;
            added = new TQOZorvGroupBox(&form);
            added->SetVirtualZorvSource(&source);
            added->SetParameterNumber(9);
            added->Regula().vzOnProcess = [&] { order.push_back("added"); };
            source.Initialize();
            delete second;
        };
        second->Regula().vzOnProcess = [&] { order.push_back("second"); };
        third->Regula().vzOnProcess = [&] { order.push_back("third"); };
        for (auto* box : {first, second.data(), third}) {
            box->SetVirtualZorvSource(&source);
            box->SetParameterNumber(9);
        }
        source.SetVirtualZorv(&model);
        source.Initialize();
        source.Process();
        QCOMPARE(order, (std::vector<std::string>{"first", "third"}));
        order.clear();
        source.Process();
        QCOMPARE(order, (std::vector<std::string>{"first", "third", "added"}));
    }

    // A tick calls only the boxes that hold a hook: one given or changed after the controls
    // were collected and bound is called from the next tick on, with no new collection.
    void aHookSetAfterBindingRunsFromTheNextTick() {
        struct Row {
            const char* name;
            bool panel;
            bool hookBeforeBinding;
            bool replaced;  // a second hook takes the first one's place after two ticks
            std::vector<std::string> calls;
        } rows[] = {
            {"BoxHookedBeforeBinding", false, true, false, {"a", "a", "a", "a"}},
            {"BoxHookedAfterBinding", false, false, false, {"a", "a", "a", "a"}},
            {"PanelHookedAfterBinding", true, false, false, {"a", "a", "a", "a"}},
            {"HookReplaced", false, true, true, {"a", "a", "b", "b"}},
        };
        for (const Row& row : rows) {
            TVZPar_template1ByteParam param(&packet_, 0, 100, 1);
            testsupport::FakeModel model;
            model.Put(9, &param);
            QWidget form;
            TQOVirtualZorvSource source(&form);
            const auto bound = [&](auto* control) {
                control->SetVirtualZorvSource(&source);
                control->SetParameterNumber(9);
                return &control->Regula();
            };
            TRegulaDostepnosci* regula = row.panel ? bound(new TQOZorvPanel(&form)) : bound(new TQOZorvGroupBox(&form));
            std::vector<std::string> calls;
            if (row.hookBeforeBinding) regula->vzOnProcess = [&] { calls.push_back("a"); };
            source.SetVirtualZorv(&model);
            source.Initialize();
            source.Process();  // a tick before the hook, when it comes after binding
            if (!row.hookBeforeBinding) {
                QVERIFY2(calls.empty(), row.name);
                regula->vzOnProcess = [&] { calls.push_back("a"); };
            }
            calls.clear();
            for (int tick = 0; tick < 4; ++tick) {
                if (row.replaced && tick == 2) regula->vzOnProcess = [&] { calls.push_back("b"); };
                source.Process();
            }
            QVERIFY2(calls == row.calls, row.name);
        }
    }

    void texts() {
        QWidget form;
        TQOVirtualZorvSource source(&form);
        auto* silent = new TQOZorvLabel(&form);
        silent->setToolTip("designer");
        silent->SetLang(&lang_);
        silent->SetHintTranslate("2");
        auto* showing = new TQOZorvLabel(&form);
        showing->ShowHint = true;
        showing->ParentShowHint = false;
        showing->SetLang(&lang_);
        showing->SetCaptionTranslate("1");
        showing->SetHintTranslate("2");
        auto* markup = new TQOZorvLabel(&form);
        markup->SetLang(&lang_);
        markup->SetCaptionTranslate("3");
        auto* box = new TQOZorvGroupBox(&form);
        box->SetLang(&lang_);
        box->SetHintTranslate("3");
        box->SetCaptionTranslate("3");
        auto* check = new TQOZorvCheckBox(&form);
        check->SetLang(&lang_);
        check->SetCaptionTranslate("3");
        auto* panel = new TQOZorvPanel(&form);
        panel->SetLang(&lang_);
        panel->SetCaptionTranslate("3");

        QCOMPARE(silent->toolTip(), QString("designer"));  // a label showing no hint: not translated
        QCOMPARE(showing->text(), QString("Caption"));
        QVERIFY(showing->toolTip().contains("Hint"));
        QCOMPARE(markup->text(), QString("<b>x</b>"));
        QCOMPARE(markup->textFormat(), Qt::PlainText);
        QCOMPARE(box->title(), QString("<b>x</b>"));
        // The text itself: the program's hint window shows every tool tip as plain text.
        QCOMPARE(box->toolTip(), QString("<b>x</b>"));
        QCOMPARE(check->text(), QString("<b>x</b>"));
        QCOMPARE(panel->Caption(), QString("<b>x</b>"));
    }

    void commandButton() {
        Polecenie command;
        testsupport::FakeModel model;
        model.PutCommand(20, &command);
        struct Row {
            const char* name;
            unsigned number;
            bool send;
            bool ownHandler;
            int runs;
            int handled;
        } rows[] = {
            {"RunsItsCommand", 20, true, false, 1, 0},
            {"NotToSend", 20, false, false, 0, 0},
            {"NoSuchCommand", 21, true, false, 0, 0},
            {"FormsHandlerInstead", 20, true, true, 0, 1},
        };
        for (const Row& row : rows) {
            QWidget form;
            TQOVirtualZorvSource source(&form);
            source.SetVirtualZorv(&model);
            auto* button = new TQOZorvBitBtn(&form);
            button->SetVirtualZorvSource(&source);
            button->SetSendCommandNumber(row.number);
            button->SetSendCommandOnClick(row.send);
            int handled = 0;
            if (row.ownHandler) button->OnClick = [&] { ++handled; };
            command.runs = 0;
            button->click();
            QVERIFY2(command.runs == row.runs, row.name);
            QVERIFY2(handled == row.handled, row.name);
        }
    }

    void sourceCollectsByClassInFormOrder() {
        TVZPar_template1ByteParam param(&packet_, 0, 100, 1);
        testsupport::FakeModel model;
        model.Put(3, &param);
        QWidget form;
        TQOVirtualZorvSource source(&form);
        auto* changed = new TZmienionyCheckBox(&form);  // a check box too
        changed->SetVirtualZorvSource(&source);
        changed->SetParameterNumber(3);
        std::vector<std::string> order;
        changed->Regula().OnClickVZ = [&] { order.push_back("changed"); };
        // Panels come after group boxes whatever the form's order; within a class, the form's.
        auto* panel = new TQOZorvPanel(&form);
        auto* first = new TQOZorvGroupBox(&form);
        auto* second = new TQOZorvGroupBox(first);
        panel->SetVirtualZorvSource(&source);
        first->SetVirtualZorvSource(&source);
        second->SetVirtualZorvSource(&source);
        panel->Regula().vzOnInitialize = [&] { order.push_back("panel"); };
        first->Regula().vzOnInitialize = [&] { order.push_back("first"); };
        second->Regula().vzOnInitialize = [&] { order.push_back("second"); };
        source.SetVirtualZorv(&model);
        source.Initialize();
        QCOMPARE(order, (std::vector<std::string>{"first", "second", "panel"}));
        source.Initialize();
        param.SetValue(1);
        Cykl(param);
        source.Process();
        QVERIFY(changed->isChecked());  // initialized and processed as a check box

        TQOVirtualZorvSource orphan(nullptr);  // no owner: collects nothing
        orphan.SetVirtualZorv(&model);
        orphan.Initialize();
        orphan.Process();
    }
};

QTEST_MAIN(DisplayControlsTest)
#include "DisplayControlsTest.moc"
