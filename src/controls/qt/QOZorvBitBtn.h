#pragma once
// A button that runs a model command on a click; a form's own OnClick takes its place.

#include <QPushButton>
#include <functional>
#include <string>

#include "controls/RegulyWyswietlania.h"
#include "controls/qt/KontrolkaZorv.h"

class TQOZorvBitBtn : public QPushButton {
public:
    explicit TQOZorvBitBtn(QWidget* parent = nullptr);

    void Initialize();
    void Process() {}  // nothing to refresh: the source's tick leaves the class out

    void SetSendCommandNumber(unsigned number);
    void SetSendCommandOnClick(bool send) { regula_.vzSendCommandOnClick = send; }
    void SetCaptionTranslate(const std::string& key);
    void SetHintTranslate(const std::string& key);
    void SetLang(TQOZorvLangTranslator* lang);
    void SetVirtualZorvSource(TQOVirtualZorvSource* source) { k_.zrodlo = source; }
    TQOZorvLangTranslator* GetLang() const { return k_.lang; }
    TQOVirtualZorvSource* GetVirtualZorvSource() const { return k_.zrodlo; }

    // Set by a form, it runs instead of the command.
    std::function<void()> OnClick;

private:
    TKontrolkaZorv k_;
    TRegulaPolecenia regula_;
};
