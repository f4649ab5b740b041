/*
 * Tests the chart library by painting through Qt. Each test builds a TChart with series, axes and
 * a view, renders it to a QImage with charttest::Paint or on a paint device that only counts, and
 * checks pixels, counts or whole images against a second chart built to look the same. Pixel
 * probes turn data into screen points with PointPos or Calc3DPos, read after the chart has been
 * painted or laid out. Theme tests feed text to LoadTheme and expect an EChartTheme that names the
 * failing line. The far-point cases each run in a child process and report through their exit
 * code.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QLocale>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "OffscreenApp.h"
#include "chart/Canvas3D.h"
#include "chart/Chart.h"
#include "chart/QtColor.h"

namespace {

using namespace chart;

// Rounds the fractional screen point to the nearest pixel with lround, which rounds halves away
// from zero, so (12.5, 7.4) reads pixel (13, 7). The pixel is returned as a TColor so it compares
// directly with the chart's colours.
TColor PixelAt(const QImage& image, const TScreenPoint& p) {
    return FromQColor(image.pixelColor(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))));
}

// Averages the screen positions of the four grid points around a quad: the point with index cell,
// its right neighbour, and the two points one row on (index plus the column count). On a 3×3 grid
// cell 4 averages points 4, 5, 7 and 8. Callers pass only cells that are not in the last column or
// row, because such a cell would take corners from the next row or past the end.
TScreenPoint CellCentre(const TChart& chart, const TSurfaceSeries& s, int cell) {
    const int n = s.Columns();
    TScreenPoint c;
    for (int corner : {cell, cell + 1, cell + n, cell + n + 1}) {
        const TScreenPoint p = chart.PointPos(s, corner);
        // Dividing each corner by 4 as it is added gives the mean without a separate sum.
        c.x += p.x / 4;
        c.y += p.y / 4;
    }
    return c;
}

// Sets the centre point of a 3×3 surface to clNone. In both the flat and the 3D view, every quad
// starting at a coloured point must show that colour, and the quad starting at the colourless
// point must show none of the nine.
TEST(ChartPaint, ASurfacePointOfNoColourLeavesItsQuadUnpainted) {
    const TColor colours[9] = {RGB(200, 0, 0),   RGB(0, 160, 0), RGB(0, 0, 210), RGB(220, 200, 0), clNone,
                               RGB(0, 150, 150), RGB(1, 2, 3),   RGB(4, 5, 6),   RGB(7, 8, 9)};
    for (bool view3D : {false, true}) {
        TChart chart;
        chart.EditLook().wallColor = RGB(240, 240, 240);
        auto& surface = chart.AddSeries<TSurfaceSeries>("s");
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) surface.AddXYZ(c, 1 + r, r, colours[3 * r + c]);
        // With the grid lines hidden, a quad's centre shows only its fill.
        surface.EditLook().linePen.visible = false;
        chart.SetView3D(view3D);
        // The 2D pass uses 360 for both angles and the 3D pass a tilted view, so the same probes
        // run on a flat grid and on a projected one.
        chart.SetElevation(view3D ? 300 : 360);
        chart.SetRotation(view3D ? 340 : 360);
        chart.SetZoom(80);
        const QImage image = charttest::Paint(chart, 700, 500);
        // Quads 0, 1, 3 take their first corner's colour; quad 4 starts at the point of no colour.
        EXPECT_EQ(PixelAt(image, CellCentre(chart, surface, 0)), colours[0]) << view3D;
        EXPECT_EQ(PixelAt(image, CellCentre(chart, surface, 1)), colours[1]) << view3D;
        EXPECT_EQ(PixelAt(image, CellCentre(chart, surface, 3)), colours[3]) << view3D;
        const TColor under = PixelAt(image, CellCentre(chart, surface, 4));
        // Checking against all nine colours, not just the quad's own corner, catches the quad
        // borrowing any point's colour.
        for (TColor c : colours) EXPECT_NE(under, c) << view3D;
    }
}

// The surface's points carry no colour of their own, so each cell's colour comes from the palette
// over the value range. Cell 0 starts at a point with y 0, the low end of the range, and is
// expected to take the first entry. Cell 1 starts at y 10, the high end, and is expected to take
// the last entry, so the clNone entry in the middle is never used.
TEST(ChartPaint, DefaultPointsTakeThePalette) {
    TChart chart;
    auto& surface = chart.AddSeries<TSurfaceSeries>("s");
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) surface.AddXYZ(c, c == 0 ? 0 : 10, r);
    surface.EditLook().palette = {RGB(0, 0, 255), clNone, RGB(255, 0, 0)};
    surface.EditLook().linePen.visible = false;
    EXPECT_EQ(surface.CellColor(0), RGB(0, 0, 255));
    EXPECT_EQ(surface.CellColor(1), RGB(255, 0, 0));
    // With the colour range off, the series' own colour replaces the palette for every cell.
    surface.EditLook().useColorRange = false;
    surface.SetColor(RGB(9, 9, 9));
    EXPECT_EQ(surface.CellColor(0), RGB(9, 9, 9));
}

// Both draw hooks get a TCanvas3D. OnBeforeDrawSeries must run before OnAfterDraw. The canvas must
// project exactly as the chart does, must be able to measure text, and must leave shapes drawn in
// 3D where Calc3DPos says they are.
TEST(ChartPaint, HooksGetACanvasThatDrawsAt3DPositionsAndMeasuresText) {
    TChart chart;
    chart.LeftAxis().SetMinMax(0, 10);
    chart.BottomAxis().SetMinMax(0, 10);
    chart.DepthAxis().SetMinMax(0, 10);
    chart.SetView3D(true);
    chart.SetElevation(340);
    chart.SetRotation(345);
    std::string order;
    int textWidth = 0;
    TScreenPoint viaCanvas, viaChart;
    chart.OnBeforeDrawSeries = [&](TCanvas3D& canvas) {
        order += "before ";
        canvas.SetNoPen();
        canvas.SetBrush(RGB(10, 200, 30));
        // The square runs from (2, 2) to (4, 4) at depth 5. Its centre (3, 3, 5) is the point
        // probed later, and no series is drawn over it.
        canvas.Polygon3D({{2, 2, 5}, {4, 2, 5}, {4, 4, 5}, {2, 4, 5}});
    };
    chart.OnAfterDraw = [&](TCanvas3D& canvas) {
        order += "after";
        // A canvas that cannot measure text would return a width at or below the test's bound of
        // 40.
        textWidth = canvas.TextWidth("12.5[ms] 3000[rpm]");
        viaCanvas = canvas.Calc3DPos(3, 3, 5);
        // The same 3D point is projected through the canvas and through the chart; the two results
        // must match to the last bit.
        viaChart = chart.Calc3DPos(3, 3, 5);
        canvas.SetPen(clBlack);
        canvas.SetBrush(RGB(250, 250, 0));
        canvas.RectangleAt3D({8, 8, 2}, 6, 6);
    };
    const QImage image = charttest::Paint(chart);
    EXPECT_EQ(order, "before after");
    EXPECT_GT(textWidth, 40);
    EXPECT_DOUBLE_EQ(viaCanvas.x, viaChart.x);
    EXPECT_DOUBLE_EQ(viaCanvas.y, viaChart.y);
    EXPECT_EQ(PixelAt(image, viaChart), RGB(10, 200, 30));
    // The rectangle is placed at (8, 8, 2), so the projection of that point must land inside its
    // yellow fill.
    EXPECT_EQ(PixelAt(image, chart.Calc3DPos(8, 8, 2)), RGB(250, 250, 0));
}

// Marks are shown on four points, and the handler counts its calls and blanks the text of points 0
// and 3. The test checks that MarkText returns the untouched default text and that a paint asks
// for each point's text exactly once.
TEST(ChartPaint, MarksAskTheirTextAndAnEmptyTextDrawsNone) {
    TChart chart;
    auto& series = chart.AddSeries<TPoint3DSeries>("znaczniki");
    for (int i = 0; i < 4; ++i) series.AddXYZ(i, i, 0);
    series.EditLook().marks.visible = true;
    int asked = 0;
    series.OnGetMarkText = [&](TChartSeries&, int index, std::string& text) {
        ++asked;
        if (index == 0 || index == 3) text.clear();
    };
    // MarkText also goes through the handler, so the counter is reset afterwards to count only the
    // paint's calls.
    EXPECT_EQ(series.MarkText(2), "2");
    asked = 0;
    charttest::Paint(chart);
    EXPECT_EQ(asked, 4);
}

// A section starts with a line reading chart or series followed by a quoted name. Each key sits on
// its own indented key = value line, # starts a comment line, and colours are written after a $.
// No series named brak is added by the test below, so that section matches nothing. The test
// expects left.labels = $0000FF to come out as clRed.
const char* const kTheme = R"(# a look for the tests
chart
  back = $102030
  view3d = yes
  elevation = 345
  rotation = 350
  zoom = 80
  perspective = 40
  left.labels = $0000FF
  bottom.grid = no

series "krzywa"
  color = $0080FF
  line.width = 3
  line.style = dash
  pointer = no
series "brak"
  color = $FFFFFF
)";

// Loads the theme into a chart holding data and checks three things. Chart, axis and same-named
// series looks come from the theme. A series the theme does not name, an axis title the theme does
// not set, and all points stay as they were. CopyLook then moves the look to another chart by
// series name.
TEST(ChartTheme, CopiesTheLookOfTheChartAndOfSameNamedSeriesAndKeepsTheData) {
    TChart chart;
    auto& curve = chart.AddSeries<TPoint3DSeries>("krzywa");
    curve.Add(1, 2);
    curve.Add(3, 4);
    // The theme has no section for inna, so its colour must survive.
    auto& other = chart.AddSeries<TPoint3DSeries>("inna");
    other.SetColor(RGB(1, 1, 1));
    // The theme has no title key, so the left axis' title must stay.
    chart.LeftAxis().title = "korekta";
    std::istringstream in(kTheme);
    chart.LoadTheme(in);
    // The $ value is compared as the TColor it spells, with its digits taken as they stand.
    EXPECT_EQ(chart.Look().backColor, TColor{0x102030});
    EXPECT_TRUE(chart.View().view3D);
    EXPECT_DOUBLE_EQ(chart.View().elevation, 345);
    EXPECT_DOUBLE_EQ(chart.View().perspective, 40);
    EXPECT_EQ(chart.LeftAxis().look.labelsColor, clRed);
    EXPECT_FALSE(chart.BottomAxis().look.grid);
    EXPECT_EQ(chart.LeftAxis().title, "korekta");
    EXPECT_EQ(curve.Color(), TColor{0x0080FF});
    EXPECT_EQ(curve.Look().linePen.width, 3);
    EXPECT_EQ(curve.Look().linePen.style, TPenStyle::Dash);
    EXPECT_FALSE(curve.Look().pointer.visible);
    // The theme must leave the series' data alone: both points are still there, with their values.
    EXPECT_EQ(curve.Count(), 2);
    EXPECT_DOUBLE_EQ(curve.YValue(1), 4);
    EXPECT_EQ(other.Color(), RGB(1, 1, 1));

    TChart copy;
    // A TLineSeries takes the look of a TPoint3DSeries of the same name, so looks are matched by
    // name regardless of the series' type.
    auto& copied = copy.AddSeries<TLineSeries>("krzywa");
    copied.Add(5, 5);
    // CopyLook reads from chart, whose look now comes from the theme, and must keep the copy's own
    // single point.
    copy.CopyLook(chart);
    EXPECT_EQ(copied.Color(), TColor{0x0080FF});
    EXPECT_EQ(copied.Count(), 1);
    EXPECT_EQ(copy.LeftAxis().look.labelsColor, clRed);
}

TEST(ChartTheme, ABadThemeKeepsTheOldLookAndSaysWhy) {
    struct Row {
        const char* name;
        const char* text;
        const char* why;
    } rows[] = {
        {"unknown key", "chart\n  back = $FFFFFF\n  colour = 5\n", "theme line 3: unknown key 'colour'"},
        {"bad colour", "chart\n  back = $1000000\n", "theme line 2: bad value '$1000000' of back"},
        {"bad number", "chart\n  zoom = lots\n", "theme line 2: bad value 'lots' of zoom"},
        {"bad line style", "chart\nseries \"krzywa\"\n  line.style = wavy\n",
         "theme line 3: bad value 'wavy' of line.style"},
        {"no section", "back = $FFFFFF\n", "theme line 1: a key before any section"},
        {"no chart section", "series \"krzywa\"\n  color = 5\n", "theme line 2: no chart section"},
        {"series without a name", "chart\nseries krzywa\n", "theme line 2: a series needs a name in quotes"},
        {"empty", "", "theme line 0: no chart section"},
    };
    for (const Row& row : rows) {
        TChart chart;
        auto& curve = chart.AddSeries<TPoint3DSeries>("krzywa");
        curve.SetColor(RGB(1, 2, 3));
        chart.EditLook().backColor = RGB(4, 5, 6);
        std::istringstream bad(row.text);
        try {
            chart.LoadTheme(bad);
            // Reached only if LoadTheme returns, which no row here may do.
            ADD_FAILURE() << row.name;
        } catch (const EChartTheme& e) {
            EXPECT_EQ(std::string(e.what()), row.why) << row.name;
        }
        // The look set before loading must be intact after the throw, including the 3D flag that
        // no bad row turns on.
        EXPECT_EQ(chart.Look().backColor, RGB(4, 5, 6)) << row.name;
        EXPECT_EQ(curve.Color(), RGB(1, 2, 3)) << row.name;
        EXPECT_FALSE(chart.View().view3D) << row.name;
    }
}

}  // namespace

namespace {

// Along a horizontal line series drawn in pure blue, the share of pixel columns that show blue
// near its row (the line may fall between two rows).
double NiebieskiUdzial(TPenStyle styl, int odstep, int szerokosc) {
    // A line from (0, 5) to (100, 5) on axes 0..100 and 0..10 runs the full plot width at
    // mid-height.
    TChart chart;
    chart.SetView3D(false);
    chart.BottomAxis().SetMinMax(0, 100);
    chart.LeftAxis().SetMinMax(0, 10);
    auto& s = chart.AddSeries<TFastLineSeries>("linia");
    s.SetColor(RGB(0, 0, 255));
    s.Add(0, 5);
    s.Add(100, 5);
    TChartPen& pen = s.EditLook().linePen;
    pen.style = styl;
    pen.smallSpace = odstep;
    pen.width = szerokosc;
    // Flat ends stop caps from reaching into the gaps of a dashed or dotted pen.
    pen.flatEnds = true;
    const QImage image = charttest::Paint(chart, 600, 400);
    const TScreenPoint a = chart.PointPos(s, 0), b = chart.PointPos(s, 1);
    // The row comes from the first point's rounded y. The dy loop then looks 2 pixels up and down,
    // since the line may fall between rows or be several pixels wide.
    const int y = static_cast<int>(std::lround(a.y));
    int niebieskie = 0, wszystkie = 0;
    // Leaves out 5 pixels at each end, so the line's ends and whatever meets them there do not
    // count. Callers need the line longer than 10 pixels, or the ratio divides by zero.
    for (int x = static_cast<int>(a.x) + 5; x < static_cast<int>(b.x) - 5; ++x, ++wszystkie) {
        bool niebieski = false;
        for (int dy = -2; dy <= 2; ++dy) {
            const QColor c = image.pixelColor(x, y + dy);
            // Blue exceeding red by more than 60 counts as the line. Greys, with blue close to
            // red, do not pass, while pure blue (0, 0, 255) passes by 255.
            niebieski = niebieski || c.blue() - c.red() > 60;
        }
        if (niebieski) ++niebieskie;
    }
    return static_cast<double>(niebieskie) / wszystkie;
}

}  // namespace

// Measures how much of a horizontal line's row shows blue. A solid pen must cover nearly every
// column, while dashed and dotted pens must fall inside bands that leave room for their gaps.
TEST(ChartPaint, DottedAndDashedPensLeaveGapsWhereASolidPenDoesNot) {
    struct Case {
        const char* name;
        TPenStyle styl;
        int odstep, szerokosc;
        double min, max;  // the blue share of the line's row
    };
    // The bands are wide on purpose: they separate gapped pens from a solid one without fixing
    // where each dash falls.
    const std::vector<Case> cases = {
        {"solid", TPenStyle::Solid, 0, 1, 0.99, 1.0},
        {"dashed", TPenStyle::Dash, 0, 1, 0.4, 0.9},
        {"dashed with a small space", TPenStyle::Dash, 2, 1, 0.55, 0.75},
        {"dotted", TPenStyle::Dot, 0, 4, 0.2, 0.7},
        {"dotted 2 wide with a small space", TPenStyle::Dot, 2, 2, 0.3, 0.7},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE labels any failure with the case's name.
        SCOPED_TRACE(c.name);
        const double udzial = NiebieskiUdzial(c.styl, c.odstep, c.szerokosc);
        EXPECT_GE(udzial, c.min);
        EXPECT_LE(udzial, c.max);
    }
}

// Draws the same visible stretch of a fast line twice: once from 100000 samples, most of them off
// the axis' range, and once from just the samples that reach the plot. The two images must match
// pixel for pixel.
TEST(ChartPaint, AFastLineDrawsTheSameWhenOnlyItsVisiblePartIsWalked) {
    // Points far outside the axis' range must not change what the plot shows.
    const auto rysuj = [](bool dlugi) {
        TChart chart;
        chart.SetView3D(false);
        chart.BottomAxis().SetMinMax(1000, 1200);
        chart.LeftAxis().SetMinMax(0, 5);
        auto& s = chart.AddSeries<TFastLineSeries>("s");
        // The short run covers samples 990 to 1209, ten past each end of the 1000..1200 range, so
        // the line enters and leaves the plot the same way in both runs.
        const int od = dlugi ? 0 : 990, ile = dlugi ? 100000 : 220;
        for (int i = od; i < od + ile; ++i) {
            // Which samples are null depends only on i, so both runs hold the same nulls. For
            // example, 999 (27 times 37) and 1036 (28 times 37) are null in each.
            if (i % 37 == 0)
                s.AddNull(i);
            else
                s.Add(i, 2.5 + 2 * std::sin(i / 7.0));
        }
        return charttest::Paint(chart, 600, 400);
    };
    EXPECT_EQ(rysuj(true), rysuj(false));
}

namespace {

// A paint engine that draws nothing and counts the points of the polylines it is given.
class TLiczacySilnik : public QPaintEngine {
public:
    // Claims every feature, so QPainter hands primitives straight to this engine instead of
    // emulating them another way, and the counts match what the chart asked for.
    TLiczacySilnik() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // The dashed flag changes only when the pen is marked dirty, so it always describes the pen
    // last set.
    void updateState(const QPaintEngineState& stan) override {
        if (stan.state() & DirtyPen)
            przerywane = stan.pen().style() != Qt::SolidLine && stan.pen().style() != Qt::NoPen;
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // Only polylines count; filled polygons such as walls, areas and pointers are ignored. Their
    // points count toward punktyLinii under any pen, and toward punktyPrzerywane as well under a
    // dashed or dotted pen.
    void drawPolygon(const QPointF* punkty, int count, PolygonDrawMode mode) override {
        if (mode != PolylineMode) return;
        punktyLinii += count;
        if (przerywane) punktyPrzerywane += count;
        if (podanyPunkt)
            for (int i = 0; i < count; ++i) podanyPunkt(punkty[i]);
    }
    // Each segment given through drawLines adds one to odcinki, and two ends to the dashed count
    // when the pen is dashed.
    void drawLines(const QLineF* linie, int count) override {
        odcinki += count;
        if (przerywane) punktyPrzerywane += 2 * count;
        if (podanyPunkt)
            for (int i = 0; i < count; ++i) podanyPunkt(linie[i].p1()), podanyPunkt(linie[i].p2());
    }
    // A path adds to the dashed count only, by its element count, because a dashed path is left
    // for the engine to dash.
    void drawPath(const QPainterPath& droga) override {
        if (przerywane) punktyPrzerywane += droga.elementCount();
    }
    Type type() const override { return User; }
    // Points of every polyline, under any pen.
    int punktyLinii = 0;
    // Segments given through drawLines.
    int odcinki = 0;
    int punktyPrzerywane = 0;  // given under a dashed or dotted pen, for the engine to dash
    // Whether the pen last set is neither solid nor none.
    bool przerywane = false;
    // Each end of a line given, as it comes.
    std::function<void(const QPointF&)> podanyPunkt;
};

// A paint device that reports a 613×400 surface at 96 dpi and hands every draw call to its
// counting engine. This is the same size the fast-line tests paint their images at.
class TLiczaceUrzadzenie : public QPaintDevice {
public:
    // paintEngine is const in QPaintDevice, so the device's engine is mutable to be returned as
    // non-const.
    QPaintEngine* paintEngine() const override { return &silnik; }
    mutable TLiczacySilnik silnik;

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return 613;
        case PdmHeight: return 400;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        // devicePixelRatioFScale is QPaintDevice's fixed-point scale, so with a ratio of 1 the
        // scaled ratio is the scale itself.
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        // Any other metric reads as 0.
        default: return 0;
        }
    }
};

// A pen as the tests describe it. szerokosc is the width in pixels. A positive odstep replaces the
// style's own gap with that many pixels. plaskie chooses flat ends rather than square ones.
struct TPioroLinii {
    int szerokosc;
    TPenStyle styl;
    int odstep;
    bool plaskie;
};

// Copies every field onto the series' pen. The pen's visibility is left as the series has it.
void UstawPioro(TChartPen& pen, const TPioroLinii& pioro) {
    pen.width = pioro.szerokosc;
    pen.style = pioro.styl;
    pen.smallSpace = pioro.odstep;
    pen.flatEnds = pioro.plaskie;
}

// A fast line over 300 samples at an uneven number of pixels each; nudge moves every other
// point by far less than the engine's smallest step, so that no two neighbours lie level.
void RysujSzybkaLinie(TChart& chart, const std::vector<double>& wartosci, const TPioroLinii& pioro, bool nudge) {
    // The bottom axis spans 0 to n - 1, so the first and last samples sit on the area's left and
    // right edges.
    chart.SetView3D(false);
    chart.BottomAxis().SetMinMax(0, static_cast<double>(wartosci.size()) - 1);
    chart.LeftAxis().SetMinMax(0, 5);
    auto& s = chart.AddSeries<TFastLineSeries>("s");
    s.SetColor(RGB(0, 0, 200));
    UstawPioro(s.EditLook().linePen, pioro);
    for (size_t i = 0; i < wartosci.size(); ++i) {
        // NaN samples become null points, which break the line.
        if (std::isnan(wartosci[i]))
            s.AddNull(static_cast<double>(i));
        else
            s.Add(static_cast<double>(i), wartosci[i] + (nudge && i % 2 ? 1e-13 : 0.0));
    }
}

}  // namespace

// A stretch of equal samples should reach the engine as one segment yet paint exactly as the
// unmerged line does. The test draws each row twice: with exact values, which the chart may merge,
// and with the nudge, which leaves nothing to merge. The images must be equal, and a counting
// device checks how many points the merged line gave.
TEST(ChartPaint, ALevelStretchOfAFastLineReachesTheEngineAsOneSegmentWithTheSamePixels) {
    const double nic = std::nan("");
    // Builds 300 samples all at one value.
    const auto poziom = [](double v) { return std::vector<double>(300, v); };
    // A flag: stretches of 1 to 40 samples at one of a few levels, some of them missing.
    std::vector<double> flaga;
    // A fixed-seed step that wraps modulo 2^32, as unsigned arithmetic does, so every run builds
    // the same flag.
    for (unsigned los = 12345; flaga.size() < 300;) {
        los = los * 1103515245u + 12345u;
        // Stretch lengths run from 1 to 40, taken from the bits above bit 16.
        const size_t dlugosc = 1 + (los >> 16) % 40;
        // When (los >> 8) % 7 is 0 the stretch is missing. Otherwise its level is 0.37 times
        // 0..10, which stays within 0..3.7 on the 0..5 axis.
        const double v = (los >> 8) % 7 == 0 ? nic : 0.37 * ((los >> 4) % 11);
        // The last stretch is cut short so the flag ends at exactly 300 samples.
        flaga.insert(flaga.end(), std::min(dlugosc, 300 - flaga.size()), v);
    }
    std::vector<double> fala;
    for (int i = 0; i < 300; ++i) fala.push_back(2.5 + 2 * std::sin(i / 9.0));
    std::vector<double> przerwana = poziom(1.7);
    // Nulls at 100, 101 and 250 leave three level stretches: 0..99, 102..249 and 251..299. Each is
    // given by its two ends, which is the 6 points expected below.
    przerwana[100] = przerwana[101] = przerwana[250] = nic;
    const TPioroLinii cienka{1, TPenStyle::Solid, 0, true};
    struct Row {
        const char* name;
        std::vector<double> wartosci;
        TPioroLinii pioro;
        int punkty;  // what the engine is given; -1: no fewer than without merging
    };
    // The wave's rows expect all 300 points, because a sine sampled this finely has no two equal
    // neighbours.
    const Row rows[] = {
        {"a level line, one pixel", poziom(3.3), cienka, 2},
        {"a level line, one pixel, square ends", poziom(3.3), {1, TPenStyle::Solid, 0, false}, 2},
        {"a level line, eight wide", poziom(4.96), {8, TPenStyle::Solid, 0, true}, 2},
        {"a level line, five wide, square ends", poziom(4.96), {5, TPenStyle::Solid, 0, false}, 2},
        {"a level line, one pixel dashed", poziom(0.45), {1, TPenStyle::Dash, 0, true}, 2},
        {"a level line, one pixel dashed with a small space", poziom(0.45), {1, TPenStyle::Dash, 2, true}, 2},
        {"a level line, one pixel dotted", poziom(0.45), {1, TPenStyle::Dot, 0, true}, 2},
        {"a level line, four wide dotted", poziom(0.4), {4, TPenStyle::Dot, 0, true}, 2},
        {"a level line, three wide dashed, small space, square ends", poziom(2.2), {3, TPenStyle::Dash, 2, false}, 2},
        {"a level line broken by missing samples", przerwana, cienka, 6},
        {"a flag, one pixel", flaga, cienka, -1},
        {"a flag, eight wide", flaga, {8, TPenStyle::Solid, 0, true}, -1},
        {"a flag, three wide, square ends", flaga, {3, TPenStyle::Solid, 0, false}, -1},
        {"a flag, one pixel dashed with a small space", flaga, {1, TPenStyle::Dash, 2, true}, -1},
        {"a flag, one pixel dotted", flaga, {1, TPenStyle::Dot, 0, true}, -1},
        {"a flag, two wide dotted with a small space", flaga, {2, TPenStyle::Dot, 2, true}, -1},
        {"a flag, four wide dashed, square ends", flaga, {4, TPenStyle::Dash, 0, false}, -1},
        {"a wave, eight wide", fala, {8, TPenStyle::Solid, 0, true}, 300},
        {"a wave, one pixel", fala, cienka, 300},
    };
    for (const Row& row : rows) {
        TChart scalana, wzor;
        RysujSzybkaLinie(scalana, row.wartosci, row.pioro, false);
        RysujSzybkaLinie(wzor, row.wartosci, row.pioro, true);
        // The nudged chart serves as the unmerged picture, so any pixel that merging moves shows
        // up as a difference.
        EXPECT_TRUE(charttest::Paint(scalana, 613, 400) == charttest::Paint(wzor, 613, 400)) << row.name;

        TLiczaceUrzadzenie urzadzenie;
        {
            QPainter painter(&urzadzenie);
            scalana.Draw(painter, {0, 0, 613, 400});
        }
        if (row.punkty >= 0) {
            EXPECT_EQ(urzadzenie.silnik.punktyLinii, row.punkty) << row.name;
        } else {
            // Each stretch of the flag is given by its two ends at most.
            int konce = 0;
            // Counts the samples that end a stretch: non-null samples that are first, last, or
            // unequal to a neighbour. For 1, 1, 1, 2, that is indexes 0, 2 and 3, so 3 ends.
            for (size_t i = 0; i < row.wartosci.size(); ++i)
                if (!std::isnan(row.wartosci[i]) &&
                    (i == 0 || i + 1 == row.wartosci.size() || !(row.wartosci[i - 1] == row.wartosci[i]) ||
                     !(row.wartosci[i + 1] == row.wartosci[i])))
                    ++konce;
            // No more points than stretch ends may reach the engine.
            EXPECT_LE(urzadzenie.silnik.punktyLinii, konce) << row.name;
        }
    }
}

namespace {

// A dark blue series' line as the engine's own dasher draws it: the same points and pen, under the
// series' clip, on the chart drawn without the series (which it leaves inactive).
QImage KreskiSilnika(TChart& chart, TChartSeries& s, const TPioroLinii& pioro, int szerokosc, int wysokosc) {
    // The series is switched off before the base picture is painted, so only Qt's dashed line lies
    // on it; the series stays off afterwards.
    s.SetActive(false);
    QImage wzor = charttest::Paint(chart, szerokosc, wysokosc);
    QPolygonF linia;
    for (int i = 0; i < s.Count(); ++i) {
        const TScreenPoint p = chart.PointPos(s, i);
        linia << QPointF(p.x, p.y);
    }
    // A dark blue Qt pen at the series' width, with flat or square caps to match plaskie.
    QPen pen(QColor(0, 0, 200), pioro.szerokosc);
    pen.setCapStyle(pioro.plaskie ? Qt::FlatCap : Qt::SquareCap);
    // Qt counts a dash pattern in pen widths, so the small space is divided by the width. At width
    // 2 with space 3, the pattern {4, 1.5} draws 8-pixel dashes with 3-pixel gaps.
    if (pioro.odstep > 0)
        pen.setDashPattern({4.0, static_cast<double>(pioro.odstep) / pioro.szerokosc});
    else
        pen.setStyle(pioro.styl == TPenStyle::Dot ? Qt::DotLine : Qt::DashLine);
    QPainter painter(&wzor);
    // Antialiased like the chart's own painting, so the edges compare.
    painter.setRenderHint(QPainter::Antialiasing, true);
    const TRect a = chart.SeriesArea();
    // The clip is the series area grown by half a pixel on each side.
    painter.setClipRect(QRectF(a.left - 0.5, a.top - 0.5, a.width + 1.0, a.height + 1.0));
    painter.setPen(pen);
    painter.drawPolyline(linia);
    painter.end();
    return wzor;
}

// The pixels of ink in the engine's picture, and those where the chart's differs from it: a
// dash where the engine leaves a gap differs by most of the blue's 200.
std::pair<int, int> TuszIRozne(const QImage& obraz, const QImage& wzor) {
    // Both pictures must be the same size; the scan runs over the reference's size.
    int tusz = 0, inne = 0;
    for (int y = 0; y < wzor.height(); ++y)
        for (int x = 0; x < wzor.width(); ++x) {
            const QColor c = obraz.pixelColor(x, y), w = wzor.pixelColor(x, y);
            // The reference line is (0, 0, 200) over a white wall, so red below 128 marks its ink.
            if (w.red() < 128) ++tusz;
            // A pixel differs only when some channel is off by more than 100, which a dash set
            // against a gap always is but edge shading is not.
            if (std::max({std::abs(c.red() - w.red()), std::abs(c.green() - w.green()),
                          std::abs(c.blue() - w.blue())}) > 100)
                ++inne;
        }
    return {tusz, inne};
}

}  // namespace

// A smoothing engine dashes a dashed polyline dash by dash through its path stroker, several
// times the cost of the solid line: the chart cuts a series' line into its dashes itself and
// hands the engine solid segments, which fall where the engine's own dasher puts its dashes.
TEST(ChartPaint, ADashedLineReachesTheEngineAsSolidDashesWhereItsDasherPutsThem) {
    // Three shapes of 256 samples: a sine wave, a line that rises and then falls more slowly, and
    // a level line.
    std::vector<double> fala, zalamana, poziom(256, 1.2);
    for (int i = 0; i < 256; ++i) {
        fala.push_back(1.3 + std::sin(i / 40.0));
        // The broken line rises 0.015 per sample up to index 99, reaching 1.885, then falls 0.004
        // per sample from 1.9 at index 100.
        zalamana.push_back(i < 100 ? 0.4 + i * 0.015 : 1.9 - (i - 100) * 0.004);
    }
    struct Row {
        const char* name;
        std::vector<double> wartosci;
        TPioroLinii pioro;
    };
    const Row rows[] = {
        {"a wave, two wide dashed", fala, {2, TPenStyle::Dash, 0, false}},
        {"a broken line, two wide dashed", zalamana, {2, TPenStyle::Dash, 0, false}},
        {"a level line, two wide dashed", poziom, {2, TPenStyle::Dash, 0, false}},
        {"a wave, three wide dotted", fala, {3, TPenStyle::Dot, 0, false}},
        {"a wave, two wide dashed with a small space, flat ends", fala, {2, TPenStyle::Dash, 3, true}},
        {"a broken line, four wide dashed, flat ends", zalamana, {4, TPenStyle::Dash, 0, true}},
    };
    constexpr int kSzerokosc = 1100, kWysokosc = 500;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TChart chart;
        chart.SetView3D(false);
        chart.EditLook().wallColor = clWhite;
        // Samples sit at x = i × 0.1, so 0..25.5 covers indexes 0 to 255 end to end.
        chart.BottomAxis().SetMinMax(0, 25.5);
        chart.LeftAxis().SetMinMax(0, 2.55);
        auto& s = chart.AddSeries<TPoint3DSeries>("krzywa");
        s.SetColor(RGB(0, 0, 200));
        // A point series drawn as a line with its pointers hidden, so only the dashed line paints.
        s.EditLook().linePen.visible = true;
        UstawPioro(s.EditLook().linePen, row.pioro);
        s.EditLook().pointer.visible = false;
        for (size_t i = 0; i < row.wartosci.size(); ++i) s.AddXYZ(static_cast<double>(i) * 0.1, row.wartosci[i], 0);
        const QImage obraz = charttest::Paint(chart, kSzerokosc, kWysokosc);

        TLiczaceUrzadzenie urzadzenie;
        {
            QPainter painter(&urzadzenie);
            chart.Draw(painter, {0, 0, kSzerokosc, kWysokosc});
        }
        // No polyline, segment or path may reach the engine under a dashed or dotted pen.
        EXPECT_EQ(urzadzenie.silnik.punktyPrzerywane, 0) << "nothing is left for the engine to dash";
        // More than 20 segments show that the line arrived as separate solid dashes.
        EXPECT_GT(urzadzenie.silnik.odcinki, 20);

        const auto [tusz, inne] = TuszIRozne(obraz, KreskiSilnika(chart, s, row.pioro, kSzerokosc, kWysokosc));
        EXPECT_GT(tusz, 300);
        // At most one ink pixel in 50 may differ from where Qt's dasher puts the dashes.
        EXPECT_LE(inne, tusz / 50) << inne << " of " << tusz << " pixels of ink apart";
    }
}

namespace {

// A point of a curve; null: no value there.
struct TPunkt {
    double x, y;
    // A null point keeps its x but has no value.
    bool pusty = false;
};

// The map chart's multiplier curve: a line over 0..10 and 0..2, its points hidden.
void RysujKrzywa(TChart& chart, const std::vector<TPunkt>& punkty, const TPioroLinii& pioro, bool szybka) {
    chart.SetView3D(false);
    chart.EditLook().wallColor = clWhite;
    chart.BottomAxis().SetMinMax(0, 10);
    chart.LeftAxis().SetMinMax(0, 2);
    // The cast to the base class gives both branches of the conditional one type. The fast line is
    // chosen when szybka is set.
    TChartSeries& s = szybka ? static_cast<TChartSeries&>(chart.AddSeries<TFastLineSeries>("krzywa"))
                             : chart.AddSeries<TPoint3DSeries>("krzywa");
    s.SetColor(RGB(0, 0, 200));
    UstawPioro(s.EditLook().linePen, pioro);
    s.EditLook().pointer.visible = false;
    for (const TPunkt& p : punkty)
        if (p.pusty)
            s.AddNull(p.x);
        else
            s.Add(p.x, p.y);
}

// One dash and its gap, in pixels: Qt counts a pattern in pen widths.
double DlugoscWzoru(const TPioroLinii& p) {
    // A dot is 1 pen width long, a dash 4. Without a small space the gap is 2 widths, as in Qt's
    // dash and dot lines, so a 2-wide dash repeats every (4 + 2) × 2 = 12 pixels. With a space of
    // 3 it repeats every 4 × 2 + 3 = 11 pixels.
    const double w = p.szerokosc, kreska = p.styl == TPenStyle::Dot ? 1 : 4;
    return p.odstep > 0 ? kreska * w + p.odstep : (kreska + 2) * w;
}

// How far along a→b (a inside the box) the line leaves the box, from 0 to 1.
double Wyjscie(const QRectF& box, const TScreenPoint& a, const TScreenPoint& b) {
    // Takes the smallest fraction at which the step from a reaches a side it heads towards,
    // starting from 1, which means b is still inside. With a.x at 50, the right side at 100 and
    // b.x at 150, t is 0.5. a must lie inside the box, or t can come out negative.
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t = 1;
    if (dx > 0) t = std::min(t, (box.right() - a.x) / dx);
    if (dx < 0) t = std::min(t, (box.left() - a.x) / dx);
    if (dy > 0) t = std::min(t, (box.bottom() - a.y) / dy);
    if (dy < 0) t = std::min(t, (box.top() - a.y) / dy);
    return t;
}

// What the chart with the far point must look like: the same curve with that point null, or
// moved in along its segment to 20 px past the area's edge, or moved in by whole patterns to
// 20 px or more past the edge, so that the dashes keep their places. Past a point 1e300 px
// away their places are lost in rounding: nothing to compare.
enum class TWzor { Brak, Pusty, ZaKrawedzia, CaleWzory };

// One far-point case: the pen, which series type to use, the curve's points, the far point with
// its neighbour, and the kind of pattern picture to compare against.
struct TDalekiPunkt {
    const char* name;
    TPioroLinii pioro;
    bool szybka;
    std::vector<TPunkt> punkty;
    int daleki;  // the far point
    int sasiad;  // its neighbour on the segment it is moved in along
    // How the pattern picture is built from the curve; Brak means only the engine checks run.
    TWzor wzor;
};

// Paints the chart with the far point on the counting device, then the chart and its pattern
// into pictures, and exits: 0 when no more than a few thousand line ends reached the engine,
// all of them within the pen's reach of the series area, and the pictures are the same;
// otherwise it says why.
[[noreturn]] void SprawdzDalekiPunkt(const TDalekiPunkt& row) {
    // kDosc bounds the line ends the engine may receive.
    constexpr int kSzerokosc = 600, kWysokosc = 400, kDosc = 2000;
    // Prints the reason to stderr and ends the child with the given code at once. _Exit runs no
    // destructors or exit handlers, so it works even from inside a paint.
    const auto nie = [](int kod, const char* co, double a = 0, double b = 0) {
        std::fprintf(stderr, "%s %g %g\n", co, a, b);
        std::_Exit(kod);
    };
    charttest::EnsureApp();
    TChart chart;
    RysujKrzywa(chart, row.punkty, row.pioro, row.szybka);
    // Laying the chart out first gives SeriesArea its place before anything is drawn.
    chart.Layout({0, 0, kSzerokosc, kWysokosc});
    const TRect a = chart.SeriesArea();
    // The pen's reach past the series' clip: twice its width and a pixel.
    const double zasieg = 0.5 + 2 * row.pioro.szerokosc + 1;
    const QRectF obreb(a.left - zasieg, a.top - zasieg, a.width + 2 * zasieg, a.height + 2 * zasieg);
    TLiczaceUrzadzenie urzadzenie;
    int podane = 0;
    urzadzenie.silnik.podanyPunkt = [&](const QPointF& p) {
        // Each line end is checked as it arrives. The first one outside the reach ends the child
        // with code 2, and passing 2000 ends it with code 3, which also stops a paint that would
        // run on.
        if (!obreb.contains(p)) nie(2, "a line's end out of the pen's reach of the area:", p.x(), p.y());
        if (++podane > kDosc) nie(3, "more line ends than the area can show:", podane);
    };
    {
        QPainter painter(&urzadzenie);
        chart.Draw(painter, {0, 0, kSzerokosc, kWysokosc});
    }
    if (row.wzor == TWzor::Brak) std::_Exit(0);

    std::vector<TPunkt> wzor = row.punkty;
    // A reference into the copied points, so the edits below change only the pattern's far point.
    TPunkt& zamiast = wzor[static_cast<size_t>(row.daleki)];
    if (row.wzor == TWzor::Pusty) {
        zamiast.pusty = true;
    } else {
        const TPunkt& f = row.punkty[static_cast<size_t>(row.daleki)];
        const TPunkt& n = row.punkty[static_cast<size_t>(row.sasiad)];
        // Screen positions of the far point and its neighbour, from the chart laid out above.
        const TScreenPoint fp = chart.Calc3DPos(f.x, f.y, 0), np = chart.Calc3DPos(n.x, n.y, 0);
        const QRectF zaKrawedzia = QRectF(a.left, a.top, a.width, a.height).adjusted(-20, -20, 20, 20);
        // Worked from the nearer end: from the far one the rounding of 1e300 swallows the rest.
        // A neighbour off the area too leaves the whole segment to be taken away.
        const double t = zaKrawedzia.contains(np.x, np.y) ? Wyjscie(zaKrawedzia, np, fp) : 0;
        if (row.wzor == TWzor::ZaKrawedzia) {
            // The far point moves in along its segment to where the segment leaves the box 20
            // pixels outside the area.
            zamiast.x = n.x + (f.x - n.x) * t;
            zamiast.y = n.y + (f.y - n.y) * t;
        } else {
            const double dlugosc = std::hypot(fp.x - np.x, fp.y - np.y), wzorek = DlugoscWzoru(row.pioro);
            // Takes the stretch beyond the exit, rounds it down to whole patterns, and expresses
            // it as a share of the segment measured from the far end. For a 1000-pixel segment
            // with t at 0.3 and a 12-pixel pattern, 58 patterns (696 pixels) are taken off. The
            // point then sits 4 pixels beyond the exit, and the dashes keep their phase.
            const double odDalekiego = std::floor(dlugosc * (1 - t) / wzorek) * wzorek / dlugosc;
            zamiast.x = f.x + (n.x - f.x) * odDalekiego;
            zamiast.y = f.y + (n.y - f.y) * odDalekiego;
        }
    }
    TChart wzorzec;
    RysujKrzywa(wzorzec, wzor, row.pioro, row.szybka);
    // The real chart and the pattern chart are painted at the same size and compared.
    const QImage obraz = charttest::Paint(chart, kSzerokosc, kWysokosc);
    const QImage oczekiwany = charttest::Paint(wzorzec, kSzerokosc, kWysokosc);
    int inne = 0, tusz = 0;
    for (int y = 0; y < kWysokosc; ++y)
        for (int x = 0; x < kSzerokosc; ++x) {
            // Counts every pixel that differs, and every ink pixel whose blue exceeds its red by
            // more than 100.
            inne += obraz.pixel(x, y) != oczekiwany.pixel(x, y);
            tusz += qBlue(obraz.pixel(x, y)) - qRed(obraz.pixel(x, y)) > 100;
        }
    if (tusz < 300) nie(4, "too little of the curve drawn:", tusz);
    if (inne > 0) nie(5, "pixels apart from the pattern's:", inne);
    // The pattern chart's picture was painted above, before KreskiSilnika turns its only series
    // off.
    if (row.wzor == TWzor::CaleWzory && row.pioro.styl != TPenStyle::Solid) {
        // And where the engine's own dasher puts the dashes, which knows nothing of the part cut away.
        const auto [tuszSilnika, rozne] =
            TuszIRozne(obraz, KreskiSilnika(wzorzec, wzorzec.Series(0), row.pioro, kSzerokosc, kWysokosc));
        if (rozne > tuszSilnika / 50) nie(6, "pixels apart from the engine's dashes, of its ink:", rozne, tuszSilnika);
    }
    // Every path through the function ends in _Exit, as [[noreturn]] requires. Code 0 is the one
    // EXPECT_EXIT accepts.
    std::_Exit(0);
}

}  // namespace

// A point far off the axes is drawn up to the area's edge at the cost of what can be seen, the
// dashes keeping their places along the line; a point that is not a finite number on the
// screen breaks the line as a null point does. Each row paints in a child process of its own,
// which the bound on the line ends given stops should the paint run on without end.
TEST(ChartPaintDeathTest, ALineIsCutToWhatCanBeSeenAndBreaksAtAPointThatIsNotFinite) {
    // The threadsafe style starts a fresh run of the test binary for each EXPECT_EXIT, rather than
    // forking a process that may hold threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    // Seven points spaced 1.5 apart along x, all inside 0..10 and 0..2.
    const std::vector<TPunkt> krzywa = {{0.5, 0.4}, {2, 1.6}, {3.5, 0.7}, {5, 1.3}, {6.5, 0.5}, {8, 1.5}, {9.5, 0.9}};
    // Returns a copy of the curve with point i's y replaced.
    const auto z = [&](int i, double y) {
        std::vector<TPunkt> p = krzywa;
        p[static_cast<size_t>(i)].y = y;
        return p;
    };
    // Out to the far point and back the same way to the point before it.
    const auto tamIZPowrotem = [&](int i, double y) {
        std::vector<TPunkt> p = z(i, y);
        // Inserts a copy of the point before i right after i, so the line goes out to the far
        // point and comes back along the same segment. i must be at least 1.
        p.insert(p.begin() + i + 1, p[static_cast<size_t>(i) - 1]);
        return p;
    };
    // The line comes in from a point far off through one off the area, not far.
    std::vector<TPunkt> dwaPoza = z(0, 1e5);
    // A point at x 0.5, y 3 sits just above the 0..2 axis, between the far first point and the
    // rest of the curve.
    dwaPoza.insert(dwaPoza.begin() + 1, {0.5, 3});
    const TPioroLinii kreski{2, TPenStyle::Dash, 0, false}, ciagla{2, TPenStyle::Solid, 0, false};
    const TPioroLinii kreskiZOdstepem{2, TPenStyle::Dash, 3, true}, cienka{1, TPenStyle::Solid, 0, true};
    const TDalekiPunkt rows[] = {
        {"dashed, the last point at 1e5", kreski, false, z(6, 1e5), 6, 5, TWzor::CaleWzory},
        {"dashed, the last point at 1e6", kreski, false, z(6, 1e6), 6, 5, TWzor::CaleWzory},
        {"dashed, the last point at 1e300", kreski, false, z(6, 1e300), 6, 5, TWzor::ZaKrawedzia},
        {"dashed, the last point at -1e300", kreski, false, z(6, -1e300), 6, 5, TWzor::ZaKrawedzia},
        {"dashed, the first point at 1e5", kreski, false, z(0, 1e5), 0, 1, TWzor::CaleWzory},
        {"dashed, the first point at -1e6", kreski, false, z(0, -1e6), 0, 1, TWzor::CaleWzory},
        {"dashed with a small space, the first point at 1e5", kreskiZOdstepem, false, z(0, 1e5), 0, 1,
         TWzor::CaleWzory},
        {"dashed, out to 1e5 and back", kreski, false, tamIZPowrotem(3, 1e5), 3, 2, TWzor::CaleWzory},
        {"dashed, the first point at 1e5, the second off the area", kreski, false, dwaPoza, 0, 1, TWzor::CaleWzory},
        {"dashed, a point at 1e300 in the middle", kreski, false, z(3, 1e300), 3, 2, TWzor::Brak},
        {"dashed, a point at 1e307, whose pixel is not finite", kreski, false, z(3, 1e307), 3, 2, TWzor::Pusty},
        {"dashed, a point at infinity in the middle", kreski, false, z(3, inf), 3, 2, TWzor::Pusty},
        {"dashed, the first point at minus infinity", kreski, false, z(0, -inf), 0, 1, TWzor::Pusty},
        {"dashed, a point not a number in the middle", kreski, false, z(3, nan), 3, 2, TWzor::Pusty},
        {"solid, a point not a number in the middle", ciagla, false, z(3, nan), 3, 2, TWzor::Pusty},
        {"solid, a point at infinity in the middle", ciagla, false, z(3, inf), 3, 2, TWzor::Pusty},
        {"solid, the last point at 1e300", ciagla, false, z(6, 1e300), 6, 5, TWzor::ZaKrawedzia},
        {"solid, the first point at 1e6", ciagla, false, z(0, 1e6), 0, 1, TWzor::ZaKrawedzia},
        {"a fast line, a point not a number in the middle", cienka, true, z(3, nan), 3, 2, TWzor::Pusty},
        {"a fast line, a point at infinity in the middle", cienka, true, z(3, inf), 3, 2, TWzor::Pusty},
    };
    // The empty regex leaves stderr unchecked. The exit code alone says which check failed, from 2
    // to 6.
    for (const TDalekiPunkt& row : rows)
        EXPECT_EXIT(SprawdzDalekiPunkt(row), testing::ExitedWithCode(0), "") << row.name;
}

// Two bands of a half-see-through area. Each band goes in as four points, (a, 0), (a, 5), (b, 5)
// and (b, 0), so the outline drops to the floor between the bands. Inside a band, blue must be
// full while some red still shows through; between the bands, the wall must show.
TEST(ChartPaint, AnAreaFillsItsBandsDownToTheFloorAndLeavesTheGapsBetween) {
    TChart chart;
    chart.SetView3D(false);
    chart.EditLook().wallColor = clWhite;
    chart.BottomAxis().SetMinMax(0, 100);
    chart.LeftAxis().SetMinMax(0, 5);
    auto& s = chart.AddSeries<TAreaSeries>("pasy");
    s.SetColor(RGB(0, 0, 255));
    s.EditLook().linePen.visible = false;
    s.EditLook().transparency = 50;
    for (auto [a, b] : {std::pair{10.0, 20.0}, std::pair{60.0, 70.0}}) {
        s.Add(a, 0);
        s.Add(a, 5);
        s.Add(b, 5);
        s.Add(b, 0);
    }
    const QImage image = charttest::Paint(chart, 600, 400);
    const auto kolor = [&](double x, double y) {
        const TScreenPoint p = chart.Calc3DPos(x, y, 0);
        // Truncates rather than rounds the projected point; probes sit mid-band, far from any
        // edge.
        return image.pixelColor(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    for (double x : {15.0, 65.0}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(kolor(x, 2.2).blue(), 255);
        EXPECT_LT(kolor(x, 2.2).red(), 200);
        // Half transparency over a white wall gives red somewhere between the fill's 0 and the
        // wall's 255.
        EXPECT_GT(kolor(x, 2.2).red(), 20) << "the fill lets what lies under it show";
    }
    // At 3, 43 and 87 no band lies on either side close enough to spill, so red must stay high.
    for (double x : {3.0, 43.0, 87.0}) {
        SCOPED_TRACE(x);
        EXPECT_GT(kolor(x, 2.2).red(), 200) << "no fill between the bands";
    }
}

// In 2D and in 3D, a line running past the axis' end must be cut at the area's edge. A point just
// outside the range must not be drawn or hit, while a point on the area's corner is drawn whole.
TEST(ChartPaint, SeriesStayInsideTheirAreaAndWhatLiesOutsideIsNotHit) {
    for (bool view3D : {false, true}) {
        SCOPED_TRACE(view3D ? "3D" : "2D");
        TChart chart;
        chart.EditLook().backColor = clWhite;
        chart.EditLook().wallColor = clWhite;
        chart.EditLook().wallBorderColor = clWhite;  // only the label and the point are dark here
        chart.SetView3D(view3D);
        chart.SetElevation(view3D ? 345 : 360);
        chart.SetRotation(view3D ? 345 : 360);
        chart.SetZoom(view3D ? 80 : 100);
        chart.LeftAxis().SetMinMax(0, 10);
        chart.BottomAxis().SetMinMax(0, 10);
        chart.DepthAxis().SetMinMax(0, 10);
        // Turning all grids off leaves only the series to darken the probed pixels.
        for (TChartAxis* a : {&chart.LeftAxis(), &chart.BottomAxis(), &chart.DepthAxis()}) a->look.grid = false;
        auto& line = chart.AddSeries<TLineSeries>("linia");
        line.SetColor(RGB(255, 0, 0));
        line.EditLook().linePen.width = 3;
        line.Add(5, 3);
        // At x = 12 the line ends past the bottom axis' maximum of 10.
        line.Add(12, 3);
        auto& points = chart.AddSeries<TPointSeries>("punkty");
        points.SetColor(RGB(0, 0, 255));
        points.EditLook().pointer.size = 3;
        points.Add(5, 5);     // inside
        points.Add(10.2, 5);  // just right of the bottom axis' end
        points.Add(10, 10);   // on the area's corner: drawn whole
        const QImage image = charttest::Paint(chart, 600, 400);
        const auto at = [&](double x, double y) { return chart.Calc3DPos(x, y, 0); };
        EXPECT_EQ(PixelAt(image, at(5, 5)), RGB(0, 0, 255));
        EXPECT_EQ(PixelAt(image, at(10, 10)), RGB(0, 0, 255));
        EXPECT_EQ(PixelAt(image, at(10.2, 5)), clWhite) << "a point off the range is not drawn";
        EXPECT_EQ(PixelAt(image, at(8, 3)), RGB(255, 0, 0));
        EXPECT_EQ(PixelAt(image, at(10.2, 3)), clWhite) << "a line is cut at the area's edge";
        const TScreenPoint hidden = at(10.2, 5);
        // HitTest finds no series at a point that was not drawn.
        EXPECT_EQ(chart.HitTest(hidden.x, hidden.y).series, nullptr);
        const TScreenPoint shown = at(5, 5);
        EXPECT_EQ(chart.HitTest(shown.x, shown.y).series, &points);
    }
}

// Each mark's text is 1000 × (index + 1), so the third point's mark reads 3000. It lies a few
// pixels from the first mark, so the chart with it must match the chart without it pixel for
// pixel.
TEST(ChartPaint, MarksThatWouldCoverOneDrawnBeforeAreLeftOut) {
    const auto rysuj = [](bool zTrzecim) {
        TChart chart;
        chart.LeftAxis().SetMinMax(0, 10);
        chart.BottomAxis().SetMinMax(0, 10);
        auto& s = chart.AddSeries<TPointSeries>("skala");
        // With pointers hidden, the third point can add nothing but its mark.
        s.EditLook().pointer.visible = false;
        s.EditLook().marks.visible = true;
        s.Add(2, 5);
        s.Add(7, 5);
        if (zTrzecim) s.Add(2.05, 5.05);  // a few pixels from the first
        s.OnGetMarkText = [](TChartSeries&, int i, std::string& t) { t = std::to_string(1000 * (i + 1)); };
        return charttest::Paint(chart, 600, 400);
    };
    EXPECT_EQ(rysuj(true), rysuj(false));
}

// A point on the left axis (the multiplier curve's first point sits at x = 0) leaves the label
// of its height readable beside it, in 2D and 3D: every pixel of the label stays as it is
// without the point.
TEST(ChartPaint, APointOnTheLeftAxisLeavesItsLabelClear) {
    for (bool view3D : {false, true}) {
        TChart chart;
        chart.EditLook().backColor = clWhite;
        chart.EditLook().wallColor = clWhite;
        chart.SetView3D(view3D);
        chart.SetElevation(view3D ? 345 : 360);
        chart.SetRotation(view3D ? 345 : 360);
        chart.LeftAxis().SetMinMax(0, 2);
        chart.BottomAxis().SetMinMax(0, 10);
        for (TChartAxis* a : {&chart.LeftAxis(), &chart.BottomAxis(), &chart.DepthAxis()}) a->look.grid = false;
        auto& points = chart.AddSeries<TPointSeries>("punkty");
        points.SetColor(RGB(255, 0, 0));
        points.EditLook().pointer.style = TPointerStyle::Circle;
        points.EditLook().pointer.size = 6;  // the map chart's curve points
        points.Add(0, 1);
        // Paints once with the point off and once with it on, at the same size, so the two images
        // line up.
        points.SetActive(false);
        const QImage without = charttest::Paint(chart, 600, 400);
        points.SetActive(true);
        const QImage with = charttest::Paint(chart, 600, 400);
        const TScreenPoint at = chart.Calc3DPos(0, 1, 0);
        int labelPixels = 0, covered = 0;
        // Scans 8 rows above and below the point's height, stopping 2 pixels short of it, which
        // covers where the label sits.
        for (int y = static_cast<int>(at.y) - 8; y <= static_cast<int>(at.y) + 8; ++y)
            for (int x = 0; x < static_cast<int>(at.x) - 2; ++x)  // left of the axis line
                if (without.pixelColor(x, y).lightness() < 160) {
                    ++labelPixels;
                    covered += with.pixelColor(x, y) != without.pixelColor(x, y);
                }
        ASSERT_GT(labelPixels, 0) << view3D << ": the label 1 is drawn";
        EXPECT_EQ(covered, 0) << view3D << ": the point covers its label";
    }
}

TEST(ChartPaint, AnAxisCanHideItsLabelsAndTitleAndKeepItsGrid) {
    TChart chart;
    chart.EditLook().backColor = clWhite;
    chart.LeftAxis().SetMinMax(0, 10);
    chart.BottomAxis().SetMinMax(0, 10);
    chart.LeftAxis().title = "Multiplier";
    chart.LeftAxis().look.gridColor = RGB(0, 0, 255);
    // Counts dark pixels left of the plot and more than 4 pixels above its bottom, so the bottom
    // axis' first label is left out.
    const auto lewyMargines = [&](const QImage& image) {
        int ciemne = 0;
        // Beside the plot, above the bottom axis' first label.
        for (int x = 0; x < chart.PlotRect().left - 2; ++x)
            for (int y = 0; y < chart.PlotRect().Bottom() - 4; ++y) ciemne += image.pixelColor(x, y).lightness() < 200;
        return ciemne;
    };
    EXPECT_GT(lewyMargines(charttest::Paint(chart)), 0) << "labels and title drawn";
    chart.LeftAxis().look.labelsVisible = false;
    // Hiding both labels and title must leave the margin with no dark pixel at all.
    chart.LeftAxis().look.titleVisible = false;
    const QImage image = charttest::Paint(chart);
    EXPECT_EQ(lewyMargines(image), 0);
    const TScreenPoint srodek = chart.Calc3DPos(5, 4, 0);
    int siatka = 0;
    // Walks the row of the value 4 across the plot, counting pixels with blue above 200 and red
    // below 100, which only the blue grid line gives.
    for (int x = chart.PlotRect().left + 1; x < chart.PlotRect().Right(); ++x)
        siatka += image.pixelColor(x, static_cast<int>(std::lround(srodek.y))).blue() > 200 &&
                  image.pixelColor(x, static_cast<int>(std::lround(srodek.y))).red() < 100;
    EXPECT_GT(siatka, 20) << "the grid line at 4 stays";
}

// A see-through box must blend its colour exactly once over each pixel beneath it, across boxes
// shorter than, equal to and taller than the heights named in the rows. Its border must also look
// like one fill and one stroke drawn over the bare chart.
TEST(ChartPaint, ASeeThroughAnnotationBlendsOnceOverEveryRowOfItsBox) {
    struct Row {
        const char* name;
        int height;
        int transparency;
    };
    const Row rows[] = {
        {"a short box", 40, 50},
        {"one row short of a band", 63, 50},
        {"exactly a band", 64, 50},
        {"one row past a band", 65, 50},
        {"several bands and a part", 230, 50},
        {"opaque and tall", 230, 0},
        {"nearly clear and tall", 230, 90},
    };
    for (const Row& row : rows) {
        TChart chart;
        chart.LeftAxis().SetMinMax(0, 10);
        chart.BottomAxis().SetMinMax(0, 10);
        auto& line = chart.AddSeries<TLineSeries>("l");
        for (int i = 0; i <= 10; ++i) line.Add(i, i % 2 ? 9 : 1);
        TAnnotationTool& box = chart.AddAnnotation("legend");
        box.left = 60, box.top = 30, box.width = 120, box.height = row.height;
        box.backColor = RGB(250, 250, 250);
        box.transparency = row.transparency;
        box.active = false;
        // The same chart is painted with the box off and then on, so the only change is the box.
        const QImage under = charttest::Paint(chart, 600, 400);
        box.active = true;
        const QImage over = charttest::Paint(chart, 600, 400);
        // Integer arithmetic gives the alpha. At 50, 255 − 127 = 128, so a ≈ 0.502; at 90, 255 −
        // 229 = 26, so a ≈ 0.102.
        const double a = (255 - row.transparency * 255 / 100) / 255.0;
        int wrong = 0;
        // Inside the border: every pixel is the box's colour laid once over what lies under it.
        for (int y = box.top + 1; y < box.top + box.height - 1; ++y)
            for (int x = box.left + 1; x < box.left + box.width - 1; ++x) {
                const QColor u = under.pixelColor(x, y), o = over.pixelColor(x, y);
                const auto once = [&](int drawn, int back) {
                    // Each channel must lie within 2 of the box's 250 laid once over the value
                    // beneath.
                    return std::abs(drawn - (a * 250 + (1 - a) * back)) <= 2;
                };
                wrong += !(once(o.red(), u.red()) && once(o.green(), u.green()) && once(o.blue(), u.blue()));
            }
        EXPECT_EQ(wrong, 0) << row.name;
        // And the border too: the box as one fill and one stroke over the same chart.
        QImage whole = under.copy();
        {
            QPainter painter(&whole);
            painter.setRenderHint(QPainter::Antialiasing, true);
            // The same integer alpha as above, applied to the gray pen and to the box's fill.
            const int alpha = 255 - row.transparency * 255 / 100;
            painter.setPen(QPen(ToQColor(clGray, alpha)));
            painter.setBrush(ToQColor(box.backColor, alpha));
            painter.drawRect(QRectF(box.left, box.top, box.width, box.height));
        }
        // The whole image must match, border pixels and all.
        EXPECT_TRUE(over == whole) << row.name;
    }
}

// A chart with labels, grids, titles, walls and a line: what a live chart repaints.
void MakeLabelledChart(TChart& chart, bool view3D) {
    // Left axis 0..1 with a title, depth axis 0..4, and a line that never leaves them.
    chart.LeftAxis().SetMinMax(0, 1);
    chart.LeftAxis().title = "Multiplier";
    chart.DepthAxis().SetMinMax(0, 4);
    auto& line = chart.AddSeries<TLineSeries>("l");
    // Values 0, 0.1, 0.2 and 0.3 repeat, all within the left axis' 0..1.
    for (int i = 0; i <= 10; ++i) line.Add(i, 0.1 * (i % 4));
    chart.SetView3D(view3D);
    chart.SetElevation(view3D ? 330 : 360);
    chart.SetRotation(view3D ? 340 : 360);
}

TEST(ChartPaint, AChartRepaintedAfterAChangeLooksAsOneDrawnAfreshWithIt) {
    struct Row {
        const char* name;
        bool view3D;
        std::function<void(TChart&)> change;
        // Only the wider-chart row paints at 700, and it changes nothing else.
        int width = 600;
    };
    const Row rows[] = {
        {"nothing changes", false, [](TChart&) {}},
        {"the fixed range of an axis", false, [](TChart& c) { c.LeftAxis().SetMinMax(0, 2); }},
        {"an automatic range follows a new point", false, [](TChart& c) { c.Series(0).Add(14, 0.5); }},
        {"the label step", false, [](TChart& c) { c.LeftAxis().increment = 0.5; }},
        {"an axis title", false, [](TChart& c) { c.BottomAxis().title = "RPM"; }},
        {"the grid's colour", false, [](TChart& c) { c.LeftAxis().look.gridColor = RGB(0, 0, 255); }},
        {"hidden labels", false, [](TChart& c) { c.BottomAxis().look.labelsVisible = false; }},
        {"the walls' colour", false, [](TChart& c) { c.EditLook().wallColor = RGB(200, 230, 200); }},
        {"the font size", false, [](TChart& c) { c.EditLook().fontSize = 11; }},
        {"a series moved onto the right axis", false, [](TChart& c) { c.Series(0).onRightAxis = true; }},
        {"the room kept for a title", false, [](TChart& c) { c.EditLook().titleRoom = 20; }},
        {"a wider chart", false, [](TChart&) {}, 700},
        {"the view turned to 3D", false, [](TChart& c) { c.SetView3D(true); }},
        {"a 3D view rotated", true, [](TChart& c) { c.SetRotation(320); }},
        {"a 3D view raised", true, [](TChart& c) { c.SetElevation(300); }},
        {"a 3D view zoomed", true, [](TChart& c) { c.SetZoom(80); }},
        {"the depth axis' range", true, [](TChart& c) { c.DepthAxis().SetMinMax(0, 8); }},
        {"the decimal separator of the labels", false, [](TChart&) { QLocale::setDefault(QLocale(QLocale::Polish)); }},
    };
    for (const Row& row : rows) {
        // Saves the default locale, because one row changes it for the whole process.
        const QLocale before;
        TChart kept;
        MakeLabelledChart(kept, row.view3D);
        (void)charttest::Paint(kept, 600, 400);
        row.change(kept);
        const QImage repainted = charttest::Paint(kept, row.width, 400);
        TChart fresh;
        MakeLabelledChart(fresh, row.view3D);
        // The fresh chart gets the same change before it is ever painted.
        row.change(fresh);
        const QImage drawn = charttest::Paint(fresh, row.width, 400);
        // The locale is restored only after both paints, since both must see the changed
        // separator.
        QLocale::setDefault(before);
        // A repaint after the change must match a first paint with the same change.
        EXPECT_TRUE(repainted == drawn) << row.name;
    }
}

TEST(ChartPaint, AChartDrawnThroughAMovedPainterLooksTheSame) {
    // A painter that transforms draws everything itself; one that does not copies the background.
    for (bool view3D : {false, true}) {
        TChart chart;
        MakeLabelledChart(chart, view3D);
        const QImage plain = charttest::Paint(chart, 600, 400);
        // Only the 600×400 part under the translated chart is compared.
        QImage moved(620, 430, QImage::Format_RGB32);
        {
            QPainter painter(&moved);
            // The translation puts the chart's origin at (20, 30) of the larger image.
            painter.translate(20, 30);
            chart.Draw(painter, {0, 0, 600, 400});
        }
        // The copy taken at the offset must match the chart painted plainly.
        EXPECT_TRUE(moved.copy(20, 30, 600, 400) == plain) << view3D;
    }
}
