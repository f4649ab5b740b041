// The generation-11 model: its packets against their rows, command 74 with parameter 703, the
// settings write in both image lengths, the injection sequence and the lambda-emulation bytes
// as they go out, the registry after 702 gave way to 703, the value lists, the freeze-frame
// scales and the answers of commands 128 and 181.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/AVirtualZorv.h"
#include "core/VirtZorvParamBucket.h"
#include "generations/v11/KontrolerZorv_v11.h"
#include "generations/v11/PakietyV11.h"
#include "generations/v11/VZPar_SekwencjaWtrysku.h"
#include "generations/v11/VZPar_reserverd1ByteForParam.h"
#include "generations/v11/Zorv_v11.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v4/PakietyV4.h"
#include "generations/v5/ModelOffline.h"
#include "generations/v8/VZPar_BladZHelpem_13_14_16.h"
#include "link/RamkaV2.h"
#include "support/EventCounter.h"
#include "support/OdpowiedzPakietu.h"
#include "support/ScopedLang.h"

using testsupport::Bytes;
using testsupport::Hex;
using testsupport::ToHex;
using Model11 = testsupport::ModelOffline<TZorv_v11, TKontrolerZorv_v11>;

namespace {

// Tests the generation-11 model through ModelOffline, which pairs a TZorv_v11 with its controller
// logic and has no live link. Requests are captured with m.Zapytanie, or for the settings write
// through a listening socket on the scripted port, and BezSumy checks and strips the checksum
// before bytes are compared. Parameters are changed through Par(...)->SetValue or as raw bytes
// with Bajt, and Odpowiedz injects controller answers. The tests then read the effect on
// parameters, packets or events. Most cases build their own model, so queued packets and settings
// do not carry over.
constexpr size_t kObraz = 2;  // image byte k is request byte k + 2 of command 26

// The request without its checksum, after checking the checksum.
Bytes BezSumy(const Bytes& zapytanie) {
    EXPECT_FALSE(zapytanie.empty());
    // An empty request fails the expectation above and returns nothing, so the caller's size check
    // stops the case before any indexing.
    if (zapytanie.empty()) return {};
    // In every byte-exact request below, the checksum is the low byte of the sum of the other
    // bytes: F0 + 80 + 00 = 0x170 gives 70.
    EXPECT_EQ(zapytanie.back(), SumaKontrolnaV2(Bytes(zapytanie.begin(), zapytanie.end() - 1)));
    return Bytes(zapytanie.begin(), zapytanie.end() - 1);
}

using testsupport::Odpowiedz;

// The level-sensor type's eight raw bits, as the controller reports its code.
void KodCzujnika(TZorv_v11& model, unsigned char kod) {
    // Each bit of the code is set separately with a one-bit mask; code 129 sets bits 0 and 7, and
    // the settings image later carries it whole as 0x81.
    for (int bit = 0; bit < 8; ++bit)
        model.Parametr(160)->SetBitFromFlags(bit, kod, static_cast<unsigned char>(1 << bit));
}

// Work only on gas (2206) is offered to controllers of type 1 alone.
void Typ1(Model11& m) {
    m.Par(46)->SetValue(1);
    // Reporting the identification change makes the model apply the new type; without it, 2206
    // stays held at 0.
    m.logika->ZglosZmianeIdentyfikacji();
}

// A model built for a controller with the shorter image, as the factory builds it.
struct ModelKrotszy {
    ModelKrotszy() {
        // The flag must be set before InitializeOnce builds the packets;
        // TheShorterImageLeavesOutTheClosingByte shows that setting it later changes nothing.
        model.UstawKrotszyObrazUstawien(true);
        model.InitializeOnce(nullptr);
    }
    platform::ManualClock clock;
    testsupport::ScriptedPort port;
    TZorv_v11 model{nullptr, ""};
};

// Whatever becomes of a packet that was sent: an offline queue lets it succeed at once.
void Sledz(TVZTransmissionCombinedPacket_v2* p, testsupport::EventCounter& licznik) {
    // All three outcomes are counted, so a count above zero shows only that the packet left the
    // queue in some way.
    licznik.Watch(p->OnSuccess).Watch(p->OnFailure).Watch(p->OnTransmit);
}

Bytes ZapisUstawien(TZorv_v11& model, testsupport::ScriptedPort& port) {
    // The socket records the request that Transmit builds instead of sending it; the returned
    // bytes still end with their checksum.
    modelv2::GniazdoPodsluchu gniazdo(&port);
    model.Pakiet(PakietV2::Pak_ZapiszUstawienia)->Transmit(&gniazdo);
    return gniazdo.request;
}

TEST(Zorv_v11, PacketsMatchTheirRows) {
    struct Case {
        const char* nazwa;
        IdPakietu pakiet;
        const char* poczatek;  // request bytes, checksum left out (all of them for short ones)
        size_t dlugosc;        // request bytes without the checksum
        int odpowiedz;         // answer data bytes
        bool potwierdzenie;
    };
    using enum PakietV11;
    // The long rows: command 180 carries 2 header bytes and 156 map cells, command 182 carries the
    // 26 lambda-emulation bytes B0 to B25, and command 181 answers with the 156 cells.
    const std::vector<Case> cases = {
        {"126 work only on gas", Pak_PracaTylkoNaGazie, "F0 7E 01", 3, 0, true},
        {"127 acceleration enleanment", Pak_AccelerationEnleanment, "F0 7F 2A", 3, 0, true},
        {"128 reserved-byte flags read", Pak_FlagiBajtowZarezerwowanych_Odczyt, "F0 80 00", 3, 1, true},
        {"129 injection sequence, as it starts", Pak_SekwencjaWtrysku, "F0 81 88 C6 FA", 5, 0, true},
        {"130 errors and freeze frame read", Pak_BledyIRamkaZamrozona_Odczyt, "F0 82 00", 3, 96, true},
        {"131 petrol adding, no confirmation", Pak_Dolewanie_Benzyny, "F0 83 07", 3, 0, false},
        {"180 lambda-emulation map", Pak_Sonda_MapaEmulacji, "F0 B4 00", 158, 0, true},
        {"181 lambda-emulation map read", Pak_Sonda_MapaEmulacji_Odczyt, "F0 B5 00", 3, 156, true},
        {"182 lambda-emulation bytes, 0 as raw 128", Pak_UstawieniaEmulacjiLambda, "F0 B6 80", 28, 0, true},
        {"74 enleanment at half-sequence, now 703", PakietV4::Pak_ZubozeniePrzyPolsekwencji, "F0 4A 80", 3, 0, true},
    };
    Model11 m(6, 11, 0);
    // Only a controller of type 1 takes work only on gas; others have it held at 0.
    m.Par(46)->SetValue(1);
    m.logika->ZglosZmianeIdentyfikacji();
    // These values show up in the rows: 2208 = 42 gives 2A in command 127, and 2999 = 7 gives 07
    // in command 131.
    m.Par(2206)->SetValue(1.0);
    m.Par(2208)->SetValue(42.0);
    m.Par(2999)->SetValue(7.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        TVZTransmissionCombinedPacket_v2* p = m.model.Pakiet(c.pakiet);
        ASSERT_NE(p, nullptr);
        const Bytes zapytanie = BezSumy(m.Zapytanie(p));
        ASSERT_EQ(zapytanie.size(), c.dlugosc);
        const Bytes poczatek = Hex(c.poczatek);
        // Only the leading bytes given in the row are compared; the length check above covers the
        // rest of the request.
        EXPECT_EQ(Bytes(zapytanie.begin(), zapytanie.begin() + static_cast<long>(poczatek.size())), poczatek);
        EXPECT_EQ(p->GetAnswerDataLength(), c.odpowiedz);
        EXPECT_EQ(p->IsConfirmRequired(), c.potwierdzenie);
    }
}

TEST(Zorv_v11, ByteExactRequestsOfTheNewCommands) {
    struct Case {
        const char* nazwa;
        IdPakietu pakiet;
        const char* zapytanie;  // checksum included
    };
    using enum PakietV11;
    const std::vector<Case> cases = {
        {"126 with 2206 = 1", Pak_PracaTylkoNaGazie, "F0 7E 01 6F"},
        {"128", Pak_FlagiBajtowZarezerwowanych_Odczyt, "F0 80 00 70"},
        {"130", Pak_BledyIRamkaZamrozona_Odczyt, "F0 82 00 72"},
        {"181", Pak_Sonda_MapaEmulacji_Odczyt, "F0 B5 00 A5"},
    };
    Model11 m(6, 11, 0);
    // Only a controller of type 1 takes work only on gas; others have it held at 0.
    m.Par(46)->SetValue(1);
    m.logika->ZglosZmianeIdentyfikacji();
    m.Par(2206)->SetValue(1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        EXPECT_EQ(ToHex(m.Zapytanie(m.model.Pakiet(c.pakiet))), c.zapytanie);
    }
    // Clearing 2206 turns request byte 2 into 00 and lowers the checksum by one, to 6E.
    m.Par(2206)->SetValue(0.0);
    EXPECT_EQ(ToHex(m.Zapytanie(m.model.Pakiet(Pak_PracaTylkoNaGazie))), "F0 7E 00 6E");
}

TEST(Zorv_v11, ChangesQueueTheirOwnPackets) {
    struct Case {
        int numer;
        double wartosc;
        IdPakietu pakiet;
    };
    using enum PakietV11;
    const std::vector<Case> cases = {
        {2206, 1, Pak_PracaTylkoNaGazie},
        {2208, 9, Pak_AccelerationEnleanment},
        {2999, 3, Pak_Dolewanie_Benzyny},
        {2400, 5, Pak_UstawieniaEmulacjiLambda},
        {2425, -5, Pak_UstawieniaEmulacjiLambda},
        {703, 1, PakietV4::Pak_ZubozeniePrzyPolsekwencji},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numer);
        Model11 m(6, 11, 0);
        testsupport::EventCounter wyjscia;
        Sledz(m.model.Pakiet(c.pakiet), wyjscia);
        m.Par(c.numer)->SetValue(c.wartosc);
        // Three Process passes let the queue pick up the packet that the change queued.
        for (int i = 0; i < 3; ++i) m.model.Process();
        EXPECT_GT(wyjscia.count, 0);
    }
}

