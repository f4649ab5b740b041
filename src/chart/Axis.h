#pragma once
// One axis of the chart: its range (fixed or taken from the series on it), its title and
// look, and the conversion between values and screen positions once the chart is laid out.

#include <string>
#include <vector>

#include "chart/Color.h"

namespace chart {

// What a theme carries of an axis.
struct TAxisLook {
    bool visible = true;
    bool labelsVisible = true;
    bool titleVisible = true;
    TColor labelsColor = clBlack;
    TColor titleColor = clBlack;
    bool grid = true;
    TColor gridColor = clSilver;
    bool operator==(const TAxisLook&) const = default;
};

enum class TAxisKind { Left, Right, Bottom, Depth };

class TChartAxis {
public:
    explicit TChartAxis(TAxisKind kind) : kind_(kind) {}

    TAxisKind Kind() const { return kind_; }
    bool Horizontal() const { return kind_ == TAxisKind::Bottom; }

    // Fixes the range (no longer automatic).
    void SetMinMax(double min, double max);
    void SetMinimum(double min);
    void SetMaximum(double max);
    double Minimum() const { return min_; }
    double Maximum() const { return max_; }
    bool automatic = true;
    // Label step; 0 picks a round one.
    double increment = 0;
    std::string title;
    TAxisLook look;

    // Value ↔ screen: pixels along the axis from its start (left or bottom) to its end, as
    // laid out by the chart's last layout or paint.
    double CalcPosValue(double value) const;
    double CalcPosPoint(double position) const;
    // 0 at the minimum, 1 at the maximum.
    double Normalize(double value) const;
    // The label values between the range's ends.
    std::vector<double> LabelValues() const;

    // Set by the chart's layout.
    void SetRange(double min, double max) {
        min_ = min;
        max_ = max;
    }
    void SetPixels(double start, double end) {
        startPos_ = start;
        endPos_ = end;
    }
    double StartPos() const { return startPos_; }
    double EndPos() const { return endPos_; }

private:
    TAxisKind kind_;
    double min_ = 0, max_ = 0;
    double startPos_ = 0, endPos_ = 0;
};

}  // namespace chart
