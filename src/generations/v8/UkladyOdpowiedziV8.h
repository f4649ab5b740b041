#pragma once
// The answers of a generation-8 controller as data: a 1228-byte settings block, whose bytes
// 0 to 1053 are generation 7's and whose bytes from 1054 on are laid out anew (the single
// settings move, the pressure-correction map, 194 and the configuration flags follow), so
// 1567 bytes of information area and settings; and generation 7's 80-byte live frame with
// four more status bits and a header byte of the 3D block that also carries 813.

#include <cstdint>
#include <span>

#include "generations/v2/UkladyOdpowiedziV2.h"

inline constexpr int RozmiarUstawienV8 = 1228;
inline constexpr int RozmiarObrazuPamieciV8 = 1567;  // information area 339 + settings 1228

// Settings bytes 0 to 1227.
std::span<const PoleOdpowiedziV2> UkladUstawienV8();
// The rows of settings bytes 1011 to 1227, which generation 8 decodes itself.
std::span<const PoleOdpowiedziV2> NoweUstawieniaV8();
// The status bits generation 8 adds to the live frame.
std::span<const PoleOdpowiedziV2> UkladDanychBiezacychV8();
// The configuration flags: answer byte 0 of command 122, and settings byte 1227.
std::span<const PoleOdpowiedziV2> UkladFlagKonfiguracjiV8();

// The 3D block's header: bits 1 and 0 say what its status bits mean.
inline constexpr uint8_t MaskaRodzajuNaglowka3DV8 = 0x03;
