// The generation-8 block of the settings file: where each item lies, the round trip, a brand
// without QIV2 or pressure correction, a version-7 file, a block that ends early (silently at
// the newest items, with the notice at a check point), and raw bytes beyond a setting's range
// held to it before the next settings write.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VZPar_template1OffsetByteWithDisable.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v5/ModelOffline.h"
#include "generations/v8/KontrolerZorv_v8.h"
#include "generations/v8/Zorv_v8.h"
#include "support/MiejsceWBloku.h"
#include "support/RecordingDialog.h"
#include "support/ScopedLang.h"

using testsupport::Bytes;
using Model8 = testsupport::ModelOffline<TZorv_v8, TKontrolerZorv_v8>;

namespace {

constexpr size_t kBlok = 243;

using Miejsce = testsupport::MiejsceWBloku;
using testsupport::Odczytaj;
using testsupport::Wpisz;
// Values in range, each place told apart.
// clang-format off
const std::vector<Miejsce> kMiejsca = {
    {"823",             0,   823,  0,   0x40},
    {"1216 byte 0",     1,   1216, 0,   0x81},
    {"1216 byte 25",    26,  1216, 25,  0x82},
    {"1217 byte 0",     27,  1217, 0,   0x0A},
    {"1217 byte 9",     36,  1217, 9,   0x64},
    {"194",             37,  194,  0,   0x23},
    {"825",             38,  825,  -1,  1},
    {"1400",            39,  1400, -1,  1},
    {"1402",            40,  1402, 0,   70},
    {"1405",            41,  1405, -1,  1},
    {"1216 byte 26",    42,  1216, 26,  0x83},
    {"1216 byte 31",    47,  1216, 31,  0x84},
    {"2120",            48,  2120, -1,  1},
    {"1216 byte 32",    49,  1216, 32,  0x85},
    {"1216 byte 125",   142, 1216, 125, 0x86},
    {"828 byte 0",      143, 828,  0,   0x90},
    {"828 byte 95",     238, 828,  95,  0x91},
    {"2200",            239, 2200, 0,   50},
    {"2201",            240, 2201, 0,   40},
    {"2202",            241, 2202, 0,   40},
    {"2205",            242, 2205, -1,  1},
};
// clang-format on

// A file written by a generation-8 model (code 3: QIV2 and pressure correction) with every
// place set.
Bytes PelnyPlik() {
    Model8 m(3, 8, 9);
    for (const Miejsce& p : kMiejsca) Wpisz(m, p);
    return m.Plik();
}

TEST(PlikUstawienV8, EveryItemLiesAtItsOffsetAndReadsBack) {
    const Bytes plik = PelnyPlik();
    ASSERT_GE(plik.size(), kBlok);
    const size_t blok = plik.size() - kBlok;
    for (const Miejsce& p : kMiejsca) EXPECT_EQ(plik[blok + p.offset], p.wartosc) << p.nazwa;

    testsupport::ScopedRecordingDialog dialog;
    Model8 n(3, 8, 9);
    EXPECT_EQ(n.Wczytaj(plik, 8), 0);
    for (const Miejsce& p : kMiejsca) EXPECT_EQ(Odczytaj(n, p), p.wartosc) << p.nazwa;
    EXPECT_TRUE(dialog.Shown().empty());
}

TEST(PlikUstawienV8, ABrandWithoutQiv2OrPressureCorrectionSkipsTheirItems) {
    const Bytes plik = PelnyPlik();
    testsupport::ScopedRecordingDialog dialog;
    Model8 n(5, 8, 9);  // code 5: neither
    EXPECT_EQ(n.Wczytaj(plik, 8), 0);
    for (const Miejsce& p : kMiejsca) {
        const bool pominiety = p.numer == 823 || p.numer == 828 || p.numer == 1216 || p.numer == 1217;
        if (pominiety)
            EXPECT_NE(Odczytaj(n, p), p.wartosc) << p.nazwa;
        else
            EXPECT_EQ(Odczytaj(n, p), p.wartosc) << p.nazwa;
    }
}

TEST(PlikUstawienV8, AVersion7FileSetsTheLambdaTypeAndReadsNoMore) {
    Bytes plik = PelnyPlik();
    plik.resize(plik.size() - kBlok);
    Model8 n(3, 8, 9);
    EXPECT_EQ(n.Wczytaj(plik, 7), 0);
    EXPECT_EQ(n.Wartosc(120), 4.0);
    EXPECT_NE(n.model.Parametr(194)->GetByte(0), 0x23);
}

TEST(PlikUstawienV8, ABlockThatEndsEarly) {
    struct Case {
        const char* nazwa;
        size_t bajty;       // of the block
        int wczytane;       // places read, in table order
        bool komunikat;     // "90_V2" shown
        int zostaje = 0;    // bytes left unread
    };
    const std::vector<Case> cases = {
        {"241 bytes: 2200 and 2201 read", 241, 19, false},
        {"242 bytes: 2202 read", 242, 20, false},
        {"240 bytes: one byte cannot carry 2200 and 2201", 240, 17, false, 1},
        {"143 bytes: no open-loop map", 143, 15, false},
        {"39 bytes: ends after 825", 39, 7, true},
        {"0 bytes: ends before 823", 0, 0, true},
    };
    const Bytes plik = PelnyPlik();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        testsupport::ScopedLang lang{{"90_V2", "The file ends early"}};
        testsupport::ScopedRecordingDialog dialog;
        const Bytes krotszy(plik.begin(), plik.end() - static_cast<long>(kBlok - c.bajty));
        Model8 n(3, 8, 9);
        EXPECT_EQ(n.Wczytaj(krotszy, 8), c.zostaje);
        for (size_t i = 0; i < kMiejsca.size(); ++i) {
            const Miejsce& p = kMiejsca[i];
            // The pressure-correction map goes in only once all of it is read.
            const bool mapa = p.numer == 1216 || p.numer == 1217;
            const bool wczytany = mapa ? c.wczytane >= 15 : static_cast<int>(i) < c.wczytane;
            if (wczytany)
                EXPECT_EQ(Odczytaj(n, p), p.wartosc) << p.nazwa;
            else
                EXPECT_NE(Odczytaj(n, p), p.wartosc) << p.nazwa;
        }
        ASSERT_EQ(dialog.Shown().size(), c.komunikat ? 1u : 0u);
        if (c.komunikat) {
            EXPECT_EQ(dialog.Shown()[0].text, "The file ends early");
        }
    }
}

