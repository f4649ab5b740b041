#pragma once
// A series of the chart layer as the hub's keepers see it.

#include <optional>

#include "chart/Series.h"
#include "scope/SeriaWykresu.h"

class TSeriaWykresuQt : public TASeriaWykresu {
public:
    explicit TSeriaWykresuQt(chart::TChartSeries& seria) : seria_(seria) {}

    void Dodaj(double x, double y) override { seria_.Add(x, y); }
    void DodajNull(double x) override { seria_.AddNull(x); }
    void Wyczysc() override { seria_.Clear(); }
    void Rezerwuj(int n) override { seria_.Reserve(n); }
    int Liczba() const override { return seria_.Count(); }
    double X(int i) const override { return seria_.XValue(i); }
    double Y(int i) const override { return seria_.YValue(i); }
    bool CzyNull(int i) const override { return seria_.IsNull(i); }
    void PokazKolumne(const TKolumnaSerii& kolumna) override;
    const TKolumnaSerii* Kolumna() const override { return seria_.HasColumn() && kolumna_ ? &*kolumna_ : nullptr; }
    void PrzesunWLewo() override { seria_.ShiftLeft(); }
    bool Aktywna() const override { return seria_.Active(); }
    void UstawAktywna(bool aktywna) override { seria_.SetActive(aktywna); }
    TKolorSerii Kolor() const override { return seria_.Color(); }
    void UstawKolor(TKolorSerii kolor) override { seria_.SetColor(kolor); }

    chart::TChartSeries& Seria() { return seria_; }

private:
    chart::TChartSeries& seria_;
    // What the chart's series was last given to read, for the search to read it too.
    std::optional<TKolumnaSerii> kolumna_;
};
