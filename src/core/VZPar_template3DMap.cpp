/*
 * Keeps a controller-collected map as cell values plus valid flags, fed two ways. Decode reads the
 * whole image after a controller answer. Otherwise it reads a live block that SetBlockStart,
 * SetBlockByte and SetBlockCellFlag filled in. Either path then runs Complete, which once per pass
 * bridges gaps along rows and builds row and column fits, and then publishes. The status flags and
 * the pass counters bumped at block 0 gate that completion.
 */
#include "core/VZPar_template3DMap.h"

#include <climits>
#include <stdexcept>
#include <string>

#include "platform/LeastSquares.h"

namespace {

// The live frame numbers its blocks in fours of cells, whatever the block size.
constexpr int kCellsPerBlockNumber = 4;
// A row fit through fewer collected cells than this says too little; the column fits,
// which run through every row, fill such rows instead.
constexpr int kRowFitPoints = 8;

size_t Idx(int index) { return static_cast<size_t>(index); }  // negative → huge → out_of_range

int CheckedCellCount(int blockSize, int columns, int rows) {
    // The product is taken in 64 bits, so an oversized grid is refused instead of overflowing. The
    // INT_MAX − 29 bound keeps the image size, 29 + cells, within int.
    const long long cells = static_cast<long long>(columns) * rows;
    // Below 232 cells the valid bits are read four at a time and stop only after the first
    // four bits of a byte: any other count would run past the cells.
    const bool fitsBits = cells >= 232 || cells % 8 == 4;
    // For example, grids of 12 cells (12 % 8 = 4) and 240 cells pass, while 16 cells are refused.
    // A negative block size or an empty axis is refused as well.
    if (blockSize < 0 || columns < 1 || rows < 1 || cells > INT_MAX - 29 || !fitsBits)
        throw std::out_of_range("TVZPar_template3DMap: a grid of " + std::to_string(columns) + " x " +
                                std::to_string(rows) + " cells with blocks of " + std::to_string(blockSize) +
                                " does not fit the map's image");
    return static_cast<int>(cells);
}

struct Line {
    double a;
    double b;
    double At(double t) const { return a + b * t; }
};

// y = a + b·t through the points: constant through a single point, least squares otherwise.
// The coefficients are taken whatever the fit's outcome.
Line FitLine(const std::vector<double>& t, const std::vector<double>& y) {
    // A single point gives no slope, so the line is flat at its value. Neither caller passes an
    // empty list: the row fits need 8 points and the column fits skip empty columns.
    if (y.size() == 1) return {y[0], 0.0};
    double sum = 0.0;
    for (double v : y) sum += v;
    // The fit starts from the points' mean as intercept and a small slope.
    std::vector<double> p = {sum / static_cast<double>(y.size()), 0.01};
    platform::FitCurve(p, t, y, [](double x, const double* q) { return q[0] + q[1] * x; });
    return {p[0], p[1]};
}

}  // namespace

TVZPar_template3DMap::TVZPar_template3DMap(int blockSize, int columns, int rows)
    : TVirtualZorv2DParam(nullptr),
      blockSize_(blockSize),
      columns_(columns),
      rows_(rows),
      cells_(CheckedCellCount(blockSize, columns, rows)),
      cellValues_(Idx(cells_), 0.0),
      cellValid_(Idx(cells_), false),
      columnIndex_(Idx(cells_), 0),
      rowIndex_(Idx(cells_), 0),
      interpolated_(Idx(cells_), 0.0),
      leftLink_(Idx(cells_), -1),
      rightLink_(Idx(cells_), -1),
      fittedValues_(Idx(cells_), 0.0),
      fittedByRow_(Idx(cells_), false),
      blockBytes_(Idx(blockSize), 0),
      blockValid_(Idx(blockSize), false) {
    // The image is the 29 valid-bit bytes followed by one raw byte per cell.
    bytes_.assign(Idx(kValidBytes + cells_), 0);
    x_.assign(Idx(cells_), 0.0);
    y_.assign(Idx(cells_), 0.0);
    ComputeCoordinates();
}

void TVZPar_template3DMap::BeginCycle() {
    TVirtualZorv2DParam::BeginCycle();
    liveChanged_ = false;
}

void TVZPar_template3DMap::SetValueLimits(double min, double max) {
    valueMin_ = min;
    valueMax_ = max;
}

void TVZPar_template3DMap::SetStepX(double step) {
    stepX_ = step;
    ComputeCoordinates();
}

