#pragma once
// The generation-2 parameter table as data: one row per registered number, in registration
// order, with everything the registration needs (class, image, constructor arguments, packet,
// set-up). TZorv_v2::RegisterParameters walks it once; later generations run it first and
// then change or add their own entries. The row types are those of every generation's table:
// class and packet are ids (model/IdTabeli.h), so a later row names the classes and packets of
// its own generation and of the ones before it.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "model/IdTabeli.h"

namespace ParametryV2 {

// Every parameter class the table constructs (plus the four-byte counter class of the
// unregistered working-time counters). Enumerators carry the class names.
#define ZORV_PARAMETRY_V2_CLASSES(X)                \
    X(TVZPar_template1ByteParam)                    \
    X(TVZPar_template1ByteZnakParam)                \
    X(TVZPar_template2ByteParam)                    \
    X(TVZPar_template4ByteParam)                    \
    X(TVZPar_template2ByteBCDParam)                 \
    X(TVZPar_templateMultiByteParam)                \
    X(TVZPar_templateMultiByteWithOffsetParam)      \
    X(TVZPar_template1BitParam)                     \
    X(TVZPar_template1BitStringParam)               \
    X(TVZPar_template1BitParamWithRemoteSetValue)   \
    X(TVZPar_templateMultiBitParam)                 \
    X(TVZPar_templateMultiBitStringParam)           \
    X(TVZPar_template1ByteCustomStringParam)        \
    X(TVZPar_templateListaBledowString)             \
    X(TVZPar_ObszarCzas)                            \
    X(TVZPar_ObszarCzasDataZBlokadaZapisu)          \
    X(TVZParConv_SekNaHHMMSS)                       \
    X(TVZCmd_templateSimple)                        \
    X(TVZPar_templateMultiPointOffsetMapa)          \
    X(TVZPar_ModelSterownika)                       \
    X(TVZPar_NwKorekcjaWtryskiwaczaGazowego)        \
    X(TVZPar_AktywnoscWtrGazowego)                  \
    X(TVZPar_CzujnikPoziomuGazu_Rodzaj)             \
    X(TVZPar_templateBladAktualny)

enum class ParamClass : std::uint8_t {
#define ZORV_PARAMETRY_V2_ENUMERATOR(name) name,
    ZORV_PARAMETRY_V2_CLASSES(ZORV_PARAMETRY_V2_ENUMERATOR)
#undef ZORV_PARAMETRY_V2_ENUMERATOR
};
#define ZORV_PARAMETRY_V2_ONE(name) +1
inline constexpr int ParamClassCount = 0 ZORV_PARAMETRY_V2_CLASSES(ZORV_PARAMETRY_V2_ONE);
#undef ZORV_PARAMETRY_V2_ONE

}  // namespace ParametryV2

template <>
struct EnumTabeli<ParametryV2::ParamClass> : EnumGeneracji<IdKlasyParametru, 2> {};

