/*
 * Tests TOrganised1WireTransmission, which sends a list of packets one after another: channel
 * open, two wake-ups, the caller's packets and waits, channel close, then OnFinished followed by
 * OnSucceeded or OnFailed. The fakes write each packet send and each end event into one shared
 * log, so one vector shows the whole order. The Runner fixture's Drive answers each waiting packet
 * at once from an outcomes table and otherwise advances a manual clock by 1 ms. The cases cover
 * prologue failure, StopOnAnyFailure, waits, refusals, restarts and destruction during a run. The
 * last test runs the model's adapter packets over a scripted line and checks the bytes written.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ObdTestKit.h"
#include "link/LinkTestKit.h"
#include "link/VirtualZorvTransmissionPacket.h"
#include "obd/Organised1WireTransmission.h"
#include "obd/PakietyAdapteraOBD.h"
#include "obd/ZorvAdapterOBDOwner.h"
#include "platform/Clock.h"

namespace {

// Refuse ends a packet through OnSuccess while WasSuccessful stays false, so the runner must ask
// WasSuccessful rather than trust the callback.
enum class Outcome { Succeed, Fail, Refuse };

// Stands in for an adapter packet: Send writes its name to the shared log and leaves the
// packet waiting until the test ends it, unless it is set to fail at once (a queue that
// refuses it).
class FakePacket : public TVirtualZorvTransmissionPacket {
public:
    FakePacket(std::string packetName, std::vector<std::string>& log) : name(std::move(packetName)), log_(log) {}

    // Send appends the name before anything else, so a packet refused at once still shows in the
    // log.
    void Send() override {
        log_.push_back(name);
        sentAt.push_back(platform::GetTickCount());
        ++sends;
        // Here the failure is reported from inside Send, before the runner's call to Send returns,
        // so the runner must cope with being called back during its own send.
        if (failAtOnce) {
            successful_ = false;
            OnFailure();
            return;
        }
        pending = true;
    }
    void Transmit(TVirtualZorvCommPortSocket*) override {}
    // Cancel counts as a failure and clears pending.
    void Cancel() override { End(Outcome::Fail); }
    void ProcessAnswer(TVirtualZorvCommPortSocket*) override {}
    bool WasSuccessful() override { return successful_; }

    // pending is cleared before the callback, because the callback may make the runner send the
    // same packet again, as it does with the second wake-up.
    void End(Outcome outcome) {
        pending = false;
        successful_ = outcome == Outcome::Succeed;
        if (outcome == Outcome::Fail)
            OnFailure();
        else
            OnSuccess();  // a refusal is an answer too
    }

    const std::string name;
    bool pending = false;
    bool failAtOnce = false;
    // sends counts every Send of this object and gives Drive its "name#n" keys. Nothing resets it
    // except the tests themselves.
    int sends = 0;
    // Tick of each Send, read from platform::GetTickCount, which the fixture's manual clock
    // drives.
    std::vector<uint32_t> sentAt;

private:
    std::vector<std::string>& log_;
    bool successful_ = false;
};

// Hands out the same three objects on every call, so both wake-ups are one FakePacket whose sends
// goes 1 then 2.
class FakeOwner : public TAZorvAdapterOBDOwner {
public:
    explicit FakeOwner(std::vector<std::string>& log)
        : open(std::make_shared<FakePacket>("open", log)),
          wake(std::make_shared<FakePacket>("wake", log)),
          close(std::make_shared<FakePacket>("close", log)) {}
    std::shared_ptr<TVirtualZorvTransmissionPacket> GetChannelOpenPacket() override { return open; }
    std::shared_ptr<TVirtualZorvTransmissionPacket> GetWakeUpPacket() override { return wake; }
    std::shared_ptr<TVirtualZorvTransmissionPacket> GetChannelClosePacket() override { return close; }

    std::shared_ptr<FakePacket> open, wake, close;
};

// Writes the runner's end events into the same log as the packets.
struct EndLog {
    // The fixture's log, shared with the packets.
    std::vector<std::string>* log;
    void Finished() { log->push_back("finished"); }
    void Succeeded() { log->push_back("succeeded"); }
    void Failed() { log->push_back("failed"); }
};

class Runner : public testing::Test {
protected:
    // The handlers are added here, before any test adds its own. So "finished" is logged before a
    // later OnFinished handler runs.
    Runner() {
        runner = std::make_unique<TOrganised1WireTransmission>(&owner);
        runner->OnFinished.Add(&ends, &EndLog::Finished);
        runner->OnSucceeded.Add(&ends, &EndLog::Succeeded);
        runner->OnFailed.Add(&ends, &EndLog::Failed);
        // The owner's packets are listed too, so Drive can end them.
        packets = {owner.open, owner.wake, owner.close};
    }

    // Keeping the pointer in packets lets Drive see the packet and keeps it alive after the runner
    // drops it.
    std::shared_ptr<FakePacket> Packet(const std::string& name) {
        packets.push_back(std::make_shared<FakePacket>(name, log));
        return packets.back();
    }

    // Ends every waiting packet on the next turn (outcomes["wake#2"] for the second send of
    // "wake", else outcomes["wake"], else success), otherwise lets 1 ms pass; until the run
    // has ended and nothing waits.
    void Drive(uint64_t limitMs = 20000) {
        // An answer costs no time, because the continue skips the 1 ms step. Only idle turns count
        // toward the limit.
        for (uint64_t ms = 0; ms <= limitMs;) {
            FakePacket* waiting = nullptr;
            // When several packets wait, the last one in the list is ended first.
            for (const auto& p : packets)
                if (p->pending) waiting = p.get();
            if (waiting) {
                // For the second send of "wake" the key is "wake#2", which is tried before the
                // plain "wake".
                const std::string nth = waiting->name + "#" + std::to_string(waiting->sends);
                Outcome outcome = Outcome::Succeed;
                if (outcomes.count(nth))
                    outcome = outcomes[nth];
                else if (outcomes.count(waiting->name))
                    outcome = outcomes[waiting->name];
                waiting->End(outcome);
                continue;
            }
            // Checked only when nothing waits, so the loop does not stop while a packet is still
            // waiting.
            if (!runner->IsRunning()) return;
            clock.Advance(1);
            ++ms;
        }
        ADD_FAILURE() << "the run did not end";
    }

    // Starts at 50000 ticks; Drive advances it.
    platform::ManualClock clock{50000};
    std::vector<std::string> log;
    EndLog ends{&log};
    FakeOwner owner{log};
    std::unique_ptr<TOrganised1WireTransmission> runner;
    std::vector<std::shared_ptr<FakePacket>> packets;
    std::map<std::string, Outcome> outcomes;
};

using Log = std::vector<std::string>;

// PrologueCount is 3 for channel open and two wake-ups.
TEST_F(Runner, AClosedListRunsOpenTwoWakeUpsTheCallersStepsAndClose) {
    runner->Clear();
    runner->AddPacket(Packet("A"));
    runner->AddPacket(Packet("B"));
    runner->Close();
    EXPECT_EQ(runner->PrologueCount, 3);
    ASSERT_TRUE(runner->Start());
    // Start sends the open packet before it returns; nothing else is sent until that packet ends.
    EXPECT_EQ(log, Log{"open"}) << "the first step starts at once";
    Drive();
    EXPECT_EQ(log, (Log{"open", "wake", "wake", "A", "B", "close", "finished", "succeeded"}));
    EXPECT_TRUE(runner->IsCompleted());
    EXPECT_FALSE(runner->IsRunning());
    // After the run, no packet still holds a handler, so a late answer cannot reach the runner.
    for (const auto& p : packets)
        EXPECT_EQ(p->OnSuccess.Count() + p->OnFailure.Count(), 0) << p->name << ": the runner left no handler";
}

TEST_F(Runner, TheListCanDoWithoutCloseAndWithAWakeUpOfItsOwn) {
    // With no close appended, the run ends after "start". The custom packet takes the place of
    // both wake-ups.
    runner->AppendEndPacket = false;
    runner->CustomProloguePacket = Packet("update wake");
    runner->AddPacket(Packet("start"));
    runner->Close();
    runner->Start();
    Drive();
    EXPECT_EQ(log, (Log{"open", "update wake", "update wake", "start", "finished", "succeeded"}));
}

// In the prologue a refusal fails the run like a failure does. Close is then sent once, and no
// caller step is sent.
TEST_F(Runner, AFailedPrologueStepClosesTheChannelOnceAndFails) {
    struct Case {
        const char* name;
        const char* step;
        Outcome outcome;
        Log log;
    };
    const std::vector<Case> cases = {
        {"channel open fails", "open", Outcome::Fail, {"open", "close", "finished", "failed"}},
        {"channel open refused", "open", Outcome::Refuse, {"open", "close", "finished", "failed"}},
        {"first wake-up fails", "wake#1", Outcome::Fail, {"open", "wake", "close", "finished", "failed"}},
        {"second wake-up fails", "wake#2", Outcome::Fail, {"open", "wake", "wake", "close", "finished", "failed"}},
        {"second wake-up refused", "wake#2", Outcome::Refuse,
         {"open", "wake", "wake", "close", "finished", "failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        outcomes = {{c.step, c.outcome}};
        // The owner's wake packet keeps its count across cases; without the reset its second send
        // would not be "wake#2".
        owner.wake->sends = 0;
        runner->Clear();
        runner->AddPacket(Packet("A"));
        runner->Close();
        runner->Start();
        Drive();
        EXPECT_EQ(log, c.log);
        EXPECT_FALSE(runner->IsCompleted());
        EXPECT_FALSE(runner->IsRunning());
    }
}

// Without StopOnAnyFailure, a failed or refused caller step is passed over and the run still
// succeeds. With it, the run goes straight to close and fails. The outcome of whichever packet
// comes last does not decide the result.
TEST_F(Runner, ALaterFailureStopsTheRunOnlyWhenEveryFailureDoes) {
    struct Case {
        const char* name;
        bool stopOnAnyFailure;
        bool appendEnd;
        std::map<std::string, Outcome> outcomes;
        Log log;
        bool completed;
    };
    const std::vector<Case> cases = {
        {"a failed step lets the next one start", false, true, {{"A", Outcome::Fail}},
         {"open", "wake", "wake", "A", "B", "close", "finished", "succeeded"}, true},
        {"so does a refused one", false, true, {{"A", Outcome::Refuse}},
         {"open", "wake", "wake", "A", "B", "close", "finished", "succeeded"}, true},
        {"stop on any failure", true, true, {{"A", Outcome::Fail}},
         {"open", "wake", "wake", "A", "close", "finished", "failed"}, false},
        {"stop on any refusal", true, true, {{"A", Outcome::Refuse}},
         {"open", "wake", "wake", "A", "close", "finished", "failed"}, false},
        {"the last step is never judged", true, true, {{"close", Outcome::Fail}},
         {"open", "wake", "wake", "A", "B", "close", "finished", "succeeded"}, true},
        {"without close the last caller step is the last", true, false, {{"B", Outcome::Fail}},
         {"open", "wake", "wake", "A", "B", "finished", "succeeded"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        outcomes = c.outcomes;
        runner->StopOnAnyFailure = c.stopOnAnyFailure;
        runner->AppendEndPacket = c.appendEnd;
        runner->Clear();
        runner->AddPacket(Packet("A"));
        runner->AddPacket(Packet("B"));
        runner->Close();
        runner->Start();
        Drive();
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(runner->IsCompleted(), c.completed);
    }
}

// Each wait lasts one second, so three waits put at least 3000 ticks between A and B. The 3 extra
// allow for the 1 ms steps Drive takes.
TEST_F(Runner, ThreeWaitsKeepTheirNeighboursThreeSecondsApart) {
    const auto a = Packet("A");
    const auto b = Packet("B");
    runner->AddPacket(a);
    runner->AddWait();
    runner->AddWait();
    runner->AddWait();
    runner->AddPacket(b);
    runner->Close();
    runner->Start();
    Drive();
    EXPECT_EQ(log, (Log{"open", "wake", "wake", "A", "B", "close", "finished", "succeeded"}));
    ASSERT_EQ(a->sentAt.size(), 1u);
    ASSERT_EQ(b->sentAt.size(), 1u);
    const uint32_t apart = b->sentAt[0] - a->sentAt[0];
    EXPECT_GE(apart, 3000u);
    EXPECT_LE(apart, 3003u) << "one second a wait, no more";
}

// The final wait ends the run without sending anything.
TEST_F(Runner, AWaitAtTheEndCompletesTheRun) {
    runner->AppendEndPacket = false;
    runner->AddWait();
    runner->Close();
    runner->Start();
    Drive();
    EXPECT_EQ(log, (Log{"open", "wake", "wake", "finished", "succeeded"}));
}

// While a run is going, Start, Clear, AddPacket, AddWait and Close all return false and change
// nothing.
TEST_F(Runner, ARunInProgressIsNeitherRestartedNorRebuilt) {
    runner->AddPacket(Packet("A"));
    runner->Close();
    ASSERT_TRUE(runner->Start());
    EXPECT_FALSE(runner->Start());
    EXPECT_FALSE(runner->Clear());
    EXPECT_FALSE(runner->AddPacket(Packet("late")));
    EXPECT_FALSE(runner->AddWait());
    EXPECT_FALSE(runner->Close());
    EXPECT_EQ(log, Log{"open"}) << "one run, one channel open";
    Drive();
    EXPECT_EQ(log, (Log{"open", "wake", "wake", "A", "close", "finished", "succeeded"}));
    EXPECT_TRUE(runner->Clear()) << "after its end the list may be rebuilt";
}

// The list survives the run, so a second Start repeats it from channel open.
TEST_F(Runner, StartAgainAfterTheEndRunsTheSameListAgain) {
    runner->AddPacket(Packet("A"));
    runner->Close();
    runner->Start();
    Drive();
    log.clear();
    runner->Start();
    Drive();
    EXPECT_EQ(log, (Log{"open", "wake", "wake", "A", "close", "finished", "succeeded"}));
}

// With nothing added, Start returns false and sends no open packet.
TEST_F(Runner, AnEmptyListIsNotStarted) {
    EXPECT_FALSE(runner->Start());
    EXPECT_FALSE(runner->IsRunning());
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(runner->AddPacket(nullptr)) << "an empty pointer is no packet";
}

// The packet fails from inside Send. Open fails the run; a caller step follows StopOnAnyFailure,
// as a later failure does.
TEST_F(Runner, APacketTheQueueRefusesAtOnceEndsItsStepThere) {
    struct Case {
        const char* name;
        const char* refused;
        bool stopOnAnyFailure;
        Log log;
    };
    const std::vector<Case> cases = {
        {"channel open", "open", false, {"open", "close", "finished", "failed"}},
        {"a caller step goes on", "A", false, {"open", "wake", "wake", "A", "B", "close", "finished", "succeeded"}},
        {"a caller step stops", "A", true, {"open", "wake", "wake", "A", "close", "finished", "failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        runner->Clear();
        runner->StopOnAnyFailure = c.stopOnAnyFailure;
        const auto a = Packet("A");
        runner->AddPacket(a);
        runner->AddPacket(Packet("B"));
        runner->Close();
        // Set after the list is built, because packets holds all of them. Cleared after each case,
        // because the owner's packets outlive it.
        for (const auto& p : packets) p->failAtOnce = p->name == c.refused;
        runner->Start();
        Drive();
        EXPECT_EQ(log, c.log);
        for (const auto& p : packets) p->failAtOnce = false;
    }
}

// After the runner is gone, ending its open packet must neither send anything nor log an event.
TEST_F(Runner, ARunnerDestroyedWhileItRunsIsNotCalledBack) {
    runner->AddPacket(Packet("A"));
    runner->Close();
    runner->Start();
    runner.reset();
    owner.open->End(Outcome::Succeed);  // would reach freed memory under the sanitizer
    EXPECT_EQ(log, Log{"open"});
}

// The destroyer is added after the fixture's EndLog handler, so "finished" is logged and then the
// runner is destroyed before it can report success.
TEST_F(Runner, ARunnerDestroyedByItsFinishedEventStopsReporting) {
    struct Destroyer {
        std::unique_ptr<TOrganised1WireTransmission>* runner;
        void Destroy() { runner->reset(); }
    } destroyer{&runner};
    runner->OnFinished.Add(&destroyer, &Destroyer::Destroy);
    runner->AddPacket(Packet("A"));
    runner->Close();
    runner->Start();
    // The clock is not driven, since the list has no waits. Each pass ends whatever is waiting,
    // and five passes cover open, two wake-ups, A and close.
    for (int i = 0; i < 5; ++i) {
        for (const auto& p : packets)
            if (p->pending) p->End(Outcome::Succeed);
    }
    EXPECT_EQ(runner, nullptr);
    EXPECT_EQ(log, (Log{"open", "wake", "wake", "A", "close", "finished"}));
}

// ---- with the model's adapter packets on a line

TEST(RunnerOnTheLine, ClearingAndReadingCodesWithASleepyAdapter) {
    using TRola = TPakietyAdapteraOBD::TRola;
    // The queue and the scripted port of this line carry the packets' bytes.
    linktest::Line<> line(100000);
    TPakietyAdapteraOBD set(&line.queue, 2024, 3, 15);
    TOrganised1WireTransmission runner(&set);

    struct Write {
        uint32_t tick;
        std::string request;
    };
    std::vector<Write> writes;
    int wakeUps = 0;
    // The command is the byte at index 9 of a request; in the wake request below that is 7D. Each
    // answer arrives 5 ms after the write.
    line.port.SetResponder([&](testsupport::ScriptedPort& port, const obdtest::Bytes& written) {
        writes.push_back({platform::GetTickCount(), obdtest::ToHex(written)});
        const unsigned char command = written.size() > 9 ? written[9] : 0;
        std::string data;
        switch (command) {
        case 0x7D:
            // The first two wake requests go unanswered, so the packet has to repeat itself until
            // the third gets an answer.
            if (++wakeUps <= 2) return;  // still asleep
            data = "01 02 03";
            break;
        // Stored codes: two codes, 01 33 as P0133 and C1 00 as U0100. Pending below: one code, 80
        // 01 as B0001.
        case 0x03: data = "02 01 33 C1 00"; break;
        case 0x07: data = "01 80 01"; break;
        default: break;
        }
        port.QueueAfter(5, obdtest::Hex(obdtest::AdapterAnswer(command, data)));
    });

    runner.AddPacket(set.Pakiet(TRola::KasujUsterki));
    runner.AddWait();
    runner.AddWait();
    runner.AddWait();
    runner.AddPacket(set.Pakiet(TRola::UsterkiZapisane));
    runner.AddPacket(set.Pakiet(TRola::UsterkiOczekujace));
    runner.Close();
    linktest::Watch succeeded;
    succeeded.On(runner.OnSucceeded);
    ASSERT_TRUE(runner.Start());
    // Pumps the queue 1 ms at a time until the run is over and nothing is queued, for at most 30
    // seconds.
    for (int ms = 0; ms < 30000 && (runner.IsRunning() || line.queue.HasWork()); ++ms) {
        line.queue.Process();
        line.clock.Advance(1);
    }

    std::vector<std::string> requests;
    for (const Write& w : writes) requests.push_back(w.request);
    // Every wake request is the same, so the retries and the second wake-up cannot be told apart
    // by their bytes.
    const std::string wake = "F0 52 06 00 00 01 C8 00 00 7D 8E";
    EXPECT_EQ(requests, (std::vector<std::string>{
                            "F0 52 06 00 00 01 20 03 01 40 AD",  // channel open
                            wake, wake, wake,                    // the first wake-up answered on its third try
                            wake,                                // the second at once
                            "F0 52 06 00 00 01 20 03 00 04 70",  // clear
                            "F0 52 06 00 00 01 20 03 00 03 6F",  // stored codes
                            "F0 52 06 00 00 01 20 03 00 07 73",  // pending codes
                            "F0 52 06 00 00 01 20 03 00 40 AC",  // channel close
                        }));
    // Nine writes: open, four wake requests, clear, the two reads and close. So writes[5] is the
    // clear and writes[6] the stored-codes read.
    ASSERT_EQ(writes.size(), 9u);
    EXPECT_GE(writes[6].tick - writes[5].tick, 3000u) << "three waits between clearing and reading";
    EXPECT_EQ(succeeded.count, 1);
    EXPECT_TRUE(runner.IsCompleted());
    EXPECT_EQ(set.PakietUsterek(TRola::UsterkiZapisane)->PobierzKody(), (std::vector<std::string>{"P0133", "U0100"}));
    EXPECT_EQ(set.PakietUsterek(TRola::UsterkiOczekujace)->PobierzKody(), (std::vector<std::string>{"B0001"}));
}

}  // namespace
