/*
 * Builds the second generation's parameter catalogue as four constant tables and hands them out as
 * spans. The tables are rows (number, name, class, storage size, limits, packet and options), code
 * ranges that map raw codes to values, per-value display texts, and working-time counters that
 * feed the converter rows. Compile-time checks keep rows strictly ascending by number, and keep
 * code and text entries non-decreasing and tied to an existing row. That ordering lets every
 * lookup binary-search on the number field: Find returns the single row for a number, Codes and
 * Texts return the run of entries for a number, and Generation2 bundles all four tables.
 * ParamClassName turns a class id into the spelling of its enumerator.
 */
#include "generations/v2/ParametryV2.h"

#include <algorithm>

#include "generations/v2/PakietyV2.h"

namespace ParametryV2 {

// Returns a view of a string literal, so the result stays valid for the whole program and the
// caller never owns or frees it.
std::string_view ParamClassName(IdKlasyParametru id) {
    // The id is first narrowed to the ParamClass enumeration; only an id that converts can reach
    // the switch.
    const std::optional<ParamClass> cls = id.Jako<ParamClass>();
    // An id that does not convert gets the same "?" as an enumerator without a case, so callers
    // cannot tell the two failures apart.
    if (!cls) return "?";
    // Switching on the enumeration, rather than looking names up in a table, keeps the names in
    // step with ZORV_PARAMETRY_V2_CLASSES: adding a class to that list adds its case here
    // automatically.
    switch (*cls) {
// The helper macro exists only for this switch. It is undefined right after its single use so the
// short name cannot clash with anything defined later in the file.
#define ZORV_PARAMETRY_V2_NAME(name) \
    case ParamClass::name:           \
        return #name;
        // Each class in the list expands to one case that returns the stringized enumerator. For
        // example, a class listed as TVZPar_template1ByteParam returns the text
        // "TVZPar_template1ByteParam", spelled exactly as the enumerator.
        ZORV_PARAMETRY_V2_CLASSES(ZORV_PARAMETRY_V2_NAME)
#undef ZORV_PARAMETRY_V2_NAME
    }
    // Reached when the enumeration holds a value that matches no case. It also gives the function
    // a return on every path, because the switch has no default.
    return "?";
}

namespace {

using C = ParamClass;
using U = Units;
using T = TextKind;
using enum PakietV2;

// clang-format off
constexpr Row kRows[] = {
    {1, "Wersja TVirtualZorv", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 255, .step = 1}, NoPacket, {.valueSetTo = 2}},
    {13, "Par_Sterownik_NumerSeryjny", C::TVZPar_templateMultiByteParam, Bytes(16), {.min = 0, .max = 255, .factor = 1}, NoPacket},
    {15, "Par_Sterownik_IloscResetowOdOstatniegoPolaczenia", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 255, .step = 1}, NoPacket},
    {20, "Par_Sterownik_KodPolaczenia", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 255, .step = 1}, NoPacket},
    {21, "Par_Sterownik_KodPolaczeniaStartowy", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 255, .step = 1}, NoPacket},
    {30, "Par_InfoOFirmware_ModelSterownika", C::TVZPar_ModelSterownika, Bytes(1), {.linked = 32}, NoPacket},  // own class: its text follows board version 32 (model name from the controller logic)
    {31, "Par_InfoOFirmware_TypSterownika", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 255, .step = 1}, NoPacket},
    {32, "Par_InfoOFirmware_WersjaPlytki", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 255, .step = 1}, NoPacket},
    {35, "Par_InfoOFirmware_CzasKompilacjiFirmware_Rok", C::TVZPar_template2ByteParam, Bytes(2), {.min = 0, .max = 5000, .step = 1}, NoPacket},
    {36, "Par_InfoOFirmware_CzasKompilacjiFirmware_Miesiac", C::TVZPar_template1ByteParam, Bytes(1), {.min = 1, .max = 12, .step = 1}, NoPacket},
    {37, "Par_InfoOFirmware_CzasKompilacjiFirmware_Dzien", C::TVZPar_template1ByteParam, Bytes(1), {.min = 1, .max = 31, .step = 1}, NoPacket},
    {38, "Par_InfoOFirmware_CzasKompilacjiFirmware_Godzina", C::TVZPar_template1ByteParam, Bytes(1), {.min = 1, .max = 24, .step = 1}, NoPacket},
    {39, "Par_InfoOFirmware_CzasKompilacjiFirmware_Minuta", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 60, .step = 1}, NoPacket},
    {40, "Par_InfoOFirmware_CzasKompilacjiFirmware_Sekunda", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 60, .step = 1}, NoPacket},
    {41, "Par_InfoOFirmware_MajorFirmwareVersion", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 255, .step = 1}, NoPacket},
    {42, "Par_InfoOFirmware_MinorFirmwareVersion", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 255, .step = 1}, NoPacket},
    {45, "Par_InfoOBootloader_ModelSterownika", C::TVZPar_ModelSterownika, Bytes(1), {.linked = 47}, NoPacket},  // own class: its text follows board version 47
    {46, "Par_InfoOBootloader_TypSterownika", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 255, .step = 1}, NoPacket},
    {47, "Par_InfoOBootloader_WersjaPlytki", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 255, .step = 1}, NoPacket},
    {48, "Par_InfoOBootloader_WykonanieIloscCylindrow", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 255, .step = 1}, NoPacket},
    {50, "Par_InfoOBootloader_CzasKompilacjiFirmware_Rok", C::TVZPar_template2ByteParam, Bytes(2), {.min = 0, .max = 5000, .step = 1}, NoPacket},
    {51, "Par_InfoOBootloader_CzasKompilacjiFirmware_Miesiac", C::TVZPar_template1ByteParam, Bytes(1), {.min = 1, .max = 12, .step = 1}, NoPacket},
    {52, "Par_InfoOBootloader_CzasKompilacjiFirmware_Dzien", C::TVZPar_template1ByteParam, Bytes(1), {.min = 1, .max = 31, .step = 1}, NoPacket},
    {53, "Par_InfoOBootloader_CzasKompilacjiFirmware_Godzina", C::TVZPar_template1ByteParam, Bytes(1), {.min = 1, .max = 24, .step = 1}, NoPacket},
    {54, "Par_InfoOBootloader_CzasKompilacjiFirmware_Minuta", C::TVZPar_template1ByteParam, Bytes(1), {.min = 1, .max = 60, .step = 1}, NoPacket},
    {55, "Par_InfoOBootloader_CzasKompilacjiFirmware_Sekunda", C::TVZPar_template1ByteParam, Bytes(1), {.min = 1, .max = 60, .step = 1}, NoPacket},
    {56, "Par_InfoOBootloader_MajorFirmwareVersion", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 255, .step = 1}, NoPacket},
    {57, "Par_InfoOBootloader_MinorFirmwareVersion", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 255, .step = 1}, NoPacket},
    {58, "Par_InfoOBootloader_RequiredWinMajorVersion", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 255, .step = 1}, NoPacket},
    {80, "Par_Bledy_ListaBledowZarejestrowanychWczesniej", C::TVZPar_templateListaBledowString, Bytes(40), {}, NoPacket},  // constructed (byte count, translator): no packet argument
    {101, "Par_Silnik_IloscCylindrowNaCewke", C::TVZPar_template1ByteCustomStringParam, Bytes(1), {}, {Pak_Silnik_IloscCylindrowNaCewke, 10}},  // starting list; the controller logic rebuilds it for the variant
    {102, "Par_Silnik_IloscCylindrow", C::TVZPar_template1ByteCustomStringParam, Bytes(1), {}, {Pak_Silnik_IloscCylindrow, 27}, {.defaultValue = 4, .writesDefaultOnUnlisted = true}},  // starting list, rebuilt for the variant; default before the codes
    {103, "Par_ZaworLPG_ProgObrotowPrzelaczeniaNaGaz", C::TVZPar_template2ByteBCDParam, Bytes(2), {.min = 0, .max = 7000, .lowStep = 1, .highStep = 100}, {Pak_ZaworLPG_ProgObrotowPrzelaczeniaNaGaz, 64}},
    {104, "Par_ZaworLPG_MaxObrotyLPG", C::TVZPar_template2ByteBCDParam, Bytes(2), {.min = 0, .max = 20000, .lowStep = 1, .highStep = 100}, {Pak_ZaworLPG_MaxObrotyLPG, 65}},
    {105, "Par_ZaworLPG_ProgTemperaturyReduktora", C::TVZPar_template1ByteZnakParam, Bytes(1), {.min = 15, .max = 100, .step = 1}, {Pak_ZaworLPG_ProgTemperaturyReduktora, 15}, {.units = U::Temperature}},
    {106, "Par_Kalibracja_CisnienieRobocze", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 2.55, .step = 0.01}, {Pak_Kalibracja_CisnienieRobocze, 43}, {.units = U::Pressure}},
    {107, "Par_ZaworLPG_MinimalneCisnienie", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0.3, .max = 2.55, .step = 0.01}, {Pak_ZaworLPG_MinimalneCisnienie, 30}, {.units = U::Pressure}},
    {108, "Par_ZaworLPG_CzasWylPrzyBledzieCisnienia", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 1500, .step = 10}, {Pak_ZaworLPG_CzasWylPrzyBledzieCisnienia, 31}},
    {109, "Par_ZaworLPG_CzasPrzelaczeniaNaGazPoUruchom", C::TVZPar_template2ByteParam, Bytes(2), {.min = 2, .max = 1000, .step = 0.5}, {Pak_ZaworLPG_CzasPrzelaczeniaNaGazPoUruchom, 34}},
    {110, "Par_Wtrysk_CzasPomiedzyPrzelaczeniemKolejnegoWtr", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 2550, .step = 10}, {Pak_Wtrysk_CzasPomiedzyPrzelaczeniemKolejnegoWtr, 35}},
    {111, "Par_Wtrysk_CzasOtwarciaOrazZamknieciaWtr", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 25.5, .step = 0.1}, {Pak_Wtrysk_CzasOtwarciaOrazZamknieciaWtr, 36}},
    {112, "Par_Wtrysk_RodzajWtr", C::TVZPar_template1ByteCustomStringParam, Bytes(1), {}, {Pak_Wtrysk_RodzajWtr, 14}},
    {115, "Par_Wtrysk_CzasDoWylaczeniaKolejWtrGazPrzyBledzieCisnienia", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 2550, .step = 10}, {Pak_Wtrysk_CzasDoWylaczeniaKolejWtrGazPrzyBledzieCisnienia, 47}},
    {116, "Par_Wtrysk_CzasRozpoczeciaOgraniczenia", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 25.5, .step = 0.1}, {Pak_Wtrysk_CzasRozpoczeciaOgraniczenia, 48}},
    {117, "Par_ZaworLPG_MinObrotyLPG", C::TVZPar_template2ByteBCDParam, Bytes(2), {.min = 0, .max = 20000, .lowStep = 1, .highStep = 100}, {Pak_ZaworLPG_MinObrotyLPG, 66}},
    {118, "Par_ZaworLPG_MinTemperaturaGazu", C::TVZPar_template1ByteZnakParam, Bytes(1), {.min = -30, .max = 100, .step = 1}, {Pak_ZaworLPG_MinTemperaturaGazu, 55}, {.units = U::Temperature}},
    {119, "Par_Wtrysk_WypelnienieOgraniczeniaWtr", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 100, .step = 0.392}, {Pak_Wtrysk_WypelnienieOgraniczeniaWtr, 56}},
    {120, "Par_Sonda_LambdaRodzaj", C::TVZPar_template1ByteCustomStringParam, Bytes(1), {}, {Pak_Sonda_LambdaRodzaj, 57}},  // starting list; the controller logic rebuilds it for the variant
    {121, "Par_Silnik_ProgDetekcjiObrotow", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 15, .step = 0.058823}, {Pak_Silnik_ProgDetekcjiObrotow, 58}},
    {150, "Par_Centralka_ProgLED1", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 5.1, .step = 0.02}, {Pak_CzujnikPoziomuGazu, 13}},
    {151, "Par_Centralka_ProgLED2", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 5.1, .step = 0.02}, {Pak_CzujnikPoziomuGazu, 13}},
    {152, "Par_Centralka_ProgLED3", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 5.1, .step = 0.02}, {Pak_CzujnikPoziomuGazu, 13}},
    {153, "Par_Centralka_ProgLED4", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 5.1, .step = 0.02}, {Pak_CzujnikPoziomuGazu, 13}},
    {160, "Par_CzujnikPoziomuGazu_Rodzaj", C::TVZPar_CzujnikPoziomuGazu_Rodzaj, Bits(8), {}, {Pak_CzujnikPoziomuGazu, 13}},  // own class: 8-bit code; bit 1 tells the LED thresholds' direction
    {161, "Par_CzujnikTempReduktora_Rodzaj", C::TVZPar_template1ByteCustomStringParam, Bytes(1), {}, {Pak_CzujnikTempReduktora_Rodzaj, 19}, {.writesDefaultOnUnlisted = true}},  // own code: the model replaces the text of 1 at every language change
    {162, "Par_CzujnikTempGazu_Rodzaj", C::TVZPar_template1ByteCustomStringParam, Bytes(1), {}, {Pak_CzujnikTempGazu_Rodzaj, 24}, {.writesDefaultOnUnlisted = true}},  // own code: the model replaces the text of 1 at every language change
    {163, "Par_CzujnikCisnienia_RodzajCzujnikaGazu", C::TVZPar_template1ByteCustomStringParam, Bytes(1), {}, {Pak_CzujnikCisnienia_RodzajCzujnikaGazu, 18}, {.writesDefaultOnUnlisted = true, .deactivated = true}},  // keeps its packet but is not reachable by number
    {164, "Par_CzujnikCisnienia_RodzajCzujnikaKolektora", C::TVZPar_template1ByteCustomStringParam, Bytes(1), {}, {Pak_CzujnikCisnienia_RodzajCzujnikaKolektora, 39}, {.writesDefaultOnUnlisted = true, .deactivated = true}},  // keeps its packet but is not reachable by number
    {170, "Par_Wtrysk_WtrBenzTypuRenix", C::TVZPar_templateMultiBitStringParam, Bits(1), {}, {Pak_Wtrysk_WtrBenzTypuRenix, 61}},
    {171, "Par_Silnik_SilnySygnalObrotow", C::TVZPar_templateMultiBitStringParam, Bits(1), {}, {Pak_Silnik_SilnySygnalObrotow, 23}},
    {172, "Par_Wtrysk_PrzelaczanieSynchroniczne", C::TVZPar_template1BitParam, Bits(1), {.inverted = false}, {Pak_ZaworIWtryskiwacze, 3}},
    {173, "Par_Silnik_SilnikTurbo", C::TVZPar_template1BitStringParam, Bits(1), {.inverted = false}, {Pak_Silnik_SilnikTurbo, 33}},
    {174, "Par_Kalibracja_SterownikSkalibrowany", C::TVZPar_template1BitParam, Bits(1), {.inverted = false}, NoPacket},
    {175, "Par_Bledy_SygnalCiagly", C::TVZPar_template1BitParam, Bits(1), {.inverted = false}, {Pak_Bledy_SygnalCiagly, 40}},
    {176, "Par_Mapa_BlokujMape", C::TVZPar_template1BitParam, Bits(1), {.inverted = false}, {Pak_Mapa_BlokujMape, 41}, {.deactivated = true, .forcedValue = 0}},  // keeps its packet and its bit in the settings block
    {177, "Par_Wtrysk_WtrBenzSterPlusem", C::TVZPar_template1BitStringParam, Bits(1), {.inverted = false}, {Pak_Wtrysk_WtrBenzSterPlusem, 45}},
    {180, "Par_Kalibracja_CzasWtrysku", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 25.5, .step = 0.1}, NoPacket},
    {181, "Par_Kalibracja_Mnoznik", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 2.55, .step = 0.01}, NoPacket},
    {182, "Par_Kalibracja_TemperaturaGazu", C::TVZPar_template1ByteZnakParam, Bytes(1), {.min = -128, .max = 127, .step = 1}, NoPacket, {.units = U::Temperature}},
    {183, "Par_Kalibracja_HisterezaCzasuWtrysku", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0.1, .max = 25.5, .step = 0.1}, NoPacket},
    {185, "Par_Kalibracja_CmdStartKalibracji", C::TVZCmd_templateSimple, NoImage, {}, {Pak_StartKalibracji, 37}},
    {187, "Par_Kalibracja_CmdPrzerwanieKalibracji", C::TVZCmd_templateSimple, NoImage, {}, {Pak_PrzerwanieKalibracji, 5, 0}},
    {189, "Par_Kalibracja_CmdKoniecKalibracji", C::TVZCmd_templateSimple, NoImage, {}, {Pak_KoniecKalibracji, 2}},
    {220, "Par_ZaworLPG_WylaczPrzyPierwszymBledCis", C::TVZPar_template1BitStringParam, Bits(1), {.inverted = false}, {Pak_ZaworLPG_WylaczPrzyPierwszymBledCis, 46}},
    {221, "Par_Butla_PaliwoCNG", C::TVZPar_template1BitParam, Bits(1), {.inverted = false}, {Pak_Butla_PaliwoCNG, 51}},
    {222, "Par_Wtrysk_OgrPraduWtryskiwacza", C::TVZPar_templateMultiBitStringParam, Bits(1), {}, NoPacket},  // codes without texts in generation 2
    {223, "Par_Wtrysk_RodzajSterowania", C::TVZPar_template1ByteCustomStringParam, Bytes(1), {}, {Pak_Wtrysk_RodzajSterowania, 67}},  // texts only; the controller logic adds the codes for the variant
    {224, "Par_Wtrysk_PodgrzewaczWtrGazowych_Wlaczony", C::TVZPar_templateMultiBitStringParam, Bits(1), {}, {Pak_Wtrysk_PodgrzewaczWtrGazowych_Wlaczony, 69}},  // texts only; the controller logic adds the codes for the variant
    {225, "Par_Wtrysk_PodgrzewaczWtrGazowych_Pracuje", C::TVZPar_templateMultiBitParam, Bits(1), {}, NoPacket},
    {226, "Par_Wtrysk_PodgrzewaczWtrGazowych_CzasPodgrzewania", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 25.5, .step = 0.1}, {Pak_Wtrysk_PodgrzewaczWtrGazowych_CzasPodgrzewania, 68}},
    {300, "Par_Wtrysk_KorekcjaWtrGazowego1", C::TVZPar_NwKorekcjaWtryskiwaczaGazowego, Bytes(1), {}, {Pak_Wtrysk_KorekcjeWtrGazowych, 53}},  // own class (300-307): class defaults
    {301, "Par_Wtrysk_KorekcjaWtrGazowego2", C::TVZPar_NwKorekcjaWtryskiwaczaGazowego, Bytes(1), {}, {Pak_Wtrysk_KorekcjeWtrGazowych, 53}},
    {302, "Par_Wtrysk_KorekcjaWtrGazowego3", C::TVZPar_NwKorekcjaWtryskiwaczaGazowego, Bytes(1), {}, {Pak_Wtrysk_KorekcjeWtrGazowych, 53}},
    {303, "Par_Wtrysk_KorekcjaWtrGazowego4", C::TVZPar_NwKorekcjaWtryskiwaczaGazowego, Bytes(1), {}, {Pak_Wtrysk_KorekcjeWtrGazowych, 53}},
    {304, "Par_Wtrysk_KorekcjaWtrGazowego5", C::TVZPar_NwKorekcjaWtryskiwaczaGazowego, Bytes(1), {}, {Pak_Wtrysk_KorekcjeWtrGazowych, 53}},
    {305, "Par_Wtrysk_KorekcjaWtrGazowego6", C::TVZPar_NwKorekcjaWtryskiwaczaGazowego, Bytes(1), {}, {Pak_Wtrysk_KorekcjeWtrGazowych, 53}},
    {306, "Par_Wtrysk_KorekcjaWtrGazowego7", C::TVZPar_NwKorekcjaWtryskiwaczaGazowego, Bytes(1), {}, {Pak_Wtrysk_KorekcjeWtrGazowych, 53}},
    {307, "Par_Wtrysk_KorekcjaWtrGazowego8", C::TVZPar_NwKorekcjaWtryskiwaczaGazowego, Bytes(1), {}, {Pak_Wtrysk_KorekcjeWtrGazowych, 53}},
    {405, "Par_MapaMnoznika", C::TVZPar_templateMultiByteParam, Bytes(256), {.min = 0, .max = 2.55, .factor = 0.01}, {Pak_MapaMnoznika, 11}},
    {450, "Par_MapaMnoznikaPunkt1", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 25.5, .step = 0.1}, {Pak_PunktyMapyMnoznika, 32}},
    {451, "Par_MapaMnoznikaPunkt2", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 25.5, .step = 0.1}, {Pak_PunktyMapyMnoznika, 32}},
    {452, "Par_MapaMnoznikaPunkt3", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 25.5, .step = 0.1}, {Pak_PunktyMapyMnoznika, 32}},
    {453, "Par_MapaMnoznikaPunkt4", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 25.5, .step = 0.1}, {Pak_PunktyMapyMnoznika, 32}},
    {454, "Par_MapaMnoznikaPunkt5", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 25.5, .step = 0.1}, {Pak_PunktyMapyMnoznika, 32}},
    {455, "Par_MapaMnoznikaPunkt6", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 25.5, .step = 0.1}, {Pak_PunktyMapyMnoznika, 32}},
    {456, "Par_MapaMnoznikaPunkt7", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 25.5, .step = 0.1}, {Pak_PunktyMapyMnoznika, 32}},
    {457, "Par_MapaMnoznikaPunkt8", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 25.5, .step = 0.1}, {Pak_PunktyMapyMnoznika, 32}},
    {458, "Par_MapaMnoznikaPunkt9", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 25.5, .step = 0.1}, {Pak_PunktyMapyMnoznika, 32}},
    {459, "Par_MapaMnoznikaPunkt10", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 25.5, .step = 0.1}, {Pak_PunktyMapyMnoznika, 32}},
    {600, "Par_Sterownik_CzasPracyBenzyna - format HHMMSS", C::TVZParConv_SekNaHHMMSS, NoImage, {.sourceIndex = 0}, NoPacket},  // own code: create its working-time counter first and pass it as the source
    {601, "Par_Sterownik_CzasPracyGaz - format HHMMSS", C::TVZParConv_SekNaHHMMSS, NoImage, {.sourceIndex = 0}, NoPacket},  // own code: counter first, as 600
    {602, "Par_Sterownik_CzasPracyBenzynaDoOstPol - format HHMMSS", C::TVZParConv_SekNaHHMMSS, NoImage, {.sourceIndex = 0}, NoPacket},  // own code: counter first, as 600
    {603, "Par_Sterownik_CzasPracyGazDoOstPol - format HHMMSS", C::TVZParConv_SekNaHHMMSS, NoImage, {.sourceIndex = 0}, NoPacket},  // own code: counter first, as 600
    {604, "Par_Sterownik_CzasPrzegladu - format HHMMSS", C::TVZParConv_SekNaHHMMSS, NoImage, {.sourceIndex = 0}, NoPacket},  // own code: counter first, as 600
    {610, "Par_Sterownik_DataPierwszegoTestu", C::TVZPar_ObszarCzas, Bytes(11), {}, {Pak_ZapisObszaruInfo, 59}},
    {611, "Par_Sterownik_DataOstatniegoTestu", C::TVZPar_ObszarCzas, Bytes(11), {}, {Pak_ZapisObszaruInfo, 59}},
    {612, "Par_Sterownik_DataPierwszegoPolZPC", C::TVZPar_ObszarCzas, Bytes(11), {}, {Pak_ZapisObszaruInfo, 59}},
    {613, "Par_Sterownik_DataOstatniegoPolZPC", C::TVZPar_ObszarCzasDataZBlokadaZapisu, Bytes(11), {}, {Pak_ZapisObszaruInfo, 59}},  // write-locked variant: keeps the first date read
    {614, "Par_Sterownik_DataPierwszejModUst", C::TVZPar_ObszarCzas, Bytes(11), {}, {Pak_ZapisObszaruInfo, 59}},
    {615, "Par_Sterownik_NieznanaModUst", C::TVZPar_ObszarCzas, Bytes(11), {}, {Pak_ZapisObszaruInfo, 59}},
    {620, "Par_Sterownik_ListModUstawien_Modyfikacja1", C::TVZPar_ObszarCzas, Bytes(11), {}, {Pak_ZapisObszaruInfo, 59}},
    {621, "Par_Sterownik_ListModUstawien_Modyfikacja2", C::TVZPar_ObszarCzas, Bytes(11), {}, {Pak_ZapisObszaruInfo, 59}},
    {622, "Par_Sterownik_ListModUstawien_Modyfikacja3", C::TVZPar_ObszarCzas, Bytes(11), {}, {Pak_ZapisObszaruInfo, 59}},
    {623, "Par_Sterownik_ListModUstawien_Modyfikacja4", C::TVZPar_ObszarCzas, Bytes(11), {}, {Pak_ZapisObszaruInfo, 59}},
    {624, "Par_Sterownik_ListModUstawien_Modyfikacja5", C::TVZPar_ObszarCzas, Bytes(11), {}, {Pak_ZapisObszaruInfo, 59}},
    {630, "Par_Sterownik_CzasPrzegladu_Wlaczony", C::TVZPar_template1BitParam, Bits(1), {.inverted = false}, {Pak_ZapisObszaruInfo, 59}},
    {631, "Par_Sterownik_BylBladObszaruInfo", C::TVZPar_template1BitParam, Bits(1), {.inverted = false}, NoPacket},
    {640, "Par_Sterownik_KodMarki", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 255, .step = 1}, {Pak_ZapisObszaruInfo, 59}},
    {1001, "Par_Wtrysk_CzasWtrBenz1", C::TVZPar_template2ByteParam, Bytes(2), {.min = 0, .max = 99, .step = 0.1}, NoPacket},
    {1002, "Par_Wtrysk_CzasWtrBenz2", C::TVZPar_template2ByteParam, Bytes(2), {.min = 0, .max = 99, .step = 0.1}, NoPacket},
    {1003, "Par_Wtrysk_CzasWtrBenz3", C::TVZPar_template2ByteParam, Bytes(2), {.min = 0, .max = 99, .step = 0.1}, NoPacket},
    {1004, "Par_Wtrysk_CzasWtrBenz4", C::TVZPar_template2ByteParam, Bytes(2), {.min = 0, .max = 99, .step = 0.1}, NoPacket},
    {1005, "Par_Wtrysk_CzasWtrBenz5", C::TVZPar_template2ByteParam, Bytes(2), {.min = 0, .max = 99, .step = 0.1}, NoPacket},
    {1006, "Par_Wtrysk_CzasWtrBenz6", C::TVZPar_template2ByteParam, Bytes(2), {.min = 0, .max = 99, .step = 0.1}, NoPacket},
    {1007, "Par_Wtrysk_CzasWtrBenz7", C::TVZPar_template2ByteParam, Bytes(2), {.min = 0, .max = 99, .step = 0.1}, NoPacket},
    {1008, "Par_Wtrysk_CzasWtrBenz8", C::TVZPar_template2ByteParam, Bytes(2), {.min = 0, .max = 99, .step = 0.1}, NoPacket},
    {1010, "Par_Wtrysk_CzasWtrBenzOgolny", C::TVZPar_template2ByteParam, Bytes(2), {.min = 0, .max = 99, .step = 0.1}, NoPacket},
    {1021, "Par_Wtrysk_CzasWtrGazu1", C::TVZPar_template2ByteParam, Bytes(2), {.min = 0, .max = 99, .step = 0.1}, NoPacket},
    {1022, "Par_Wtrysk_CzasWtrGazu2", C::TVZPar_template2ByteParam, Bytes(2), {.min = 0, .max = 99, .step = 0.1}, NoPacket},
    {1023, "Par_Wtrysk_CzasWtrGazu3", C::TVZPar_template2ByteParam, Bytes(2), {.min = 0, .max = 99, .step = 0.1}, NoPacket},
    {1024, "Par_Wtrysk_CzasWtrGazu4", C::TVZPar_template2ByteParam, Bytes(2), {.min = 0, .max = 99, .step = 0.1}, NoPacket},
    {1025, "Par_Wtrysk_CzasWtrGazu5", C::TVZPar_template2ByteParam, Bytes(2), {.min = 0, .max = 99, .step = 0.1}, NoPacket},
    {1026, "Par_Wtrysk_CzasWtrGazu6", C::TVZPar_template2ByteParam, Bytes(2), {.min = 0, .max = 99, .step = 0.1}, NoPacket},
    {1027, "Par_Wtrysk_CzasWtrGazu7", C::TVZPar_template2ByteParam, Bytes(2), {.min = 0, .max = 99, .step = 0.1}, NoPacket},
    {1028, "Par_Wtrysk_CzasWtrGazu8", C::TVZPar_template2ByteParam, Bytes(2), {.min = 0, .max = 99, .step = 0.1}, NoPacket},
    {1030, "Par_Silnik_Obroty", C::TVZPar_template2ByteBCDParam, Bytes(2), {.min = 0, .max = 25500, .lowStep = 1, .highStep = 100}, NoPacket},
    {1040, "Par_Sonda_Lambda1Napiecie", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 10, .step = 0.0196}, NoPacket},
    {1041, "Par_Sonda_Lambda2Napiecie", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 10, .step = 0.0196}, NoPacket},
    {1050, "Par_CzujnikCisnienia_CisnienieGazu", C::TVZPar_template2ByteParam, Bytes(2), {.min = 0, .max = 99.99, .step = 0.01}, NoPacket, {.units = U::Pressure}},
    {1051, "Par_CzujnikCisnienia_CisnienieWKolektorze", C::TVZPar_template2ByteParam, Bytes(2), {.min = 0, .max = 99.99, .step = 0.01}, NoPacket, {.units = U::Pressure}},
    {1061, "Par_Wtrysk_AktywnoscWtrGazowego1", C::TVZPar_AktywnoscWtrGazowego, Bits(1), {.inverted = false}, {Pak_ZaworIWtryskiwacze, 3}},  // own class (1061-1068): edited locally while the gas valve 1310 is closed
    {1062, "Par_Wtrysk_AktywnoscWtrGazowego2", C::TVZPar_AktywnoscWtrGazowego, Bits(1), {.inverted = false}, {Pak_ZaworIWtryskiwacze, 3}},
    {1063, "Par_Wtrysk_AktywnoscWtrGazowego3", C::TVZPar_AktywnoscWtrGazowego, Bits(1), {.inverted = false}, {Pak_ZaworIWtryskiwacze, 3}},
    {1064, "Par_Wtrysk_AktywnoscWtrGazowego4", C::TVZPar_AktywnoscWtrGazowego, Bits(1), {.inverted = false}, {Pak_ZaworIWtryskiwacze, 3}},
    {1065, "Par_Wtrysk_AktywnoscWtrGazowego5", C::TVZPar_AktywnoscWtrGazowego, Bits(1), {.inverted = false}, {Pak_ZaworIWtryskiwacze, 3}},
    {1066, "Par_Wtrysk_AktywnoscWtrGazowego6", C::TVZPar_AktywnoscWtrGazowego, Bits(1), {.inverted = false}, {Pak_ZaworIWtryskiwacze, 3}},
    {1067, "Par_Wtrysk_AktywnoscWtrGazowego7", C::TVZPar_AktywnoscWtrGazowego, Bits(1), {.inverted = false}, {Pak_ZaworIWtryskiwacze, 3}},
    {1068, "Par_Wtrysk_AktywnoscWtrGazowego8", C::TVZPar_AktywnoscWtrGazowego, Bits(1), {.inverted = false}, {Pak_ZaworIWtryskiwacze, 3}},
    {1070, "Par_Kalibracja_MnoznikAktualny", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 25.5, .step = 0.01}, NoPacket},
    {1080, "Par_Sterownik_NapiecieZasilania", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 16, .step = 0.065}, NoPacket},
    {1090, "Par_CzujnikPoziomuGazu_Napiecie", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 5.1, .step = 0.02}, NoPacket},
    {1091, "Par_CzujnikPoziomuGazu_SzybkiOdczyt", C::TVZPar_template1BitParam, Bits(1), {.inverted = false}, {Pak_CzujnikPoziomuGazu_SzybkiOdczyt, 49}},
    {1100, "Par_Centralka_PrzedzialLEDPoziomuPaliwa", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 4, .step = 1}, NoPacket},
    {1110, "Par_CzujnikTempReduktora_Wartosc", C::TVZPar_template1ByteZnakParam, Bytes(1), {.min = -128, .max = 127, .step = 1}, NoPacket, {.units = U::Temperature}},
    {1111, "Par_CzujnikTempGazu_Wartosc", C::TVZPar_template1ByteZnakParam, Bytes(1), {.min = -128, .max = 127, .step = 1}, NoPacket, {.units = U::Temperature}},
    {1200, "Par_Mapa_MapaBenzyny_Aktualizacja", C::TVZPar_templateMultiPointOffsetMapa, Bytes(6), {.points = 5, .xStep = 1, .yStep = 0.1}, NoPacket},
    {1201, "Par_Mapa_MapaBenzyny_MoznaAproksymowac", C::TVZPar_template1BitParam, Bits(1), {.inverted = false}, NoPacket},
    {1202, "Par_Mapa_MapaGazu_Aktualizacja", C::TVZPar_templateMultiPointOffsetMapa, Bytes(6), {.points = 5, .xStep = 1, .yStep = 0.1}, NoPacket},
    {1203, "Par_Mapa_MapaGazu_MoznaAproksymowac", C::TVZPar_template1BitParam, Bits(1), {.inverted = false}, NoPacket},
    {1204, "Par_Mapa_MapaBenzyny_CmdKasuj", C::TVZCmd_templateSimple, NoImage, {}, {Pak_KasujMapeBenzyny, 42, 1}},
    {1205, "Par_Mapa_MapaGazu_CmdKasuj", C::TVZCmd_templateSimple, NoImage, {}, {Pak_KasujMapeGazu, 42, 2}},
    {1210, "Par_MapaKorekcjiOdObrotow", C::TVZPar_templateMultiByteWithOffsetParam, Bytes(338), {.min = -100, .max = 100, .factor = 0.78125, .offset = -99.955}, {Pak_MapaKorekcjiOdObrotow, 62}},
    {1211, "Par_MapaKorekcjiOdTemperatury", C::TVZPar_templateMultiByteWithOffsetParam, Bytes(26), {.min = -100, .max = 100, .factor = 1, .offset = -128}, {Pak_MapaKorekcjiOdTemperatury, 63}},
    {1215, "Par_MapaKorekcjiOdTemperatury_PunktyZaczepienia", C::TVZPar_templateMultiByteWithOffsetParam, Bytes(5), {.min = -128, .max = 100, .factor = 1, .offset = -128}, {Pak_MapaKorekcjiOdTemperatury, 63}},
    {1300, "Par_Stacyjka_Przekrecona", C::TVZPar_template1BitParamWithRemoteSetValue, Bits(1), {.inverted = false}, NoPacket},
    {1301, "Par_Silnik_Pracuje", C::TVZPar_template1BitParam, Bits(1), {.inverted = false}, NoPacket},
    {1310, "Par_ZaworLPG_Otwarty", C::TVZPar_template1BitParamWithRemoteSetValue, Bits(1), {.inverted = false}, {Pak_ZaworIWtryskiwacze, 3}},
    {1311, "Par_Bledy_BladSterownika", C::TVZPar_template1BitParam, Bits(1), {.inverted = false}, NoPacket},
    {1312, "Par_ZaworLPG_PracaAutomatyczna", C::TVZPar_template1BitParam, Bits(1), {.inverted = false}, NoPacket},
    {1500, "Par_Bledy_BladWtryskiwacza", C::TVZPar_templateBladAktualny, Bits(1), {.inverted = true}, {Pak_KasujBledy, 16, 0}, {.nameKey = "Par1500_V1", .descriptionKey = "HelpForError_0_17"}},  // own class (1500-1528): current error, inverted bit
    {1501, "Par_Bledy_BladCzasuWtryskuGazu", C::TVZPar_templateBladAktualny, Bits(1), {.inverted = true}, {Pak_KasujBledy, 16, 0}, {.nameKey = "Par1501_V1"}},
    {1502, "Par_Bledy_BladNapiecia", C::TVZPar_templateBladAktualny, Bits(1), {.inverted = true}, {Pak_KasujBledy, 16, 0}, {.nameKey = "Par1502_V1"}},
    {1503, "Par_Bledy_BladPrzekroczoneMaxCisnienie", C::TVZPar_templateBladAktualny, Bits(1), {.inverted = true}, {Pak_KasujBledy, 16, 0}, {.nameKey = "Par1503_V1"}},
    {1504, "Par_Bledy_BladPonizejMinCisnienia", C::TVZPar_templateBladAktualny, Bits(1), {.inverted = true}, {Pak_KasujBledy, 16, 0}, {.nameKey = "Par1504_V1"}},
    {1505, "Par_Bledy_BladNapiecieStacyjki", C::TVZPar_templateBladAktualny, Bits(1), {.inverted = true}, {Pak_KasujBledy, 16, 0}, {.nameKey = "Par1505_V1"}},
    {1506, "Par_Bledy_BladBrakSygnaluWtrBenz", C::TVZPar_templateBladAktualny, Bits(1), {.inverted = true}, {Pak_KasujBledy, 16, 0}, {.nameKey = "Par1506_V1", .descriptionKey = "HelpForError_6"}},
    {1507, "Par_Bledy_BladBrakSterowaniaSterSamoch", C::TVZPar_templateBladAktualny, Bits(1), {.inverted = true}, {Pak_KasujBledy, 16, 0}, {.nameKey = "Par1507_V1"}},
    {1508, "Par_Bledy_BladBrakDanych", C::TVZPar_templateBladAktualny, Bits(1), {.inverted = true}, {Pak_KasujBledy, 16, 0}, {.nameKey = "Par1508_V1"}},
    {1509, "Par_Bledy_BladNapiecieZasilaniaZaNiskieDoGazu", C::TVZPar_templateBladAktualny, Bits(1), {.inverted = true}, {Pak_KasujBledy, 16, 0}, {.nameKey = "Par1509_V1"}},
    {1510, "Par_Bledy_BladCzasow", C::TVZPar_templateBladAktualny, Bits(1), {.inverted = true}, {Pak_KasujBledy, 16, 0}, {.nameKey = "Par1510_V1"}},
    {1511, "Par_Bledy_BladBrakPrzegladu", C::TVZPar_templateBladAktualny, Bits(1), {.inverted = true}, {Pak_KasujBledy, 16, 0}, {.nameKey = "Par1511_V1"}},
    {1521, "Par_Bledy_BladWtryskiwacza1", C::TVZPar_templateBladAktualny, Bits(1), {.inverted = true}, {Pak_KasujBledy, 16, 0}},
    {1522, "Par_Bledy_BladWtryskiwacza2", C::TVZPar_templateBladAktualny, Bits(1), {.inverted = true}, {Pak_KasujBledy, 16, 0}},
    {1523, "Par_Bledy_BladWtryskiwacza3", C::TVZPar_templateBladAktualny, Bits(1), {.inverted = true}, {Pak_KasujBledy, 16, 0}},
    {1524, "Par_Bledy_BladWtryskiwacza4", C::TVZPar_templateBladAktualny, Bits(1), {.inverted = true}, {Pak_KasujBledy, 16, 0}},
    {1525, "Par_Bledy_BladWtryskiwacza5", C::TVZPar_templateBladAktualny, Bits(1), {.inverted = true}, {Pak_KasujBledy, 16, 0}},
    {1526, "Par_Bledy_BladWtryskiwacza6", C::TVZPar_templateBladAktualny, Bits(1), {.inverted = true}, {Pak_KasujBledy, 16, 0}},
    {1527, "Par_Bledy_BladWtryskiwacza7", C::TVZPar_templateBladAktualny, Bits(1), {.inverted = true}, {Pak_KasujBledy, 16, 0}},
    {1528, "Par_Bledy_BladWtryskiwacza8", C::TVZPar_templateBladAktualny, Bits(1), {.inverted = true}, {Pak_KasujBledy, 16, 0}},
    {1570, "Par_MnoznikPoczatkowyAutoKalibracjiDla_LPG", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 25.5, .step = 0.1}, NoPacket, {.valueSetTo = 0.9}},
    {1571, "Par_MnoznikPoczatkowyAutoKalibracjiDla_CNG", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 25.5, .step = 0.1}, NoPacket, {.valueSetTo = 0.9}},
};

