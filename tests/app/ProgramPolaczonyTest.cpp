// The program run from main()'s start code against the simulated controller on a terminal.

#include "ProgramRun.h"

namespace {

// Its own suite, so that these runs are a test entry of their own.
class ConnectedProgramRun : public programtest::ProgramRun {};

// Connected to the simulated controller: the polling survives a language pick, and an export
// while the controller stops answering is refused with "804" while the program goes on.
TEST_F(ConnectedProgramRun, ConnectedTheLanguagePickKeepsPollingAndASilentExportIsRefused) {
    UruchomDoKonca("polaczony");
}

// The terminal going away under a connection is told with "801", and the program goes on.
TEST_F(ConnectedProgramRun, APortThatWentAwayIsReportedAsALostLink) {
    UruchomDoKonca("portZniknal");
}

// Update -> the controller entry with the engine stopped opens the controller update window, for
// the generation-4 and the generation-11 controller.
TEST_F(ConnectedProgramRun, TheUpdateMenuOpensTheControllerUpdateWindow) {
    for (const char* przebieg : {"aktualizacja4", "aktualizacja11"}) {
        UruchomDoKonca(przebieg);
    }
}

// Connected through the program's own start to a generation-6 and a generation-2 controller,
// the Map page shows the petrol and gas maps the controller has learnt.
TEST_F(ConnectedProgramRun, TheMapPageShowsTheLearntPetrolAndGasMaps) {
    for (const char* przebieg : {"punktyMapy6", "punktyMapy2"}) {
        UruchomDoKonca(przebieg);
    }
}

// Generation 9, the RPM correction view: a time header typed, then the view left by the Map view
// or by another page, is taken as typed.
TEST_F(ConnectedProgramRun, ATypedAxisHeaderIsKeptWhenItsViewIsLeft) { UruchomDoKonca("naglowekKorekcjiObrotow"); }

// The service interval window as the controller information window opens it: what is typed into
// its distance list recalculates the service time at each key, as a pick from the list does.
TEST_F(ConnectedProgramRun, TheServiceWindowRecalculatesWhatIsTypedIntoItsList) {
    UruchomDoKonca("przeglad");
}

// The settings file dialog of the parameters page shows its texts in each language picked in
// turn, the file types among them, and a file's size with the program's comma.
TEST_F(ConnectedProgramRun, TheSettingsFileDialogFollowsTheLanguageAndKeepsTheComma) {
    UruchomDoKonca("dialogPlikow");
}

}  // namespace
