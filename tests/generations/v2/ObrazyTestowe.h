/*
 * One object plays both sides of the image interfaces. Request builders read through Bajt and Bit,
 * decoders write through UstawBajt and UstawBitZFlag, and tests preset contents with
 * UstawParametr, UstawBit or the maps directly. Bits are keyed by parameter number alone, with no
 * object kind.
 */
#pragma once
// Parameter images as plain maps: what a request reads and what a decoder writes. Absent
// bytes and bits read as 0.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "generations/v2/ObrazyParametrowV2.h"
#include "support/Hex.h"

class ObrazyTestowe : public IZrodloObrazowV2, public ICelObrazowV2 {
public:
    using KluczBajtu = std::tuple<ObiektV2, int, int>;  // object, number, byte index
    using KluczBitu = std::pair<int, int>;              // number, bit index

    std::map<KluczBajtu, uint8_t> bajty;
    std::map<KluczBitu, bool> bity;
    // Counts every Bajt and Bit call, even on const objects, so a test can show that a request
    // read no image.
    mutable int odczyty = 0;

    void UstawParametr(int numer, int indeks, uint8_t wartosc) {
        // Presets parameter bytes only; counter bytes go into bajty directly.
        bajty[{ObiektV2::Parametr, numer, indeks}] = wartosc;
    }
    void UstawBit(int numer, int indeks, bool wartosc) { bity[{numer, indeks}] = wartosc; }

    uint8_t Bajt(ObiektV2 obiekt, int numer, int indeks) const override {
        ++odczyty;
        auto it = bajty.find({obiekt, numer, indeks});
        return it == bajty.end() ? 0 : it->second;
    }
    bool Bit(int numer, int indeks) const override {
        ++odczyty;
        auto it = bity.find({numer, indeks});
        return it != bity.end() && it->second;
    }
    void UstawBajt(ObiektV2 obiekt, int numer, int indeks, uint8_t bajt) override {
        bajty[{obiekt, numer, indeks}] = bajt;
    }
    // The bit is true when any masked bit of the byte is set, e.g. byte 0x05 with mask 0x04 gives
    // true.
    void UstawBitZFlag(int numer, int indeks, uint8_t bajt, uint8_t maska) override {
        bity[{numer, indeks}] = (bajt & maska) != 0;
    }
};

// Spells a four-byte expected answer header in the same hex form used for requests.
inline std::string NaglowekHex(const std::array<uint8_t, 4>& naglowek) {
    return testsupport::ToHex(naglowek.data(), naglowek.size());
}
