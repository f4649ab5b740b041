/*
 * Extends generation 2 without replacing it: registration appends two injector-type codes of
 * parameter 112 with their texts, and set-up supplies this generation's logic and brand policy.
 */
#include "generations/v3/Zorv_v3.h"

#include <utility>

#include "core/VirtualZorvScalarParam.h"
#include "generations/v3/KontrolerMarkiZorv_v3.h"
#include "generations/v3/KontrolerZorv_v3.h"

namespace {

using ParametryV2::TextKind;

// Two injector types of this generation (112), with their names as the injectors' maker gives them.
constexpr ParametryV2::CodeRange kKody[] = {
    {112, 12, 13, 12.0, 13.0},
};
// Texts for values 12 and 13, the range kKody declares.
constexpr ParametryV2::ValueText kTeksty[] = {
    {112, 12.0, TextKind::Literal, "RAIL HORIZON 2 Ohm"},
    {112, 13.0, TextKind::Literal, "RAIL HORIZON 2.8 Ohm"},
};

}  // namespace

TZorv_v3::TZorv_v3(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile)
    : TZorv_v2(std::move(port), std::move(languageFile)) {}

TZorv_v3::~TZorv_v3() = default;

void TZorv_v3::RegisterParameters() {
    // Must come first: until it runs, Skalar(1) is null.
    TZorv_v2::RegisterParameters();
    Skalar(kParWersjaModelu)->SetValue(3.0);
    Parametry.DopiszKodyITeksty(kKody, kTeksty);
}

void TZorv_v3::Initialize(TAInicjalizatorWersji* initialiser) {
    // Each is made only when a later generation set none; generation 2's Initialize then attaches
    // whichever exists.
    if (!Kontroler) Kontroler = std::make_unique<TKontrolerZorv_v3>();
    if (!KontrolerMarki) KontrolerMarki = std::make_unique<TKontrolerMarkiZorv_v3>();
    TZorv_v2::Initialize(initialiser);
}
