#pragma once
// A virtual X display with a window manager on it (Xvfb and openbox, the latter with its
// defaults, not the user's), for the runs whose outcome depends on what a window manager does
// with the keyboard. Both go when the object goes.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/TempDir.h"

namespace programtest {

class EkranZMenedzeremOkien {
public:
    EkranZMenedzeremOkien() {
        int numer[2];
        if (pipe(numer) != 0) return;
        xvfb_ = fork();
        if (xvfb_ == 0) {
            close(numer[0]);
            const std::string fd = std::to_string(numer[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(numer[1]);
        std::string tekst;
        char c;
        while (read(numer[0], &c, 1) == 1 && c != '\n') tekst += c;
        close(numer[0]);
        if (tekst.empty()) return;
        display_ = ":" + tekst;
        // Once it manages windows, it runs the startup command.
        const std::string gotowy = katalog_.File("openbox-ready");
        openbox_ = fork();
        if (openbox_ == 0) {
            setenv("DISPLAY", display_.c_str(), 1);
            // Its own home: the user's openbox settings and themes (key bindings, focus rules,
            // title bars) would change what the runs see, and its log stays out of the user's.
            setenv("HOME", katalog_.Path().c_str(), 1);
            for (const char* zmienna : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) unsetenv(zmienna);
            const int nic = open("/dev/null", O_WRONLY);
            dup2(nic, 1);
            dup2(nic, 2);
            const std::string polecenie = "touch " + gotowy;
            execlp("openbox", "openbox", "--sm-disable", "--startup", polecenie.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 200 && !std::filesystem::exists(gotowy); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gotowy_ = std::filesystem::exists(gotowy);
    }
    ~EkranZMenedzeremOkien() {
        for (pid_t pid : {openbox_, xvfb_}) {
            if (pid <= 0) continue;
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    EkranZMenedzeremOkien(const EkranZMenedzeremOkien&) = delete;
    EkranZMenedzeremOkien& operator=(const EkranZMenedzeremOkien&) = delete;

    // False when Xvfb or openbox could not be started.
    bool Gotowy() const { return gotowy_; }
    // What a program started on it is given: the display and Qt's X11 platform.
    std::string Srodowisko() const { return "DISPLAY=" + display_ + " XAUTHORITY= QT_QPA_PLATFORM=xcb"; }

private:
    testsupport::TempDir katalog_;
    pid_t xvfb_ = -1;
    pid_t openbox_ = -1;
    std::string display_;
    bool gotowy_ = false;
};

}  // namespace programtest
