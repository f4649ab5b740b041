#pragma once
// The generation-9 parameter table as data: the new-characteristic flags of injector types 40
// to 63 and the highest injector-type code the firmware supports; and what the injector-type
// list (112) gains.

#include <span>

#include "generations/v2/ParametryV2.h"

namespace ParametryV9 {

ParametryV2::Tables Generation9();
// What 112 shows for a raw code its list does not hold: no type.
inline constexpr double kBrakRodzajuWtr = -1.0;
// The type a settings file's unknown injector code becomes.
inline constexpr double kRodzajZastepczyWtr = 27.0;
std::span<const ParametryV2::CodeRange> KodyDoDziedziczonych();
std::span<const ParametryV2::ValueText> TekstyDoDziedziczonych();

}  // namespace ParametryV9
