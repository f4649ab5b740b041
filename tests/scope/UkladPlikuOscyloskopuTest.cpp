// The layout rows against the file format: record parts, their sizes, and fields that follow
// each other without gaps.

#include <gtest/gtest.h>

#include "scope/UkladPlikuOscyloskopu.h"
#include "support/PlikiOscyloskopu.h"

namespace {

using namespace osc;

struct PrzypadekCzesci {
    const char* nazwa;
    Rodzina rodzina;
    int wersja;
    std::vector<int> rozmiary;  // of the parts, in chain order
};

class CzesciRekordow : public ::testing::TestWithParam<PrzypadekCzesci> {};

// The offset runs on across parts instead of restarting in each one. Every field must therefore
// start where the previous field ended, even when that field lies in an earlier part. The summed
// record size must also match the size the test support builds.
TEST_P(CzesciRekordow, PartsFollowTheChainAndFieldsLeaveNoGaps) {
    const PrzypadekCzesci& p = GetParam();
    std::vector<int> rozmiary;
    int offset = 0;
    // CzesciRekordu returns the parts in chain order, which is the order rozmiary is compared in.
    for (const CzescRekordu& c : CzesciRekordu(p.rodzina, p.wersja)) {
        rozmiary.push_back(c.rozmiar);
        for (const PoleRekordu* pole : c.pola) {
            EXPECT_EQ(pole->offset, offset) << "parameter " << pole->parametr;
            offset += RozmiarTypu(pole->typ);
        }
    }
    EXPECT_EQ(rozmiary, p.rozmiary);
    // The layout's family is mapped to the test support's own enum, so both sides are asked about
    // the same record.
    const auto rodzina =
        p.rodzina == Rodzina::Z200Osc ? testsupport::RodzinaOsc::Z200Osc : testsupport::RodzinaOsc::ZorvOscV2;
    EXPECT_EQ(static_cast<size_t>(RozmiarRekordu(p.rodzina, p.wersja)),
              testsupport::RozmiarRekorduOsc(rodzina, p.wersja));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(, CzesciRekordow, ::testing::Values(
    PrzypadekCzesci{"Z200_10", Rodzina::Z200Osc, 10, {19}},
    PrzypadekCzesci{"Z200_11", Rodzina::Z200Osc, 11, {19, 2}},
    PrzypadekCzesci{"Z200_13ReadsAs11", Rodzina::Z200Osc, 13, {19, 2}},
    PrzypadekCzesci{"Z200_14ReadsAs11", Rodzina::Z200Osc, 14, {19, 2}},
    PrzypadekCzesci{"Z200_15WholeRecord", Rodzina::Z200Osc, 15, {22}},
    PrzypadekCzesci{"V2_2", Rodzina::ZorvOscV2, 2, {64}},
    PrzypadekCzesci{"V2_9", Rodzina::ZorvOscV2, 9, {64, 1, 48, 33, 1, 16, 10}},
    PrzypadekCzesci{"V2_14", Rodzina::ZorvOscV2, 14, {64, 1, 48, 33, 1, 16, 10, 8, 1, 1, 1, 1}}),
    [](const auto& przypadek) { return std::string(przypadek.param.nazwa); });
// clang-format on

TEST(NaglowkiOsc, EachVersionHasItsHeaderAndNoOtherVersionHasOne) {
    struct Wiersz {
        Rodzina rodzina;
        int wersja;
        int rozmiar;  // 0: no such version
    };
    // The versions between and around the listed ones, such as Z200 12 and 16 or V2 1, 3 and 15,
    // must have no header.
    const Wiersz wiersze[] = {
        {Rodzina::Z200Osc, 10, 13},    {Rodzina::Z200Osc, 11, 15},   {Rodzina::Z200Osc, 12, 0},
        {Rodzina::Z200Osc, 13, 4111},  {Rodzina::Z200Osc, 15, 4111}, {Rodzina::Z200Osc, 16, 0},
        {Rodzina::ZorvOscV2, 2, 4111}, {Rodzina::ZorvOscV2, 3, 0},   {Rodzina::ZorvOscV2, 4, 527},
        {Rodzina::ZorvOscV2, 14, 527}, {Rodzina::ZorvOscV2, 15, 0},  {Rodzina::ZorvOscV2, 1, 0},
    };
    for (const Wiersz& w : wiersze) {
        SCOPED_TRACE(w.wersja);
        const NaglowekWersji* n = Naglowek(w.rodzina, w.wersja);
        EXPECT_EQ(n ? n->rozmiar : 0, w.rozmiar);
        if (!n) continue;
        // A map block is 2 * 256 entries of 8 bytes (F64) or of 1 byte (U8). So a 4111-byte header
        // with F64 maps leaves 4111 - 4096 = 15 bytes for the head and the optional 2-byte field.
        const int mapy = n->mapy == BlokMap::F64 ? 2 * 256 * 8 : n->mapy == BlokMap::U8 ? 2 * 256 : 0;
        EXPECT_EQ(kRozmiarGlowy + (n->drugiePole ? 2 : 0) + mapy, n->rozmiar) << "the header is its fields";
    }
}

}  // namespace
