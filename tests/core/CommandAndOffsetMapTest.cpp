/*
 * Drives a simple command and the multi-point offset map against a RecordingPacket whose answer
 * each case scripts, then checks the events, sends and byte images that follow. A command reports
 * OnExecuted or OnFailed only when its packet ends, unless the packet answers at once inside
 * Execute. The map's image is one offset byte followed by one byte per point: X is the offset plus
 * the point index, and each Y is its byte times the Y step. Edits go out through the packet at
 * once.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/SerializacjaDanych.h"
#include "core/VZCmd_templateSimple.h"
#include "core/VZPar_template1ByteParam.h"
#include "core/VZPar_templateMultiPointOffsetMapa.h"
#include "support/EventCounter.h"
#include "support/Hex.h"
#include "support/RecordingPacket.h"

using testsupport::EventCounter;
using testsupport::Hex;
using testsupport::RecordingPacket;

namespace {

// A command's run, scripted: 'x' executes, '+' the packet succeeds, '-' it fails.
struct CommandCase {
    const char* name;
    RecordingPacket::Answer answer;
    // Characters other than 'x', '+' and '-' are ignored.
    const char* script;
    int executed;
    int failed;
    bool executing;
    int sends;
};

class Command : public testing::TestWithParam<CommandCase> {};

TEST_P(Command, ReportsHowItsPacketEnded) {
    const CommandCase& c = GetParam();
    RecordingPacket packet;
    packet.answer = c.answer;
    TVZCmd_templateSimple command(&packet);
    EventCounter executed;
    EventCounter failed;
    executed.Watch(command.OnExecuted);
    failed.Watch(command.OnFailed);
    // The script runs in order, so "x-x+" is an execute, a failure, then a second execute that
    // succeeds.
    for (const char* op = c.script; *op; ++op) {
        if (*op == 'x') command.Execute();
        if (*op == '+') packet.Succeed();
        if (*op == '-') packet.Fail();
    }
    EXPECT_EQ(executed.count, c.executed);
    EXPECT_EQ(failed.count, c.failed);
    EXPECT_EQ(command.IsExecuting(), c.executing);
    EXPECT_EQ(packet.sends, c.sends);
}

using A = RecordingPacket::Answer;
// A second Execute while one is pending sends again, yet the single success after it fires
// OnExecuted once. FailAtOnce and SucceedAtOnce end the command before Execute returns.
INSTANTIATE_TEST_SUITE_P(
    Cases, Command,
    testing::Values(CommandCase{"ExecutingUntilThePacketEnds", A::Later, "x", 0, 0, true, 1},
                    CommandCase{"Success", A::Later, "x+", 1, 0, false, 1},
                    CommandCase{"OneFailureEndsIt", A::Later, "x-", 0, 1, false, 1},
                    CommandCase{"RefusedAtOnceFailsInsideExecute", A::FailAtOnce, "x", 0, 1, false, 1},
                    CommandCase{"OfflineQueueSucceedsInsideExecute", A::SucceedAtOnce, "x", 1, 0, false, 1},
                    CommandCase{"ExecuteWhileExecutingSendsAgain", A::Later, "xx+", 1, 0, false, 2},
                    CommandCase{"ExecuteAgainAfterAFailure", A::Later, "x-x+", 1, 1, false, 2}),
    [](const testing::TestParamInfo<CommandCase>& param_info) { return param_info.param.name; });

TEST(CommandSetup, NeedsAPacketAndWritesNoPayload) {
    EXPECT_THROW(TVZCmd_templateSimple command(nullptr), std::invalid_argument);
    RecordingPacket packet;
    TVZCmd_templateSimple command(&packet);
    TSerializacjaDanych stream;
    command.Serialize(&stream);
    EXPECT_EQ(stream.GetSize(), 0);
    // An int follows the empty payload, so a Deserialize that reads nothing leaves the position at
    // 0.
    stream.WriteInt(7);
    stream.SetPosition(0);
    command.Deserialize(&stream);
    EXPECT_EQ(stream.GetPosition(), 0);
    // The static_cast reaches the command's internal-param base; the dynamic_cast to a param
    // handler must yield null.
    TAVirtualZorvParamHandler* handler = dynamic_cast<TAVirtualZorvParamHandler*>(
        static_cast<TVirtualZorvInternalParam*>(&command));
    EXPECT_EQ(handler, nullptr);
}

class OffsetMap : public testing::Test {
protected:
    OffsetMap() {
        changed.Watch(map.OnChanged);
        sent.Watch(map.OnSent);
    }
    void Receive(const std::string& hex) {
        const auto bytes = Hex(hex);
        for (size_t i = 0; i < bytes.size(); ++i) map.SetByte(static_cast<int>(i), bytes[i]);
        // BeginCycle before Decode clears the changed flag, so IsChanged afterwards reflects only
        // this image.
        map.BeginCycle();
        map.Decode();
    }
    std::vector<double> Xs() {
        std::vector<double> xs;
        for (unsigned i = 0; i < 5; ++i) xs.push_back(map.GetX(i));
        return xs;
    }
    std::string Image() {
        std::vector<unsigned char> bytes;
        for (int i = 0; i < map.GetByteCount(); ++i) bytes.push_back(map.GetByte(i));
        return testsupport::ToHex(bytes);
    }

    RecordingPacket packet;
    // Five points, X step 1.0, Y step 0.1: a six-byte image.
    TVZPar_templateMultiPointOffsetMapa map{&packet, 5, 1.0, 0.1};
    EventCounter changed;
    EventCounter sent;
};

TEST_F(OffsetMap, DecodesTheAxisFromTheOffsetByte) {
    // Offset 0A gives X 10..14; Y(4) is FF * 0.1 = 25.5.
    Receive("0A 01 02 03 04 FF");
    EXPECT_EQ(Xs(), (std::vector<double>{10, 11, 12, 13, 14}));
    EXPECT_DOUBLE_EQ(map.GetY(0), 0.1);
    EXPECT_DOUBLE_EQ(map.GetY(4), 25.5);
    EXPECT_TRUE(map.IsChanged());
    EXPECT_EQ(changed.count, 1);
}

TEST_F(OffsetMap, OffsetAbove250MeansNoMapAndChangesNothing) {
    struct Row {
        const char* image;
        bool valid;
    };
    // Offset 250 (FA) still holds a map. FB and FF are rejected, leaving X, Y and the changed flag
    // as the previous image set them.
    const Row rows[] = {{"FA 05 05 05 05 05", true}, {"FB 09 09 09 09 09", false}, {"FF 07 07 07 07 07", false}};
    for (const Row& row : rows) {
        Receive("0A 01 02 03 04 05");
        const int before = changed.count;
        Receive(row.image);
        EXPECT_EQ(map.IsChanged(), row.valid) << row.image;
        EXPECT_EQ(changed.count - before, row.valid ? 1 : 0) << row.image;
        EXPECT_EQ(map.GetX(0), row.valid ? 250 : 10) << row.image;
        EXPECT_DOUBLE_EQ(map.GetY(0), row.valid ? 0.5 : 0.1) << row.image;
    }
}

TEST_F(OffsetMap, SetXMovesTheWholeAxis) {
    Receive("0A 01 02 03 04 05");
    // Point 2 at 20 means offset 20 - 2 = 18 (12); only the offset byte changes.
    map.SetX(2, 20);
    EXPECT_EQ(Image(), "12 01 02 03 04 05");
    EXPECT_EQ(packet.sends, 1);
    EXPECT_TRUE(map.IsEditLocked());
    EXPECT_FALSE(map.IsSent()) << "the map's own sent flag is not touched";
    EXPECT_EQ(sent.count, 0);
    map.BeginCycle();
    map.Decode();
    EXPECT_EQ(Xs(), (std::vector<double>{18, 19, 20, 21, 22}));
}

TEST_F(OffsetMap, SetYWritesItsPointAndAFailureRestores) {
    Receive("0A 01 02 03 04 05");
    // 2.35 / 0.1 gives code 24 (18); 0.04 / 0.1 gives 0.
    map.SetY(1, 2.35);
    EXPECT_EQ(Image(), "0A 01 18 03 04 05");
    map.SetY(4, 0.04);
    EXPECT_EQ(Image(), "0A 01 18 03 04 00");
    // One packet failure restores the bytes of both pending edits and releases the edit lock.
    packet.Fail();
    EXPECT_EQ(Image(), "0A 01 02 03 04 05");
    EXPECT_THROW(map.SetY(5, 1), std::out_of_range);
    EXPECT_THROW(map.SetX(5, 1), std::out_of_range);
    EXPECT_FALSE(map.IsEditLocked());
}

TEST_F(OffsetMap, EncodeAfterDecodeWritesTheSameBytes) {
    Receive("0A 01 02 03 04 FA");
    for (int i = 0; i < map.GetByteCount(); ++i) map.SetByte(i, 0);  // not decoded: X and Y keep the map
    map.Encode();
    // FA in the last byte is Y 25.0, written back as 250.
    EXPECT_EQ(Image(), "0A 01 02 03 04 FA");
    EXPECT_FALSE(map.IsEncodeNeeded());
}

TEST(TwoDParam, CopyValuesFromGoesPointByPointThroughTheMapsSetters) {
    RecordingPacket packet;
    TVZPar_templateMultiPointOffsetMapa target(&packet, 5, 1.0, 0.1);
    TVZPar_templateMultiPointOffsetMapa source(nullptr, 5, 1.0, 0.1);
    TVZPar_templateMultiPointOffsetMapa shorter(nullptr, 4, 1.0, 0.1);
    TVZPar_template1ByteParam scalar(nullptr, 0, 1, 1);
    const auto bytes = Hex("14 0A 0B 0C 0D 0E");
    for (size_t i = 0; i < bytes.size(); ++i) source.SetByte(static_cast<int>(i), bytes[i]);
    source.Decode();

    // Maps with another point count, and scalar params, are refused before anything is sent.
    EXPECT_FALSE(target.CopyValuesFrom(&shorter));
    EXPECT_FALSE(target.CopyValuesFrom(&scalar));
    EXPECT_EQ(packet.sends, 0);
    EXPECT_TRUE(target.CopyValuesFrom(&source));
    // Each point is copied through SetX and SetY, and each of those sends; offset 14 gives X(4) =
    // 20 + 4 = 24, and byte 0E gives Y(4) = 1.4.
    EXPECT_EQ(packet.sends, 10) << "five SetX and five SetY";
    for (int i = 0; i < 6; ++i) EXPECT_EQ(target.GetByte(i), bytes[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(target.GetX(4), 24);
    EXPECT_DOUBLE_EQ(target.GetY(4), 1.4);
}

TEST(TwoDParam, CycleFlagsAsForScalars) {
    TVZPar_templateMultiPointOffsetMapa map(nullptr, 1, 1.0, 1.0);
    // A new map starts changed and not sent; BeginCycle clears the changed flag and SetOwner sets
    // it again.
    EXPECT_TRUE(map.IsChanged());
    EXPECT_FALSE(map.IsSent());
    map.BeginCycle();
    EXPECT_FALSE(map.IsChanged());
    map.SetOwner(nullptr);
    EXPECT_TRUE(map.IsChanged());
    EXPECT_THROW(TVZPar_templateMultiPointOffsetMapa(nullptr, -1, 1.0, 1.0), std::invalid_argument);
}

}  // namespace