// Each entry ties a run of raw codes of one parameter to a run of values of equal length, so code
// firstCode maps to value firstValue and each later code maps one value higher. A parameter may
// have several consecutive entries: 101 has two, one of them a single code, and 120 has three
// single-code entries. Rows 30 and 45 cover the full byte. The entries must stay grouped and
// non-decreasing by number, and each must name a row in kRows; CodesWellFormed enforces this at
// compile time so that Codes can binary-search for a number.
constexpr CodeRange kCodes[] = {
    {30, 0, 255, 0, 255},
    {45, 0, 255, 0, 255},
    {101, 0, 5, 1, 6},
    {101, 6, 6, 8, 8},
    {102, 0, 3, 1, 4},
    {112, 0, 11, 0, 11},
    {120, 0, 0, 0, 0},
    {120, 1, 1, 1, 1},
    {120, 2, 2, 2, 2},
    {160, 0, 3, 0, 3},
    {161, 0, 7, 0, 7},
    {162, 0, 7, 0, 7},
    {163, 4, 4, 4, 4},
    {164, 4, 4, 4, 4},
    {170, 0, 0, 0, 0},
    {170, 1, 1, 1, 1},
    {171, 0, 0, 0, 0},
    {171, 1, 1, 1, 1},
    {222, 0, 0, 0, 0},
    {222, 1, 1, 1, 1},
    {225, 0, 0, 0, 0},
    {225, 1, 1, 1, 1},
};

