// The program run from main()'s start code: every modal window it opens while its stay-on-top
// windows (the auto-adaptation, OBD codes and search windows) are up stands above them.

#include "ProgramRun.h"

namespace {

// Its own suite, so that these runs are a test entry of their own.
class ModalWindowsProgramRun : public programtest::ProgramRun {};

// Offline: the oscilloscope's Open and Save dialogs with the boxes inside them, the settings
// file dialogs, the indicators' colour dialog, a message box, the freeze frame and the about
// box each take the stay-on-top standing and a stay-on-top window as owner while open, and
// give them back when closed; with none of those windows up the about box keeps its own.
TEST_F(ModalWindowsProgramRun, OfflineEveryModalWindowStandsAboveTheStayOnTopWindows) {
    UruchomDoKonca("modalneOffline");
}

// Connected: the controller information window and both update windows with their package
// dialogs.
TEST_F(ModalWindowsProgramRun, ConnectedTheInformationAndUpdateWindowsStandAboveTheStayOnTopWindows) {
    UruchomDoKonca("modalnePolaczone");
}

// A minimise of the stay-on-top window a modal window stands over (the search windows under the
// settings Load, the colour dialog and the "No connection" box) leaves the modal window on
// screen and on top; restored, the window owns it again. The port search window, which keeps the
// main window from input during a search, stays on screen through a minimise of its own.
TEST_F(ModalWindowsProgramRun, AMinimiseLeavesTheModalWindowOnScreen) {
    UruchomDoKonca("modalneMinimalizowane");
}

// The adaptation choice after a calibration and the map notice, modeless but blocking the main
// window, stand above the auto-adaptation window as a modal window does, through a click on it
// and its minimise and restore, also when it shows after them.
TEST_F(ModalWindowsProgramRun, TheAdaptationChoiceStandsAboveTheAutoAdaptationWindow) {
    UruchomDoKonca("wyborNadAdaptacja");
}

// The auto-adaptation window shown again while the controller update window is open: the
// update window goes back on top once the new window is on screen, not before, owned by it, and
// stays there through a click on it.
TEST_F(ModalWindowsProgramRun, TheUpdateWindowGoesBackOnTopOnceTheAutoAdaptationWindowIsOnScreen) {
    UruchomDoKonca("aktualizacjaPodAdaptacja");
}

}  // namespace
