#pragma once
// The program as a user starts it: main()'s own start code in a child process on the offscreen
// platform, each run with its own settings folder and its own session folder (where the
// program's single-instance lock lives), so that runs side by side, or a copy of the program a
// person has open, never meet its lock. A run passes with the exit code it should have, no
// failed check and no sanitizer report.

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

namespace programtest {

struct Wynik {
    int kod = -1;
    std::string wyjscie;
};

inline std::string TenProgram() {
    char sciezka[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", sciezka, sizeof(sciezka) - 1);
    return n > 0 ? std::string(sciezka, static_cast<size_t>(n)) : std::string();
}

inline std::string Zacytuj(const std::string& s) {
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

    // srodowisko: more variables for the program, as "NAME=value ..."; they may name another
    // platform than the offscreen one.
    Wynik Uruchom(const std::string& przebieg, const std::string& srodowisko = "") {
        const std::string wyjscie = config_.File("output.txt");
        // A run that never ends (a window keeping the loop alive) is cut off and fails with the
        // cut-off's code instead of holding up the suite.
        const std::string polecenie = "QT_QPA_PLATFORM=offscreen " + srodowisko +
                                      " XDG_CONFIG_HOME=" + Zacytuj(config_.Path()) +
                                      " XDG_RUNTIME_DIR=" + Zacytuj(sesja_.Path()) + " timeout -k 10 " +
                                      std::to_string(kNajdluzszyPrzebiegS) + " " + Zacytuj(TenProgram()) + " " +
                                      kOpcjaPrzebiegu + " " + przebieg + " > " + Zacytuj(wyjscie) + " 2>&1";
        const int status = std::system(polecenie.c_str());
        Wynik w;
        w.kod = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        std::ifstream in(wyjscie);
        std::stringstream tekst;
        tekst << in.rdbuf();
        w.wyjscie = tekst.str();
        return w;
    }

    // The run passes as most do: it ends with 0, no failed check and no sanitizer report.
    void UruchomDoKonca(const std::string& przebieg, const std::string& srodowisko = "") {
        SCOPED_TRACE(przebieg);
        const Wynik w = Uruchom(przebieg, srodowisko);
        EXPECT_EQ(w.kod, 0) << w.wyjscie;
        BezRaportuSanitizera(w);
    }

    static void BezRaportuSanitizera(const Wynik& w) {
        EXPECT_EQ(w.wyjscie.find("Sanitizer"), std::string::npos) << w.wyjscie;
        EXPECT_EQ(w.wyjscie.find("runtime error:"), std::string::npos) << w.wyjscie;
        EXPECT_EQ(w.wyjscie.find("FAIL: "), std::string::npos) << w.wyjscie;
    }

    testsupport::TempDir config_;
    testsupport::TempDir sesja_;  // private to its owner, as a session folder must be
    std::string folder_;
    std::string ini_;
};

}  // namespace programtest
