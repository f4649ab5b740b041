/*
 * Assembles oscilloscope and recorder file images by appending to a byte vector. PoleLE writes
 * every integer and grows the vector as needed; PoleF64 and the map blocks go through it, headers
 * start from GlowaOsc's 13-byte head and append fields, and records are zero-filled vectors of the
 * tabled size.
 */
#include "support/PlikiOscyloskopu.h"

#include <bit>
#include <map>

#include "simulator/SimulatedControllerV2.h"

namespace testsupport {

namespace {

constexpr size_t kPunktyMapy = 256;

// Always 256 float64 entries, 2048 bytes: missing ones are 0.0 and entries past 256 are dropped.
void BlokF64(Bytes& bajty, const std::vector<double>& mapa) {
    for (size_t i = 0; i < kPunktyMapy; ++i) PoleF64(bajty, bajty.size(), i < mapa.size() ? mapa[i] : 0.0);
}

// The double is cut toward zero, then to its low byte: 300.7 gives 300, stored as 44.
void BlokU8(Bytes& bajty, const std::vector<double>& mapa) {
    for (size_t i = 0; i < kPunktyMapy; ++i)
        bajty.push_back(i < mapa.size() ? static_cast<unsigned char>(static_cast<int>(mapa[i])) : 0);
}

}  // namespace

// Example: size 11, offset 11, width 2, value 0x1234 grows the vector to 13 and stores 0x34 then
// 0x12; an offset past the end leaves zero bytes between.
void PoleLE(Bytes& bajty, size_t offset, uint64_t wartosc, int szerokosc) {
    if (bajty.size() < offset + static_cast<size_t>(szerokosc)) bajty.resize(offset + static_cast<size_t>(szerokosc));
    for (int i = 0; i < szerokosc; ++i)
        bajty[offset + static_cast<size_t>(i)] = static_cast<unsigned char>(wartosc >> (8 * i));
}

void PoleF64(Bytes& bajty, size_t offset, double wartosc) {
    // The IEEE 754 bit pattern, written little-endian.
    PoleLE(bajty, offset, std::bit_cast<uint64_t>(wartosc), 8);
}

Bytes GlowaOsc(unsigned char dlugosc, const std::string& znaki, uint16_t wersja) {
    // 1 length byte + 10 characters + 2 version bytes = 13 bytes.
    Bytes bajty{dlugosc};
    for (size_t i = 0; i < 10; ++i) bajty.push_back(i < znaki.size() ? static_cast<unsigned char>(znaki[i]) : 0);
    PoleLE(bajty, bajty.size(), wersja, 2);
    return bajty;
}

Bytes NaglowekZ200Osc(uint16_t wersja, uint16_t drugie, const std::vector<double>& benzyna,
                      const std::vector<double>& gaz) {
    Bytes bajty = GlowaOsc(7, "Z200Osc", wersja);
    // Version 10 gives 13 bytes, 11 and 12 give 15, 13 and later 15 + 4096 = 4111.
    if (wersja == 10) return bajty;
    PoleLE(bajty, bajty.size(), drugie, 2);
    if (wersja >= 13) {
        BlokF64(bajty, benzyna);
        BlokF64(bajty, gaz);
    }
    return bajty;
}

Bytes NaglowekZorvOscV2(uint16_t wersja, uint16_t major, const std::vector<double>& benzyna,
                        const std::vector<double>& gaz) {
    Bytes bajty = GlowaOsc(9, "ZorvOscV2", wersja);
    PoleLE(bajty, bajty.size(), major, 2);
    // Version 2 gives 15 + 4096 = 4111 bytes; any other version 15 + 512 = 527.
    if (wersja == 2) {
        BlokF64(bajty, benzyna);
        BlokF64(bajty, gaz);
    } else {
        BlokU8(bajty, benzyna);
        BlokU8(bajty, gaz);
    }
    return bajty;
}

size_t RozmiarRekorduOsc(RodzinaOsc rodzina, int wersja) {
    static const std::map<int, size_t> z200 = {{10, 19}, {11, 21}, {13, 21}, {14, 21}, {15, 22}};
    static const std::map<int, size_t> v2 = {{2, 64},  {4, 65},   {5, 113},  {6, 146},  {7, 147},  {8, 163},
                                             {9, 173}, {10, 181}, {11, 182}, {12, 183}, {13, 184}, {14, 185}};
    const auto& rozmiary = rodzina == RodzinaOsc::Z200Osc ? z200 : v2;
    const auto it = rozmiary.find(wersja);
    // An unknown version gives 0, so RekordOsc returns an empty vector.
    return it == rozmiary.end() ? 0 : it->second;
}

Bytes RekordOsc(RodzinaOsc rodzina, int wersja) { return Bytes(RozmiarRekorduOsc(rodzina, wersja), 0); }

Bytes IdentyfikacjaRejestratora(int generacja, int minor, int model, int typ, int plytka) {
    // An information-area answer of the whole memory image: 1021 data bytes + 5.
    Bytes bajty = {0xF0, 0x04, 0x02, 0x0C};
    // Each value keeps only its low byte; the four fixed bytes plus this image make 16.
    Bytes obraz(12, 0);
    obraz[0] = static_cast<unsigned char>(generacja);
    obraz[1] = static_cast<unsigned char>(minor);
    obraz[9] = static_cast<unsigned char>(model);
    obraz[10] = static_cast<unsigned char>(typ);
    obraz[11] = static_cast<unsigned char>(plytka);
    bajty.insert(bajty.end(), obraz.begin(), obraz.end());
    return bajty;
}

Bytes PlikRejestratora(const Bytes& identyfikacja, const std::vector<Bytes>& ramki, unsigned char major,
                       unsigned char minor) {
    // 17 marker characters without terminator, then major, minor and bytes 1 to 6, so the
    // identification starts at offset 25; frames follow back to back.
    const std::string znacznik = "Plik rejestratora";
    Bytes bajty(znacznik.begin(), znacznik.end());
    bajty.push_back(major);
    bajty.push_back(minor);
    for (unsigned char b = 1; b <= 6; ++b) bajty.push_back(b);
    bajty.insert(bajty.end(), identyfikacja.begin(), identyfikacja.end());
    for (const Bytes& ramka : ramki) bajty.insert(bajty.end(), ramka.begin(), ramka.end());
    return bajty;
}

Bytes RamkaDanychBiezacych(SimulatedControllerV2& sterownik) {
    // Output pending from earlier steps is dropped first, so only the answer to this request comes
    // back.
    sterownik.TakeOutput();
    sterownik.Receive(Hex("F0 01 01 F2"));
    return sterownik.TakeOutput();
}

}  // namespace testsupport