// Each entry gives the display text for one value of one parameter. The TextKind marks whether the
// string is a key or literal text. Entries must stay non-decreasing by number and name an existing
// row; TextsWellFormed checks both, so Texts can return a number's entries as one contiguous span.
// Within one number the value order is free: 173 lists value 1 before 0, so code that reads a
// number's texts must search by value rather than index by position. Several parameters (173, 177,
// 220, 224) have texts here but no code range in kCodes.
constexpr ValueText kTexts[] = {
    {101, 1, T::Key, "Par101_V1"},
    {101, 2, T::Key, "Par101_V2"},
    {101, 3, T::Key, "Par101_V3"},
    {101, 4, T::Key, "Par101_V4"},
    {101, 5, T::Key, "Par101_V5"},
    {101, 6, T::Key, "Par101_V6"},
    {101, 8, T::Key, "Par101_V8"},
    {102, 1, T::Key, "Par102_V1"},
    {102, 2, T::Key, "Par102_V2"},
    {102, 3, T::Key, "Par102_V3"},
    {102, 4, T::Key, "Par102_V4"},
    {112, 0, T::Literal, "> 15 [Ohm]"},
    {112, 1, T::Literal, "MATRIX"},
    {112, 2, T::Literal, "KOLTEC"},
    {112, 3, T::Literal, "VALTEK TYPE 30/ RAIL IG 1/ QO MOVA 01 (3 Ohm)"},
    {112, 4, T::Literal, "REG"},
    {112, 5, T::Literal, "ZAVOLI"},
    {112, 6, T::Literal, "BRC"},
    {112, 7, T::Literal, "KEIHIN"},
    {112, 8, T::Literal, "VALTEK TYPE 30/ RAIL IG 1/ QO MOVA 01 (1 Ohm)"},
    {112, 9, T::Literal, "VALTEK TYPE 30/ RAIL IG 1/ QO MOVA 01 (2 Ohm)"},
    {112, 10, T::Literal, "PlaniJet"},
    {112, 11, T::Literal, "MagicJet"},
    {120, 0, T::Key, "Par120_V1"},
    {120, 1, T::Key, "Par120_V2"},
    {120, 2, T::Key, "Par120_V3"},
    {160, 0, T::Key, "Par160_V1"},
    {160, 1, T::Key, "Par160_V2"},
    {160, 2, T::Key, "Par160_V3"},
    {160, 3, T::Key, "Par160_V4"},
    {161, 0, T::Literal, "CT-10K"},
    {161, 1, T::Literal, "???"},
    {161, 2, T::Literal, "CT-1K7"},
    {161, 3, T::Literal, "CT-4K5"},
    {161, 4, T::Literal, "CT-LM-5K"},
    {161, 5, T::Literal, "CT-LE-4K7"},
    {161, 6, T::Literal, "ZAVOLI ZETA"},
    {161, 7, T::Literal, "KOLTEC"},
    {162, 0, T::Literal, "CT-10K"},
    {162, 1, T::Literal, "???"},
    {162, 2, T::Literal, "CT-1K7"},
    {162, 3, T::Literal, "CT-4K5"},
    {162, 4, T::Literal, "CT-LM-5K"},
    {162, 5, T::Literal, "CT-LE-4K7"},
    {162, 6, T::Literal, "ZAVOLI ZETA"},
    {162, 7, T::Literal, "KOLTEC"},
    {163, 4, T::Literal, "PS-01 / PS-02"},
    {164, 4, T::Literal, "PS-01 / PS-02"},
    {170, 0, T::Key, "Par170_V1"},
    {170, 1, T::Key, "Par170_V2"},
    {171, 0, T::Literal, "5"},
    {171, 1, T::Literal, "12"},
    {173, 1, T::Key, "Par173_V1"},
    {173, 0, T::Key, "Par173_V2"},
    {177, 0, T::Key, "ParCustom2_No"},
    {177, 1, T::Key, "ParCustom3_Yes"},
    {220, 0, T::Key, "ParCustom2_No"},
    {220, 1, T::Key, "ParCustom3_Yes"},
    {223, 0, T::Key, "Par223_V1"},
    {223, 1, T::Key, "Par223_V2"},
    {223, 2, T::Key, "Par223_V3"},
    {224, 0, T::Key, "ParCustom2_No"},
    {224, 1, T::Key, "ParCustom3_Yes"},
};

