// The generation-8 model: its packets against the protocol, the calibration and information-area
// reads it changes, the 1228-byte settings block written and read back, the injector-type list,
// the live frame's new bits and 3D header, the answers of commands 111, 118 and 122, the gas
// pressure error's help and the translated injector types.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VZPar_template1OffsetByteWithDisable.h"
#include "core/VZPar_template3DMap.h"
#include "core/VZPar_templateStringParams.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v5/ModelOffline.h"
#include "generations/v8/KontrolerZorv_v8.h"
#include "generations/v8/PakietyV8.h"
#include "generations/v8/VZPar_BladZHelpem_13_14_16.h"
#include "generations/v8/Zorv_v8.h"
#include "link/RamkaV2.h"
#include "support/OdpowiedzPakietu.h"
#include "support/ScopedLang.h"
#include "support/TempDir.h"

using testsupport::Bytes;
using testsupport::Hex;
using Model8 = testsupport::ModelOffline<TZorv_v8, TKontrolerZorv_v8>;

namespace {

// Placed at this offset, the 1228-byte settings block ends exactly at the last data byte of a read
// answer, since 339 + 1228 = 1567.
constexpr size_t kUst = 339;  // settings byte k is read-answer data byte 339 + k
// This is the full data length of a read answer. It matches the answer length of commands 12, 5
// and 38 in the protocol table, and one byte less is rejected.
constexpr size_t kOdczyt = 1567;

using testsupport::Odpowiedz;

// Each case builds a request from a model preset below and checks four things: its leading bytes,
// its length with one checksum byte added, that last byte against SumaKontrolnaV2 of the rest, and
// the answer length and confirmation flag the packet declares.
TEST(Zorv_v8, PacketsMatchTheProtocol) {
    struct Case {
        const char* nazwa;
        IdPakietu pakiet;
        const char* poczatek;  // request bytes, checksum left out (all of them for short ones)
        size_t dlugosc;        // request bytes without the checksum
        int odpowiedz;         // answer data bytes
        // The expected IsConfirmRequired result.
        bool potwierdzenie;
    };
    using enum PakietV8;
    // Entries qualified with PakietV2 are earlier commands, checked here as the generation-8 model
    // builds them. For long requests such as 26 (1230 bytes), only the listed prefix is compared.
    const std::vector<Case> cases = {
        {"111 open-loop map read", Pak_QIV2_MapaKorekcjiOL_Odczyt, "F0 6F 00", 3, 96, false},
        {"112 lambda threshold", Pak_QIV2_ProgNapieciowySondyLambda, "F0 70 33", 3, 0, true},
        {"113 lambda threshold read", Pak_QIV2_ProgNapieciowySondyLambda_Odczyt, "F0 71 00", 3, 1, false},
        {"115 pressure-correction map and anchors", Pak_MapaKorekcjiOdCisnienia, "F0 73 81", 138, 0, true},
        {"116 auto stop", Pak_QIV2_AutoStop, "F0 74 01", 3, 0, true},
        {"117 hot start", Pak_Sterownik_HotStart, "F0 75 01", 3, 0, true},
        {"118 characteristics read", Pak_DostepneCharakterystykiWtr_Odczyt, "F0 76 00", 3, 5, false},
        {"119 OBD correction reduction", Pak_OBD_RedukcjaKorekcji, "F0 77 01", 3, 0, true},
        {"120 open-loop map write", Pak_QIV2_MapaKorekcjiOL, "F0 78 7F", 98, 0, true},
        {"121 01 read", Pak_Sterownik_Odczyt121, "F0 79 01", 3, 1, false},
        {"122 configuration flags read", Pak_FlagiKonfiguracji_Odczyt, "F0 7A 00", 3, 1, false},
        {"123 without a firmware's payload", Pak_Sterownik_GasInjTimeLimit, "F0 7B", 2, 0, true},
        {"124 valve off when petrol falls silent", Pak_ZaworLPG_WylZaworGdyBenzCicha, "F0 7C 01", 3, 0, true},
        {"12 information area with byte 01", PakietV2::Pak_ObszarInfoStrona0, "F0 0C 01", 3, 1567, false},
        {"2 calibration with 194 last", PakietV2::Pak_KoniecKalibracji, "F0 02 0A 1E 78 19 3C 23", 8, 2, true},
        {"26 settings write", PakietV2::Pak_ZapiszUstawienia, "F0 1A", 1230, 0, true},
        {"5 00 read", PakietV2::Pak_PrzerwanieKalibracji, "F0 05 00", 3, 1567, true},
        {"38 settings read", PakietV2::Pak_OdczytUstawien, "F0 26", 2, 1567, true},
    };
    Model8 m;
    // Four flag parameters are switched on before any request is built. The expected bytes in the
    // table assume this state.
    for (int numer : {825, 1400, 2120, 2205}) m.Par(numer)->SetValue(1.0);
    // Each byte set here reappears in a request. 823 = 0x33 is the third byte of 112 (F0 70 33),
    // and 106, 180, 181, 182, 107, 194 give command 2's payload 0A 1E 78 19 3C 23 in that order.
    const std::vector<std::pair<int, unsigned char>> bajty = {{823, 0x33}, {106, 0x0A}, {180, 0x1E}, {181, 0x78},
                                                             {182, 0x19}, {107, 0x3C}, {194, 0x23}};
    for (const auto& [numer, bajt] : bajty) m.Bajt(numer, bajt);
    // 1216's first cell becomes the third byte of 115 (F0 73 81), and 828's first byte the third
    // byte of 120 (F0 78 7F).
    m.Bajt(1216, 0x81);
    m.Bajt(828, 0x7F);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        TVZTransmissionCombinedPacket_v2* p = m.model.Pakiet(c.pakiet);
        ASSERT_NE(p, nullptr);
        const Bytes zapytanie = m.Zapytanie(p);
        ASSERT_EQ(zapytanie.size(), c.dlugosc + 1);
        const Bytes poczatek = Hex(c.poczatek);
        // The request is cut to the prefix length, so short expectations such as "F0 1A" check
        // only the header.
        EXPECT_EQ(Bytes(zapytanie.begin(), zapytanie.begin() + static_cast<long>(poczatek.size())), poczatek);
        EXPECT_EQ(zapytanie.back(), SumaKontrolnaV2(Bytes(zapytanie.begin(), zapytanie.end() - 1)));
        EXPECT_EQ(p->GetAnswerDataLength(), c.odpowiedz);
        EXPECT_EQ(p->IsConfirmRequired(), c.potwierdzenie);
    }
    // The pressure-correction map packet alone is checked for its timeout.
    EXPECT_EQ(m.model.Pakiet(PakietV8::Pak_MapaKorekcjiOdCisnienia)->GetTimeout(), 500);
    // Parameter 1 holds the model's generation: 8 here, 9 in the generation-9 tests.
    EXPECT_EQ(m.Wartosc(1), 8.0);
    // Both live-data reads, on either queue, expect the 80-byte frames that the live-frame tests
    // decode.
    for (PakietV2 odczyt : {PakietV2::Pak_DaneBiezace, PakietV2::Pak_DaneBiezaceKolejkaGlowna})
        EXPECT_EQ(m.model.Pakiet(odczyt)->GetAnswerDataLength(), 80);
}

