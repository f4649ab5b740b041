// The program run from main()'s start code on a virtual display with a window manager: Enter held
// down on a focused button, the key's repeats coming from the window system as a hand's do; a tap
// after a release the program never saw; a tap whose press and release come in one instant.

#include "ProgramRunNaEkranie.h"

namespace {

// Its own suite, so that these runs are a test entry of their own.
class HeldEnterProgramRun : public programtest::ProgramRunNaEkranie {};

// Return or keypad Enter held for 1.5 s by xdotool on a focused button, connected to a generation-9
// controller of model 6: Factory asks "92_V1" once and leaves it open, Clear codes asks "1952_1"
// once with the engine running, Reset adaptation asks "1921_1" once; Gas injector settings and the
// controller information's Set open their window once; nothing the repeats would send reaches the
// controller.
TEST_F(HeldEnterProgramRun, OnAGeneration9ControllerItPressesTheButtonOnceAndAnswersNothing) {
    for (const char* klawisz : {"Return", "KP_Enter"})
        UruchomDoKonca("enterTrzymany9", ekran_.Srodowisko() + " " + kZmiennaKlawisza + "=" + klawisz);
}

// The same rows but the OBD codes window's on a generation-11 controller.
TEST_F(HeldEnterProgramRun, OnAGeneration11ControllerItPressesTheButtonOnceAndAnswersNothing) {
    UruchomDoKonca("enterTrzymany11", ekran_.Srodowisko() + " " + kZmiennaKlawisza + "=Return");
}

// Return goes down on Factory, which asks "92_V1", and goes up while another client holds the
// keyboard for 60 ms, as a screenshot tool does: the program never sees the release. Escape closes
// the question, and a tap of Return 3 s later asks it again.
TEST_F(HeldEnterProgramRun, ATapActsAfterAReleaseAnotherClientTook) {
    UruchomDoKonca("tapPoZgubionymZwolnieniu", ekran_.Srodowisko());
}

// Factory has the keyboard and Return comes 8 times as a press and its release sent in one
// XTEST batch, both with one time: each asks "92_V1"; a tap held 40 ms asks it too.
TEST_F(HeldEnterProgramRun, ATapWhosePressAndReleaseShareTheirTimeActsEveryTime) {
    UruchomDoKonca("tapWJednejChwili", ekran_.Srodowisko());
}

}  // namespace
