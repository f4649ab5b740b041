#pragma once
// The load gauge: a bar whose filled part is drawn in its fore colour.

#include <QColor>
#include <QProgressBar>

class TNiceGauge : public QProgressBar {
public:
    explicit TNiceGauge(QWidget* parent = nullptr);

    QColor ForeColor() const { return foreColor_; }
    void SetForeColor(const QColor& colour);
    int Progress() const { return value(); }
    void SetProgress(int progress) { setValue(progress); }

private:
    QColor foreColor_;
};
