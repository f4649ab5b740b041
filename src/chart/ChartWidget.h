#pragma once
// The chart on screen: a widget that paints its chart and turns presses into the chart's
// click events; moves and releases go to the widget's own hooks.

#include <QWidget>
#include <functional>

#include "chart/Chart.h"

namespace chart {

class TChartWidget : public QWidget {
public:
    explicit TChartWidget(QWidget* parent = nullptr);
    ~TChartWidget() override;

    TChart& Chart() { return chart_; }
    // The chart as it looks now, at the widget's size, onto an image of its own.
    QImage Render();
    // Off, the chart's own changes ask for no repaint: a batch of changes is shown by the one
    // repaint asked after it. Unlike switching the widget's updates off and on, it leaves the
    // controls on the chart alone (switching updates on marks each of them dirty, and the chart
    // under them is then painted a second time in the same flush).
    void SetAutoRepaint(bool on) { autoRepaint_ = on; }
    bool AutoRepaint() const { return autoRepaint_; }
    // Asks for a repaint of the part of the chart the series are drawn in, for a change of
    // their points alone: the rest of the widget keeps what it shows. One rectangle, so that
    // the background is copied line by line, not span by span over the raster engine's threads.
    void RepaintSeries();

    std::function<void(Qt::MouseButtons buttons, int x, int y)> OnMouseMove;
    std::function<void(TMouseButton button, int x, int y)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TChart chart_;
    bool autoRepaint_ = true;
};

TMouseButton ToMouseButton(Qt::MouseButton button);

}  // namespace chart
