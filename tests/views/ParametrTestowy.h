/*
 * Stands in for a scalar model parameter. The test fills the values and the change mark, and
 * IsChanged reports that mark while counting each call in pytania. Every write through SetValue or
 * SetValueAt is clamped to the range given at construction and recorded in zapisy as an index and
 * stored value. Ustaw sets the first value and raises the mark without recording a write, as if
 * the value came from the model. Stepping, sending and copying do nothing.
 */
#pragma once
// A scalar parameter whose values and change report the test sets, recording every write.
#include <algorithm>
#include <utility>
#include <vector>

#include "core/AVirtualZorv.h"
#include "core/ZnacznikZmiany.h"

namespace viewstest {

class Parametr : public TAVirtualZorvScalarParam {
public:
    explicit Parametr(std::vector<double> v = {0.0}, double min = -1e9, double max = 1e9)
        : values(std::move(v)), min_(min), max_(max) {}
    // The count lets a test prove that quiet ticks asked no parameter.
    bool IsChanged() override {
        ++pytania;
        return changed;
    }
    bool IsSent() override { return false; }
    bool CopyValuesFrom(TAVirtualZorvParamHandler*) override { return false; }
    // A read past the end gives 0 rather than failing.
    double GetValueAt(unsigned i) override { return i < values.size() ? values[i] : 0.0; }
    double GetValue() override { return GetValueAt(0); }
    // The vector grows to reach index i. zapisy records the clamped value that was stored, not the
    // value passed in.
    void SetValueAt(unsigned i, double v) override {
        if (i >= values.size()) values.resize(i + 1);
        values[i] = std::clamp(v, min_, max_);
        zapisy.emplace_back(i, values[i]);
    }
    void SetValue(double v) override { SetValueAt(0, v); }
    int GetValueCount() override { return static_cast<int>(values.size()); }
    void StepUp() override {}
    void StepDown() override {}
    double GetMax() override { return max_; }
    double GetMin() override { return min_; }
    TValueUnits GetUnits() override {
        TValueUnits units;
        units.setUnitSystem(TValueUnits::usNoUnit);
        return units;
    }

    // A value that reports itself changed, as the model's cycle would.
    void Ustaw(double v) {
        // at(0) throws on an empty vector. This path neither clamps nor records a write, which
        // keeps test-set values apart from the logic's writes.
        values.at(0) = v;
        changed = true;
    }

    std::vector<double> values;
    // Tests set and clear this mark directly, and IsChanged returns it.
    TZnacznikZmiany changed = false;
    std::vector<std::pair<unsigned, double>> zapisy;
    int pytania = 0;  // how often IsChanged was asked

private:
    double min_, max_;
};

}  // namespace viewstest
