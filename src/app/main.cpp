#include <QApplication>
#include <QMainWindow>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/QtClockService.h"

namespace {

// QApplication aborts when it cannot reach a display; say so plainly instead.
bool DisplayAvailable() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (!DisplayAvailable()) {
        std::fprintf(stderr,
                     "QOGasHalvora: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "Start it from a desktop session, or under a virtual display such as xvfb-run.\n");
        return 2;
    }
    QApplication app(argc, argv);
    platform::QtClockService clock;

    QMainWindow window;
    window.setWindowTitle("QOGasHalvora");
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
