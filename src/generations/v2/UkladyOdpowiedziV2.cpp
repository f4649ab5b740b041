#include "generations/v2/UkladyOdpowiedziV2.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

constexpr SekcjaV2 Fw = SekcjaV2::PoczatekInfoOFirmware;
constexpr SekcjaV2 Boot = SekcjaV2::PoczatekInfoOBootloader;
constexpr SekcjaV2 NrSer = SekcjaV2::PoczatekNumeruSeryjnego;
constexpr SekcjaV2 Rek = SekcjaV2::PoczatekLicznikow;
constexpr SekcjaV2 KodSt = SekcjaV2::PozycjaKoduPolaczeniaStartowego;
constexpr SekcjaV2 Res = SekcjaV2::PozycjaIlosciResetow;
constexpr SekcjaV2 Bledy = SekcjaV2::PoczatekListyBledow;
constexpr SekcjaV2 Ust = SekcjaV2::PoczatekUstawien;
constexpr SekcjaV2 Bez = SekcjaV2::Brak;
constexpr UwagaPolaV2 Kopia = UwagaPolaV2::KopiaSterownika;
constexpr UwagaPolaV2 Blokada = UwagaPolaV2::BlokadaZapisu;

// `ile` bytes into image bytes indeks.. of parameter `numer`.
constexpr PoleOdpowiedziV2 B(SekcjaV2 s, int poz, int numer, int indeks = 0, int ile = 1,
                             UwagaPolaV2 u = UwagaPolaV2::Brak) {
    return {s, poz, PoleV2::Bajty, ObiektV2::Parametr, numer, indeks, ile, 0, u};
}
// The four bytes, low first, of the working-time counter shown by converter `numer`.
constexpr PoleOdpowiedziV2 Licznik(SekcjaV2 s, int poz, int numer) {
    return {s, poz, PoleV2::Bajty, ObiektV2::Licznik, numer, 0, 4, 0, UwagaPolaV2::Brak};
}
// Image bit `bit` of parameter `numer` from the answer byte's bits under `maska`.
constexpr PoleOdpowiedziV2 F(SekcjaV2 s, int poz, int numer, int bit, uint8_t maska,
                             UwagaPolaV2 u = UwagaPolaV2::Brak) {
    return {s, poz, PoleV2::Bit, ObiektV2::Parametr, numer, bit, 1, maska, u};
}

// clang-format off
constexpr PoleOdpowiedziV2 kPrzedBootloaderem[] = {
    // firmware
    B(Fw, 0, 41),              // Par_InfoOFirmware_MajorFirmwareVersion
    B(Fw, 1, 42),              // Par_InfoOFirmware_MinorFirmwareVersion
    B(Fw, 2, 37),              // ..._CzasKompilacjiFirmware_Dzien
    B(Fw, 3, 36),              // ..._Miesiac
    B(Fw, 4, 35, 1),           // ..._Rok, high byte first
    B(Fw, 5, 35, 0),
    B(Fw, 6, 38),              // ..._Godzina
    B(Fw, 7, 39),              // ..._Minuta
    B(Fw, 8, 40),              // ..._Sekunda
    B(Fw, 9, 30),              // Par_InfoOFirmware_ModelSterownika
    B(Fw, 10, 31),             // Par_InfoOFirmware_TypSterownika
    B(Fw, 11, 32),             // Par_InfoOFirmware_WersjaPlytki
};

// The identification answer; the memory image holds the same fields at the bootloader's section.
constexpr PoleOdpowiedziV2 kIdentyfikacja[] = {
    B(Bez, 0, 56),             // Par_InfoOBootloader_MajorFirmwareVersion
    B(Bez, 1, 57),             // Par_InfoOBootloader_MinorFirmwareVersion
    B(Bez, 2, 52),             // day
    B(Bez, 3, 51),             // month
    B(Bez, 4, 50, 1),          // year, high byte first
    B(Bez, 5, 50, 0),
    B(Bez, 6, 53),             // hour
    B(Bez, 7, 54),             // minute
    B(Bez, 8, 55),             // second
    B(Bez, 9, 45),             // Par_InfoOBootloader_ModelSterownika
    B(Bez, 10, 46),            // Par_InfoOBootloader_TypSterownika
    B(Bez, 11, 47),            // Par_InfoOBootloader_WersjaPlytki
    B(Bez, 12, 48),            // Par_InfoOBootloader_WykonanieIloscCylindrow
    B(Bez, 13, 58),            // Par_InfoOBootloader_RequiredWinMajorVersion
    // byte 14 is not decoded
};

