#pragma once
// The offscreen application every widget test needs, made once.
#include <QApplication>

namespace viewstest {

inline void EnsureApp() {
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zorv_views_qt_tests";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process: Qt's own statics go before a static application would.
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

}  // namespace viewstest
