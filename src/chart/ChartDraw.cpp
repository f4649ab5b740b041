// The chart's painting: walls, grids and labels, series, marks, annotations and the hooks.
#include <QFont>
#include <QFontMetrics>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "chart/BackgroundCache.h"
#include "chart/Canvas3D.h"
#include "chart/Chart.h"
#include "chart/QtColor.h"

namespace chart {
namespace {

QString Label(double v) { return QString::fromStdString(FormatChartNumber(v)); }

QPointF Q(const TScreenPoint& p) { return {p.x, p.y}; }

void DrawPointer(QPainter& painter, const TSeriesPointer& pointer, const QPointF& at, TColor color) {
    const double s = pointer.size;
    painter.setBrush(ToQColor(color));
    switch (pointer.style) {
    case TPointerStyle::Rectangle: painter.drawRect(QRectF(at.x() - s, at.y() - s, 2 * s, 2 * s)); break;
    case TPointerStyle::Circle: painter.drawEllipse(at, s, s); break;
    case TPointerStyle::Triangle:
        painter.drawPolygon(QPolygonF{{at.x(), at.y() - s}, {at.x() + s, at.y() + s}, {at.x() - s, at.y() + s}});
        break;
    case TPointerStyle::Diamond:
        painter.drawPolygon(
            QPolygonF{{at.x(), at.y() - s}, {at.x() + s, at.y()}, {at.x(), at.y() + s}, {at.x() - s, at.y()}});
        break;
    case TPointerStyle::Hexagon: {
        QPolygonF hexagon;
        for (int k = 0; k < 6; ++k)
            hexagon << QPointF(at.x() + s * std::cos(k * std::numbers::pi / 3),
                               at.y() + s * std::sin(k * std::numbers::pi / 3));
        painter.drawPolygon(hexagon);
        break;
    }
    case TPointerStyle::Nothing: break;
    }
}

QPen SeriesPen(const TChartSeries& s) {
    const TChartPen& pen = s.Look().linePen;
    QPen q(ToQColor(pen.color == clDefault ? s.Color() : pen.color));
    q.setWidth(pen.width);
    if (pen.flatEnds) q.setCapStyle(Qt::FlatCap);
    if (pen.style == TPenStyle::Solid) return q;
    if (pen.smallSpace > 0) {
        // Qt counts a pattern in pen widths.
        const double w = std::max(1, pen.width);
        const double dash = pen.style == TPenStyle::Dot ? 1.0 : 4.0;
        q.setDashPattern({dash, pen.smallSpace / w});
    } else {
        q.setStyle(pen.style == TPenStyle::Dot ? Qt::DotLine : Qt::DashLine);
    }
    return q;
}

// The part of segment a→b within a box: its ends, each the segment's own or where it crosses an
// edge. Worked on half the coordinates, so that the difference of two ends far out on either
// side stays finite, and each crossing from the end nearer to it, which a point 1e300 px away
// would otherwise swallow in its rounding.
struct TVisiblePart {
    QPointF from, to;
    bool cutFrom = false, cutTo = false;
};

std::optional<TVisiblePart> VisiblePart(const QPointF& a, const QPointF& b, const QRectF& box) {
    const double ha[2] = {a.x() / 2, a.y() / 2}, hb[2] = {b.x() / 2, b.y() / 2};
    const double d[2] = {hb[0] - ha[0], hb[1] - ha[1]};
    const double low[2] = {box.left() / 2, box.top() / 2}, high[2] = {box.right() / 2, box.bottom() / 2};
    double t0 = 0, t1 = 1;
    int axis0 = -1, axis1 = -1;
    double edge0 = 0, edge1 = 0;
    for (int k = 0; k < 2; ++k) {
        if (d[k] == 0) {
            if (ha[k] < low[k] || ha[k] > high[k]) return std::nullopt;
            continue;
        }
        const double in = d[k] > 0 ? low[k] : high[k], out = d[k] > 0 ? high[k] : low[k];
        if (const double t = (in - ha[k]) / d[k]; t > t0) t0 = t, axis0 = k, edge0 = in;
        if (const double t = (out - ha[k]) / d[k]; t < t1) t1 = t, axis1 = k, edge1 = out;
    }
    if (t0 > t1) return std::nullopt;
    const auto crossing = [&](int axis, double edge, double t) {
        const int o = 1 - axis;
        const double other = t <= 0.5 ? ha[o] + t * (hb[o] - ha[o])
                                      : hb[o] + (edge - hb[axis]) / (ha[axis] - hb[axis]) * (ha[o] - hb[o]);
        return axis == 0 ? QPointF(2 * edge, 2 * other) : QPointF(2 * other, 2 * edge);
    };
    return TVisiblePart{axis0 < 0 ? a : crossing(axis0, edge0, t0), axis1 < 0 ? b : crossing(axis1, edge1, t1),
                        axis0 >= 0, axis1 >= 0};
}

double Distance(const QPointF& a, const QPointF& b) {
    return 2 * std::hypot(b.x() / 2 - a.x() / 2, b.y() / 2 - a.y() / 2);
}

// A smoothed solid polyline goes to the raster engine as it is while its points lie within the
// engine's coordinate limit. Past it the engine clips the path itself, at tens of milliseconds for
// a point a million pixels off, and drops a segment to a point 1e300 px away: such a segment is
// cut to the box (the series' clip and the pen's reach) here, so it costs what one to the edge
// does and is drawn up to the edge. Nearer ones are left whole: a thin line cut elsewhere than
// the engine walks it would shift its smoothing by a shade.
void DrawSolid(QPainter& painter, const QPolygonF& run, const QRectF& box) {
    constexpr double kEngineLimit = 32767;
    const auto withinLimit = [](const QPointF& p) {
        return std::abs(p.x()) <= kEngineLimit && std::abs(p.y()) <= kEngineLimit;
    };
    if (std::all_of(run.begin(), run.end(), withinLimit)) {
        painter.drawPolyline(run);
        return;
    }
    QPolygonF piece;
    const auto hand = [&] {
        if (piece.size() > 1) painter.drawPolyline(piece);
        piece.clear();
    };
    for (qsizetype i = 1; i < run.size(); ++i) {
        const QPointF a = run[i - 1], b = run[i];
        const std::optional<TVisiblePart> part =
            withinLimit(a) && withinLimit(b) ? TVisiblePart{a, b} : VisiblePart(a, b, box);
        if (!part || part->cutFrom) hand();
        if (!part) continue;
        if (piece.isEmpty()) piece << part->from;
        piece << part->to;
        if (part->cutTo) hand();
    }
    hand();
}

// A smoothed dashed polyline goes through the path stroker and its dasher, which cost several
// times what a solid one does (the map chart's multiplier curve on every live repaint). Its dashes,
// cut here along the line at the pen's pattern and carried on across its points, are drawn by a
// solid pen as separate segments, which the raster engine smooths in place: the same dashes and
// ends, for no more than the solid line; only a join within a dash may differ by a shade.
// Only the parts within the box are cut; the pattern is moved on across the rest by its length,
// so a point far off costs what one at the edge does and the dashes that show stay in place.
void DrawDashed(QPainter& painter, const QPen& pen, const QPolygonF& run, const QRectF& box) {
    const double width = std::max(1.0, pen.widthF());
    QList<qreal> pattern = pen.dashPattern();
    double total = 0;
    for (qreal& length : pattern) total += length *= width;
    if (pattern.size() < 2 || total <= 0) {
        painter.drawPolyline(run);
        return;
    }
    QPen solid = pen;
    solid.setStyle(Qt::SolidLine);
    painter.setPen(solid);
    // The dashes go to the painter a batch at a time, so a paint holds no more of them than
    // one batch; the engine draws a list of lines alike in one call or in several.
    constexpr size_t kBatch = 256;
    std::vector<QLineF> dashes;
    dashes.reserve(kBatch);
    const auto hand = [&] {
        painter.drawLines(dashes.data(), static_cast<int>(dashes.size()));
        dashes.clear();
    };
    qsizetype k = 0;
    double left = pattern[0];
    // Past a length no double holds, where the pattern stands is lost anyway: it stays.
    const auto skip = [&](double length) {
        if (!std::isfinite(length)) return;
        length = std::fmod(length, total);
        while (length >= left) {
            length -= left;
            k = (k + 1) % pattern.size();
            left = pattern[k];
        }
        left -= length;
    };
    for (qsizetype i = 1; i < run.size(); ++i) {
        const QPointF a = run[i - 1], b = run[i];
        const std::optional<TVisiblePart> visible = VisiblePart(a, b, box);
        if (!visible) {
            skip(Distance(a, b));
            continue;
        }
        if (visible->cutFrom) skip(Distance(a, visible->from));
        QPointF from = visible->from;
        const QPointF to = visible->to;
        double length = std::hypot(to.x() - from.x(), to.y() - from.y());
        const QPointF step = length > 0 ? (to - from) / length : QPointF();
        while (length > 0) {
            const double part = std::min(left, length);
            const QPointF end = length > part ? from + step * part : to;
            if (k % 2 == 0) {
                dashes.emplace_back(from, end);
                if (dashes.size() == kBatch) hand();
            }
            from = end;
            length -= part;
            left -= part;
            if (left <= 0) {
                k = (k + 1) % pattern.size();
                left = pattern[k];
            }
        }
        if (visible->cutTo) skip(Distance(to, b));
    }
    hand();
    painter.setPen(pen);
}

// The points a fast line draws: its x values rise, so only those within the bottom axis' range
// and one either side (the lines into the plot) are walked. A long recording costs the same
// per paint as its visible window.
std::pair<int, int> VisibleRange(const TChartSeries& s, const TChartAxis& bottom) {
    const int n = s.Count();
    if (s.Kind() != TSeriesKind::FastLine || n < 3 || s.XValue(0) > s.XValue(n - 1)) return {0, n};
    const auto firstAtLeast = [&](double x, bool after) {
        int lo = 0, hi = n;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            const double v = s.XValue(mid);
            if (after ? v <= x : v < x)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    };
    const int first = std::max(0, firstAtLeast(bottom.Minimum(), false) - 1);
    const int last = std::min(n, firstAtLeast(bottom.Maximum(), true) + 1);
    return {first, std::max(first, last)};
}

// A translucent fill of more than about a hundred rows is split by the raster engine across its
// worker threads: a dozen wake-ups for a few thousand pixels, on every repaint of a chart with a
// see-through legend. In bands of fewer rows it stays on this thread, with the same pixels.
void FillInBands(QPainter& painter, const QRectF& box, const QColor& color) {
    constexpr double kBand = 64;
    for (double top = box.top(); top < box.bottom(); top += kBand)
        painter.fillRect(QRectF(box.left(), top, box.width(), std::min(kBand, box.bottom() - top)), color);
}

// The outline with the painter's pen, for the same reason a band at a time: each row of a band
// crosses both sides, and the pen reaches half its width past the box.
void OutlineInBands(QPainter& painter, const QRectF& box) {
    constexpr double kBand = 40;
    const double reach = std::max(1.0, painter.pen().widthF());
    const double top = std::floor(box.top() - reach), bottom = std::ceil(box.bottom() + reach);
    for (double y = top; y < bottom; y += kBand) {
        painter.save();
        painter.setClipRect(QRectF(box.left() - reach, y, box.width() + 2 * reach, std::min(kBand, bottom - y)),
                            Qt::IntersectClip);
        painter.drawRect(box);
        painter.restore();
    }
}

}  // namespace

// Everything under the series that only the chart's look, size and axes decide: the fill, the
// walls, the grids, the labels and the axes' titles.
void TChart::DrawBackground(QPainter& painter, const QFontMetrics& metrics) const {
    const TRect& bounds = bounds_;
    painter.fillRect(QRect(bounds.left, bounds.top, bounds.width, bounds.height), ToQColor(look_.backColor));
    const TProjection& pr = projection_;
    const TRect& plot = pr.Plot();
    const bool is3D = pr.Is3D();
    const auto P = [&](double nx, double ny, double nz) { return Q(pr.Project(nx, ny, nz)); };

    // Walls: the back, and in 3D the floor and the left side.
    painter.setPen(ToQColor(look_.wallBorderColor));
    painter.setBrush(ToQColor(look_.wallColor));
    if (is3D) {
        painter.drawPolygon(QPolygonF{P(0, 0, 0), P(1, 0, 0), P(1, 0, 1), P(0, 0, 1)});
        painter.drawPolygon(QPolygonF{P(0, 0, 0), P(0, 1, 0), P(0, 1, 1), P(0, 0, 1)});
        painter.drawPolygon(QPolygonF{P(0, 0, 1), P(1, 0, 1), P(1, 1, 1), P(0, 1, 1)});
    } else {
        painter.drawRect(QRect(plot.left, plot.top, plot.width, plot.height));
    }

    // Grids on the back wall and the floor, labels at the front edges.
    const double back = is3D ? 1 : 0;
    const auto drawText = [&](const QPointF& at, const QString& text, TColor color, int alignX, int alignY) {
        painter.setPen(ToQColor(color));
        const double w = metrics.horizontalAdvance(text), h = metrics.height();
        const double x = at.x() - (alignX == 0 ? w / 2 : alignX > 0 ? 0 : w);
        const double y = at.y() - (alignY == 0 ? h / 2 : alignY > 0 ? 0 : h);
        painter.drawText(QRectF(x, y, w + 1, h), Qt::AlignLeft | Qt::AlignVCenter, text);
    };
    const auto axisPass = [&](const TChartAxis& axis, bool show) {
        if (!show || !axis.look.visible) return;
        const TAxisLook& look = axis.look;
        for (double v : axis.LabelValues()) {
            const double n = axis.Normalize(v);
            QPen gridPen(ToQColor(look.gridColor));
            gridPen.setStyle(Qt::DotLine);
            painter.setPen(gridPen);
            switch (axis.Kind()) {
            case TAxisKind::Left:
                if (look.grid) painter.drawLine(P(0, n, back), P(1, n, back));
                // Far enough out that a point drawn on the axis (the map chart's reach 6 px
                // either side) leaves the label beside it readable.
                if (look.labelsVisible) drawText(P(0, n, 0) - QPointF(8, 0), Label(v), look.labelsColor, -1, 0);
                break;
            case TAxisKind::Right:
                if (look.labelsVisible) drawText(P(1, n, 0) + QPointF(4, 0), Label(v), look.labelsColor, +1, 0);
                break;
            case TAxisKind::Bottom:
                if (look.grid) painter.drawLine(P(n, 0, back), P(n, 1, back));
                if (look.labelsVisible) drawText(P(n, 0, 0) + QPointF(0, 3), Label(v), look.labelsColor, 0, +1);
                break;
            case TAxisKind::Depth:
                if (look.grid) painter.drawLine(P(0, 0, n), P(1, 0, n));
                if (look.labelsVisible) drawText(P(1, 0, n) + QPointF(6, 0), Label(v), look.labelsColor, +1, 0);
                break;
            }
        }
        if (axis.title.empty() || !look.titleVisible) return;
        const QString title = QString::fromStdString(axis.title);
        painter.setPen(ToQColor(look.titleColor));
        switch (axis.Kind()) {
        case TAxisKind::Left:
        case TAxisKind::Right: {
            const bool left = axis.Kind() == TAxisKind::Left;
            const QPointF mid = left ? P(0, 0.5, 0) : P(1, 0.5, 0);
            const double x = left ? bounds.left + metrics.height() : mid.x() + 6 * look_.fontSize;
            painter.save();
            painter.translate(x, mid.y());
            painter.rotate(-90);
            painter.drawText(QPointF(-metrics.horizontalAdvance(title) / 2.0, 0), title);
            painter.restore();
            break;
        }
        case TAxisKind::Bottom:
            drawText(P(0.5, 0, 0) + QPointF(0, metrics.height() + 6), title, look.titleColor, 0, +1);
            break;
        case TAxisKind::Depth:
            drawText(P(1, 0, 0.5) + QPointF(8 * look_.fontSize, 0), title, look.titleColor, +1, 0);
            break;
        }
    };
    const bool rightUsed =
        std::any_of(series_.begin(), series_.end(), [](const auto& s) { return s->Active() && s->onRightAxis; });
    axisPass(left_, true);
    axisPass(bottom_, true);
    axisPass(right_, rightUsed);
    axisPass(depth_, is3D);
}

void TChart::Draw(QPainter& painter, const TRect& bounds) {
    Layout(bounds);
    painter.save();
    QFont font = painter.font();
    font.setPointSize(look_.fontSize);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    if (!background_) background_ = std::make_unique<TBackgroundCache>();
    background_->Draw(painter, *this, [&](QPainter& p) { DrawBackground(p, metrics); });

    TCanvas3D canvas(painter, *this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (OnBeforeDrawSeries) {
        painter.save();
        // The series are drawn after the hook, as it leaves them: a change it makes (an order
        // of drawing) is in this paint and must not schedule the next one.
        struct QuietHook {
            bool& flag;
            explicit QuietHook(bool& f) : flag(f) { flag = true; }
            ~QuietHook() { flag = false; }
        } quiet(beforeSeries_);
        OnBeforeDrawSeries(canvas);
        painter.restore();
    }

    // Series stay inside their area: values off the axes' ranges are cut at its edges.
    const TRect area = SeriesArea();
    // The area worked out once for the paint, not once a point.
    const auto inArea = [&area](const TScreenPoint& p) { return InArea(area, p); };
    painter.save();
    const QRectF clip(area.left - 0.5, area.top - 0.5, area.width + 1.0, area.height + 1.0);
    painter.setClipRect(clip, Qt::IntersectClip);
    for (const auto& sp : series_) {
        TChartSeries& s = *sp;
        if (!s.Active() || s.Count() == 0) continue;
        const TSeriesLook& look = s.Look();
        if (s.Kind() == TSeriesKind::Surface) {
            auto& surface = static_cast<TSurfaceSeries&>(s);
            const int n = surface.Columns();
            struct Cell {
                QPolygonF quad;
                double depth;
                TColor color;
            };
            std::vector<Cell> cells;
            for (int i = 0; i + n + 1 < s.Count(); ++i) {
                const TColor color = surface.CellColor(i);
                if (color == clNone) continue;
                const TScreenPoint q[4] = {PointPos(s, i), PointPos(s, i + 1), PointPos(s, i + n + 1),
                                           PointPos(s, i + n)};
                cells.push_back({QPolygonF{Q(q[0]), Q(q[1]), Q(q[2]), Q(q[3])},
                                 (q[0].depth + q[1].depth + q[2].depth + q[3].depth) / 4, color});
            }
            // Far cells first, so near ones cover them.
            std::stable_sort(cells.begin(), cells.end(),
                             [](const Cell& a, const Cell& b) { return a.depth > b.depth; });
            painter.setRenderHint(QPainter::Antialiasing, false);
            const QPen wire = look.linePen.visible ? SeriesPen(s) : QPen(Qt::NoPen);
            for (const Cell& c : cells) {
                painter.setPen(wire.style() == Qt::NoPen ? QPen(ToQColor(c.color)) : wire);
                painter.setBrush(ToQColor(c.color));
                painter.drawPolygon(c.quad);
            }
            painter.setRenderHint(QPainter::Antialiasing, true);
            continue;
        }
        if (s.Kind() == TSeriesKind::Area) {
            QColor fill = ToQColor(s.Color());
            fill.setAlpha(255 * (100 - std::clamp(look.transparency, 0, 100)) / 100);
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            const double floor = left_.Minimum();
            QPolygonF run;
            int start = 0;
            for (int i = 0; i <= s.Count(); ++i) {
                if (i == s.Count() || s.IsNull(i)) {
                    if (run.size() > 1) {
                        // Down to the floor under the run's last point, back under its first.
                        run << Q(Calc3DPos(s.XValue(i - 1), floor, 0)) << Q(Calc3DPos(s.XValue(start), floor, 0));
                        painter.drawPolygon(run);
                    }
                    run.clear();
                    start = i + 1;
                    continue;
                }
                run << Q(PointPos(s, i));
            }
        }
        if (look.linePen.visible) {
            painter.setPen(SeriesPen(s));
            painter.setBrush(Qt::NoBrush);
            // A fast line is drawn as plain pixels: the live oscilloscope draws dozens of them
            // on every new sample, and smoothing them costs most of its drawing.
            const bool fast = s.Kind() == TSeriesKind::FastLine;
            if (fast) painter.setRenderHint(QPainter::Antialiasing, false);
            const QPen pen = painter.pen();
            // A pen of one pixel is dashed by the engine's own line walker, as cheaply.
            const bool dashed = !fast && pen.style() != Qt::SolidLine && pen.width() > 1;
            // What of a line can show: the clip and the pen's reach past it.
            const double reach = std::max(1.0, pen.widthF()) + 1;
            const QRectF seen = clip.adjusted(-reach, -reach, reach, reach);
            QPolygonF run;
            const auto [first, last] = VisibleRange(s, bottom_);
            run.reserve(last - first);
            for (int i = first; i <= last; ++i) {
                const bool gap = i == last || s.IsNull(i);
                // A fast line lies in the front plane: its depth does not move it.
                const QPointF p =
                    gap ? QPointF() : Q(fast ? Calc3DPos(s.XValue(i), s.YValue(i), 0, &s) : PointPos(s, i));
                // A point that is no finite place on the screen breaks the line as a null one
                // does: no segment leads to it or from it.
                if (gap || !std::isfinite(p.x()) || !std::isfinite(p.y())) {
                    if (run.size() > 1 && dashed)
                        DrawDashed(painter, pen, run, seen);
                    else if (run.size() > 1 && !fast && pen.style() == Qt::SolidLine)
                        DrawSolid(painter, run, seen);
                    else if (run.size() > 1)
                        painter.drawPolyline(run);
                    run.clear();
                    continue;
                }
                // A level stretch of a fast line (a flag or a value that holds) goes to the
                // engine as one segment: its inner points lie on it, and without smoothing the
                // pen covers the same pixels along one segment as along many, whatever its
                // width; a dashed pen carries its pattern on across a polyline's points, so its
                // dashes fall alike. The stroker works per segment, most of all for a wide
                // dashed pen, so fewer segments cost less.
                const qsizetype k = run.size();
                if (fast && k >= 2 && run[k - 1].y() == p.y() && run[k - 2].y() == p.y() &&
                    run[k - 2].x() <= run[k - 1].x() && run[k - 1].x() <= p.x())
                    run[k - 1] = p;
                else
                    run << p;
            }
            if (fast) painter.setRenderHint(QPainter::Antialiasing, true);
        }
        if (look.pointer.visible && s.Kind() != TSeriesKind::FastLine) {
            painter.setPen(QPen(Qt::black));
            // A point on the area's edge is drawn whole; one outside it not at all.
            painter.save();
            painter.setClipping(false);
            for (int i = 0; i < s.Count(); ++i) {
                if (s.IsNull(i)) continue;
                const TColor own = s.ValueColor(i);
                if (own == clNone) continue;
                const TColor color = own != clDefault                  ? own
                                     : look.pointer.color != clDefault ? look.pointer.color
                                                                       : s.Color();
                const TScreenPoint at = PointPos(s, i);
                if (!inArea(at)) continue;
                DrawPointer(painter, look.pointer, Q(at), color);
            }
            painter.restore();
        }
    }
    painter.restore();

    // Marks over every series.
    for (const auto& sp : series_) {
        TChartSeries& s = *sp;
        const TSeriesMarks& marks = s.Look().marks;
        if (!s.Active() || !marks.visible || s.Kind() == TSeriesKind::FastLine) continue;
        QFont markFont = font;
        markFont.setPointSize(marks.fontSize);
        painter.setFont(markFont);
        const QFontMetrics markMetrics(markFont);
        // A mark that would cover one drawn before it is left out: a scale seen edge-on
        // thins out instead of piling its labels up.
        std::vector<QRectF> drawn;
        for (int i = 0; i < s.Count(); ++i) {
            if (s.IsNull(i)) continue;
            // Marks may stand beside the area (a scale's labels), but not for points outside it.
            if (marks.leftMargin == 0 && !inArea(PointPos(s, i))) continue;
            const QString text = QString::fromStdString(s.MarkText(i));
            if (text.isEmpty()) continue;
            const QPointF at = Q(PointPos(s, i));
            const double w = markMetrics.horizontalAdvance(text) + 6, h = markMetrics.height() + 2;
            const QRectF box = marks.leftMargin > 0 ? QRectF(at.x() + marks.leftMargin - w / 2, at.y() - h / 2, w, h)
                                                    : QRectF(at.x() - w / 2, at.y() - h - 6, w, h);
            if (std::any_of(drawn.begin(), drawn.end(), [&](const QRectF& r) { return r.intersects(box); })) continue;
            drawn.push_back(box);
            if (!marks.transparent) {
                painter.setPen(QPen(Qt::gray));
                painter.setBrush(ToQColor(marks.backColor));
                painter.drawRect(box);
            }
            painter.setPen(ToQColor(marks.fontColor));
            painter.drawText(box, Qt::AlignCenter, text);
        }
        painter.setFont(font);
    }

    for (const auto& tool : tools_) {
        if (!tool->active) continue;
        const QRectF box(tool->left, tool->top, tool->width, tool->height);
        const int alpha = 255 - std::clamp(tool->transparency, 0, 100) * 255 / 100;
        FillInBands(painter, box, ToQColor(tool->backColor, alpha));
        painter.setPen(QPen(ToQColor(clGray, alpha)));
        painter.setBrush(Qt::NoBrush);
        OutlineInBands(painter, box);
        if (!tool->text.empty()) {
            QFont toolFont = font;
            toolFont.setPointSize(tool->fontSize);
            toolFont.setBold(tool->bold);
            painter.setFont(toolFont);
            painter.setPen(ToQColor(tool->fontColor));
            painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, QString::fromStdString(tool->text));
            painter.setFont(font);
        }
        if (tool->OnAfterDraw) {
            painter.save();
            tool->OnAfterDraw(*tool, canvas);
            painter.restore();
        }
    }

    if (OnAfterDraw) {
        painter.save();
        OnAfterDraw(canvas);
        painter.restore();
    }
    painter.restore();
}

}  // namespace chart
