#pragma once
// The answers of a generation-5 controller as data: generation 4's settings section and one
// more byte (730), so 1347 bytes of information area and settings; the live frame keeps its
// 81 bytes and gains the open-loop flag.

#include <span>

#include "generations/v2/UkladyOdpowiedziV2.h"

inline constexpr int RozmiarUstawienV5 = 1008;
inline constexpr int RozmiarObrazuPamieciV5 = 1347;  // information area 339 + settings 1008

// Settings bytes 0 to 1007, generation 4's rows first.
std::span<const PoleOdpowiedziV2> UkladUstawienV5();
// The rows of the settings generation 5 adds (byte 1007).
std::span<const PoleOdpowiedziV2> NoweUstawieniaV5();
// Live byte 69, bit 0x40.
std::span<const PoleOdpowiedziV2> UkladDanychBiezacychV5();
