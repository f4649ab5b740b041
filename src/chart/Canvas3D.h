#pragma once
// What the drawing hooks get: a canvas over the chart's painter that draws lines and flat
// shapes at 3D value positions (on the left, bottom and depth axes) and on the screen, and
// measures text.

#include <string>
#include <vector>

#include "chart/Color.h"
#include "chart/Projection.h"

class QPainter;

namespace chart {

class TChart;

struct TPoint3D {
    double x = 0, y = 0, z = 0;
};

enum class TBrushStyle { Solid, Clear, Cross, DiagCross };

class TCanvas3D {
public:
    TCanvas3D(QPainter& painter, const TChart& chart);

    void SetPen(TColor color, int width = 1);
    void SetNoPen();
    void SetBrush(TColor color, TBrushStyle style = TBrushStyle::Solid);
    void SetFont(int size, bool bold = false, TColor color = clBlack);

    TScreenPoint Calc3DPos(double x, double y, double z) const;
    void Line3D(const TPoint3D& a, const TPoint3D& b);
    // A flat polygon through 3D positions.
    void Polygon3D(const std::vector<TPoint3D>& corners);
    // A screen-aligned rectangle of the given half sides around a 3D position.
    void RectangleAt3D(const TPoint3D& centre, double halfWidth, double halfHeight);

    void Line(double x0, double y0, double x1, double y1);
    void Rectangle(double left, double top, double right, double bottom);
    void TextOut(double x, double y, const std::string& text);
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;

    QPainter& Painter() { return painter_; }

private:
    QPainter& painter_;
    const TChart& chart_;
};

}  // namespace chart
