/*
 * Runs UruchomProgram with library versions 2, 4 and 0 and a program directory that does not
 * exist, and checks that each start ends before anything is built: a non-zero code, poStarcie
 * never called, no top-level window left, and exactly one message, kZlaWersja.
 */
#include "shell/qt/StartProgramu.h"

#include <QApplication>
#include <QtTest>

#include "support/RecordingDialog.h"

class StartProgramuTest : public QObject {
    Q_OBJECT
private slots:
    void AnotherInterfaceVersionEndsTheStartWithItsMessage() {
        struct Row {
            const char* name;
            int version;
        } rows[] = {{"version 2", 2}, {"version 4", 4}, {"none", 0}};
        for (const Row& row : rows) {
            // Made per row, so Shown() holds only that row's messages.
            testsupport::ScopedRecordingDialog dialog;
            TStartProgramu start;
            start.wersjaBiblioteki = row.version;
            start.katalogProgramu = "/nonexistent/";
            bool started = false;
            start.poStarcie = [&](TFormMain&) { started = true; };
            const int code = UruchomProgram(start);
            QVERIFY2(code != 0, row.name);
            QVERIFY2(!started, row.name);
            QVERIFY2(QApplication::topLevelWidgets().isEmpty(), row.name);
            QVERIFY2(dialog.Shown().size() == 1, row.name);
            QVERIFY2(dialog.Shown()[0].text == StartProgramu::kZlaWersja, row.name);
        }
    }
};

QTEST_MAIN(StartProgramuTest)
#include "StartProgramuTest.moc"