// The settings block as the write sends it and as a read brings it back.
TEST(Zorv_v8, SettingsBlockIsWrittenAndReadBackAtItsOffsets) {
    // Each case names a parameter, a byte of its image and the settings-block offset where that
    // byte must travel.
    struct Case {
        const char* nazwa;
        int numer;
        int indeks;         // image byte
        size_t offset;      // settings byte
        unsigned char bajt;
    };
    // The ranges follow from the cases. 1216 index 0 at 1090 and index 125 at 1215 give 126 cells.
    // 1217's index 9 sits at 1225, and 194 closes the data at 1226.
    const std::vector<Case> cases = {
        {"823 lambda threshold", 823, 0, 1055, 0x33},
        {"1320 emptying pressure", 1320, 0, 1056, 0x0A},
        {"1402 hot start temperature", 1402, 0, 1061, 70},
        {"2202 limit rpm", 2202, 0, 1064, 40},
        {"1355 emergency starts", 1355, 0, 1065, 5},
        {"1381 last byte", 1381, 11, 1089, 0x6C},
        {"1216 first cell", 1216, 0, 1090, 0x81},
        {"1216 last cell", 1216, 125, 1215, 0x7E},
        {"1217 last anchor", 1217, 9, 1225, 0x64},
        {"194 manifold pressure", 194, 0, 1226, 0x23},
    };
    Model8 m;
    // As a read leaves them: raw bytes, then decoded.
    for (const Case& c : cases) m.model.Parametr(c.numer)->SetByte(c.indeks, c.bajt);
    for (const Case& c : cases) m.Par(c.numer)->Decode();
    // The numbers generation 8 dropped from the block keep answering, but the block ignores them.
    for (int numer : {1322, 1350, 1351, 1352, 1353}) {
        TAVirtualZorvParamHandler* h = nullptr;
        EXPECT_TRUE(m.model.GetParamHandler(numer, &h)) << numer;
        m.Bajt(numer, 0xEE);
    }
    // 1405 lands in bit 7 of byte 1054. 825 and 2205 give byte 1227 = 0x11 (bits 0 and 4), the
    // same bit order as command 122's answer.
    for (int numer : {1405, 825, 2205}) m.Par(numer)->SetValue(1.0);
    const Bytes zapis = m.Zapytanie(m.model.Pakiet(PakietV2::Pak_ZapiszUstawienia));
    // 1231 = two header bytes (F0 1A) + 1228 settings bytes + checksum, hence the 2 + offset
    // indexing below.
    ASSERT_EQ(zapis.size(), 1231u);
    for (const Case& c : cases) EXPECT_EQ(zapis[2 + c.offset], c.bajt) << c.nazwa;
    EXPECT_EQ(zapis[2 + 1054] & 0x80, 0x80) << "1405 in bit 7";
    EXPECT_EQ(zapis[2 + 1227], 0x11) << "bits 7 to 5 always 0";
    for (size_t k = 1055; k <= 1065; ++k) EXPECT_NE(zapis[2 + k], 0xEE) << k;

    // The same bytes read back into a fresh model.
    Model8 n;
    // A zero-filled read answer carries the written block, without its header and checksum, at
    // offset 339.
    Bytes odczyt(kOdczyt, 0);
    std::copy(zapis.begin() + 2, zapis.end() - 1, odczyt.begin() + kUst);
    // Setting the low five bits of 1227 lets all five flags read back as 1, including 1400, 2120
    // and 831, which the write left off.
    odczyt[kUst + 1227] = 0x1F;
    EXPECT_TRUE(n.model.DekodujOdpowiedz(odczyt));
    for (const Case& c : cases) EXPECT_EQ(n.model.Parametr(c.numer)->GetByte(c.indeks), c.bajt) << c.nazwa;
    for (int numer : {825, 1400, 2120, 831, 2205, 1405}) EXPECT_EQ(n.Wartosc(numer), 1.0) << numer;
    // 0x33 is 823's byte at 1055. A dropped number must not pick it up from the block.
    for (int numer : {1322, 1350}) EXPECT_NE(n.model.Parametr(numer)->GetByte(0), 0x33) << numer;
}

