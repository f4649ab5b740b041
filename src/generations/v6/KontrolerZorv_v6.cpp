/*
 * Extends generation 5's controller logic, calling each inherited step first. The constructor
 * lowers the threshold limit to 3. Process keeps each bank's acceptable trim range at the rounded
 * target plus or minus the rounded threshold and sets the step of the second lambda voltage.
 * UstawOpisyOpcjiWgWariantu offers or locks lambda emulation by CzyEmulacjaSondyLambdaDostepna.
 * Defaults zero the generation-6 parameters, and saving and loading add an eight-byte block after
 * generation 5's, in kBlokV6 order.
 */
#include "generations/v6/KontrolerZorv_v6.h"

#include <array>
#include <cmath>
#include <vector>

#include "core/SerializacjaDanych.h"
#include "core/VZPar_template1BitParam.h"
#include "core/VZPar_template1ByteParam.h"
#include "core/VZPar_templateStringParams.h"
#include "core/VirtZorvParamBucket.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v4/WczytaneZPliku.h"
#include "generations/v6/Zorv_v6.h"
#include "link/KolejkaOffline.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue.h"

namespace {

using Preset = TKontrolerZorv_v2::PresetRodzaju;

constexpr int kParProg = 730;
constexpr int kGornyProgV6 = 3;
constexpr int kParEmulacja = 900;
constexpr int kParProgEmulacji = 901;
// Upper end of 901's range when emulation is offered.
constexpr double kMaxProguEmulacji = 1.25;
constexpr int kParLambda2 = 1041;
constexpr int kParZaworLPG = 1310;
// Step given to 1041 when its reading is wanted; 0 otherwise.
constexpr double kKrokLambda2 = 0.0196;
// The model whose second probe input is not there without lambda emulation.
constexpr unsigned char kKodBezDrugiejSondy = 5;

// A bank's target trim and the acceptable range around it.
struct Bank {
    int zadany, min, max;
};
// Bank 1: target 910, range 914 to 915; bank 2: target 911, range 916 to 917.
constexpr Bank kBanki[] = {{910, 914, 915}, {911, 916, 917}};

constexpr std::array<int, 4> kProgiLED = {150, 151, 152, 153};
// clang-format off
constexpr Preset kPresetyLEDV6[] = {
    {12, {1.3, 2.1, 2.9, 3.7}},
};
// Injector type (112) -> 111, 116, 119, 226.
constexpr Preset kPresetyWtryskiwaczyV6[] = {
    {17, {0.6, 4.5, 40.0, 1.0}},  // VALTEK TYPE 30 BFC (2 Ohm)
    {18, {0.9, 4.8, 50.0, 2.0}},  // VALTEK TYPE 30 BFC (3 Ohm)
    {19, {1.0, 5.0, 40.0, 2.0}},  // QO-W01
    {20, {1.0, 5.0, 40.0, 2.0}},  // QO-W01 BFC
};
// clang-format on

constexpr int kDomyslneZera[] = {687, 900, 901, 910, 911, 914, 915, 916, 917};

// The generation-6 block of the settings file: the switch as a byte 0 or 1, then raw bytes.
struct PozycjaBloku {
    int numer;
    // True stores the parameter's bit 0 as the whole byte.
    bool bit;
};
constexpr PozycjaBloku kBlokV6[] = {
    {900, true}, {901, false}, {914, false}, {915, false}, {916, false}, {917, false}, {910, false}, {911, false},
};
// Settings files older than generation 6 end before the block.
constexpr int kPierwszaGeneracjaBloku = 6;

// Whole numbers, halves to the even neighbour.
double Zaokraglij(double v) { return std::nearbyint(v); }

}  // namespace

// Generation 5's UstawOpisyOpcjiWgWariantu reads this, so 730 is offered from 0 to 3.
TKontrolerZorv_v6::TKontrolerZorv_v6() { gornyProgAdaptacji_ = kGornyProgV6; }
TKontrolerZorv_v6::~TKontrolerZorv_v6() = default;

