#pragma once
// The chart's series: points of (x, y, z) with a colour each ("default" takes the series'
// colour or palette, "none" leaves the point's part undrawn) or no value at all (null), the
// series' look and its marks. Kinds: line, fast line, point, 3D point and surface.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/Color.h"
#include "chart/Palette.h"

namespace chart {

class TChart;

// A number as the chart writes it in labels and marks (printf's "%g"), with the decimal
// separator of Qt's default locale, which the program makes its own.
std::string FormatChartNumber(double v);

enum class TPointerStyle { Rectangle, Circle, Triangle, Diamond, Hexagon, Nothing };
enum class TSeriesKind { Line, FastLine, Point, Point3D, Surface, Area };

enum class TPenStyle { Solid, Dash, Dot };

struct TChartPen {
    bool visible = true;
    TColor color = clDefault;  // the series' colour
    int width = 1;
    TPenStyle style = TPenStyle::Solid;
    int smallSpace = 0;  // pixels between dashes or dots; 0: the style's own
    bool flatEnds = false;
};

struct TSeriesPointer {
    bool visible = true;
    TPointerStyle style = TPointerStyle::Rectangle;
    int size = 4;  // half the side, in pixels
    TColor color = clDefault;
};

struct TSeriesMarks {
    bool visible = false;
    TColor backColor = RGB(255, 255, 192);
    TColor fontColor = clBlack;
    int fontSize = 8;
    bool transparent = false;
    int leftMargin = 0;  // pixels the text keeps from the point, to the right
};

// What a theme carries of a series: everything but its name, data and activity.
struct TSeriesLook {
    TColor color = clRed;
    TChartPen linePen;
    TSeriesPointer pointer;
    TSeriesMarks marks;
    TPalette palette;
    bool useColorRange = true;  // a surface's "default" points take the palette
    int transparency = 0;       // percent; an area's fill
};

struct TChartValue {
    double x = 0, y = 0, z = 0;
    TColor color = clDefault;
    bool null = false;
};

// Points read in place from numbers kept elsewhere, in the width they are stored (a long
// recording is drawn without a copy): point i lies at x = i and y = number i × unit × scale +
// offset; with a mask, point i is null unless mask byte i is 1 (and past the mask's end).
// Without data every number is 0. owner keeps the numbers alive.
struct TSeriesColumn {
    enum class TType : uint8_t { U8, I8, U16, U32, F64 };
    std::shared_ptr<const void> owner;
    const unsigned char* data = nullptr;  // number 0, little-endian
    size_t stride = 0;
    TType type = TType::U8;
    bool plainByte = false;  // a byte taken as it is, without the unit
    int count = 0;
    double unit = 1, scale = 1, offset = 0;
    const unsigned char* mask = nullptr;
    size_t maskStride = 0;
    int maskCount = 0;

    double Number(int i) const;
    bool IsNull(int i) const { return mask && (i >= maskCount || mask[static_cast<size_t>(i) * maskStride] != 1); }
    double Y(int i) const { return IsNull(i) ? 0.0 : Number(i) * scale + offset; }
};

class TChartSeries {
public:
    TChartSeries(std::string name, TSeriesKind kind);
    virtual ~TChartSeries() = default;
    TChartSeries(const TChartSeries&) = delete;
    TChartSeries& operator=(const TChartSeries&) = delete;

    const std::string& Name() const { return name_; }
    TSeriesKind Kind() const { return kind_; }
    bool Is3D() const { return kind_ == TSeriesKind::Point3D || kind_ == TSeriesKind::Surface; }

    bool Active() const { return active_; }
    void SetActive(bool active);
    bool onRightAxis = false;

    const TSeriesLook& Look() const { return look_; }
    // Changes to the look through here repaint the chart.
    TSeriesLook& EditLook();
    void SetLook(const TSeriesLook& look);
    TColor Color() const { return look_.color; }
    void SetColor(TColor color);

