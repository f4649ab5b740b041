#pragma once
// The packets generation 6 adds: command 88 (lambda emulation: its threshold and switch) and
// command 89 (the OBD target trims of both banks), as rows of the generation-2 row types.

#include <cstdint>
#include <span>

#include "generations/v2/PakietyV2.h"
#include "model/IdTabeli.h"

enum class PakietV6 : uint8_t {
    Pak_Sonda_EmulacjaLambda,         // 88
    Pak_OBD_ZadanaKorekcjaWypadkowa,  // 89
};
inline constexpr int LiczbaPakietowV6 = 2;
template <>
struct EnumTabeli<PakietV6> : EnumGeneracji<IdPakietu, 6> {};

std::span<const WierszPakietuV2> PakietyV6();
std::span<const ElementPakietuV2> ElementyPakietowV6();
