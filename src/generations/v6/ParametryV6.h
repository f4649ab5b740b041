#pragma once
// The generation-6 parameter table as data, in the row types of generation 2: the OBD
// no-loop-information flag (687), lambda emulation (900, 901), the OBD target trims (910,
// 911) and the acceptable trim ranges the logic derives from them (914 to 917); the class of
// 901, which generation 2 has not; and four injector types added to 112.

#include <cstdint>
#include <span>

#include "generations/v2/ParametryV2.h"
#include "generations/v2/RejestracjaParametrowV2.h"
#include "model/IdTabeli.h"

namespace ParametryV6 {

enum class ParamClass : std::uint8_t {
    TVZPar_ProgEmulacjiSondyLambda,
};

}  // namespace ParametryV6

template <>
struct EnumTabeli<ParametryV6::ParamClass> : EnumGeneracji<IdKlasyParametru, 6> {};

namespace ParametryV6 {

ParametryV2::Tables Generation6();
std::span<const ParametryV2::CodeRange> KodyDoDziedziczonych();
std::span<const ParametryV2::ValueText> TekstyDoDziedziczonych();

}  // namespace ParametryV6

std::span<const KonstruktorParametru> KonstruktoryV6();
