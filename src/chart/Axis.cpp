#include "chart/Axis.h"

#include <cmath>

namespace chart {

void TChartAxis::SetMinMax(double min, double max) {
    automatic = false;
    min_ = min;
    max_ = max;
}

void TChartAxis::SetMinimum(double min) {
    automatic = false;
    min_ = min;
}

void TChartAxis::SetMaximum(double max) {
    automatic = false;
    max_ = max;
}

double TChartAxis::Normalize(double value) const { return max_ != min_ ? (value - min_) / (max_ - min_) : 0.0; }

double TChartAxis::CalcPosValue(double value) const { return startPos_ + Normalize(value) * (endPos_ - startPos_); }

double TChartAxis::CalcPosPoint(double position) const {
    if (endPos_ == startPos_) return min_;
    return min_ + (position - startPos_) / (endPos_ - startPos_) * (max_ - min_);
}

std::vector<double> TChartAxis::LabelValues() const {
    std::vector<double> values;
    const double span = max_ - min_;
    if (!(span > 0)) return values;
    double step = increment;
    if (!(step > 0) || span / step > 40) {
        // A round step giving at most ten labels.
        const double raw = span / 10;
        const double power = std::pow(10.0, std::floor(std::log10(raw)));
        step = power;
        for (double f : {1.0, 2.0, 5.0, 10.0})
            if (raw <= f * power) {
                step = f * power;
                break;
            }
    }
    for (double v = std::ceil(min_ / step - 1e-9) * step; v <= max_ + step * 1e-9; v += step)
        values.push_back(std::fabs(v) < step * 1e-9 ? 0.0 : v);
    return values;
}

}  // namespace chart
