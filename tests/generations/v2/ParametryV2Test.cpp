/*
 * Tests the generation-2 parameter registry against fixed expectations: which numbers are
 * registered, their names, the full field values of selected rows, and the consistency rules that
 * tie each row's class to its image, conversion arguments, code ranges, value texts and packet.
 * Each test reads the registry only through Rows, Find, Codes, Texts, AllCodes, AllTexts and
 * WorkingTimeCounters, and keeps no shared state, so the tests can run in any order. NumbersWhere
 * and Range build the expected and actual number lists. Because Rows is checked to be strictly
 * ascending, these lists can be compared directly without sorting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "generations/v2/PakietyV2.h"
#include "generations/v2/ParametryV2.h"

namespace ParametryV2 {
// Readable failure output for the row comparisons below.
void PrintTo(const Row& r, std::ostream* os) {
    // Empty optionals print as "-" so an unset default, forced value or set-to value is told apart
    // from a value of zero. PrintTo sits in the ParametryV2 namespace so googletest finds it by
    // argument-dependent lookup when an EXPECT_EQ on Row fails.
    auto opt = [](const auto& o) { return o ? std::to_string(*o) : std::string("-"); };
    *os << "{" << r.number << ", \"" << r.name << "\", " << ParamClassName(r.cls) << ", image "
        << static_cast<int>(r.image.kind) << "x" << r.image.count << ", min " << r.conv.min << " max "
        << r.conv.max << " step " << r.conv.step << " low " << r.conv.lowStep << " high " << r.conv.highStep
        << " factor " << r.conv.factor << " offset " << r.conv.offset << " inverted " << r.conv.inverted
        << " points " << r.conv.points << " x " << r.conv.xStep << " y " << r.conv.yStep << " linked "
        << r.conv.linked << " source " << r.conv.sourceIndex << ", packet \""
        << (r.packet.has() ? WierszPakietu(r.packet.id).nazwa : "") << "\" "
        << r.packet.command << "/" << r.packet.data << ", default " << opt(r.setup.defaultValue)
        << " writesDefault " << r.setup.writesDefaultOnUnlisted << " deactivated " << r.setup.deactivated
        << " forced " << opt(r.setup.forcedValue) << " value " << opt(r.setup.valueSetTo) << " units "
        << static_cast<int>(r.setup.units) << " nameKey \"" << r.setup.nameKey << "\" descriptionKey \""
        << r.setup.descriptionKey << "\"}";
}
}  // namespace ParametryV2

namespace {

using namespace ParametryV2;
using C = ParamClass;
using enum PakietV2;

// Walks Rows in registry order and keeps the numbers whose row satisfies the predicate. Since the
// registry is ascending, the result is ascending too, which lets the tests compare it with a
// sorted expected list.
std::vector<int> NumbersWhere(const std::function<bool(const Row&)>& pred) {
    std::vector<int> out;
    for (const Row& row : Rows())
        if (pred(row)) out.push_back(row.number);
    return out;
}

// Expands inclusive spans in the order given. For example, {{20, 21}, {30, 32}} yields 20, 21, 30,
// 31, 32. A span whose first value is greater than its last adds nothing.
std::vector<int> Range(std::initializer_list<std::pair<int, int>> spans) {
    std::vector<int> out;
    for (auto [first, last] : spans)
        for (int n = first; n <= last; ++n) out.push_back(n);
    return out;
}

// Comparing the full number list checks membership and order together, so a missing, extra or
// misplaced row fails here before any field check.
TEST(ParametryV2, RegistersExactlyTheGeneration2NumbersInAscendingOrder) {
    // The whole order of registration, as the controller's documentation lists it.
    const std::vector<int> expected = Range({{1, 1},       {13, 13},     {15, 15},     {20, 21},     {30, 32},
                                             {35, 42},     {45, 48},     {50, 58},     {80, 80},     {101, 112},
                                             {115, 121},   {150, 153},   {160, 164},   {170, 177},   {180, 183},
                                             {185, 185},   {187, 187},   {189, 189},   {220, 226},   {300, 307},
                                             {405, 405},   {450, 459},   {600, 604},   {610, 615},   {620, 624},
                                             {630, 631},   {640, 640},   {1001, 1008}, {1010, 1010}, {1021, 1028},
                                             {1030, 1030}, {1040, 1041}, {1050, 1051}, {1061, 1068}, {1070, 1070},
                                             {1080, 1080}, {1090, 1091}, {1100, 1100}, {1110, 1111}, {1200, 1205},
                                             {1210, 1211}, {1215, 1215}, {1300, 1301}, {1310, 1312}, {1500, 1511},
                                             {1521, 1528}, {1570, 1571}});
    // The spans above add up to 191 numbers. This guards against an edit to the spans that
    // silently changes the count.
    EXPECT_EQ(expected.size(), 191u);
    EXPECT_EQ(NumbersWhere([](const Row&) { return true; }), expected);
    ASSERT_FALSE(Rows().empty());
    EXPECT_EQ(Rows().back().number, 1571);  // the registry's highest number
    // Strictly increasing neighbours also rule out a number registered twice.
    for (std::size_t i = 1; i < Rows().size(); ++i) EXPECT_LT(Rows()[i - 1].number, Rows()[i].number);
}

// Names must be non-empty and distinct, and each view must be backed by NUL-terminated storage so
// its data pointer can be passed to C-string APIs.
TEST(ParametryV2, NamesAreUniqueAndKeptByteForByte) {
    std::set<std::string_view> names;
    for (const Row& row : Rows()) {
        EXPECT_FALSE(row.name.empty()) << row.number;
        // set::insert reports false in .second when the name is already present, which flags the
        // later duplicate and names it in the failure message.
        EXPECT_TRUE(names.insert(row.name).second) << "duplicate name " << row.name;
        // This reads the byte just past the view's end. The check holds only when the name points
        // into storage that has a terminator there.
        EXPECT_EQ(row.name.data()[row.name.size()], '\0') << row.number;  // usable as a C string
    }
    // Only these names carry blanks and hyphens; none starts or ends with a blank.
    const std::map<int, std::string_view> spaced = {
        {1, "Wersja TVirtualZorv"},
        {600, "Par_Sterownik_CzasPracyBenzyna - format HHMMSS"},
        {601, "Par_Sterownik_CzasPracyGaz - format HHMMSS"},
        {602, "Par_Sterownik_CzasPracyBenzynaDoOstPol - format HHMMSS"},
        {603, "Par_Sterownik_CzasPracyGazDoOstPol - format HHMMSS"},
        {604, "Par_Sterownik_CzasPrzegladu - format HHMMSS"},
    };
    // Collects every name containing a blank or a hyphen. Requiring the result to equal the spaced
    // map exactly means no other row may contain either character.
    std::map<int, std::string_view> found;
    for (const Row& row : Rows())
        if (row.name.find_first_of(" -") != std::string_view::npos) found[row.number] = row.name;
    EXPECT_EQ(found, spaced);
    // Every row except number 1 must use the "Par_" prefix. Row 1 is the only name without it.
    for (const Row& row : Rows())
        if (row.number != 1) {
            EXPECT_EQ(row.name.substr(0, 4), "Par_") << row.number;
        }
}

// Deactivation must hit exactly 163, 164 and 176. The remaining count, 191 minus 3, gives 188
// reachable rows.
TEST(ParametryV2, DeactivatesThreeRowsLeavingOneHundredEightyEightReachable) {
    EXPECT_EQ(NumbersWhere([](const Row& r) { return r.setup.deactivated; }), (std::vector<int>{163, 164, 176}));
    EXPECT_EQ(NumbersWhere([](const Row& r) { return !r.setup.deactivated; }).size(), 188u);
}

// One expected row together with the code ranges and value texts the registry must return for its
// number. Empty lists mean the number must have none.
struct SpotCase {
    Row row;
    std::vector<CodeRange> codes;
    std::vector<ValueText> texts;
};

// Each case compares the whole Row with operator==, so every conversion, packet and setup field
// counts, including ones left at their defaults in the initializer.
TEST(ParametryV2, SpotRowsCarryEveryFieldAsSpecified) {
    const std::vector<SpotCase> cases = {
        {{1, "Wersja TVirtualZorv", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 255, .step = 1}, NoPacket, {.valueSetTo = 2}}, {}, {}},
        {{13, "Par_Sterownik_NumerSeryjny", C::TVZPar_templateMultiByteParam, Bytes(16), {.min = 0, .max = 255, .factor = 1}, NoPacket, {}}, {}, {}},
        {{20, "Par_Sterownik_KodPolaczenia", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 255, .step = 1}, NoPacket, {}}, {}, {}},
        {{30, "Par_InfoOFirmware_ModelSterownika", C::TVZPar_ModelSterownika, Bytes(1), {.linked = 32}, NoPacket, {}}, {{30, 0, 255, 0, 255}}, {}},
        {{54, "Par_InfoOBootloader_CzasKompilacjiFirmware_Minuta", C::TVZPar_template1ByteParam, Bytes(1), {.min = 1, .max = 60, .step = 1}, NoPacket, {}}, {}, {}},
        {{102, "Par_Silnik_IloscCylindrow", C::TVZPar_template1ByteCustomStringParam, Bytes(1), {}, {Pak_Silnik_IloscCylindrow, 27}, {.defaultValue = 4, .writesDefaultOnUnlisted = true}},
         {{102, 0, 3, 1, 4}},
         {{102, 1, TextKind::Key, "Par102_V1"}, {102, 2, TextKind::Key, "Par102_V2"}, {102, 3, TextKind::Key, "Par102_V3"}, {102, 4, TextKind::Key, "Par102_V4"}}},
        {{103, "Par_ZaworLPG_ProgObrotowPrzelaczeniaNaGaz", C::TVZPar_template2ByteBCDParam, Bytes(2), {.min = 0, .max = 7000, .lowStep = 1, .highStep = 100}, {Pak_ZaworLPG_ProgObrotowPrzelaczeniaNaGaz, 64}, {}}, {}, {}},
        {{105, "Par_ZaworLPG_ProgTemperaturyReduktora", C::TVZPar_template1ByteZnakParam, Bytes(1), {.min = 15, .max = 100, .step = 1}, {Pak_ZaworLPG_ProgTemperaturyReduktora, 15}, {.units = Units::Temperature}}, {}, {}},
        {{107, "Par_ZaworLPG_MinimalneCisnienie", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0.3, .max = 2.55, .step = 0.01}, {Pak_ZaworLPG_MinimalneCisnienie, 30}, {.units = Units::Pressure}}, {}, {}},
        {{112, "Par_Wtrysk_RodzajWtr", C::TVZPar_template1ByteCustomStringParam, Bytes(1), {}, {Pak_Wtrysk_RodzajWtr, 14}, {}},
         {{112, 0, 11, 0, 11}},
         {{112, 0, TextKind::Literal, "> 15 [Ohm]"},
          {112, 1, TextKind::Literal, "MATRIX"},
          {112, 2, TextKind::Literal, "KOLTEC"},
          {112, 3, TextKind::Literal, "VALTEK TYPE 30/ RAIL IG 1/ QO MOVA 01 (3 Ohm)"},
          {112, 4, TextKind::Literal, "REG"},
          {112, 5, TextKind::Literal, "ZAVOLI"},
          {112, 6, TextKind::Literal, "BRC"},
          {112, 7, TextKind::Literal, "KEIHIN"},
          {112, 8, TextKind::Literal, "VALTEK TYPE 30/ RAIL IG 1/ QO MOVA 01 (1 Ohm)"},
          {112, 9, TextKind::Literal, "VALTEK TYPE 30/ RAIL IG 1/ QO MOVA 01 (2 Ohm)"},
          {112, 10, TextKind::Literal, "PlaniJet"},
          {112, 11, TextKind::Literal, "MagicJet"}}},
        {{118, "Par_ZaworLPG_MinTemperaturaGazu", C::TVZPar_template1ByteZnakParam, Bytes(1), {.min = -30, .max = 100, .step = 1}, {Pak_ZaworLPG_MinTemperaturaGazu, 55}, {.units = Units::Temperature}}, {}, {}},
        {{119, "Par_Wtrysk_WypelnienieOgraniczeniaWtr", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 100, .step = 0.392}, {Pak_Wtrysk_WypelnienieOgraniczeniaWtr, 56}, {}}, {}, {}},
        {{160, "Par_CzujnikPoziomuGazu_Rodzaj", C::TVZPar_CzujnikPoziomuGazu_Rodzaj, Bits(8), {}, {Pak_CzujnikPoziomuGazu, 13}, {}},
         {{160, 0, 3, 0, 3}},
         {{160, 0, TextKind::Key, "Par160_V1"}, {160, 1, TextKind::Key, "Par160_V2"}, {160, 2, TextKind::Key, "Par160_V3"}, {160, 3, TextKind::Key, "Par160_V4"}}},
        {{173, "Par_Silnik_SilnikTurbo", C::TVZPar_template1BitStringParam, Bits(1), {.inverted = false}, {Pak_Silnik_SilnikTurbo, 33}, {}},
         {},
         {{173, 1, TextKind::Key, "Par173_V1"}, {173, 0, TextKind::Key, "Par173_V2"}}},  // value 1 listed first
        {{176, "Par_Mapa_BlokujMape", C::TVZPar_template1BitParam, Bits(1), {.inverted = false}, {Pak_Mapa_BlokujMape, 41}, {.deactivated = true, .forcedValue = 0}}, {}, {}},
        {{183, "Par_Kalibracja_HisterezaCzasuWtrysku", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0.1, .max = 25.5, .step = 0.1}, NoPacket, {}}, {}, {}},
        {{187, "Par_Kalibracja_CmdPrzerwanieKalibracji", C::TVZCmd_templateSimple, NoImage, {}, {Pak_PrzerwanieKalibracji, 5, 0}, {}}, {}, {}},
        {{300, "Par_Wtrysk_KorekcjaWtrGazowego1", C::TVZPar_NwKorekcjaWtryskiwaczaGazowego, Bytes(1), {}, {Pak_Wtrysk_KorekcjeWtrGazowych, 53}, {}}, {}, {}},
        {{405, "Par_MapaMnoznika", C::TVZPar_templateMultiByteParam, Bytes(256), {.min = 0, .max = 2.55, .factor = 0.01}, {Pak_MapaMnoznika, 11}, {}}, {}, {}},
        {{600, "Par_Sterownik_CzasPracyBenzyna - format HHMMSS", C::TVZParConv_SekNaHHMMSS, NoImage, {.sourceIndex = 0}, NoPacket, {}}, {}, {}},
        {{613, "Par_Sterownik_DataOstatniegoPolZPC", C::TVZPar_ObszarCzasDataZBlokadaZapisu, Bytes(11), {}, {Pak_ZapisObszaruInfo, 59}, {}}, {}, {}},
        {{631, "Par_Sterownik_BylBladObszaruInfo", C::TVZPar_template1BitParam, Bits(1), {.inverted = false}, NoPacket, {}}, {}, {}},
        {{1001, "Par_Wtrysk_CzasWtrBenz1", C::TVZPar_template2ByteParam, Bytes(2), {.min = 0, .max = 99, .step = 0.1}, NoPacket, {}}, {}, {}},
        {{1040, "Par_Sonda_Lambda1Napiecie", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 10, .step = 0.0196}, NoPacket, {}}, {}, {}},
        {{1080, "Par_Sterownik_NapiecieZasilania", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 16, .step = 0.065}, NoPacket, {}}, {}, {}},
        {{1110, "Par_CzujnikTempReduktora_Wartosc", C::TVZPar_template1ByteZnakParam, Bytes(1), {.min = -128, .max = 127, .step = 1}, NoPacket, {.units = Units::Temperature}}, {}, {}},
        {{1202, "Par_Mapa_MapaGazu_Aktualizacja", C::TVZPar_templateMultiPointOffsetMapa, Bytes(6), {.points = 5, .xStep = 1, .yStep = 0.1}, NoPacket, {}}, {}, {}},
        {{1204, "Par_Mapa_MapaBenzyny_CmdKasuj", C::TVZCmd_templateSimple, NoImage, {}, {Pak_KasujMapeBenzyny, 42, 1}, {}}, {}, {}},
        {{1210, "Par_MapaKorekcjiOdObrotow", C::TVZPar_templateMultiByteWithOffsetParam, Bytes(338), {.min = -100, .max = 100, .factor = 0.78125, .offset = -99.955}, {Pak_MapaKorekcjiOdObrotow, 62}, {}}, {}, {}},
        {{1215, "Par_MapaKorekcjiOdTemperatury_PunktyZaczepienia", C::TVZPar_templateMultiByteWithOffsetParam, Bytes(5), {.min = -128, .max = 100, .factor = 1, .offset = -128}, {Pak_MapaKorekcjiOdTemperatury, 63}, {}}, {}, {}},
        {{1310, "Par_ZaworLPG_Otwarty", C::TVZPar_template1BitParamWithRemoteSetValue, Bits(1), {.inverted = false}, {Pak_ZaworIWtryskiwacze, 3}, {}}, {}, {}},
        {{1500, "Par_Bledy_BladWtryskiwacza", C::TVZPar_templateBladAktualny, Bits(1), {.inverted = true}, {Pak_KasujBledy, 16, 0}, {.nameKey = "Par1500_V1", .descriptionKey = "HelpForError_0_17"}}, {}, {}},
        {{1502, "Par_Bledy_BladNapiecia", C::TVZPar_templateBladAktualny, Bits(1), {.inverted = true}, {Pak_KasujBledy, 16, 0}, {.nameKey = "Par1502_V1"}}, {}, {}},
        {{1570, "Par_MnoznikPoczatkowyAutoKalibracjiDla_LPG", C::TVZPar_template1ByteParam, Bytes(1), {.min = 0, .max = 25.5, .step = 0.1}, NoPacket, {.valueSetTo = 0.9}}, {}, {}},
    };
    for (const SpotCase& c : cases) {
        // Tags each failure with the row number, since many cases share the same class and would
        // otherwise be hard to tell apart.
        SCOPED_TRACE(c.row.number);
        const Row* row = Find(c.row.number);
        // ASSERT returns from the whole test, so a missing spot row ends the remaining cases
        // rather than dereferencing null.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(*row, c.row);
        // Codes and Texts return ranges. They are copied into vectors so operator== can compare
        // them with the expected lists element by element, in registry order. Row 173's texts list
        // value 1 before value 0, so that order is checked too.
        EXPECT_EQ(std::vector<CodeRange>(Codes(c.row.number).begin(), Codes(c.row.number).end()), c.codes);
        EXPECT_EQ(std::vector<ValueText>(Texts(c.row.number).begin(), Texts(c.row.number).end()), c.texts);
    }
}

// Find answers only for registered numbers. 0 lies below the first row, 14 falls between 13 and
// 15, 184 lies between 183 and 185, and 10000 is above 1571.
TEST(ParametryV2, LookupsAnswerOnlyForTableNumbers) {
    EXPECT_EQ(Find(0), nullptr);
    EXPECT_EQ(Find(14), nullptr);
    EXPECT_EQ(Find(184), nullptr);  // inside the calibration span but not a parameter
    EXPECT_EQ(Find(10000), nullptr);
    ASSERT_NE(Find(1571), nullptr);
    EXPECT_EQ(Find(1571)->name, "Par_MnoznikPoczatkowyAutoKalibracjiDla_CNG");
    // Codes gives an empty range both for a registered row with no codes, as with 13, and for a
    // number that is not registered, as Texts(9999) shows below.
    EXPECT_TRUE(Codes(13).empty());
    EXPECT_TRUE(Texts(9999).empty());
    // ParamClassName returns the enumerator's own spelling, which PrintTo uses in failure output.
    EXPECT_EQ(ParamClassName(C::TVZPar_templateBladAktualny), "TVZPar_templateBladAktualny");
    EXPECT_EQ(ParamClassName(C::TVZPar_template1ByteParam), "TVZPar_template1ByteParam");
}

// Each class has one image shape; a row whose image does not fit its class is a slip.
TEST(ParametryV2, EveryRowHasTheImageAndArgumentsItsClassNeeds) {
    // Every row is checked against the image and argument rules of its class. The later
    // class-independent checks, for inverted and linked, run after the switch for every row.
    for (const Row& r : Rows()) {
        SCOPED_TRACE(r.number);
        const Conversion& v = r.conv;
        // The row's class is converted to the generation-2 ParamClass enum and unwrapped with
        // .value(), so every enumerator the switch reaches has an explicit case.
        switch (r.cls.Jako<C>().value()) {  // every row is of a generation-2 class
            case C::TVZPar_template1ByteParam:
            case C::TVZPar_template1ByteZnakParam:
                EXPECT_EQ(r.image, Bytes(1));
                // A zero step would leave no increments between min and max, so both single-byte
                // classes require a positive step.
                EXPECT_GT(v.step, 0);
                EXPECT_LE(v.min, v.max);
                break;
            case C::TVZPar_template2ByteParam:
                EXPECT_EQ(r.image, Bytes(2));
                EXPECT_GT(v.step, 0);
                EXPECT_LE(v.min, v.max);
                break;
            case C::TVZPar_template2ByteBCDParam:
                EXPECT_EQ(r.image, Bytes(2));
                // The BCD class is scaled by two steps instead of one. Row 103 uses lowStep 1 and
                // highStep 100 over a range of 0 to 7000.
                EXPECT_GT(v.lowStep, 0);
                EXPECT_GT(v.highStep, 0);
                EXPECT_LE(v.min, v.max);
                break;
            case C::TVZPar_templateMultiByteParam:
            case C::TVZPar_templateMultiByteWithOffsetParam:
                // Multi-byte classes only fix the image kind, because their length varies: 16
                // bytes for row 13, 256 for 405 and 338 for 1210.
                EXPECT_EQ(r.image.kind, ImageKind::Bytes);
                EXPECT_GT(v.factor, 0);
                EXPECT_LE(v.min, v.max);
                break;
            case C::TVZPar_template1BitParam:
            case C::TVZPar_template1BitStringParam:
            case C::TVZPar_template1BitParamWithRemoteSetValue:
            case C::TVZPar_AktywnoscWtrGazowego:
            case C::TVZPar_templateBladAktualny:
            case C::TVZPar_templateMultiBitParam:
            case C::TVZPar_templateMultiBitStringParam:
                // All bit classes listed here, including the multi-bit ones, occupy a single bit
                // in the registry.
                EXPECT_EQ(r.image, Bits(1));
                break;
            case C::TVZPar_CzujnikPoziomuGazu_Rodzaj:
                EXPECT_EQ(r.image, Bits(8));
                break;
            case C::TVZPar_template1ByteCustomStringParam:
            case C::TVZPar_ModelSterownika:
            case C::TVZPar_NwKorekcjaWtryskiwaczaGazowego:
                EXPECT_EQ(r.image, Bytes(1));
                break;
            case C::TVZPar_ObszarCzas:
            case C::TVZPar_ObszarCzasDataZBlokadaZapisu:
                EXPECT_EQ(r.image, Bytes(11));
                break;
            case C::TVZPar_templateListaBledowString:
                EXPECT_EQ(r.image, Bytes(40));
                break;
            case C::TVZPar_templateMultiPointOffsetMapa:
                // The map image holds one byte more than its point count. Row 1202 has 5 points
                // and a 6-byte image.
                EXPECT_EQ(r.image, Bytes(v.points + 1));
                break;
            case C::TVZParConv_SekNaHHMMSS:
                EXPECT_EQ(r.image, NoImage);
                break;
            case C::TVZCmd_templateSimple:
                EXPECT_EQ(r.image, NoImage);
                // A command row has no image of its own, so its packet is the only thing it
                // carries.
                EXPECT_TRUE(r.packet.has());  // a command exists only to send its packet
                break;
            case C::TVZPar_template4ByteParam:
                // Four-byte classes belong only to the working-time counters, which are kept
                // outside Rows, so meeting one in a row fails the test.
                ADD_FAILURE() << "four-byte counters are never registered";
                break;
        }
        // The inverted flag is allowed only on single-bit rows whose class is not one of the two
        // multi-bit classes.
        const bool bitClass = r.image.kind == ImageKind::Bits && r.image.count == 1 &&
                              r.cls != C::TVZPar_templateMultiBitParam && r.cls != C::TVZPar_templateMultiBitStringParam;
        EXPECT_TRUE(bitClass || !v.inverted);
        // linked is nonzero exactly for controller-model rows. Together with the two checks below,
        // this pins rows 30 and 45 to 32 and 47, which lie inside their own number spans, 30 to 32
        // and 45 to 48.
        EXPECT_EQ(v.linked != 0, r.cls == C::TVZPar_ModelSterownika);
    }
    // The controller-model bytes follow the board version of their own group.
    EXPECT_EQ(Find(30)->conv.linked, 32);
    EXPECT_EQ(Find(45)->conv.linked, 47);
}

// Code ranges may appear only on list classes and value texts only on text classes. Where a row
// has both, they must describe the same set of values.
TEST(ParametryV2, CodesAndTextsBelongToListAndTextClasses) {
    const std::set<IdKlasyParametru> listClasses = {
        C::TVZPar_templateMultiBitParam, C::TVZPar_templateMultiBitStringParam, C::TVZPar_template1ByteCustomStringParam,
        C::TVZPar_ModelSterownika, C::TVZPar_CzujnikPoziomuGazu_Rodzaj};
    const std::set<IdKlasyParametru> textClasses = {
        C::TVZPar_template1BitStringParam, C::TVZPar_templateMultiBitStringParam, C::TVZPar_template1ByteCustomStringParam,
        C::TVZPar_ModelSterownika, C::TVZPar_CzujnikPoziomuGazu_Rodzaj, C::TVZPar_templateListaBledowString};
    std::vector<int> codesOnly, textsOnly;
    for (const Row& r : Rows()) {
        SCOPED_TRACE(r.number);
        const auto codes = Codes(r.number);
        const auto texts = Texts(r.number);
        // set::count returns 0 or 1, so a non-empty list on a class outside the set fails.
        EXPECT_TRUE(codes.empty() || listClasses.count(r.cls));
        EXPECT_TRUE(texts.empty() || textClasses.count(r.cls));
        // Multisets keep duplicates, so a value listed twice in the texts, or produced twice by
        // overlapping ranges, makes the comparison fail instead of collapsing.
        std::multiset<double> codeValues, textValues;
        for (const CodeRange& c : codes) {
            // Each range must map codes to values one to one. Row 102's range covers codes 0 to 3
            // and values 1 to 4: both differences are 3, and it yields values 1, 2, 3 and 4,
            // matching its four texts.
            EXPECT_EQ(c.lastValue - c.firstValue, c.lastCode - c.firstCode);
            for (int k = 0; k <= c.lastCode - c.firstCode; ++k) codeValues.insert(c.firstValue + k);
        }
        for (const ValueText& t : texts) {
            EXPECT_FALSE(t.text.empty());
            textValues.insert(t.value);
        }
        // Where both lists are given, every value added gets exactly one text.
        if (!codes.empty() && !texts.empty()) {
            // This equality means every value produced by the ranges has exactly one text, and no
            // text names a value outside them.
            EXPECT_EQ(codeValues, textValues);
        }
        if (!codes.empty() && texts.empty()) codesOnly.push_back(r.number);
        if (codes.empty() && !texts.empty()) textsOnly.push_back(r.number);
    }
    // These rows have codes but no texts, and those below have texts but no codes. Listing both
    // groups exactly makes any new row of either kind show up here.
    EXPECT_EQ(codesOnly, (std::vector<int>{30, 45, 222, 225}));
    EXPECT_EQ(textsOnly, (std::vector<int>{173, 177, 220, 223, 224}));
    // Totals across the whole registry catch ranges or texts stored under a number that no row
    // uses, which the per-row loop above would not visit.
    EXPECT_EQ(AllCodes().size(), 22u);
    EXPECT_EQ(AllTexts().size(), 63u);
}

// Each item pairs a setup or conversion property with the exact rows that carry it. An unexpected
// row with the property fails as surely as a missing one.
TEST(ParametryV2, SetUpItemsAppearOnExactlyTheirRows) {
    struct Item {
        const char* name;
        std::function<bool(const Row&)> has;
        std::vector<int> numbers;
    };
    const std::vector<Item> items = {
        {"units: temperature", [](const Row& r) { return r.setup.units == Units::Temperature; }, {105, 118, 182, 1110, 1111}},
        {"units: pressure", [](const Row& r) { return r.setup.units == Units::Pressure; }, {106, 107, 1050, 1051}},
        {"value set to", [](const Row& r) { return r.setup.valueSetTo.has_value(); }, {1, 1570, 1571}},
        {"default value", [](const Row& r) { return r.setup.defaultValue.has_value(); }, {102}},
        {"writes default", [](const Row& r) { return r.setup.writesDefaultOnUnlisted; }, {102, 161, 162, 163, 164}},
        {"forced value", [](const Row& r) { return r.setup.forcedValue.has_value(); }, {176}},
        {"name key", [](const Row& r) { return !r.setup.nameKey.empty(); }, Range({{1500, 1511}})},
        {"description key", [](const Row& r) { return !r.setup.descriptionKey.empty(); }, {1500, 1506}},
        {"inverted", [](const Row& r) { return r.conv.inverted; }, Range({{1500, 1511}, {1521, 1528}})},
        {"no packet", [](const Row& r) { return !r.packet.has(); },
         Range({{1, 1}, {13, 13}, {15, 15}, {20, 21}, {30, 32}, {35, 42}, {45, 48}, {50, 58}, {80, 80}, {174, 174},
                {180, 183}, {222, 222}, {225, 225}, {600, 604}, {631, 631}, {1001, 1008}, {1010, 1010}, {1021, 1028},
                {1030, 1030}, {1040, 1041}, {1050, 1051}, {1070, 1070}, {1080, 1080}, {1090, 1090}, {1100, 1100},
                {1110, 1111}, {1200, 1203}, {1300, 1301}, {1311, 1312}, {1570, 1571}})},
    };
    // NumbersWhere returns registry order, and each numbers list is written in ascending order, so
    // the vectors compare directly.
    for (const Item& item : items) EXPECT_EQ(NumbersWhere(item.has), item.numbers) << item.name;
    // The optional fields are compared with plain values. googletest's EXPECT_EQ fails if the
    // optional is empty, because an empty optional never equals a value.
    EXPECT_EQ(Find(1)->setup.valueSetTo, 2.0);
    EXPECT_EQ(Find(1570)->setup.valueSetTo, 0.9);
    EXPECT_EQ(Find(1571)->setup.valueSetTo, 0.9);
    EXPECT_EQ(Find(176)->setup.forcedValue, 0);
    EXPECT_EQ(Find(1506)->setup.descriptionKey, "HelpForError_6");
    // The name keys follow the row number. For example, row 1503 must carry "Par1503_V1".
    for (int n = 1500; n <= 1511; ++n) EXPECT_EQ(Find(n)->setup.nameKey, "Par" + std::to_string(n) + "_V1");
}

// The same relation as the packet table's "packet of" column, seen from the rows.
TEST(ParametryV2, PacketsAreGivenToTheirRowsWithTheirCommandBytes) {
    // One packet with the command and data bytes every row using it must carry, and the full
    // ascending list of those rows.
    struct Expect {
        IdPakietu packet;
        int command, data;
        std::vector<int> numbers;
    };
    const std::vector<Expect> expected = {
        {Pak_KoniecKalibracji, 2, -1, {189}},
        {Pak_ZaworIWtryskiwacze, 3, -1, Range({{172, 172}, {1061, 1068}, {1310, 1310}})},
        {Pak_PrzerwanieKalibracji, 5, 0, {187}},
        {Pak_Silnik_IloscCylindrowNaCewke, 10, -1, {101}},
        {Pak_MapaMnoznika, 11, -1, {405}},
        {Pak_CzujnikPoziomuGazu, 13, -1, {150, 151, 152, 153, 160}},
        {Pak_Wtrysk_RodzajWtr, 14, -1, {112}},
        {Pak_ZaworLPG_ProgTemperaturyReduktora, 15, -1, {105}},
        {Pak_KasujBledy, 16, 0, Range({{1500, 1511}, {1521, 1528}})},
        {Pak_CzujnikCisnienia_RodzajCzujnikaGazu, 18, -1, {163}},
        {Pak_CzujnikTempReduktora_Rodzaj, 19, -1, {161}},
        {Pak_Silnik_SilnySygnalObrotow, 23, -1, {171}},
        {Pak_CzujnikTempGazu_Rodzaj, 24, -1, {162}},
        {Pak_Silnik_IloscCylindrow, 27, -1, {102}},
        {Pak_ZaworLPG_MinimalneCisnienie, 30, -1, {107}},
        {Pak_ZaworLPG_CzasWylPrzyBledzieCisnienia, 31, -1, {108}},
        {Pak_PunktyMapyMnoznika, 32, -1, Range({{450, 459}})},
        {Pak_Silnik_SilnikTurbo, 33, -1, {173}},
        {Pak_ZaworLPG_CzasPrzelaczeniaNaGazPoUruchom, 34, -1, {109}},
        {Pak_Wtrysk_CzasPomiedzyPrzelaczeniemKolejnegoWtr, 35, -1, {110}},
        {Pak_Wtrysk_CzasOtwarciaOrazZamknieciaWtr, 36, -1, {111}},
        {Pak_StartKalibracji, 37, -1, {185}},
        {Pak_CzujnikCisnienia_RodzajCzujnikaKolektora, 39, -1, {164}},
        {Pak_Bledy_SygnalCiagly, 40, -1, {175}},
        {Pak_Mapa_BlokujMape, 41, -1, {176}},
        {Pak_KasujMapeBenzyny, 42, 1, {1204}},
        {Pak_KasujMapeGazu, 42, 2, {1205}},
        {Pak_Kalibracja_CisnienieRobocze, 43, -1, {106}},
        {Pak_Wtrysk_WtrBenzSterPlusem, 45, -1, {177}},
        {Pak_ZaworLPG_WylaczPrzyPierwszymBledCis, 46, -1, {220}},
        {Pak_Wtrysk_CzasDoWylaczeniaKolejWtrGazPrzyBledzieCisnienia, 47, -1, {115}},
        {Pak_Wtrysk_CzasRozpoczeciaOgraniczenia, 48, -1, {116}},
        {Pak_CzujnikPoziomuGazu_SzybkiOdczyt, 49, -1, {1091}},
        {Pak_Butla_PaliwoCNG, 51, -1, {221}},
        {Pak_Wtrysk_KorekcjeWtrGazowych, 53, -1, Range({{300, 307}})},
        {Pak_ZaworLPG_MinTemperaturaGazu, 55, -1, {118}},
        {Pak_Wtrysk_WypelnienieOgraniczeniaWtr, 56, -1, {119}},
        {Pak_Sonda_LambdaRodzaj, 57, -1, {120}},
        {Pak_Silnik_ProgDetekcjiObrotow, 58, -1, {121}},
        {Pak_ZapisObszaruInfo, 59, -1, Range({{610, 615}, {620, 624}, {630, 630}, {640, 640}})},
        {Pak_Wtrysk_WtrBenzTypuRenix, 61, -1, {170}},
        {Pak_MapaKorekcjiOdObrotow, 62, -1, {1210}},
        {Pak_MapaKorekcjiOdTemperatury, 63, -1, {1211, 1215}},
        {Pak_ZaworLPG_ProgObrotowPrzelaczeniaNaGaz, 64, -1, {103}},
        {Pak_ZaworLPG_MaxObrotyLPG, 65, -1, {104}},
        {Pak_ZaworLPG_MinObrotyLPG, 66, -1, {117}},
        {Pak_Wtrysk_RodzajSterowania, 67, -1, {223}},
        {Pak_Wtrysk_PodgrzewaczWtrGazowych_CzasPodgrzewania, 68, -1, {226}},
        {Pak_Wtrysk_PodgrzewaczWtrGazowych_Wlaczony, 69, -1, {224}},
    };
    // Groups the row numbers that use each packet, in registry order, so each group can be
    // compared with the ascending numbers lists.
    std::map<IdPakietu, std::vector<int>> seen;
    for (const Row& r : Rows()) {
        if (!r.packet.has()) continue;
        seen[r.packet.id].push_back(r.number);
        auto it = std::find_if(expected.begin(), expected.end(), [&](const Expect& e) { return e.packet == r.packet.id; });
        // A packet missing from the expected list stops the test here, printing its generation and
        // index.
        ASSERT_NE(it, expected.end()) << r.number << " names an unknown packet " << r.packet.id.Generacja() << ":"
                                      << r.packet.id.Indeks();
        EXPECT_EQ(r.packet.command, it->command) << r.number;
        EXPECT_EQ(r.packet.data, it->data) << r.number;
    }
    // operator[] inserts an empty list for an expected packet that no row names, so that packet
    // fails with an empty actual list.
    for (const Expect& e : expected) EXPECT_EQ(seen[e.packet], e.numbers) << WierszPakietu(e.packet).nazwa;
    // After the loop above has added every expected key, equal sizes mean the rows used no packet
    // outside the list.
    EXPECT_EQ(seen.size(), expected.size());
}

// Five four-byte counters live outside Rows. Each one is paired by position with a converter row,
// 600 to 604, which has no image and no packet of its own.
TEST(ParametryV2, WorkingTimeCountersStayOutOfTheRegistryAndFeedTheirConverters) {
    const auto counters = WorkingTimeCounters();
    ASSERT_EQ(counters.size(), 5u);
    // The counters are expected in the order of their converters: the first pairs with 600, the
    // fifth with 604.
    int converter = 600;
    for (const WorkingTimeCounter& c : counters) {
        SCOPED_TRACE(converter);
        // Each counter must match this record exactly, with only the number changing. All five
        // share the class, image, range, step and packet 59.
        EXPECT_EQ(c, (WorkingTimeCounter{converter, C::TVZPar_template4ByteParam, Bytes(4),
                                         {.min = 0, .max = 4294967296.0, .step = 0.5},
                                         {Pak_ZapisObszaruInfo, 59}}));
        const Row* row = Find(converter);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->cls, C::TVZParConv_SekNaHHMMSS);
        // Every converter reads source index 0.
        EXPECT_EQ(row->conv.sourceIndex, 0);
        EXPECT_FALSE(row->packet.has());  // the counter, not the converter, carries the packet
        ++converter;
    }
    // Rows must never register the counters' four-byte class; the counters are reached only
    // through WorkingTimeCounters.
    for (const Row& r : Rows()) EXPECT_NE(r.cls, C::TVZPar_template4ByteParam) << r.number;
}

}  // namespace
