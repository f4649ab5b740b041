/*
 * Tests the three response layouts (memory image, live data, identification) and DekodujUkladV2,
 * which copies a received block into an ObrazyTestowe. Bytes land in its bajty map, keyed by
 * object, number and index, and bits in its bity map, keyed by number and index. The first tests
 * check the row tables themselves: offsets stay inside blocks and sections, and each target has
 * one source. Later tests check length handling, exact positions, single flag bits and marked
 * rows. The last test checks that DanePakietuV2 write packets and the memory-image layout agree in
 * both directions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "ObrazyTestowe.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v2/ZapytaniaPakietowV2.h"
#include "generations/v2/UkladyOdpowiedziV2.h"

namespace {

// One layout under test: its rows and the block size it is decoded from, so every structural test
// can loop over all three layouts alike.
struct Uklad {
    const char* name;
    std::span<const PoleOdpowiedziV2> rows;
    int block;
};

std::vector<Uklad> Uklady() {
    return {{"memory image", UkladObrazuPamieciV2(), RozmiarObrazuPamieciV2},
            {"live data", UkladDanychBiezacychV2(), RozmiarDanychBiezacychV2},
            {"identification", UkladIdentyfikacjiV2(), RozmiarIdentyfikacjiV2}};
}

// A block whose byte i is (i * 37 + seed) mod 256, so neighbouring bytes differ.
std::vector<uint8_t> Blok(int size, int seed = 1) {
    std::vector<uint8_t> b(size);
    for (int i = 0; i < size; ++i) b[i] = static_cast<uint8_t>(i * 37 + seed);
    return b;
}

// A missing key throws instead of returning a default value. A byte the layout should have written
// but did not then fails the test, rather than comparing equal to some default.
uint8_t BajtObrazu(const ObrazyTestowe& o, int numer, int indeks, ObiektV2 obiekt = ObiektV2::Parametr) {
    auto it = o.bajty.find({obiekt, numer, indeks});
    if (it == o.bajty.end()) throw std::string("byte not written");
    return it->second;
}

bool BitObrazu(const ObrazyTestowe& o, int numer, int indeks) {
    auto it = o.bity.find({numer, indeks});
    if (it == o.bity.end()) throw std::string("bit not written");
    return it->second;
}

// The section starts must ascend and the settings section must end exactly at the image size. The
// last check takes the end of a section from the next start, or from the image size for the last
// section.
TEST(UkladyOdpowiedziV2, RowsStayInsideTheirBlocksAndSections) {
    const PoczatkiSekcjiV2& s = PoczatkiSekcjiGeneracji2;
    EXPECT_EQ(s, (PoczatkiSekcjiV2{0, 12, 26, 42, 297, 298, 299, 339}));
    EXPECT_EQ(s.back() + RozmiarUstawienV2, RozmiarObrazuPamieciV2);
    for (const Uklad& u : Uklady()) {
        SCOPED_TRACE(u.name);
        int end = 0;
        for (const PoleOdpowiedziV2& p : u.rows) {
            // Checks each row's answer offset plus its length against the block. A bit row must
            // cover one byte, target a parameter and use a single-bit mask or no mask at all.
            const int offset = OffsetPolaV2(p);
            EXPECT_GE(offset, 0);
            EXPECT_LE(offset + p.ile, u.block) << p.numer;
            if (p.rodzaj == PoleV2::Bit) {
                EXPECT_EQ(p.ile, 1);
                EXPECT_EQ(p.obiekt, ObiektV2::Parametr);
                EXPECT_TRUE(p.maska == 0 || std::has_single_bit(p.maska)) << p.numer;
            } else {
                EXPECT_EQ(p.maska, 0);
                EXPECT_GE(p.ile, 1);
            }
            end = std::max(end, offset + p.ile);
            if (p.sekcja != SekcjaV2::Brak) {
                const auto k = static_cast<size_t>(p.sekcja);
                // For example, a row in section 1 must end by 26, the start of section 2. A row in
                // section 7, the settings, may run to the end of the image.
                const int sectionEnd = k + 1 < s.size() ? s[k + 1] : RozmiarObrazuPamieciV2;
                EXPECT_LE(offset + p.ile, sectionEnd) << p.numer;
            } else {
                // Only the live data and the identification may have rows outside any section.
                EXPECT_NE(u.name, std::string("memory image"));
            }
        }
        // The last decoded byte: the image and the live data use every byte up to their end,
        // the identification leaves its last byte alone.
        EXPECT_EQ(end, u.block - (u.block == RozmiarIdentyfikacjiV2 ? 1 : 0));
    }
}

// No two rows may write the same byte or the same bit. A bit row always has ile 1, so its key is
// inserted once with its own index.
TEST(UkladyOdpowiedziV2, EachImageByteAndBitHasOneSource) {
    for (const Uklad& u : Uklady()) {
        SCOPED_TRACE(u.name);
        std::set<std::tuple<ObiektV2, int, int>> bytes;
        std::set<std::pair<int, int>> bits;
        std::map<int, int> byteUse;  // answer offset -> byte rows reading it
        for (const PoleOdpowiedziV2& p : u.rows) {
            const int offset = OffsetPolaV2(p);
            for (int i = 0; i < p.ile; ++i) {
                if (p.rodzaj == PoleV2::Bajty) {
                    EXPECT_TRUE(bytes.insert({p.obiekt, p.numer, p.indeks + i}).second) << p.numer;
                    ++byteUse[offset + i];
                } else {
                    EXPECT_TRUE(bits.insert({p.numer, p.indeks}).second) << p.numer;
                }
            }
        }
        // Any answer byte read by two byte rows is reported, except byte 56 of the live data.
        for (auto [offset, uses] : byteUse) {
            // Live byte 56 starts both map-update curves.
            const bool shared = u.block == RozmiarDanychBiezacychV2 && offset == 56;
            EXPECT_EQ(uses, shared ? 2 : 1) << "offset " << offset;
        }
    }
}

TEST(UkladyOdpowiedziV2, ShortBlocksChangeNothing) {
    for (const Uklad& u : Uklady()) {
        SCOPED_TRACE(u.name);
        // The identification needs one byte less than its full size, since its last byte is never
        // read.
        const int needed = u.block - (u.block == RozmiarIdentyfikacjiV2 ? 1 : 0);
        ObrazyTestowe obrazy;
        // A block one byte short must fail before anything is written, so both maps stay empty.
        // The same ObrazyTestowe then decodes the exact length successfully.
        EXPECT_FALSE(DekodujUkladV2(u.rows, Blok(needed - 1), obrazy));
        EXPECT_TRUE(obrazy.bajty.empty());
        EXPECT_TRUE(obrazy.bity.empty());
        EXPECT_TRUE(DekodujUkladV2(u.rows, Blok(needed), obrazy));
    }
    // One byte more is decoded; the extra byte is ignored.
    ObrazyTestowe dokladny, dluzszy;
    // Decoding the same image with a trailing extra byte must give identical maps.
    std::vector<uint8_t> image = Blok(RozmiarObrazuPamieciV2);
    ASSERT_TRUE(DekodujUkladV2(UkladObrazuPamieciV2(), image, dokladny));
    image.push_back(0x5A);
    ASSERT_TRUE(DekodujUkladV2(UkladObrazuPamieciV2(), image, dluzszy));
    EXPECT_EQ(dokladny.bajty, dluzszy.bajty);
    EXPECT_EQ(dokladny.bity, dluzszy.bity);
}

TEST(UkladyOdpowiedziV2, MemoryImageSpots) {
    std::vector<uint8_t> image = Blok(RozmiarObrazuPamieciV2);
    image[347] = 0xFF;
    image[352] = 0x91;  // 177, 174 and 222
    image[630] = 0x06;  // 170 and 221
    image[183] = 0x02;  // 631 only
    ObrazyTestowe o;
    for (int b = 0; b < 8; ++b) o.UstawBit(160, b, true);  // bits 2..7 are cleared by every read
    ASSERT_TRUE(DekodujUkladV2(UkladObrazuPamieciV2(), image, o));
    // Only bits 0 and 1 of byte 347 reach parameter 160. Bits 2 to 7 were preset true, so finding
    // them false shows that the decode rewrote them.
    for (int b = 0; b < 8; ++b) EXPECT_EQ(BitObrazu(o, 160, b), b < 2) << b;
    const std::map<int, bool> bits352 = {{177, true}, {176, false}, {175, false}, {174, true},
                                         {173, false}, {172, false}, {171, false}, {222, true}};
    for (auto [n, v] : bits352) EXPECT_EQ(BitObrazu(o, n, 0), v) << n;
    const std::map<int, bool> bits630 = {{224, false}, {170, true}, {221, true}, {220, false}};
    for (auto [n, v] : bits630) EXPECT_EQ(BitObrazu(o, n, 0), v) << n;
    EXPECT_TRUE(BitObrazu(o, 631, 0));
    EXPECT_FALSE(BitObrazu(o, 630, 0));
    struct Spot {
        int offset;
        int numer;
        int indeks;
        ObiektV2 obiekt = ObiektV2::Parametr;
    };
    // Each spot pairs an image offset with the byte it must land in. Some parameters are split
    // across distant offsets: parameter 103 takes index 1 from 341 and index 0 from 1016.
    // Parameter 35 is stored high byte first, at offsets 4 and 5.
    const std::vector<Spot> spots = {
        {0, 41, 0}, {1, 42, 0}, {2, 37, 0}, {3, 36, 0}, {4, 35, 1}, {5, 35, 0}, {6, 38, 0}, {7, 39, 0},
        {8, 40, 0}, {9, 30, 0}, {10, 31, 0}, {11, 32, 0}, {12, 56, 0}, {16, 50, 1}, {25, 58, 0},
        {26, 13, 0}, {41, 13, 15}, {42, 600, 0, ObiektV2::Licznik}, {45, 600, 3, ObiektV2::Licznik},
        {58, 604, 0, ObiektV2::Licznik}, {62, 610, 0}, {95, 613, 0}, {105, 613, 10}, {182, 624, 10},
        {184, 640, 0}, {297, 21, 0}, {298, 15, 0}, {299, 80, 0}, {338, 80, 39},
        {339, 101, 0}, {341, 103, 1}, {1016, 103, 0}, {360, 109, 0}, {633, 109, 1}, {642, 117, 1},
        {1018, 117, 0}, {364, 450, 0}, {373, 459, 0}, {374, 405, 0}, {629, 405, 255}, {634, 300, 0},
        {641, 307, 0}, {647, 1210, 0}, {984, 1210, 337}, {985, 1211, 0}, {1011, 1215, 0},
        {1015, 1215, 4}, {1020, 226, 0},
    };
    for (const Spot& s : spots) EXPECT_EQ(BajtObrazu(o, s.numer, s.indeks, s.obiekt), image[s.offset]) << s.offset;
}

TEST(UkladyOdpowiedziV2, UndecodedBytesHaveNoEffect) {
    struct Case {
        const char* name;
        std::span<const PoleOdpowiedziV2> rows;
        int size;
        std::vector<int> ignored;
    };
    // The memory-image gap is offsets 185 to 296, 112 bytes. This is the tail of the section that
    // starts at 42, between parameter 640 at 184 and parameter 21 at 297.
    std::vector<int> gap(296 - 185 + 1);
    std::iota(gap.begin(), gap.end(), 185);
    const std::vector<Case> cases = {
        {"memory image", UkladObrazuPamieciV2(), RozmiarObrazuPamieciV2, gap},
        {"live data", UkladDanychBiezacychV2(), RozmiarDanychBiezacychV2, {5, 49}},
        {"identification", UkladIdentyfikacjiV2(), RozmiarIdentyfikacjiV2, {14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every bit of each ignored byte is inverted, so any row reading one of them would change
        // some value in the maps.
        std::vector<uint8_t> a = Blok(c.size), b = a;
        for (int i : c.ignored) b[i] = static_cast<uint8_t>(~b[i]);
        ObrazyTestowe oa, ob;
        ASSERT_TRUE(DekodujUkladV2(c.rows, a, oa));
        ASSERT_TRUE(DekodujUkladV2(c.rows, b, ob));
        EXPECT_EQ(oa.bajty, ob.bajty);
        EXPECT_EQ(oa.bity, ob.bity);
    }
}

// Sets only the bytes whose values are checked, with the rest zero, so the expected bits can be
// read off each flag byte.
TEST(UkladyOdpowiedziV2, LiveDataSpots) {
    std::vector<uint8_t> live(RozmiarDanychBiezacychV2, 0);
    live[0] = 0x2C;
    live[1] = 0x05;  // 1301 and 1300
    live[2] = 0x22;  // 1311 and 1312, not 1310
    live[3] = 0x01;
    live[4] = 0x81;  // injectors 8 and 1
    live[6] = 0x34;
    live[7] = 0x12;
    live[36] = 0x78;
    live[37] = 0x56;
    live[38] = 0x03;
    live[39] = 0xE8;
    live[40] = 0x01;
    live[41] = 0x02;
    live[42] = 0x03;
    live[43] = 0x04;
    live[46] = 0x7F;  // 1507 active error (bit cleared), the rest clear
    live[47] = 0x08;
    live[48] = 0x01;
    live[56] = 0x66;
    // Bytes 57 to 66 hold their own offsets, so parameter 1200 takes 57 to 61 as indices 1 to 5
    // and parameter 1202 takes 62 to 66.
    for (int i = 57; i < 67; ++i) live[i] = static_cast<uint8_t>(i);
    live[67] = 0x02;
    ObrazyTestowe o;
    ASSERT_TRUE(DekodujUkladV2(UkladDanychBiezacychV2(), live, o));
    EXPECT_EQ(BajtObrazu(o, 20, 0), 0x2C);
    EXPECT_TRUE(BitObrazu(o, 1301, 0));
    EXPECT_TRUE(BitObrazu(o, 1300, 0));
    EXPECT_TRUE(BitObrazu(o, 1311, 0));
    EXPECT_TRUE(BitObrazu(o, 1312, 0));
    EXPECT_FALSE(BitObrazu(o, 1310, 0));
    EXPECT_TRUE(BitObrazu(o, 225, 0));
    // Byte 4 is 0x81: bit 0 sets 1061 and bit 7 sets 1068, and the six bits between stay clear.
    for (int n = 1061; n <= 1068; ++n) EXPECT_EQ(BitObrazu(o, n, 0), n == 1061 || n == 1068) << n;
    // Injection times come low byte first; speed and pressures high byte first.
    EXPECT_EQ(BajtObrazu(o, 1001, 0), 0x34);
    EXPECT_EQ(BajtObrazu(o, 1001, 1), 0x12);
    EXPECT_EQ(BajtObrazu(o, 1028, 0), 0x78);
    EXPECT_EQ(BajtObrazu(o, 1028, 1), 0x56);
    EXPECT_EQ(BajtObrazu(o, 1030, 1), 0x03);
    EXPECT_EQ(BajtObrazu(o, 1030, 0), 0xE8);
    EXPECT_EQ(BajtObrazu(o, 1050, 1), 0x01);
    EXPECT_EQ(BajtObrazu(o, 1050, 0), 0x02);
    EXPECT_EQ(BajtObrazu(o, 1051, 1), 0x03);
    EXPECT_EQ(BajtObrazu(o, 1051, 0), 0x04);
    // Byte 46 is 0x7F, so bits 0 to 6 give true for 1500 to 1506 and bit 7 leaves 1507 false. Byte
    // 47 is 0x08, so only bit 3 (1511) is set, and byte 48 is 0x01, so only bit 0 (1521) is set.
    EXPECT_FALSE(BitObrazu(o, 1507, 0));
    for (int n = 1500; n <= 1506; ++n) EXPECT_TRUE(BitObrazu(o, n, 0)) << n;
    EXPECT_TRUE(BitObrazu(o, 1511, 0));
    for (int n = 1508; n <= 1510; ++n) EXPECT_FALSE(BitObrazu(o, n, 0)) << n;
    EXPECT_TRUE(BitObrazu(o, 1521, 0));
    for (int n = 1522; n <= 1528; ++n) EXPECT_FALSE(BitObrazu(o, n, 0)) << n;
    EXPECT_EQ(BajtObrazu(o, 1200, 0), 0x66);
    EXPECT_EQ(BajtObrazu(o, 1202, 0), 0x66);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(BajtObrazu(o, 1200, i), 56 + i);
        EXPECT_EQ(BajtObrazu(o, 1202, i), 61 + i);
    }
    EXPECT_TRUE(BitObrazu(o, 1203, 0));
    EXPECT_FALSE(BitObrazu(o, 1201, 0));
    // Parameter 1010 must have no entry at all, because no row reads it.
    EXPECT_EQ(o.bajty.count({ObiektV2::Parametr, 1010, 0}), 0u);  // computed, not read

    // The plain bytes, against a block whose every byte differs.
    const std::vector<uint8_t> block = Blok(RozmiarDanychBiezacychV2);
    ObrazyTestowe p;
    ASSERT_TRUE(DekodujUkladV2(UkladDanychBiezacychV2(), block, p));
    // Each tuple is answer offset, parameter number and index. Offset 56 appears twice because
    // both curves start there.
    std::vector<std::tuple<int, int, int>> bytes = {{0, 20, 0},    {44, 1110, 0}, {45, 1111, 0}, {50, 1080, 0},
                                                    {51, 1090, 0}, {52, 1100, 0}, {53, 1040, 0}, {54, 1041, 0},
                                                    {55, 1070, 0}, {56, 1200, 0}, {56, 1202, 0}};
    // Injection times lie low byte first in two runs of eight pairs. For k = 7, parameter 1008
    // takes offsets 20 and 21, and parameter 1028 takes 36 and 37.
    for (int k = 0; k < 8; ++k) {
        bytes.push_back({6 + 2 * k, 1001 + k, 0});
        bytes.push_back({7 + 2 * k, 1001 + k, 1});
        bytes.push_back({22 + 2 * k, 1021 + k, 0});
        bytes.push_back({23 + 2 * k, 1021 + k, 1});
    }
    size_t rowBytes = 0;
    for (const PoleOdpowiedziV2& r : UkladDanychBiezacychV2()) {
        if (r.rodzaj == PoleV2::Bajty) rowBytes += r.ile;
    }
    // The listed bytes number 43. Speed and the two pressures add 6, and the curve bytes after
    // offset 56 add 10, for 59 in all. This count would catch a byte row that no entry checks.
    EXPECT_EQ(rowBytes, bytes.size() + 6 + 10);  // plus speed and pressures, and the two curves
    for (auto [offset, n, k] : bytes) EXPECT_EQ(BajtObrazu(p, n, k), block[offset]) << n;
}

// Each bit of a flag byte, alone, must set exactly the bit of its own parameter.
TEST(UkladyOdpowiedziV2, FlagBytesMapEachBitToItsParameter) {
    // Checks one flag byte at a time: for each of the eight bits alone, the set of true bits after
    // decoding must be exactly that bit's target, or empty.
    struct Case {
        const char* name;
        std::span<const PoleOdpowiedziV2> rows;
        int size;
        int offset;
        std::map<int, std::pair<int, int>> bits;  // answer bit -> parameter, image bit
    };
    // Byte 347 of the image maps bits 0 and 1 to parameter 160. Its other bits map to nothing,
    // because the decode writes 160's bits 2 to 7 as false.
    const std::vector<Case> cases = {
        {"live 1", UkladDanychBiezacychV2(), 68, 1, {{0, {1300, 0}}, {2, {1301, 0}}}},
        {"live 2", UkladDanychBiezacychV2(), 68, 2, {{0, {1310, 0}}, {1, {1312, 0}}, {5, {1311, 0}}}},
        {"live 3", UkladDanychBiezacychV2(), 68, 3, {{0, {225, 0}}}},
        {"live 4", UkladDanychBiezacychV2(), 68, 4,
         {{0, {1061, 0}}, {1, {1062, 0}}, {2, {1063, 0}}, {3, {1064, 0}}, {4, {1065, 0}}, {5, {1066, 0}}, {6, {1067, 0}}, {7, {1068, 0}}}},
        {"live 46", UkladDanychBiezacychV2(), 68, 46,
         {{0, {1500, 0}}, {1, {1501, 0}}, {2, {1502, 0}}, {3, {1503, 0}}, {4, {1504, 0}}, {5, {1505, 0}}, {6, {1506, 0}}, {7, {1507, 0}}}},
        {"live 47", UkladDanychBiezacychV2(), 68, 47, {{0, {1508, 0}}, {1, {1509, 0}}, {2, {1510, 0}}, {3, {1511, 0}}}},
        {"live 48", UkladDanychBiezacychV2(), 68, 48,
         {{0, {1521, 0}}, {1, {1522, 0}}, {2, {1523, 0}}, {3, {1524, 0}}, {4, {1525, 0}}, {5, {1526, 0}}, {6, {1527, 0}}, {7, {1528, 0}}}},
        {"live 67", UkladDanychBiezacychV2(), 68, 67, {{0, {1201, 0}}, {1, {1203, 0}}}},
        {"image 183", UkladObrazuPamieciV2(), 1021, 183, {{0, {630, 0}}, {1, {631, 0}}}},
        {"image 347", UkladObrazuPamieciV2(), 1021, 347, {{0, {160, 0}}, {1, {160, 1}}}},
        {"image 352", UkladObrazuPamieciV2(), 1021, 352,
         {{0, {222, 0}}, {1, {171, 0}}, {2, {172, 0}}, {3, {173, 0}}, {4, {174, 0}}, {5, {175, 0}}, {6, {176, 0}}, {7, {177, 0}}}},
        {"image 630", UkladObrazuPamieciV2(), 1021, 630, {{0, {220, 0}}, {1, {221, 0}}, {2, {170, 0}}, {3, {224, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int k = 0; k < 8; ++k) {
            std::vector<uint8_t> block(c.size, 0);
            block[c.offset] = static_cast<uint8_t>(1 << k);
            ObrazyTestowe o;
            ASSERT_TRUE(DekodujUkladV2(c.rows, block, o));
            std::set<std::pair<int, int>> set;
            // Collects only the true bits, since rows also write false values for the bits that
            // are zero.
            for (const auto& [key, v] : o.bity) {
                if (v) set.insert(key);
            }
            std::set<std::pair<int, int>> expected;
            if (c.bits.count(k)) expected.insert(c.bits.at(k));
            EXPECT_EQ(set, expected) << "bit " << k;
        }
    }
}

// Gathers every row's mark by parameter number across all three layouts. The result must be
// exactly the listed set: a missing mark or a stray one both fail.
TEST(UkladyOdpowiedziV2, RowsThatNeedTheParameterOwnClassAreMarked) {
    std::map<int, UwagaPolaV2> marked;
    for (const Uklad& u : Uklady()) {
        for (const PoleOdpowiedziV2& p : u.rows) {
            if (p.uwaga != UwagaPolaV2::Brak) marked[p.numer] = p.uwaga;
        }
    }
    std::map<int, UwagaPolaV2> expected = {{613, UwagaPolaV2::BlokadaZapisu},
                                           {1300, UwagaPolaV2::KopiaSterownika},
                                           {1310, UwagaPolaV2::KopiaSterownika}};
    for (int n = 1061; n <= 1068; ++n) expected[n] = UwagaPolaV2::KopiaSterownika;
    EXPECT_EQ(marked, expected);
}

TEST(UkladyOdpowiedziV2, IdentificationFillsTheBootloaderFieldsLikeTheMemoryImage) {
    const std::vector<uint8_t> id = Blok(RozmiarIdentyfikacjiV2, 5);
    std::vector<uint8_t> image(RozmiarObrazuPamieciV2, 0);
    // Copies the 14 identification bytes over the image's section 1, offsets 12 to 25, so both
    // decodes see the same values.
    std::copy(id.begin(), id.begin() + 14, image.begin() + PoczatkiSekcjiGeneracji2[1]);
    ObrazyTestowe fromId, fromImage;
    ASSERT_TRUE(DekodujUkladV2(UkladIdentyfikacjiV2(), id, fromId));
    ASSERT_TRUE(DekodujUkladV2(UkladObrazuPamieciV2(), image, fromImage));
    // The order in which identification bytes map to image fields. Parameter 50 comes high byte
    // first, index 1 before index 0.
    const std::vector<std::pair<int, int>> order = {{56, 0}, {57, 0}, {52, 0}, {51, 0}, {50, 1}, {50, 0}, {53, 0},
                                                    {54, 0}, {55, 0}, {45, 0}, {46, 0}, {47, 0}, {48, 0}, {58, 0}};
    // The identification decode must write exactly these 14 bytes and no other byte.
    ASSERT_EQ(fromId.bajty.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        auto [n, k] = order[i];
        EXPECT_EQ(BajtObrazu(fromId, n, k), id[i]) << n;
        EXPECT_EQ(BajtObrazu(fromImage, n, k), id[i]) << n;
    }
}

// The write packets and the memory image must agree byte for byte: a setting written with
// the settings block (or the information-area write) reads back unchanged.
TEST(UkladyOdpowiedziV2, WritesReadBackThroughTheMemoryImage) {
    // Runs each write packet's data through the memory-image layout both ways, with the packet's
    // data starting two bytes into its payload.
    struct Case {
        const char* name;
        PakietV2 packet;
        int imageOffset;  // where the packet's data lie in the memory image
        int length;
        // The partial bytes are the flag bytes. Settings offset 8 is image byte 347, which carries
        // parameter 160's two bits, and offset 291 is image byte 630, which carries four bits.
        // Information-area offset 141 is image byte 183, which carries bits 630 and 631.
        std::map<int, uint8_t> carried;  // data offset -> bits the packet carries, when not all
    };
    const std::vector<Case> cases = {
        {"settings block", PakietV2::Pak_ZapiszUstawienia, 339, RozmiarUstawienV2, {{8, 0x03}, {291, 0x0F}}},
        {"information area", PakietV2::Pak_ZapisObszaruInfo, 42, 143, {{141, 0x03}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Image -> decode -> write: the packet sends back what was read. Eight rounds give
        // every bit of a byte both values against its neighbours.
        ObrazyTestowe decoded;
        for (int round = 0; round < 8; ++round) {
            std::vector<uint8_t> image = Blok(RozmiarObrazuPamieciV2, 3);
            for (int i = c.imageOffset; i < c.imageOffset + c.length; ++i) {
                // Each round shifts and XORs differently, so bits that a packet might swap take
                // opposite values in at least one round.
                image[i] = static_cast<uint8_t>(((i * 37 + 3) >> round) ^ (i << (round % 3)));
            }
            decoded = ObrazyTestowe();
            ASSERT_TRUE(DekodujUkladV2(UkladObrazuPamieciV2(), image, decoded));
            const std::vector<uint8_t> payload = DanePakietuV2(WierszPakietu(c.packet), decoded);
            ASSERT_GE(static_cast<int>(payload.size()), 2 + c.length);
            for (int i = 0; i < c.length; ++i) {
                const auto it = c.carried.find(i);
                const uint8_t mask = it == c.carried.end() ? 0xFF : it->second;
                // Bits the packet does not carry must come out zero, hence the mask instead of a
                // plain comparison.
                EXPECT_EQ(payload[2 + i], image[c.imageOffset + i] & mask) << "data offset " << i;
            }
        }
        // Write -> decode: every byte and bit the packet reads comes back; a bit's value
        // follows its number, so two bits that trade places show up in one of the rounds.
        ObrazyTestowe source;
        // XOR with 0xA5 makes every source byte differ from what was decoded, so a byte that the
        // packet left stale would show up.
        for (const auto& [key, v] : decoded.bajty) source.bajty[key] = static_cast<uint8_t>(v ^ 0xA5);
        for (int round = 0; round < 8; ++round) {
            // A bit's value follows its number and index shifted by the round, so two bits written
            // to each other's place differ in some round.
            for (const auto& [key, v] : decoded.bity) source.bity[key] = ((key.first + key.second) >> round) & 1;
            for (int b = 2; b < 8; ++b) source.UstawBit(160, b, false);  // not the controller's bits
            const std::vector<uint8_t> written = DanePakietuV2(WierszPakietu(c.packet), source);
            std::vector<uint8_t> image2(RozmiarObrazuPamieciV2, 0);
            // Only the packet's data are placed into an otherwise zero image at the packet's
            // offset before it is decoded back.
            std::copy(written.begin() + 2, written.begin() + 2 + c.length, image2.begin() + c.imageOffset);
            ObrazyTestowe readBack;
            ASSERT_TRUE(DekodujUkladV2(UkladObrazuPamieciV2(), image2, readBack));
            int compared = 0;
            // Compares just the elements the packet lists: bit elements by number and index, and
            // byte elements one index or all of their bytes.
            for (const ElementPakietuV2& e : ElementyPakietu(c.packet)) {
                if (e.rodzaj == ElementV2::BitParametru || e.rodzaj == ElementV2::FlagaWBajcie) {
                    EXPECT_EQ(BitObrazu(readBack, e.numer, e.indeks), BitObrazu(source, e.numer, e.indeks)) << e.nazwa;
                    ++compared;
                }
                if (e.rodzaj == ElementV2::BajtParametru || e.rodzaj == ElementV2::WszystkieBajty) {
                    const int first = e.rodzaj == ElementV2::BajtParametru ? e.indeks : 0;
                    const int count = e.rodzaj == ElementV2::BajtParametru ? 1 : e.ile;
                    for (int i = first; i < first + count; ++i) {
                        EXPECT_EQ(BajtObrazu(readBack, e.numer, i, e.obiekt), BajtObrazu(source, e.numer, i, e.obiekt))
                            << e.nazwa << " byte " << i;
                        ++compared;
                    }
                }
            }
            // At least half the data length must have been compared, so a packet whose element
            // list yields few comparisons cannot pass the round trip.
            EXPECT_GT(compared, c.length / 2);
        }
    }
}

}  // namespace