constexpr PoleOdpowiedziV2 kPoBootloaderze[] = {
    // serial number
    B(NrSer, 0, 13, 0, 16),    // Par_Sterownik_NumerSeryjny
    // working-time counters (little-endian) and dated records
    Licznik(Rek, 0, 600),      // petrol working time
    Licznik(Rek, 4, 601),      // gas working time
    Licznik(Rek, 8, 602),      // petrol, up to the last connection
    Licznik(Rek, 12, 603),     // gas, up to the last connection
    Licznik(Rek, 16, 604),     // service time
    B(Rek, 20, 610, 0, 11),    // Par_Sterownik_DataPierwszegoTestu
    B(Rek, 31, 611, 0, 11),    // Par_Sterownik_DataOstatniegoTestu
    B(Rek, 42, 612, 0, 11),    // Par_Sterownik_DataPierwszegoPolZPC
    B(Rek, 53, 613, 0, 11, Blokada),  // Par_Sterownik_DataOstatniegoPolZPC
    B(Rek, 64, 614, 0, 11),    // Par_Sterownik_DataPierwszejModUst
    B(Rek, 75, 615, 0, 11),    // Par_Sterownik_NieznanaModUst
    B(Rek, 86, 620, 0, 11),    // Par_Sterownik_ListModUstawien_Modyfikacja1
    B(Rek, 97, 621, 0, 11),    // ..._Modyfikacja2
    B(Rek, 108, 622, 0, 11),   // ..._Modyfikacja3
    B(Rek, 119, 623, 0, 11),   // ..._Modyfikacja4
    B(Rek, 130, 624, 0, 11),   // ..._Modyfikacja5
    F(Rek, 141, 631, 0, 0x02), // Par_Sterownik_BylBladObszaruInfo
    F(Rek, 141, 630, 0, 0x01), // Par_Sterownik_CzasPrzegladu_Wlaczony
    B(Rek, 142, 640),          // Par_Sterownik_KodMarki
    // image bytes 185 to 296 are not decoded
    B(KodSt, 0, 21),           // Par_Sterownik_KodPolaczeniaStartowy
    B(Res, 0, 15),             // Par_Sterownik_IloscResetowOdOstatniegoPolaczenia
    B(Bledy, 0, 80, 0, 40),    // Par_Bledy_ListaBledowZarejestrowanychWczesniej
    // settings block: the same bytes Pak_ZapiszUstawienia writes back
    B(Ust, 0, 101),            // Par_Silnik_IloscCylindrowNaCewke
    B(Ust, 1, 102),            // Par_Silnik_IloscCylindrow
    B(Ust, 2, 103, 1),         // Par_ZaworLPG_ProgObrotowPrzelaczeniaNaGaz, high byte
    B(Ust, 3, 104, 1),         // Par_ZaworLPG_MaxObrotyLPG, high byte
    B(Ust, 4, 150),            // Par_Centralka_ProgLED1
    B(Ust, 5, 151),            // Par_Centralka_ProgLED2
    B(Ust, 6, 152),            // Par_Centralka_ProgLED3
    B(Ust, 7, 153),            // Par_Centralka_ProgLED4
    F(Ust, 8, 160, 7, 0x00),   // Par_CzujnikPoziomuGazu_Rodzaj: only the two low bits are
    F(Ust, 8, 160, 6, 0x00),   // the controller's, the rest is cleared on every read
    F(Ust, 8, 160, 5, 0x00),
    F(Ust, 8, 160, 4, 0x00),
    F(Ust, 8, 160, 3, 0x00),
    F(Ust, 8, 160, 2, 0x00),
    F(Ust, 8, 160, 1, 0x02),
    F(Ust, 8, 160, 0, 0x01),
    B(Ust, 9, 161),            // Par_CzujnikTempReduktora_Rodzaj
    B(Ust, 10, 162),           // Par_CzujnikTempGazu_Rodzaj
    B(Ust, 11, 163),           // Par_CzujnikCisnienia_RodzajCzujnikaGazu
    B(Ust, 12, 164),           // Par_CzujnikCisnienia_RodzajCzujnikaKolektora
    F(Ust, 13, 177, 0, 0x80),  // Par_Wtrysk_WtrBenzSterPlusem
    F(Ust, 13, 176, 0, 0x40),  // Par_Mapa_BlokujMape
    F(Ust, 13, 175, 0, 0x20),  // Par_Bledy_SygnalCiagly
    F(Ust, 13, 174, 0, 0x10),  // Par_Kalibracja_SterownikSkalibrowany
    F(Ust, 13, 173, 0, 0x08),  // Par_Silnik_SilnikTurbo
    F(Ust, 13, 172, 0, 0x04),  // Par_Wtrysk_PrzelaczanieSynchroniczne
    F(Ust, 13, 171, 0, 0x02),  // Par_Silnik_SilnySygnalObrotow
    F(Ust, 13, 222, 0, 0x01),  // Par_Wtrysk_OgrPraduWtryskiwacza
    B(Ust, 14, 105),           // Par_ZaworLPG_ProgTemperaturyReduktora
    B(Ust, 15, 106),           // Par_Kalibracja_CisnienieRobocze
    B(Ust, 16, 180),           // Par_Kalibracja_CzasWtrysku
    B(Ust, 17, 181),           // Par_Kalibracja_Mnoznik
    B(Ust, 18, 182),           // Par_Kalibracja_TemperaturaGazu
    B(Ust, 19, 107),           // Par_ZaworLPG_MinimalneCisnienie
    B(Ust, 20, 108),           // Par_ZaworLPG_CzasWylPrzyBledzieCisnienia
    B(Ust, 21, 109, 0),        // Par_ZaworLPG_CzasPrzelaczeniaNaGazPoUruchom, low byte
    B(Ust, 22, 110),           // Par_Wtrysk_CzasPomiedzyPrzelaczeniemKolejnegoWtr
    B(Ust, 23, 111),           // Par_Wtrysk_CzasOtwarciaOrazZamknieciaWtr
    B(Ust, 24, 112),           // Par_Wtrysk_RodzajWtr
    B(Ust, 25, 450),           // Par_MapaMnoznikaPunkt1
    B(Ust, 26, 451),
    B(Ust, 27, 452),
    B(Ust, 28, 453),
    B(Ust, 29, 454),
    B(Ust, 30, 455),
    B(Ust, 31, 456),
    B(Ust, 32, 457),
    B(Ust, 33, 458),
    B(Ust, 34, 459),           // Par_MapaMnoznikaPunkt10
    B(Ust, 35, 405, 0, 256),   // Par_MapaMnoznika
    F(Ust, 291, 224, 0, 0x08), // Par_Wtrysk_PodgrzewaczWtrGazowych_Wlaczony
    F(Ust, 291, 170, 0, 0x04), // Par_Wtrysk_WtrBenzTypuRenix
    F(Ust, 291, 221, 0, 0x02), // Par_Butla_PaliwoCNG
    F(Ust, 291, 220, 0, 0x01), // Par_ZaworLPG_WylaczPrzyPierwszymBledCis
    B(Ust, 292, 115),          // Par_Wtrysk_CzasDoWylaczeniaKolejWtrGazPrzyBledzieCisnienia
    B(Ust, 293, 116),          // Par_Wtrysk_CzasRozpoczeciaOgraniczenia
    B(Ust, 294, 109, 1),       // Par_ZaworLPG_CzasPrzelaczeniaNaGazPoUruchom, high byte
    B(Ust, 295, 300),          // Par_Wtrysk_KorekcjaWtrGazowego1
    B(Ust, 296, 301),
    B(Ust, 297, 302),
    B(Ust, 298, 303),
    B(Ust, 299, 304),
    B(Ust, 300, 305),
    B(Ust, 301, 306),
    B(Ust, 302, 307),          // Par_Wtrysk_KorekcjaWtrGazowego8
    B(Ust, 303, 117, 1),       // Par_ZaworLPG_MinObrotyLPG, high byte
    B(Ust, 304, 118),          // Par_ZaworLPG_MinTemperaturaGazu
    B(Ust, 305, 119),          // Par_Wtrysk_WypelnienieOgraniczeniaWtr
    B(Ust, 306, 120),          // Par_Sonda_LambdaRodzaj
    B(Ust, 307, 121),          // Par_Silnik_ProgDetekcjiObrotow
    B(Ust, 308, 1210, 0, 338), // Par_MapaKorekcjiOdObrotow
    B(Ust, 646, 1211, 0, 26),  // Par_MapaKorekcjiOdTemperatury
    B(Ust, 672, 1215, 0, 5),   // Par_MapaKorekcjiOdTemperatury_PunktyZaczepienia
    B(Ust, 677, 103, 0),       // low bytes of the three speeds
    B(Ust, 678, 104, 0),
    B(Ust, 679, 117, 0),
    B(Ust, 680, 223),          // Par_Wtrysk_RodzajSterowania
    B(Ust, 681, 226),          // Par_Wtrysk_PodgrzewaczWtrGazowych_CzasPodgrzewania
};

