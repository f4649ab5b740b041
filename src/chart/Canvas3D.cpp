/*
 * Draws for hooks through the chart's QPainter and the chart's projection. Pen, brush and font
 * setters change the painter's state, which every later draw call uses. The 3D calls map value
 * positions through the chart with no series, so y is read on the left axis and z on the depth
 * axis. The screen calls draw in pixels unchanged.
 */
#include "chart/Canvas3D.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>
#include <QString>

#include "chart/Chart.h"
#include "chart/QtColor.h"

namespace chart {

TCanvas3D::TCanvas3D(QPainter& painter, const TChart& chart) : painter_(painter), chart_(chart) {}

void TCanvas3D::SetPen(TColor color, int width) {
    QPen pen(ToQColor(color));
    pen.setWidth(width);
    painter_.setPen(pen);
}

void TCanvas3D::SetNoPen() { painter_.setPen(Qt::NoPen); }

void TCanvas3D::SetBrush(TColor color, TBrushStyle style) {
    // Indexed by TBrushStyle's value, so this order must match the enum's: Solid, Clear, Cross,
    // DiagCross.
    static constexpr Qt::BrushStyle kStyles[] = {Qt::SolidPattern, Qt::NoBrush, Qt::CrossPattern, Qt::DiagCrossPattern};
    painter_.setBrush(QBrush(ToQColor(color), kStyles[static_cast<int>(style)]));
}

void TCanvas3D::SetFont(int size, bool bold, TColor color) {
    QFont font = painter_.font();
    font.setPointSize(size);
    font.setBold(bold);
    painter_.setFont(font);
    // Only the pen's colour changes and its width and style stay, so later lines are drawn in the
    // text colour too.
    QPen pen = painter_.pen();
    pen.setColor(ToQColor(color));
    painter_.setPen(pen);
}

// With no series, z always goes through the depth axis and y through the left axis, even for a 2D
// chart.
TScreenPoint TCanvas3D::Calc3DPos(double x, double y, double z) const { return chart_.Calc3DPos(x, y, z); }

void TCanvas3D::Line3D(const TPoint3D& a, const TPoint3D& b) {
    const TScreenPoint p = Calc3DPos(a.x, a.y, a.z), q = Calc3DPos(b.x, b.y, b.z);
    painter_.drawLine(QPointF(p.x, p.y), QPointF(q.x, q.y));
}

void TCanvas3D::Polygon3D(const std::vector<TPoint3D>& corners) {
    QPolygonF polygon;
    for (const TPoint3D& c : corners) {
        const TScreenPoint p = Calc3DPos(c.x, c.y, c.z);
        polygon << QPointF(p.x, p.y);
    }
    painter_.drawPolygon(polygon);
}

void TCanvas3D::RectangleAt3D(const TPoint3D& centre, double halfWidth, double halfHeight) {
    const TScreenPoint p = Calc3DPos(centre.x, centre.y, centre.z);
    // The half sides are pixels and are not projected, so the box keeps its size under zoom and
    // perspective.
    painter_.drawRect(QRectF(p.x - halfWidth, p.y - halfHeight, 2 * halfWidth, 2 * halfHeight));
}

void TCanvas3D::Line(double x0, double y0, double x1, double y1) {
    painter_.drawLine(QPointF(x0, y0), QPointF(x1, y1));
}

void TCanvas3D::Rectangle(double left, double top, double right, double bottom) {
    painter_.drawRect(QRectF(left, top, right - left, bottom - top));
}

void TCanvas3D::TextOut(double x, double y, const std::string& text) {
    const QFontMetrics metrics(painter_.font());
    // Here y is the top of the text; drawText takes the baseline, which lies one ascent lower.
    painter_.drawText(QPointF(x, y + metrics.ascent()), QString::fromStdString(text));
}

int TCanvas3D::TextWidth(const std::string& text) const {
    return QFontMetrics(painter_.font()).horizontalAdvance(QString::fromStdString(text));
}

// The text is ignored: the height depends on the font alone.
int TCanvas3D::TextHeight(const std::string&) const { return QFontMetrics(painter_.font()).height(); }

}  // namespace chart
