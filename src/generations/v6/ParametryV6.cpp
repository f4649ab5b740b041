/*
 * Generation 6's parameter rows, value texts, its additions to the inherited injector-type
 * parameter 112, and one constructor entry, all as constexpr tables handed out as spans.
 * Generation6 gives the rows and texts to the generation-2 registration. KodyDoDziedziczonych and
 * TekstyDoDziedziczonych extend parameter 112, which an earlier generation registers, so they are
 * applied only after registration. KonstruktoryV6 gives the factory for the one class that
 * generation 2 lacks.
 */
#include "generations/v6/ParametryV6.h"

#include <memory>

#include "generations/v4/ParametryV4.h"
#include "generations/v6/PakietyV6.h"
#include "generations/v6/VZPar_ProgEmulacjiSondyLambda.h"

namespace ParametryV6 {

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
using C6 = ParamClass;
using enum PakietV6;

// The scale of the OBD trims: raw 128 reads exactly 0.
constexpr ParametryV2::Conversion kTrymZadany{.min = -25, .max = 25, .step = 0.7812, .offset = -99.9936};
// Computed by the logic, never on the wire: raw - 128.
constexpr ParametryV2::Conversion kZakres{.min = -30, .max = 30, .step = 1, .offset = -128};

// clang-format off
constexpr Row kRows[] = {
    {687, "Par_OBD_BrakInfoOPetli", C2::TVZPar_template1BitParam, Bits(1), {}, NoPacket},
    {900, "Par_Sonda_EmulacjaLambdaWlaczona", C2::TVZPar_template1BitStringParam, Bits(1), {}, {Pak_Sonda_EmulacjaLambda, 88}},
    {901, "Par_Sonda_ProgEmulacjiSondyLambda", C6::TVZPar_ProgEmulacjiSondyLambda, Bytes(1), {.min = 0, .max = 1.25, .step = 0.0048828125}, {Pak_Sonda_EmulacjaLambda, 88}},
    {910, "Par_OBD_ZadanaKorekcjaWypadkowa_Bank1", C4::TVZPar_template1ByteWithOffsetParam, Bytes(1), kTrymZadany, {Pak_OBD_ZadanaKorekcjaWypadkowa, 89}},
    {911, "Par_OBD_ZadanaKorekcjaWypadkowa_Bank2", C4::TVZPar_template1ByteWithOffsetParam, Bytes(1), kTrymZadany, {Pak_OBD_ZadanaKorekcjaWypadkowa, 89}},
    {914, "Par_OBD_AkceptowalnyZakres_Min_Bank1", C4::TVZPar_template1ByteWithOffsetParam, Bytes(1), kZakres, NoPacket},
    {915, "Par_OBD_AkceptowalnyZakres_Max_Bank1", C4::TVZPar_template1ByteWithOffsetParam, Bytes(1), kZakres, NoPacket},
    {916, "Par_OBD_AkceptowalnyZakres_Min_Bank2", C4::TVZPar_template1ByteWithOffsetParam, Bytes(1), kZakres, NoPacket},
    {917, "Par_OBD_AkceptowalnyZakres_Max_Bank2", C4::TVZPar_template1ByteWithOffsetParam, Bytes(1), kZakres, NoPacket},
};

// The two states of switch 900 are TextKind::Key entries, unlike the Literal injector names below.
constexpr ValueText kTexts[] = {
    {900, 0.0, TextKind::Key, "ParCustom2_No"},
    {900, 1.0, TextKind::Key, "ParCustom3_Yes"},
};

// Parameter 112 gains codes 17 to 20, one for each of the four values named in
// kTekstyDziedziczonych.
constexpr CodeRange kKodyDziedziczonych[] = {
    {112, 17, 20, 17.0, 20.0},
};
// Value 17.0 to 20.0 here must match the code range above one for one; a code without a text row
// would have no name.
constexpr ValueText kTekstyDziedziczonych[] = {
    {112, 17.0, TextKind::Literal, "VALTEK TYPE 30 BFC (2 Ohm)"},
    {112, 18.0, TextKind::Literal, "VALTEK TYPE 30 BFC (3 Ohm)"},
    {112, 19.0, TextKind::Literal, "QO-W01"},
    {112, 20.0, TextKind::Literal, "QO-W01 BFC"},
};
// clang-format on

}  // namespace

// Only rows and value texts; the other two members stay empty for this generation.
ParametryV2::Tables Generation6() { return {kRows, {}, kTexts, {}}; }
// Kept out of Generation6 because 112 is not one of its rows; Zorv_v6 appends these with
// DopiszKodyITeksty after Zarejestruj.
std::span<const CodeRange> KodyDoDziedziczonych() { return kKodyDziedziczonych; }
std::span<const ValueText> TekstyDoDziedziczonych() { return kTekstyDziedziczonych; }

}  // namespace ParametryV6

namespace {

using Object = std::shared_ptr<TVirtualZorvInternalParam>;
using A = ArgumentyKonstruktora;
using ParametryV2::Row;

// clang-format off
constexpr KonstruktorParametru kKonstruktory[] = {
    {ParametryV6::ParamClass::TVZPar_ProgEmulacjiSondyLambda, [](const Row& r, const A& a) -> Object { return std::make_shared<TVZPar_ProgEmulacjiSondyLambda>(a.pakiet, r.conv.min, r.conv.max, r.conv.step); }},
};
// clang-format on

}  // namespace

std::span<const KonstruktorParametru> KonstruktoryV6() { return kKonstruktory; }
