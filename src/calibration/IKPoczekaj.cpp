#include "calibration/IKPoczekaj.h"

void TIKPoczekaj::Rozpocznij() {
    TInstrukcja_v2::Rozpocznij();
    licznik_.SetTime(sekundy_);
    licznik_.Start();
}

void TIKPoczekaj::Wykonuj() {
    TInstrukcja_v2::Wykonuj();
    if (CzyWykonana()) return;
    if (licznik_.IsTimeOut()) UstawWykonana();
}
