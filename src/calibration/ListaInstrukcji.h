#pragma once
// The step machine: one transition per Przetwarzaj (enter, tick until done, leave), then the
// next step; after the last one it stays finished. Ticks that arrive while a step runs (a
// message box's own event loop) return at once.
//     lista.Dodaj(std::make_unique<TKrok>());
//     timer: lista.Przetwarzaj(); if (lista.CzyZakonczona()) ...

#include <memory>
#include <vector>

#include "calibration/Instrukcja.h"

class TListaInstrukcji {
public:
    enum Faza { fRozpocznij = 0, fWykonuj = 1, fZakoncz = 2, fZakonczona = 3 };

    TListaInstrukcji() = default;
    virtual ~TListaInstrukcji();
    TListaInstrukcji(const TListaInstrukcji&) = delete;
    TListaInstrukcji& operator=(const TListaInstrukcji&) = delete;

    // The list owns the step.
    void Dodaj(std::unique_ptr<TInstrukcja> krok);
    void Wyczysc();
    void Przetwarzaj();
    // Enters the step at this index on the next tick; made from inside a step, it wins over
    // that tick's transition.
    void IdzDo(int indeks);

    TInstrukcja* PobierzBiezaca() const;
    int PobierzIlosc() const { return static_cast<int>(kroki_.size()); }
    int PobierzIndeks() const { return indeks_; }
    int PobierzFaze() const { return faza_; }
    bool CzyZakonczona() const { return faza_ == fZakonczona; }
    std::vector<TInstrukcja*> PobierzInstrukcje() const;

private:
    std::vector<std::unique_ptr<TInstrukcja>> kroki_;
    int indeks_ = 0;
    int faza_ = fRozpocznij;
    bool wTrakcie_ = false;
    bool skok_ = false;
};
