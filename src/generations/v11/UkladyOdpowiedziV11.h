#pragma once
// The settings image of a generation-11 controller as data: which parameter byte or bit each
// image byte carries, in the answer-layout rows of generation 2 (section: the settings). The
// settings write (command 26) is built from these rows; image byte 1234, the closing literal
// 0, has no row and is left out of the shorter image.

#include <span>

#include "generations/v2/UkladyOdpowiedziV2.h"

inline constexpr int RozmiarUstawienV11 = 1235;
inline constexpr int RozmiarUstawienKrotszyV11 = 1234;
// The information area loses its registered-error list: 299 bytes before the image.
inline constexpr int RozmiarObszaruInfoV11 = 299;
inline constexpr int RozmiarObrazuPamieciV11 = RozmiarObszaruInfoV11 + RozmiarUstawienV11;  // 1534
inline constexpr int RozmiarObrazuPamieciKrotszyV11 = RozmiarObszaruInfoV11 + RozmiarUstawienKrotszyV11;
inline constexpr int RozmiarDanychBiezacychV11 = 78;

// Image bytes 0 to 1233.
std::span<const PoleOdpowiedziV2> UkladZapisuUstawienV11();
