/*
 * Checks which handlers a TNotifyEventList fire calls, and in what order. It also covers what
 * happens when a handler adds, removes, fires again or destroys the list while a fire is running.
 * Each parameterized row builds a ListScene, adds handlers in setUp, fires a given number of times
 * and compares the log, where "|" ends each fire.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/NotifyEventList.h"

namespace {

// A sender with a name, so the log shows who fired.
struct Sender : platform::TObject {
    std::string name;
    explicit Sender(std::string n) : name(std::move(n)) {}
};

struct Listener {
    std::string name;
    std::vector<std::string>* log = nullptr;
    std::function<void()> then;

    // Notify form: it gets the sender and logs "name<-sender", or "<-null" when the sender is not
    // a Sender.
    void Notified(platform::TObject* sender) {
        const auto* s = dynamic_cast<Sender*>(sender);
        log->push_back(name + "<-" + (s ? s->name : "null"));
        // Runs after logging, so a row can change the list in the middle of a fire.
        if (then) then();
    }
    // Plain form: no sender, logs only the name.
    void Plain() {
        log->push_back(name);
        if (then) then();
    }
};

struct ListScene {
    TNotifyEventList list;
    Sender app{"app"};
    std::vector<std::string> log;
    Listener a{"a", &log, {}}, b{"b", &log, {}}, c{"c", &log, {}};
};

struct ListCase {
    const char* name;
    std::function<void(ListScene&)> setUp;
    int fires;
    std::vector<std::string> expected;  // "|" ends each fire
};
// Gives gtest the row's name when it prints a parameter.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

class ListCases : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListCases, CallsTheExpectedHandlers) {
    const ListCase& row = GetParam();
    ListScene s;
    row.setUp(s);
    for (int i = 0; i < row.fires; ++i) {
        // Fires through the list's call operator with app as the sender.
        s.list(&s.app);
        s.log.push_back("|");
    }
    EXPECT_EQ(s.log, row.expected);
}

using L = Listener;

INSTANTIATE_TEST_SUITE_P(
    TNotifyEventList, ListCases,
    ::testing::Values(
        ListCase{"EmptyListCallsNobody", [](ListScene&) {}, 1, {"|"}},
        ListCase{"EachHandlerAddedTwiceIsCalledOnce",
                 [](ListScene& s) {
                     // The same object and method added twice is kept once.
                     s.list.Add(&s.a, &L::Notified);
                     s.list.Add(&s.a, &L::Notified);
                     s.list.Add(&s.b, &L::Plain);
                     s.list.Add(&s.b, &L::Plain);
                 },
                 1, {"a<-app", "b", "|"}},
        ListCase{"NotifyHandlersRunFirstWhateverTheOrderOfAdding",
                 [](ListScene& s) {
                     // Notify handlers are called before plain ones, each group in the order it
                     // was added.
                     s.list.Add(&s.a, &L::Plain);
                     s.list.Add(&s.b, &L::Notified);
                     s.list.Add(&s.c, &L::Plain);
                     s.list.Add(&s.c, &L::Notified);
                 },
                 1, {"b<-app", "c<-app", "a", "c", "|"}},
        ListCase{"SameObjectInBothListsIsTwoHandlers",
                 [](ListScene& s) {
                     s.list.Add(&s.a, &L::Notified);
                     s.list.Add(&s.a, &L::Plain);
                     s.list.Remove(&s.a, &L::Plain);
                 },
                 1, {"a<-app", "|"}},
        ListCase{"RemovingAnAbsentPlainHandlerChangesNothing",
                 [](ListScene& s) {
                     s.list.Add(&s.a, &L::Plain);
                     s.list.Remove(&s.b, &L::Plain);
                 },
                 1, {"a", "|"}},
        ListCase{"FireFromInsideAHandlerCallsNobody",
                 [](ListScene& s) {
                     // The inner Fire during a's call reaches nobody, so each outer fire logs a
                     // and b once.
                     s.a.then = [&s] { s.list.Fire(&s.app); };
                     s.list.Add(&s.a, &L::Notified);
                     s.list.Add(&s.b, &L::Plain);
                 },
                 2, {"a<-app", "b", "|", "a<-app", "b", "|"}},
        ListCase{"PlainHandlerRemovedByANotifyHandlerIsNotCalled",
                 [](ListScene& s) {
                     // c is removed during the fire before its turn, so it is skipped.
                     s.a.then = [&s] { s.list.Remove(&s.c, &L::Plain); };
                     s.list.Add(&s.a, &L::Notified);
                     s.list.Add(&s.b, &L::Plain);
                     s.list.Add(&s.c, &L::Plain);
                 },
                 1, {"a<-app", "b", "|"}},
        ListCase{"PlainHandlerRemovingItselfLetsTheRestRun",
                 [](ListScene& s) {
                     // b still runs in the same fire, and a is gone from the second.
                     s.a.then = [&s] { s.list.Remove(&s.a, &L::Plain); };
                     s.list.Add(&s.a, &L::Plain);
                     s.list.Add(&s.b, &L::Plain);
                 },
                 2, {"a", "b", "|", "b", "|"}},
        ListCase{"AddedWhileFiringIsFirstCalledByTheNextFire",
                 [](ListScene& s) {
                     // b, added during the first fire, is first called by the second.
                     s.a.then = [&s] { s.list.Add(&s.b, &L::Notified); };
                     s.list.Add(&s.a, &L::Notified);
                 },
                 2, {"a<-app", "|", "a<-app", "b<-app", "|"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(TNotifyEventList, HandlerMayDestroyTheListItIsCalledFrom) {
    auto list = std::make_unique<TNotifyEventList>();
    std::vector<std::string> log;
    // Resetting the unique_ptr destroys the list while Fire is still running.
    Listener killer{"killer", &log, [&list] { list.reset(); }};
    Listener plain{"plain", &log, {}};
    list->Add(&killer, &Listener::Notified);
    list->Add(&plain, &Listener::Plain);
    list->Fire(nullptr);
    EXPECT_EQ(list, nullptr);
    // The fire stops after the list is gone: plain is never called.
    EXPECT_EQ(log, (std::vector<std::string>{"killer<-null"}));
}

}  // namespace
