#pragma once
// The generation-2 frame rules in one place: the checksum, the request on the wire and the
// four bytes an answer starts with. The generation-2 packet frames its requests with them,
// and the packet-table helpers of gen2 build the same bytes from table rows.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// Sum of the bytes modulo 256.
uint8_t SumaKontrolnaV2(std::span<const uint8_t> bajty);

// The request on the wire: the payload followed by its checksum.
std::vector<uint8_t> RamkaZapytaniaV2(std::span<const uint8_t> dane);

// The four bytes an answer starts with: address, total length (data + 5) high and low byte,
// command. Throws std::out_of_range for a data length that the two bytes cannot carry.
std::array<uint8_t, 4> NaglowekOdpowiedziV2(uint8_t adres, uint8_t komenda, int dlugoscDanych);
