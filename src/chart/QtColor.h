#pragma once
// TColor (0x00BBGGRR) to Qt's colour and back.

#include <QColor>

#include "chart/Color.h"

namespace chart {

inline QColor ToQColor(TColor c, int alpha = 255) {
    return QColor(static_cast<int>(RedOf(c)), static_cast<int>(GreenOf(c)), static_cast<int>(BlueOf(c)), alpha);
}

inline TColor FromQColor(const QColor& c) {
    return RGB(static_cast<unsigned>(c.red()), static_cast<unsigned>(c.green()), static_cast<unsigned>(c.blue()));
}

}  // namespace chart
