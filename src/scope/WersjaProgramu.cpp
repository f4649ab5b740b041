#include "scope/WersjaProgramu.h"

namespace {
constexpr int kNajwyzszaGeneracja = 11;
}

int PobierzMajorWersjiProgramu() { return kNajwyzszaGeneracja; }
