/*
 * Checks the about box. Clicking its two link labels hands fixed URLs to the replaceable opener
 * OtworzAdres, and the version label is already filled when the form is constructed, before any
 * model is bound.
 */
#include "shell/qt/FormAboutBox.h"

#include <QLabel>
#include <QtTest>

#include "support/FakeModel.h"

class FormAboutBoxTest : public QObject {
    Q_OBJECT
private slots:
    void TheLabelsOpenTheirFixedAddresses() {
        TFormAboutBox form;
        std::vector<QUrl> opened;
        // The replacement opener records each URL and reports success, so no desktop program
        // starts during the test.
        form.OtworzAdres = [&](const QUrl& url) {
            opened.push_back(url);
            return true;
        };
        QTest::mouseClick(form.Label7, Qt::LeftButton);
        QTest::mouseClick(form.LabelWWW, Qt::LeftButton);
        QCOMPARE(opened.size(), std::size_t(2));
        QCOMPARE(opened[0].toString(), QString("mailto:office@example.com"));
        QCOMPARE(opened[1].toString(), QString("https://www.example.com"));
        QCOMPARE(form.GetAdresWWW(), std::string("https://www.example.com"));
    }

    void TheVersionLabelShowsTheProgramsVersion() {
        TFormAboutBox form;
        QVERIFY(!form.LabelExeVersion->text().isEmpty());
        // Binding a model after construction is only exercised here; nothing is checked after it.
        form.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
    }
};

QTEST_MAIN(FormAboutBoxTest)
#include "FormAboutBoxTest.moc"
