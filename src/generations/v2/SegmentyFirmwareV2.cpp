/*
 * Builds the byte sequences sent to a generation-2 loader during a firmware transfer. Each image
 * segment and the identification request are framed by RamkaZapytaniaV2; the identification header
 * and the segment count are worked out here directly.
 */
#include "generations/v2/SegmentyFirmwareV2.h"

#include <stdexcept>

#include "link/RamkaV2.h"

namespace SegmentyFirmwareV2 {

std::vector<unsigned char> Zadanie(const std::vector<unsigned char>& obraz, uint32_t indeks) {
    // Widened to 64 bits so that index × 272 cannot wrap before the bounds test. For example,
    // index 3 starts at byte 816 and needs an image of at least 1088 bytes.
    const uint64_t poczatek = uint64_t{indeks} * kRozmiarSegmentu;
    if (poczatek + kRozmiarSegmentu > obraz.size()) throw std::out_of_range("firmware segment outside the image");
    return RamkaZapytaniaV2(std::span(obraz).subspan(poczatek, kRozmiarSegmentu));
}

std::vector<unsigned char> ZadanieIdentyfikacji(unsigned char adres) {
    const unsigned char dane[] = {adres, 0x0C, 0x01};
    return RamkaZapytaniaV2(dane);
}

std::vector<unsigned char> NaglowekIdentyfikacji(unsigned char adres) { return {adres, 0x00, 0x00}; }

uint32_t LiczbaSegmentow(const std::vector<unsigned char>& obraz) {
    if (obraz.empty() || obraz.size() % kRozmiarSegmentu != 0) return 0;
    const uint64_t liczba = obraz.size() / kRozmiarSegmentu;
    return liczba > UINT32_MAX ? 0 : static_cast<uint32_t>(liczba);
}

}  // namespace SegmentyFirmwareV2
