/*
 * Works out what display-only controls show or do on each cycle, given the form's model. Each
 * Process returns nothing when its parameter did not change, so the widget keeps what it shows.
 */
#include "controls/RegulyWyswietlania.h"

#include "core/FormatFloat.h"

void TRegulaEtykietyWartosci::Initialize(TAVirtualZorv* model) {
    wiazanie.Powiaz(model);
    if (wiazanie.Powiazany()) units_ = wiazanie.Parametr()->GetUnits();
}

std::string TRegulaEtykietyWartosci::Przerysuj() {
    // Unbound, the last value shown is formatted again.
    if (wiazanie.Powiazany()) pokazana_ = units_.convertToGuiUserValue(wiazanie.Odczytaj());
    return FormatFloatPattern(pokazana_, vzFloatFormat);
}

std::optional<std::string> TRegulaEtykietyWartosci::Process() {
    if (!wiazanie.Zmieniony()) return std::nullopt;
    return Przerysuj();
}

void TRegulaEtykietyTekstu::Initialize(TAVirtualZorv* model) {
    TZnacznikZmiany::Powiazanie();
    handler_ = nullptr;
    teksty_ = nullptr;
    if (!model) return;
    // A failed lookup clears the pointer, so an absent parameter leaves the label unbound.
    if (!model->GetParamHandler(vzParameterNumber, &handler_)) handler_ = nullptr;
    if (!model->GetParamWithString(vzParameterNumber, &teksty_)) teksty_ = nullptr;
}

std::optional<std::string> TRegulaEtykietyTekstu::Przerysuj() {
    if (!teksty_) return std::nullopt;
    return teksty_->GetValueText();
}

std::optional<std::string> TRegulaEtykietyTekstu::Process() {
    // Without a handler the change is checked as false.
    if (!TZnacznikZmiany::Sprawdz(handler_ && handler_->IsChanged())) return std::nullopt;
    return Przerysuj();
}

bool TRegulaObrazkaProgowego::Przerysuj() {
    if (wiazanie.Powiazany()) vzParameterValue = wiazanie.Odczytaj();
    // The threshold is inclusive: a value equal to vzSwitchValue shows the above picture.
    return vzParameterValue >= vzSwitchValue;
}

std::optional<bool> TRegulaObrazkaProgowego::Process() {
    if (!wiazanie.Zmieniony()) return std::nullopt;
    return Przerysuj();
}

std::optional<bool> TRegulaDostepnosci::Initialize(TAVirtualZorv* model) {
    // Without a model the parameter counts as absent, and vzOnInitialize does not run.
    dostepny_ = false;
    if (model) {
        TAVirtualZorvParamHandler* handler = nullptr;
        dostepny_ = model->GetParamHandler(static_cast<int>(vzParameterNumber), &handler);
        if (vzOnInitialize) vzOnInitialize();
    }
    // Otherwise the control's visibility is left as it is.
    if (vzHideIfParamNotAvaible) return dostepny_;
    return std::nullopt;
}

void TRegulaDostepnosci::Process() {
    if (dostepny_ && vzOnProcess) vzOnProcess();
}

void TRegulaPolecenia::Initialize(TAVirtualZorv* model) {
    polecenie_ = nullptr;
    // A missing command leaves the pointer cleared, so Klik does nothing.
    if (model && !model->GetCommandHandler(static_cast<int>(vzSendCommandNumber), &polecenie_)) polecenie_ = nullptr;
}

void TRegulaPolecenia::Klik() {
    if (vzSendCommandOnClick && polecenie_) polecenie_->Execute();
}