void TVZPar_template3DMap::SetStepY(double step) {
    stepY_ = step;
    ComputeCoordinates();
}

void TVZPar_template3DMap::SetOriginX(double origin) {
    originX_ = origin;
    ComputeCoordinates();
}

void TVZPar_template3DMap::SetOriginY(double origin) {
    originY_ = origin;
    ComputeCoordinates();
}

void TVZPar_template3DMap::ComputeCoordinates() {
    // With 16 columns, cell 35 is column 3, row 2, so x = 3 × stepX + originX and y = 2 × stepY +
    // originY.
    for (int i = 0; i < cells_; ++i) {
        const int column = i % columns_;
        const int row = i / columns_;
        columnIndex_[Idx(i)] = column;
        rowIndex_[Idx(i)] = row;
        x_[Idx(i)] = column * stepX_ + originX_;
        y_[Idx(i)] = row * stepY_ + originY_;
    }
}

double TVZPar_template3DMap::LimitValue(double v) const {
    // The test is written as !(v >= min) so that a NaN also becomes the lower limit.
    if (!(v >= valueMin_)) v = valueMin_;
    if (v > valueMax_) v = valueMax_;
    return v;
}

template <class Visit>
void TVZPar_template3DMap::ForEachValidBit(Visit visit) {
    for (int k = 0; k < kValidBytes; ++k) {
        // For twelve cells, byte 0 covers cells 0 to 7, byte 1 bits 0 to 3 cover cells 8 to 11,
        // and then 12 ≤ 12 stops the walk. A grid of 232 or more cells runs through all 29 bytes.
        for (int j = 0; j < 4; ++j) visit(8 * k + j, k, j);
        if (cells_ <= 8 * k + 4) return;
        for (int j = 4; j < 8; ++j) visit(8 * k + j, k, j);
    }
}

void TVZPar_template3DMap::Decode() {
    // The controller's answer wins over a live block that came with it.
    if (TakeDecodeNeeded())
        DecodeWholeMap();
    else if (blockPending_)
        DecodeLiveBlock();
    else
        return;
    // This is reached only after one of the two decodes; a cycle with neither returns before
    // completing or publishing.
    Complete();
    PublishChanged();
}

void TVZPar_template3DMap::DecodeWholeMap() {
    // Rereading the cells from the image makes them match its bits again, so neither a pending
    // block nor the stale mark survives.
    blockPending_ = false;
    validBitsStale_ = false;
    ForEachValidBit([this](int cell, int byte, int bit) {
        cellValid_.at(Idx(cell)) = ((bytes_.at(Idx(byte)) >> bit) & 1) != 0;
    });
    // Values are scaled and limited as they are read. Cells from 232 on still get a value, but
    // their valid flags are left as they were.
    for (int i = 0; i < cells_; ++i) cellValues_[Idx(i)] = CellOfRaw(bytes_[Idx(kValidBytes + i)]);
}

void TVZPar_template3DMap::DecodeLiveBlock() {
    blockPending_ = false;
    liveChanged_ = false;
    // The block stops at the grid's end, so the last block may cover fewer than blockSize cells.
    // Each entry also goes into the image, and a changed value or flag marks the cycle as changed.
    for (int j = 0; j < blockSize_ && blockStart_ + j < cells_; ++j) {
        const size_t c = Idx(blockStart_ + j);
        bytes_.at(kValidBytes + c) = blockBytes_[Idx(j)];
        const double v = CellOfRaw(blockBytes_[Idx(j)]);
        if (cellValues_[c] != v) {
            liveChanged_ = true;
            cellValues_[c] = v;
        }
        if (cellValid_[c] != blockValid_[Idx(j)]) {
            liveChanged_ = true;
            cellValid_[c] = blockValid_[Idx(j)];
        }
    }
    const auto writeBit = [this](int cell, int byte, int bit) {
        unsigned char& stored = bytes_.at(Idx(byte));
        const auto mask = static_cast<unsigned char>(1u << bit);
        stored = cellValid_.at(Idx(cell)) ? static_cast<unsigned char>(stored | mask)
                                          : static_cast<unsigned char>(stored & ~mask);
    };
    // After ClearCells the image bits still say collected, so every bit is rewritten from the
    // cells, not only this block's bits.
    if (validBitsStale_) {
        validBitsStale_ = false;
        ForEachValidBit(writeBit);
        return;
    }
    // Elsewhere the bits already match the cells: a recording replays this for every record.
    for (int j = 0; j < blockSize_ && blockStart_ + j < cells_; ++j) {
        const int cell = blockStart_ + j;
        const int byte = cell / 8;
        if (byte < kValidBytes) writeBit(cell, byte, cell % 8);  // cells past 232 have no bit
    }
}

