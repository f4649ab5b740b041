#pragma once
// Check boxes and radio buttons bound to a parameter. Qt raises no click when code changes the
// mark, so only the user's clicks write; a click on a radio button that was already checked
// is none (it changes nothing).

#include <QCheckBox>
#include <QRadioButton>
#include <string>

#include "controls/RegulaPolaWyboru.h"
#include "controls/qt/KontrolkaZorv.h"

class TQOZorvCheckBox : public QCheckBox, private TRegulaPolaWyboru::TAPole {
public:
    explicit TQOZorvCheckBox(QWidget* parent = nullptr);

    void Initialize();
    void Process() { regula_.Process(); }
    void Przerysuj() { regula_.Przerysuj(); }

    void SetParameterNumber(int number);
    void SetParameterScalarIndex(int index);
    // Written through when bound.
    void SetValue(double value) { regula_.SetValue(value); }
    void SetOnValue(double value);
    void SetOffValue(double value);
    void SetCaptionTranslate(const std::string& key);
    void SetHintTranslate(const std::string& key);
    void SetLang(TQOZorvLangTranslator* lang);
    void SetVirtualZorvSource(TQOVirtualZorvSource* source) { k_.zrodlo = source; }
    TQOZorvLangTranslator* GetLang() const { return k_.lang; }
    TQOVirtualZorvSource* GetVirtualZorvSource() const { return k_.zrodlo; }
    // The values and the hooks OnClickVZ, vzOnValueSet.
    TRegulaPolaWyboru& Regula() { return regula_; }

protected:
    // The click handling of a mark the user changed.
    void Klik() { regula_.Klik(); }

private:
    bool Checked() override { return checkState() == Qt::Checked; }
    void SetChecked(bool checked) override { setChecked(checked); }

    TKontrolkaZorv k_;
    TRegulaPolaWyboru regula_{*this, 1.0};
};

// A check box that shows unchecked while disabled and gets its mark back when enabled again.
// Each change of the mark it makes runs the click handling, as a user's click would.
class TZmienionyCheckBox : public TQOZorvCheckBox {
public:
    explicit TZmienionyCheckBox(QWidget* parent = nullptr) : TQOZorvCheckBox(parent) {}

    void SetEnabled(bool enabled);
    Qt::CheckState GetZapamietanyStan() const { return zapamietany_; }
    // Shown at once only while enabled.
    void SetZapamietanyStan(Qt::CheckState state);

private:
    bool Wlaczony() const { return !testAttribute(Qt::WA_ForceDisabled); }
    void UstawStan(Qt::CheckState state);

    Qt::CheckState zapamietany_ = Qt::Unchecked;
};

class TQOZorvRadioButton : public QRadioButton, private TRegulaPolaWyboru::TAPole {
public:
    explicit TQOZorvRadioButton(QWidget* parent = nullptr);

    void Initialize();
    void Process() { regula_.Process(); }
    void Przerysuj() { regula_.Przerysuj(); }

    void SetParameterNumber(int number);
    void SetParameterScalarIndex(int index);
    void SetValue(double value) { regula_.SetValue(value); }
    void SetOnValue(double value);
    void SetOffValue(double value);
    void SetCaptionTranslate(const std::string& key);
    void SetHintTranslate(const std::string& key);
    void SetLang(TQOZorvLangTranslator* lang);
    void SetVirtualZorvSource(TQOVirtualZorvSource* source) { k_.zrodlo = source; }
    TQOZorvLangTranslator* GetLang() const { return k_.lang; }
    TQOVirtualZorvSource* GetVirtualZorvSource() const { return k_.zrodlo; }
    TRegulaPolaWyboru& Regula() { return regula_; }

protected:
    void nextCheckState() override;

private:
    bool Checked() override { return isChecked(); }
    void SetChecked(bool checked) override;

    TKontrolkaZorv k_;
    TRegulaPolaWyboru regula_{*this, 0.0};
    bool bylZaznaczony_ = false;
};