// A read answer one byte short of 1567 is refused. Neither 194 nor 1216 may take the 0x55 fill.
TEST(Zorv_v8, AShortReadAnswerChangesNoGeneration8Setting) {
    Model8 m;
    Bytes odczyt(kOdczyt - 1, 0x55);
    EXPECT_FALSE(m.model.DekodujOdpowiedz(odczyt));
    EXPECT_NE(m.model.Parametr(194)->GetByte(0), 0x55);
    EXPECT_NE(m.model.Parametr(1216)->GetByte(0), 0x55);
}

// 2200 is an offset byte and 2201 a signed byte, each with a disable state. Disabled, they are
// written as the off codes 0x00 at 1062 and 0x7D at 1063, and those codes read back turn them off.
TEST(Zorv_v8, SwitchedOffLimitsTravelAsTheirOffCodes) {
    Model8 m;
    auto* limit = dynamic_cast<TVZPar_template1OffsetByteWithDisable*>(m.model.Parametr(2200));
    auto* temperatura = dynamic_cast<TVZPar_template1ByteZnakWithDisable*>(m.model.Parametr(2201));
    ASSERT_NE(limit, nullptr);
    ASSERT_NE(temperatura, nullptr);
    m.Par(2200)->SetValue(10.0);
    m.Par(2201)->SetValue(40);
    // Value 10 travels as raw 50, an offset of 40. 2201's 40 stays 40.
    EXPECT_EQ(m.Surowy(2200), 50);
    EXPECT_EQ(m.Surowy(2201), 40);
    limit->SetEnabled(false);
    temperatura->SetEnabled(false);
    const Bytes zapis = m.Zapytanie(m.model.Pakiet(PakietV2::Pak_ZapiszUstawienia));
    EXPECT_EQ(zapis[2 + 1062], 0x00);
    EXPECT_EQ(zapis[2 + 1063], 0x7D);
    // And read that way they are off.
    m.Bajt(2200, 0x00);
    m.Bajt(2201, 0x7D);
    EXPECT_FALSE(limit->IsEnabled());
    EXPECT_FALSE(temperatura->IsEnabled());
}

