#pragma once
// Waits a fixed time; the labels stay as they are.

#include "calibration/Instrukcja_v2.h"
#include "calibration/TimeCounter.h"

class TIKPoczekaj : public TInstrukcja_v2 {
public:
    explicit TIKPoczekaj(double sekundy) : sekundy_(sekundy) {}

    void Rozpocznij() override;
    void Wykonuj() override;
    void Zakoncz() override {}

private:
    double sekundy_;
    TTimeCounter licznik_;
};
