#pragma once
// Switches the engine to gas or back to petrol.

#include "calibration/Instrukcja_v2.h"

class TIKPrzelacz : public TInstrukcja_v2 {
public:
    explicit TIKPrzelacz(bool naGaz) : naGaz_(naGaz) {}

    void Rozpocznij() override;
    void Wykonuj() override;
    void Zakoncz() override {}

private:
    bool naGaz_;
};
