// What one 20 ms tick of the whole program costs offline, apart from the wake-up that runs it:
// the program is started as main() starts it (offscreen unless a display is given), left to
// settle, then its tick handler is called in a loop on each page of the main window and the
// mean is printed per page, once with the caches warm from the tick before and once with them
// swept in between, as a machine that did other work for 20 ms leaves them. Good for comparing
// two builds on the same machine; the wake-up itself is not in it.
//
//     zorv_bench_tick [--ticks N]
#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../CzasWywolania.h"
#include "app/StartProgramu.h"
#include "shell/KontrolerAplikacji.h"
#include "shell/qt/FormMain.h"

int main(int argc, char* argv[]) {
    int ticks = 2000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--ticks") ticks = std::max(1, std::atoi(argv[i + 1]));
    if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Settings and session folders of its own: the user's settings stay as they are, and a copy
    // of the program the user has open keeps its single-instance lock.
    char wzor[] = "/tmp/zorv-bench-tick-XXXXXX";
    if (!mkdtemp(wzor)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path wlasne(wzor);
    std::filesystem::create_directory(wlasne / "config");
    std::filesystem::create_directory(wlasne / "run");
    std::filesystem::permissions(wlasne / "run", std::filesystem::perms::owner_all);
    setenv("XDG_CONFIG_HOME", (wlasne / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (wlasne / "run").c_str(), 1);
    char* args[] = {argv[0], nullptr};
    int n = 1;
    return ProgramGlowny(n, args, [ticks, wlasne](TStartProgramu& start) {
        start.przedStartem = [ticks, wlasne](TProgram& p) {
            // The start's search ends in a message that no controller answered: it is answered
            // as a user would, and the ticks are timed once the program is back in its loop.
            auto* zamykanie = new QTimer(qApp);
            QObject::connect(zamykanie, &QTimer::timeout, [] {
                if (QWidget* okno = QApplication::activeModalWidget()) {
                    std::fprintf(stderr, "closing %s\n", okno->windowTitle().toStdString().c_str());
                    okno->close();
                }
            });
            zamykanie->start(500);
            // Timed once the start's search has ended (it runs inside one tick, whose guard
            // would turn every tick called meanwhile away) and nothing modal is left, and at
            // the earliest after 10 s.
            auto* czekanie = new QTimer(qApp);
            const auto poczatek = std::chrono::steady_clock::now();
            QObject::connect(czekanie, &QTimer::timeout, [&p, ticks, zamykanie, czekanie, poczatek, wlasne] {
                if (std::chrono::steady_clock::now() - poczatek < std::chrono::seconds(10) ||
                    p.aplikacja->GetStan() != TKontrolerAplikacji::StanPraca || QApplication::activeModalWidget())
                    return;
                czekanie->stop();
                zamykanie->stop();
                QTabWidget* strony = p.formMain->findChild<QTabWidget*>();
                const int liczba = strony ? strony->count() : 1;
                for (int s = 0; s < liczba; ++s) {
                    if (strony) strony->setCurrentIndex(s);
                    QApplication::processEvents();
                    for (int i = 0; i < 50; ++i) p.aplikacja->Process();
                    const auto tik = [&p] { p.aplikacja->Process(); };
                    const double cieple = bench::MicrosecondsPerCall(ticks, tik);
                    const double zimne = bench::ColdMicrosecondsPerCall(std::max(1, ticks / 10), tik);
                    std::printf("page %d %-24s %8.1f us a tick with warm caches, %8.1f us with cold ones\n", s,
                                strony ? strony->tabText(s).toStdString().c_str() : "", cieple, zimne);
                    std::fflush(stdout);
                }
                std::error_code blad;
                std::filesystem::remove_all(wlasne, blad);
                std::_Exit(0);
            });
            czekanie->start(500);
        };
    });
}
