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

// Offline: Tab and Shift+Tab in the options' key edit move the focus and leave the gas/petrol
// key; Escape there becomes the key and leaves the window open; Escape on the theme list closes it.
TEST_F(WindowKeysProgramRun, TabMovesOnFromTheOptionsKeyEditAndEscapeThereIsTheKey) {
    UruchomDoKonca("klawiszWOpcjach");
}

// Connected: Return and keypad Enter press the focused button once (the options' OK, the map
// notice's OK, the LED window's Close, the controller information's Set, Reset adaptation with
// its question defaulting to No); a held key's repeats press nothing.
TEST_F(WindowKeysProgramRun, EnterPressesTheFocusedButtonOnce) { UruchomDoKonca("enterNaPrzycisku"); }

// Connected: Tab reaches the OBD codes window's four buttons and each parameters page's three.
TEST_F(WindowKeysProgramRun, TabReachesTheButtonsOfTheOBDWindowAndTheParameterPages) {
    UruchomDoKonca("tabDoPrzyciskow");
}

}  // namespace
