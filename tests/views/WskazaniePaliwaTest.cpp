// The active-injector row without widgets: panels by cylinder count, and the fuel indication
// stepping every 700 ms under the manual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Clock.h"
#include "support/FakeModel.h"
#include "views/ParametrTestowy.h"
#include "views/WskazaniePaliwa.h"

TEST(WskazaniePaliwa, PanelsShownByTheCylinderCount) {
    struct Row {
        const char* name;
        bool playback;
        double cylinders;
        int shown;
    } rows[] = {
        {"four", false, 4, 4},          {"six point nine cuts to six", false, 6.9, 6},
        {"none", false, 0, 0},          {"a recording hides all", true, 4, 0},
        {"more than eight", false, 12, 8}, {"negative", false, -1, 0},
    };
    // The count is truncated and held between 0 and 8, and playback hides every panel: 6.9 gives
    // 6, 12 gives 8 and -1 gives 0.
    for (const Row& r : rows) EXPECT_EQ(LiczbaWidocznychPaneli(r.playback, r.cylinders), r.shown) << r.name;
}

TEST(WskazaniePaliwa, NextStateTable) {
    struct Row {
        const char* name;
        unsigned char from;
        bool heater, emptying;
        unsigned char to;
    } rows[] = {
        {"normal, heater", 0, true, false, 1},       {"normal, emptying", 0, false, true, 2},
        {"normal, both: heater first", 0, true, true, 1}, {"normal, nothing", 0, false, false, 0},
        {"heater, emptying", 1, true, true, 2},      {"heater, heater only", 1, true, false, 0},
        {"emptying, always back", 2, true, true, 0},
    };
    // From the normal state the heater wins over emptying. From the heater state only emptying
    // leads on, and the emptying state always returns to normal.
    for (const Row& r : rows) EXPECT_EQ(NastepnyStanWskazania(r.from, r.heater, r.emptying), r.to) << r.name;
}

TEST(WskazaniePaliwa, LookOfEachState) {
    // Keys 650, 651 and 652 give each state's text, and only states 1 and 2 are bold.
    EXPECT_STREQ(WygladWskazania(0).klucz, "650");
    EXPECT_FALSE(WygladWskazania(0).pogrubiona);
    EXPECT_STREQ(WygladWskazania(1).klucz, "651");
    EXPECT_TRUE(WygladWskazania(1).pogrubiona);
    EXPECT_EQ(WygladWskazania(1).kolor, 0x0000FFu);  // red
    EXPECT_STREQ(WygladWskazania(2).klucz, "652");
    EXPECT_TRUE(WygladWskazania(2).pogrubiona);
    EXPECT_EQ(WygladWskazania(2).kolor, 0xFF0000u);  // blue
}

namespace {

// Four ticks of 700 ms with what the controller reports; the states drawn in between.
std::string Sekwencja(bool heaterPresent, double heater, bool emptyingPresent, double emptying) {
    platform::ManualClock clock;
    testsupport::FakeModel model;
    viewstest::Parametr grzalka({heater}), oproznianie({emptying}), cylindry({4});
    if (heaterPresent) model.Put(225, &grzalka);
    if (emptyingPresent) model.Put(1340, &oproznianie);
    model.Put(102, &cylindry);
    // The no-op deleter lets a shared_ptr point at the stack model without freeing it.
    auto shared = std::shared_ptr<TAVirtualZorv>(&model, [](TAVirtualZorv*) {});
    TWskazaniePaliwa w;
    std::string drawn;
    // Appends every state drawn, so the result shows the order of changes.
    w.OnWskazanie = [&](unsigned char s) { drawn += std::to_string(s); };
    w.SetVirtualZorv(shared);
    for (int i = 0; i < 4; ++i) {
        // 699 ms stays within one period; the next 1 ms reaches 700, so the state steps once per
        // loop.
        clock.Advance(699);
        w.Process();
        clock.Advance(1);
        w.Process();
    }
    return drawn;
}

}  // namespace

