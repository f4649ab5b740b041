#pragma once
// Waits until the reducer has stayed warm (50 degrees or more) for 2 s without a break.

#include "calibration/Instrukcja_v2.h"
#include "calibration/TimeCounter.h"
#include "core/DynamicAnsiString.h"

class TIKOczekiwanieNaTempReduktora : public TInstrukcja_v2 {
public:
    static constexpr double kMinTemperatura = 50.0;

    void Rozpocznij() override;
    void Wykonuj() override;
    void Zakoncz() override {}

private:
    TDynamicAnsiString status_;
    TDynamicAnsiString info_;
    TAVirtualZorvScalarParam* temperatura_ = nullptr;
    TTimeCounter licznik_;
};
