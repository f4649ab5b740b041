// An older 700-byte settings file imported into a generation-11 controller whose link is cut
// after each step from the maps' clearing on, the write's own steps included: one box says the
// load failed and the learnt maps may be gone, and once the controller has answered the settings
// block, that the file may not be in whole.

#include <gtest/gtest.h>

#include "shell/ImportNaPty.h"

namespace {

class ZerwanieImportuStaregoPlikuV11NaPty : public ZerwanieImportu {};

TEST_F(ZerwanieImportuStaregoPlikuV11NaPty, ALinkCutAfterAnyStepIsToldOnceAsTheLoadsFailure) {
    PrzetnijKazdyKrok(11, true);
}

}  // namespace
