/*
 * Generation 8's parameter tables as constexpr arrays handed out through spans, plus the factories
 * for the two classes generation 8 adds. Generation8() gives the rows and yes/no texts that
 * TZorv_v8::RegisterParameters passes to Parametry.Zarejestruj, along with KonstruktoryV8() as the
 * last entry of the constructor list. The off codes, removed injector codes, added codes and
 * translated texts are read later: the off codes while a ZnakWithDisable row is built, and the
 * injector lists by ZmienListeRodzajowWtryskiwaczy and SetLanguageFileName. Every array has static
 * storage, so the returned spans stay valid for the whole run.
 */
#include "generations/v8/ParametryV8.h"

#include <memory>

#include "core/VZPar_template1OffsetByteWithDisable.h"
#include "core/ZorvBlad.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v4/ParametryV4.h"
#include "generations/v7/ParametryV7.h"
#include "generations/v8/PakietyV8.h"
#include "generations/v8/VZPar_BladZHelpem_13_14_16.h"

namespace ParametryV8 {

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
using C7 = ParametryV7::ParamClass;
using C8 = ParamClass;
using enum PakietV8;

// Short names for the generation-2 and generation-4 classes that most rows use, so each row fits
// on one line.
constexpr auto Bit = C2::TVZPar_template1BitStringParam;
constexpr auto Bajt = C4::TVZPar_template1ByteWithOffsetParam;
constexpr auto Mapa = C2::TVZPar_templateMultiByteWithOffsetParam;
constexpr auto Flagi = C2::TVZPar_templateMultiBitParam;
// The units setup goes into the row's last slot; only 194 (pressure), 1402 and 2201 (temperature)
// carry one.
constexpr ParametryV2::Setup kCisnienie{.units = Units::Pressure};
constexpr ParametryV2::Setup kTemperatura{.units = Units::Temperature};

// clang-format off
constexpr Row kRows[] = {
    {821, "Par_QIV2_PracujeWTrybieOpenLoop", Bit, Bits(1), {}, NoPacket},
    {823, "Par_QIV2_ProgNapieciowySondyLambda", Bajt, Bytes(1), {.min = 0.0, .max = 5.0, .step = 0.019607, .offset = 0.0}, {Pak_QIV2_ProgNapieciowySondyLambda, 112}},
    {825, "Par_QIV2_AutoStop", Bit, Bits(1), {}, {Pak_QIV2_AutoStop, 116}},
    {827, "Par_QIV2_OczekiwanieNaRozgrzanieSilnika", Bit, Bits(1), {}, NoPacket},
    {828, "Par_QIV2_MapeKorekcji_OL", Mapa, Bytes(96), {.min = -100.0, .max = 100.0, .factor = 0.7812, .offset = -99.9936}, {Pak_QIV2_MapaKorekcjiOL, 120}},
    {831, "Par_QIV2_MapaBenzynowaInvalid", Bit, Bits(1), {}, NoPacket},
    {1385, "Par_Sterownik_PamiecEEandSramInSync", Bit, Bits(1), {}, NoPacket},
    {1216, "Par_MapaKorekcjiOdCisnienia", Mapa, Bytes(126), {.min = -100.0, .max = 100.0, .factor = 0.78125, .offset = -100.0}, {Pak_MapaKorekcjiOdCisnienia, 115}},
    {1217, "Par_MapaKorekcjiOdCisnienia_PunktyZaczepienia", Mapa, Bytes(10), {.min = 0.0, .max = 3.0, .factor = 0.02, .offset = 0.0}, {Pak_MapaKorekcjiOdCisnienia, 115}},
    {194, "Par_Kalibracja_CisnienieWKolektorze", C2::TVZPar_template1ByteParam, Bytes(1), {.min = 0.0, .max = 2.55, .step = 0.01}, NoPacket, kCisnienie},
    {1400, "Par_Sterownik_HotStart", Bit, Bits(1), {}, {Pak_Sterownik_HotStart, 117}},
    {1402, "Par_Sterownik_MinTempRed4HotStart", C2::TVZPar_template1ByteZnakParam, Bytes(1), {.min = 50, .max = 127, .step = 1}, NoPacket, kTemperatura},
    {1405, "Par_Sterownik_MapaOBDInSharedMem", C2::TVZPar_template1BitParam, Bits(1), {}, NoPacket},
    {1513, "Par_Bledy_BladCzujnikaCisnieniaGazu", C8::TVZPar_BladZHelpem_13_14_16, Bits(1), {.inverted = true}, {PakietV2::Pak_KasujBledy, 16, 0}, {.nameKey = "Par1513_V1", .descriptionKey = "HelpForError_13_14_16"}},
    {2101, "Par_Wtrysk_DostepneCharakterystykiWtr_0_7", Flagi, Bits(8), {}, NoPacket},
    {2102, "Par_Wtrysk_DostepneCharakterystykiWtr_8_15", Flagi, Bits(8), {}, NoPacket},
    {2103, "Par_Wtrysk_DostepneCharakterystykiWtr_16_23", Flagi, Bits(8), {}, NoPacket},
    {2104, "Par_Wtrysk_DostepneCharakterystykiWtr_24_31", Flagi, Bits(8), {}, NoPacket},
    {2105, "Par_Wtrysk_DostepneCharakterystykiWtr_32_39", Flagi, Bits(8), {}, NoPacket},
    {2120, "Par_OBD_RedukcjaKorekcji", Bit, Bits(1), {}, {Pak_OBD_RedukcjaKorekcji, 119}},
    {2200, "Par_Sterownik_GasInjTimeLimit", C7::TVZPar_template1OffsetByteWithDisable, Bytes(1), {.min = 5.0, .max = 50.0, .step = 0.2, .offset = 0.0}, {Pak_Sterownik_GasInjTimeLimit, 123}},
    {2201, "Par_Sterownik_TempRed4GasInjTimeLimit", C8::TVZPar_template1ByteZnakWithDisable, Bytes(1), {.min = 15, .max = 80, .step = 1}, {Pak_Sterownik_GasInjTimeLimit, 123}, kTemperatura},
    {2202, "Par_Sterownik_Rpm4GasInjTimeLimit", Bajt, Bytes(1), {.min = 0, .max = 20000, .step = 100, .offset = 0}, {Pak_Sterownik_GasInjTimeLimit, 123}},
    {2205, "Par_ZaworLPG_WylZaworGdyBenzCicha", Bit, Bits(1), {}, {Pak_ZaworLPG_WylZaworGdyBenzCicha, 124}},
};

// Each use gives parameter n two texts: raw 0 reads "ParCustom2_No" and raw 1 reads
// "ParCustom3_Yes", both as translation keys. The bit rows 831, 1385 and 1405 get no texts here.
#define TAK_NIE(n) {n, 0.0, TextKind::Key, "ParCustom2_No"}, {n, 1.0, TextKind::Key, "ParCustom3_Yes"}
constexpr ValueText kTexts[] = {
    TAK_NIE(821), TAK_NIE(825), TAK_NIE(827), TAK_NIE(1400), TAK_NIE(2120), TAK_NIE(2205),
};
#undef TAK_NIE

// 2200 is off at raw 0 by its class; 2201 at a raw code no temperature of its range reads.
constexpr KodWylaczenia kKodyWylaczenia[] = {
    {2201, 0x7D},
};

// ZmienListeRodzajowWtryskiwaczy removes these raw codes of parameter 112 in this order, taking
// each one out of both its value list and its text list.
constexpr int kUsuniete[] = {2, 10, 14, 4, 5};

// Parameter 112 gains the codes 23 to 30. DopiszKodyITeksty adds them together with the matching
// literals below.
constexpr CodeRange kKodyDziedziczonych[] = {
    {112, 23, 30, 23.0, 30.0},
};
constexpr ValueText kTekstyDziedziczonych[] = {
    {112, 23.0, TextKind::Literal, "HANA 2000/2001 GREEN"},
    {112, 24.0, TextKind::Literal, "IG5 RAIL (3 Ohm)"},
    {112, 25.0, TextKind::Literal, "Marvetic F-3.6 (3 Ohm)"},
    {112, 26.0, TextKind::Literal, "IG1 RAIL (3 Ohm)"},
    {112, 27.0, TextKind::Literal, "???"},
    {112, 28.0, TextKind::Literal, "Matrix HD344 (3ohm)"},
    {112, 29.0, TextKind::Literal, "Matrix HD544 (2ohm)"},
    {112, 30.0, TextKind::Literal, "HANA 2000/2001 BLUE"},
};
// On every language change, SetLanguageFileName runs each key through Translate and sets the
// result as the literal text of that code. Codes 0 and 27 of 112 are retexted this way.
constexpr ValueText kTlumaczone[] = {
    {112, 0.0, TextKind::Key, "Par112_V0"},
    {112, 27.0, TextKind::Key, "Par112_V27"},
};
// clang-format on

}  // namespace

