#include "scope/KanalNagrania.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

using namespace osc;

namespace {

// The integer a field stores for a value, held to the field's range (a value outside it has
// no encoding of its own: the nearest one serves rather than a wrapped one).
uint64_t CalkowitaPola(TypPola typ, RodzajPola rodzaj, double skala, double wartosc) {
    double x = rodzaj == RodzajPola::LiczbaObcieta ? std::trunc(wartosc / skala) : std::floor(wartosc / skala + 0.5);
    double min = 0, max = 0;
    switch (typ) {
    case TypPola::U8: max = 255; break;
    case TypPola::U16: max = 65535; break;
    case TypPola::U32: max = 4294967295.0; break;
    case TypPola::I8: min = -128, max = 127; break;
    case TypPola::F64: break;
    }
    if (std::isnan(x)) x = 0;
    x = std::clamp(x, min, max);
    return static_cast<uint64_t>(static_cast<int64_t>(x));
}

}  // namespace

TKanalNagrania::TKanalNagrania(TypPola typ, double skala, RodzajPola rodzaj)
    : typ_(typ), skala_(skala), rodzaj_(rodzaj), szerokosc_(RozmiarTypu(typ)), krok_(static_cast<size_t>(szerokosc_)) {}

uint64_t TKanalNagrania::Surowe(size_t i) const {
    const unsigned char* p = Pole(i);
    uint64_t v = 0;
    for (int b = 0; b < szerokosc_; ++b) v |= static_cast<uint64_t>(p[b]) << (8 * b);
    return v;
}

double TKanalNagrania::Wartosc(uint64_t surowe) const {
    if (rodzaj_ == RodzajPola::Flaga || rodzaj_ == RodzajPola::Surowy) return static_cast<double>(surowe);
    switch (typ_) {
    case TypPola::F64: return std::bit_cast<double>(surowe);
    case TypPola::I8: return static_cast<int8_t>(surowe) * skala_;
    default: return static_cast<double>(surowe) * skala_;
    }
}

double TKanalNagrania::at(size_t i) const {
    if (i >= liczba_) throw std::out_of_range("TKanalNagrania::at");
    return (*this)[i];
}

void TKanalNagrania::Wlasne() {
    if (!wlasciciel_) return;
    std::vector<unsigned char> bajty(liczba_ * static_cast<size_t>(szerokosc_));
    for (size_t i = 0; i < liczba_; ++i)
        std::copy_n(Pole(i), szerokosc_, bajty.begin() + static_cast<std::ptrdiff_t>(i) * szerokosc_);
    wlasne_ = std::move(bajty);
    wlasciciel_.reset();
    krok_ = static_cast<size_t>(szerokosc_);
    dane_ = wlasne_.data();
}

void TKanalNagrania::DopiszSurowe(const unsigned char* pole) {
    Wlasne();
    wlasne_.insert(wlasne_.end(), pole, pole + szerokosc_);
    dane_ = wlasne_.data();
    ++liczba_;
}

void TKanalNagrania::push_back(double v) {
    uint64_t surowe;
    if (typ_ == TypPola::F64)
        surowe = std::bit_cast<uint64_t>(v);
    else if (rodzaj_ == RodzajPola::Flaga || rodzaj_ == RodzajPola::Surowy)
        surowe = std::isnan(v) ? 0 : static_cast<uint64_t>(static_cast<int64_t>(std::trunc(std::clamp(v, -1e18, 1e18)))) & 0xFF;
    else
        surowe = CalkowitaPola(typ_, rodzaj_, skala_, v);
    unsigned char pole[8];
    for (int b = 0; b < szerokosc_; ++b) pole[b] = static_cast<unsigned char>(surowe >> (8 * b));
    DopiszSurowe(pole);
}

void TKanalNagrania::assign(std::initializer_list<double> wartosci) {
    clear();
    for (double v : wartosci) push_back(v);
}

void TKanalNagrania::clear() {
    wlasciciel_.reset();
    wlasne_.clear();
    krok_ = static_cast<size_t>(szerokosc_);
    dane_ = wlasne_.data();
    liczba_ = 0;
}

std::vector<double> TKanalNagrania::Wartosci() const {
    std::vector<double> v(liczba_);
    for (size_t i = 0; i < liczba_; ++i) v[i] = (*this)[i];
    return v;
}

void TKanalNagrania::Widok(std::shared_ptr<const void> wlasciciel, const unsigned char* dane, size_t krok,
                           size_t liczba) {
    std::vector<unsigned char>().swap(wlasne_);
    wlasciciel_ = std::move(wlasciciel);
    dane_ = dane;
    krok_ = krok;
    liczba_ = liczba;
}

bool operator==(const TKanalNagrania& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < b.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}
