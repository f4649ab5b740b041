#include "scope/OpiekunWykresu.h"

#include <algorithm>
#include <cmath>

#include "core/AVirtualZorv.h"
#include "core/VirtualZorvScalarParam.h"
#include "scope/KanalNagrania.h"

namespace {

constexpr double kDaleko = 999999.0;

template <class Wartosc>
void Wczytaj(TASeriaWykresu* seria, const std::vector<Wartosc>& wartosci, double skala, double przesuniecie) {
    seria->Wyczysc();
    seria->Rezerwuj(static_cast<int>(wartosci.size()));
    for (size_t i = 0; i < wartosci.size(); ++i)
        seria->Dodaj(static_cast<double>(i), static_cast<double>(wartosci[i]) * skala + przesuniecie);
}

template <class Wartosc>
void WczytajZAktywnoscia(TASeriaWykresu* seria, const std::vector<Wartosc>& wartosci,
                         const std::vector<unsigned char>& aktywnosc, double skala, double przesuniecie) {
    seria->Wyczysc();
    seria->Rezerwuj(static_cast<int>(wartosci.size()));
    for (size_t i = 0; i < wartosci.size(); ++i) {
        const double x = static_cast<double>(i);
        if (i < aktywnosc.size() && aktywnosc[i] == 1)
            seria->Dodaj(x, static_cast<double>(wartosci[i]) * skala + przesuniecie);
        else
            seria->DodajNull(x);
    }
}

}  // namespace

TAVirtualZorvScalarParam* TOpiekunWykresu::Szukaj(TAVirtualZorv* model, int numer) {
    TAVirtualZorvScalarParam* p = nullptr;
    if (model && numer > 0 && !model->GetScalarParam(numer, &p)) p = nullptr;
    return p;
}

void TOpiekunWykresu::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    model_ = std::move(model);
    if (numer_ <= 0) return;
    parametr_ = Szukaj(model_.get(), numer_);
    if (parametr_) jednostki_ = parametr_->GetUnits();
}

void TOpiekunWykresu::UstawWidocznosc(bool widoczny) {
    widoczny_ = widoczny;
    if (seria_) seria_->UstawAktywna(widoczny);
}

void TOpiekunWykresu::OdlaczOdtwarzanie() {
    odtwarzanie_ = false;
    // The model may still be shown by others: leave the parameter at rest.
    if (parametrOdtwarzania_) parametrOdtwarzania_->SetValue(0.0);
    parametrOdtwarzania_ = nullptr;
    modelOdtwarzania_.reset();
}

void TOpiekunWykresu::PodlaczOdtwarzanie(std::shared_ptr<TAVirtualZorv> model) {
    odtwarzanie_ = true;
    modelOdtwarzania_ = std::move(model);
    parametrOdtwarzania_ = Szukaj(modelOdtwarzania_.get(), numer_);
}

void TOpiekunWykresu::UstawKursor(double x) {
    if (odtwarzanie_ && parametrOdtwarzania_) parametrOdtwarzania_->SetValue(WartoscWPunkcie(x));
}

int TOpiekunWykresu::IndeksNajblizszejProbki(double x) const {
    const TASeriaWykresu* czas = seriaCzasu_;
    if (!czas) return -1;
    const int n = czas->Liczba();
    if (n == 0 || x < czas->X(0) || x > czas->X(n - 1)) return -1;
    // The time base's x values rise: halving finds the first sample past x in a long
    // recording as fast as in the live window (the search calls this for every sample).
    int lo = 0, hi = n;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (czas->X(mid) > x)
            hi = mid;
        else
            lo = mid + 1;
    }
    const int i = lo;
    const double d1 = i >= 1 ? std::fabs(x - czas->X(i - 1)) : kDaleko;
    const double d2 = i < n ? std::fabs(x - czas->X(i)) : kDaleko;
    // On a tie the earlier sample: the one the cursor has already passed.
    return d1 <= d2 ? i - 1 : i;
}

double TOpiekunWykresu::WartoscWPunkcie(double x) {
    const int i = IndeksNajblizszejProbki(x);
    if (!seria_ || seria_->Liczba() == 0 || i < 0 || i >= seria_->Liczba()) return 0;
    // The time base is drawn at scale 0: it has no recorded value to give back.
    if (skala_ == 0.0) return 0;
    return (seria_->Y(i) - przesuniecie_) / skala_;
}

double TOpiekunWykresu::WartoscProbki(const TKolumnaSerii* k, int i) {
    if (!odtwarzanie_) return PobierzWartosc();
    if (!parametrOdtwarzania_) return 0.0;
    double v = 0.0;
    if (!k)
        v = WartoscWPunkcie(i);
    else if (i >= 0 && i < k->liczba && skala_ != 0.0 && !(nullToZero_ && k->CzyNull(i)))
        v = (k->Y(i) - przesuniecie_) / skala_;
    // Through the parameter, as the cursor writes it: its kind decides what it holds.
    parametrOdtwarzania_->SetValue(v);
    return parametrOdtwarzania_->GetValue();
}

double TOpiekunWykresu::PobierzWartosc() {
    if (odtwarzanie_) return parametrOdtwarzania_ ? parametrOdtwarzania_->GetValue() : 0.0;
    return parametr_ ? parametr_->GetValue() : 0.0;
}

double TOpiekunWykresu::PobierzWartoscWykresu() {
    double v = PobierzWartosc();
    if (parametr_ || parametrOdtwarzania_) v = jednostki_.convertToGuiUserValue(v);
    return NaWykres(v);
}