// The memory image: its firmware section, the identification's fields moved to the
// bootloader's section, then the rest.
constexpr auto kObrazPamieci = [] {
    std::array<PoleOdpowiedziV2, std::size(kPrzedBootloaderem) + std::size(kIdentyfikacja) + std::size(kPoBootloaderze)>
        uklad{};
    size_t n = 0;
    for (const PoleOdpowiedziV2& p : kPrzedBootloaderem) uklad[n++] = p;
    for (PoleOdpowiedziV2 p : kIdentyfikacja) {
        p.sekcja = Boot;
        uklad[n++] = p;
    }
    for (const PoleOdpowiedziV2& p : kPoBootloaderze) uklad[n++] = p;
    return uklad;
}();

constexpr PoleOdpowiedziV2 kDaneBiezace[] = {
    B(Bez, 0, 20),             // Par_Sterownik_KodPolaczenia
    F(Bez, 1, 1301, 0, 0x04),  // Par_Silnik_Pracuje
    F(Bez, 1, 1300, 0, 0x01, Kopia),  // Par_Stacyjka_Przekrecona
    F(Bez, 2, 1311, 0, 0x20),  // Par_Bledy_BladSterownika
    F(Bez, 2, 1312, 0, 0x02),  // Par_ZaworLPG_PracaAutomatyczna
    F(Bez, 2, 1310, 0, 0x01, Kopia),  // Par_ZaworLPG_Otwarty
    F(Bez, 3, 225, 0, 0x01),   // Par_Wtrysk_PodgrzewaczWtrGazowych_Pracuje
    F(Bez, 4, 1068, 0, 0x80, Kopia),  // Par_Wtrysk_AktywnoscWtrGazowego8 .. 1
    F(Bez, 4, 1067, 0, 0x40, Kopia),
    F(Bez, 4, 1066, 0, 0x20, Kopia),
    F(Bez, 4, 1065, 0, 0x10, Kopia),
    F(Bez, 4, 1064, 0, 0x08, Kopia),
    F(Bez, 4, 1063, 0, 0x04, Kopia),
    F(Bez, 4, 1062, 0, 0x02, Kopia),
    F(Bez, 4, 1061, 0, 0x01, Kopia),
    // byte 5 is not decoded
    B(Bez, 6, 1001, 0, 2),     // Par_Wtrysk_CzasWtrBenz1 .. 8, low byte first
    B(Bez, 8, 1002, 0, 2),
    B(Bez, 10, 1003, 0, 2),
    B(Bez, 12, 1004, 0, 2),
    B(Bez, 14, 1005, 0, 2),
    B(Bez, 16, 1006, 0, 2),
    B(Bez, 18, 1007, 0, 2),
    B(Bez, 20, 1008, 0, 2),
    B(Bez, 22, 1021, 0, 2),    // Par_Wtrysk_CzasWtrGazu1 .. 8, low byte first
    B(Bez, 24, 1022, 0, 2),
    B(Bez, 26, 1023, 0, 2),
    B(Bez, 28, 1024, 0, 2),
    B(Bez, 30, 1025, 0, 2),
    B(Bez, 32, 1026, 0, 2),
    B(Bez, 34, 1027, 0, 2),
    B(Bez, 36, 1028, 0, 2),
    B(Bez, 38, 1030, 1),       // Par_Silnik_Obroty, high byte first
    B(Bez, 39, 1030, 0),
    B(Bez, 40, 1050, 1),       // Par_CzujnikCisnienia_CisnienieGazu, high byte first
    B(Bez, 41, 1050, 0),
    B(Bez, 42, 1051, 1),       // Par_CzujnikCisnienia_CisnienieWKolektorze, high byte first
    B(Bez, 43, 1051, 0),
    B(Bez, 44, 1110),          // Par_CzujnikTempReduktora_Wartosc
    B(Bez, 45, 1111),          // Par_CzujnikTempGazu_Wartosc
    // current errors; a cleared bit is an active error, which the parameters invert
    F(Bez, 46, 1507, 0, 0x80),
    F(Bez, 46, 1506, 0, 0x40),
    F(Bez, 46, 1505, 0, 0x20),
    F(Bez, 46, 1504, 0, 0x10),
    F(Bez, 46, 1503, 0, 0x08),
    F(Bez, 46, 1502, 0, 0x04),
    F(Bez, 46, 1501, 0, 0x02),
    F(Bez, 46, 1500, 0, 0x01),
    F(Bez, 47, 1511, 0, 0x08),
    F(Bez, 47, 1510, 0, 0x04),
    F(Bez, 47, 1509, 0, 0x02),
    F(Bez, 47, 1508, 0, 0x01),
    F(Bez, 48, 1528, 0, 0x80),
    F(Bez, 48, 1527, 0, 0x40),
    F(Bez, 48, 1526, 0, 0x20),
    F(Bez, 48, 1525, 0, 0x10),
    F(Bez, 48, 1524, 0, 0x08),
    F(Bez, 48, 1523, 0, 0x04),
    F(Bez, 48, 1522, 0, 0x02),
    F(Bez, 48, 1521, 0, 0x01),
    // byte 49 is not decoded
    B(Bez, 50, 1080),          // Par_Sterownik_NapiecieZasilania
    B(Bez, 51, 1090),          // Par_CzujnikPoziomuGazu_Napiecie
    B(Bez, 52, 1100),          // Par_Centralka_PrzedzialLEDPoziomuPaliwa
    B(Bez, 53, 1040),          // Par_Sonda_Lambda1Napiecie
    B(Bez, 54, 1041),          // Par_Sonda_Lambda2Napiecie
    B(Bez, 55, 1070),          // Par_Kalibracja_MnoznikAktualny
    B(Bez, 56, 1200),          // one byte starts both map-update curves
    B(Bez, 56, 1202),
    B(Bez, 57, 1200, 1, 5),    // Par_Mapa_MapaBenzyny_Aktualizacja
    B(Bez, 62, 1202, 1, 5),    // Par_Mapa_MapaGazu_Aktualizacja
    F(Bez, 67, 1203, 0, 0x02), // Par_Mapa_MapaGazu_MoznaAproksymowac
    F(Bez, 67, 1201, 0, 0x01), // Par_Mapa_MapaBenzyny_MoznaAproksymowac
};
// clang-format on

}  // namespace

