// Time of one off-screen paint of a 26 × 13 coloured surface with marks at 1000 × 700, in 3D
// with perspective: what every step of a mouse rotation redraws. Rotation redraws at most
// every 40 ms, so one paint must stay well inside that. Beside it, one repaint of the live
// oscilloscope at its size on the calibration page after a new sample (twelve channels over a
// full window of 200 samples, most of them holding still as the idle engine's do): what the
// connected program pays several times a second. Last, the map chart's dashed multiplier curve
// with one point far off its axis (a value gone wild), beside the same curve solid: the dashed
// paint must stay within a small factor of the solid one whatever the value.
//     zorv_bench_chart_paint [picture.png [oscilloscope.png [curve.png]]]
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "chart/Chart.h"

namespace {

using namespace chart;

// Dark green through white to dark red, as the correction surface's colour scale.
TColor Skala(double percent) {
    const double t = std::clamp(percent / 50, -1.0, 1.0);
    const auto c = [](double v) { return static_cast<unsigned>(std::lround(v)); };
    return t < 0 ? RGB(c(250 + 250 * t), 250, c(250 + 250 * t)) : RGB(250, c(250 - 250 * t), c(250 - 250 * t));
}

void Build(TChart& chart) {
    chart.SetView3D(true);
    chart.SetRotation(355);
    chart.SetElevation(350);
    chart.SetZoom(80);
    chart.SetPerspective(100);
    chart.LeftAxis().SetMinMax(0, 2.55);
    chart.LeftAxis().title = "Mnoznik";
    chart.BottomAxis().SetMinMax(0, 25.5);
    chart.BottomAxis().title = "Czas wtrysku [ms]";
    chart.DepthAxis().SetMinMax(0, 6000);
    chart.DepthAxis().title = "Obroty [rpm]";

    auto& surface = chart.AddSeries<TSurfaceSeries>("Wykres3DMapaKorekcji");
    for (int r = 0; r < 13; ++r)
        for (int c = 0; c < 26; ++c) {
            const double percent = 40 * std::sin(c / 4.0) * std::cos(r / 3.0);
            surface.AddXYZ(c, 0.08 * c * (1 + percent / 100), 500.0 * r, Skala(percent));
        }

    auto& scale = chart.AddSeries<TPoint3DSeries>("Wykres3DOsZLabel");
    for (double z : {0, 500, 1500, 2500, 3500, 4500, 5500, 6000}) scale.AddXYZ(25, 2, z);
    scale.EditLook().marks.visible = true;
    scale.EditLook().marks.leftMargin = 70;
    scale.EditLook().linePen.visible = false;
    scale.EditLook().pointer.visible = false;
    scale.OnGetMarkText = [](TChartSeries& s, int i, std::string& text) {
        text = i == 0 || i == s.Count() - 1 ? "" : "  " + std::to_string(static_cast<int>(s.ZValue(i)));
    };

    auto& cursor = chart.AddSeries<TPoint3DSeries>("Wykres3DWskaznik");
    cursor.AddXYZ(12.5, 1.1, 3000);
    cursor.EditLook().marks.visible = true;
    cursor.OnGetMarkText = [](TChartSeries&, int, std::string& text) { text = "12.5[ms] 3000[rpm]"; };

    auto& selection = chart.AddSeries<TPoint3DSeries>("Wykres3DZaznaczenie");
    for (int c : {10, 11, 12, 12, 11, 10, 10}) selection.AddXYZ(c, 0.9, c == 12 ? 3500 : 3000);
    selection.EditLook().linePen.width = 2;
    selection.EditLook().marks.visible = true;
}

// The live channels as the idle engine shows them: flags and values that hold, in the pens the
// oscilloscope gives them, and a few that move.
void BuildScope(TChart& chart) {
    chart.EditLook().backColor = clWhite;
    chart.EditLook().wallColor = clWhite;
    chart.BottomAxis().SetMinMax(0, 200);
    chart.LeftAxis().SetMinMax(0, 5);
    chart.BottomAxis().look.gridColor = clSilver;
    chart.LeftAxis().look.gridColor = clSilver;
    struct Channel {
        TColor color;
        int width;
        TPenStyle style;
        double level, swing;  // swing 0: holds still
    };
    const Channel channels[] = {
        {clGreen, 8, TPenStyle::Solid, 4.96, 0},         {RGB(255, 128, 0), 1, TPenStyle::Solid, 3.25, 0},
        {RGB(128, 0, 0), 1, TPenStyle::Solid, 1.5, 0},   {RGB(128, 128, 0), 1, TPenStyle::Solid, 1.38, 0},
        {RGB(0, 128, 0), 1, TPenStyle::Solid, 1.2, 0},   {clRed, 1, TPenStyle::Solid, 0.85, 0},
        {clBlue, 1, TPenStyle::Dash, 0.45, 0},           {RGB(0, 128, 128), 4, TPenStyle::Dot, 0.4, 0},
        {RGB(128, 0, 128), 1, TPenStyle::Solid, 2.2, 0.3}, {RGB(0, 0, 128), 1, TPenStyle::Solid, 2.6, 0.2},
        {clBlack, 1, TPenStyle::Solid, 0.35, 0.05},      {RGB(0, 160, 255), 3, TPenStyle::Solid, 0.6, 0.1},
    };
    int k = 0;
    for (const Channel& c : channels) {
        auto& s = chart.AddSeries<TFastLineSeries>("kanal" + std::to_string(k++));
        s.SetColor(c.color);
        s.EditLook().linePen.width = c.width;
        s.EditLook().linePen.style = c.style;
        s.EditLook().linePen.flatEnds = true;
        for (int i = 0; i < 200; ++i) s.Add(i, c.level + c.swing * std::sin(i * 0.37 + k));
    }
}

// A new sample: every channel scrolls by one and takes its value at the right.
void NewSample(TChart& chart, int sample) {
    for (int k = 0; k < chart.SeriesCount(); ++k) {
        TChartSeries& s = chart.Series(k);
        const double last = s.YValue(s.Count() - 1);
        const double before = s.YValue(s.Count() - 2);
        s.ShiftLeft();
        s.Add(199, before == last ? last : last + 0.1 * std::sin(sample * 0.37 + k));
    }
}

// The multiplier curve over the map chart's 0..25.5 ms and 0..2.55, two pixels wide; point 9
// at `far` unless that is zero.
void BuildCurve(TChart& chart, TPenStyle style, double far) {
    chart.EditLook().backColor = clWhite;
    chart.EditLook().wallColor = clWhite;
    chart.BottomAxis().SetMinMax(0, 25.5);
    chart.LeftAxis().SetMinMax(0, 2.55);
    auto& curve = chart.AddSeries<TPoint3DSeries>("WykresMnoznik");
    curve.SetColor(RGB(112, 112, 0));
    curve.EditLook().linePen.width = 2;
    curve.EditLook().linePen.style = style;
    curve.EditLook().pointer.visible = false;
    for (int i = 0; i < 18; ++i) curve.AddXYZ(1.5 * i, i == 9 && far != 0 ? far : 1.1 + 0.5 * std::sin(i / 3.0), 0);
}

template <class Paint, class Step>
std::vector<double> Time(int runs, Paint paint, Step step) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        step(i);
        const auto start = std::chrono::steady_clock::now();
        paint();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    TChart chart;
    Build(chart);
    QImage image(1000, 700, QImage::Format_RGB32);
    const auto paint = [&] {
        QPainter painter(&image);
        chart.Draw(painter, {0, 0, 1000, 700});
    };
    // The first paint loads the fonts: timed apart.
    const auto first = std::chrono::steady_clock::now();
    paint();
    const double firstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - first).count();
    std::vector<double> times;
    for (int i = 0; i < 40; ++i) {
        chart.SetRotation(340 + (i % 20));  // as a drag turns the view
        const auto start = std::chrono::steady_clock::now();
        paint();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "one paint of a 26 x 13 coloured surface with marks at 1000 x 700: median %.2f ms, worst %.2f ms "
        "(the first, loading the fonts, %.2f ms; rotation redraws every 40 ms)\n",
        times[times.size() / 2], times.back(), firstMs);
    if (argc > 1) image.save(QString::fromLocal8Bit(argv[1]));

    TChart scope;
    BuildScope(scope);
    QImage scopeImage(1141, 422, QImage::Format_RGB32);
    const auto paintScope = [&] {
        QPainter painter(&scopeImage);
        scope.Draw(painter, {0, 0, scopeImage.width(), scopeImage.height()});
    };
    paintScope();
    const std::vector<double> scopeTimes = Time(400, paintScope, [&](int i) { NewSample(scope, i); });
    std::printf("one repaint of the live oscilloscope (12 channels of 200 samples) at 1141 x 422 after a new sample: "
                "median %.3f ms, worst %.3f ms\n",
                scopeTimes[scopeTimes.size() / 2], scopeTimes.back());
    if (argc > 2) scopeImage.save(QString::fromLocal8Bit(argv[2]));

    QImage curveImage(800, 500, QImage::Format_RGB32);
    const auto curveMs = [&](TPenStyle style, double far) {
        TChart curve;
        BuildCurve(curve, style, far);
        const auto paintCurve = [&] {
            QPainter painter(&curveImage);
            curve.Draw(painter, {0, 0, curveImage.width(), curveImage.height()});
        };
        paintCurve();
        const std::vector<double> t = Time(20, paintCurve, [](int) {});
        return t[t.size() / 2];
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (double far : {0.0, 1e5, 1e6, 1e300, inf}) {
        const double dashed = curveMs(TPenStyle::Dash, far), solid = curveMs(TPenStyle::Solid, far);
        char with[64];
        if (far == 0)
            std::snprintf(with, sizeof with, "every point on its axis");
        else
            std::snprintf(with, sizeof with, "a point at %g", far);
        std::printf(
            "one paint of the map chart's multiplier curve at 800 x 500 with %s: dashed median %.3f ms, "
            "solid %.3f ms\n",
            with, dashed, solid);
    }
    if (argc > 3) {
        curveMs(TPenStyle::Dash, 0);
        curveImage.save(QString::fromLocal8Bit(argv[3]));
    }
    return 0;
}

// Fontconfig keeps its caches for the life of the process, which the leak checker reports at
// exit; they are the font library's, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
