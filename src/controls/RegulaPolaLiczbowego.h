#pragma once
// A numeric edit bound to a parameter: what it shows, and what a key or a spin click writes.
// The edit's own Value, MinValue, MaxValue and Increment are in the user's units; the rule
// reaches the Value through the edit it serves.

#include <functional>

#include "controls/WiazanieParametru.h"
#include "core/ValueUnits.h"

class TRegulaPolaLiczbowego {
public:
    // The edit's value as the user sees it.
    class TAPole {
    public:
        virtual ~TAPole() = default;
        virtual double Wartosc() = 0;
        virtual void Pokaz(double value) = 0;
    };

    // Key codes the hook acts on.
    enum : int { kEnter = 13, kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36 };

    explicit TRegulaPolaLiczbowego(TAPole& pole) : pole_(pole) {}

    void Initialize(TAVirtualZorv* model);
    // The parameter's value, within MinValue..MaxValue unless they are equal, into the edit.
    void Przerysuj();
    void Process();
    // A value in the user's units written through.
    void SetValue(double userValue);

    // Before the edit's own handling of a key. True when the key is one of those above, which
    // the rule handles whole (the edit must not step on Page Up and Page Down as well).
    bool KeyDown(int key);
    // After the edit stepped its Value up or down by its Increment.
    void TopClick();
    void BottomClick();

    TWiazanieParametru wiazanie;
    bool vzIncrementByZorv = false;
    double vzPageUpDownIncrement = 10.0;
    double MinValue = 0.0;
    double MaxValue = 0.0;
    double Increment = 1.0;

    std::function<void()> OnKeyDownVZ;
    std::function<void()> OnTopClickVZ;
    std::function<void()> OnBottomClickVZ;

private:
    void Krok(bool wGore);
    // The shown value read again from the parameter and written back.
    void Odswiez();

    TAPole& pole_;
    TValueUnits units_;
};
