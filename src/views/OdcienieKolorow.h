#pragma once
// The shades of the eight cylinders' series: cylinder 1 in the base colour, cylinder n the
// base with its HLS lightness raised by (n - 1) times a ninth of the way to white's (the ninth
// in whole steps). HLS on the 0..240 scale of the colour dialogs the program's users know.

#include <array>

#include "views/AGuiOscyloskop.h"

struct THLS {
    int h = 0, l = 0, s = 0;
    friend bool operator==(const THLS&, const THLS&) = default;
};

THLS KolorNaHLS(TColor colour);
TColor HLSNaKolor(const THLS& hls);

std::array<TColor, 8> OdcienieCylindrow(TColor base);
