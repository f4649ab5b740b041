// The generation-7 block of the settings file: where each item lies, the round trip, a file
// that ends at one of the block's breaks or inside an item, files of version 6, a brand
// without 3D adaptation, and raw bytes beyond a setting's range held to it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SerializacjaDanych.h"
#include "core/VZPar_template1OffsetByteWithDisable.h"
#include "generations/v5/ModelOffline.h"
#include "generations/v7/KontrolerZorv_v7.h"
#include "generations/v7/Zorv_v7.h"
#include "platform/Exception.h"
#include "support/MiejsceWBloku.h"
#include "support/RecordingDialog.h"
#include "support/ScopedLang.h"

using testsupport::Bytes;
using Model7 = testsupport::ModelOffline<TZorv_v7, TKontrolerZorv_v7>;

namespace {

// Bytes 0 to 597 hold the items in kMiejsca plus a reserved byte at 559, and byte 598 holds 815,
// so the block is 599 bytes long.
constexpr size_t kBlok = 599;

using Miejsce = testsupport::MiejsceWBloku;
using testsupport::Odczytaj;
using testsupport::Wpisz;
// Values in range, each place told apart.
// clang-format off
const std::vector<Miejsce> kMiejsca = {
    {"1230 first byte",   0,   1230, 0,   0x81},
    {"1230 last byte",    42,  1230, 42,  0x02},
    {"1232",              43,  1232, -1,  1},
    {"1320",              44,  1320, 0,   50},
    {"1220 valid bits",   45,  1220, 0,   0x21},
    {"1220 cell 0",       74,  1220, 29,  0x17},
    {"1220 last cell",    301, 1220, 256, 0x2A},
    {"1221 valid bits",   302, 1221, 0,   0x12},
    {"1221 last cell",    558, 1221, 256, 0x33},
    {"1324",              560, 1324, 0,   18},
    {"1326",              561, 1326, -1,  1},
    {"1328",              562, 1328, 0,   7},
    {"1330",              563, 1330, 0,   40},
    {"1333",              564, 1333, -1,  1},
    {"1334",              565, 1334, 0,   6},
    {"1336",              566, 1336, -1,  1},
    {"1350",              567, 1350, 0,   0xA0},
    {"1351",              568, 1351, 0,   0xA1},
    {"1352",              569, 1352, 0,   0xA2},
    {"1353",              570, 1353, 0,   0xA3},
    {"1355",              571, 1355, 0,   9},
    {"1357",              572, 1357, -1,  1},
    {"1380 first byte",   573, 1380, 0,   0xB0},
    {"1380 last byte",    584, 1380, 11,  0xBB},
    {"1381 first byte",   585, 1381, 0,   0xC0},
    {"1381 last byte",    596, 1381, 11,  0xCB},
    {"813",               597, 813,  -1,  1},
};
// clang-format on

std::vector<unsigned char> Obrazy(Model7& m) {
    // Element i is the byte at kMiejsca[i]. Tests take this image before a read so each place can
    // be compared as kept or applied.
    std::vector<unsigned char> obrazy;
    for (const Miejsce& p : kMiejsca) obrazy.push_back(Odczytaj(m, p));
    return obrazy;
}

// Reads from position 0 whatever the current position is, into a buffer sized by GetSize.
Bytes Strumien(TSerializacjaDanych& s) {
    Bytes b(static_cast<size_t>(s.GetSize()));
    s.SetPosition(0);
    s.ReadBuffer(b.data(), static_cast<int>(b.size()));
    return b;
}

// The blocks of generations 2 to 6, then this generation's.
struct Plik {
    Bytes poprzednie, blok;
    // Returns the earlier generations' bytes followed by the first dlugoscBloku bytes of the
    // block. A length of 0 gives a file with no block and kBlok gives the whole block.
    // dlugoscBloku must not exceed blok.size().
    Bytes Calosc(size_t dlugoscBloku) const {
        Bytes b = poprzednie;
        b.insert(b.end(), blok.begin(), blok.begin() + static_cast<std::ptrdiff_t>(dlugoscBloku));
        return b;
    }
};
// Writes once through the full writer and once through the generation-6 writer, called by
// qualified name. The block is whatever the full write holds beyond the generation-6 length, so
// the split holds only while the full write starts with exactly the generation-6 bytes.
Plik Zapisz(Model7& m) {
    TSerializacjaDanych calosc, poprzednie;
    m.logika->ZapiszParametry(&calosc);
    m.logika->TKontrolerZorv_v6::ZapiszParametry(&poprzednie);
    const Bytes c = Strumien(calosc), p = Strumien(poprzednie);
    return {p, Bytes(c.begin() + static_cast<std::ptrdiff_t>(p.size()), c.end())};
}

// A controller with every generation-7 setting (code 8), firmware 7.5.
Plik PlikZWartosciami() {
    Model7 m(8, 7, 5);
    for (const Miejsce& p : kMiejsca) Wpisz(m, p);
    // 815 is not in kMiejsca, so its bit is set separately; block byte 598 must then be 1.
    m.model.Parametr(815)->SetBit(0, 1);
    return Zapisz(m);
}

TEST(PlikUstawienV7, EachItemHasItsPlaceInTheBlock) {
    const Plik plik = PlikZWartosciami();
    ASSERT_EQ(plik.blok.size(), kBlok);
    for (const Miejsce& p : kMiejsca) EXPECT_EQ(plik.blok[p.offset], p.wartosc) << p.nazwa;
    EXPECT_EQ(plik.blok[559], 0) << "reserved";
    EXPECT_EQ(plik.blok[598], 1) << "815";
}

TEST(PlikUstawienV7, TheBlockIsReadBack) {
    const Plik plik = PlikZWartosciami();
    testsupport::ScopedRecordingDialog dialog;
    Model7 m(8, 7, 5);
    // With version 7 and the whole block the read returns 0, and no dialog may appear.
    EXPECT_EQ(m.Wczytaj(plik.Calosc(kBlok), 7), 0);
    for (const Miejsce& p : kMiejsca) EXPECT_EQ(Odczytaj(m, p), p.wartosc) << p.nazwa;
    EXPECT_TRUE(dialog.Shown().empty());
    // The block again, written as it was read.
    const Bytes blok = Zapisz(m).blok;
    ASSERT_EQ(blok.size(), kBlok);
    // Only bytes 0 to 597 must come back unchanged; byte 598, which holds 815, is left out.
    EXPECT_EQ(Bytes(blok.begin(), blok.begin() + 598), Bytes(plik.blok.begin(), plik.blok.begin() + 598));
}

// Each cut falls between items, never inside one; for example, 43 ends right after 1230's 43
// bytes. A cut before 815 at 598 counts as whole and shows no message. Any shorter cut shows the
// damaged-file text exactly once.
TEST(PlikUstawienV7, AFileEndingAtABreakSaysSoOnceAndKeepsTheRest) {
    struct Case {
        const char* name;
        size_t dlugosc;
        size_t komunikaty;
        const char* ostatni;  // the last item applied; nullptr: none
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"no block",                 0,   1, nullptr},
        {"after 1230",               43,  1, "1230 last byte"},
        {"after 1232",               44,  1, "1232"},
        {"after 1320",               45,  1, "1320"},
        {"after 1221",               559, 1, "1221 last cell"},
        {"after 1336",               567, 1, "1336"},
        {"after 1353",               571, 1, "1353"},
        {"after 1355",               572, 1, "1355"},
        {"after 1357",               573, 1, "1357"},
        {"after 1381",               597, 1, "1381 last byte"},
        {"without 815, no message",  598, 0, "813"},
        {"whole",                    599, 0, "813"},
    };
    // clang-format on
    const Plik plik = PlikZWartosciami();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScopedLang lang({{"90_V2", "The settings file is damaged."}});
        testsupport::ScopedRecordingDialog dialog;
        Model7 m(8, 7, 5);
        // 815 as a file without it leaves it: its raw bit set, forced off only when decoded.
        m.model.Parametr(815)->SetBit(0, 1);
        // Taken after 815's bit is set and before the read. It gives the expected value of every
        // item the cut leaves unread.
        const std::vector<unsigned char> przed = Obrazy(m);
        EXPECT_EQ(m.Wczytaj(plik.Calosc(c.dlugosc), 7), 0);
        ASSERT_EQ(dialog.Shown().size(), c.komunikaty);
        if (c.komunikaty) {
            EXPECT_EQ(dialog.Shown()[0].text, "The settings file is damaged.");
        }
        // Walks kMiejsca in file order: items up to and including ostatni must hold the written
        // values, and every later item its earlier value. For the cut at 44 ("1232"), both 1230
        // places and 1232 are applied and everything from 1320 on is kept. With a null ostatni
        // nothing is applied.
        bool zastosowany = c.ostatni != nullptr;
        for (size_t i = 0; i < kMiejsca.size(); ++i) {
            const Miejsce& p = kMiejsca[i];
            EXPECT_EQ(Odczytaj(m, p), zastosowany ? p.wartosc : przed[i])
                << p.nazwa << (zastosowany ? " applied" : " kept");
            if (c.ostatni && std::string(p.nazwa) == c.ostatni) zastosowany = false;
        }
        // Only the 598 cut leaves 815 unread.
        if (c.dlugosc == 598) {
            EXPECT_EQ(m.model.Parametr(815)->GetBit(0), 1) << "815 kept";
        }
    }
}

