// A parameter edit travelling the whole link: SetValue → packet queued → request written →
// answer judged → the outcome ends the edit (success) or restores the image (failure).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LinkTestKit.h"
#include "core/VZPar_template1ByteParam.h"

using namespace linktest;

namespace {

constexpr const char* kWrite5 = "F0 1E 05 13";
constexpr const char* kAcknowledge = "F0 00 05 1E 13";

// One setting (0..100, step 1) written by its own packet: F0 1E <byte>, acknowledged by an
// answer without data. The controller reported 3 before the edit.
struct Rig {
    Rig() : line(100000) {
        packet.AddByte(0xF0);
        packet.AddByte(0x1E);
        packet.AssignByte(&param, 0);
        packet.AddEndMarker();
        param.SetByte(0, 3);
        param.Decode();
        lostLink.On(line.queue.OnPacketFailure);
    }

    Line<> line;
    TVZTransmissionCombinedPacket_v2 packet{&line.queue, 10, false};
    TVZPar_template1ByteParam param{&packet, 0, 100, 1};
    Watch lostLink;
};

class ParameterEdit : public testing::Test, protected Rig {};

TEST_F(ParameterEdit, SuccessEndsTheEditWithTheNewValue) {
    line.AnswerWith([](const std::string& r) { return r == kWrite5 ? std::string(kAcknowledge) : ""; });
    param.SetValue(5);
    EXPECT_TRUE(param.IsSendPending());
    EXPECT_TRUE(line.queue.Contains(&packet));
    param.SetByte(0, 9);  // controller data arriving meanwhile
    EXPECT_EQ(param.GetByte(0), 5) << "the image is locked during the edit";

    line.Run();
    EXPECT_EQ(line.Requests(), (std::vector<std::string>{kWrite5}));
    EXPECT_FALSE(param.IsSendPending());
    EXPECT_FALSE(param.IsBackupHeld());
    EXPECT_FALSE(param.IsEditLocked());
    param.Decode();
    EXPECT_EQ(param.GetValue(), 5.0);
    EXPECT_EQ(lostLink.count, 0);
}

TEST(ParameterEditFailure, RestoresTheImage) {
    struct Case {
        const char* name;
        std::function<void(Rig&)> controller;
        size_t writes;
        int lostLinks;  // the main queue's failure event, which the model takes for a lost link
    };
    const std::vector<Case> cases = {
        {"silent controller", [](Rig&) {}, 4, 1},
        {"wrong checksum every time",
         [](Rig& t) { t.line.AnswerWith([](const std::string&) { return std::string("F0 00 05 1E 14"); }); },
         4, 1},
        {"line gone", [](Rig& t) { t.line.port.Unplug(); }, 0, 1},
        {"rejecting queue", [](Rig& t) { t.line.queue.SetModeReject(); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig t;
        c.controller(t);
        t.param.SetValue(5);
        t.line.Run();
        EXPECT_EQ(t.line.Requests().size(), c.writes);
        EXPECT_FALSE(t.param.IsSendPending());
        EXPECT_FALSE(t.param.IsEditLocked());
        EXPECT_EQ(t.param.GetByte(0), 3);
        t.param.Decode();
        EXPECT_EQ(t.param.GetValue(), 3.0);
        EXPECT_EQ(t.lostLink.count, c.lostLinks);
        t.param.SetByte(0, 7);
        EXPECT_EQ(t.param.GetByte(0), 7) << "controller data reach the image again";
    }
}

}  // namespace
