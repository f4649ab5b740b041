/*
 * Describes the parameters generation 7 adds. Table rows give each number its name, class, image
 * size, conversion, and the packet and command that carry it. Alongside them come yes/no texts,
 * new codes and texts for two inherited parameters, the grids of both 3D maps and the retired
 * numbers, all handed out through the ParametryV7 accessors. The second half builds the objects
 * for the four classes new to this generation. Each factory reads its row's conversion, and the 3D
 * map factory also takes its grid from kMapy3D by the row's number.
 */
#include "generations/v7/ParametryV7.h"

#include <memory>
#include "core/ZorvBlad.h"

#include "core/VZPar_template1ByteFunkcjaOdwroconaParam.h"
#include "core/VZPar_template1OffsetByteWithDisable.h"
#include "core/VZPar_template3DMap.h"
#include "core/VZPar_templateMultiByteParam.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v4/PakietyV4.h"
#include "generations/v4/ParametryV4.h"
#include "generations/v7/PakietyV7.h"

namespace ParametryV7 {

namespace {

using ParametryV2::Bits;
using ParametryV2::Bytes;
using ParametryV2::CodeRange;
using ParametryV2::NoPacket;
using ParametryV2::Row;
using ParametryV2::TextKind;
using ParametryV2::Units;
using ParametryV2::ValueText;
using C2 = ParametryV2::ParamClass;
using C4 = ParametryV4::ParamClass;
using C7 = ParamClass;
using enum PakietV7;

// Short names for the one-bit and byte-with-offset classes of generations 2 and 4, which most rows
// use.
constexpr auto Bit = C2::TVZPar_template1BitStringParam;
constexpr auto Bajt = C4::TVZPar_template1ByteWithOffsetParam;
// A raw byte shown as it is, for the single-byte rows that take a step.
constexpr ParametryV2::Conversion kSurowy{.min = 0, .max = 255, .step = 1, .offset = 0};
// The same raw range with a factor instead of a step, for the multi-byte rows 1360, 1361, 1380 and
// 1381; each class reads one field or the other, as the factories below show.
constexpr ParametryV2::Conversion kSurowe{.min = 0, .max = 255, .factor = 1, .offset = 0};
// The OBD trims' scale: raw 128 reads exactly 0.
constexpr ParametryV2::Conversion kTrym{.min = -100, .max = 100, .step = 0.7812, .offset = -99.9936};
// Marks rows 1320, 1330, 1360 and 1361 as pressures.
constexpr ParametryV2::Setup kCisnienie{.units = Units::Pressure};

// clang-format off
constexpr Row kRows[] = {
    {806, "Par_QIV2_STFT", Bajt, Bytes(1), kTrym, NoPacket},
    {807, "Par_QIV2_Odchylka", Bajt, Bytes(1), {.min = -100, .max = 100, .step = 1, .offset = -128}, NoPacket},
    {808, "Par_QIV2_Odchylka_Poprawna", Bit, Bits(1), {}, NoPacket},
    {811, "Par_QIV2_WymuszonaPracaNaBenzynie", Bit, Bits(1), {}, NoPacket},
    {813, "Par_QIV2_AsystentAdaptacji_Wlaczony", Bit, Bits(1), {.inverted = true}, {PakietV4::Pak_Sterownik_StanAdaptacji_Wlaczony, 77}},
    {815, "Par_QIV2_LEDAsystentaAdaptacji_Off", Bit, Bits(1), {}, {Pak_QIV2_LEDAsystentaAdaptacji_Off, 109}},
    {1220, "Par_Mapa_Benz3D", C7::TVZPar_template3DMap, Bytes(257), {}, NoPacket},
    {1221, "Par_Mapa_Gaz3D", C7::TVZPar_template3DMap, Bytes(257), {}, NoPacket},
    {1230, "Par_Mapa_BlokadyAutoAdaptacji", C7::TVZPar_templateMultiBitWithOffsetParam, Bits(338), {.min = 0, .max = 1, .factor = 1, .offset = 0}, {Pak_Mapa_BlokadyAutoAdaptacji, 95}},
    {1232, "Par_Mapa_Adaptacja3dWlaczona", Bit, Bits(1), {}, {PakietV4::Pak_Sterownik_StanAdaptacji_Wlaczony, 77}},
    {1320, "Par_Reduktor_CisnienieOprozniania", C7::TVZPar_template1OffsetByteWithDisable, Bytes(1), {.min = 1.6, .max = 2.5, .step = 0.01, .offset = 1.5}, {Pak_Reduktor_CisnienieOprozniania, 97}, kCisnienie},
    {1322, "Par_UnUsed00", Bajt, Bytes(1), kSurowy, NoPacket},
    {1324, "Par_OBD_ProgRpmWlaczeniaAdaptacjiOBD", Bajt, Bytes(1), {.min = 0, .max = 2500, .step = 100, .offset = 0}, {Pak_OBD_ProgRpmWlaczeniaAdaptacjiOBD, 98}},
    {1326, "Par_Silnik_SilnikWankla", Bit, Bits(1), {}, {Pak_Silnik_SilnikWankla, 99}},
    {1328, "Par_Sterownik_MinOdchylkaDoWlaczeniaAdaptacji3d", Bajt, Bytes(1), {.min = 0, .max = 15, .step = 0.78125, .offset = 0}, {Pak_Sterownik_MinOdchylkaDoWlaczeniaAdaptacji3d, 100}},
    {1330, "Par_Reduktor_IntensywnoscOprozniania", C7::TVZPar_template1ByteFunkcjaOdwroconaParam, Bytes(1), {.min = 1, .max = 10, .step = 0.01, .factor = 100, .offset = 0}, {Pak_Reduktor_IntensywnoscOprozniania, 101}, kCisnienie},
    {1333, "Par_Silnik_ImpulsyZWalkaRozrzadu", Bit, Bits(1), {}, {Pak_Silnik_ImpulsyZWalkaRozrzadu, 102}},
    {1334, "Par_Silnik_IloscImpulsowZWalkaNaObrot", Bajt, Bytes(1), {.min = 1, .max = 16, .step = 1, .offset = 0}, {Pak_Silnik_IloscImpulsowZWalkaNaObrot, 103}},
    {1336, "Par_OBD_OdwrotnaKorekcjaOBD", Bit, Bits(1), {}, {Pak_OBD_OdwrotnaKorekcjaOBD, 104}},
    {1340, "Par_Reduktor_TrwaOproznianieCisnieniaGazu", Bit, Bits(1), {}, NoPacket},
    {1350, "Par_UnUsed01_0", Bajt, Bytes(1), kSurowy, NoPacket},
    {1351, "Par_UnUsed01_1", Bajt, Bytes(1), kSurowy, NoPacket},
    {1352, "Par_UnUsed01_2", Bajt, Bytes(1), kSurowy, NoPacket},
    {1353, "Par_UnUsed01_3", Bajt, Bytes(1), kSurowy, NoPacket},
    {1355, "Par_Sterownik_MaxNofStartsInAwaria", C7::TVZPar_template1OffsetByteWithDisable, Bytes(1), {.min = 1, .max = 255, .step = 1, .offset = 0}, {Pak_Sterownik_MaxNofStartsInAwaria, 106, 0}},
    {1356, "Par_Sterownik_NofStartsInAwaria", Bajt, Bytes(1), kSurowy, NoPacket},
    {1357, "Par_OBD_AdaptationOBDInOpenLoop", Bit, Bits(1), {}, {Pak_OBD_AdaptationOBDInOpenLoop, 108}},
    {1360, "Par_Mapa_MinCisnienieDlaMapyAutoAdaptacji", C2::TVZPar_templateMultiByteWithOffsetParam, Bytes(12), kSurowe, NoPacket, kCisnienie},
    {1361, "Par_Mapa_MaxCisnienieDlaMapyAutoAdaptacji", C2::TVZPar_templateMultiByteWithOffsetParam, Bytes(12), kSurowe, NoPacket, kCisnienie},
    {1362, "Par_Mapa_NumerWieszaWMapieDoSpelnieniaWarunkuWypelnienia", Bajt, Bytes(1), kSurowy, NoPacket},
    {1380, "Par_Sterownik_MinCisKolMapa", C2::TVZPar_templateMultiByteWithOffsetParam, Bytes(12), kSurowe, NoPacket},
    {1381, "Par_Sterownik_MaxCisKolMapa", C2::TVZPar_templateMultiByteWithOffsetParam, Bytes(12), kSurowe, NoPacket},
    {1512, "Par_Bledy_SamochUruchomionyWTrybieAwaryjnym", Bit, Bits(1), {}, {PakietV2::Pak_KasujBledy, 16, 0}},
};

// Gives a bit parameter the No text at 0 and the Yes text at 1, both as language keys.
#define TAK_NIE(n) {n, 0.0, TextKind::Key, "ParCustom2_No"}, {n, 1.0, TextKind::Key, "ParCustom3_Yes"}
// Row 1512 has a text only for value 1; value 0 has none here.
constexpr ValueText kTexts[] = {
    TAK_NIE(811), TAK_NIE(813), TAK_NIE(815), TAK_NIE(1232), TAK_NIE(1326), TAK_NIE(1333), TAK_NIE(1336),
    TAK_NIE(1340), TAK_NIE(1357),
    {1512, 1.0, TextKind::Key, "Par1512_V1"},
};
#undef TAK_NIE

// Adds codes 21 and 22 to the inherited parameter 112 and code 10 to parameter 162; each added
// code gets its own text below.
constexpr CodeRange kKodyDziedziczonych[] = {
    {112, 21, 22, 21.0, 22.0},
    {162, 10, 10, 10.0, 10.0},
};
// Literal texts, shown as written rather than looked up as language keys, one per added code.
constexpr ValueText kTekstyDziedziczonych[] = {
    {112, 21.0, TextKind::Literal, "REG-RAIL-SL (Fast REG)"},
    {112, 22.0, TextKind::Literal, "HANA 2000/2001 RED"},
    {162, 10.0, TextKind::Literal, "REG RAIL SL"},
};

// Injection time 0.0 to 25.5 over intake pressure 10 to 100 and engine speed 500 to 6000.
constexpr Mapa3D kMapy3D[] = {
    {1220, 4, 19, 12, 0.0, 0.1, 10, 5, 500, 500, 0.0, 25.5},
    {1221, 4, 19, 12, 0.0, 0.1, 10, 5, 500, 500, 0.0, 25.5},
};

constexpr int kWycofane[] = {1200, 1201, 1202, 1203};
// clang-format on

}  // namespace

// Only the rows and texts are filled; the second and fourth tables are empty for this generation.
ParametryV2::Tables Generation7() { return {kRows, {}, kTexts, {}}; }
std::span<const CodeRange> KodyDoDziedziczonych() { return kKodyDziedziczonych; }
std::span<const ValueText> TekstyDoDziedziczonych() { return kTekstyDziedziczonych; }
std::span<const Mapa3D> Mapy3D() { return kMapy3D; }
std::span<const int> Wycofane() { return kWycofane; }

}  // namespace ParametryV7

