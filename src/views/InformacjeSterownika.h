#pragma once
// The controller information window without its widgets: the petrol and gas shares of the
// working time, the serial number, the rows of recorded events with their kinds and colours,
// and the text of an hours-minutes-seconds triple.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "views/AGuiOscyloskop.h"

class TAVirtualZorv;

// The kind of a recorded event; it picks the row's colour.
enum EtypKomunikatu {
    tkBrak = 0,
    tkOstatniePolaczenie = 1,
    tkPierwszePolaczenie = 2,
    tkPierwszaZmiana = 3,
    tkNieznanaZmiana = 4,
    tkZmiana = 5,
};

struct TUdzialyCzasuPracy {
    int benzyna = 0;
    int gaz = 0;
    friend bool operator==(const TUdzialyCzasuPracy&, const TUdzialyCzasuPracy&) = default;
};

// Percent of the total, rounded; a fuel that ran at all shows at least 1.
TUdzialyCzasuPracy UdzialyCzasuPracy(double sekundyBenzyny, double sekundyGazu);
// "37[%]".
std::string TekstUdzialu(int procent);

// Two upper-case hexadecimal digits per byte up to the first 255.
std::string NumerSeryjny(const std::vector<double>& bajty);

// Hours, minutes, seconds as decimals; three empty texts when all three are 0.
std::array<std::string, 3> TekstyCzasu(int godziny, int minuty, int sekundy);

// Date, time and identifier of one recorded event.
struct TWpisRejestru {
    std::string data;
    std::string czas;
    std::string identyfikator;
    friend bool operator==(const TWpisRejestru&, const TWpisRejestru&) = default;
};

// From a record's ten values (year, month, day, hour, minute, second, four identifier bytes);
// all empty when year, month and day are 0. Out-of-range fields give placeholders.
TWpisRejestru WpisRejestru(const std::vector<double>& wartosci);
// "???" in all three: a record that cannot be read.
TWpisRejestru WpisNieczytelny();

// The grid's rows 1 to 9 (row 0 is the header).
struct TWierszRejestru {
    const char* klucz;
    int parametr;
    EtypKomunikatu rodzaj;
    bool zalezyOdObszaruInfo;  // unreadable while the information area had an error (631)
};
inline constexpr int kWierszeRejestru = 9;
extern const TWierszRejestru kRejestr[kWierszeRejestru];
inline constexpr const char* kKluczeNaglowka[4] = {"1120", "1121", "1122", "1123"};

// One row from the model, or nothing when the model lacks the row's parameter.
std::optional<TWpisRejestru> WierszRejestru(TAVirtualZorv& model, int wiersz);

// 0x00BBGGRR of a kind; nothing for kind 0, and for kind 4 without a date.
std::optional<TColor> KolorWiersza(EtypKomunikatu rodzaj, const std::string& data);
