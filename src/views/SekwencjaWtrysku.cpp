/*
 * Keeps the injection-sequence grid in step with a model parameter. Process refills the grid from
 * the parameter when it or the cylinder count changed. SprawdzKompletnosc recomputes which cells
 * are clickable and whether the assignment is incomplete. Klik toggles a cell and writes the grid
 * back only once it is complete.
 */
#include "views/SekwencjaWtrysku.h"

#include <algorithm>
#include <cmath>

#include "core/AVirtualZorv.h"
#include "generations/v11/VZPar_SekwencjaWtrysku.h"

int ObrazekKomorki(const TKomorkaSekwencji& komorka) {
    // For a disabled cell, checked is ignored and only marked picks the picture.
    if (komorka.enabled) return komorka.checked ? 1 : 0;
    return komorka.marked ? 3 : 2;
}

// Example: centre 100, text 60, axis 120 gives min(70, 60) = 60. A text of 200 gives -80, raised
// to 0.
int PoczatekTytuluOsi(int srodek, int dlugoscTekstu, int dlugoscOsi) {
    return std::max(0, std::min(srodek - dlugoscTekstu / 2, dlugoscOsi - dlugoscTekstu));
}

void TSiatkaSekwencji::Wypelnij(const std::vector<double>& wartosci) {
    // Only the ticks are cleared; enabled and marked stay until SprawdzKompletnosc runs.
    for (auto& kolumna : komorki_)
        for (auto& komorka : kolumna) komorka.checked = false;
    // Values beyond eight are ignored, and rows with no value stay unticked.
    const std::size_t ile = std::min<std::size_t>(wartosci.size(), kRozmiar);
    for (std::size_t i = 0; i < ile; ++i) {
        const double w = std::trunc(wartosci[i]);
        // A value the three bits cannot hold would name no column.
        if (!(w >= 0 && w < kRozmiar)) continue;
        // Two rows naming the same column are both ticked here.
        Komorka(static_cast<int>(w) + 1, static_cast<int>(i) + 1).checked = true;
    }
}

bool TSiatkaSekwencji::SprawdzKompletnosc(int n) {
    std::array<bool, kRozmiar + 1> kolumnaWolna{}, wierszWolny{};
    kolumnaWolna.fill(true);
    wierszWolny.fill(true);
    // Slot 0 is no column or row; it is set busy so any_of ignores it.
    kolumnaWolna[0] = wierszWolny[0] = false;
    for (int c = 1; c <= kRozmiar; ++c)
        for (int r = 1; r <= kRozmiar; ++r)
            if (Komorka(c, r).checked || (c > n && r > n)) kolumnaWolna[c] = wierszWolny[r] = false;
    for (int c = 1; c <= kRozmiar; ++c)
        for (int r = 1; r <= kRozmiar; ++r) {
            TKomorkaSekwencji& k = Komorka(c, r);
            if (c > n || r > n) {
                k.marked = true;
                k.enabled = false;
            } else {
                k.marked = false;
                // An empty cell is clickable only when both its column and row are free, so a tick
                // can only go where it keeps the assignment one-to-one.
                k.enabled = k.checked || (kolumnaWolna[c] && wierszWolny[r]);
            }
        }
    return std::any_of(kolumnaWolna.begin(), kolumnaWolna.end(), [](bool b) { return b; }) ||
           std::any_of(wierszWolny.begin(), wierszWolny.end(), [](bool b) { return b; });
}

std::vector<double> TSiatkaSekwencji::Sekwencja() const {
    // An unticked row gives 0, the same as a tick in column 1.
    std::vector<double> wartosci(kRozmiar, 0.0);
    for (int r = 1; r <= kRozmiar; ++r)
        for (int c = 1; c <= kRozmiar; ++c)
            if (Komorka(c, r).checked) {
                wartosci[r - 1] = c - 1;
                break;
            }
    return wartosci;
}

void TLogikaSekwencji::Podlacz(TVZPar_SekwencjaWtrysku* sekwencja, TAVirtualZorvScalarParam* iloscCylindrow) {
    sekwencja_ = sekwencja;
    iloscCylindrow_ = iloscCylindrow;
    pytania_.Zapomnij();
}

int TLogikaSekwencji::IloscCylindrow() const {
    // With no count parameter the full grid is used.
    if (!iloscCylindrow_) return TSiatkaSekwencji::kRozmiar;
    const double n = iloscCylindrow_->GetValue();
    // Held to the grid: beyond it every count means the same, and a wild one must not overflow.
    if (!(n > 0)) return 0;
    // Example: 4.7 gives 4, and 12 gives 8.
    return static_cast<int>(std::min<double>(n, TSiatkaSekwencji::kRozmiar));
}

bool TLogikaSekwencji::Process() {
    if (!sekwencja_ || pytania_.Cicho()) return false;
    pytania_.Poczatek();
    // Both marks are asked on every pass; neither is skipped by short-circuiting.
    const bool zmiana = pytania_.Zmieniony(sekwencja_);
    const bool zmianaIlosci = pytania_.Zmieniony(iloscCylindrow_);
    pytania_.Koniec();
    if (!zmiana && !zmianaIlosci) return false;
    siatka_.Wypelnij(sekwencja_->PobierzSekwencje());
    // A refill leaves zolta_ untouched.
    SprawdzKompletnosc();
    return true;
}

bool TLogikaSekwencji::SprawdzKompletnosc() {
    niekompletna_ = siatka_.SprawdzKompletnosc(IloscCylindrow());
    return niekompletna_;
}

bool TLogikaSekwencji::Klik(int c, int r) {
    TKomorkaSekwencji& k = siatka_.Komorka(c, r);
    if (!k.enabled) return niekompletna_;
    k.checked = !k.checked;
    zolta_ = SprawdzKompletnosc();
    // Nothing is written while incomplete, or when no sequence is bound.
    if (!zolta_ && sekwencja_) sekwencja_->UstawSekwencje(siatka_.Sekwencja());
    return niekompletna_;
}
