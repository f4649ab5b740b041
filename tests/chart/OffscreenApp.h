#pragma once
// Text and fonts need a GUI application: one on the offscreen platform for the whole test
// program, made by the first test that paints.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "chart/Chart.h"
#include "support/AplikacjaOffscreen.h"

namespace charttest {

inline void EnsureApp() { testsupport::EnsureOffscreenApp<QGuiApplication>("zorv_chart_tests"); }

inline QImage Paint(chart::TChart& chart, int width = 600, int height = 400) {
    EnsureApp();
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    chart.Draw(painter, {0, 0, width, height});
    return image;
}

}  // namespace charttest
