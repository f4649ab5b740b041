/*
 * Point storage for a chart series, plus its hit tests. Points live either in a column of raw
 * bytes, read by stride, or in parallel vectors: xs_ and ys_, plus zs_, colors_ and nulls_, which
 * stay empty until a point needs an entry other than the default. Every edit first calls
 * CopyColumn to turn the column into vectors. Every change calls Changed, which asks the owning
 * chart to invalidate. Surface series read their points as a grid whose row length is found from
 * the first repeated x.
 */
#include "chart/Series.h"

#include <QLocale>
#include <QString>
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "chart/Chart.h"
#include "chart/Geometry.h"

namespace chart {

// Gives six significant digits in general form, then swaps '.' for the locale's decimal point only
// when that point is one ASCII character. Example: 1234.5 in a comma locale gives "1234,5".
std::string FormatChartNumber(double v) {
    char text[32];
    std::string out(text, std::to_chars(text, text + sizeof text, v, std::chars_format::general, 6).ptr);
    const QString separator = QLocale().decimalPoint();
    if (separator.size() == 1 && separator.at(0).unicode() < 0x80)
        std::replace(out.begin(), out.end(), '.', separator.at(0).toLatin1());
    return out;
}

TChartSeries::TChartSeries(std::string name, TSeriesKind kind) : name_(std::move(name)), kind_(kind) {}

// A series with no owner asks for nothing.
void TChartSeries::Changed() {
    if (owner_) owner_->Invalidate();
}

void TChartSeries::SetActive(bool active) {
    active_ = active;
    Changed();
}

// Changed is raised when the reference is handed out, since edits made through it pass through no
// setter.
TSeriesLook& TChartSeries::EditLook() {
    Changed();
    return look_;
}

void TChartSeries::SetLook(const TSeriesLook& look) {
    look_ = look;
    Changed();
}

void TChartSeries::SetColor(TColor color) {
    look_.color = color;
    Changed();
}

namespace {

// Gives a column that was left out its entries up to n, once a point needs it.
template <class T>
void Materialize(std::vector<T>& column, size_t n, T fill) {
    // A column of any other size, such as an empty one, is refilled with n fill entries. A column
    // already holding n entries keeps them.
    if (column.size() != n) column.assign(n, fill);
}

// Appends point n's entry to a column that is kept (or must be from this point on).
template <class T>
void Append(std::vector<T>& column, size_t n, T value, bool needed, T fill) {
    if (needed) Materialize(column, n, fill);
    // A column that is not needed grows only once it already holds entries. Example: zs_ empty,
    // z=2 at point 3: it becomes three zeros plus 2. A later z=0 then appends 0. With zs_ empty
    // and z=0, it stays empty.
    if (column.size() == n && (needed || n > 0)) column.push_back(value);
}

template <class T>
void Release(std::vector<T>& column) {
    // Large buffers are freed by swapping with an empty vector; smaller ones are cleared and keep
    // their capacity.
    if (column.capacity() > 4096)
        std::vector<T>().swap(column);
    else
        column.clear();
}

}  // namespace

// Multi-byte types are read little-endian. Every type except F64 and a plain U8 is scaled by unit.
// With no data, every value is 0.
double TSeriesColumn::Number(int i) const {
    if (!data) return 0.0;
    const unsigned char* p = data + static_cast<size_t>(i) * stride;
    switch (type) {
    case TType::U8: return plainByte ? static_cast<double>(*p) : static_cast<double>(*p) * unit;
    case TType::I8: return static_cast<int8_t>(*p) * unit;
    case TType::U16: return static_cast<double>(p[0] | p[1] << 8) * unit;
    case TType::U32: {
        const uint32_t v = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
        return static_cast<double>(v) * unit;
    }
    case TType::F64: {
        uint64_t v = 0;
        for (int b = 0; b < 8; ++b) v |= static_cast<uint64_t>(p[b]) << (8 * b);
        return std::bit_cast<double>(v);
    }
    }
    return 0.0;
}

// Throws out_of_range for any index outside 0..count-1.
int TChartSeries::ColumnIndex(int i) const {
    if (i < 0 || i >= column_->count) throw std::out_of_range("TChartSeries: point index");
    return i;
}

// The column is moved out first, so column_ is empty from here on. Each point's x becomes its
// index.
void TChartSeries::CopyColumn() {
    if (!column_) return;
    const TSeriesColumn column = std::move(*column_);
    column_.reset();
    const auto n = static_cast<size_t>(column.count);
    xs_.resize(n);
    ys_.resize(n);
    zs_.clear();
    colors_.clear();
    nulls_.clear();
    bool anyNull = false;
    for (size_t i = 0; i < n; ++i) {
        const int k = static_cast<int>(i);
        xs_[i] = static_cast<double>(k);
        ys_[i] = column.Y(k);
        anyNull = anyNull || column.IsNull(k);
    }
    // With no nulls, colors_ and nulls_ stay empty.
    if (!anyNull) return;
    // Null points are drawn in "none", as AddNull makes them.
    colors_.assign(n, clDefault);
    nulls_.assign(n, 0);
    for (size_t i = 0; i < n; ++i)
        if (column.IsNull(static_cast<int>(i))) nulls_[i] = 1, colors_[i] = clNone;
}

// The vectors are released, so the column is the only store until the next edit.
void TChartSeries::SetColumn(TSeriesColumn column) {
    Release(xs_);
    Release(ys_);
    Release(zs_);
    Release(colors_);
    Release(nulls_);
    column_ = std::move(column);
    Changed();
}

// CopyColumn runs first, so the new point lands after the column's points. Returns the new point's
// index.
int TChartSeries::AddXYZ(double x, double y, double z, TColor color) {
    CopyColumn();
    const size_t n = xs_.size();
    xs_.push_back(x);
    ys_.push_back(y);
    Append(zs_, n, z, z != 0, 0.0);
    Append(colors_, n, color, color != clDefault, clDefault);
    // Not needed, so nulls_ only grows here once it already holds entries.
    Append(nulls_, n, static_cast<unsigned char>(0), false, static_cast<unsigned char>(0));
    Changed();
    return Count() - 1;
}

int TChartSeries::AddNull(double x, double z) {
    CopyColumn();
    const int i = AddXYZ(x, 0, z, clNone);
    // After AddXYZ, xs_.size() is i+1, so an empty nulls_ becomes i+1 zeros before the flag is
    // set.
    Materialize(nulls_, xs_.size(), static_cast<unsigned char>(0));
    nulls_[static_cast<size_t>(i)] = 1;
    return i;
}

void TChartSeries::Clear() {
    column_.reset();
    // A long recording's points go back to the system; a short series keeps its room.
    Release(xs_);
    Release(ys_);
    Release(zs_);
    Release(colors_);
    Release(nulls_);
    Changed();
}

void TChartSeries::Reserve(int n) {
    CopyColumn();
    // Only x and y get room; the optional columns are sized as points need them.
    xs_.reserve(static_cast<size_t>(n));
    ys_.reserve(static_cast<size_t>(n));
}

// In the column case, x is the index and z is 0. In the vector case, at() checks the index.
TChartValue TChartSeries::Value(int i) const {
    if (column_) {
        const int k = ColumnIndex(i);
        const bool null = column_->IsNull(k);
        return {static_cast<double>(k), column_->Y(k), 0.0, null ? clNone : clDefault, null};
    }
    const auto k = static_cast<size_t>(i);
    return {xs_.at(k), ys_.at(k), zs_.empty() ? 0.0 : zs_[k], colors_.empty() ? clDefault : colors_[k],
            !nulls_.empty() && nulls_[k] != 0};
}

double TChartSeries::ZValue(int i) const {
    if (column_) {
        (void)ColumnIndex(i);
        return 0.0;
    }
    const auto k = static_cast<size_t>(i);
    (void)xs_.at(k);
    return zs_.empty() ? 0.0 : zs_[k];
}

TColor TChartSeries::ValueColor(int i) const {
    if (column_) return column_->IsNull(ColumnIndex(i)) ? clNone : clDefault;
    const auto k = static_cast<size_t>(i);
    (void)xs_.at(k);
    return colors_.empty() ? clDefault : colors_[k];
}

bool TChartSeries::IsNull(int i) const {
    if (column_) return column_->IsNull(ColumnIndex(i));
    const auto k = static_cast<size_t>(i);
    (void)xs_.at(k);
    return !nulls_.empty() && nulls_[k] != 0;
}

void TChartSeries::SetXYZ(int i, double x, double y, double z) {
    const auto k = static_cast<size_t>(i);
    // Live cursors are set again on every frame with what they hold: that changes nothing on
    // screen, and asks for no repaint.
    if (!column_ && k < xs_.size() && xs_[k] == x && ys_[k] == y && (zs_.empty() ? z == 0 : zs_[k] == z) &&
        (nulls_.empty() || !nulls_[k]))
        return;
    CopyColumn();
    xs_.at(k) = x;
    ys_[k] = y;
    // A nonzero z forces zs_ into existence; z=0 with zs_ empty stays implicit.
    if (z != 0) Materialize(zs_, xs_.size(), 0.0);
    if (!zs_.empty()) zs_[k] = z;
    // Setting a point also clears its null flag.
    if (!nulls_.empty()) nulls_[k] = 0;
    Changed();
}

void TChartSeries::SetY(int i, double y) {
    CopyColumn();
    const auto k = static_cast<size_t>(i);
    ys_.at(k) = y;
    if (!nulls_.empty()) nulls_[k] = 0;
    Changed();
}

void TChartSeries::SetValueColor(int i, TColor color) {
    // Every pass over a map sets each cell again with what it holds: no repaint for that.
    if (!column_ && ValueColor(i) == color) return;
    CopyColumn();
    const auto k = static_cast<size_t>(i);
    (void)xs_.at(k);
    Materialize(colors_, xs_.size(), clDefault);
    colors_[k] = color;
    Changed();
}

void TChartSeries::SetNull(int i, bool null) {
    // The early return also covers clearing a null when nulls_ is empty.
    if (!column_ && IsNull(i) == null) return;
    CopyColumn();
    const auto k = static_cast<size_t>(i);
    (void)xs_.at(k);
    if (null) Materialize(nulls_, xs_.size(), static_cast<unsigned char>(0));
    if (!nulls_.empty()) nulls_[k] = null ? 1 : 0;
    Changed();
}

namespace {
template <class T>
void DropFirst(std::vector<T>& column) {
    if (!column.empty()) column.erase(column.begin());
}
}  // namespace

void TChartSeries::ShiftLeft() {
    CopyColumn();
    if (xs_.empty()) return;
    // Drops the last x but the first of every other column. Example: xs 0,1,2 with ys a,b,c
    // becomes xs 0,1 with ys b,c, so the values slide one slot left.
    xs_.pop_back();
    DropFirst(ys_);
    DropFirst(zs_);
    DropFirst(colors_);
    DropFirst(nulls_);
    Changed();
}

TColor TChartSeries::PointColor(int i) const {
    const TColor own = ValueColor(i);
    // clDefault falls back to the series colour; clNone and real colours pass through.
    return own == clDefault ? look_.color : own;
}

std::string TChartSeries::MarkText(int i) {
    std::string mark = FormatChartNumber(YValue(i));
    // The hook may rewrite the default text in place.
    if (OnGetMarkText) OnGetMarkText(*this, i, mark);
    return mark;
}

int TChartSeries::Clicked(const TChart& chart, double x, double y) const {
    // A point answers within its pointer (never less than a few pixels); without pointers a
    // line answers along its segments, by the segment's first point.
    const double reach = (look_.pointer.visible ? std::max(look_.pointer.size, 3) : 3) + 1.0;
    int best = -1;
    double bestDistance = std::numeric_limits<double>::max();
    for (int i = 0; i < Count(); ++i) {
        if (IsNull(i)) continue;
        const TScreenPoint p = chart.PointPos(*this, i);
        const double dx = std::fabs(p.x - x), dy = std::fabs(p.y - y);
        if (dx > reach || dy > reach) continue;
        if (dx + dy < bestDistance) best = i, bestDistance = dx + dy;
    }
    if (best >= 0 || !look_.linePen.visible || kind_ == TSeriesKind::Point) return best;
    // Returns the first segment within 3 pixels in point order, not the nearest one.
    for (int i = 0; i + 1 < Count(); ++i) {
        if (IsNull(i) || IsNull(i + 1)) continue;
        if (SegmentDistance(chart.PointPos(*this, i), chart.PointPos(*this, i + 1), x, y) <= 3.0) return i;
    }
    return -1;
}

TLineSeries::TLineSeries(std::string name) : TChartSeries(std::move(name), TSeriesKind::Line) {
    look_.pointer.visible = false;
}

TFastLineSeries::TFastLineSeries(std::string name) : TChartSeries(std::move(name), TSeriesKind::FastLine) {
    look_.pointer.visible = false;
}

TPointSeries::TPointSeries(std::string name) : TChartSeries(std::move(name), TSeriesKind::Point) {
    look_.linePen.visible = false;
}

TAreaSeries::TAreaSeries(std::string name) : TChartSeries(std::move(name), TSeriesKind::Area) {
    look_.pointer.visible = false;
}

TPoint3DSeries::TPoint3DSeries(std::string name) : TChartSeries(std::move(name), TSeriesKind::Point3D) {}

TSurfaceSeries::TSurfaceSeries(std::string name) : TChartSeries(std::move(name), TSeriesKind::Surface) {
    look_.linePen.color = clBlack;
    look_.palette = {RGB(0, 0, 255), RGB(255, 255, 255), RGB(255, 0, 0)};
}

int TSurfaceSeries::Columns() const {
    // The first repeat of point 0's x marks the row length. With no repeat, there is one row of
    // Count() points; an empty series gives 0.
    for (int i = 1; i < Count(); ++i)
        if (XValue(i) == XValue(0)) return i;
    return Count();
}

int TSurfaceSeries::Rows() const {
    const int columns = Columns();
    // Integer division drops an incomplete last row.
    return columns > 0 ? Count() / columns : 0;
}

double TSurfaceSeries::MinY() const {
    // With every point null, the result stays at the largest double; MaxY likewise stays at the
    // lowest.
    double min = std::numeric_limits<double>::max();
    for (int i = 0; i < Count(); ++i)
        if (!IsNull(i)) min = std::min(min, YValue(i));
    return min;
}

double TSurfaceSeries::MaxY() const {
    double max = std::numeric_limits<double>::lowest();
    for (int i = 0; i < Count(); ++i)
        if (!IsNull(i)) max = std::max(max, YValue(i));
    return max;
}

TColor TSurfaceSeries::CellColor(int i) const {
    const int n = Columns();
    // Cell i spans points i, i+1, i+n and i+n+1. The last column and the last row have no cell.
    // Example: n=4 with 12 points: cell 3 is rejected (3%4==3), and cell 6 is kept (6+5=11<12).
    if (n < 2 || i < 0 || i % n == n - 1 || i + n + 1 >= Count()) return clNone;
    for (int corner : {i, i + 1, i + n, i + n + 1})
        if (IsNull(corner)) return clNone;
    const TColor own = ValueColor(i);
    if (own != clDefault) return own;
    // The cell takes its first corner's y. MinY and MaxY rescan every point on each call.
    if (look_.useColorRange) return PaletteColor(look_.palette, YValue(i), MinY(), MaxY());
    return look_.color;
}

int TSurfaceSeries::CellAt(const TChart& chart, double x, double y) const {
    const int n = Columns();
    int best = -1;
    double bestDepth = std::numeric_limits<double>::max();
    for (int i = 0; i + n + 1 < Count(); ++i) {
        if (CellColor(i) == clNone) continue;
        // Corners are listed around the cell, as InsideQuad needs.
        const TScreenPoint q[4] = {chart.PointPos(*this, i), chart.PointPos(*this, i + 1),
                                   chart.PointPos(*this, i + n + 1), chart.PointPos(*this, i + n)};
        if (!InsideQuad(q, x, y)) continue;
        const double depth = (q[0].depth + q[1].depth + q[2].depth + q[3].depth) / 4;
        // Where cells overlap in 3D, the cell with the smallest average depth, the nearest, wins.
        if (depth < bestDepth) best = i, bestDepth = depth;
    }
    return best;
}

}  // namespace chart
