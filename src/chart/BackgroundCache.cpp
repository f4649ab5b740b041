#include "chart/BackgroundCache.h"

#include <QLocale>
#include <QPaintDevice>
#include <QPainter>

namespace chart {

void TBackgroundCache::Draw(QPainter& painter, const TChart& chart, const std::function<void(QPainter&)>& draw) {
    const TRect& b = chart.Bounds();
    QPaintDevice* device = painter.device();
    if (!device || b.width <= 0 || b.height <= 0 || painter.transform().type() != QTransform::TxNone ||
        painter.opacity() != 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        draw(painter);
        return;
    }
    TKey key;
    key.bounds = b;
    key.plot = chart.PlotRect();
    key.depth = chart.Projection().Depth();
    key.look = chart.Look();
    const TChartAxis* axes[4] = {&chart.LeftAxis(), &chart.RightAxis(), &chart.BottomAxis(), &chart.DepthAxis()};
    for (int i = 0; i < 4; ++i)
        key.axes[i] = {axes[i]->look, axes[i]->title, axes[i]->Minimum(), axes[i]->Maximum(), axes[i]->increment};
    for (int i = 0; i < chart.SeriesCount() && !key.rightUsed; ++i)
        key.rightUsed = chart.Series(i).Active() && chart.Series(i).onRightAxis;
    key.font = painter.font();
    key.hints = painter.renderHints().toInt();
    key.pixelRatio = device->devicePixelRatio();
    // Copied at its own format, a picture is a plain copy of lines; a widget's is the screen's.
    key.format = device->devType() == QInternal::Image ? static_cast<QImage*>(device)->format() : QImage::Format_RGB32;
    key.decimalPoint = QLocale().decimalPoint();

    if (!valid_ || !(key == key_)) {
        image_ = QImage(static_cast<int>(b.width * key.pixelRatio), static_cast<int>(b.height * key.pixelRatio),
                        static_cast<QImage::Format>(key.format));
        image_.setDevicePixelRatio(key.pixelRatio);
        QPainter p(&image_);
        p.setRenderHints(p.renderHints(), false);
        p.setRenderHints(painter.renderHints(), true);
        p.setFont(painter.font());
        p.translate(-b.left, -b.top);
        draw(p);
        pen_ = p.pen();
        brush_ = p.brush();
        key_ = std::move(key);
        valid_ = true;
    }
    painter.drawImage(QPoint(b.left, b.top), image_);
    painter.setPen(pen_);
    painter.setBrush(brush_);
}

}  // namespace chart
