/*
 * Builds generation 7's answer layouts as tables of PoleOdpowiedziV2 rows: the settings rows it
 * adds past generation 6, its live-frame rows outside the 3D block, and its OBD rows.
 * UkladUstawienV7 joins generation 6's settings rows with the new ones. UkladDanychBiezacychV7
 * keeps generation 2's live rows that lie before PozycjaBloku3DV7 and adds generation 7's own.
 * Both joined tables are built once, on the first call, into function-local statics, so the spans
 * they return stay valid for the rest of the program.
 */
#include "generations/v7/UkladyOdpowiedziV7.h"

#include <vector>

#include "generations/v6/UkladyOdpowiedziV6.h"

namespace {

// Short aliases that keep each table row on one line. Ust rows give their positions counted from
// the start of the settings, so 1011 is settings byte 1011. Bez rows carry no section.
constexpr SekcjaV2 Ust = SekcjaV2::PoczatekUstawien;
constexpr SekcjaV2 Bez = SekcjaV2::Brak;
constexpr ObiektV2 Par = ObiektV2::Parametr;
constexpr UwagaPolaV2 Brak = UwagaPolaV2::Brak;

// A byte row: `ile` answer bytes from `poz` on go into image bytes `indeks` onwards of parameter
// `numer`. The settings rows chain on that count: 1011 + 43 = 1054, and 1066 + 12 = 1078, 1078 +
// 12 = 1090, which is RozmiarUstawienV7.
constexpr PoleOdpowiedziV2 B(SekcjaV2 s, int poz, int numer, int indeks = 0, int ile = 1) {
    return {s, poz, PoleV2::Bajty, Par, numer, indeks, ile, 0, Brak};
}
// A one-bit row: bit `bit` of parameter `numer` is taken from answer byte `poz` under `maska`.
// Flags that share a byte, such as the seven in settings byte 1054, each need their own mask.
constexpr PoleOdpowiedziV2 F(SekcjaV2 s, int poz, int numer, int bit, uint8_t maska) {
    return {s, poz, PoleV2::Bit, Par, numer, bit, 1, maska, Brak};
}

// clang-format off
constexpr PoleOdpowiedziV2 kNoweUstawienia[] = {
    B(Ust, 1011, 1230, 0, 43),    // Par_Mapa_BlokadyAutoAdaptacji, bit 8k + j in mask 1 << j of byte k
    F(Ust, 1054, 1232, 0, 0x01),  // Par_Mapa_Adaptacja3dWlaczona
    F(Ust, 1054, 1326, 0, 0x02),  // Par_Silnik_SilnikWankla
    F(Ust, 1054, 1333, 0, 0x04),  // Par_Silnik_ImpulsyZWalkaRozrzadu
    F(Ust, 1054, 1336, 0, 0x08),  // Par_OBD_OdwrotnaKorekcjaOBD
    F(Ust, 1054, 1357, 0, 0x10),  // Par_OBD_AdaptationOBDInOpenLoop
    F(Ust, 1054, 813, 0, 0x20),   // Par_QIV2_AsystentAdaptacji_Wlaczony
    F(Ust, 1054, 815, 0, 0x40),   // Par_QIV2_LEDAsystentaAdaptacji_Off
    B(Ust, 1055, 1322),           // Par_UnUsed00
    B(Ust, 1056, 1320),           // Par_Reduktor_CisnienieOprozniania, 0 off
    B(Ust, 1057, 1324),           // Par_OBD_ProgRpmWlaczeniaAdaptacjiOBD
    B(Ust, 1058, 1328),           // Par_Sterownik_MinOdchylkaDoWlaczeniaAdaptacji3d
    B(Ust, 1059, 1330),           // Par_Reduktor_IntensywnoscOprozniania
    B(Ust, 1060, 1334),           // Par_Silnik_IloscImpulsowZWalkaNaObrot
    B(Ust, 1061, 1350), B(Ust, 1062, 1351), B(Ust, 1063, 1352), B(Ust, 1064, 1353),  // Par_UnUsed01_0 .. 3
    B(Ust, 1065, 1355),           // Par_Sterownik_MaxNofStartsInAwaria, 0 off
    B(Ust, 1066, 1380, 0, 12),    // Par_Sterownik_MinCisKolMapa
    B(Ust, 1078, 1381, 0, 12),    // Par_Sterownik_MaxCisKolMapa
};

// Bytes 2 and 3 lie before the 3D block. The other rows (66, 67, 75 to 79) follow it, so the
// block's bytes 56 to 65 stay out of this table.
constexpr PoleOdpowiedziV2 kDaneBiezace[] = {
    F(Bez, 2, 1512, 0, 0x08),     // Par_Bledy_SamochUruchomionyWTrybieAwaryjnym
    F(Bez, 3, 1340, 0, 0x10),     // Par_Reduktor_TrwaOproznianieCisnieniaGazu
    F(Bez, 3, 811, 0, 0x40),      // Par_QIV2_WymuszonaPracaNaBenzynie
    B(Bez, 66, 719),              // Par_Silnik_WskaznikObciazeniaSilnika
    F(Bez, 67, 687, 0, 0x80),     // Par_OBD_BrakInfoOPetli
    F(Bez, 67, 686, 0, 0x40),     // Par_OBD_PetlaOtwarta
    F(Bez, 67, 684, 0, 0x20),     // Par_OBD_WymaganaAktualizacjaFirmwareAdaptera
    F(Bez, 67, 683, 0, 0x10),     // Par_OBD_wTrakcieLaczenia
    F(Bez, 67, 682, 0, 0x08),     // Par_OBD_BrakMozliwosciPolaczenia
    F(Bez, 67, 681, 0, 0x02),     // Par_OBD_NowaRamka
    F(Bez, 67, 680, 0, 0x01),     // Par_OBD_Aktywne
    B(Bez, 75, 800),              // Par_Sterownik_SFTB1
    B(Bez, 76, 801),              // Par_Sterownik_LFTB1
    B(Bez, 77, 803),              // Par_Sterownik_SFTB2
    B(Bez, 78, 804),              // Par_Sterownik_LFTB2
    B(Bez, 79, 806),              // Par_QIV2_STFT
};

// The code count is set bit by bit from byte 68's low seven bits; its top bit is the MIL status.
// Engine speed is two bytes, low first: 73 = 0x20 and 74 = 0x03 become image bytes 0x20, 0x03.
constexpr PoleOdpowiedziV2 kDaneOBD[] = {
    F(Bez, 68, 650, 0, 0x80),     // Par_OBD_NTC_MILStatus
    F(Bez, 68, 651, 6, 0x40), F(Bez, 68, 651, 5, 0x20), F(Bez, 68, 651, 4, 0x10), F(Bez, 68, 651, 3, 0x08),
    F(Bez, 68, 651, 2, 0x04), F(Bez, 68, 651, 1, 0x02), F(Bez, 68, 651, 0, 0x01),  // Par_OBD_NTC_IloscBledow
    B(Bez, 69, 653),              // Par_OBD_SFTB1
    B(Bez, 70, 654),              // Par_OBD_LFTB1
    B(Bez, 71, 660),              // Par_OBD_SFTB2
    B(Bez, 72, 661),              // Par_OBD_LFTB2
    B(Bez, 73, 655, 0),           // Par_OBD_Obroty, low byte
    B(Bez, 74, 655, 1),           //   high byte
};
// clang-format on

}  // namespace

