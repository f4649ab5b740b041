#pragma once
// The service interval window without its widgets: the distance list of a unit system, the
// keys the fields take, and the recalculation of the distance to the next service into the
// gas working time at which the controller reminds of it.

#include <array>
#include <optional>
#include <string>
#include <vector>

// The list after its first entry, the default distance per hour and the unit.
struct TOdleglosciPrzegladu {
    std::vector<std::string> wpisy;
    std::string naGodzine;
    std::string jednostka;
};

// By TValueUnits' user system: 2 imperial, anything else metric.
const TOdleglosciPrzegladu& OdleglosciPrzegladu(unsigned char systemJednostek);

// Only the digits 0 to 9 and backspace reach either field.
bool CzyZnakPolaPrzegladu(char znak);

struct TWynikPrzegladu {
    bool wazny = false;
    int godziny = 0;
    int minuty = 0;
    int sekundy = 0;
    friend bool operator==(const TWynikPrzegladu&, const TWynikPrzegladu&) = default;
};

struct TPrzeliczeniePrzegladu {
    TWynikPrzegladu wynik;
    bool powrotDoPierwszego = false;  // the list goes back to its first entry
};

// Nothing while the distance per hour is empty (or not a number): the last result stays.
// The first entry (or an empty list text) clears the result; a distance that is no number or
// a distance per hour of 0 clears it and sends the list back to its first entry.
std::optional<TPrzeliczeniePrzegladu> PrzeliczPrzeglad(const std::string& odleglosc, const std::string& pierwszyWpis,
                                                       const std::string& naGodzine, double sekundyGazu);

// "1200 H", "0 M", "0 S"; just " H", " M", " S" for an all-zero result.
std::array<std::string, 3> TekstyWynikuPrzegladu(const TWynikPrzegladu& wynik);
