// A settings import into a generation-11 controller whose link is cut after each step between
// the maps' clearing and the write (the generation-8 and -5 cases have their own entry): one box
// says the load failed and the learnt maps may be gone.

#include <gtest/gtest.h>

#include "shell/ImportNaPty.h"

namespace {

class ZerwanieImportuV11NaPty : public ZerwanieImportu {};

TEST_F(ZerwanieImportuV11NaPty, TheStepsBetweenTheClearingAndTheWriteAreThoseListed) { SprawdzKroki(11); }

TEST_F(ZerwanieImportuV11NaPty, ALinkCutAfterAnyStepIsToldOnceAsTheLoadsFailure) { PrzetnijKazdyKrok(11); }

}  // namespace
