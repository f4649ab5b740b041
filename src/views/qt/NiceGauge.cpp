#include "views/qt/NiceGauge.h"

#include <QPalette>

TNiceGauge::TNiceGauge(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 100);
    setTextVisible(true);
    SetForeColor(QColor(0, 128, 128));  // teal
    setValue(20);
}

void TNiceGauge::SetForeColor(const QColor& colour) {
    foreColor_ = colour;
    // The chunk is drawn in the highlight colour by every style; a style sheet would take the
    // whole bar's look away from the platform's.
    QPalette p = palette();
    p.setColor(QPalette::Highlight, colour);
    p.setColor(QPalette::Inactive, QPalette::Highlight, colour);
    p.setColor(QPalette::Disabled, QPalette::Highlight, colour);
    setPalette(p);
}
