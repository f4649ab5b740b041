#pragma once
// What every bound control of the pack shares: its parameter found by number in the form's
// model (a value at one index), and its caption and hint looked up by text key. The parameter
// belongs to the model, which the form keeps alive while the control is bound.

#include <optional>
#include <string>

#include "core/AVirtualZorv.h"
#include "core/ZnacznikZmiany.h"

class TQOZorvLangTranslator;

class TWiazanieParametru {
public:
    // A scalar parameter of that number, or unbound (no model, no such parameter).
    void Powiaz(TAVirtualZorv* model);
    void Rozwiaz() { parametr_ = nullptr; }

    bool Powiazany() const { return parametr_ != nullptr; }
    TAVirtualZorvScalarParam* Parametr() const { return parametr_; }
    // Bound and decoded anew (or sent) in this cycle: the control redraws.
    bool Zmieniony() const { return TZnacznikZmiany::Sprawdz(parametr_ && parametr_->IsChanged()); }
    double Odczytaj() const { return parametr_->GetValueAt(static_cast<unsigned>(vzParameterScalarIndex)); }
    // Nothing while unbound.
    void Zapisz(double value);

    int vzParameterNumber = 0;
    int vzParameterScalarIndex = 0;

private:
    TAVirtualZorvScalarParam* parametr_ = nullptr;
};

// The texts of a caption and a hint key; a key left empty, or no translator, keeps the text
// the control has.
struct TTeksty {
    std::optional<std::string> podpis;
    std::optional<std::string> podpowiedz;
};
TTeksty Przetlumacz(TQOZorvLangTranslator* translator, const std::string& kluczPodpisu,
                    const std::string& kluczPodpowiedzi);
