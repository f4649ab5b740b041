#pragma once
// Clickable pictures bound to a parameter: a switch between two values, and a picture that
// sets one value. What they show and what a click writes; the widgets hold the pictures.

#include <functional>
#include <optional>

#include "controls/WiazanieParametru.h"

// Two values, two pictures; a click writes the other value.
class TRegulaPrzelacznika {
public:
    enum class Obraz { Wartosc1, Wartosc2 };

    void Initialize(TAVirtualZorv* model) { wiazanie.Powiaz(model); }
    // The picture of the value; a value equal to neither keeps the picture shown.
    std::optional<Obraz> Przerysuj();
    std::optional<Obraz> Process();
    // Returns the picture to put back after a veto. At neither value nothing is written.
    std::optional<Obraz> Klik();
    void SetValue(double value) { wiazanie.Zapisz(value); }

    TWiazanieParametru wiazanie;
    double vzParameterValue = 0.0;
    double vzValue1 = 0.0;
    double vzValue2 = 0.0;

    std::function<void()> OnClickVZ;
    std::function<void(bool& allowChange, double& newValue)> vzOnValueSet;
};

// A picture that writes its own value on a click.
class TRegulaPrzelacznikaUstawiajacego {
public:
    void Initialize(TAVirtualZorv* model) { wiazanie.Powiaz(model); }
    // True: the parameter holds the value. Unbound, the not-equal picture when a source is
    // named, else nothing changes.
    std::optional<bool> Przerysuj(bool maZrodlo);
    std::optional<bool> Process(bool maZrodlo);
    // A handler that changes NewValue changes vzValue for good. Returns the picture to put back
    // after a veto.
    std::optional<bool> Klik(bool maZrodlo);

    TWiazanieParametru wiazanie;
    double vzValue = 0.0;
    bool vzSetValueOnClick = true;

    std::function<void()> OnClickVZ;
    std::function<void(bool& allowChange, double& newValue)> vzOnValueSet;
};
