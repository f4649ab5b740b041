// Files a person picks in the program's own file dialogs, or a recorder drive holds, that are no
// files a reader may take: run from main()'s start code, offline.

#include "ProgramRun.h"

namespace {

class NamedFilesProgramRun : public programtest::ProgramRun {};

// A FIFO nobody writes to, in the settings Load and the oscilloscope's Open, and a settings file
// of 2 GiB (holes) are refused at once with the box of a damaged file in the program's language:
// the program never waits on the FIFO nor takes the long file into memory, answers on, and its
// close ends it with 0. A wait would block the program for good: the run then fails at its time
// limit.
TEST_F(NamedFilesProgramRun, AFileNoReaderMayWaitOnOrTakeWholeIsRefusedAtOnce) {
    struct Row {
        const char* nazwa;
        const char* przebieg;
        const char* jezyk;  // LANG of the run
    } rows[] = {
        {"settings Load, a FIFO", "ustawieniaZFifo", "en_US.UTF-8"},
        {"settings Load, 2 GiB", "ustawieniaZOgromnegoPliku", "pl_PL.UTF-8"},
        {"oscilloscope Open, a FIFO", "oscyloskopZFifo", "en_US.UTF-8"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nazwa);
        // The language the run before left remembered would win over the system's.
        platform::TIniFile(ini_).WriteString("Main", "Language", "");
        UruchomDoKonca(row.przebieg, std::string("LANG=") + row.jezyk + " LC_ALL= LC_MESSAGES=");
    }
}

// A recorder drive whose device is a FIFO nobody writes to: found, its CONFIG.DAT read, the
// device never waited on, the program answering 20 s after its recorder page was shown; the
// same drive with a regular file for its device does the same.
TEST_F(NamedFilesProgramRun, ARecorderDeviceThatIsAFifoIsNeverWaitedOn) {
    for (const char* przebieg : {"rejestratorZFifo", "rejestratorZPliku"}) {
        SCOPED_TRACE(przebieg);
        UruchomDoKonca(przebieg);
    }
}

}  // namespace
