/*
 * Converts between 0x00BBGGRR colours and integer HLS on a 0..240 scale, rounding by adding half
 * the divisor before each division. OdcienieCylindrow uses both conversions: it reads the base
 * colour's lightness and rebuilds seven lighter colours with the same hue and saturation.
 */
#include "views/OdcienieKolorow.h"

#include <algorithm>

namespace {

constexpr int kHlsMax = 240;
constexpr int kRgbMax = 255;
// The hue a grey gets: any will do, this is the one the dialogs show.
constexpr int kHueSzarosci = kHlsMax * 2 / 3;

int R(TColor c) { return static_cast<int>(c & 0xFF); }
int G(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
int B(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }

// Piecewise linear: rises from n1 to n2 over hue 0..40, holds n2 to 120, falls back to n1 by 160,
// then stays n1. The hue is wrapped once into range.
int HueNaSkladowa(int n1, int n2, int hue) {
    if (hue < 0) hue += kHlsMax;
    if (hue > kHlsMax) hue -= kHlsMax;
    if (hue < kHlsMax / 6) return n1 + ((n2 - n1) * hue + kHlsMax / 12) / (kHlsMax / 6);
    if (hue < kHlsMax / 2) return n2;
    if (hue < kHlsMax * 2 / 3) return n1 + ((n2 - n1) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6);
    return n1;
}

int Bajt(int v) { return std::clamp(v, 0, kRgbMax); }

}  // namespace

THLS KolorNaHLS(TColor colour) {
    const int r = R(colour), g = G(colour), b = B(colour);
    const int cMax = std::max({r, g, b}), cMin = std::min({r, g, b});
    THLS out;
    // Example: white gives (510 * 240 + 255) / 510 = 240, and black gives 0.
    out.l = ((cMax + cMin) * kHlsMax + kRgbMax) / (2 * kRgbMax);
    // Greys get saturation 0 and a fixed hue of 160.
    if (cMax == cMin) {
        out.s = 0;
        out.h = kHueSzarosci;
        return out;
    }
    const int suma = cMax + cMin, roznica = cMax - cMin;
    if (out.l <= kHlsMax / 2)
        out.s = (roznica * kHlsMax + suma / 2) / suma;
    else
        out.s = (roznica * kHlsMax + (2 * kRgbMax - suma) / 2) / (2 * kRgbMax - suma);
    // Example: pure red 0x0000FF gives dr 0, dg = db = 40, so hue db - dg = 0; lightness is 120
    // and saturation 240.
    const int dr = ((cMax - r) * (kHlsMax / 6) + roznica / 2) / roznica;
    const int dg = ((cMax - g) * (kHlsMax / 6) + roznica / 2) / roznica;
    const int db = ((cMax - b) * (kHlsMax / 6) + roznica / 2) / roznica;
    if (r == cMax)
        out.h = db - dg;
    else if (g == cMax)
        out.h = kHlsMax / 3 + dr - db;
    else
        out.h = kHlsMax * 2 / 3 + dg - dr;
    if (out.h < 0) out.h += kHlsMax;
    if (out.h > kHlsMax) out.h -= kHlsMax;
    return out;
}

TColor HLSNaKolor(const THLS& hls) {
    int r, g, b;
    if (hls.s == 0) {
        // A grey maps lightness straight back, e.g. 240 gives 255.
        r = g = b = hls.l * kRgbMax / kHlsMax;
    } else {
        const int m2 = hls.l <= kHlsMax / 2 ? (hls.l * (kHlsMax + hls.s) + kHlsMax / 2) / kHlsMax
                                            : hls.l + hls.s - (hls.l * hls.s + kHlsMax / 2) / kHlsMax;
        const int m1 = 2 * hls.l - m2;
        r = (HueNaSkladowa(m1, m2, hls.h + kHlsMax / 3) * kRgbMax + kHlsMax / 2) / kHlsMax;
        g = (HueNaSkladowa(m1, m2, hls.h) * kRgbMax + kHlsMax / 2) / kHlsMax;
        b = (HueNaSkladowa(m1, m2, hls.h - kHlsMax / 3) * kRgbMax + kHlsMax / 2) / kHlsMax;
    }
    // Each channel is clamped to 0..255 before packing, so rounding cannot spill into the next
    // byte.
    return static_cast<TColor>(Bajt(r)) | static_cast<TColor>(Bajt(g)) << 8 | static_cast<TColor>(Bajt(b)) << 16;
}

std::array<TColor, 8> OdcienieCylindrow(TColor base) {
    // The top byte is dropped, so only the RGB part is converted.
    base &= 0xFFFFFF;
    const THLS hls = KolorNaHLS(base);
    // A ninth of the way to white's lightness, the remainder dropped.
    const int krok = (KolorNaHLS(0xFFFFFF).l - hls.l) / 9;
    std::array<TColor, 8> out{};
    out[0] = base;
    for (int n = 1; n < 8; ++n) {
        THLS jasniejszy = hls;
        jasniejszy.l = hls.l + n * krok;
        out[static_cast<size_t>(n)] = HLSNaKolor(jasniejszy);
    }
    return out;
}
