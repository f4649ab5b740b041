// The program run from main()'s start code on a virtual display with a window manager: where the
// keyboard is once the program's modal windows and message boxes close.

#include "ProgramRunNaEkranie.h"

namespace {

// Its own suite, so that these runs are a test entry of their own.
class KeyboardAfterWindowsProgramRun : public programtest::ProgramRunNaEkranie {};

// The generation-8 recorder update: its last box ("the software was sent"), closed with Escape or
// Enter, leaves the keyboard in the main window, where Alt+P opens the Port menu.
TEST_F(KeyboardAfterWindowsProgramRun, TheRecorderUpdatesLastBoxLeavesTheKeyboardInTheMainWindow) {
    for (const char* klawisz : {"Escape", "Return"})
        UruchomDoKonca("klawiaturaPoAktualizacjiRejestratora",
                       ekran_.Srodowisko() + " " + kZmiennaKlawisza + "=" + klawisz);
}

// The auto-calibration's end (its box, then the adaptation choice) with the auto-adaptation window
// up: once both are closed the keyboard is back in the main window, where START was pressed.
TEST_F(KeyboardAfterWindowsProgramRun, TheCalibrationsBoxesLeaveTheKeyboardInTheMainWindow) {
    UruchomDoKonca("klawiaturaPoKalibracji", ekran_.Srodowisko());
}

// The about box, a modal window standing over the auto-adaptation window, closed with Escape:
// the keyboard is back in the main window, not in the stay-on-top window it stood over.
TEST_F(KeyboardAfterWindowsProgramRun, AModalWindowOverTheAutoAdaptationWindowLeavesTheKeyboardInTheMainWindow) {
    UruchomDoKonca("klawiaturaPoOknieONas", ekran_.Srodowisko());
}

// Another application has the keyboard when the program closes its port search window by itself
// (the search ended): the keyboard stays there, no window of the program takes it.
// The recording search window up over an open recording and the user back in the main window:
// the question that Delete on a recorder row asks, answered No by Escape, leaves the keyboard in
// the main window on the list, not in the search window.
TEST_F(KeyboardAfterWindowsProgramRun, TheMainWindowsQuestionLeavesTheKeyboardInTheMainWindowNotTheSearchWindow) {
    UruchomDoKonca("klawiaturaPoPytaniuGlownego", ekran_.Srodowisko());
}

TEST_F(KeyboardAfterWindowsProgramRun, AWindowClosedByTheProgramTakesNothingFromAnotherApplication) {
    UruchomDoKonca("klawiaturaInnejAplikacji", ekran_.Srodowisko());
}

// The auto-adaptation window the program showed by itself once connected, the user back in the
// main window: a click on the main window's Auto-adaptation button gives its window the keyboard.
TEST_F(KeyboardAfterWindowsProgramRun, TheAutoAdaptationButtonGivesItsWindowTheKeyboard) {
    UruchomDoKonca("klawiaturaPoPrzyciskuAdaptacji", ekran_.Srodowisko());
}

}  // namespace
