#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/VZPar_template3DMap.h"
#include "support/EventCounter.h"

using testsupport::EventCounter;

namespace {

constexpr int kValidBytes = 29;

struct Cell {
    int cell;
    double value;
};

// The map as the generation-7 model sets it up: 19 × 12 cells, 0.1 per raw step.
class MapFixture {
protected:
    MapFixture() {
        map.SetValueStep(0.1);
        map.SetValueOffset(0.0);
        map.SetValueLimits(0.0, 25.5);
        map.SetOriginX(10.0);
        map.SetStepX(5.0);
        map.SetOriginY(500.0);
        map.SetStepY(500.0);
    }

    static int At(int column, int row) { return column + row * 19; }

    // A controller answer to the map read: the given cells collected with their values.
    void LoadAnswer(const std::vector<Cell>& cells) {
        std::vector<unsigned char> image(kValidBytes + map.GetCellCount(), 0);
        for (const Cell& c : cells) {
            image[c.cell / 8] |= static_cast<unsigned char>(1u << (c.cell % 8));
            image[kValidBytes + c.cell] = static_cast<unsigned char>(std::lround(c.value * 10));
        }
        for (size_t i = 0; i < image.size(); ++i) map.SetByte(static_cast<int>(i), image[i]);
    }

    // The live frame of a controller that collects the map: status set, two passes begun.
    void TwoPasses() {
        map.SetStatusFlagA(0x01, 0x01);
        map.SetStatusFlagB(0x02, 0x02);
        map.SetBlockStart(0);
        map.SetBlockStart(0);
    }

    // One live block of four cells from block number `block`.
    void LiveBlock(unsigned char block, const std::vector<unsigned char>& raws, const std::vector<bool>& valid) {
        map.SetBlockStart(block);
        for (int j = 0; j < 4; ++j) {
            map.SetBlockByte(j, raws[j]);
            map.SetBlockCellFlag(j, valid[j] ? 0x80 : 0x00, 0x80);
        }
    }

