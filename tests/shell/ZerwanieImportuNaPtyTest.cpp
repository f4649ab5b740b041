// A settings import whose link to the controller is cut partway, generation 8 and 5, through the
// application on its own timers against the simulated controller on a pseudo-terminal: after
// the maps' clearing one box says the load failed and the learnt maps may be gone, whatever the
// step the link was lost at; once the controller has answered the settings block, that the file
// may not be in whole; an older generation's lost read is told once.

#include <gtest/gtest.h>

#include "shell/ImportNaPty.h"

namespace {

class ZerwanieImportuNaPty : public ZerwanieImportu {};

TEST_F(ZerwanieImportuNaPty, TheStepsBetweenTheClearingAndTheWriteOfGeneration8AreThoseListed) { SprawdzKroki(8); }

TEST_F(ZerwanieImportuNaPty, ALinkCutAfterAnyStepOfAGeneration8ImportIsToldOnceAsTheLoadsFailure) {
    PrzetnijKazdyKrok(8);
}

// The controller answers the settings block and then falls silent: the rest of the write (the
// maps, the adaptation reset) is left out, so the box says the file may not be in whole. (The
// older file's entry cuts after each later step of the write as well.)
TEST_F(ZerwanieImportuNaPty, ALinkCutAfterTheSettingsBlockOfAGeneration8ImportSaysTheFileMayBeInInPart) {
    Przetnij(8, "Pak_ZapiszUstawienia");
}

// Generation 5 clears nothing before its read: the lost link is told as such, in one box.
TEST_F(ZerwanieImportuNaPty, ALinkCutAtTheSettingsReadOfGeneration5IsToldOnce) { Przetnij(5, ""); }

}  // namespace
