// The generation-11 answers as they arrive: the 78-byte live frame, the settings answer whose
// image follows the information area at 299, command 130 (errors, list, freeze frame), the
// speed-correction map of command 93 around the lambda-emulation bytes, command 0x7A and the
// injector texts of the language switch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VirtualZorvParamWithString.h"
#include "generations/v11/KontrolerZorv_v11.h"
#include "generations/v11/PakietyV11.h"
#include "generations/v11/Zorv_v11.h"
#include "generations/v5/ModelOffline.h"
#include "generations/v7/PakietyV7.h"
#include "generations/v8/PakietyV8.h"
#include "link/RamkaV2.h"
#include "support/OdpowiedzPakietu.h"

using testsupport::Bytes;
using Model11 = testsupport::ModelOffline<TZorv_v11, TKontrolerZorv_v11>;

namespace {

using testsupport::Odpowiedz;

// One expected result: the parameter's number and byte index, or a negative index to read bit 0
// instead.
struct Bajt {
    int numer, indeks;
    int oczekiwany;
};

// Each case starts from a fresh model and an all-zero frame with one byte set. Listing a parameter
// that must stay 0 shows that the byte's bit goes to one parameter only. For example, 0x40 in byte
// 1 sets 2247 and leaves 1301 clear, while 0x04 does the reverse.
TEST(DekoderyV11, LiveFrameBytesLandInTheirParameters) {
    struct Case {
        const char* nazwa;
        int pozycja;
        unsigned char wartosc;
        std::vector<Bajt> oczekiwane;  // raw byte, or bit 0 for a one-bit parameter (indeks -1)
    };
    const std::vector<Case> cases = {
        {"byte 1, 0x40: the errors need reading", 1, 0x40, {{2247, -1, 1}, {1301, -1, 0}}},
        {"byte 1, 0x04: the engine runs", 1, 0x04, {{2247, -1, 0}, {1301, -1, 1}}},
        {"byte 2, 0x10: QIV2 in open loop", 2, 0x10, {{821, -1, 1}, {1311, -1, 0}}},
        {"byte 46 is the supply voltage, four bytes earlier than in generation 8", 46, 0x8C, {{1080, 0, 0x8C}}},
        {"byte 51 is the multiplier", 51, 0x77, {{1070, 0, 0x77}}},
        {"byte 62 is the load", 62, 0x55, {{719, 0, 0x55}}},
        {"byte 71 is the controller's SFTB1", 71, 0x81, {{800, 0, 0x81}}},
        {"byte 72 is LFTB1", 72, 0x82, {{801, 0, 0x82}}},
        {"byte 73 is SFTB2", 73, 0x83, {{803, 0, 0x83}}},
        {"byte 74 is LFTB2", 74, 0x84, {{804, 0, 0x84}}},
        {"byte 75 is the QIV2 STFT", 75, 0x85, {{806, 0, 0x85}}},
        {"byte 76 is the low byte of 1601", 76, 0x34, {{1601, 0, 0x34}}},
        {"byte 77 is the high byte of 1601", 77, 0x12, {{1601, 1, 0x12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Model11 m(6, 11, 0);
        // 78 bytes is the full frame; the test below shows that 77 decodes nothing.
        Bytes ramka(78, 0);
        ramka[static_cast<size_t>(c.pozycja)] = c.wartosc;
        m.model.DekodujDaneBiezace(ramka);
        for (const Bajt& b : c.oczekiwane) {
            SCOPED_TRACE(b.numer);
            TVirtualZorvHardParameter* p = m.model.Parametr(b.numer);
            EXPECT_EQ(b.indeks < 0 ? p->GetBit(0) : p->GetByte(b.indeks), b.oczekiwany);
        }
    }
}

TEST(DekoderyV11, PetrolTimeOfTheLiveFrameReadsLowByteFirst) {
    Model11 m(6, 11, 0);
    Bytes ramka(78, 0);
    ramka[76] = 0x34;
    ramka[77] = 0x12;
    m.model.DekodujDaneBiezace(ramka);
    // Byte 76 is the low byte and byte 77 the high byte: 0x34 | (0x12 << 8) gives 0x1234.
    EXPECT_EQ(m.model.Parametr(1601)->GetByte(0) | (m.model.Parametr(1601)->GetByte(1) << 8), 0x1234);
}

TEST(DekoderyV11, AShortLiveFrameChangesNothing) {
    Model11 m(6, 11, 0);
    // Every byte is 0xFF, so any byte that was decoded would leave a nonzero bit or byte behind.
    Bytes ramka(77, 0xFF);
    m.model.DekodujDaneBiezace(ramka);
    EXPECT_EQ(m.model.Parametr(2247)->GetBit(0), 0);
    EXPECT_EQ(m.model.Parametr(719)->GetByte(0), 0);
}

// While the link bit is clear, the six trim parameters read 0x80 whatever byte 65 holds. Setting
// bit 0 of byte 63 lets the same frame put 0x10 into 653.
TEST(DekoderyV11, WithoutTheOBDLinkTheCarsTrimsReadZero) {
    Model11 m(6, 11, 0);
    Bytes ramka(78, 0);
    ramka[65] = 0x10;  // not read while the link is down
    m.model.DekodujDaneBiezace(ramka);
    for (int numer : {653, 654, 660, 661, 665, 666}) EXPECT_EQ(m.model.Parametr(numer)->GetByte(0), 0x80) << numer;
    ramka[63] = 0x01;
    m.model.DekodujDaneBiezace(ramka);
    EXPECT_EQ(m.model.Parametr(653)->GetByte(0), 0x10);
}

// A 96-byte answer set up by position. Byte 1 sets 1513. Bytes 5 to 44 fill parameter 80, so 0x0D
// lands at its byte 0 and 0xFF at its byte 39. Byte 45 is the freeze-frame flag and byte 46 the
// error number. Bytes 79 and 80 fill 3030 high byte first. Byte 88 goes to 3600.
TEST(DekoderyV11, ErrorAnswerOfCommand130) {
    Model11 m(6, 11, 0);
    Bytes dane(96, 0);
    dane[1] = 0x10;
    dane[5] = 0x0D;
    for (size_t i = 6; i < 45; ++i) dane[i] = 0xFF;
    dane[45] = 0x01;
    dane[46] = 7;
    dane[79] = 0x1E;
    dane[80] = 0x00;
    dane[88] = 0x78;
    Odpowiedz(m.model.Pakiet(PakietV11::Pak_BledyIRamkaZamrozona_Odczyt), 0x82, dane);
    EXPECT_EQ(m.model.Parametr(1513)->GetBit(0), 1);
    // The neighbouring bits stay clear, so 0x10 maps to 1513 alone.
    for (int numer : {1516, 1515, 1514, 1511, 1510, 1509, 1508}) EXPECT_EQ(m.model.Parametr(numer)->GetBit(0), 0) << numer;
    EXPECT_EQ(m.model.Parametr(80)->GetByte(0), 0x0D);
    EXPECT_EQ(m.model.Parametr(80)->GetByte(39), 0xFF);
    EXPECT_EQ(m.Wartosc(2990), 1.0);
    EXPECT_EQ(m.Wartosc(2991), 7.0);
    EXPECT_EQ(m.model.Parametr(3030)->GetByte(1), 0x1E);
    EXPECT_EQ(m.model.Parametr(3030)->GetByte(0), 0x00);
    EXPECT_EQ(m.Wartosc(3030), 3000.0);
    EXPECT_EQ(m.model.Parametr(3600)->GetByte(0), 0x78);
}

// 95 bytes, one short, filled with 0xEF so that any decoding would show up in the bit, in 2990 or
// in 3030.
TEST(DekoderyV11, AShortErrorAnswerChangesNothing) {
    Model11 m(6, 11, 0);
    const int blad = m.model.Parametr(1513)->GetBit(0);
    Odpowiedz(m.model.Pakiet(PakietV11::Pak_BledyIRamkaZamrozona_Odczyt), 0x82, Bytes(95, 0xEF));
    EXPECT_EQ(m.model.Parametr(1513)->GetBit(0), blad);
    EXPECT_EQ(m.Wartosc(2990), 0.0);
    EXPECT_EQ(m.model.Parametr(3030)->GetByte(0), 0);
}

// The first 26 bytes are pre-set to 0xAA; after a 338-byte answer of 0x11 they are unchanged,
// while bytes 26 through 337 take the answer.
TEST(DekoderyV11, SpeedCorrectionMapLeavesTheLambdaEmulationBytes) {
    Model11 m(6, 11, 0);
    TVirtualZorvHardParameter* mapa = m.model.Parametr(1210);
    for (int i = 0; i < 26; ++i) mapa->SetByte(i, 0xAA);
    Odpowiedz(m.model.Pakiet(PakietV7::Pak_MapaKorekcjiOdObrotow_Odczyt), 0x5D, Bytes(338, 0x11));
    for (int i = 0; i < 26; ++i) EXPECT_EQ(mapa->GetByte(i), 0xAA) << i;
    EXPECT_EQ(mapa->GetByte(26), 0x11);
    EXPECT_EQ(mapa->GetByte(337), 0x11);
}

// A single byte 0x20 sets 2206 and leaves the other five flags clear.
TEST(DekoderyV11, ConfigurationFlagsCarryWorkOnlyOnGas) {
    Model11 m(6, 11, 0);
    Odpowiedz(m.model.Pakiet(PakietV8::Pak_FlagiKonfiguracji_Odczyt), 0x7A, {0x20});
    EXPECT_EQ(m.model.Parametr(2206)->GetBit(0), 1);
    for (int numer : {825, 1400, 2120, 831, 2205}) EXPECT_EQ(m.model.Parametr(numer)->GetBit(0), 0) << numer;
}

// The model has no port; the image starts at answer byte 299. The longer answer is 1534 bytes, and
// its last byte (image byte 1234) is what 2999 reads. The shorter answer is 1533 bytes, so 2999
// stays 0.
TEST(DekoderyV11, SettingsImageFollowsTheInformationAreaAt299) {
    struct Case {
        const char* nazwa;
        bool krotszy;
        int dolewanie;  // 2999 after the read
    };
    for (const Case& c : std::vector<Case>{{"longer image", false, 9}, {"shorter image", true, 0}}) {
        SCOPED_TRACE(c.nazwa);
        TZorv_v11 model{nullptr, ""};
        model.UstawKrotszyObrazUstawien(c.krotszy);
        model.InitializeOnce(nullptr);
        Bytes dane(c.krotszy ? 1533 : 1534, 0);
        dane[299 + 24] = 5;       // image byte 24: the injector type
        dane[299 + 1227] = 0x20;  // work only on gas
        dane[299 + 1228] = 0x42;
        dane[299 + 1231] = 0x88;
        if (!c.krotszy) dane[299 + 1234] = 9;
        EXPECT_TRUE(model.DekodujOdpowiedz(dane));
        EXPECT_EQ(model.Parametr(112)->GetByte(0), 5);
        EXPECT_EQ(model.Parametr(2206)->GetBit(0), 1);
        for (int numer : {825, 1400, 2120, 831, 2205}) EXPECT_EQ(model.Parametr(numer)->GetBit(0), 0) << numer;
        EXPECT_EQ(model.Parametr(2208)->GetByte(0), 0x42);
        EXPECT_EQ(model.Parametr(2240)->GetByte(0), 0x88);
        EXPECT_EQ(model.Parametr(2999)->GetByte(0), c.dolewanie);
        // One byte short, with 1228 changed to 0x43: 2208 keeping 0x42 shows the rejected answer
        // decoded nothing.
        dane.pop_back();
        dane[299 + 1228] = 0x43;
        EXPECT_FALSE(model.DekodujOdpowiedz(dane)) << "one byte short";
        EXPECT_EQ(model.Parametr(2208)->GetByte(0), 0x42);
    }
}

// With an empty language file name, values 36 and 37 of 112 still give a text that starts with the
// given prefix and ends in ')'.
TEST(DekoderyV11, ValtekTypesTakeTheirTranslatedPartOnALanguageChange) {
    Model11 m(6, 11, 0);
    m.model.SetLanguageFileName("");
    auto* rodzaj = dynamic_cast<TVirtualZorvParamWithString*>(m.model.Parametr(112));
    ASSERT_NE(rodzaj, nullptr);
    for (double wartosc : {36.0, 37.0}) {
        const std::string tekst = rodzaj->GetTextForValue(wartosc);
        EXPECT_EQ(tekst.rfind("VALTEK TYPE 30 (2 Ohm, ", 0), 0u) << tekst;
        EXPECT_EQ(tekst.back(), ')');
    }
}

}  // namespace