// Held by the model, never registered: the converters 600 to 604 are what the registry sees.
// The maximum is 2^32, not 2^32 - 1; with step 0.5 a counter's value is its raw count halved.
constexpr WorkingTimeCounter kCounters[] = {
    {600, C::TVZPar_template4ByteParam, Bytes(4), {.min = 0, .max = 4294967296.0, .step = 0.5}, {Pak_ZapisObszaruInfo, 59}},  // petrol working time
    {601, C::TVZPar_template4ByteParam, Bytes(4), {.min = 0, .max = 4294967296.0, .step = 0.5}, {Pak_ZapisObszaruInfo, 59}},  // gas working time
    {602, C::TVZPar_template4ByteParam, Bytes(4), {.min = 0, .max = 4294967296.0, .step = 0.5}, {Pak_ZapisObszaruInfo, 59}},  // petrol, since the last connection
    {603, C::TVZPar_template4ByteParam, Bytes(4), {.min = 0, .max = 4294967296.0, .step = 0.5}, {Pak_ZapisObszaruInfo, 59}},  // gas, since the last connection
    {604, C::TVZPar_template4ByteParam, Bytes(4), {.min = 0, .max = 4294967296.0, .step = 0.5}, {Pak_ZapisObszaruInfo, 59}},  // service interval
};
// clang-format on

