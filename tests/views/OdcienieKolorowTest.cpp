// The cylinder shades: HLS on the 0..240 scale and the lightness steps towards white.
#include <gtest/gtest.h>

#include "views/OdcienieKolorow.h"

// Both directions are checked on each row. Colours keep red in the low byte, and black, white and
// grey report hue 160 with saturation 0.
TEST(OdcienieKolorow, HlsOfKnownColours) {
    struct Row {
        const char* name;
        TColor colour;
        THLS hls;
    } rows[] = {
        {"black", 0x000000, {160, 0, 0}},
        {"white", 0xFFFFFF, {160, 240, 0}},
        {"red", 0x0000FF, {0, 120, 240}},
        {"green", 0x00FF00, {80, 120, 240}},
        {"blue", 0xFF0000, {160, 120, 240}},
        {"teal", 0x808000, {120, 60, 240}},
        {"grey", 0x7F7F7F, {160, 120, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(KolorNaHLS(r.colour), r.hls);
        EXPECT_EQ(HLSNaKolor(r.hls), r.colour);
    }
}

// Shade n is expected to have lightness l0 + n × ((240 − l0) / 9), using integer division. For
// black, the step is 26, so the eighth cylinder sits at 182 and is never white.
TEST(OdcienieKolorow, CylinderOneIsTheBaseAndEachNextIsANinthLighter) {
    struct Row {
        const char* name;
        TColor base;
    } rows[] = {{"red", 0x0000FF}, {"navy", 0x800000}, {"black", 0x000000}, {"teal", 0x808000}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto shades = OdcienieCylindrow(r.base);
        EXPECT_EQ(shades[0], r.base);
        const int l0 = KolorNaHLS(r.base).l;
        for (int n = 1; n < 8; ++n) {
            // Rounding through RGB may move the lightness by one.
            EXPECT_NEAR(KolorNaHLS(shades[static_cast<size_t>(n)]).l, l0 + n * ((240 - l0) / 9), 1) << "cylinder " << n + 1;
            EXPECT_NE(shades[static_cast<size_t>(n)], 0xFFFFFFu) << "never white";
        }
    }
}

TEST(OdcienieKolorow, WhiteStaysWhite) {
    // For white, l0 is 240, so the step is 0 and all eight shades stay white.
    for (TColor c : OdcienieCylindrow(0xFFFFFF)) EXPECT_EQ(c, 0xFFFFFFu);
}
