#pragma once
// A package read by a reader as a window reads the package the user picks.

#include <string>

#include "PakietyTestowe.h"

class TAVirtualZorv;

namespace updatetest {

struct Odczyt {
    bool czytany;
    int obrazow;
};

// Opened, then its entries, not quiet.
template <class Czytnik>
Odczyt Czytaj(const std::string& pakiet, TAVirtualZorv* model) {
    Czytnik czytnik(kHasloTestowe);
    if (!czytnik.OtworzArchiwum(pakiet)) return {false, -1};
    const bool czytany = czytnik.CzytajWpis(model);
    return {czytany, czytnik.PobierzIloscAktualizacji()};
}

}  // namespace updatetest
