#pragma once
// Takes the controller out of calibration mode: the engine back to petrol and the abort
// command. The view appends it when a run is stopped or aborted; it runs no safety check.

#include "calibration/Instrukcja_v2.h"

class TIKPrzerwanieKalibracji : public TInstrukcja_v2 {
public:
    explicit TIKPrzerwanieKalibracji(int kolor) : kolor_(kolor) {}

    void Rozpocznij() override;
    void Wykonuj() override { UstawWykonana(); }
    void Zakoncz() override {}

private:
    int kolor_;
};