// Once per pass over the map, after two passes, while the controller reports collecting.
void TVZPar_template3DMap::Complete() {
    // A new pass (block start 0), or a controller that is not collecting, allows the next
    // completion.
    if (GetBlockStart() == 0 || !statusA_) fitted_ = false;
    // Completion also needs two passes counted since status A last reported stopped or ClearCells
    // ran, because both reset passCounterB_.
    if (fitted_ || !statusA_ || passCounterB_ < 2) return;
    Interpolate();
    fittedValues_.assign(fittedValues_.size(), 0.0);
    fittedByRow_.assign(fittedByRow_.size(), false);
    FitRows();
    FitColumns();
    fitted_ = true;
}

void TVZPar_template3DMap::Interpolate() {
    for (int i = 0; i < cells_; ++i) {
        const size_t at = Idx(i);
        interpolated_[at] = 0.0;
        leftLink_[at] = rightLink_[at] = -1;
        // Only uncollected cells get a bridged value; collected cells and cells left unbridged
        // keep 0.
        if (cellValid_[at]) continue;
        const int c = i % columns_;
        if (c - 1 >= 0 && cellValid_[Idx(i - 1)])
            leftLink_[at] = i - 1;
        else if (c - 2 >= 0 && cellValid_[Idx(i - 2)])
            leftLink_[at] = i - 2;
        if (c + 1 < columns_ && cellValid_[Idx(i + 1)])
            rightLink_[at] = i + 1;
        else if (c + 2 < columns_ && cellValid_[Idx(i + 2)])
            rightLink_[at] = i + 2;
        // Neighbours two cells away on both sides are too far apart to bridge.
        if (rightLink_[at] - leftLink_[at] > 3) leftLink_[at] = rightLink_[at] = -1;
        // Links at i − 1 and i + 2 (3 apart) survive the check above; links at i − 2 and i + 2 (4
        // apart) do not.
        const int l = leftLink_[at];
        const int r = rightLink_[at];
        if (l == -1 || r == -1) continue;
        // The line runs through the two linked cells and is read at i. Values 10 at i − 1 and 16
        // at i + 2 give slope 2, so cell i gets 12.
        const double slope = (cellValues_[Idx(l)] - cellValues_[Idx(r)]) / (l - r);
        interpolated_[at] = cellValues_[Idx(l)] + (i - l) * slope;
    }
}

void TVZPar_template3DMap::FitRows() {
    std::vector<double> t, y;
    for (int row = 0; row < rows_; ++row) {
        t.clear();
        y.clear();
        for (int column = 0; column < columns_; ++column) {
            const size_t c = Idx(column + row * columns_);
            if (!cellValid_[c]) continue;
            // Every row uses row 0's X coordinates, since X depends only on the column.
            t.push_back(x_[Idx(column)]);
            y.push_back(cellValues_[c]);
        }
        if (static_cast<int>(y.size()) < kRowFitPoints) continue;
        const Line line = FitLine(t, y);
        for (int column = 0; column < columns_; ++column) {
            const size_t c = Idx(column + row * columns_);
            // A row with enough points gets its line in every cell, collected or not, limited to
            // the value range. It is marked so that the column fits leave it alone.
            fittedValues_[c] = LimitValue(line.At(x_[Idx(column)]));
            fittedByRow_[c] = true;
        }
    }
}

// Through the collected cells of each column and the row fits' values of the others; fills
// only the cells that no row fit reached.
void TVZPar_template3DMap::FitColumns() {
    std::vector<double> t, y;
    for (int column = 0; column < columns_; ++column) {
        t.clear();
        y.clear();
        for (int row = 0; row < rows_; ++row) {
            const size_t c = Idx(column + row * columns_);
            // The row's Y is taken from its first cell, since Y is the same across a row.
            const double rowY = y_[Idx(row * columns_)];
            if (cellValid_[c]) {
                t.push_back(rowY);
                y.push_back(cellValues_[c]);
            } else if (fittedByRow_[c]) {
                t.push_back(rowY);
                y.push_back(fittedValues_[c]);
            }
        }
        if (y.empty()) continue;
        const Line line = FitLine(t, y);
        for (int row = 0; row < rows_; ++row) {
            const size_t c = Idx(column + row * columns_);
            if (!fittedByRow_[c]) fittedValues_[c] = LimitValue(line.At(y_[Idx(row * columns_)]));
        }
    }
}

