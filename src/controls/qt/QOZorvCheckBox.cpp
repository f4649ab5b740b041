/*
 * Binds check boxes and radio buttons to a parameter through TRegulaPolaWyboru: Qt's clicked
 * signal reaches the rule's click handling, and each setter stores its value, binds again and
 * redraws from the parameter. TZmienionyCheckBox keeps a remembered mark that is shown only while
 * the box is enabled. The radio button tells a click on a button that was already checked from one
 * that changes it.
 */
#include "controls/qt/QOZorvCheckBox.h"

TQOZorvCheckBox::TQOZorvCheckBox(QWidget* parent) : QCheckBox(parent) {
    connect(this, &QCheckBox::clicked, this, [this] { Klik(); });
}

void TQOZorvCheckBox::Initialize() {
    regula_.Initialize(k_.Model());
    const TTeksty t = k_.Teksty();
    if (t.podpis) setText(JakoTekst(*t.podpis));
    if (t.podpowiedz) UstawPodpowiedz(this, *t.podpowiedz);
}

void TQOZorvCheckBox::SetParameterNumber(int number) {
    // A negative number is ignored: the binding keeps its old number and nothing is bound again.
    if (number < 0) return;
    regula_.wiazanie.vzParameterNumber = number;
    Initialize();
    Przerysuj();
}

void TQOZorvCheckBox::SetParameterScalarIndex(int index) {
    if (index < 0) return;
    regula_.wiazanie.vzParameterScalarIndex = index;
    Initialize();
    Przerysuj();
}

void TQOZorvCheckBox::SetOnValue(double value) {
    regula_.vzCheckedValue = value;
    Initialize();
    Przerysuj();
}

void TQOZorvCheckBox::SetOffValue(double value) {
    regula_.vzUnCheckedValue = value;
    Initialize();
    Przerysuj();
}

void TQOZorvCheckBox::SetCaptionTranslate(const std::string& key) {
    k_.vzCaptionTranslate = key;
    if (!key.empty()) Initialize();
}

void TQOZorvCheckBox::SetHintTranslate(const std::string& key) {
    k_.vzHintTranslate = key;
    if (!key.empty()) Initialize();
}

void TQOZorvCheckBox::SetLang(TQOZorvLangTranslator* lang) {
    k_.lang = lang;
    Initialize();
}

void TZmienionyCheckBox::SetEnabled(bool enabled) {
    // The mark is read before the enabled state changes, while the box still shows it, so the
    // Unchecked shown while disabled is never stored.
    if (Wlaczony()) zapamietany_ = checkState();
    setEnabled(enabled);
    // Example: disabling a checked box stores Checked and shows Unchecked; enabling it again shows
    // Checked, and each of the two changes runs Klik.
    UstawStan(Wlaczony() ? zapamietany_ : Qt::Unchecked);
}

void TZmienionyCheckBox::SetZapamietanyStan(Qt::CheckState state) {
    zapamietany_ = state;
    if (Wlaczony()) UstawStan(state);
}

void TZmienionyCheckBox::UstawStan(Qt::CheckState state) {
    // Setting the mark the box already shows runs no click handling.
    if (checkState() == state) return;
    setCheckState(state);
    Klik();
}

TQOZorvRadioButton::TQOZorvRadioButton(QWidget* parent) : QRadioButton(parent) {
    connect(this, &QRadioButton::clicked, this, [this] {
        // bylZaznaczony_ is taken in nextCheckState, before the click toggles the button, so a
        // click on an already checked button reaches no rule.
        if (!bylZaznaczony_) regula_.Klik();
    });
}

void TQOZorvRadioButton::nextCheckState() {
    bylZaznaczony_ = isChecked();
    QRadioButton::nextCheckState();
}

void TQOZorvRadioButton::SetChecked(bool checked) {
    // An exclusive radio button cannot be unchecked by code; the parameter says it is not.
    const bool exclusive = autoExclusive();
    if (!checked) setAutoExclusive(false);
    setChecked(checked);
    setAutoExclusive(exclusive);
}

void TQOZorvRadioButton::Initialize() {
    regula_.Initialize(k_.Model());
    const TTeksty t = k_.Teksty();
    if (t.podpis) setText(JakoTekst(*t.podpis));
    if (t.podpowiedz) UstawPodpowiedz(this, *t.podpowiedz);
}

void TQOZorvRadioButton::SetParameterNumber(int number) {
    if (number < 0) return;
    regula_.wiazanie.vzParameterNumber = number;
    Initialize();
    Przerysuj();
}

void TQOZorvRadioButton::SetParameterScalarIndex(int index) {
    if (index < 0) return;
    regula_.wiazanie.vzParameterScalarIndex = index;
    Initialize();
    Przerysuj();
}

// Unlike the check box, changing a value only redraws and does not bind again.
void TQOZorvRadioButton::SetOnValue(double value) {
    regula_.vzCheckedValue = value;
    Przerysuj();
}

void TQOZorvRadioButton::SetOffValue(double value) {
    regula_.vzUnCheckedValue = value;
    Przerysuj();
}

void TQOZorvRadioButton::SetCaptionTranslate(const std::string& key) {
    k_.vzCaptionTranslate = key;
    if (!key.empty()) Initialize();
}

void TQOZorvRadioButton::SetHintTranslate(const std::string& key) {
    k_.vzHintTranslate = key;
    if (!key.empty()) Initialize();
}

void TQOZorvRadioButton::SetLang(TQOZorvLangTranslator* lang) {
    k_.lang = lang;
    Initialize();
}
