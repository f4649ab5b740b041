// The generation-4 model: its parameters against their rows, the values of its byte kinds,
// the packets it adds and changes byte for byte, and the decoders of its longer answers.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/VZPar_template1BitParam.h"
#include "core/VZPar_template1ByteParam.h"
#include "core/VZPar_template2ByteParam.h"
#include "core/VZPar_templateMultiBitValueParam.h"
#include "core/VZPar_templateMultiByteParam.h"
#include "core/VZPar_templateStringParams.h"
#include "core/VirtZorvParamBucket.h"
#include "core/VirtualZorvParamWithString.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/ModelV2Testowy.h"
#include "generations/v4/PakietyV4.h"
#include "generations/v4/ParametryV4.h"
#include "generations/v4/UkladyOdpowiedziV4.h"
#include "generations/v4/Zorv_v4.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "support/Hex.h"
#include "support/ScriptedPort.h"

using testsupport::Bytes;
using testsupport::ToHex;

namespace {

struct Model4 {
    // A controller model with the OBD adapter (code 6): only there does the logic leave the
    // adaptation switch and the injector banks free to be set.
    Model4() {
        model.InitializeOnce(nullptr);
        TInfoOFirmware obd;
        obd.ModelSterownika = 6;
        model.GetKontroler()->UstawInfoOFirmware(obd);
    }
    platform::ManualClock clock;
    TZorv_v4 model{nullptr, ""};