std::span<const PoleOdpowiedziV2> UkladObrazuPamieciV2() { return kObrazPamieci; }
std::span<const PoleOdpowiedziV2> UkladDanychBiezacychV2() { return kDaneBiezace; }
std::span<const PoleOdpowiedziV2> UkladIdentyfikacjiV2() { return kIdentyfikacja; }

int OffsetPolaV2(const PoleOdpowiedziV2& pole, const PoczatkiSekcjiV2& poczatki) {
    if (pole.sekcja == SekcjaV2::Brak) return pole.pozycja;
    return poczatki.at(static_cast<size_t>(pole.sekcja)) + pole.pozycja;
}

bool DekodujUkladV2(std::span<const PoleOdpowiedziV2> uklad, std::span<const uint8_t> dane,
                    ICelObrazowV2& cel, const PoczatkiSekcjiV2& poczatki) {
    for (const PoleOdpowiedziV2& p : uklad) {
        const int offset = OffsetPolaV2(p, poczatki);
        if (offset < 0 || p.ile < 0 || static_cast<size_t>(offset) + p.ile > dane.size()) return false;
    }
    for (const PoleOdpowiedziV2& p : uklad) {
        const int offset = OffsetPolaV2(p, poczatki);
        if (p.rodzaj == PoleV2::Bit) {
            cel.UstawBitZFlag(p.numer, p.indeks, dane[offset], p.maska);
        } else {
            for (int i = 0; i < p.ile; ++i) cel.UstawBajt(p.obiekt, p.numer, p.indeks + i, dane[offset + i]);
        }
    }
    return true;
}

