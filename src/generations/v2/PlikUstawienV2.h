#pragma once
// The generation-2 settings files as data. The settings file is a tagged header, the
// identification of the controller that wrote it and the settings as image records in a fixed
// order, without parameter numbers: the order alone says whose record is whose, so these
// tables are the format. The older 700-byte file is a byte layout in the answer decoders'
// notation (positions from the start of the file). The controller logic walks the tables.

#include <cstdint>
#include <span>
#include <string_view>

#include "core/InfoOFirmware.h"
#include "generations/v2/UkladyOdpowiedziV2.h"

namespace PlikUstawienV2 {

// Settings file: two short strings, then the generation byte and a reserved byte.
inline constexpr std::string_view kZnacznik = "NoweUstV2";
inline constexpr unsigned char kSzerokoscZnacznika = 10;
inline constexpr std::string_view kKlasa = "ZorvUst_TKontrolerZorv_v2";
inline constexpr unsigned char kSzerokoscKlasy = 50;
// What we write into the reserved byte; readers skip it.
inline constexpr unsigned char kBajtZarezerwowany = 0;

// The longest a settings file can be. No generation writes 3 KB; more than 16 times the
// longest is no settings file, and a longer file is refused before a byte of it is read,
// however large it is.
inline constexpr int64_t kNajdluzszyPlik = 64 * 1024;

// The older file: the tag in the same short-string field, then its version byte.
inline constexpr std::string_view kZnacznikStary = "ZorvUstV2";
inline constexpr int kRozmiarStarego = 700;
inline constexpr int kPozycjaWersjiStarego = 11;
inline constexpr unsigned char kWersjaStarego = 2;

// One identification record. The import reads it into a temporary of the kind of parameter
// `wzor` of the model, set up like it, and puts the value into `pole` (none: skipped).
struct RekordIdentyfikacji {
    int numer;
    int TInfoOFirmware::*pole;
    int wzor;
};
std::span<const RekordIdentyfikacji> Identyfikacja();

enum class Forma : uint8_t {
    Obraz,    // the image record the parameter writes (Serialize) and reads (Deserialize)
    DwaBity,  // the gas level sensor type: int32 2, its bits 0 and 1 one byte each, int32 0
};
// Records read only when the controller can use them (either brand question, or a file from a
// controller of the same model code); otherwise skipped.
enum class Warunek : uint8_t {
    Zawsze,
    KorekcjaOdObrotow,
    KorekcjaOdTemperatury,
};
struct RekordUstawien {
    int numer;
    Forma forma;
    Warunek warunek;
};
// The settings records, in file order.
std::span<const RekordUstawien> Rekordy();

// Positions 12 to 699 of the older file; bytes 326 to 694 (the correction maps) are not used.
std::span<const PoleOdpowiedziV2> UkladStaregoPliku();

}  // namespace PlikUstawienV2
