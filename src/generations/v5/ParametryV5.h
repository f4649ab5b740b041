#pragma once
// The generation-5 parameter table as data, in the row types of generation 2: the OBD
// open-loop flag (686), the adaptation switch-on threshold (730) and its stand-in (731), and
// the additions to the lists of the injector type (112), the level-sensor type (160) and the
// reducer temperature sensor (161).

#include <span>

#include "generations/v2/ParametryV2.h"

namespace ParametryV5 {

ParametryV2::Tables Generation5();
std::span<const ParametryV2::CodeRange> KodyDoDziedziczonych();
std::span<const ParametryV2::ValueText> TekstyDoDziedziczonych();

}  // namespace ParametryV5
