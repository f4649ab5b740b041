#include "controls/RegulyPrzelacznikow.h"

// Works out which picture a switch or a setting picture shows and what a click writes. Klik
// returns a picture only after a veto; after a write the picture comes from a later Process.
std::optional<TRegulaPrzelacznika::Obraz> TRegulaPrzelacznika::Przerysuj() {
    if (!wiazanie.Powiazany()) return std::nullopt;
    vzParameterValue = wiazanie.Odczytaj();
    std::optional<Obraz> obraz;
    if (vzParameterValue == vzValue1) obraz = Obraz::Wartosc1;
    // If both values are equal, Wartosc2 wins.
    if (vzParameterValue == vzValue2) obraz = Obraz::Wartosc2;
    return obraz;
}

std::optional<TRegulaPrzelacznika::Obraz> TRegulaPrzelacznika::Process() {
    if (!wiazanie.Zmieniony()) return std::nullopt;
    return Przerysuj();
}

std::optional<TRegulaPrzelacznika::Obraz> TRegulaPrzelacznika::Klik() {
    if (OnClickVZ) OnClickVZ();
    // Unbound reads 0: with a value of 0 a click still finds the other value, but nothing is
    // written.
    const double current = wiazanie.Powiazany() ? wiazanie.Odczytaj() : 0.0;
    std::optional<double> newValue;
    if (current == vzValue1)
        newValue = vzValue2;
    else if (current == vzValue2)
        newValue = vzValue1;
    if (!newValue) return std::nullopt;  // at neither value the switch does not know the other
    bool allow = true;
    // The handler may replace the value that is written.
    if (vzOnValueSet) vzOnValueSet(allow, *newValue);
    // Unbound, the redraw gives nothing to put back.
    if (!allow) return Przerysuj();
    wiazanie.Zapisz(*newValue);
    return std::nullopt;
}

std::optional<bool> TRegulaPrzelacznikaUstawiajacego::Przerysuj(bool maZrodlo) {
    if (wiazanie.Powiazany()) return wiazanie.Odczytaj() == vzValue;
    // Unbound with a source, the not-equal picture is shown.
    if (maZrodlo) return false;
    return std::nullopt;
}

std::optional<bool> TRegulaPrzelacznikaUstawiajacego::Process(bool maZrodlo) {
    if (!wiazanie.Zmieniony()) return std::nullopt;
    return Przerysuj(maZrodlo);
}

std::optional<bool> TRegulaPrzelacznikaUstawiajacego::Klik(bool maZrodlo) {
    if (OnClickVZ) OnClickVZ();
    bool allow = true;
    // vzValue goes by reference, so a change by the handler stays in it.
    if (vzOnValueSet) vzOnValueSet(allow, vzValue);
    if (!allow) return Przerysuj(maZrodlo);
    // With vzSetValueOnClick off, a click only raises the events.
    if (vzSetValueOnClick) wiazanie.Zapisz(vzValue);
    return std::nullopt;
}
