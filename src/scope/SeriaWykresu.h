#pragma once
// What the channel keepers and the hub need of a chart line series, so that they stay free of
// widgets: points at x with a y value or none (null), the drawn state and the colour. The
// frame hands the chart's own series through an adapter; TSeriaWPamieci keeps the points for
// a hub without a chart and for tests.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "scope/UkladPlikuOscyloskopu.h"

// 0x00BBGGRR, as the views keep colours.
using TKolorSerii = std::uint32_t;

// A recorded channel shown without copying it: point i lies at x = i and y = the stored value
// × jednostka (the field's scale) × skala + przesuniecie; where a mask is given, point i has a
// value only when mask byte i is 1 (and past the mask's end none). Without data every value
// is 0 (the time base). wlasciciel keeps the bytes alive as long as a series shows them.
struct TKolumnaSerii {
    std::shared_ptr<const void> wlasciciel;
    const unsigned char* dane = nullptr;  // value 0, little-endian
    size_t krok = 0;                      // bytes from one value to the next
    osc::TypPola typ = osc::TypPola::U8;
    bool bajt = false;  // a byte kept as it is: no field scale
    int liczba = 0;
    double jednostka = 1, skala = 1, przesuniecie = 0;
    const unsigned char* maska = nullptr;
    size_t krokMaski = 0;
    int liczbaMaski = 0;

    // The recorded value of point i, before the chart's scale.
    double Wartosc(int i) const {
        if (!dane) return 0.0;
        const unsigned char* p = dane + static_cast<size_t>(i) * krok;
        switch (typ) {
        case osc::TypPola::U8: return bajt ? static_cast<double>(*p) : static_cast<double>(*p) * jednostka;
        case osc::TypPola::I8: return static_cast<int8_t>(*p) * jednostka;
        case osc::TypPola::U16: return static_cast<double>(p[0] | p[1] << 8) * jednostka;
        case osc::TypPola::U32: {
            const uint32_t v = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                               static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
            return static_cast<double>(v) * jednostka;
        }
        case osc::TypPola::F64: {
            uint64_t v = 0;
            for (int b = 0; b < 8; ++b) v |= static_cast<uint64_t>(p[b]) << (8 * b);
            return std::bit_cast<double>(v);
        }
        }
        return 0.0;
    }
    double Y(int i) const { return CzyNull(i) ? 0.0 : Wartosc(i) * skala + przesuniecie; }
    bool CzyNull(int i) const {
        return maska && (i >= liczbaMaski || maska[static_cast<size_t>(i) * krokMaski] != 1);
    }
};

class TASeriaWykresu {
public:
    virtual ~TASeriaWykresu() = default;
    virtual void Dodaj(double x, double y) = 0;
    // A point the series does not draw.
    virtual void DodajNull(double x) = 0;
    virtual void Wyczysc() = 0;
    // Room for n points, so that loading a long recording grows nothing twice.
    virtual void Rezerwuj(int n) = 0;
    virtual int Liczba() const = 0;
    virtual double X(int i) const = 0;
    virtual double Y(int i) const = 0;
    virtual bool CzyNull(int i) const = 0;
    // The points become the column's, read in place; the next change copies them first.
    virtual void PokazKolumne(const TKolumnaSerii& kolumna) = 0;
    // The column the points are read from, while they still are; null otherwise.
    virtual const TKolumnaSerii* Kolumna() const = 0;
    // Every point takes its right neighbour's value and null state, keeping its x; the last
    // point goes: the live window scrolls by one sample.
    virtual void PrzesunWLewo() = 0;
    virtual bool Aktywna() const = 0;
    virtual void UstawAktywna(bool aktywna) = 0;
    virtual TKolorSerii Kolor() const = 0;
    virtual void UstawKolor(TKolorSerii kolor) = 0;
};

class TSeriaWPamieci : public TASeriaWykresu {
public:
    struct TPunkt {
        double x = 0, y = 0;
        bool null = false;
    };

    void Dodaj(double x, double y) override {
        Kopiuj();
        punkty_.push_back({x, y, false});
    }
    void DodajNull(double x) override {
        Kopiuj();
        punkty_.push_back({x, 0, true});
    }
    void Wyczysc() override {
        kolumna_.reset();
        std::vector<TPunkt>().swap(punkty_);
    }
    void Rezerwuj(int n) override {
        Kopiuj();
        punkty_.reserve(static_cast<size_t>(n));
    }
    int Liczba() const override { return kolumna_ ? kolumna_->liczba : static_cast<int>(punkty_.size()); }
    double X(int i) const override { return kolumna_ ? static_cast<double>(W(i)) : Punkt(i).x; }
    double Y(int i) const override { return kolumna_ ? kolumna_->Y(W(i)) : Punkt(i).y; }
    bool CzyNull(int i) const override { return kolumna_ ? kolumna_->CzyNull(W(i)) : Punkt(i).null; }
    void PrzesunWLewo() override {
        Kopiuj();
        if (punkty_.empty()) return;
        for (size_t j = 0; j + 1 < punkty_.size(); ++j) {
            punkty_[j].y = punkty_[j + 1].y;
            punkty_[j].null = punkty_[j + 1].null;
        }
        punkty_.pop_back();
    }
    void PokazKolumne(const TKolumnaSerii& kolumna) override {
        std::vector<TPunkt>().swap(punkty_);
        kolumna_ = std::make_unique<TKolumnaSerii>(kolumna);
    }
    const TKolumnaSerii* Kolumna() const override { return kolumna_.get(); }
    bool Aktywna() const override { return aktywna_; }
    void UstawAktywna(bool aktywna) override { aktywna_ = aktywna; }
    TKolorSerii Kolor() const override { return kolor_; }
    void UstawKolor(TKolorSerii kolor) override { kolor_ = kolor; }

private:
    const TPunkt& Punkt(int i) const { return punkty_.at(static_cast<size_t>(i)); }
    // An index of the column's points, checked as the vector's would be.
    int W(int i) const {
        if (i < 0 || i >= kolumna_->liczba) throw std::out_of_range("TSeriaWPamieci");
        return i;
    }
    void Kopiuj() {
        if (!kolumna_) return;
        std::unique_ptr<TKolumnaSerii> k = std::move(kolumna_);
        punkty_.clear();
        punkty_.reserve(static_cast<size_t>(k->liczba));
        for (int i = 0; i < k->liczba; ++i) punkty_.push_back({static_cast<double>(i), k->Y(i), k->CzyNull(i)});
    }

    std::vector<TPunkt> punkty_;
    std::unique_ptr<TKolumnaSerii> kolumna_;
    bool aktywna_ = true;
    TKolorSerii kolor_ = 0;
};
