#include "controls/qt/QOZorvRXSpinEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <algorithm>

#include "controls/qt/KodyKlawiszy.h"
#include "controls/qt/LiczbyProgramu.h"
#include "controls/qt/OknaProgramu.h"

namespace {
// The range of an unlimited edit: what the keys Home and End write.
constexpr double kBezGranic = 9999999.0;
}  // namespace

TQOZorvRXSpinEdit::TQOZorvRXSpinEdit(QWidget* parent) : QDoubleSpinBox(parent) {
    UstawZakres();
    setSingleStep(regula_.Increment);
    PrzyjmujSeparator(this);
}

void TQOZorvRXSpinEdit::Initialize() {
    regula_.Initialize(k_.Model());
    if (const TTeksty t = k_.Teksty(); t.podpowiedz) UstawPodpowiedz(this, *t.podpowiedz);
}

double TQOZorvRXSpinEdit::Wartosc() {
    interpretText();
    return value();
}

QValidator::State TQOZorvRXSpinEdit::validate(QString& text, int& pos) const {
    const QValidator::State stan = QDoubleSpinBox::validate(text, pos);
    if (stan != QValidator::Invalid) return stan;
    const QString liczba = Liczba(text);
    // A sign the range has no room for starts a number past it all the same.
    const QString znaki[] = {locale().negativeSign(), locale().positiveSign()};
    for (const QString& znak : znaki)
        if (liczba == znak || liczba == znak + locale().decimalPoint()) return QValidator::Intermediate;
    return PozaZakresem(text) ? QValidator::Intermediate : QValidator::Invalid;
}

void TQOZorvRXSpinEdit::fixup(QString& text) const {
    if (const std::optional<double> liczba = PozaZakresem(text))
        text = prefix() + textFromValue(std::clamp(*liczba, minimum(), maximum())) + suffix();
    else
        QDoubleSpinBox::fixup(text);
}

QString TQOZorvRXSpinEdit::Liczba(const QString& text) const {
    QString liczba = text;
    if (liczba.startsWith(prefix())) liczba.remove(0, prefix().size());
    if (liczba.endsWith(suffix())) liczba.chop(suffix().size());
    return liczba.trimmed();
}

std::optional<double> TQOZorvRXSpinEdit::PozaZakresem(const QString& text) const {
    const QString liczba = Liczba(text);
    const QString separator = locale().decimalPoint();
    if (const qsizetype przecinek = liczba.indexOf(separator);
        przecinek >= 0 && liczba.size() - przecinek - separator.size() > decimals())
        return std::nullopt;
    bool ok = false;
    const double wartosc = locale().toDouble(liczba, &ok);
    if (!ok || (wartosc >= minimum() && wartosc <= maximum())) return std::nullopt;
    return wartosc;
}

void TQOZorvRXSpinEdit::Pokaz(double value) {
    if (!Pokazuje(value)) setValue(value);
}

bool TQOZorvRXSpinEdit::Pokazuje(double value) const {
    // As the box stores a value: rounded to its decimals, then bounded.
    const double zapisana = std::clamp(QString::number(value, 'f', decimals()).toDouble(), minimum(), maximum());
    if (zapisana != this->value()) return false;
    // A text typed over it is replaced by setting the value, as ever.
    const bool specjalny = !specialValueText().isEmpty() && zapisana == minimum();
    return text() == (specjalny ? specialValueText() : prefix() + textFromValue(zapisana) + suffix());
}

void TQOZorvRXSpinEdit::SetParameterNumber(int number) {
    regula_.wiazanie.vzParameterNumber = number;
    Initialize();
    Przerysuj();
}

void TQOZorvRXSpinEdit::SetParameterScalarIndex(int index) {
    regula_.wiazanie.vzParameterScalarIndex = index;
    Initialize();
    Przerysuj();
}

void TQOZorvRXSpinEdit::SetIncrementByZorv(bool byZorv) {
    regula_.vzIncrementByZorv = byZorv;
    Initialize();
    Przerysuj();
}

void TQOZorvRXSpinEdit::SetMinValue(double value) {
    regula_.MinValue = value;
    UstawZakres();
}

void TQOZorvRXSpinEdit::SetMaxValue(double value) {
    regula_.MaxValue = value;
    UstawZakres();
}

void TQOZorvRXSpinEdit::SetIncrement(double increment) {
    regula_.Increment = increment;
    setSingleStep(increment);
}

void TQOZorvRXSpinEdit::UstawZakres() {
    if (regula_.MinValue == regula_.MaxValue)
        setRange(-kBezGranic, kBezGranic);
    else
        setRange(regula_.MinValue, regula_.MaxValue);
}

void TQOZorvRXSpinEdit::SetHintTranslate(const std::string& key) {
    k_.vzHintTranslate = key;
    if (!key.empty()) Initialize();
}

void TQOZorvRXSpinEdit::SetLang(TQOZorvLangTranslator* lang) {
    k_.lang = lang;
    Initialize();
    Przerysuj();
}

void TQOZorvRXSpinEdit::keyPressEvent(QKeyEvent* event) {
    const int kod = KodKlawisza(event->key());
    // Page Up and Page Down have stepped the parameter already: the box must not step again.
    if (regula_.KeyDown(kod) && (kod == TRegulaPolaLiczbowego::kPageUp || kod == TRegulaPolaLiczbowego::kPageDown)) {
        event->accept();
        return;
    }
    QDoubleSpinBox::keyPressEvent(event);
}

void TQOZorvRXSpinEdit::focusOutEvent(QFocusEvent* event) {
    QDoubleSpinBox::focusOutEvent(event);
    // A menu or another window takes the focus only for a while: the typing goes on after it.
    // Left otherwise, what was typed and never written would stay on screen as though the
    // controller held it.
    const Qt::FocusReason powod = event->reason();
    if (powod != Qt::PopupFocusReason && powod != Qt::ActiveWindowFocusReason) regula_.Przerysuj();
}

void TQOZorvRXSpinEdit::showEvent(QShowEvent* event) {
    QDoubleSpinBox::showEvent(event);
    // A window closed by Escape or its close box loses the focus as a deactivated one does,
    // which keeps the text: shown again, it must not pass the text off as written.
    if (PokazanePrzezProgram(*event)) regula_.Przerysuj();
}

void TQOZorvRXSpinEdit::stepBy(int steps) {
    QDoubleSpinBox::stepBy(steps);
    if (steps > 0)
        regula_.TopClick();
    else if (steps < 0)
        regula_.BottomClick();
}
