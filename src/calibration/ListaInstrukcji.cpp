#include "calibration/ListaInstrukcji.h"

TListaInstrukcji::~TListaInstrukcji() { Wyczysc(); }

void TListaInstrukcji::Dodaj(std::unique_ptr<TInstrukcja> krok) { kroki_.push_back(std::move(krok)); }

void TListaInstrukcji::Wyczysc() {
    kroki_.clear();
    indeks_ = 0;
    faza_ = fRozpocznij;
    wTrakcie_ = false;
    skok_ = false;
}

void TListaInstrukcji::Przetwarzaj() {
    if (kroki_.empty() || wTrakcie_) return;
    wTrakcie_ = true;
    skok_ = false;
    // A step may add steps while it runs, so it is reached through its own pointer.
    TInstrukcja* krok = indeks_ < PobierzIlosc() ? kroki_[static_cast<size_t>(indeks_)].get() : nullptr;
    switch (faza_) {
    case fRozpocznij:
        if (krok) krok->Rozpocznij();
        if (!skok_) faza_ = fWykonuj;
        break;
    case fWykonuj:
        if (krok) krok->Wykonuj();
        if (!skok_ && (!krok || krok->CzyWykonana())) faza_ = fZakoncz;
        break;
    case fZakoncz:
        if (krok) krok->Zakoncz();
        if (!skok_) {
            faza_ = fRozpocznij;
            if (++indeks_ >= PobierzIlosc()) {
                faza_ = fZakonczona;
                indeks_ = PobierzIlosc() - 1;
            }
        }
        break;
    default:
        break;
    }
    skok_ = false;
    wTrakcie_ = false;
}

void TListaInstrukcji::IdzDo(int indeks) {
    indeks_ = indeks;
    faza_ = fRozpocznij;
    wTrakcie_ = false;
    skok_ = true;
}

TInstrukcja* TListaInstrukcji::PobierzBiezaca() const {
    if (indeks_ < 0 || indeks_ >= PobierzIlosc()) return nullptr;
    return kroki_[static_cast<size_t>(indeks_)].get();
}

std::vector<TInstrukcja*> TListaInstrukcji::PobierzInstrukcje() const {
    std::vector<TInstrukcja*> kroki;
    kroki.reserve(kroki_.size());
    for (const auto& k : kroki_) kroki.push_back(k.get());
    return kroki;
}
