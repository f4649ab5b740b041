#pragma once
// The colour a value takes on a start–middle–end palette over a value range: the lower half
// of the range runs from start to middle, the upper half from middle to end; without a middle
// colour (clNone) the whole range runs from start to end. Values outside take the ends.

#include "chart/Color.h"

namespace chart {

struct TPalette {
    TColor startColor = RGB(0, 0, 255);
    TColor midColor = clNone;
    TColor endColor = RGB(255, 0, 0);
};

TColor MixColors(TColor a, TColor b, double t);
TColor PaletteColor(const TPalette& palette, double value, double min, double max);

}  // namespace chart
