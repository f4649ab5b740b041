// The views that drive the oscilloscope and follow its recordings, run from main()'s start code:
// they meet the hub the oscilloscope draws, not one of their own.

#include "ProgramRun.h"

namespace {

// Its own suite, so that these runs are a test entry of their own.
class ScopeViewsProgramRun : public programtest::ProgramRun {};

// Offline: the indicators' switches and colours reach the traces and the labels start in the
// traces' colours; a recording with known samples takes the indicators, the injection times and
// the auto-adaptation window to its values at the cursor, hides the injector switches and the
// auto-adaptation window, and its close brings the live model back; a legend of the
// auto-adaptation window reaches its trace.
TEST_F(ScopeViewsProgramRun, TheViewsDriveTheOscilloscopeAndFollowItsRecordings) {
    UruchomDoKonca("widokiOscyloskopu");
}

// A recording with the OBD adapter active throughout: the auto-adaptation window reads the
// adapter active with the red shape at every cursor position, and the load gauge is full for a
// load past its end and follows the cursor back down.
TEST_F(ScopeViewsProgramRun, APlayedBackOBDRecordingShowsTheAdapterActiveAndItsLoad) {
    UruchomDoKonca("odtwarzanieAdapteraOBD");
}

// A language pick reaches the recording search window, also after it was closed and opened again.
TEST_F(ScopeViewsProgramRun, TheSearchWindowFollowsALanguagePick) {
    UruchomDoKonca("szukanieJezyk");
}

}  // namespace