double TVZPar_template3DMap::GetCellValue(int cell) { return cellValues_.at(Idx(cell)); }

double TVZPar_template3DMap::GetCellValueAt(int column, int row) { return GetCellValue(column + row * columns_); }

void TVZPar_template3DMap::ClearCells() {
    cellValues_.assign(cellValues_.size(), 0.0);
    fittedValues_.assign(fittedValues_.size(), 0.0);
    cellValid_.assign(cellValid_.size(), false);
    validBitsStale_ = true;
    fittedByRow_.assign(fittedByRow_.size(), false);
    passCounterB_ = 0;
    fitted_ = false;
}

double TVZPar_template3DMap::GetFittedValue(int cell) { return fittedValues_.at(Idx(cell)); }

double TVZPar_template3DMap::GetInterpolatedValue(int cell) { return interpolated_.at(Idx(cell)); }

bool TVZPar_template3DMap::IsCellFilled(int cell) {
    if (cellValues_.at(Idx(cell)) == 0.0) return false;
    return cellValid_[Idx(cell)];
}

bool TVZPar_template3DMap::IsCellFilledAt(int column, int row) { return IsCellFilled(column + row * columns_); }

bool TVZPar_template3DMap::IsCellValid(int cell) { return cellValid_.at(Idx(cell)); }

bool TVZPar_template3DMap::HasNeighbourLinks(int cell) {
    // The first lookup checks the index, so the second may go unchecked.
    return leftLink_.at(Idx(cell)) != -1 && rightLink_[Idx(cell)] != -1;
}

bool TVZPar_template3DMap::IsNearValidCell(int cell) {
    (void)cellValid_.at(Idx(cell));
    // The at() above only checks the index. With 16 columns, cell 20 looks at cells 3, 4, 19 and
    // 20, and any of those outside the grid is skipped.
    for (int near : {cell - 1 - columns_, cell - columns_, cell - 1, cell})
        if (near >= 0 && near < cells_ && cellValid_[Idx(near)]) return true;
    return false;
}

int TVZPar_template3DMap::GetCellRow(int cell) const { return rowIndex_.at(Idx(cell)); }

void TVZPar_template3DMap::SetStatusFlagA(unsigned char flags, unsigned char mask) {
    if (BitOfFlags(flags, mask) == 1) {
        statusA_ = true;
    } else {
        // The controller stopped collecting: completion waits for two new passes.
        statusA_ = false;
        passCounterB_ = 0;
    }
}

void TVZPar_template3DMap::SetStatusFlagB(unsigned char flags, unsigned char mask) {
    statusB_ = BitOfFlags(flags, mask) == 1;
}

void TVZPar_template3DMap::SetBlockStart(unsigned char block) {
    // Block 5 starts at cell 20. A start at or past the grid's end is ignored, but the call still
    // counts towards the notice below.
    const int start = block * kCellsPerBlockNumber;
    if (start < cells_) {
        blockStart_ = start;
        blockPending_ = true;
        Obudz();
        if (start == 0) {
            // The counters are capped so they stay bounded; they are only compared with 2.
            if (passCounterB_ < kPassCap) ++passCounterB_;
            if (passCounterA_ < kPassCap) ++passCounterA_;
        }
    }
    // Only the first five calls are counted. At the fifth, status A or B being off fires
    // OnMapNotCollected, and it is not fired again.
    if (blockStartCalls_ < kNoticeAtBlockStart) {
        ++blockStartCalls_;
        if (blockStartCalls_ == kNoticeAtBlockStart && (!statusA_ || !statusB_)) OnMapNotCollected();
    }
}

void TVZPar_template3DMap::SetBlockByte(int i, unsigned char raw) {
    // The index is checked before the lock, so a bad entry throws even while edits are locked.
    unsigned char& stored = blockBytes_.at(Idx(i));
    if (editLocked_) return;
    stored = raw;
    blockPending_ = true;
    Obudz();
    encodeNeeded_ = true;
}

void TVZPar_template3DMap::SetBlockCellFlag(int i, unsigned char flags, unsigned char mask) {
    blockValid_.at(Idx(i)) = BitOfFlags(flags, mask) == 1;
}
