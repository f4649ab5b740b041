#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LinkTestKit.h"
#include "link/VirtualZorvTransmissionQueue.h"

using namespace linktest;

namespace {

using Log = std::vector<std::string>;

// Starts an exchange that writes nothing and waits for the byte AA: the socket stays busy
// until the test delivers it (or 500 ms pass).
void WaitForAA(TVirtualZorvCommPortSocket* socket) {
    socket->SetRequest({});
    socket->SetAnswerHeader(Hex("AA"));
    socket->SetAnswerLength(1);
    socket->Send();
}

class Queue : public testing::Test {
protected:
    Queue() : line(100000) {}

    LogPacket& Make(const std::string& name) {
        packets.push_back(std::make_unique<LogPacket>(name, log));
        return *packets.back();
    }
    // The waiting list as "name:priority" entries.
    std::vector<std::string> Waiting() {
        std::vector<std::string> out;
        for (const auto& e : line.queue.GetWaiting())
            for (const auto& p : packets)
                if (p.get() == e.packet) out.push_back(Name(*p) + ":" + std::to_string(e.priority));
        return out;
    }
    std::string Name(LogPacket& p) {
        for (size_t i = 0; i < packets.size(); ++i)
            if (packets[i].get() == &p) return names[i];
        return "?";
    }
    LogPacket& Named(const std::string& name) {
        names.push_back(name);
        return Make(name);
    }
    void Deliver(const std::string& hex) {
        line.port.Queue(Hex(hex));
        line.clock.Advance(1);
    }

