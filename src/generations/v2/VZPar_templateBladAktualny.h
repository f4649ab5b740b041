#pragma once
// One current error of the controller as a bit (inverted in generation 2: active when the raw
// bit is 0), with the text keys of its name, description and help topic. Name and description
// are looked up at every call, so they follow the current language.

#include <string>

#include "core/VZPar_template1BitParam.h"

class TVirtZorvLangTranslator;

class TVZPar_templateBladAktualny : public TVZPar_template1BitParam {
public:
    // The translator is not kept: the texts come from the program's text lookup.
    TVZPar_templateBladAktualny(TAVirtualZorvTransmissionPacket* packet, unsigned char inverted,
                                TVirtZorvLangTranslator* /*translator*/)
        : TVZPar_template1BitParam(packet, inverted) {}

    virtual void UstawKluczNazwy(const std::string& key) { nameKey_ = key; }
    virtual void UstawKluczOpisu(const std::string& key) { descriptionKey_ = key; }
    virtual void UstawKluczPomocy(const std::string& key) { helpKey_ = key; }
    virtual std::string PobierzNazwe();
    virtual std::string PobierzOpis();
    // The key itself, untranslated: it names a help topic.
    virtual std::string PobierzKluczPomocy() { return helpKey_; }

private:
    std::string nameKey_;
    std::string descriptionKey_;
    std::string helpKey_;
};
