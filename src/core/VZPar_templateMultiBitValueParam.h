#pragma once
// A few raw bits, bit 0 least significant, standing for n × step + offset.

#include "core/VZPar_templateSteppedParam.h"

class TVZPar_templateMultiBitValueParam : public TVZPar_templateSteppedParam {
public:
    // A negative bit count throws std::invalid_argument.
    TVZPar_templateMultiBitValueParam(TAVirtualZorvTransmissionPacket* packet, int bitCount, double min, double max,
                                      double step, double offset);

    void Decode() override;
    // Rebuilds the bits from the value without limiting it.
    void Encode() override;
    // n rounded to the nearest integer, halves to even; the bits keep its low bits.
    void SetValueAt(unsigned index, double value) override;
    double GetStep() override { return step_; }

    // Each takes effect at the next Decode.
    virtual void SetStep(double step) { StoreStep(step); }
    virtual void SetOffset(double offset);

private:
    void WriteBits();

    double offset_;
};
