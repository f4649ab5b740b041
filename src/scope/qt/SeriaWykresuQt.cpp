#include "scope/qt/SeriaWykresuQt.h"

#include <vector>

void TSeriaWykresuQt::UstawPunkt(int i, double y, bool null) {
    seria_.SetY(i, y);
    seria_.SetNull(i, null);
}

void TSeriaWykresuQt::UsunOstatni() {
    // The chart's series has no delete: the points but the last are laid in again.
    const int n = seria_.Count();
    if (n == 0) return;
    std::vector<chart::TChartValue> punkty;
    punkty.reserve(static_cast<size_t>(n - 1));
    for (int i = 0; i + 1 < n; ++i) punkty.push_back(seria_.Value(i));
    seria_.Clear();
    for (const chart::TChartValue& p : punkty) {
        if (p.null)
            seria_.AddNull(p.x, p.z);
        else
            seria_.AddXYZ(p.x, p.y, p.z, p.color);
    }
}
