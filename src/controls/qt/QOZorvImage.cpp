/*
 * Connects a threshold picture label to its rule. Binding and translator changes re-run
 * Initialize, which binds the rule to the control's model and sets the hint; Process and Przerysuj
 * then pass the rule's answer to Pokaz, which shows above_ or below_.
 */
#include "controls/qt/QOZorvImage.h"

void TQOZorvImage::Initialize() {
    regula_.Initialize(k_.Model());
    if (const TTeksty t = k_.Teksty(); t.podpowiedz) UstawPodpowiedz(this, *t.podpowiedz);
}

void TQOZorvImage::Process() {
    // An empty result from the rule means nothing changed, so the picture on screen is left as it
    // is.
    if (const auto powyzej = regula_.Process()) Pokaz(*powyzej);
}

void TQOZorvImage::Przerysuj() { Pokaz(regula_.Przerysuj()); }

// The rule is rebound by Initialize before Przerysuj, so the redraw already reads the new
// parameter.
void TQOZorvImage::SetParameterNumber(int number) {
    if (number < 0) return;
    regula_.wiazanie.vzParameterNumber = number;
    Initialize();
    Przerysuj();
}

void TQOZorvImage::SetParameterScalarIndex(int index) {
    if (index < 0) return;
    regula_.wiazanie.vzParameterScalarIndex = index;
    Initialize();
    Przerysuj();
}

void TQOZorvImage::SetSwitchValue(double value) {
    regula_.vzSwitchValue = value;
    Przerysuj();
}

void TQOZorvImage::SetAbovePicture(const QPixmap& picture) {
    above_ = picture;
    Przerysuj();
}

void TQOZorvImage::SetBelowPicture(const QPixmap& picture) {
    below_ = picture;
    Przerysuj();
}

void TQOZorvImage::SetHintTranslate(const std::string& key) {
    k_.vzHintTranslate = key;
    // An empty key is stored without re-running Initialize, so a hint already set is not touched
    // here.
    if (!key.empty()) Initialize();
}

void TQOZorvImage::SetLang(TQOZorvLangTranslator* lang) {
    k_.lang = lang;
    Initialize();
}