void TKontrolerZorv_v6::PodlaczModel(TZorv_v2* model, TAInicjalizatorWersji* initialiser) {
    TKontrolerZorv_v5::PodlaczModel(model, initialiser);
    modelV6_ = dynamic_cast<TZorv_v6*>(model);
}

bool TKontrolerZorv_v6::CzyEmulacjaSondyLambdaDostepna() { return false; }

void TKontrolerZorv_v6::Process() {
    TKontrolerZorv_v5::Process();
    if (!model_) return;
    TVirtualZorvScalarParam* prog = Skalar(kParProg);
    if (!prog) return;
    for (const Bank& b : kBanki) {
        TVirtualZorvScalarParam* zadany = Skalar(b.zadany);
        // Recomputed only when the bank's target or the shared threshold changed; a missing target
        // skips the bank.
        if (!zadany || !(zadany->IsChanged() || prog->IsChanged())) continue;
        const double t = Zaokraglij(WartoscPoDekodowaniu(b.zadany));
        // Example: target 4.5 rounds to 4 and threshold 2.5 to 2, giving range 2 to 6; the range
        // parameters are written without a null check, so they must be registered.
        const double w = Zaokraglij(WartoscPoDekodowaniu(kParProg));
        Skalar(b.min)->SetValue(t - w);
        Skalar(b.max)->SetValue(t + w);
    }

    // The object behind a number stays while the model lives: cast once.
    TVirtualZorvHardParameter* obiektLambda2 = Obiekt(kParLambda2);
    // The cast reruns only when the lookup returns a different object, including null.
    if (obiektLambda2 != lambda2Obiekt_) {
        lambda2Obiekt_ = obiektLambda2;
        lambda2_ = dynamic_cast<TVZPar_template1ByteParam*>(obiektLambda2);
    }
    TVZPar_template1ByteParam* lambda2 = lambda2_;
    TVirtualZorvHardParameter* emulacja = model_->Parametr(kParEmulacja);
    if (!lambda2 || !emulacja) return;
    // With emulation active, the step follows 900 and the LPG valve 1310 and changes only when one
    // of them changed: 0.0196 when both are 1, else 0.
    if (emulacja->IsActive()) {
        TVirtualZorvScalarParam* zawor = Skalar(kParZaworLPG);
        TVirtualZorvScalarParam* e = Skalar(kParEmulacja);
        if (e->IsChanged() || (zawor && zawor->IsChanged())) {
            const bool czyta =
                WartoscPoDekodowaniu(kParEmulacja) == 1.0 && zawor && WartoscPoDekodowaniu(kParZaworLPG) == 1.0;
            lambda2->SetStep(czyta ? kKrokLambda2 : 0.0);
        }
    } else {
        // Only on a change: a new step republishes the voltage.
        const double krok = PobierzKodModelu() == kKodBezDrugiejSondy ? 0.0 : kKrokLambda2;
        if (lambda2->GetStep() != krok) lambda2->SetStep(krok);
    }
}