    int Count() const { return column_ ? column_->count : static_cast<int>(xs_.size()); }
    int Add(double x, double y, TColor color = clDefault) { return AddXYZ(x, y, 0, color); }
    int AddXYZ(double x, double y, double z, TColor color = clDefault);
    int AddNull(double x = 0, double z = 0);
    void Clear();
    void Reserve(int n);
    // The points become the column's; the next change to a point copies them in first.
    void SetColumn(TSeriesColumn column);
    bool HasColumn() const { return column_.has_value(); }
    // Indices outside the points raise std::out_of_range.
    TChartValue Value(int i) const;
    double XValue(int i) const { return column_ ? static_cast<double>(ColumnIndex(i)) : xs_.at(static_cast<size_t>(i)); }
    double YValue(int i) const { return column_ ? column_->Y(ColumnIndex(i)) : ys_.at(static_cast<size_t>(i)); }
    double ZValue(int i) const;
    void SetXYZ(int i, double x, double y, double z);
    void SetY(int i, double y);
    TColor ValueColor(int i) const;
    void SetValueColor(int i, TColor color);
    bool IsNull(int i) const;
    void SetNull(int i, bool null = true);
    // Every point takes its right neighbour's value, depth, colour and null mark and keeps its
    // x; the last point goes. A window over fixed x positions scrolls by one point this way at
    // the cost of one move, not of a change per point.
    void ShiftLeft();

    // The colour point i is drawn in: its own, or the series' colour.
    TColor PointColor(int i) const;

    // The text of point i's mark; the handler may change it (empty: no mark).
    std::function<void(TChartSeries& series, int index, std::string& text)> OnGetMarkText;
    std::string MarkText(int i);

    // The point under a screen position, or -1 (for a surface: the cell, by its first
    // corner). Needs the chart laid out.
    virtual int Clicked(const TChart& chart, double x, double y) const;

    void SetOwner(TChart* chart) { owner_ = chart; }
    TChart* Owner() const { return owner_; }

protected:
    void Changed();
    // i, or std::out_of_range outside the column's points.
    int ColumnIndex(int i) const;
    // Copies a column's points into the series' own, before a point changes.
    void CopyColumn();

    std::string name_;
    TSeriesKind kind_;
    bool active_ = true;
    TSeriesLook look_;
    // A point's parts, column by column, so that a long series costs two numbers a point: the
    // depths, colours and null marks are kept only once some point needs them.
    std::vector<double> xs_, ys_, zs_;
    std::vector<TColor> colors_;
    std::vector<unsigned char> nulls_;
    std::optional<TSeriesColumn> column_;
    TChart* owner_ = nullptr;
};

class TLineSeries : public TChartSeries {
public:
    explicit TLineSeries(std::string name);
};

// Many points, line only, no marks or pointers.
class TFastLineSeries : public TChartSeries {
public:
    explicit TFastLineSeries(std::string name);
};

class TPointSeries : public TChartSeries {
public:
    explicit TPointSeries(std::string name);
};

// A line whose runs of points are filled down to the left axis' minimum, in the series' colour.
class TAreaSeries : public TChartSeries {
public:
    explicit TAreaSeries(std::string name);
};

// Points at their depth, joined by a line.
class TPoint3DSeries : public TChartSeries {
public:
    explicit TPoint3DSeries(std::string name);
};

// A grid of points added row by row (z rows of x columns); cell (c, r) is the quad of points
// c + r·n, c + 1 + r·n, c + (r + 1)·n, c + 1 + (r + 1)·n, drawn in the colour of its first
// corner.
class TSurfaceSeries : public TChartSeries {
public:
    explicit TSurfaceSeries(std::string name);

    // Columns: points before the x of the first point comes again (all of them when it never
    // does).
    int Columns() const;
    int Rows() const;
    // The colour cell i (its first corner's index) is drawn in; clNone when it is not drawn
    // (a corner is null or the first corner's colour is "none").
    TColor CellColor(int i) const;
    // The nearest drawn cell whose quad holds the screen position, or -1.
    int CellAt(const TChart& chart, double x, double y) const;
    int Clicked(const TChart& chart, double x, double y) const override { return CellAt(chart, x, y); }
    double MinY() const;
    double MaxY() const;
};

}  // namespace chart
