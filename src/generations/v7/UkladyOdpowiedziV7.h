#pragma once
// The answers of a generation-7 controller as data: generation 6's settings and 79 more bytes
// (the adaptation lock map, a flag byte, single settings, the spare bytes and the per-row
// manifold pressure limits), so 1429 bytes of information area and settings; and an 80-byte
// live frame, which keeps generation 2's first 56 bytes and then carries a block of both 3D
// maps, the OBD state and the trims.

#include <cstdint>
#include <span>

#include "generations/v2/UkladyOdpowiedziV2.h"

inline constexpr int RozmiarUstawienV7 = 1090;
inline constexpr int RozmiarObrazuPamieciV7 = 1429;  // information area 339 + settings 1090
inline constexpr int RozmiarDanychBiezacychV7 = 80;

// Settings bytes 0 to 1089.
std::span<const PoleOdpowiedziV2> UkladUstawienV7();
// The rows of the settings generation 7 adds (bytes 1011 to 1089).
std::span<const PoleOdpowiedziV2> NoweUstawieniaV7();
// Live bytes 0 to 55 and 66, 67, 75 to 79: always decoded. The 3D block (56 to 65) goes to
// the maps by their own feeders.
std::span<const PoleOdpowiedziV2> UkladDanychBiezacychV7();
// Live bytes 68 to 74, from the car: decoded only while the OBD link is active.
std::span<const PoleOdpowiedziV2> UkladDanychOBDV7();

// The live frame's 3D block: the header (bits 5-0 the block, 0x80 the gas map's status, 0x40
// the petrol map's), four cells of the petrol map, four of the gas map, their valid bits.
inline constexpr int PozycjaBloku3DV7 = 56;
inline constexpr int PozycjaKomorekBenzyny3DV7 = 57;
inline constexpr int PozycjaKomorekGazu3DV7 = 61;
inline constexpr int PozycjaWaznosci3DV7 = 65;
inline constexpr int KomorekWBloku3DV7 = 4;
