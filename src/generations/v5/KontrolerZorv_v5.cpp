/*
 * Extends generation 4's controller logic: each override calls the inherited step first, then
 * applies generation-5 data for level-sensor types 10 and 11, injector types 15 and 16, the offer
 * of 730, 731 and 686, the default of 730 and one more settings-file byte. Saving and loading must
 * keep that byte at the same place, after generation 4's block.
 */
#include "generations/v5/KontrolerZorv_v5.h"

#include <array>

#include "core/SerializacjaDanych.h"
#include "core/VZPar_templateSteppedParam.h"
#include "core/VirtZorvParamBucket.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v4/KontrolerMarkiZorv_v4.h"
#include "generations/v4/WczytaneZPliku.h"
#include "generations/v5/Zorv_v5.h"
#include "link/KolejkaOffline.h"
#include "link/VirtualZorvTransmissionQueue.h"

namespace {

using Preset = TKontrolerZorv_v2::PresetRodzaju;

constexpr int kParProg = 730;
constexpr int kParProgZastepczy = 731;
constexpr int kParPetlaOtwarta = 686;
constexpr int kParFirmwareMajor = 41;
constexpr int kParFirmwareMinor = 42;
constexpr double kDomyslnyProg = 5.0;
// From firmware 5.4 the controller keeps the threshold to itself.
constexpr int kFirmwareBezProguMajor = 5;
// The major must equal 5, so 5.4 and 5.9 qualify while 6.0 does not.
constexpr int kFirmwareBezProguMinor = 4;
constexpr int kPierwszaGeneracjaBajtu = 5;

// LED threshold parameters, in the order of each preset's four values.
constexpr std::array<int, 4> kProgiLED = {150, 151, 152, 153};
// clang-format off
constexpr Preset kPresetyLEDV5[] = {
    {10, {3.2, 1.7, 0.9, 0.4}},   // TAA MSG352370 CNG
    {11, {2.8, 1.4, 0.85, 0.4}},  // AEB 806 CNG
};
// Injector type (112) -> 111, 116, 119, 226.
constexpr Preset kPresetyWtryskiwaczyV5[] = {
    {15, {0.4, 3.0, 30.0, 2.0}},  // VALTEK TYPE 34
    {16, {0.5, 4.0, 35.0, 2.4}},  // AEB INJR4 I-PLUS
};
// clang-format on

}  // namespace

TKontrolerZorv_v5::TKontrolerZorv_v5() = default;
TKontrolerZorv_v5::~TKontrolerZorv_v5() = default;

// The cast gives null for a model that is not generation 5.
void TKontrolerZorv_v5::PodlaczModel(TZorv_v2* model, TAInicjalizatorWersji* initialiser) {
    TKontrolerZorv_v4::PodlaczModel(model, initialiser);
    modelV5_ = dynamic_cast<TZorv_v5*>(model);
}

// Runs after the inherited presets, so its values are written last; type 11, for example, sets 150
// to 2.8, 151 to 1.4, 152 to 0.85 and 153 to 0.4.
void TKontrolerZorv_v5::UstawProgiLEDDlaCzujnikaPoziomu() {
    TKontrolerZorv_v4::UstawProgiLEDDlaCzujnikaPoziomu();
    if (!Skalar(160)) return;
    const int rodzaj = Calkowita(WartoscPoDekodowaniu(160));
    for (const Preset& preset : kPresetyLEDV5) {
        if (preset.rodzaj != rodzaj) continue;
        for (size_t i = 0; i < kProgiLED.size(); ++i)
            if (TVirtualZorvScalarParam* p = Skalar(kProgiLED[i])) p->SetValue(preset.wartosci[i]);
    }
}

void TKontrolerZorv_v5::UstawDomyslneDlaRodzajuWtryskiwacza() {
    TKontrolerZorv_v4::UstawDomyslneDlaRodzajuWtryskiwacza();
    ZastosujPresetWtryskiwacza(kPresetyWtryskiwaczyV5);
}

void TKontrolerZorv_v5::UstawOpisyOpcjiWgWariantu() {
    TKontrolerZorv_v4::UstawOpisyOpcjiWgWariantu();
    if (!model_ || !model_->GetParamBucket()) return;
    auto* progZakres = dynamic_cast<TVZPar_templateSteppedParam*>(model_->Parametr(kParProg));
    TKontrolerMarkiZorv_v4* marka = MarkaV4();
    // Without OBD sensor support or a generation-4 brand controller, all three parameters are
    // hidden and 730's range collapses to 0..0.
    if (!marka || !marka->CzyCzujnikiWPG()) {
        UstawDostepnosc(kParProg, false);
        UstawDostepnosc(kParProgZastepczy, false);
        if (progZakres) progZakres->SetRange(0.0, 0.0);
        UstawDostepnosc(kParPetlaOtwarta, false);
        return;
    }
    const int major = Calkowita(WartoscPoDekodowaniu(kParFirmwareMajor));
    const int minor = Calkowita(WartoscPoDekodowaniu(kParFirmwareMinor));
    // Firmware 5.3 gives false and offers 730; 5.4 gives true and offers 731; exactly one of them
    // is shown.
    const bool bezProgu = major == kFirmwareBezProguMajor && minor >= kFirmwareBezProguMinor;
    if (progZakres) progZakres->SetRange(0.0, gornyProgAdaptacji_);
    UstawDostepnosc(kParProg, !bezProgu);
    UstawDostepnosc(kParProgZastepczy, bezProgu);
    UstawDostepnosc(kParPetlaOtwarta, true);
}

void TKontrolerZorv_v5::UstawUstawieniaDomyslne() {
    TKontrolerZorv_v4::UstawUstawieniaDomyslne();
    if (!model_) return;
    // Named so it lives to the method's end, covering the SetValue below.
    KolejkaOffline offline(model_->GetQueue());
    if (TVirtualZorvScalarParam* p = Skalar(kParProg)) p->SetValue(kDomyslnyProg);
}

// Appends 730's raw byte 0 after generation 4's block; model_ and 730 must exist, as neither is
// checked.
void TKontrolerZorv_v5::ZapiszParametry(TSerializacjaDanych* out) {
    TKontrolerZorv_v4::ZapiszParametry(out);
    out->WriteByte(model_->Parametr(kParProg)->GetByte(0));
}

void TKontrolerZorv_v5::WczytajParametry(TSerializacjaDanych* in, int generation, TInfoOFirmware* identification) {
    TKontrolerZorv_v4::WczytajParametry(in, generation, identification);
    if (generation < kPierwszaGeneracjaBajtu) return;
    TWczytaneZPliku wczytane(model_->IsConnected());
    TVirtualZorvScalarParam* prog = Skalar(kParProg);
    wczytane.Dodaj(prog);
    prog->SetByte(0, in->ReadByte());
    wczytane.TrzymajWZakresie();
}
