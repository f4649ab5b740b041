/*
 * Checks that the older settings file decodes into the same parameter images as the settings block
 * of the controller's memory image. Cele turns a layout into the set of (number, index, is-bit)
 * targets it writes, so two layouts can be compared by effect rather than by byte position.
 * StaryPlik gives a reproducible file whose bytes differ from their neighbours, so a field read
 * from the wrong position shows up. The tests then pin single positions, show that bytes outside
 * the layout are ignored, and check that the settings records name each setting once.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "ObrazyTestowe.h"
#include "generations/v2/PlikUstawienV2.h"
#include "generations/v2/UkladyOdpowiedziV2.h"

namespace {

using PlikUstawienV2::UkladStaregoPliku;

std::vector<uint8_t> StaryPlik() {
    std::vector<uint8_t> b(PlikUstawienV2::kRozmiarStarego);
    // Because 53 is odd, i * 53 mod 256 takes every value once in any 256 consecutive positions;
    // for example byte 0 is 7, byte 1 is 60 and byte 5 is 272 truncated to 16.
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 53 + 7);
    return b;
}

// What a layout writes: image bytes and image bits, each by parameter.
std::set<std::tuple<int, int, bool>> Cele(std::span<const PoleOdpowiedziV2> uklad, int od = 0, int pomin = -1) {
    std::set<std::tuple<int, int, bool>> cele;
    for (const PoleOdpowiedziV2& p : uklad) {
        // Fields that start before od are dropped, and so are fields numbered pomin. A field adds
        // ile entries from indeks upward, so a field with indeks 0 and ile 2 adds (n,0) and (n,1).
        // The set merges targets written twice.
        if (OffsetPolaV2(p) < od || p.numer == pomin) continue;
        for (int i = 0; i < p.ile; ++i) cele.insert({p.numer, p.indeks + i, p.rodzaj == PoleV2::Bit});
    }
    return cele;
}

TEST(PlikUstawienV2, OlderFileFillsWhatTheSettingsBlockFillsExceptTheCorrectionMaps) {
    // Old and new layouts describe the same settings; only the maps 1210, 1211 and 1215 of the
    // old format do not carry over.
    auto zPamieci = Cele(UkladObrazuPamieciV2(), PoczatkiSekcjiGeneracji2.back());
    std::erase_if(zPamieci, [](const auto& c) {
        const int n = std::get<0>(c);
        return n == 1210 || n == 1211 || n == 1215;
    });
    EXPECT_EQ(Cele(UkladStaregoPliku()), zPamieci);
    for (const PoleOdpowiedziV2& p : UkladStaregoPliku()) {
        // No field reads the first 12 bytes, and none reads past the end of the old file.
        EXPECT_GE(OffsetPolaV2(p), 12) << p.numer;
        EXPECT_LE(OffsetPolaV2(p) + p.ile, PlikUstawienV2::kRozmiarStarego) << p.numer;
    }
}

TEST(PlikUstawienV2, OlderFileSpots) {
    std::vector<uint8_t> plik = StaryPlik();
    plik[21] = 0xFE;  // 160: bit 1 only, whatever the other bits say
    plik[26] = 0xA5;  // 222, 172, 175, 177
    plik[308] = 0x0A; // 221 and 224
    ObrazyTestowe o;
    // All eight bits start set, so the expected single true bit proves that decoding overwrites
    // every bit of 160.
    for (int b = 0; b < 8; ++b) o.UstawBit(160, b, true);
    ASSERT_TRUE(DekodujUkladV2(UkladStaregoPliku(), plik, o));

    struct Bajt {
        int pozycja, numer, indeks;
    };
    // Each entry is a file position and the (number, index) it fills. Some parameters take their
    // bytes from distant positions: 103 index 1 comes from 14 and index 0 from 695.
    const std::vector<Bajt> bajty = {
        {12, 101, 0}, {13, 102, 0}, {14, 103, 1}, {695, 103, 0}, {15, 104, 1}, {696, 104, 0},
        {17, 150, 0}, {20, 153, 0}, {22, 161, 0}, {25, 164, 0}, {27, 105, 0}, {28, 106, 0},
        {30, 180, 0}, {32, 181, 0}, {34, 182, 0}, {35, 107, 0}, {37, 108, 0}, {39, 110, 0},
        {40, 111, 0}, {41, 112, 0}, {42, 450, 0}, {51, 459, 0}, {52, 405, 0}, {307, 405, 255},
        {309, 115, 0}, {310, 116, 0}, {311, 109, 0}, {312, 109, 1}, {313, 300, 0}, {320, 307, 0},
        {321, 117, 1}, {697, 117, 0}, {322, 118, 0}, {325, 121, 0}, {698, 223, 0}, {699, 226, 0},
    };
    for (const Bajt& b : bajty) {
        auto it = o.bajty.find({ObiektV2::Parametr, b.numer, b.indeks});
        ASSERT_NE(it, o.bajty.end()) << b.numer << "/" << b.indeks;
        EXPECT_EQ(it->second, plik[b.pozycja]) << b.numer << "/" << b.indeks;
    }
    for (int b = 0; b < 8; ++b) EXPECT_EQ((o.bity[{160, b}]), b == 1) << b;
    const std::vector<std::pair<int, bool>> bity = {
        {222, true}, {171, false}, {172, true}, {173, false}, {174, false}, {175, true}, {176, false},
        {177, true}, {220, false}, {221, true}, {170, false}, {224, true},
    };
    // The bits of byte 26 are read most significant first: 0xA5 is 1010 0101, which gives true,
    // false, true, false, false, true, false, true for 222 and 171 to 177. A missing key in o.bity
    // is inserted as false by operator[].
    for (auto [numer, wartosc] : bity) EXPECT_EQ((o.bity[{numer, 0}]), wartosc) << numer;
}

TEST(PlikUstawienV2, OlderFileBytesOutsideTheLayoutChangeNothing) {
    // These positions are the gaps among the early bytes plus the whole range 326 to 694;
    // inverting every bit there must leave both images equal.
    std::vector<int> pominiete = {16, 29, 31, 33, 36, 38};
    for (int i = 326; i <= 694; ++i) pominiete.push_back(i);
    std::vector<uint8_t> a = StaryPlik(), b = a;
    for (int i : pominiete) b[i] = static_cast<uint8_t>(~b[i]);
    ObrazyTestowe oa, ob;
    ASSERT_TRUE(DekodujUkladV2(UkladStaregoPliku(), a, oa));
    ASSERT_TRUE(DekodujUkladV2(UkladStaregoPliku(), b, ob));
    EXPECT_EQ(oa.bajty, ob.bajty);
    EXPECT_EQ(oa.bity, ob.bity);
}

TEST(PlikUstawienV2, SettingsRecordsNameEachSettingOnceAndOnlyTheMapsAreConditional) {
    std::set<int> numery;
    for (const auto& r : PlikUstawienV2::Rekordy()) {
        EXPECT_TRUE(numery.insert(r.numer).second) << r.numer;
        const bool mapa = r.numer == 1210 || r.numer == 1211 || r.numer == 1215;
        // Only the maps 1210, 1211 and 1215 carry a condition other than Zawsze, and only 160 uses
        // the two-bit form.
        EXPECT_EQ(r.warunek != PlikUstawienV2::Warunek::Zawsze, mapa) << r.numer;
        EXPECT_EQ(r.forma == PlikUstawienV2::Forma::DwaBity, r.numer == 160) << r.numer;
    }
    // Exactly the settings the controller's settings block holds.
    std::set<int> wBloku;
    // Unlike the old-file comparison, the maps are kept here, so the records cover every number
    // the settings block writes.
    for (const auto& [numer, indeks, bit] : Cele(UkladObrazuPamieciV2(), PoczatkiSekcjiGeneracji2.back()))
        wBloku.insert(numer);
    EXPECT_EQ(numery, wBloku);
}

}  // namespace