// Codes 2, 4, 5, 10 and 14 must be absent from both the code list and the value-text list. Codes
// 23 to 30 must each appear exactly once.
TEST(Zorv_v8, InjectorTypeListLosesFiveTypesAndGainsEight) {
    Model8 m;
    auto* rodzaj = dynamic_cast<TVZPar_template1ByteCustomStringParam*>(m.model.Parametr(112));
    ASSERT_NE(rodzaj, nullptr);
    std::vector<unsigned char> kody;
    std::vector<double> wartosci;
    // GetCodes fills the raw codes together with the values they stand for.
    rodzaj->GetCodes(kody, wartosci);
    for (unsigned char usuniety : {2, 4, 5, 10, 14})
        EXPECT_EQ(std::count(kody.begin(), kody.end(), usuniety), 0) << int(usuniety);
    for (unsigned char nowy = 23; nowy <= 30; ++nowy) EXPECT_EQ(std::count(kody.begin(), kody.end(), nowy), 1) << int(nowy);
    struct Case {
        double wartosc;
        const char* tekst;
    };
    for (const Case& c : std::vector<Case>{{3, "QO MOVA 01 (3 Ohm)"}, {23, "HANA 2000/2001 GREEN"}, {26, "IG1 RAIL (3 Ohm)"},
                                           {28, "Matrix HD344 (3ohm)"}, {30, "HANA 2000/2001 BLUE"}})
        EXPECT_EQ(rodzaj->GetTextForValue(c.wartosc), c.tekst) << c.wartosc;
    std::vector<double> zTekstem;
    std::vector<std::string> teksty;
    rodzaj->GetValuesAndTexts(zTekstem, teksty);
    for (double usuniety : {2.0, 4.0, 5.0, 10.0, 14.0})
        EXPECT_EQ(std::count(zTekstem.begin(), zTekstem.end(), usuniety), 0) << usuniety;
}

// Setting the language file relabels values 0 and 27 of parameter 112 at once. Tekst follows the
// new label once 27 is selected.
TEST(Zorv_v8, LanguageChangeRelabelsInjectorTypes0And27) {
    testsupport::TempDir dir;
    const std::string plik = dir.File("Jezyk.lng");
    // The file holds two key=value lines, Par112_V0 and Par112_V27.
    testsupport::WriteFileBytes(plik, Bytes{'P', 'a', 'r', '1', '1', '2', '_', 'V', '0', '=', 'z', 'e', 'r', 'o', '\n',
                                            'P', 'a', 'r', '1', '1', '2', '_', 'V', '2', '7', '=', 'i', 'n', 'n', 'y', '\n'});
    Model8 m;
    m.model.SetLanguageFileName(plik);
    auto* rodzaj = dynamic_cast<TVZPar_template1ByteCustomStringParam*>(m.model.Parametr(112));
    EXPECT_EQ(rodzaj->GetTextForValue(0), "zero");
    EXPECT_EQ(rodzaj->GetTextForValue(27), "inny");
    m.Par(112)->SetValue(27);
    EXPECT_EQ(m.Tekst(112), "inny");
}

