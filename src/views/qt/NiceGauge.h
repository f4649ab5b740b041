#pragma once
// The load gauge: a bar whose filled part is drawn in its fore colour.

#include <QColor>
#include <QProgressBar>
#include <algorithm>

class TNiceGauge : public QProgressBar {
public:
    explicit TNiceGauge(QWidget* parent = nullptr);

    QColor ForeColor() const { return foreColor_; }
    void SetForeColor(const QColor& colour);
    int Progress() const { return value(); }
    // A value past either end of the range shows that end: the bar itself would ignore it and
    // keep showing whatever it showed before.
    void SetProgress(int progress) { setValue(std::clamp(progress, minimum(), maximum())); }

private:
    QColor foreColor_;
};
