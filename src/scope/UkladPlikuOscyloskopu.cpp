/*
 * Describes the record and header layouts of two oscilloscope file families as constant tables:
 * each field row gives its offset, type, scale, parameter number, the version range holding it,
 * its kind and a flag parameter. The functions only look these tables up and share no state. A
 * version is first checked against its family's list, then matched to a header row. A record is
 * split into parts by the version that added each field, and record size is the sum of those
 * parts.
 */
#include "scope/UkladPlikuOscyloskopu.h"

#include <algorithm>
#include <map>

namespace osc {

namespace {

using enum TypPola;
using enum RodzajPola;

// Used as a field's last version so that the range check in CzesciRekordu passes for every listed
// version.
constexpr int kDo = 0xFFFF;  // still held by the newest version

// clang-format off
constexpr PoleRekordu kZorvOscV2[] = {
    // offset type  scale  param  from  to   kind           flag
    {0,   U8,  1,    1310, 2,  kDo, Liczba,        0},     // WykresPracaNaGazie
    {1,   U16, 1,    1030, 2,  kDo, Liczba,        0},     // WykresRPM
    {3,   U16, 0.01, 1050, 2,  kDo, Liczba,        0},     // WykresCisnGazu
    {5,   U16, 0.01, 1051, 2,  kDo, Liczba,        0},     // WykresCisnMAP
    {7,   U16, 0.01, 1040, 2,  kDo, Liczba,        0},     // WykresLambda1
    {9,   U16, 0.01, 1080, 2,  kDo, Liczba,        0},     // WykresZasilanie
    {11,  U16, 0.1,  1001, 2,  kDo, Liczba,        0},     // WykresCzasBenz1 .. 8
    {13,  U16, 0.1,  1002, 2,  kDo, Liczba,        0},
    {15,  U16, 0.1,  1003, 2,  kDo, Liczba,        0},
    {17,  U16, 0.1,  1004, 2,  kDo, Liczba,        0},
    {19,  U16, 0.1,  1005, 2,  kDo, Liczba,        0},
    {21,  U16, 0.1,  1006, 2,  kDo, Liczba,        0},
    {23,  U16, 0.1,  1007, 2,  kDo, Liczba,        0},
    {25,  U16, 0.1,  1008, 2,  kDo, Liczba,        0},
    {27,  U32, 0.1,  1021, 2,  kDo, Liczba,        0},     // WykresCzasGaz1 .. 8
    {31,  U32, 0.1,  1022, 2,  kDo, Liczba,        0},
    {35,  U32, 0.1,  1023, 2,  kDo, Liczba,        0},
    {39,  U32, 0.1,  1024, 2,  kDo, Liczba,        0},
    {43,  U32, 0.1,  1025, 2,  kDo, Liczba,        0},
    {47,  U32, 0.1,  1026, 2,  kDo, Liczba,        0},
    {51,  U32, 0.1,  1027, 2,  kDo, Liczba,        0},
    {55,  U32, 0.1,  1028, 2,  kDo, Liczba,        0},
    {59,  I8,  1,    1111, 2,  kDo, Liczba,        0},     // WykresTempGazu
    {60,  I8,  1,    1110, 2,  kDo, Liczba,        0},     // WykresTempReduktora
    {61,  U16, 0.01, 1041, 2,  kDo, Liczba,        0},     // WykresLambda2
    {63,  U8,  1,    225,  2,  kDo, Liczba,        0},     // WykresPodgrzewanieWlaczone
    {64,  U8,  1,    719,  4,  kDo, Liczba,        0},     // WykresObciazenie
    {65,  F64, 1,    651,  5,  kDo, Liczba,        680},   // WykresOBD_IloscBledow
    {73,  F64, 1,    653,  5,  kDo, Liczba,        680},   // WykresOBD_STFT_B1
    {81,  F64, 1,    654,  5,  kDo, Liczba,        680},   // WykresOBD_LTFT_B1
    {89,  F64, 1,    655,  5,  kDo, Liczba,        680},   // WykresOBD_Obroty
    {97,  F64, 1,    800,  5,  kDo, Liczba,        680},   // WykresSTFT_B1
    {105, F64, 1,    801,  5,  kDo, Liczba,        680},   // WykresLTFT_B1
    {113, U8,  1,    680,  6,  kDo, Flaga,         0},     // WykresOBD_Aktywnosc
    {114, F64, 1,    660,  6,  kDo, Liczba,        680},   // WykresOBD_STFT_B2
    {122, F64, 1,    661,  6,  kDo, Liczba,        680},   // WykresOBD_LTFT_B2
    {130, F64, 1,    803,  6,  kDo, Liczba,        680},   // WykresSTFT_B2
    {138, F64, 1,    804,  6,  kDo, Liczba,        680},   // WykresLTFT_B2
    {146, U8,  1,    686,  7,  kDo, LiczbaObcieta, 680},   // WykresOBD_PetlaZamknieta
    {147, F64, 1,    665,  8,  kDo, Liczba,        680},   // WykresOBD_KorekcjaWypadkowa_B1
    {155, F64, 1,    666,  8,  kDo, Liczba,        680},   // WykresOBD_KorekcjaWypadkowa_B2
    {163, U8,  1,    1232, 9,  kDo, Flaga,         0},     // QIV2 adaptation on
    {164, F64, 1,    806,  9,  kDo, Liczba,        1232},  // WykresQIV2_STFT
    {172, U8,  1,    1340, 9,  kDo, Surowy,        0},     // WykresOproznianieWlaczone
    {173, F64, 1,    807,  10, kDo, Liczba,        1232},  // WykresQIV2_Odchylka
    {181, U8,  1,    811,  11, kDo, Surowy,        1232},  // WykresQIV2_WymuszonaPracaNaBenzynie
    {182, U8,  1,    808,  12, kDo, Surowy,        1232},  // WykresQIV2_OdchylkaPoprawna
    {183, U8,  1,    821,  13, kDo, Surowy,        1232},  // WykresQIV2_wTrybieOpenLoop
    {184, U8,  1,    827,  14, kDo, Surowy,        1232},  // WykresQIV2_OczekiwanieNaRozgrzanieSilnika
};

// Read only. Version 15 stores the engine speed unscaled.
constexpr PoleRekordu kZ200Osc[] = {
    {0,  U8,  1,     1310, 10, 15, Liczba, 0},  // LPG valve open
    {1,  U16, 100,   1030, 10, 14, Liczba, 0},  // engine speed in hundreds
    {1,  U16, 1,     1030, 15, 15, Liczba, 0},  // engine speed
    {3,  U16, 0.01,  1050, 10, 15, Liczba, 0},  // gas pressure
    {5,  U16, 0.01,  1051, 10, 15, Liczba, 0},  // manifold pressure
    {7,  U16, 0.01,  1040, 10, 15, Liczba, 0},  // lambda probe 1
    {9,  U16, 0.01,  1080, 10, 15, Liczba, 0},  // supply voltage
    {11, U16, 0.1,   1001, 10, 15, Liczba, 0},  // petrol injection time, cylinder 1
    {13, U32, 0.001, 1021, 10, 15, Liczba, 0},  // gas injection time, cylinder 1
    {17, I8,  1,     1111, 10, 15, Liczba, 0},  // gas temperature
    {18, I8,  1,     1110, 10, 15, Liczba, 0},  // reducer temperature
    {19, U16, 0.01,  1041, 11, 15, Liczba, 0},  // lambda probe 2
    {21, U8,  1,     225,  15, 15, Liczba, 0},  // gas-injector heater working
};

// Each row covers versions from odWersji to doWersji of one family and ends with the header size
// in bytes. Naglowek returns the first row whose range holds the version, so ranges of one family
// must not overlap.
constexpr NaglowekWersji kNaglowki[] = {
    {Rodzina::Z200Osc,   10, 10, false, BlokMap::Brak, 13},
    {Rodzina::Z200Osc,   11, 11, true,  BlokMap::Brak, 15},
    {Rodzina::Z200Osc,   13, 15, true,  BlokMap::F64,  4111},
    {Rodzina::ZorvOscV2, 2,  2,  true,  BlokMap::F64,  4111},
    {Rodzina::ZorvOscV2, 4,  14, true,  BlokMap::U8,   527},
};
// clang-format on

static_assert(
    [] {
        // Fails the build if a row larger than kNajwiekszyNaglowek is added, or if the constant no
        // longer matches the largest row.
        int najwiekszy = 0;
        for (const NaglowekWersji& n : kNaglowki) najwiekszy = std::max(najwiekszy, n.rozmiar);
        return najwiekszy == kNajwiekszyNaglowek;
    }(),
    "kNajwiekszyNaglowek is the longest header");

// Only these versions are accepted; Z200Osc 12 and ZorvOscV2 3 get no header even when a row's
// range or a field's range would cover them.
constexpr int kWersjeZ200[] = {10, 11, 13, 14, 15};
constexpr int kWersjeZorvOscV2[] = {2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
// From this version on a "Z200Osc" record has its own complete layout and is read in one part.
constexpr int kZ200CalyRekordOd = 15;

}  // namespace

// Any family other than Z200Osc gets the ZorvOscV2 table.
std::span<const PoleRekordu> PolaRekordu(Rodzina rodzina) {
    if (rodzina == Rodzina::Z200Osc) return kZ200Osc;
    return kZorvOscV2;
}

// Returns nullptr for a version missing from the family's list or not covered by any row; the
// returned pointer refers into the static table.
const NaglowekWersji* Naglowek(Rodzina rodzina, int wersja) {
    if (!CzyWersja(rodzina, wersja)) return nullptr;
    for (const NaglowekWersji& n : kNaglowki)
        if (n.rodzina == rodzina && wersja >= n.odWersji && wersja <= n.doWersji) return &n;
    return nullptr;
}

std::span<const int> Wersje(Rodzina rodzina) {
    if (rodzina == Rodzina::Z200Osc) return kWersjeZ200;
    return kWersjeZorvOscV2;
}

// Linear search over a short constant list.
bool CzyWersja(Rodzina rodzina, int wersja) {
    const std::span<const int> wersje = Wersje(rodzina);
    return std::find(wersje.begin(), wersje.end(), wersja) != wersje.end();
}

// Fields present in the version are grouped by their odWersji. The map keeps the groups in
// ascending order of that version, so parts come out as the format grew, and each part is sorted
// by offset. Example: ZorvOscV2 version 5 gives parts of 64 bytes (from 2), 1 byte (from 4) and 48
// bytes (from 5). Z200Osc 14 gives parts of 19 and 2 bytes.
std::vector<CzescRekordu> CzesciRekordu(Rodzina rodzina, int wersja) {
    // From version 15 every Z200Osc field is keyed by the version itself, so they fall into one
    // part. Version 15 gives a single 22-byte part, using the unscaled engine-speed row.
    const bool calyRekord = rodzina == Rodzina::Z200Osc && wersja >= kZ200CalyRekordOd;
    std::map<int, CzescRekordu> czesci;  // by the version that added the part
    for (const PoleRekordu& p : PolaRekordu(rodzina)) {
        if (wersja < p.odWersji || wersja > p.doWersji) continue;
        CzescRekordu& c = czesci[calyRekord ? wersja : p.odWersji];
        c.pola.push_back(&p);
        // A part's size is the sum of its fields' type sizes, not the span of their offsets.
        c.rozmiar += RozmiarTypu(p.typ);
    }
    std::vector<CzescRekordu> wynik;
    for (auto& [od, c] : czesci) {
        std::sort(c.pola.begin(), c.pola.end(),
                  [](const PoleRekordu* a, const PoleRekordu* b) { return a->offset < b->offset; });
        wynik.push_back(std::move(c));
    }
    return wynik;
}

// Total of all parts, for example 64 + 1 + 48 = 113 for ZorvOscV2 version 5, which is the offset
// at which the version-6 fields begin.
int RozmiarRekordu(Rodzina rodzina, int wersja) {
    int rozmiar = 0;
    for (const CzescRekordu& c : CzesciRekordu(rodzina, wersja)) rozmiar += c.rozmiar;
    return rozmiar;
}

// Returns 0 for a value outside the listed types, so such a field would add no bytes to its part.
int RozmiarTypu(TypPola typ) {
    switch (typ) {
    case U8:
    case I8: return 1;
    case U16: return 2;
    case U32: return 4;
    case F64: return 8;
    }
    return 0;
}

// As in PolaRekordu, every family other than Z200Osc maps to the ZorvOscV2 tag.
std::string_view Tag(Rodzina rodzina) { return rodzina == Rodzina::Z200Osc ? kTagZ200 : kTagZorvOscV2; }

}  // namespace osc