TEST(Zorv_v11, InjectionSequenceGoesOutAsCommand129) {
    struct Case {
        const char* nazwa;
        std::vector<double> sekwencja;
        int cylindry;
        bool przyjeta;
        const char* bajty;  // command 129 bytes 2 to 4 afterwards
        std::vector<double> zakodowana;
    };
    const std::vector<double> kolejno = {0, 1, 2, 3, 4, 5, 6, 7};
    const std::vector<Case> cases = {
        {"first pair swapped", {1, 0, 2, 3, 4, 5, 6, 7}, 8, true, "81 C6 FA", {1, 0, 2, 3, 4, 5, 6, 7}},
        {"pairs swapped, 4 cylinders: the rest keep their places", {3, 2, 1, 0, 5, 4, 7, 6}, 4, true, "53 C0 FA", {3, 2, 1, 0, 4, 5, 6, 7}},
        {"a cylinder the engine lacks: back to the identity", {0, 1, 6, 3, 4, 5, 2, 7}, 4, true, "88 C6 FA", kolejno},
        {"two neighbours equal: refused", {0, 0, 2, 3, 4, 5, 6, 7}, 8, false, "88 C6 FA", kolejno},
        {"an entry above 7: refused", {0, 1, 2, 3, 4, 5, 6, 8}, 8, false, "88 C6 FA", kolejno},
        {"an entry below 0: refused", {-1, 1, 2, 3, 4, 5, 6, 7}, 8, false, "88 C6 FA", kolejno},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Model11 m(6, 11, 0);
        // The raw byte of parameter 48 holds the cylinder count that the sequence checks its
        // entries against.
        m.Bajt(48, static_cast<unsigned char>(c.cylindry));
        // The cast confirms that 2240 is registered as the sequence type, which UstawSekwencje
        // needs.
        auto* sekwencja = dynamic_cast<TVZPar_SekwencjaWtrysku*>(m.model.Parametr(2240));
        ASSERT_NE(sekwencja, nullptr);
        TVZTransmissionCombinedPacket_v2* p = m.model.Pakiet(PakietV11::Pak_SekwencjaWtrysku);
        testsupport::EventCounter wyjscia;
        Sledz(p, wyjscia);
        EXPECT_EQ(sekwencja->UstawSekwencje(c.sekwencja), c.przyjeta);
        for (int i = 0; i < 3; ++i) m.model.Process();
        // A refused sequence queues nothing, so no event fires, and the request built afterwards
        // still carries the identity bytes 88 C6 FA.
        EXPECT_EQ(wyjscia.count > 0, c.przyjeta);
        const Bytes zapytanie = BezSumy(m.Zapytanie(p));
        EXPECT_EQ(ToHex(Bytes(zapytanie.begin() + 2, zapytanie.end())), c.bajty);
        EXPECT_EQ(sekwencja->PobierzSekwencje(), c.zakodowana);
    }
}

