#pragma once
// The correction of one gas injector in percent: value = (raw − 128) × 0.787, raw 128 being
// no correction. The installer may set ±25 % (raw 96 to 160); what the controller reports is
// shown within the wider decode limits, ±100 % unless SetRange says otherwise.

#include "core/VirtualZorvScalarParam.h"

class TVZPar_NwKorekcjaWtryskiwaczaGazowego : public TVirtualZorvScalarParam {
public:
    explicit TVZPar_NwKorekcjaWtryskiwaczaGazowego(TAVirtualZorvTransmissionPacket* packet);

    void Decode() override;
    void Encode() override;
    // Only index 0, and only with a write packet; the value is limited to ±25.
    void SetValueAt(unsigned index, double value) override;
    void StepUp() override { SetValue(GetValue() + kPercentPerRaw); }
    void StepDown() override { SetValue(GetValue() - kPercentPerRaw); }

    // The decode limits; GetMin and GetMax keep the scalar base's 0.0.
    virtual void SetRange(double min, double max);

    static constexpr double kPercentPerRaw = 0.787;

private:
    void WriteRaw(double value);

    double lowerDecodeLimit_ = -100.0;
    double upperDecodeLimit_ = 100.0;
};
