/*
 * Generation 4's parameter set as constant tables in generation 2's row types. Each row gives a
 * parameter number and its class from generation 2 (C2) or generation 4 (C4). It also gives the
 * image in bits or bytes, a conversion from raw image to value, and the packet that carries it, or
 * NoPacket. Code ranges and value texts attach readings to some raw codes: one pair of tables
 * serves the new numbers, another serves parameters 160 and 112, which generation 2 registers.
 * Rows 2011 to 2018 share one packet entry, since they are eight bits of one settings byte. Every
 * table is a constexpr array handed out as a span, so the spans stay valid for the whole run.
 */
#include "generations/v4/ParametryV4.h"

#include <memory>

#include "core/VZPar_template1ByteParam.h"
#include "core/VZPar_templateMultiBitValueParam.h"
#include "generations/v4/PakietyV4.h"

namespace ParametryV4 {

namespace {

using ParametryV2::Bits;
using ParametryV2::Bytes;
using ParametryV2::CodeRange;
using ParametryV2::NoPacket;
using ParametryV2::Row;
using ParametryV2::TextKind;
using ParametryV2::ValueText;
using C2 = ParametryV2::ParamClass;
using C4 = ParamClass;
using U = ParametryV2::Units;
using enum PakietV4;

// A fuel trim: raw 128 reads exactly 0 (step and offset are not 0.78125 and -100).
constexpr ParametryV2::Conversion kTrym{.min = -100, .max = 100, .step = 0.7812, .offset = -99.9936};
// A lean-out percentage: value = 100 - 0.7812 x raw.
constexpr ParametryV2::Conversion kZubozenie{.min = 0, .max = 100, .step = -0.7812, .offset = 100};
// Raw byte read as itself, 0 to 255. Used for the engine load, the map's pressure-axis bytes and
// the adapter's three version bytes.
constexpr ParametryV2::Conversion kBajt{.min = 0, .max = 255, .step = 1};
// Engine-speed axis of the OBD correction map in steps of 100: raw 15 reads 1500, and the range's
// 6000 is raw 60.
constexpr ParametryV2::Conversion kObrotyMapy{.min = 0, .max = 6000, .step = 100};
// Same numbers as kTrym, for the map cells, but given as .factor, as every multi-byte row here
// (705, 706, 750, 751) gives its scale. Row 706's factor 1/13 turns raw 156 into its maximum 12.
constexpr ParametryV2::Conversion kMapaKorekcji{.min = -100, .max = 100, .factor = 0.7812, .offset = -99.9936};

// clang-format off
constexpr Row kRows[] = {
    {650, "Par_OBD_NTC_MILStatus", C2::TVZPar_template1BitParam, Bits(1), {}, NoPacket},
    {651, "Par_OBD_NTC_IloscBledow", C4::TVZPar_templateMultiBitValueParam, Bits(7), {.min = 0, .max = 128, .step = 1, .offset = 0}, NoPacket},
    {653, "Par_OBD_SFTB1", C4::TVZPar_template1ByteWithOffsetParam, Bytes(1), kTrym, NoPacket},
    {654, "Par_OBD_LFTB1", C4::TVZPar_template1ByteWithOffsetParam, Bytes(1), kTrym, NoPacket},
    {655, "Par_OBD_Obroty", C2::TVZPar_template2ByteParam, Bytes(2), {.min = 0, .max = 20000, .step = 0.25}, NoPacket},
    {660, "Par_OBD_SFTB2", C4::TVZPar_template1ByteWithOffsetParam, Bytes(1), kTrym, NoPacket},
    {661, "Par_OBD_LFTB2", C4::TVZPar_template1ByteWithOffsetParam, Bytes(1), kTrym, NoPacket},
    {665, "Par_OBD_KorekcjaWypadkowaB1", C4::TVZPar_template1ByteWithOffsetParam, Bytes(1), kTrym, NoPacket},
    {666, "Par_OBD_KorekcjaWypadkowaB2", C4::TVZPar_template1ByteWithOffsetParam, Bytes(1), kTrym, NoPacket},
    {680, "Par_OBD_Aktywne", C2::TVZPar_template1BitParam, Bits(1), {}, NoPacket},
    {681, "Par_OBD_NowaRamka", C2::TVZPar_template1BitParam, Bits(1), {}, NoPacket},
    {682, "Par_OBD_BrakMozliwosciPolaczenia", C2::TVZPar_template1BitParam, Bits(1), {}, NoPacket},
    {683, "Par_OBD_wTrakcieLaczenia", C2::TVZPar_template1BitParam, Bits(1), {}, NoPacket},
    {684, "Par_OBD_WymaganaAktualizacjaFirmwareAdaptera", C2::TVZPar_template1BitParam, Bits(1), {}, NoPacket},
    {700, "Par_ProgObcinaniaDotryskow", C2::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 5.0, .step = 0.1}, {Pak_ProgObcinaniaDotryskow, 70}},
    {701, "Par_ZubozeniePoRozruchu", C4::TVZPar_template1ByteWithOffsetParam, Bytes(1), kZubozenie, {Pak_ZubozeniePoRozruchu, 71}},
    {702, "Par_ZubozeniePrzyPolsekwencji", C4::TVZPar_template1ByteWithOffsetParam, Bytes(1), {.min = 0, .max = 50, .step = -0.7812, .offset = 100}, {Pak_ZubozeniePrzyPolsekwencji, 74}},
    {705, "Par_TabAdrMapyKorekcjiWtr", C2::TVZPar_templateMultiByteWithOffsetParam, Bytes(256), {.min = 0, .max = 25, .factor = 1, .offset = 0}, {Pak_TabAdrMapyKorekcjiWtr, 72}},
    {706, "Par_TabAdrMapyKorekcjiObr", C2::TVZPar_templateMultiByteWithOffsetParam, Bytes(61), {.min = 0, .max = 12, .factor = 1.0 / 13.0, .offset = 0}, {Pak_TabAdrMapyKorekcjiObr, 75}},
    {710, "Par_MaxObciazenieNaGazie", C4::TVZPar_template1ByteWithOffsetParam, Bytes(1), {.min = 0, .max = 100, .step = 1, .offset = 0}, {Pak_MaxObciazenieNaGazie, 73}},
    {715, "Par_StanFiltruObrotow_Wlaczony", C2::TVZPar_template1BitStringParam, Bits(1), {}, {Pak_StanFiltruObrotow_Wlaczony, 76}},
    {719, "Par_Silnik_WskaznikObciazeniaSilnika", C2::TVZPar_template1ByteParam, Bytes(1), kBajt, NoPacket},
    {720, "Par_Sterownik_StanAdaptacji_Wlaczony", C2::TVZPar_template1BitStringParam, Bits(1), {}, {Pak_Sterownik_StanAdaptacji_Wlaczony, 77}},
    {721, "Par_CzasTrwaniaZubozeniaOdNaglegoSpadkuMocy", C2::TVZPar_template2ByteParam, Bytes(2), {.min = 0, .max = 650000, .step = 10}, {Pak_CzasTrwaniaZubozeniaOdNaglegoSpadkuMocy, 83}},
    {723, "Par_ZubozenieOdNaglegoSpadkuMocy", C4::TVZPar_template1ByteWithOffsetParam, Bytes(1), kZubozenie, {Pak_ZubozenieOdNaglegoSpadkuMocy, 78}},
    {725, "Par_MapaKorekcjaOdTempRedWlaczona", C2::TVZPar_template1BitStringParam, Bits(1), {}, {Pak_MapaKorekcjaOdTempRedWlaczona, 80}},
    {740, "Par_MapaKorekcjiOBD_MinObroty", C2::TVZPar_template1ByteParam, Bytes(1), kObrotyMapy, NoPacket},
    {741, "Par_MapaKorekcjiOBD_MaxObroty", C2::TVZPar_template1ByteParam, Bytes(1), kObrotyMapy, NoPacket},
    {742, "Par_MapaKorekcjiOBD_KrokObrotow", C2::TVZPar_template1ByteParam, Bytes(1), kObrotyMapy, NoPacket},
    {745, "Par_MapaKorekcjiOBD_MinCisnienie", C2::TVZPar_template1ByteParam, Bytes(1), kBajt, NoPacket, {.units = U::Pressure}},
    {746, "Par_MapaKorekcjiOBD_MaxCisnienie", C2::TVZPar_template1ByteParam, Bytes(1), kBajt, NoPacket, {.units = U::Pressure}},
    {747, "Par_MapaKorekcjiOBD_KrokCisnienia", C2::TVZPar_template1ByteParam, Bytes(1), kBajt, NoPacket, {.units = U::Pressure}},
    {750, "Par_MapaKorekcjiOBD_Bank1", C2::TVZPar_templateMultiByteWithOffsetParam, Bytes(240), kMapaKorekcji, NoPacket},
    {751, "Par_MapaKorekcjiOBD_Bank2", C2::TVZPar_templateMultiByteWithOffsetParam, Bytes(240), kMapaKorekcji, NoPacket},
    {800, "Par_Sterownik_SFTB1", C4::TVZPar_template1ByteWithOffsetParam, Bytes(1), kTrym, NoPacket},
    {801, "Par_Sterownik_LFTB1", C4::TVZPar_template1ByteWithOffsetParam, Bytes(1), kTrym, NoPacket},
    {803, "Par_Sterownik_SFTB2", C4::TVZPar_template1ByteWithOffsetParam, Bytes(1), kTrym, NoPacket},
    {804, "Par_Sterownik_LFTB2", C4::TVZPar_template1ByteWithOffsetParam, Bytes(1), kTrym, NoPacket},
    {2011, "Par_Wtrysk_WtryskiwaczeGazoweBank1", C2::TVZPar_template1BitParam, Bits(1), {}, {Pak_Wtrysk_WtryskiwaczeGazoweBank, 81}},
    {2012, "Par_Wtrysk_WtryskiwaczeGazoweBank2", C2::TVZPar_template1BitParam, Bits(1), {}, {Pak_Wtrysk_WtryskiwaczeGazoweBank, 81}},
    {2013, "Par_Wtrysk_WtryskiwaczeGazoweBank3", C2::TVZPar_template1BitParam, Bits(1), {}, {Pak_Wtrysk_WtryskiwaczeGazoweBank, 81}},
    {2014, "Par_Wtrysk_WtryskiwaczeGazoweBank4", C2::TVZPar_template1BitParam, Bits(1), {}, {Pak_Wtrysk_WtryskiwaczeGazoweBank, 81}},
    {2015, "Par_Wtrysk_WtryskiwaczeGazoweBank5", C2::TVZPar_template1BitParam, Bits(1), {}, {Pak_Wtrysk_WtryskiwaczeGazoweBank, 81}},
    {2016, "Par_Wtrysk_WtryskiwaczeGazoweBank6", C2::TVZPar_template1BitParam, Bits(1), {}, {Pak_Wtrysk_WtryskiwaczeGazoweBank, 81}},
    {2017, "Par_Wtrysk_WtryskiwaczeGazoweBank7", C2::TVZPar_template1BitParam, Bits(1), {}, {Pak_Wtrysk_WtryskiwaczeGazoweBank, 81}},
    {2018, "Par_Wtrysk_WtryskiwaczeGazoweBank8", C2::TVZPar_template1BitParam, Bits(1), {}, {Pak_Wtrysk_WtryskiwaczeGazoweBank, 81}},
    {2100, "Par_AdapterOBD_TypUrzadzenia", C2::TVZPar_template1ByteCustomStringParam, Bytes(1), {}, NoPacket, {.valueSetTo = 0.0}},
    {2110, "Par_AdapterOBD_WersjaMajor", C2::TVZPar_template1ByteParam, Bytes(1), kBajt, NoPacket},
    {2111, "Par_AdapterOBD_WersjaMinor", C2::TVZPar_template1ByteParam, Bytes(1), kBajt, NoPacket},
    {2112, "Par_AdapterOBD_WersjaPCB", C2::TVZPar_template1ByteParam, Bytes(1), kBajt, NoPacket},
};

// Parameter 2100's only code range: raw 0 maps to value 0. That is the value its row's valueSetTo
// also names and the one kTexts gives a literal text.
constexpr CodeRange kCodes[] = {
    {2100, 0, 0, 0.0, 0.0},
};

// The three switch-like flags 715, 720 and 725 show their 0 and 1 through keys (TextKind::Key),
// while parameter 2100 shows a literal for its value 0.
constexpr ValueText kTexts[] = {
    {715, 0.0, TextKind::Key, "ParCustom2_No"},
    {715, 1.0, TextKind::Key, "ParCustom3_Yes"},
    {720, 0.0, TextKind::Key, "ParCustom2_No"},
    {720, 1.0, TextKind::Key, "ParCustom3_Yes"},
    {725, 0.0, TextKind::Key, "ParCustom2_No"},
    {725, 1.0, TextKind::Key, "ParCustom3_Yes"},
    {2100, 0.0, TextKind::Literal, "ZORV-OBD Adapter"},
};

// Gas-level sensors of generation 4 (160), raw code -> value, and one injector type (112).
constexpr CodeRange kKodyDziedziczonych[] = {
    {112, 14, 14, 14.0, 14.0},
    {160, 11, 11, 4.0, 4.0},
    {160, 16, 16, 5.0, 5.0},
    {160, 27, 27, 6.0, 6.0},
    {160, 33, 33, 7.0, 7.0},
    {160, 43, 43, 8.0, 8.0},
    {160, 51, 51, 9.0, 9.0},
};
// Texts belong to the values the ranges above produce, not to the raw codes: sensor raw 27 becomes
// value 6.0 there and takes the 6.0 entry here. Each produced value has exactly one entry.
constexpr ValueText kTekstyDziedziczonych[] = {
    {112, 14.0, TextKind::Literal, "Lovato JLP 4"},
    {160, 4.0, TextKind::Literal, "WPG1"},
    {160, 5.0, TextKind::Literal, "WPG2"},
    {160, 6.0, TextKind::Literal, "WPG4"},
    {160, 7.0, TextKind::Literal, "WPGH 1"},
    {160, 8.0, TextKind::Literal, "WPGH 2"},
    {160, 9.0, TextKind::Literal, "WPG 20K"},
};
// clang-format on

}  // namespace

