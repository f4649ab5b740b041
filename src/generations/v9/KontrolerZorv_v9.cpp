/*
 * Generation-9 controller logic layered on generation 8's: each override runs the inherited step
 * first, then adds its own. After connecting it sends command 125 and pumps the main queue until
 * it is idle, so the model's answer handler has stored 2301 and called OgraniczRodzajeWtryskiwaczy
 * before the call returns. The restriction removes every injector code above 2301, with 0 meaning
 * no limit. Loading settings maps an injector code absent from the list to the substitute type,
 * and the new-characteristic flags of types 40 to 63 come from three flag bytes.
 */
#include "generations/v9/KontrolerZorv_v9.h"

#include <algorithm>
#include <vector>

#include "core/VZPar_templateStringParams.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/TimeoutsV2.h"
#include "generations/v9/PakietyV9.h"
#include "generations/v9/ParametryV9.h"
#include "generations/v9/Zorv_v9.h"
#include "link/KolejkaOffline.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "platform/Clock.h"

namespace {

using Preset = TKontrolerZorv_v2::PresetRodzaju;

constexpr int kParRodzajWtryskiwacza = 112;
constexpr int kParMaxIndeksWtr = 2301;
constexpr int kParCharakterystykiV9 = 2106;  // 2106 to 2108, eight types each
// Types below 40 go to generation 8; type i from 40 on uses bit (i - 40) % 8 of flag byte 2106 +
// (i - 40) / 8.
constexpr int kPierwszyRodzajV9 = 40;
// One past the last flagged type: 40 plus 3 bytes of 8 bits gives 64.
constexpr int kRodzajeCharakterystykV9 = 64;

// Injector type (112) -> 111, 116, 119, 226.
// clang-format off
constexpr Preset kPresetyWtryskiwaczyV9[] = {
    {31, {0.0, 2.5, 30.0, 1.0}},  // MED GREEN
    {32, {0.0, 3.5, 35.0, 1.0}},  // LOVATO KP
    {33, {0.0, 3.5, 35.0, 1.0}},  // DYMCO
    {34, {0.0, 3.8, 35.0, 1.0}},  // Marvetic F-1.8
};
// clang-format on

}  // namespace

TKontrolerZorv_v9::TKontrolerZorv_v9() = default;
TKontrolerZorv_v9::~TKontrolerZorv_v9() = default;

// modelV9_ stays null for a model of another generation, and every generation-9 step below then
// does nothing.
void TKontrolerZorv_v9::PodlaczModel(TZorv_v2* model, TAInicjalizatorWersji* initialiser) {
    TKontrolerZorv_v8::PodlaczModel(model, initialiser);
    modelV9_ = dynamic_cast<TZorv_v9*>(model);
}

void TKontrolerZorv_v9::ZglosZmianeIdentyfikacji() {
    TKontrolerZorv_v8::ZglosZmianeIdentyfikacji();
    OgraniczRodzajeWtryskiwaczy();
}

void TKontrolerZorv_v9::RozpocznijOdczytPoPolaczeniu() {
    // A read-out already started returns at once, before anything is queued again.
    if (odczytRozpoczety_) return;
    TKontrolerZorv_v8::RozpocznijOdczytPoPolaczeniu();
    // Without a generation-9 model or a live connection only the inherited read-out runs.
    if (!modelV9_ || !modelV9_->IsConnected()) return;
    TVZTransmissionCombinedPacket_v2* maxIndeks = modelV9_->Pakiet(PakietV9::Pak_MaxIndeksWtryskiwacza_Odczyt);
    TVirtualZorvTransmissionQueue_v2* kolejka = modelV9_->GetKolejkaGlowna();
    if (!maxIndeks || !kolejka) return;
    // The row of command 125 puts it on the main queue, so the wait below covers it as well.
    maxIndeks->Send();
    // The list is restricted before this returns. Each turn polls the port; the pause lets
    // the line's time go by (under a test clock too), so every packet answers or fails.
    while (kolejka->IsBusy()) {
        kolejka->Process();
        platform::Sleep(timeouts::Gen2WaitPollMs);
    }
}

