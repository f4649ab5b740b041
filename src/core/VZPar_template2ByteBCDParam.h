#pragma once
// Two raw bytes weighted separately: value = byte 1 × high step + byte 0 × low step. With
// steps 100 and 1 the bytes carry the hundreds and the units of an engine speed (25, 50 is
// 2550 rpm). The digits are not checked against 9.

#include "core/VirtualZorvScalarParam.h"

class TVZPar_template2ByteBCDParam : public TVirtualZorvScalarParam {
public:
    TVZPar_template2ByteBCDParam();
    TVZPar_template2ByteBCDParam(TAVirtualZorvTransmissionPacket* packet, double min, double max, double lowStep,
                                 double highStep);

    void Decode() override;
    // Limits the value first and keeps the limited value.
    void Encode() override;
    // Byte 1 takes the whole high steps, byte 0 the whole low steps of the rest (truncated).
    void SetValueAt(unsigned index, double value) override;
    void StepUp() override { SetValue(values_.at(0) + lowStep_); }
    void StepDown() override { SetValue(values_.at(0) - lowStep_); }

    // Min, max and both steps; the next Decode republishes the value.
    virtual void CopySettingsFrom(const TVZPar_template2ByteBCDParam& other);
    virtual void SetRange(double min, double max);

private:
    void WriteBytes();

    double lowStep_ = 0.0;
    double highStep_ = 0.0;
};