    double Wartosc(int numer) {
        TVirtualZorvScalarParam* p = model.Skalar(numer);
        p->Decode();
        return p->GetValue();
    }
    // Sets the raw bytes from index 0 on, then returns the decoded value. An empty list decodes
    // the parameter as it stands.
    double Surowy(int numer, std::vector<unsigned char> bajty) {
        TVirtualZorvHardParameter* p = model.Parametr(numer);
        for (size_t i = 0; i < bajty.size(); ++i) p->SetByte(static_cast<int>(i), bajty[i]);
        return Wartosc(numer);
    }
    std::string Tekst(int numer) { return dynamic_cast<TVirtualZorvParamWithString*>(model.Parametr(numer))->GetValueText(); }
    // Raw bytes or bits as the controller sends them, decoded so that the values agree before
    // a packet encodes them again.
    void Bajty(int numer, std::vector<unsigned char> bajty) {
        TVirtualZorvHardParameter* p = model.Parametr(numer);
        for (size_t i = 0; i < bajty.size(); ++i) p->SetByte(static_cast<int>(i), bajty[i]);
        p->Decode();
    }
    // With mask 1, the bit follows wartosc: true sets it and false clears it.
    void Bit(int numer, int bit, bool wartosc) {
        TVirtualZorvHardParameter* p = model.Parametr(numer);
        p->SetBitFromFlags(bit, wartosc ? 1 : 0, 1);
        p->Decode();
    }
    // The request a packet hands its socket when it goes out.
    std::string Zapytanie(TVZTransmissionCombinedPacket_v2* p) {
        // Transmitting into the listening socket records the exact request bytes, which are
        // returned as space-separated hex.
        modelv2::GniazdoPodsluchu gniazdo(&port);
        p->Transmit(&gniazdo);
        return ToHex(gniazdo.request);
    }
    testsupport::ScriptedPort port;
};

// ---- Parameters

bool JestKlasy(TVirtualZorvInternalParam* p, IdKlasyParametru klasa) {
    using C2 = ParametryV2::ParamClass;
    using C4 = ParametryV4::ParamClass;
    if (klasa == IdKlasyParametru(C2::TVZPar_template1BitParam)) return dynamic_cast<TVZPar_template1BitParam*>(p);
    if (klasa == IdKlasyParametru(C2::TVZPar_template1BitStringParam)) return dynamic_cast<TVZPar_template1BitStringParam*>(p);
    // This class uses an exact type match, unlike the dynamic_cast used for the others, so a class
    // derived from the one-byte parameter does not pass.
    if (klasa == IdKlasyParametru(C2::TVZPar_template1ByteParam))
        return typeid(*p) == typeid(TVZPar_template1ByteParam);
    if (klasa == IdKlasyParametru(C2::TVZPar_template2ByteParam)) return dynamic_cast<TVZPar_template2ByteParam*>(p);
    if (klasa == IdKlasyParametru(C2::TVZPar_templateMultiByteWithOffsetParam))
        return dynamic_cast<TVZPar_templateMultiByteWithOffsetParam*>(p);
    if (klasa == IdKlasyParametru(C2::TVZPar_template1ByteCustomStringParam))
        return dynamic_cast<TVZPar_template1ByteCustomStringParam*>(p);
    if (klasa == IdKlasyParametru(C4::TVZPar_template1ByteWithOffsetParam))
        return dynamic_cast<TVZPar_template1ByteWithOffsetParam*>(p);
    if (klasa == IdKlasyParametru(C4::TVZPar_templateMultiBitValueParam))
        return dynamic_cast<TVZPar_templateMultiBitValueParam*>(p);
    // A class id not listed here makes that row fail.
    return false;
}

TEST(Zorv_v4, EveryParameterIsRegisteredAsItsRowSays) {
    Model4 m;
    const auto wiersze = ParametryV4::Generation4().rows;
    ASSERT_EQ(wiersze.size(), 50u);
    for (const ParametryV2::Row& w : wiersze) {
        SCOPED_TRACE(w.number);
        TAVirtualZorvParamHandler* handler = nullptr;
        EParamBucketInfo stan{};
        std::string nazwa;
        bool uzyty = false;
        ASSERT_TRUE(m.model.GetParamInfo(static_cast<unsigned>(w.number), &handler, &stan, &nazwa, &uzyty));
        EXPECT_EQ(nazwa, w.name);
        TVirtualZorvHardParameter* p = m.model.Parametr(w.number);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(JestKlasy(p, w.cls));
        // The row's image kind says whether its count is a number of bytes or of bits.
        EXPECT_EQ(w.image.kind == ParametryV2::ImageKind::Bytes ? p->GetByteCount() : p->GetBitCount(), w.image.count);
        // Ranges are checked only for scalars whose row gives a nonzero max.
        if (auto* s = dynamic_cast<TVirtualZorvScalarParam*>(p); s && w.conv.max != 0) {
            EXPECT_EQ(s->GetMin(), w.conv.min);
            EXPECT_EQ(s->GetMax(), w.conv.max);
        }
    }
    EXPECT_EQ(m.Wartosc(1), 4.0);
    EXPECT_EQ(m.Tekst(2100), "ZORV-OBD Adapter");
}

TEST(Zorv_v4, ByteKindsReadTheirRawBytes) {
    // Trims read (raw - 128) * 0.7812: raw 0 gives -99.9936, 255 gives 99.2124 and 160 gives
    // 24.9984. Lean-out reads 100 - raw * 0.7812, so raw 128 gives 0.0064. 721's 0x2710 = 10000
    // reads 100000, and 655's 0x1F40 = 8000 reads 2000.
    struct Case {
        const char* name;
        int numer;
        std::vector<unsigned char> surowe;
        double wartosc;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"trim raw 0",                653,  {0},          -99.9936},
        {"trim raw 128 reads 0",      653,  {128},        0.0},
        {"trim raw 255",              804,  {255},        99.2124},
        {"trim raw 160",              661,  {160},        24.9984},
        {"trim raw 135",              666,  {135},        5.4684},
        {"map cell raw 128",          750,  {128},        0.0},
        {"lean-out raw 0 is 100",     701,  {0},          100.0},
        {"lean-out raw 128",          723,  {128},        0.0064},
        {"speed table step 1/13",     706,  {13},         1.0},
        {"pulse length low first",    721,  {0x10, 0x27}, 100000.0},
        {"car's engine speed",        655,  {0x40, 0x1F}, 2000.0},
        {"errors in seven bits",      651,  {},           0.0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model4 m;
        // Each case gets a fresh model, so nothing set by an earlier case carries over.
        EXPECT_NEAR(m.Surowy(c.numer, c.surowe), c.wartosc, 1e-9);
    }
}

TEST(Zorv_v4, SettingALeanOutOf100WritesRawZero) {
    Model4 m;
    // By the lean-out rule 100 - raw * 0.7812, a value of 100 is raw 0.
    m.model.Skalar(701)->SetValue(100.0);
    EXPECT_EQ(m.model.Parametr(701)->GetByte(0), 0);
    // 700000 is above 721's maximum of 650000, so the value is held there.
    m.model.Skalar(721)->SetValue(700000.0);
    EXPECT_EQ(m.Wartosc(721), 650000.0) << "held to its maximum";
}

TEST(Zorv_v4, LevelSensorsAndInjectorType14ReadWithTheirNames) {
    struct Case {
        unsigned char kod;
        double wartosc;
        const char* tekst;
    };
    // Raw codes 11, 16, 27, 33, 43 and 51 read as values 4 to 9, each with its name.
    const std::vector<Case> cases = {{11, 4, "WPG1"},   {16, 5, "WPG2"},   {27, 6, "WPG4"},
                                     {33, 7, "WPGH 1"}, {43, 8, "WPGH 2"}, {51, 9, "WPG 20K"}};
    Model4 m;
    TVirtualZorvHardParameter* czujnik = m.model.Parametr(160);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tekst);
        // Each of the eight bits is taken from its own mask in the code, so the whole raw byte is
        // written bit by bit.
        for (int bit = 0; bit < 8; ++bit) czujnik->SetBitFromFlags(bit, c.kod, static_cast<unsigned char>(1 << bit));
        EXPECT_EQ(m.Wartosc(160), c.wartosc);
        EXPECT_EQ(m.Tekst(160), c.tekst);
    }
    EXPECT_EQ(m.Surowy(112, {14}), 14.0);
    EXPECT_EQ(m.Tekst(112), "Lovato JLP 4");
}