// Only the rows and the value texts are filled in; the second and fourth members of Tables stay
// empty for generation 8.
ParametryV2::Tables Generation8() { return {kRows, {}, kTexts, {}}; }
std::span<const KodWylaczenia> KodyWylaczenia() { return kKodyWylaczenia; }
std::span<const int> UsunieteRodzajeWtryskiwaczy() { return kUsuniete; }
std::span<const CodeRange> KodyDoDziedziczonych() { return kKodyDziedziczonych; }
std::span<const ValueText> TekstyDoDziedziczonych() { return kTekstyDziedziczonych; }
std::span<const ValueText> TlumaczoneRodzajeWtryskiwaczy() { return kTlumaczone; }

}  // namespace ParametryV8

namespace {

using Object = std::shared_ptr<TVirtualZorvInternalParam>;
using A = ArgumentyKonstruktora;
using ParametryV2::Row;
using C8 = ParametryV8::ParamClass;

// Finds the row's number in KodyWylaczenia() and builds the class from the row's min, max and
// step, plus that off code; for example, row 2201 gets 0x7D. A row of this class whose number has
// no entry throws, so adding such a row needs a KodWylaczenia entry too.
Object UtworzZnakWylaczalny(const Row& r, const A& a) {
    for (const ParametryV8::KodWylaczenia& k : ParametryV8::KodyWylaczenia()) {
        if (k.numer != r.number) continue;
        // The conversion's offset is not passed; only min, max and step reach the constructor.
        auto p = std::make_shared<TVZPar_template1ByteZnakWithDisable>(a.pakiet, r.conv.min, r.conv.max, r.conv.step);
        p->SetDisableCode(k.kod);
        return p;
    }
    throw EZorvBlad("Error! KonstruktoryV8(): a setting that can be switched off without its off code");
}

// clang-format off
constexpr KonstruktorParametru kKonstruktory[] = {
    {C8::TVZPar_template1ByteZnakWithDisable, &UtworzZnakWylaczalny},
    {C8::TVZPar_BladZHelpem_13_14_16, [](const Row& r, const A& a) -> Object { return std::make_shared<TVZPar_BladZHelpem_13_14_16>(a.pakiet, r.conv.inverted ? 1 : 0, a.tlumacz); }},
};
// clang-format on

}  // namespace

// Each entry maps one generation-8 class to its factory. The error class gets inverted = 1 when
// the row sets .inverted, as row 1513 does.
std::span<const KonstruktorParametru> KonstruktoryV8() { return kKonstruktory; }
