#pragma once
// One raw byte standing for a value on a linear scale: value = raw × step, with an offset,
// or with the byte read as signed. The setters limit the value to [min, max] and then round
// it to a raw code, each kind by its own rule.

#include "core/VZPar_templateSteppedParam.h"

class TVZPar_template1ByteParam : public TVZPar_templateSteppedParam {
public:
    TVZPar_template1ByteParam() : TVZPar_template1ByteParam(nullptr, 0.0, 0.0, 0.0) {}
    TVZPar_template1ByteParam(TAVirtualZorvTransmissionPacket* packet, double min, double max, double step)
        : TVZPar_templateSteppedParam(packet, min, max, step, 1, 0) {}

    void Decode() override;
    // Rebuilds byte 0 from the value without limiting it.
    void Encode() override;
    // Rounds halves up; a raw code outside 0..255 becomes 255.
    void SetValueAt(unsigned index, double value) override;
    double GetStep() override { return step_; }

    // Min, max and step; the next Decode republishes the value on the new scale.
    virtual void CopySettingsFrom(const TVZPar_template1ByteParam& other) { CopyScale(other); }
    virtual void SetStep(double step) { StoreStep(step); }
};

// value = raw × step + offset; raw rounded to the nearest code, halves to even.
class TVZPar_template1ByteWithOffsetParam : public TVZPar_template1ByteParam {
public:
    TVZPar_template1ByteWithOffsetParam(TAVirtualZorvTransmissionPacket* packet, double min, double max, double step,
                                        double offset)
        : TVZPar_template1ByteParam(packet, min, max, step), offset_(offset) {}

    void Decode() override;
    // Limits the value first and keeps the limited value.
    void Encode() override;
    void SetValueAt(unsigned index, double value) override;
    // Takes effect at the next change; the value shown is not recomputed.
    virtual void SetOffset(double offset) { offset_ = offset; }

private:
    void WriteRaw();

    double offset_;
};

// value = (byte read as −128..127) × step. GetStep stays 1.0; StepUp and StepDown use the step.
class TVZPar_template1ByteZnakParam : public TVZPar_templateSteppedParam {
public:
    TVZPar_template1ByteZnakParam() : TVZPar_template1ByteZnakParam(nullptr, 0.0, 0.0, 0.0) {}
    TVZPar_template1ByteZnakParam(TAVirtualZorvTransmissionPacket* packet, double min, double max, double step)
        : TVZPar_templateSteppedParam(packet, min, max, step, 1, 0) {}

    void Decode() override;
    void Encode() override;
    void SetValueAt(unsigned index, double value) override;

    virtual void CopySettingsFrom(const TVZPar_template1ByteZnakParam& other) { CopyScale(other); }

private:
    void WriteRaw();
};
