#pragma once
// Two or four raw bytes, lowest byte first, standing for an unsigned raw number times the
// step. Both limit the value before they encode it and keep the limited value.

#include "core/VZPar_templateSteppedParam.h"

class TVZPar_template2ByteParam : public TVZPar_templateSteppedParam {
public:
    TVZPar_template2ByteParam() : TVZPar_template2ByteParam(nullptr, 0.0, 0.0, 0.0) {}
    TVZPar_template2ByteParam(TAVirtualZorvTransmissionPacket* packet, double min, double max, double step)
        : TVZPar_templateSteppedParam(packet, min, max, step, 2, 0) {}

    void Decode() override;
    void Encode() override;
    // Rounds halves up; the image keeps the low 16 bits of the raw number.
    void SetValueAt(unsigned index, double value) override;
    double GetStep() override { return step_; }

    virtual void CopySettingsFrom(const TVZPar_template2ByteParam& other) { CopyScale(other); }
    // Byte 1 × 256 + byte 0.
    virtual unsigned GetRaw();
    virtual void SetStep(double step) { StoreStep(step); }

private:
    void WriteRaw();
};

// Four bytes; the raw number is the value divided by the step, truncated (no rounding).
// GetStep stays 1.0 while StepUp and StepDown use the step.
class TVZPar_template4ByteParam : public TVZPar_templateSteppedParam {
public:
    TVZPar_template4ByteParam() : TVZPar_template4ByteParam(nullptr, 0.0, 0.0, 0.0) {}
    TVZPar_template4ByteParam(TAVirtualZorvTransmissionPacket* packet, double min, double max, double step)
        : TVZPar_templateSteppedParam(packet, min, max, step, 4, 0) {}

    void Decode() override;
    void Encode() override;
    void SetValueAt(unsigned index, double value) override;

    virtual void CopySettingsFrom(const TVZPar_template4ByteParam& other) { CopyScale(other); }

private:
    void WriteRaw();
};
