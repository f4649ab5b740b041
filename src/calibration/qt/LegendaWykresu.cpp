#include "calibration/qt/LegendaWykresu.h"

#include <QColorDialog>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "controls/qt/OknaProgramu.h"

namespace {
// Rounded to the nearest pixel, halves to even.
int Px(double v) { return static_cast<int>(std::nearbyint(v)); }
QColor Kolor(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
int Kolor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
}  // namespace

std::vector<QRect> ProstokatyLegendy(int w, int h, bool gesta) {
    const int przerwa = Px(0.066 * w);
    const int szerokosc = Px((gesta ? 0.132 : 0.264) * w);
    const int wysokosc = Px(0.31 * h);
    const int y = h / 2 - wysokosc / 2;
    std::vector<QRect> prostokaty;
    const int ile = gesta ? 5 : 3;
    for (int i = 0; i < ile; ++i) {
        const int x = przerwa + i * (przerwa + szerokosc);
        prostokaty.emplace_back(x, y, szerokosc, wysokosc);
    }
    return prostokaty;
}

TLegendaWykresu::TLegendaWykresu() {
    setFixedWidth(kSzerokosc);
    setCursor(Qt::PointingHandCursor);
}

bool TLegendaWykresu::PodlaczDoFormularza(QWidget* okno) {
    const QString szukana = QStringLiteral("CheckBox") + QString::fromStdString(nazwa_);
    for (QCheckBox* c : okno->findChildren<QCheckBox*>()) {
        if (c->objectName() == szukana) {
            PodlaczCheckBox(c);
            return true;
        }
    }
    return false;
}

void TLegendaWykresu::PodlaczCheckBox(QCheckBox* checkBox) {
    checkBox_ = checkBox;
    QWidget* panel = checkBox->parentWidget();
    setParent(panel);
    if (panel && panel->layout()) panel->layout()->addWidget(this);
    setFixedWidth(kSzerokosc);
    setVisible(true);
    QObject::connect(checkBox, &QCheckBox::clicked, this, [this, checkBox] { OnKlikniecieCheckBoxa(checkBox); });
}

void TLegendaWykresu::UstawKolorPoczatkowy(int kolor) {
    if (kolorUstawiony_) return;
    kolorUstawiony_ = true;
    kolor_ = kolor;
    update();
    OnZmiana.Fire(nullptr);
}

void TLegendaWykresu::UstawStan(bool stan) {
    stan_ = stan;
    if (seria_) seria_->UstawAktywna(stan);
    if (checkBox_) checkBox_->setChecked(stan);
}

void TLegendaWykresu::SetEnabled(bool wlaczona) {
    setEnabled(wlaczona);
    if (checkBox_) {
        checkBox_->setEnabled(wlaczona);
        if (QWidget* panel = checkBox_->parentWidget()) panel->setEnabled(wlaczona);
    }
}

void TLegendaWykresu::WczytajUstawienia(const std::string& sekcja, const platform::TIniFile& ini) {
    kolor_ = ini.ReadInteger(sekcja, nazwa_ + "Color", kolor_);
    stan_ = ini.ReadBool(sekcja, nazwa_ + "State", false);
    if (checkBox_) checkBox_->setChecked(stan_);
    if (seria_) seria_->UstawKolor(kolor_);
    if (checkBox_) OnKlikniecieCheckBoxa(checkBox_);
    else UstawStan(stan_);
    update();
    OnZmiana.Fire(nullptr);
}

void TLegendaWykresu::ZapiszUstawienia(const std::string& sekcja, platform::TIniFile& ini) const {
    ini.WriteInteger(sekcja, nazwa_ + "Color", kolor_);
    ini.WriteBool(sekcja, nazwa_ + "State", checkBox_ ? checkBox_->isChecked() : stan_);
}

void TLegendaWykresu::WybierzKolor() {
    std::optional<int> wybrany;
    if (PytanieOKolor) {
        wybrany = PytanieOKolor();
    } else {
        // Not preset to the current colour, as the installer knows the dialog. Over the legend's
        // window, which stays on top: beneath it the dialog would block the program unseen.
        QColorDialog dialog;
        UmiescNadOknem(dialog, this);
        if (dialog.exec() == QDialog::Accepted) wybrany = Kolor(dialog.selectedColor());
    }
    if (!wybrany) return;
    kolor_ = *wybrany;
    if (seria_) seria_->UstawKolor(kolor_);
    update();
    OnZmiana.Fire(nullptr);
}

void TLegendaWykresu::OnKlikniecieCheckBoxa(QObject* sender) {
    if (auto* c = qobject_cast<QCheckBox*>(sender)) UstawStan(c->isChecked());
}

void TLegendaWykresu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Kolor(kolor_));
    for (const QRect& r : ProstokatyLegendy(width(), height(), gesta_))
        p.drawRect(QRect(r.topLeft(), QSize(r.width() - 1, r.height() - 1)));
}

void TLegendaWykresu::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) WybierzKolor();
}
