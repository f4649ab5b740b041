/*
 * Implements two clickable picture labels. Each forwards Process, Przerysuj and Klik to its rule
 * and shows the picture that matches the optional result; an empty result leaves the label
 * unchanged. The set switch also passes k_.MaZrodlo() to each of those rule calls. A parameter
 * number or index change rebinds the rule through Initialize before redrawing.
 */
#include "controls/qt/QOZorvImageSwitch.h"

#include <QMouseEvent>

namespace {
// A click needs the left button released inside the widget's rect. A press inside that is dragged
// out before release, or any other button, does nothing.
bool KlikNa(QWidget* widget, QMouseEvent* event) {
    return event->button() == Qt::LeftButton && widget->rect().contains(event->position().toPoint());
}
}  // namespace

void TQOZorvImageSwitch::Initialize() {
    regula_.Initialize(k_.Model());
    if (const TTeksty t = k_.Teksty(); t.podpowiedz) UstawPodpowiedz(this, *t.podpowiedz);
}

void TQOZorvImageSwitch::Pokaz(std::optional<TRegulaPrzelacznika::Obraz> obraz) {
    // Wartosc1 selects picture1_; any other picture value selects picture2_.
    if (obraz) UstawObraz(this, *obraz == TRegulaPrzelacznika::Obraz::Wartosc1 ? picture1_ : picture2_);
}

void TQOZorvImageSwitch::Process() { Pokaz(regula_.Process()); }
void TQOZorvImageSwitch::Przerysuj() { Pokaz(regula_.Przerysuj()); }
void TQOZorvImageSwitch::Klik() { Pokaz(regula_.Klik()); }

void TQOZorvImageSwitch::mouseReleaseEvent(QMouseEvent* event) {
    // The base handler runs first; the rule's click is added after it, and only for a release that
    // counts as a click.
    QLabel::mouseReleaseEvent(event);
    if (KlikNa(this, event)) Klik();
}

// A negative number returns before the binding changes. Otherwise Initialize must come before
// Przerysuj, so the redraw uses the new binding.
void TQOZorvImageSwitch::SetParameterNumber(int number) {
    if (number < 0) return;
    regula_.wiazanie.vzParameterNumber = number;
    Initialize();
    Przerysuj();
}

void TQOZorvImageSwitch::SetParameterScalarIndex(int index) {
    if (index < 0) return;
    regula_.wiazanie.vzParameterScalarIndex = index;
    Initialize();
    Przerysuj();
}

void TQOZorvImageSwitch::SetValue1(double value) {
    regula_.vzValue1 = value;
    Przerysuj();
}

void TQOZorvImageSwitch::SetValue2(double value) {
    regula_.vzValue2 = value;
    Przerysuj();
}

void TQOZorvImageSwitch::SetValue1Picture(const QPixmap& picture) {
    picture1_ = picture;
    Przerysuj();
}

void TQOZorvImageSwitch::SetValue2Picture(const QPixmap& picture) {
    picture2_ = picture;
    Przerysuj();
}

// An empty key is stored without re-running Initialize, leaving the hint already set as it is.
void TQOZorvImageSwitch::SetHintTranslate(const std::string& key) {
    k_.vzHintTranslate = key;
    if (!key.empty()) Initialize();
}

void TQOZorvImageSwitch::SetLang(TQOZorvLangTranslator* lang) {
    k_.lang = lang;
    Initialize();
}

void TQOZorvImageSetSwitch::Initialize() {
    regula_.Initialize(k_.Model());
    if (const TTeksty t = k_.Teksty(); t.podpowiedz) UstawPodpowiedz(this, *t.podpowiedz);
}

void TQOZorvImageSetSwitch::Pokaz(std::optional<bool> rowna) {
    // True, meaning equal, selects equal_; false selects notEqual_.
    if (rowna) UstawObraz(this, *rowna ? equal_ : notEqual_);
}

// Each rule call gets k_.MaZrodlo() at call time, so attaching a source later is seen on the next
// tick.
void TQOZorvImageSetSwitch::Process() { Pokaz(regula_.Process(k_.MaZrodlo())); }
void TQOZorvImageSetSwitch::Przerysuj() { Pokaz(regula_.Przerysuj(k_.MaZrodlo())); }
void TQOZorvImageSetSwitch::Klik() { Pokaz(regula_.Klik(k_.MaZrodlo())); }

void TQOZorvImageSetSwitch::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (KlikNa(this, event)) Klik();
}

void TQOZorvImageSetSwitch::SetParameterNumber(int number) {
    if (number < 0) return;
    regula_.wiazanie.vzParameterNumber = number;
    Initialize();
    Przerysuj();
}

void TQOZorvImageSetSwitch::SetParameterScalarIndex(int index) {
    if (index < 0) return;
    regula_.wiazanie.vzParameterScalarIndex = index;
    Initialize();
    Przerysuj();
}

// Unlike the two-value switch's SetValue, this only stores the rule's compared value and redraws;
// it does not go through the rule's SetValue.
void TQOZorvImageSetSwitch::SetValue(double value) {
    regula_.vzValue = value;
    Przerysuj();
}

void TQOZorvImageSetSwitch::SetPictureWhenEqualValue(const QPixmap& picture) {
    equal_ = picture;
    Przerysuj();
}

void TQOZorvImageSetSwitch::SetPictureWhenNotEqualValue(const QPixmap& picture) {
    notEqual_ = picture;
    Przerysuj();
}

void TQOZorvImageSetSwitch::SetHintTranslate(const std::string& key) {
    k_.vzHintTranslate = key;
    if (!key.empty()) Initialize();
}

void TQOZorvImageSetSwitch::SetLang(TQOZorvLangTranslator* lang) {
    k_.lang = lang;
    Initialize();
}