TEST(PlikUstawienV8, RawBytesBeyondASettingsRangeAreHeldToItBeforeTheNextWrite) {
    struct Case {
        const char* nazwa;
        size_t offset;
        int numer;
        int bajt;
        unsigned char surowy;
        unsigned char oczekiwany;  // raw byte kept
        size_t wZapisie;           // settings byte of the settings write
    };
    const std::vector<Case> cases = {
        {"1217 raw 255 (5.1) held to 3.0", 27, 1217, 0, 255, 150, 1216},
        {"1402 raw 0 held to 50 C", 40, 1402, 0, 0, 50, 1061},
        {"2200 raw 255 (51 ms) held to 50 ms", 239, 2200, 0, 255, 250, 1062},
        {"2200 raw 0 stays off", 239, 2200, 0, 0, 0, 1062},
        {"2201 raw 126 held to 80 C", 240, 2201, 0, 126, 80, 1063},
        {"2201 raw 0x7D stays off", 240, 2201, 0, 0x7D, 0x7D, 1063},
        {"2202 raw 255 held to 20000 rpm", 241, 2202, 0, 255, 200, 1064},
    };
    const Bytes plik = PelnyPlik();
    const size_t blok = plik.size() - kBlok;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Bytes zmieniony = plik;
        zmieniony[blok + c.offset] = c.surowy;
        Model8 n(3, 8, 9);
        EXPECT_EQ(n.Wczytaj(zmieniony, 8), 0);
        EXPECT_EQ(n.model.Parametr(c.numer)->GetByte(c.bajt), c.oczekiwany);
        const Bytes zapis = n.Zapytanie(n.model.Pakiet(PakietV2::Pak_ZapiszUstawienia));
        EXPECT_EQ(zapis.at(2 + c.wZapisie), c.oczekiwany);
    }
}

}  // namespace