// ---- Packets

TEST(Zorv_v4, NewCommandsGoOutByteForByte) {
    Model4 m;
    // These are the raw values the packets below must carry: 700 as 0x12, 721 as 0x34 0x02, banks
    // 2011 and 2015, and 720.
    m.Bajty(700, {0x12});
    m.Bajty(721, {0x34, 0x02});
    m.Bit(2015, 0, true);
    m.Bit(2011, 0, true);
    m.Bit(720, 0, true);
    using enum PakietV4;
    struct Case {
        PakietV4 pakiet;
        const char* zapytanie;
    };
    // Each request is F0, the command, the data, then the low byte of the sum of all earlier
    // bytes: F0 + 46 + 12 = 0x148 gives 48. Banks 2011 and 2015 are bits 0 and 4, which gives
    // 0x11.
    const std::vector<Case> cases = {
        {Pak_ProgObcinaniaDotryskow, "F0 46 12 48"},
        {Pak_Sterownik_StanAdaptacji_Wlaczony, "F0 4D 01 3E"},
        {Pak_KasujAdaptacje, "F0 4F FF 3E"},
        {Pak_Wtrysk_WtryskiwaczeGazoweBank, "F0 51 11 52"},
        {Pak_CzasTrwaniaZubozeniaOdNaglegoSpadkuMocy, "F0 53 34 02 79"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zapytanie);
        EXPECT_EQ(m.Zapytanie(m.model.Pakiet(c.pakiet)), c.zapytanie);
    }
    // Every row: its command after the address, on the main queue, confirmed but for 79.
    for (const WierszPakietuV2& w : PakietyV4()) {
        SCOPED_TRACE(w.nazwa);
        TVZTransmissionCombinedPacket_v2* p = m.model.Pakiet(w.pakiet);
        ASSERT_NE(p, nullptr);
        // The first five hex characters are the address and the command.
        EXPECT_EQ(m.Zapytanie(p).substr(0, 5), ToHex(Bytes{0xF0, w.komenda}));
        // Command 0x4F is the only one sent without confirmation and with a variable length.
        EXPECT_EQ(p->IsConfirmRequired(), w.komenda != 0x4F);
        EXPECT_EQ(p->IsVariableLength(), w.komenda == 0x4F);
        EXPECT_EQ(p->GetQueue(), static_cast<TVirtualZorvTransmissionQueue*>(m.model.GetKolejkaGlowna()));
    }
    // A request of n bytes is 3n - 1 hex characters. Each table goes out whole: address, command,
    // 256 or 61 entries, then the checksum.
    EXPECT_EQ(m.Zapytanie(m.model.Pakiet(Pak_TabAdrMapyKorekcjiWtr)).size(), (2 + 256 + 1) * 3 - 1);
    EXPECT_EQ(m.Zapytanie(m.model.Pakiet(Pak_TabAdrMapyKorekcjiObr)).size(), (2 + 61 + 1) * 3 - 1);
}

