#include "controls/RegulaPolaWyboru.h"

// Keeps a check mark in line with its parameter and turns the user's clicks into writes that the
// form may veto or change.
void TRegulaPolaWyboru::Przerysuj() {
    // Klik returns at once while this flag is set, so setting the mark here writes nothing.
    przerysowanie_ = true;
    if (wiazanie.Powiazany()) vzParameterValue = wiazanie.Odczytaj();
    if (vzParameterValue == vzCheckedValue) pole_.SetChecked(true);
    // When both values are equal, the unchecked test runs last and wins.
    if (vzParameterValue == vzUnCheckedValue) pole_.SetChecked(false);
    przerysowanie_ = false;
}

void TRegulaPolaWyboru::Process() {
    if (wiazanie.Zmieniony()) Przerysuj();
}

void TRegulaPolaWyboru::Klik() {
    if (przerysowanie_) return;
    if (OnClickVZ) OnClickVZ();
    double newValue = pole_.Checked() ? vzCheckedValue : vzUnCheckedValue;
    bool allow = true;
    if (vzOnValueSet) vzOnValueSet(allow, newValue);
    if (!allow) {
        // Restores the mark from the value after a veto.
        Przerysuj();
        return;
    }
    wiazanie.Zapisz(newValue);
}
