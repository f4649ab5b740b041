/*
 * Keeps the series and annotation tools, the four axes, the look and the projection, and works out
 * positions and hits from them. Each change goes through Invalidate so the widget repaints. Layout
 * sets each automatic axis's range from the data, sizes the margins, and builds the projection and
 * the axes' pixel spans. Calc3DPos, SeriesArea and the hit tests read those results, so they are
 * only current after Layout or Draw. Hits are searched from the topmost series down, and MouseDown
 * passes a refused click further down.
 */
#include "chart/Chart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "chart/BackgroundCache.h"
#include "chart/Canvas3D.h"

namespace chart {

// The depth axis starts with no grid; the other axes keep their default.
TChart::TChart() { depth_.look.grid = false; }

TChart::~TChart() = default;

void TChart::Adopt(std::unique_ptr<TChartSeries> series) {
    series->SetOwner(this);
    series_.push_back(std::move(series));
    Invalidate();
}

TChartSeries* TChart::FindSeries(const std::string& name) const {
    for (const auto& s : series_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

void TChart::ExchangeSeries(int a, int b) {
    // at() throws std::out_of_range for a bad index before anything is swapped or invalidated.
    std::swap(series_.at(static_cast<size_t>(a)), series_.at(static_cast<size_t>(b)));
    Invalidate();
}

TAnnotationTool& TChart::AddAnnotation(std::string name) {
    tools_.push_back(std::make_unique<TAnnotationTool>(std::move(name)));
    Invalidate();
    // The tool sits behind a unique_ptr, so this reference stays valid when tools_ grows.
    return *tools_.back();
}

TAnnotationTool* TChart::FindTool(const std::string& name) const {
    for (const auto& t : tools_)
        if (t->Name() == name) return t.get();
    return nullptr;
}

TChartLook& TChart::EditLook() {
    // The repaint is requested when the reference is handed out, not after the caller writes
    // through it.
    Invalidate();
    return look_;
}

void TChart::SetView3D(bool on) { EditLook().view.view3D = on; }
void TChart::SetElevation(double degrees) { EditLook().view.elevation = degrees; }
void TChart::SetRotation(double degrees) { EditLook().view.rotation = degrees; }
void TChart::SetZoom(double percent) { EditLook().view.zoom = percent; }
void TChart::SetPerspective(double percent) { EditLook().view.perspective = percent; }

// which: 0 the left axis's series, 1 the right axis's, 2 x of all, 3 z of the 3D series.
void TChart::AutoRange(TChartAxis& axis, int which) {
    if (!axis.automatic) return;
    double min = std::numeric_limits<double>::max(), max = std::numeric_limits<double>::lowest();
    for (const auto& s : series_) {
        if (!s->Active()) continue;
        // The left pass skips right-axis series and the right pass skips the others. The depth
        // pass takes only 3D series, and the x pass takes every active series.
        if ((which == 0 && s->onRightAxis) || (which == 1 && !s->onRightAxis) || (which == 3 && !s->Is3D())) continue;
        for (int i = 0; i < s->Count(); ++i) {
            if (s->IsNull(i)) continue;
            const double v = which == 2 ? s->XValue(i) : which == 3 ? s->ZValue(i) : s->YValue(i);
            min = std::min(min, v);
            max = std::max(max, v);
        }
    }
    // When no value was found, min is still the largest double, and the range falls back to 0..1.
    if (min > max) min = 0, max = 1;
    // A single value, say 5, gives the range 4..6 so the axis never has zero length.
    if (min == max) min -= 1, max += 1;
    axis.SetRange(min, max);
}

void TChart::Layout(const TRect& bounds) {
    bounds_ = bounds;
    AutoRange(left_, 0);
    AutoRange(right_, 1);
    AutoRange(bottom_, 2);
    AutoRange(depth_, 3);
    const bool rightUsed =
        std::any_of(series_.begin(), series_.end(), [](const auto& s) { return s->Active() && s->onRightAxis; });
    // Room for the labels and titles; in 3D also for the depth labels on the right.
    const int labelRoom = 8 * look_.fontSize;
    const int titleRoom = 3 * look_.fontSize;
    const bool is3D = look_.view.view3D;
    int leftMargin = 10 + (left_.look.visible ? labelRoom / 2 + 8 + (left_.title.empty() ? 0 : titleRoom) : 0);
    int rightMargin = 15 + (rightUsed && right_.look.visible ? labelRoom / 2 + 8 + titleRoom : 0);
    int bottomMargin = 10 + (bottom_.look.visible ? titleRoom + (bottom_.title.empty() ? 0 : titleRoom) : 0);
    int topMargin = 12 + std::max(0, look_.titleRoom);
    if (is3D) rightMargin += labelRoom, topMargin += titleRoom;
    // Each side is held to at least 10 px so the projection never gets an empty box.
    TRect plot{bounds.left + leftMargin, bounds.top + topMargin, std::max(bounds.width - leftMargin - rightMargin, 10),
               std::max(bounds.height - topMargin - bottomMargin, 10)};
    // For example, a 600×400 plot with depthPercent 60 gets a box 240 px deep.
    const double depth = is3D ? std::min(plot.width, plot.height) * look_.depthPercent / 100.0 : 0.0;
    projection_ = TProjection(plot, depth, look_.view);
    bottom_.SetPixels(plot.left, plot.Right());
    // The vertical axes run from the plot's bottom to its top, so larger values sit higher on
    // screen.
    left_.SetPixels(plot.Bottom(), plot.top);
    right_.SetPixels(plot.Bottom(), plot.top);
    depth_.SetPixels(0, depth);
}

const TChartAxis& TChart::VerticalAxisOf(const TChartSeries* series) const {
    return series && series->onRightAxis ? right_ : left_;
}

TScreenPoint TChart::Calc3DPos(double x, double y, double z, const TChartSeries* series) const {
    // A 2D series lies in the front plane (nz 0), while a call with no series is treated as 3D.
    const double nz = !series || series->Is3D() ? depth_.Normalize(z) : 0.0;
    return projection_.Project(bottom_.Normalize(x), VerticalAxisOf(series).Normalize(y), nz);
}

TScreenPoint TChart::PointPos(const TChartSeries& series, int i) const {
    const TChartValue& v = series.Value(i);
    return Calc3DPos(v.x, v.y, v.z, &series);
}

TRect TChart::SeriesArea() const {
    if (!projection_.Is3D()) return projection_.Plot();
    double left = std::numeric_limits<double>::max(), top = left;
    double right = std::numeric_limits<double>::lowest(), bottom = right;
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of corner give x, y and z of a unit-cube corner; corner 5 is (1,0,1).
        const TScreenPoint p = projection_.Project(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1);
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    // floor and ceil make the integer rectangle enclose every projected corner.
    const int l = static_cast<int>(std::floor(left)), t = static_cast<int>(std::floor(top));
    return {l, t, static_cast<int>(std::ceil(right)) - l, static_cast<int>(std::ceil(bottom)) - t};
}

bool TChart::InSeriesArea(const TScreenPoint& p) const { return InArea(SeriesArea(), p); }

bool TChart::InArea(const TRect& area, const TScreenPoint& p) {
    // Half a pixel either way: a point on an axis' end is inside.
    return p.x >= area.left - 0.5 && p.x <= area.Right() + 0.5 && p.y >= area.top - 0.5 && p.y <= area.Bottom() + 0.5;
}

TChart::THit TChart::HitTest(double x, double y) const {
    size_t position = 0;
    return HitBelow(x, y, series_.size(), position);
}

TChart::THit TChart::HitBelow(double x, double y, size_t below, size_t& position) const {
    // A few pixels of slack: a point on the edge is hit from just outside it too.
    constexpr int kSlack = 6;
    const TRect area = SeriesArea();
    if (x < area.left - kSlack || x > area.Right() + kSlack || y < area.top - kSlack || y > area.Bottom() + kSlack)
        return {};
    // The walk goes from last drawn to first, so the topmost series wins. The form k-- > 0 stops
    // at 0 without wrapping the unsigned index.
    for (size_t k = std::min(below, series_.size()); k-- > 0;) {
        TChartSeries& s = *series_[k];
        if (!s.Active()) continue;
        const int index = s.Clicked(*this, x, y);
        if (index < 0) continue;
        // A point that is not drawn is not there to be clicked.
        if (s.Kind() != TSeriesKind::Surface && s.Look().pointer.visible && !InSeriesArea(PointPos(s, index))) continue;
        position = k;
        return {&s, index};
    }
    return {};
}

void TChart::MouseDown(TMouseButton button, int x, int y) {
    // Each refusal sets below to the refusing series' place, so the search goes on beneath it.
    // Since below only shrinks, the loop ends.
    for (size_t below = series_.size();;) {
        size_t position = 0;
        const THit hit = HitBelow(x, y, below, position);
        if (!hit.series) break;
        // With no OnClickSeries set, the first hit takes the click and the background never fires.
        if (!OnClickSeries || OnClickSeries(*hit.series, hit.index, button, x, y)) return;
        below = position;
    }
    // The background handler fires only for presses inside the last laid-out bounds.
    if (bounds_.Contains(x, y) && OnClickBackground) OnClickBackground(button, x, y);
}

void TChart::CopyLook(const TChart& source) {
    look_ = source.look_;
    // Only the axes' looks are copied; their ranges and titles stay as they were.
    left_.look = source.left_.look;
    right_.look = source.right_.look;
    bottom_.look = source.bottom_.look;
    depth_.look = source.depth_.look;
    // Series of the source with no same-named series here are skipped, and a name shared by
    // several series reaches only the first.
    for (const auto& s : source.series_)
        if (TChartSeries* own = FindSeries(s->Name())) own->SetLook(s->Look());
    Invalidate();
}

}  // namespace chart
