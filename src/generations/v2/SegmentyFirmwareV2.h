#pragma once
// What a generation-2 controller's loader is sent during a firmware transfer: the image in
// segments of 272 bytes, each followed by its byte sum and acknowledged by one 0x00 byte, and
// the identification request that checks the loader on another port first.

#include <cstdint>
#include <vector>

namespace SegmentyFirmwareV2 {

inline constexpr uint32_t kRozmiarSegmentu = 272;
inline constexpr unsigned char kPotwierdzenie = 0x00;
// Attempts per segment, the first included.
inline constexpr uint32_t kMaxProb = 4;

// Bytes index × 272 to index × 272 + 271 of the image, then their sum modulo 256. The
// segment must lie inside the image (std::out_of_range otherwise).
std::vector<unsigned char> Zadanie(const std::vector<unsigned char>& obraz, uint32_t indeks);
// Address, 0x0C, 0x01 and their sum modulo 256.
std::vector<unsigned char> ZadanieIdentyfikacji(unsigned char adres);
// The header the loader's identification answer starts with: address, then the length.
std::vector<unsigned char> NaglowekIdentyfikacji(unsigned char adres);
// Segments an image divides into; 0 for one that is empty or not a whole number of segments.
uint32_t LiczbaSegmentow(const std::vector<unsigned char>& obraz);

}  // namespace SegmentyFirmwareV2
