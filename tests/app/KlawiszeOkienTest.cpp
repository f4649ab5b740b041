// The program run from main()'s start code: what Enter and Escape do in its windows.

#include "ProgramRun.h"

namespace {

// Its own suite, so that these runs are a test entry of their own.
class WindowKeysProgramRun : public programtest::ProgramRun {};

// Connected to a generation-9 controller: Enter in the auto-adaptation window, on a legend's box,
// the "Adaptation on" box or a target edit, asks nothing ("Reset the adaptation...?") and clicks
// nothing; in the edit it writes the value typed.
TEST_F(WindowKeysProgramRun, EnterInTheAutoAdaptationWindowAsksNothingAndAnEditWritesItsValue) {
    UruchomDoKonca("enterWAdaptacji");
}

// Connected to a generation-9 controller: a number typed into the injector corrections or the
// auto-adaptation window's target edit without Enter, the window closed by Escape or its close
// box, is not written and is gone when the window is opened again: the edit shows what the
// controller holds.
TEST_F(WindowKeysProgramRun, ANumberTypedWithoutEnterIsGoneWhenTheWindowOpensAgain) {
    UruchomDoKonca("wpisaneBezEnter");
}

}  // namespace
