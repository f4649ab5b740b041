/*
 * Holds the gas-level LED dialog's rules as tables and pure functions. These cover which LEDs
 * light for a level, which sensor types need a confirmation text, and how thresholds turn into and
 * back from comma-decimal edit texts.
 */
#include "views/UstawienieLED.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr unsigned kCzerwony = 0x0000FF;
constexpr unsigned kZielony = 0x008000;

struct TDioda {
    double prog;
    bool ponizej;  // lit below the threshold (the reserve LED), else above it
    unsigned kolor;
};

// The reserve is lit below 0.5, and level k above k - 0.5. Example: x = 2 lights levels 1 and 2; x
// = 0.5 lights none.
constexpr std::array<TDioda, 5> kDiody{{
    {0.5, true, kCzerwony},
    {0.5, false, kZielony},
    {1.5, false, kZielony},
    {2.5, false, kZielony},
    {3.5, false, kZielony},
}};

struct TPotwierdzenie {
    int typ;
    const char* klucz;
};

constexpr std::array<TPotwierdzenie, 5> kPotwierdzenia{{
    {10, "80_V1"},
    {11, "80_V1"},
    {14, "80_V1"},
    {16, "80_V1"},
    {19, "80_V2"},
}};

}  // namespace

std::array<std::optional<unsigned>, 5> KoloryDiodPoziomu(double x) {
    std::array<std::optional<unsigned>, 5> kolory{};
    for (std::size_t i = 0; i < kDiody.size(); ++i) {
        const TDioda& d = kDiody[i];
        if (d.ponizej ? x < d.prog : x > d.prog) kolory[i] = d.kolor;
    }
    return kolory;
}

const char* ZnakProgu(bool progWiekszy) { return progWiekszy ? ">" : "<"; }

std::optional<std::string> PotwierdzenieTypuCzujnika(double t) {
    // Truncated first, so 10.9 matches type 10.
    const double typ = std::trunc(t);
    for (const TPotwierdzenie& p : kPotwierdzenia)
        if (typ == p.typ) return std::string(p.klucz);
    return std::nullopt;
}

std::string TekstProgu(double wolty) {
    char bufor[32];
    // Example: 1.05 prints "1.05", which becomes "1,05".
    std::snprintf(bufor, sizeof bufor, "%.2f", wolty);
    std::string tekst = bufor;
    for (char& z : tekst)
        if (z == '.') z = ',';
    return tekst;
}

std::optional<double> WartoscProgu(std::string tekst) {
    // Example: " ,5" becomes "0,5", read as 0.5.
    for (char& z : tekst)
        if (z == ' ') z = '0';
    // Digits with at most one comma, nothing else: the program's number formatting elsewhere
    // stays with the locale, so the comma is read here and only here.
    double calkowita = 0.0, ulamek = 0.0, skala = 1.0;
    bool przecinek = false, cyfra = false;
    // Example: "1,05" gives whole part 1, then 0.0 and 0.05 after the comma, so 1.05. A second
    // comma returns nothing.
    for (char z : tekst) {
        if (z == ',') {
            if (przecinek) return std::nullopt;
            przecinek = true;
        } else if (z >= '0' && z <= '9') {
            cyfra = true;
            if (przecinek) {
                skala /= 10.0;
                ulamek += (z - '0') * skala;
            } else {
                calkowita = calkowita * 10.0 + (z - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    // An empty text, or a comma alone, is no number.
    if (!cyfra) return std::nullopt;
    return calkowita + ulamek;
}
