#pragma once
// An answer frame of a packet's command carrying the data, handed to the packet as the link
// would hand it over.

#include "link/RamkaV2.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "support/Hex.h"

namespace testsupport {

inline void Odpowiedz(TVZTransmissionCombinedPacket_v2* p, unsigned char komenda, const Bytes& dane) {
    const auto naglowek = NaglowekOdpowiedziV2(0xF0, komenda, static_cast<int>(dane.size()));
    Bytes odpowiedz(naglowek.begin(), naglowek.end());
    odpowiedz.insert(odpowiedz.end(), dane.begin(), dane.end());
    odpowiedz.push_back(SumaKontrolnaV2(odpowiedz));
    p->SetAnswer(odpowiedz);
}

}  // namespace testsupport
