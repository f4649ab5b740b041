#include "calibration/IKPrzerwanieKalibracji.h"

#include "core/AVirtualZorv.h"
#include "generations/v2/Zorv_v2.h"
#include "link/VZTransmissionCombinedPacket_v2.h"

void TIKPrzerwanieKalibracji::Rozpocznij() {
    KolorInfo(kolor_);
    Status(Tekst("201"));
    Info("");
    if (TAVirtualZorvScalarParam* zawor = Par(1310)) zawor->SetValue(0);
    if (TVZTransmissionCombinedPacket_v2* p = modelV2_ ? modelV2_->Pakiet(PakietV2::Pak_PrzerwanieKalibracji) : nullptr)
        p->Send();
}
