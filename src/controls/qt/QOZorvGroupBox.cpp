#include "controls/qt/QOZorvGroupBox.h"

#include <QPainter>

void TQOZorvGroupBox::Initialize() {
    if (const auto widoczny = regula_.Initialize(k_.Model())) setVisible(*widoczny);
    const TTeksty t = k_.Teksty();
    if (t.podpis) setTitle(JakoTekst(*t.podpis));
    if (t.podpowiedz) UstawPodpowiedz(this, *t.podpowiedz);
}

void TQOZorvGroupBox::SetParameterNumber(unsigned number) {
    regula_.vzParameterNumber = number;
    Initialize();
}

void TQOZorvGroupBox::SetCaptionTranslate(const std::string& key) {
    k_.vzCaptionTranslate = key;
    if (!key.empty()) Initialize();
}

void TQOZorvGroupBox::SetHintTranslate(const std::string& key) {
    k_.vzHintTranslate = key;
    if (!key.empty()) Initialize();
}

void TQOZorvGroupBox::SetLang(TQOZorvLangTranslator* lang) {
    k_.lang = lang;
    Initialize();
}

TQOZorvPanel::TQOZorvPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
}

void TQOZorvPanel::Initialize() {
    if (const auto widoczny = regula_.Initialize(k_.Model())) setVisible(*widoczny);
    const TTeksty t = k_.Teksty();
    if (t.podpis) SetCaption(JakoTekst(*t.podpis));
    if (t.podpowiedz) UstawPodpowiedz(this, *t.podpowiedz);
}

void TQOZorvPanel::SetParameterNumber(int number) {
    if (number < 0) return;
    regula_.vzParameterNumber = static_cast<unsigned>(number);
    Initialize();
}

void TQOZorvPanel::SetCaptionTranslate(const std::string& key) {
    k_.vzCaptionTranslate = key;
    if (!key.empty()) Initialize();
}

void TQOZorvPanel::SetHintTranslate(const std::string& key) {
    k_.vzHintTranslate = key;
    if (!key.empty()) Initialize();
}

void TQOZorvPanel::SetLang(TQOZorvLangTranslator* lang) {
    k_.lang = lang;
    Initialize();
}

void TQOZorvPanel::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void TQOZorvPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignCenter, caption_);  // drawText takes no markup
}
