#include "calibration/IKUstawCylindryNaGaz.h"

void TIKUstawCylindryNaGaz::Rozpocznij() {
    TInstrukcja_v2::Rozpocznij();
    UstawAktywnoscWtryskiwaczy(maska_);
}

void TIKUstawCylindryNaGaz::Wykonuj() {
    TInstrukcja_v2::Wykonuj();
    UstawWykonana();
}
