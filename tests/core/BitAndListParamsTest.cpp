/*
 * Tests the parameter templates that turn a controller's raw bits or bytes into a published double
 * value and back. Each test builds a parameter, sometimes over a RecordingPacket that counts
 * sends, then writes raw bits or bytes or requests a value. It then calls Decode or Encode and
 * checks the published value, the raw image, the send count and the events counted by
 * EventCounter. The cases cover a one-bit switch with polarity and forcing, and a variant that
 * shows the controller's state while its FakeModel owner reports connected. They also cover list
 * parameters that map codes to values with a default, and a two-byte weighted parameter with range
 * and step. Table-driven tests build fresh objects on every row, so no state carries from one case
 * to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/VZPar_template1BitParam.h"
#include "core/VZPar_template1ByteCustomParam.h"
#include "core/VZPar_template2ByteBCDParam.h"
#include "core/VZPar_templateMultiBitParam.h"
#include "support/EventCounter.h"
#include "support/FakeModel.h"
#include "support/RecordingPacket.h"

using testsupport::EventCounter;
using testsupport::FakeModel;
using testsupport::RecordingPacket;

namespace {

// Used as a request that the one-bit switch must ignore and that the two-byte parameter must limit
// to its minimum.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---- one bit ----

struct BitSetCase {
    const char* name;
    bool inverted;
    // When present, the level is forced with SetForcedValue before the request, so it replaces
    // whatever value is requested.
    std::optional<char> forced;
    unsigned index;
    double request;
    int bit;      // raw bit afterwards
    double value; // value afterwards
    // Expected both as packet sends and as OnSent events, because the two counts must agree for a
    // single request.
    int sends;
};

// Only an exact 0.0 or 1.0 at index 0 is written. Inverted with a request of 1.0 stores raw 0 but
// publishes 1.0. Any other request, including NaN or index 1, leaves the raw bit at its starting
// zero level and sends nothing. With the level forced to 1, a request of 0.0 still stores raw 1
// and publishes 1.0.
TEST(OneBitParamTest, SetValueWritesTheLevelOfZeroOrOneAndIgnoresAnythingElse) {
    const BitSetCase cases[] = {
        {"plain 1", false, {}, 0, 1.0, 1, 1.0, 1},
        {"plain 0", false, {}, 0, 0.0, 0, 0.0, 1},
        {"inverted 1 writes raw 0", true, {}, 0, 1.0, 0, 1.0, 1},
        {"inverted 0 writes raw 1", true, {}, 0, 0.0, 1, 0.0, 1},
        {"inverted ignores 0.5", true, {}, 0, 0.5, 1, 0.0, 0},
        {"plain ignores 2", false, {}, 0, 2.0, 0, 0.0, 0},
        {"plain ignores -1", false, {}, 0, -1.0, 0, 0.0, 0},
        {"plain ignores NaN", false, {}, 0, kNaN, 0, 0.0, 0},
        {"index 1 ignored", false, {}, 1, 1.0, 0, 0.0, 0},
        {"forced to 1 turns 0 into 1", false, 1, 0, 0.0, 1, 1.0, 1},
        {"forced to 0 on inverted", true, 0, 0, 1.0, 1, 0.0, 1},
    };
    for (const BitSetCase& c : cases) {
        RecordingPacket packet;
        TVZPar_template1BitParam param(&packet, c.inverted);
        // Forcing is applied before the watcher and the request, so it governs the single write
        // that is counted.
        if (c.forced) param.SetForcedValue(true, *c.forced);
        EventCounter sent;
        // The watcher starts after construction and forcing, so only sends caused by the request
        // are counted.
        sent.Watch(param.OnSent);
        param.SetValueAt(c.index, c.request);
        EXPECT_EQ(param.GetBit(0), c.bit) << c.name;
        EXPECT_EQ(param.GetValue(), c.value) << c.name;
        EXPECT_EQ(packet.sends, c.sends) << c.name;
        EXPECT_EQ(sent.count, c.sends) << c.name;
    }
}

// A new parameter holds the zero level, which is raw 0 when plain and raw 1 when inverted. So raw
// 0 on an inverted switch decodes to 1.0, and raw 1 decodes to 0.0.
TEST(OneBitParamTest, DecodeFollowsThePolarity) {
    for (bool inverted : {false, true}) {
        TVZPar_template1BitParam param(nullptr, inverted);
        EXPECT_EQ(param.GetBit(0), inverted ? 1 : 0) << "starts at the zero level";
        param.Decode();
        EXPECT_EQ(param.GetValue(), 0.0);
        param.SetBit(0, 0);
        param.Decode();
        EXPECT_EQ(param.GetValue(), inverted ? 1.0 : 0.0) << inverted;
        param.SetBit(0, 1);
        param.Decode();
        EXPECT_EQ(param.GetValue(), inverted ? 0.0 : 1.0) << inverted;
    }
}

// The stored raw 1 means 1.0 under the plain polarity. After SetInverted(true), the same raw bit
// decodes to 0.0, and that Decode raises exactly one OnChanged.
TEST(OneBitParamTest, SetInvertedRepublishesUnderTheNewPolarity) {
    // Polarity 0 means not inverted; with no packet, nothing is sent.
    TVZPar_template1BitParam param(nullptr, 0);
    param.SetBit(0, 1);
    param.Decode();
    EXPECT_EQ(param.GetValue(), 1.0);
    EventCounter changed;
    changed.Watch(param.OnChanged);
    param.SetInverted(true);
    param.Decode();
    EXPECT_EQ(param.GetValue(), 0.0);
    EXPECT_EQ(changed.count, 1);
}

// Forced to 1, SetValue(0.0) stores raw 1 with one send. A controller answer of raw 0 then decodes
// to 0.0, showing the controller's state. Encode puts the forced 1 back, with two packet sends and
// two OnSent events, taking the send count from 1 to 3. Once the image already holds the forced
// level, a further Encode sends nothing.
TEST(OneBitParamTest, ForcedParameterShowsTheControllerAndWritesTheForcedValueBack) {
    RecordingPacket packet;
    packet.answer = RecordingPacket::Answer::SucceedAtOnce;
    TVZPar_template1BitParam param(&packet, 0);
    param.SetForcedValue(true, 1);
    param.SetValue(0.0);
    EXPECT_EQ(param.GetBit(0), 1);
    EXPECT_EQ(packet.sends, 1);

    param.SetBit(0, 0);  // the controller answers with the zero level
    param.Decode();
    EXPECT_EQ(param.GetValue(), 0.0);

    EventCounter sent;
    sent.Watch(param.OnSent);
    param.Encode();
    EXPECT_EQ(param.GetValue(), 1.0);
    EXPECT_EQ(param.GetBit(0), 1);
    EXPECT_EQ(packet.sends, 3);
    EXPECT_EQ(sent.count, 2);

    param.Encode();  // nothing new to encode
    EXPECT_EQ(packet.sends, 3);

    // Once unforced, a plain request of 0.0 reaches the raw bit again.
    param.SetForced(false);
    param.SetValue(0.0);
    EXPECT_EQ(param.GetBit(0), 0);
}

// ---- one bit, showing the controller's state while connected ----

class RemoteBitTest : public ::testing::Test {
protected:
    // Linking to model_ lets its connected flag select the controller-state behaviour. changed_
    // counts every OnChanged from set-up onwards.
    void SetUp() override {
        param_.SetOwner(&model_);
        changed_.Watch(param_.OnChanged);
    }
    FakeModel model_;
    RecordingPacket packet_;
    // Members are declared before param_, so packet_ and model_ exist before param_ takes
    // packet_'s address. The 0 selects plain polarity.
    TVZPar_template1BitParamWithRemoteSetValue param_{&packet_, 0};
    EventCounter changed_;
};

// While connected, the first Decode announces 0.0 once. SetValue(1.0) writes raw 1 and sends, but
// the published value stays 0.0. An answer that still carries raw 0 changes nothing. Only after
// the send succeeds and an answer carries raw 1 does Decode publish 1.0, announcing exactly once;
// a repeated Decode stays silent.
TEST_F(RemoteBitTest, ConnectedShowsTheControllerStateUntilItsAnswerCarriesTheChange) {
    model_.connected = true;
    param_.Decode();
    EXPECT_EQ(changed_.count, 1);
    EXPECT_EQ(param_.GetValue(), 0.0);

    param_.SetValue(1.0);
    EXPECT_EQ(param_.GetBit(0), 1);
    EXPECT_EQ(packet_.sends, 1);
    param_.BeginCycle();
    param_.Decode();
    EXPECT_EQ(param_.GetValue(), 0.0) << "a local change is not republished";
    EXPECT_EQ(changed_.count, 1);

    param_.SetBit(0, 0);  // an answer that still carries the old state, while the edit locks the image
    param_.Decode();
    EXPECT_EQ(param_.GetValue(), 0.0);
    EXPECT_EQ(changed_.count, 1);

    // The pending send is completed before the answer with the new bit arrives.
    packet_.Succeed();
    param_.SetBit(0, 1);  // the controller's answer carries the new bit
    param_.Decode();
    EXPECT_EQ(param_.GetValue(), 1.0);
    EXPECT_EQ(param_.GetValueAt(0), 1.0);
    EXPECT_EQ(changed_.count, 2) << "announced once";
    param_.Decode();
    EXPECT_EQ(changed_.count, 2);
}

// Disconnected, SetValue publishes 1.0 at once. The count of 2 is the first Decode plus the change
// to 1.0.
TEST_F(RemoteBitTest, DisconnectedBehavesAsAnOrdinaryBit) {
    param_.Decode();
    param_.SetValue(1.0);
    EXPECT_EQ(param_.GetValue(), 1.0);
    param_.Decode();
    EXPECT_EQ(param_.GetValue(), 1.0);
    EXPECT_EQ(changed_.count, 2);
    // Connected now: it shows what it decoded last until the controller reports a change.
    model_.connected = true;
    EXPECT_EQ(param_.GetValue(), 1.0);
}

// The flags call sets the bit to raw 1 even while the edit lock holds, and the next Decode
// announces it. The switch has only bit index 0 and no bytes, so bit 1 and byte 0 both throw
// std::out_of_range.
TEST_F(RemoteBitTest, ControllerCopyTakesBytesAndBitsEvenWhileTheEditLocks) {
    model_.connected = true;
    param_.Decode();
    param_.SetValue(1.0);  // locks the image
    param_.SetBitFromFlags(0, 0x04, 0x04);
    EXPECT_EQ(param_.GetBit(0), 1);
    param_.Decode();
    EXPECT_EQ(changed_.count, 2) << "the controller's copy changed";
    EXPECT_THROW(param_.SetBit(1, 1), std::out_of_range);
    EXPECT_THROW(param_.SetByte(0, 1), std::out_of_range);  // the switch has no bytes
}

// Two Decodes with nothing new announce once. Setting the same owner again while connected makes
// the next Decode announce again, taking the count from 1 to 2.
TEST_F(RemoteBitTest, SetOwnerRepublishesWhileConnected) {
    model_.connected = true;
    param_.Decode();
    param_.Decode();
    EXPECT_EQ(changed_.count, 1);
    param_.SetOwner(&model_);
    param_.Decode();
    EXPECT_EQ(changed_.count, 2);
}

// ---- value lists ----

std::string BitsOf(TVirtualZorvHardParameter& p) {
    std::string out;
    for (int i = 0; i < p.GetBitCount(); ++i) out += char('0' + p.GetBit(i));
    return out;  // bits[0] first
}

// The reverse of BitsOf: character i sets bit i, any character other than '1' writes 0, and bits
// beyond the string's length are left alone.
void SetBits(TVirtualZorvHardParameter& p, const std::string& bits) {
    for (size_t i = 0; i < bits.size(); ++i) p.SetBit(static_cast<int>(i), bits[i] == '1');
}

struct MultiBitDecodeCase {
    const char* name;
    std::string bits;  // bits[0] first
    double value;
    int unknown;       // OnUnknownCode fired
};

// Bit i carries weight 2^i, so "101" is code 1 + 4 = 5, giving 20.0. "110" is code 3 and "001" is
// code 4; neither is listed, so each shows the first pair's value, 10.0, as the default and fires
// OnUnknownCode once.
TEST(MultiBitParamTest, DecodesListedCodesAndShowsTheDefaultForOthers) {
    const MultiBitDecodeCase cases[] = {
        {"code 5 (bits 1 0 1)", "101", 20.0, 0},
        {"code 0", "000", 10.0, 0},
        {"code 3 is not listed", "110", 10.0, 1},
        {"code 4 is not listed", "001", 10.0, 1},
    };
    for (const MultiBitDecodeCase& c : cases) {
        TVZPar_templateMultiBitParam param(nullptr, 3);
        param.AddCode(0, 10.0);
        param.AddCode(5, 20.0);
        EventCounter unknown;
        unknown.Watch(param.OnUnknownCode);
        SetBits(param, c.bits);
        param.Decode();
        EXPECT_EQ(param.GetValue(), c.value) << c.name;
        EXPECT_EQ(unknown.count, c.unknown) << c.name;
    }
}

// With no pairs at all, bit 0 alone (code 1) decodes to -1.0.
TEST(MultiBitParamTest, WithoutPairsAnUnknownCodeShowsMinusOne) {
    TVZPar_templateMultiBitParam param(nullptr, 2);
    param.SetBit(0, 1);
    param.Decode();
    EXPECT_EQ(param.GetValue(), -1.0);
}

// "111" is code 7, which is not listed. The default is the first pair's value, 7.0. With
// write-default on, Decode writes that pair's code 1 ("100") back and sends once.
TEST(MultiBitParamTest, WriteDefaultOnUnknownSendsTheDefault) {
    RecordingPacket packet;
    TVZPar_templateMultiBitParam param(&packet, 3);
    param.AddCode(1, 7.0);
    param.AddCode(2, 8.0);
    param.SetWriteDefaultOnUnknown(true);
    SetBits(param, "111");
    param.Decode();
    EXPECT_EQ(param.GetValue(), 7.0);
    EXPECT_EQ(BitsOf(param), "100");
    EXPECT_EQ(packet.sends, 1);
}

// Both codes map to 7.0. Unlisted code 3 shows 7.0, and Encode replaces it with the last pair of
// that value, code 2, which BitsOf renders as "01". A listed code such as 1 is left as it is.
TEST(MultiBitParamTest, EncodeKeepsAListedCodeAndOtherwiseTakesTheLastPairOfTheValue) {
    TVZPar_templateMultiBitParam param(nullptr, 2);
    param.AddCode(1, 7.0);
    param.AddCode(2, 7.0);
    SetBits(param, "11");  // code 3, not listed: the value is the default, 7.0
    param.Decode();
    EXPECT_EQ(param.GetValue(), 7.0);
    param.Encode();
    EXPECT_EQ(BitsOf(param), "01") << "code 2";

    SetBits(param, "10");  // code 1 is listed and stays
    param.Encode();
    EXPECT_EQ(BitsOf(param), "10");
}

// Value 2.0 is not listed, so the image stays "000" and the published value stays at its initial
// 0.0, yet one send still goes out. Value 1.0 maps to code 6 = 2 + 4, which BitsOf renders as
// "011".
TEST(MultiBitParamTest, SetValueOutsideTheListStillSendsTheUnchangedImage) {
    RecordingPacket packet;
    TVZPar_templateMultiBitParam param(&packet, 3);
    param.AddCode(6, 1.0);
    EventCounter sent;
    sent.Watch(param.OnSent);
    param.SetValue(2.0);
    EXPECT_EQ(BitsOf(param), "000");
    EXPECT_EQ(param.GetValue(), 0.0);
    EXPECT_EQ(packet.sends, 1);
    EXPECT_EQ(sent.count, 1);
    param.SetValue(1.0);
    EXPECT_EQ(BitsOf(param), "011");
    EXPECT_EQ(param.GetValue(), 1.0);
    param.SetValueAt(1, 1.0);  // only index 0
    EXPECT_EQ(packet.sends, 2);
}

// A duplicate AddCode keeps the first value, so code 1 decodes to 5.0. Removing 5.0 makes (2, 6.0)
// the first pair, so code 0 shows 6.0. An explicit default of 3.0 survives a later AddCode.
// ForceRefresh is called so that the unchanged image is decoded afresh under the new list.
TEST(MultiBitParamTest, ListAndDefaultRules) {
    TVZPar_templateMultiBitParam param(nullptr, 3);
    param.AddCode(1, 5.0);
    param.AddCode(1, 6.0);  // a listed code keeps its first value
    param.AddCode(2, 6.0);
    param.SetBit(0, 1);
    param.Decode();
    EXPECT_EQ(param.GetValue(), 5.0);

    param.RemoveValue(5.0);  // the default goes with it: the first remaining pair is the default
    param.SetBit(0, 0);
    param.Decode();
    EXPECT_EQ(param.GetValue(), 6.0);

    param.ClearCodes();
    param.SetDefaultValue(3.0);
    param.AddCode(4, 9.0);  // a given default stays
    param.Decode();
    param.ForceRefresh();
    param.Decode();
    EXPECT_EQ(param.GetValue(), 3.0);
    param.ClearCodes();
    param.AddCode(4, 9.0);  // after ClearCodes the first pair is the default again
    param.ForceRefresh();
    param.Decode();
    EXPECT_EQ(param.GetValue(), 9.0);
}

// CopySettingsFrom copies the list and the 1.5 default but keeps the 2-bit image. Code 1 is
// unlisted and shows 1.5. SetBitCount(4) keeps bit 0 and adds zeros. Setting bit 3 then gives code
// 1 + 8 = 9, which decodes to 90.0.
TEST(MultiBitParamTest, CopySettingsAndBitCount) {
    TVZPar_templateMultiBitParam source(nullptr, 4);
    source.AddCode(9, 90.0);
    source.SetDefaultValue(1.5);
    TVZPar_templateMultiBitParam copy(nullptr, 2);
    copy.CopySettingsFrom(source);
    EXPECT_EQ(copy.GetBitCount(), 2) << "the image keeps its size";
    copy.SetBit(0, 1);  // code 1: bits the image lacks count as 0
    copy.Decode();
    EXPECT_EQ(copy.GetValue(), 1.5);
    copy.SetBitCount(4);
    EXPECT_EQ(BitsOf(copy), "1000");
    copy.SetBit(3, 1);
    copy.Decode();
    EXPECT_EQ(copy.GetValue(), 90.0);
}

// With no list and no default, an unknown byte leaves the value at its previous 0.0 and fires
// OnUnknownCode. Later, byte 9 keeps the earlier 40.0 rather than a default. An explicit default
// of 2.0 is then shown for the same unknown byte after ForceRefresh.
TEST(OneByteListParamTest, UnknownByteKeepsThePreviousValueWithoutADefault) {
    TVZPar_template1ByteCustomParam param(nullptr);
    EventCounter unknown;
    unknown.Watch(param.OnUnknownCode);
    param.SetByte(0, 7);
    param.Decode();
    EXPECT_EQ(param.GetValue(), 0.0);
    EXPECT_EQ(unknown.count, 1);

    param.AddCode(3, 30.0);
    param.AddCode(4, 40.0);
    param.SetByte(0, 4);
    param.Decode();
    EXPECT_EQ(param.GetValue(), 40.0);
    param.ClearCodes();  // no default any more
    param.AddCode(4, 40.0);
    param.SetDefaultValue(-1.0);
    // This second ClearCodes drops the explicit -1.0 default as well, which is why byte 9 below
    // keeps 40.0.
    param.ClearCodes();
    param.SetByte(0, 9);
    param.Decode();
    EXPECT_EQ(param.GetValue(), 40.0);
    EXPECT_EQ(unknown.count, 2);

    param.SetDefaultValue(2.0);
    param.ForceRefresh();
    param.Decode();
    EXPECT_EQ(param.GetValue(), 2.0);
}

// Unlike the bit list, an unlisted value of 5.0 sends nothing. Value 4.0 takes its first pair,
// byte 0x21. Index 1 throws for the listed 4.0, while the unlisted 5.0 at index 1 returns without
// throwing.
TEST(OneByteListParamTest, ValueOutsideTheListIsNotSentAndAListedOneIs) {
    RecordingPacket packet;
    TVZPar_template1ByteCustomParam param(&packet);
    param.AddCode(0x21, 4.0);
    param.AddCode(0x22, 4.0);
    EventCounter sent;
    sent.Watch(param.OnSent);
    param.SetValue(5.0);
    EXPECT_EQ(packet.sends, 0);
    EXPECT_EQ(sent.count, 0);
    param.SetValue(4.0);  // the first pair of the value
    EXPECT_EQ(param.GetByte(0), 0x21);
    EXPECT_EQ(packet.sends, 1);
    EXPECT_THROW(param.SetValueAt(1, 4.0), std::out_of_range);
    param.SetValueAt(1, 5.0);  // not listed: nothing at all
}

// The explicit default is 4.0 with write-default on. Unknown byte 9 shows 4.0, writes the first
// pair of 4.0 (byte 4) and sends once. After CancelEdit, raw byte 1 is encoded as the last pair of
// 4.0, byte 6. RemoveValue(4.0) takes out only code 4, leaving (6, 4.0).
TEST(OneByteListParamTest, EncodeAndWriteDefaultAndCodesOut) {
    RecordingPacket packet;
    TVZPar_template1ByteCustomParam param(&packet);
    param.SetDefaultValue(4.0);
    param.SetWriteDefaultOnUnknown(true);
    param.AddCode(2, 2.0);
    param.AddCode(4, 4.0);
    param.AddCode(6, 4.0);
    param.SetByte(0, 9);
    param.Decode();
    EXPECT_EQ(param.GetValue(), 4.0);
    EXPECT_EQ(param.GetByte(0), 4) << "the first pair of the default";
    EXPECT_EQ(packet.sends, 1);

    param.CancelEdit();
    param.SetByte(0, 1);  // unlisted while the value is 4.0: Encode takes the last pair of it
    param.Encode();
    EXPECT_EQ(param.GetByte(0), 6);

    param.RemoveValue(4.0);  // the default stays
    // Pre-filled with 99 to show that GetCodes replaces the vector's contents instead of appending
    // to them.
    std::vector<unsigned char> codes{99};
    std::vector<double> values;
    param.GetCodes(codes, values);
    EXPECT_EQ(codes, (std::vector<unsigned char>{2, 6}));
    EXPECT_EQ(values, (std::vector<double>{2.0, 4.0}));

    // The copy takes the 4.0 default, so the unknown byte 77 decodes to 4.0.
    TVZPar_template1ByteCustomParam copy(nullptr);
    copy.CopySettingsFrom(param);
    copy.SetByte(0, 77);
    copy.Decode();
    EXPECT_EQ(copy.GetValue(), 4.0);
}

// What a handler of the unknown-code event does inside Decode, as later generations use it.
struct UnknownCodeHandler {
    enum class Action { Nothing, PutListedCode, ListTheCode };
    TVZPar_template1ByteCustomParam* param;
    Action action;
    void Handle() {
        switch (action) {
        case Action::Nothing: break;
        case Action::PutListedCode:
            // The lock is cleared first so that the substituted byte is taken before the nested
            // Decode.
            param->ClearEditLock();
            param->SetByte(0, 27);
            param->Decode();
            break;
        case Action::ListTheCode: param->AddCode(14, 14.0); break;
        }
    }
};

// After the handler returns, Decode looks the byte up again. Left unknown, byte 14 shows the
// default 5.0 and writes byte 5 with one send. Replaced by 27, it shows 27.0 and nothing is sent.
// Listed by the handler, it shows 14.0 and nothing is sent.
TEST(OneByteListParamTest, AnUnknownCodeIsLookedUpAgainAfterItsHandler) {
    using Action = UnknownCodeHandler::Action;
    struct Case {
        const char* name;
        Action action;
        double value;
        int byte;
        int sends;  // the default written back
    };
    const Case cases[] = {
        {"handler leaves the code unknown: the default is shown and written", Action::Nothing, 5.0, 5, 1},
        {"handler puts a listed code in its place: that code is shown, nothing written", Action::PutListedCode,
         27.0, 27, 0},
        {"handler lists the code: its value is shown, nothing written", Action::ListTheCode, 14.0, 14, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPacket packet;
        TVZPar_template1ByteCustomParam param(&packet);
        param.AddCode(0, 0.0);
        param.AddCode(5, 5.0);
        param.AddCode(27, 27.0);
        param.SetDefaultValue(5.0);
        param.SetWriteDefaultOnUnknown(true);
        UnknownCodeHandler handler{&param, c.action};
        // The handler and param both live for the loop iteration, so the registration never
        // outlives either of them.
        param.OnUnknownCode.Add(&handler, &UnknownCodeHandler::Handle);
        param.SetByte(0, 14);
        param.Decode();
        EXPECT_EQ(param.GetValue(), c.value);
        EXPECT_EQ(param.GetByte(0), c.byte);
        EXPECT_EQ(packet.sends, c.sends);
    }
}

// ---- two weighted bytes ----

struct BcdCase {
    const char* name;
    double request;
    int high, low;  // bytes 1 and 0 afterwards
    double value;
};

// With min 0, max 9000, step 1 and 100 per unit of byte 1, the value is byte1 × 100 + byte0 × 1.
// 2550.7 becomes 25 and 50 while the published value keeps 2550.7. 12000 is limited to 9000 (90,
// 0), and NaN becomes the minimum, 0.
TEST(TwoByteBcdParamTest, SetValueLimitsAndSplitsIntoWeightedBytes) {
    const BcdCase cases[] = {
        {"2550.7", 2550.7, 25, 50, 2550.7},
        {"above max", 12000, 90, 0, 9000},
        {"below min", -5, 0, 0, 0},
        {"NaN becomes min", kNaN, 0, 0, 0},
        {"units only", 99, 0, 99, 99},
        {"exact hundreds", 7000, 70, 0, 7000},
    };
    for (const BcdCase& c : cases) {
        RecordingPacket packet;
        TVZPar_template2ByteBCDParam param(&packet, 0, 9000, 1, 100);
        param.SetValue(c.request);
        EXPECT_EQ(param.GetByte(1), c.high) << c.name;
        EXPECT_EQ(param.GetByte(0), c.low) << c.name;
        EXPECT_DOUBLE_EQ(param.GetValue(), c.value) << c.name;
        EXPECT_EQ(packet.sends, 1) << c.name;
    }
}

// Bytes 25 and 50 decode to 2550. StepUp moves one step to 2551 and rewrites byte 0 as 51. Byte 1
// = 0xFF decodes unlimited to 255 × 100 + 49 = 25549, and only Encode limits it to 9000, giving
// bytes 90 and 0.
TEST(TwoByteBcdParamTest, DecodeStepAndEncode) {
    TVZPar_template2ByteBCDParam param(nullptr, 0, 9000, 1, 100);
    param.SetByte(1, 25);
    param.SetByte(0, 50);
    param.Decode();
    EXPECT_EQ(param.GetValue(), 2550.0);
    param.StepUp();
    EXPECT_EQ(param.GetValue(), 2551.0);
    EXPECT_EQ(param.GetByte(0), 51);
    param.StepDown();
    param.StepDown();
    EXPECT_EQ(param.GetValue(), 2549.0);
    EXPECT_EQ(param.GetStep(), 1.0);

    param.SetByte(1, 0xFF);  // 25500 + 49 decodes beyond max; Encode limits and keeps it
    param.Decode();
    EXPECT_EQ(param.GetValue(), 25549.0);
    param.Encode();
    EXPECT_EQ(param.GetValue(), 9000.0);
    EXPECT_EQ(param.GetByte(1), 90);
    EXPECT_EQ(param.GetByte(0), 0);
}

// From the copied settings, 177 splits as 3 × 50 = 150, and the remaining 27 as 13 steps of 2, so
// decoding gives 176. Changing the range makes the next Decode announce once.
TEST(TwoByteBcdParamTest, SettingsCopiedAndRangeRepublishes) {
    TVZPar_template2ByteBCDParam source(nullptr, 100, 200, 2, 50);
    // Default-constructed; everything it uses comes from CopySettingsFrom.
    TVZPar_template2ByteBCDParam param;
    param.CopySettingsFrom(source);
    EXPECT_EQ(param.GetMin(), 100);
    EXPECT_EQ(param.GetMax(), 200);
    param.SetValue(177);  // 3 × 50 + 13 × 2 (the odd unit is cut)
    EXPECT_EQ(param.GetByte(1), 3);
    EXPECT_EQ(param.GetByte(0), 13);
    param.Decode();
    EXPECT_EQ(param.GetValue(), 176);
    EventCounter changed;
    changed.Watch(param.OnChanged);
    param.SetRange(0, 1000);
    param.Decode();
    EXPECT_EQ(changed.count, 1);
}

}  // namespace
