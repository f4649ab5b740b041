// The generation-5 model and logic: the threshold 730 on the wire and in the settings, which
// controllers offer it or its stand-in, the open-loop flag, the new list entries and their
// presets, the factory default and the settings-file byte.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ModelOffline.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v5/KontrolerZorv_v5.h"
#include "generations/v5/PakietyV5.h"
#include "generations/v5/UkladyOdpowiedziV5.h"
#include "generations/v5/Zorv_v5.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"

using testsupport::Bytes;
using testsupport::Hex;
using Model5 = testsupport::ModelOffline<TZorv_v5, TKontrolerZorv_v5>;

namespace {

constexpr int kUstawienia = 339;

TEST(Zorv_v5, TheThresholdIsRawTimes0_7812AndCommand85WritesItsByte) {
    Model5 m;
    EXPECT_EQ(m.Wartosc(1), 5.0);
    // Raw 19 decodes to 19 × 0.7812 = 14.8428. Setting 15.0 gives 15 / 0.7812 ≈ 19.2, which is
    // stored as raw 19.
    m.Bajt(730, 19);
    EXPECT_NEAR(m.Wartosc(730), 14.8428, 1e-9);
    m.Par(730)->SetValue(15.0);
    EXPECT_EQ(m.Surowy(730), 19);
    TVZTransmissionCombinedPacket_v2* p = m.model.Pakiet(PakietV5::Pak_Sterownik_ProgWlaczeniaAdaptacji);
    // The request carries the raw byte as 0x13, which is 19. The packet expects no answer data.
    EXPECT_EQ(m.Zapytanie(p), Hex("F0 55 13 58"));
    EXPECT_EQ(p->GetAnswerDataLength(), 0);
}

TEST(Zorv_v5, TheSettingsAreaGrowsByTheThresholdByteInReadsAndWrite) {
    Model5 m;
    for (IdPakietu id : {IdPakietu(PakietV2::Pak_ObszarInfoStrona0), IdPakietu(PakietV2::Pak_OdczytUstawien)})
        EXPECT_EQ(m.model.Pakiet(id)->GetAnswerDataLength(), RozmiarObrazuPamieciV5);
    m.Bajt(730, 7);
    const Bytes zapis = m.Zapytanie(m.model.Pakiet(PakietV2::Pak_ZapiszUstawienia));
    // The write request has two leading bytes, then 1008 area bytes, then one trailing byte. The
    // threshold is the last area byte, index 1007.
    ASSERT_EQ(zapis.size(), 2u + 1008u + 1u);
    EXPECT_EQ(zapis[2 + 1007], 7);
}

TEST(Zorv_v5, ASettingsAnswerSetsTheThresholdOnlyWhenWhole) {
    struct Case {
        const char* nazwa;
        int dlugosc;
        int oczekiwany;
    };
    const std::vector<Case> cases = {
        {"whole answer", RozmiarObrazuPamieciV5, 19},
        {"generation-4 length", RozmiarObrazuPamieciV5 - 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Model5 m;
        m.Bajt(730, 3);
        std::vector<unsigned char> dane(static_cast<size_t>(c.dlugosc), 0);
        // The byte is planted only if the buffer reaches it.
        if (c.dlugosc > kUstawienia + 1007) dane[kUstawienia + 1007] = 19;
        // DekodujOdpowiedz accepts only an answer of the full generation-5 length. An answer one
        // byte short is rejected and leaves the raw 3 in place.
        EXPECT_EQ(m.model.DekodujOdpowiedz(dane), c.dlugosc == RozmiarObrazuPamieciV5);
        EXPECT_EQ(m.Surowy(730), c.oczekiwany);
    }
}

TEST(Zorv_v5, LiveByte69Bit0x40IsTheOpenLoopFlagOfAWholeFrame) {
    Model5 m;
    std::vector<unsigned char> dane(81, 0);
    dane[69] = 0x40;
    // An 80-byte frame is one byte short, so even with every bit set it leaves parameter 686 at 0.
    m.model.DekodujDaneBiezace(std::vector<unsigned char>(80, 0xFF));
    EXPECT_EQ(m.Wartosc(686), 0.0);
    m.model.DekodujDaneBiezace(dane);
    EXPECT_EQ(m.Wartosc(686), 1.0);
}

TEST(Zorv_v5, NewListEntriesDecodeToTheirValuesAndTexts) {
    struct Case {
        int numer;
        unsigned char kod;
        double wartosc;
        const char* tekst;
    };
    const std::vector<Case> cases = {
        {112, 15, 15, "VALTEK TYPE 34"},    {112, 16, 16, "AEB INJR4 I-PLUS"}, {161, 8, 8, "QO TYP R01"},
        {160, 59, 10, "TAA MSG352370 CNG"}, {160, 67, 11, "AEB 806 CNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tekst);
        Model5 m;
        if (c.numer == 160) {
            // Parameter 160 is written bit by bit. Its codes 59 and 67 decode to the list values
            // 10 and 11, not to the codes themselves as 112 and 161 do.
            for (int bit = 0; bit < 8; ++bit) m.model.Parametr(160)->SetBit(bit, (c.kod >> bit) & 1);
            m.Par(160)->Decode();
        } else {
            m.Bajt(c.numer, c.kod);
        }
        EXPECT_EQ(m.Wartosc(c.numer), c.wartosc);
        EXPECT_EQ(m.Tekst(c.numer), c.tekst);
    }
}

// ---- Logic

TEST(DostepnoscV5, TheThresholdFollowsTheOBDSupportAndTheFirmware) {
    struct Case {
        const char* nazwa;
        int kod, major, minor;
        bool prog, zastepczy, petla;
        double max;
    };
    const std::vector<Case> cases = {
        {"code 6, firmware 5.3", 6, 5, 3, true, false, true, 15},
        {"code 6, firmware 5.4", 6, 5, 4, false, true, true, 15},
        {"code 6, firmware 5.12", 6, 5, 12, false, true, true, 15},
        {"code 6, firmware 6.0", 6, 6, 0, true, false, true, 15},
        {"code 7, firmware 5.0", 7, 5, 0, true, false, true, 15},
        {"code 2 without OBD", 2, 5, 3, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Model5 m(c.kod, c.major, c.minor);
        EXPECT_EQ(m.Aktywny(730), c.prog);
        EXPECT_EQ(m.Aktywny(731), c.zastepczy);
        EXPECT_EQ(m.Aktywny(686), c.petla);
        EXPECT_EQ(m.Par(730)->GetMax(), c.max);
        // Defaults are applied after the availability rule, so the threshold's range decides what
        // the default becomes.
        m.logika->UstawUstawieniaDomyslne();
        // 5 goes to raw 6 (4.6872) where the range allows it.
        EXPECT_NEAR(m.Wartosc(730), c.max == 0 ? 0.0 : 4.6872, 1e-9) << "defaults";
    }
}

TEST(DostepnoscV5, AFirmwareChangeAppliesTheRuleAgain) {
    Model5 m(6, 5, 3);
    // UstawKod rewrites the firmware parameters 41 and 42 and reports the identification change,
    // which makes the logic decide availability again.
    m.UstawKod(6, 5, 4);
    EXPECT_FALSE(m.Aktywny(730));
    EXPECT_TRUE(m.Aktywny(731));
}

TEST(DomyslneV5, TheThresholdDefaultsTo5WithNothingSent) {
    Model5 m(6);
    m.logika->UstawUstawieniaDomyslne();
    EXPECT_NEAR(m.Wartosc(730), 5.0, 0.4);
    // The default of 5 is stored as raw 6 (6 × 0.7812 = 4.6872). Setting it must not queue any
    // packet for the controller.
    EXPECT_EQ(m.Surowy(730), 6);
    EXPECT_FALSE(m.model.GetKolejkaGlowna()->HasWork());
}

TEST(PresetyV5, InjectorTypesSetByTheUserPresetTheirTimes) {
    struct Case {
        double typ;
        double czasy[4];
    };
    const std::vector<Case> cases = {{15, {0.4, 3.0, 30, 2.0}}, {16, {0.5, 4.0, 35, 2.4}}};
    const int numery[] = {111, 116, 119, 226};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typ);
        Model5 m;
        // Setting the type from the user side applies the preset times to 111, 116, 119 and 226.
        m.Par(112)->SetValue(c.typ);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(m.Wartosc(numery[i]), c.czasy[i], 0.2) << numery[i];  // 119 steps by 0.392
    }
}

TEST(PresetyV5, InjectorType15ReadFromTheControllerKeepsTheSettings) {
    Model5 m;
    m.Par(111)->SetValue(1.0);
    // Process runs once before the type arrives, so the user's 111 is already settled when the
    // controller's type is seen.
    m.model.Process();
    m.Bajt(112, 15);
    m.model.Process();
    ASSERT_EQ(m.Wartosc(112), 15.0);
    EXPECT_NEAR(m.Wartosc(111), 1.0, 1e-9);
}

TEST(PresetyV5, TheNewLevelSensorsSetTheLedThresholds) {
    struct Case {
        unsigned char kod;
        double progi[4];
    };
    const std::vector<Case> cases = {{59, {3.2, 1.7, 0.9, 0.4}}, {67, {2.8, 1.4, 0.85, 0.4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kod));
        Model5 m;
        for (int bit = 0; bit < 8; ++bit) m.model.Parametr(160)->SetBit(bit, (c.kod >> bit) & 1);
        // The LED thresholds 150 to 153 are recomputed by a direct call from the raw sensor code.
        m.logika->UstawProgiLEDDlaCzujnikaPoziomu();
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(m.Wartosc(150 + i), c.progi[i], 0.03) << 150 + i;
    }
}

TEST(PlikUstawienV5, TheThresholdByteClosesTheFileAndReadsBackFromVersion5) {
    Model5 zrodlo;
    zrodlo.Bajt(730, 11);
    const Bytes plik = zrodlo.Plik();
    ASSERT_FALSE(plik.empty());
    EXPECT_EQ(plik.back(), 11);

    Model5 cel;
    cel.Bajt(730, 2);
    // A version-5 read takes every byte of the file, including the final threshold byte.
    EXPECT_EQ(cel.Wczytaj(plik, 5), 0);
    EXPECT_EQ(cel.Surowy(730), 11);

    // A generation-4 file ends before the byte: the threshold stays as it was.
    Model5 stary;
    stary.Bajt(730, 2);
    // A version-4 read expects one byte less. It takes the shortened file whole and does not touch
    // 730.
    EXPECT_EQ(stary.Wczytaj(Bytes(plik.begin(), plik.end() - 1), 4), 0);
    EXPECT_EQ(stary.Surowy(730), 2);
}

TEST(PlikUstawienV5, AByteBeyondTheLimitIsHeldToIt) {
    Model5 zrodlo;
    Bytes plik = zrodlo.Plik();
    plik.back() = 200;
    Model5 cel;
    cel.Wczytaj(plik, 5);
    EXPECT_EQ(cel.Wartosc(730), cel.Par(730)->GetMax());
    // 200 is held to the maximum of 15, which stores as raw 19 because 19 × 0.7812 = 14.8428.
    EXPECT_EQ(cel.Surowy(730), 19);
}

}  // namespace
