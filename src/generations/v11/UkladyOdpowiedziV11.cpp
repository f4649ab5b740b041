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

constexpr SekcjaV2 Bez = SekcjaV2::Brak;

// A live or answer byte (section-less rows: the position is the data offset).
constexpr PoleOdpowiedziV2 LB(int poz, int numer, int indeks = 0, int ile = 1) {
    return {Bez, poz, PoleV2::Bajty, Par, numer, indeks, ile, 0, Brak};
}
constexpr PoleOdpowiedziV2 LF(int poz, int numer, uint8_t maska, int bit = 0) {
    return {Bez, poz, PoleV2::Bit, Par, numer, bit, 1, maska, Brak};
}
// Eight bits of a byte, from mask 0x80 down to 0x01, into parameters n7 .. n0.
#define OSIEM(poz, n7, n6, n5, n4, n3, n2, n1, n0)                                              \
    LF(poz, n7, 0x80), LF(poz, n6, 0x40), LF(poz, n5, 0x20), LF(poz, n4, 0x10), LF(poz, n3, 0x08), \
        LF(poz, n2, 0x04), LF(poz, n1, 0x02), LF(poz, n0, 0x01)

// clang-format off
constexpr PoleOdpowiedziV2 kNoweUstawienia[] = {
    F(1227, 2206, 0x20),          // Par_PracaTylkoNaGazie; bits 0 to 4 are generation 8's
    B(1228, 2208),                // Par_AccelerationEnleanment
    B(1229, 2209),                // Par_ReservedByte_1
    B(1230, 2210),                // Par_ReservedByte_2
    B(1231, 2240, 0, 3),          // Par_SekwencjaWtrysku
};

constexpr PoleOdpowiedziV2 kDolewanie[] = {
    B(1234, 2999),                // Par_Dolewanie_Benzyny
};