TEST(Zorv_v11, EnleanmentAtHalfSequenceIsASwitchUnder703) {
    struct Case {
        const char* nazwa;
        double ustawiona;
        int surowy;
    };
    const std::vector<Case> cases = {
        {"on stores 17 %", 1.0, 106},
        {"any non-zero is on", 0.3, 106},
        {"off stores 0 %", 0.0, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Model11 m(6, 11, 0);
        m.Par(703)->SetValue(c.ustawiona);
        const Bytes zapytanie = BezSumy(m.Zapytanie(m.model.Pakiet(PakietV4::Pak_ZubozeniePrzyPolsekwencji)));
        ASSERT_EQ(zapytanie.size(), 3u);
        EXPECT_EQ(zapytanie[2], c.surowy);
        // The settings image carries the same raw byte at image position 941, which is request
        // byte 943.
        EXPECT_EQ(BezSumy(ZapisUstawien(m.model, m.port))[kObraz + 941], c.surowy) << "settings image byte 941";
    }
    struct Odczyt {
        int surowy;
        double wartosc;
    };
    // raw 128 stores 0.0064 %, still off; raw 127 stores 0.79 %, on.
    for (const Odczyt& o : std::vector<Odczyt>{{128, 0.0}, {127, 1.0}, {106, 1.0}, {0, 1.0}}) {
        SCOPED_TRACE(o.surowy);
        Model11 m(6, 11, 0);
        // Raw 0 also reads on; of these four bytes only raw 128 reads off.
        m.Bajt(703, static_cast<unsigned char>(o.surowy));
        EXPECT_EQ(m.Wartosc(703), o.wartosc);
    }
}

TEST(Zorv_v11, ParameterSevenHundredTwoGivesWayTo703) {
    Model11 m(6, 11, 0);
    TAVirtualZorvParamHandler* h = nullptr;
    // 702 has no handler of its own, yet Parametr(702) returns the object registered for 703.
    EXPECT_FALSE(m.model.GetParamHandler(702, &h));
    EXPECT_TRUE(m.model.GetParamHandler(703, &h));
    EXPECT_NE(h, nullptr);
    // Generation 4's tables, which name 702, reach the one object.
    EXPECT_EQ(m.model.Parametr(702), m.model.Parametr(703));
    EXPECT_EQ(m.Wartosc(1), 11.0);
}

TEST(Zorv_v11, EveryNewNumberIsRegisteredUnderItsName) {
    struct Case {
        int numer;
        const char* nazwa;
    };
    const std::vector<Case> cases = {
        {703, "Par_ZubozeniePrzyPolsekwencji"},
        {1514, "Par_Bledy_BladCzujnikaTempGazu"},
        {1515, "Par_Bledy_BladCzujnikaTempReduktora"},
        {1516, "Par_Bledy_CzujnikaCisnieniaKol"},
        {1517, "Par_Bledy_BladZasilaniaWtrGaz"},
        {1518, "Par_Bledy_BrakSygnaluObrotow"},
        {1519, "Par_Bledy_BrakSygnaluLambda"},
        {1531, "Par_Bledy_BladWtryskiwaczaBenzynowego1"},
        {1538, "Par_Bledy_BladWtryskiwaczaBenzynowego8"},
        {2206, "Par_PracaTylkoNaGazie"},
        {2208, "Par_AccelerationEnleanment"},
        {2209, "Par_ReservedByte_1"},
        {2210, "Par_ReservedByte_2"},
        {2240, "Par_SekwencjaWtrysku"},
        {2247, "Par_BledyWymagajaSynchronizacjiPC"},
        {1601, "Par_CzasWtryskuBenzMazda"},
        {2999, "Par_Dolewanie_Benzyny"},
        {905, "Par_Sonda_MapaEmulacji"},
        {2400, "Par_UstawienieEmulacjiLambda_B0"},
        {2425, "Par_UstawienieEmulacjiLambda_B25"},
        {2990, "Par_Bledy_RamkaZamrozona_Poprawna"},
        {2991, "Par_Bledy_RamkaZamrozona_NumerBledu"},
        {3001, "Par_Bledy_RamkaZamrozona_Wtrysk_CzasWtrBenz1"},
        {3028, "Par_Bledy_RamkaZamrozona_Wtrysk_CzasWtrGazu8"},
        {3030, "Par_Bledy_RamkaZamrozona_Silnik_Obroty"},
        {3050, "Par_Bledy_RamkaZamrozona_CzujnikCisnienia_CisnienieGazu"},
        {3051, "Par_Bledy_RamkaZamrozona_CzujnikCisnienia_CisnienieWKolektorze"},
        {3110, "Par_Bledy_RamkaZamrozona_CzujnikTempReduktora_Wartosc"},
        {3111, "Par_Bledy_RamkaZamrozona_CzujnikTempGazu_Wartosc"},
        {3080, "Par_Bledy_RamkaZamrozona_NapiecieZasilania"},
        {3600, "Par_Bledy_RamkaZamrozona_CzasPracyBenzyna"},
        {3601, "Par_Bledy_RamkaZamrozona_CzasPracyGaz"},
    };
    Model11 m(6, 11, 0);
    // Typ1 runs first so that numbers offered only to a type-1 controller, such as 2206, are
    // checked as well.
    Typ1(m);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numer);
        TVirtualZorvInternalParam* obiekt = nullptr;
        EParamBucketInfo stan{};
        std::string nazwa;
        bool uzyty = false;
        // GetSlotInfo fills in the object, its bucket information, its registered name and whether
        // it is used; only the object and the name are checked, and the handler lookup confirms
        // the number can be reached.
        m.model.GetParamBucket()->GetSlotInfo(static_cast<unsigned>(c.numer), &obiekt, &stan, &nazwa, &uzyty);
        EXPECT_NE(obiekt, nullptr);
        EXPECT_EQ(nazwa, c.nazwa);
        TAVirtualZorvParamHandler* h = nullptr;
        EXPECT_TRUE(m.model.GetParamHandler(c.numer, &h));
    }
}

