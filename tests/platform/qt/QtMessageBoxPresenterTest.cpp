/*
 * Checks how QtMessageBoxPresenter turns MB_ flag words into a QMessageBox: its icon, button set,
 * default button and stay-on-top hint, and the ID code returned for the pressed button. It also
 * checks plain-text rendering and the error box the message-box exception reporter shows.
 * ShowMessageBox blocks in a modal loop, so a Presser is armed first; its timer finds the open
 * box, records its text, caption and icon, and clicks a chosen button.
 */
#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "platform/ExceptionReport.h"
#include "platform/qt/QtMessageBoxPresenter.h"

namespace {

// Presses a button of the next modal box once it is open; records what it saw.
struct Presser {
    explicit Presser(QMessageBox::StandardButton b) : press(b) {}
    QMessageBox::StandardButton press;
    QString seenText;
    QString seenCaption;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;

    // A zero timer puts the first look on the event loop, so it runs once the modal loop started
    // by the next call is spinning.
    void Arm() {
        QTimer::singleShot(0, [this] { Try(); });
    }
    void Try() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // No modal box yet: looks again every 5 ms, with no limit on the retries.
            QTimer::singleShot(5, [this] { Try(); });
            return;
        }
        seenText = box->text();
        seenCaption = box->windowTitle();
        seenIcon = box->icon();
        box->button(press)->click();
    }
};

}  // namespace

class QtMessageBoxPresenterTest : public QObject {
    Q_OBJECT
private slots:
    void kindsAndFlags_data() {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QList<int>>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<int>("press");
        // Button columns hold QMessageBox::StandardButton values as ints; answer holds the
        // platform ID code the presenter must return.
        QTest::addColumn<int>("answer");
        using B = QMessageBox;
        QTest::newRow("warning, OK") << (platform::MB_ICONEXCLAMATION | platform::MB_OK) << int(B::Warning)
                                     << QList<int>{B::Ok} << int(B::Ok) << int(B::Ok) << platform::IDOK;
        QTest::newRow("error, OK and Cancel, Cancel pressed")
            << (platform::MB_ICONHAND | platform::MB_OKCANCEL) << int(B::Critical) << QList<int>{B::Ok, B::Cancel}
            << int(B::Ok) << int(B::Cancel) << platform::IDCANCEL;
        QTest::newRow("information, no flags") << platform::MB_ICONASTERISK << int(B::Information) << QList<int>{B::Ok}
                                               << int(B::Ok) << int(B::Ok) << platform::IDOK;
        QTest::newRow("question, Yes and No, Yes")
            << (platform::MB_ICONQUESTION | platform::MB_YESNO) << int(B::Question) << QList<int>{B::Yes, B::No}
            << int(B::Yes) << int(B::Yes) << platform::IDYES;
        // The 0x100 bit moves the default to the second button, and 0x200 in a later row to the
        // third.
        QTest::newRow("question, 0x100 makes No the default")
            << (platform::MB_ICONQUESTION | platform::MB_YESNO | 0x100) << int(B::Question) << QList<int>{B::Yes, B::No}
            << int(B::No) << int(B::No) << platform::IDNO;
        QTest::newRow("no icon, Yes No Cancel")
            << platform::MB_YESNOCANCEL << int(B::NoIcon) << QList<int>{B::Yes, B::No, B::Cancel} << int(B::Yes)
            << int(B::Cancel) << platform::IDCANCEL;
        QTest::newRow("Abort Retry Ignore, 0x200 the third")
            << (platform::MB_ABORTRETRYIGNORE | 0x200) << int(B::NoIcon) << QList<int>{B::Abort, B::Retry, B::Ignore}
            << int(B::Ignore) << int(B::Retry) << platform::IDRETRY;
        QTest::newRow("Retry and Cancel")
            << platform::MB_RETRYCANCEL << int(B::NoIcon) << QList<int>{B::Retry, B::Cancel} << int(B::Retry)
            << int(B::Retry) << platform::IDRETRY;
    }

    void kindsAndFlags() {
        QFETCH(int, flags);
        QFETCH(int, icon);
        QFETCH(QList<int>, buttons);
        QFETCH(int, defaultButton);
        QFETCH(int, press);
        QFETCH(int, answer);

        // Zbuduj returns the box for inspection; MB_TOPMOST is added so the stay-on-top hint can
        // be checked.
        const auto box = platform::QtMessageBoxPresenter::Zbuduj("text", "caption", flags | platform::MB_TOPMOST);
        QCOMPARE(int(box->icon()), icon);
        QList<int> shown;
        for (QAbstractButton* b : box->buttons()) shown.append(int(box->standardButton(b)));
        // Both lists are sorted, so the order QMessageBox lays its buttons out in plays no part.
        std::sort(shown.begin(), shown.end());
        std::sort(buttons.begin(), buttons.end());
        QCOMPARE(shown, buttons);
        QCOMPARE(int(box->standardButton(box->defaultButton())), defaultButton);
        QVERIFY(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

        platform::QtMessageBoxPresenter presenter;
        Presser presser{static_cast<QMessageBox::StandardButton>(press)};
        presser.Arm();
        // Blocks until the Presser clicks, then returns that button's ID, e.g. Cancel pressed
        // under MB_OKCANCEL gives IDCANCEL.
        QCOMPARE(presenter.ShowMessageBox("text", "caption", flags), answer);
        QCOMPARE(int(presser.seenIcon), icon);
    }

    void textIsShownAsItIs() {
        const auto box = platform::QtMessageBoxPresenter::Zbuduj("<b>x</b>", "c", 0);
        // Markup must show literally: the box's format is plain, and some child label holds the
        // exact string with plain format.
        QCOMPARE(box->textFormat(), Qt::PlainText);
        const auto labels = box->findChildren<QLabel*>();
        bool literal = false;
        for (QLabel* label : labels)
            if (label->text() == "<b>x</b>" && label->textFormat() == Qt::PlainText) literal = true;
        QVERIFY(literal);
    }

    void faultsGoToAnErrorBoxWithTheTitle() {
        platform::QtMessageBoxPresenter::UstawTytulAplikacji("QO Gas");
        auto presenter = std::make_shared<platform::QtMessageBoxPresenter>();
        // MessageBoxExceptionReporter routes ShowException through this presenter; the old
        // reporter is put back before any comparison.
        auto previous = platform::SetExceptionReporter(platform::MessageBoxExceptionReporter(presenter));
        Presser presser(QMessageBox::Ok);
        presser.Arm();
        platform::ShowException("line gone");
        platform::SetExceptionReporter(previous);
        QCOMPARE(presser.seenText, QString("line gone"));
        QCOMPARE(presser.seenCaption, QString("QO Gas"));
        QCOMPARE(presser.seenIcon, QMessageBox::Critical);
        // The window system appends a display name to every window's caption.
        QCOMPARE(QApplication::applicationDisplayName(), QApplication::applicationName());
    }
};

QTEST_MAIN(QtMessageBoxPresenterTest)
#include "QtMessageBoxPresenterTest.moc"
