// The registry's passes leave out an object whose cycle would change nothing, until it
// wakes. Each row wakes an idle registered parameter one way and follows it for a few cycles
// next to a twin outside any registry that gets BeginCycle and Decode on every cycle: both
// must show the same flags, values and events on every cycle.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/SerializacjaDanych.h"
#include "core/VZPar_template1ByteParam.h"
#include "core/VirtZorvParamBucket.h"
#include "support/EventCounter.h"
#include "support/RecordingPacket.h"

using testsupport::EventCounter;
using testsupport::RecordingPacket;

namespace {

// One parameter with its packet and its event counts.
struct Watched {
    RecordingPacket packet;
    TVZPar_template1ByteParam param{&packet, 0, 250, 1};
    EventCounter changed;
    EventCounter sent;

    Watched() {
        changed.Watch(param.OnChanged);
        sent.Watch(param.OnSent);
    }

    std::string State() {
        return "changed=" + std::to_string(param.IsChanged()) + " sent=" + std::to_string(param.IsSent()) +
               " value=" + std::to_string(param.GetValue()) + " OnChanged=" + std::to_string(changed.count) +
               " OnSent=" + std::to_string(sent.count);
    }
};

struct Wake {
    const char* name;
    std::function<void(Watched&)> action;
};

std::vector<unsigned char> RecordOfByte(TVZPar_template1ByteParam& like, unsigned char byte) {
    TSerializacjaDanych out;
    like.Serialize(&out);
    std::vector<unsigned char> record(static_cast<size_t>(out.GetSize()));
    out.SetPosition(0);
    out.ReadBuffer(record.data(), static_cast<int>(record.size()));
    record.back() = byte;
    return record;
}

// clang-format off
const std::vector<Wake> kWakes = {
    {"controller byte changes",  [](Watched& w) { w.param.SetByte(0, 42); }},
    {"controller byte the same", [](Watched& w) { w.param.SetByte(0, w.param.GetByte(0)); }},
    {"local value sent",         [](Watched& w) { w.param.SetValue(17); }},
    {"local value, send skipped",[](Watched& w) { w.param.SkipNextSend(); w.param.SetValue(18); }},
    {"sent edit fails",          [](Watched& w) { w.param.SetValue(19); w.packet.Fail(); }},
    {"forced refresh",           [](Watched& w) { w.param.ForceRefresh(); }},
    {"new owner",                [](Watched& w) { w.param.SetOwner(nullptr); }},
    {"new step",                 [](Watched& w) { w.param.SetStep(2); }},
    {"settings record loaded",   [](Watched& w) {
        const std::vector<unsigned char> record = RecordOfByte(w.param, 77);
        TSerializacjaDanych in;
        in.WriteBuffer(record.data(), static_cast<int>(record.size()));
        in.SetPosition(0);
        w.param.Deserialize(&in);
    }},
};
// clang-format on

// Sets the other parameter when it is called: a rule of the controller logic on OnChanged.
struct Rule {
    TVZPar_template1ByteParam* target = nullptr;
    void Fire() { target->SetValue(5); }
};

}  // namespace

TEST(ParamBucketCycle, AWokenParameterCyclesAsIfEveryPassVisitedIt) {
    for (const Wake& wake : kWakes) {
        SCOPED_TRACE(wake.name);
        TVirtZorvParamBucket bucket(10);
        Watched registered;
        Watched twin;
        bucket.RegisterParam(&registered.param, 1, "Par_Test");
        auto cycle = [&] {
            bucket.BeginCycleAll();
            bucket.DecodeAll();
            twin.param.BeginCycle();
            twin.param.Decode();
        };
        for (int i = 0; i < 3; ++i) cycle();
        ASSERT_TRUE(registered.param.CzyCyklPusty()) << "the row starts from an idle parameter";
        ASSERT_EQ(registered.State(), twin.State());
        wake.action(registered);
        wake.action(twin);
        for (int i = 0; i < 3; ++i) {
            cycle();
            EXPECT_EQ(registered.State(), twin.State()) << "cycle " << i;
        }
    }
}

// An object woken by another's Decode is decoded in the same pass when it comes later in
// registration order, in the next pass when it came earlier.
TEST(ParamBucketCycle, AnObjectWokenDuringThePassKeepsItsPlaceInTheOrder) {
    struct Row {
        const char* name;
        bool wakerFirst;
    };
    for (const Row& row : {Row{"waker registered first", true}, Row{"waker registered second", false}}) {
        SCOPED_TRACE(row.name);
        TVirtZorvParamBucket bucket(10);
        Watched waker, woken, twinWaker, twinWoken;
        Rule rule{&woken.param};
        Rule twinRule{&twinWoken.param};
        waker.param.OnChanged.Add(&rule, &Rule::Fire);
        twinWaker.param.OnChanged.Add(&twinRule, &Rule::Fire);
        std::vector<TVZPar_template1ByteParam*> twins = {&twinWaker.param, &twinWoken.param};
        if (row.wakerFirst) {
            bucket.RegisterParam(&waker.param, 1, "Par_Waker");
            bucket.RegisterParam(&woken.param, 2, "Par_Woken");
        } else {
            bucket.RegisterParam(&woken.param, 2, "Par_Woken");
            bucket.RegisterParam(&waker.param, 1, "Par_Waker");
            std::swap(twins[0], twins[1]);
        }
        auto cycle = [&] {
            bucket.BeginCycleAll();
            bucket.DecodeAll();
            for (TVZPar_template1ByteParam* t : twins) t->BeginCycle();
            for (TVZPar_template1ByteParam* t : twins) t->Decode();
        };
        for (int i = 0; i < 3; ++i) cycle();
        ASSERT_TRUE(woken.param.CzyCyklPusty());
        waker.param.SetByte(0, 9);
        twinWaker.param.SetByte(0, 9);
        for (int i = 0; i < 4; ++i) {
            cycle();
            EXPECT_EQ(waker.State(), twinWaker.State()) << "cycle " << i;
            EXPECT_EQ(woken.State(), twinWoken.State()) << "cycle " << i;
        }
    }
}

// Taken out of the list, later registrations move up; a wake must still reach its own entry.
TEST(ParamBucketCycle, UnregisteringKeepsTheOthersWakeable) {
    TVirtZorvParamBucket bucket(10);
    Watched first, second, third;
    bucket.RegisterParam(&first.param, 1, "Par_1");
    bucket.RegisterParam(&second.param, 2, "Par_2");
    bucket.RegisterParam(&third.param, 3, "Par_3");
    for (int i = 0; i < 3; ++i) {
        bucket.BeginCycleAll();
        bucket.DecodeAll();
    }
    bucket.UnregisterParam(&first.param, 1);
    third.param.SetByte(0, 30);
    bucket.BeginCycleAll();
    bucket.DecodeAll();
    EXPECT_EQ(third.param.GetValue(), 30);
    EXPECT_TRUE(third.param.IsChanged());
    EXPECT_FALSE(second.param.IsChanged());
    first.param.SetByte(0, 10);  // no longer listed: its wake reaches nobody
    bucket.BeginCycleAll();
    bucket.DecodeAll();
    EXPECT_EQ(first.param.GetValue(), 0);
}