TEST(PlikUstawienV7, AFileEndingInsideAnItemRaisesTheStreamErrorAndKeepsWhatWasRead) {
    const Plik plik = PlikZWartosciami();
    testsupport::ScopedRecordingDialog dialog;
    Model7 m(8, 7, 5);
    // 45 bytes reach the start of 1220. The 40 more cover its 29 valid-bit bytes and 11 of its
    // cells, so the file ends inside the cells.
    const Bytes krotki = plik.Calosc(45 + 40);  // 40 bytes of 1220's image
    TSerializacjaDanych s;
    s.WriteBuffer(krotki.data(), static_cast<int>(krotki.size()));
    s.SetPosition(0);
    // The reader is called on a stream directly so its exception reaches the test. 1220's valid
    // bits lie wholly inside the read bytes and must stay applied.
    EXPECT_THROW(m.logika->WczytajParametry(&s, 7, nullptr), platform::Exception);
    for (const char* nazwa : {"1230 first byte", "1230 last byte", "1232", "1320", "1220 valid bits"})
        for (const Miejsce& p : kMiejsca)
            if (std::string(p.nazwa) == nazwa) {
                EXPECT_EQ(Odczytaj(m, p), p.wartosc) << nazwa;
            }
    EXPECT_TRUE(dialog.Shown().empty());
}