constexpr PoleOdpowiedziV2 kDaneBiezace[] = {
    LB(0, 20),                    // Par_Sterownik_KodPolaczenia
    {Bez, 1, PoleV2::Bit, Par, 2247, 0, 1, 0x40, Brak},  // Par_BledyWymagajaSynchronizacjiPC
    LF(1, 1301, 0x04),            // Par_Silnik_Pracuje
    {Bez, 1, PoleV2::Bit, Par, 1300, 0, 1, 0x01, UwagaPolaV2::KopiaSterownika},  // Par_Stacyjka_Przekrecona
    LF(2, 1311, 0x20),            // Par_Bledy_BladSterownika
    LF(2, 821, 0x10),             // Par_QIV2_PracujeWTrybieOpenLoop
    LF(2, 1512, 0x08),            // Par_Bledy_SamochUruchomionyWTrybieAwaryjnym
    LF(2, 1312, 0x02),            // Par_ZaworLPG_PracaAutomatyczna
    {Bez, 2, PoleV2::Bit, Par, 1310, 0, 1, 0x01, UwagaPolaV2::KopiaSterownika},  // Par_ZaworLPG_Otwarty
    LF(3, 1385, 0x80),            // Par_Sterownik_PamiecEEandSramInSync
    LF(3, 811, 0x40),             // Par_QIV2_WymuszonaPracaNaBenzynie
    LF(3, 1340, 0x10),            // Par_Reduktor_TrwaOproznianieCisnieniaGazu
    LF(3, 827, 0x08),             // Par_QIV2_OczekiwanieNaRozgrzanieSilnika
    LF(3, 225, 0x01),             // Par_Wtrysk_PodgrzewaczWtrGazowych_Pracuje
    // Par_Wtrysk_AktywnoscWtrGazowego8 .. 1, each keeping the controller's copy
    {Bez, 4, PoleV2::Bit, Par, 1068, 0, 1, 0x80, UwagaPolaV2::KopiaSterownika},
    {Bez, 4, PoleV2::Bit, Par, 1067, 0, 1, 0x40, UwagaPolaV2::KopiaSterownika},
    {Bez, 4, PoleV2::Bit, Par, 1066, 0, 1, 0x20, UwagaPolaV2::KopiaSterownika},
    {Bez, 4, PoleV2::Bit, Par, 1065, 0, 1, 0x10, UwagaPolaV2::KopiaSterownika},
    {Bez, 4, PoleV2::Bit, Par, 1064, 0, 1, 0x08, UwagaPolaV2::KopiaSterownika},
    {Bez, 4, PoleV2::Bit, Par, 1063, 0, 1, 0x04, UwagaPolaV2::KopiaSterownika},
    {Bez, 4, PoleV2::Bit, Par, 1062, 0, 1, 0x02, UwagaPolaV2::KopiaSterownika},
    {Bez, 4, PoleV2::Bit, Par, 1061, 0, 1, 0x01, UwagaPolaV2::KopiaSterownika},
    // byte 5 is not read
    LB(6, 1001, 0, 2), LB(8, 1002, 0, 2), LB(10, 1003, 0, 2), LB(12, 1004, 0, 2),   // Par_Wtrysk_CzasWtrBenz1 .. 8,
    LB(14, 1005, 0, 2), LB(16, 1006, 0, 2), LB(18, 1007, 0, 2), LB(20, 1008, 0, 2), //   low byte first
    LB(22, 1021, 0, 2), LB(24, 1022, 0, 2), LB(26, 1023, 0, 2), LB(28, 1024, 0, 2), // Par_Wtrysk_CzasWtrGazu1 .. 8
    LB(30, 1025, 0, 2), LB(32, 1026, 0, 2), LB(34, 1027, 0, 2), LB(36, 1028, 0, 2),
    LB(38, 1030, 1), LB(39, 1030, 0),  // Par_Silnik_Obroty, high byte first
    LB(40, 1050, 1), LB(41, 1050, 0),  // Par_CzujnikCisnienia_CisnienieGazu, high byte first
    LB(42, 1051, 1), LB(43, 1051, 0),  // Par_CzujnikCisnienia_CisnienieWKolektorze, high byte first
    LB(44, 1110),                 // Par_CzujnikTempReduktora_Wartosc
    LB(45, 1111),                 // Par_CzujnikTempGazu_Wartosc
    LB(46, 1080),                 // Par_Sterownik_NapiecieZasilania
    LB(47, 1090),                 // Par_CzujnikPoziomuGazu_Napiecie
    LB(48, 1100),                 // Par_Centralka_PrzedzialLEDPoziomuPaliwa
    LB(49, 1040),                 // Par_Sonda_Lambda1Napiecie
    LB(50, 1041),                 // Par_Sonda_Lambda2Napiecie
    LB(51, 1070),                 // Par_Kalibracja_MnoznikAktualny
    // 52 to 61: the 3D block, decoded by the model
    LB(62, 719),                  // Par_Silnik_WskaznikObciazeniaSilnika
    LF(63, 687, 0x80),            // Par_OBD_BrakInfoOPetli
    LF(63, 686, 0x40),            // Par_OBD_PetlaOtwarta
    LF(63, 684, 0x20),            // Par_OBD_WymaganaAktualizacjaFirmwareAdaptera
    LF(63, 683, 0x10),            // Par_OBD_wTrakcieLaczenia
    LF(63, 682, 0x08),            // Par_OBD_BrakMozliwosciPolaczenia
    LF(63, 681, 0x02),            // Par_OBD_NowaRamka
    LF(63, 680, 0x01),            // Par_OBD_Aktywne
    // 64 to 70: the car's values, only while the OBD link is active
    LB(71, 800),                  // Par_Sterownik_SFTB1
    LB(72, 801),                  // Par_Sterownik_LFTB1
    LB(73, 803),                  // Par_Sterownik_SFTB2
    LB(74, 804),                  // Par_Sterownik_LFTB2
    LB(75, 806),                  // Par_QIV2_STFT
    LB(76, 1601, 0, 2),           // Par_CzasWtryskuBenzMazda, low byte first
};

