#include "maps/qt/ObrazyWskaznikow.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <numbers>

namespace {

// Every picture is drawn on a 60 × 60 field and scaled to the size asked for.
constexpr double kPole = 60;

const QColor kObwodka(90, 90, 90);
const QColor kStrzalka(20, 20, 20);

// A white card under the picture, so that it reads over any look of the chart.
void Tlo(QPainter& p) {
    p.setPen(QPen(kObwodka, 1.5));
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(QRectF(1, 1, kPole - 2, kPole - 2), 8, 8);
}

void Trojkat(QPainter& p, QPointF czubek, QPointF podstawa1, QPointF podstawa2, const QColor& kolor) {
    p.setPen(Qt::NoPen);
    p.setBrush(kolor);
    p.drawPolygon(QPolygonF({czubek, podstawa1, podstawa2}));
}

// Up and down: the keys raise or lower what the picture marks.
void StrzalkaGoraDol(QPainter& p, double x, double gora, double dol) {
    p.setPen(QPen(kStrzalka, 2.5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(x, gora + 6), QPointF(x, dol - 6));
    Trojkat(p, {x, gora}, {x - 5, gora + 8}, {x + 5, gora + 8}, kStrzalka);
    Trojkat(p, {x, dol}, {x - 5, dol - 8}, {x + 5, dol - 8}, kStrzalka);
}

// A small cube turned about by a circular arrow.
void Obrot(QPainter& p) {
    const QColor krawedz(30, 60, 120);
    p.setPen(QPen(krawedz, 1.5));
    p.setBrush(QColor(200, 220, 245));
    const QRectF tyl(28, 22, 12, 12), przod(22, 28, 12, 12);
    p.drawRect(tyl);
    for (const auto& [a, b] : {std::pair{przod.topLeft(), tyl.topLeft()}, std::pair{przod.topRight(), tyl.topRight()},
                               std::pair{przod.bottomRight(), tyl.bottomRight()}})
        p.drawLine(a, b);
    p.setBrush(QColor(150, 190, 240));
    p.drawRect(przod);

    const QColor niebieski(0, 90, 200);
    const QPointF srodek(30, 30);
    const double r = 21, poczatek = 110, luk = 300;
    QPainterPath sciezka;
    sciezka.arcMoveTo(QRectF(srodek.x() - r, srodek.y() - r, 2 * r, 2 * r), poczatek);
    sciezka.arcTo(QRectF(srodek.x() - r, srodek.y() - r, 2 * r, 2 * r), poczatek, luk);
    p.setPen(QPen(niebieski, 4, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(sciezka);
    // The head points along the arc's way at its end (angles count anticlockwise, y runs down).
    const double kat = (poczatek + luk) * std::numbers::pi / 180;
    const QPointF koniec(srodek.x() + r * std::cos(kat), srodek.y() - r * std::sin(kat));
    const QPointF kierunek(-std::sin(kat), -std::cos(kat)), promien(std::cos(kat), -std::sin(kat));
    Trojkat(p, koniec + 8 * kierunek, koniec - 1 * kierunek + 7 * promien, koniec - 1 * kierunek - 7 * promien,
            niebieski);
}

// The multiplier curve with its points, the selected one between an up and a down arrow.
void EdycjaKrzywej(QPainter& p) {
    p.setPen(QPen(QColor(120, 120, 120), 1.5));
    p.drawPolyline(QPolygonF({QPointF(9, 7), QPointF(9, 51), QPointF(53, 51)}));
    const QPointF a(13, 45), b(24, 37), c(37, 26), d(51, 20);
    p.setPen(QPen(QColor(0, 128, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({a, b, c, d}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 100, 0));
    for (const QPointF& q : {a, b, d}) p.drawEllipse(q, 3.2, 3.2);
    p.setPen(QPen(QColor(120, 60, 0), 1));
    p.setBrush(QColor(255, 160, 0));
    p.drawEllipse(c, 4.5, 4.5);
    Trojkat(p, {c.x(), c.y() - 19}, {c.x() - 5, c.y() - 11}, {c.x() + 5, c.y() - 11}, kStrzalka);
    Trojkat(p, {c.x(), c.y() + 19}, {c.x() - 5, c.y() + 11}, {c.x() + 5, c.y() + 11}, kStrzalka);
}

// Four by four cells of the surface seen at a slant, one selected; spread: its neighbours take
// part of the change.
void EdycjaPowierzchni(QPainter& p, bool rozlana) {
    const auto naroznik = [](int kolumna, int wiersz) {
        return QPointF(5 + 7.5 * kolumna + 3 * (4 - wiersz), 13 + 8.5 * wiersz);
    };
    const int wybranaKolumna = 1, wybranyWiersz = 1;
    p.setPen(QPen(QColor(110, 110, 110), 1));
    for (int w = 0; w < 4; ++w)
        for (int k = 0; k < 4; ++k) {
            const bool wybrana = k == wybranaKolumna && w == wybranyWiersz;
            const bool sasiad = std::abs(k - wybranaKolumna) <= 1 && std::abs(w - wybranyWiersz) <= 1;
            p.setBrush(wybrana             ? QColor(220, 40, 40)
                       : rozlana && sasiad ? QColor(250, 165, 165)
                                           : QColor(255, 255, 255));
            p.drawPolygon(QPolygonF({naroznik(k, w), naroznik(k + 1, w), naroznik(k + 1, w + 1), naroznik(k, w + 1)}));
        }
    StrzalkaGoraDol(p, 52, 10, 50);
}

}  // namespace

QPixmap ObrazWskaznika(TWskaznikTrybu tryb, int bok) {
    QPixmap obraz(bok, bok);
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(bok / kPole, bok / kPole);
    Tlo(p);
    switch (tryb) {
    case TWskaznikTrybu::Obrot: Obrot(p); break;
    case TWskaznikTrybu::EdycjaKrzywej: EdycjaKrzywej(p); break;
    case TWskaznikTrybu::EdycjaPowierzchni: EdycjaPowierzchni(p, false); break;
    case TWskaznikTrybu::EdycjaPowierzchniRozlana: EdycjaPowierzchni(p, true); break;
    }
    return obraz;
}
