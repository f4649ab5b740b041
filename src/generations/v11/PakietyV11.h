#pragma once
// The packets generation 11 adds (commands 126 to 131 and 180 to 182), as rows of the
// generation-2 row types: work only on gas, acceleration enleanment, the reserved bytes' flags,
// the injection sequence, the freeze frame, petrol adding, the lambda-emulation map and its
// 26 setting bytes. Also the rebuilt payload of command 74 (generation 4's), which carries the
// enleanment-at-half-sequence switch under its new number.

#include <cstdint>
#include <span>

#include "generations/v2/PakietyV2.h"
#include "model/IdTabeli.h"

// In the order the model makes them: 131, the only one without confirmation, comes last.
enum class PakietV11 : uint8_t {
    Pak_PracaTylkoNaGazie,                     // 126
    Pak_AccelerationEnleanment,                // 127
    Pak_FlagiBajtowZarezerwowanych_Odczyt,     // 128 00
    Pak_SekwencjaWtrysku,                      // 129
    Pak_BledyIRamkaZamrozona_Odczyt,           // 130 00
    Pak_Sonda_MapaEmulacji,                    // 180
    Pak_Sonda_MapaEmulacji_Odczyt,             // 181 00
    Pak_UstawieniaEmulacjiLambda,              // 182
    Pak_Dolewanie_Benzyny,                     // 131
};
inline constexpr int LiczbaPakietowV11 = 9;
template <>
struct EnumTabeli<PakietV11> : EnumGeneracji<IdPakietu, 11> {};

// The answer handlers generation 11 hooks on its reads.
enum class ObslugaOdpowiedziV11 : uint8_t {
    OnOdpowiedzFlagBajtowZarezerwowanych,
    OnOdpowiedzBledowIRamkiZamrozonej,
    OnOdpowiedzMapyEmulacjiLambda,
};
template <>
struct EnumTabeli<ObslugaOdpowiedziV11> : EnumGeneracji<IdObslugiOdpowiedzi, 11> {};

inline constexpr int RozmiarMapyEmulacjiV11 = 156;
inline constexpr int RozmiarRamkiZamrozonejV11 = 96;
inline constexpr int PierwszyBajtEmulacjiV11 = 2400;
inline constexpr int LiczbaBajtowEmulacjiV11 = 26;

// The row of PakietV11(i) is row i.
std::span<const WierszPakietuV2> PakietyV11();
// The payload elements of those rows, grouped by packet.
std::span<const ElementPakietuV2> ElementyPakietowV11();
// Command 74's payload from generation 11 on: parameter 703's byte.
std::span<const ElementPakietuV2> ElementyZubozeniaPrzyPolsekwencjiV11();