// Raw bits: the current error 1513 and the assistant 813 read inverted as values.
TEST(Zorv_v8, LiveFrameBitsAndThe3DHeader) {
    struct Case {
        const char* nazwa;
        size_t bajt;
        unsigned char wartosc;
        int numer;
        unsigned char bit;  // the raw bit expected
    };
    // Byte 47 bit 4 drives 1513, and header byte 56 bit 7 drives 813 when the header's low bits
    // are 2. 0xEF sets every other bit, so a neighbour leaking in would show.
    const std::vector<Case> cases = {
        {"byte 2 bit 4: open loop", 2, 0x10, 821, 1},
        {"byte 2 without bit 4", 2, 0xEF, 821, 0},
        {"byte 3 bit 3: waiting for warm engine", 3, 0x08, 827, 1},
        {"byte 3 bit 7: memories in step", 3, 0x80, 1385, 1},
        {"byte 47 bit 4: gas pressure sensor bit set", 47, 0x10, 1513, 1},
        {"byte 47 bit 4 clear", 47, 0xEF, 1513, 0},
        {"header 0x82: assistant bit 1", 56, 0x82, 813, 1},
        {"header 0x02: assistant bit 0", 56, 0x02, 813, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Model8 m;
        // The bit is preset to the opposite of the expected one, so only the decode can bring it
        // to the expected value.
        m.model.Parametr(c.numer)->SetBit(0, static_cast<unsigned char>(1 - c.bit));
        // The frame is 80 zero bytes except the one under test.
        Bytes ramka(80, 0);
        ramka[c.bajt] = c.wartosc;
        m.model.DekodujDaneBiezace(ramka);
        EXPECT_EQ(m.model.Parametr(c.numer)->GetBit(0), c.bit);
    }
}

// The header's low two bits pick the target of bit 7: kind 0 status A, kind 1 status B, kind 2 the
// assistant 813, kind 3 none. Both maps' block start becomes kind × 4, so 0, 4, 8, 12.
TEST(Zorv_v8, The3DHeaderLowBitsChooseWhatItsStatusBitsMean) {
    struct Case {
        const char* nazwa;
        unsigned char naglowek;
        bool statusA, statusB;  // of the gas map, after a first frame with both status bits set
        int blok;
    };
    const std::vector<Case> cases = {
        {"0: status A", 0x40, false, true, 0},
        {"1: status B", 0x41, true, false, 1},
        {"2: the assistant, status untouched", 0x02, true, true, 2},
        {"3: nothing", 0x83, true, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Model8 m;
        Bytes ramka(80, 0);
        // Two priming frames, kinds 0 and 1 with bit 7 set, leave both status flags true. 0x40 and
        // 0x41 then clear only their own flag, since bit 6 alone does not keep it set.
        for (unsigned char naglowek : {0xC0, 0xC1}) {
            ramka[56] = naglowek;
            m.model.DekodujDaneBiezace(ramka);
        }
        // 813 is remembered after priming so the check can confirm that header kinds 0, 1 and 3
        // leave it untouched.
        const bool asystent = m.model.Parametr(813)->GetBit(0);
        ramka[56] = c.naglowek;
        m.model.DekodujDaneBiezace(ramka);
        TVZPar_template3DMap* gaz = m.model.MapaGazu3D();
        EXPECT_EQ(gaz->GetStatusFlagA(), c.statusA);
        EXPECT_EQ(gaz->GetStatusFlagB(), c.statusB);
        EXPECT_EQ(gaz->GetBlockStart(), c.blok * 4);
        EXPECT_EQ(m.model.MapaBenzyny3D()->GetBlockStart(), c.blok * 4);
        // Kind 2 is skipped because its bit 7 is 0 and may change 813.
        if (c.naglowek != 0x02) {
            EXPECT_EQ(m.model.Parametr(813)->GetBit(0), asystent) << "813 only with header kind 2";
        }
    }
}

// A 79-byte frame, one short of 80, is ignored, so 1513 keeps its preset 1.
TEST(Zorv_v8, AShortLiveFrameChangesNothing) {
    Model8 m;
    m.model.Parametr(1513)->SetBit(0, 1);
    m.model.DekodujDaneBiezace(Bytes(79, 0));
    EXPECT_EQ(m.model.Parametr(1513)->GetBit(0), 1);
}

TEST(Zorv_v8, AnswersOfTheNewReads) {
    Model8 m;
    // The 118 answer's five bytes map to 40 flags in 2101 to 2105, with byte k bit b standing for
    // type 8k + b. 01 in byte 0 sets type 0, and 80 in byte 4 sets type 39.
    Odpowiedz(m.model.Pakiet(PakietV8::Pak_DostepneCharakterystykiWtr_Odczyt), 0x76, Hex("01 00 00 00 80"));
    m.model.OnOdpowiedzDostepnychCharakterystyk();
    for (int k = 0; k < 5; ++k)
        for (int bit = 0; bit < 8; ++bit) {
            const int typ = 8 * k + bit;
            EXPECT_EQ(m.model.Parametr(2101 + k)->GetBit(bit), (typ == 0 || typ == 39) ? 1 : 0) << typ;
        }

    struct Flagi {
        unsigned char bajt;
        unsigned char bity[5];  // 825, 1400, 2120, 831, 2205
    };
    // The bit order is 825, 1400, 2120, 831, 2205 from bit 0. 0x15 sets bits 0, 2 and 4. 0xE8 has
    // only bit 3 among the low five, so bits 5 to 7 are ignored.
    for (const Flagi& f : std::vector<Flagi>{{0x1F, {1, 1, 1, 1, 1}}, {0x15, {1, 0, 1, 0, 1}}, {0xE8, {0, 0, 0, 1, 0}}}) {
        Odpowiedz(m.model.Pakiet(PakietV8::Pak_FlagiKonfiguracji_Odczyt), 0x7A, Bytes{f.bajt});
        m.model.OnOdpowiedzFlagKonfiguracji();
        const int numery[] = {825, 1400, 2120, 831, 2205};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(m.model.Parametr(numery[i])->GetBit(0), f.bity[i]) << int(f.bajt) << " " << numery[i];
    }

    // 96 bytes valued 100 + i, so index 95 holds 195.
    Bytes mapa(96);
    for (size_t i = 0; i < mapa.size(); ++i) mapa[i] = static_cast<unsigned char>(100 + i);
    Odpowiedz(m.model.Pakiet(PakietV8::Pak_QIV2_MapaKorekcjiOL_Odczyt), 0x6F, mapa);
    m.model.OnOdpowiedzMapyKorekcjiOL();
    EXPECT_EQ(m.model.Parametr(828)->GetByte(0), 100);
    EXPECT_EQ(m.model.Parametr(828)->GetByte(95), 195);
    // The raw byte is changed directly, so Decode is needed before the value reflects it.
    m.model.Parametr(828)->SetByte(0, 128);
    m.Par(828)->Decode();
    EXPECT_NEAR(m.Par(828)->GetValueAt(0), 0.0, 1e-3) << "raw 128 reads 0";

    // The single byte of 113's answer becomes 823's raw byte.
    Odpowiedz(m.model.Pakiet(PakietV8::Pak_QIV2_ProgNapieciowySondyLambda_Odczyt), 0x71, Bytes{0x66});
    m.model.OnOdpowiedzProguSondy();
    EXPECT_EQ(m.model.Parametr(823)->GetByte(0), 0x66);
}

// 118 with four bytes (five expected) and 111 with 95 (96 expected) leave the earlier contents in
// place.
TEST(Zorv_v8, ShortAnswersOfTheNewReadsChangeNothing) {
    Model8 m;
    m.model.Parametr(2101)->SetBit(0, 0);
    Odpowiedz(m.model.Pakiet(PakietV8::Pak_DostepneCharakterystykiWtr_Odczyt), 0x76, Hex("FF FF FF FF"));
    m.model.OnOdpowiedzDostepnychCharakterystyk();
    EXPECT_EQ(m.model.Parametr(2101)->GetBit(0), 0);
    m.model.Parametr(828)->SetByte(0, 7);
    Odpowiedz(m.model.Pakiet(PakietV8::Pak_QIV2_MapaKorekcjiOL_Odczyt), 0x6F, Bytes(95, 1));
    m.model.OnOdpowiedzMapyKorekcjiOL();
    EXPECT_EQ(m.model.Parametr(828)->GetByte(0), 7);
}

TEST(Zorv_v8, GasPressureErrorHelpNamesTheManifoldSensorTwice) {
    // The help template has three %s. Only the first two are filled, both with the manifold sensor
    // text of parameter 164.
    testsupport::ScopedLang lang{{"HelpForError_13_14_16", "Sensor %s (%s), not %s"}, {"Par1513_V1", "Gas pressure sensor"}};
    Model8 m;
    auto* blad = dynamic_cast<TVZPar_BladZHelpem_13_14_16*>(m.model.Parametr(1513));
    ASSERT_NE(blad, nullptr);
    const std::string czujnik = m.Tekst(164);
    ASSERT_FALSE(czujnik.empty());
    EXPECT_EQ(blad->PobierzOpis(), "Sensor " + czujnik + " (" + czujnik + "), not %s");
    EXPECT_EQ(blad->PobierzNazwe(), "Gas pressure sensor");

    // With a null model there is no sensor text to insert, so the help comes back empty.
    TVZPar_BladZHelpem_13_14_16 bezModelu(nullptr, 1, nullptr);
    EXPECT_EQ(bezModelu.PobierzOpis(), "") << "no model, no help";
}

}  // namespace
