// The program run from main()'s start code: where Tab and a button's own work leave the keyboard,
// on a virtual display with a window manager, the keys pressed as a hand presses them, and
// offscreen for every list and grid.

#include "ProgramRunNaEkranie.h"

namespace {

// Its own suite, so that these runs are a test entry of their own.
class FocusUnderAWindowManagerProgramRun : public programtest::ProgramRunNaEkranie {};

// The controller's update window (generation 9, engine stopped), the OBD adapter's (generation 9,
// model 6) and the recorder's (generation 8, a recorder drive), a package's image listed: Tab and
// Shift+Tab from the "Available updates" list or either button reach the list, "Load update" and
// "Update".
TEST_F(FocusUnderAWindowManagerProgramRun, TabLeavesTheUpdateWindowsListsForTheirButtons) {
    for (const char* przebieg :
         {"tabWAktualizacjiSterownika", "tabWAktualizacjiAdapteraOBD", "tabWAktualizacjiRejestratora"})
        UruchomDoKonca(przebieg, ekran_.Srodowisko());
}

// The OBD codes window: Enter on Refresh, or on Clear codes and Enter on its question, reads the
// codes and leaves the keyboard on that button, so that Enter again reads them again instead of
// closing the window; a user who went to the main window during a read keeps the keyboard there.
TEST_F(FocusUnderAWindowManagerProgramRun, AButtonOffDuringItsReadHasTheKeyboardAgainAfterIt) {
    UruchomDoKonca("enterNaPrzyciskachOdczytuOBD", ekran_.Srodowisko());
}

// The OBD codes window while a read runs, its buttons off: two taps of Return 150 ms apart on
// Refresh, and a tap of Return 1 s after Yes to Clear codes' question, press nothing (Exit least of
// all) and leave the window open; the button has the keyboard once the read is over.
TEST_F(FocusUnderAWindowManagerProgramRun, EnterDuringAButtonsReadPressesNothing) {
    UruchomDoKonca("enterWCzasieOdczytuOBD", ekran_.Srodowisko());
}

// Offscreen, connected: every list and grid that the main window's pages, the OBD codes window, the
// freeze frame, the recording search window and the options show is left by Tab and Shift+Tab.
class GridTabProgramRun : public programtest::ProgramRun {};

TEST_F(GridTabProgramRun, TabLeavesEveryListAndGrid) { UruchomDoKonca("tabZSiatek"); }

}  // namespace
