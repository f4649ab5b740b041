#include "controls/qt/KontrolkaZorv.h"

#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include "controls/qt/QOVirtualZorvSource.h"

TAVirtualZorv* TKontrolkaZorv::Model() const { return zrodlo ? zrodlo->GetVirtualZorv() : nullptr; }

QString JakoTekst(const std::string& text) { return QString::fromStdString(text); }

void UstawPodpowiedz(QWidget* widget, const std::string& text) {
    // The program's hint window shows every tool tip as plain text and wraps it itself.
    widget->setToolTip(JakoTekst(text));
}

QColor KolorQt(unsigned color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

void UstawObraz(QLabel* label, const QPixmap& picture) {
    const QPixmap shown = label->pixmap();
    if (!shown.isNull() && shown.cacheKey() == picture.cacheKey()) return;
    label->setPixmap(picture);
}