constexpr bool HasRow(int number) {
    // A plain linear scan is enough here because it runs only inside the constant-evaluated checks
    // below, where the table size costs nothing at run time.
    for (const Row& row : kRows)
        if (row.number == number) return true;
    // Reached only when no row carries the number; the checks that call this then fail the build.
    return false;
}

// The registration loop relies on these; a slip in the table stops the build.
constexpr bool RowsAscending() {
    // The loop starts at index 1 and compares each row with the one before it, so an empty or
    // single-row table passes. The >= test rejects both descending numbers and duplicates. Having
    // no duplicates is what lets Find treat the first match as the only one.
    for (std::size_t i = 1; i < std::size(kRows); ++i)
        if (kRows[i - 1].number >= kRows[i].number) return false;
    // Every adjacent pair was strictly increasing, so each number appears at most once.
    return true;
}
// Checks code ranges in table order: each range's number must name a row and must not be below the
// previous range's number; its codes must lie within 0..255 and be in order; and its value run
// must be as long as its code run.
constexpr bool CodesWellFormed() {
    // The index is kept, rather than using a range-for, because the ordering test needs the
    // previous entry.
    for (std::size_t i = 0; i < std::size(kCodes); ++i) {
        // A reference into the constexpr array, so no entry is copied during constant evaluation.
        const CodeRange& c = kCodes[i];
        // The ordering test uses > rather than >=, so equal neighbours are allowed. That is how a
        // parameter such as 120 can hold three consecutive ranges while the table stays searchable
        // by equal_range.
        if (!HasRow(c.number) || (i > 0 && kCodes[i - 1].number > c.number)) return false;
        // The code bounds keep every code within one unsigned byte. For example, 30's full range
        // 0..255 passes, while a range ending at 256 or running from 5 down to 3 would stop the
        // build. Value bounds are not tested here.
        if (c.firstCode < 0 || c.lastCode > 255 || c.lastCode < c.firstCode) return false;
        // Equal spans make the code-to-value mapping a constant shift inside each range. For 101's
        // first range, codes 0 to 5 against values 1 to 6 give spans of 5 and 5, a shift of 1. Its
        // second range, code 6 to value 8, has spans 0 and 0 and passes with a shift of 2.
        if (c.lastValue - c.firstValue != c.lastCode - c.firstCode) return false;
    }
    // Every range passed all three tests.
    return true;
}
// Unlike the code check, this one tests only that each text names a row and that numbers do not
// decrease. Duplicate values and the order of values within a number are not checked.
constexpr bool TextsWellFormed() {
    // The i > 0 guard skips the ordering comparison for the first entry, which has no predecessor.
    for (std::size_t i = 0; i < std::size(kTexts); ++i)
        if (!HasRow(kTexts[i].number) || (i > 0 && kTexts[i - 1].number > kTexts[i].number)) return false;
    // All texts name existing rows, and each number's texts sit together.
    return true;
}
// Each counter's convertedBy number must name a row; counter 600, for example, pairs with
// converter row 600. Counters are not checked for order, and nothing in this file looks them up by
// binary search.
constexpr bool CountersFeedConverters() {
    // Only the convertedBy link is checked here. The counters' own limits and packets are not
    // compared against the converter rows.
    for (const WorkingTimeCounter& counter : kCounters)
        if (!HasRow(counter.convertedBy)) return false;
    // Every counter has a converter row to feed.
    return true;
}
// Pins the row count, so adding or removing a row without updating this number stops the build.
static_assert(std::size(kRows) == 191);
// Failing any of these checks makes compilation fail, so a mis-sorted or dangling entry is caught
// before run time. The lookups below depend on that: std::ranges::equal_range gives unspecified
// results on unsorted input.
static_assert(RowsAscending());
// Guards both the grouping that Codes relies on and the constant-shift rule for each range.
static_assert(CodesWellFormed());
// Guards the grouping that Texts relies on.
static_assert(TextsWellFormed());
// Guards the link from every counter to its converter row.
static_assert(CountersFeedConverters());

