/*
 * Copies a hub column description field by field into the chart layer's column, converting the
 * field type, and hands it to the wrapped series. A copy is kept for Kolumna(), which returns it
 * only while the series still reports a column.
 */
#include "scope/qt/SeriaWykresuQt.h"

void TSeriaWykresuQt::PokazKolumne(const TKolumnaSerii& k) {
    using T = chart::TSeriesColumn::TType;
    chart::TSeriesColumn c;
    c.owner = k.wlasciciel;
    c.data = k.dane;
    c.stride = k.krok;
    // Only these five field types are mapped; any other keeps the type the default-constructed
    // column carries.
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
