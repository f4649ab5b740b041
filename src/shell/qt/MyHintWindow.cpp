#include "shell/qt/MyHintWindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTextLayout>
#include <QToolTip>
#include <QWidget>
#include <qdrawutil.h>

namespace {

const char* const kWzorzec = "1234567890 1234567890 1234567890 1234567890 1234567890";

// The delay before a tooltip shows and its raised frame come from the style.
class HintStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay) return TMyHintWindow::OpoznienieMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_PanelTipLabel) {
            painter->fillRect(option->rect, option->palette.toolTipBase());
            qDrawShadePanel(painter, option->rect, option->palette, false, 1);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

}  // namespace

TMyHintWindow::TMyHintWindow(QApplication* app) : QObject(app) {
    app->setStyle(new HintStyle);  // the application owns it
    app->installEventFilter(this);
}

TMyHintWindow::~TMyHintWindow() = default;

int TMyHintWindow::SzerokoscWzorca(const QFont& font) { return QFontMetrics(font).horizontalAdvance(kWzorzec); }

QRect TMyHintWindow::CalcHintRect(int maxWidth, const QString& hint, const QFont& font) {
    const int width = std::min(maxWidth, SzerokoscWzorca(font));
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap | Qt::AlignLeft, hint);
}

QString TMyHintWindow::Zawin(const QString& hint, const QFont& font) {
    const int width = SzerokoscWzorca(font);
    QStringList lines;
    for (const QString& paragraph : hint.split('\n')) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        if (paragraph.isEmpty()) lines.append(QString());
    }
    return lines.join('\n');
}

bool TMyHintWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    const QString hint = widget->toolTip();
    if (hint.isEmpty() || Qt::mightBeRichText(hint)) return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), Zawin(hint, QToolTip::font()), widget, QRect(), CzasPokazuMs);
    return true;
}
