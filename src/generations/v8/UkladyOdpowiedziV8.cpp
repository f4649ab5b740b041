/*
 * Response layouts of a generation-8 controller. The settings layout keeps generation 7's new rows
 * below byte 1054 and appends kOdNowa from there. The full settings layout is generation 6's
 * layout followed by those rows. The live-frame extras and the configuration flags are plain
 * constexpr tables. The two built layouts are made once, on first call, into function-local static
 * vectors, and the returned spans point into those vectors.
 */
#include "generations/v8/UkladyOdpowiedziV8.h"

#include <vector>

#include "generations/v6/UkladyOdpowiedziV6.h"
#include "generations/v7/UkladyOdpowiedziV7.h"

namespace {

// Short names so each field row fits on one line.
constexpr SekcjaV2 Ust = SekcjaV2::PoczatekUstawien;
constexpr SekcjaV2 Bez = SekcjaV2::Brak;
constexpr ObiektV2 Par = ObiektV2::Parametr;
constexpr UwagaPolaV2 Brak = UwagaPolaV2::Brak;
// Generation 7's settings rows up to here stay; from here on the block is generation 8's.
constexpr int kPoczatekNowegoUkladu = 1054;

// A run of ile bytes starting at poz and decoded into parameter numer from element indeks. Runs
// follow one another: B(Ust, 1066, 1380, 0, 12) fills 1066 to 1077, so 1381 starts at 1078, then
// 1090 + 126 brings 1217 to 1216, 1216 + 10 brings 194 to 1226, and the flags byte 1227 ends the
// 1228-byte block.
constexpr PoleOdpowiedziV2 B(SekcjaV2 s, int poz, int numer, int indeks = 0, int ile = 1) {
    return {s, poz, PoleV2::Bajty, Par, numer, indeks, ile, 0, Brak};
}
// A single bit picked by maska. Several rows share one byte with different masks; for example,
// byte 1054 carries eight settings, 0x01 through 0x80.
constexpr PoleOdpowiedziV2 F(SekcjaV2 s, int poz, int numer, uint8_t maska) {
    return {s, poz, PoleV2::Bit, Par, numer, 0, 1, maska, Brak};
}

// clang-format off
constexpr PoleOdpowiedziV2 kOdNowa[] = {
    F(Ust, 1054, 1232, 0x01),     // Par_Mapa_Adaptacja3dWlaczona
    F(Ust, 1054, 1326, 0x02),     // Par_Silnik_SilnikWankla
    F(Ust, 1054, 1333, 0x04),     // Par_Silnik_ImpulsyZWalkaRozrzadu
    F(Ust, 1054, 1336, 0x08),     // Par_OBD_OdwrotnaKorekcjaOBD
    F(Ust, 1054, 1357, 0x10),     // Par_OBD_AdaptationOBDInOpenLoop
    F(Ust, 1054, 813, 0x20),      // Par_QIV2_AsystentAdaptacji_Wlaczony
    F(Ust, 1054, 815, 0x40),      // Par_QIV2_LEDAsystentaAdaptacji_Off
    F(Ust, 1054, 1405, 0x80),     // Par_Sterownik_MapaOBDInSharedMem
    B(Ust, 1055, 823),            // Par_QIV2_ProgNapieciowySondyLambda
    B(Ust, 1056, 1320),           // Par_Reduktor_CisnienieOprozniania, 0 off
    B(Ust, 1057, 1324),           // Par_OBD_ProgRpmWlaczeniaAdaptacjiOBD
    B(Ust, 1058, 1328),           // Par_Sterownik_MinOdchylkaDoWlaczeniaAdaptacji3d
    B(Ust, 1059, 1330),           // Par_Reduktor_IntensywnoscOprozniania
    B(Ust, 1060, 1334),           // Par_Silnik_IloscImpulsowZWalkaNaObrot
    B(Ust, 1061, 1402),           // Par_Sterownik_MinTempRed4HotStart
    B(Ust, 1062, 2200),           // Par_Sterownik_GasInjTimeLimit, 0 off
    B(Ust, 1063, 2201),           // Par_Sterownik_TempRed4GasInjTimeLimit, 0x7D off
    B(Ust, 1064, 2202),           // Par_Sterownik_Rpm4GasInjTimeLimit
    B(Ust, 1065, 1355),           // Par_Sterownik_MaxNofStartsInAwaria, 0 off
    B(Ust, 1066, 1380, 0, 12),    // Par_Sterownik_MinCisKolMapa
    B(Ust, 1078, 1381, 0, 12),    // Par_Sterownik_MaxCisKolMapa
    B(Ust, 1090, 1216, 0, 126),   // Par_MapaKorekcjiOdCisnienia
    B(Ust, 1216, 1217, 0, 10),    // Par_MapaKorekcjiOdCisnienia_PunktyZaczepienia
    B(Ust, 1226, 194),            // Par_Kalibracja_CisnienieWKolektorze
    F(Ust, 1227, 825, 0x01),      // Par_QIV2_AutoStop
    F(Ust, 1227, 1400, 0x02),     // Par_Sterownik_HotStart
    F(Ust, 1227, 2120, 0x04),     // Par_OBD_RedukcjaKorekcji
    F(Ust, 1227, 831, 0x08),      // Par_QIV2_MapaBenzynowaInvalid
    F(Ust, 1227, 2205, 0x10),     // Par_ZaworLPG_WylZaworGdyBenzCicha
};

// Positions here count from the start of the live frame. Row 1513's bit is cleared when the error
// is present, which matches the inverted setting in its parameter row.
constexpr PoleOdpowiedziV2 kDaneBiezace[] = {
    F(Bez, 2, 821, 0x10),         // Par_QIV2_PracujeWTrybieOpenLoop
    F(Bez, 3, 827, 0x08),         // Par_QIV2_OczekiwanieNaRozgrzanieSilnika
    F(Bez, 3, 1385, 0x80),        // Par_Sterownik_PamiecEEandSramInSync
    F(Bez, 47, 1513, 0x10),       // Par_Bledy_BladCzujnikaCisnieniaGazu, a clear bit is the error
};

// These are the same five parameters and masks as settings byte 1227, so the read of command 122
// and a full settings read set them alike.
constexpr PoleOdpowiedziV2 kFlagiKonfiguracji[] = {
    F(Bez, 0, 825, 0x01),         // Par_QIV2_AutoStop
    F(Bez, 0, 1400, 0x02),        // Par_Sterownik_HotStart
    F(Bez, 0, 2120, 0x04),        // Par_OBD_RedukcjaKorekcji
    F(Bez, 0, 831, 0x08),         // Par_QIV2_MapaBenzynowaInvalid
    F(Bez, 0, 2205, 0x10),        // Par_ZaworLPG_WylZaworGdyBenzCicha
};
// clang-format on

}  // namespace

