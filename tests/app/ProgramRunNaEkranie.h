#pragma once
// A run of the program on its own virtual display with a window manager, for the runs whose
// outcome depends on what the window manager does with the keyboard and the windows.

#include "EkranZMenedzeremOkien.h"
#include "ProgramRun.h"

namespace programtest {

class ProgramRunNaEkranie : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        ASSERT_TRUE(ekran_.Gotowy()) << "Xvfb and openbox start";
    }
    EkranZMenedzeremOkien ekran_;
};

}  // namespace programtest