TEST(Zorv_v4, EditingOneInjectorsBankSendsAllEight) {
    Model4 m;
    // 2012 is set first, so the packet sent after editing 2015 carries both. Bits 1 and 4 give
    // 0x12, and F0 + 51 + 12 = 0x153 gives the checksum 53.
    m.Bit(2012, 0, true);
    m.model.Skalar(2015)->SetValue(1.0);
    const std::string wyslane = m.Zapytanie(m.model.Pakiet(PakietV4::Pak_Wtrysk_WtryskiwaczeGazoweBank));
    EXPECT_EQ(wyslane, "F0 51 12 53");
}

TEST(Zorv_v4, ReadsExpectTheLongerAnswersAndTheSettingsWriteCarriesTheWholeSection) {
    Model4 m;
    using enum PakietV2;
    for (PakietV2 p : {Pak_ObszarInfoStrona0, Pak_OdczytUstawien, Pak_PrzerwanieKalibracji})
        EXPECT_EQ(m.model.Pakiet(p)->GetAnswerDataLength(), 1346);
    for (PakietV2 p : {Pak_DaneBiezace, Pak_DaneBiezaceKolejkaGlowna}) EXPECT_EQ(m.model.Pakiet(p)->GetAnswerDataLength(), 81);

    // Settings byte k is request byte k + 2: every byte of the image in its place.
    std::vector<unsigned char> tablica;
    for (int i = 0; i < 256; ++i) tablica.push_back(static_cast<unsigned char>(i / 11));
    m.Bajty(705, tablica);
    m.Bit(160, 5, true);
    m.Bit(160, 0, true);
    m.Bit(725, 0, true);
    m.Bit(2018, 0, true);
    m.Bajty(721, {0, 0x9A});
    modelv2::GniazdoPodsluchu gniazdo(&m.port);
    m.model.Pakiet(Pak_ZapiszUstawienia)->Transmit(&gniazdo);
    const Bytes& z = gniazdo.request;
    // Address, command, the 1007 settings bytes, then the checksum.
    ASSERT_EQ(z.size(), 2u + 1007u + 1u);
    EXPECT_EQ(z[0], 0xF0);
    EXPECT_EQ(z[1], 0x1A);
    // Bits 0 and 5 set above give 0x21.
    EXPECT_EQ(z[2 + 8], 0x21) << "all eight bits of the level-sensor type";
    // Only the high nibble is checked. 725 gives bit 6, while 720 and 715, left clear here, hold
    // bits 5 and 4, as the decoder test's 0x70 shows.
    EXPECT_EQ(z[2 + 291] & 0xF0, 0x40) << "725 in bit 6, bit 7 always 0";
    // 705 begins at settings byte 684, so its entry 100 holds 100 / 11 = 9.
    EXPECT_EQ(z[2 + 684 + 100], 100 / 11);
    // 2018 alone sets bit 7 of the bank-flag byte, giving 0x80.
    EXPECT_EQ(z[2 + 1004], 0x80);
    // 721 is low byte first at bytes 1005 and 1006, so its high byte 0x9A lands at 1006.
    EXPECT_EQ(z[2 + 1006], 0x9A);
    // The checksum is the low byte of the sum of every byte before it.
    unsigned suma = 0;
    for (size_t i = 0; i + 1 < z.size(); ++i) suma += z[i];
    EXPECT_EQ(z.back(), static_cast<unsigned char>(suma));
}

