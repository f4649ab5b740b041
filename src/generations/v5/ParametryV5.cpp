#include "generations/v5/ParametryV5.h"

#include "generations/v4/ParametryV4.h"
#include "generations/v5/PakietyV5.h"

namespace ParametryV5 {

namespace {

using ParametryV2::Bits;
using ParametryV2::Bytes;
using ParametryV2::CodeRange;
using ParametryV2::NoPacket;
using ParametryV2::Row;
using ParametryV2::TextKind;
using ParametryV2::ValueText;
using C2 = ParametryV2::ParamClass;
using C4 = ParametryV4::ParamClass;
using enum PakietV5;

// clang-format off
constexpr Row kRows[] = {
    {686, "Par_OBD_PetlaOtwarta", C2::TVZPar_template1BitParam, Bits(1), {}, NoPacket},
    // The logic sets the upper limit at every identification change.
    {730, "Par_Sterownik_ProgWlaczeniaAdaptacji", C4::TVZPar_template1ByteWithOffsetParam, Bytes(1), {.min = 0, .max = 15, .step = 0.7812, .offset = 0}, {Pak_Sterownik_ProgWlaczeniaAdaptacji, 85}},
    // Stands for 730 where the firmware keeps the threshold to itself; never on the wire.
    {731, "Par_Sterownik_ProgWlaczeniaAdaptacji_Disabled", C4::TVZPar_template1ByteWithOffsetParam, Bytes(1), {.min = 0, .max = 0, .step = 0, .offset = 0}, {Pak_Sterownik_ProgWlaczeniaAdaptacji, 85}},
};

// By number: the lists are looked up by ranges of equal numbers.
constexpr CodeRange kKodyDziedziczonych[] = {
    {112, 15, 15, 15.0, 15.0},
    {112, 16, 16, 16.0, 16.0},
    {160, 59, 59, 10.0, 10.0},
    {160, 67, 67, 11.0, 11.0},
    {161, 8, 8, 8.0, 8.0},
};
constexpr ValueText kTekstyDziedziczonych[] = {
    {112, 15.0, TextKind::Literal, "VALTEK TYPE 34"},
    {112, 16.0, TextKind::Literal, "AEB INJR4 I-PLUS"},
    {160, 10.0, TextKind::Literal, "TAA MSG352370 CNG"},
    {160, 11.0, TextKind::Literal, "AEB 806 CNG"},
    {161, 8.0, TextKind::Literal, "QO TYP R01"},
};
// clang-format on

}  // namespace

ParametryV2::Tables Generation5() { return {kRows, {}, {}, {}}; }
std::span<const CodeRange> KodyDoDziedziczonych() { return kKodyDziedziczonych; }
std::span<const ValueText> TekstyDoDziedziczonych() { return kTekstyDziedziczonych; }

}  // namespace ParametryV5
