/*
 * Builds a generation-2 request from a packet row's table entries, without a packet object.
 * TCelBajtowV2 is the target that the element walk feeds. It appends whole bytes directly and
 * packs single bits, most significant first, into bytes read from the images. DanePakietuV2 starts
 * the payload with address and command and appends the row's elements. ZapytaniePakietuV2 then
 * frames the payload, which adds the checksum.
 */
#include "generations/v2/ZapytaniaPakietowV2.h"

#include "generations/v2/ElementyPakietuV2.h"

#include "core/ZorvBlad.h"

namespace {

// The bytes of the elements from the images: bits most significant first, eight to a byte.
class TCelBajtowV2 : public ICelElementowV2 {
public:
    // Appends to the caller's vector, so the address and command already in it count toward
    // Rozmiar.
    TCelBajtowV2(std::vector<uint8_t>& dane, const IZrodloObrazowV2& obrazy) : dane_(dane), obrazy_(obrazy) {}

    void Bajt(uint8_t wartosc) override { dane_.push_back(wartosc); }
    void Bit(bool wartosc) override {
        // Each new bit shifts in from the right. For example, the bits 1,0,1,0,0,0,0,1 pack into
        // 0xA1.
        akumulator_ = static_cast<uint8_t>((akumulator_ << 1) | (wartosc ? 1 : 0));
        // A byte is pushed only once eight bits have gathered. Fewer than eight stay held in the
        // accumulator and produce no byte.
        if (++bity_ < 8) return;
        dane_.push_back(akumulator_);
        akumulator_ = 0;
        bity_ = 0;
    }
    void BajtObrazu(ObiektV2 obiekt, int numer, int indeks) override { Bajt(obrazy_.Bajt(obiekt, numer, indeks)); }
    void BitObrazu(int numer, int indeks) override { Bit(obrazy_.Bit(numer, indeks)); }
    // Copies image bytes 0 to ile−1 in order. An ile of 0 or less copies nothing.
    void CalyObraz(ObiektV2 obiekt, int numer, int ile) override {
        for (int i = 0; i < ile; ++i) Bajt(obrazy_.Bajt(obiekt, numer, i));
    }
    // Counts bytes already emitted, which is what padding measures against.
    int Rozmiar() const override { return static_cast<int>(dane_.size()); }

private:
    std::vector<uint8_t>& dane_;
    const IZrodloObrazowV2& obrazy_;
    uint8_t akumulator_ = 0;
    int bity_ = 0;
};

}  // namespace

// The header an answer to this row must carry: address, command and the row's answer data length.
std::array<uint8_t, 4> OczekiwanyNaglowekV2(const WierszPakietuV2& wiersz, uint8_t adres) {
    return NaglowekOdpowiedziV2(adres, wiersz.komenda, wiersz.dlugoscDanychOdpowiedzi);
}

void DopiszElementyV2(std::vector<uint8_t>& dane, std::span<const ElementPakietuV2> elementy,
                      const IZrodloObrazowV2& obrazy) {
    TCelBajtowV2 cel(dane, obrazy);
    PrzejdzElementyV2(elementy, cel);
}

std::vector<uint8_t> DanePakietuV2(const WierszPakietuV2& wiersz, const IZrodloObrazowV2& obrazy,
                                   uint8_t adres) {
    // The payload always starts with the address and the command; the element bytes follow.
    std::vector<uint8_t> dane = {adres, wiersz.komenda};
    DopiszElementyV2(dane, ElementyPakietu(wiersz.pakiet), obrazy);
    return dane;
}

std::vector<uint8_t> ZapytaniePakietuV2(const WierszPakietuV2& wiersz,
                                        const IZrodloObrazowV2& obrazy, uint8_t adres) {
    // The framing step adds the checksum to the built payload.
    return RamkaZapytaniaV2(DanePakietuV2(wiersz, obrazy, adres));
}
