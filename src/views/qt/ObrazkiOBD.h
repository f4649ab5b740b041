#pragma once
// The OBD windows' pictures, drawn rather than shipped: the magnifier that moves while a read
// runs and the question mark of a read that gave nothing.

#include <QLabel>
#include <vector>

QLabel* UtworzLupke(QWidget* parent);
QLabel* UtworzZnakZapytania(QWidget* parent);

// The magnifier's path from its place: five points, each offset scaled and truncated.
void SciezkaLupki(int left, int top, double skala, std::vector<int>& x, std::vector<int>& y);
