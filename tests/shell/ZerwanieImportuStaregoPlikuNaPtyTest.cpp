// An older 700-byte settings file imported into a generation-8 controller whose link is cut
// after each step from the maps' clearing on, the write's own steps included (generation 11
// has its own entry): as with a settings file, one box says the load failed and the learnt
// maps may be gone, and once the controller has answered the settings block, that the file may
// not be in whole. The write of an older file is done only when the controller has taken it.

#include <gtest/gtest.h>

#include "shell/ImportNaPty.h"

namespace {

class ZerwanieImportuStaregoPlikuNaPty : public ZerwanieImportu {};

TEST_F(ZerwanieImportuStaregoPlikuNaPty, ALinkCutAfterAnyStepOfAGeneration8ImportIsToldOnceAsTheLoadsFailure) {
    PrzetnijKazdyKrok(8, true);
}

}  // namespace
