#include "calibration/IKUstawInfoOrazStatus.h"

void TIKUstawInfoOrazStatus::Rozpocznij() {
    TInstrukcja_v2::Rozpocznij();
    Status(Tekst(kluczStatusu_));
    KolorStatusu(kolorStatusu_);
    Info(Tekst(kluczInfo_));
    KolorInfo(kolorInfo_);
}

void TIKUstawInfoOrazStatus::Wykonuj() {
    TInstrukcja_v2::Wykonuj();
    UstawWykonana();
}