void TKontrolerZorv_v9::OgraniczRodzajeWtryskiwaczy() {
    if (!modelV9_) return;
    TVirtualZorvScalarParam* maxIndeks = Skalar(kParMaxIndeksWtr);
    auto* rodzaj = Par<TVZPar_template1ByteCustomStringParam>(kParRodzajWtryskiwacza);
    if (!maxIndeks || !rodzaj) return;
    const double granica = maxIndeks->GetValue();
    // 0 is what UstawUstawieniaDomyslne stores and means no limit, so nothing is removed.
    if (granica == 0.0) return;
    std::vector<unsigned char> kody;
    std::vector<double> wartosci;
    rodzaj->GetCodes(kody, wartosci);
    // kody and wartosci are local copies filled before the loop, so removing entries does not
    // shift what it walks. Example: with 2301 = 30, codes 31 to 34 go and code 30 stays.
    for (size_t i = 0; i < kody.size(); ++i) {
        if (kody[i] <= granica) continue;
        // The value is removed through both bases by qualified calls, one for the code list and
        // one for its text.
        rodzaj->TVZPar_template1ByteCustomParam::RemoveValue(wartosci[i]);
        rodzaj->TVirtualZorvParamWithString::RemoveValue(wartosci[i]);
    }
    // One refresh after all removals.
    rodzaj->ForceRefresh();
}

void TKontrolerZorv_v9::UstawDomyslneDlaRodzajuWtryskiwacza() {
    TKontrolerZorv_v8::UstawDomyslneDlaRodzajuWtryskiwacza();
    ZastosujPresetWtryskiwacza(kPresetyWtryskiwaczyV9);
}

void TKontrolerZorv_v9::UstawUstawieniaDomyslne() {
    TKontrolerZorv_v8::UstawUstawieniaDomyslne();
    if (!modelV9_) return;
    // The offline guard lasts to the end of the function and so covers the SetValue below.
    KolejkaOffline offline(modelV9_->GetQueue());
    if (TVirtualZorvScalarParam* maxIndeks = Skalar(kParMaxIndeksWtr)) maxIndeks->SetValue(0.0);
}

// Example: i = 45 gives k = 5, byte 2106, bit 5; i = 58 gives k = 18, byte 2108, bit 2.
bool TKontrolerZorv_v9::CzyCharakterystykaNowa(int i) {
    if (i < kPierwszyRodzajV9) return TKontrolerZorv_v8::CzyCharakterystykaNowa(i);
    // Types 64 and above have no flag and are never new.
    if (i >= kRodzajeCharakterystykV9) return false;
    const int k = i - kPierwszyRodzajV9;
    TVirtualZorvHardParameter* flagi = Obiekt(kParCharakterystykiV9 + k / 8);
    // A missing flag object reads as not new.
    return flagi && flagi->GetBit(k % 8) != 0;
}

void TKontrolerZorv_v9::WczytajParametry(TSerializacjaDanych* in, int generation, TInfoOFirmware* identification) {
    TKontrolerZorv_v8::WczytajParametry(in, generation, identification);
    auto* rodzaj = Par<TVZPar_template1ByteCustomStringParam>(kParRodzajWtryskiwacza);
    if (!modelV9_ || !rodzaj) return;
    std::vector<unsigned char> kody;
    std::vector<double> wartosci;
    rodzaj->GetCodes(kody, wartosci);
    // The raw code as the inherited reading left it. A code that is not in the list, for instance
    // one removed earlier by the 2301 limit, becomes the substitute type.
    const unsigned char kod = rodzaj->GetByte(0);
    if (std::find(kody.begin(), kody.end(), kod) == kody.end()) rodzaj->SetValue(ParametryV9::kRodzajZastepczyWtr);
}
