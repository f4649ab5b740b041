/*
 * Tests the edit cycle and value handling of the scalar parameter base. TestScalar gives the base
 * one image byte and a chosen number of values, and Cycle runs BeginCycle then Decode as one model
 * tick. A local SetValue writes the byte image and sends it through the packet in the same call,
 * marking the value sent; the next cycle decodes the image and reports the change. When the packet
 * fails, a later cycle writes back the old image and reports it as a change. RecordingPacket
 * counts sends and can be made to fail, and EventCounter counts the OnChanged and OnSent events.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/VirtualZorv2DParam.h"
#include "core/VirtualZorvScalarParam.h"
#include "support/EventCounter.h"
#include "support/Hex.h"
#include "support/RecordingPacket.h"

using testsupport::EventCounter;
using testsupport::RecordingPacket;
using testsupport::ToHex;

namespace {

// The base as it stands: byte 0 takes value 0 truncated.
class TestScalar : public TVirtualZorvScalarParam {
public:
    // One image byte whatever the value count, so every value shares byte 0.
    explicit TestScalar(TAVirtualZorvTransmissionPacket* packet, size_t valueCount = 1)
        : TVirtualZorvScalarParam(packet) {
        values_.assign(valueCount, 0.0);
        bytes_.assign(1, 0);
    }
    std::string Image() const { return ToHex(bytes_); }
};

// One model cycle as the model runs it.
void Cycle(TVirtualZorvScalarParam& param) {
    param.BeginCycle();
    param.Decode();
}

class ScalarParam : public testing::Test {
protected:
    // The two cycles consume the change raised by construction, so each test starts with nothing
    // pending; changed.count is then reset so it counts only the test's own decodes.
    ScalarParam() {
        changed.Watch(param.OnChanged);
        sent.Watch(param.OnSent);
        Cycle(param);  // the first publication after construction
        Cycle(param);
        changed.count = 0;
    }

    RecordingPacket packet;
    TestScalar param{&packet};
    EventCounter changed;
    EventCounter sent;
};

// Right after SetValue the parameter is sent but not yet changed; in the next cycle it is changed,
// and in the one after that neither, with a single send and a single decode.
TEST_F(ScalarParam, SentInCycleNIsChangedInCycleNPlusOne) {
    struct Row {
        const char* when;
        bool isSent;
        bool isChanged;
    };
    ASSERT_FALSE(param.IsChanged());
    param.SetValue(7);  // cycle n, between two model ticks; the controller never answers
    const Row rows[] = {{"cycle n after the send", true, false},
                        {"cycle n+1", false, true},
                        {"cycle n+2", false, false}};
    for (const Row& row : rows) {
        EXPECT_EQ(param.IsSent(), row.isSent) << row.when;
        EXPECT_EQ(param.IsChanged(), row.isChanged) << row.when;
        Cycle(param);
    }
    EXPECT_EQ(sent.count, 1);
    EXPECT_EQ(changed.count, 1) << "decoded once, from the image being written";
    EXPECT_EQ(packet.sends, 1);
}

// After one cycle the image holds 07; once the packet fails, the next cycle writes back 00 and
// reports that as a second change.
TEST_F(ScalarParam, AFailedSendPublishesTheRestoredValue) {
    param.SetValue(7);
    Cycle(param);
    EXPECT_EQ(param.Image(), "07");
    packet.Fail();
    Cycle(param);
    EXPECT_EQ(param.Image(), "00");
    EXPECT_TRUE(param.IsChanged());
    EXPECT_EQ(changed.count, 2);
}

// SkipNextSend affects only the next SetValue: it updates the value and image and fires OnSent
// without any packet send, backup or edit lock. The next SetValue reaches the packet again and
// leaves a send pending.
TEST_F(ScalarParam, SkipNextSendKeepsOneChangeLocal) {
    param.SkipNextSend();
    param.SetValue(9);
    EXPECT_EQ(param.GetValue(), 9.0);
    EXPECT_EQ(param.Image(), "09");
    EXPECT_TRUE(param.IsSent());
    EXPECT_EQ(sent.count, 1);
    EXPECT_EQ(packet.sends, 0);
    EXPECT_FALSE(param.IsBackupHeld());
    EXPECT_FALSE(param.IsEditLocked());
    Cycle(param);
    EXPECT_EQ(changed.count, 0) << "a skipped send does not ask for a decode";
    EXPECT_TRUE(param.IsChanged()) << "but the views still hear of the change in the next cycle";

    param.SetValue(4);
    EXPECT_EQ(packet.sends, 1);
    EXPECT_TRUE(param.IsSendPending());
    EXPECT_EQ(sent.count, 2);
}

// Decode fires OnChanged only for a new image, so a second Decode fires nothing; ForceRefresh
// after BeginCycle marks the value changed so that the next Decode fires again.
TEST_F(ScalarParam, DecodeFiresOncePerChangeAndForceRefreshRepublishes) {
    param.SetByte(0, 3);
    param.Decode();
    param.Decode();
    EXPECT_EQ(changed.count, 1);
    param.BeginCycle();
    param.ForceRefresh();
    EXPECT_TRUE(param.IsChanged());
    param.Decode();
    EXPECT_EQ(changed.count, 2);
}

// SetOwner marks the value changed and asks for both a decode and an encode; a single Decode then
// fires once.
TEST_F(ScalarParam, SetOwnerRepublishes) {
    param.SetOwner(nullptr);
    EXPECT_TRUE(param.IsChanged());
    EXPECT_TRUE(param.IsDecodeNeeded());
    EXPECT_TRUE(param.IsEncodeNeeded());
    param.Decode();
    EXPECT_EQ(changed.count, 1);
}

// The image byte is the value truncated toward zero, modulo 256: 3.9 gives 3, -1.5 gives -1, that
// is FF, and 258.7 gives 258, that is 02. GetValue returns the double unchanged.
TEST(ScalarParamBase, SetValueTruncatesIntoTheLowByte) {
    struct Row {
        double value;
        const char* image;
    };
    const Row rows[] = {{3.9, "03"}, {-1.5, "FF"}, {258.7, "02"}, {0.0, "00"}};
    for (const Row& row : rows) {
        TestScalar param(nullptr);
        param.SetValue(row.value);
        EXPECT_EQ(param.Image(), row.image) << row.value;
        EXPECT_EQ(param.GetValue(), row.value);
    }
}

// With two values, index 2 is out of range: both the get and the set throw before any edit lock or
// send, and the count and the step of 1.0 stay as they were.
TEST(ScalarParamBase, AValueIndexOutsideTheListThrowsWithoutAnEdit) {
    RecordingPacket packet;
    TestScalar param(&packet, 2);
    EXPECT_THROW(param.GetValueAt(2), std::out_of_range);
    EXPECT_THROW(param.SetValueAt(2, 1.0), std::out_of_range);
    EXPECT_FALSE(param.IsEditLocked());
    EXPECT_EQ(packet.sends, 0);
    EXPECT_EQ(param.GetValueCount(), 2);
    EXPECT_EQ(param.GetStep(), 1.0);
}

// A before of -1 means no earlier SetUnits call. Every call makes the system metric: kind 0 gives
// 1/1 and kind 1 gives 2/2. Kind 5 gives 0/0 when it comes first, but after kind 1 it leaves 2/2
// in place.
TEST(ScalarParamBase, SetUnitsMakesTheUnitMetric) {
    struct Row {
        int before;  // a kind set first, or -1
        char kind;
        unsigned char metric;
        unsigned char imperial;
    };
    const Row rows[] = {{-1, 0, 1, 1}, {-1, 1, 2, 2}, {-1, 5, 0, 0}, {1, 5, 2, 2}, {0, 1, 2, 2}};
    for (const Row& row : rows) {
        TestScalar param(nullptr);
        EXPECT_EQ(param.GetUnits().getUnitSystem(), TValueUnits::usNoUnit);
        if (row.before >= 0) param.SetUnits(static_cast<char>(row.before));
        param.SetUnits(row.kind);
        const TValueUnits units = param.GetUnits();
        EXPECT_EQ(units.getUnitSystem(), TValueUnits::usMetric) << int(row.kind);
        EXPECT_EQ(units.getMetricUnit(), row.metric) << row.before << " then " << int(row.kind);
        EXPECT_EQ(units.getImperialUnit(), row.imperial) << row.before << " then " << int(row.kind);
    }
}

// The copy refuses a scalar with three values, the 2D map and null, with no event and no send. A
// matching source is copied one value at a time as ordinary local changes, so two values give two
// OnSent events and two sends.
TEST(ScalarParamBase, CopyValuesFromTakesOnlyAScalarOfTheSameCount) {
    RecordingPacket packet;
    TestScalar target(&packet, 2);
    EventCounter sent;
    sent.Watch(target.OnSent);
    TestScalar three(nullptr, 3);
    TVirtualZorv2DParam map(nullptr);
    EXPECT_FALSE(target.CopyValuesFrom(&three));
    EXPECT_FALSE(target.CopyValuesFrom(&map));
    EXPECT_FALSE(target.CopyValuesFrom(nullptr));
    EXPECT_EQ(sent.count, 0);
    EXPECT_EQ(packet.sends, 0);

    TestScalar source(nullptr, 2);
    source.SetValueAt(0, 5.0);
    source.SetValueAt(1, 6.0);
    EXPECT_TRUE(target.CopyValuesFrom(&source));
    EXPECT_EQ(target.GetValueAt(0), 5.0);
    EXPECT_EQ(target.GetValueAt(1), 6.0);
    EXPECT_EQ(sent.count, 2) << "each value is a normal local change";
    EXPECT_EQ(packet.sends, 2);
}

}  // namespace
