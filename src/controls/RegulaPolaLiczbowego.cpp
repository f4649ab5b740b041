/*
 * Carries a numeric edit's keys and spin clicks to its parameter and shows the parameter's value
 * back in the user's units. Each action writes first and then calls Odswiez, which redraws from
 * the parameter and writes the shown value again. Initialize must run first, since it takes the
 * units only when the parameter is bound.
 */
#include "controls/RegulaPolaLiczbowego.h"

#include <cmath>

namespace {
// Beyond any parameter's range: the parameter clamps them to its minimum and maximum.
constexpr double kPonizejWszystkiego = -9999999.0;
constexpr double kPowyzejWszystkiego = 9999999.0;
}  // namespace

void TRegulaPolaLiczbowego::Initialize(TAVirtualZorv* model) {
    wiazanie.Powiaz(model);
    if (wiazanie.Powiazany()) units_ = wiazanie.Parametr()->GetUnits();
}

void TRegulaPolaLiczbowego::Przerysuj() {
    if (!wiazanie.Powiazany()) return;
    double v = wiazanie.Odczytaj();
    // With MinValue equal to MaxValue, for example both 0, no clamping is done.
    if (MinValue != MaxValue) {
        if (v < MinValue) v = MinValue;
        if (v > MaxValue) v = MaxValue;
    }
    pole_.Pokaz(units_.convertToGuiUserValue(v));
}

void TRegulaPolaLiczbowego::Process() {
    if (wiazanie.Zmieniony()) Przerysuj();
}

void TRegulaPolaLiczbowego::SetValue(double userValue) {
    if (wiazanie.Powiazany()) wiazanie.Zapisz(units_.convertFromGuiUserValue(userValue));
}

void TRegulaPolaLiczbowego::Odswiez() {
    Przerysuj();
    // The edit now shows the redrawn value, so the parameter's value is written back as the edit
    // holds it.
    SetValue(pole_.Wartosc());
}

void TRegulaPolaLiczbowego::Krok(bool wGore) {
    // Steps are whole: 10.0 gives 10, 2.7 gives 2, and a value below 1 gives none.
    const int razy = static_cast<int>(std::trunc(vzPageUpDownIncrement));
    if (vzIncrementByZorv) {
        // Krok is called only from KeyDown when bound, so Parametr is set here.
        for (int i = 0; i < razy; ++i) wGore ? wiazanie.Parametr()->StepUp() : wiazanie.Parametr()->StepDown();
    } else {
        const double krok = Increment * vzPageUpDownIncrement;
        // The step is added to the edit's value after it is converted: Increment 0.5 and a page
        // increment of 10 add 5.
        wiazanie.Zapisz(units_.convertFromGuiUserValue(pole_.Wartosc()) + (wGore ? krok : -krok));
    }
}

bool TRegulaPolaLiczbowego::KeyDown(int key) {
    if (OnKeyDownVZ) OnKeyDownVZ();
    const bool nasz = key == kEnter || key == kHome || key == kEnd || key == kPageUp || key == kPageDown;
    if (!nasz) return false;  // typing goes on in the edit; the value is written on Enter
    if (wiazanie.Powiazany()) {
        switch (key) {
            // Typed text takes effect only here.
            case kEnter: wiazanie.Zapisz(units_.convertFromGuiUserValue(pole_.Wartosc())); break;
            // The parameter clamps these to its own minimum and maximum.
            case kHome: wiazanie.Zapisz(kPonizejWszystkiego); break;
            case kEnd: wiazanie.Zapisz(kPowyzejWszystkiego); break;
            case kPageUp: Krok(true); break;
            case kPageDown: Krok(false); break;
        }
    }
    // Runs for these keys even while unbound, and then neither redraws nor writes.
    Odswiez();
    return true;
}

void TRegulaPolaLiczbowego::TopClick() {
    if (OnTopClickVZ) OnTopClickVZ();
    if (wiazanie.Powiazany()) {
        // When the parameter does not step itself, the edit's value, which the edit has already
        // stepped, is written.
        if (vzIncrementByZorv)
            wiazanie.Parametr()->StepUp();
        else
            wiazanie.Zapisz(units_.convertFromGuiUserValue(pole_.Wartosc()));
    }
    Odswiez();
}

void TRegulaPolaLiczbowego::BottomClick() {
    if (OnBottomClickVZ) OnBottomClickVZ();
    if (wiazanie.Powiazany()) {
        if (vzIncrementByZorv)
            wiazanie.Parametr()->StepDown();
        else
            wiazanie.Zapisz(units_.convertFromGuiUserValue(pole_.Wartosc()));
    }
    Odswiez();
}
