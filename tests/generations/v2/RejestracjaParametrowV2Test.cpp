/*
 * Tests that registering the generation-2 table puts each row into the registry as an object of
 * its class under its number and name, writing through the packet its row names. The same tests
 * cover the image sizes, units, code lists, texts, limits and conversions the rows give. The
 * fixture registers the whole table in SetUp with one recording packet per generation-2 packet, so
 * each test can count sends per packet. RowDecode and RowSet trace raw bytes to values and back
 * row by row. Later tables go through the same registration with their own constructors and
 * packets, and a replacement row takes the place of an existing number's object.
 */
#include "generations/v2/RejestracjaParametrowV2.h"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/ZorvBlad.h"
#include "core/VZCmd_templateSimple.h"
#include "core/VZParConv_SekNaHHMMSS.h"
#include "core/VZPar_template1BitParam.h"
#include "core/VZPar_template1ByteParam.h"
#include "core/VZPar_template2ByteParam.h"
#include "core/VZPar_templateStringParams.h"
#include "core/VirtZorvLangTranslator.h"
#include "core/VirtZorvParamBucket.h"
#include "core/VirtualZorvParamWithString.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v2/ParametryV2.h"
#include "generations/v2/VZPar_templateBladAktualny.h"
#include "support/Hex.h"
#include "support/RecordingPacket.h"
#include "support/ScopedLang.h"

using testsupport::Bytes;
using testsupport::Hex;
using testsupport::RecordingPacket;
using testsupport::ToHex;

// A later generation's parameter class and packet, numbered from 0 like generation 2's.
enum class KlasyPozniejsze : uint8_t { TVZPar_template1ByteWithOffsetParam };
// Binds the later class enum to generation 3 of the class id, so its value 0 stays apart from
// generation 2's class 0 and is reported as "3:0".
template <>
struct EnumTabeli<KlasyPozniejsze> : EnumGeneracji<IdKlasyParametru, 3> {};
enum class PakietyPozniejsze : uint8_t { Pak_Prog };
template <>
struct EnumTabeli<PakietyPozniejsze> : EnumGeneracji<IdPakietu, 3> {};

namespace {

using ParametryV2::Row;
using ParametryV2::Rows;

// The demangled buffer is allocated with malloc and released with std::free. If demangling fails,
// the mangled name is kept and free receives null.
std::string Demangled(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 ? name : type.name();
    std::free(name);
    return result;
}

// The generation-2 table registered with a recording packet standing for every packet.
class RejestracjaV2 : public testing::Test {
protected:
    void SetUp() override {
        // Every write is acknowledged at once, so one case's send does not lock the next one out.
        for (RecordingPacket& p : pakiety) p.answer = RecordingPacket::Answer::SucceedAtOnce;
        // Each packet id maps to the array element at its generation-2 value; at() throws for a
        // value past LiczbaPakietowV2.
        parametry.Zarejestruj(rejestr, &tlumacz, [this](IdPakietu p) { return &Pakiet(p); });
    }
    RecordingPacket& Pakiet(IdPakietu p) { return pakiety.at(static_cast<size_t>(p.Jako<PakietV2>().value())); }
    RecordingPacket& Pakiet(const char* nazwa) { return Pakiet(*ZnajdzPakietV2(nazwa)); }
    TVirtualZorvHardParameter& Obraz(int numer) {
        auto* param = parametry.Pobierz<TVirtualZorvHardParameter>(numer);
        // Throwing ends the test with an error instead of dereferencing a missing object.
        if (!param) throw std::string("no image: ") + std::to_string(numer);
        return *param;
    }
    TVirtualZorvScalarParam& Skalar(int numer) {
        auto* param = parametry.Pobierz<TVirtualZorvScalarParam>(numer);
        if (!param) throw std::string("no scalar: ") + std::to_string(numer);
        return *param;
    }