void TKontrolerZorv_v6::UstawOpisyOpcjiWgWariantu() {
    TKontrolerZorv_v5::UstawOpisyOpcjiWgWariantu();
    if (!model_ || !model_->GetParamBucket()) return;
    auto* emulacja = Par<TVZPar_template1BitParam>(kParEmulacja);
    auto* prog = Par<TVZPar_template1ByteParam>(kParProgEmulacji);
    if (!emulacja || !prog) return;
    // Returns false in this class, so the else branch runs unless a subclass overrides it.
    if (CzyEmulacjaSondyLambdaDostepna()) {
        emulacja->SetForced(false);
        UstawDostepnosc(kParEmulacja, true);
        prog->SetRange(0.0, kMaxProguEmulacji);
        UstawDostepnosc(kParProgEmulacji, true);
        // With emulation the controller takes only the first probe type.
        if (TVZTransmissionCombinedPacket_v2* pakiet = model_->Pakiet(PakietV2::Pak_Sonda_LambdaRodzaj))
            pakiet->SetConfirmRequired(false);
        // Cuts probe type 120 down to a single entry, code 0 with text Par120_V1, and turns on
        // writing the default 0 when the value is unknown.
        if (auto* lambda = Par<TVZPar_template1ByteCustomStringParam>(120)) {
            lambda->SetDefaultValue(0.0);
            lambda->SetWriteDefaultOnUnknown(true);
            lambda->ClearCodes();
            lambda->ClearTexts();
            lambda->AddCode(0, 0.0);
            lambda->AddTranslatedText("Par120_V1", 0.0);
        }
    } else {
        // Held at 0: a controller without emulation must never get it switched on.
        emulacja->SetForcedValue(true, 0);
        UstawDostepnosc(kParEmulacja, false);
        // Range 0..0 leaves 901 no value but 0.
        prog->SetRange(0.0, 0.0);
        UstawDostepnosc(kParProgEmulacji, false);
    }
}

void TKontrolerZorv_v6::UstawDomyslneDlaRodzajuWtryskiwacza() {
    TKontrolerZorv_v5::UstawDomyslneDlaRodzajuWtryskiwacza();
    ZastosujPresetWtryskiwacza(kPresetyWtryskiwaczyV6);
}

void TKontrolerZorv_v6::UstawProgiLEDDlaCzujnikaPoziomu() {
    TKontrolerZorv_v5::UstawProgiLEDDlaCzujnikaPoziomu();
    if (!Skalar(160)) return;
    const int rodzaj = Calkowita(WartoscPoDekodowaniu(160));
    for (const Preset& preset : kPresetyLEDV6) {
        if (preset.rodzaj != rodzaj) continue;
        for (size_t i = 0; i < kProgiLED.size(); ++i)
            if (TVirtualZorvScalarParam* p = Skalar(kProgiLED[i])) p->SetValue(preset.wartosci[i]);
    }
}

void TKontrolerZorv_v6::UstawUstawieniaDomyslne() {
    TKontrolerZorv_v5::UstawUstawieniaDomyslne();
    if (!model_) return;
    KolejkaOffline offline(model_->GetQueue());
    // Zeroes nine parameters, 687 among them though it is not in the file block; missing ones are
    // skipped.
    for (int numer : kDomyslneZera)
        if (TVirtualZorvScalarParam* p = Skalar(numer)) p->SetValue(0.0);
}

void TKontrolerZorv_v6::ZapiszParametry(TSerializacjaDanych* out) {
    TKontrolerZorv_v5::ZapiszParametry(out);
    // Eight bytes in kBlokV6 order, ranges 914 to 917 before targets 910 and 911; loading reads
    // the same order.
    for (const PozycjaBloku& r : kBlokV6) {
        TVirtualZorvHardParameter* p = model_->Parametr(r.numer);
        out->WriteByte(r.bit ? p->GetBit(0) : p->GetByte(0));
    }
}

void TKontrolerZorv_v6::WczytajParametry(TSerializacjaDanych* in, int generation, TInfoOFirmware* identification) {
    TKontrolerZorv_v5::WczytajParametry(in, generation, identification);
    if (generation < kPierwszaGeneracjaBloku) return;
    TWczytaneZPliku wczytane(model_->IsConnected());
    for (const PozycjaBloku& r : kBlokV6) {
        const unsigned char bajt = in->ReadByte();
        TVirtualZorvScalarParam* p = Skalar(r.numer);
        if (r.bit) {
            // Only the lowest bit of the byte is kept, and the switch is not added to the range
            // hold.
            p->SetBit(0, bajt & 1);
        } else {
            wczytane.Dodaj(p);
            p->SetByte(0, bajt);
        }
        // Each parameter is decoded straight after its raw data is set.
        p->Decode();
    }
    wczytane.TrzymajWZakresie();
}
