/*
 * Checks the generation-2 packet table and the requests it builds. Each test fills an
 * ObrazyTestowe with exactly the bytes and bits a packet should read, then builds the data with
 * DanePakietuV2 or the whole request with ZapytaniePakietuV2, and compares hex. DanePakietuV2
 * gives address, command and data; ZapytaniePakietuV2 adds the checksum. The first test pins every
 * row's settings in table order, and later tests cover fixed, single-setting, group and map
 * packets, the settings block and the padded information-area write. The last tests cross-check
 * the element side table against the packet-per-parameter relation for names, image sizes and at
 * most one writer per parameter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ObrazyTestowe.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v2/ZapytaniaPakietowV2.h"
#include "generations/v2/UkladyOdpowiedziV2.h"
#include "support/Hex.h"

using testsupport::Hex;
using testsupport::ToHex;

namespace {

// Looks a row up by its exact name; an unknown name throws a std::string, which gtest reports as a
// failure of the running test.
const WierszPakietuV2& Wiersz(const std::string& nazwa) {
    const std::optional<PakietV2> p = ZnajdzPakietV2(nazwa);
    if (!p) throw std::string("no packet " + nazwa);
    return WierszPakietu(*p);
}

// Address, command and data of a packet, without the checksum, built from the given images.
std::vector<uint8_t> Dane(const std::string& nazwa, const ObrazyTestowe& obrazy) {
    return DanePakietuV2(Wiersz(nazwa), obrazy);
}

// Pins every packet's settings row by row. Two pairs share a command. The 0x01 current-data
// packets differ in queue, timeout and handler, and the two 0x2A map-clearing packets differ only
// in their fixed data byte.
TEST(PakietyV2, EveryPacketHasItsSettings) {
    using enum KolejkaV2;
    using enum ObslugaOdpowiedziV2;
    struct Case {
        const char* name;
        uint8_t command;
        int payload;  // bytes before the checksum
        int answer;   // whole answer
        KolejkaV2 queue;
        bool confirm;
        int timeout;
        int attempts;
        int delayAfterFailure;
        int delayAfterAnswer;
        ObslugaOdpowiedziV2 handler;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"Pak_DaneBiezace", 0x01, 3, 73, Dodatkowa, false, 200, 0, 0, 0, OnOdpowiedzDanychBiezacych},
        {"Pak_DaneBiezaceKolejkaGlowna", 0x01, 3, 73, Glowna, false, 50, 4, 100, 20, OnOdpowiedzDanychBiezacychKolejkiGlownej},
        {"Pak_KoniecKalibracji", 0x02, 7, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_ZaworIWtryskiwacze", 0x03, 4, 5, Glowna, false, 50, 4, 100, 20, Brak},
        {"Pak_PrzerwanieKalibracji", 0x05, 3, 1026, Glowna, true, 50, 4, 100, 20, OnOdpowiedzPrzerwaniaKalibracji},
        {"Pak_Identyfikacja", 0x08, 3, 20, Glowna, true, 500, 4, 100, 20, DekodujIdentyfikacje},
        {"Pak_Silnik_IloscCylindrowNaCewke", 0x0A, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_MapaMnoznika", 0x0B, 258, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_ObszarInfoStrona0", 0x0C, 3, 1026, Glowna, false, 50, 4, 100, 20, OnOdpowiedzObszaruInfo},
        {"Pak_CzujnikPoziomuGazu", 0x0D, 7, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_Wtrysk_RodzajWtr", 0x0E, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_ZaworLPG_ProgTemperaturyReduktora", 0x0F, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_KasujBledy", 0x10, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_CzujnikCisnienia_RodzajCzujnikaGazu", 0x12, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_CzujnikTempReduktora_Rodzaj", 0x13, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_Silnik_SilnySygnalObrotow", 0x17, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_CzujnikTempGazu_Rodzaj", 0x18, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_ParametryKalibracji", 0x19, 5, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_Silnik_IloscCylindrow", 0x1B, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_ZapiszUstawienia", 0x1A, 684, 5, Glowna, true, 500, 4, 100, 20, Brak},
        {"Pak_ZaworLPG_MinimalneCisnienie", 0x1E, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_ZaworLPG_CzasWylPrzyBledzieCisnienia", 0x1F, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_PunktyMapyMnoznika", 0x20, 12, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_Silnik_SilnikTurbo", 0x21, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_ZaworLPG_CzasPrzelaczeniaNaGazPoUruchom", 0x22, 4, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_Wtrysk_CzasPomiedzyPrzelaczeniemKolejnegoWtr", 0x23, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_Wtrysk_CzasOtwarciaOrazZamknieciaWtr", 0x24, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_StartKalibracji", 0x25, 2, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_OdczytUstawien", 0x26, 2, 1026, Glowna, true, 500, 4, 100, 20, OnOdpowiedzUstawien},
        {"Pak_CzujnikCisnienia_RodzajCzujnikaKolektora", 0x27, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_Bledy_SygnalCiagly", 0x28, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_Mapa_BlokujMape", 0x29, 3, 5, Glowna, false, 50, 4, 100, 20, Brak},
        {"Pak_KasujMapeGazu", 0x2A, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_KasujMapeBenzyny", 0x2A, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_Kalibracja_CisnienieRobocze", 0x2B, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_Wtrysk_WtrBenzSterPlusem", 0x2D, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_ZaworLPG_WylaczPrzyPierwszymBledCis", 0x2E, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_Wtrysk_CzasDoWylaczeniaKolejWtrGazPrzyBledzieCisnienia", 0x2F, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_Wtrysk_CzasRozpoczeciaOgraniczenia", 0x30, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_CzujnikPoziomuGazu_SzybkiOdczyt", 0x31, 3, 5, Glowna, false, 50, 4, 100, 20, Brak},
        {"Pak_Butla_PaliwoCNG", 0x33, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_Wtrysk_KorekcjeWtrGazowych", 0x35, 10, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_ZaworLPG_MinTemperaturaGazu", 0x37, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_Wtrysk_WypelnienieOgraniczeniaWtr", 0x38, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_Sonda_LambdaRodzaj", 0x39, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_Silnik_ProgDetekcjiObrotow", 0x3A, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_ZapisObszaruInfo", 0x3B, 257, 260, Glowna, false, 500, 4, 100, 20, Brak},
        {"Pak_Wtrysk_WtrBenzTypuRenix", 0x3D, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_MapaKorekcjiOdObrotow", 0x3E, 340, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_MapaKorekcjiOdTemperatury", 0x3F, 33, 5, Glowna, true, 500, 4, 100, 20, Brak},
        {"Pak_ZaworLPG_ProgObrotowPrzelaczeniaNaGaz", 0x40, 4, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_ZaworLPG_MaxObrotyLPG", 0x41, 4, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_ZaworLPG_MinObrotyLPG", 0x42, 4, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_Wtrysk_RodzajSterowania", 0x43, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_Wtrysk_PodgrzewaczWtrGazowych_CzasPodgrzewania", 0x44, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
        {"Pak_Wtrysk_PodgrzewaczWtrGazowych_Wlaczony", 0x45, 3, 5, Glowna, true, 50, 4, 100, 20, Brak},
    };
    // clang-format on
    ASSERT_EQ(PakietyV2().size(), cases.size());
    ASSERT_EQ(LiczbaPakietowV2, 56);
    // With empty images, payload sizes must not depend on image contents.
    const ObrazyTestowe zero;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const WierszPakietuV2& w = PakietyV2()[i];  // table order is binding
        EXPECT_STREQ(w.nazwa, c.name);
        // Each row's enumerator equals its position.
        EXPECT_EQ(w.pakiet, static_cast<PakietV2>(i));
        EXPECT_EQ(w.komenda, c.command);
        EXPECT_EQ(static_cast<int>(DanePakietuV2(w, zero).size()), c.payload);
        // The table stores the answer's data length, and the whole answer adds 5 framing bytes,
        // e.g. 68 data bytes for the 73-byte current-data answer.
        EXPECT_EQ(w.dlugoscDanychOdpowiedzi + 5, c.answer);
        EXPECT_FALSE(w.zmiennaDlugosc);
        EXPECT_EQ(w.kolejka, c.queue);
        EXPECT_EQ(w.potwierdzenie, c.confirm);
        EXPECT_EQ(w.timeout, c.timeout);
        EXPECT_EQ(w.proby, c.attempts);
        EXPECT_EQ(w.opoznieniePoBledzie, c.delayAfterFailure);
        EXPECT_EQ(w.opoznieniePoOdpowiedzi, c.delayAfterAnswer);
        EXPECT_EQ(w.obsluga, c.handler);
        // Only the information-area write is an instruction packet, with priority 15; every other
        // row is a combined packet with priority 10.
        const bool instruction = std::string(c.name) == "Pak_ZapisObszaruInfo";
        EXPECT_EQ(w.klasa, instruction ? KlasaPakietuV2::InstrukcjaIOS : KlasaPakietuV2::CombinedPacket_v2);
        EXPECT_EQ(w.priorytet, instruction ? 15u : 10u);
        const auto header = OczekiwanyNaglowekV2(w);
        EXPECT_EQ(header[0], 0xF0);
        // The expected header carries the whole answer length high byte first: 1026 is 04 02 and
        // 73 is 00 49.
        EXPECT_EQ(header[1] * 256 + header[2], c.answer);
        EXPECT_EQ(header[3], c.command);
    }
}

// Names start with Pak_, are unique and are found again by exact name, and WierszPakietu returns
// the table row itself, at the same address.
TEST(PakietyV2, PacketsAreFoundByTheirMemberNames) {
    std::set<std::string> names;
    for (const WierszPakietuV2& w : PakietyV2()) {
        EXPECT_EQ(std::string(w.nazwa).rfind("Pak_", 0), 0u) << w.nazwa;
        EXPECT_TRUE(names.insert(w.nazwa).second) << w.nazwa;
        EXPECT_EQ(ZnajdzPakietV2(w.nazwa), w.pakiet);
        EXPECT_EQ(&WierszPakietu(w.pakiet), &w);
    }
    EXPECT_EQ(ZnajdzPakietV2("Pak_Nieznany"), std::nullopt);
    // Lookup matches whole names only, so a shortened name or an empty one finds nothing.
    EXPECT_EQ(ZnajdzPakietV2("Pak_DaneBiezac"), std::nullopt);
    EXPECT_EQ(ZnajdzPakietV2(""), std::nullopt);
}

// Packets with fixed data must build the same request over empty images without reading any image.
// Each request ends with the low byte of the sum of all earlier bytes: F0 + 01 + 01 = F2, and F0 +
// 08 + 08 = 0x100 gives 00.
TEST(PakietyV2, FixedRequestsReadNoParameter) {
    struct Case {
        const char* name;
        const char* request;
        const char* header;
    };
    const std::vector<Case> cases = {
        {"Pak_DaneBiezace", "F0 01 01 F2", "F0 00 49 01"},
        {"Pak_DaneBiezaceKolejkaGlowna", "F0 01 01 F2", "F0 00 49 01"},
        {"Pak_Identyfikacja", "F0 08 08 00", "F0 00 14 08"},
        {"Pak_OdczytUstawien", "F0 26 16", "F0 04 02 26"},
        {"Pak_ObszarInfoStrona0", "F0 0C 00 FC", "F0 04 02 0C"},
        {"Pak_PrzerwanieKalibracji", "F0 05 00 F5", "F0 04 02 05"},
        {"Pak_StartKalibracji", "F0 25 15", "F0 00 05 25"},
        {"Pak_KasujMapeGazu", "F0 2A 02 1C", "F0 00 05 2A"},
        {"Pak_KasujMapeBenzyny", "F0 2A 01 1B", "F0 00 05 2A"},
        {"Pak_KasujBledy", "F0 10 00 00", "F0 00 05 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObrazyTestowe obrazy;
        EXPECT_EQ(ToHex(ZapytaniePakietuV2(Wiersz(c.name), obrazy)), c.request);
        EXPECT_EQ(NaglowekHex(OczekiwanyNaglowekV2(Wiersz(c.name))), c.header);
        EXPECT_EQ(obrazy.odczyty, 0);
    }
    // The address is the model's, copied when the request is built.
    ObrazyTestowe obrazy;
    // With address 0xAA the checksum follows it: 0xAA + 0x0C + 0x00 = B6.
    EXPECT_EQ(ToHex(ZapytaniePakietuV2(Wiersz("Pak_ObszarInfoStrona0"), obrazy, 0xAA)), "AA 0C 00 B6");
}

// Each single-setting packet carries only the parameter it is named after (Pak_X carries Par_X),
// in the form its kind prescribes. The relation table must name it as that parameter's writer
// exactly once.
TEST(PakietyV2, ASettingPacketCarriesTheSettingItIsNamedAfter) {
    enum Rodzaj { Bajt, Slowo, Bit };  // one byte; two bytes high first; one bit after seven zeros
    struct Case {
        const char* name;
        int parameter;
        Rodzaj kind;
    };
    const std::vector<Case> cases = {
        {"Pak_Silnik_IloscCylindrowNaCewke", 101, Bajt},
        {"Pak_Wtrysk_RodzajWtr", 112, Bajt},
        {"Pak_ZaworLPG_ProgTemperaturyReduktora", 105, Bajt},
        {"Pak_CzujnikCisnienia_RodzajCzujnikaGazu", 163, Bajt},
        {"Pak_CzujnikTempReduktora_Rodzaj", 161, Bajt},
        {"Pak_Silnik_SilnySygnalObrotow", 171, Bit},
        {"Pak_CzujnikTempGazu_Rodzaj", 162, Bajt},
        {"Pak_Silnik_IloscCylindrow", 102, Bajt},
        {"Pak_ZaworLPG_MinimalneCisnienie", 107, Bajt},
        {"Pak_ZaworLPG_CzasWylPrzyBledzieCisnienia", 108, Bajt},
        {"Pak_Silnik_SilnikTurbo", 173, Bit},
        {"Pak_ZaworLPG_CzasPrzelaczeniaNaGazPoUruchom", 109, Slowo},
        {"Pak_Wtrysk_CzasPomiedzyPrzelaczeniemKolejnegoWtr", 110, Bajt},
        {"Pak_Wtrysk_CzasOtwarciaOrazZamknieciaWtr", 111, Bajt},
        {"Pak_CzujnikCisnienia_RodzajCzujnikaKolektora", 164, Bajt},
        {"Pak_Bledy_SygnalCiagly", 175, Bit},
        {"Pak_Mapa_BlokujMape", 176, Bit},
        {"Pak_Kalibracja_CisnienieRobocze", 106, Bajt},
        {"Pak_Wtrysk_WtrBenzSterPlusem", 177, Bit},
        {"Pak_ZaworLPG_WylaczPrzyPierwszymBledCis", 220, Bit},
        {"Pak_Wtrysk_CzasDoWylaczeniaKolejWtrGazPrzyBledzieCisnienia", 115, Bajt},
        {"Pak_Wtrysk_CzasRozpoczeciaOgraniczenia", 116, Bajt},
        {"Pak_CzujnikPoziomuGazu_SzybkiOdczyt", 1091, Bit},
        {"Pak_Butla_PaliwoCNG", 221, Bit},
        {"Pak_ZaworLPG_MinTemperaturaGazu", 118, Bajt},
        {"Pak_Wtrysk_WypelnienieOgraniczeniaWtr", 119, Bajt},
        {"Pak_Sonda_LambdaRodzaj", 120, Bajt},
        {"Pak_Silnik_ProgDetekcjiObrotow", 121, Bajt},
        {"Pak_Wtrysk_WtrBenzTypuRenix", 170, Bit},
        {"Pak_ZaworLPG_ProgObrotowPrzelaczeniaNaGaz", 103, Slowo},
        {"Pak_ZaworLPG_MaxObrotyLPG", 104, Slowo},
        {"Pak_ZaworLPG_MinObrotyLPG", 117, Slowo},
        {"Pak_Wtrysk_RodzajSterowania", 223, Bajt},
        {"Pak_Wtrysk_PodgrzewaczWtrGazowych_CzasPodgrzewania", 226, Bajt},
        {"Pak_Wtrysk_PodgrzewaczWtrGazowych_Wlaczony", 224, Bit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WierszPakietuV2& w = Wiersz(c.name);
        // Drops the four-character Pak_ prefix and puts Par_ in its place.
        const std::string parameterName = "Par_" + std::string(c.name).substr(4);
        for (const ElementPakietuV2& e : ElementyPakietu(w.pakiet)) {
            if (e.nazwa) {
                EXPECT_EQ(e.numer, c.parameter);
                EXPECT_EQ(e.nazwa, parameterName);
            }
        }
        ObrazyTestowe obrazy;
        // Byte 0 is 0x5A, byte 1 is 0xC3 and bit 0 is set, so a byte reads 5A, a word reads C3 5A
        // (byte 1 first) and a bit reads 01.
        obrazy.UstawParametr(c.parameter, 0, 0x5A);
        obrazy.UstawParametr(c.parameter, 1, 0xC3);
        obrazy.UstawBit(c.parameter, 0, true);
        const std::vector<uint8_t> payload = Dane(c.name, obrazy);
        const char* expected = c.kind == Bajt ? "5A" : c.kind == Slowo ? "C3 5A" : "01";
        EXPECT_EQ(ToHex(std::vector<uint8_t>(payload.begin() + 2, payload.end())), expected);
        // With the bit cleared the data is a single 00 byte, since the bit fills a whole byte with
        // seven zeros.
        if (c.kind == Bit) {
            obrazy.UstawBit(c.parameter, 0, false);
            EXPECT_EQ(ToHex(Dane(c.name, obrazy)), ToHex({0xF0, w.komenda, 0x00}));
        }
        // The parameter names this packet as the one it sends.
        const auto& rel = PakietyParametrowV2();
        EXPECT_EQ(std::count_if(rel.begin(), rel.end(), [&](const PakietParametruV2& r) {
                      return r.pakiet == w.pakiet && r.numer == c.parameter && r.obiekt == ObiektV2::Parametr;
                  }),
                  1);
    }
}

// Group packets take their parameters in a fixed order that is not numeric. The calibration-end
// packet sends 106, 180, 181, 182, then 107, and the calibration-parameters packet sends 180, 183,
// then 181.
TEST(PakietyV2, GroupPacketsCarryTheirParametersInOrder) {
    ObrazyTestowe obrazy;
    const std::vector<std::pair<int, uint8_t>> bytes = {
        {106, 0x11}, {180, 0x22}, {181, 0x33}, {182, 0x44}, {107, 0x55}, {183, 0x66},
        {150, 0x0A}, {151, 0x0B}, {152, 0x0C}, {153, 0x0D},
    };
    for (auto [n, v] : bytes) obrazy.UstawParametr(n, 0, v);
    for (int n = 450; n <= 459; ++n) obrazy.UstawParametr(n, 0, static_cast<uint8_t>(0x50 + n - 450));
    for (int n = 300; n <= 307; ++n) obrazy.UstawParametr(n, 0, static_cast<uint8_t>(0x30 + n - 300));
    // Bits 7 and 1 of 160 are set, so its byte reads 0x80 | 0x02 = 0x82.
    for (int bit : {7, 1}) obrazy.UstawBit(160, bit, true);
    for (int n : {172, 1068, 1063, 1061}) obrazy.UstawBit(n, 0, true);
    struct Case {
        const char* name;
        const char* payload;
    };
    const std::vector<Case> cases = {
        {"Pak_KoniecKalibracji", "F0 02 11 22 33 44 55"},
        {"Pak_ParametryKalibracji", "F0 19 22 66 33"},
        {"Pak_CzujnikPoziomuGazu", "F0 0D 0A 0B 0C 0D 82"},  // 160's raw code unchanged
        {"Pak_ZaworIWtryskiwacze", "F0 03 02 85"},           // 172 then 1310; injectors 8..1
        {"Pak_PunktyMapyMnoznika", "F0 20 50 51 52 53 54 55 56 57 58 59"},
        {"Pak_Wtrysk_KorekcjeWtrGazowych", "F0 35 30 31 32 33 34 35 36 37"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToHex(Dane(c.name, obrazy)), c.payload);
    }
}

// Map packets copy every byte of each image from index 0 up, images in listed order, with byte i
// of n set to (i × 7 + n) mod 256. The temperature map's two images of 26 and 5 bytes, plus
// address and command, give the 33-byte payload of the settings table.
TEST(PakietyV2, MapPacketsCarryWholeImagesLowIndexFirst) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> images;  // parameter, image size, in payload order
    };
    const std::vector<Case> cases = {
        {"Pak_MapaMnoznika", {{405, 256}}},
        {"Pak_MapaKorekcjiOdObrotow", {{1210, 338}}},
        {"Pak_MapaKorekcjiOdTemperatury", {{1211, 26}, {1215, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObrazyTestowe obrazy;
        std::vector<uint8_t> expected = {0xF0, Wiersz(c.name).komenda};
        for (auto [n, size] : c.images) {
            for (int i = 0; i < size; ++i) {
                const auto v = static_cast<uint8_t>(i * 7 + n);
                obrazy.UstawParametr(n, i, v);
                expected.push_back(v);
            }
        }
        EXPECT_EQ(Dane(c.name, obrazy), expected);
    }
}

// The settings block does not keep two-byte values together: each parameter's byte 1 and byte 0
// land at separate data offsets, e.g. 103's 0x13 at offset 2 and its 0x31 at 677. The listed bits
// appear as the combined bytes 0x02, 0x11 and 0x09 at offsets 8, 13 and 291.
TEST(PakietyV2, SettingsBlockPutsSplitBytesWhereTheControllerKeepsThem) {
    ObrazyTestowe obrazy;
    obrazy.UstawParametr(103, 0, 0x31);
    obrazy.UstawParametr(103, 1, 0x13);
    obrazy.UstawParametr(104, 0, 0x41);
    obrazy.UstawParametr(104, 1, 0x14);
    obrazy.UstawParametr(117, 0, 0x71);
    obrazy.UstawParametr(117, 1, 0x17);
    obrazy.UstawParametr(109, 0, 0x91);
    obrazy.UstawParametr(109, 1, 0x19);
    obrazy.UstawBit(160, 1, true);
    obrazy.UstawBit(174, 0, true);
    obrazy.UstawBit(222, 0, true);
    obrazy.UstawBit(224, 0, true);
    obrazy.UstawBit(220, 0, true);
    const std::vector<uint8_t> request = ZapytaniePakietuV2(Wiersz("Pak_ZapiszUstawienia"), obrazy);
    // 685 bytes: address, command, the settings data and the checksum.
    ASSERT_EQ(request.size(), 685u);
    EXPECT_EQ(request[1], 0x1A);
    // The data alone, between command and checksum.
    const std::vector<uint8_t> data(request.begin() + 2, request.end() - 1);
    ASSERT_EQ(static_cast<int>(data.size()), RozmiarUstawienV2);
    struct Spot {
        int offset;
        uint8_t value;
    };
    for (const Spot& s : std::vector<Spot>{{2, 0x13}, {677, 0x31}, {3, 0x14}, {678, 0x41}, {303, 0x17},
                                          {679, 0x71}, {21, 0x91}, {294, 0x19}, {8, 0x02}, {13, 0x11},
                                          {291, 0x09}}) {
        EXPECT_EQ(data[s.offset], s.value) << "data offset " << s.offset;
    }
}

// Five 4-byte counters fill request bytes 2 to 21, and eleven 11-byte records fill 22 to 142. The
// bits of 630 and 631 and the byte of 640 follow, 143 data bytes in all. Zero padding then runs up
// to byte 256, and the checksum sits at 257.
TEST(PakietyV2, InformationAreaWriteIsAlwaysPaddedTo258Bytes) {
    ObrazyTestowe obrazy;
    for (int n = 600; n <= 604; ++n) {
        // Byte i of counter n is (n − 600) + 0x10 × (i + 1). Counter 600 therefore starts 10 20 30
        // 40, and counter 604, at request offset 2 + 4 × 4 = 18, reads 14 24 34 44.
        for (int i = 0; i < 4; ++i) obrazy.bajty[{ObiektV2::Licznik, n, i}] = static_cast<uint8_t>(n - 600 + 0x10 * (i + 1));
    }
    for (int n : {610, 611, 612, 613, 614, 615, 620, 621, 622, 623, 624}) {
        for (int i = 0; i < 11; ++i) obrazy.UstawParametr(n, i, 0xEE);
    }
    obrazy.UstawBit(631, 0, true);
    obrazy.UstawParametr(640, 0, 0x07);
    const std::vector<uint8_t> request = ZapytaniePakietuV2(Wiersz("Pak_ZapisObszaruInfo"), obrazy);
    ASSERT_EQ(request.size(), 258u);
    EXPECT_EQ(ToHex(std::vector<uint8_t>(request.begin(), request.begin() + 6)), "F0 3B 10 20 30 40");
    EXPECT_EQ(ToHex(std::vector<uint8_t>(request.begin() + 18, request.begin() + 22)), "14 24 34 44");
    EXPECT_EQ(request[22], 0xEE);
    EXPECT_EQ(request[142], 0xEE);
    EXPECT_EQ(request[143], 0x02);  // 631 beside 630
    EXPECT_EQ(request[144], 0x07);
    EXPECT_TRUE(std::all_of(request.begin() + 145, request.end() - 1, [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(request.back(), SumaKontrolnaV2(std::span(request).first(257)));
    // 143 data bytes, then the padding as the last element.
    const auto elements = ElementyPakietu(PakietV2::Pak_ZapisObszaruInfo);
    ASSERT_EQ(elements.back().rodzaj, ElementV2::Dopelnienie);
    std::vector<uint8_t> unpadded = {0xF0, 0x3B};
    // Appending every element except the padding gives address, command and the 143 data bytes.
    DopiszElementyV2(unpadded, elements.first(elements.size() - 1), obrazy);
    EXPECT_EQ(unpadded.size(), 2u + 143u);
}

// Literal elements (fixed bytes, fixed bits and padding) carry no name. Every other element names
// a Par_ parameter, and one object and number always get the same name across all packets.
TEST(PakietyV2, ElementsNameTheirParametersConsistently) {
    std::map<std::pair<ObiektV2, int>, std::string> names;
    size_t grouped = 0;
    for (const WierszPakietuV2& w : PakietyV2()) {
        SCOPED_TRACE(w.nazwa);
        const auto elements = ElementyPakietu(w.pakiet);
        grouped += elements.size();
        for (const ElementPakietuV2& e : elements) {
            EXPECT_EQ(e.pakiet, w.pakiet);
            const bool literal = e.rodzaj == ElementV2::Bajt || e.rodzaj == ElementV2::Bit ||
                                 e.rodzaj == ElementV2::Dopelnienie;
            if (literal) {
                EXPECT_EQ(e.nazwa, nullptr);
                continue;
            }
            ASSERT_NE(e.nazwa, nullptr);
            EXPECT_EQ(std::string(e.nazwa).rfind("Par_", 0), 0u) << e.nazwa;
            auto [it, fresh] = names.emplace(std::make_pair(e.obiekt, e.numer), e.nazwa);
            EXPECT_EQ(it->second, e.nazwa) << e.numer;
        }
        ObrazyTestowe obrazy;
        EXPECT_NO_THROW(DanePakietuV2(w, obrazy));  // bits always fill whole bytes
    }
    // Every element sits in its packet's run: the side table is grouped in table order.
    EXPECT_EQ(grouped, ElementyPakietowV2().size());
}

// Every whole-image element must be as long as the multi-byte field that the memory-image answer
// gives the same object and number.
TEST(PakietyV2, WholeImagesHaveTheSizesTheMemoryImageGivesThem) {
    std::map<std::pair<ObiektV2, int>, int> sizes;
    for (const PoleOdpowiedziV2& p : UkladObrazuPamieciV2()) {
        if (p.rodzaj == PoleV2::Bajty && p.ile > 1) sizes[{p.obiekt, p.numer}] = p.ile;
    }
    int checked = 0;
    for (const ElementPakietuV2& e : ElementyPakietowV2()) {
        if (e.rodzaj != ElementV2::WszystkieBajty) continue;
        SCOPED_TRACE(e.nazwa);
        EXPECT_EQ((sizes[{e.obiekt, e.numer}]), e.ile);
        ++checked;
    }
    EXPECT_EQ(checked, 4 + 4 + 5 + 11);  // map packets, settings block, counters, dated records
}

// No object and number appears twice in the relation table, so each parameter has at most one
// writer; packetOf shows "-" where there is none.
TEST(PakietyV2, EachParameterHasAtMostOneWritingPacket) {
    std::map<std::pair<ObiektV2, int>, IdPakietu> of;
    for (const PakietParametruV2& r : PakietyParametrowV2()) {
        EXPECT_TRUE(of.emplace(std::make_pair(r.obiekt, r.numer), r.pakiet).second) << r.numer;
    }
    auto packetOf = [&](int n, ObiektV2 o = ObiektV2::Parametr) -> std::string {
        auto it = of.find({o, n});
        return it == of.end() ? "-" : WierszPakietu(it->second).nazwa;
    };
    for (int n : {150, 151, 152, 153, 160}) EXPECT_EQ(packetOf(n), "Pak_CzujnikPoziomuGazu");
    // Error entries 1500 to 1511 and 1521 to 1528 are written by the clear-errors packet; 1512 to
    // 1520 are not checked here.
    for (int n = 1500; n <= 1528; ++n) {
        if (n <= 1511 || n >= 1521) {
            EXPECT_EQ(packetOf(n), "Pak_KasujBledy") << n;
        }
    }
    for (int n = 600; n <= 604; ++n) {
        EXPECT_EQ(packetOf(n, ObiektV2::Licznik), "Pak_ZapisObszaruInfo");
        EXPECT_EQ(packetOf(n), "-");  // the converters themselves send nothing
    }
    EXPECT_EQ(packetOf(185), "Pak_StartKalibracji");
    EXPECT_EQ(packetOf(187), "Pak_PrzerwanieKalibracji");
    EXPECT_EQ(packetOf(189), "Pak_KoniecKalibracji");
    EXPECT_EQ(packetOf(1204), "Pak_KasujMapeBenzyny");
    EXPECT_EQ(packetOf(1205), "Pak_KasujMapeGazu");
    EXPECT_EQ(packetOf(630), "Pak_ZapisObszaruInfo");
    EXPECT_EQ(packetOf(1310), "Pak_ZaworIWtryskiwacze");
    // These are carried in requests, as the tests above show, but no packet is listed as their
    // writer.
    for (int n : {174, 222, 631, 180, 181, 182, 183}) EXPECT_EQ(packetOf(n), "-") << n;
    // The clear-errors request carries none of the error bits; every other writing packet
    // carries what it writes, apart from the commands, which have no image.
    const std::set<int> commands = {185, 187, 189, 1204, 1205};
    for (const PakietParametruV2& r : PakietyParametrowV2()) {
        const auto elements = ElementyPakietu(r.pakiet);
        const bool carried = std::any_of(elements.begin(), elements.end(), [&](const ElementPakietuV2& e) {
            return e.nazwa && e.numer == r.numer && e.obiekt == r.obiekt;
        });
        // A relation row's packet must carry the parameter unless it is the clear-errors packet or
        // one of the image-less commands.
        const bool expected = r.pakiet != PakietV2::Pak_KasujBledy && !commands.count(r.numer);
        EXPECT_EQ(carried, expected) << r.numer;
    }
    // The clear-errors request has no named element at all.
    EXPECT_TRUE(std::none_of(ElementyPakietu(PakietV2::Pak_KasujBledy).begin(),
                             ElementyPakietu(PakietV2::Pak_KasujBledy).end(),
                             [](const ElementPakietuV2& e) { return e.nazwa != nullptr; }));
}

}  // namespace
