#pragma once
// A scalar parameter of plain numbers whose value the test sets, and a model that holds such
// parameters by number.
#include <memory>
#include <vector>

#include "core/AVirtualZorv.h"
#include "support/FakeModel.h"

namespace scopetest {

class Parametr : public TAVirtualZorvScalarParam {
public:
    explicit Parametr(double v = 0.0) : value(v) {}
    bool IsChanged() override { return false; }
    bool IsSent() override { return false; }
    bool CopyValuesFrom(TAVirtualZorvParamHandler*) override { return false; }
    double GetValueAt(unsigned) override { return value; }
    double GetValue() override { return value; }
    void SetValueAt(unsigned, double v) override { SetValue(v); }
    void SetValue(double v) override {
        value = v;
        zapisy.push_back(v);
    }
    int GetValueCount() override { return 1; }
    void StepUp() override {}
    void StepDown() override {}
    double GetMax() override { return 1e9; }
    double GetMin() override { return -1e9; }
    TValueUnits GetUnits() override {
        TValueUnits units;
        units.setUnitSystem(TValueUnits::usNoUnit);
        return units;
    }

    double value;
    std::vector<double> zapisy;
};

// A model whose parameters live with it.
class Model : public testsupport::FakeModel {
public:
    Parametr& Dodaj(int numer, double v = 0.0) {
        wlasne_.push_back(std::make_unique<Parametr>(v));
        Put(numer, wlasne_.back().get());
        return *wlasne_.back();
    }

private:
    std::vector<std::unique_ptr<Parametr>> wlasne_;
};

}  // namespace scopetest