    TVZPar_template3DMap map{4, 19, 12};
};

class Map : public MapFixture, public testing::Test {};

// The whole map from the controller's answer: a raw byte of each cell on the value scale.
struct ValueCase {
    const char* name;
    double offset, min, max;
    unsigned char raw;
    double value;
};

class MapValue : public MapFixture, public testing::TestWithParam<ValueCase> {};

TEST_P(MapValue, DecodesTheRawByte) {
    const ValueCase& c = GetParam();
    map.SetValueOffset(c.offset);
    map.SetValueLimits(c.min, c.max);
    map.SetByte(kValidBytes + 5, c.raw);
    map.Decode();
    EXPECT_DOUBLE_EQ(map.GetCellValue(5), c.value);
    EXPECT_DOUBLE_EQ(map.GetCellValueAt(5, 0), c.value);
    EXPECT_DOUBLE_EQ(map.GetCellValue(4), c.offset < c.min ? c.min : c.offset) << "a neighbour at raw 0";
}

INSTANTIATE_TEST_SUITE_P(Cases, MapValue,
                         testing::Values(ValueCase{"Raw7BIs12_3", 0, 0, 25.5, 0x7B, 12.3},
                                         ValueCase{"RawFFIs25_5", 0, 0, 25.5, 0xFF, 25.5},
                                         ValueCase{"LimitedToMax", 0, 0, 20, 0xFF, 20},
                                         ValueCase{"OffsetAdded", 1.5, 0, 25.5, 0x0A, 2.5},
                                         ValueCase{"LimitedToMin", -3, 0, 25.5, 0x0A, 0}),
                         [](const testing::TestParamInfo<ValueCase>& param_info) { return param_info.param.name; });

// The valid bits of the answer: bit j of byte k for cell 8k + j; byte 28 holds only the
// last four cells of a 228-cell map.
struct ValidBitsCase {
    const char* name;
    int byte;
    unsigned char value;
    std::vector<int> valid;
};

class MapValidBits : public MapFixture, public testing::TestWithParam<ValidBitsCase> {};

TEST_P(MapValidBits, MarkTheCells) {
    const ValidBitsCase& c = GetParam();
    map.SetByte(c.byte, c.value);
    map.Decode();
    std::vector<int> valid;
    for (int i = 0; i < map.GetCellCount(); ++i)
        if (map.IsCellValid(i)) valid.push_back(i);
    EXPECT_EQ(valid, c.valid);
}

INSTANTIATE_TEST_SUITE_P(Cases, MapValidBits,
                         testing::Values(ValidBitsCase{"Byte0_05MarksCells0And2", 0, 0x05, {0, 2}},
                                         ValidBitsCase{"HighBitOfAByte", 1, 0x81, {8, 15}},
                                         ValidBitsCase{"LastByteCoversOnlyTheLastFourCells", 28, 0xFF,
                                                       {224, 225, 226, 227}},
                                         ValidBitsCase{"LastByteHighBitsBelongToNoCell", 28, 0xF0, {}}),
                         [](const testing::TestParamInfo<ValidBitsCase>& param_info) { return param_info.param.name; });

TEST_F(Map, CoordinatesFollowTheGrid) {
    EXPECT_EQ(map.GetCellCount(), 228);
    EXPECT_EQ(map.GetByteCount(), 29 + 228);
    EXPECT_EQ(map.GetBitCount(), 0);
    // Cell 42: column 4, row 2.
    EXPECT_DOUBLE_EQ(map.GetX(42), 30.0);
    EXPECT_DOUBLE_EQ(map.GetY(42), 1500.0);
    EXPECT_EQ(map.GetCellRow(42), 2);
    map.SetX(42, 7);
    map.SetY(42, 7);
    EXPECT_DOUBLE_EQ(map.GetX(42), 30.0) << "the grid fixes the coordinates";
    map.SetOriginX(0);
    EXPECT_DOUBLE_EQ(map.GetX(42), 20.0);
    // Never written to the controller.
    EXPECT_TRUE(map.IsEncodeNeeded());
    map.Encode();
    EXPECT_FALSE(map.IsEncodeNeeded());
    EXPECT_EQ(map.GetPacket(), nullptr);
}

TEST_F(Map, LiveBlockWritesCellsAndValidBitsBack) {
    map.SetByte(28, 0xF0);  // bits no cell owns are kept
    map.SetByte(kValidBytes + 224, 0x11);
    map.Decode();
    LiveBlock(56, {0x7B, 0x00, 0xFF, 0x11}, {true, false, true, false});
    EXPECT_EQ(map.GetBlockStart(), 224);
    map.Decode();
    EXPECT_DOUBLE_EQ(map.GetCellValue(224), 12.3);
    EXPECT_DOUBLE_EQ(map.GetCellValue(226), 25.5);
    EXPECT_TRUE(map.IsCellValid(224));
    EXPECT_FALSE(map.IsCellValid(225));
    EXPECT_TRUE(map.IsCellValid(226));
    EXPECT_EQ(map.GetByte(28), 0xF5);
    EXPECT_EQ(map.GetByte(kValidBytes + 224), 0x7B);
    EXPECT_EQ(map.GetByte(kValidBytes + 227), 0x11);
    EXPECT_FALSE(map.IsDecodeNeeded()) << "the block is not taken for a new answer";
    // Cleared bits go back too.
    LiveBlock(56, {0x7B, 0x00, 0xFF, 0x11}, {false, false, true, false});
    map.Decode();
    EXPECT_EQ(map.GetByte(28), 0xF4);
}

TEST_F(Map, LiveChangedReportsWhetherTheBlockChangedAnything) {
    EventCounter changed;
    changed.Watch(map.OnChanged);
    map.Decode();
    LiveBlock(1, {1, 2, 3, 4}, {true, true, false, false});
    map.Decode();
    EXPECT_TRUE(map.IsLiveChanged());
    map.BeginCycle();
    EXPECT_FALSE(map.IsLiveChanged());

    struct Step {
        const char* name;
        std::vector<unsigned char> raws;
        std::vector<bool> valid;
        bool liveChanged;
    };
    const Step steps[] = {
        {"same block again", {1, 2, 3, 4}, {true, true, false, false}, false},
        {"one value", {1, 2, 9, 4}, {true, true, false, false}, true},
        {"one valid bit", {1, 2, 9, 4}, {true, true, false, true}, true},
    };
    for (const Step& s : steps) {
        map.BeginCycle();
        const int before = changed.count;
        LiveBlock(1, s.raws, s.valid);
        map.Decode();
        EXPECT_EQ(map.IsLiveChanged(), s.liveChanged) << s.name;
        EXPECT_EQ(changed.count, before + 1) << s.name << ": OnChanged fires for every block";
        EXPECT_TRUE(map.IsChanged()) << s.name;
    }
    map.BeginCycle();
    map.Decode();
    EXPECT_FALSE(map.IsChanged()) << "nothing pending";
}

TEST_F(Map, BlockStartsOutsideTheMapAreOnlyCounted) {
    EventCounter changed;
    changed.Watch(map.OnChanged);
    map.Decode();
    changed.count = 0;
    map.SetBlockStart(57);  // cell 228: past the last cell
    EXPECT_EQ(map.GetBlockStart(), 0);
    map.Decode();
    EXPECT_EQ(changed.count, 0);
    map.SetBlockStart(56);
    EXPECT_EQ(map.GetBlockStart(), 224);
    map.Decode();
    EXPECT_EQ(changed.count, 1);
    map.SetBlockStart(255);
    EXPECT_EQ(map.GetBlockStart(), 224);
}

TEST(MapGrid, BlockRunningPastTheLastCellStopsThere) {
    TVZPar_template3DMap small(8, 3, 4);  // 12 cells, blocks of 8
    small.SetValueStep(1);
    small.Decode();
    small.SetBlockStart(2);  // cells 8 to 11, then past the end
    for (int j = 0; j < 8; ++j) small.SetBlockByte(j, static_cast<unsigned char>(10 + j));
    small.Decode();
    EXPECT_EQ(small.GetCellValue(8), 10.0);
    EXPECT_EQ(small.GetCellValue(11), 13.0);
    EXPECT_EQ(small.GetByteCount(), 29 + 12);
}

TEST_F(Map, TheControllersAnswerWinsOverAPendingBlock) {
    map.Decode();
    LiveBlock(0, {50, 50, 50, 50}, {true, true, true, true});
    map.SetByte(kValidBytes + 1, 7);
    map.Decode();
    EXPECT_DOUBLE_EQ(map.GetCellValue(0), 0.0);
    EXPECT_DOUBLE_EQ(map.GetCellValue(1), 0.7);
    EventCounter changed;
    changed.Watch(map.OnChanged);
    map.Decode();
    EXPECT_EQ(changed.count, 0) << "the block was dropped";
}

TEST_F(Map, BlockBytesAreDroppedWhileTheImageIsEditLocked) {
    map.Decode();
    map.BeginEdit();
    map.SetBlockByte(0, 99);
    EventCounter changed;
    changed.Watch(map.OnChanged);
    map.Decode();
    EXPECT_EQ(changed.count, 0) << "nothing pending";
    map.EndEdit();
    map.SetBlockStart(0);
    map.Decode();
    EXPECT_DOUBLE_EQ(map.GetCellValue(0), 0.0);
}

// The notice fires once, at the fifth block start, when the controller does not say it is
// collecting (both status flags).
struct NoticeCase {
    const char* name;
    unsigned char statusA, statusB;
    int fired;
};

class MapNotice : public MapFixture, public testing::TestWithParam<NoticeCase> {};

TEST_P(MapNotice, FiresAtTheFifthBlockStart) {
    const NoticeCase& c = GetParam();
    EventCounter notice;
    notice.Watch(map.OnMapNotCollected);
    map.SetStatusFlagA(c.statusA, 0x01);
    map.SetStatusFlagB(c.statusB, 0x04);
    const unsigned char blocks[] = {0, 1, 57, 2};  // the one outside the map counts too
    for (unsigned char b : blocks) map.SetBlockStart(b);
    EXPECT_EQ(notice.count, 0);
    map.SetBlockStart(3);
    EXPECT_EQ(notice.count, c.fired);
    for (int i = 0; i < 10; ++i) map.SetBlockStart(0);
    EXPECT_EQ(notice.count, c.fired) << "at most once";
}

INSTANTIATE_TEST_SUITE_P(Cases, MapNotice,
                         testing::Values(NoticeCase{"Collecting", 0x01, 0x04, 0},
                                         NoticeCase{"StatusAClear", 0x00, 0x04, 1},
                                         NoticeCase{"StatusBClear", 0x01, 0x00, 1},
                                         NoticeCase{"WrongMaskBit", 0x01, 0x01, 1}),
                         [](const testing::TestParamInfo<NoticeCase>& param_info) { return param_info.param.name; });

TEST_F(Map, CompletionNeedsTwoPassesWhileCollecting) {
    const std::vector<Cell> row0 = {{0, 1.0}, {1, 1.0}, {2, 1.0}, {3, 1.0}, {4, 1.0}, {5, 1.0}, {6, 1.0}, {7, 1.0}};
    map.SetStatusFlagA(0x01, 0x01);
    map.SetBlockStart(0);
    LoadAnswer(row0);
    map.Decode();
    EXPECT_FALSE(map.IsFitted()) << "one pass";
    EXPECT_FALSE(map.IsCollected());
    map.SetBlockStart(0);
    map.Decode();
    EXPECT_TRUE(map.IsFitted()) << "second pass";
    EXPECT_TRUE(map.IsCollected());
    // The second pass's first block took cells 0 to 3 away: row 0 keeps 4 cells, too few
    // for a row fit, and the columns through them fill the map.
    EXPECT_NEAR(map.GetFittedValue(At(4, 11)), 1.0, 1e-6);
    EXPECT_DOUBLE_EQ(map.GetFittedValue(At(18, 11)), 0.0);

    // Status A cleared: the passes start again, and the map stays uncompleted meanwhile.
    map.SetStatusFlagA(0x00, 0x01);
    map.SetBlockStart(1);
    map.Decode();
    EXPECT_FALSE(map.IsFitted());
    map.SetStatusFlagA(0x01, 0x01);
    map.SetBlockStart(0);
    map.Decode();
    EXPECT_FALSE(map.IsFitted()) << "one new pass";
    EXPECT_TRUE(map.IsCollected()) << "pass counter A is not reset";
    map.SetBlockStart(0);
    map.Decode();
    EXPECT_TRUE(map.IsFitted());
}

TEST_F(Map, CompletedOncePerPass) {
    TwoPasses();
    LoadAnswer({{0, 1.0}});
    map.Decode();
    ASSERT_TRUE(map.IsFitted());
    // A block later in the pass changes its cells but not the completed map ...
    LiveBlock(1, {30, 0, 0, 0}, {true, false, false, false});
    map.Decode();
    EXPECT_DOUBLE_EQ(map.GetCellValue(4), 3.0);
    EXPECT_DOUBLE_EQ(map.GetFittedValue(At(4, 5)), 0.0);
    // ... until the next pass begins.
    LiveBlock(0, {10, 0, 0, 0}, {true, false, false, false});
    map.Decode();
    EXPECT_TRUE(map.IsFitted());
    EXPECT_NEAR(map.GetFittedValue(At(4, 5)), 3.0, 1e-6);
}

// Interpolation of a missing cell from its collected neighbours in the row, at most two
// cells away on each side and at most three cells apart.
struct InterpolationCase {
    const char* name;
    std::vector<Cell> collected;
    int cell;
    bool links;
    double value;
};

class MapInterpolation : public MapFixture, public testing::TestWithParam<InterpolationCase> {};

TEST_P(MapInterpolation, BridgesNearNeighbours) {
    const InterpolationCase& c = GetParam();
    TwoPasses();
    LoadAnswer(c.collected);
    map.Decode();
    ASSERT_TRUE(map.IsFitted());
    EXPECT_EQ(map.HasNeighbourLinks(c.cell), c.links);
    EXPECT_DOUBLE_EQ(map.GetInterpolatedValue(c.cell), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapInterpolation,
    testing::Values(InterpolationCase{"NextToTheLeftNeighbour", {{4, 10}, {7, 16}}, 5, true, 12},
                    InterpolationCase{"NextToTheRightNeighbour", {{4, 10}, {7, 16}}, 6, true, 14},
                    InterpolationCase{"FourApartIsTooFar", {{3, 10}, {7, 16}}, 5, false, 0},
                    InterpolationCase{"Adjacent", {{20, 3}, {22, 5}}, 21, true, 4},
                    InterpolationCase{"ACollectedCellIsNotInterpolated", {{4, 10}, {5, 11}, {6, 12}}, 5, false, 0},
                    InterpolationCase{"NoNeighbourAcrossTheRowEnd", {{17, 10}, {19, 16}}, 18, false, 0},
                    InterpolationCase{"OneSideOnly", {{4, 10}}, 5, false, 0}),
    [](const testing::TestParamInfo<InterpolationCase>& param_info) { return param_info.param.name; });

// The completed map: rows with at least 8 collected cells are fitted along the row, then
// every column through its collected cells and the row fits' values.
struct FitCase {
    const char* name;
    std::vector<Cell> collected;
    std::vector<Cell> fitted;  // expected fitted values
};

std::vector<Cell> RowLine(int row, int count, double first, double slopePerColumn) {
    std::vector<Cell> cells;
    for (int column = 0; column < count; ++column) cells.push_back({column + row * 19, first + column * slopePerColumn});
    return cells;
}

class MapFit : public MapFixture, public testing::TestWithParam<FitCase> {};

TEST_P(MapFit, CompletesTheMap) {
    const FitCase& c = GetParam();
    TwoPasses();
    LoadAnswer(c.collected);
    map.Decode();
    ASSERT_TRUE(map.IsFitted());
    for (const Cell& expected : c.fitted)
        EXPECT_NEAR(map.GetFittedValue(expected.cell), expected.value, 1e-6) << "cell " << expected.cell;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapFit,
    testing::Values(
        // A row of 8 collected cells is fitted along the row; each column then carries its
        // row-0 value over every row.
        FitCase{"EightCellsFitTheRow", RowLine(0, 8, 1.0, 0.2), {{18, 4.6}, {10, 3.0}, {18 + 5 * 19, 4.6}, {3, 1.6}}},
        // 7 are too few: the columns through them fill the map, the others stay empty.
        FitCase{"SevenCellsGetNoRowFit", RowLine(0, 7, 1.0, 0.2), {{18, 0.0}, {10, 0.0}, {3 + 5 * 19, 1.6}, {6, 2.2}}},
        FitCase{"RowFitIsALeastSquaresLine",
                {{0, 1.0}, {1, 1.4}, {2, 1.0}, {3, 1.4}, {4, 1.0}, {5, 1.4}, {6, 1.0}, {7, 1.4}},
                // mean 1.2, slope 0.8 / 42 per column; a collected cell takes the line's value too
                {{0, 1.2 - 3.5 * 0.8 / 42}, {3, 1.2 - 0.5 * 0.8 / 42}, {18, 1.2 + 14.5 * 0.8 / 42}}},
        FitCase{"ColumnLine", {{0, 1.0}, {19, 2.0}, {38, 3.0}, {57, 4.0}}, {{11 * 19, 12.0}, {4 * 19, 5.0}, {1, 0.0}}},
        FitCase{"OneCellMakesAFlatColumn", {{5 + 3 * 19, 7.5}}, {{5, 7.5}, {5 + 11 * 19, 7.5}}},
        // Column 10 through the row fit of row 0 (5.0) and its collected cell in row 1 (7.0),
        // limited to 25.5 at the far end.
        FitCase{"ColumnThroughTheRowFit",
                [] {
                    auto cells = RowLine(0, 8, 5.0, 0.0);
                    cells.push_back({10 + 19, 7.0});
                    return cells;
                }(),
                {{10, 5.0}, {10 + 2 * 19, 9.0}, {10 + 11 * 19, 25.5}, {0 + 11 * 19, 5.0}}}),
    [](const testing::TestParamInfo<FitCase>& param_info) { return param_info.param.name; });

TEST_F(Map, ClearCellsForgetsWhatWasCollected) {
    TwoPasses();
    LoadAnswer({{4, 10}, {7, 16}});
    map.Decode();
    ASSERT_TRUE(map.IsFitted());
    map.ClearCells();
    EXPECT_FALSE(map.IsFitted());
    EXPECT_FALSE(map.IsCellValid(4));
    EXPECT_DOUBLE_EQ(map.GetCellValue(7), 0.0);
    EXPECT_DOUBLE_EQ(map.GetFittedValue(4), 0.0);
    EXPECT_DOUBLE_EQ(map.GetInterpolatedValue(5), 12.0) << "interpolation kept";
    EXPECT_TRUE(map.HasNeighbourLinks(5));
    EXPECT_EQ(map.GetByte(0), 0x90) << "image kept";
    EXPECT_TRUE(map.IsCollected());
    // Completion waits for two new passes.
    map.SetBlockStart(0);
    map.Decode();
    EXPECT_FALSE(map.IsFitted());
    map.SetBlockStart(0);
    map.Decode();
    EXPECT_TRUE(map.IsFitted());
}

// A block writes back only its own cells' bits, except the first after ClearCells, which
// also takes the forgotten cells' bits out of the image.
TEST_F(Map, TheFirstBlockAfterClearCellsWritesEveryValidBitBack) {
    LoadAnswer({{4, 10}, {7, 16}, {200, 3}});
    map.Decode();
    LiveBlock(2, {1, 2, 3, 4}, {true, false, true, false});  // cells 8..11
    map.Decode();
    EXPECT_EQ(map.GetByte(0), 0x90) << "cells 4 and 7 untouched";
    EXPECT_EQ(map.GetByte(1), 0x05);
    EXPECT_EQ(map.GetByte(25), 0x01) << "cell 200";
    map.ClearCells();
    EXPECT_EQ(map.GetByte(0), 0x90) << "image kept until a block comes";
    LiveBlock(2, {1, 2, 3, 4}, {false, true, false, false});
    map.Decode();
    EXPECT_EQ(map.GetByte(0), 0x00);
    EXPECT_EQ(map.GetByte(1), 0x02);
    EXPECT_EQ(map.GetByte(25), 0x00);
    // Cell 200 collected again while block 2 keeps its bits.
    LiveBlock(50, {5, 0, 0, 0}, {true, false, false, false});
    map.Decode();
    EXPECT_EQ(map.GetByte(25), 0x01);
    EXPECT_EQ(map.GetByte(1), 0x02);
}

TEST_F(Map, FilledAndNearValidCells) {
    LoadAnswer({{20, 3.0}, {30, 0.0}});
    map.Decode();
    struct Case {
        const char* name;
        std::function<bool()> query;
        bool expected;
    };
    const Case cases[] = {
        {"filled: collected, not 0.0", [&] { return map.IsCellFilled(20); }, true},
        {"filled at column and row", [&] { return map.IsCellFilledAt(1, 1); }, true},
        {"not filled: collected at 0.0", [&] { return map.IsCellFilled(30); }, false},
        {"not filled: not collected", [&] { return map.IsCellFilled(21); }, false},
        {"near: itself", [&] { return map.IsNearValidCell(20); }, true},
        {"near: left neighbour", [&] { return map.IsNearValidCell(21); }, true},
        {"near: the one above", [&] { return map.IsNearValidCell(39); }, true},
        {"near: above-left", [&] { return map.IsNearValidCell(40); }, true},
        {"not near: right neighbour", [&] { return map.IsNearValidCell(19); }, false},
        {"not near: two away", [&] { return map.IsNearValidCell(22); }, false},
        {"not near: cell 0 has only itself", [&] { return map.IsNearValidCell(0); }, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.query(), c.expected) << c.name;
}

TEST_F(Map, IndexesOutsideTheListsAreRefused) {
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"GetCellValue past the end", [&] { map.GetCellValue(228); }},
        {"GetCellValue negative", [&] { map.GetCellValue(-1); }},
        {"GetCellValueAt below the last row", [&] { map.GetCellValueAt(0, 12); }},
        {"GetFittedValue", [&] { map.GetFittedValue(228); }},
        {"GetInterpolatedValue", [&] { map.GetInterpolatedValue(-1); }},
        {"IsCellValid", [&] { map.IsCellValid(228); }},
        {"IsCellFilled", [&] { map.IsCellFilled(228); }},
        {"HasNeighbourLinks", [&] { map.HasNeighbourLinks(228); }},
        {"IsNearValidCell", [&] { map.IsNearValidCell(228); }},
        {"GetCellRow", [&] { map.GetCellRow(-1); }},
        {"GetX", [&] { map.GetX(228); }},
        {"SetBlockByte past the block", [&] { map.SetBlockByte(4, 1); }},
        {"SetBlockByte negative", [&] { map.SetBlockByte(-1, 1); }},
        {"SetBlockCellFlag", [&] { map.SetBlockCellFlag(4, 1, 1); }},
        {"SetByte past the image", [&] { map.SetByte(29 + 228, 1); }},
    };
    for (const auto& [name, call] : calls) EXPECT_THROW(call(), std::out_of_range) << name;
}

// The image holds the valid bits of grids of 8k + 4 cells up to 228, or of 232 cells and more.
TEST(MapGrid, OnlyGridsTheImageDescribesAreAccepted) {
    struct Case {
        const char* name;
        int blockSize, columns, rows;
        bool accepted;
    };
    const Case cases[] = {
        {"19 x 12", 4, 19, 12, true},  {"4 cells", 4, 2, 2, true},        {"12 cells", 8, 3, 4, true},
        {"240 cells", 4, 20, 12, true}, {"232 cells", 4, 8, 29, true},    {"16 cells", 4, 4, 4, false},
        {"8 cells", 4, 1, 8, false},    {"230 cells", 4, 23, 10, false},  {"no columns", 4, 0, 12, false},
        {"negative rows", 4, 19, -12, false}, {"negative block", -1, 19, 12, false},
        {"too many cells", 4, 65536, 65536, false},
    };
    for (const Case& c : cases) {
        if (c.accepted)
            EXPECT_NO_THROW((TVZPar_template3DMap{c.blockSize, c.columns, c.rows})) << c.name;
        else
            EXPECT_THROW((TVZPar_template3DMap{c.blockSize, c.columns, c.rows}), std::out_of_range) << c.name;
    }
}

// From 232 cells on, the valid bits live only in the cells: the answer neither reads nor
// writes them, the live blocks set them.
TEST(MapGrid, CellsBeyondTheValidBytesAreSetOnlyByLiveBlocks) {
    TVZPar_template3DMap map(4, 20, 12);
    map.SetValueStep(1);
    map.Decode();
    map.SetBlockStart(58);  // cells 232 to 235
    for (int j = 0; j < 4; ++j) {
        map.SetBlockByte(j, 5);
        map.SetBlockCellFlag(j, 1, 1);
    }
    map.Decode();
    EXPECT_TRUE(map.IsCellValid(233));
    EXPECT_EQ(map.GetByte(kValidBytes), 0) << "the write-back stops at byte 28";
    map.SetByte(28, 0xFF);
    map.Decode();
    EXPECT_TRUE(map.IsCellValid(231));
    EXPECT_TRUE(map.IsCellValid(233)) << "the answer does not clear it";
    EXPECT_EQ(map.GetCellValue(233), 5.0);
}

}  // namespace
