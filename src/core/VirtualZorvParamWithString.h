#pragma once
// The text part of a parameter shown as words: a list of (value, text) entries, each text a
// key of the model's translator or a literal, and the list built from them for the views.
// Adding a code to a value list adds no text: whoever adds a code adds its text too.

#include <string>
#include <vector>

#include "core/AVirtualZorv.h"

class TVirtZorvLangTranslator;

class TVirtualZorvParamWithString : public virtual TAVirtualZorvParamWithString {
public:
    // The translator is the model's and must outlive the parameter; without one (null) every
    // key shows as a missing translation.
    explicit TVirtualZorvParamWithString(TVirtZorvLangTranslator* translator);

    // A value that has an entry already keeps it.
    virtual void AddTranslatedText(const std::string& key, double value);
    // A value that has an entry already gets the literal text instead.
    virtual void AddLiteralText(const std::string& text, double value);
    virtual void RemoveValue(double value);
    // Change the first entry of the value; no entry: nothing.
    virtual void SetTranslatedText(const std::string& key, double value);
    virtual void SetLiteralText(const std::string& text, double value);
    virtual void ClearTexts();
    // Translates the keys again: after every change of the entries, and by the model after a
    // language change.
    virtual void RebuildTexts();

    void GetValuesAndTexts(std::vector<double>& values, std::vector<std::string>& texts) override;
    // "TVirtualZorvParamWithString(): No translation for " and the value without its
    // fraction when no entry has the value.
    std::string GetTextForValue(double value) override;
    // The text of the parameter's current value; "Error!" when this is no scalar parameter.
    std::string GetValueText() override;

private:
    enum EntryKind { kKey = 0, kLiteral = 1 };
    // The first entry of the value, or -1.
    int FindEntry(double value) const;
    void SetEntry(EntryKind kind, const std::string& text, double value);

    std::vector<int> entryKinds_;
    std::vector<double> entryValues_;
    std::vector<std::string> entryTexts_;
    std::vector<double> displayValues_;
    std::vector<std::string> displayTexts_;
    TVirtZorvLangTranslator* translator_;
};