TEST(Zorv_v11, ValueListsAndStartingValues) {
    Model11 m(6, 11, 0);
    Typ1(m);
    m.Bajt(112, 44);
    EXPECT_EQ(m.Wartosc(112), 44.0);
    // Raw 44 reads as 44, and its text is the matching list entry, trailing space included.
    EXPECT_EQ(m.Tekst(112), "LOVATO JLP4 ");
    KodCzujnika(m.model, 129);
    m.Par(160)->Decode();
    // Parameter 160 needs an explicit Decode after its bits are set; code 129 then reads as 19,
    // not as the code itself.
    EXPECT_EQ(m.Wartosc(160), 19.0);
    EXPECT_EQ(m.Tekst(160), "43PP8-15 CNG ");
    EXPECT_NEAR(m.Wartosc(1570), 1.1, 1e-9);
    EXPECT_NEAR(m.Wartosc(1571), 1.1, 1e-9);
    m.Par(2206)->SetValue(1.0);
    // rfind from position 0 only tests whether the text starts with the key.
    EXPECT_EQ(m.Tekst(2206).rfind("ParCustom3_Yes", 0), 0u) << "the key, untranslated without a language file";
}

TEST(Zorv_v11, LambdaEmulationBytesReadRawLess128) {
    struct Case {
        int surowy;
        double wartosc;
    };
    // Each byte reads as its raw value minus 128: 0x00 gives -128, 0xFF gives 127 and 0x81 gives
    // 1.
    for (const Case& c : std::vector<Case>{{0x80, 0}, {0x00, -128}, {0xFF, 127}, {0x81, 1}}) {
        SCOPED_TRACE(c.surowy);
        Model11 m(6, 11, 0);
        m.Bajt(2413, static_cast<unsigned char>(c.surowy));
        EXPECT_EQ(m.Wartosc(2413), c.wartosc);
    }
    struct Ustaw {
        double b0, b25;
        int surowyB0, surowyB25;
    };
    // Setting a value clamps it to the byte: 200 writes 0xFF and -200 writes 0x00, while 1 writes
    // 0x81.
    for (const Ustaw& u : std::vector<Ustaw>{{200, -200, 0xFF, 0x00}, {-200, 200, 0x00, 0xFF}, {0, 1, 0x80, 0x81}}) {
        SCOPED_TRACE(u.b0);
        Model11 m(6, 11, 0);
        m.Par(2400)->SetValue(u.b0);
        m.Par(2425)->SetValue(u.b25);
        const Bytes zapytanie = BezSumy(m.Zapytanie(m.model.Pakiet(PakietV11::Pak_UstawieniaEmulacjiLambda)));
        ASSERT_EQ(zapytanie.size(), 28u);
        // B0 to B25 follow the header in order, so B0 is request byte 2 and B25 is request byte
        // 27.
        EXPECT_EQ(zapytanie[2], u.surowyB0) << "B0 at request byte 2";
        EXPECT_EQ(zapytanie[27], u.surowyB25) << "B25 at request byte 27";
    }
}

