#pragma once
// One raw byte standing for value = N / raw + O (an inverse function: a smaller raw code is
// a larger value; raw 0 stands for a value far above any real one). Values are rounded to a
// rounding step R (0.01 keeps hundredths). N is held in the step field, so GetStep, SetStep
// and CopySettingsFrom deal in N.

#include "core/VZPar_template1ByteParam.h"

class TVZPar_template1ByteFunkcjaOdwroconaParam : public TVZPar_template1ByteParam {
public:
    TVZPar_template1ByteFunkcjaOdwroconaParam(TAVirtualZorvTransmissionPacket* packet, double min, double max,
                                              double numerator, double offset);

    void Decode() override;
    void Encode() override;
    void SetValueAt(unsigned index, double value) override;
    void StepUp() override { StepBy(-1); }
    void StepDown() override { StepBy(+1); }

    // Moves to the first raw code in direction d (−1 or +1) whose value differs from the
    // current one by at least the rounding step.
    virtual void StepBy(int d);
    // Takes effect at the next change; the value shown is not recomputed.
    virtual void SetOffset(double offset) { offset_ = offset; }
    virtual void SetRounding(double rounding) { rounding_ = rounding; }
    virtual double GetRounding() { return rounding_; }

private:
    double ValueOfRaw(int64_t raw) const;
    int64_t RawOfValue(double value) const;
    double Rounded(double value) const;
    void WriteRaw();

    double offset_ = 0.0;
    double rounding_ = 0.0;
};
