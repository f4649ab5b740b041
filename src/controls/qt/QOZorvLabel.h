#pragma once
// Labels of the pack: a caption by text key, a parameter's value by a display pattern, the
// display text of a parameter's value. Shown as plain text.

#include <QLabel>
#include <string>

#include "controls/RegulyWyswietlania.h"
#include "controls/qt/KontrolkaZorv.h"

class TQOZorvLabel : public QLabel {
public:
    explicit TQOZorvLabel(QWidget* parent = nullptr);

    void Initialize();
    void Process() {}  // nothing to refresh: the source's tick leaves the class out

    void SetCaptionTranslate(const std::string& key);
    void SetHintTranslate(const std::string& key);
    void SetLang(TQOZorvLangTranslator* lang);
    void SetVirtualZorvSource(TQOVirtualZorvSource* source) { k_.zrodlo = source; }
    TQOZorvLangTranslator* GetLang() const { return k_.lang; }
    TQOVirtualZorvSource* GetVirtualZorvSource() const { return k_.zrodlo; }

    // The hint is translated only for a label that shows its own hint.
    bool ShowHint = false;
    bool ParentShowHint = true;

private:
    TKontrolkaZorv k_;
};

class TQOZorvLabelValue : public QLabel {
public:
    explicit TQOZorvLabelValue(QWidget* parent = nullptr);

    void Initialize();
    void Process();
    void Przerysuj();

    // A negative number or index is ignored.
    void SetParameterNumber(int number);
    void SetParameterScalarIndex(int index);
    void SetFloatFormat(const std::string& format);
    void SetHintTranslate(const std::string& key);
    void SetLang(TQOZorvLangTranslator* lang);
    void SetVirtualZorvSource(TQOVirtualZorvSource* source) { k_.zrodlo = source; }
    TQOZorvLangTranslator* GetLang() const { return k_.lang; }
    TQOVirtualZorvSource* GetVirtualZorvSource() const { return k_.zrodlo; }
    const TRegulaEtykietyWartosci& Regula() const { return regula_; }

private:
    TKontrolkaZorv k_;
    TRegulaEtykietyWartosci regula_;
};

class TQOZorvLabelStringValue : public QLabel {
public:
    explicit TQOZorvLabelStringValue(QWidget* parent = nullptr);

    void Initialize();
    void Process();
    void Przerysuj();

    void SetParameterNumber(int number);
    void SetHintTranslate(const std::string& key);
    void SetLang(TQOZorvLangTranslator* lang);
    void SetVirtualZorvSource(TQOVirtualZorvSource* source) { k_.zrodlo = source; }
    TQOZorvLangTranslator* GetLang() const { return k_.lang; }
    TQOVirtualZorvSource* GetVirtualZorvSource() const { return k_.zrodlo; }

private:
    TKontrolkaZorv k_;
    TRegulaEtykietyTekstu regula_;
};