TEST(Zorv_v4, GenerationTwosPartOfTheSettingsWriteIsUnchangedButForTheNewFlags) {
    const std::vector<ElementPakietuV2> v4 =
        ElementyZapisuSekcji(PakietV2::Pak_ZapiszUstawienia, UkladUstawienV4(), SekcjaV2::PoczatekUstawien, RozmiarUstawienV4);
    const std::span<const ElementPakietuV2> v2 = ElementyPakietu(PakietV2::Pak_ZapiszUstawienia);
    // Both as a list of (byte, bit) image positions: generation 2 writes whole images as one
    // element, generation 4 byte by byte, so compare what each writes.
    auto rozwin = [](std::span<const ElementPakietuV2> elementy) {
        std::vector<std::string> wynik;
        for (const ElementPakietuV2& e : elementy) {
            if (e.rodzaj == ElementV2::WszystkieBajty)
                for (int i = 0; i < e.ile; ++i) wynik.push_back("B" + std::to_string(e.numer) + "." + std::to_string(i));
            else if (e.rodzaj == ElementV2::BajtParametru)
                wynik.push_back("B" + std::to_string(e.numer) + "." + std::to_string(e.indeks));
            else if (e.rodzaj == ElementV2::BitParametru)
                wynik.push_back("b" + std::to_string(e.numer) + "." + std::to_string(e.indeks));
            else
                wynik.push_back(e.rodzaj == ElementV2::Bit ? "0" : "00");
        }
        return wynik;
    };
    std::vector<std::string> a = rozwin(v2), b = rozwin(v4);
    // Generation 4 may only add to generation 2's positions, so its list must be at least as long.
    ASSERT_GE(b.size(), a.size());
    // Byte 291 is the only place where generation 4 puts parameter bits over generation 2's zeros.
    for (size_t i = 0; i < a.size(); ++i) {
        // A position may differ only where generation 2 wrote a constant zero bit and generation 4
        // writes 725, 720 or 715.
        if (a[i] != b[i]) {
            EXPECT_EQ(a[i], "0") << i;
            EXPECT_TRUE(b[i] == "b725.0" || b[i] == "b720.0" || b[i] == "b715.0") << b[i];
        }
    }
}

// ---- Decoders

std::vector<unsigned char> OdpowiedzObszaru(size_t dlugosc) {
    // The answer is zero-filled, and each marker is set only where the length reaches it, so a
    // truncated answer keeps the markers that fit.
    std::vector<unsigned char> d(dlugosc, 0);
    if (dlugosc > 0) d[0] = 4;                       // S0: major version
    if (dlugosc > 1) d[1] = 7;                       // minor
    if (dlugosc > 297) d[297] = 0x5A;                // S4: start connection code
    if (dlugosc > 298) d[298] = 3;                   // S5: resets
    if (dlugosc > 299) d[299] = 0x11;                // S6: error list byte 0
    // Settings start at offset 339. Raw 33 in settings byte 8 reads as value 7 of 160.
    if (dlugosc > 339 + 8) d[339 + 8] = 0x21;        // settings byte 8
    // 0x70 sets the bits of 725, 720 and 715 and leaves the rest of byte 291 clear.
    if (dlugosc > 339 + 291) d[339 + 291] = 0x70;    // flags of byte 291
    // 0x01 sets 2011 and no other bank.
    if (dlugosc > 339 + 1004) d[339 + 1004] = 0x01;  // bank flags
    if (dlugosc > 339 + 1006) {
        // 0x2710 is 10000 raw, which reads as 100000.
        d[339 + 1005] = 0x10;                        // 721, low byte first
        d[339 + 1006] = 0x27;
    }
    return d;
}

