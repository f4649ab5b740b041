#pragma once
// Oscilloscope (.osc) and recorder files synthesized byte by byte, for readers, playback and
// benchmarks. They follow the file layouts independently of the program's own tables, so a
// slip in either shows.
//     Bytes plik = NaglowekZorvOscV2(14, 11);
//     Bytes rekord = RekordOsc(RodzinaOsc::ZorvOscV2, 14);
//     PoleLE(rekord, 1, 2500, 2);  // engine speed
//     plik.insert(plik.end(), rekord.begin(), rekord.end());

#include <cstdint>
#include <string>
#include <vector>

#include "support/Hex.h"

namespace testsupport {

class SimulatedControllerV2;

enum class RodzinaOsc { Z200Osc, ZorvOscV2 };

// Writes a little-endian integer of `szerokosc` bytes (its low bytes) at the offset, growing
// the bytes when needed.
void PoleLE(Bytes& bajty, size_t offset, uint64_t wartosc, int szerokosc);
void PoleF64(Bytes& bajty, size_t offset, double wartosc);

// The common head: the length byte as given, the characters cut or zero-padded to ten bytes,
// the version.
Bytes GlowaOsc(unsigned char dlugosc, const std::string& znaki, uint16_t wersja);
// A whole "Z200Osc" header: version 10 has no second field, 13 to 15 carry both map blocks
// as float64 (missing entries 0).
Bytes NaglowekZ200Osc(uint16_t wersja, uint16_t drugie = 0, const std::vector<double>& benzyna = {},
                      const std::vector<double>& gaz = {});
// A whole "ZorvOscV2" header: version 2 with float64 map blocks, 4 and later with uint8 ones
// (each element cut to its low byte). Versions without a layout get the uint8 form.
Bytes NaglowekZorvOscV2(uint16_t wersja, uint16_t major, const std::vector<double>& benzyna = {},
                        const std::vector<double>& gaz = {});
// Record sizes of the versions that have a layout; 0 for the others.
size_t RozmiarRekorduOsc(RodzinaOsc rodzina, int wersja);
// One record of zeros.
Bytes RekordOsc(RodzinaOsc rodzina, int wersja);

// The 16 identification bytes a recorder file stores: the header of the controller's
// information-area answer and the first twelve bytes of its memory (firmware version at 0
// and 1, model, type and board at 9, 10 and 11).
Bytes IdentyfikacjaRejestratora(int generacja, int minor, int model = 6, int typ = 1, int plytka = 10);
// A recorder file: marker, version, six free bytes, the identification, the frames.
Bytes PlikRejestratora(const Bytes& identyfikacja, const std::vector<Bytes>& ramki, unsigned char major = 1,
                       unsigned char minor = 0);
// The live-data answer frame the simulated controller sends right now.
Bytes RamkaDanychBiezacych(SimulatedControllerV2& sterownik);

}  // namespace testsupport