TEST(Zorv_v11, LambdaEmulationMapCellsGoOutAsRawBytes) {
    struct Case {
        double wartosc;
        int surowy;
    };
    // The cases fit 204.8 raw units per unit of value. 0.5 gives 102.4, stored as 102, and
    // 0.0048828125 gives exactly 1. 1.25 gives 256, which is above a byte and becomes 255, and -1
    // becomes 0.
    for (const Case& c : std::vector<Case>{{1.25, 255}, {0.5, 102}, {2.0, 255}, {-1.0, 0}, {0.0048828125, 1}}) {
        SCOPED_TRACE(c.wartosc);
        Model11 m(6, 11, 0);
        m.Par(905)->SetValueAt(155, c.wartosc);
        const Bytes zapytanie = BezSumy(m.Zapytanie(m.model.Pakiet(PakietV11::Pak_Sonda_MapaEmulacji)));
        ASSERT_EQ(zapytanie.size(), 158u);
        // Cell 155 sits at request byte 157, after the two header bytes.
        EXPECT_EQ(zapytanie[2 + 155], c.surowy);
    }
}

TEST(Zorv_v11, SettingsWriteIs1238BytesAndCarriesTheGeneration11Bytes) {
    Model11 m(6, 11, 0);
    Typ1(m);
    // Each of the three settings-read packets expects 1534 data bytes, and both current-data
    // packets expect 78.
    for (PakietV2 odczyt : {PakietV2::Pak_ObszarInfoStrona0, PakietV2::Pak_OdczytUstawien, PakietV2::Pak_PrzerwanieKalibracji})
        EXPECT_EQ(m.model.Pakiet(odczyt)->GetAnswerDataLength(), 1534);
    for (PakietV2 odczyt : {PakietV2::Pak_DaneBiezace, PakietV2::Pak_DaneBiezaceKolejkaGlowna})
        EXPECT_EQ(m.model.Pakiet(odczyt)->GetAnswerDataLength(), 78);

    m.Par(2206)->SetValue(1.0);
    m.Bajt(2208, 0x11);
    m.Bajt(2209, 0x22);
    m.Bajt(2210, 0x33);
    KodCzujnika(m.model, 129);
    const Bytes zapis = BezSumy(ZapisUstawien(m.model, m.port));
    // Without the checksum the write is 1237 bytes: the 2-byte header followed by image bytes 0 to
    // 1234.
    ASSERT_EQ(zapis.size() + 1, 1238u);
    EXPECT_EQ(zapis[0], 0xF0);
    EXPECT_EQ(zapis[1], 0x1A);
    struct Bajt {
        const char* nazwa;
        size_t obraz;
        int wartosc;
    };
    // Image byte 1227 holds 2206 in bit 5, so 2206 = 1 gives 0x20. 2208 to 2210 take the next
    // three bytes, the injection sequence takes 1231 to 1233, and a literal 0 closes the image at
    // 1234.
    const std::vector<Bajt> bajty = {
        {"level sensor code 129 whole", 8, 0x81},
        {"1227: 2206 in bit 5", 1227, 0x20},
        {"2208", 1228, 0x11}, {"2209", 1229, 0x22}, {"2210", 1230, 0x33},
        {"2240 byte 0", 1231, 0x88}, {"2240 byte 1", 1232, 0xC6}, {"2240 byte 2", 1233, 0xFA},
        {"closing literal 0", 1234, 0x00},
    };
    for (const Bajt& b : bajty) {
        SCOPED_TRACE(b.nazwa);
        EXPECT_EQ(zapis[kObraz + b.obraz], b.wartosc);
    }
}

