#include <gtest/gtest.h>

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

// A see-through box over a ground: 40 percent lets 40 percent of the ground through.
TEST(Contrast, ABoxBlendsWithWhatIsUnderIt) {
    EXPECT_EQ(BlendOver(clWhite, 0, clBlack), clWhite);
    EXPECT_EQ(BlendOver(clWhite, 100, clBlack), clBlack);
    EXPECT_EQ(BlendOver(clWhite, 40, clBlack), RGB(153, 153, 153));
    EXPECT_EQ(BlendOver(clBlack, 40, clBlack), clBlack);
}

}  // namespace