TEST(Zorv_v4, AWholeInformationAreaDecodesEverySection) {
    Model4 m;
    // 1346 = 339 + 1007, the whole area, so decoding reports success.
    EXPECT_TRUE(m.model.DekodujOdpowiedz(OdpowiedzObszaru(1346)));
    EXPECT_EQ(m.Wartosc(41), 4);
    EXPECT_EQ(m.Wartosc(42), 7);
    EXPECT_EQ(m.Wartosc(21), 0x5A);
    EXPECT_EQ(m.Wartosc(15), 3);
    EXPECT_EQ(m.model.Parametr(80)->GetByte(0), 0x11);
    EXPECT_EQ(m.Wartosc(160), 7) << "raw 33: WPGH 1";
    // Apart from 725, 720, 715 and 2011, each listed flag must read 0.
    for (auto [numer, wartosc] : std::vector<std::pair<int, double>>{
             {725, 1}, {720, 1}, {715, 1}, {224, 0}, {170, 0}, {221, 0}, {220, 0}, {2011, 1}, {2012, 0}, {2018, 0}}) {
        SCOPED_TRACE(numer);
        EXPECT_EQ(m.Wartosc(numer), wartosc);
    }
    EXPECT_EQ(m.Wartosc(721), 100000);
}

TEST(Zorv_v4, ShortAnswersDecodeWhatTheyHold) {
    struct Case {
        const char* name;
        size_t dlugosc;
        bool wynik;
        bool sekcjeInfo;  // S0 to S5 decoded
    };
    // At 298 bytes the answer stops one short of S5 at offset 298, so nothing decodes. At 299, S0
    // to S5 decode but the call still returns false. The error list and the settings need all 1346
    // bytes.
    const std::vector<Case> cases = {
        {"shorter than S0 to S5", 298, false, false},
        {"S0 to S5 only", 299, false, true},
        {"one byte short", 1345, false, true},
        {"whole", 1346, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model4 m;
        EXPECT_EQ(m.model.DekodujOdpowiedz(OdpowiedzObszaru(c.dlugosc)), c.wynik);
        EXPECT_EQ(m.Wartosc(21), c.sekcjeInfo ? 0x5A : 0);
        EXPECT_EQ(m.model.Parametr(80)->GetByte(0), c.wynik ? 0x11 : 0) << "the error list only with the whole answer";
        EXPECT_EQ(m.Wartosc(721), c.wynik ? 100000 : 0);
    }
}

std::vector<unsigned char> Ramka(unsigned char stanObd, std::vector<unsigned char> bajty70do80) {
    // A live frame is 81 bytes: byte 68 reads as 719, byte 69 holds the OBD state flags, and bytes
    // from 70 on carry the car's values.
    std::vector<unsigned char> d(81, 0);
    d[68] = 55;
    d[69] = stanObd;
    // Bytes past index 80 are dropped, so the frame stays 81 bytes long.
    for (size_t i = 0; i < bajty70do80.size() && 70 + i < d.size(); ++i) d[70 + i] = bajty70do80[i];
    return d;
}

TEST(Zorv_v4, TheLiveFrameCarriesTheObdStateAndTrims) {
    struct Case {
        const char* name;
        unsigned char stan;
        std::vector<int> ustawione;  // of 680 .. 684
    };
    // States map to 680 through 684 by bits 0, 1, 3, 4 and 5. 0xC4 uses bits 2, 6 and 7 and sets
    // none of them, while 0x3B sets all five.
    const std::vector<Case> cases = {
        {"active", 0x01, {680}},          {"new frame", 0x02, {681}},     {"no connection", 0x08, {682}},
        {"connecting", 0x10, {683}},      {"update needed", 0x20, {684}}, {"unread bits", 0xC4, {}},
        {"all", 0x3B, {680, 681, 682, 683, 684}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model4 m;
        m.model.DekodujDaneBiezace(Ramka(c.stan, {}));
        for (int numer = 680; numer <= 684; ++numer)
            EXPECT_EQ(m.Wartosc(numer), std::count(c.ustawione.begin(), c.ustawione.end(), numer) ? 1 : 0) << numer;
        EXPECT_EQ(m.Wartosc(719), 55);
    }
}

TEST(Zorv_v4, TheCarsValuesCountOnlyWhileTheObdLinkIsActive) {
    Model4 m;
    // 70: lamp on, 5 errors; trims 140, 120, 130, 128; speed 0x1F40 / 4; own trims.
    const std::vector<unsigned char> bajty = {0x85, 140, 120, 130, 128, 0x40, 0x1F, 129, 130, 131, 132};
    // 0x85 is the lamp in bit 7 plus 5 errors in the low seven bits. The trims in bytes 71 and 72
    // combine to 140 * 120 / 128 = 131.25, kept as 131, and bytes 73 and 74 give 130 * 128 / 128 =
    // 130.
    m.model.DekodujDaneBiezace(Ramka(0x01, bajty));
    EXPECT_EQ(m.Wartosc(650), 1);
    EXPECT_EQ(m.Wartosc(651), 5);
    EXPECT_EQ(m.model.Parametr(665)->GetByte(0), 131) << "140 x 120 / 128";
    EXPECT_EQ(m.model.Parametr(666)->GetByte(0), 130);
    EXPECT_EQ(m.Wartosc(655), 2000);
    // Byte 80 is the controller's own trim, 804.
    EXPECT_EQ(m.model.Parametr(804)->GetByte(0), 132);

    // State 0 is not active. The car's error count, trims and speed are cleared, while the lamp
    // and the controller's own trims keep their values.
    m.model.DekodujDaneBiezace(Ramka(0x00, bajty));
    EXPECT_EQ(m.Wartosc(650), 1) << "the lamp keeps its state";
    EXPECT_EQ(m.Wartosc(651), 0);
    for (int numer : {653, 654, 660, 661, 665, 666}) EXPECT_EQ(m.Wartosc(numer), 0.0) << numer;
    EXPECT_EQ(m.Wartosc(655), 0);
    EXPECT_EQ(m.model.Parametr(804)->GetByte(0), 132) << "the controller's own trims stay";

    std::vector<unsigned char> krotka = Ramka(0x01, bajty);
    krotka.pop_back();
    // An 80-byte frame is rejected whole, so 680 stays 0 from the frame before, even though this
    // frame's state says active.
    m.model.DekodujDaneBiezace(krotka);
    EXPECT_EQ(m.Wartosc(680), 0) << "a frame short of 81 bytes decodes nothing";
}

TEST(Zorv_v4, AResultantCorrectionThatWouldNotFitAByteIsHeldAt255) {
    struct Case {
        unsigned char krotka, dluga, wynik;
    };
    // 181 * 181 / 128 is 255.9, which comes out as 255. 255 * 255 / 128 is 508, which is held at
    // 255, and a zero trim gives 0.
    const std::vector<Case> cases = {{128, 128, 128}, {140, 120, 131}, {181, 181, 255}, {255, 255, 255}, {0, 255, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.krotka) + " x " + std::to_string(c.dluga));
        EXPECT_EQ(KorekcjaWypadkowa(c.krotka, c.dluga), c.wynik);
        Model4 m;
        // Bytes 71 and 72 of the frame are the two trims that combine into 665.
        m.model.DekodujDaneBiezace(Ramka(0x01, {0, c.krotka, c.dluga}));
        EXPECT_EQ(m.model.Parametr(665)->GetByte(0), c.wynik);
    }
}

TEST(Zorv_v4, AnObdCorrectionMapBlockGivesItsCellsToBothBanks) {
    Model4 m;
    // The header gives speeds 10 to 60 in steps of 5 and pressures 20 to 100 in steps of 20. That
    // is (60 - 10) / 5 + 1 = 11 columns by (100 - 20) / 20 + 1 = 5 rows, or 55 cells per bank.
    std::vector<unsigned char> blok = {0x0A, 0x3C, 0x05, 0x14, 0x64, 0x14};
    // 110 cells: the first 55 (100 to 154) go to 750, and the next 55 (200 to 254) go to 751.
    for (int i = 0; i < 110; ++i) blok.push_back(static_cast<unsigned char>(i < 55 ? 100 + i : 200 + (i - 55)));
    m.model.DekodujMapeKorekcjiOBD(blok);
    // The lowest and highest speeds read as 1000 and 6000, a hundred times their header bytes.
    EXPECT_EQ(m.Wartosc(740), 1000);
    EXPECT_EQ(m.Wartosc(741), 6000);
    EXPECT_EQ(m.Wartosc(747), 20);
    for (int bank : {750, 751}) {
        SCOPED_TRACE(bank);
        TVirtualZorvHardParameter* p = m.model.Parametr(bank);
        // The bank is resized to the block's 55 cells.
        ASSERT_EQ(p->GetByteCount(), 55);
        EXPECT_EQ(p->GetByte(0), bank == 750 ? 100 : 200);
        EXPECT_EQ(p->GetByte(54), bank == 750 ? 154 : 254);
    }
}

TEST(Zorv_v4, AnObdCorrectionMapBlockThatDescribesNoMapChangesNothing) {
    struct Case {
        const char* name;
        std::vector<unsigned char> blok;
    };
    std::vector<unsigned char> krotki = {0x0A, 0x3C, 0x05, 0x14, 0x64, 0x14};
    // 109 cells, one short of the 110 that two banks of 11 by 5 cells need.
    krotki.resize(6 + 109, 0);
    const std::vector<Case> cases = {
        {"under six bytes", {0x0A, 0x3C, 0x05}},
        {"zero speed step", {0x0A, 0x3C, 0x00, 0x14, 0x64, 0x14, 1, 2}},
        {"zero pressure step", {0x0A, 0x3C, 0x05, 0x14, 0x64, 0x00, 1, 2}},
        {"highest speed below the lowest", {0x3C, 0x0A, 0x05, 0x14, 0x64, 0x14, 1, 2}},
        {"highest pressure below the lowest", {0x0A, 0x3C, 0x05, 0x64, 0x14, 0x14, 1, 2}},
        {"one cell short", krotki},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model4 m;
        m.model.DekodujMapeKorekcjiOBD(c.blok);
        // A rejected block leaves 740 at 0 and 750 at its default 240 bytes.
        EXPECT_EQ(m.Wartosc(740), 0);
        EXPECT_EQ(m.model.Parametr(750)->GetByteCount(), 240);
    }
}

}  // namespace

namespace {

platform::TDateTime DzienTestu() {
    platform::TDateTime d;
    platform::TryEncodeDate(2026, 12, 9, d);
    return d;
}

TEST(Zorv_v4, TheAdaptersUpdateStartCarriesTheDateTheModelWasSetUp) {
    // The now-source is replaced only while the model is built and reset right after, so the
    // packet carries the date taken at construction.
    platform::SetNowSource(&DzienTestu);
    Model4 m;
    platform::SetNowSource(nullptr);
    modelv2::GniazdoPodsluchu gniazdo(&m.port);
    m.model.PakietAdaptera(TPakietyAdapteraOBD::TRola::StartAktualizacji)->Transmit(&gniazdo);
    // After the relay header: the payload 04, day, month, year high and low byte.
    EXPECT_NE(ToHex(gniazdo.request).find("04 09 0C 07 EA"), std::string::npos) << ToHex(gniazdo.request);
    EXPECT_NE(m.model.GetTransmisja1Wire(), nullptr);
}

}  // namespace
