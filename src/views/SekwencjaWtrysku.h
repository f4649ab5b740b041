#pragma once
// The injection sequence as an 8 x 8 grid: row r ticks the petrol input (column - 1) that
// drives gas output r. The ticks must form a one-to-one assignment before anything is written;
// rows and columns beyond the cylinder count are fixed and take no clicks.

#include <array>
#include <vector>

#include "core/ZnacznikZmiany.h"

class TAVirtualZorvScalarParam;
class TVZPar_SekwencjaWtrysku;

struct TKomorkaSekwencji {
    bool checked = false;
    bool enabled = true;
    bool marked = false;  // disabled, outside the engine's cylinders
};

// The cell's picture: 1 ticked box, 0 empty box (both enabled), 3 grey square (marked),
// 2 blank square (disabled).
int ObrazekKomorki(const TKomorkaSekwencji& komorka);

// Where an axis title begins along its axis: centred on `srodek`, moved back so that all of it
// stands on the axis; one longer than the axis begins at 0 (the panel then draws it smaller).
int PoczatekTytuluOsi(int srodek, int dlugoscTekstu, int dlugoscOsi);

class TSiatkaSekwencji {
public:
    static constexpr int kRozmiar = 8;

    // Columns and rows count from 1.
    TKomorkaSekwencji& Komorka(int c, int r) { return komorki_.at(c - 1).at(r - 1); }
    const TKomorkaSekwencji& Komorka(int c, int r) const { return komorki_.at(c - 1).at(r - 1); }

    // Ticks exactly the cells the eight values name (value i: column value + 1 of row i + 1).
    void Wypelnij(const std::vector<double>& wartosci);
    // Sets every cell's enabled and marked state for n cylinders; true while some row or
    // column within them is still free (the assignment is incomplete).
    bool SprawdzKompletnosc(int n);
    // Row by row, the first ticked column - 1 (0 for a row without a tick).
    std::vector<double> Sekwencja() const;

private:
    std::array<std::array<TKomorkaSekwencji, kRozmiar>, kRozmiar> komorki_{};
};

// The grid over a generation-11 model's sequence (2240) and its cylinder count (48).
class TLogikaSekwencji {
public:
    // Either may be null: no sequence, nothing to do; no count, eight cylinders.
    void Podlacz(TVZPar_SekwencjaWtrysku* sekwencja, TAVirtualZorvScalarParam* iloscCylindrow);
    bool Dostepna() const { return sekwencja_ != nullptr; }

    // Reads the grid again when the sequence or the count changed; true when it did.
    bool Process();
    // True while incomplete.
    bool SprawdzKompletnosc();
    // A click on cell [c][r]: a disabled cell ignores it; otherwise it toggles, and a complete
    // grid is handed to the parameter. True while incomplete.
    bool Klik(int c, int r);
    bool Niekompletna() const { return niekompletna_; }
    // The panel's warning colour: set and cleared by clicks only, so a refill from the
    // controller never recolours it.
    bool Zolta() const { return zolta_; }

    const TSiatkaSekwencji& Siatka() const { return siatka_; }

private:
    int IloscCylindrow() const;

    TVZPar_SekwencjaWtrysku* sekwencja_ = nullptr;
    TAVirtualZorvScalarParam* iloscCylindrow_ = nullptr;
    // The two marks, asked only while one of them may be set.
    TPytaniaOZmiany pytania_;
    TSiatkaSekwencji siatka_;
    bool niekompletna_ = false;
    bool zolta_ = false;
};
