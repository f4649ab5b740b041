#pragma once
// The chart's background (fill, walls, grids, labels, titles) drawn once and copied onto every
// paint while nothing it shows has changed: a live chart repaints on every new value, and its
// grids and labels cost more to draw than the lines over them.

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QString>
#include <functional>
#include <string>

#include "chart/Axis.h"
#include "chart/Chart.h"

class QPainter;

namespace chart {

class TBackgroundCache {
public:
    // Draws the laid-out chart's background with draw: into the copy when what it shows
    // changed, then the copy onto the painter, which is left with the pen and brush that
    // drawing leaves. A painter that transforms, fades or composes otherwise is drawn on
    // directly.
    void Draw(QPainter& painter, const TChart& chart, const std::function<void(QPainter&)>& draw);

private:
    struct TAxisKey {
        TAxisLook look;
        std::string title;
        double min = 0, max = 0, increment = 0;
        bool operator==(const TAxisKey&) const = default;
    };
    // All that the background is drawn from.
    struct TKey {
        TRect bounds, plot;
        double depth = 0;
        TChartLook look;
        TAxisKey axes[4];
        bool rightUsed = false;
        QFont font;
        int hints = 0;
        qreal pixelRatio = 1;
        int format = 0;
        QString decimalPoint;  // of the labels
        bool operator==(const TKey&) const = default;
    };

    bool valid_ = false;
    TKey key_;
    QImage image_;
    QPen pen_;
    QBrush brush_;
};

}  // namespace chart
