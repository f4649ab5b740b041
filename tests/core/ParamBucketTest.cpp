/*
 * Tests a numbered registry of parameter objects whose slot count is fixed when it is built.
 * Registering puts the object, its name and a state into a slot, gives the object that number and
 * switches it on. Lookups through GetParam and GetParamAs mark the slot used. The BeginCycleAll,
 * SetOwnerAll and DecodeAll passes walk the objects in registration order, whatever their slot
 * number or active state. LoggingParam writes each pass call into a shared log, Passes turns that
 * log into text, and Info reads a slot back through GetSlotInfo.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/VZCmd_templateSimple.h"
#include "core/VZPar_template1ByteParam.h"
#include "core/VirtZorvParamBucket.h"
#include "support/EventCounter.h"
#include "support/RecordingPacket.h"

using testsupport::EventCounter;
using testsupport::RecordingPacket;

namespace {

// Writes what the passes do to it into a shared log.
class LoggingParam : public TVirtualZorvInternalParam {
public:
    // The log is held by reference, so the vector must outlive the object; in the fixture, log is
    // declared before a, b and c, so it is built first and destroyed last.
    LoggingParam(std::string tag, std::vector<std::string>& log) : tag_(std::move(tag)), log_(log) {}
    void BeginCycle() override { log_.push_back("B" + tag_); }
    void SetOwner(TAVirtualZorv*) override { log_.push_back("O" + tag_); }
    void Decode() override { log_.push_back("D" + tag_); }
    // Encode and the serialization hooks do nothing, because these tests only follow the
    // BeginCycle, SetOwner and Decode passes.
    void Encode() override {}
    void Serialize(TSerializacjaDanych*) override {}
    void Deserialize(TSerializacjaDanych*) override {}

private:
    std::string tag_;
    std::vector<std::string>& log_;
};

// Gathers the outputs of GetSlotInfo; the defaults are those of a free, unused slot.
struct Slot {
    TVirtualZorvInternalParam* param = nullptr;
    EParamBucketInfo state = pbiFree;
    std::string name;
    bool used = false;
};

// The name is preset to "not written" so a test can see whether GetSlotInfo wrote it; the
// out-of-range test expects "" for number 10000, so the name is written even there.
Slot Info(TVirtZorvParamBucket& bucket, unsigned number) {
    Slot slot;
    slot.name = "not written";
    bucket.GetSlotInfo(number, &slot.param, &slot.state, &slot.name, &slot.used);
    return slot;
}

class ParamBucket : public testing::Test {
protected:
    // Runs the three passes in the order the model uses and joins the log with single spaces, e.g.
    // {"Bb", "Ob", "Db"} gives "Bb Ob Db"; an empty log gives "".
    std::string Passes() {
        log.clear();
        bucket.BeginCycleAll();
        bucket.SetOwnerAll(nullptr);
        bucket.DecodeAll();
        std::string text;
        for (const std::string& entry : log) text += (text.empty() ? "" : " ") + entry;
        return text;
    }

    // 10000 slots, so numbers 0 to 9999 are valid and 10000 is the first number out of range.
    TVirtZorvParamBucket bucket{10000};
    std::vector<std::string> log;
    LoggingParam a{"a", log};
    LoggingParam b{"b", log};
    LoggingParam c{"c", log};
};

TEST_F(ParamBucket, RegistrationFillsTheSlotAndSwitchesTheObjectOn) {
    bucket.RegisterParam(&a, 5, "Par_Test_A");
    const Slot slot = Info(bucket, 5);
    EXPECT_EQ(slot.param, &a);
    EXPECT_EQ(slot.state, pbiRegistered);
    EXPECT_EQ(slot.name, "Par_Test_A");
    EXPECT_FALSE(slot.used);
    EXPECT_EQ(a.GetNumber(), 5);
    EXPECT_TRUE(a.IsActive());
}

// A throw from either register or unregister must leave the highest number at 0, the object off
// with number 0, and the object outside every pass.
TEST_F(ParamBucket, RegisteringOutOfRangeThrowsAndChangesNothing) {
    EXPECT_THROW(bucket.RegisterParam(&a, 10000, "Par_Test_A"), std::out_of_range);
    EXPECT_THROW(bucket.UnregisterParam(&a, 10000), std::out_of_range);
    EXPECT_EQ(bucket.GetHighestNumber(), 0u);
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(a.GetNumber(), 0);
    EXPECT_EQ(Passes(), "");
}

// found starts at b so the test can see GetParam overwrite it, with nullptr on a miss and &a on a
// hit; registering alone leaves the slot unused, and the used bit set by the lookup after
// reactivation survives a later deactivation.
TEST_F(ParamBucket, LookupsMarkUsedOnlyWhenTheyFindAnActiveObject) {
    bucket.RegisterParam(&a, 7, "Par_Test_A");
    TVirtualZorvInternalParam* found = &b;
    struct Step {
        const char* what;
        void (*act)(TVirtZorvParamBucket&, TVirtualZorvInternalParam*);
        bool found;
        bool used;
    };
    const Step steps[] = {
        {"deactivated", [](TVirtZorvParamBucket& r, TVirtualZorvInternalParam* p) { r.DeactivateParam(p, 7); }, false,
         false},
        {"activated again", [](TVirtZorvParamBucket& r, TVirtualZorvInternalParam* p) { r.ActivateParam(p, 7); }, true,
         true},
        {"deactivated after use", [](TVirtZorvParamBucket& r, TVirtualZorvInternalParam* p) { r.DeactivateParam(p, 7); },
         false, true},
    };
    for (const Step& step : steps) {
        step.act(bucket, &a);
        EXPECT_EQ(bucket.GetParam(7, &found), step.found) << step.what;
        EXPECT_EQ(found, step.found ? &a : nullptr) << step.what;
        EXPECT_EQ(Info(bucket, 7).used, step.used) << step.what;
    }
}

// 10000 lies outside the registry and 9999 is inside but free; both lookups fail and set the out
// pointer to nullptr.
TEST_F(ParamBucket, NumbersOutsideTheRegistryAreFreeAndNameless) {
    TVirtualZorvInternalParam* found = &a;
    EXPECT_FALSE(bucket.GetParam(10000, &found));
    EXPECT_EQ(found, nullptr);
    const Slot slot = Info(bucket, 10000);
    EXPECT_EQ(slot.param, nullptr);
    EXPECT_EQ(slot.state, pbiFree);
    EXPECT_EQ(slot.name, "");
    EXPECT_FALSE(slot.used);
    EXPECT_FALSE(bucket.GetParam(9999, &found)) << "a free slot";
}

// Unregistering clears the pointer and name and marks the slot deleted, keeps the used bit set by
// the lookup at 128, and leaves a switched on but out of the passes; the highest number stays 4,
// from b.
TEST_F(ParamBucket, UnregisteringDeletesTheSlotAndLeavesThePasses) {
    bucket.RegisterParam(&a, 3, "Par_Test_A");
    bucket.RegisterParam(&b, 4, "Par_Test_B");
    ASSERT_TRUE(bucket.GetParam(3, nullptr));
    bucket.UnregisterParam(&a, 3);
    const Slot slot = Info(bucket, 3);
    EXPECT_EQ(slot.param, nullptr);
    EXPECT_EQ(slot.state, pbiDeleted);
    EXPECT_EQ(slot.name, "");
    EXPECT_TRUE(slot.used) << "the used bit stays";
    EXPECT_TRUE(a.IsActive());
    EXPECT_FALSE(bucket.GetParam(3, nullptr));
    EXPECT_EQ(Passes(), "Bb Ob Db");
    EXPECT_EQ(bucket.GetHighestNumber(), 4u);
}

// Slots 10, 20 and 30 are filled in the order c, a, b, and the passes follow that order; the
// deactivated a still gets all three calls.
TEST_F(ParamBucket, PassesFollowRegistrationOrderActiveOrNot) {
    bucket.RegisterParam(&c, 30, "Par_Test_C");
    bucket.RegisterParam(&a, 10, "Par_Test_A");
    bucket.RegisterParam(&b, 20, "Par_Test_B");
    bucket.DeactivateParam(&a, 10);
    EXPECT_EQ(Passes(), "Bc Ba Bb Oc Oa Ob Dc Da Db");
}

// The pass list keeps one entry per registration, so b, registered twice, is decoded twice, and a
// stays listed after losing slot 1.
TEST_F(ParamBucket, RegisteringTwiceKeepsBothInThePasses) {
    bucket.RegisterParam(&a, 1, "Par_Test_A");
    bucket.RegisterParam(&b, 1, "Par_Test_B");  // replaces the slot, a stays listed
    bucket.RegisterParam(&b, 2, "Par_Test_B2");
    EXPECT_EQ(Info(bucket, 1).param, &b);
    EXPECT_EQ(Info(bucket, 1).name, "Par_Test_B");
    log.clear();
    bucket.DecodeAll();
    EXPECT_EQ(log, (std::vector<std::string>{"Da", "Db", "Db"}));
    bucket.UnregisterParam(&b, 2);  // every listing of the object goes
    log.clear();
    bucket.DecodeAll();
    EXPECT_EQ(log, (std::vector<std::string>{"Da"}));
}

// OnAllDecoded fires once per DecodeAll, whatever the number of objects, and the other two passes
// never fire it.
TEST_F(ParamBucket, OnAllDecodedFiresOncePerPass) {
    EventCounter decoded;
    decoded.Watch(bucket.OnAllDecoded);
    bucket.DecodeAll();
    EXPECT_EQ(decoded.count, 1) << "an empty registry too";
    bucket.RegisterParam(&a, 1, "Par_Test_A");
    bucket.RegisterParam(&b, 2, "Par_Test_B");
    bucket.DecodeAll();
    bucket.DecodeAll();
    EXPECT_EQ(decoded.count, 3);
    bucket.BeginCycleAll();
    bucket.SetOwnerAll(nullptr);
    EXPECT_EQ(decoded.count, 3);
}

// Three objects at 5, 1200 and 40 give a highest number of 1200; GetAllSlots returns one pointer
// per slot, with null where a slot is free.
TEST_F(ParamBucket, HighestNumberIsNotACount) {
    bucket.RegisterParam(&a, 5, "a");
    bucket.RegisterParam(&b, 1200, "b");
    bucket.RegisterParam(&c, 40, "c");
    EXPECT_EQ(bucket.GetHighestNumber(), 1200u);
    const auto slots = bucket.GetAllSlots();
    ASSERT_EQ(slots.size(), 10000u);
    EXPECT_EQ(slots[1200], &b);
    EXPECT_EQ(slots[41], nullptr);
}

// A size of 0 still gives one slot, number 0, so number 1 throws.
TEST(ParamBucketSize, ZeroMeansOneSlot) {
    TVirtZorvParamBucket bucket(0);
    std::vector<std::string> log;
    LoggingParam a("a", log);
    bucket.RegisterParam(&a, 0, "Par_Test_A");
    EXPECT_TRUE(bucket.GetParam(0, nullptr));
    EXPECT_THROW(bucket.RegisterParam(&a, 1, "Par_Test_A"), std::out_of_range);
    EXPECT_EQ(bucket.GetAllSlots().size(), 1u);
}

// GetParamAs succeeds only when the object is of the asked kind; on a mismatch it returns false
// and sets the pointer to nullptr, yet still marks the slot used. The scalar passes as a parameter
// handler, the command does not, and deactivation makes the lookup fail.
TEST(ParamBucketLookup, AskedKindDecidesAndTheNumberIsMarkedUsedAnyway) {
    TVirtZorvParamBucket bucket(100);
    RecordingPacket packet;
    TVZCmd_templateSimple command(&packet);
    TVZPar_template1ByteParam scalar(nullptr, 0, 100, 1);
    bucket.RegisterParam(&command, 12, "Par_Test_Command");
    bucket.RegisterParam(&scalar, 13, "Par_Test_Scalar");

    TAVirtualZorvScalarParam* asScalar = &scalar;
    EXPECT_FALSE(bucket.GetParamAs(12, &asScalar));
    EXPECT_EQ(asScalar, nullptr);
    EXPECT_TRUE(Info(bucket, 12).used);

    TAVirtualZorvCommandHandler* asCommand = nullptr;
    EXPECT_TRUE(bucket.GetParamAs(12, &asCommand));
    EXPECT_EQ(asCommand, &command);
    EXPECT_TRUE(bucket.GetParamAs(13, &asScalar));
    EXPECT_EQ(asScalar, &scalar);
    TAVirtualZorvParamHandler* handler = nullptr;
    EXPECT_FALSE(bucket.GetParamAs(12, &handler)) << "a command is no parameter handler";
    EXPECT_TRUE(bucket.GetParamAs(13, &handler));
    bucket.DeactivateParam(&scalar, 13);
    EXPECT_FALSE(bucket.GetParamAs(13, &handler));
    EXPECT_EQ(handler, nullptr);
}

}  // namespace
