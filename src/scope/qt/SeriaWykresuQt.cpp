#include "scope/qt/SeriaWykresuQt.h"

#include <vector>

void TSeriaWykresuQt::UstawPunkt(int i, double y, bool null) {
    seria_.SetY(i, y);
    seria_.SetNull(i, null);
}

void TSeriaWykresuQt::PokazKolumne(const TKolumnaSerii& k) {
    using T = chart::TSeriesColumn::TType;
    chart::TSeriesColumn c;
    c.owner = k.wlasciciel;
    c.data = k.dane;
    c.stride = k.krok;
    switch (k.typ) {
    case osc::TypPola::U8: c.type = T::U8; break;
    case osc::TypPola::I8: c.type = T::I8; break;
    case osc::TypPola::U16: c.type = T::U16; break;
    case osc::TypPola::U32: c.type = T::U32; break;
    case osc::TypPola::F64: c.type = T::F64; break;
    }
    c.plainByte = k.bajt;
    c.count = k.liczba;
    c.unit = k.jednostka;
    c.scale = k.skala;
    c.offset = k.przesuniecie;
    c.mask = k.maska;
    c.maskStride = k.krokMaski;
    c.maskCount = k.liczbaMaski;
    seria_.SetColumn(std::move(c));
    // The chart's series keeps the bytes alive; this copy is read only while it shows them.
    kolumna_ = k;
    kolumna_->wlasciciel.reset();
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
