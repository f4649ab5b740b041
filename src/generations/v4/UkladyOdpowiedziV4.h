#pragma once
// The answers of a generation-4 controller as data: the information area keeps generation 2's
// sections, its settings section grows to 1007 bytes (generation 2's 682 with all eight bits
// of the level-sensor type and three more flags, then the new bytes), and the live frame to
// 81 bytes. Applied with DekodujUkladV2; the settings-write packet is built from the same
// settings rows, so what is read and what is written back cannot differ.

#include <cstdint>
#include <span>

#include "generations/v2/UkladyOdpowiedziV2.h"

inline constexpr int RozmiarUstawienV4 = 1007;
inline constexpr int RozmiarObrazuPamieciV4 = 1346;  // information area 339 + settings 1007
inline constexpr int RozmiarDanychBiezacychV4 = 81;
// The sections S0 to S7 of the information area (generations 4 to 10).
inline constexpr PoczatkiSekcjiV2 PoczatkiSekcjiGeneracji4 = {0, 12, 26, 42, 297, 298, 299, 339};

// Sections S0 to S5: firmware, loader, serial number, counters and dates, connection code,
// resets.
std::span<const PoleOdpowiedziV2> UkladPrzedListaBledowV4();
// Section S7: the settings, bytes 0 to 1006.
std::span<const PoleOdpowiedziV2> UkladUstawienV4();
// Live bytes 68 and 69 and the controller's own trims (77 to 80): always decoded.
std::span<const PoleOdpowiedziV2> UkladDanychBiezacychV4();
// Live bytes 70 to 76, from the car: decoded only while the OBD link is active.
std::span<const PoleOdpowiedziV2> UkladDanychOBDV4();

// The resultant correction of a bank from the car's short- and long-term trims (raw bytes,
// 128 = 0 %): their product over 128, held at 255 where it would not fit the byte. The inverse
// form (generation 7 on, by setting) takes the short-term trim with its sign turned, 256 - S.
uint8_t KorekcjaWypadkowa(uint8_t krotkoterminowa, uint8_t dlugoterminowa, bool odwrotna = false);
