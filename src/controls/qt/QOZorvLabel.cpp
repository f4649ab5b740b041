/*
 * Implements the three labels. Each constructor forces plain text, so a translated caption or a
 * parameter text is never read as markup. TQOZorvLabel only translates its caption and hint. The
 * value labels bind their rule in Initialize and take their text from it on each tick and on
 * redraw.
 */
#include "controls/qt/QOZorvLabel.h"

TQOZorvLabel::TQOZorvLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void TQOZorvLabel::Initialize() {
    const TTeksty t = k_.Teksty();
    if (t.podpis) setText(JakoTekst(*t.podpis));
    // With the defaults, ShowHint false and ParentShowHint true, no hint is set. It takes ShowHint
    // true and ParentShowHint false.
    if (t.podpowiedz && !ParentShowHint && ShowHint) UstawPodpowiedz(this, *t.podpowiedz);
}

void TQOZorvLabel::SetCaptionTranslate(const std::string& key) {
    k_.vzCaptionTranslate = key;
    if (!key.empty()) Initialize();
}

void TQOZorvLabel::SetHintTranslate(const std::string& key) {
    k_.vzHintTranslate = key;
    if (!key.empty()) Initialize();
}

void TQOZorvLabel::SetLang(TQOZorvLangTranslator* lang) {
    k_.lang = lang;
    Initialize();
}

TQOZorvLabelValue::TQOZorvLabelValue(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // A new label shows the rule's text at once, before any parameter is bound.
    Przerysuj();
}

void TQOZorvLabelValue::Initialize() {
    regula_.Initialize(k_.Model());
    if (const TTeksty t = k_.Teksty(); t.podpowiedz) UstawPodpowiedz(this, *t.podpowiedz);
}

void TQOZorvLabelValue::Process() {
    // An empty result means the text is unchanged, so setText is skipped.
    if (const auto tekst = regula_.Process()) setText(JakoTekst(*tekst));
}

// Unlike Process, the rule's redraw always gives a text, so the label is always rewritten.
void TQOZorvLabelValue::Przerysuj() { setText(JakoTekst(regula_.Przerysuj())); }

void TQOZorvLabelValue::SetParameterNumber(int number) {
    if (number < 0) return;
    regula_.wiazanie.vzParameterNumber = number;
    Initialize();
    Przerysuj();
}

void TQOZorvLabelValue::SetParameterScalarIndex(int index) {
    if (index < 0) return;
    regula_.wiazanie.vzParameterScalarIndex = index;
    Initialize();
    Przerysuj();
}

// Redrawn at once so the shown text follows the new format.
void TQOZorvLabelValue::SetFloatFormat(const std::string& format) {
    regula_.vzFloatFormat = format;
    Przerysuj();
}

void TQOZorvLabelValue::SetHintTranslate(const std::string& key) {
    k_.vzHintTranslate = key;
    if (!key.empty()) Initialize();
}

void TQOZorvLabelValue::SetLang(TQOZorvLangTranslator* lang) {
    k_.lang = lang;
    Initialize();
}

TQOZorvLabelStringValue::TQOZorvLabelStringValue(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void TQOZorvLabelStringValue::Initialize() {
    regula_.Initialize(k_.Model());
    if (const TTeksty t = k_.Teksty(); t.podpowiedz) UstawPodpowiedz(this, *t.podpowiedz);
}

void TQOZorvLabelStringValue::Process() {
    if (const auto tekst = regula_.Process()) setText(JakoTekst(*tekst));
}

// This rule's redraw may give no text, and then the label keeps what it showed.
void TQOZorvLabelStringValue::Przerysuj() {
    if (const auto tekst = regula_.Przerysuj()) setText(JakoTekst(*tekst));
}

void TQOZorvLabelStringValue::SetParameterNumber(int number) {
    if (number < 0) return;
    // This rule holds the parameter number itself and has no scalar index.
    regula_.vzParameterNumber = number;
    Initialize();
    Przerysuj();
}

void TQOZorvLabelStringValue::SetHintTranslate(const std::string& key) {
    k_.vzHintTranslate = key;
    if (!key.empty()) Initialize();
}

void TQOZorvLabelStringValue::SetLang(TQOZorvLangTranslator* lang) {
    k_.lang = lang;
    Initialize();
}
