#include "views/Centralka.h"

#include "core/AVirtualZorv.h"

namespace {

constexpr int kParZaplon = 1300;
constexpr int kParZawor = 1310;
constexpr int kParAutomat = 1312;

// A column that matches any value.
constexpr double kDowolna = -1.0;

struct TWierszDiody {
    double zaplon, zawor, automat;
    EDiodaPaliwa stan;
};

constexpr std::array<TWierszDiody, 4> kDiodaPaliwa{{
    {0.0, kDowolna, kDowolna, EDiodaPaliwa::Zgaszona},
    {1.0, 0.0, 0.0, EDiodaPaliwa::Zgaszona},
    {1.0, 0.0, 1.0, EDiodaPaliwa::Miga},
    {1.0, 1.0, kDowolna, EDiodaPaliwa::Zielona},
}};

bool Pasuje(double wzor, double wartosc) { return wzor == kDowolna || wzor == wartosc; }

constexpr std::array<double, 5> kProgiAktywne{0.5, 0.5, 1.5, 2.5, 3.5};
// The reserve LED always above its threshold, the others always below.
constexpr std::array<double, 5> kProgiStale{-99.0, 99.0, 99.0, 99.0, 99.0};

struct TWierszStanu {
    double zaplon, zawor;
    TStanSamochodu stan;
};

constexpr unsigned kSzary = 0x808080;
constexpr unsigned kNiebieski = 0xFF0000;
constexpr unsigned kZielony = 0x008000;

constexpr std::array<TWierszStanu, 3> kStanySamochodu{{
    {0.0, kDowolna, {"720_1", kSzary}},
    {1.0, 0.0, {"720_2", kNiebieski}},
    {1.0, 1.0, {"720_3", kZielony}},
}};

double Wartosc(TAVirtualZorvScalarParam* p) { return p ? p->GetValueAt(0) : 0.0; }

}  // namespace

std::optional<EDiodaPaliwa> StanDiodyPaliwa(double zaplon, double zawor, double automat) {
    for (const TWierszDiody& w : kDiodaPaliwa)
        if (Pasuje(w.zaplon, zaplon) && Pasuje(w.zawor, zawor) && Pasuje(w.automat, automat)) return w.stan;
    return std::nullopt;
}

std::array<double, 5> ProgiDiodPoziomu(double zaplon, double zawor, double automat) {
    const bool aktywne = zaplon != 0.0 && (zawor != 0.0 || automat != 0.0);
    return aktywne ? kProgiAktywne : kProgiStale;
}

double PrzelaczonyZawor(double zawor) { return zawor == 1.0 ? 0.0 : 1.0; }

std::optional<TStanSamochodu> StanSamochodu(double zaplon, double zawor) {
    for (const TWierszStanu& w : kStanySamochodu)
        if (Pasuje(w.zaplon, zaplon) && Pasuje(w.zawor, zawor)) return w.stan;
    return std::nullopt;
}

TLogikaCentralki::TLogikaCentralki() {
    timer_.OnTimer = [this] { Mrugnij(); };
}

TLogikaCentralki::~TLogikaCentralki() { timer_.SetEnabled(false); }

void TLogikaCentralki::Init(std::shared_ptr<TAVirtualZorv> model) {
    model_ = std::move(model);
    pytania_.Zapomnij();
    zaplon_ = zawor_ = automat_ = nullptr;
    if (!model_) return;
    model_->GetScalarParam(kParZaplon, &zaplon_);
    model_->GetScalarParam(kParZawor, &zawor_);
    model_->GetScalarParam(kParAutomat, &automat_);
}

bool TLogikaCentralki::Process() {
    if (pytania_.Cicho()) return false;
    pytania_.Poczatek();
    const bool zmiana = pytania_.Zmieniony(zaplon_) || pytania_.Zmieniony(zawor_) || pytania_.Zmieniony(automat_);
    pytania_.Koniec();
    if (!zmiana) return false;
    const double z = Wartosc(zaplon_), g = Wartosc(zawor_), a = Wartosc(automat_);
    if (const auto stan = StanDiodyPaliwa(z, g, a)) {
        timer_.SetEnabled(*stan == EDiodaPaliwa::Miga);
        if (*stan == EDiodaPaliwa::Zgaszona) UstawKolor(kCzarny);
        if (*stan == EDiodaPaliwa::Zielona) UstawKolor(kZielony);
    }
    progi_ = ProgiDiodPoziomu(z, g, a);
    return true;
}

void TLogikaCentralki::Przelacz() {
    if (zawor_) zawor_->SetValueAt(0, PrzelaczonyZawor(zawor_->GetValueAt(0)));
}

void TLogikaCentralki::Mrugnij() {
    if (!model_ || !model_->IsConnected()) return;
    UstawKolor(kolor_ == kCzarny ? kZielony : kCzarny);
}

void TLogikaCentralki::UstawKolor(unsigned kolor) {
    if (kolor == kolor_) return;
    kolor_ = kolor;
    if (OnZmianaKoloru) OnZmianaKoloru();
}