std::vector<ElementPakietuV2> ElementyZapisuSekcji(IdPakietu pakiet, std::span<const PoleOdpowiedziV2> uklad,
                                                   SekcjaV2 sekcja, int rozmiar) {
    std::vector<const PoleOdpowiedziV2*> bajty(static_cast<size_t>(std::max(rozmiar, 0)), nullptr);
    std::vector<std::array<const PoleOdpowiedziV2*, 8>> bity(bajty.size(), std::array<const PoleOdpowiedziV2*, 8>{});
    for (const PoleOdpowiedziV2& p : uklad) {
        if (p.sekcja != sekcja) continue;
        if (p.rodzaj == PoleV2::Bajty) {
            for (int k = p.pozycja; k < p.pozycja + p.ile && k < rozmiar; ++k)
                if (k >= 0) bajty[static_cast<size_t>(k)] = &p;
        } else if (p.pozycja >= 0 && p.pozycja < rozmiar) {
            for (int b = 0; b < 8; ++b)
                if (p.maska == (1u << b)) bity[static_cast<size_t>(p.pozycja)][static_cast<size_t>(b)] = &p;
        }
    }
    std::vector<ElementPakietuV2> elementy;
    for (int k = 0; k < rozmiar; ++k) {
        const size_t i = static_cast<size_t>(k);
        if (const PoleOdpowiedziV2* p = bajty[i]) {
            elementy.push_back({pakiet, ElementV2::BajtParametru, p->obiekt, p->numer, p->indeks + (k - p->pozycja), 0, 0,
                                nullptr});
            continue;
        }
        const bool zBitami = std::any_of(bity[i].begin(), bity[i].end(), [](const PoleOdpowiedziV2* p) { return p; });
        if (!zBitami) {
            elementy.push_back({pakiet, ElementV2::Bajt, ObiektV2::Parametr, 0, 0, 0, 0, nullptr});
            continue;
        }
        for (int b = 7; b >= 0; --b) {
            if (const PoleOdpowiedziV2* p = bity[i][static_cast<size_t>(b)])
                elementy.push_back({pakiet, ElementV2::BitParametru, p->obiekt, p->numer, p->indeks, 0, 0, nullptr});
            else
                elementy.push_back({pakiet, ElementV2::Bit, ObiektV2::Parametr, 0, 0, 0, 0, nullptr});
        }
    }
    return elementy;
}