    // 10000 numbers leave room above the highest number in the table, 1571.
    TVirtZorvParamBucket rejestr{10000};
    TVirtZorvLangTranslator tlumacz{""};
    std::array<RecordingPacket, LiczbaPakietowV2> pakiety;
    TParametryV2 parametry;
};

TEST_F(RejestracjaV2, EveryRowUnderItsNumberAndNameAsAnObjectOfItsClassInTableOrder) {
    // Wszystkie holds one object per row in table order, so element i belongs to row i.
    ASSERT_EQ(parametry.Wszystkie().size(), Rows().size());
    for (size_t i = 0; i < Rows().size(); ++i) {
        const Row& row = Rows()[i];
        TVirtualZorvInternalParam* slot = nullptr;
        EParamBucketInfo state = pbiFree;
        std::string name;
        rejestr.GetSlotInfo(static_cast<unsigned>(row.number), &slot, &state, &name, nullptr);
        EXPECT_EQ(slot, parametry.Wszystkie()[i].get()) << row.number;
        EXPECT_EQ(slot, parametry.Obiekt(row.number)) << row.number;
        EXPECT_EQ(parametry.Sprzetowy(row.number), parametry.Pobierz<TVirtualZorvHardParameter>(row.number)) << row.number;
        EXPECT_EQ(state, pbiRegistered) << row.number;
        EXPECT_EQ(name, row.name) << row.number;
        EXPECT_EQ(slot->GetNumber(), row.number);
        // The object's dynamic type must be the class its row names.
        EXPECT_EQ(Demangled(typeid(*slot)), ParametryV2::ParamClassName(row.cls)) << row.number;
    }
}

TEST_F(RejestracjaV2, RegistryCountsHighestNumberAndDeactivatedRows) {
    int registered = 0;
    std::vector<int> answering, silent;
    for (unsigned n = 0; n < 10000; ++n) {
        EParamBucketInfo state = pbiFree;
        rejestr.GetSlotInfo(n, nullptr, &state, nullptr, nullptr);
        if (state == pbiFree) continue;
        ++registered;
        TVirtualZorvInternalParam* found = nullptr;
        (rejestr.GetParam(n, &found) ? answering : silent).push_back(static_cast<int>(n));
    }
    // Of 191 registered numbers, 188 answer GetParam; the three that do not are 163, 164 and 176.
    EXPECT_EQ(registered, 191);
    EXPECT_EQ(answering.size(), 188u);
    EXPECT_EQ(silent, (std::vector<int>{163, 164, 176}));
    EXPECT_EQ(rejestr.GetHighestNumber(), 1571u);
}

TEST_F(RejestracjaV2, WorkingTimeCountersAreHeldButNeverRegistered) {
    // The five working-time counters 600 to 604 live outside the registry; 605 has no counter.
    // Each writes through Pak_ZapisObszaruInfo and allows values up to 2^32.
    ASSERT_EQ(parametry.Liczniki().size(), 5u);
    std::set<TVirtualZorvInternalParam*> slots;
    for (TVirtualZorvInternalParam* slot : rejestr.GetAllSlots()) slots.insert(slot);
    for (int numer = 600; numer <= 604; ++numer) {
        TVZPar_template4ByteParam* licznik = parametry.Licznik(numer);
        ASSERT_NE(licznik, nullptr) << numer;
        EXPECT_FALSE(slots.count(licznik)) << numer;
        EXPECT_EQ(licznik->GetPacket(), &Pakiet("Pak_ZapisObszaruInfo")) << numer;
        EXPECT_EQ(licznik->GetMax(), 4294967296.0);
    }
    EXPECT_EQ(parametry.Licznik(605), nullptr);

    // Raw count 7200 is 3600 s: one hour in the converter that the registry shows.
    TVZPar_template4ByteParam* benzyna = parametry.Licznik(600);
    // Read low byte first, 0x20 and 0x1C make 0x1C20 = 7200, which the counter shows as 3600.
    benzyna->SetByte(0, 0x20);
    benzyna->SetByte(1, 0x1C);
    rejestr.DecodeAll();
    EXPECT_EQ(benzyna->GetValue(), 3600.0);
    TAVirtualZorvScalarParam& hhmmss = Skalar(600);
    // Element 0 of the converter is the total in seconds and element 3 is the hours, 1 for 3600 s;
    // elements 1 and 2 are 0.
    EXPECT_EQ(hhmmss.GetValueAt(0), 3600.0);
    EXPECT_EQ(hhmmss.GetValueAt(1), 0.0);
    EXPECT_EQ(hhmmss.GetValueAt(2), 0.0);
    EXPECT_EQ(hhmmss.GetValueAt(3), 1.0);
}

TEST_F(RejestracjaV2, EachObjectWritesThroughThePacketItsRowNames) {
    for (const Row& row : Rows()) {
        RecordingPacket* expected = row.packet.has() ? &Pakiet(row.packet.id) : nullptr;
        if (auto* image = parametry.Pobierz<TVirtualZorvHardParameter>(row.number)) {
            EXPECT_EQ(image->GetPacket(), expected) << row.number;
        } else if (auto* command = parametry.Pobierz<TVZCmd_templateSimple>(row.number)) {
            // Only commands reach this branch, and their rows must name a packet, because expected
            // is dereferenced. Executing a command must send exactly once.
            const int before = expected->sends;
            command->Execute();
            EXPECT_EQ(expected->sends, before + 1) << row.number;
        } else {
            // An object that is neither an image nor a command may only be the seconds-to-HH:MM:SS
            // converter.
            EXPECT_EQ(row.cls, ParametryV2::ParamClass::TVZParConv_SekNaHHMMSS) << row.number;
        }
    }
}

TEST_F(RejestracjaV2, ImagesHaveTheSizeOfTheirRows) {
    for (const Row& row : Rows()) {
        if (row.image.kind == ParametryV2::ImageKind::None) continue;
        TVirtualZorvHardParameter& image = Obraz(row.number);
        const bool bits = row.image.kind == ParametryV2::ImageKind::Bits;
        // Bit images are checked by bit count and all other images by byte count; rows of kind
        // None have no image.
        EXPECT_EQ(bits ? image.GetBitCount() : image.GetByteCount(), row.image.count) << row.number;
    }
}

// ---- set-up --------------------------------------------------------------------------------

TEST_F(RejestracjaV2, ValuesSetAtRegistration) {
    // Parameter 1 starts at 2 with image byte 2. 1570 starts at 0.9, and image 1571 holds byte 9.
    EXPECT_EQ(Skalar(1).GetValue(), 2.0);
    EXPECT_EQ(Obraz(1).GetByte(0), 2);
    EXPECT_DOUBLE_EQ(Skalar(1570).GetValue(), 0.9);
    EXPECT_EQ(Obraz(1571).GetByte(0), 9);
    EXPECT_FALSE(Obraz(1571).IsBackupHeld());  // no packet: the edit ended at once
}

TEST_F(RejestracjaV2, UnitsOfTemperaturesAndPressures) {
    // These temperatures and pressures use metric unit 1, the group below uses metric unit 2, and
    // 1040 has no unit.
    for (int numer : {105, 118, 182, 1110, 1111}) {
        EXPECT_EQ(Skalar(numer).GetUnits().getUnitSystem(), TValueUnits::usMetric) << numer;
        EXPECT_EQ(Skalar(numer).GetUnits().getMetricUnit(), 1) << numer;
    }
    for (int numer : {106, 107, 1050, 1051}) EXPECT_EQ(Skalar(numer).GetUnits().getMetricUnit(), 2) << numer;
    EXPECT_EQ(Skalar(1040).GetUnits().getUnitSystem(), TValueUnits::usNoUnit);
}

TEST_F(RejestracjaV2, CodesDefaultsAndTexts) {
    struct Case {
        int numer;
        unsigned char raw;
        double value;
        std::string text;
        bool writesBack;  // the unlisted code is replaced by the default and sent
    };
    // Raw 9 for 102 is outside its codes, so the value becomes the default 4 and is sent once. Raw
    // 12 for 161 is likewise replaced by 0 and sent. Texts that have no translation show the key
    // with "-Err in transl.", and 30 reports that no text exists for 200.
    const std::vector<Case> cases = {
        {101, 6, 8.0, "Par101_V8 -Err in transl.", false},
        {102, 2, 3.0, "Par102_V3 -Err in transl.", false},
        {102, 9, 4.0, "Par102_V4 -Err in transl.", true},  // default 4 given before the codes
        {112, 12, 0.0, "> 15 [Ohm]", false},
        {112, 3, 3.0, "VALTEK TYPE 30/ RAIL IG 1/ QO MOVA 01 (3 Ohm)", false},
        {161, 12, 0.0, "CT-10K", true},
        {161, 1, 1.0, "???", false},
        {30, 200, 200.0, "TVirtualZorvParamWithString(): No translation for 200", false},
    };
    for (const Case& c : cases) {
        // An image without a recording packet counts as zero sends.
        RecordingPacket* packet = dynamic_cast<RecordingPacket*>(Obraz(c.numer).GetPacket());
        const int before = packet ? packet->sends : 0;
        Obraz(c.numer).SetByte(0, c.raw);
        Obraz(c.numer).Decode();
        EXPECT_EQ(Skalar(c.numer).GetValue(), c.value) << c.numer << "/" << int(c.raw);
        EXPECT_EQ(parametry.Pobierz<TVirtualZorvParamWithString>(c.numer)->GetValueText(), c.text) << c.numer;
        EXPECT_EQ(packet ? packet->sends - before : 0, c.writesBack ? 1 : 0) << c.numer << "/" << int(c.raw);
    }
    // Bit-coded lists.
    Obraz(171).SetBit(0, 1);
    Obraz(171).Decode();
    EXPECT_EQ(parametry.Pobierz<TVirtualZorvParamWithString>(171)->GetValueText(), "12");
    Obraz(160).SetBit(0, 1);
    Obraz(160).SetBit(1, 1);
    Obraz(160).Decode();
    EXPECT_EQ(Skalar(160).GetValue(), 3.0);
    // Half lists: 223 has texts and no codes yet, 222 codes and no texts.
    std::vector<double> values;
    std::vector<std::string> texts;
    // A list that has texts but no codes still yields values 0, 1 and 2, while a list that has
    // codes but no texts yields no values.
    parametry.Pobierz<TVirtualZorvParamWithString>(223)->GetValuesAndTexts(values, texts);
    EXPECT_EQ(values, (std::vector<double>{0, 1, 2}));
    parametry.Pobierz<TVirtualZorvParamWithString>(222)->GetValuesAndTexts(values, texts);
    EXPECT_TRUE(values.empty());
}

TEST_F(RejestracjaV2, MapLockIsForcedToZero) {
    auto& lock = Skalar(176);
    Obraz(176).SetBit(0, 1);
    // Decoding shows the controller's 1; encoding forces the lock back to 0 and sends it through
    // Pak_Mapa_BlokujMape.
    Obraz(176).Decode();
    EXPECT_EQ(lock.GetValue(), 1.0);  // shows what the controller reports
    Obraz(176).Encode();              // and writes its forced value back
    EXPECT_EQ(lock.GetValue(), 0.0);
    EXPECT_GE(Pakiet("Pak_Mapa_BlokujMape").sends, 1);
}

TEST_F(RejestracjaV2, CurrentErrorsGetTheirKeys) {
    // The translations hold only for this scope. Names come from ParNNNN_V1 keys and descriptions
    // from HelpForError keys, as for 1500 and 1506. 1511 has no translation and shows its key,
    // 1521 has an empty name, and 1500 has no help key.
    testsupport::ScopedLang lang({{"Par1500_V1", "Injector"},
                                  {"HelpForError_0_17", "Check the injectors"},
                                  {"Par1506_V1", "No petrol signal"},
                                  {"HelpForError_6", "Check the wiring"}});
    auto* b1500 = parametry.Pobierz<TVZPar_templateBladAktualny>(1500);
    auto* b1506 = parametry.Pobierz<TVZPar_templateBladAktualny>(1506);
    auto* b1521 = parametry.Pobierz<TVZPar_templateBladAktualny>(1521);
    EXPECT_EQ(b1500->PobierzNazwe(), "Injector");
    EXPECT_EQ(b1500->PobierzOpis(), "Check the injectors");
    EXPECT_EQ(b1506->PobierzOpis(), "Check the wiring");
    EXPECT_EQ(parametry.Pobierz<TVZPar_templateBladAktualny>(1511)->PobierzNazwe(), "Par1511_V1");
    EXPECT_EQ(b1521->PobierzNazwe(), "");
    EXPECT_EQ(b1500->PobierzKluczPomocy(), "");
}

// ---- the rows' own examples ------------------------------------------------------------------

struct DecodeCase {
    const char* name;
    int numer;
    const char* bytes;  // image bytes from byte 0, or empty
    int bit;            // bit 0 of the image, or -1
    double value;
    unsigned index = 0;
};

class RowDecode : public RejestracjaV2, public testing::WithParamInterface<DecodeCase> {};

TEST_P(RowDecode, RawToValue) {
    const DecodeCase& c = GetParam();
    const Bytes bytes = Hex(c.bytes);
    for (size_t i = 0; i < bytes.size(); ++i) Obraz(c.numer).SetByte(static_cast<int>(i), bytes[i]);
    if (c.bit >= 0) Obraz(c.numer).SetBit(0, static_cast<unsigned char>(c.bit));
    Obraz(c.numer).Decode();
    EXPECT_NEAR(Skalar(c.numer).GetValueAt(c.index), c.value, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowDecode,
    testing::Values(DecodeCase{"Correction128", 300, "80", -1, 0.0}, DecodeCase{"Correction255", 301, "FF", -1, 99.949},
                    DecodeCase{"Correction0LimitedTo100", 307, "00", -1, -100.0},
                    DecodeCase{"RpmMap128", 1210, "80", -1, 0.045}, DecodeCase{"RpmMap0", 1210, "00", -1, -99.955},
                    DecodeCase{"RpmMap255", 1210, "00 FF", -1, 99.26375, 1},
                    DecodeCase{"PetrolTime", 1001, "10 01", -1, 27.2}, DecodeCase{"Lambda255", 1040, "FF", -1, 4.998},
                    DecodeCase{"SupplyAboveItsMax", 1080, "FF", -1, 16.575},
                    DecodeCase{"ReducerTemperatureSigned", 1110, "80", -1, -128.0},
                    DecodeCase{"RpmHundredsAndUnits", 1030, "32 19", -1, 2550.0},
                    DecodeCase{"VoltageErrorActiveOnClearedBit", 1502, "", 0, 1.0},
                    DecodeCase{"VoltageErrorOffOnSetBit", 1502, "", 1, 0.0},
                    DecodeCase{"TemperatureMapOffset", 1211, "80", -1, 0.0},
                    DecodeCase{"AnchorPoints", 1215, "00", -1, -128.0}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

struct SetCase {
    const char* name;
    int numer;
    double set;
    const char* bytes;  // image bytes after the set, from byte 0 (only as many as given)
    double value;       // after the next Decode
    unsigned index = 0;
};

class RowSet : public RejestracjaV2, public testing::WithParamInterface<SetCase> {};

TEST_P(RowSet, LimitsAndEncodes) {
    const SetCase& c = GetParam();
    // Setting a value limits it, encodes it into the image bytes at once, and then reads back as
    // the value quantised to its step.
    Skalar(c.numer).SetValueAt(c.index, c.set);
    const Bytes expected = Hex(c.bytes);
    Bytes actual;
    for (size_t i = 0; i < expected.size(); ++i) actual.push_back(Obraz(c.numer).GetByte(static_cast<int>(c.index + i)));
    EXPECT_EQ(ToHex(actual), ToHex(expected));
    Obraz(c.numer).Decode();
    EXPECT_NEAR(Skalar(c.numer).GetValueAt(c.index), c.value, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowSet,
    testing::Values(SetCase{"CorrectionClampedTo25", 300, 30.0, "A0", 25.184},  // raw 160 reads 32 × 0.787
                    SetCase{"CorrectionClampedToMinus25", 303, -40.0, "60", -25.184},
                    SetCase{"RpmMapZero", 1210, 0.0, "80", 0.045},
                    SetCase{"RpmMapClampedToMinus100", 1210, -150.0, "00", -99.955, 7},
                    SetCase{"AnchorPointsTakeMinus128", 1215, -128.0, "00", -128.0},
                    SetCase{"TemperatureMapStopsAtMinus100", 1211, -128.0, "1C", -100.0},
                    SetCase{"SwitchRpmAboveItsMax", 103, 8000.0, "00 46", 7000.0},
                    SetCase{"MaxRpmHundredsAndUnits", 104, 3450.0, "32 22", 3450.0},
                    SetCase{"ReducerThresholdBelowItsMin", 105, 0.0, "0F", 15.0},
                    SetCase{"MinPressureBelowItsMin", 107, 0.0, "1E", 0.3},
                    SetCase{"MinGasTemperatureBelowItsMin", 118, -50.0, "E2", -30.0},
                    SetCase{"LimitationFill", 119, 50.0, "80", 50.176},
                    SetCase{"HysteresisBelowItsMin", 183, 0.0, "01", 0.1},
                    SetCase{"SwitchIntervalAboveItsMax", 110, 2555.0, "FF", 2550.0},
                    SetCase{"SupplyAboveItsMax", 1080, 20.0, "F6", 15.99},
                    SetCase{"FirmwareMonthBelowItsMin", 36, 0.0, "01", 1.0},
                    SetCase{"FirmwareHourBelowItsMin", 38, 0.0, "01", 1.0},
                    SetCase{"FirmwareMinuteMayBeZero", 39, 0.0, "00", 0.0},
                    SetCase{"BootloaderMinuteBelowItsMin", 54, 0.0, "01", 1.0}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(RejestracjaV2, SettingOneCorrectionSendsTheSharedPacket) {
    RecordingPacket& korekcje = Pakiet("Pak_Wtrysk_KorekcjeWtrGazowych");
    Skalar(300).SetValue(5.0);
    Skalar(307).SetValue(-5.0);
    // 300 and 307 share one packet and each set sends once; sends are acknowledged at once, so the
    // second set is not held back.
    EXPECT_EQ(korekcje.sends, 2);
}

TEST_F(RejestracjaV2, LanguageRebuildKeepsEveryValue) {
    Obraz(112).SetByte(0, 7);
    Obraz(112).Decode();
    for (TVirtualZorvInternalParam* slot : rejestr.GetAllSlots())
        if (auto* texts = dynamic_cast<TVirtualZorvParamWithString*>(slot)) texts->RebuildTexts();
    EXPECT_EQ(Skalar(112).GetValue(), 7.0);
    EXPECT_EQ(parametry.Pobierz<TVirtualZorvParamWithString>(112)->GetValueText(), "KEIHIN");
}

// ---- a later generation's table through the same loop

using ParametryV2::Bits;
using ParametryV2::ParamClass;
using ParametryV2::Tables;
using ParametryV2::TextKind;
using ParametryV2::ValueText;

constexpr KonstruktorParametru kKonstruktoryPozniejsze[] = {
    {KlasyPozniejsze::TVZPar_template1ByteWithOffsetParam,
     [](const Row& r, const ArgumentyKonstruktora& a) -> std::shared_ptr<TVirtualZorvInternalParam> {
         // Builds the later class from the row's limits, step and offset and from the packet it
         // was given.
         return std::make_shared<TVZPar_template1ByteWithOffsetParam>(a.pakiet, r.conv.min, r.conv.max, r.conv.step,
                                                                     r.conv.offset);
     }},
};
// clang-format off
constexpr Row kWierszePozniejsze[] = {
    {730, "Par_Prog", KlasyPozniejsze::TVZPar_template1ByteWithOffsetParam, ParametryV2::Bytes(1), {.min = -10, .max = 10, .step = 1, .offset = -128}, {PakietyPozniejsze::Pak_Prog, 0x55}},
    {731, "Par_Wlaczony", ParamClass::TVZPar_template1BitStringParam, Bits(1), {}, {PakietV2::Pak_Silnik_SilnikTurbo, 0x21}},
};
// Gives value 1 of 731 the literal text "tak".
constexpr ValueText kTekstyPozniejsze[] = {{731, 1, TextKind::Literal, "tak"}};
// clang-format on
constexpr Tables kTabelaPozniejsza{kWierszePozniejsze, {}, kTekstyPozniejsze, {}};

TEST_F(RejestracjaV2, ALaterGenerationsRowsUseItsOwnAndGeneration2sClassesAndPackets) {
    RecordingPacket prog;
    auto pakietDla = [&](IdPakietu p) -> TAVirtualZorvTransmissionPacket* {
        return p == PakietyPozniejsze::Pak_Prog ? &prog : &Pakiet(p);
    };
    // The later table is registered on top of generation 2's, so Wszystkie grows by its two rows.
    // Packets of the later generation go to their own recorder.
    parametry.Zarejestruj(kTabelaPozniejsza, {KonstruktoryV2(), kKonstruktoryPozniejsze}, rejestr, &tlumacz, pakietDla);

    auto* nowy = parametry.Pobierz<TVZPar_template1ByteWithOffsetParam>(730);
    ASSERT_NE(nowy, nullptr);
    EXPECT_EQ(nowy->GetPacket(), &prog);
    TVirtualZorvInternalParam* slot = nullptr;
    ASSERT_TRUE(rejestr.GetParam(730, &slot));
    EXPECT_EQ(slot, nowy);
    auto* wlaczony = parametry.Pobierz<TVZPar_template1BitStringParam>(731);
    ASSERT_NE(wlaczony, nullptr);
    EXPECT_EQ(wlaczony->GetPacket(), &Pakiet(PakietV2::Pak_Silnik_SilnikTurbo));
    wlaczony->SetBitFromFlags(0, 1, 1);
    wlaczony->Decode();
    EXPECT_EQ(wlaczony->GetValueText(), "tak");
    // Generation 2's objects stay where they were.
    EXPECT_EQ(parametry.Wszystkie().size(), Rows().size() + 2);
    EXPECT_NE(parametry.Pobierz<TVirtualZorvHardParameter>(173), nullptr);
    EXPECT_EQ(parametry.Sprzetowy(730), nowy);
    EXPECT_EQ(parametry.Sprzetowy(731), wlaczony);
    // Numbers without an object, inside and outside the table held by number.
    for (int numer : {-1, 9999, 1 << 16, 1 << 20}) EXPECT_EQ(parametry.Sprzetowy(numer), nullptr) << numer;
}

TEST_F(RejestracjaV2, ALaterRowOfAClassOrPacketNoTableHasStopsTheRegistration) {
    // Only row 730 is registered. The first attempt lacks the later constructors and the second
    // lacks the later packet. Both attempts stop with an EZorvBlad, and neither leaves an object
    // for 730.
    const Tables prog{std::span(kWierszePozniejsze).first(1)};
    RecordingPacket pakiet;
    auto blad = [&](std::initializer_list<std::span<const KonstruktorParametru>> konstruktory, const PakietDlaV2& pakietDla) {
        try {
            parametry.Zarejestruj(prog, konstruktory, rejestr, &tlumacz, pakietDla);
        } catch (const EZorvBlad& e) {
            return std::string(e.what());
        }
        return std::string("registered");
    };
    // The later class's constructor is not given.
    EXPECT_NE(blad({KonstruktoryV2()}, [&](IdPakietu) { return &pakiet; }).find("no constructor for class 3:0"),
              std::string::npos);
    // The model has no packet of the later generation.
    EXPECT_NE(blad({KonstruktoryV2(), kKonstruktoryPozniejsze}, [&](IdPakietu p) -> TAVirtualZorvTransmissionPacket* {
                  return p.Jako<PakietV2>() ? &Pakiet(p) : nullptr;
              }).find("the model has no packet 3:0"),
              std::string::npos);
    EXPECT_EQ(parametry.Obiekt(730), nullptr);
    EXPECT_EQ(parametry.Sprzetowy(730), nullptr);
}

// A later class under a new number in the slot of generation 2's 105: the tables that name
// 105 reach the new object, and the registry knows only the new number.
constexpr Row kZastepujacy[] = {
    {732, "Par_ZaworLPG_ProgTemperaturyReduktora", KlasyPozniejsze::TVZPar_template1ByteWithOffsetParam, ParametryV2::Bytes(1), {.min = 0, .max = 100, .step = 1, .offset = -40}, {PakietyPozniejsze::Pak_Prog, 0x55}},
};
// Puts the new 732 object in the place of 105's object.
constexpr ParametryV2::Replacement kZastapienie[] = {{105, 732}};

TEST_F(RejestracjaV2, ARowThatReplacesANumberTakesItsObjectsPlace) {
    RecordingPacket prog;
    auto pakietDla = [&](IdPakietu p) -> TAVirtualZorvTransmissionPacket* {
        return p == PakietyPozniejsze::Pak_Prog ? &prog : &Pakiet(p);
    };
    TVirtualZorvInternalParam* stary = parametry.Obiekt(105);
    ASSERT_NE(stary, nullptr);
    const unsigned wersja = parametry.Wersja();
    parametry.Zarejestruj(Tables{kZastepujacy, {}, {}, {}, kZastapienie}, {KonstruktoryV2(), kKonstruktoryPozniejsze},
                          rejestr, &tlumacz, pakietDla);

    auto* nowy = parametry.Pobierz<TVZPar_template1ByteWithOffsetParam>(732);
    ASSERT_NE(nowy, nullptr);
    // Wersja changes when a replacement is registered.
    EXPECT_NE(parametry.Wersja(), wersja);
    for (int numer : {105, 732}) {
        SCOPED_TRACE(numer);
        EXPECT_EQ(parametry.Obiekt(numer), nowy);
        EXPECT_EQ(parametry.Wspolny(numer).get(), nowy);
        EXPECT_EQ(parametry.Sprzetowy(numer), nowy);
        EXPECT_EQ(parametry.Skalar(numer), nowy);
    }
    // One object in the old one's place, the old one nowhere.
    ASSERT_EQ(parametry.Wszystkie().size(), Rows().size());
    for (const auto& o : parametry.Wszystkie()) EXPECT_NE(o.get(), stary);
    // The new object takes the index of row 105 in Wszystkie.
    const auto i = static_cast<size_t>(ParametryV2::Find(105) - Rows().data());
    EXPECT_EQ(parametry.Wszystkie()[i].get(), nowy);

    TVirtualZorvInternalParam* slot = nullptr;
    EParamBucketInfo stan = pbiFree;
    std::string nazwa;
    rejestr.GetSlotInfo(105, &slot, &stan, &nazwa, nullptr);
    // 105's registry slot is marked deleted and now only 732 answers.
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(stan, pbiDeleted);
    ASSERT_TRUE(rejestr.GetParam(732, &slot));
    EXPECT_EQ(slot, nowy);

    // A byte for 105 lands in the one object, which writes through its own packet.
    parametry.Sprzetowy(105)->SetByte(0, 100);
    nowy->Decode();
    EXPECT_EQ(nowy->GetValue(), 60.0);
    EXPECT_EQ(nowy->GetPacket(), &prog);
}

TEST_F(RejestracjaV2, AReplacementOfANumberWithoutAnObjectStopsTheRegistration) {
    RecordingPacket prog;
    constexpr ParametryV2::Replacement bezObiektu[] = {{9999, 732}};
    // Replacing a number that has no object throws, and 732 is left in neither the table nor the
    // registry.
    EXPECT_THROW(parametry.Zarejestruj(Tables{kZastepujacy, {}, {}, {}, bezObiektu}, {KonstruktoryV2(), kKonstruktoryPozniejsze},
                                       rejestr, &tlumacz, [&](IdPakietu) { return &prog; }),
                 EZorvBlad);
    EXPECT_EQ(parametry.Obiekt(732), nullptr);
    TVirtualZorvInternalParam* slot = nullptr;
    EXPECT_FALSE(rejestr.GetParam(732, &slot));
}

TEST(RejestracjaV2Bledy, AnUnknownPacketOrNoPacketForACommandStopsTheRegistration) {
    TVirtZorvParamBucket rejestr(10000);
    TVirtZorvLangTranslator tlumacz("");
    TParametryV2 parametry;
    // Without packets every parameter is read-only, and a command cannot be made.
    EXPECT_ANY_THROW(parametry.Zarejestruj(rejestr, &tlumacz, [](IdPakietu) { return nullptr; }));
}

}  // namespace

namespace {

TEST_F(RejestracjaV2, CodesAndTextsAddedLaterMustBeSortedByNumberOrNothingIsAdded) {
    using ParametryV2::CodeRange;
    using ParametryV2::TextKind;
    using ParametryV2::ValueText;
    // 160 comes before 112, so the list is unsorted and nothing is added, not even the text. After
    // the sorted list is added, raw 40 for 112 decodes to 40 with its new text.
    const CodeRange nieposortowane[] = {{160, 40, 40, 40.0, 40.0}, {112, 40, 40, 40.0, 40.0}};
    const ValueText teksty[] = {{112, 40.0, TextKind::Literal, "czterdziesci"}};
    EXPECT_THROW(parametry.DopiszKodyITeksty(nieposortowane, teksty), EZorvBlad);

    const CodeRange posortowane[] = {{112, 40, 40, 40.0, 40.0}};
    parametry.DopiszKodyITeksty(posortowane, teksty);
    Obraz(112).SetByte(0, 40);
    Skalar(112).Decode();
    EXPECT_EQ(Skalar(112).GetValue(), 40.0);
    EXPECT_EQ(dynamic_cast<TVirtualZorvParamWithString&>(Obraz(112)).GetValueText(), "czterdziesci");
}

}  // namespace
