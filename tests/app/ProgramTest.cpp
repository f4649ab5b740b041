// The program run offline from main()'s start code: the close, every window, the pieces it
// reaches, a failed start.

#include "ProgramRun.h"

#include "platform/BlokadaJednejKopii.h"
#include "shell/MarkaQO.h"
#include "support/RuntimeDir.h"

namespace {

using programtest::ProgramRun;
using programtest::Wynik;

// Closed through its window's close event, the program ends with 0: right after the start,
// after every page and every window of the menus was opened once, and with every window that
// can stay open beside the main window still open, and with a window shown after the close (a
// run that outlives its window is cut off and fails).
TEST_F(ProgramRun, ClosingTheWindowEndsTheProgramWithZero) {
    for (const char* przebieg : {"zamknij", "wszystko", "oknaOtwarte", "oknoPoZamknieciu"}) {
        UruchomDoKonca(przebieg);
    }
}

// In a desktop session a person may have the program open while the tests run: its copy holds
// the single-instance lock in the session's folder. A run beside it starts and ends well, and
// the copy keeps its lock.
TEST_F(ProgramRun, ARunBesideACopyHoldingTheSessionsLockEndsWell) {
    testsupport::RuntimeDir sesja;  // the session this case's process runs in
    const std::string blokada = platform::PlikBlokadyJednejKopii(std::string(TMarkaQO::NazwaMarki), folder_);
    platform::TBlokadaJednejKopii kopia(blokada);
    ASSERT_EQ(platform::TBlokadaJednejKopii(blokada).Stan(), platform::TBlokadaJednejKopii::Zajeta) << blokada;
    UruchomDoKonca("zamknij");
    EXPECT_EQ(platform::TBlokadaJednejKopii(blokada).Stan(), platform::TBlokadaJednejKopii::Zajeta)
        << "the copy's lock is still held";
}

// An end asked for at any point of the start (the automatic search on, over no serial device)
// is kept: the main window closed as it shows ends the program with 0 before the search; a close
// the search's window or its box holds is refused, and a close after the start ends it with 0;
// an exception in a handler during the start ends it with its code. A run left going would be
// cut off and fail.
TEST_F(ProgramRun, AnEndAskedForDuringTheStartIsKept) {
    {
        platform::TIniFile ini(ini_);
        ini.WriteBool("Port", "AutoSearch", true);
    }
    const struct {
        const char* przebieg;
        int kod;
    } wiersze[] = {
        {"zamknijPrzyPokazaniu", 0},
        {"zamknijGdySzukanieRusza", 0},
        {"zamknijPodKomunikatem", 0},
        {"wyjatekWStarcie", 5},
    };
    for (const auto& w : wiersze) {
        SCOPED_TRACE(w.przebieg);
        const Wynik wynik = Uruchom(w.przebieg);
        EXPECT_EQ(wynik.kod, w.kod) << wynik.wyjscie;
        BezRaportuSanitizera(wynik);
    }
}

// The window system's close of the main window is refused while the map notice, the adaptation
// choice or the port search window holds it, and those still take their answer; once they are
// answered, the same close ends the program with 0.
TEST_F(ProgramRun, AWindowHoldingTheMainWindowKeepsItsCloseFromEndingTheProgram) {
    UruchomDoKonca("zamkniecieZablokowane");
}

// Offline, a tick of the process timer before the main window shows does not cost the
// Auto-adaptation button its colour.
TEST_F(ProgramRun, TheAdaptationButtonHasItsColourAfterATickBeforeTheWindowShows) {
    UruchomDoKonca("kolorAdaptacjiNaStarcie");
}

// Offline, through the start code: the power service, the tooltip window, the stored and the
// changed 3D options, the oscilloscope's page, the calibration's lock and a language pick.
TEST_F(ProgramRun, TheAssembledProgramReachesItsPieces) {
    {
        platform::TIniFile ini(ini_);
        ini.WriteInteger("ProgramOptions", "ThemeId", 3);
        ini.WriteBool("ProgramOptions", "ShowMapCursor", true);
        ini.WriteBool("ProgramOptions", "ShowLegend", false);
    }
    const Wynik w = Uruchom("offline");
    EXPECT_EQ(w.kod, 0) << w.wyjscie;
    BezRaportuSanitizera(w);
    // The options as the options window left them were saved at the close.
    platform::TIniFile ini(ini_);
    EXPECT_EQ(ini.ReadInteger("ProgramOptions", "ThemeId", -1), 0);
    EXPECT_TRUE(ini.ReadBool("ProgramOptions", "ShowLegend", false));
}

// Whatever the system writes, the program writes and reads every number on every window with
// the comma of its gas-level dialog, through language picks too.
TEST_F(ProgramRun, EveryNumberHasTheProgramsComma) {
    for (const char* system : {"LC_ALL=pl_PL.UTF-8", "LC_ALL=C LANG=en_US.UTF-8"}) {
        const Wynik w = Uruchom("przecinek", system);
        EXPECT_EQ(w.kod, 0) << system << "\n" << w.wyjscie;
        BezRaportuSanitizera(w);
    }
}

// A start that the application controller reports failed still runs the stop, which saves the
// program's settings.
TEST_F(ProgramRun, AFailedStartRunsTheStop) {
    std::filesystem::remove(ini_);
    const Wynik w = Uruchom("nieudanyStart");
    EXPECT_EQ(w.kod, 1) << w.wyjscie;
    BezRaportuSanitizera(w);
    EXPECT_NE(w.wyjscie.find(std::string(kZnacznikKomunikatu) + "TKontrolerAplikacji::StartAplikacji() - form refused the model"),
              std::string::npos)
        << w.wyjscie;
    ASSERT_TRUE(std::filesystem::exists(ini_));
    platform::TIniFile ini(ini_);
    EXPECT_EQ(ini.ReadInteger("ProgramOptions", "GasPetrolSwitchKey", 0), 192);
}

}  // namespace
