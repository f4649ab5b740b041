#pragma once
// The offscreen application a widget or painting test needs, made once for the whole test
// program by the first test that asks.

#include <QCoreApplication>
#include <QString>

namespace testsupport {

template <class Aplikacja>
void EnsureOffscreenApp(const char* nazwaProgramu) {
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static QByteArray name(nazwaProgramu);
    static char* argv[] = {name.data(), nullptr};
    // Kept to the end of the process: Qt's own statics go before a static application would.
    static Aplikacja* app = new Aplikacja(argc, argv);
    (void)app;
}

}  // namespace testsupport
