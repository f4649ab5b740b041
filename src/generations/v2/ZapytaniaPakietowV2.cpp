#include "generations/v2/ZapytaniaPakietowV2.h"

#include <string>

#include "core/ZorvBlad.h"

namespace {
const char* const kBityNiePelne = "Error! DopiszElementyV2(): bits not in whole bytes";
}  // namespace

std::array<uint8_t, 4> OczekiwanyNaglowekV2(const WierszPakietuV2& wiersz, uint8_t adres) {
    return NaglowekOdpowiedziV2(adres, wiersz.komenda, wiersz.dlugoscDanychOdpowiedzi);
}

void DopiszElementyV2(std::vector<uint8_t>& dane, std::span<const ElementPakietuV2> elementy,
                      const IZrodloObrazowV2& obrazy) {
    uint8_t akumulator = 0;
    int bity = 0;
    // A byte may not start inside a run of bits: the packet would count the run as a byte
    // but never write it, and every later byte would land one place early.
    auto bajt = [&](uint8_t b) {
        if (bity != 0) throw EZorvBlad(kBityNiePelne);
        dane.push_back(b);
    };
    auto bit = [&](bool b) {
        akumulator = static_cast<uint8_t>((akumulator << 1) | (b ? 1 : 0));
        if (++bity == 8) {
            dane.push_back(akumulator);
            akumulator = 0;
            bity = 0;
        }
    };
    for (const ElementPakietuV2& e : elementy) {
        switch (e.rodzaj) {
        case ElementV2::Bajt: bajt(e.wartosc); break;
        case ElementV2::Bit: bit(e.wartosc != 0); break;
        case ElementV2::BajtParametru: bajt(obrazy.Bajt(e.obiekt, e.numer, e.indeks)); break;
        case ElementV2::BitParametru: bit(obrazy.Bit(e.numer, e.indeks)); break;
        case ElementV2::WszystkieBajty:
            for (int i = 0; i < e.ile; ++i) bajt(obrazy.Bajt(e.obiekt, e.numer, i));
            break;
        case ElementV2::Dopelnienie:
            while (static_cast<int>(dane.size()) < e.ile) bajt(0x00);
            break;
        }
    }
    if (bity != 0) throw EZorvBlad(kBityNiePelne);
}

std::vector<uint8_t> DanePakietuV2(const WierszPakietuV2& wiersz, const IZrodloObrazowV2& obrazy,
                                   uint8_t adres) {
    std::vector<uint8_t> dane = {adres, wiersz.komenda};
    DopiszElementyV2(dane, ElementyPakietu(wiersz.pakiet), obrazy);
    return dane;
}

std::vector<uint8_t> ZapytaniePakietuV2(const WierszPakietuV2& wiersz,
                                        const IZrodloObrazowV2& obrazy, uint8_t adres) {
    return RamkaZapytaniaV2(DanePakietuV2(wiersz, obrazy, adres));
}