namespace ParametryV2 {

// The class name as written in code, for diagnostics ("?" for a class of no generation-2 name).
std::string_view ParamClassName(IdKlasyParametru cls);

// Size of the raw image in the controller's memory. For the bit-count classes
// (multi-bit kinds, the gas level sensor type) `count` is the constructor's bit count, for
// the multi-byte kinds and the error list it is the byte count. None: commands and the
// working-time converters, which have no image of their own.
enum class ImageKind : std::uint8_t { None, Bytes, Bits };
struct Image {
    ImageKind kind = ImageKind::None;
    int count = 0;
    bool operator==(const Image&) const = default;
};
constexpr Image NoImage{};
constexpr Image Bytes(int n) { return {ImageKind::Bytes, n}; }
constexpr Image Bits(int n) { return {ImageKind::Bits, n}; }

// The remaining constructor arguments; a class reads only its own, the rest stay zero.
struct Conversion {
    double min = 0, max = 0;     // clamping limits of a set value
    double step = 0;             // value of one raw unit: 1-, 2-, 4-byte and signed-byte kinds
    double lowStep = 0;          // two-byte weighted kind: weight of byte 0
    double highStep = 0;         //   and of byte 1
    double factor = 0;           // multi-byte kinds: value = raw × factor (+ offset); the
    double offset = 0;           //   constructors call the factor "step"
    bool inverted = false;       // bit kinds: value 1 when the raw bit is 0
    int points = 0;              // offset map: point count,
    double xStep = 0, yStep = 0; //   width of an x step and value of one raw unit
    int linked = 0;              // controller-model byte: number of its board-version parameter
    int sourceIndex = 0;         // working-time converter: value index read from its counter
    bool operator==(const Conversion&) const = default;
};

// The packet handed to the constructor; `command` is its command byte and `data` the fixed
// data byte where the row names one (-1 otherwise), both kept for the cross-check with the
// packet table. No id means none: the object gets a null packet.
struct PacketRef {
    IdPakietu id{};
    int command = -1;
    int data = -1;
    constexpr bool has() const { return id.Jest(); }
    bool operator==(const PacketRef&) const = default;
};
constexpr PacketRef NoPacket{};

enum class Units : std::uint8_t { None, Temperature, Pressure };

// What is done to the object after RegisterParam. Applied in this order, which is the order
// every row writes its items in:
//   1 defaultValue            -> SetDefaultValue(v)
//   2 writesDefaultOnUnlisted -> SetWriteDefaultOnUnknown(true)
//   3 deactivated             -> registry DeactivateParam(object, number)
//   4 Codes(number)           -> AddCode(code, value) for every code of every range, in order
//   5 Texts(number)           -> AddTranslatedText(key, value) / AddLiteralText(text, value)
//   6 forcedValue             -> SetForcedValue(true, v)
//   7 valueSetTo              -> SetValue(v)
//   8 units                   -> SetUnits(temperature pair 1/1 or pressure pair 2/2)
//   9 nameKey, descriptionKey -> UstawKluczNazwy(key), UstawKluczOpisu(key)
struct Setup {
    std::optional<double> defaultValue{};
    bool writesDefaultOnUnlisted = false;
    bool deactivated = false;
    std::optional<int> forcedValue{};
    std::optional<double> valueSetTo{};
    Units units = Units::None;
    std::string_view nameKey{};
    std::string_view descriptionKey{};
    bool operator==(const Setup&) const = default;
};

// One registered parameter. `name` is the registered name byte for byte (spaces and hyphens
// included); it and every key and text below point at NUL-terminated literals, so `.data()`
// may be passed where a C string is wanted.
struct Row {
    int number = 0;
    std::string_view name{};
    IdKlasyParametru cls{};
    Image image{};
    Conversion conv{};
    PacketRef packet{};
    Setup setup{};
    bool operator==(const Row&) const = default;
};

// Raw codes first..last get the values firstValue..lastValue one by one.
struct CodeRange {
    int number = 0;
    int firstCode = 0, lastCode = 0;
    double firstValue = 0, lastValue = 0;
    bool operator==(const CodeRange&) const = default;
};

enum class TextKind : std::uint8_t { Key, Literal };
struct ValueText {
    int number = 0;
    double value = 0;
    TextKind kind = TextKind::Key;
    std::string_view text{};  // the translation key, or the text as shown
    bool operator==(const ValueText&) const = default;
};

// An object the model creates and holds but never registers: the four-byte working-time
// counters, each the source of the converter registered under `convertedBy`.
struct WorkingTimeCounter {
    int convertedBy = 0;
    IdKlasyParametru cls{};
    Image image{};
    Conversion conv{};
    PacketRef packet{};
    bool operator==(const WorkingTimeCounter&) const = default;
};

// A later generation's class change: the object of row `by` takes the place of the one
// registered under `replaced`, which leaves the registry. The earlier generations' tables
// (decoders, packets, file blocks, rules) name the old number and so reach the new object;
// nothing finds the old one again.
struct Replacement {
    int replaced = 0;
    int by = 0;
    bool operator==(const Replacement&) const = default;
};

// A generation's parameter table with its side tables, as the registration takes it; the
// side tables sorted by number.
struct Tables {
    std::span<const Row> rows{};
    std::span<const CodeRange> codes{};
    std::span<const ValueText> texts{};
    std::span<const WorkingTimeCounter> counters{};
    std::span<const Replacement> replacements{};
};
// Generation 2's.
Tables Generation2();

// The entries of one number in a side table sorted by number, in table order.
std::span<const CodeRange> Codes(std::span<const CodeRange> all, int number);
std::span<const ValueText> Texts(std::span<const ValueText> all, int number);

// All rows, in registration order (ascending numbers).
std::span<const Row> Rows();
// The row of a number, or nullptr.
const Row* Find(int number);
// Code ranges and value texts of one number, in the order they are added (empty when none);
// and the whole side tables, sorted by number.
std::span<const CodeRange> Codes(int number);
std::span<const ValueText> Texts(int number);
std::span<const CodeRange> AllCodes();
std::span<const ValueText> AllTexts();
// The unregistered counters, in the order of their converters.
std::span<const WorkingTimeCounter> WorkingTimeCounters();

}  // namespace ParametryV2
