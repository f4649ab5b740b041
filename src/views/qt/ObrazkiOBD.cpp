/*
 * Each maker paints its picture into a hidden, fixed-size label that the caller places and shows;
 * the path function only computes coordinates and touches no widget.
 */
#include "views/qt/ObrazkiOBD.h"

#include <QPainter>
#include <QPixmap>
#include <vector>

QLabel* UtworzLupke(QWidget* parent) {
    QPixmap obraz(30, 45);
    // The pixmap starts transparent so that only the lens and the handle cover what lies below.
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 3));
    p.setBrush(QColor(200, 230, 255, 160));
    p.drawEllipse(QRectF(2, 2, 22, 22));
    p.setPen(QPen(QColor(120, 70, 20), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 22), QPointF(27, 42));
    p.end();
    auto* l = new QLabel(parent);
    l->setPixmap(obraz);
    l->setFixedSize(30, 45);
    // Clicks on the magnifier fall through to whatever lies beneath it.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->hide();
    return l;
}

QLabel* UtworzZnakZapytania(QWidget* parent) {
    auto* l = new QLabel(QStringLiteral("?"), parent);
    QFont f = l->font();
    f.setPixelSize(80);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet("color: rgb(200, 0, 0); background: transparent;");
    l->setFixedSize(47, 87);
    l->setAlignment(Qt::AlignCenter);
    l->hide();
    return l;
}

void SciezkaLupki(int left, int top, double skala, std::vector<int>& x, std::vector<int>& y) {
    // Offsets truncate toward zero: with skala 1.5, k(3) is 4, k(6) is 9 and k(9) is 13.
    const auto k = [skala](int d) { return static_cast<int>(d * skala); };
    x = {left, left + k(3), left + k(6), left + k(3), left - k(3)};
    y = {top, top + k(3), top + k(6), top + k(9), top + k(6)};
}
