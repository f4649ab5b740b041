#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "core/Lang.h"
#include "shell/qt/TlumaczTekstowQt.h"
#include "support/ScopedLang.h"

// The message box's buttons take the language table's words; a word the table lacks stays Qt's.
class TlumaczTekstowQtTest : public QObject {
    Q_OBJECT
private slots:
    void messageBoxButtonsSpeakTheChosenLanguage() {
        ZainstalujTlumaczaTekstowQt();
        ZainstalujTlumaczaTekstowQt();  // once is enough: a second translator would change nothing
        const struct {
            QMessageBox::StandardButton przycisk;
            const char* tekst;
        } rows[] = {
            {QMessageBox::Ok, "OK"},         {QMessageBox::Cancel, "Anuluj"}, {QMessageBox::Yes, "&Tak"},
            {QMessageBox::No, "&Nie"},       {QMessageBox::Abort, "Przerwij"}, {QMessageBox::Retry, "Ponów"},
            {QMessageBox::Ignore, "Ignoruj"},
        };
        {
            testsupport::ScopedLang lang({{"1410", "OK"},
                                          {"1411", "Anuluj"},
                                          {"1412", "&Tak"},
                                          {"1413", "&Nie"},
                                          {"1414", "Przerwij"},
                                          {"1415", "Ponów"},
                                          {"1416", "Ignoruj"}});
            QMessageBox box;
            for (const auto& row : rows) box.addButton(row.przycisk);
            for (const auto& row : rows) QCOMPARE(box.button(row.przycisk)->text(), QString::fromUtf8(row.tekst));
        }
        // A file without the key: Qt's own word rather than the lookup's failure text.
        const TLangTranslator poprzedni =
            SetLangTranslator([](const std::string& klucz) { return klucz + " -Err in transl."; });
        QMessageBox box;
        box.addButton(QMessageBox::Yes);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QString("&Yes"));
        SetLangTranslator(poprzedni);
    }
};

QTEST_MAIN(TlumaczTekstowQtTest)
#include "TlumaczTekstowQtTest.moc"
