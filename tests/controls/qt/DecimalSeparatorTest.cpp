// The program's one decimal separator: a value label and a spin edit bound to the same value
// write it alike, and the spin edit reads it back and refuses the other one.
#include <QLineEdit>
#include <QLocale>
#include <QtTest>
#include <clocale>
#include <cstdio>
#include <string>

#include "controls/qt/LiczbyProgramu.h"
#include "controls/qt/QOVirtualZorvSource.h"
#include "controls/qt/QOZorvLabel.h"
#include "controls/qt/QOZorvRXSpinEdit.h"
#include "core/FormatFloat.h"
#include "core/VZPar_template1ByteParam.h"
#include "support/FakeModel.h"
#include "support/RecordingPacket.h"

namespace {

// One model cycle: what was written in the previous one reports a change.
void Cykl(TVirtualZorvScalarParam& param) {
    param.BeginCycle();
    param.Decode();
}

}  // namespace

class DecimalSeparatorTest : public QObject {
    Q_OBJECT

    testsupport::RecordingPacket packet_;

private slots:
    void labelAndSpinEditShareTheProgramsSeparator() {
        struct Row {
            const char* name;
            char separator;
            const char* label;     // 1.2 under "0.00;-0.00;0.00"
            const char* negative;  // -1.2 under the same pattern
            const char* edit;      // 1.2 in a spin edit of two decimals
            const char* typed;     // what the user types for 2.5
            const char* foreign;   // the other separator, not taken
        } rows[] = {
            {"TheProgramsComma", kSeparatorProgramu, "1,20", "-1,20", "1,20", "2,5", "2.5"},
            {"APointWhereOneIsSet", '.', "1.20", "-1.20", "1.20", "2.5", "2,5"},
        };
        for (const Row& row : rows) {
            UstawLiczbyProgramu(row.separator);

            TVZPar_template1ByteZnakParam param(&packet_, -10, 10, 0.1);
            param.SetValue(1.2);
            Cykl(param);
            testsupport::FakeModel model;
            model.Put(10, &param);
            QWidget form;
            TQOVirtualZorvSource source(&form);
            auto* label = new TQOZorvLabelValue(&form);
            label->SetVirtualZorvSource(&source);
            label->SetParameterNumber(10);
            auto* edit = new TQOZorvRXSpinEdit(&form);
            edit->setDecimals(2);
            edit->SetMinValue(-10);
            edit->SetMaxValue(10);
            edit->SetVirtualZorvSource(&source);
            edit->SetParameterNumber(10);
            source.SetVirtualZorv(&model);
            source.Initialize();
            source.Process();

            QVERIFY2(label->text() == row.label, row.name);
            QVERIFY2(edit->text() == row.edit, row.name);
            param.SetValue(-1.2);
            Cykl(param);
            source.Process();
            QVERIFY2(label->text() == row.negative, row.name);
            QVERIFY2(edit->text() == QString("-") + row.edit, row.name);

            QString typed = row.typed;
            int at = static_cast<int>(typed.size());
            QVERIFY2(edit->validate(typed, at) == QValidator::Acceptable, row.name);
            QVERIFY2(edit->valueFromText(row.typed) == 2.5, row.name);
            QString foreign = row.foreign;
            at = static_cast<int>(foreign.size());
            QVERIFY2(edit->validate(foreign, at) != QValidator::Acceptable, row.name);
        }
        UstawLiczbyProgramu('.');
    }

    // What the C library writes (settings, files) keeps the point under a comma system locale.
    void theCLibraryKeepsThePoint() {
        if (!std::setlocale(LC_NUMERIC, "pl_PL.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
            QSKIP("no locale with a decimal comma is installed");
        UstawLiczbyProgramu();
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", 2.5);
        QCOMPARE(QString(text), QString("2.5"));
        QCOMPARE(DecimalSeparator(), ',');
        UstawLiczbyProgramu('.');
    }
};

QTEST_MAIN(DecimalSeparatorTest)
#include "DecimalSeparatorTest.moc"
