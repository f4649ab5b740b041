// The program as a user starts it: main()'s own start code in a child process on the offscreen
// platform, each run with its own settings folder. A run passes with the exit code it should
// have, no failed check and no sanitizer report.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PrzebiegiProgramu.h"
#include "platform/IniFile.h"
#include "platform/ProgramVersion.h"
#include "support/TempDir.h"

namespace {

struct Wynik {
    int kod = -1;
    std::string wyjscie;
};

std::string TenProgram() {
    char sciezka[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", sciezka, sizeof(sciezka) - 1);
    return n > 0 ? std::string(sciezka, static_cast<size_t>(n)) : std::string();
}

std::string Zacytuj(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class ProgramRun : public testing::Test {
protected:
    void SetUp() override {
        folder_ = config_.Path() + "/QoGasHalvora II/";
        std::filesystem::create_directories(folder_);
        ini_ = folder_ + platform::NazwaPlikuUstawien(platform::GetFileVersion());
        // No search over the machine's own ports in a test; a plain window.
        platform::TIniFile ini(ini_);
        ini.WriteBool("Port", "AutoSearch", false);
        ini.WriteInteger("Main", "WindowState", 0);
    }

    Wynik Uruchom(const std::string& przebieg) {
        const std::string wyjscie = config_.File("output.txt");
        const std::string polecenie = "QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=" + Zacytuj(config_.Path()) + " " +
                                      Zacytuj(TenProgram()) + " " + kOpcjaPrzebiegu + " " + przebieg + " > " +
                                      Zacytuj(wyjscie) + " 2>&1";
        const int status = std::system(polecenie.c_str());
        Wynik w;
        w.kod = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        std::ifstream in(wyjscie);
        std::stringstream tekst;
        tekst << in.rdbuf();
        w.wyjscie = tekst.str();
        return w;
    }

    static void BezRaportuSanitizera(const Wynik& w) {
        EXPECT_EQ(w.wyjscie.find("Sanitizer"), std::string::npos) << w.wyjscie;
        EXPECT_EQ(w.wyjscie.find("runtime error:"), std::string::npos) << w.wyjscie;
        EXPECT_EQ(w.wyjscie.find("FAIL: "), std::string::npos) << w.wyjscie;
    }

    testsupport::TempDir config_;
    std::string folder_;
    std::string ini_;
};

// Closed through its window's close event, the program ends with 0: right after the start, and
// after every page and every window of the menus was opened once.
TEST_F(ProgramRun, ClosingTheWindowEndsTheProgramWithZero) {
    for (const char* przebieg : {"zamknij", "wszystko"}) {
        SCOPED_TRACE(przebieg);
        const Wynik w = Uruchom(przebieg);
        EXPECT_EQ(w.kod, 0) << w.wyjscie;
        BezRaportuSanitizera(w);
    }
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

// Connected to the simulated controller: the polling survives a language pick, and an export
// while the controller stops answering is refused with "804" while the program goes on.
TEST_F(ProgramRun, ConnectedTheLanguagePickKeepsPollingAndASilentExportIsRefused) {
    const Wynik w = Uruchom("polaczony");
    EXPECT_EQ(w.kod, 0) << w.wyjscie;
    BezRaportuSanitizera(w);
}

// The terminal going away under a connection is told with "801", and the program goes on.
TEST_F(ProgramRun, APortThatWentAwayIsReportedAsALostLink) {
    const Wynik w = Uruchom("portZniknal");
    EXPECT_EQ(w.kod, 0) << w.wyjscie;
    BezRaportuSanitizera(w);
}

// Update -> the controller entry with the engine stopped opens the controller update window, for
// the generation-4 and the generation-11 controller.
TEST_F(ProgramRun, TheUpdateMenuOpensTheControllerUpdateWindow) {
    for (const char* przebieg : {"aktualizacja4", "aktualizacja11"}) {
        SCOPED_TRACE(przebieg);
        const Wynik w = Uruchom(przebieg);
        EXPECT_EQ(w.kod, 0) << w.wyjscie;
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
