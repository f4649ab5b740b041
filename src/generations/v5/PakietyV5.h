#pragma once
// The packet generation 5 adds (command 85, the adaptation switch-on threshold), as a row of
// the generation-2 row types.

#include <cstdint>
#include <span>

#include "generations/v2/PakietyV2.h"
#include "model/IdTabeli.h"

enum class PakietV5 : uint8_t {
    Pak_Sterownik_ProgWlaczeniaAdaptacji,  // 85
};
inline constexpr int LiczbaPakietowV5 = 1;
template <>
struct EnumTabeli<PakietV5> : EnumGeneracji<IdPakietu, 5> {};

std::span<const WierszPakietuV2> PakietyV5();
std::span<const ElementPakietuV2> ElementyPakietowV5();
