// The pack's display controls and its source on a form, against a model of real parameters.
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
#include "controls/qt/QOZorvLabel.h"
#include "core/VZPar_template1ByteParam.h"
#include "core/VZPar_template2ByteParam.h"
#include "support/FakeModel.h"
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
        QVERIFY(box->toolTip().contains("&lt;b&gt;x&lt;/b&gt;"));  // escaped into the tool tip's markup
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
