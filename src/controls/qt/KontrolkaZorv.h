#pragma once
// What every widget of the pack keeps besides its rule: the source it names, the form's
// translator and its text keys; and how texts reach the screen. Texts come from language
// files, which are outside input: they are always shown as plain text, never as markup.

#include <QColor>
#include <QPointer>
#include <QString>
#include <string>

#include "controls/WiazanieParametru.h"
#include "controls/qt/QOVirtualZorvSource.h"

class QLabel;
class QPixmap;
class QWidget;
class TAVirtualZorv;
class TQOZorvLangTranslator;

struct TKontrolkaZorv {
    // The source's model; none without a source (or once the source is gone).
    TAVirtualZorv* Model() const;
    bool MaZrodlo() const { return !zrodlo.isNull(); }
    TTeksty Teksty() const { return Przetlumacz(lang, vzCaptionTranslate, vzHintTranslate); }

    QPointer<TQOVirtualZorvSource> zrodlo;
    TQOZorvLangTranslator* lang = nullptr;  // the form's; it outlives its controls
    std::string vzCaptionTranslate;
    std::string vzHintTranslate;
};

QString JakoTekst(const std::string& text);
// A tool tip that shows the text as it is: the hint window never reads a tool tip as markup.
void UstawPodpowiedz(QWidget* widget, const std::string& text);
// 0x00BBGGRR, as colours are given to the pack.
QColor KolorQt(unsigned color);
// The picture into the label unless it shows it already: setting it again would repaint.
void UstawObraz(QLabel* label, const QPixmap& picture);
