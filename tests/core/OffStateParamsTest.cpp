/*
 * Checks the two one-byte kinds with an off state, an offset kind and a signed kind, each given an
 * off code its range cannot produce. A typed fixture runs the same tests on both. The controller's
 * off byte switches the parameter off, and edits are refused while it is off. SetEnabled writes
 * the off code, or restores a remembered value, and sends it; a failed send reads back as on. The
 * Remember rows fix which earlier value switching on restores.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/VZPar_template1OffsetByteWithDisable.h"
#include "support/EventCounter.h"
#include "support/RecordingPacket.h"

using testsupport::EventCounter;
using testsupport::RecordingPacket;

namespace {

// The two one-byte kinds with an off state, each with an off code its range cannot reach.
struct OffsetKind {
    using Param = TVZPar_template1OffsetByteWithDisable;
    // The range 0..254 leaves 0xFF free.
    static constexpr unsigned char kOff = 0xFF;
    static std::unique_ptr<Param> Make(TAVirtualZorvTransmissionPacket* packet) {
        // After the packet come minimum, maximum, step and offset, as the -40 case below shows.
        return std::make_unique<Param>(packet, 0, 254, 1, 0);
    }
};

struct SignedKind {
    using Param = TVZPar_template1ByteZnakWithDisable;
    static constexpr unsigned char kOff = 0x80;  // -128, below the range
    static std::unique_ptr<Param> Make(TAVirtualZorvTransmissionPacket* packet) {
        // -127 to 127, step 1.
        return std::make_unique<Param>(packet, -127, 127, 1);
    }
};

template <class Kind>
class OffState : public testing::Test {
protected:
    // Each typed test starts with one off code set.
    OffState() : param(Kind::Make(&packet)) { param->SetDisableCode(Kind::kOff); }

    // The controller's byte, decoded.
    void Receive(unsigned char raw) {
        // Sets byte 0 as the controller would, then decodes it.
        param->SetRawByte(0, raw);
        param->Decode();
    }

    RecordingPacket packet;
    std::unique_ptr<typename Kind::Param> param;
};

using Kinds = testing::Types<OffsetKind, SignedKind>;
TYPED_TEST_SUITE(OffState, Kinds);

TYPED_TEST(OffState, OffCodeFromTheControllerSwitchesOff) {
    auto& p = *this->param;
    this->Receive(30);
    EXPECT_TRUE(p.IsEnabled());
    EXPECT_EQ(p.GetValue(), 30.0);
    this->Receive(TypeParam::kOff);
    EXPECT_FALSE(p.IsEnabled());
    // For the signed kind 0x80 shows as 128, the unsigned byte, not -128.
    EXPECT_EQ(p.GetValue(), static_cast<double>(TypeParam::kOff)) << "the off code as a number";
    EXPECT_EQ(p.GetValueAt(0), static_cast<double>(TypeParam::kOff));
    // Only one value.
    EXPECT_THROW(p.GetValueAt(1), std::out_of_range);
    this->Receive(31);
    EXPECT_TRUE(p.IsEnabled());
    EXPECT_EQ(p.GetValue(), 31.0);
}

TYPED_TEST(OffState, WhileOffValueChangesAreRefused) {
    auto& p = *this->param;
    EventCounter sent;
    sent.Watch(p.OnSent);
    this->Receive(TypeParam::kOff);
    p.SetValue(12);
    p.SetValueAt(0, 12);
    // Stepping is refused too.
    p.StepUp();
    p.StepDown();
    EXPECT_EQ(this->packet.sends, 0);
    EXPECT_EQ(sent.count, 0);
    EXPECT_EQ(p.GetByte(0), TypeParam::kOff);
    // A refused edit leaves no edit lock.
    EXPECT_FALSE(p.IsEditLocked());
}

TYPED_TEST(OffState, SwitchingOnRestoresTheLastValue) {
    auto& p = *this->param;
    this->Receive(30);
    EXPECT_EQ(p.GetValue(), 30.0);  // seen by a view
    this->Receive(TypeParam::kOff);
    // Switching on writes 30 back and sends once.
    p.SetEnabled(true);
    EXPECT_TRUE(p.IsEnabled());
    EXPECT_EQ(this->packet.sends, 1);
    EXPECT_EQ(p.GetByte(0), 30);
    this->packet.Succeed();
    p.Decode();
    EXPECT_TRUE(p.IsEnabled());
    EXPECT_EQ(p.GetValue(), 30.0);
    p.SetEnabled(true);
    EXPECT_EQ(this->packet.sends, 1) << "already on: nothing";
}

TYPED_TEST(OffState, SwitchingOffWritesTheOffCode) {
    auto& p = *this->param;
    this->Receive(30);
    // Switching off writes the code, sends it and locks edits.
    p.SetEnabled(false);
    EXPECT_FALSE(p.IsEnabled());
    EXPECT_EQ(this->packet.sends, 1);
    EXPECT_EQ(p.GetByte(0), TypeParam::kOff);
    EXPECT_TRUE(p.IsEditLocked());
    EXPECT_TRUE(p.IsSent());
    EXPECT_EQ(p.GetValue(), static_cast<double>(TypeParam::kOff));
    // Every encode while off writes the off code again.
    for (int i = 0; i < 2; ++i) {
        p.SetRawByte(0, 7);  // dropped: edit locked
        p.ClearEditLock();
        p.SetRawByte(0, 7);
        // Encode while off puts the off code over the 7 and still reports that an encode is
        // needed.
        p.Encode();
        EXPECT_EQ(p.GetByte(0), TypeParam::kOff);
        EXPECT_TRUE(p.IsEncodeNeeded());
    }
}

TYPED_TEST(OffState, FailedSwitchOffReadsOnAgain) {
    auto& p = *this->param;
    this->Receive(30);
    p.SetEnabled(false);
    // Ends the send as failed; the next Decode takes the controller's byte 30 again.
    this->packet.Fail();
    p.Decode();
    EXPECT_TRUE(p.IsEnabled());
    EXPECT_EQ(p.GetByte(0), 30);
    EXPECT_EQ(p.GetValue(), 30.0);
}

TYPED_TEST(OffState, SeveralOffCodes) {
    auto& p = *this->param;
    p.AddDisableCode(0x7E);
    // The comma runs Receive before IsEnabled is read.
    EXPECT_EQ((this->Receive(0x7E), p.IsEnabled()), false);
    EXPECT_EQ(p.GetValue(), static_cast<double>(TypeParam::kOff)) << "the first code is the one shown and written";
    EXPECT_EQ((this->Receive(TypeParam::kOff), p.IsEnabled()), false);
    this->Receive(1);
    p.SetDisableCode(0x7D);  // replaces the code written, keeps the others
    p.SetEnabled(false);
    EXPECT_EQ(p.GetByte(0), 0x7D);
}

TYPED_TEST(OffState, WithoutOffCodesAlwaysOn) {
    auto p = TypeParam::Make(nullptr);
    // With no off code set, the off byte is an ordinary value.
    p->SetByte(0, TypeParam::kOff);
    p->Decode();
    EXPECT_TRUE(p->IsEnabled());
}

// Which value switching on restores: the offset kind skips a value that reads as its off
// code (within a tenth of a step); the signed kind keeps any.
struct RememberCase {
    const char* name;
    bool signedKind;
    double step;
    unsigned char offCode;
    std::vector<double> values;  // set one after the other while on
    unsigned char restored;      // byte 0 after switching off and on again
};

class Remember : public testing::TestWithParam<RememberCase> {};

TEST_P(Remember, LastValueWhileOn) {
    const RememberCase& c = GetParam();
    // Held through the base, so SetValue is called the same way for both kinds; the lambdas keep
    // raw pointers that stay valid while param lives.
    std::unique_ptr<TVirtualZorvScalarParam> param;
    std::function<void(bool)> setEnabled;
    if (c.signedKind) {
        // Here -128..127, so every byte can be a value.
        auto p = std::make_unique<TVZPar_template1ByteZnakWithDisable>(nullptr, -128, 127, c.step);
        p->SetDisableCode(c.offCode);
        setEnabled = [q = p.get()](bool on) { q->SetEnabled(on); };
        param = std::move(p);
    } else {
        // Offset 0, limits 0 to 255: a value v becomes raw v / step.
        auto p = std::make_unique<TVZPar_template1OffsetByteWithDisable>(nullptr, 0, 255, c.step, 0);
        p->SetDisableCode(c.offCode);
        setEnabled = [q = p.get()](bool on) { q->SetEnabled(on); };
        param = std::move(p);
    }
    // No packet, so each value is set with no send.
    for (double v : c.values) param->SetValue(v);
    setEnabled(false);
    EXPECT_EQ(param->GetByte(0), c.offCode);
    setEnabled(true);
    EXPECT_EQ(param->GetByte(0), c.restored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Remember,
    testing::Values(RememberCase{"OffsetLastValue", false, 1, 0xFF, {40, 41}, 41},
                    RememberCase{"OffsetSkipsTheOffCodeValue", false, 1, 0xFF, {40, 255}, 40},
                    RememberCase{"OffsetSkipsWithinATenthOfAStep", false, 0.5, 100, {20, 100.04}, 40},
                    RememberCase{"OffsetTakesBeyondATenthOfAStep", false, 0.5, 100, {20, 100.06}, 200},
                    RememberCase{"SignedKeepsAnyValue", true, 1, 5, {40, 5}, 5},
                    RememberCase{"SignedNegative", true, 1, 0x80, {-20}, 0xEC}),
    [](const testing::TestParamInfo<RememberCase>& param_info) { return param_info.param.name; });

TEST(OffStateOffsetKind, GivenValueIsRestored) {
    RecordingPacket packet;
    // Limits -40 to 200, step 1, offset -40.
    TVZPar_template1OffsetByteWithDisable param(&packet, -40, 200, 1, -40);
    param.SetDisableCode(0xFF);
    param.SetByte(0, 0xFF);
    param.Decode();
    EXPECT_FALSE(param.IsEnabled());
    // Off, the value shows the off code 255 as a number.
    EXPECT_EQ(param.GetValue(), 255.0);
    // Sets the value to restore in place of the remembered one.
    param.SetEnabledValue(20);
    param.SetEnabled(true);
    EXPECT_EQ(param.GetByte(0), 60) << "20 - offset -40";
    EXPECT_EQ(packet.sends, 1);
}

}  // namespace
