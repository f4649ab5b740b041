/*
 * Tests TPortAutoSearch against a recogniser fake that logs every call and reports preset outcome
 * flags, with a scripted port opened before each test. Start only arms a try, and the try runs on
 * the next timer tick, which a test brings about by moving the manual clock or by calling OnTimer
 * itself. The tests check which flags make the search end with a find, whether the port is then
 * left open or closed, and that the probe lets go of its reference to the port. They also check
 * what Abort, a second Start and destroying the probe do before, during and after the try.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ZorvBlad.h"
#include "link/PortAutoSearch.h"
#include "platform/Clock.h"
#include "platform/ExceptionReport.h"
#include "support/ScriptedPort.h"

namespace {

// The outcome flags a recognition leaves, as the recogniser reports them.
struct Outcome {
    // Also set by the fake's PrzerwijRozpoznawanie, so an abort asked for during a try shows up in
    // CzyPrzerwano.
    bool aborted = false;
    bool portError = false;
    bool recognised = false;
    bool loader = false;
    bool newer = false;
    bool otherDevice = false;
};

// Logs each call in calls, in order, returns no model from recognition, and answers the Czy...
// queries from outcome, with every generation accepted.
class FakeRecogniser : public TAInicjalizatorWersji {
public:
    void UstawPlikJezyka(std::string path) override { calls.push_back("path " + path); }
    // Remembers the port it was given, so a test can check that the probe passed on its own port,
    // and runs during inside the call so a test can act in the middle of recognition.
    std::shared_ptr<TZorv_v2> RozpoznajSterownik(std::shared_ptr<TVirtualZorvCommPort> port) override {
        calls.push_back("recognise");
        recognisedPort = port.get();
        if (during) during();
        return nullptr;
    }
    void PrzerwijRozpoznawanie() override {
        calls.push_back("abort");
        outcome.aborted = true;
    }
    bool CzyPrzerwano() override { return outcome.aborted; }
    bool CzyBladPortu() override { return outcome.portError; }
    bool CzyRozpoznano() override { return outcome.recognised; }
    bool CzyRozpoznanoBootloader() override { return outcome.loader; }
    bool CzySterownikNowszy() override { return outcome.newer; }
    bool CzyInneUrzadzenie() override { return outcome.otherDevice; }
    bool CzyGeneracjaObslugiwana(unsigned) const override { return true; }
    std::shared_ptr<TZorv_v2> UtworzModel(TInfoOFirmware, std::shared_ptr<TVirtualZorvCommPort>, bool) override {
        return nullptr;
    }

    // Counts only the recognise entries, so path and abort entries do not change the result.
    int Recognitions() const { return static_cast<int>(std::count(calls.begin(), calls.end(), "recognise")); }

    Outcome outcome;
    std::vector<std::string> calls;
    TVirtualZorvCommPort* recognisedPort = nullptr;
    std::function<void()> during;  // runs inside the recognition, as the message loop would
};

class PortAutoSearchTest : public testing::Test {
protected:
    // The port is opened here, so a test can tell whether the probe closed it; Found counts
    // OnPortFound events.
    PortAutoSearchTest() {
        port->Open();
        probe->OnPortFound.Add(this, &PortAutoSearchTest::Found);
    }
    void Found() { ++foundEvents; }

    // Tests move this clock, starting at tick 20000, to make the probe's pending timer fire.
    platform::ManualClock clock{20000};
    FakeRecogniser recogniser;
    // The fixture holds one reference to the port, so a use_count of 1 shows that the probe holds
    // none.
    std::shared_ptr<testsupport::ScriptedPort> port = std::make_shared<testsupport::ScriptedPort>();
    // Declared after recogniser, so it is destroyed first and its destructor can still call into
    // the recogniser, as the late-try tests need.
    std::unique_ptr<TPortAutoSearch> probe = std::make_unique<TPortAutoSearch>(&recogniser);
    int foundEvents = 0;
};

struct OutcomeCase {
    const char* name;
    Outcome outcome;
    bool found;
};

class PortAutoSearchOutcome : public PortAutoSearchTest, public testing::WithParamInterface<OutcomeCase> {};

TEST_P(PortAutoSearchOutcome, DecidesWhetherTheSearchStopsHere) {
    const OutcomeCase& c = GetParam();
    recogniser.outcome = c.outcome;
    probe->Start(port, "Lang/Polski.lng");
    EXPECT_EQ(recogniser.Recognitions(), 0);  // not before the timer's tick
    clock.Advance(1);

    // The language path is set before recognition, and recognition runs exactly once.
    ASSERT_EQ(recogniser.calls, (std::vector<std::string>{"path Lang/Polski.lng", "recognise"}));
    EXPECT_EQ(recogniser.recognisedPort, port.get());
    EXPECT_TRUE(probe->IsFinished());
    EXPECT_EQ(probe->IsFound(), c.found);
    EXPECT_EQ(foundEvents, c.found ? 1 : 0);
    // Found: the port stays open for the application. Not found: closed.
    EXPECT_EQ(port->IsOpen(), c.found);
    EXPECT_EQ(port->GetCloseCount(), c.found ? 0 : 1);
    // Either way the probe lets go of it.
    EXPECT_EQ(port.use_count(), 1);
}

// Each of recognised, loader, newer and otherDevice is enough on its own for a find, while aborted
// and portError each veto one; the last two cases show that the veto outweighs a find.
INSTANTIATE_TEST_SUITE_P(
    Rules, PortAutoSearchOutcome,
    testing::Values(OutcomeCase{"NothingAnswered", {}, false},
                    OutcomeCase{"OperatingController", {.recognised = true}, true},
                    OutcomeCase{"ControllerInItsLoader", {.loader = true}, true},
                    OutcomeCase{"NewerController", {.newer = true}, true},
                    OutcomeCase{"OtherDeviceOfTheFamily", {.otherDevice = true}, true},
                    OutcomeCase{"PortError", {.portError = true}, false},
                    OutcomeCase{"AbortOutweighsAFind", {.aborted = true, .recognised = true}, false},
                    OutcomeCase{"PortErrorOutweighsAFind", {.portError = true, .loader = true}, false}),
    [](const testing::TestParamInfo<OutcomeCase>& param_info) { return param_info.param.name; });

// OnTimer right after Start runs the try at once, so the second OnTimer and the later tick find it
// done, and recognition and the found event each happen once.
TEST_F(PortAutoSearchTest, ACallerRunsTheTryAtOnceAndOnlyOnce) {
    recogniser.outcome.recognised = true;
    probe->Start(port, "x.lng");
    probe->OnTimer();
    probe->OnTimer();
    clock.Advance(10);
    EXPECT_EQ(recogniser.Recognitions(), 1);
    EXPECT_EQ(foundEvents, 1);
}

// With no try armed, the tick neither calls the recogniser nor marks the probe finished.
TEST_F(PortAutoSearchTest, OnTimerWithoutStartDoesNothing) {
    probe->OnTimer();
    EXPECT_TRUE(recogniser.calls.empty());
    EXPECT_FALSE(probe->IsFinished());
}

// An Abort before the tick is passed to the recogniser as its only call and cancels the try, so
// the probe counts as aborted but not finished, and it closes and releases the port.
TEST_F(PortAutoSearchTest, AbortBeforeTheTickStopsTheTry) {
    probe->Start(port, "x.lng");
    probe->Abort();
    clock.Advance(10);
    EXPECT_EQ(recogniser.calls, std::vector<std::string>{"abort"});
    EXPECT_TRUE(probe->IsAborted());
    EXPECT_FALSE(probe->IsFinished());
    EXPECT_FALSE(probe->IsFound());
    EXPECT_FALSE(port->IsOpen());
    EXPECT_EQ(port.use_count(), 1);
}

// The abort comes from inside recognition through during; the fake then reports aborted, which
// outweighs recognised, so the try finishes without a find and the port is closed once.
TEST_F(PortAutoSearchTest, AbortDuringRecognitionEndsNotFound) {
    recogniser.outcome.recognised = true;  // would have been found
    recogniser.during = [&] { probe->Abort(); };
    probe->Start(port, "x.lng");
    clock.Advance(1);
    EXPECT_TRUE(probe->IsAborted());
    EXPECT_TRUE(probe->IsFinished());
    EXPECT_FALSE(probe->IsFound());
    EXPECT_EQ(foundEvents, 0);
    EXPECT_EQ(port->GetCloseCount(), 1);
    EXPECT_EQ(port.use_count(), 1);
}

// An Abort after a finished find leaves found, aborted and finished all set, so the next Start
// must clear all three before its own try runs.
TEST_F(PortAutoSearchTest, StartAgainClearsTheLastTry) {
    recogniser.outcome.recognised = true;
    probe->Start(port, "x.lng");
    clock.Advance(1);
    probe->Abort();
    ASSERT_TRUE(probe->IsFound() && probe->IsAborted() && probe->IsFinished());
    // No flags, so the second try ends without a find.
    recogniser.outcome = {};
    probe->Start(port, "x.lng");
    EXPECT_FALSE(probe->IsFound() || probe->IsAborted() || probe->IsFinished());
    clock.Advance(1);
    EXPECT_TRUE(probe->IsFinished());
    EXPECT_FALSE(probe->IsFound());
}

// The deadline passes without any tick, and destroying the probe runs the overdue try.
TEST_F(PortAutoSearchTest, DestroyingAProbeRunsATryThatMissedItsTick) {
    probe->Start(port, "x.lng");
    clock.Set(clock.Now() + 5);  // the event loop never got to the timer
    probe.reset();
    EXPECT_EQ(recogniser.Recognitions(), 1);
}

// At destruction the deadline has not been reached yet, so the try is dropped rather than run, and
// the port is still released.
TEST_F(PortAutoSearchTest, DestroyingAProbeRightAfterStartRunsNothing) {
    probe->Start(port, "x.lng");
    probe.reset();
    EXPECT_EQ(recogniser.Recognitions(), 0);
    EXPECT_EQ(port.use_count(), 1);
}

// A fault thrown inside the late try that the destructor runs must reach the exception reporter
// exactly once and must not leave the destructor: EZorvBlad shows its own text, a std::exception
// its what(), and anything else a fixed text.
TEST_F(PortAutoSearchTest, AFaultOfTheLateTryIsShownNotThrownFromTheDestructor) {
    struct Case {
        const char* name;
        std::function<void()> fault;
        const char* shown;
    };
    const Case cases[] = {
        {"the model's own error", [] { throw EZorvBlad("error! TInicjalizatorWersji"); },
         "error! TInicjalizatorWersji"},
        {"a standard exception", [] { throw std::runtime_error("line gone"); }, "line gone"},
        {"anything else", [] { throw 7; }, "Unknown problem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> shown;
        // Collects the reported texts and keeps the previous reporter, which is restored after
        // each case.
        auto previous = platform::SetExceptionReporter([&](const std::string& text) { shown.push_back(text); });
        recogniser.during = c.fault;
        // A fresh probe for each case, so every destructor has a try pending; the assignment
        // destroys the previous probe.
        probe = std::make_unique<TPortAutoSearch>(&recogniser);
        probe->Start(port, "x.lng");
        clock.Set(clock.Now() + 5);
        probe.reset();
        platform::SetExceptionReporter(previous);
        EXPECT_EQ(shown, std::vector<std::string>{c.shown});
    }
}

}  // namespace
