#pragma once
// What the byte-valued kinds share: one value on a scale of a fixed step over an image of
// a fixed shape, limited to [min, max], and StepUp/StepDown moving the value by the step.
// Each kind converts between value and image by its own rule and reports its own GetStep.

#include "core/VirtualZorvScalarParam.h"

class TVZPar_templateSteppedParam : public TVirtualZorvScalarParam {
public:
    void StepUp() override { SetValue(values_.at(0) + step_); }
    void StepDown() override { SetValue(values_.at(0) - step_); }
    // The next Decode republishes the value in the new range.
    virtual void SetRange(double min, double max) { StoreRange(min, max); }

protected:
    TVZPar_templateSteppedParam(TAVirtualZorvTransmissionPacket* packet, double min, double max, double step,
                                size_t byteCount, size_t bitCount);

    // The next Decode republishes the value on the new scale.
    void StoreStep(double step);
    // CopySettingsFrom of the kinds: min, max and step.
    void CopyScale(const TVZPar_templateSteppedParam& other);

    double step_;
};
