#pragma once
// The generation-2 frame around a packet row: its expected answer header and the request a
// row produces from the parameter images. The packet classes do the same from their element
// lists; these functions serve tests and tools that have only the tables. The frame rules
// themselves (checksum, request, answer header) are the link's, in link/RamkaV2.h.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "generations/v2/ObrazyParametrowV2.h"
#include "generations/v2/PakietyV2.h"
#include "link/RamkaV2.h"

// AdresSterownika of a generation-2 model: the first byte of every request.
inline constexpr uint8_t AdresSterownikaV2 = 0xF0;

std::array<uint8_t, 4> OczekiwanyNaglowekV2(const WierszPakietuV2& wiersz,
                                            uint8_t adres = AdresSterownikaV2);

// Appends the bytes of payload elements, built from the images as the packet's BuildData
// does: bits most significant first, eight to a byte; padding counts the bytes already in
// `dane`. Throws EZorvBlad when a run of bits does not end on a whole byte (the walk of
// ElementyPakietuV2.h).
void DopiszElementyV2(std::vector<uint8_t>& dane, std::span<const ElementPakietuV2> elementy,
                      const IZrodloObrazowV2& obrazy);
// The payload of a row: address, command, then its data entries.
std::vector<uint8_t> DanePakietuV2(const WierszPakietuV2& wiersz, const IZrodloObrazowV2& obrazy,
                                   uint8_t adres = AdresSterownikaV2);
// The same followed by the checksum: the bytes the packet writes.
std::vector<uint8_t> ZapytaniePakietuV2(const WierszPakietuV2& wiersz,
                                        const IZrodloObrazowV2& obrazy,
                                        uint8_t adres = AdresSterownikaV2);
