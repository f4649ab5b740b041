#include "maps/KorekcjeWtr.h"

#include <algorithm>
#include <cmath>

bool WierszKorekcjiAktywny(int k, double n) { return k <= std::trunc(n); }

TUkladKorekcji UkladKorekcji(const TProstokat& g1, int g2Szerokosc, bool banki, const TProstokat* sekwencja,
                             bool sekwencjaWidoczna) {
    constexpr int m = 10;
    TUkladKorekcji u;
    u.wysokosc = g1.top + g1.height + m;
    u.szerokosc = banki ? g1.width + g2Szerokosc + 3 * m : g1.width + 2 * m;
    if (sekwencja) {
        u.sekwencjaTop = g1.top + g1.height + 5;
        u.szerokosc = std::max(u.szerokosc, sekwencja->width + 2 * m);
        u.wysokosc = u.sekwencjaTop + sekwencja->height + m;
    }
    const int sw = sekwencja ? sekwencja->width : 0;
    u.sekwencjaLeft = u.szerokosc / 2 - sw / 2;
    if (sekwencjaWidoczna && !banki) {
        u.grupa1Left = u.szerokosc / 2 - g1.width / 2;
        u.grupa2Left = u.grupa1Left + g1.width + m;
    } else {
        u.grupa1Left = m;
        u.grupa2Left = u.grupa1Left + g1.width + m;
    }
    return u;
}