TEST(PlikUstawienV7, AFileOfVersion6HasNoBlock) {
    const Plik plik = PlikZWartosciami();
    testsupport::ScopedRecordingDialog dialog;
    Model7 m(8, 7, 5);
    const std::vector<unsigned char> przed = Obrazy(m);
    // For a version-6 file the read must return kBlok and change no place.
    EXPECT_EQ(m.Wczytaj(plik.Calosc(kBlok), 6), static_cast<int64_t>(kBlok));
    EXPECT_EQ(Obrazy(m), przed);
    EXPECT_TRUE(dialog.Shown().empty());
}

TEST(PlikUstawienV7, WithoutThreeDAdaptationItsItemsAreSkipped) {
    const Plik plik = PlikZWartosciami();
    testsupport::ScopedRecordingDialog dialog;
    Model7 m(6, 7, 5);  // OBD, no 3D adaptation
    const std::vector<unsigned char> przed = Obrazy(m);
    EXPECT_EQ(m.Wczytaj(plik.Calosc(kBlok), 7), 0);
    for (size_t i = 0; i < kMiejsca.size(); ++i) {
        const Miejsce& p = kMiejsca[i];
        // These six settings must keep their values before the read. Every other item must be
        // applied.
        const bool qiv2 = p.numer == 1230 || p.numer == 1232 || p.numer == 1220 || p.numer == 1221 || p.numer == 1328 ||
                          p.numer == 813;
        if (qiv2) {
            EXPECT_EQ(Odczytaj(m, p), przed[i]) << p.nazwa << " skipped";
        } else {
            EXPECT_EQ(Odczytaj(m, p), p.wartosc) << p.nazwa << " applied";
        }
    }
    EXPECT_TRUE(dialog.Shown().empty());
}

// One raw byte is overwritten per case, and the value after the read and after Process must be the
// held limit. The cases fit 1324 = raw·100 rpm capped at 2500 (raw 30 would give 3000). They also
// fit 1320 = 1.5 + raw/100 bar capped at 2.5 (raw 200 would give 3.5).
TEST(PlikUstawienV7, RawBytesBeyondASettingsRangeAreHeldToIt) {
    struct Case {
        const char* name;
        size_t offset;
        int numer;
        unsigned char bajt;
        double wartosc;  // after the read
        // Checked only for TVZPar_template1OffsetByteWithDisable parameters; raw 0 must stay off
        // with value 0.
        bool wlaczony = true;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"1324 at 3000 rpm",          560, 1324, 30,  2500},
        {"1334 of 0 pulses",          565, 1334, 0,   1},
        {"1334 of 200 pulses",        565, 1334, 200, 16},
        {"1328 far beyond 15",        562, 1328, 255, 15},
        {"1320 at 3.5 bar",           44,  1320, 200, 2.5},
        {"1320 off stays off",        44,  1320, 0,   0, false},
        {"1355 off stays off",        571, 1355, 0,   0, false},
        {"1355 in range",             571, 1355, 200, 200},
    };
    // clang-format on
    Plik plik = PlikZWartosciami();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScopedRecordingDialog dialog;
        Model7 m(8, 7, 5);
        // A fresh copy per case, so each case alters a single byte.
        Plik zly = plik;
        zly.blok[c.offset] = c.bajt;
        m.Wczytaj(zly.Calosc(kBlok), 7);
        EXPECT_NEAR(m.Wartosc(c.numer), c.wartosc, 1e-9);
        auto* wylaczalny = dynamic_cast<TVZPar_template1OffsetByteWithDisable*>(m.model.Parametr(c.numer));
        if (wylaczalny) {
            EXPECT_EQ(wylaczalny->IsEnabled(), c.wlaczony);
        }
        // The image the next settings write carries holds the limited value too.
        m.model.Process();
        EXPECT_NEAR(m.Wartosc(c.numer), c.wartosc, 1e-9);
    }
}

}  // namespace
