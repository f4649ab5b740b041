/*
 * Builds the byte frames of a firmware transfer: image segments each followed by a one-byte
 * checksum, the identification request and header, and an image's segment count.
 */
#include "gen2/SegmentyFirmwareV2.h"

#include <numeric>
#include <stdexcept>

namespace SegmentyFirmwareV2 {

namespace {

unsigned char Suma(std::vector<unsigned char>::const_iterator from, std::vector<unsigned char>::const_iterator to) {
    // Byte sum modulo 256: accumulated as unsigned, then truncated, so 0xFF plus 0x02 gives 0x01.
    return static_cast<unsigned char>(std::accumulate(from, to, 0u));
}

}  // namespace

std::vector<unsigned char> Zadanie(const std::vector<unsigned char>& obraz, uint32_t indeks) {
    const uint64_t poczatek = uint64_t{indeks} * kRozmiarSegmentu;
    // Computed in 64 bits so a large index cannot wrap; a segment reaching past the image's end
    // throws.
    if (poczatek + kRozmiarSegmentu > obraz.size()) throw std::out_of_range("firmware segment outside the image");
    const auto od = obraz.begin() + static_cast<std::ptrdiff_t>(poczatek);
    const auto doKonca = od + kRozmiarSegmentu;
    std::vector<unsigned char> zadanie(od, doKonca);
    zadanie.push_back(Suma(od, doKonca));
    return zadanie;
}

std::vector<unsigned char> ZadanieIdentyfikacji(unsigned char adres) {
    std::vector<unsigned char> zadanie = {adres, 0x0C, 0x01};
    zadanie.push_back(Suma(zadanie.begin(), zadanie.end()));
    return zadanie;
}

std::vector<unsigned char> NaglowekIdentyfikacji(unsigned char adres) { return {adres, 0x00, 0x00}; }

uint32_t LiczbaSegmentow(const std::vector<unsigned char>& obraz) {
    // Only whole segments count: an empty image, a partial last segment or a count above
    // UINT32_MAX all give 0.
    if (obraz.empty() || obraz.size() % kRozmiarSegmentu != 0) return 0;
    const uint64_t liczba = obraz.size() / kRozmiarSegmentu;
    return liczba > UINT32_MAX ? 0 : static_cast<uint32_t>(liczba);
}

}  // namespace SegmentyFirmwareV2