TEST(Zorv_v11, TheTwoBytesOfTheSplitSettingsStandApart) {
    struct Case {
        int numer;
        double wartosc;
        size_t niski, wysoki;  // image bytes of raw byte 0 and raw byte 1
    };
    const std::vector<Case> cases = {
        {103, 2300, 677, 2},
        {104, 5700, 678, 3},
        {109, 300, 21, 294},
        {117, 1100, 679, 303},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numer);
        Model11 m(6, 11, 0);
        m.Par(c.numer)->SetValue(c.wartosc);
        const int niski = m.model.Parametr(c.numer)->GetByte(0);
        const int wysoki = m.model.Parametr(c.numer)->GetByte(1);
        // The two bytes must differ, or a swap of the two image positions would go unnoticed.
        ASSERT_NE(niski, wysoki) << "a value whose two bytes differ";
        const Bytes zapis = BezSumy(ZapisUstawien(m.model, m.port));
        // The low and high bytes land at separate image positions, for example 677 and 2 for
        // parameter 103.
        EXPECT_EQ(zapis[kObraz + c.niski], niski);
        EXPECT_EQ(zapis[kObraz + c.wysoki], wysoki);
    }
}

TEST(Zorv_v11, TheShorterImageLeavesOutTheClosingByte) {
    ModelKrotszy m;
    EXPECT_TRUE(m.model.CzyKrotszyObrazUstawien());
    for (PakietV2 odczyt : {PakietV2::Pak_ObszarInfoStrona0, PakietV2::Pak_OdczytUstawien, PakietV2::Pak_PrzerwanieKalibracji})
        EXPECT_EQ(m.model.Pakiet(odczyt)->GetAnswerDataLength(), 1533);
    const Bytes zapis = BezSumy(ZapisUstawien(m.model, m.port));
    // Image byte 1234 is left out, so the write is one byte shorter and ends with the sequence's
    // last byte.
    ASSERT_EQ(zapis.size() + 1, 1237u);
    EXPECT_EQ(zapis.back(), 0xFA) << "the sequence's byte 2 ends the image";

    // Set after registration, the flag changes nothing already built.
    m.model.UstawKrotszyObrazUstawien(false);
    EXPECT_EQ(BezSumy(ZapisUstawien(m.model, m.port)).size() + 1, 1237u);
}