// Shared by Find, Codes and Texts; it works for any entry type that has an int member named
// number.
template <class Entry>
std::span<const Entry> EntriesOf(std::span<const Entry> all, int number) {
    // Binary search with the entry's number as the projection and the default less-than. It needs
    // all to be sorted non-decreasing by number, which the static_asserts prove for kRows, kCodes
    // and kTexts but not for a span a caller supplies. For a number with no entries the result is
    // an empty subrange at the insertion point; for example, 103 has rows but no code ranges, so
    // Codes(103) comes back empty.
    auto found = std::ranges::equal_range(all, number, {}, &Entry::number);
    // The matching entries are adjacent, so they form one contiguous span. It points into the
    // caller's storage, here the static tables, and stays valid as long as that storage does.
    return {found.begin(), found.end()};
}

}  // namespace

// The span covers the whole static array in ascending order of number; it never dangles because
// the array lives for the whole program.
std::span<const Row> Rows() { return kRows; }

// Looks a row up by number alone; the row's options, including its deactivated flag, play no part
// in the search.
const Row* Find(int number) {
    // The binary search runs over the strictly ascending rows, so the result holds at most one
    // row.
    auto found = EntriesOf(Rows(), number);
    // An unknown number gives a null pointer, which callers must check. Otherwise the pointer
    // refers to static storage and is never freed.
    return found.empty() ? nullptr : &found.front();
}

