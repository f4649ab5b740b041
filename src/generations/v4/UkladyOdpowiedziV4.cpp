/*
 * Builds generation 4's answer layouts from generation 2's. Information-area rows before the error
 * list pass through unchanged. The settings rows are generation 2's with byte 8 swapped for an
 * eight-bit sensor type and three flags put ahead of byte 291's rows, with the new bytes appended.
 * The two derived layouts are built once, on first call, into function-local statics, while the
 * live-frame layouts are fixed arrays.
 */
#include "generations/v4/UkladyOdpowiedziV4.h"

#include <algorithm>
#include <vector>

namespace {

constexpr SekcjaV2 Ust = SekcjaV2::PoczatekUstawien;
constexpr SekcjaV2 Bez = SekcjaV2::Brak;

// A row of bytes: ile bytes from position poz go into parameter numer's image from byte indeks on.
// 705's 256 bytes from 684 end at 939, so 710 sits at 940, and 706's 61 bytes from 942 end at
// 1002.
constexpr PoleOdpowiedziV2 B(SekcjaV2 s, int poz, int numer, int indeks = 0, int ile = 1) {
    return {s, poz, PoleV2::Bajty, ObiektV2::Parametr, numer, indeks, ile, 0, UwagaPolaV2::Brak};
}
// A row of one bit: the bit under maska at position poz goes to bit `bit` of parameter numer's
// image, so 0x80 of settings byte 8 becomes bit 7 of 160.
constexpr PoleOdpowiedziV2 F(SekcjaV2 s, int poz, int numer, int bit, uint8_t maska) {
    return {s, poz, PoleV2::Bit, ObiektV2::Parametr, numer, bit, 1, maska, UwagaPolaV2::Brak};
}

// Settings byte 8: generation 4 reads all eight bits of the level-sensor type.
// clang-format off
constexpr PoleOdpowiedziV2 kBajt8[] = {
    F(Ust, 8, 160, 7, 0x80), F(Ust, 8, 160, 6, 0x40), F(Ust, 8, 160, 5, 0x20), F(Ust, 8, 160, 4, 0x10),
    F(Ust, 8, 160, 3, 0x08), F(Ust, 8, 160, 2, 0x04), F(Ust, 8, 160, 1, 0x02), F(Ust, 8, 160, 0, 0x01),
};
// Settings byte 291: three flags above generation 2's four; bit 7 stays unused.
constexpr PoleOdpowiedziV2 kBajt291[] = {
    F(Ust, 291, 725, 0, 0x40),  // Par_MapaKorekcjaOdTempRedWlaczona
    F(Ust, 291, 720, 0, 0x20),  // Par_Sterownik_StanAdaptacji_Wlaczony
    F(Ust, 291, 715, 0, 0x10),  // Par_StanFiltruObrotow_Wlaczony
};
// Settings bytes 682 to 1006, new in generation 4.
constexpr PoleOdpowiedziV2 kNoweUstawienia[] = {
    B(Ust, 682, 700),           // Par_ProgObcinaniaDotryskow
    B(Ust, 683, 701),           // Par_ZubozeniePoRozruchu
    B(Ust, 684, 705, 0, 256),   // Par_TabAdrMapyKorekcjiWtr
    B(Ust, 940, 710),           // Par_MaxObciazenieNaGazie
    B(Ust, 941, 702),           // Par_ZubozeniePrzyPolsekwencji
    B(Ust, 942, 706, 0, 61),    // Par_TabAdrMapyKorekcjiObr
    B(Ust, 1003, 723),          // Par_ZubozenieOdNaglegoSpadkuMocy
    F(Ust, 1004, 2018, 0, 0x80), F(Ust, 1004, 2017, 0, 0x40), F(Ust, 1004, 2016, 0, 0x20), F(Ust, 1004, 2015, 0, 0x10),
    F(Ust, 1004, 2014, 0, 0x08), F(Ust, 1004, 2013, 0, 0x04), F(Ust, 1004, 2012, 0, 0x02), F(Ust, 1004, 2011, 0, 0x01),
    B(Ust, 1005, 721, 0),       // Par_CzasTrwaniaZubozeniaOdNaglegoSpadkuMocy, low byte
    B(Ust, 1006, 721, 1),       //   high byte
};

constexpr PoleOdpowiedziV2 kDaneBiezace[] = {
    B(Bez, 68, 719),            // Par_Silnik_WskaznikObciazeniaSilnika
    F(Bez, 69, 684, 0, 0x20),   // Par_OBD_WymaganaAktualizacjaFirmwareAdaptera
    F(Bez, 69, 683, 0, 0x10),   // Par_OBD_wTrakcieLaczenia
    F(Bez, 69, 682, 0, 0x08),   // Par_OBD_BrakMozliwosciPolaczenia
    F(Bez, 69, 681, 0, 0x02),   // Par_OBD_NowaRamka
    F(Bez, 69, 680, 0, 0x01),   // Par_OBD_Aktywne
    B(Bez, 77, 800),            // Par_Sterownik_SFTB1
    B(Bez, 78, 801),            // Par_Sterownik_LFTB1
    B(Bez, 79, 803),            // Par_Sterownik_SFTB2
    B(Bez, 80, 804),            // Par_Sterownik_LFTB2
};

// Byte 70 splits into the lamp (0x80) and a seven-bit count, 0 to 127. Speed comes low byte first,
// so 0x10 at 75 and 0x27 at 76 make raw 10000, which reads 2500 at step 0.25.
constexpr PoleOdpowiedziV2 kDaneOBD[] = {
    F(Bez, 70, 650, 0, 0x80),   // Par_OBD_NTC_MILStatus
    F(Bez, 70, 651, 6, 0x40), F(Bez, 70, 651, 5, 0x20), F(Bez, 70, 651, 4, 0x10), F(Bez, 70, 651, 3, 0x08),
    F(Bez, 70, 651, 2, 0x04), F(Bez, 70, 651, 1, 0x02), F(Bez, 70, 651, 0, 0x01),  // Par_OBD_NTC_IloscBledow
    B(Bez, 71, 653),            // Par_OBD_SFTB1
    B(Bez, 72, 654),            // Par_OBD_LFTB1
    B(Bez, 73, 660),            // Par_OBD_SFTB2
    B(Bez, 74, 661),            // Par_OBD_LFTB2
    B(Bez, 75, 655, 0),         // Par_OBD_Obroty, low byte
    B(Bez, 76, 655, 1),         //   high byte
};
// clang-format on

bool PrzedListaBledow(const PoleOdpowiedziV2& p) {
    return p.sekcja != SekcjaV2::PoczatekListyBledow && p.sekcja != SekcjaV2::PoczatekUstawien;
}

std::vector<PoleOdpowiedziV2> ZbudujUstawienia() {
    std::vector<PoleOdpowiedziV2> uklad;
    for (const PoleOdpowiedziV2& p : UkladObrazuPamieciV2()) {
        if (p.sekcja != Ust) continue;
        // Every generation-2 row of byte 8 is dropped. The first one inserts the eight new rows,
        // after which back() is at byte 8 and the rest insert nothing, so generation 2's byte-8
        // rows must be consecutive.
        if (p.pozycja == 8) {
            // Generation 2's rows of byte 8, replaced once by generation 4's.
            if (uklad.empty() || uklad.back().pozycja != 8) uklad.insert(uklad.end(), std::begin(kBajt8), std::end(kBajt8));
            continue;
        }
        // Unlike byte 8, generation 2's rows of byte 291 stay; the three new flags go once, in
        // front of the first of them.
        if (p.pozycja == 291 && (uklad.empty() || uklad.back().pozycja != 291))
            uklad.insert(uklad.end(), std::begin(kBajt291), std::end(kBajt291));
        uklad.push_back(p);
    }
    uklad.insert(uklad.end(), std::begin(kNoweUstawienia), std::end(kNoweUstawienia));
    return uklad;
}

}  // namespace

