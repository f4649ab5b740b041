/*
 * Takes the major number from a version text, and by default from the build's own file version;
 * the minor number is discarded.
 */
#include "scope/WersjaProgramu.h"

#include "link/AInicjalizatorWersji.h"
#include "platform/ProgramVersion.h"

int MajorWersjiProgramu(const std::string& wersjaPliku) {
    int major = 0;
    int minor = 0;
    platform::GetNumerWersji(wersjaPliku, TAInicjalizatorWersji::kMaxGeneracja, major, minor);
    return major;
}

int PobierzMajorWersjiProgramu() { return MajorWersjiProgramu(platform::GetFileVersion()); }
