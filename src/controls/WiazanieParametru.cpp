/*
 * Binds a control to one value of a scalar parameter and looks up a caption and hint by key.
 * Powiaz must run before any read: Odczytaj reads without checking the binding, so callers test
 * Powiazany first.
 */
#include "controls/WiazanieParametru.h"

#include "controls/QOZorvLangTranslator.h"

void TWiazanieParametru::Powiaz(TAVirtualZorv* model) {
    TZnacznikZmiany::Powiazanie();
    parametr_ = nullptr;
    // A failed lookup clears the pointer, so the control stays unbound.
    if (model && !model->GetScalarParam(vzParameterNumber, &parametr_)) parametr_ = nullptr;
    // An index past the parameter's values would fail on every read: such a control is unbound.
    if (parametr_ && (vzParameterScalarIndex < 0 || vzParameterScalarIndex >= parametr_->GetValueCount()))
        parametr_ = nullptr;
}

void TWiazanieParametru::Zapisz(double value) {
    if (parametr_) parametr_->SetValueAt(static_cast<unsigned>(vzParameterScalarIndex), value);
}

TTeksty Przetlumacz(TQOZorvLangTranslator* translator, const std::string& kluczPodpisu,
                    const std::string& kluczPodpowiedzi) {
    TTeksty teksty;
    if (!translator) return teksty;
    // An empty key leaves that text empty, so the control keeps its own.
    if (!kluczPodpisu.empty()) teksty.podpis = translator->Translate(kluczPodpisu);
    if (!kluczPodpowiedzi.empty()) teksty.podpowiedz = translator->Translate(kluczPodpowiedzi);
    return teksty;
}
