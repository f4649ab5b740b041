/*
 * Checks the greying objects that swap a chart series' colours for grey levels and later put them
 * back. The grey levels are checked first on single colours. Then a point series, a surface
 * palette and a line series go through GreyOut and RestoreColors. Last, the ValueColor variant
 * greys each cell's colour together with an outside colour list. Across these cases the first
 * GreyOut saves the colours and a repeated one keeps that save, RestoreColors writes back the last
 * save even with no grey-out in between, and clNone stays clNone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "chart/Chart.h"
#include "maps/qt/3DChartSeriesObiektSzarujacy.h"

namespace {

using namespace chart;

TEST(Szarzenie, GreyLevelIsTheWeightedBrightness) {
    T3DChartSeriesObiektSzarujacy o;
    // Each row names its case for the failure message and gives an input colour and the level
    // expected on all three channels.
    struct Row {
        const char* name;
        TColor in;
        unsigned level;
    } rows[] = {
        {"red", RGB(255, 0, 0), 76},
        {"green", RGB(0, 255, 0), 153},
        {"blue", RGB(0, 0, 255), 25},
        {"black", RGB(0, 0, 0), 0},
        {"the top byte is dropped", 0x7F0000FF, 76},
    };
    // The levels fit weights of 0.3, 0.6 and 0.1 with the fraction dropped: 255 × 0.3 = 76.5 gives
    // 76, 255 × 0.6 = 153, and 255 × 0.1 = 25.5 gives 25. The last row's low byte 0xFF reads as
    // red, as in RGB(255, 0, 0), so it greys to 76 and the 0x7F above it plays no part.
    for (const Row& row : rows) EXPECT_EQ(o.ToGrey(row.in), RGB(row.level, row.level, row.level)) << row.name;
    // White sums the three truncated parts to 76 + 153 + 25 = 254, so a result of 254 is accepted
    // beside a full 255.
    const TColor white = o.ToGrey(RGB(255, 255, 255));
    EXPECT_TRUE(white == RGB(255, 255, 255) || white == RGB(254, 254, 254));
}

TEST(Szarzenie, APointSeriesGreysOnceAndComesBack) {
    TChart wykres;
    auto& seria = wykres.AddSeries<TPoint3DSeries>("WykresMnoznik");
    seria.SetColor(RGB(255, 0, 0));
    seria.EditLook().linePen.color = RGB(0, 0, 255);
    T3DChartSeriesObiektSzarujacy o;
    o.SetSeries(&seria);
    // The fill and the line pen are greyed alike: the red fill gives 76 and the blue pen gives 25.
    o.GreyOut();
    EXPECT_FALSE(o.IsNotGreyed());
    EXPECT_EQ(seria.Color(), RGB(76, 76, 76));
    EXPECT_EQ(seria.Look().linePen.color, RGB(25, 25, 25));
    o.GreyOut();  // keeps the colours saved by the first
    // This brings back what the first GreyOut saved, the red fill and the blue pen, and not the
    // greys a second save would have held.
    o.RestoreColors();
    EXPECT_TRUE(o.IsNotGreyed());
    EXPECT_EQ(seria.Color(), RGB(255, 0, 0));
    EXPECT_EQ(seria.Look().linePen.color, RGB(0, 0, 255));

    // A colour set by hand after the restore is overwritten by the next restore, so RGB(1, 2, 3)
    // turns back into red.
    seria.SetColor(RGB(1, 2, 3));
    o.RestoreColors();  // without a grey-out: the colours saved last
    EXPECT_EQ(seria.Color(), RGB(255, 0, 0));
}

TEST(Szarzenie, ASurfaceGreysItsPaletteAndOtherKindsAreIgnored) {
    TChart wykres;
    auto& powierzchnia = wykres.AddSeries<TSurfaceSeries>("Wykres3DMapaKorekcji");
    // The three entries become the palette's start, mid and end colours checked below, with clNone
    // in the middle.
    powierzchnia.EditLook().palette = {RGB(255, 0, 0), clNone, RGB(0, 0, 255)};
    T3DChartSeriesObiektSzarujacy o;
    o.SetSeries(&powierzchnia);
    // Start red greys to 76 and end blue to 25, while the clNone mid entry is left as clNone
    // instead of being greyed.
    o.GreyOut();
    EXPECT_EQ(powierzchnia.Look().palette.startColor, RGB(76, 76, 76));
    EXPECT_EQ(powierzchnia.Look().palette.midColor, clNone);
    EXPECT_EQ(powierzchnia.Look().palette.endColor, RGB(25, 25, 25));
    o.RestoreColors();
    EXPECT_EQ(powierzchnia.Look().palette.startColor, RGB(255, 0, 0));

    auto& linia = wykres.AddSeries<TLineSeries>("linia");
    linia.SetColor(RGB(255, 0, 0));
    // A line series is a kind other than point or surface, and only its colour after the full
    // round trip is checked: still red.
    T3DChartSeriesObiektSzarujacy inny;
    inny.SetSeries(&linia);
    inny.GreyOut();
    inny.RestoreColors();
    EXPECT_EQ(linia.Color(), RGB(255, 0, 0));
}

TEST(SzarzeniePrzezValueColor, PointColoursAndTheOutsideListTogether) {
    TChart wykres;
    auto& powierzchnia = wykres.AddSeries<TSurfaceSeries>("s");
    // Three cells give red, blue and clNone, a hidden cell, as the per-cell colours to grey.
    powierzchnia.Add(0, 0, RGB(255, 0, 0));
    powierzchnia.Add(1, 0, RGB(0, 0, 255));
    powierzchnia.Add(2, 0, clNone);
    // The outside list is handed over by pointer, and GreyOut writes its greys into this vector
    // itself, as the check on skala shows.
    std::vector<TColor> skala = {RGB(0, 255, 0), RGB(255, 0, 0)};
    T3DChartSeriesObiektSzarujacyPrzezValueColor o;
    o.SetSeries(&powierzchnia);
    o.SetExternalColors(&skala);
    o.GreyOut();
    // Cell 0 changes between the two grey-outs, and because the second keeps the first save, the
    // restore below brings back red and not (9, 9, 9).
    powierzchnia.SetValueColor(0, RGB(9, 9, 9));
    o.GreyOut();  // the second keeps the first saved colours
    EXPECT_EQ(powierzchnia.ValueColor(1), RGB(25, 25, 25));
    EXPECT_EQ(powierzchnia.ValueColor(2), clNone);  // a hidden cell stays hidden
    // The list greys in place: green to 153 and red to 76.
    EXPECT_EQ(skala, (std::vector<TColor>{RGB(153, 153, 153), RGB(76, 76, 76)}));
    o.RestoreColors();
    EXPECT_EQ(powierzchnia.ValueColor(0), RGB(255, 0, 0));
    EXPECT_EQ(skala[0], RGB(0, 255, 0));
    EXPECT_TRUE(o.IsNotGreyed());

    // The series is greyed again and then grows to four points before the restore.
    o.GreyOut();
    powierzchnia.Add(3, 0, RGB(1, 1, 1));  // a point more: the series keeps its grey
    o.RestoreColors();
    // With the point count changed, the saved cell colours are not written back and cell 0 stays
    // at grey 76, while the outside list is still restored and the object reports itself not
    // greyed.
    EXPECT_EQ(powierzchnia.ValueColor(0), RGB(76, 76, 76));
    EXPECT_EQ(skala[1], RGB(255, 0, 0));
    EXPECT_TRUE(o.IsNotGreyed());
}

}  // namespace
