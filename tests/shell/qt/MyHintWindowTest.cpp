#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QToolTip>
#include <QtTest>

#include "controls/qt/KontrolkaZorv.h"
#include "platform/Clock.h"
#include "shell/qt/MyHintWindow.h"

namespace {

const char* const kDlugi =
    "The gas injection time is the petrol injection time multiplied by the map's multiplier for this load";

// What the mouse resting on a widget makes the application send.
void Spocznij(QWidget& widget) {
    QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), widget.mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(&widget, &help);
}

bool Widoczna(const TMyHintWindow& hints) { return hints.Okno() && hints.Okno()->isVisible(); }

}  // namespace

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

        const QString longHint = kDlugi;
        const QRect longRect = TMyHintWindow::CalcHintRect(10000, longHint, font);
        QVERIFY(longRect.width() <= reference);
        QVERIFY(longRect.height() > fm.height());
        const QStringList lines = TMyHintWindow::Zawin(longHint, font).split('\n');
        QVERIFY(lines.size() > 1);
        for (const QString& line : lines) QVERIFY(fm.horizontalAdvance(line) <= reference);
        QCOMPARE(lines.join(' '), longHint);
    }

    // Whatever set the tool tip (a bound control of the pack, or a view directly), it shows in
    // the program's window, as text, wrapped at the reference width; short hints keep theirs.
    void everyHintShowsInTheProgramsWindowAsWrappedText() {
        platform::ManualClock clock;
        TMyHintWindow hints(qApp);
        QCOMPARE(qApp->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), TMyHintWindow::OpoznienieMs);
        const QFont font = QToolTip::font();
        const QFontMetrics fm(font);
        const int reference = TMyHintWindow::SzerokoscWzorca(font);
        struct Row {
            const char* name;
            std::string hint;
            bool przezKontrolke;  // set the way the data-bound controls set theirs
            bool zawiniety;
        } rows[] = {
            {"short hint of a bound control", "Engine speed", true, false},
            {"long hint of a bound control", kDlugi, true, true},
            {"long hint set by a view", kDlugi, false, true},
            {"hint that looks like markup", "<b>x</b> &amp; <i>y</i>", true, false},
        };
        for (const Row& r : rows) {
            QLabel label("x");
            if (r.przezKontrolke)
                UstawPodpowiedz(&label, r.hint);
            else
                label.setToolTip(QString::fromStdString(r.hint));
            label.show();
            Spocznij(label);
            QVERIFY2(Widoczna(hints), r.name);
            QVERIFY2(!QToolTip::isVisible(), r.name);
            const QLabel& okno = *hints.Okno();
            QCOMPARE(okno.textFormat(), Qt::PlainText);
            QCOMPARE(okno.text(), TMyHintWindow::Zawin(QString::fromStdString(r.hint), font));
            QCOMPARE(okno.text().contains('\n'), r.zawiniety);
            QCOMPARE(okno.text().split('\n').join(' '), QString::fromStdString(r.hint));
            for (const QString& line : okno.text().split('\n')) QVERIFY2(fm.horizontalAdvance(line) <= reference, r.name);
            const int obramowanie = okno.width() - okno.contentsRect().width() + 2 * okno.margin() + 2 * okno.indent();
            QVERIFY2(okno.width() <= reference + obramowanie, r.name);
            if (!r.zawiniety) QVERIFY2(okno.width() < reference, r.name);
            hints.Ukryj();
        }
    }

    // A hint stays 8 s on the program's clock, however often the mouse rests again on it.
    void aHintHidesAfterEightSeconds() {
        platform::ManualClock clock;
        TMyHintWindow hints(qApp);
        QLabel label("x");
        label.setToolTip(kDlugi);
        label.show();
        Spocznij(label);
        QVERIFY(Widoczna(hints));
        clock.Advance(4000);
        Spocznij(label);  // the same hint again: it keeps its time
        clock.Advance(TMyHintWindow::CzasPokazuMs - 4000 - 1);
        QVERIFY(Widoczna(hints));
        clock.Advance(1);
        QVERIFY(!Widoczna(hints));
        clock.Advance(TMyHintWindow::CzasPokazuMs);
        Spocznij(label);  // resting again later shows it for another 8 s
        QVERIFY(Widoczna(hints));
        clock.Advance(TMyHintWindow::CzasPokazuMs);
        QVERIFY(!Widoczna(hints));
    }

    // What the user does elsewhere takes the hint away; modifier keys alone do not.
    void theHintGoesWhenTheUserMovesOn() {
        platform::ManualClock clock;
        TMyHintWindow hints(qApp);
        QLabel label("x");
        label.setToolTip("Engine speed");
        label.show();
        struct Row {
            const char* name;
            std::function<void()> act;
            bool zostaje;
        } rows[] = {
            {"mouse leaves", [&] { QEvent e(QEvent::Leave); QApplication::sendEvent(&label, &e); }, false},
            {"click", [&] { QTest::mousePress(&label, Qt::LeftButton); }, false},
            {"key", [&] { QTest::keyPress(&label, Qt::Key_A); }, false},
            {"shift alone", [&] { QTest::keyPress(&label, Qt::Key_Shift); }, true},
            {"widget hidden", [&] { label.hide(); }, false},
        };
        for (const Row& r : rows) {
            label.show();
            Spocznij(label);
            QVERIFY2(Widoczna(hints), r.name);
            r.act();
            QCOMPARE(Widoczna(hints), r.zostaje);
            hints.Ukryj();
        }
    }

    // A widget without a hint hands the rest of the mouse to its parent, whose hint shows; a
    // widget elsewhere without one takes the hint away.
    void aWidgetWithoutAHintShowsItsParents() {
        platform::ManualClock clock;
        TMyHintWindow hints(qApp);
        QWidget okno;
        okno.setToolTip("Indicators");
        auto* dziecko = new QLabel("child", &okno);
        QWidget inne;
        okno.show();
        inne.show();
        Spocznij(*dziecko);
        QVERIFY(Widoczna(hints));
        QCOMPARE(hints.Okno()->text(), QString("Indicators"));
        Spocznij(inne);
        QVERIFY(!Widoczna(hints));
    }

    void anEmptyHintOrAGoneWidgetShowsNothing() {
        platform::ManualClock clock;
        TMyHintWindow hints(qApp);
        auto label = std::make_unique<QLabel>("x");
        hints.Pokaz(QPoint(10, 10), QString(), label.get());
        QVERIFY(!Widoczna(hints));
        hints.Pokaz(QPoint(10, 10), "Engine speed", label.get());
        QVERIFY(Widoczna(hints));
        label.reset();
        clock.Advance(1);
        QWidget other;
        other.show();  // any event after the widget is gone
        QVERIFY(!Widoczna(hints));
    }
};

QTEST_MAIN(MyHintWindowTest)
#include "MyHintWindowTest.moc"
