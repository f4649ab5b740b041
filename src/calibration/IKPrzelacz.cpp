#include "calibration/IKPrzelacz.h"

#include "core/AVirtualZorv.h"

void TIKPrzelacz::Rozpocznij() {
    TInstrukcja_v2::Rozpocznij();
    if (TAVirtualZorvScalarParam* zawor = Par(1310)) zawor->SetValue(naGaz_ ? 1 : 0);
}

void TIKPrzelacz::Wykonuj() {
    TInstrukcja_v2::Wykonuj();
    UstawWykonana();
}
