/*
 * Tests TVirtualZorvEvent, an event that calls handlers given as an object plus a member function,
 * through a table of cases and three standalone tests. Each table row gets a fresh EventScene and
 * runs its setUp to register handlers, sometimes wiring extra actions into Subscriber::then. The
 * test body then fires the row's number of times, appending "|" to the shared log after each fire,
 * and checks the log, the handler count and that the event is no longer firing. The standalone
 * tests cover one object named through different base classes, a handler that throws, and a
 * handler that destroys the event during a pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/VirtualZorvEvent.h"

namespace {

// A handler target that appends its name to a log on each call, so the log records call order
// across subscribers; log must point at a live vector before any handler runs.
struct Subscriber {
    std::string name;
    std::vector<std::string>* log = nullptr;
    std::function<void()> then;  // what the handler does after logging its call

    // Logs before running the extra action, so a call whose action removes handlers or fires again
    // is still recorded.
    void Handle() {
        log->push_back(name);
        if (then) then();
    }
    // A second member with its own log entry, so a test can tell the same object with another
    // function apart from the first handler.
    void Other() { log->push_back(name + ".other"); }
};

struct EventScene {
    TVirtualZorvEvent event;
    std::vector<std::string> log;
    // All three subscribers write to this scene's one log.
    Subscriber a{"a", &log, {}}, b{"b", &log, {}}, c{"c", &log, {}};
};

// One table row: setUp prepares a fresh scene, fires is how many times the body fires, expected is
// the whole log including separators, and countAfter is the handler count the event must report at
// the end.
struct EventCase {
    const char* name;
    std::function<void(EventScene&)> setUp;
    int fires;
    std::vector<std::string> expected;  // "|" ends each fire
    int countAfter;
};

// Makes gtest print only the row name for a failing case instead of the raw bytes of a struct
// holding std::function members.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

class EventCases : public ::testing::TestWithParam<EventCase> {};

TEST_P(EventCases, CallsTheExpectedHandlers) {
    const EventCase& row = GetParam();
    EventScene s;
    row.setUp(s);
    for (int i = 0; i < row.fires; ++i) {
        s.event();
        // The separator groups calls by fire; two fires of one handler give a, |, a, |.
        s.log.push_back("|");
    }
    EXPECT_EQ(s.log, row.expected);
    EXPECT_EQ(s.event.Count(), row.countAfter);
    // Checked in every row, including rows whose pass ends early through removals.
    EXPECT_FALSE(s.event.IsFiring());
}

using S = Subscriber;

INSTANTIATE_TEST_SUITE_P(
    TVirtualZorvEvent, EventCases,
    ::testing::Values(
        EventCase{"NoHandlersCallsNobody", [](EventScene&) {}, 1, {"|"}, 0},
        EventCase{"HandlersRunInTheOrderAdded",
                  [](EventScene& s) {
                      // Added out of name order, so the expected c, a, b shows insertion order.
                      s.event.Add(&s.c, &S::Handle);
                      s.event.Add(&s.a, &S::Handle);
                      s.event.Add(&s.b, &S::Handle);
                  },
                  1, {"c", "a", "b", "|"}, 3},
        EventCase{"AddedTwiceIsCalledOnce",
                  [](EventScene& s) {
                      // The second Add of the same object and function is ignored, so each fire
                      // logs a once and Count stays 1.
                      s.event.Add(&s.a, &S::Handle);
                      s.event.Add(&s.a, &S::Handle);
                  },
                  2, {"a", "|", "a", "|"}, 1},
        EventCase{"RemovedOnceAfterTwoAddsLeavesNone",
                  [](EventScene& s) {
                      s.event.Add(&s.a, &S::Handle);
                      s.event.Add(&s.a, &S::Handle);
                      // Because the duplicate was never stored, one Remove clears the pair.
                      s.event.Remove(&s.a, &S::Handle);
                  },
                  1, {"|"}, 0},
        EventCase{"RemovingAnAbsentHandlerChangesNothing",
                  [](EventScene& s) {
                      s.event.Add(&s.a, &S::Handle);
                      // Neither removal matches: b was never added, and a was added with Handle,
                      // not Other; a handler is matched on both object and function.
                      s.event.Remove(&s.b, &S::Handle);
                      s.event.Remove(&s.a, &S::Other);
                  },
                  1, {"a", "|"}, 1},
        EventCase{"SameObjectOtherMethodIsAnotherHandler",
                  [](EventScene& s) {
                      s.event.Add(&s.a, &S::Handle);
                      s.event.Add(&s.a, &S::Other);
                      // This leaves a with Other, so the fire logs only a.other.
                      s.event.Remove(&s.a, &S::Handle);
                  },
                  1, {"a.other", "|"}, 1},
        EventCase{"SameMethodOtherObjectIsAnotherHandler",
                  [](EventScene& s) {
                      s.event.Add(&s.a, &S::Handle);
                      s.event.Add(&s.b, &S::Handle);
                      // Only a's entry goes; b with the same function stays.
                      s.event.Remove(&s.a, &S::Handle);
                  },
                  1, {"b", "|"}, 1},
        EventCase{"NullObjectIsNotListed",
                  [](EventScene& s) { s.event.Add(static_cast<S*>(nullptr), &S::Handle); }, 1, {"|"}, 0},
        EventCase{"FireFromInsideAHandlerCallsNobody",
                  [](EventScene& s) {
                      // a fires the event again while it is firing; that nested fire calls nobody,
                      // so each outer fire logs just a then b.
                      s.a.then = [&s] { s.event.Fire(); };
                      s.event.Add(&s.a, &S::Handle);
                      s.event.Add(&s.b, &S::Handle);
                  },
                  2, {"a", "b", "|", "a", "b", "|"}, 2},
        EventCase{"DisabledCallsNobodyUntilEnabled",
                  [](EventScene& s) {
                      s.event.Add(&s.a, &S::Handle);
                      s.event.Disable();
                      // This fire while disabled logs nothing, so the first separator in the
                      // expected log comes from setUp, before the body's one fire.
                      s.event.Fire();
                      s.log.push_back("|");
                      s.event.Enable();
                  },
                  1, {"|", "a", "|"}, 1},
        EventCase{"AddedWhileFiringIsFirstCalledByTheNextFire",
                  [](EventScene& s) {
                      // b is added during a's call and is not reached in that pass; the second
                      // fire calls it, and later Adds of b are duplicates, so Count ends at 2.
                      s.a.then = [&s] { s.event.Add(&s.b, &S::Handle); };
                      s.event.Add(&s.a, &S::Handle);
                  },
                  2, {"a", "|", "a", "b", "|"}, 2},
        EventCase{"HandlerRemovedByAnEarlierOneIsNotCalled",
                  [](EventScene& s) {
                      // a removes c before c's turn, so c is never logged.
                      s.a.then = [&s] { s.event.Remove(&s.c, &S::Handle); };
                      s.event.Add(&s.a, &S::Handle);
                      s.event.Add(&s.b, &S::Handle);
                      s.event.Add(&s.c, &S::Handle);
                  },
                  2, {"a", "b", "|", "a", "b", "|"}, 2},
        EventCase{"HandlerRemovingItselfLetsTheRestRun",
                  [](EventScene& s) {
                      // b removes itself during its own call; c still runs in that pass, and only
                      // a and c run in the second.
                      s.b.then = [&s] { s.event.Remove(&s.b, &S::Handle); };
                      s.event.Add(&s.a, &S::Handle);
                      s.event.Add(&s.b, &S::Handle);
                      s.event.Add(&s.c, &S::Handle);
                  },
                  2, {"a", "b", "c", "|", "a", "c", "|"}, 2},
        EventCase{"RemovingAnEarlierHandlerSkipsNoLaterOne",
                  [](EventScene& s) {
                      // In the first pass b removes a, which has already run, and c's removal of a
                      // then matches nothing; removing an earlier entry must not make the pass
                      // skip c.
                      s.c.then = [&s] { s.event.Remove(&s.a, &S::Handle); };
                      s.b.then = [&s] { s.event.Remove(&s.a, &S::Handle); };
                      s.event.Add(&s.a, &S::Handle);
                      s.event.Add(&s.b, &S::Handle);
                      s.event.Add(&s.c, &S::Handle);
                  },
                  2, {"a", "b", "c", "|", "b", "c", "|"}, 2},
        EventCase{"FirstHandlerRemovingEveryoneEndsThePass",
                  [](EventScene& s) {
                      // a removes everyone, itself included, so b and c are not called in the
                      // first pass; the second fire has no handlers and logs only the separator.
                      s.a.then = [&s] {
                          s.event.Remove(&s.c, &S::Handle);
                          s.event.Remove(&s.a, &S::Handle);
                          s.event.Remove(&s.b, &S::Handle);
                      };
                      s.event.Add(&s.a, &S::Handle);
                      s.event.Add(&s.b, &S::Handle);
                      s.event.Add(&s.c, &S::Handle);
                  },
                  2, {"a", "|", "|"}, 0}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Subscribers reach the event through whichever class they like; what counts is the object
// and the function.
struct Base {
    virtual ~Base() = default;
    // Counted apart from the override so the test can tell which body ran.
    virtual void Changed() { ++baseCalls; }
    int baseCalls = 0;
};
// Left and Right inherit Base virtually, so Both holds one Base subobject and every cast below
// reaches the same object.
struct Left : virtual Base {};
struct Right : virtual Base {};
struct Both : Left, Right {
    void Changed() override { ++ownCalls; }
    int ownCalls = 0;
};

TEST(TVirtualZorvEvent, HandlerIsTheObjectAndFunctionWhateverTheClassNamingThem) {
    TVirtualZorvEvent event;
    Both both;
    // The three Adds name one Both object through Both, Left and Right pointers with the same Base
    // member; a Count of 1 shows they are one handler.
    event.Add(&both, &Base::Changed);
    event.Add(static_cast<Left*>(&both), &Base::Changed);
    event.Add(static_cast<Right*>(&both), &Base::Changed);
    EXPECT_EQ(event.Count(), 1);
    event();
    EXPECT_EQ(both.ownCalls, 1) << "a virtual function runs its override";
    EXPECT_EQ(both.baseCalls, 0);
    // Removal through a Base pointer matches the entry added through Both.
    event.Remove(static_cast<Base*>(&both), &Base::Changed);
    EXPECT_EQ(event.Count(), 0);
}

TEST(TVirtualZorvEvent, HandlerThatThrowsLeavesTheEventWorking) {
    TVirtualZorvEvent event;
    std::vector<std::string> log;
    // thrower logs and then throws, so the first fire ends before after is called.
    Subscriber thrower{"thrower", &log, [] { throw std::string("boom"); }};
    Subscriber after{"after", &log, {}};
    event.Add(&thrower, &Subscriber::Handle);
    event.Add(&after, &Subscriber::Handle);
    EXPECT_THROW(event(), std::string);
    // The firing flag is clear again after the throw, and the second fire below reaches after.
    EXPECT_FALSE(event.IsFiring());
    event.Remove(&thrower, &Subscriber::Handle);
    event();
    // after appears once, from the second fire only.
    EXPECT_EQ(log, (std::vector<std::string>{"thrower", "after"}));
}

TEST(TVirtualZorvEvent, HandlerMayDestroyTheEventItIsCalledFrom) {
    // An owner dropped by its own notification (a model released on a lost link) takes its
    // events with it; the pass must stop without touching them.
    auto event = std::make_unique<TVirtualZorvEvent>();
    std::vector<std::string> log;
    // killer resets the unique_ptr inside its own call, destroying the event mid-pass; next is
    // never called, so the log holds only killer.
    Subscriber killer{"killer", &log, [&event] { event.reset(); }};
    Subscriber next{"next", &log, {}};
    event->Add(&killer, &Subscriber::Handle);
    event->Add(&next, &Subscriber::Handle);
    event->Fire();
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"killer"}));
}

}  // namespace
