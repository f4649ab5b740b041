/*
 * Checks the multi-byte and multi-bit parameter kinds, the date/time parameter and area, and the
 * seconds-to-hours converter against fixed controller bytes. Each test writes raw bytes with
 * Deliver, as the answer decoders do, calls Decode, and reads the result back through BytesOf,
 * BitsOf and ValuesOf. Edits go through SetValueAt and are counted on a RecordingPacket. An edit
 * that was sent keeps controller bytes out of the image until Succeed or Fail ends the send, so
 * several tests call Succeed before delivering again. The converter tests fill a four-byte counter
 * in tenths of a second and read the converter's split values.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "StreamBytes.h"
#include "core/SerializacjaDanych.h"
#include "core/VZParConv_SekNaHHMMSS.h"
#include "core/VZPar_DataCzas.h"
#include "core/VZPar_template2ByteParam.h"
#include "core/VZPar_templateMultiByteParam.h"
#include "support/EventCounter.h"
#include "support/Hex.h"
#include "support/RecordingPacket.h"

using testsupport::EventCounter;
using testsupport::Hex;
using testsupport::RecordingPacket;
using testsupport::ToHex;

namespace {

// Hex of every byte from 0 to GetByteCount() - 1, so a resize shows as a longer or shorter string.
std::string BytesOf(TVirtualZorvHardParameter& p) {
    testsupport::Bytes bytes;
    for (int i = 0; i < p.GetByteCount(); ++i) bytes.push_back(p.GetByte(i));
    return ToHex(bytes);
}

// One character per bit, '0' plus the bit's value, so a bit holding 2 prints as '2' and is not
// folded to 1.
std::string BitsOf(TVirtualZorvHardParameter& p) {
    std::string out;
    for (int i = 0; i < p.GetBitCount(); ++i) out += char('0' + p.GetBit(i));
    return out;
}

// Controller data, as the answer decoders deliver it.
void Deliver(TVirtualZorvHardParameter& p, const std::string& hex) {
    // Writes from index 0 upward; a delivery shorter than the parameter leaves its remaining bytes
    // as they were.
    const testsupport::Bytes bytes = Hex(hex);
    for (size_t i = 0; i < bytes.size(); ++i) p.SetByte(static_cast<int>(i), bytes[i]);
}

// The values without their fractions.
std::string ValuesOf(TVirtualZorvScalarParam& p) {
    std::string out;
    // The cast truncates toward zero, so 3.5 prints as 3 and 3725.9 as 3725.
    for (int i = 0; i < p.GetValueCount(); ++i)
        out += (i ? " " : "") + std::to_string(static_cast<long long>(p.GetValueAt(i)));
    return out;
}

// ---- multi-byte kinds ----

TEST(MultiByteParamTest, SetValueAtRewritesEveryByteFromItsValue) {
    RecordingPacket packet;
    // Four values, step 1, limits 0 to 255.
    TVZPar_templateMultiByteParam param(&packet, 4, 1, 0, 255);
    Deliver(param, "01 02 03 04");
    param.Decode();
    EXPECT_EQ(ValuesOf(param), "1 2 3 4");
    // 65.5 rounds up to 66, byte 0x42; the other bytes keep their decoded values.
    param.SetValueAt(3, 65.5);
    EXPECT_EQ(BytesOf(param), "01 02 03 42");
    EXPECT_EQ(packet.sends, 1);
    param.SetValueAt(0, 300);  // limited to max
    EXPECT_EQ(BytesOf(param), "FF 02 03 42");
    // Index 4 is one past the last of the four values.
    EXPECT_THROW(param.SetValueAt(4, 1), std::out_of_range);
}

TEST(MultiByteParamTest, StepScalesAndRawKeepsItsLowBits) {
    // No packet, so edits change the bytes without any send.
    TVZPar_templateMultiByteParam param(nullptr, 2, 0.5, 0, 1000);
    // Raw 7 * 0.5 = 3.5 and raw 255 * 0.5 = 127.5.
    Deliver(param, "07 FF");
    param.Decode();
    EXPECT_EQ(param.GetValueAt(0), 3.5);
    EXPECT_EQ(param.GetValueAt(1), 127.5);
    // 150 / 0.5 = 300 lies within the maximum of 1000, so nothing clamps; 300 is 0x12C and its low
    // byte 0x2C is stored.
    param.SetValueAt(1, 150);  // raw 300 keeps its low 8 bits
    EXPECT_EQ(BytesOf(param), "07 2C");
}

TEST(MultiByteParamTest, WithOffsetTheSetterClampsTheByteWhileEncodeWraps) {
    // After the packet come two values, offset -40, step 1 and limits -40 to 215; the raw byte is
    // value minus offset, so 215 maps to 255.
    TVZPar_templateMultiByteWithOffsetParam param(nullptr, 2, -40, 1, -40, 215);
    param.SetValueAt(0, 300);
    // 300 is first limited to the maximum 215, which gives raw 255.
    EXPECT_EQ(param.GetValueAt(0), 215);
    EXPECT_EQ(BytesOf(param), "FF 28");  // value 1 is 0.0: raw 40

    // Limits wide enough that values reach raws outside 0..255.
    TVZPar_templateMultiByteWithOffsetParam wide(nullptr, 1, -40, 1, -100, 1000);
    wide.SetValueAt(0, 300);  // raw 340 clamps to 255
    EXPECT_EQ(BytesOf(wide), "FF");
    // 340 is 0x154, so 0x54 is written; the value is still 300, as only the setter's byte was
    // clamped.
    wide.Encode();  // no limit: low 8 bits of 340
    EXPECT_EQ(BytesOf(wide), "54");
    wide.SetValueAt(0, -100);  // raw -60 clamps to 0
    EXPECT_EQ(BytesOf(wide), "00");

    // Read back, raw 0 is -40 and raw 255 is 215.
    Deliver(param, "00 FF");
    param.Decode();
    EXPECT_EQ(ValuesOf(param), "-40 215");
}

TEST(MultiByteParamTest, SetByteCountKeepsOrZeroes) {
    TVZPar_templateMultiByteWithOffsetParam param(nullptr, 2, 0, 1, 0, 255);
    Deliver(param, "05 06");
    param.Decode();
    // Same count: bytes and values are kept.
    param.SetByteCount(2);
    EXPECT_EQ(BytesOf(param), "05 06");
    EXPECT_EQ(ValuesOf(param), "5 6");
    // Growing zeroes every byte, the old ones too, while the values keep 5 and 6 and gain a 0.
    param.SetByteCount(3);
    EXPECT_EQ(BytesOf(param), "00 00 00");
    EXPECT_EQ(ValuesOf(param), "5 6 0");
    // Shrinking drops the trailing values.
    param.SetByteCount(1);
    EXPECT_EQ(ValuesOf(param), "5");
    EXPECT_THROW(param.SetByteCount(-1), std::invalid_argument);
}

TEST(MultiBitWithOffsetParamTest, BytesCarryTheBitsThatExist) {
    // Ten bits need two bytes, the second carrying only bits 8 and 9.
    TVZPar_templateMultiBitWithOffsetParam param(nullptr, 10, 0, 1, 0, 1);
    EXPECT_EQ(param.GetByteCount(), 2);
    // Only bits 8 and 9 take part of 0xFF; the six bits that byte 1 lacks are dropped, so it reads
    // back as 3.
    param.SetByte(1, 0xFF);
    EXPECT_EQ(BitsOf(param), "0000000011");
    EXPECT_EQ(param.GetByte(1), 3);
    param.SetByte(0, 0xA5);
    EXPECT_EQ(BitsOf(param), "1010010111");
    EXPECT_EQ(param.GetByte(0), 0xA5);
    // Index 2 lies past the two bytes, -1 below them.
    EXPECT_THROW(param.SetByte(2, 1), std::out_of_range);
    EXPECT_THROW(param.GetByte(-1), std::out_of_range);
    // Offset 0 and step 1 make each value equal to its bit.
    param.Decode();
    EXPECT_EQ(ValuesOf(param), "1 0 1 0 0 1 0 1 1 1");
}

TEST(MultiBitWithOffsetParamTest, SetValueAtRoundsEveryValueToABit) {
    RecordingPacket packet;
    // Four bits, offset 10, step 5, limits 10 to 15: a bit stands for 10 or 15.
    TVZPar_templateMultiBitWithOffsetParam param(&packet, 4, 10, 5, 10, 15);
    param.SetValueAt(1, 12.5);  // (12.5 - 10) / 5 rounds to 1
    param.SetValueAt(2, 12.4);  // rounds to 0
    // 15 gives (15 - 10) / 5 = 1.
    param.SetValueAt(3, 99);    // limited to 15
    EXPECT_EQ(BitsOf(param), "0101");
    // One send per edit.
    EXPECT_EQ(packet.sends, 3);
    // The edit locks the image: controller bytes are dropped, as bits and as bytes.
    param.SetByte(0, 0x0F);
    EXPECT_EQ(BitsOf(param), "0101");
    // Ending the send lifts the lock on controller bytes.
    packet.Succeed();
    // 0x0F sets all four bits, and each decodes to 10 + 5 * 1 = 15.
    param.SetByte(0, 0x0F);
    param.Decode();
    EXPECT_EQ(ValuesOf(param), "15 15 15 15");
}

// An image whose bit holds neither 0 nor 1; a settings record no longer brings one in.
class MultiBitWithRawBits : public TVZPar_templateMultiBitWithOffsetParam {
public:
    using TVZPar_templateMultiBitWithOffsetParam::TVZPar_templateMultiBitWithOffsetParam;
    // Writes straight into the bit store, so a test can hold a bit other than 0 or 1; at() throws
    // for an index past the bits.
    void SetRawBit(size_t i, unsigned char raw) { bits_.at(i) = raw; }
};

TEST(MultiBitWithOffsetParamTest, EncodeMakesEveryBitZeroOrOneAndBitCountResizes) {
    MultiBitWithRawBits param(nullptr, 3, 0, 1, 0, 1);
    param.SetRawBit(0, 2);
    param.SetRawBit(2, 1);
    EXPECT_EQ(param.GetBit(0), 2);
    // Encode turns the 2 into 1 and keeps the 0 and the 1.
    param.Encode();
    EXPECT_EQ(BitsOf(param), "101");
    // Resizing zeroes every bit; 9 bits need two bytes, and each bit is one value.
    param.SetBitCount(9);
    EXPECT_EQ(BitsOf(param), "000000000");
    EXPECT_EQ(param.GetByteCount(), 2);
    EXPECT_EQ(param.GetValueCount(), 9);
}

// ---- dates and times ----

TEST(DateTimeParamTest, DecodesTheSevenBytes) {
    TVZPar_DataCzas param(nullptr);
    // Year 0x07E0 = 2016 in two little-endian bytes, then one byte each for month, day, hour,
    // minute and second.
    Deliver(param, "E0 07 03 1F 0C 2D 00");
    param.Decode();
    // Six values from seven bytes, since the year takes two.
    EXPECT_EQ(ValuesOf(param), "2016 3 31 12 45 0");
    EXPECT_EQ(param.GetYear(), 2016);
    EXPECT_EQ(param.GetMonth(), 3);
    EXPECT_EQ(param.GetDay(), 31);
    EXPECT_EQ(param.GetHour(), 12);
    EXPECT_EQ(param.GetMinute(), 45);
    EXPECT_EQ(param.GetSecond(), 0);
}

// One row: bytes delivered, the value set at index, the bytes expected afterwards and the number
// of sends.
struct DateSetCase {
    const char* name;
    const char* delivered;
    unsigned index;
    double value;
    const char* bytes;  // afterwards
    int sends;
};

TEST(DateTimeParamTest, RefusedOnlyWhenNoValueIsInItsRange) {
    // 2017.6 rounds to 2018, stored as E2 07; 20 4E 0D 1E 46 46 46 reads as year 0x4E20 = 20000,
    // month 13, day 30 and 70 for hour, minute and second.
    const DateSetCase cases[] = {
        {"year rounded half up", "E0 07 03 1F 0C 2D 00", 0, 2017.6, "E2 07 03 1F 0C 2D 00", 1},
        {"all zero, month 13: the year is in range", "00 00 00 00 00 00 00", 1, 13, "00 00 0D 00 00 00 00", 1},
        {"nothing plausible: refused", "20 4E 0D 1E 46 46 46", 0, 30000, "20 4E 0D 1E 46 46 46", 0},
        {"one plausible value: all seven written", "20 4E 0D 1E 46 46 46", 1, 5, "20 4E 05 1E 46 46 46", 1},
        {"index 6 ignored", "E0 07 03 1F 0C 2D 00", 6, 1, "E0 07 03 1F 0C 2D 00", 0},
        {"NaN is out of range", "20 4E 0D 1E 46 46 46", 1, std::numeric_limits<double>::quiet_NaN(),
         "20 4E 0D 1E 46 46 46", 0},
    };
    // Each row gets a new packet and parameter, so its send count starts at zero.
    for (const DateSetCase& c : cases) {
        RecordingPacket packet;
        TVZPar_DataCzas param(&packet);
        Deliver(param, c.delivered);
        param.Decode();
        param.SetValueAt(c.index, c.value);
        EXPECT_EQ(BytesOf(param), c.bytes) << c.name;
        EXPECT_EQ(packet.sends, c.sends) << c.name;
    }
    // With no packet, the year setter is checked on its own.
    TVZPar_DataCzas param(nullptr);
    Deliver(param, "20 4E 0D 1E 46 46 46");
    param.Decode();
    param.SetYear(30000);
    EXPECT_EQ(param.GetYear(), 20000) << "a refused value is put back";
    // A second of 7 is accepted and changes only the last byte.
    param.SetSecond(7);
    EXPECT_EQ(BytesOf(param), "20 4E 0D 1E 46 46 07");
}

TEST(DateTimeAreaTest, DecodeTakesTheIdentifierAndAnnouncesTwice) {
    // Eleven bytes: seven of date and time, then four identifier bytes read as values 10 to 13,
    // ten values in all.
    TVZPar_ObszarCzas param(nullptr);
    EventCounter changed;
    changed.Watch(param.OnChanged);
    Deliver(param, "E0 07 03 1F 0C 2D 00 0A 0B 0C 0D");
    param.Decode();
    EXPECT_EQ(ValuesOf(param), "2016 3 31 12 45 0 10 11 12 13");
    EXPECT_EQ(changed.count, 2);
    // A second Decode of unchanged bytes raises no event.
    param.Decode();
    EXPECT_EQ(changed.count, 2);
}

TEST(DateTimeAreaTest, IdentifierSettersAndEncodeTouchOnlyTheirBytes) {
    RecordingPacket packet;
    TVZPar_ObszarCzas param(&packet);
    Deliver(param, "E0 07 03 1F 0C 2D 00 0A 0B 0C 0D");
    param.Decode();
    // Value 7 is the second identifier byte, byte 8; 300.4 rounds to 300 = 0x12C and the byte
    // keeps 0x2C, with no clamp.
    param.SetValueAt(7, 300.4);
    EXPECT_EQ(BytesOf(param), "E0 07 03 1F 0C 2D 00 0A 2C 0C 0D");
    EXPECT_EQ(packet.sends, 1);
    param.SetValueAt(10, 1);  // no such value: nothing
    EXPECT_EQ(packet.sends, 1);
    // Ending the send lets the next delivery into the image.
    packet.Succeed();
    Deliver(param, "00 00 00 00 00 00 00 01 01 01 01");
    // Only bytes 7 to 10 are rebuilt from the values 10, 44, 12 and 13.
    param.Encode();  // identifier from the values; the date/time bytes stay as delivered
    EXPECT_EQ(BytesOf(param), "00 00 00 00 00 00 00 0A 2C 0C 0D");
}

TEST(DateTimeAreaTest, ClearSendsTenChangesAndZeroesEveryByte) {
    RecordingPacket packet;
    TVZPar_ObszarCzas param(&packet);
    Deliver(param, "E0 07 03 1F 0C 2D 00 0A 0B 0C 0D");
    param.Decode();
    // One send per value, ten in all, and every byte is zeroed, the identifier's too.
    param.Clear();
    EXPECT_EQ(packet.sends, 10);
    EXPECT_EQ(BytesOf(param), "00 00 00 00 00 00 00 00 00 00 00");
}

TEST(DateTimeAreaTest, WriteLockedAreaTakesOnlyTheFirstReadAfterCreation) {
    TVZPar_ObszarCzasDataZBlokadaZapisu param(nullptr);
    Deliver(param, "E0 07 03 1F 0C 2D 00 0A 0B 0C 0D");
    // Dropped: the area has already taken its eleven bytes.
    Deliver(param, "E1 07 04 01 0D 00 00 01 02 03 04");
    EXPECT_EQ(BytesOf(param), "E0 07 03 1F 0C 2D 00 0A 0B 0C 0D");
    // Byte 11 lies past the eleven bytes.
    EXPECT_THROW(param.SetByte(11, 0), std::out_of_range);
    param.SetBit(0, 1);  // the area has no bits: nothing, no error

    param.Decode();
    // 2020 is 0x07E4, so byte 0 becomes E4.
    param.SetValueAt(0, 2020);  // a local change still goes through
    EXPECT_EQ(BytesOf(param), "E4 07 03 1F 0C 2D 00 0A 0B 0C 0D");
    // The record comes from an ordinary area and is read into the locked one.
    TSerializacjaDanych record;
    TVZPar_ObszarCzas other(nullptr);
    Deliver(other, "E5 07 01 01 01 01 01 01 01 01 01");
    other.Serialize(&record);
    // Rewinds so Deserialize reads from the start.
    record.SetPosition(0);
    param.Deserialize(&record);  // and so does a settings record
    EXPECT_EQ(BytesOf(param), "E5 07 01 01 01 01 01 01 01 01 01");
}

TEST(DateTimeAreaTest, WriteLockedAreaCountsBytesDeliveredInPieces) {
    TVZPar_ObszarCzasDataZBlokadaZapisu param(nullptr);
    Deliver(param, "01 02 03 04 05 06");
    // The lock counts bytes, not positions: six were taken, five more make eleven. Each delivery
    // starts at index 0, so those five overwrite bytes 0 to 4, byte 5 keeps 06 and bytes 6 to 10
    // stay 0.
    Deliver(param, "11 12 13 14 15 16 17 18 19 1A 1B");  // five more bytes are taken
    EXPECT_EQ(BytesOf(param), "11 12 13 14 15 06 00 00 00 00 00");
}

// ---- seconds shown as hours, minutes and seconds ----

class SecondsConverterTest : public ::testing::Test {
protected:
    // Counts every OnChanged the converter raises once the fixture exists.
    SecondsConverterTest() { changed_.Watch(converter_.OnChanged); }
    // Seconds in tenths, as a four-byte counter.
    void Counter(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest tenth: 3725.9 gives raw 37259.
        const auto raw = static_cast<unsigned>(seconds * 10 + 0.5);
        // Little-endian, byte 0 least significant.
        for (int i = 0; i < 4; ++i) counter_.SetByte(i, static_cast<unsigned char>(raw >> (8 * i)));
    }
    RecordingPacket packet_;
    // Packet, minimum, maximum and step: a four-byte count of tenths.
    TVZPar_template4ByteParam counter_{&packet_, 0, 4294967295.0, 0.1};
    TVZParConv_SekNaHHMMSS converter_{&counter_, 0};
    EventCounter changed_;
};

TEST_F(SecondsConverterTest, SplitsTheSourceSecondsWhenTheSourceChanges) {
    // 3725 s is 1 h + 2 min + 5 s; the values are total, seconds, minutes, hours.
    Counter(3725.9);
    converter_.BeginCycle();
    converter_.Decode();
    EXPECT_EQ(ValuesOf(converter_), "3725 5 2 1");
    EXPECT_EQ(converter_.GetValueCount(), 4);
    EXPECT_EQ(changed_.count, 2) << "once from the source's event, once after its decode";

    // Same counter bytes, so the converter sees nothing new.
    converter_.BeginCycle();
    converter_.Decode();
    EXPECT_EQ(changed_.count, 2) << "the source did not change";
    EXPECT_FALSE(converter_.IsChanged());
}

struct ConverterSetCase {
    const char* name;
    unsigned index;
    double value;
    const char* values;  // afterwards, read back from the source
};

TEST_F(SecondsConverterTest, SetValueLimitsThePartAndWritesTheTotalToTheSource) {
    // Minutes 75 become 60: 3600 + 3600 + 5 = 7205. Hours stop at 1193046, the whole hours in
    // 4294967295 s: 1193046 * 3600 + 125 = 4294965725. A total of 1e12 ends at 4294967295 =
    // 1193046 h 28 min 15 s.
    const ConverterSetCase cases[] = {
        {"minutes capped at 60", 2, 75, "7205 5 0 2"},
        {"seconds capped at 60", 1, 61, "3780 0 3 1"},
        {"hours capped", 3, 2000000, "4294965725 5 2 1193046"},
        {"negative part is 0", 3, -1, "125 5 2 0"},
        {"total", 0, 3725, "3725 5 2 1"},
        {"total capped, then by the counter's max", 0, 1e12, "4294967295 15 28 1193046"},
        {"NaN is 0", 2, std::numeric_limits<double>::quiet_NaN(), "3605 5 0 1"},
    };
    for (const ConverterSetCase& c : cases) {
        // Every row restarts from 3725.9 s.
        Counter(3725.9);
        converter_.Decode();
        // Sends so far, so each row checks for exactly one more.
        const int sends = packet_.sends;
        converter_.SetValueAt(c.index, c.value);
        EXPECT_EQ(ValuesOf(converter_), c.values) << c.name;
        EXPECT_EQ(packet_.sends, sends + 1) << c.name;
        // Ends the send so the next row's counter bytes are not dropped.
        packet_.Succeed();
    }
    // Four values: indices 0 to 3.
    EXPECT_THROW(converter_.SetValueAt(4, 1), std::out_of_range);
    EXPECT_THROW(converter_.GetValueAt(4), std::out_of_range);
}

TEST_F(SecondsConverterTest, CycleOwnerSendAndRecordsGoToTheSource) {
    // The new owner reaches the counter and marks it changed.
    converter_.SetOwner(nullptr);
    EXPECT_TRUE(counter_.IsChanged());
    // The converter's BeginCycle clears the counter's flag.
    converter_.BeginCycle();
    EXPECT_FALSE(counter_.IsChanged());
    // The send goes out through the counter's packet.
    converter_.Send();
    EXPECT_EQ(packet_.sends, 1);
    EXPECT_TRUE(counter_.IsSent());

    Counter(10);
    TSerializacjaDanych viaConverter, viaCounter;
    converter_.Serialize(&viaConverter);
    counter_.Serialize(&viaCounter);
    // The converter writes the counter's record, byte for byte.
    EXPECT_EQ(streamtest::Contents(viaConverter), streamtest::Contents(viaCounter));

    // Ends the send from Send so the loaded record is not refused.
    packet_.Succeed();
    TSerializacjaDanych record;
    // The last four bytes, 0x012C little-endian, are 300 tenths.
    streamtest::Fill(record, Hex("00 00 00 00 04 00 00 00 2C 01 00 00"));  // 300 tenths
    converter_.Deserialize(&record);
    converter_.Decode();
    // 30 s: total 30, seconds 30, minutes and hours 0.
    EXPECT_EQ(ValuesOf(converter_), "30 30 0 0");
}

TEST(SecondsConverterLifetimeTest, ConverterLeavesTheSourceEventWhenItGoes) {
    TVZPar_template4ByteParam counter(nullptr, 0, 100, 1);
    { TVZParConv_SekNaHHMMSS converter(&counter, 0); }
    // Destroying the converter took it off counter.OnChanged.
    EXPECT_EQ(counter.OnChanged.Count(), 0);
    counter.SetByte(0, 5);
    counter.Decode();  // would call into the converter that is gone
    // A converter needs a source counter.
    EXPECT_THROW(TVZParConv_SekNaHHMMSS(nullptr, 0), std::invalid_argument);
}

}  // namespace