TEST(Zorv_v11, SensorErrorsNameTheManifoldSensorInTheirHelp) {
    // The help format has three %s fields; the first two take the text of parameter 164, and the
    // third is left as it stands.
    testsupport::ScopedLang lang{{"HelpForError_13_14_16", "Sensor %s (%s), not %s"}};
    Model11 m(6, 11, 0);
    const std::string czujnik = m.Tekst(164);
    ASSERT_FALSE(czujnik.empty());
    for (int numer : {1514, 1516}) {
        SCOPED_TRACE(numer);
        auto* blad = dynamic_cast<TVZPar_BladZHelpem_13_14_16*>(m.model.Parametr(numer));
        ASSERT_NE(blad, nullptr);
        EXPECT_EQ(blad->PobierzOpis(), "Sensor " + czujnik + " (" + czujnik + "), not %s");
    }
}

TEST(Zorv_v11, EveryNumberOfTheSettingsImageIsRegistered) {
    // The image names settings of generations 8 to 10 as well; a number no generation registers
    // would go out as 0.
    Model11 m(6, 11, 0);
    // An empty list means every number named in the settings image has a registered parameter.
    EXPECT_EQ(m.model.BrakujaceWObrazieUstawien(), std::vector<int>{});
}

TEST(Zorv_v11, FreezeFrameCopiesReadLikeTheirLiveValues) {
    Model11 m(6, 11, 0);
    for (int numer : {3001, 3008, 3021, 3028}) {
        SCOPED_TRACE(numer);
        // Each checked freeze-frame copy shares the step of the live value numbered 2000 below it
        // and has a maximum of 99; raw 25 reads as 2.5.
        EXPECT_EQ(m.Par(numer)->GetStep(), m.Par(numer - 2000)->GetStep());
        EXPECT_EQ(m.Par(numer)->GetMax(), 99.0);
        m.model.Parametr(numer)->SetByte(0, 25);
        EXPECT_NEAR(m.Wartosc(numer), 2.5, 1e-9);
    }
    m.model.Parametr(3030)->SetByte(0, 34);
    m.model.Parametr(3030)->SetByte(1, 12);
    // Raw bytes 34 and 12 read as 1234 only when the live parameter 1030 has a positive maximum;
    // otherwise the copy reads 0.
    EXPECT_EQ(m.Wartosc(3030), m.Par(1030)->GetMax() > 0 ? 1234.0 : 0.0);
    m.Bajt(3110, 0xFB);
    // Raw 0xFB reads as -5, so the byte is taken as signed.
    EXPECT_EQ(m.Wartosc(3110), -5.0);
    EXPECT_EQ(m.Wartosc(2990), 0.0) << "no frame read yet";
    EXPECT_EQ(m.Wartosc(3080), 0.0);
}

