/*
 * Builds the generation-2 frame pieces: a byte-sum checksum, a request with that checksum
 * appended, and the four-byte answer header.
 */
#include "link/RamkaV2.h"

#include <numeric>
#include <stdexcept>
#include <string>

uint8_t SumaKontrolnaV2(std::span<const uint8_t> bajty) {
    // Summing in unsigned and truncating gives the sum modulo 256; for example, 0xFF plus 0x02
    // gives 0x01.
    return static_cast<uint8_t>(std::accumulate(bajty.begin(), bajty.end(), 0u));
}

std::vector<uint8_t> RamkaZapytaniaV2(std::span<const uint8_t> dane) {
    std::vector<uint8_t> ramka;
    ramka.reserve(dane.size() + 1);
    ramka.assign(dane.begin(), dane.end());
    ramka.push_back(SumaKontrolnaV2(dane));
    return ramka;
}

std::array<uint8_t, 4> NaglowekOdpowiedziV2(uint8_t adres, uint8_t komenda, int dlugoscDanych) {
    if (dlugoscDanych < 0 || dlugoscDanych > 0xFFFF - 5) {
        throw std::out_of_range("answer data length " + std::to_string(dlugoscDanych));
    }
    // For example, 4 data bytes give a total of 9, sent as high byte 0x00 and low byte 0x09.
    const int calosc = dlugoscDanych + 5;
    return {adres, static_cast<uint8_t>(calosc >> 8), static_cast<uint8_t>(calosc & 0xFF), komenda};
}
