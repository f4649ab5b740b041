#include "chart/Contrast.h"

#include <algorithm>
#include <cmath>

namespace chart {
namespace {

double Linear(unsigned component) {
    const double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double WorstContrast(TColor text, std::initializer_list<TColor> grounds) {
    double worst = 21;
    for (TColor g : grounds)
        if (IsRealColor(g)) worst = std::min(worst, ContrastRatio(text, g));
    return worst;
}

TColor Mix(TColor from, TColor to, double t) {
    const auto part = [t](unsigned a, unsigned b) {
        return static_cast<unsigned>(std::lround(a + (static_cast<double>(b) - a) * t));
    };
    return RGB(part(RedOf(from), RedOf(to)), part(GreenOf(from), GreenOf(to)), part(BlueOf(from), BlueOf(to)));
}

}  // namespace

double RelativeLuminance(TColor c) {
    return 0.2126 * Linear(RedOf(c)) + 0.7152 * Linear(GreenOf(c)) + 0.0722 * Linear(BlueOf(c));
}

double ContrastRatio(TColor a, TColor b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TColor BlendOver(TColor top, int transparency, TColor under) {
    // As the box is painted: its alpha rounded down to a byte.
    const int alpha = 255 - std::clamp(transparency, 0, 100) * 255 / 100;
    return Mix(under, top, alpha / 255.0);
}

TColor ReadableOn(TColor text, std::initializer_list<TColor> grounds) {
    const double own = IsRealColor(text) ? WorstContrast(text, grounds) : 0;
    if (!IsRealColor(text) || own >= kReadableContrast) return text;
    const TColor end = WorstContrast(clWhite, grounds) >= WorstContrast(clBlack, grounds) ? clWhite : clBlack;
    // A colour that has to move goes well past the bound, as near its own hue as that allows:
    // thin, smoothed glyphs need the margin.
    constexpr double kWell = 7;
    constexpr int kSteps = 64;
    for (int k = 1; k < kSteps; ++k) {
        const TColor c = Mix(text, end, static_cast<double>(k) / kSteps);
        if (WorstContrast(c, grounds) >= kWell) return c;
    }
    // Nothing reads well. On grounds both light and dark neither end reads on all of them: the
    // shade that reads best on its worst ground lies between, on either side of the colour, and
    // may be the colour itself. A step of one level a component, so that a narrow best is hit.
    constexpr int kFineSteps = 255;
    TColor best = text;
    double bestContrast = own;
    for (int k = 1; k <= kFineSteps; ++k)
        for (TColor towards : {end, end == clWhite ? clBlack : clWhite}) {
            const TColor c = Mix(text, towards, static_cast<double>(k) / kFineSteps);
            const double contrast = WorstContrast(c, grounds);
            if (contrast > bestContrast) {
                best = c;
                bestContrast = contrast;
            }
        }
    return best;
}

}  // namespace chart
