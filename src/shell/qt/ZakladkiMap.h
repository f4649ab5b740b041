#pragma once
// The map page's tabs on the right of the chart, their captions written across: stacked that
// way every tab of a five-tab controller fits beside the chart at 768 pixels of screen height,
// where turned captions would need twice the height and scroll.

#include <QTabBar>

class TZakladkiMap : public QTabBar {
public:
    explicit TZakladkiMap(QWidget* parent = nullptr);

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;
};
