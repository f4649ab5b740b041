#include "generations/v10/ParametryV10.h"

namespace ParametryV10 {

namespace {

using ParametryV2::CodeRange;
using ParametryV2::TextKind;
using ParametryV2::ValueText;

// Sorted by parameter number; within a number in the order the list shows them.
// clang-format off
constexpr CodeRange kKody[] = {
    {112, 35, 42, 35.0, 42.0},
    {160, 91, 91, 14.0, 14.0},
    {160, 97, 97, 15.0, 15.0},
    {160, 107, 107, 16.0, 16.0},
    {160, 115, 115, 17.0, 17.0},
    {160, kKodRochester, kKodRochester, kRodzajRochester, kRodzajRochester},
};
constexpr ValueText kTeksty[] = {
    {112, 35.0, TextKind::Literal, "AEBINJ RP4SC"},
    // The controller's own label: its trailing blanks are part of it.
    {112, 36.0, TextKind::Literal, "Marvetic F-3.6 (2 Ohm)            "},
    {112, 37.0, TextKind::Literal, "VALTEK TYPE 30 (2 Ohm, plastic rail)"},
    {112, 38.0, TextKind::Literal, "Tomasetto IT01"},
    {112, 39.0, TextKind::Literal, "QO-W02"},
    {112, 40.0, TextKind::Literal, "QO-W02 BFC"},
    {112, 41.0, TextKind::Literal, "Marvetic F-25"},
    {112, 42.0, TextKind::Literal, "IG5 RAIL (2 Ohm)"},
    {160, 14.0, TextKind::Literal, "AXIS CNG"},
    {160, 15.0, TextKind::Literal, "ESIgas CNG"},
    {160, 16.0, TextKind::Literal, "QO-5V CNG"},
    {160, 17.0, TextKind::Literal, "QO-12V CNG"},
    {160, kRodzajRochester, TextKind::Literal, kTekstRochester},
};
// clang-format on

}  // namespace

std::span<const CodeRange> KodyDoDziedziczonych() { return kKody; }
std::span<const ValueText> TekstyDoDziedziczonych() { return kTeksty; }

}  // namespace ParametryV10
