#pragma once
// A few raw bits, bit 0 least significant, standing for n × step + offset.

#include "core/VirtualZorvScalarParam.h"

class TVZPar_templateMultiBitValueParam : public TVirtualZorvScalarParam {
public:
    TVZPar_templateMultiBitValueParam(TAVirtualZorvTransmissionPacket* packet, int bitCount, double min, double max,
                                      double step, double offset);

    void Decode() override;
    // Rebuilds the bits from the value without limiting it.
    void Encode() override;
    // n rounded to the nearest integer, halves to even; the bits keep its low bits.
    void SetValueAt(unsigned index, double value) override;
    void StepUp() override { SetValue(values_.at(0) + step_); }
    void StepDown() override { SetValue(values_.at(0) - step_); }
    double GetStep() override { return step_; }

    // Each takes effect at the next Decode.
    virtual void SetRange(double min, double max);
    virtual void SetStep(double step);
    virtual void SetOffset(double offset);

private:
    void WriteBits();

    double step_;
    double offset_;
};
