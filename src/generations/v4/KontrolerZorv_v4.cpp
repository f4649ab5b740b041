#include "generations/v4/KontrolerZorv_v4.h"

#include "core/VirtualZorvScalarParam.h"
#include "generations/v4/KontrolerMarkiZorv_v4.h"
#include "generations/v4/UkladyOdpowiedziV4.h"
#include "generations/v4/Zorv_v4.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "obd/Organised1WireTransmission.h"
#include "obd/VZAdapterOBDPacket.h"

namespace {

using TRola = TPakietyAdapteraOBD::TRola;

constexpr int kParSterownikSkalibrowany = 174;
constexpr int kParTablicaWtr = 705;
constexpr int kParAdaptacja = 720;
constexpr int kParStacyjka = 1300;

// A bank's combined trim and the car's short- and long-term trims it is made of.
struct TrymWypadkowy {
    int wynik, krotki, dlugi;
};
constexpr TrymWypadkowy kTrymyWypadkowe[] = {{665, 653, 654}, {666, 660, 661}};

}  // namespace

TKontrolerZorv_v4::TKontrolerZorv_v4() = default;

// The runner goes before the model's adapter packets it may be hooked on: the model releases
// its logic first. A freeze-frame request still in the queue must not call back into it.
TKontrolerZorv_v4::~TKontrolerZorv_v4() { OdlaczZapytaniaRamki(); }

TKontrolerMarkiZorv_v4* TKontrolerZorv_v4::MarkaV4() const { return dynamic_cast<TKontrolerMarkiZorv_v4*>(Marka()); }

// ---- Attachment

void TKontrolerZorv_v4::PodlaczModel(TZorv_v2* model, TAInicjalizatorWersji* initialiser) {
    TKontrolerZorv_v3::PodlaczModel(model, initialiser);
    modelV4_ = dynamic_cast<TZorv_v4*>(model);
    if (!modelV4_) return;
    if (std::shared_ptr<TVZAdapterOBDPacket> obecnosc = modelV4_->PakietAdaptera(TRola::Obecnosc)) {
        obecnosc->OnSuccess.Add(this, &TKontrolerZorv_v4::WlaczMonitorAdapteraOBD);
        obecnosc->OnFailure.Add(this, &TKontrolerZorv_v4::WylaczMonitorAdapteraOBD);
    }
    if (TPakietyAdapteraOBD* pakiety = modelV4_->GetPakietyAdaptera())
        transmisjaBledowOBD_ = std::make_shared<TOrganised1WireTransmission>(pakiety);
}

// ---- Tick

void TKontrolerZorv_v4::Process() {
    TKontrolerZorv_v3::Process();
    if (!model_) return;

    // The controller reads the first column from entry 0 whatever the table says.
    if (TVirtualZorvScalarParam* tablica = Skalar(kParTablicaWtr); tablica && tablica->IsChanged())
        if (tablica->GetValueAt(0) != 0.0) tablica->SetValueAt(0, 0.0);

    // Adaptation needs a calibrated controller.
    TVirtualZorvScalarParam* adaptacja = Skalar(kParAdaptacja);
    TVirtualZorvScalarParam* skalibrowany = Skalar(kParSterownikSkalibrowany);
    if (adaptacja && skalibrowany && (adaptacja->IsChanged() || skalibrowany->IsChanged()) &&
        adaptacja->GetValue() == 1.0 && skalibrowany->GetValue() == 0.0)
        adaptacja->SetValue(0.0);

    if (aktualizacjaAdapteraZlecona_)
        if (TVirtualZorvTransmissionQueue_v2* kolejka = KolejkaGlowna()) kolejka->Process();

    if (wyszukiwanieAdaptera_) {
        const bool stacyjka = WartoscPoDekodowaniu(kParStacyjka) == 1.0;
        if (timerObecnosciAdaptera_.IsTimeOut()) {
            timerObecnosciAdaptera_.Start();
            if (stacyjka && modelV4_)
                if (std::shared_ptr<TVZAdapterOBDPacket> obecnosc = modelV4_->PakietAdaptera(TRola::Obecnosc))
                    obecnosc->Send();
        }
        if (timerWyszukiwaniaAdaptera_.IsTimeOut() || !stacyjka) ZatrzymajMonitorAdapteraOBD();
    }

    // Only a trim set here (by the defaults, say) needs its bank's product again: the live
    // decoder computes it for the trims the car reports.
    for (const TrymWypadkowy& t : kTrymyWypadkowe) {
        TVirtualZorvScalarParam* krotki = Skalar(t.krotki);
        TVirtualZorvScalarParam* dlugi = Skalar(t.dlugi);
        TVirtualZorvHardParameter* wynik = Obiekt(t.wynik);
        if (krotki && dlugi && wynik && (krotki->IsSent() || dlugi->IsSent()))
            wynik->SetByte(0, KorekcjaWypadkowa(krotki->GetByte(0), dlugi->GetByte(0)));
    }

    taktBezczynnyAdaptera_ = true;
    WysylajSegmentyFirmwareNa1Wire();
}

// ---- Link

void TKontrolerZorv_v4::ObsluzBladTransmisji() {
    TVirtualZorvTransmissionQueue_v2* kolejka = KolejkaGlowna();
    if (kolejka && dynamic_cast<TVZAdapterOBDPacket*>(kolejka->GetPacketInProgress())) {
        // The controller relayed the request and is there: only the adapter kept silent.
        RestartWatchdogaPolaczenia();
        return;
    }
    TKontrolerZorv_v3::ObsluzBladTransmisji();
}

// ---- Feature questions

bool TKontrolerZorv_v4::CzyModelZAdaptacja() {
    const unsigned char kod = PobierzKodModelu();
    return kod == 6 || kod == 7;
}

bool TKontrolerZorv_v4::CzyAdaptacjaWlaczona() {
    TVirtualZorvScalarParam* adaptacja = Skalar(kParAdaptacja);
    return adaptacja && adaptacja->GetValue() != 0.0;
}

bool TKontrolerZorv_v4::CzyZmienionoAdaptacje() {
    TVirtualZorvScalarParam* adaptacja = Skalar(kParAdaptacja);
    return adaptacja && adaptacja->IsChanged();
}
