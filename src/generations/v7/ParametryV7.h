#pragma once
// The generation-7 parameter table as data, in the row types of generation 2: the 3D
// adaptation maps (1220, 1221) and their geometry, the lambda-based adaptation values, the
// adaptation lock map and pressure limits, reducer emptying, camshaft and Wankel options, the
// inverse OBD correction, the emergency-start counter and its limit, the spare settings bytes;
// the four classes generation 7 constructs that the earlier tables do not; the codes added to
// 112 and 162; and the generation-2 numbers the 3D maps replace.

#include <cstdint>
#include <span>

#include "generations/v2/ParametryV2.h"
#include "generations/v2/RejestracjaParametrowV2.h"
#include "model/IdTabeli.h"

namespace ParametryV7 {

// What each class reads of its row's Conversion beyond min and max:
//   WithDisable: step, offset (raw 0 switches it off);
//   FunkcjaOdwrocona: factor = the numerator, offset, step = the rounding step;
//   MultiBitWithOffset: the image's bit count, offset, factor = the step;
//   3DMap: nothing; its geometry and scale are the row of Mapy3D() of its number.
enum class ParamClass : std::uint8_t {
    TVZPar_template1OffsetByteWithDisable,
    TVZPar_template1ByteFunkcjaOdwroconaParam,
    TVZPar_templateMultiBitWithOffsetParam,
    TVZPar_template3DMap,
};

// A 3D map's grid and scale: cell value = raw × krokWartosci + offsetWartosci, limited;
// column c at X = poczatekX + c × krokX, row r at Y = poczatekY + r × krokY.
struct Mapa3D {
    int numer;
    int blok, kolumny, wiersze;
    double offsetWartosci, krokWartosci;
    double poczatekX, krokX, poczatekY, krokY;
    double min, max;
};

}  // namespace ParametryV7

template <>
struct EnumTabeli<ParametryV7::ParamClass> : EnumGeneracji<IdKlasyParametru, 7> {};

namespace ParametryV7 {

ParametryV2::Tables Generation7();
std::span<const ParametryV2::CodeRange> KodyDoDziedziczonych();
std::span<const ParametryV2::ValueText> TekstyDoDziedziczonych();
std::span<const Mapa3D> Mapy3D();
// The generation-2 map-update points and their flags, inactive from generation 7 on.
std::span<const int> Wycofane();

}  // namespace ParametryV7

std::span<const KonstruktorParametru> KonstruktoryV7();
