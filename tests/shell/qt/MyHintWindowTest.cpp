#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QStyle>
#include <QToolTip>
#include <QtTest>

#include "shell/qt/MyHintWindow.h"

class MyHintWindowTest : public QObject {
    Q_OBJECT
private slots:
    void longHintsWrapShortOnesKeepTheirWidth() {
        const QFont font = QToolTip::font();
        const int reference = TMyHintWindow::SzerokoscWzorca(font);
        const QFontMetrics fm(font);

        const QString shortHint = "Engine speed";
        const QRect shortRect = TMyHintWindow::CalcHintRect(10000, shortHint, font);
        QVERIFY(shortRect.width() < reference);
        QCOMPARE(shortRect.width(), fm.boundingRect(QRect(0, 0, 100000, 0), Qt::TextWordWrap, shortHint).width());
        QCOMPARE(shortRect.height(), fm.height());
        QCOMPARE(TMyHintWindow::Zawin(shortHint, font), shortHint);

        const QString longHint =
            "The gas injection time is the petrol injection time multiplied by the map's multiplier for this load";
        const QRect longRect = TMyHintWindow::CalcHintRect(10000, longHint, font);
        QVERIFY(longRect.width() <= reference);
        QVERIFY(longRect.height() > fm.height());
        const QStringList lines = TMyHintWindow::Zawin(longHint, font).split('\n');
        QVERIFY(lines.size() > 1);
        for (const QString& line : lines) QVERIFY(fm.horizontalAdvance(line) <= reference);
        QCOMPARE(lines.join(' '), longHint);
    }

    void tooltipsShowLateLongAndWrapped() {
        TMyHintWindow hints(qApp);
        QCOMPARE(qApp->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), TMyHintWindow::OpoznienieMs);

        QLabel label("x");
        label.setToolTip("A hint long enough to need more than one line of the reference text's width, surely");
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), label.mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(&label, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), TMyHintWindow::Zawin(label.toolTip(), QToolTip::font()));
        QVERIFY(QToolTip::text().contains('\n'));
        QToolTip::hideText();
    }
};

QTEST_MAIN(MyHintWindowTest)
#include "MyHintWindowTest.moc"
