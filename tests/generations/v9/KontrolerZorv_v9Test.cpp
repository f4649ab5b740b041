// The generation-9 model and logic on a model without a port: command 125 and the injector
// types it removes, the value shown for an unlisted code, a settings file's unknown code, the
// characteristics of types 40 to 63, the presets of types 31 to 34 and the defaults.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/VZPar_templateStringParams.h"
#include "generations/v5/ModelOffline.h"
#include "generations/v8/PakietyV8.h"
#include "generations/v9/KontrolerZorv_v9.h"
#include "generations/v9/PakietyV9.h"
#include "generations/v9/Zorv_v9.h"
#include "link/RamkaV2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "support/OdpowiedzPakietu.h"

using testsupport::Bytes;
using testsupport::Hex;
using Model9 = testsupport::ModelOffline<TZorv_v9, TKontrolerZorv_v9>;

namespace {

using testsupport::Odpowiedz;

// Feeds command 125's answer, one data byte, under command byte 0x7D and runs its handler. The
// byte ends up in 2301.
void OdpowiedzMaxIndeksu(Model9& m, unsigned char maks) {
    Odpowiedz(m.model.Pakiet(PakietV9::Pak_MaxIndeksWtryskiwacza_Odczyt), 0x7D, {maks});
    m.model.OnOdpowiedzMaxIndeksuWtryskiwacza();
}

// Raw codes parameter 112 currently offers.
std::vector<unsigned char> Kody(Model9& m) {
    std::vector<unsigned char> kody;
    std::vector<double> wartosci;
    dynamic_cast<TVZPar_template1ByteCustomParam*>(m.model.Parametr(112))->GetCodes(kody, wartosci);
    return kody;
}

// Checks the code list only.
bool MaKod(Model9& m, unsigned char kod) {
    const auto kody = Kody(m);
    return std::find(kody.begin(), kody.end(), kod) != kody.end();
}

// Checks the value-text list, which the tests expect to agree with the code list.
bool MaTekst(Model9& m, double wartosc) {
    std::vector<double> wartosci;
    std::vector<std::string> teksty;
    dynamic_cast<TVirtualZorvParamWithString*>(m.model.Parametr(112))->GetValuesAndTexts(wartosci, teksty);
    return std::find(wartosci.begin(), wartosci.end(), wartosc) != wartosci.end();
}

// Parameter 1 reports generation 9. The whole 125 request is compared, and 118's answer grows from
// generation 8's five bytes to eight.
TEST(ModelV9, Command125AsksForTheHighestInjectorType) {
    Model9 m(3, 9, 0);
    EXPECT_EQ(m.Wartosc(1), 9);
    EXPECT_EQ(m.Zapytanie(m.model.Pakiet(PakietV9::Pak_MaxIndeksWtryskiwacza_Odczyt)), Hex("F0 7D 00 6D"));
    EXPECT_EQ(m.model.Pakiet(PakietV8::Pak_DostepneCharakterystykiWtr_Odczyt)->GetAnswerDataLength(), 8);
}

TEST(ModelV9, InjectorTypes31To34JoinTheList) {
    Model9 m(3, 9, 0);
    struct Case {
        unsigned char kod;
        const char* tekst;
    };
    const std::vector<Case> cases = {{31, "MED GREEN"}, {32, "LOVATO KP"}, {33, "DYMCO"}, {34, "Marvetic F-1.8"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tekst);
        // The code is set raw, so the value must equal the code and the text must be the listed
        // name.
        m.Bajt(112, c.kod);
        EXPECT_EQ(m.Wartosc(112), c.kod);
        EXPECT_EQ(m.Tekst(112), c.tekst);
    }
}

// An answer above 0 removes every type above it, so 30 drops 31 to 34 but keeps 0, 23 and 30. 0
// means no limit, and 255 is above every listed code.
TEST(ModelV9, TheAnswerOf125RestrictsTheInjectorTypes) {
    struct Case {
        const char* nazwa;
        unsigned char maks;
        std::vector<unsigned char> zostaja, znikaja;
    };
    const std::vector<Case> cases = {
        {"30 removes 31 to 34", 30, {0, 23, 30}, {31, 32, 33, 34}},
        {"31 keeps 31", 31, {30, 31}, {32, 33, 34}},
        {"0 is no limit", 0, {30, 31, 32, 33, 34}, {}},
        {"255 keeps all", 255, {30, 31, 32, 33, 34}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Model9 m(3, 9, 0);
        OdpowiedzMaxIndeksu(m, c.maks);
        EXPECT_EQ(m.Wartosc(2301), c.maks);
        for (unsigned char kod : c.zostaja) {
            EXPECT_TRUE(MaKod(m, kod)) << static_cast<int>(kod);
            EXPECT_TRUE(MaTekst(m, kod)) << static_cast<int>(kod);
        }
        for (unsigned char kod : c.znikaja) {
            EXPECT_FALSE(MaKod(m, kod)) << static_cast<int>(kod);
            EXPECT_FALSE(MaTekst(m, kod)) << static_cast<int>(kod);
        }
    }
}

// Once removed, types stay gone. Neither raising 2301 to 34 before a new identification nor a
// later no-limit answer brings them back.
TEST(ModelV9, RemovedTypesNeverComeBack) {
    Model9 m(3, 9, 0);
    OdpowiedzMaxIndeksu(m, 30);
    m.Bajt(2301, 34);
    m.UstawKod(3, 9, 1);  // an identification change restricts by what 2301 holds then
    for (unsigned char kod : {31, 32, 33, 34}) EXPECT_FALSE(MaKod(m, kod)) << static_cast<int>(kod);
    OdpowiedzMaxIndeksu(m, 0);
    EXPECT_FALSE(MaKod(m, 31));
}

// An empty answer leaves 2301 at 0 and the list whole. A later identification then restricts by
// 32, set by hand, removing 33 but keeping 32.
TEST(ModelV9, AnEmptyAnswerOf125LeavesTheListForTheNextIdentification) {
    Model9 m(3, 9, 0);
    Odpowiedz(m.model.Pakiet(PakietV9::Pak_MaxIndeksWtryskiwacza_Odczyt), 0x7D, {});
    m.model.OnOdpowiedzMaxIndeksuWtryskiwacza();
    EXPECT_EQ(m.Wartosc(2301), 0);
    EXPECT_TRUE(MaKod(m, 34));
    m.Bajt(2301, 32);
    m.UstawKod(3, 9, 1);
    EXPECT_TRUE(MaKod(m, 32));
    EXPECT_FALSE(MaKod(m, 33));
}

TEST(ModelV9, AnUnlistedInjectorCodeShowsNoType) {
    struct Case {
        unsigned char kod;
        double wartosc;
    };
    // Generation 8's dropped codes still show their successors; others no type.
    const std::vector<Case> cases = {{99, -1}, {200, -1}, {2, 0}, {4, 27}, {34, 34}};
    // 6 is set first so that the -1 results show the unlisted code replaced the old value rather
    // than leaving it.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kod));
        Model9 m(3, 9, 0);
        m.Bajt(112, 6);
        m.Odebrany(112, c.kod);
        EXPECT_EQ(m.Wartosc(112), c.wartosc);
    }
}

TEST(ModelV9, ASettingsFilesUnknownInjectorCodeReadsAsType27) {
    struct Case {
        const char* nazwa;
        unsigned char kodWPliku;
        unsigned char maks;  // 2301 of the reading model
        double wartosc;
        int surowy;
    };
    // An unknown code read from a file becomes 27 in both value and raw byte. When a limit of 20
    // has already removed 27, the raw 99 is kept and no type is shown.
    const std::vector<Case> cases = {
        {"unknown code", 99, 0, 27, 27},
        {"listed code", 33, 0, 33, 33},
        {"type 27 removed: the code stays", 99, 20, -1, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Model9 zrodlo(3, 9, 0);
        zrodlo.Odebrany(112, c.kodWPliku);
        const Bytes plik = zrodlo.Plik();
        Model9 m(3, 9, 0);
        // A limit answer is fed only for nonzero cases, since 0 means no limit anyway.
        if (c.maks) OdpowiedzMaxIndeksu(m, c.maks);
        m.Wczytaj(plik, 9);
        EXPECT_EQ(m.Wartosc(112), c.wartosc);
        EXPECT_EQ(m.Surowy(112), c.surowy);
    }
}

// Byte 5 bit 0 gives type 40 and byte 7 bit 7 gives type 63. Types -1 and 64 lie outside the 64
// flags and read false.
TEST(ModelV9, CharacteristicsOfTypes40To63FollowTheLongerAnswerOf118) {
    Model9 m(3, 9, 0);
    TVZTransmissionCombinedPacket_v2* p = m.model.Pakiet(PakietV8::Pak_DostepneCharakterystykiWtr_Odczyt);
    Odpowiedz(p, 0x76, Hex("00 00 00 00 00 01 00 80"));
    m.model.OnOdpowiedzDostepnychCharakterystyk();
    for (int typ = -1; typ <= 64; ++typ) EXPECT_EQ(m.logika->CzyCharakterystykaNowa(typ), typ == 40 || typ == 63) << typ;

    // Five bytes, as generation 8 answers, change none of the flags.
    Odpowiedz(p, 0x76, Hex("FF FF FF FF FF"));
    m.model.OnOdpowiedzDostepnychCharakterystyk();
    for (int typ = 0; typ < 64; ++typ) EXPECT_EQ(m.logika->CzyCharakterystykaNowa(typ), typ == 40 || typ == 63) << typ;
}

// Choosing types 31 to 34 by value presets times 111, 116, 119 and 226, overwriting 111's earlier
// 0.9.
TEST(KontrolerV9, InjectorTypes31To34PresetTheirTimes) {
    struct Case {
        double rodzaj;
        double t111, t116, t119, t226;
    };
    const std::vector<Case> cases = {
        {31, 0.0, 2.5, 30, 1.0}, {32, 0.0, 3.5, 35, 1.0}, {33, 0.0, 3.5, 35, 1.0}, {34, 0.0, 3.8, 35, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rodzaj);
        Model9 m(3, 9, 0);
        m.Par(111)->SetValue(0.9);
        m.Par(112)->SetValue(c.rodzaj);
        EXPECT_NEAR(m.Wartosc(111), c.t111, 1e-9);
        EXPECT_NEAR(m.Wartosc(116), c.t116, 1e-9);
        EXPECT_NEAR(m.Wartosc(119), c.t119, 0.2);  // the nearest step of 0.392
        EXPECT_NEAR(m.Wartosc(226), c.t226, 1e-9);
    }
    // A type read from the controller keeps the installer's times.
    Model9 m(3, 9, 0);
    m.Par(116)->SetValue(2.0);
    // A type received from the controller, even after Process, leaves 116 as the installer set it.
    m.Odebrany(112, 34);
    m.model.Process();
    EXPECT_NEAR(m.Wartosc(116), 2.0, 1e-9);
}

// Defaults return 2301 to no limit without queuing it for sending.
TEST(KontrolerV9, DefaultsLiftTheLimitWithoutSendingIt) {
    Model9 m(3, 9, 0);
    m.Bajt(2301, 30);
    m.logika->UstawUstawieniaDomyslne();
    EXPECT_EQ(m.Wartosc(2301), 0);
    EXPECT_FALSE(m.model.Parametr(2301)->IsSendPending());
}

// With no controller attached, the read-out queues nothing and types 31 to 34 stay listed.
TEST(KontrolerV9, WithoutAControllerNothingIsAskedAndTheListStays) {
    Model9 m(3, 9, 0);
    m.logika->RozpocznijOdczytPoPolaczeniu();
    EXPECT_FALSE(m.model.GetKolejkaGlowna()->HasWork());
    for (unsigned char kod : {31, 32, 33, 34}) EXPECT_TRUE(MaKod(m, kod)) << static_cast<int>(kod);
}

}  // namespace
