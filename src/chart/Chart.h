#pragma once
// The chart: series by name, axes, the 2D or 3D view of its box, annotation boxes, hit tests
// and drawing hooks. It paints with QPainter onto any paint device (a widget, an image), so
// tests and screenshots draw it without a display; everything else here is plain code.
//     chart::TChart wykres;
//     auto& krzywa = wykres.AddSeries<chart::TPoint3DSeries>("WykresMnoznik");
//     krzywa.Add(1, 2);
//     wykres.Draw(painter, {0, 0, 800, 500});

#include <functional>
#include <istream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart/Axis.h"
#include "chart/Color.h"
#include "chart/Projection.h"
#include "chart/Series.h"

class QFontMetrics;
class QPainter;

namespace chart {

class TBackgroundCache;
class TCanvas3D;

enum class TMouseButton { Left, Right, Middle };

// What a theme carries of the chart itself.
struct TChartLook {
    TColor backColor = clWhite;
    TColor wallColor = RGB(240, 240, 240);
    TColor wallBorderColor = clGray;
    int fontSize = 8;
    TView3D view;
    int depthPercent = 60;  // the box's depth against the smaller of its width and height
    int titleRoom = 0;      // pixels kept free above the plot for a title a hook draws
    bool operator==(const TChartLook&) const = default;
};

// A text box over the chart.
class TAnnotationTool {
public:
    explicit TAnnotationTool(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    bool active = true;
    int left = 10, top = 10, width = 150, height = 54;
    std::string text;
    TColor backColor = clWhite;
    TColor fontColor = clBlack;
    int fontSize = 8;
    bool bold = false;
    int transparency = 0;  // percent
    std::function<void(TAnnotationTool& tool, TCanvas3D& canvas)> OnAfterDraw;

private:
    std::string name_;
};

// The theme could not be read; the message says where and why.
class EChartTheme : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TChart {
public:
    TChart();
    ~TChart();
    TChart(const TChart&) = delete;
    TChart& operator=(const TChart&) = delete;

    template <class Series>
    Series& AddSeries(std::string name) {
        auto series = std::make_unique<Series>(std::move(name));
        Series& added = *series;
        Adopt(std::move(series));
        return added;
    }
    // The first series of that name, or null.
    TChartSeries* FindSeries(const std::string& name) const;
    int SeriesCount() const { return static_cast<int>(series_.size()); }
    TChartSeries& Series(int i) const { return *series_.at(static_cast<size_t>(i)); }
    // Draw order: later series are drawn over earlier ones.
    void ExchangeSeries(int a, int b);

    TAnnotationTool& AddAnnotation(std::string name);
    TAnnotationTool* FindTool(const std::string& name) const;

    TChartAxis& LeftAxis() { return left_; }
    TChartAxis& RightAxis() { return right_; }
    TChartAxis& BottomAxis() { return bottom_; }
    TChartAxis& DepthAxis() { return depth_; }
    const TChartAxis& LeftAxis() const { return left_; }
    const TChartAxis& RightAxis() const { return right_; }
    const TChartAxis& BottomAxis() const { return bottom_; }
    const TChartAxis& DepthAxis() const { return depth_; }

    const TChartLook& Look() const { return look_; }
    TChartLook& EditLook();
    void SetView3D(bool on);
    void SetElevation(double degrees);
    void SetRotation(double degrees);
    void SetZoom(double percent);
    void SetPerspective(double percent);
    const TView3D& View() const { return look_.view; }

    // Ranges, plot box and projection for a chart of that size; Draw does it too.
    void Layout(const TRect& bounds);
    const TRect& Bounds() const { return bounds_; }
    const TRect& PlotRect() const { return projection_.Plot(); }
    // Where series are drawn and hit: the plot rectangle, in 3D the screen box around the
    // projected axes box. Points outside it (off the axes' ranges) are neither drawn nor hit.
    TRect SeriesArea() const;
    bool InSeriesArea(const TScreenPoint& p) const;
    const TProjection& Projection() const { return projection_; }
    // A value position (on the series' axes, or the left and bottom axes) on the screen.
    TScreenPoint Calc3DPos(double x, double y, double z, const TChartSeries* series = nullptr) const;
    TScreenPoint PointPos(const TChartSeries& series, int i) const;

    void Draw(QPainter& painter, const TRect& bounds);

    struct THit {
        TChartSeries* series = nullptr;
        int index = -1;
    };
    // The topmost active series' point (or surface cell) under the position.
    THit HitTest(double x, double y) const;
    // A press: on a point fires OnClickSeries, elsewhere inside the chart OnClickBackground.
    // A point whose handler does not take the click passes it to the series drawn under it,
    // and at last to the background.
    void MouseDown(TMouseButton button, int x, int y);

    // Replaces the look of the chart and of every series named in the theme (the first of
    // that name), keeping their data; on a fault raises EChartTheme and changes nothing.
    void LoadTheme(std::istream& in);
    // Copies the look of the template and of its series onto the same-named series here.
    void CopyLook(const TChart& source);

    std::function<void(TCanvas3D& canvas)> OnBeforeDrawSeries;
    std::function<void(TCanvas3D& canvas)> OnAfterDraw;
    // Returns whether it took the click.
    std::function<bool(TChartSeries& series, int index, TMouseButton button, int x, int y)> OnClickSeries;
    std::function<void(TMouseButton button, int x, int y)> OnClickBackground;
    // Something drawn changed: the widget repaints. What OnBeforeDrawSeries changes is drawn
    // by the paint under way, so it asks for no other.
    std::function<void()> OnInvalidate;
    void Invalidate() const {
        if (OnInvalidate && !beforeSeries_) OnInvalidate();
    }

private:
    void Adopt(std::unique_ptr<TChartSeries> series);
    void AutoRange(TChartAxis& axis, int which);
    const TChartAxis& VerticalAxisOf(const TChartSeries* series) const;
    void DrawBackground(QPainter& painter, const QFontMetrics& metrics) const;
    static bool InArea(const TRect& area, const TScreenPoint& p);
    // The topmost hit among the first `below` series; `position` gets that series' place.
    THit HitBelow(double x, double y, size_t below, size_t& position) const;

    std::vector<std::unique_ptr<TChartSeries>> series_;
    std::vector<std::unique_ptr<TAnnotationTool>> tools_;
    TChartAxis left_{TAxisKind::Left}, right_{TAxisKind::Right}, bottom_{TAxisKind::Bottom}, depth_{TAxisKind::Depth};
    TChartLook look_;
    TRect bounds_;
    TProjection projection_;
    bool beforeSeries_ = false;
    std::unique_ptr<TBackgroundCache> background_;
};

}  // namespace chart
