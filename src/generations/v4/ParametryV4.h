#pragma once
// The generation-4 parameter table as data, in the row types of generation 2: the 50 numbers
// generation 4 registers, its two classes that generation 2 has not, and its additions to the
// value lists of parameters 160 and 112.

#include <cstdint>
#include <span>

#include "generations/v2/ParametryV2.h"
#include "generations/v2/RejestracjaParametrowV2.h"
#include "model/IdTabeli.h"

namespace ParametryV4 {

enum class ParamClass : std::uint8_t {
    TVZPar_template1ByteWithOffsetParam,
    TVZPar_templateMultiBitValueParam,
};

}  // namespace ParametryV4

template <>
struct EnumTabeli<ParametryV4::ParamClass> : EnumGeneracji<IdKlasyParametru, 4> {};

namespace ParametryV4 {

// The 50 rows (ascending numbers) and the code ranges and value texts of the new numbers.
ParametryV2::Tables Generation4();
// What generation 4 adds to the lists of generation-2 parameters: the gas-level sensors
// (160) and one injector type (112).
std::span<const ParametryV2::CodeRange> KodyDoDziedziczonych();
std::span<const ParametryV2::ValueText> TekstyDoDziedziczonych();

}  // namespace ParametryV4

// Constructors of the two generation-4 classes.
std::span<const KonstruktorParametru> KonstruktoryV4();
