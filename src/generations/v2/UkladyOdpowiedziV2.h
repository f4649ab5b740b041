#pragma once
// The three answer layouts of a generation-2 controller as data: which answer byte goes into
// which byte or bit of which parameter image. DekodujOdpowiedz (1021-byte memory image),
// DekodujDaneBiezace (68-byte live data) and DekodujIdentyfikacje (15 bytes) each apply their
// table with DekodujUkladV2, in table order.

#include <array>
#include <cstdint>
#include <span>

#include <vector>

#include "generations/v2/ObrazyParametrowV2.h"
#include "generations/v2/PakietyV2.h"

inline constexpr int RozmiarObrazuPamieciV2 = 1021;   // information area 339 + settings 682
inline constexpr int RozmiarUstawienV2 = 682;         // also the data of Pak_ZapiszUstawienia
inline constexpr int RozmiarDanychBiezacychV2 = 68;
inline constexpr int RozmiarIdentyfikacjiV2 = 15;

// The sections of the memory image, named after the model's layout members that hold their
// starts. Live data and identification rows have no section (their positions are offsets).
enum class SekcjaV2 : uint8_t {
    PoczatekInfoOFirmware,
    PoczatekInfoOBootloader,
    PoczatekNumeruSeryjnego,
    PoczatekLicznikow,
    PozycjaKoduPolaczeniaStartowego,
    PozycjaIlosciResetow,
    PoczatekListyBledow,
    PoczatekUstawien,
    Brak,
};
using PoczatkiSekcjiV2 = std::array<int, 8>;
// What the generation-2 decoder sets the eight members to before every decode.
inline constexpr PoczatkiSekcjiV2 PoczatkiSekcjiGeneracji2 = {0, 12, 26, 42, 297, 298, 299, 339};

enum class PoleV2 : uint8_t {
    Bajty,  // ile answer bytes -> image bytes indeks, indeks+1, ... (SetByte)
    Bit,    // image bit indeks := (answer byte & maska) != 0 (SetBitFromFlags); maska 0 clears it
};

// Where the parameter's own class matters for a row: the decoder still calls the virtual
// SetByte/SetBitFromFlags, but only these classes give the row its meaning.
enum class UwagaPolaV2 : uint8_t {
    Brak,
    KopiaSterownika,  // a bit with the controller's copy (TVZPar_template1BitParamWithRemoteSetValue
                      // or the injector-activity class): keeps the value last sent by the controller
    BlokadaZapisu,    // TVZPar_ObszarCzasDataZBlokadaZapisu: accepts controller bytes only once
};

struct PoleOdpowiedziV2 {
    SekcjaV2 sekcja;
    int pozycja;       // within the section; the answer-data offset when there is no section
    PoleV2 rodzaj;
    ObiektV2 obiekt;   // parameter, or a working-time counter named by its converter
    int numer;
    int indeks;        // first image byte, or the bit
    int ile;           // bytes copied (1 for a bit)
    uint8_t maska;     // Bit only
    UwagaPolaV2 uwaga;
};

std::span<const PoleOdpowiedziV2> UkladObrazuPamieciV2();
std::span<const PoleOdpowiedziV2> UkladDanychBiezacychV2();
std::span<const PoleOdpowiedziV2> UkladIdentyfikacjiV2();

// Offset of the row's first byte in the answer data.
int OffsetPolaV2(const PoleOdpowiedziV2& pole,
                 const PoczatkiSekcjiV2& poczatki = PoczatkiSekcjiGeneracji2);

// Applies a layout in table order. When any row would reach past the data, nothing is
// written and the result is false. The callers' own length rules (below the block size:
// ignored; identification: exactly 15 bytes) come first.
bool DekodujUkladV2(std::span<const PoleOdpowiedziV2> uklad, std::span<const uint8_t> dane,
                    ICelObrazowV2& cel,
                    const PoczatkiSekcjiV2& poczatki = PoczatkiSekcjiGeneracji2);

// The payload that writes back the bytes 0 .. rozmiar-1 of a section that a layout reads (the
// settings section: what is read is what is written): per byte, the image byte of the row
// that reads it, or eight bits from bit 7 down, each the image bit of the row whose mask it
// is or a literal 0. A byte that no row reads is a literal 0. Elements of packet `pakiet`.
std::vector<ElementPakietuV2> ElementyZapisuSekcji(IdPakietu pakiet, std::span<const PoleOdpowiedziV2> uklad,
                                                   SekcjaV2 sekcja, int rozmiar);