TEST(WskazaniePaliwa, SequencesUnderTheClock) {
    struct Row {
        const char* name;
        bool heaterPresent;
        double heater;
        bool emptyingPresent;
        double emptying;
        const char* drawn;  // the first drawing at attach, then every change
    } rows[] = {
        {"heater alone", true, 1, true, 0, "01010"},
        {"emptying alone", true, 0, true, 1, "02020"},
        {"both", true, 1, true, 1, "01201"},
        {"nothing", true, 0, true, 0, "0"},
        {"no emptying parameter", true, 1, false, 1, "01010"},
        {"no heater parameter", false, 1, true, 1, "02020"},
    };
    // A missing parameter acts as 0: without emptying, the heater alone alternates, and without
    // the heater only emptying does. "nothing" stays at 0, so only the drawing at attach remains.
    for (const Row& r : rows) EXPECT_EQ(Sekwencja(r.heaterPresent, r.heater, r.emptyingPresent, r.emptying), r.drawn) << r.name;
}

TEST(WskazaniePaliwa, PanelsFollowTheCountAndPlayback) {
    platform::ManualClock clock;
    testsupport::FakeModel model;
    viewstest::Parametr cylindry({4});
    model.Put(102, &cylindry);
    TWskazaniePaliwa w;
    int shown = -1;
    w.OnWidocznosc = [&](int n) { shown = n; };
    w.SetVirtualZorv(std::shared_ptr<TAVirtualZorv>(&model, [](TAVirtualZorv*) {}));
    // Attaching reports the count at once.
    EXPECT_EQ(shown, 4);
    cylindry.Ustaw(6.9);
    w.Process();
    EXPECT_EQ(shown, 6);
    w.UstawOdtwarzanie(true);
    // Playback hides all panels without a tick, and leaving it shows the count again.
    EXPECT_EQ(shown, 0);
    w.UstawOdtwarzanie(false);
    EXPECT_EQ(shown, 6);
}

// After a tick that found the cylinder count unmarked, the next ticks do not ask it until a
// mark is raised or another model is bound, while the indication timer keeps its steps.
TEST(WskazaniePaliwa, QuietTicksAskNothingAndANewCountIsStillShown) {
    const struct {
        const char* name;
        bool newModel;
    } rows[] = {{"the count changes", false}, {"a model is bound anew", true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        platform::ManualClock clock;
        testsupport::FakeModel model, other;
        viewstest::Parametr cylindry({4}), heater({1}), otherCylinders({6});
        // The other model's count has its mark raised, so it is read on the tick after binding.
        otherCylinders.changed = true;
        model.Put(102, &cylindry);
        model.Put(225, &heater);
        other.Put(102, &otherCylinders);
        TWskazaniePaliwa w;
        int shown = -1;
        w.OnWidocznosc = [&](int n) { shown = n; };
        w.SetVirtualZorv(std::shared_ptr<TAVirtualZorv>(&model, [](TAVirtualZorv*) {}));
        w.Process();
        // The first tick asked the count; the next three must not.
        const int asked = cylindry.pytania;
        for (int i = 0; i < 3; ++i) w.Process();
        EXPECT_EQ(cylindry.pytania, asked);
        EXPECT_EQ(w.Stan(), kStanNormalny);
        clock.Advance(TWskazaniePaliwa::kOkresMs + 1);
        // With the heater on, one period past moves normal to heater even though nothing was
        // asked.
        w.Process();
        EXPECT_EQ(w.Stan(), kStanGrzalka) << "the timer steps on quiet ticks";

        if (r.newModel)
            w.SetVirtualZorv(std::shared_ptr<TAVirtualZorv>(&other, [](TAVirtualZorv*) {}));
        else
            cylindry.Ustaw(6);
        // Reset, so the next check sees a fresh report of 6.
        shown = -1;
        w.Process();
        EXPECT_EQ(shown, 6);
    }
}
