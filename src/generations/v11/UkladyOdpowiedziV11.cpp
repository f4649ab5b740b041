#include "generations/v11/UkladyOdpowiedziV11.h"

namespace {

constexpr SekcjaV2 Ust = SekcjaV2::PoczatekUstawien;
constexpr ObiektV2 Par = ObiektV2::Parametr;
constexpr UwagaPolaV2 Brak = UwagaPolaV2::Brak;

// `ile` image bytes of the parameter from its byte `indeks` on, at image byte `poz`.
constexpr PoleOdpowiedziV2 B(int poz, int numer, int indeks = 0, int ile = 1) {
    return {Ust, poz, PoleV2::Bajty, Par, numer, indeks, ile, 0, Brak};
}
// The parameter's bit `bit` in the image byte's bit of `maska`.
constexpr PoleOdpowiedziV2 F(int poz, int numer, uint8_t maska, int bit = 0) {
    return {Ust, poz, PoleV2::Bit, Par, numer, bit, 1, maska, Brak};
}
// Four one-byte parameters from `numer` on, in number order.
#define KOLEJNE4(poz, numer) B(poz, numer), B(poz + 1, numer + 1), B(poz + 2, numer + 2), B(poz + 3, numer + 3)

// clang-format off
constexpr PoleOdpowiedziV2 kUstawienia[] = {
    B(0, 101),                    // Par_Silnik_IloscCylindrowNaCewke
    B(1, 102),                    // Par_Silnik_IloscCylindrow
    B(2, 103, 1),                 // Par_ZaworLPG_ProgObrotowPrzelaczeniaNaGaz, high byte
    B(3, 104, 1),                 // Par_ZaworLPG_MaxObrotyLPG, high byte
    KOLEJNE4(4, 150),             // Par_Centralka_ProgLED1 .. 4
    // Par_CzujnikPoziomuGazu_Rodzaj: the whole 8-bit code.
    F(8, 160, 0x80, 7), F(8, 160, 0x40, 6), F(8, 160, 0x20, 5), F(8, 160, 0x10, 4),
    F(8, 160, 0x08, 3), F(8, 160, 0x04, 2), F(8, 160, 0x02, 1), F(8, 160, 0x01, 0),
    KOLEJNE4(9, 161),             // Par_CzujnikTempReduktora_Rodzaj .. Par_CzujnikCisnienia_RodzajCzujnikaKolektora
    F(13, 177, 0x80), F(13, 176, 0x40), F(13, 175, 0x20), F(13, 174, 0x10),
    F(13, 173, 0x08), F(13, 172, 0x04), F(13, 171, 0x02), F(13, 222, 0x01),
    B(14, 105),                   // Par_ZaworLPG_ProgTemperaturyReduktora
    B(15, 106),                   // Par_Kalibracja_CisnienieRobocze
    B(16, 180), B(17, 181), B(18, 182),  // Par_Kalibracja_CzasWtrysku .. Par_Kalibracja_TemperaturaGazu
    B(19, 107),                   // Par_ZaworLPG_MinimalneCisnienie
    B(20, 108),                   // Par_ZaworLPG_CzasWylPrzyBledzieCisnienia
    B(21, 109, 0),                // Par_ZaworLPG_CzasPrzelaczeniaNaGazPoUruchom, low byte
    B(22, 110), B(23, 111), B(24, 112),  // .. Par_Wtrysk_RodzajWtr
    B(25, 450), B(26, 451), B(27, 452), B(28, 453), B(29, 454),
    B(30, 455), B(31, 456), B(32, 457), B(33, 458), B(34, 459),  // Par_MapaMnoznikaPunkt1 .. 10
    B(35, 405, 0, 256),           // Par_MapaMnoznika
    F(291, 900, 0x80), F(291, 725, 0x40), F(291, 720, 0x20), F(291, 715, 0x10),
    F(291, 224, 0x08), F(291, 170, 0x04), F(291, 221, 0x02), F(291, 220, 0x01),
    B(292, 115),                  // Par_Wtrysk_CzasDoWylaczeniaKolejWtrGazPrzyBledzieCisnienia
    B(293, 116),                  // Par_Wtrysk_CzasRozpoczeciaOgraniczenia
    B(294, 109, 1),               // Par_ZaworLPG_CzasPrzelaczeniaNaGazPoUruchom, high byte
    KOLEJNE4(295, 300), KOLEJNE4(299, 304),  // Par_Wtrysk_KorekcjaWtrGazowego1 .. 8
    B(303, 117, 1),               // Par_ZaworLPG_MinObrotyLPG, high byte
    KOLEJNE4(304, 118),           // Par_ZaworLPG_MinTemperaturaGazu .. Par_Silnik_ProgDetekcjiObrotow
    B(308, 1210, 0, 338),         // Par_MapaKorekcjiOdObrotow
    B(646, 1211, 0, 26),          // Par_MapaKorekcjiOdTemperatury
    B(672, 1215, 0, 5),           // Par_MapaKorekcjiOdTemperatury_PunktyZaczepienia
    B(677, 103, 0),               // low bytes of the three speeds
    B(678, 104, 0),
    B(679, 117, 0),
    B(680, 223),                  // Par_Wtrysk_RodzajSterowania
    B(681, 226),                  // Par_Wtrysk_PodgrzewaczWtrGazowych_CzasPodgrzewania
    B(682, 700),                  // Par_ProgObcinaniaDotryskow
    B(683, 701),                  // Par_ZubozeniePoRozruchu
    B(684, 705, 0, 256),          // Par_TabAdrMapyKorekcjiWtr
    B(940, 710),                  // Par_MaxObciazenieNaGazie
    B(941, 703),                  // Par_ZubozeniePrzyPolsekwencji
    B(942, 706, 0, 61),           // Par_TabAdrMapyKorekcjiObr
    B(1003, 723),                 // Par_ZubozenieOdNaglegoSpadkuMocy
    F(1004, 2018, 0x80), F(1004, 2017, 0x40), F(1004, 2016, 0x20), F(1004, 2015, 0x10),
    F(1004, 2014, 0x08), F(1004, 2013, 0x04), F(1004, 2012, 0x02), F(1004, 2011, 0x01),
    B(1005, 721, 0, 2),           // Par_CzasTrwaniaZubozeniaOdNaglegoSpadkuMocy
    B(1007, 730),                 // Par_Sterownik_ProgWlaczeniaAdaptacji
    B(1008, 901),                 // Par_Sonda_ProgEmulacjiSondyLambda
    B(1009, 910), B(1010, 911),   // Par_OBD_ZadanaKorekcjaWypadkowa_Bank1, 2
    B(1011, 1230, 0, 43),         // Par_Mapa_BlokadyAutoAdaptacji
    F(1054, 1405, 0x80), F(1054, 815, 0x40), F(1054, 813, 0x20), F(1054, 1357, 0x10),
    F(1054, 1336, 0x08), F(1054, 1333, 0x04), F(1054, 1326, 0x02), F(1054, 1232, 0x01),
    B(1055, 823),                 // Par_QIV2_ProgNapieciowySondyLambda
    B(1056, 1320),                // Par_Reduktor_CisnienieOprozniania
    B(1057, 1324),                // Par_OBD_ProgRpmWlaczeniaAdaptacjiOBD
    B(1058, 1328),                // Par_Sterownik_MinOdchylkaDoWlaczeniaAdaptacji3d
    B(1059, 1330),                // Par_Reduktor_IntensywnoscOprozniania
    B(1060, 1334),                // Par_Silnik_IloscImpulsowZWalkaNaObrot
    B(1061, 1402),                // Par_Sterownik_MinTempRed4HotStart
    B(1062, 2200), B(1063, 2201), B(1064, 2202),  // Par_Sterownik_GasInjTimeLimit .. Rpm4GasInjTimeLimit
    B(1065, 1355),                // Par_Sterownik_MaxNofStartsInAwaria
    B(1066, 1380, 0, 12),         // Par_Sterownik_MinCisKolMapa
    B(1078, 1381, 0, 12),         // Par_Sterownik_MaxCisKolMapa
    B(1090, 1216, 0, 126),        // Par_MapaKorekcjiOdCisnienia
    B(1216, 1217, 0, 10),         // Par_MapaKorekcjiOdCisnienia_PunktyZaczepienia
    B(1226, 194),                 // Par_Kalibracja_CisnienieWKolektorze
    // Bits 7 and 6 are always 0.
    F(1227, 2206, 0x20), F(1227, 2205, 0x10), F(1227, 831, 0x08), F(1227, 2120, 0x04),
    F(1227, 1400, 0x02), F(1227, 825, 0x01),
    B(1228, 2208), B(1229, 2209), B(1230, 2210),  // Par_AccelerationEnleanment, Par_ReservedByte_1, 2
    B(1231, 2240, 0, 3),          // Par_SekwencjaWtrysku
};
// clang-format on
#undef KOLEJNE4

}  // namespace

std::span<const PoleOdpowiedziV2> UkladZapisuUstawienV11() { return kUstawienia; }
