#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>
#include <cmath>

#include "chart/Chart.h"
#include "chart/Palette.h"
#include "chart/Projection.h"

namespace {

using namespace chart;

TEST(Projection, TheFlatFrontViewIsThePlotRectangle) {
    const TRect plot{50, 20, 400, 300};
    const TProjection flat(plot, 0, TView3D{});
    const TProjection front(plot, 180, TView3D{true, 360, 360, 100, 0});
    struct Row {
        double nx, ny, x, y;
    } rows[] = {{0, 0, 50, 320}, {1, 1, 450, 20}, {0.5, 0.25, 250, 245}};
    for (const Row& row : rows) {
        for (const TProjection* p : {&flat, &front}) {
            const TScreenPoint s = p->Project(row.nx, row.ny, 0);
            EXPECT_NEAR(s.x, row.x, 1e-9);
            EXPECT_NEAR(s.y, row.y, 1e-9);
        }
    }
    // The front view sees the back straight behind the front.
    EXPECT_NEAR(front.Project(0.3, 0.6, 1).x, front.Project(0.3, 0.6, 0).x, 1e-9);
    EXPECT_GT(front.Project(0.3, 0.6, 1).depth, front.Project(0.3, 0.6, 0).depth);
}

TEST(Projection, AnglesAndPerspective) {
    const TRect plot{0, 0, 400, 400};
    const TProjection top(plot, 200, TView3D{true, 270, 360, 100, 0});
    // From above, height does not move a point and the back is up the screen.
    EXPECT_NEAR(top.Project(0.2, 0, 0.5).y, top.Project(0.2, 1, 0.5).y, 1e-9);
    EXPECT_LT(top.Project(0.5, 0, 1).y, top.Project(0.5, 0, 0).y);
    EXPECT_LT(top.Project(0.5, 1, 0.5).depth, top.Project(0.5, 0, 0.5).depth);

    const TProjection turned(plot, 200, TView3D{true, 360, 350, 100, 0});
    EXPECT_NE(turned.Project(0.5, 0.5, 1).x, turned.Project(0.5, 0.5, 0).x);

    // Perspective draws the back smaller than the front.
    const TProjection deep(plot, 200, TView3D{true, 360, 360, 100, 100});
    const double frontWidth = deep.Project(1, 0, 0).x - deep.Project(0, 0, 0).x;
    const double backWidth = deep.Project(1, 0, 1).x - deep.Project(0, 0, 1).x;
    EXPECT_LT(backWidth, frontWidth);

    const TProjection half(plot, 200, TView3D{true, 360, 360, 50, 0});
    EXPECT_NEAR(half.Project(1, 0.5, 0.5).x - half.Project(0, 0.5, 0.5).x, 200, 1e-9);
}

TEST(Palette, StartMiddleEndOverTheRange) {
    const TPalette palette{RGB(0, 0, 0), RGB(100, 100, 100), RGB(200, 0, 0)};
    struct Row {
        const char* name;
        double value;
        TColor color;
    } rows[] = {
        {"minimum is the start", -10, RGB(0, 0, 0)},     {"below is the start", -99, RGB(0, 0, 0)},
        {"middle is the middle", 0, RGB(100, 100, 100)}, {"a quarter", -5, RGB(50, 50, 50)},
        {"maximum is the end", 10, RGB(200, 0, 0)},      {"three quarters", 5, RGB(150, 50, 50)},
        {"above is the end", 1e9, RGB(200, 0, 0)},
    };
    for (const Row& row : rows) EXPECT_EQ(PaletteColor(palette, row.value, -10, 10), row.color) << row.name;
    const TPalette twoColours{RGB(0, 0, 0), clNone, RGB(200, 100, 0)};
    EXPECT_EQ(PaletteColor(twoColours, 5, 0, 10), RGB(100, 50, 0));
    EXPECT_EQ(PaletteColor(palette, 3, 3, 3), RGB(0, 0, 0));  // a flat range takes the start
}

TEST(Axes, ValueAndScreenConvertBothWaysOnEveryAxis) {
    TChart chart;
    chart.LeftAxis().SetMinMax(-50, 50);
    chart.RightAxis().SetMinMax(0, 255);
    chart.BottomAxis().SetMinMax(-30, 95);
    chart.DepthAxis().SetMinMax(0, 6000);
    chart.SetView3D(true);  // the depth axis has pixels only in 3D
    chart.Layout({0, 0, 800, 500});
    const TRect& plot = chart.PlotRect();
    EXPECT_DOUBLE_EQ(chart.BottomAxis().CalcPosValue(-30), plot.left);
    EXPECT_DOUBLE_EQ(chart.BottomAxis().CalcPosValue(95), plot.Right());
    EXPECT_DOUBLE_EQ(chart.LeftAxis().CalcPosValue(50), plot.top);
    EXPECT_DOUBLE_EQ(chart.LeftAxis().CalcPosValue(-50), plot.Bottom());
    for (TChartAxis* axis : {&chart.LeftAxis(), &chart.RightAxis(), &chart.BottomAxis(), &chart.DepthAxis()}) {
        for (double v : {axis->Minimum(), axis->Maximum(), (axis->Minimum() + 3 * axis->Maximum()) / 4})
            EXPECT_NEAR(axis->CalcPosPoint(axis->CalcPosValue(v)), v, 1e-9);
    }
}

TEST(Axes, AutomaticRangesFollowTheActiveSeries) {
    TChart chart;
    auto& a = chart.AddSeries<TLineSeries>("a");
    a.Add(1, 10);
    a.Add(4, -2);
    auto& b = chart.AddSeries<TPointSeries>("b");
    b.Add(-3, 100);
    b.SetActive(false);
    chart.Layout({0, 0, 400, 300});
    EXPECT_DOUBLE_EQ(chart.BottomAxis().Minimum(), 1);
    EXPECT_DOUBLE_EQ(chart.BottomAxis().Maximum(), 4);
    EXPECT_DOUBLE_EQ(chart.LeftAxis().Minimum(), -2);
    EXPECT_DOUBLE_EQ(chart.LeftAxis().Maximum(), 10);
    EXPECT_EQ(chart.BottomAxis().LabelValues().front(), 1);
}

TEST(HitTest, A2DPointByItsIndexOrTheBackground) {
    TChart chart;
    chart.LeftAxis().SetMinMax(0, 10);
    chart.BottomAxis().SetMinMax(0, 10);
    auto& curve = chart.AddSeries<TLineSeries>("krzywa");
    for (int i = 0; i <= 10; ++i) curve.Add(i, i);
    auto& points = chart.AddSeries<TPointSeries>("punkty");
    points.Add(2, 8);
    points.Add(7, 3);
    chart.Layout({0, 0, 600, 400});
    int clickedIndex = -1, background = 0;
    TChartSeries* clicked = nullptr;
    chart.OnClickSeries = [&](TChartSeries& s, int index, TMouseButton, int, int) {
        clicked = &s, clickedIndex = index;
        return true;
    };
    chart.OnClickBackground = [&](TMouseButton, int, int) { ++background; };
    const auto at = [&](double x, double y) { return chart.Calc3DPos(x, y, 0); };
    struct Row {
        const char* name;
        double x, y, dx;
        TChartSeries* series;
        int index;
    } rows[] = {
        {"a point, exactly", 7, 3, 0, &points, 1},
        {"a point, three pixels off", 2, 8, 3, &points, 0},
        {"the line between its points", 4.5, 4.5, 0, &curve, 4},
        {"a line point under no other", 9, 9, 1, &curve, 9},
        {"nothing there", 8, 1, 0, nullptr, -1},
    };
    for (const Row& row : rows) {
        const TScreenPoint p = at(row.x, row.y);
        const TChart::THit hit = chart.HitTest(p.x + row.dx, p.y);
        EXPECT_EQ(hit.series, row.series) << row.name;
        EXPECT_EQ(hit.index, row.index) << row.name;
    }
    const TScreenPoint p = at(7, 3);
    chart.MouseDown(TMouseButton::Left, static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    EXPECT_EQ(clicked, &points);
    EXPECT_EQ(clickedIndex, 1);
    const TScreenPoint empty = at(8, 1);
    chart.MouseDown(TMouseButton::Right, static_cast<int>(empty.x), static_cast<int>(empty.y));
    EXPECT_EQ(background, 1);
    chart.MouseDown(TMouseButton::Right, 5000, 5000);  // outside the chart: nothing
    EXPECT_EQ(background, 1);
    points.SetActive(false);
    EXPECT_EQ(chart.HitTest(p.x, p.y).series, nullptr);
}

// A click that the handler does not take goes to the series drawn under it, and at last to the
// background: an editor lets only its control points answer, and a click on its curve or on a
// marker drawn over a point still lands where the user meant.
TEST(HitTest, AClickTheHandlerDeclinesFallsToTheSeriesUnderItThenTheBackground) {
    TChart chart;
    chart.LeftAxis().SetMinMax(0, 10);
    chart.BottomAxis().SetMinMax(0, 10);
    auto& points = chart.AddSeries<TPointSeries>("punkty");
    points.Add(2, 2);
    points.Add(6, 6);
    auto& curve = chart.AddSeries<TLineSeries>("krzywa");
    for (int i = 0; i <= 10; ++i) curve.Add(i, i);
    auto& selected = chart.AddSeries<TPointSeries>("wybrany");
    selected.Add(6, 6);
    chart.Layout({0, 0, 600, 400});
    std::vector<std::string> offered;
    TChartSeries* taken = nullptr;
    int takenIndex = -1, background = 0;
    chart.OnClickSeries = [&](TChartSeries& s, int index, TMouseButton, int, int) {
        offered.push_back(s.Name());
        if (&s != &points) return false;
        taken = &s, takenIndex = index;
        return true;
    };
    chart.OnClickBackground = [&](TMouseButton, int, int) { ++background; };
    struct Row {
        const char* name;
        double x, y;
        std::vector<std::string> offered;
        int takenIndex;  // -1: the background got it
    } rows[] = {
        {"a point with the curve over it", 2, 2, {"krzywa", "punkty"}, 0},
        {"a point under the selection marker", 6, 6, {"wybrany", "krzywa", "punkty"}, 1},
        {"the curve alone", 4.5, 4.5, {"krzywa"}, -1},
        {"nothing there", 8, 1, {}, -1},
    };
    for (const Row& row : rows) {
        offered.clear();
        taken = nullptr, takenIndex = -1, background = 0;
        const TScreenPoint p = chart.Calc3DPos(row.x, row.y, 0);
        chart.MouseDown(TMouseButton::Right, static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
        EXPECT_EQ(offered, row.offered) << row.name;
        EXPECT_EQ(takenIndex, row.takenIndex) << row.name;
        EXPECT_EQ(taken, row.takenIndex < 0 ? nullptr : &points) << row.name;
        EXPECT_EQ(background, row.takenIndex < 0 ? 1 : 0) << row.name;
    }
}

// A 4 × 3 surface over x 0..3, z 0..2000, heights varying.
TSurfaceSeries& Surface(TChart& chart) {
    auto& surface = chart.AddSeries<TSurfaceSeries>("powierzchnia");
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) surface.AddXYZ(c, 1 + 0.3 * c - 0.2 * r, 1000.0 * r);
    chart.LeftAxis().SetMinMax(0, 3);
    chart.DepthAxis().SetMinMax(0, 2000);
    chart.BottomAxis().SetMinMax(0, 3);
    return surface;
}

TEST(HitTest, TheCellUnderACellsProjectedCentreIsThatCell) {
    TChart chart;
    TSurfaceSeries& surface = Surface(chart);
    EXPECT_EQ(surface.Columns(), 4);
    EXPECT_EQ(surface.Rows(), 3);
    chart.SetView3D(true);
    chart.SetZoom(80);
    struct View {
        double rotation, elevation, perspective;
    } views[] = {{355, 350, 100}, {340, 340, 0}, {300, 310, 60}, {360, 270, 0}, {359, 300, 100}, {275, 355, 30}};
    for (const View& v : views) {
        chart.SetRotation(v.rotation);
        chart.SetElevation(v.elevation);
        chart.SetPerspective(v.perspective);
        chart.Layout({0, 0, 1000, 700});
        for (int cell : {0, 1, 2, 4, 5, 6}) {
            double x = 0, y = 0;
            for (int corner : {cell, cell + 1, cell + 4, cell + 5}) {
                const TScreenPoint p = chart.PointPos(surface, corner);
                x += p.x / 4;
                y += p.y / 4;
            }
            EXPECT_EQ(surface.CellAt(chart, x, y), cell) << "rotation " << v.rotation << " elevation " << v.elevation;
            EXPECT_EQ(chart.HitTest(x, y).index, cell);
        }
    }
    EXPECT_EQ(surface.CellAt(chart, -100, -100), -1);
}

TEST(HitTest, CellsThatAreNotDrawnAreNotHit) {
    TChart chart;
    TSurfaceSeries& surface = Surface(chart);
    surface.SetValueColor(1, clNone);
    surface.SetNull(6);
    struct Row {
        int cell;
        TColor color;
    } rows[] = {{0, clDefault}, {1, clNone}, {2, clNone}, {3, clNone},
                {4, clDefault}, {5, clNone}, {6, clNone}, {8, clNone}};
    for (const Row& row : rows) {
        if (row.color == clNone)
            EXPECT_EQ(surface.CellColor(row.cell), clNone) << row.cell;
        else
            EXPECT_NE(surface.CellColor(row.cell), clNone) << row.cell;
    }
    chart.Layout({0, 0, 800, 600});
    const TScreenPoint centre = chart.Calc3DPos(1.5, 1.3, 500, &surface);
    EXPECT_EQ(surface.CellAt(chart, centre.x, centre.y), -1);
}

}  // namespace

// Three numbers, two bytes apart within a record of four: 16, 0, and all bits set.
chart::TSeriesColumn Kolumna(chart::TSeriesColumn::TType typ) {
    static const unsigned char rekordy[] = {16, 0, 9, 9, 0, 0, 9, 9, 0xFF, 0xFF, 9, 9};
    chart::TSeriesColumn c;
    c.data = rekordy;
    c.stride = 4;
    c.type = typ;
    c.count = 3;
    c.unit = 0.5;
    c.scale = 2;
    c.offset = 1;
    return c;
}

// Every part of every point, in order.
void OczekujPunktow(const chart::TChartSeries& s, const std::vector<chart::TChartValue>& punkty) {
    ASSERT_EQ(s.Count(), static_cast<int>(punkty.size()));
    for (int i = 0; i < s.Count(); ++i) {
        const chart::TChartValue v = s.Value(i), e = punkty[static_cast<size_t>(i)];
        EXPECT_EQ(v.x, e.x) << i;
        EXPECT_EQ(v.y, e.y) << i;
        EXPECT_EQ(v.z, e.z) << i;
        EXPECT_EQ(v.color, e.color) << i;
        EXPECT_EQ(v.null, e.null) << i;
    }
}

TEST(ChartSeriesPoints, EveryPartOfAPointReadsBackWhateverPointFirstNeededIt) {
    struct Case {
        const char* name;
        std::function<void(chart::TChartSeries&)> dodaj;
        std::vector<chart::TChartValue> punkty;
    };
    using chart::clDefault;
    using chart::clNone;
    const std::vector<Case> cases = {
        {"plain", [](auto& s) { s.Add(1, 2); s.Add(3, 4); }, {{1, 2, 0, clDefault, false}, {3, 4, 0, clDefault, false}}},
        {"first point coloured", [](auto& s) { s.Add(1, 2, 0xFF); s.Add(3, 4); },
         {{1, 2, 0, 0xFF, false}, {3, 4, 0, clDefault, false}}},
        {"a later point coloured", [](auto& s) { s.Add(1, 2); s.Add(3, 4, 0xFF); },
         {{1, 2, 0, clDefault, false}, {3, 4, 0, 0xFF, false}}},
        {"null first", [](auto& s) { s.AddNull(1); s.Add(3, 4); }, {{1, 0, 0, clNone, true}, {3, 4, 0, clDefault, false}}},
        {"null later, with depth", [](auto& s) { s.AddXYZ(1, 2, 5); s.AddNull(3, 6); },
         {{1, 2, 5, clDefault, false}, {3, 0, 6, clNone, true}}},
        {"set null, then a value again", [](auto& s) { s.Add(1, 2); s.Add(3, 4); s.SetNull(1); s.SetY(0, 7); },
         {{1, 7, 0, clDefault, false}, {3, 4, 0, clDefault, true}}},
        // Points read in place from stored numbers: x the index, y number × unit × scale + offset.
        {"a column of uint16 read in place", [](auto& s) { s.SetColumn(Kolumna(TSeriesColumn::TType::U16)); },
         {{0, 17, 0, clDefault, false}, {1, 1, 0, clDefault, false}, {2, 65535 + 1, 0, clDefault, false}}},
        {"signed bytes", [](auto& s) { s.SetColumn(Kolumna(TSeriesColumn::TType::I8)); },
         {{0, 17, 0, clDefault, false}, {1, 1, 0, clDefault, false}, {2, -1 + 1, 0, clDefault, false}}},
        {"a mask leaves nulls, also past its end", [](auto& s) {
             TSeriesColumn c = Kolumna(TSeriesColumn::TType::U8);
             static const unsigned char maska[] = {1, 0};
             c.mask = maska, c.maskStride = 1, c.maskCount = 2;
             s.SetColumn(c);
         },
         {{0, 17, 0, clDefault, false}, {1, 0, 0, clNone, true}, {2, 0, 0, clNone, true}}},
        {"no numbers: zeros at the offset", [](auto& s) {
             TSeriesColumn c;
             c.count = 2, c.offset = 1;
             s.SetColumn(c);
         },
         {{0, 1, 0, clDefault, false}, {1, 1, 0, clDefault, false}}},
        {"a change copies the column's points first", [](auto& s) {
             s.SetColumn(Kolumna(TSeriesColumn::TType::U8));
             s.SetY(1, 7);
             s.Add(5, 6);
         },
         {{0, 17, 0, clDefault, false}, {1, 7, 0, clDefault, false}, {2, 255 + 1, 0, clDefault, false},
          {5, 6, 0, clDefault, false}}},
        {"clearing drops the column", [](auto& s) {
             s.SetColumn(Kolumna(TSeriesColumn::TType::U8));
             s.Clear();
             s.Add(5, 6);
         },
         {{5, 6, 0, clDefault, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chart::TLineSeries s("s");
        c.dodaj(s);
        OczekujPunktow(s, c.punkty);
        EXPECT_THROW(s.Value(s.Count()), std::out_of_range);
        EXPECT_THROW(s.IsNull(-1), std::out_of_range);
    }
}

TEST(ChartSeriesPoints, ShiftingLeftMovesEveryPartOfAPointButItsX) {
    struct Case {
        const char* name;
        std::function<void(chart::TChartSeries&)> dodaj;
        std::vector<chart::TChartValue> poPrzesunieciu;
    };
    using chart::clDefault;
    using chart::clNone;
    const std::vector<Case> cases = {
        {"empty stays empty", [](auto&) {}, {}},
        {"one point goes", [](auto& s) { s.Add(1, 2); }, {}},
        {"values move, xs stay", [](auto& s) { s.Add(1, 2); s.Add(3, 4); s.Add(5, 6); },
         {{1, 4, 0, clDefault, false}, {3, 6, 0, clDefault, false}}},
        {"a null moves with its mark and colour", [](auto& s) { s.Add(1, 2); s.AddNull(3); s.Add(5, 6); },
         {{1, 0, 0, clNone, true}, {3, 6, 0, clDefault, false}}},
        {"a value moves into a null's place", [](auto& s) { s.AddNull(1); s.Add(3, 4, 0xFF); s.AddXYZ(5, 6, 7); },
         {{1, 4, 0, 0xFF, false}, {3, 6, 7, clDefault, false}}},
        {"a column's points are copied first", [](auto& s) { s.SetColumn(Kolumna(TSeriesColumn::TType::U8)); },
         {{0, 1, 0, clDefault, false}, {1, 255 + 1, 0, clDefault, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chart::TLineSeries s("s");
        c.dodaj(s);
        s.ShiftLeft();
        OczekujPunktow(s, c.poPrzesunieciu);
    }
}

// A point set to what it holds asks for no repaint; anything else that shows does.
TEST(ChartSeriesPoints, SettingAPointToWhatItHoldsAsksForNoRepaint) {
    struct Case {
        const char* name;
        std::function<void(chart::TChartSeries&)> ustaw;
        bool przerysowanie;
    };
    const std::vector<Case> cases = {
        {"the same x, y and depth", [](auto& s) { s.SetXYZ(1, 3, 4, 5); }, false},
        {"another x", [](auto& s) { s.SetXYZ(1, 3.5, 4, 5); }, true},
        {"another y", [](auto& s) { s.SetXYZ(1, 3, 4.001, 5); }, true},
        {"another depth", [](auto& s) { s.SetXYZ(1, 3, 4, 0); }, true},
        {"a depth on a flat point", [](auto& s) { s.SetXYZ(0, 1, 2, 7); }, true},
        {"the same flat point", [](auto& s) { s.SetXYZ(0, 1, 2, 0); }, false},
        {"a null point given its own values", [](auto& s) { s.SetXYZ(2, 6, 0, 0); }, true},
        {"not a number", [](auto& s) { s.SetXYZ(1, 3, std::nan(""), 5); }, true},
        {"a null point made null again", [](auto& s) { s.SetNull(2, true); }, false},
        {"a point made not null again", [](auto& s) { s.SetNull(1, false); }, false},
        {"a point made null", [](auto& s) { s.SetNull(1, true); }, true},
        {"a null point made not null", [](auto& s) { s.SetNull(2, false); }, true},
        {"the colour it has", [](auto& s) { s.SetValueColor(1, chart::clDefault); }, false},
        {"a null point's colour again", [](auto& s) { s.SetValueColor(2, chart::clNone); }, false},
        {"another colour", [](auto& s) { s.SetValueColor(1, chart::clYellow); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chart::TChart wykres;
        auto& s = wykres.AddSeries<chart::TPoint3DSeries>("s");
        s.Add(1, 2);
        s.AddXYZ(3, 4, 5);
        s.AddNull(6);
        int uniewaznienia = 0;
        wykres.OnInvalidate = [&] { ++uniewaznienia; };
        c.ustaw(s);
        EXPECT_EQ(uniewaznienia > 0, c.przerysowanie);
    }
    chart::TChart wykres;
    auto& s = wykres.AddSeries<chart::TPoint3DSeries>("s");
    s.Add(1, 2);
    EXPECT_THROW(s.SetXYZ(3, 1, 2, 0), std::out_of_range);  // past the end, as before
    EXPECT_THROW(s.SetNull(3, false), std::out_of_range);
    EXPECT_THROW(s.SetValueColor(3, chart::clDefault), std::out_of_range);
    // What was set is what is held.
    s.AddXYZ(3, 4, 5);
    s.SetNull(1, true);
    s.SetValueColor(0, chart::clYellow);
    EXPECT_TRUE(s.IsNull(1));
    EXPECT_EQ(s.ValueColor(0), chart::clYellow);
    s.SetNull(1, false);
    EXPECT_FALSE(s.IsNull(1));
}
