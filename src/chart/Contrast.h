#pragma once
// How well a text reads on its ground: the contrast of two colours as the web's accessibility
// guidelines measure it (1 for the same colour up to 21 for black on white), and a text colour
// moved towards white or black until it reads on every ground it may stand on.

#include <initializer_list>

#include "chart/Color.h"

namespace chart {

// Below it a small text does not read well (the guidelines' bound for normal text).
inline constexpr double kReadableContrast = 4.5;

// 0 for black to 1 for white, from the sRGB components.
double RelativeLuminance(TColor c);
double ContrastRatio(TColor a, TColor b);
// What a box of colour top drawn `transparency` percent see-through over under shows.
TColor BlendOver(TColor top, int transparency, TColor under);
// The colour itself when it reads on every ground; otherwise the same hue mixed towards white
// (on dark grounds) or black (on light ones) until it reads well. When nothing reads well, the
// mix towards either end that reads best on its worst ground (that end itself where the
// grounds are all dark or all light); never one that reads worse than the colour given. Not a
// real colour: as it is.
TColor ReadableOn(TColor text, std::initializer_list<TColor> grounds);

}  // namespace chart