// Generation 7's rows at positions from 1054 on are dropped, because kOdNowa lays those bytes out
// again. The vector is built on the first call only.
std::span<const PoleOdpowiedziV2> NoweUstawieniaV8() {
    static const std::vector<PoleOdpowiedziV2> uklad = [] {
        std::vector<PoleOdpowiedziV2> u;
        for (const PoleOdpowiedziV2& p : NoweUstawieniaV7())
            if (p.pozycja < kPoczatekNowegoUkladu) u.push_back(p);
        u.insert(u.end(), std::begin(kOdNowa), std::end(kOdNowa));
        return u;
    }();
    return uklad;
}

// Generation 7's layout is not used directly here, since NoweUstawieniaV8 already holds its rows
// below 1054.
std::span<const PoleOdpowiedziV2> UkladUstawienV8() {
    static const std::vector<PoleOdpowiedziV2> uklad = [] {
        std::vector<PoleOdpowiedziV2> u(UkladUstawienV6().begin(), UkladUstawienV6().end());
        u.insert(u.end(), NoweUstawieniaV8().begin(), NoweUstawieniaV8().end());
        return u;
    }();
    return uklad;
}

// Both return spans over constexpr arrays with static storage.
std::span<const PoleOdpowiedziV2> UkladDanychBiezacychV8() { return kDaneBiezace; }
std::span<const PoleOdpowiedziV2> UkladFlagKonfiguracjiV8() { return kFlagiKonfiguracji; }
