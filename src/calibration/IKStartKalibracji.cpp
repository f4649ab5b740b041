#include "calibration/IKStartKalibracji.h"

#include "core/AVirtualZorv.h"
#include "core/DialogBox.h"
#include "core/Lang.h"
#include "generations/v2/Zorv_v2.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "platform/MessageBox.h"

TIKStartKalibracji::~TIKStartKalibracji() { Odlacz(); }

void TIKStartKalibracji::Rozpocznij() {
    TInstrukcja_v2::Rozpocznij();
    mnoznik_ = Par(181);
    obroty_ = Par(1030);
    stacyjka_ = Par(1300);
    pakiet_ = modelV2_ ? modelV2_->Pakiet(PakietV2::Pak_StartKalibracji) : nullptr;
    if (pakiet_) pakiet_->GetOnSuccess().Add(static_cast<TInstrukcja*>(this), &TInstrukcja::UstawWykonana);
    KolorStatusu(kolor_);
    KolorInfo(kolor_);
    Status(Tekst("201"));
    Info("");
    if (obroty_ && Wartosc(obroty_) >= 50.0 && stacyjka_ && Wartosc(stacyjka_) != 0.0) {
        // Without the start command nothing would ever finish this step.
        if (!pakiet_) {
            Przerwij();
            return;
        }
        Zapisz(mnoznik_, kMnoznikStartowy);
        pakiet_->Send();
    } else {
        GetDialogBox()->Show(TDialogBox::mkWarning, _LANG("202_1"), platform::MB_OK);
        Przerwij();
    }
}

void TIKStartKalibracji::Wykonuj() { TInstrukcja_v2::Wykonuj(); }

void TIKStartKalibracji::Zakoncz() { Odlacz(); }

void TIKStartKalibracji::Odlacz() {
    if (pakiet_) pakiet_->GetOnSuccess().Remove(static_cast<TInstrukcja*>(this), &TInstrukcja::UstawWykonana);
    pakiet_ = nullptr;
}
