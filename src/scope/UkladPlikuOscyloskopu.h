#pragma once
// The byte layout of oscilloscope files (.osc) as data: the common head, the header of each
// family and version, and the record fields of both families. The structures of
// StrukturaPlikuOscyloskopu.h read and write files by walking these rows; nothing else knows
// an offset.
//
// Every record field feeds the channel named by its live parameter's number, which is unique
// within a family, so a channel is known by that number.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace osc {

inline constexpr std::string_view kTagZ200 = "Z200Osc";
inline constexpr std::string_view kTagZorvOscV2 = "ZorvOscV2";
// The common head: a length byte, ten tag bytes, the version (uint16).
inline constexpr int kSzerokoscTagu = 10;
inline constexpr int kRozmiarGlowy = 1 + kSzerokoscTagu + 2;
// Points of each map block, both forms.
inline constexpr int kPunktyMapy = 256;
// The only version the program writes, and its header size.
inline constexpr int kWersjaZapisywana = 14;
inline constexpr int kRozmiarNaglowkaZapisu = 527;
// The longest header of any family and version (two float64 map blocks).
inline constexpr int kNajwiekszyNaglowek = 4111;

enum class Rodzina { Z200Osc, ZorvOscV2 };

enum class TypPola : uint8_t { U8, U16, U32, I8, F64 };

// How a field's value lives in memory and is written back.
enum class RodzajPola : uint8_t {
    Liczba,         // double, raw × scale; written as floor(value / scale + 0.5)
    LiczbaObcieta,  // double, raw × scale; written truncated toward zero
    Flaga,          // byte kept as it is; qualifies other channels
    Surowy,         // byte kept as it is
};

struct PoleRekordu {
    int offset;
    TypPola typ;
    double skala;
    int parametr;  // the channel
    int odWersji;  // the first version whose record holds it: the record part it belongs to
    int doWersji;  // the last version whose record holds it
    RodzajPola rodzaj;
    int flaga;  // the flag channel that decides where this channel has points; 0: none
};

enum class BlokMap : uint8_t { Brak, F64, U8 };

struct NaglowekWersji {
    Rodzina rodzina;
    int odWersji, doWersji;
    bool drugiePole;  // a uint16 after the version: the second field or the writer's major version
    BlokMap mapy;
    int rozmiar;  // the whole header
};

// The record part that one version added, in chain order.
struct CzescRekordu {
    int rozmiar = 0;
    std::vector<const PoleRekordu*> pola;
};

std::span<const PoleRekordu> PolaRekordu(Rodzina rodzina);
// The header row of a version; null for a version the family does not have.
const NaglowekWersji* Naglowek(Rodzina rodzina, int wersja);
// The versions of a family that have a layout, oldest first.
std::span<const int> Wersje(Rodzina rodzina);
bool CzyWersja(Rodzina rodzina, int wersja);
// The parts a record of the version is read in, in chain order.
std::vector<CzescRekordu> CzesciRekordu(Rodzina rodzina, int wersja);
int RozmiarRekordu(Rodzina rodzina, int wersja);
int RozmiarTypu(TypPola typ);
std::string_view Tag(Rodzina rodzina);

}  // namespace osc
