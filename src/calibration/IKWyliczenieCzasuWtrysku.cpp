#include "calibration/IKWyliczenieCzasuWtrysku.h"

#include <algorithm>
#include <cmath>

#include "calibration/KalibracjaTimeouts.h"
#include "core/AVirtualZorv.h"
#include "core/VirtualZorvHardParameter.h"
#include "generations/v2/Zorv_v2.h"
#include "link/VZTransmissionCombinedPacket_v2.h"

namespace {

constexpr double kMsNaJednostke = 0.1;  // a raw petrol time unit
// A hysteresis that comes out as nothing is taken as this, so the band never closes.
constexpr double kMinHistereza = 0.001;
constexpr double kHisterezaZastepcza = 0.1;

// The petrol time's first raw byte; a parameter without bytes gives its value in 0.1 ms.
int Surowy(TAVirtualZorvScalarParam* p) {
    if (!p) return 0;
    if (auto* twardy = dynamic_cast<TVirtualZorvHardParameter*>(p)) return twardy->GetFirstByte();
    return static_cast<int>(std::lround(p->GetValue() / kMsNaJednostke));
}

}  // namespace

void TIKWyliczenieCzasuWtrysku::UstawMnoznikStaly(bool uzyj, double mnoznik) {
    mnoznikStaly_ = uzyj;
    wartoscMnoznikaStalego_ = mnoznik;
}

void TIKWyliczenieCzasuWtrysku::Rozpocznij() {
    TInstrukcja_v2::Rozpocznij();
    otwarcieWtr_ = Par(111);
    paliwoCNG_ = Par(221);
    czasBenzyny_ = Par(1001);
    czasKalibracji_ = Par(180);
    mnoznik_ = Par(181);
    histerezaPar_ = Par(183);
    mnoznikLPG_ = Par(1570);
    mnoznikCNG_ = Par(1571);
    status_ = Tekst("202_7");
    info_ = Tekst("202_8");
    najmniejszy_ = 255;
    najwiekszy_ = 0;
    sredniCzas_ = 0.0;
    licznik_.SetTime(kalibracja::kCzasPomiaruWtrysku);
    licznik_.Start();
}

void TIKWyliczenieCzasuWtrysku::Wykonuj() {
    TInstrukcja_v2::Wykonuj();
    if (CzyWykonana()) return;
    Status(status_.Get());
    Info(info_.Get());
    const int surowy = Surowy(czasBenzyny_);
    najmniejszy_ = std::min(najmniejszy_, surowy);
    najwiekszy_ = std::max(najwiekszy_, surowy);
    // Half the spread in whole milliseconds.
    histereza_ = static_cast<double>((najwiekszy_ - najmniejszy_) / 2 / 10) + histerezaBazowa_;
    if (histereza_ < kMinHistereza) histereza_ = kHisterezaZastepcza;
    sredniCzas_ = ((najwiekszy_ + najmniejszy_) / 2) * kMsNaJednostke * wspolczynnikCzasu_;
    if (licznik_.IsTimeOut()) UstawWykonana();
}

void TIKWyliczenieCzasuWtrysku::Zakoncz() {
    Zapisz(czasKalibracji_, sredniCzas_);
    Zapisz(histerezaPar_, histereza_);
    if (trybMnoznikaPoczatkowego_) {
        double mnoznik = 0.0;
        if (mnoznikStaly_)
            mnoznik = wartoscMnoznikaStalego_;
        else
            mnoznik = Wartosc(Wartosc(paliwoCNG_) == 1.0 ? mnoznikCNG_ : mnoznikLPG_);
        Zapisz(mnoznik_, mnoznik);
    }
    if (TVZTransmissionCombinedPacket_v2* p = modelV2_ ? modelV2_->Pakiet(PakietV2::Pak_ParametryKalibracji) : nullptr)
        p->Send();
}
