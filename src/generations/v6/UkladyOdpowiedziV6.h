#pragma once
// The answers of a generation-6 controller as data: generation 5's settings with the lambda
// emulation switch in bit 7 of settings byte 291 and three more bytes (901, 910, 911), so
// 1350 bytes of information area and settings; the live frame gains the no-loop-information
// flag.

#include <span>

#include "generations/v2/UkladyOdpowiedziV2.h"

inline constexpr int RozmiarUstawienV6 = 1011;
inline constexpr int RozmiarObrazuPamieciV6 = 1350;  // information area 339 + settings 1011
inline constexpr int DlugoscOdpowiedziKalibracjiV6 = 2;

// Settings bytes 0 to 1010.
std::span<const PoleOdpowiedziV2> UkladUstawienV6();
// The rows of the settings generation 6 adds (byte 291 bit 7, bytes 1008 to 1010).
std::span<const PoleOdpowiedziV2> NoweUstawieniaV6();
// Live byte 69, bit 0x80.
std::span<const PoleOdpowiedziV2> UkladDanychBiezacychV6();
