#pragma once
// Puts the controller into its calibration mode: with the engine running and the ignition on
// it sets the starting multiplier and sends the start command; the step is done when the
// controller answers it. Otherwise the calibration is aborted with a message.

#include "calibration/Instrukcja_v2.h"

class TVZTransmissionCombinedPacket_v2;

class TIKStartKalibracji : public TInstrukcja_v2 {
public:
    // The multiplier the controller starts its calibration from.
    static constexpr double kMnoznikStartowy = 1.28;

    explicit TIKStartKalibracji(int kolor) : kolor_(kolor) {}
    ~TIKStartKalibracji() override;

    void Rozpocznij() override;
    void Wykonuj() override;
    void Zakoncz() override;

private:
    void Odlacz();

    int kolor_;
    TVZTransmissionCombinedPacket_v2* pakiet_ = nullptr;
    TAVirtualZorvScalarParam* mnoznik_ = nullptr;
    TAVirtualZorvScalarParam* obroty_ = nullptr;
    TAVirtualZorvScalarParam* stacyjka_ = nullptr;
};
