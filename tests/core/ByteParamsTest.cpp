/*
 * Checks the byte-coded scalar parameter kinds by building each one through a factory, driving it
 * with SetValue, Decode, Encode and the step calls, and comparing the resulting value and raw
 * image. Image prints bytes as hex and bits as 0/1, lowest index first, so every expected image
 * reads low byte and low bit first. Decode cases write the controller's bytes or bits and then
 * call Decode. SetValue cases decode the blank image first, then expect exactly one send to a
 * RecordingPacket and an edit lock. The table-driven suites use each case name as the gtest
 * parameter name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "core/VZPar_template1ByteFunkcjaOdwroconaParam.h"
#include "core/VZPar_template1ByteParam.h"
#include "core/VZPar_template2ByteParam.h"
#include "core/VZPar_templateMultiBitValueParam.h"
#include "support/Hex.h"
#include "support/RecordingPacket.h"

using testsupport::Hex;
using testsupport::RecordingPacket;
using testsupport::ToHex;

namespace {

using Param = TVirtualZorvScalarParam;
using Factory = std::function<std::unique_ptr<Param>(TAVirtualZorvTransmissionPacket*)>;

// The kinds as the generation models configure them.
Factory OneByte(double min, double max, double step) {
    // Each factory captures its scale by value and builds a fresh parameter bound to the given
    // packet; the Decode and Encode tests pass nullptr.
    return [=](TAVirtualZorvTransmissionPacket* p) { return std::make_unique<TVZPar_template1ByteParam>(p, min, max, step); };
}
Factory WithOffset(double min, double max, double step, double offset) {
    return [=](TAVirtualZorvTransmissionPacket* p) {
        return std::make_unique<TVZPar_template1ByteWithOffsetParam>(p, min, max, step, offset);
    };
}
Factory Inverse(double min, double max, double numerator, double offset, double rounding) {
    return [=](TAVirtualZorvTransmissionPacket* p) {
        auto param = std::make_unique<TVZPar_template1ByteFunkcjaOdwroconaParam>(p, min, max, numerator, offset);
        // The rounding step is set after construction; a step of 0 leaves the quotient unrounded,
        // so raw 3 decodes to 100 / 3.
        param->SetRounding(rounding);
        return param;
    };
}
Factory TwoByte(double min, double max, double step) {
    return [=](TAVirtualZorvTransmissionPacket* p) { return std::make_unique<TVZPar_template2ByteParam>(p, min, max, step); };
}
Factory FourByte(double min, double max, double step) {
    return [=](TAVirtualZorvTransmissionPacket* p) { return std::make_unique<TVZPar_template4ByteParam>(p, min, max, step); };
}
Factory Signed(double min, double max, double step) {
    return [=](TAVirtualZorvTransmissionPacket* p) { return std::make_unique<TVZPar_template1ByteZnakParam>(p, min, max, step); };
}
// Only the low bits of the code survive (6 in 2 bits keeps binary 10, value 2), and the value
// reads as raw times step plus offset.
Factory MultiBit(int bits, double min, double max, double step, double offset) {
    return [=](TAVirtualZorvTransmissionPacket* p) {
        return std::make_unique<TVZPar_templateMultiBitValueParam>(p, bits, min, max, step, offset);
    };
}

// The image as "bytes / bits", both lowest index first.
std::string Image(Param& param) {
    std::string bytes;
    for (int i = 0; i < param.GetByteCount(); ++i) bytes += (i ? " " : "") + ToHex({param.GetByte(i)});
    std::string bits;
    for (int i = 0; i < param.GetBitCount(); ++i) bits += std::to_string(param.GetBit(i));
    // A kind with only bits prints as "/ 101" and one with only bytes as the bare hex list, so
    // expected strings carry no separator for the absent half.
    if (bits.empty()) return bytes;
    return bytes.empty() ? "/ " + bits : bytes + " / " + bits;
}

// SetValue: limit, round to a raw code, then the value the next Decode shows.
struct SetCase {
    const char* name;
    Factory make;
    double value;
    // Image right after SetValue, showing the code the value was limited and rounded to.
    std::string image;
    double stored;   // GetValue right after SetValue
    double decoded;  // GetValue after the next Decode
};

// Multi-byte kinds write the code lowest byte first: 255.6 rounds to 256, written 00 01, and 65537
// keeps its low 16 bits, 1. The four-byte kind truncates 7.9 to 7 and writes 0x12345678 as 78 56
// 34 12. The signed kind writes two's complement, so -128 is 80, and ties to even: -2.5 gives -2
// (FE), and with step 0.5, -0.75 / 0.5 = -1.5 gives -2, decoded -1. Multi-bit 12.5 over offset 10
// ties to 2, shown 010.
class SetValue : public testing::TestWithParam<SetCase> {};

TEST_P(SetValue, LimitsRoundsAndSends) {
    const SetCase& c = GetParam();
    RecordingPacket packet;
    auto param = c.make(&packet);
    param->Decode();
    param->SetValue(c.value);
    EXPECT_EQ(Image(*param), c.image);
    // stored is limited but not rounded: 3.74 stays 3.74 although the byte holds 7, and only the
    // next Decode turns the code back into 7 * 0.5 = 3.5.
    EXPECT_DOUBLE_EQ(param->GetValue(), c.stored);
    EXPECT_EQ(packet.sends, 1);
    EXPECT_TRUE(param->IsEditLocked());
    // This Decode reads back what SetValue wrote, so 280 sent as FF reads 255, and a step of 0
    // reads 0 whatever the byte.
    param->Decode();
    EXPECT_DOUBLE_EQ(param->GetValue(), c.decoded);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// 3.74 / 0.5 = 7.48 gives 07 and 3.75 / 0.5 = 7.5 gives 08, so the one-byte kind rounds halves up.
// The offset kind ties to even: 20.5 + 40 = 60.5 gives 60 (3C) and 61.5 gives 62 (3E). A one-byte
// code outside 0..255, or a zero step, becomes FF, and NaN takes the minimum. The offset kind
// keeps low bits: 260 + 40 = 300 leaves 44 (2C), decoded 4. The inverse kind first rounds 2.567 to
// 2.57, and 100 / 2.57 ≈ 38.9 gives 39 (27), decoded 100 / 39 ≈ 2.56.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetValue,
    testing::Values(
        SetCase{"OneByteHalfStepRoundsDown", OneByte(0, 100, 0.5), 3.74, "07", 3.74, 3.5},
        SetCase{"OneByteHalfStepRoundsHalfUp", OneByte(0, 100, 0.5), 3.75, "08", 3.75, 4.0},
        SetCase{"OneByteAbove255Gives255", OneByte(0, 300, 1), 280, "FF", 280, 255},
        SetCase{"OneByteBelowZeroGives255", OneByte(-10, 100, 1), -3, "FF", -3, 255},
        SetCase{"OneByteLimitedToMax", OneByte(0, 100, 1), 120, "64", 100, 100},
        SetCase{"OneByteLimitedToMin", OneByte(20, 100, 1), 3, "14", 20, 20},
        SetCase{"OneByteNaNBecomesMin", OneByte(20, 100, 1), kNaN, "14", 20, 20},
        SetCase{"OneByteZeroStepGives255", OneByte(0, 0, 0), 0, "FF", 0, 0},
        SetCase{"OffsetTieToEvenDown", WithOffset(-40, 215, 1, -40), 20.5, "3C", 20.5, 20},
        SetCase{"OffsetTieToEvenUp", WithOffset(-40, 215, 1, -40), 21.5, "3E", 21.5, 22},
        SetCase{"OffsetKeepsLowBits", WithOffset(-40, 300, 1, -40), 260, "2C", 260, 4},
        SetCase{"InverseRawOfValue", Inverse(1, 10, 100, 0, 0.01), 2.5, "28", 2.5, 2.5},
        SetCase{"InverseRoundsTheValue", Inverse(1, 10, 100, 0, 0.01), 2.567, "27", 2.57, 2.56},
        SetCase{"InverseLimited", Inverse(1, 10, 100, 0, 0.01), 0.5, "64", 1, 1},
        SetCase{"TwoByteRoundsIntoBothBytes", TwoByte(0, 1000, 1), 255.6, "00 01", 255.6, 256},
        SetCase{"TwoByteKeepsLow16Bits", TwoByte(0, 70000, 1), 65537, "01 00", 65537, 1},
        SetCase{"FourByteTruncates", FourByte(0, 1000, 1), 7.9, "07 00 00 00", 7.9, 7},
        SetCase{"FourByteLowestFirst", FourByte(0, 5e9, 1), 305419896, "78 56 34 12", 305419896, 305419896},
        SetCase{"SignedMinimum", Signed(-128, 127, 1), -128, "80", -128, -128},
        SetCase{"SignedTieToEven", Signed(-128, 127, 1), -2.5, "FE", -2.5, -2},
        SetCase{"SignedHalfStep", Signed(-64, 63, 0.5), -0.75, "FE", -0.75, -1},
        SetCase{"MultiBitFive", MultiBit(3, 0, 7, 1, 0), 5, "/ 101", 5, 5},
        SetCase{"MultiBitOffsetTieToEven", MultiBit(3, 10, 17, 1, 10), 12.5, "/ 010", 12.5, 12},
        SetCase{"MultiBitKeepsLowBits", MultiBit(2, 0, 10, 1, 0), 6, "/ 01", 6, 2}),
    [](const testing::TestParamInfo<SetCase>& param_info) { return param_info.param.name; });

// Decode of a controller image.
struct DecodeCase {
    const char* name;
    Factory make;
    // Hex bytes written with SetByte from index 0; empty for the multi-bit kind.
    std::string bytes;
    std::string bits;  // '0'/'1', lowest first
    double value;
};

class Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Decode, ConvertsTheImage) {
    const DecodeCase& c = GetParam();
    auto param = c.make(nullptr);
    const auto bytes = Hex(c.bytes);
    for (size_t i = 0; i < bytes.size(); ++i) param->SetByte(static_cast<int>(i), bytes[i]);
    for (size_t i = 0; i < c.bits.size(); ++i) param->SetBit(static_cast<int>(i), c.bits[i] == '1');
    param->Decode();
    EXPECT_DOUBLE_EQ(param->GetValue(), c.value);
    // Decoding the written image leaves the changed flag set.
    EXPECT_TRUE(param->IsChanged());
}

// With step 0.5, FF reads 127.5. Inverse raw 40 under numerator 100 is 2.5, or 3 with offset 0.5.
// Raw 3 gives 33.33 with rounding and 100 / 3 without it. Raw 0 is not divided by but gives the
// numerator times 9999999999999. Multi-byte kinds read unsigned (FF FF is 65535), while the signed
// kind reads FF as -1 and 80 at step 0.5 as -64. Multi-bit 011, lowest bit first, is raw 6, so 6 *
// 2 + 1 = 13.
INSTANTIATE_TEST_SUITE_P(
    Cases, Decode,
    testing::Values(DecodeCase{"OneByte", OneByte(0, 200, 0.5), "FF", "", 127.5},
                    DecodeCase{"Offset", WithOffset(-40, 215, 1, -40), "00", "", -40},
                    DecodeCase{"InverseRaw40", Inverse(1, 10, 100, 0, 0.01), "28", "", 2.5},
                    DecodeCase{"InverseRoundsToHundredths", Inverse(1, 10, 100, 0, 0.01), "03", "", 33.33},
                    DecodeCase{"InverseWithoutRoundingStep", Inverse(1, 10, 100, 0, 0), "03", "", 100.0 / 3},
                    DecodeCase{"InverseRaw0", Inverse(1, 10, 100, 0, 0.01), "00", "", 100 * 9999999999999.0},
                    DecodeCase{"InverseOffset", Inverse(1, 10, 100, 0.5, 0.01), "28", "", 3.0},
                    DecodeCase{"TwoByteUnsigned", TwoByte(0, 70000, 1), "FF FF", "", 65535},
                    DecodeCase{"FourByteUnsigned", FourByte(0, 5e9, 1), "FF FF FF FF", "", 4294967295.0},
                    DecodeCase{"FourByteStep", FourByte(0, 5e9, 0.1), "0A 00 00 00", "", 1.0},
                    DecodeCase{"SignedMinusOne", Signed(-128, 127, 1), "FF", "", -1},
                    DecodeCase{"SignedStep", Signed(-128, 127, 0.5), "80", "", -64},
                    DecodeCase{"MultiBitStepOffset", MultiBit(3, 0, 100, 2, 1), "", "011", 13}),
    [](const testing::TestParamInfo<DecodeCase>& param_info) { return param_info.param.name; });

// Encode rebuilds the image from the value: after a Decode it writes back the same image.
TEST(ByteParams, EncodeAfterDecodeWritesTheSameImage) {
    struct Case {
        const char* name;
        Factory make;
        std::string bytes;
        std::string bits;
    };
    // Each image decodes inside its range (34 12 is 0x1234 = 4660 * 0.1 = 466), so Encode has
    // nothing to limit and must rebuild the bytes exactly.
    const Case cases[] = {
        {"one byte", OneByte(0, 127.5, 0.5), "FF", ""},
        {"offset", WithOffset(-40, 215, 1, -40), "3D", ""},
        {"inverse", Inverse(1, 100, 100, 0, 0.01), "28", ""},
        {"two bytes", TwoByte(0, 7000, 0.1), "34 12", ""},
        {"four bytes", FourByte(0, 5e9, 1), "78 56 34 12", ""},
        {"signed", Signed(-128, 127, 1), "81", ""},
        {"multi-bit", MultiBit(3, 0, 7, 1, 0), "", "101"},
    };
    for (const Case& c : cases) {
        auto param = c.make(nullptr);
        const auto bytes = Hex(c.bytes);
        for (size_t i = 0; i < bytes.size(); ++i) param->SetByte(static_cast<int>(i), bytes[i]);
        for (size_t i = 0; i < c.bits.size(); ++i) param->SetBit(static_cast<int>(i), c.bits[i] == '1');
        param->Decode();
        const std::string before = Image(*param);
        // Clearing the image without a Decode leaves the value alone, so Encode's bytes come from
        // the value only.
        for (int i = 0; i < param->GetByteCount(); ++i) param->SetByte(i, 0);
        for (int i = 0; i < param->GetBitCount(); ++i) param->SetBit(i, 0);
        param->Encode();
        EXPECT_EQ(Image(*param), before) << c.name;
        EXPECT_FALSE(param->IsEncodeNeeded()) << c.name;
    }
}

// A value beyond a narrowed range: the 1-byte and multi-bit kinds encode it as it is, the
// others limit it first and keep the limited value.
TEST(ByteParams, EncodeLimitsExceptTheOneByteAndMultiBitKinds) {
    struct Case {
        const char* name;
        Factory make;
        // Narrows the range after the value is set, through the setter of the kind's own class.
        std::function<void(Param&)> narrow;
        std::string image;
        double value;
    };
    // The offset and inverse kinds are also narrowed through this cast, which relies on them
    // deriving from the one-byte kind; a failed reference cast would throw std::bad_cast.
    const auto narrow1 = [](Param& p) { dynamic_cast<TVZPar_template1ByteParam&>(p).SetRange(0, 100); };
    // The one-byte kind writes 200 as C8 and keeps 200. The multi-bit kind writes 200 = 11001000,
    // lowest bit first, as 00010011. The others store the limited 100 (64); the inverse kind
    // limits 50 to 10, written as 100 / 10 = 0A.
    const Case cases[] = {
        {"one byte", OneByte(0, 255, 1), narrow1, "C8", 200},
        {"offset", WithOffset(0, 255, 1, 0), narrow1, "64", 100},
        {"inverse", Inverse(1, 100, 100, 0, 0.01), [](Param& p) { dynamic_cast<TVZPar_template1ByteParam&>(p).SetRange(1, 10); },
         "0A", 10},
        {"two bytes", TwoByte(0, 255, 1), [](Param& p) { dynamic_cast<TVZPar_template2ByteParam&>(p).SetRange(0, 100); },
         "64 00", 100},
        {"four bytes", FourByte(0, 255, 1), [](Param& p) { dynamic_cast<TVZPar_template4ByteParam&>(p).SetRange(0, 100); },
         "64 00 00 00", 100},
        {"signed", Signed(-128, 127, 1), [](Param& p) { dynamic_cast<TVZPar_template1ByteZnakParam&>(p).SetRange(0, 100); },
         "64", 100},
        {"multi-bit", MultiBit(8, 0, 255, 1, 0),
         [](Param& p) { dynamic_cast<TVZPar_templateMultiBitValueParam&>(p).SetRange(0, 100); }, "/ 00010011", 200},
    };
    for (const Case& c : cases) {
        auto param = c.make(nullptr);
        // 200 lies above the inverse kind's first maximum of 100, where SetValue itself would
        // limit it, so 50 is used.
        param->SetValue(c.name == std::string("inverse") ? 50 : 200);
        c.narrow(*param);
        param->Encode();
        EXPECT_EQ(Image(*param), c.image) << c.name;
        EXPECT_DOUBLE_EQ(param->GetValue(), c.value) << c.name;
    }
}

// StepUp and StepDown from a value, and the step each kind reports.
struct StepCase {
    const char* name;
    Factory make;
    double from;
    bool up;
    double to;
    std::string image;
    // The four-byte and signed kinds report 1 whatever their step; the inverse kind reports its
    // numerator.
    double getStep;
};

class Step : public testing::TestWithParam<StepCase> {};

TEST_P(Step, MovesByTheStep) {
    const StepCase& c = GetParam();
    auto param = c.make(nullptr);
    param->SetValue(c.from);
    if (c.up)
        param->StepUp();
    else
        param->StepDown();
    // EXPECT_NEAR, because steps such as 0.1 add up in floating point.
    EXPECT_NEAR(param->GetValue(), c.to, 1e-12);
    EXPECT_EQ(Image(*param), c.image);
    EXPECT_EQ(param->GetStep(), c.getStep);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Step,
    testing::Values(StepCase{"OneByteUp", OneByte(0, 100, 0.5), 3.5, true, 4.0, "08", 0.5},
                    StepCase{"OneByteDownStopsAtMin", OneByte(3, 100, 0.5), 3.25, false, 3.0, "06", 0.5},
                    StepCase{"OffsetDown", WithOffset(-40, 215, 1, -40), 0, false, -1, "27", 1},
                    StepCase{"TwoByteUp", TwoByte(0, 1000, 0.25), 10, true, 10.25, "29 00", 0.25},
                    StepCase{"FourByteReportsOneButStepsByItsStep", FourByte(0, 1000, 0.1), 1.0, true, 1.1,
                             "0B 00 00 00", 1.0},
                    StepCase{"SignedReportsOne", Signed(-64, 63, 0.5), -1, false, -1.5, "FD", 1.0},
                    StepCase{"MultiBitUp", MultiBit(4, 0, 30, 2, 0), 4, true, 6, "/ 1100", 2},
                    StepCase{"InverseUpTakesTheNextSmallerRaw", Inverse(1, 10, 100, 0, 0.01), 2.5, true, 2.56, "27",
                             100},
                    StepCase{"InverseDownTakesTheNextLargerRaw", Inverse(1, 10, 100, 0, 0.01), 2.5, false, 2.44,
                             "29", 100},
                    StepCase{"InverseUpSkipsCodesWithinTheRoundingStep", Inverse(1, 100, 100, 0, 1), 5, true, 6,
                             "11", 100},
                    StepCase{"InverseUpTakesACodeExactlyOneRoundingStepAway", Inverse(1, 20, 20, 0, 1), 4, true, 5,
                             "04", 20},
                    StepCase{"InverseUpStopsAtMax", Inverse(1, 10, 100, 0, 0.01), 10, true, 10, "0A", 100}),
    [](const testing::TestParamInfo<StepCase>& param_info) { return param_info.param.name; });

TEST(ByteParams, SettersOfTheScaleRepublish) {
    TVZPar_template1ByteParam source(nullptr, 0, 50, 0.25);
    TVZPar_template1ByteParam param(nullptr, 0, 100, 1);
    param.SetByte(0, 8);
    param.Decode();
    // The copy takes the source's range and step and asks for a Decode, so the byte 8 now reads 8
    // * 0.25 = 2.
    param.CopySettingsFrom(source);
    EXPECT_TRUE(param.IsDecodeNeeded());
    param.Decode();
    EXPECT_EQ(param.GetValue(), 2.0);
    EXPECT_EQ(param.GetMax(), 50);
    EXPECT_EQ(param.GetStep(), 0.25);
    param.SetStep(0.5);
    // The new step is applied to the held byte as well: 8 * 0.5 = 4.
    param.Decode();
    EXPECT_EQ(param.GetValue(), 4.0);

    // The offsets of the 1-byte kinds wait for the next change; that of the multi-bit kind does not.
    TVZPar_template1ByteWithOffsetParam offset(nullptr, -40, 215, 1, -40);
    offset.Decode();
    offset.SetOffset(0);
    EXPECT_FALSE(offset.IsDecodeNeeded());
    TVZPar_templateMultiBitValueParam bits(nullptr, 2, 0, 10, 1, 0);
    bits.Decode();
    // The raw 0 from the first Decode now reads 0 + 3 = 3.
    bits.SetOffset(3);
    bits.Decode();
    EXPECT_EQ(bits.GetValue(), 3.0);

    // The inverse kind copies N but neither offset nor rounding step.
    TVZPar_template1ByteFunkcjaOdwroconaParam inverseSource(nullptr, 1, 20, 200, 5);
    inverseSource.SetRounding(1);
    TVZPar_template1ByteFunkcjaOdwroconaParam inverse(nullptr, 1, 10, 100, 0);
    EXPECT_EQ(inverse.GetRounding(), 0.0);
    inverse.SetRounding(0.01);
    // After the copy N is 200, while rounding stays 0.01 and offset stays 0 rather than the
    // source's 1 and 5.
    inverse.CopySettingsFrom(inverseSource);
    EXPECT_EQ(inverse.GetStep(), 200);
    EXPECT_EQ(inverse.GetRounding(), 0.01);
    inverse.SetByte(0, 40);
    inverse.Decode();
    EXPECT_EQ(inverse.GetValue(), 5.0) << "200 / 40 + offset 0";
    inverse.SetRounding(1);
    // A new rounding step does not mark the value for decoding.
    EXPECT_FALSE(inverse.IsDecodeNeeded());
}

TEST(ByteParams, TwoByteRawAndDefaults) {
    TVZPar_template2ByteParam param(nullptr, 0, 1000, 1);
    param.SetByte(0, 0x34);
    param.SetByte(1, 0x12);
    // Byte 0 is the low half and byte 1 the high half.
    EXPECT_EQ(param.GetRaw(), 0x1234u);
    TVZPar_template2ByteParam blank;
    EXPECT_EQ(blank.GetMin(), 0.0);
    EXPECT_EQ(blank.GetMax(), 0.0);
    EXPECT_EQ(blank.GetStep(), 0.0);
    EXPECT_EQ(blank.GetPacket(), nullptr);
    EXPECT_EQ(blank.GetValueCount(), 1);
}

TEST(ByteParams, InverseRawCodesAtTheEdges) {
    // Min below the offset: the value at the offset has no finite raw code; it takes raw 0,
    // the code of the largest value.
    TVZPar_template1ByteFunkcjaOdwroconaParam atOffset(nullptr, -5, 10, 100, 2);
    // Encoding 2 would divide 100 by 2 - 2 = 0.
    atOffset.SetValue(2);
    EXPECT_EQ(Image(atOffset), "00");
    // A value of 0 takes the raw code of min: 100 / (-5 + 10) = 20, not 100 / 10.
    TVZPar_template1ByteFunkcjaOdwroconaParam zero(nullptr, -5, 10, 100, -10);
    zero.SetValue(0);
    EXPECT_EQ(Image(zero), "14");
}

}  // namespace
