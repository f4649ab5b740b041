#pragma once
// The auto-calibration script: the steps the view adds to its list for one run, made from one
// table. Without the cylinder-group option the two per-group multiplier matches are left out.
//     lista.Wyczysc();
//     lista.Inicjalizuj(model, &tlumacz, &status, &info);
//     ZbudujSkryptKalibracji(lista, opcje);

#include <vector>

class TLibPunktNaLinii;
class TListaInstrukcji_v2;

struct OpcjeSkryptuKalibracji {
    int kolorNormalny = 0;            // the status label's own colour
    bool grupyCylindrow = false;      // match the multiplier on cylinder groups first
    bool mnoznikStaly = false;        // start from this multiplier instead of the fuel's
    double mnoznik = 0.0;
    std::vector<TLibPunktNaLinii*> punktyMnoznika;  // the gas multiplier curve's control points
};

void ZbudujSkryptKalibracji(TListaInstrukcji_v2& lista, const OpcjeSkryptuKalibracji& opcje);