TEST(Zorv_v11, ReservedByteFlagsComeFromCommand128) {
    struct Case {
        unsigned char flagi;
        bool pierwszy, drugi, okno;
    };
    // Bit 0 of the answer activates 2209 and bit 1 activates 2210. Either bit raises the custom
    // dialog once, and the other bits, as in 0xFC, are ignored.
    for (const Case& c : std::vector<Case>{{0x00, false, false, false}, {0x01, true, false, true}, {0x02, false, true, true}, {0x03, true, true, true}, {0xFC, false, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.flagi));
        Model11 m(6, 11, 0);
        testsupport::EventCounter okna;
        okna.Watch(m.model.OnCustomDialog);
        TVZTransmissionCombinedPacket_v2* p = m.model.Pakiet(PakietV11::Pak_FlagiBajtowZarezerwowanych_Odczyt);
        // Odpowiedz feeds the packet an answer with command byte 0x80 and the given data byte, as
        // if the controller had sent it.
        Odpowiedz(p, 0x80, {c.flagi});
        EXPECT_EQ(dynamic_cast<TVZPar_reserverd1ByteForParam*>(m.model.Parametr(2209))->CzyAktywny(), c.pierwszy);
        EXPECT_EQ(dynamic_cast<TVZPar_reserverd1ByteForParam*>(m.model.Parametr(2210))->CzyAktywny(), c.drugi);
        EXPECT_EQ(okna.count, c.okno ? 1 : 0);
    }
}

TEST(Zorv_v11, LambdaEmulationMapReadFillsParameter905) {
    Model11 m(6, 11, 0);
    TVZTransmissionCombinedPacket_v2* p = m.model.Pakiet(PakietV11::Pak_Sonda_MapaEmulacji_Odczyt);
    Odpowiedz(p, 0xB5, Bytes(100, 0x66));
    // A 100-byte answer is shorter than the 156 cells expected and leaves the map untouched.
    EXPECT_EQ(m.model.Parametr(905)->GetByte(0), 0) << "a short answer changes nothing";
    Bytes mapa(156);
    for (size_t i = 0; i < mapa.size(); ++i) mapa[i] = static_cast<unsigned char>(i);
    Odpowiedz(p, 0xB5, mapa);
    EXPECT_EQ(m.model.Parametr(905)->GetByte(155), 155);
    m.Par(905)->Decode();
    // Cell 102 holds raw 102, which decodes to 102 / 204.8 = 0.498046875.
    EXPECT_NEAR(m.Par(905)->GetValueAt(102), 0.498046875, 1e-12);
}

TEST(Zorv_v11, RegisteredErrorsAcceptCodesTo18AndFlagCode6) {
    struct Case {
        const char* nazwa;
        const char* bajty;  // the list's first bytes; the rest 255
        std::vector<int> kody;
    };
    // In the second case, 06 and 00 are each followed by a flag byte, FE and FD, so 0E is read as
    // the next code, 14. In the third, 0x13 is 19, which is above 18 and is passed over.
    const std::vector<Case> cases = {
        {"codes 13 to 18 are listed", "0D 12 FF", {13, 18}},
        {"code 6 carries a flag byte as code 0 does, and no byte is skipped after it", "06 FE 00 FD 0E FF", {6, 0, 14}},
        {"a code above 18 is passed over", "13 05 FF", {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Model11 m(6, 11, 0);
        TVirtualZorvHardParameter* lista = m.model.Parametr(80);
        // All 40 list bytes are set to 255 first, so only the case's own bytes are read as codes.
        for (int i = 0; i < 40; ++i) lista->SetByte(i, 0xFF);
        const Bytes bajty = Hex(c.bajty);
        for (size_t i = 0; i < bajty.size(); ++i) lista->SetByte(static_cast<int>(i), bajty[i]);
        m.Par(80)->Decode();
        std::vector<int> kody;
        // GetValueAt(100) gives how many codes were decoded; the indexes below it give the codes
        // in order.
        const int ile = static_cast<int>(m.Par(80)->GetValueAt(100));
        for (int i = 0; i < ile; ++i) kody.push_back(static_cast<int>(m.Par(80)->GetValueAt(static_cast<unsigned>(i))));
        EXPECT_EQ(kody, c.kody);
    }
}

}  // namespace
