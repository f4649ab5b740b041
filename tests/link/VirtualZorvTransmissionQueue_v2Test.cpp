#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LinkTestKit.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"

using namespace linktest;

namespace {

using Packet = TVZTransmissionCombinedPacket_v2;

// The queue's filter, asked directly: CanSend is the last word before a packet goes out.
class Filter : public testing::Test {
protected:
    Filter() {
        queue.OnConfirmationRequired.Add(this, &Filter::Asked);
        Describe(liveData, "F0 01 01", 68);
        Describe(write, "F0 1E", 0);
    }
    void Asked() {
        ++asked;
        if (confirmOnAsk) queue.Confirm();
    }

    FakeOwner owner;
    TVirtualZorvTransmissionQueue_v2 queue{&owner};
    Packet liveData{&queue, 10, false};
    Packet write{&queue, 10, true};
    int asked = 0;
    bool confirmOnAsk = false;
};

TEST_F(Filter, LiveDataAreHeldBackDuringAFirmwareUpload) {
    owner.firmwareUpload = true;
    EXPECT_FALSE(queue.CanSend(&liveData, 10));
    Packet other(&queue, 10, false);
    Describe(other, "F0 1E", 0);
    EXPECT_TRUE(queue.CanSend(&other, 10));
    owner.firmwareUpload = false;
    EXPECT_TRUE(queue.CanSend(&liveData, 10));
    EXPECT_EQ(asked, 0);
}

TEST_F(Filter, WritesThatNeedConfirmationAskWhenAParameterIsActiveOrThereIsNone) {
    struct Case {
        const char* name;
        std::vector<bool> activeParameters;  // empty: a command without parameters
        bool asks;
    };
    const std::vector<Case> cases = {
        {"no parameters", {}, true},
        {"one active", {false, true}, true},
        {"none active", {false, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<ImageParam>> params;
        Packet packet(&queue, 10, true);
        packet.AddByte(0xF0);
        packet.AddByte(0x1E);
        for (bool active : c.activeParameters) {
            params.push_back(std::make_unique<ImageParam>("00"));
            params.back()->SetActive(active);
            packet.AssignByte(params.back().get(), 0);
        }
        packet.AddEndMarker();
        asked = 0;
        EXPECT_EQ(queue.CanSend(&packet, 10), !c.asks) << "nobody confirms";
        EXPECT_EQ(asked, c.asks ? 1 : 0);
    }
}

TEST_F(Filter, ConfirmationOnceGivenHoldsButIsStillAskedFor) {
    confirmOnAsk = true;
    EXPECT_TRUE(queue.CanSend(&write, 10));
    confirmOnAsk = false;
    EXPECT_TRUE(queue.CanSend(&write, 10));
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(queue.CanSend(&liveData, 10)) << "no confirmation needed";
    EXPECT_EQ(asked, 2);
}

TEST_F(Filter, AGrantedConfirmationLetsThePacketPassOnce) {
    write.SetConfirmationGranted(true);
    EXPECT_TRUE(queue.CanSend(&write, 10));
    EXPECT_FALSE(write.IsConfirmationGranted());
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(queue.CanSend(&write, 10));
    EXPECT_EQ(asked, 1);
}

TEST_F(Filter, AskNextAsksOnceForAPacketOfAnyKind) {
    std::vector<std::string> log;
    LogPacket plain("plain", log);
    queue.AskForConfirmation();
    EXPECT_FALSE(queue.CanSend(&plain, 10));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(queue.CanSend(&plain, 10));
    EXPECT_TRUE(queue.CanSend(&liveData, 10));
    EXPECT_EQ(asked, 1);
}

// On a line: a refused write fails without being written; handlers of the question may run
// the queue again without effect.
TEST(Gen2Queue, ARefusedWriteFailsUnsentAndTheQuestionCannotReenterTheQueue) {
    FakeOwner owner;
    Line<TVirtualZorvTransmissionQueue_v2> line(100000, &owner);
    Packet write(&line.queue, 10, true);
    Describe(write, "F0 1E", 0);
    struct Reentrant {
        TVirtualZorvTransmissionQueue* queue;
        int asked = 0;
        void Asked() {
            ++asked;
            queue->Process();
        }
    } handler{&line.queue};
    line.queue.OnConfirmationRequired.Add(&handler, &Reentrant::Asked);
    Watch failure;
    failure.On(write.OnFailure);
    write.Send();
    line.Run();
    EXPECT_EQ(handler.asked, 1);
    EXPECT_EQ(failure.count, 1);
    EXPECT_TRUE(line.port.Written().empty());
}

}  // namespace
