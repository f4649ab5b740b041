#pragma once
// The packet generation 9 adds: command 125, the highest injector-type code the controller's
// firmware supports, as a row of the generation-2 row types.

#include <cstdint>
#include <span>

#include "generations/v2/PakietyV2.h"
#include "model/IdTabeli.h"

enum class PakietV9 : uint8_t {
    Pak_MaxIndeksWtryskiwacza_Odczyt,  // 125 00
};
inline constexpr int LiczbaPakietowV9 = 1;
template <>
struct EnumTabeli<PakietV9> : EnumGeneracji<IdPakietu, 9> {};

enum class ObslugaOdpowiedziV9 : uint8_t {
    OnOdpowiedzMaxIndeksuWtryskiwacza,
};
template <>
struct EnumTabeli<ObslugaOdpowiedziV9> : EnumGeneracji<IdObslugiOdpowiedzi, 9> {};

std::span<const WierszPakietuV2> PakietyV9();
std::span<const ElementPakietuV2> ElementyPakietowV9();

// The answer of command 118 from generation 9 on: flags of injector types 0 to 63.
inline constexpr int DlugoscCharakterystykV9 = 8;