namespace {

TVirtualZorvScalarParam* Skalarny(TAVirtualZorvScalarParam* zywy, TAVirtualZorvScalarParam* odtwarzany) {
    if (auto* p = dynamic_cast<TVirtualZorvScalarParam*>(zywy)) return p;
    return dynamic_cast<TVirtualZorvScalarParam*>(odtwarzany);
}

}  // namespace

double TOpiekunWykresu::PobierzMin() {
    auto* p = Skalarny(parametr_, parametrOdtwarzania_);
    return p ? p->GetMin() : 0.0;
}

double TOpiekunWykresu::PobierzMax() {
    auto* p = Skalarny(parametr_, parametrOdtwarzania_);
    return p ? p->GetMax() : 1.0;
}

double TOpiekunWykresu::PobierzKrok() {
    auto* p = Skalarny(parametr_, parametrOdtwarzania_);
    return p ? p->GetStep() : 1.0;
}

void TOpiekunWykresu::WczytajSerie(const std::vector<double>& wartosci) {
    Wczytaj(seria_, wartosci, skala_, przesuniecie_);
}

void TOpiekunWykresu::WczytajSerieBajtow(const std::vector<unsigned char>& wartosci) {
    Wczytaj(seria_, wartosci, skala_, przesuniecie_);
}

namespace {

// The bytes of a channel for as long as a series shows them: a file's channel shares the
// file's bytes; a channel that keeps its own is copied once.
TKolumnaSerii Kolumna(const TKanalNagrania& kanal) {
    TKolumnaSerii k;
    k.typ = kanal.Typ();
    k.liczba = static_cast<int>(kanal.size());
    if (kanal.Wlasciciel()) {
        k.wlasciciel = kanal.Wlasciciel();
        k.dane = kanal.Dane();
        k.krok = kanal.Krok();
    } else {
        auto kopia = std::make_shared<std::vector<unsigned char>>();
        for (size_t i = 0; i < kanal.size(); ++i)
            kopia->insert(kopia->end(), kanal.Pole(i), kanal.Pole(i) + kanal.Szerokosc());
        k.dane = kopia->data();
        k.krok = static_cast<size_t>(kanal.Szerokosc());
        k.wlasciciel = std::move(kopia);
    }
    return k;
}

}  // namespace

void TOpiekunWykresu::WczytajKanal(const TKanalNagrania& kanal, const TKanalNagrania* aktywnosc) {
    TKolumnaSerii k = Kolumna(kanal);
    k.bajt = kanal.CzyBajtowy();
    k.jednostka = kanal.Skala();
    k.skala = skala_;
    k.przesuniecie = przesuniecie_;
    if (aktywnosc) {
        const TKolumnaSerii a = Kolumna(*aktywnosc);
        k.maska = a.dane;
        k.krokMaski = a.krok;
        k.liczbaMaski = a.liczba;
        // Both byte stores stay alive: hold the mask's owner beside the values'.
        if (a.wlasciciel != k.wlasciciel)
            k.wlasciciel = std::make_shared<std::pair<std::shared_ptr<const void>, std::shared_ptr<const void>>>(
                k.wlasciciel, a.wlasciciel);
    }
    seria_->PokazKolumne(k);
}

void TOpiekunWykresu::WczytajZera(int n) {
    TKolumnaSerii k;
    k.liczba = std::max(0, n);
    k.skala = skala_;
    k.przesuniecie = przesuniecie_;
    seria_->PokazKolumne(k);
}

void TOpiekunWykresu::DodajPunkt(int x) { seria_->Dodaj(x, PobierzWartoscWykresu()); }

// ---- OBD

void TOpiekunWykresuOBD::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    TOpiekunWykresu::SetVirtualZorv(std::move(model));
    aktywnosc_ = Szukaj(model_.get(), numerAktywnosci_);
}

void TOpiekunWykresuOBD::OdlaczOdtwarzanie() {
    TOpiekunWykresu::OdlaczOdtwarzanie();
    aktywnoscOdtwarzania_ = nullptr;
}

void TOpiekunWykresuOBD::PodlaczOdtwarzanie(std::shared_ptr<TAVirtualZorv> model) {
    TOpiekunWykresu::PodlaczOdtwarzanie(std::move(model));
    aktywnoscOdtwarzania_ = Szukaj(modelOdtwarzania_.get(), numerAktywnosci_);
}

double TOpiekunWykresuOBD::WartoscWPunkcie(double x) {
    const int i = IndeksNajblizszejProbki(x);
    if (seria_ && i >= 0 && i < seria_->Liczba() && seria_->CzyNull(i)) return 0;
    return TOpiekunWykresu::WartoscWPunkcie(x);
}

void TOpiekunWykresuOBD::DodajPunkt(int x) {
    // Only an exact 1 says the adapter's data is valid.
    if (aktywnosc_ && aktywnosc_->GetValue() == 1.0)
        seria_->Dodaj(x, PobierzWartoscWykresu());
    else
        seria_->DodajNull(x);
}

void TOpiekunWykresuOBD::WczytajSerieZAktywnoscia(const std::vector<double>& wartosci,
                                                 const std::vector<unsigned char>& aktywnosc) {
    WczytajZAktywnoscia(seria_, wartosci, aktywnosc, skala_, przesuniecie_);
}

void TOpiekunWykresuOBD::WczytajSerieBajtowZAktywnoscia(const std::vector<unsigned char>& wartosci,
                                                       const std::vector<unsigned char>& aktywnosc) {
    WczytajZAktywnoscia(seria_, wartosci, aktywnosc, skala_, przesuniecie_);
}
