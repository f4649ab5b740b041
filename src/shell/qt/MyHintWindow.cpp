/*
 * Replaces Qt's tooltips for the whole application. An application-wide event filter catches each
 * ToolTip event, takes the widget's toolTip text and shows it, pre-wrapped, in one reusable label
 * window, while a proxy style sets the wake-up delay and draws the panel. Pokaz remembers the
 * owner widget and the text shown; Ukryj stops the timer and clears both, and the timer's tick
 * also calls Ukryj. While a hint is up, clicks, focus changes, wheel and non-modifier keys hide
 * it, and a destroyed owner is noticed at the end of every filtered event.
 */
#include "shell/qt/MyHintWindow.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOption>
#include <QStylePainter>
#include <QTextLayout>
#include <QToolTip>
#include <QWidget>
#include <QWindow>
#include <qdrawutil.h>

namespace {

// Its pixel width in a given font is the wrap width for every hint, so the wrap width grows and
// shrinks with the tooltip font.
const char* const kWzorzec = "1234567890 1234567890 1234567890 1234567890 1234567890";

// The delay before a tooltip shows and its raised frame come from the style.
class HintStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // Qt asks the style for this delay before it sends the ToolTip event, so it decides when
        // the filter below gets to show a hint.
        if (hint == SH_ToolTip_WakeUpDelay) return TMyHintWindow::OpoznienieMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_PanelTipLabel) {
            // The panel is filled with the palette's tooltip base, then a one-pixel raised shade
            // panel is drawn over its edge.
            painter->fillRect(option->rect, option->palette.toolTipBase());
            qDrawShadePanel(painter, option->rect, option->palette, false, 1);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

// The window itself: a label that never reads its text as markup, on the tooltip panel.
class OknoPodpowiedzi : public QLabel {
public:
    OknoPodpowiedzi() : QLabel(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget) {
        setObjectName("MyHintWindow");
        setTextFormat(Qt::PlainText);
        setWordWrap(false);  // the lines come already broken at the reference width
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        // A tooltip-flagged top-level window shown without activation leaves keyboard focus in the
        // window the user works in.
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFrameStyle(QFrame::NoFrame);
        setAlignment(Qt::AlignLeft);
        setIndent(1);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QStylePainter p(this);
        QStyleOptionFrame opt;
        opt.initFrom(this);
        p.drawPrimitive(QStyle::PE_PanelTipLabel, opt);
        // The style painter is ended before QLabel paints, because a widget may have only one
        // active painter at a time.
        p.end();
        QLabel::paintEvent(event);
    }
};

// A modifier key alone leaves the hint up; any other key hides it.
bool KlawiszModyfikatora(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}

}  // namespace

TMyHintWindow::TMyHintWindow(QApplication* app) : QObject(app) {
    // setStyle applies to every widget, the hint label included, so the label's margin below uses
    // this style's frame width.
    app->setStyle(new HintStyle);  // the application owns it
    app->installEventFilter(this);
    // The timer is restarted by each new hint and hides it after CzasPokazuMs.
    czasPokazu_.OnTimer = [this] { Ukryj(); };
}

TMyHintWindow::~TMyHintWindow() {
    // The callback is dropped first so the timer holds no reference to this object while its
    // members go.
    czasPokazu_.OnTimer = nullptr;
    // At shutdown the application object may already be gone; then there is no filter to remove.
    if (qApp) qApp->removeEventFilter(this);
}

int TMyHintWindow::SzerokoscWzorca(const QFont& font) { return QFontMetrics(font).horizontalAdvance(kWzorzec); }

QRect TMyHintWindow::CalcHintRect(int maxWidth, const QString& hint, const QFont& font) {
    // Example: maxWidth 300 with a reference width of 420 gives a box 300 wide, as tall as the
    // word-wrapped hint needs at that width.
    const int width = std::min(maxWidth, SzerokoscWzorca(font));
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap | Qt::AlignLeft, hint);
}

QString TMyHintWindow::Zawin(const QString& hint, const QFont& font) {
    const int width = SzerokoscWzorca(font);
    QStringList lines;
    // Each explicit line break starts its own paragraph, laid out on its own so the given breaks
    // are kept.
    for (const QString& paragraph : hint.split('\n')) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        // This mode breaks a word longer than the width in the middle instead of letting the line
        // run past it.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // Each line is cut from the paragraph by its text range and trimmed of the spaces left
            // at the break.
            lines.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        if (paragraph.isEmpty()) lines.append(QString());
    }
    return lines.join('\n');
}

const QLabel* TMyHintWindow::Okno() const { return okno_.get(); }

bool TMyHintWindow::Widoczne() const { return okno_ && okno_->isVisible(); }

