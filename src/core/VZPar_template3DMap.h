#pragma once
// A map the controller collects itself (generation 7 on): a grid of one-byte cells, each
// with a bit saying whether the controller has collected it yet. The PC reads the whole map
// once, then follows the live frames that carry it a block of cells at a time. For display
// the map is completed once per pass: cells not collected yet are filled by straight-line
// least-squares fits through the collected cells of each row, then of each column.
//
// Cells are numbered row by row: cell = column + row × columns. X and Y of the 2D base hold
// each cell's coordinates on the two axes.
//
// Image: bytes 0 to 28 the valid bits (bit j of byte k for cell 8k + j), byte 29 + i the raw
// value of cell i. The 29 bytes hold the bits of 232 cells at most; the controller's grids
// are 4 more than a multiple of 8 cells (up to 228) or at least 232, and no other grid fits
// this layout, so the constructor refuses them.
//
// Every index (cell, block entry) is checked: one outside its list throws std::out_of_range.

#include <vector>

#include "core/VirtualZorv2DParam.h"
#include "core/VirtualZorvEvent.h"

class TVZPar_template3DMap : public TVirtualZorv2DParam {
public:
    // Throws std::out_of_range for a grid the image layout cannot describe.
    TVZPar_template3DMap(int blockSize, int columns, int rows);

    void BeginCycle() override;
    // The whole map when the controller's answer wrote the image, otherwise the pending live
    // block; either is followed by the completion.
    void Decode() override;
    // Besides the 2D parameter's marks: no live block pending, and none that changed a cell in
    // this cycle (BeginCycle clears that mark). A live block's feeders wake the map.
    bool CzyCyklPusty() override { return TVirtualZorv2DParam::CzyCyklPusty() && !blockPending_ && !liveChanged_; }
    // The map is never written to the controller.
    void Encode() override { TakeEncodeNeeded(); }
    // The coordinates are the grid's: nothing to set.
    void SetX(unsigned, double) override {}
    void SetY(unsigned, double) override {}

    virtual double GetCellValue(int cell);
    virtual double GetCellValueAt(int column, int row);
    // Forgets what was collected (values, valid bits, fits, this pass); the image stays.
    virtual void ClearCells();
    virtual bool IsFitted() { return fitted_; }
    virtual bool GetStatusFlagA() { return statusA_; }
    virtual bool GetStatusFlagB() { return statusB_; }
    virtual double GetFittedValue(int cell);
    virtual double GetInterpolatedValue(int cell);
    virtual bool IsLiveChanged() { return liveChanged_; }
    // A collected cell whose value is not 0.0.
    virtual bool IsCellFilled(int cell);
    virtual bool IsCellFilledAt(int column, int row);
    virtual bool IsCellValid(int cell);
    virtual bool HasNeighbourLinks(int cell);
    // The cell itself, its left neighbour, the one above and the one above-left: any valid.
    virtual bool IsNearValidCell(int cell);
    // Two full passes over the map seen in the live blocks.
    virtual bool IsCollected() { return passCounterA_ >= 2; }
    virtual int GetBlockStart() { return blockStart_; }

    // Settings, given once by the generation model; the scale takes effect at the next decode.
    void SetValueStep(double step) { valueStep_ = step; }
    void SetValueOffset(double offset) { valueOffset_ = offset; }
    void SetValueLimits(double min, double max);
    void SetStepX(double step);
    void SetStepY(double step);
    void SetOriginX(double origin);
    void SetOriginY(double origin);
    double GetStepX() const { return stepX_; }
    double GetStepY() const { return stepY_; }
    double GetOriginX() const { return originX_; }
    double GetOriginY() const { return originY_; }
    int GetCellCount() const { return cells_; }
    int GetColumnCount() const { return columns_; }
    int GetRowCount() const { return rows_; }
    int GetCellRow(int cell) const;

    // Feeders of the live frame, called while the generation model decodes it.
    // Status A cleared means the controller stopped collecting: the passes start again.
    void SetStatusFlagA(unsigned char flags, unsigned char mask);
    void SetStatusFlagB(unsigned char flags, unsigned char mask);
    // The block's first cell is block × 4; block 0 begins a new pass over the map.
    void SetBlockStart(unsigned char block);
    void SetBlockByte(int i, unsigned char raw);
    void SetBlockCellFlag(int i, unsigned char flags, unsigned char mask);

    // Fired once, at the fifth block start, when the controller is not collecting the map.
    TVirtualZorvEvent OnMapNotCollected;

private:
    static constexpr int kValidBytes = 29;
    static constexpr int kPassCap = 1000;
    static constexpr int kNoticeAtBlockStart = 5;

    double LimitValue(double v) const;
    double CellOfRaw(unsigned char raw) const { return LimitValue(raw * valueStep_ + valueOffset_); }
    void ComputeCoordinates();
    // Calls visit(cell, byte, bit) for every cell whose valid bit the image holds.
    template <class Visit>
    void ForEachValidBit(Visit visit);
    void DecodeWholeMap();
    void DecodeLiveBlock();
    void Complete();
    void Interpolate();
    void FitRows();
    void FitColumns();

    const int blockSize_;
    const int columns_;
    const int rows_;
    const int cells_;
    std::vector<double> cellValues_;
    std::vector<bool> cellValid_;
    std::vector<int> columnIndex_;
    std::vector<int> rowIndex_;
    std::vector<double> interpolated_;
    std::vector<int> leftLink_;
    std::vector<int> rightLink_;
    std::vector<double> fittedValues_;
    std::vector<bool> fittedByRow_;
    double valueStep_ = 0.0;
    double valueOffset_ = 0.0;
    double valueMin_ = -999999.0;
    double valueMax_ = 999999.0;
    double stepX_ = 0.0;
    double originX_ = 0.0;
    double stepY_ = 0.0;
    double originY_ = 0.0;
    std::vector<unsigned char> blockBytes_;
    std::vector<bool> blockValid_;
    int blockStart_ = 0;
    bool blockPending_ = false;
    bool liveChanged_ = false;
    // ClearCells forgets cells whose valid bits the image still holds: the next block then
    // writes every bit back, not only its own.
    bool validBitsStale_ = false;
    bool statusA_ = false;
    bool statusB_ = false;
    int passCounterA_ = 0;
    int passCounterB_ = 0;
    bool fitted_ = false;
    int blockStartCalls_ = 0;
};
