/*
 * Checks how the gas injector correction converts between its raw byte and a percentage. Raw 128
 * is zero, each raw step is 0.787, and decoding stops at -100 at the low end. Edits through
 * SetValue, StepUp and StepDown are held to ±25, rewrite the byte and send once through the
 * packet. Further cases cover a missing packet, an index other than 0, the base range and Encode
 * on its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "generations/v2/VZPar_NwKorekcjaWtryskiwaczaGazowego.h"
#include "support/EventCounter.h"
#include "support/RecordingPacket.h"

using testsupport::EventCounter;
using testsupport::RecordingPacket;

namespace {

using Korekcja = TVZPar_NwKorekcjaWtryskiwaczaGazowego;

// One decode row: the raw byte put at index 0 and the percentage GetValue must then report, within
// 1e-9.
struct DecodeCase {
    const char* name;
    unsigned char raw;
    double value;
};

class KorekcjaDecode : public testing::TestWithParam<DecodeCase> {};

TEST_P(KorekcjaDecode, RawToPercentWithinTheDecodeLimits) {
    // No packet is given because decoding needs none; the byte is set directly and Decode converts
    // it.
    Korekcja param(nullptr);
    param.SetByte(0, GetParam().raw);
    param.Decode();
    EXPECT_NEAR(param.GetValue(), GetParam().value, 1e-9);
}

// Raw 128 is the zero point and each raw step is 0.787, so 129 reads 0.787 and 255 reads 127 ×
// 0.787 = 99.949, well past the ±25 edit limit. Raw 0 would be -128 × 0.787 = -100.736 and is held
// at -100. The name lambda turns each row's name into the test name.
INSTANTIATE_TEST_SUITE_P(Rows, KorekcjaDecode,
                         testing::Values(DecodeCase{"NoCorrection", 128, 0.0},
                                         DecodeCase{"HighestRawReadsBeyondTheEditLimit", 255, 99.949},
                                         DecodeCase{"LowestRawLimitedFromMinus100_736", 0, -100.0},
                                         DecodeCase{"OneRawStepUp", 129, 0.787}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

struct SetCase {
    const char* name;
    std::function<void(Korekcja&)> act;  // from value 0.0 (raw 128)
    double value;
    unsigned char raw;
};

class KorekcjaSet : public testing::TestWithParam<SetCase> {};

// Each action starts from value 0 and must leave a limited value, its byte and exactly one send.
// The byte is trunc(value / 0.787 + 128.5), as in the Encode test below. SetValue(30) is held at
// 25, giving trunc(160.27) = 160. Both -60 and NaN end at -25, giving trunc(96.73) = 96.
TEST_P(KorekcjaSet, LimitsToPlusMinus25AndSends) {
    RecordingPacket packet;
    Korekcja param(&packet);
    // A new parameter holds byte 0 with value 0.0, which do not agree on this scale. Decoding 128
    // first makes byte and value agree at zero before the action.
    param.SetByte(0, 128);
    param.Decode();
    GetParam().act(param);
    EXPECT_NEAR(param.GetValue(), GetParam().value, 1e-9);
    EXPECT_EQ(param.GetByte(0), GetParam().raw);
    EXPECT_EQ(packet.sends, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KorekcjaSet,
    testing::Values(SetCase{"AboveTheLimit", [](Korekcja& p) { p.SetValue(30.0); }, 25.0, 160},
                    SetCase{"LowestEditable", [](Korekcja& p) { p.SetValue(-25.0); }, -25.0, 96},
                    SetCase{"BelowTheLimit", [](Korekcja& p) { p.SetValue(-60.0); }, -25.0, 96},
                    SetCase{"NotANumberTakesTheLowest",
                            [](Korekcja& p) { p.SetValue(std::numeric_limits<double>::quiet_NaN()); }, -25.0, 96},
                    SetCase{"StepUp", [](Korekcja& p) { p.StepUp(); }, 0.787, 129},
                    SetCase{"StepDown", [](Korekcja& p) { p.StepDown(); }, -0.787, 127}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// With no packet, SetValue changes neither value nor byte and fires no OnSent event. With a
// packet, an index other than 0 is ignored without sending, since the parameter reports a single
// value.
TEST(Korekcja, WithoutPacketOrOtherIndexNothingHappens) {
    Korekcja alone(nullptr);
    EventCounter sent;
    sent.Watch(alone.OnSent);
    alone.SetValue(10.0);
    EXPECT_EQ(alone.GetValue(), 0.0);
    EXPECT_EQ(alone.GetByte(0), 0);
    EXPECT_EQ(sent.count, 0);

    RecordingPacket packet;
    Korekcja param(&packet);
    param.SetValueAt(1, 10.0);
    EXPECT_EQ(packet.sends, 0);
    EXPECT_EQ(param.GetValueCount(), 1);
}

// A fresh parameter reports range 0..0 and step 1. After SetRange(-10, 10), raw 200, which the
// scale would read as 72 × 0.787 = 56.664, decodes as 10, so a set range caps decoding.
TEST(Korekcja, ScaleOfTheBaseAndOwnDecodeLimits) {
    Korekcja param(nullptr);
    EXPECT_EQ(param.GetMin(), 0.0);
    EXPECT_EQ(param.GetMax(), 0.0);
    EXPECT_EQ(param.GetStep(), 1.0);

    param.SetRange(-10.0, 10.0);
    param.SetByte(0, 200);
    param.Decode();
    EXPECT_EQ(param.GetValue(), 10.0);
}

// Encode rebuilds the byte as trunc(value / 0.787 + 128.5) without the ±25 edit limit. For
// example, -100 goes back to raw 1 rather than to the raw of -25, and raw 160 survives a decode
// and encode unchanged.
TEST(Korekcja, EncodeRebuildsTheRawFromTheValueWithoutLimiting) {
    Korekcja param(nullptr);
    param.SetByte(0, 0);  // decodes to -100, far beyond the edit limit
    param.Decode();
    param.Encode();
    EXPECT_EQ(param.GetByte(0), 1);  // -127.06 + 128.5, truncated
    param.SetByte(0, 160);
    param.Decode();
    param.Encode();
    EXPECT_EQ(param.GetByte(0), 160);
}

}  // namespace
