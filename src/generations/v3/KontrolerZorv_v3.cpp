#include "generations/v3/KontrolerZorv_v3.h"

namespace {

// Injector type (112) -> 111, 116, 119, 226, as generation 2's presets.
// clang-format off
constexpr TKontrolerZorv_v2::PresetRodzaju kPresetyWtryskiwaczyV3[] = {
    {12, {0.6, 2.5, 40.0, 2.0}},
    {13, {0.6, 3.0, 50.0, 2.0}},
};
// clang-format on

}  // namespace

TKontrolerZorv_v3::TKontrolerZorv_v3() = default;
TKontrolerZorv_v3::~TKontrolerZorv_v3() = default;

void TKontrolerZorv_v3::UstawDomyslneDlaRodzajuWtryskiwacza() {
    TKontrolerZorv_v2::UstawDomyslneDlaRodzajuWtryskiwacza();
    ZastosujPresetWtryskiwacza(kPresetyWtryskiwaczyV3);
}
