#pragma once
// Text and fonts need a GUI application: one on the offscreen platform for the whole test
// program, made by the first test that paints.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "chart/Chart.h"

namespace charttest {

inline void EnsureApp() {
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zorv_chart_tests";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process: Qt's own statics go before a static application would.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

inline QImage Paint(chart::TChart& chart, int width = 600, int height = 400) {
    EnsureApp();
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    chart.Draw(painter, {0, 0, width, height});
    return image;
}

}  // namespace charttest
