// The registry's passes leave out an object whose cycle would change nothing, until it
// wakes. Each row wakes an idle registered parameter one way and follows it for a few cycles
// next to a twin outside any registry that gets BeginCycle and Decode on every cycle: both
// must show the same flags, values and events on every cycle.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/SerializacjaDanych.h"
#include "core/VZParConv_SekNaHHMMSS.h"
#include "core/VZPar_template2ByteParam.h"
#include "core/VZPar_template1ByteParam.h"
#include "core/VZPar_template3DMap.h"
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

// One pass of the registry, and the same steps on the twin, which no registry holds.
template <class Obiekt>
auto CyklZBliznieciem(TVirtZorvParamBucket& bucket, Obiekt& twin) {
    return [&bucket, &twin] {
        bucket.BeginCycleAll();
        bucket.DecodeAll();
        twin.BeginCycle();
        twin.Decode();
    };
}

// From the wake on, the registered object shows what its twin shows on every cycle.
template <class W, class Cykl>
void JakBlizniak(W& registered, W& twin, Cykl cycle) {
    for (int i = 0; i < 3; ++i) {
        cycle();
        EXPECT_EQ(registered.State(), twin.State()) << "cycle " << i;
    }
}

}  // namespace

TEST(ParamBucketCycle, AWokenParameterCyclesAsIfEveryPassVisitedIt) {
    for (const Wake& wake : kWakes) {
        SCOPED_TRACE(wake.name);
        TVirtZorvParamBucket bucket(10);
        Watched registered;
        Watched twin;
        bucket.RegisterParam(&registered.param, 1, "Par_Test");
        const auto cycle = CyklZBliznieciem(bucket, twin.param);
        for (int i = 0; i < 3; ++i) cycle();
        ASSERT_TRUE(registered.param.CzyCyklPusty()) << "the row starts from an idle parameter";
        ASSERT_EQ(registered.State(), twin.State());
        wake.action(registered);
        wake.action(twin);
        JakBlizniak(registered, twin, cycle);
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

namespace {

// A collected map (4-cell blocks over 19 x 12) with its OnChanged count.
struct WatchedMap {
    TVZPar_template3DMap map{4, 19, 12};
    EventCounter changed;

    WatchedMap() {
        map.SetValueStep(0.1);
        map.SetValueLimits(0, 25.5);
        changed.Watch(map.OnChanged);
    }

    std::string State() {
        std::string state = "changed=" + std::to_string(map.IsChanged()) + " sent=" + std::to_string(map.IsSent()) +
                             " live=" + std::to_string(map.IsLiveChanged()) + " fitted=" + std::to_string(map.IsFitted()) +
                             " start=" + std::to_string(map.GetBlockStart()) +
                             " OnChanged=" + std::to_string(changed.count) + " cells";
        for (int c = 0; c < map.GetCellCount(); ++c)
            state += " " + std::to_string(map.GetCellValue(c)) + (map.IsCellValid(c) ? "v" : "") + "/" +
                     std::to_string(map.GetFittedValue(c));
        return state;
    }
};

// One live frame's block: its start, four cells of the same raw value, each collected.
void LiveBlock(TVZPar_template3DMap& map, unsigned char block, unsigned char raw) {
    map.SetStatusFlagA(1, 1);
    map.SetStatusFlagB(1, 1);
    map.SetBlockStart(block);
    for (int j = 0; j < 4; ++j) {
        map.SetBlockByte(j, static_cast<unsigned char>(raw + j));
        map.SetBlockCellFlag(j, 1, 1);
    }
}

struct MapWake {
    const char* name;
    std::function<void(TVZPar_template3DMap&)> action;
};

// clang-format off
const std::vector<MapWake> kMapWakes = {
    {"a live block with new cells",        [](TVZPar_template3DMap& m) { LiveBlock(m, 3, 40); }},
    {"a live block holding the same cells",[](TVZPar_template3DMap& m) { LiveBlock(m, 1, 30); }},
    {"only a block start",                 [](TVZPar_template3DMap& m) { m.SetBlockStart(7); }},
    {"only a block byte",                  [](TVZPar_template3DMap& m) { m.SetBlockByte(2, 99); }},
    {"the passes start over: completion",  [](TVZPar_template3DMap& m) { LiveBlock(m, 0, 50); }},
    {"the controller's answer",            [](TVZPar_template3DMap& m) { m.SetByte(29 + 7, 60); }},
    {"a new owner",                        [](TVZPar_template3DMap& m) { m.SetOwner(nullptr); }},
    {"cleared, then a live block",         [](TVZPar_template3DMap& m) { m.ClearCells(); LiveBlock(m, 2, 20); }},
};
// clang-format on

}  // namespace

// A collected map stays out of the passes while no live block comes; a block's feeders wake
// it, and it then cycles as a twin visited on every pass does.
TEST(ParamBucketCycle, AWokenMapCyclesAsIfEveryPassVisitedIt) {
    for (const MapWake& wake : kMapWakes) {
        SCOPED_TRACE(wake.name);
        TVirtZorvParamBucket bucket(10);
        WatchedMap registered;
        WatchedMap twin;
        bucket.RegisterParam(&registered.map, 1, "Par_Mapa");
        const auto cycle = CyklZBliznieciem(bucket, twin.map);
        // Two passes over the map's first blocks, so that completion runs.
        for (int pass = 0; pass < 3; ++pass)
            for (unsigned char block = 0; block < 2; ++block) {
                LiveBlock(registered.map, block, static_cast<unsigned char>(30 + block));
                LiveBlock(twin.map, block, static_cast<unsigned char>(30 + block));
                cycle();
            }
        for (int i = 0; i < 3; ++i) cycle();
        ASSERT_TRUE(registered.map.CzyCyklPusty()) << "the row starts from an idle map";
        ASSERT_EQ(registered.State(), twin.State());
        wake.action(registered.map);
        wake.action(twin.map);
        JakBlizniak(registered, twin, cycle);
        EXPECT_TRUE(registered.map.CzyCyklPusty()) << "idle again";
    }
}

namespace {

// A working-time converter over its own counter (no registry holds the counter).
struct WatchedConverter {
    RecordingPacket packet;
    TVZPar_template4ByteParam counter{&packet, 0, 4294967295.0, 1};
    TVZParConv_SekNaHHMMSS converter{&counter, 0};
    EventCounter changed;
    EventCounter counterChanged;
    EventCounter sent;

    WatchedConverter() {
        changed.Watch(converter.OnChanged);
        counterChanged.Watch(counter.OnChanged);
        sent.Watch(counter.OnSent);
    }

    std::string State() {
        std::string state = "changed=" + std::to_string(converter.IsChanged()) +
                            " sent=" + std::to_string(converter.IsSent()) +
                            " counter changed=" + std::to_string(counter.IsChanged()) +
                            " counter sent=" + std::to_string(counter.IsSent()) +
                            " OnChanged=" + std::to_string(changed.count) + "/" + std::to_string(counterChanged.count) +
                            " OnSent=" + std::to_string(sent.count) + " values";
        for (int i = 0; i < converter.GetValueCount(); ++i)
            state += " " + std::to_string(converter.GetValueAt(static_cast<unsigned>(i)));
        return state;
    }
};

struct ConverterWake {
    const char* name;
    std::function<void(WatchedConverter&)> action;
};

// clang-format off
const std::vector<ConverterWake> kConverterWakes = {
    {"the controller's counter moves",   [](WatchedConverter& w) { w.counter.SetByte(0, 0x10); w.counter.SetByte(1, 0x0E); }},
    {"the counter's byte the same",      [](WatchedConverter& w) { w.counter.SetByte(0, w.counter.GetByte(0)); }},
    {"hours set by the user",            [](WatchedConverter& w) { w.converter.SetValueAt(3, 2); }},
    {"the total set and the send fails", [](WatchedConverter& w) { w.converter.SetValue(100); w.packet.Fail(); }},
    {"sent again",                       [](WatchedConverter& w) { w.converter.Send(); }},
    {"a new owner",                      [](WatchedConverter& w) { w.converter.SetOwner(nullptr); }},
    {"the counter decoded outside a pass",[](WatchedConverter& w) { w.counter.SetByte(2, 1); w.counter.Decode(); }},
};
// clang-format on

}  // namespace

// A working-time converter is left out of the passes while neither it nor its counter has
// anything to do; whatever gives the counter work wakes the converter, which then cycles as a
// twin visited on every pass does.
TEST(ParamBucketCycle, AConverterWokenThroughItsCounterCyclesAsIfEveryPassVisitedIt) {
    for (const ConverterWake& wake : kConverterWakes) {
        SCOPED_TRACE(wake.name);
        TVirtZorvParamBucket bucket(10);
        WatchedConverter registered;
        WatchedConverter twin;
        bucket.RegisterParam(&registered.converter, 1, "Par_Czas");
        const auto cycle = CyklZBliznieciem(bucket, twin.converter);
        for (int i = 0; i < 3; ++i) cycle();
        ASSERT_TRUE(registered.converter.CzyCyklPusty()) << "the row starts from an idle converter";
        ASSERT_EQ(registered.State(), twin.State());
        wake.action(registered);
        wake.action(twin);
        JakBlizniak(registered, twin, cycle);
        EXPECT_TRUE(registered.converter.CzyCyklPusty()) << "idle again";
    }
}

// A counter followed by one converter already cannot wake a second: that one stays in every
// pass.
TEST(ParamBucketCycle, ASecondConverterOverTheSameCounterIsNeverLeftOut) {
    TVZPar_template4ByteParam counter(nullptr, 0, 4294967295.0, 1);
    TVZParConv_SekNaHHMMSS first(&counter, 0);
    TVZParConv_SekNaHHMMSS second(&counter, 0);
    TVirtZorvParamBucket bucket(10);
    bucket.RegisterParam(&first, 1, "Par_1");
    bucket.RegisterParam(&second, 2, "Par_2");
    for (int i = 0; i < 3; ++i) {
        bucket.BeginCycleAll();
        bucket.DecodeAll();
    }
    EXPECT_TRUE(first.CzyCyklPusty());
    EXPECT_FALSE(second.CzyCyklPusty());
}
