/*
 * Binds a command button to its model: each setter stores its part, then Initialize sets whichever
 * caption and hint texts it has and binds the rule to the model again.
 */
#include "controls/qt/QOZorvBitBtn.h"

TQOZorvBitBtn::TQOZorvBitBtn(QWidget* parent) : QPushButton(parent) {
    // An empty OnClick tests false, so the rule's command runs unless a form set its own handler.
    connect(this, &QPushButton::clicked, this, [this] { OnClick ? OnClick() : regula_.Klik(); });
}

void TQOZorvBitBtn::Initialize() {
    const TTeksty t = k_.Teksty();
    if (t.podpis) setText(JakoTekst(*t.podpis));
    if (t.podpowiedz) UstawPodpowiedz(this, *t.podpowiedz);
    regula_.Initialize(k_.Model());
}

void TQOZorvBitBtn::SetSendCommandNumber(unsigned number) {
    regula_.vzSendCommandNumber = number;
    Initialize();
}

void TQOZorvBitBtn::SetCaptionTranslate(const std::string& key) {
    k_.vzCaptionTranslate = key;
    // An empty key binds nothing again, so the caption already shown stays.
    if (!key.empty()) Initialize();
}

void TQOZorvBitBtn::SetHintTranslate(const std::string& key) {
    k_.vzHintTranslate = key;
    if (!key.empty()) Initialize();
}

void TQOZorvBitBtn::SetLang(TQOZorvLangTranslator* lang) {
    k_.lang = lang;
    Initialize();
}
