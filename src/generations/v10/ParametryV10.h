#pragma once
// What generation 10 adds to the option lists: gas-level sensor types 14 to 18 (160, CNG
// pressure sensors) and injector types 35 to 42 (112), each a code with its literal text.
// The settings image of generation 10 is generation 8's with one reserved byte more.

#include <span>

#include "generations/v2/ParametryV2.h"

namespace ParametryV10 {

std::span<const ParametryV2::CodeRange> KodyDoDziedziczonych();
std::span<const ParametryV2::ValueText> TekstyDoDziedziczonych();

// The gas-level sensor that only some controllers support: raw code, value and text.
inline constexpr unsigned char kKodRochester = 122;
inline constexpr double kRodzajRochester = 18.0;
inline constexpr const char* kTekstRochester = "ROCHESTER";

}  // namespace ParametryV10

inline constexpr int RozmiarUstawienV10 = 1229;        // generation 8's 1228 and a reserved 0
inline constexpr int RozmiarObrazuPamieciV10 = 1568;   // information area 339 + settings 1229
