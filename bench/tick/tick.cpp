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
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/StartProgramu.h"
#include "shell/KontrolerAplikacji.h"
#include "shell/qt/FormMain.h"

namespace {

void Przepchnij() {
    static std::vector<unsigned char> bufor(64u << 20);
    static unsigned char suma = 0;
    for (size_t i = 0; i < bufor.size(); i += 64) suma = static_cast<unsigned char>(suma + ++bufor[i]);
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

}  // namespace

int main(int argc, char* argv[]) {
    int ticks = 2000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--ticks") ticks = std::max(1, std::atoi(argv[i + 1]));
    if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char* args[] = {argv[0], nullptr};
    int n = 1;
    return ProgramGlowny(n, args, [ticks](TStartProgramu& start) {
        start.przedStartem = [ticks](TProgram& p) {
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
            QTimer::singleShot(10000, [&p, ticks, zamykanie] {
                zamykanie->stop();
                QTabWidget* strony = p.formMain->findChild<QTabWidget*>();
                const int liczba = strony ? strony->count() : 1;
                for (int s = 0; s < liczba; ++s) {
                    if (strony) strony->setCurrentIndex(s);
                    QApplication::processEvents();
                    for (int i = 0; i < 50; ++i) p.aplikacja->Process();
                    std::chrono::duration<double, std::micro> cieple{}, zimne{};
                    for (int i = 0; i < ticks; ++i) {
                        const auto t0 = std::chrono::steady_clock::now();
                        p.aplikacja->Process();
                        cieple += std::chrono::steady_clock::now() - t0;
                    }
                    // Between two real ticks the machine runs other work for 20 ms: what a tick
                    // touches is mostly out of the caches by then. Sweeping a buffer larger than
                    // them before each tick shows what that costs.
                    const int zimnych = std::max(1, ticks / 10);
                    for (int i = 0; i < zimnych; ++i) {
                        Przepchnij();
                        const auto t0 = std::chrono::steady_clock::now();
                        p.aplikacja->Process();
                        zimne += std::chrono::steady_clock::now() - t0;
                    }
                    std::printf("page %d %-24s %8.1f us a tick with warm caches, %8.1f us with cold ones\n", s,
                                strony ? strony->tabText(s).toStdString().c_str() : "", cieple.count() / ticks,
                                zimne.count() / zimnych);
                    std::fflush(stdout);
                }
                std::_Exit(0);
            });
        };
    });
}
