#pragma once
// Two or four raw bytes, lowest byte first, standing for an unsigned raw number times the
// step.

#include <cstdint>

#include "core/VirtualZorvScalarParam.h"

class TVZPar_template2ByteParam : public TVirtualZorvScalarParam {
public:
    TVZPar_template2ByteParam();
    TVZPar_template2ByteParam(TAVirtualZorvTransmissionPacket* packet, double min, double max, double step);

    void Decode() override;
    // Limits the value first and keeps the limited value.
    void Encode() override;
    // Rounds halves up; the image keeps the low 16 bits of the raw number.
    void SetValueAt(unsigned index, double value) override;
    void StepUp() override { SetValue(values_.at(0) + step_); }
    void StepDown() override { SetValue(values_.at(0) - step_); }
    double GetStep() override { return step_; }

    virtual void CopySettingsFrom(const TVZPar_template2ByteParam& other);
    // Byte 1 × 256 + byte 0.
    virtual unsigned GetRaw();
    virtual void SetRange(double min, double max);
    virtual void SetStep(double step);

private:
    void WriteRaw();

    double step_ = 0.0;
};

// Four bytes; the raw number is the value divided by the step, truncated (no rounding).
// GetStep stays 1.0 while StepUp and StepDown use the step.
class TVZPar_template4ByteParam : public TVirtualZorvScalarParam {
public:
    TVZPar_template4ByteParam();
    TVZPar_template4ByteParam(TAVirtualZorvTransmissionPacket* packet, double min, double max, double step);

    void Decode() override;
    void Encode() override;
    void SetValueAt(unsigned index, double value) override;
    void StepUp() override { SetValue(values_.at(0) + step_); }
    void StepDown() override { SetValue(values_.at(0) - step_); }

    virtual void CopySettingsFrom(const TVZPar_template4ByteParam& other);
    virtual void SetRange(double min, double max);

private:
    void WriteRaw();

    double step_ = 0.0;
};
