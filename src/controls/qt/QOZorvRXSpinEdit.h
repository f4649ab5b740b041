#pragma once
// A numeric edit bound to a parameter. The pack's key hook runs before the box's own keys;
// the spin steps (buttons, arrow keys, wheel) reach it after the box added its step. Equal
// MinValue and MaxValue leave the edit unlimited. A number typed is written on Enter, limited
// to the range when typed past it (every keystroke of it stays); when the focus leaves the
// edit without Enter, or the program shows its window again (a window closed with a number
// typed in it keeps the focus there), the edit shows the parameter's value again. A restore
// after a minimise keeps what was being typed.

#include <QDoubleSpinBox>
#include <optional>
#include <string>

#include "controls/RegulaPolaLiczbowego.h"
#include "controls/qt/KontrolkaZorv.h"

class TQOZorvRXSpinEdit : public QDoubleSpinBox, private TRegulaPolaLiczbowego::TAPole {
public:
    explicit TQOZorvRXSpinEdit(QWidget* parent = nullptr);

    void Initialize();
    void Process() { regula_.Process(); }
    void Przerysuj() { regula_.Przerysuj(); }
    // A value in the user's units written through to the parameter.
    void SetValue(double userValue) { regula_.SetValue(userValue); }

    // Any number is taken.
    void SetParameterNumber(int number);
    void SetParameterScalarIndex(int index);
    void SetIncrementByZorv(bool byZorv);
    void SetPageUpDownIncrement(double increment) { regula_.vzPageUpDownIncrement = increment; }
    void SetMinValue(double value);
    void SetMaxValue(double value);
    void SetIncrement(double increment);
    void SetHintTranslate(const std::string& key);
    void SetLang(TQOZorvLangTranslator* lang);
    void SetVirtualZorvSource(TQOVirtualZorvSource* source) { k_.zrodlo = source; }
    TQOZorvLangTranslator* GetLang() const { return k_.lang; }
    TQOVirtualZorvSource* GetVirtualZorvSource() const { return k_.zrodlo; }
    // OnKeyDownVZ, OnTopClickVZ, OnBottomClickVZ.
    TRegulaPolaLiczbowego& Regula() { return regula_; }

    void stepBy(int steps) override;
    // A number past the range is still a number being typed (Intermediate), and the box's
    // own correction of it is the range's nearer end.
    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The number typed, limited to the range: the box takes what it shows first.
    double Wartosc() override;
    // The number in `text` when it is one past the range, written as the edit would take it
    // within the range (its separator, no more than its decimals).
    std::optional<double> PozaZakresem(const QString& text) const;
    // `text` without the prefix, the suffix and the spaces around.
    QString Liczba(const QString& text) const;
    void Pokaz(double value) override;
    // Already on screen: the box would only repaint.
    bool Pokazuje(double value) const;
    void UstawZakres();

    TKontrolkaZorv k_;
    TRegulaPolaLiczbowego regula_{*this};
};