void TMyHintWindow::Pokaz(const QPoint& globalPos, const QString& hint, QWidget* widget) {
    if (hint.isEmpty()) {
        Ukryj();
        return;
    }
    // The same hint for the same widget stays where it is and keeps its time.
    if (Widoczne() && wlasciciel_ == widget && pokazany_ == hint) return;
    // The label is made on the first non-empty hint and reused afterwards, so Okno is null until
    // then.
    if (!okno_) okno_ = std::make_unique<OknoPodpowiedzi>();
    okno_->setFont(QToolTip::font());
    okno_->setPalette(QToolTip::palette());
    // The margin is one pixel more than the style's tooltip frame width, leaving room for the
    // one-pixel panel HintStyle draws.
    okno_->setMargin(1 + okno_->style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, okno_.get()));
    okno_->setText(Zawin(hint, QToolTip::font()));
    // The size is fixed before Umiesc, which places the window by that size.
    okno_->adjustSize();
    wlasciciel_ = widget;
    pokazany_ = hint;
    Umiesc(globalPos);
    if (widget && widget->window()->windowHandle()) {
        // winId forces the native window to exist so windowHandle is not null; the transient
        // parent then ties the hint to the owner's top-level window.
        okno_->winId();
        okno_->windowHandle()->setTransientParent(widget->window()->windowHandle());
    }
    okno_->show();
    // Switching off and on again starts the count anew, so each new hint gets the full
    // CzasPokazuMs.
    czasPokazu_.SetEnabled(false);
    czasPokazu_.SetEnabled(true);
}

void TMyHintWindow::Ukryj() {
    czasPokazu_.SetEnabled(false);
    if (okno_) okno_->hide();
    // Clearing the owner and the text lets the same hint show again later, since Pokaz compares
    // both before returning early.
    wlasciciel_ = nullptr;
    pokazany_.clear();
}

void TMyHintWindow::Umiesc(const QPoint& globalPos) {
    // Below and right of the pointer, as the system's tooltips, kept on the pointer's screen.
    QPoint p = globalPos + QPoint(2, 16);
    const QScreen* screen = QGuiApplication::screenAt(globalPos);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect s = screen->availableGeometry();
        const QSize size = okno_->size();
        // Example: screen right edge 1919, pointer x 1800, width 200: 1802 + 200 passes 1920, so x
        // becomes 1802 - 204 = 1598, left of the pointer.
        if (p.x() + size.width() > s.right() + 1) p.rx() -= 4 + size.width();
        // Flipping up moves 24 pixels past the 16-pixel drop, so the hint's bottom ends 8 pixels
        // above the pointer.
        if (p.y() + size.height() > s.bottom() + 1) p.ry() -= 24 + size.height();
        // The upper bound is kept at least s.left(), so a hint wider than the screen still gives
        // clamp a valid range and sits at the left edge.
        p.setX(std::clamp(p.x(), s.left(), std::max(s.left(), s.right() + 1 - size.width())));
        p.setY(std::clamp(p.y(), s.top(), std::max(s.top(), s.bottom() + 1 - size.height())));
    }
    okno_->move(p);
}

bool TMyHintWindow::eventFilter(QObject* watched, QEvent* event) {
    // Returning true after handling a ToolTip event keeps Qt's own tooltip from showing as well.
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const QString hint = widget->toolTip();
        if (hint.isEmpty()) {
            // Not this widget's: the event goes on to its parent. A hint of a widget that is
            // not among those parents belongs to where the mouse was before.
            if (Widoczne() && !(wlasciciel_ && (wlasciciel_ == widget || wlasciciel_->isAncestorOf(widget)))) Ukryj();
            return false;
        }
        Pokaz(static_cast<QHelpEvent*>(event)->globalPos(), hint, widget);
        return true;
    }
    // With no hint up, every other event passes untouched.
    if (!Widoczne()) return false;
    switch (event->type()) {
        case QEvent::Leave:
            // A Leave from the hint window itself does not hide it; a Leave from any other object
            // does.
            if (watched != okno_.get()) Ukryj();
            break;
        case QEvent::Hide:
        case QEvent::Close:
            // Hiding or closing the owner widget or its top-level window takes the hint with it.
            if (watched == wlasciciel_.data() || (wlasciciel_ && watched == wlasciciel_->window())) Ukryj();
            break;
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            Ukryj();
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (!KlawiszModyfikatora(static_cast<QKeyEvent*>(event)->key())) Ukryj();
            break;
        default:
            break;
    }
    // The QPointer turns null when the owner widget is destroyed, which this catches after any
    // event.
    if (Widoczne() && !wlasciciel_) Ukryj();  // its widget is gone
    return false;
}