constexpr PoleOdpowiedziV2 kDaneOBD[] = {
    LF(64, 650, 0x80),            // Par_OBD_NTC_MILStatus
    LF(64, 651, 0x40, 6), LF(64, 651, 0x20, 5), LF(64, 651, 0x10, 4), LF(64, 651, 0x08, 3),
    LF(64, 651, 0x04, 2), LF(64, 651, 0x02, 1), LF(64, 651, 0x01, 0),  // Par_OBD_NTC_IloscBledow
    LB(65, 653),                  // Par_OBD_SFTB1
    LB(66, 654),                  // Par_OBD_LFTB1
    LB(67, 660),                  // Par_OBD_SFTB2
    LB(68, 661),                  // Par_OBD_LFTB2
    LB(69, 655, 0, 2),            // Par_OBD_Obroty, low byte first
};

// Current errors: a cleared bit is an active error, which the parameters invert.
constexpr PoleOdpowiedziV2 kBledy[] = {
    OSIEM(0, 1507, 1506, 1505, 1504, 1503, 1502, 1501, 1500),
    OSIEM(1, 1516, 1515, 1514, 1513, 1511, 1510, 1509, 1508),
    LF(2, 1519, 0x04), LF(2, 1518, 0x02), LF(2, 1517, 0x01),
    OSIEM(3, 1528, 1527, 1526, 1525, 1524, 1523, 1522, 1521),  // gas injectors 8 .. 1
    OSIEM(4, 1538, 1537, 1536, 1535, 1534, 1533, 1532, 1531),  // petrol injectors 8 .. 1
    // 5 to 44: the registered-error list, decoded by the model
    // 45 (0x01) and 46, the freeze frame's validity and error number, are decoded by the model
    LB(47, 3001, 0, 2), LB(49, 3002, 0, 2), LB(51, 3003, 0, 2), LB(53, 3004, 0, 2),  // petrol times, low byte first
    LB(55, 3005, 0, 2), LB(57, 3006, 0, 2), LB(59, 3007, 0, 2), LB(61, 3008, 0, 2),
    LB(63, 3021, 0, 2), LB(65, 3022, 0, 2), LB(67, 3023, 0, 2), LB(69, 3024, 0, 2),  // gas times, low byte first
    LB(71, 3025, 0, 2), LB(73, 3026, 0, 2), LB(75, 3027, 0, 2), LB(77, 3028, 0, 2),
    LB(79, 3030, 1), LB(80, 3030, 0),  // engine speed, high byte first
    LB(81, 3050, 1), LB(82, 3050, 0),  // gas pressure, high byte first
    LB(83, 3051, 1), LB(84, 3051, 0),  // manifold pressure, high byte first
    LB(85, 3110),                 // reducer temperature
    LB(86, 3111),                 // gas temperature
    LB(87, 3080),                 // supply voltage
    LB(88, 3600, 0, 4),           // working time on petrol, low byte first
    LB(92, 3601, 0, 4),           // working time on gas, low byte first
};

constexpr PoleOdpowiedziV2 kFlagiKonfiguracji[] = {
    LF(0, 825, 0x01),             // Par_QIV2_AutoStop
    LF(0, 1400, 0x02),            // Par_Sterownik_HotStart
    LF(0, 2120, 0x04),            // Par_OBD_RedukcjaKorekcji
    LF(0, 831, 0x08),             // Par_QIV2_MapaBenzynowaInvalid
    LF(0, 2205, 0x10),            // Par_ZaworLPG_WylZaworGdyBenzCicha
    LF(0, 2206, 0x20),            // Par_PracaTylkoNaGazie
};
// clang-format on
#undef OSIEM

}  // namespace

std::span<const PoleOdpowiedziV2> NoweUstawieniaV11() { return kNoweUstawienia; }
std::span<const PoleOdpowiedziV2> DolewanieBenzynyV11() { return kDolewanie; }
std::span<const PoleOdpowiedziV2> UkladDanychBiezacychV11() { return kDaneBiezace; }
std::span<const PoleOdpowiedziV2> UkladDanychOBDV11() { return kDaneOBD; }
std::span<const PoleOdpowiedziV2> UkladBledowIRamkiZamrozonejV11() { return kBledy; }
std::span<const PoleOdpowiedziV2> UkladFlagKonfiguracjiV11() { return kFlagiKonfiguracji; }

std::span<const PoleOdpowiedziV2> UkladZapisuUstawienV11() { return kUstawienia; }