namespace {

using Object = std::shared_ptr<TVirtualZorvInternalParam>;
using A = ArgumentyKonstruktora;
using ParametryV2::Row;
using C7 = ParametryV7::ParamClass;

// Both settings of this kind read raw 0 as off.
constexpr unsigned char kKodWylaczenia = 0;

// Builds the byte setting with an off code from the row's min, max, step and offset. For 1320
// (offset 1.5, step 0.01), raw 10 reads 1.6 and raw 100 reads 2.5, while raw 0 would read 1.5,
// below the 1.6 minimum. For 1355 (offset 0, step 1, min 1), raw 0 reads 0, so in both rows the
// off code lies outside the value range.
Object UtworzWylaczalny(const Row& r, const A& a) {
    auto p = std::make_shared<TVZPar_template1OffsetByteWithDisable>(a.pakiet, r.conv.min, r.conv.max, r.conv.step,
                                                                      r.conv.offset);
    p->SetDisableCode(kKodWylaczenia);
    return p;
}

// The row's factor, not its step, goes to the constructor; the step, 0.01 for 1330, becomes the
// rounding of the shown value.
Object UtworzOdwrocony(const Row& r, const A& a) {
    auto p = std::make_shared<TVZPar_template1ByteFunkcjaOdwroconaParam>(a.pakiet, r.conv.min, r.conv.max,
                                                                          r.conv.factor, r.conv.offset);
    p->SetRounding(r.conv.step);
    return p;
}

// The constructor arguments go unused: rows 1220 and 1221 give NoPacket, and the maps travel whole
// in the map write packets' images.
Object UtworzMape3D(const Row& r, const A&) {
    for (const ParametryV7::Mapa3D& m : ParametryV7::Mapy3D()) {
        if (m.numer != r.number) continue;
        // The grid's 19 × 12 gives 228 cells.
        auto p = std::make_shared<TVZPar_template3DMap>(m.blok, m.kolumny, m.wiersze);
        p->SetValueOffset(m.offsetWartosci);
        p->SetValueStep(m.krokWartosci);
        // The pressure origin 10 and step 5 set here form the naturally aspirated axis; the
        // controller's UstawOsCisnieniaMap swaps in origin 20 and step 10 when the turbo flag is
        // set.
        p->SetOriginX(m.poczatekX);
        p->SetStepX(m.krokX);
        p->SetOriginY(m.poczatekY);
        p->SetStepY(m.krokY);
        // 0.0 to 25.5 at step 0.1 spans 255 steps, the range of one byte. This matches the 0 to
        // 255 into which the curve builder clamps a cell value times 10.
        p->SetValueLimits(m.min, m.max);
        return p;
    }
    // Reached when a row of the 3D map class has no entry in kMapy3D with its number; construction
    // stops rather than building a map without a grid.
    throw EZorvBlad("Error! KonstruktoryV7(): a 3D map row without its grid");
}

// clang-format off
constexpr KonstruktorParametru kKonstruktory[] = {
    {C7::TVZPar_template1OffsetByteWithDisable, &UtworzWylaczalny},
    {C7::TVZPar_template1ByteFunkcjaOdwroconaParam, &UtworzOdwrocony},
    {C7::TVZPar_templateMultiBitWithOffsetParam, [](const Row& r, const A& a) -> Object { return std::make_shared<TVZPar_templateMultiBitWithOffsetParam>(a.pakiet, r.image.count, r.conv.offset, r.conv.factor, r.conv.min, r.conv.max); }},
    {C7::TVZPar_template3DMap, &UtworzMape3D},
};
// clang-format on

}  // namespace

// Each entry maps a class new to generation 7 to its factory. The multi-bit one takes its bit
// count from the row's image, 338 for 1230, and uses factor and offset rather than step.
std::span<const KonstruktorParametru> KonstruktoryV7() { return kKonstruktory; }
