#include "shell/qt/ZakladkiMap.h"

#include <QStyleOptionTab>
#include <QStylePainter>

TZakladkiMap::TZakladkiMap(QWidget* parent) : QTabBar(parent) {
    setShape(QTabBar::RoundedEast);
    setExpanding(false);
    setUsesScrollButtons(false);
}

QSize TZakladkiMap::tabSizeHint(int index) const {
    // The style sizes an east tab for a turned caption: turned back, it is as wide as the
    // caption and one line high.
    return QTabBar::tabSizeHint(index).transposed();
}

void TZakladkiMap::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab tab;
        initStyleOption(&tab, i);
        painter.drawControl(QStyle::CE_TabBarTabShape, tab);
        // The style turns an east tab's label a quarter clockwise: the painter turns it back.
        const QPointF srodek = QRectF(tab.rect).center();
        QRect etykieta(QPoint(), tab.rect.size().transposed());
        etykieta.moveCenter(tab.rect.center());
        tab.rect = etykieta;
        painter.save();
        painter.translate(srodek);
        painter.rotate(-90);
        painter.translate(-srodek);
        painter.drawControl(QStyle::CE_TabBarTabLabel, tab);
        painter.restore();
    }
}
