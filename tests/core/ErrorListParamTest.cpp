/*
 * Tests the error-list parameter, which decodes a raw byte block into a list of error codes. Each
 * test sets the entry width, the code range and the code-6 flag option, then delivers bytes with
 * SetByte and calls Decode. Decode reads those settings, so they must come first. The getters then
 * expose each entry's code, its optional eight flags, and its name, labels and help text. The
 * texts come from a scoped language table, and some help texts also read a sensor parameter
 * through an owner model.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/VZPar_templateListaBledow.h"
#include "core/VZPar_templateStringParams.h"
#include "support/EventCounter.h"
#include "support/FakeModel.h"
#include "support/Hex.h"
#include "support/ScopedLang.h"

using testsupport::EventCounter;
using testsupport::FakeModel;
using testsupport::Hex;

namespace {

// The raw block as the answer decoders deliver it; bytes after the given ones stay 0.
void Deliver(TVZPar_templateListaBledow& p, const std::string& hex) {
    const testsupport::Bytes bytes = Hex(hex);
    // Only the first bytes.size() bytes are written and later bytes keep what they held. That is 0
    // in a fresh parameter but FF after SetValue(0.0), where "07 FF" still ends the list at its
    // own marker.
    for (size_t i = 0; i < bytes.size(); ++i) p.SetByte(static_cast<int>(i), bytes[i]);
}

// "3 0:01010000 7": the codes, each flagged entry with its eight flags (1 = true).
std::string ListOf(TVZPar_templateListaBledow& p) {
    std::string out;
    for (int e = 0; e < p.GetErrorCount(); ++e) {
        // The separator goes only between entries, so an empty list gives "" and one entry has no
        // leading space.
        out += (e ? " " : "") + std::to_string(p.GetErrorCode(e));
        // Seeded with one element so that the expected strings also prove GetErrorFlags replaces
        // the vector. An entry without flags must come back empty, or ":1" would appear.
        std::vector<bool> flags{true};
        p.GetErrorFlags(e, flags);
        if (!flags.empty()) out += ":";
        for (bool f : flags) out += f ? '1' : '0';
    }
    return out;
}

// One decode scenario: byteCount sizes the block, width, lowest/highest and code6Flags configure
// the decoder, and list is the expected ListOf output.
struct BlockCase {
    const char* name;
    int byteCount;
    std::string block;
    int width;
    int lowest, highest;
    bool code6Flags;
    std::string list;
};

TEST(ErrorListParamTest, DecodesTheRawBlock) {
    // Trace of the first case with width 3: 03 is a code, 00 is code 0 with F5 as its flag byte
    // and the next 00 skipped, 07 is a code, and FF ends the list. With width 2 nothing is
    // skipped, so that 00 becomes a second code 0 taking 07 as its flag byte. In the range 2..12,
    // code 0 is out of range, so 05 after it is read as a code, not a flag byte.
    const BlockCase cases[] = {
        {"width 3", 6, "03 00 F5 00 07 FF", 3, 0, 12, false, "3 0:01010000 7"},
        {"width 2 reads the skipped byte as a code", 6, "03 00 F5 00 07 FF", 2, 0, 12, false,
         "3 0:01010000 0:00011111"},
        {"codes out of range skipped", 3, "0D 14 FF", 3, 0, 12, false, ""},
        {"widened range", 3, "13 14 FF", 3, 0, 20, false, "19 20"},
        {"a skipped 0 takes no flag byte", 4, "00 05 02 03", 3, 2, 12, false, "5 2 3"},
        {"end marker first: empty list", 4, "FF 03 00 F5", 3, 0, 12, false, ""},
        {"block full, no end marker", 3, "01 02 03", 3, 0, 12, false, "1 2 3"},
        {"flagged code in the last byte", 2, "03 00", 3, 0, 12, false, "3 0"},
        {"width 3 skip runs past the end", 3, "05 00 F0", 3, 0, 12, false, "5 0:11110000"},
        {"code 6 with flags", 4, "06 FE 00 05", 3, 0, 12, true, "6:10000000 5"},
        {"code 6 without flags", 3, "06 01 FF", 3, 0, 12, false, "6 1"},
        {"flag byte FF is a flag byte, not the end", 5, "00 FF 00 04 FF", 3, 0, 12, false, "0:00000000 4"},
    };
    for (const BlockCase& c : cases) {
        // The constructor argument is the block size; bytes past the delivered ones stay as
        // constructed.
        TVZPar_templateListaBledow param(c.byteCount);
        // Width, range and the code-6 option must be set before Decode, which reads them while
        // walking the block.
        param.SetEntryWidth(c.width);
        param.SetCodeRange(c.lowest, c.highest);
        if (c.code6Flags) param.EnableCode6Flags();
        Deliver(param, c.block);
        param.Decode();
        EXPECT_EQ(ListOf(param), c.list) << c.name;
    }
}

TEST(ErrorListParamTest, ValuesAreTheCodesAndTheCount) {
    // GetValueCount stays 0 both before and after decoding three entries, while GetValueAt still
    // reads codes by index.
    TVZPar_templateListaBledow param(6);
    EXPECT_EQ(param.GetValueCount(), 0);
    Deliver(param, "03 00 F5 00 07 FF");
    EventCounter changed;
    changed.Watch(param.OnChanged);
    param.Decode();
    // One Decode raises OnChanged exactly once.
    EXPECT_EQ(changed.count, 1);
    EXPECT_EQ(param.GetValueAt(100), 3.0);
    EXPECT_EQ(param.GetValue(), 3.0);
    EXPECT_EQ(param.GetValueAt(2), 7.0);
    EXPECT_EQ(param.GetValueAt(5), 0.0);
    EXPECT_EQ(param.GetValueCount(), 0);
    // Code and flag getters throw out_of_range for an index at or past the count, or below zero.
    EXPECT_THROW(param.GetErrorCode(3), std::out_of_range);
    std::vector<bool> flags;
    EXPECT_THROW(param.GetErrorFlags(-1, flags), std::out_of_range);
}

TEST(ErrorListParamTest, ResetIsLocalAndLeavesOneCodeZeroWithoutFlags) {
    TVZPar_templateListaBledow param(6);
    Deliver(param, "00 F5 00 07 FF 00");
    param.Decode();
    EventCounter changed, sent;
    changed.Watch(param.OnChanged);
    sent.Watch(param.OnSent);

    // With entries decoded, SetValue(1.0) and SetValueAt(1, 0.0) leave the list untouched.
    param.SetValue(1.0);
    param.SetValueAt(1, 0.0);
    EXPECT_EQ(ListOf(param), "0:01010000 7");

    // SetValue(0.0) is the reset. It leaves one code 0 without flags, sets every byte to FF, and
    // raises neither OnChanged nor OnSent.
    param.SetValue(0.0);
    EXPECT_EQ(ListOf(param), "0");
    EXPECT_EQ(param.GetErrorLabels(0), " ");
    for (int i = 0; i < 6; ++i) EXPECT_EQ(param.GetByte(i), 0xFF);
    EXPECT_EQ(changed.count, 0);
    EXPECT_EQ(sent.count, 0);
    EXPECT_FALSE(param.IsSent());

    Deliver(param, "07 FF");  // the next read replaces it
    param.Decode();
    EXPECT_EQ(ListOf(param), "7");
}

// Fixture with a 32-byte block, codes 0..30 and a small language table. Keys it lacks show how
// missing texts fall back.
class ErrorTextsTest : public ::testing::Test {
protected:
    void SetUp() override { param_.SetCodeRange(0, 30); }
    // One entry of each code given.
    void Codes(const std::string& hex) {
        // The FF end marker is appended so the given hex holds only entries.
        Deliver(param_, hex + " FF");
        param_.Decode();
    }
    testsupport::ScopedLang lang_{{"Par80_V0", "Injector"},
                                  {"Par80_V18", "Overheating"},
                                  {"HelpForError_0_17", "Check injectors"},
                                  {"HelpForError_6", "Check petrol injectors"},
                                  {"HelpForError_15", "Check the temperature sensor"},
                                  {"HelpForError_18_19", "Check the wiring"},
                                  {"HelpForError_13_14_16", "Sensor %s (%s), not %s"}};
    TVZPar_templateListaBledow param_{32};
};

TEST_F(ErrorTextsTest, NamesOfCodesUpTo18AndUnknownBeyond) {
    // Entries are code 0 (flag byte FF, then a skipped 00), 0x12 = 18, 0x13 = 19 and 1. Code 18
    // has a key, 19 becomes "Unknown error", and 1 shows its bare key because the table lacks it.
    Codes("00 FF 00 12 13 01");
    EXPECT_EQ(param_.GetErrorName(0), "Injector");
    EXPECT_EQ(param_.GetErrorName(1), "Overheating");
    EXPECT_EQ(param_.GetErrorName(2), "Unknown error");
    EXPECT_EQ(param_.GetErrorName(3), "Par80_V1") << "a key the language lacks";
    EXPECT_THROW(param_.GetErrorName(4), std::out_of_range);
}

TEST_F(ErrorTextsTest, LabelsByCodeAndFlags) {
    param_.EnableCode6Flags();
    // Thirteen entries: codes 0, 6, 0 and 0, each with a flag byte and a skipped byte (code 6 only
    // because EnableCode6Flags was called), then codes 12 to 19 and 1. Each non-empty label ends
    // in a space. Code 0 with flag byte FF gives " ", the same as after a reset, and codes 19 and
    // 1 give "".
    Codes("00 F5 00 06 F6 00 00 FF 00 00 F0 00 0C 0D 0E 0F 10 11 12 13 01");
    const std::vector<std::string> labels = {
        "GI-002 GI-004 ", "PI-001 PI-004 ", " ", "GI-001 GI-002 GI-003 GI-004 ", "PS-002 ", "PS-001 ",
        "CS-001 ", "PS-003 ", "GI-005 ", "RS-001 ", "OS-001 ", "", ""};
    ASSERT_EQ(param_.GetErrorCount(), static_cast<int>(labels.size()));
    for (size_t e = 0; e < labels.size(); ++e)
        EXPECT_EQ(param_.GetErrorLabels(static_cast<int>(e)), labels[e]) << "entry " << e;
    EXPECT_THROW(param_.GetErrorLabels(static_cast<int>(labels.size())), std::out_of_range);
}

TEST_F(ErrorTextsTest, HelpNeedsAnOwnerAndNamesTheManifoldSensor) {
    // Eleven entries: 0 (flag byte FF and a skipped byte), 1, 6 and 12 through 19.
    Codes("00 FF 00 01 06 0C 0D 0E 0F 10 11 12 13");
    EXPECT_EQ(param_.GetErrorHelp(0), "");
    // Without an owner every index gives "", even 99, which the owned case below rejects with
    // out_of_range.
    EXPECT_EQ(param_.GetErrorHelp(99), "") << "no owner, no check";

    FakeModel model;
    // A one-byte string parameter whose only code, 0, maps to "MAP 2.5". It is decoded so its text
    // is ready before the model holds it.
    TVZPar_template1ByteCustomStringParam sensor(nullptr, nullptr);
    sensor.AddCode(0, 0.0);
    sensor.AddLiteralText("MAP 2.5", 0.0);
    sensor.Decode();
    // Stored under index 164, where the help lookup reads the sensor text.
    model.Put(164, &sensor);
    param_.SetOwner(&model);
    const std::string sensorHelp = "Sensor MAP 2.5 (MAP 2.5), not %s";
    // With an owner, codes 12, 13 and 15 give the sensor text, 14 the temperature text, 16 the
    // injector text, 17 and 18 the wiring text, and 1 and 19 nothing. The sensor text fills both
    // of the first two %s with the sensor's text and leaves the third %s as it is.
    const std::vector<std::string> help = {
        "Check injectors", "", "Check petrol injectors", sensorHelp, sensorHelp, "Check the temperature sensor",
        sensorHelp, "Check injectors", "Check the wiring", "Check the wiring", ""};
    ASSERT_EQ(param_.GetErrorCount(), static_cast<int>(help.size()));
    for (size_t e = 0; e < help.size(); ++e) EXPECT_EQ(param_.GetErrorHelp(static_cast<int>(e)), help[e]) << "entry " << e;
    EXPECT_THROW(param_.GetErrorHelp(static_cast<int>(help.size())), std::out_of_range);

    model.params.clear();  // a model without the sensor parameter
    // With the sensor missing, both placeholders become empty rather than failing.
    EXPECT_EQ(param_.GetErrorHelp(3), "Sensor  (), not %s");
}

TEST(ErrorListStringParamTest, ValueTextIsTheTextOfTheFirstCode) {
    // The string variant maps code values to texts and shows the text of the first decoded code.
    TVZPar_templateListaBledowString param(4, nullptr);
    param.AddLiteralText("none", 0.0);
    param.AddLiteralText("pressure", 7.0);
    Deliver(param, "07 03 FF");
    param.Decode();
    EXPECT_EQ(param.GetValueText(), "pressure");
    // An empty list gives the text registered for 0.
    Deliver(param, "FF");
    param.Decode();
    EXPECT_EQ(param.GetValueText(), "none");
}

}  // namespace
