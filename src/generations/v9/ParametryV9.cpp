/*
 * Compile-time tables the model registers for generation 9. They add four parameters with no
 * packet of their own: three bit-flag bytes and the one-byte limit 2301, ranging from 0 to 255.
 * They also add codes 31 to 34, with literal texts, to the inherited injector-type parameter 112.
 * Generation9 fills only the rows; its other three tables are empty.
 */
#include "generations/v9/ParametryV9.h"

namespace ParametryV9 {

namespace {

using ParametryV2::Bits;
using ParametryV2::Bytes;
using ParametryV2::CodeRange;
using ParametryV2::NoPacket;
using ParametryV2::Row;
using ParametryV2::TextKind;
using ParametryV2::ValueText;
using C2 = ParametryV2::ParamClass;

constexpr auto Flagi = C2::TVZPar_templateMultiBitParam;

// clang-format off
constexpr Row kRows[] = {
    {2106, "Par_Wtrysk_DostepneCharakterystykiWtr_40_47", Flagi, Bits(8), {}, NoPacket},
    {2107, "Par_Wtrysk_DostepneCharakterystykiWtr_48_55", Flagi, Bits(8), {}, NoPacket},
    {2108, "Par_Wtrysk_DostepneCharakterystykiWtr_56_63", Flagi, Bits(8), {}, NoPacket},
    {2301, "Par_Wtrysk_MaxIndeksWtr", C2::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 255, .step = 1}, NoPacket},
};

// Codes 31 to 34 map one to one onto the values 31.0 to 34.0.
constexpr CodeRange kKodyDziedziczonych[] = {
    {112, 31, 34, 31.0, 34.0},
};
constexpr ValueText kTekstyDziedziczonych[] = {
    {112, 31.0, TextKind::Literal, "MED GREEN"},
    {112, 32.0, TextKind::Literal, "LOVATO KP"},
    {112, 33.0, TextKind::Literal, "DYMCO"},
    {112, 34.0, TextKind::Literal, "Marvetic F-1.8"},
};
// clang-format on

}  // namespace

ParametryV2::Tables Generation9() { return {kRows, {}, {}, {}}; }
std::span<const CodeRange> KodyDoDziedziczonych() { return kKodyDziedziczonych; }
std::span<const ValueText> TekstyDoDziedziczonych() { return kTekstyDziedziczonych; }

}  // namespace ParametryV9
