/*
 * Linear colour blending and the palette lookup built on it. PaletteColor turns a value into a
 * 0..1 position and hands MixColors one palette segment, or one of two halves when there is a
 * middle colour.
 */
#include "chart/Palette.h"

#include <algorithm>
#include <cmath>

namespace chart {

TColor MixColors(TColor a, TColor b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    const auto mix = [t](unsigned x, unsigned y) {
        // Each channel is rounded to the nearest level, so t=0.5 between 0 and 255 gives 128.
        return static_cast<unsigned>(std::lround(x + (static_cast<double>(y) - x) * t));
    };
    return RGB(mix(RedOf(a), RedOf(b)), mix(GreenOf(a), GreenOf(b)), mix(BlueOf(a), BlueOf(b)));
}

TColor PaletteColor(const TPalette& palette, double value, double min, double max) {
    // A flat range has no position in it: the start serves.
    const double t = max > min ? std::clamp((value - min) / (max - min), 0.0, 1.0) : 0.0;
    if (!IsRealColor(palette.midColor)) return MixColors(palette.startColor, palette.endColor, t);
    // Each half is stretched back to 0..1. Example: t=0.75 mixes middle and end at 0.5.
    return t < 0.5 ? MixColors(palette.startColor, palette.midColor, t * 2)
                   : MixColors(palette.midColor, palette.endColor, (t - 0.5) * 2);
}

}  // namespace chart
