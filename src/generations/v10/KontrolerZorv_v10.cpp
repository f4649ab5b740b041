/*
 * Extends generation 9's controller logic with generation 10's tables: injector presets, LED
 * thresholds by gas-level sensor type, the emergency-start text by controller type, and whether
 * the ROCHESTER sensor value is offered. Each override first runs generation 9's version and then
 * applies its own rows, so where both set a parameter, generation 10's value wins. PodlaczModel
 * keeps a generation-10 view of the model; the option texts and firmware versions read nothing
 * while that view is null.
 */
#include "generations/v10/KontrolerZorv_v10.h"

#include <algorithm>
#include <iterator>

#include "core/VZPar_templateStringParams.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v10/ParametryV10.h"
#include "generations/v10/Zorv_v10.h"

namespace {

using Preset = TKontrolerZorv_v2::PresetRodzaju;

constexpr int kParMajor = 41;
constexpr int kParMinor = 42;
constexpr int kParTypSterownika = 46;
constexpr int kParWersjaPlytki = 47;
constexpr int kParRodzajCzujnikaPoziomu = 160;
constexpr int kParAwaryjnyStart = 1512;
// Preset values go to these in order: wartosci[0] to 150, through wartosci[3] to 153.
constexpr int kProgiLED[] = {150, 151, 152, 153};

// Injector type (112) -> 111, 116, 119, 226. Type 12 replaces the earlier generations' preset.
// clang-format off
constexpr Preset kPresetyWtryskiwaczyV10[] = {
    {12, {0.0, 2.8, 40.0, 1.0}},
    {35, {0.0, 4.0, 50.0, 2.0}},  // AEBINJ RP4SC
    {36, {0.0, 4.5, 40.0, 2.0}},  // Marvetic F-3.6 (2 Ohm)
    {37, {0.0, 4.5, 40.0, 2.0}},  // VALTEK TYPE 30 (2 Ohm, plastic rail)
    {38, {0.2, 4.8, 40.0, 2.0}},  // Tomasetto IT01
    {39, {0.5, 3.5, 50.0, 1.0}},  // QO-W02
    {40, {0.2, 3.5, 50.0, 1.0}},  // QO-W02 BFC
    {41, {0.0, 4.8, 35.0, 2.0}},  // Marvetic F-25
    {42, {0.0, 4.5, 30.0, 2.0}},  // IG5 RAIL (2 Ohm)
    {43, {0.5, 3.5, 40.0, 2.0}},  // a later firmware's type, not in this list
};
// Gas-level sensor type (160) -> LED thresholds 150 to 153, in volts.
constexpr Preset kPresetyLEDV10[] = {
    {14, {2.78, 2.08, 0.72, 0.2}},  // AXIS CNG
    {15, {1.7, 2.0, 2.4, 2.7}},     // ESIgas CNG, rising
    {16, {3.0, 1.5, 0.75, 0.5}},    // QO-5V CNG
    {17, {3.0, 1.5, 0.75, 0.45}},   // QO-12V CNG
    {18, {2.4, 1.8, 1.2, 0.6}},     // ROCHESTER
};
// clang-format on

// Model codes whose controllers support the "ROCHESTER" sensor whatever their board.
constexpr int kKodyZRochesterem[] = {1, 2, 3, 4, 6, 7, 8};
// A controller type (46) equal to this picks the second emergency-start text; any other type, 0
// included, picks the first.
constexpr int kTypZDrugimTekstem = 1;

}  // namespace

TKontrolerZorv_v10::TKontrolerZorv_v10() = default;
TKontrolerZorv_v10::~TKontrolerZorv_v10() = default;

void TKontrolerZorv_v10::PodlaczModel(TZorv_v2* model, TAInicjalizatorWersji* initialiser) {
    TKontrolerZorv_v9::PodlaczModel(model, initialiser);
    // Null when the model is not generation 10.
    modelV10_ = dynamic_cast<TZorv_v10*>(model);
}

void TKontrolerZorv_v10::UstawDomyslneDlaRodzajuWtryskiwacza() {
    TKontrolerZorv_v9::UstawDomyslneDlaRodzajuWtryskiwacza();
    ZastosujPresetWtryskiwacza(kPresetyWtryskiwaczyV10);
}

void TKontrolerZorv_v10::UstawProgiLEDDlaCzujnikaPoziomu() {
    TKontrolerZorv_v9::UstawProgiLEDDlaCzujnikaPoziomu();
    // Without the sensor-type parameter nothing changes. An unlisted type also leaves the
    // thresholds as generation 9 set them.
    if (!Skalar(kParRodzajCzujnikaPoziomu)) return;
    // Compared as an int, so a decoded 16.0 selects the row {3.0, 1.5, 0.75, 0.5}.
    const int rodzaj = Calkowita(WartoscPoDekodowaniu(kParRodzajCzujnikaPoziomu));
    for (const Preset& preset : kPresetyLEDV10) {
        if (preset.rodzaj != rodzaj) continue;
        for (size_t i = 0; i < std::size(kProgiLED); ++i)
            if (TVirtualZorvScalarParam* p = Skalar(kProgiLED[i])) p->SetValue(preset.wartosci[i]);
    }
}

void TKontrolerZorv_v10::UstawOpisyOpcjiWgWariantu() {
    TKontrolerZorv_v9::UstawOpisyOpcjiWgWariantu();
    if (!modelV10_ || !modelV10_->GetParamBucket()) return;

    const int typ = Calkowita(WartoscPoDekodowaniu(kParTypSterownika));
    if (auto* awaryjny = Par<TVirtualZorvParamWithString>(kParAwaryjnyStart)) {
        awaryjny->ClearTexts();
        awaryjny->AddTranslatedText(typ == kTypZDrugimTekstem ? "Par1512_V2" : "Par1512_V1", 1.0);
    }

    auto* czujnik = Par<TVZPar_templateMultiBitStringParam>(kParRodzajCzujnikaPoziomu);
    if (!czujnik) return;
    const int kod = PobierzKodModelu();
    const bool zawsze = std::find(std::begin(kKodyZRochesterem), std::end(kKodyZRochesterem), kod) != std::end(kKodyZRochesterem);
    // Listed codes always get the sensor; other codes get it only with a nonzero board version.
    // For example, code 5 on board 0 has value 18 removed.
    if (zawsze || WartoscPoDekodowaniu(kParWersjaPlytki) != 0.0) {
        // Both the raw-code mapping (122 to 18) and the literal text are added, so the list can
        // decode the value and show it.
        czujnik->AddCode(ParametryV10::kKodRochester, ParametryV10::kRodzajRochester);
        czujnik->AddLiteralText(ParametryV10::kTekstRochester, ParametryV10::kRodzajRochester);
    } else {
        // Value 18 is removed from both bases' lists, the code list and the text list.
        czujnik->TVZPar_templateMultiBitParam::RemoveValue(ParametryV10::kRodzajRochester);
        czujnik->TVirtualZorvParamWithString::RemoveValue(ParametryV10::kRodzajRochester);
    }
}

int TKontrolerZorv_v10::PobierzWersjeMajorFirmware() {
    if (!modelV10_) return 0;
    // Read from the decoded value of 41 and converted to an int.
    return Calkowita(WartoscPoDekodowaniu(kParMajor));
}

int TKontrolerZorv_v10::PobierzWersjeMinorFirmware() {
    if (!modelV10_) return 0;
    return Calkowita(WartoscPoDekodowaniu(kParMinor));
}
