#include "calibration/SkryptKalibracji.h"

#include <memory>

#include "calibration/EtykietaKalibracji.h"
#include "calibration/IKDobranieMnoznikaNaWolnychObrotach.h"
#include "calibration/IKOczekiwanieNaTempReduktora.h"
#include "calibration/IKPoczekaj.h"
#include "calibration/IKPrzelacz.h"
#include "calibration/IKStartKalibracji.h"
#include "calibration/IKUstawCylindryNaGaz.h"
#include "calibration/IKUstawInfoOrazStatus.h"
#include "calibration/IKWyliczenieCzasuWtrysku.h"
#include "calibration/IKZakonczenieKalibracji.h"
#include "calibration/ListaInstrukcji_v2.h"

namespace {

enum class Krok { Start, Przelacz, TempReduktora, Teksty, Poczekaj, CzasWtrysku, Mnoznik, CylindryNaGaz, Koniec };

constexpr int kNormalny = -1;  // the view's own colour
constexpr double kBenzyna = 0, kGaz = 1;

struct WierszSkryptu {
    Krok krok;
    double liczba;  // seconds, cylinder mask or fuel
    int kolorStatusu;
    const char* kluczStatusu;
    int kolorInfo;
    const char* kluczInfo;
    bool kontrolaObrotow;    // the 1100 rpm limit applies
    bool tylkoZGrupami;      // only with the cylinder-group option
    double histereza;        // band widening factor; 0: none
    double czasStabilnosci;  // 0: the step's own
    double limitCzasu;       // 0: the step's own
};

// clang-format off
constexpr WierszSkryptu kSkrypt[] = {
    {Krok::Start,         0,       kNormalny, "",      0,               "",       false, false, 0, 0,    0},
    {Krok::Przelacz,      kBenzyna, 0,        "",      0,               "",       false, false, 0, 0,    0},
    {Krok::TempReduktora, 0,       0,         "",      0,               "",       false, false, 0, 0,    0},
    {Krok::Teksty,        0,       kNormalny, "202_5", kolory::kZolty,  "202_6",  false, false, 0, 0,    0},
    {Krok::Poczekaj,      5,       0,         "",      0,               "",       false, false, 0, 0,    0},
    {Krok::Poczekaj,      20,      0,         "",      0,               "",       true,  false, 0, 0,    0},
    {Krok::CzasWtrysku,   0,       0,         "",      0,               "",       true,  false, 0, 0,    0},
    {Krok::Mnoznik,       1,       0,         "",      0,               "",       true,  true,  4, 0,    0},
    {Krok::Mnoznik,       85,      0,         "",      0,               "",       true,  true,  4, 0,    0},
    {Krok::Teksty,        0,       kNormalny, "202_9", kolory::kZolty,  "202_10", true,  false, 0, 0,    0},
    {Krok::CylindryNaGaz, 255,     0,         "",      0,               "",       true,  false, 0, 0,    0},
    {Krok::Przelacz,      kGaz,    0,         "",      0,               "",       true,  false, 0, 0,    0},
    {Krok::Poczekaj,      10,      0,         "",      0,               "",       true,  false, 0, 0,    0},
    {Krok::Poczekaj,      10,      0,         "",      0,               "",       true,  false, 0, 0,    0},
    {Krok::Poczekaj,      10,      0,         "",      0,               "",       true,  false, 0, 0,    0},
    {Krok::Mnoznik,       255,     0,         "",      0,               "",       true,  false, 0, 10.0, 180.0},
    {Krok::Koniec,        0,       0,         "",      0,               "",       true,  false, 0, 0,    0},
};
// clang-format on

std::unique_ptr<TInstrukcja_v2> Utworz(const WierszSkryptu& w, const OpcjeSkryptuKalibracji& o) {
    const auto kolor = [&](int k) { return k == kNormalny ? o.kolorNormalny : k; };
    const auto maska = static_cast<unsigned char>(w.liczba);
    switch (w.krok) {
    case Krok::Start:
        return std::make_unique<TIKStartKalibracji>(kolor(w.kolorStatusu));
    case Krok::Przelacz:
        return std::make_unique<TIKPrzelacz>(w.liczba == kGaz);
    case Krok::TempReduktora:
        return std::make_unique<TIKOczekiwanieNaTempReduktora>();
    case Krok::Teksty:
        return std::make_unique<TIKUstawInfoOrazStatus>(kolor(w.kolorStatusu), w.kluczStatusu, kolor(w.kolorInfo),
                                                        w.kluczInfo);
    case Krok::Poczekaj:
        return std::make_unique<TIKPoczekaj>(w.liczba);
    case Krok::CzasWtrysku: {
        auto k = std::make_unique<TIKWyliczenieCzasuWtrysku>();
        k->UstawWspolczynnikCzasu(1.0);
        k->UstawHistereze(0.0);
        k->UstawMnoznikStaly(o.mnoznikStaly, o.mnoznik);
        k->UzyjMnoznikaPoczatkowego();
        return k;
    }
    case Krok::Mnoznik: {
        auto k = std::make_unique<TIKDobranieMnoznikaNaWolnychObrotach>(maska);
        if (w.histereza > 0) {
            k->WlaczWspolczynnikHisterezy();
            k->UstawWspolczynnikHisterezy(w.histereza);
        }
        if (w.czasStabilnosci > 0) k->UstawCzasStabilnosci(w.czasStabilnosci);
        if (w.limitCzasu > 0) k->UstawLimitCzasu(w.limitCzasu);
        return k;
    }
    case Krok::CylindryNaGaz:
        return std::make_unique<TIKUstawCylindryNaGaz>(maska);
    case Krok::Koniec:
        return std::make_unique<TIKZakonczenieKalibracji>(o.punktyMnoznika);
    }
    return nullptr;
}

}  // namespace

void ZbudujSkryptKalibracji(TListaInstrukcji_v2& lista, const OpcjeSkryptuKalibracji& opcje) {
    for (const WierszSkryptu& w : kSkrypt) {
        if (w.tylkoZGrupami && !opcje.grupyCylindrow) continue;
        std::unique_ptr<TInstrukcja_v2> krok = Utworz(w, opcje);
        if (!w.kontrolaObrotow) krok->WylaczKontroleObrotow();
        lista.Dodaj(std::move(krok));
    }
}
