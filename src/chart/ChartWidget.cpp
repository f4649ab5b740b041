#include "chart/ChartWidget.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace chart {

TChartWidget::TChartWidget(QWidget* parent) : QWidget(parent) {
    chart_.OnInvalidate = [this] {
        if (autoRepaint_) update();
    };
    // The chart fills all of its rectangle: what lies behind it is not drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

TChartWidget::~TChartWidget() { chart_.OnInvalidate = nullptr; }

QImage TChartWidget::Render() {
    QImage image(size(), QImage::Format_RGB32);
    QPainter painter(&image);
    chart_.Draw(painter, {0, 0, width(), height()});
    return image;
}

void TChartWidget::RepaintSeries() {
    const TRect a = chart_.SeriesArea();
    // The series are clipped half a pixel outside their area; a pixel more either side covers
    // the rounding.
    update(QRect(a.left - 1, a.top - 1, a.width + 3, a.height + 3).intersected(rect()));
}

void TChartWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    chart_.Draw(painter, {0, 0, width(), height()});
}

TMouseButton ToMouseButton(Qt::MouseButton button) {
    if (button == Qt::RightButton) return TMouseButton::Right;
    if (button == Qt::MiddleButton) return TMouseButton::Middle;
    return TMouseButton::Left;
}

void TChartWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    chart_.MouseDown(ToMouseButton(event->button()), at.x(), at.y());
}

void TChartWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (OnMouseMove) OnMouseMove(event->buttons(), at.x(), at.y());
}

void TChartWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (OnMouseUp) OnMouseUp(ToMouseButton(event->button()), at.x(), at.y());
}

}  // namespace chart