// Generation 6's rows come first and the new ones after, so the result covers settings bytes 0 to
// 1089.
std::span<const PoleOdpowiedziV2> UkladUstawienV7() {
    static const std::vector<PoleOdpowiedziV2> uklad = [] {
        std::vector<PoleOdpowiedziV2> u(UkladUstawienV6().begin(), UkladUstawienV6().end());
        u.insert(u.end(), std::begin(kNoweUstawienia), std::end(kNoweUstawienia));
        return u;
    }();
    return uklad;
}

// Only the added rows. DekodujOdpowiedz in TZorv_v7 decodes these after generation 6's decoding
// has run.
std::span<const PoleOdpowiedziV2> NoweUstawieniaV7() { return kNoweUstawienia; }

std::span<const PoleOdpowiedziV2> UkladDanychBiezacychV7() {
    // Generation 2's rows up to the 3D block; from there the frame is generation 7's own.
    static const std::vector<PoleOdpowiedziV2> uklad = [] {
        // Generation 2's rows at position 56 or later are dropped, because generation 7 uses those
        // bytes for the 3D block and its own rows.
        std::vector<PoleOdpowiedziV2> u;
        for (const PoleOdpowiedziV2& p : UkladDanychBiezacychV2())
            if (p.pozycja < PozycjaBloku3DV7) u.push_back(p);
        u.insert(u.end(), std::begin(kDaneBiezace), std::end(kDaneBiezace));
        return u;
    }();
    return uklad;
}

// Returned as it stands. TZorv_v7 decodes these rows only while bit 0 of parameter 680 is set.
std::span<const PoleOdpowiedziV2> UkladDanychOBDV7() { return kDaneOBD; }