// The rows, code ranges and value texts of the new numbers, as spans over the arrays above; the
// fourth member stays empty.
ParametryV2::Tables Generation4() { return {kRows, kCodes, kTexts, {}}; }
// Both spans go to Parametry.DopiszKodyITeksty in TZorv_v4::RegisterParameters, after the base
// registration has run, so parameters 160 and 112 already exist when the entries are appended.
std::span<const CodeRange> KodyDoDziedziczonych() { return kKodyDziedziczonych; }
std::span<const ValueText> TekstyDoDziedziczonych() { return kTekstyDziedziczonych; }

}  // namespace ParametryV4

namespace {

using Object = std::shared_ptr<TVirtualZorvInternalParam>;
using A = ArgumentyKonstruktora;
using ParametryV2::Row;

// clang-format off
constexpr KonstruktorParametru kKonstruktory[] = {
    {ParametryV4::ParamClass::TVZPar_template1ByteWithOffsetParam, [](const Row& r, const A& a) -> Object { return std::make_shared<TVZPar_template1ByteWithOffsetParam>(a.pakiet, r.conv.min, r.conv.max, r.conv.step, r.conv.offset); }},
    {ParametryV4::ParamClass::TVZPar_templateMultiBitValueParam, [](const Row& r, const A& a) -> Object { return std::make_shared<TVZPar_templateMultiBitValueParam>(a.pakiet, r.image.count, r.conv.min, r.conv.max, r.conv.step, r.conv.offset); }},
};
// clang-format on

}  // namespace

// One entry per ParamClass of generation 4. Each lambda builds its class from the row's conversion
// (min, max, step, offset) and the packet in the constructor arguments; the multi-bit one also
// passes the row's image count, 7 for row 651. The list is passed next to KonstruktoryV2 because
// the rows here mix both enums.
std::span<const KonstruktorParametru> KonstruktoryV4() { return kKonstruktory; }
