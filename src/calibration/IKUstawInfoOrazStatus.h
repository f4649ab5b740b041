#pragma once
// Shows a status and an info text, each in its colour.

#include <string>

#include "calibration/Instrukcja_v2.h"

class TIKUstawInfoOrazStatus : public TInstrukcja_v2 {
public:
    TIKUstawInfoOrazStatus(int kolorStatusu, std::string kluczStatusu, int kolorInfo, std::string kluczInfo)
        : kluczStatusu_(std::move(kluczStatusu)), kluczInfo_(std::move(kluczInfo)), kolorStatusu_(kolorStatusu),
          kolorInfo_(kolorInfo) {}

    void Rozpocznij() override;
    void Wykonuj() override;
    void Zakoncz() override {}

private:
    std::string kluczStatusu_;
    std::string kluczInfo_;
    int kolorStatusu_;
    int kolorInfo_;
};