// Bundles the four tables in the order rows, codes, texts and counters; each is a view over the
// static arrays, not a copy.
Tables Generation2() { return {kRows, kCodes, kTexts, kCounters}; }

// Works on any code table the caller passes, such as the one inside a Tables bundle. That table
// must be sorted by number, or the result is unspecified.
std::span<const CodeRange> Codes(std::span<const CodeRange> all, int number) { return EntriesOf(all, number); }
// Same rule as for codes: the passed text table must be grouped and non-decreasing by number.
std::span<const ValueText> Texts(std::span<const ValueText> all, int number) { return EntriesOf(all, number); }
// Always searches this file's checked code table, so its ordering is guaranteed.
std::span<const CodeRange> Codes(int number) { return EntriesOf(AllCodes(), number); }
// Always searches this file's checked text table; the texts it returns keep their table order,
// which is not sorted by value.
std::span<const ValueText> Texts(int number) { return EntriesOf(AllTexts(), number); }
// The whole code table, in the order that CodesWellFormed checks.
std::span<const CodeRange> AllCodes() { return kCodes; }
// The whole text table, grouped by number.
std::span<const ValueText> AllTexts() { return kTexts; }
// The counters in table order, from 600 to 604; nothing here searches them by number.
std::span<const WorkingTimeCounter> WorkingTimeCounters() { return kCounters; }

}  // namespace ParametryV2