std::span<const PoleOdpowiedziV2> UkladPrzedListaBledowV4() {
    static const std::vector<PoleOdpowiedziV2> uklad = [] {
        std::vector<PoleOdpowiedziV2> u;
        for (const PoleOdpowiedziV2& p : UkladObrazuPamieciV2())
            if (PrzedListaBledow(p)) u.push_back(p);
        return u;
    }();
    return uklad;
}

std::span<const PoleOdpowiedziV2> UkladUstawienV4() {
    static const std::vector<PoleOdpowiedziV2> uklad = ZbudujUstawienia();
    return uklad;
}

std::span<const PoleOdpowiedziV2> UkladDanychBiezacychV4() { return kDaneBiezace; }
std::span<const PoleOdpowiedziV2> UkladDanychOBDV4() { return kDaneOBD; }

// The int product cannot overflow: at most 256 × 255 = 65280. For example, 140 and 128 give 140,
// while 200 and 200 give 312, held to 255; the inverse form with S = 140 and L = 128 gives 116.
uint8_t KorekcjaWypadkowa(uint8_t krotkoterminowa, uint8_t dlugoterminowa, bool odwrotna) {
    const int krotka = odwrotna ? 256 - krotkoterminowa : krotkoterminowa;
    return static_cast<uint8_t>(std::min(krotka * dlugoterminowa / 128, 255));
}
