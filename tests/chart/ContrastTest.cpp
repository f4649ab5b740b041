#include <gtest/gtest.h>

#include <algorithm>

#include "chart/Contrast.h"

namespace {

using namespace chart;

// The guidelines' own figures: white on black 21, the grey that just passes on white, pure
// blue and the dark green of the curves on black.
TEST(Contrast, TheRatiosAreTheGuidelinesOnes) {
    const struct {
        const char* name;
        TColor a, b;
        double ratio;
    } rows[] = {
        {"black on white", clBlack, clWhite, 21.0},
        {"the same colour", RGB(10, 200, 30), RGB(10, 200, 30), 1.0},
        {"grey 118 on white", RGB(118, 118, 118), clWhite, 4.54},
        {"pure blue on black", clBlue, clBlack, 2.44},
        {"green 128 on black", clGreen, clBlack, 4.09},
        {"green 128 on white", clGreen, clWhite, 5.14},
    };
    for (const auto& r : rows) {
        EXPECT_NEAR(ContrastRatio(r.a, r.b), r.ratio, 0.01) << r.name;
        EXPECT_DOUBLE_EQ(ContrastRatio(r.a, r.b), ContrastRatio(r.b, r.a)) << r.name;
    }
}

// A readable colour stays itself; one that does not read keeps its hue and moves towards the
// end away from its grounds, far enough to read well on every one of them.
TEST(Contrast, ATextColourMovesOnlyAsFarAsItMustToRead) {
    const struct {
        const char* name;
        TColor text;
        std::initializer_list<TColor> grounds;
        bool kept;
        bool lighter;
    } rows[] = {
        {"black on white stays", clBlack, {clWhite, RGB(244, 244, 244)}, true, false},
        {"blue on white stays", clBlue, {clWhite}, true, false},
        {"blue on black lightens", clBlue, {clBlack, RGB(32, 32, 32)}, false, true},
        {"black on black lightens", clBlack, {clBlack}, false, true},
        {"green on black lightens", clGreen, {clBlack}, false, true},
        {"green on grey darkens", clGreen, {RGB(208, 208, 208), RGB(192, 192, 192)}, false, false},
        {"orange on silver darkens", RGB(255, 128, 0), {clSilver}, false, false},
    };
    for (const auto& r : rows) {
        const TColor c = ReadableOn(r.text, r.grounds);
        for (TColor g : r.grounds) EXPECT_GE(ContrastRatio(c, g), kReadableContrast) << r.name;
        EXPECT_EQ(c == r.text, r.kept) << r.name;
        if (r.kept) continue;
        EXPECT_EQ(RelativeLuminance(c) > RelativeLuminance(r.text), r.lighter) << r.name;
        // The hue: the strongest component of a coloured text stays the strongest.
        if (RedOf(r.text) != GreenOf(r.text) || GreenOf(r.text) != BlueOf(r.text)) {
            const auto strongest = [](TColor x) {
                return BlueOf(x) > GreenOf(x) && BlueOf(x) > RedOf(x) ? 2 : GreenOf(x) > RedOf(x) ? 1 : 0;
            };
            EXPECT_EQ(strongest(c), strongest(r.text)) << r.name;
        }
    }
    // A ground with no readable text at all gets the end that reads best; no colour stays one.
    EXPECT_EQ(ReadableOn(clBlue, {RGB(118, 118, 118), clWhite}), clBlack);
    EXPECT_EQ(ReadableOn(clNone, {clBlack}), clNone);
}

// Grounds both light and dark: no end reads on all of them, so the shade that reads best on
// its worst ground lies between. What comes back never reads worse than what went in, reaches
// the bound where some shade of the hue does, and keeps the hue.
TEST(Contrast, OnLightAndDarkGroundsTheShadeReadsNoWorseThanTheColourGiven) {
    const struct {
        const char* name;
        TColor text;
        std::initializer_list<TColor> grounds;
        double reaches;  // what the best shade of the hue reads on its worst ground, less a little
    } rows[] = {
        {"red on black and white (4.00; white would read 1.00)", clRed, {clBlack, clWhite}, kReadableContrast},
        {"yellow on black and white", clYellow, {clBlack, clWhite}, kReadableContrast},
        {"blue on black and white", clBlue, {clBlack, clWhite}, kReadableContrast},
        {"grey 128 on black and white", RGB(128, 128, 128), {clBlack, clWhite}, kReadableContrast},
        {"white on black and white", clWhite, {clBlack, clWhite}, kReadableContrast},
        {"black on white and black", clBlack, {clWhite, clBlack}, kReadableContrast},
        {"red on black, white and light grey: 4.5 is out of reach", clRed, {clBlack, clWhite, RGB(200, 200, 200)}, 3.5},
        {"green on near black and near white", clGreen, {RGB(30, 30, 30), RGB(230, 230, 230)}, 3.6},
    };
    const auto worst = [](TColor c, std::initializer_list<TColor> grounds) {
        double w = 21;
        for (TColor g : grounds) w = std::min(w, ContrastRatio(c, g));
        return w;
    };
    for (const auto& r : rows) {
        const TColor c = ReadableOn(r.text, r.grounds);
        EXPECT_GE(worst(c, r.grounds), worst(r.text, r.grounds)) << r.name;
        EXPECT_GE(worst(c, r.grounds), r.reaches) << r.name;
        if (RedOf(r.text) == GreenOf(r.text) && GreenOf(r.text) == BlueOf(r.text)) {
            EXPECT_TRUE(RedOf(c) == GreenOf(c) && GreenOf(c) == BlueOf(c)) << r.name << ": a grey stays a grey";
        } else {
            const auto strongest = [](TColor x) {
                return BlueOf(x) > GreenOf(x) && BlueOf(x) > RedOf(x) ? 2 : GreenOf(x) > RedOf(x) ? 1 : 0;
            };
            EXPECT_EQ(strongest(c), strongest(r.text)) << r.name;
        }
    }
    // A colour that already reads as well as any shade of it stays.
    EXPECT_EQ(ReadableOn(RGB(117, 117, 117), {clBlack, clWhite}), RGB(117, 117, 117));
}

// A see-through box over a ground: 40 percent lets 40 percent of the ground through.
TEST(Contrast, ABoxBlendsWithWhatIsUnderIt) {
    EXPECT_EQ(BlendOver(clWhite, 0, clBlack), clWhite);
    EXPECT_EQ(BlendOver(clWhite, 100, clBlack), clBlack);
    EXPECT_EQ(BlendOver(clWhite, 40, clBlack), RGB(153, 153, 153));
    EXPECT_EQ(BlendOver(clBlack, 40, clBlack), clBlack);
}

}  // namespace
