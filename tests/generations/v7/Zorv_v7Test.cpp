// The generation-7 model: its packets against their rows, the longer reads and settings write,
// the rebuilt command 77, the 3D maps' grid and the scales of its new parameters, the settings
// bytes 1011 to 1089, the 80-byte live frame with its 3D block and the answers of its reads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AVirtualZorv.h"
#include "core/VZPar_template1OffsetByteWithDisable.h"
#include "core/VZPar_template3DMap.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v4/PakietyV4.h"
#include "generations/v5/ModelOffline.h"
#include "generations/v7/KontrolerZorv_v7.h"
#include "generations/v7/PakietyV7.h"
#include "generations/v7/UkladyOdpowiedziV7.h"
#include "generations/v7/Zorv_v7.h"
#include "link/RamkaV2.h"
#include "support/OdpowiedzPakietu.h"

using testsupport::Bytes;
using testsupport::Hex;
using Model7 = testsupport::ModelOffline<TZorv_v7, TKontrolerZorv_v7>;

namespace {

constexpr size_t kUst = 339;  // settings byte k is read-answer data byte 339 + k

using testsupport::Odpowiedz;

// The second request byte is the command number in hex, so 90 is 5A and 110 is 6E. The map writes
// are 259 bytes, which is two header bytes plus the 257-byte image. The lock-map write is 45
// bytes, two plus 43.
TEST(Zorv_v7, PacketsMatchTheirRows) {
    struct Case {
        const char* nazwa;
        IdPakietu pakiet;
        const char* poczatek;  // request bytes, checksum left out (all of them for short ones)
        size_t dlugosc;        // request bytes without the checksum
        int odpowiedz;         // answer data bytes
        bool potwierdzenie;
    };
    using enum PakietV7;
    const std::vector<Case> cases = {
        {"90 01 petrol map read", Pak_MapaBenzyny3D_Odczyt, "F0 5A 01", 3, 257, false},
        {"90 02 gas map read", Pak_MapaGazu3D_Odczyt, "F0 5A 02", 3, 257, false},
        {"91 petrol map write", Pak_MapaBenzyny3D_Zapis, "F0 5B", 259, 0, true},
        {"92 gas map write", Pak_MapaGazu3D_Zapis, "F0 5C", 259, 0, true},
        {"93 rpm correction map read", Pak_MapaKorekcjiOdObrotow_Odczyt, "F0 5D", 2, 338, false},
        {"94 lock map read", Pak_MapaBlokadAutoAdaptacji_Odczyt, "F0 5E", 2, 43, false},
        {"95 lock map write", Pak_Mapa_BlokadyAutoAdaptacji, "F0 5F", 45, 0, true},
        {"97 emptying pressure", Pak_Reduktor_CisnienieOprozniania, "F0 61 0A", 3, 0, true},
        {"98 OBD adaptation rpm", Pak_OBD_ProgRpmWlaczeniaAdaptacjiOBD, "F0 62 0F", 3, 0, true},
        {"99 Wankel flag", Pak_Silnik_SilnikWankla, "F0 63 01", 3, 0, true},
        {"100 minimum deviation", Pak_Sterownik_MinOdchylkaDoWlaczeniaAdaptacji3d, "F0 64 06", 3, 0, true},
        {"101 emptying intensity", Pak_Reduktor_IntensywnoscOprozniania, "F0 65 14", 3, 0, true},
        {"102 camshaft flag", Pak_Silnik_ImpulsyZWalkaRozrzadu, "F0 66 01", 3, 0, true},
        {"103 camshaft pulses", Pak_Silnik_IloscImpulsowZWalkaNaObrot, "F0 67 02", 3, 0, true},
        {"104 inverse OBD flag", Pak_OBD_OdwrotnaKorekcjaOBD, "F0 68 01", 3, 0, true},
        {"105 00 pressure limits read", Pak_CisnieniaMapyAutoAdaptacji_Odczyt, "F0 69 00", 3, 25, false},
        {"106 00 emergency limit", Pak_Sterownik_MaxNofStartsInAwaria, "F0 6A 00 07", 4, 0, true},
        {"106 01 emergency limit", Pak_Sterownik_MaxNofStartsInAwaria_Kod1, "F0 6A 01 07", 4, 0, true},
        {"107 00 emergency counter read", Pak_LicznikUruchomienAwaryjnych_Odczyt, "F0 6B 00", 3, 1, false},
        {"108 open-loop flag", Pak_OBD_AdaptationOBDInOpenLoop, "F0 6C 01", 3, 0, true},
        // The logic holds the assistant's LED on (raw bit 0) whatever is set.
        {"109 assistant LED flag, no confirmation", Pak_QIV2_LEDAsystentaAdaptacji_Off, "F0 6D 00", 3, 0, false},
        {"110 00 level-sensor settings read", Pak_UstawieniaCentralki_Odczyt, "F0 6E 00", 3, 5, false},
    };
    // A controller with every generation-7 setting: code 8, firmware 7.5.
    Model7 m(8, 7, 5);
    for (int numer : {1326, 1333, 1336, 1357, 815}) m.Par(numer)->SetValue(1.0);
    // These raw bytes are what the writes must carry. For example, 1320's 10 becomes "F0 61 0A",
    // 1330's 20 becomes "F0 65 14", and 1355's 7 is the last byte of both 106 requests.
    const std::vector<std::pair<int, unsigned char>> bajty = {{1320, 10}, {1324, 15}, {1328, 6}, {1330, 20}, {1334, 2}, {1355, 7}};
    for (const auto& [numer, bajt] : bajty) m.Bajt(numer, bajt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        TVZTransmissionCombinedPacket_v2* p = m.model.Pakiet(c.pakiet);
        ASSERT_NE(p, nullptr);
        const Bytes zapytanie = m.Zapytanie(p);
        // The request is c.dlugosc bytes plus a trailing checksum computed over all bytes before
        // it.
        ASSERT_EQ(zapytanie.size(), c.dlugosc + 1);
        const Bytes poczatek = Hex(c.poczatek);
        EXPECT_EQ(Bytes(zapytanie.begin(), zapytanie.begin() + static_cast<long>(poczatek.size())), poczatek);
        EXPECT_EQ(zapytanie.back(), SumaKontrolnaV2(Bytes(zapytanie.begin(), zapytanie.end() - 1)));
        EXPECT_EQ(p->GetAnswerDataLength(), c.odpowiedz);
        EXPECT_EQ(p->IsConfirmRequired(), c.potwierdzenie);
    }
    TVZTransmissionCombinedPacket_v2* cisnienia = m.model.Pakiet(PakietV7::Pak_CisnieniaMapyAutoAdaptacji_Odczyt);
    EXPECT_EQ(cisnienia->GetRetryCount(), 4);
    EXPECT_EQ(cisnienia->GetDelayAfterFailure(), 200);
}

// The 1429-byte settings answer is 339 leading bytes plus settings bytes 0 to 1089. Numbers 1200
// to 1203 must have no handler.
TEST(Zorv_v7, ReadsSettingsWriteAndRetiredNumbers) {
    Model7 m(8, 7, 5);
    EXPECT_EQ(m.Wartosc(1), 7.0);
    for (PakietV2 odczyt : {PakietV2::Pak_ObszarInfoStrona0, PakietV2::Pak_OdczytUstawien, PakietV2::Pak_PrzerwanieKalibracji})
        EXPECT_EQ(m.model.Pakiet(odczyt)->GetAnswerDataLength(), 1429);
    for (PakietV2 odczyt : {PakietV2::Pak_DaneBiezace, PakietV2::Pak_DaneBiezaceKolejkaGlowna})
        EXPECT_EQ(m.model.Pakiet(odczyt)->GetAnswerDataLength(), 80);
    for (int numer : {1200, 1201, 1202, 1203}) {
        TAVirtualZorvParamHandler* h = nullptr;
        EXPECT_FALSE(m.model.GetParamHandler(numer, &h)) << numer;
    }

    // Every flag of byte 1054 set, and the lock map's last two bits.
    for (int numer : {1232, 1326, 1333, 1336, 1357, 815}) m.Par(numer)->SetValue(1.0);
    // 813 is set off, yet byte 1054 keeps its raw bit clear. A clear bit reads as on, as the
    // command-77 cases show.
    m.Par(813)->SetValue(0.0);
    m.Par(1230)->SetValueAt(336, 1.0);
    m.Par(1230)->SetValueAt(337, 1.0);
    m.Bajt(1355, 9);
    // The 1093-byte write is two leading bytes, then the 1090 settings bytes, then the checksum,
    // so settings byte k is at index 2 + k. Bits 336 and 337 of 1230 are bits 0 and 1 of lock byte
    // 42 (336 / 8 = 42), hence 0x03.
    const Bytes zapis = m.Zapytanie(m.model.Pakiet(PakietV2::Pak_ZapiszUstawienia));
    ASSERT_EQ(zapis.size(), 1093u);
    EXPECT_EQ(zapis[1], 0x1A);
    EXPECT_EQ(zapis[2 + 1054], 0x3F) << "bit 7 always written 0, the assistant's LED (bit 6) held on";
    EXPECT_EQ(zapis[2 + 1011 + 42], 0x03);
    EXPECT_EQ(zapis[2 + 1065], 9);
    EXPECT_EQ(zapis.back(), SumaKontrolnaV2(Bytes(zapis.begin(), zapis.end() - 1)));
}

// The third byte carries 720 in bit 0, 1232 in bit 1 and the assistant 813 in bit 2. Bit 2 is set
// when the assistant is off, so assistant off with 3D and adaptation on gives 07.
TEST(Zorv_v7, Command77CarriesTheAssistantThe3DAdaptationAndTheAdaptation) {
    struct Case {
        double asystent, adaptacja3d, adaptacja;
        const char* zapytanie;
    };
    const std::vector<Case> cases = {
        {1, 0, 0, "F0 4D 00"},  // the assistant is on with its raw bit clear
        {0, 0, 0, "F0 4D 04"},
        {1, 1, 0, "F0 4D 02"},
        {1, 0, 1, "F0 4D 01"},
        {0, 1, 1, "F0 4D 07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zapytanie);
        Model7 m(8, 7, 5);
        m.Par(813)->SetValue(c.asystent);
        m.Par(1232)->SetValue(c.adaptacja3d);
        m.Par(720)->SetValue(c.adaptacja);
        Bytes oczekiwane = Hex(c.zapytanie);
        oczekiwane.push_back(SumaKontrolnaV2(oczekiwane));
        EXPECT_EQ(m.Zapytanie(m.model.Pakiet(PakietV4::Pak_Sterownik_StanAdaptacji_Wlaczony)), oczekiwane);
        EXPECT_TRUE(m.model.Pakiet(PakietV4::Pak_Sterownik_StanAdaptacji_Wlaczony)->IsConfirmRequired());
    }
}

// 19 columns by 12 rows make 228 cells. These are stored as 29 valid-bit bytes followed by one
// byte per cell, 257 bytes in all. A cell's index is column + 19·row, and the three points fit X =
// 10 + 5·column and Y = 500·(row + 1).
TEST(Zorv_v7, The3DMapsGridAndScale) {
    Model7 m;
    for (int numer : {1220, 1221}) {
        SCOPED_TRACE(numer);
        auto* mapa = dynamic_cast<TVZPar_template3DMap*>(m.model.Parametr(numer));
        ASSERT_NE(mapa, nullptr);
        EXPECT_EQ(mapa->GetColumnCount(), 19);
        EXPECT_EQ(mapa->GetRowCount(), 12);
        EXPECT_EQ(mapa->GetByteCount(), 257);
        struct Komorka {
            int kolumna, wiersz;
            double x, y;
        };
        for (const Komorka& k : std::vector<Komorka>{{0, 0, 10, 500}, {18, 0, 100, 500}, {3, 11, 25, 6000}}) {
            const int c = k.kolumna + 19 * k.wiersz;
            EXPECT_DOUBLE_EQ(mapa->GetX(static_cast<unsigned>(c)), k.x);
            EXPECT_DOUBLE_EQ(mapa->GetY(static_cast<unsigned>(c)), k.y);
        }
    }
    // A map read: cell 0 and cell 227 valid, raw 42 and 255.
    Bytes obraz(257, 0);
    // Cell 227's valid bit is bit 3 of byte 28, since 227 = 8·28 + 3. Values start at byte 29 on a
    // 0.1 scale, so 42 reads 4.2 and 255 reads 25.5.
    obraz[0] = 0x01;
    obraz[28] = 0x08;
    obraz[29] = 42;
    obraz[29 + 227] = 255;
    TVZTransmissionCombinedPacket_v2* odczyt = m.model.Pakiet(PakietV7::Pak_MapaGazu3D_Odczyt);
    Odpowiedz(odczyt, 0x5A, obraz);
    m.model.OnOdpowiedzMapyGazu3D();
    TVZPar_template3DMap* gaz = m.model.MapaGazu3D();
    gaz->Decode();
    EXPECT_DOUBLE_EQ(gaz->GetCellValue(0), 4.2);
    EXPECT_DOUBLE_EQ(gaz->GetCellValue(227), 25.5);
    EXPECT_TRUE(gaz->IsCellValid(227));
    EXPECT_FALSE(gaz->IsCellValid(1));
    EXPECT_FALSE(m.model.MapaBenzyny3D()->IsCellValid(0)) << "the gas map's answer reaches the gas map only";
}

// The cases fit 1320 = 1.5 + raw/100, 1330 = 100/raw and 1324 = raw·100. 806 and 807 fit raw − 128
// percent.
TEST(Zorv_v7, ScalesOfTheNewSettings) {
    struct Case {
        const char* nazwa;
        int numer;
        unsigned char surowy;
        double wartosc;
    };
    const std::vector<Case> cases = {
        {"emptying pressure 1.6 bar", 1320, 10, 1.6},
        {"emptying pressure 2.5 bar", 1320, 100, 2.5},
        {"emptying intensity 100/10", 1330, 10, 10.0},
        {"emptying intensity 100/100", 1330, 100, 1.0},
        {"OBD adaptation from 1500 rpm", 1324, 15, 1500},
        {"QIV2 trim raw 128 is 0 %", 806, 128, 0.0},
        {"QIV2 deviation raw 138 is 10 %", 807, 138, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Model7 m;
        m.Bajt(c.numer, c.surowy);
        EXPECT_NEAR(m.Wartosc(c.numer), c.wartosc, 1e-9);
    }
    Model7 m;
    auto* cisnienie = dynamic_cast<TVZPar_template1OffsetByteWithDisable*>(m.model.Parametr(1320));
    ASSERT_NE(cisnienie, nullptr);
    m.Bajt(1320, 0);
    EXPECT_FALSE(cisnienie->IsEnabled()) << "raw 0 is off";
    // Setting 1.6 bar must write raw 10, the inverse of the scale above.
    m.Bajt(1320, 10);
    EXPECT_TRUE(cisnienie->IsEnabled());
    m.Par(1320)->SetValue(1.6);
    EXPECT_EQ(m.Surowy(1320), 10);
    auto* limit = dynamic_cast<TVZPar_template1OffsetByteWithDisable*>(m.model.Parametr(1355));
    ASSERT_NE(limit, nullptr);
    m.Bajt(1355, 0);
    EXPECT_FALSE(limit->IsEnabled());
}

TEST(Zorv_v7, NewInjectorAndGasTemperatureSensorTypes) {
    const std::vector<std::tuple<int, unsigned char, const char*>> cases = {
        {112, 21, "REG-RAIL-SL (Fast REG)"}, {112, 22, "HANA 2000/2001 RED"}, {162, 10, "REG RAIL SL"}};
    for (const auto& [numer, kod, tekst] : cases) {
        Model7 m;
        m.Bajt(numer, kod);
        EXPECT_EQ(m.Wartosc(numer), kod);
        EXPECT_EQ(m.Tekst(numer), tekst);
    }
}

// At 1428 bytes, one short of settings byte 1089, the decoder returns false. Every byte checked
// then stays 0, including the generation-6 byte 1008, read as 901.
TEST(Zorv_v7, TheSettingsAnswerSetsBytes1011To1089OnlyWhenWhole) {
    for (size_t dlugosc : {size_t{1429}, size_t{1428}}) {
        SCOPED_TRACE(dlugosc);
        Model7 m;
        Bytes dane(dlugosc, 0);
        dane[kUst + 1011 + 42] = 0xFF;  // bits 336 and 337; the rest of the byte is no cell
        // Bits 0 and 2 mark cells 0 and 2, so cell 1 stays 0 in both cases.
        dane[kUst + 1011] = 0x05;
        if (dlugosc == 1429) dane[kUst + 1054] = 0xFF;
        dane[kUst + 1008] = 0x33;  // generation 6's byte: untouched by a short answer
        // Bytes 1066 to 1077 are 1380's twelve bytes, so its byte 11 reads 12. Byte 1056 is 1320's
        // raw byte and 1065 is 1355's.
        for (size_t i = 0; i < 12; ++i) dane[kUst + 1066 + i] = static_cast<unsigned char>(i + 1);
        dane[kUst + 1056] = 10;
        dane[kUst + 1065] = 5;
        const bool caly = dlugosc == 1429;
        EXPECT_EQ(m.model.DekodujOdpowiedz(dane), caly);
        m.Par(1230)->Decode();
        EXPECT_EQ(m.Par(1230)->GetValueAt(0), caly ? 1.0 : 0.0);
        EXPECT_EQ(m.Par(1230)->GetValueAt(1), 0.0);
        EXPECT_EQ(m.Par(1230)->GetValueAt(2), caly ? 1.0 : 0.0);
        EXPECT_EQ(m.Par(1230)->GetValueAt(336), caly ? 1.0 : 0.0);
        EXPECT_EQ(m.Par(1230)->GetValueAt(337), caly ? 1.0 : 0.0);
        EXPECT_EQ(m.Surowy(901), caly ? 0x33 : 0);
        for (int numer : {1232, 1326, 1333, 1336, 1357, 815}) EXPECT_EQ(m.Wartosc(numer), caly ? 1.0 : 0.0) << numer;
        if (caly) {
            EXPECT_EQ(m.model.Parametr(813)->GetBit(0), 1);
            EXPECT_EQ(m.Wartosc(813), 0.0) << "inverted";
        }
        EXPECT_EQ(m.model.Parametr(1380)->GetByte(11), caly ? 12 : 0);
        EXPECT_EQ(m.Surowy(1320), caly ? 10 : 0);
        EXPECT_EQ(m.Surowy(1355), caly ? 5 : 0);
    }
}

// An 80-byte frame with the OBD link as given and the car's trims S1/L1 in bytes 69 and 70.
Bytes Ramka(bool obd, unsigned char s1, unsigned char l1) {
    // Byte 67 carries the OBD link, and bytes 69 and 70 carry S1 and L1. Bytes 71 and 74 reappear
    // as 666 and as byte 1 of 655.
    Bytes d(80, 0);
    d[67] = obd ? 0x01 : 0x00;
    d[68] = 0x83;
    d[69] = s1;
    d[70] = l1;
    d[71] = 0x90;
    d[72] = 0x80;
    d[73] = 0x48;
    d[74] = 0x0D;
    return d;
}

TEST(Zorv_v7, TheResultantCorrectionFollowsGeneration4sRuleAndItsInverse) {
    struct Case {
        const char* nazwa;
        bool odwrotna, obd;
        unsigned char s1, l1;
        int wynik;
    };
    // The cases fit S1·L1 / 128 capped at 255; with 1336 set, the result is 256 minus that, also
    // capped. 138 × 128 gives 138, or 118 inverted. 200 × 200 gives 312, which is capped. 0 × 200
    // inverted gives 256, also capped. 666 mirrors the same way: 0x90 becomes 0x70.
    const std::vector<Case> cases = {
        {"no trims", false, true, 128, 128, 128},
        {"inverse of +7.8 %", true, true, 138, 128, 118},
        {"product over 128", false, true, 138, 128, 138},
        {"saturates at 255", false, true, 200, 200, 255},
        {"inverse saturates too", true, true, 0, 200, 255},
        {"without the link: 0 %", false, false, 200, 200, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Model7 m;
        m.Par(1336)->SetValue(c.odwrotna ? 1.0 : 0.0);
        // 650 is set before decoding to show that the frame leaves it alone.
        m.Par(650)->SetValue(1.0);
        m.model.DekodujDaneBiezace(Ramka(c.obd, c.s1, c.l1));
        EXPECT_EQ(m.Surowy(665), c.wynik);
        EXPECT_EQ(m.Surowy(666), c.obd ? (c.odwrotna ? 0x70 : 0x90) : 128);
        EXPECT_EQ(m.Surowy(653), c.obd ? c.s1 : 128);
        EXPECT_EQ(m.model.Parametr(655)->GetByte(1), c.obd ? 0x0D : 0);
        EXPECT_EQ(m.Wartosc(651), c.obd ? 3 : 0);
        EXPECT_EQ(m.Wartosc(650), 1) << "the lamp keeps its state";
    }
}

TEST(Zorv_v7, TheLiveFrameFeedsThe3DBlockAndItsBytes) {
    Model7 m;
    Bytes d = Ramka(false, 0, 0);
    d[2] = 0x08;
    d[3] = 0x50;
    // Block 5 is cells 20 to 23, four cells per block. Bytes 57 to 60 are their petrol values and
    // 61 to 64 their gas values. So petrol cell 22 is raw 12 (1.2) and gas cell 23 is raw 23
    // (2.3).
    d[56] = 0x85;  // block 5 (cells 20 to 23), odd: status B; gas set, petrol clear
    for (int i = 0; i < 4; ++i) {
        d[static_cast<size_t>(57 + i)] = static_cast<unsigned char>(10 + i);
        d[static_cast<size_t>(61 + i)] = static_cast<unsigned char>(20 + i);
    }
    d[65] = 0x96;  // gas 23, petrol 22, petrol 21, gas 20
    d[66] = 0x23;
    d[79] = 0x80;
    Model7 krotka;
    // A frame one byte short is rejected whole, so even byte 66, which a full frame puts into 719,
    // stays 0.
    krotka.model.DekodujDaneBiezace(Bytes(d.begin(), d.end() - 1));
    EXPECT_EQ(krotka.Surowy(719), 0) << "a 79-byte frame decodes nothing";

    TVZPar_template3DMap* benzyna = m.model.MapaBenzyny3D();
    TVZPar_template3DMap* gaz = m.model.MapaGazu3D();
    // The maps as the model's first cycle leaves them: their (empty) image decoded.
    benzyna->Decode();
    gaz->Decode();
    m.model.DekodujDaneBiezace(d);
    benzyna->Decode();
    gaz->Decode();
    // The gas map's block starts at cell 20, and only the cells that byte 65 marks for a map
    // become valid there.
    EXPECT_EQ(gaz->GetBlockStart(), 20);
    EXPECT_TRUE(gaz->GetStatusFlagB());
    EXPECT_FALSE(benzyna->GetStatusFlagB());
    EXPECT_FALSE(gaz->GetStatusFlagA()) << "an odd block sets status B only";
    const std::vector<std::tuple<int, bool, bool>> wazne = {{20, false, true}, {21, true, false}, {22, true, false}, {23, false, true}};
    for (const auto& [komorka, wBenzynie, wGazie] : wazne) {
        SCOPED_TRACE(komorka);
        EXPECT_EQ(benzyna->IsCellValid(komorka), wBenzynie);
        EXPECT_EQ(gaz->IsCellValid(komorka), wGazie);
    }
    EXPECT_NEAR(benzyna->GetCellValue(22), 1.2, 1e-9);
    EXPECT_NEAR(gaz->GetCellValue(23), 2.3, 1e-9);
    EXPECT_EQ(m.Wartosc(1512), 1);
    EXPECT_EQ(m.Wartosc(1340), 1);
    EXPECT_EQ(m.Wartosc(811), 1);
    EXPECT_EQ(m.Surowy(719), 0x23);
    EXPECT_NEAR(m.Wartosc(806), 0.0, 1e-9);
}

TEST(Zorv_v7, TheShortReadsLandInTheirParameters) {
    Model7 m;
    Bytes cisnienia(25);
    // The 25 bytes split 12, 12 and 1. 1360 takes bytes 0 to 11 and 1361 takes bytes 12 to 23, so
    // its byte 11 is raw 24. 1362 takes byte 24.
    for (size_t i = 0; i < cisnienia.size(); ++i) cisnienia[i] = static_cast<unsigned char>(i + 1);
    Odpowiedz(m.model.Pakiet(PakietV7::Pak_CisnieniaMapyAutoAdaptacji_Odczyt), 0x69, cisnienia);
    m.model.OnOdpowiedzCisnienMapyAutoAdaptacji();
    EXPECT_EQ(m.model.Parametr(1360)->GetByte(0), 1);
    EXPECT_EQ(m.model.Parametr(1361)->GetByte(11), 24);
    EXPECT_EQ(m.Surowy(1362), 25);

    Odpowiedz(m.model.Pakiet(PakietV7::Pak_LicznikUruchomienAwaryjnych_Odczyt), 0x6B, {3});
    m.model.OnOdpowiedzLicznikaUruchomienAwaryjnych();
    EXPECT_EQ(m.Surowy(1356), 3);

    // 150 takes byte 0 and 153 takes byte 3. The last byte, 0x02, sets bit 1 of 160 and clears bit
    // 0.
    Odpowiedz(m.model.Pakiet(PakietV7::Pak_UstawieniaCentralki_Odczyt), 0x6E, Hex("32 64 96 C8 02"));
    m.model.OnOdpowiedzUstawienCentralki();
    EXPECT_EQ(m.Surowy(150), 0x32);
    EXPECT_EQ(m.Surowy(153), 0xC8);
    EXPECT_EQ(m.model.Parametr(160)->GetBit(1), 1);
    EXPECT_EQ(m.model.Parametr(160)->GetBit(0), 0);

    Bytes blokady(43, 0);
    // Byte 42 = 0x02 is bit 1, which is cell 8·42 + 1 = 337.
    blokady[42] = 0x02;
    Odpowiedz(m.model.Pakiet(PakietV7::Pak_MapaBlokadAutoAdaptacji_Odczyt), 0x5E, blokady);
    m.model.OnOdpowiedzMapyBlokadAutoAdaptacji();
    m.Par(1230)->Decode();
    EXPECT_EQ(m.Par(1230)->GetValueAt(337), 1.0);
    EXPECT_EQ(m.Par(1230)->GetValueAt(336), 0.0);

    // An answer shorter than its read leaves the parameter as it was.
    Odpowiedz(m.model.Pakiet(PakietV7::Pak_MapaKorekcjiOdObrotow_Odczyt), 0x5D, Bytes(337, 0x90));
    m.model.OnOdpowiedzMapyKorekcjiOdObrotow();
    EXPECT_NE(m.model.Parametr(1210)->GetByte(0), 0x90);
    Odpowiedz(m.model.Pakiet(PakietV7::Pak_MapaKorekcjiOdObrotow_Odczyt), 0x5D, Bytes(338, 0x90));
    m.model.OnOdpowiedzMapyKorekcjiOdObrotow();
    EXPECT_EQ(m.model.Parametr(1210)->GetByte(337), 0x90);
}

}  // namespace
