#pragma once
// A check box or radio button bound to a parameter: the mark follows the parameter's value,
// and a click by the user writes the checked or unchecked value unless the form vetoes it.

#include <functional>

#include "controls/WiazanieParametru.h"

class TRegulaPolaWyboru {
public:
    class TAPole {
    public:
        virtual ~TAPole() = default;
        virtual bool Checked() = 0;
        // Shows the mark; the platform raises no click for it.
        virtual void SetChecked(bool checked) = 0;
    };

    // The check box's defaults; a radio button checks at 0.
    TRegulaPolaWyboru(TAPole& pole, double checkedValue) : vzCheckedValue(checkedValue), pole_(pole) {}

    void Initialize(TAVirtualZorv* model) { wiazanie.Powiaz(model); }
    // Checked at the checked value, then unchecked at the unchecked one; any other value
    // leaves the mark as it is.
    void Przerysuj();
    void Process();
    // The user changed the mark (it already shows the new state).
    void Klik();
    // Written through when bound.
    void SetValue(double value) { wiazanie.Zapisz(value); }

    TWiazanieParametru wiazanie;
    double vzParameterValue = 0.0;
    double vzCheckedValue;
    double vzUnCheckedValue = 0.0;

    std::function<void()> OnClickVZ;
    // AllowChange arrives true: clearing it vetoes; NewValue is what gets written.
    std::function<void(bool& allowChange, double& newValue)> vzOnValueSet;

private:
    TAPole& pole_;
    bool przerysowanie_ = false;
};
