// A settings import whose link to the controller is cut partway, generation 8 and 5, through the
// application on its own timers against the simulated controller on a pseudo-terminal: after
// the maps' clearing one box says the load failed and the learnt maps may be gone, whatever the
// step the link was lost at, the write included; an older generation's lost read is told once.

#include <gtest/gtest.h>

#include "shell/ImportNaPty.h"

namespace {

class ZerwanieImportuNaPty : public ZerwanieImportu {};

TEST_F(ZerwanieImportuNaPty, TheStepsBetweenTheClearingAndTheWriteOfGeneration8AreThoseListed) { SprawdzKroki(8); }

TEST_F(ZerwanieImportuNaPty, ALinkCutAfterAnyStepOfAGeneration8ImportIsToldOnceAsTheLoadsFailure) {
    PrzetnijKazdyKrok(8);
}

// Generation 5 clears nothing before its read: the lost link is told as such, in one box.
TEST_F(ZerwanieImportuNaPty, ALinkCutAtTheSettingsReadOfGeneration5IsToldOnce) { Przetnij(5, ""); }

}  // namespace
