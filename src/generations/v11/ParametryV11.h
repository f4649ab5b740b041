#pragma once
// The generation-11 parameter table as data, in the row types of generation 2: the error bits
// with their help keys, work only on gas, acceleration enleanment, the reserved bytes, the
// injection sequence, the errors' PC-synchronisation flag, the additional petrol injection
// time, petrol adding, the lambda-emulation map and its 26 setting bytes, the freeze frame; the
// enleanment-at-half-sequence switch under its new number; the classes generation 11
// constructs that the earlier tables do not; the codes added to 112 and 160; and which live
// parameter each freeze-frame copy takes its scale from.

#include <cstdint>
#include <span>

#include "generations/v2/ObrazyParametrowV2.h"
#include "generations/v2/ParametryV2.h"
#include "generations/v2/RejestracjaParametrowV2.h"
#include "model/IdTabeli.h"

namespace ParametryV11 {

// What each class reads of its row:
//   ZubozeniePrzyPolsekwencji, reserverd1ByteForParam: nothing (their scales are their own);
//   SekwencjaWtrysku: nothing; the model gives it the cylinder count after registration;
//   template1OffsetByteWithDisable: min, max, step, offset, and no code that reads as off;
//   templateMultiByteWithOffsetParam: as generation 2's, but every byte it sends stays within
//     0..255 (the lambda-emulation map's top value, 1.25, is raw 256).
enum class ParamClass : std::uint8_t {
    TVZPar_ZubozeniePrzyPolsekwencji,
    TVZPar_reserverd1ByteForParam,
    TVZPar_SekwencjaWtrysku,
    TVZPar_template1OffsetByteWithDisable,
    TVZPar_templateMultiByteWithOffsetParam,
};

}  // namespace ParametryV11

template <>
struct EnumTabeli<ParametryV11::ParamClass> : EnumGeneracji<IdKlasyParametru, 11> {};

namespace ParametryV11 {

// A freeze-frame copy and the live image whose limits and scale it takes.
struct KopiaUstawien {
    int numer;
    ObiektV2 zrodlo;  // a parameter, or the working-time counter behind a converter
    int numerZrodla;
};

// The rows in the order they are registered.
ParametryV2::Tables Generation11();
std::span<const ParametryV2::CodeRange> KodyDoDziedziczonych();
std::span<const ParametryV2::ValueText> TekstyDoDziedziczonych();
std::span<const KopiaUstawien> KopieUstawien();

// The number generation 11 takes out of the registry, and the one whose object takes its place.
inline constexpr int kZubozenieGeneracji4 = 702;
inline constexpr int kZubozeniePrzyPolsekwencji = 703;
inline constexpr int kSekwencjaWtrysku = 2240;
inline constexpr int kIloscCylindrow = 48;  // Par_InfoOBootloader_WykonanieIloscCylindrow
inline constexpr int kBajtZarezerwowany1 = 2209;
inline constexpr int kBajtZarezerwowany2 = 2210;
inline constexpr int kMapaEmulacji = 905;
inline constexpr double kMnoznikPoczatkowyAutoKalibracji = 1.1;
inline constexpr int kMnozniki[] = {1570, 1571};

}  // namespace ParametryV11

std::span<const KonstruktorParametru> KonstruktoryV11();
