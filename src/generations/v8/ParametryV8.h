#pragma once
// The generation-8 parameter table as data, in the row types of generation 2: QIV2 open loop
// and its correction map, the pressure-correction map and its anchors, hot start, the gas
// injection-time limit, the available injector characteristics, the configuration flags and
// the gas pressure sensor's current error; the two classes generation 8 constructs that the
// earlier tables do not; and the changes to the injector-type list (112).

#include <cstdint>
#include <span>

#include "generations/v2/ParametryV2.h"
#include "generations/v2/RejestracjaParametrowV2.h"
#include "model/IdTabeli.h"

namespace ParametryV8 {

// ZnakWithDisable reads min, max and step; its off code is the row of KodyWylaczenia().
enum class ParamClass : std::uint8_t {
    TVZPar_template1ByteZnakWithDisable,
    TVZPar_BladZHelpem_13_14_16,
};

// The raw code that switches a setting of that class off.
struct KodWylaczenia {
    int numer;
    unsigned char kod;
};

}  // namespace ParametryV8

template <>
struct EnumTabeli<ParametryV8::ParamClass> : EnumGeneracji<IdKlasyParametru, 8> {};

namespace ParametryV8 {

ParametryV2::Tables Generation8();
std::span<const KodWylaczenia> KodyWylaczenia();
// The injector types the list loses (raw code = value), in the order they go.
std::span<const int> UsunieteRodzajeWtryskiwaczy();
// The injector type whose text changes, and its new text.
inline constexpr double kRodzajZmienionyWtr = 3.0;
inline constexpr const char* kTekstZmienionyWtr = "QO MOVA 01 (3 Ohm)";
// The injector types the list gains, each code with its literal text.
std::span<const ParametryV2::CodeRange> KodyDoDziedziczonych();
std::span<const ParametryV2::ValueText> TekstyDoDziedziczonych();
// The injector types whose text is a translation, relabelled on every language change.
std::span<const ParametryV2::ValueText> TlumaczoneRodzajeWtryskiwaczy();

}  // namespace ParametryV8

std::span<const KonstruktorParametru> KonstruktoryV8();