    Log log;
    Line<> line;
    std::vector<std::string> names;
    std::vector<std::unique_ptr<LogPacket>> packets;
};

TEST_F(Queue, HighestPriorityLeavesFirstAndEqualsInOrderOfArrival) {
    LogPacket& a = Named("A");
    LogPacket& b = Named("B");
    LogPacket& c = Named("C");
    LogPacket& d = Named("D");
    line.queue.Add(&a, 10);
    line.queue.Add(&b, 20);
    line.queue.Add(&c, 20);
    line.queue.Add(&d, 15);
    for (int i = 0; i < 4; ++i) line.queue.Process();
    EXPECT_EQ(log, (Log{"B:transmit", "B:answer", "B:success", "C:transmit", "C:answer", "C:success",
                        "D:transmit", "D:answer", "D:success", "A:transmit", "A:answer", "A:success"}));
    EXPECT_TRUE(line.queue.IsEmpty());
}

TEST_F(Queue, APacketThatIsAlreadyLastIsMergedWithItsEntry) {
    struct Add {
        const char* packet;
        unsigned priority;
    };
    struct Case {
        const char* name;
        std::vector<Add> adds;
        std::vector<std::string> waiting;
    };
    const std::vector<Case> cases = {
        {"raised", {{"A", 10}, {"A", 20}}, {"A:20"}},
        {"never lowered", {{"A", 10}, {"A", 5}}, {"A:10"}},
        {"another packet between", {{"A", 10}, {"B", 10}, {"A", 10}}, {"A:10", "B:10", "A:10"}},
        {"duplicates allowed", {{"dup", 10}, {"dup", 10}}, {"dup:10", "dup:10"}},
        {"confirmation granted", {{"granted", 10}, {"granted", 20}}, {"granted:10", "granted:20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Line<> fresh(0);
        std::vector<std::unique_ptr<LogPacket>> own;
        std::vector<std::string> ownNames;
        auto find = [&](const std::string& n) -> LogPacket& {
            for (size_t i = 0; i < own.size(); ++i)
                if (ownNames[i] == n) return *own[i];
            own.push_back(std::make_unique<LogPacket>(n, log));
            ownNames.push_back(n);
            own.back()->SetDuplicatesAllowed(n == "dup");
            own.back()->SetConfirmationGranted(n == "granted");
            return *own.back();
        };
        for (const Add& a : c.adds) EXPECT_FALSE(fresh.queue.Add(&find(a.packet), a.priority));
        std::vector<std::string> waiting;
        for (const auto& e : fresh.queue.GetWaiting())
            for (size_t i = 0; i < own.size(); ++i)
                if (own[i].get() == e.packet) waiting.push_back(ownNames[i] + ":" + std::to_string(e.priority));
        EXPECT_EQ(waiting, c.waiting);
    }
}

TEST_F(Queue, TheListHoldsAtMost250Entries) {
    LogPacket& a = Named("A");
    a.SetDuplicatesAllowed(true);
    for (int i = 0; i < 250; ++i) ASSERT_FALSE(line.queue.Add(&a, 10));
    EXPECT_TRUE(line.queue.Add(&a, 10)) << "the 251st is refused";
    EXPECT_TRUE(line.queue.Add(&Named("B"), 99));
    EXPECT_EQ(line.queue.GetWaitingCount(), 250u);
    EXPECT_EQ(a.failures + packets[1]->failures, 0) << "the queue leaves the refusal's event to the packet";
    line.queue.Process();
    EXPECT_FALSE(line.queue.Add(&Named("C"), 10)) << "room again once one has left";
}

TEST_F(Queue, OfflineReportsDoneWithoutSendingAndRejectFails) {
    LogPacket& a = Named("A");
    LogPacket& b = Named("B");
    line.queue.Add(&a, 10);

    line.queue.SetModeOffline();
    EXPECT_FALSE(line.queue.Add(&b, 10));
    EXPECT_EQ(b.successes, 1);
    EXPECT_EQ(Waiting(), (std::vector<std::string>{"A:10"})) << "nothing listed; what waited stays";
    line.queue.Process();
    EXPECT_EQ(log, (Log{"B:success", "A:success"})) << "a waiting packet is reported done, not sent";
    EXPECT_TRUE(line.port.Written().empty());

    log.clear();
    line.queue.SetModeNormal();
    line.queue.Add(&a, 10);
    line.queue.SetModeReject();
    EXPECT_TRUE(line.queue.Add(&b, 10));
    EXPECT_EQ(log, (Log{"B:failure"}));
    line.queue.Process();
    EXPECT_EQ(log, (Log{"B:failure", "A:failure"})) << "a packet that waited is not sent, so not done either";
    EXPECT_TRUE(line.queue.IsEmpty());
    EXPECT_TRUE(line.port.Written().empty());

    log.clear();
    line.queue.SetModeNormal();
    line.queue.Add(&a, 10);
    line.queue.Process();
    EXPECT_EQ(log, (Log{"A:transmit", "A:answer", "A:success"}));
}

TEST_F(Queue, OneExchangeIsCompletedPerPassAndABusySocketTakesNothing) {
    LogPacket& a = Named("A");
    LogPacket& b = Named("B");
    a.onTransmit = WaitForAA;
    line.queue.Add(&a, 10);
    line.queue.Add(&b, 10);
    line.queue.Process();
    EXPECT_EQ(log, (Log{"A:transmit"}));
    EXPECT_EQ(line.queue.GetPacketInProgress(), &a);
    line.queue.Process();
    EXPECT_EQ(log, (Log{"A:transmit"})) << "busy socket: nothing chosen";

    Deliver("AA");
    line.queue.Process();
    EXPECT_EQ(log, (Log{"A:transmit", "A:answer", "A:success"})) << "the pass ends after the answer";
    EXPECT_TRUE(line.queue.Contains(&b));
    line.queue.Process();
    EXPECT_EQ(log.back(), "B:success");
}

// The pass that completes an exchange chooses nothing more: a packet queued after it (by the
// answer's handlers or by a window before the next tick) is weighed against what already
// waited, and a higher priority goes first.
TEST_F(Queue, APacketQueuedAfterTheAnswersPassIsChosenInTheNextCall) {
    LogPacket& a = Named("A");
    LogPacket& b = Named("B");
    LogPacket& c = Named("C");
    a.onTransmit = WaitForAA;
    b.onTransmit = WaitForAA;
    c.onTransmit = WaitForAA;
    line.queue.Add(&a, 10);
    line.queue.Add(&b, 10);
    line.queue.Process();
    EXPECT_EQ(log, (Log{"A:transmit"}));

    Deliver("AA");
    line.queue.Process();
    EXPECT_EQ(log, (Log{"A:transmit", "A:answer", "A:success"})) << "the freed socket takes nothing in this call";
    EXPECT_EQ(line.queue.GetPacketInProgress(), &a);
    line.queue.Add(&c, 20);  // queued between the answer's pass and the next call
    line.queue.Process();
    EXPECT_EQ(log, (Log{"A:transmit", "A:answer", "A:success", "C:transmit"})) << "the higher priority goes next";
    EXPECT_EQ(Waiting(), (std::vector<std::string>{"B:10"}));

    line.clock.Advance(25);  // the line's quiet time after A's answer
    Deliver("AA");
    line.queue.Process();
    EXPECT_EQ(log.back(), "C:success");
    line.queue.Process();
    EXPECT_EQ(log.back(), "B:transmit");
}

TEST_F(Queue, EachFreeSocketGetsAPacketInOnePass) {
    std::unique_ptr<TVirtualZorvCommPortSocket> second = line.port.CreateSocket();
    line.queue.SetSockets({line.socket.get(), second.get()});
    LogPacket& a = Named("A");
    LogPacket& b = Named("B");
    a.onTransmit = WaitForAA;
    b.onTransmit = WaitForAA;
    line.queue.Add(&a, 10);
    line.queue.Add(&b, 10);
    line.queue.Process();
    EXPECT_EQ(log, (Log{"A:transmit", "B:transmit"}));
    EXPECT_EQ(line.queue.GetPacketInProgress(), nullptr) << "only told for a single socket";
    EXPECT_TRUE(line.queue.HasWork());
}

TEST_F(Queue, ASocketUsedOutsideTheQueueIsWaitedFor) {
    LogPacket& a = Named("A");
    WaitForAA(line.socket.get());
    line.queue.Add(&a, 10);
    line.queue.Process();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(line.queue.Contains(&a)) << "still waiting, not lost";
    Deliver("AA");
    line.queue.Process();
    EXPECT_EQ(log.front(), "A:transmit");
}

TEST_F(Queue, NoSocketCountsAsDoneAndARefusalFails) {
    class Refusing : public TVirtualZorvTransmissionQueue {
    public:
        bool CanSend(TVirtualZorvTransmissionPacket*, unsigned priority) override { return priority != 13; }
    } queue;
    queue.SetSocket(nullptr);
    LogPacket& a = Named("A");
    LogPacket& b = Named("B");
    queue.Add(&a, 13);
    queue.Add(&b, 10);
    queue.Process();
    queue.Process();
    EXPECT_EQ(log, (Log{"A:failure", "B:success"}));
    EXPECT_EQ(queue.GetPacketInProgress(), &b);
    EXPECT_FALSE(queue.HasWork());
}

// A chosen packet that no socket takes: done only where there never was a line (the offline
// model keeps its edits) or the queue stands offline; a line lost while the packet waited, or
// while the user was asked about it, fails it, as does a rejecting queue.
TEST_F(Queue, AChosenPacketWithoutASocketIsDoneOnlyWhereThereNeverWasALine) {
    enum class Loss { None, WhileWaiting, WhileAsked };
    enum class Mode { Normal, Reject, Offline };
    struct Case {
        const char* name;
        int sockets;  // 0: none ever (one null entry); 1; 2, the first occupied
        Loss loss;    // the sockets go (one null entry left), and the mode is set then
        Mode mode;
        bool done;
    };
    const std::vector<Case> cases = {
        {"never a line", 0, Loss::None, Mode::Normal, true},
        {"never a line, rejecting", 0, Loss::None, Mode::Reject, false},
        {"lost while it waits", 1, Loss::WhileWaiting, Mode::Normal, false},
        {"lost while it waits, offline", 1, Loss::WhileWaiting, Mode::Offline, true},
        {"lost while asked", 1, Loss::WhileAsked, Mode::Normal, false},
        {"its socket gone while asked", 2, Loss::WhileAsked, Mode::Normal, false},
        {"its socket gone while asked, rejecting", 2, Loss::WhileAsked, Mode::Reject, false},
        {"its socket gone while asked, offline", 2, Loss::WhileAsked, Mode::Offline, true},
    };
    class Asking : public TVirtualZorvTransmissionQueue {
    public:
        bool CanSend(TVirtualZorvTransmissionPacket*, unsigned) override {
            if (whileAsked) whileAsked();
            return true;
        }
        std::function<void()> whileAsked;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Line<> fresh(0);
        Asking queue;
        std::vector<TVirtualZorvCommPortSocket*> sockets;
        std::unique_ptr<TVirtualZorvCommPortSocket> second;
        for (int i = 0; i < c.sockets; ++i) {
            if (i > 0) second = fresh.port.CreateSocket();
            sockets.push_back(i == 0 ? fresh.socket.get() : second.get());
        }
        if (sockets.empty()) sockets.push_back(nullptr);
        queue.SetSockets(sockets);
        auto lose = [&] {
            if (c.loss != Loss::None) queue.SetSocket(nullptr);
            if (c.mode == Mode::Reject) queue.SetModeReject();
            if (c.mode == Mode::Offline) queue.SetModeOffline();
        };
        LogPacket occupying("O", log);
        occupying.onTransmit = WaitForAA;
        if (c.sockets == 2) {
            queue.Add(&occupying, 10);
            queue.Process();
            ASSERT_TRUE(fresh.socket->IsBusy());
        }
        LogPacket packet("P", log);
        queue.Add(&packet, 10);
        if (c.loss == Loss::WhileAsked)
            queue.whileAsked = [&] {
                queue.whileAsked = nullptr;
                lose();
            };
        else
            lose();
        queue.Process();
        EXPECT_EQ(packet.successes, c.done ? 1 : 0);
        EXPECT_EQ(packet.failures, c.done ? 0 : 1);
        EXPECT_EQ(fresh.port.Written().size(), 0u) << "nothing goes out";
    }
}

TEST_F(Queue, IsBusyWhenSomethingWaitsOrEverySocketIsOccupied) {
    struct Case {
        const char* name;
        int sockets;  // 0: none, -1: one null entry, n: n sockets
        int occupied;
        bool waiting;
        bool busy;
    };
    const std::vector<Case> cases = {
        {"no socket entries", 0, 0, false, true},
        {"a null entry", -1, 0, false, false},
        {"a null entry, a packet waits", -1, 0, true, true},
        {"one free socket", 1, 0, false, false},
        {"one occupied socket", 1, 1, false, true},
        {"one of two occupied", 2, 1, false, false},
        {"both occupied", 2, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Line<> fresh(0);
        std::vector<std::unique_ptr<TVirtualZorvCommPortSocket>> more;
        std::vector<TVirtualZorvCommPortSocket*> sockets;
        if (c.sockets < 0) sockets.push_back(nullptr);
        for (int i = 0; i < c.sockets; ++i) {
            if (i > 0) more.push_back(fresh.port.CreateSocket());
            sockets.push_back(i == 0 ? fresh.socket.get() : more.back().get());
        }
        fresh.queue.SetSockets(sockets);
        for (int i = 0; i < c.occupied; ++i) WaitForAA(sockets[static_cast<size_t>(i)]);
        LogPacket waiting("W", log);
        if (c.waiting) fresh.queue.Add(&waiting, 10);
        EXPECT_EQ(fresh.queue.IsBusy(), c.busy);
    }
}

TEST_F(Queue, PacketOutcomesAreForwardedOnceThePacketWasTransmitted) {
    Watch failure, success;
    failure.On(line.queue.OnPacketFailure);
    success.On(line.queue.OnPacketSuccess);
    LogPacket& a = Named("A");
    line.queue.SetModeOffline();
    line.queue.Add(&a, 10);
    EXPECT_EQ(success.count, 0) << "not yet linked";
    line.queue.SetModeNormal();
    line.queue.Add(&a, 10);
    line.queue.Process();
    EXPECT_EQ(success.count, 1);
    a.OnFailure();
    a.OnFailure();
    EXPECT_EQ(failure.count, 2);
}

TEST_F(Queue, CancelAllFailsWaitingPacketsCancelsTheOneInFlightAndStaysSilent) {
    Watch failure, success;
    failure.On(line.queue.OnPacketFailure);
    success.On(line.queue.OnPacketSuccess);
    LogPacket& a = Named("A");
    LogPacket& b = Named("B");
    LogPacket& c = Named("C");
    a.onTransmit = WaitForAA;
    line.queue.Add(&b, 10);  // B is transmitted once, so its events are linked to the queue's
    line.queue.Process();
    line.queue.Add(&a, 20);
    line.queue.Add(&b, 10);
    line.queue.Add(&c, 10);
    line.queue.Process();
    ASSERT_TRUE(line.socket->IsBusy());
    log.clear();
    success.count = 0;

    line.queue.CancelAll();
    EXPECT_EQ(log, (Log{"B:failure", "C:failure", "A:cancel", "A:failure"}));
    EXPECT_EQ(failure.count, 0);
    EXPECT_FALSE(line.socket->IsBusy()) << "released";
    EXPECT_FALSE(line.queue.HasWork());
    EXPECT_EQ(line.queue.GetPacketInProgress(), nullptr);

    b.OnFailure();
    EXPECT_EQ(failure.count, 1) << "the queue's events work again";
}

TEST_F(Queue, APacketSentAgainFromItsCancelledFailureStaysQueued) {
    struct Resender {
        TVirtualZorvTransmissionQueue* queue;
        LogPacket* packet;
        bool once = true;
        void Again() {
            if (once) queue->Add(packet, 10);
            once = false;
        }
    };
    LogPacket& a = Named("A");
    Resender resender{&line.queue, &a};
    a.OnFailure.Add(&resender, &Resender::Again);
    line.queue.Add(&a, 10);
    line.queue.CancelAll();
    EXPECT_EQ(a.failures, 1);
    EXPECT_TRUE(line.queue.Contains(&a)) << "a new request, not dropped without an outcome";
}

}  // namespace
