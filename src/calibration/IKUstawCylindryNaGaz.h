#pragma once
// Makes the gas injectors of the masked cylinders active and the others inactive. Bit i of
// the mask stands for cylinder i + 1; cylinders beyond the engine's count stay inactive.

#include "calibration/Instrukcja_v2.h"

class TIKUstawCylindryNaGaz : public TInstrukcja_v2 {
public:
    explicit TIKUstawCylindryNaGaz(unsigned char maska) : maska_(maska) {}

    void Rozpocznij() override;
    void Wykonuj() override;
    void Zakoncz() override {}

private:
    unsigned char maska_;
};
