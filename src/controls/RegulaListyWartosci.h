#pragma once
// A drop-down list of a parameter's (value, text) pairs: the items it fills in, the item the
// parameter's value selects, what a selection writes, and the measures of the drop-down and
// its items (given the text sizes the widget measured).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/WiazanieParametru.h"

class TRegulaListyWartosci {
public:
    struct TPozycja {
        std::string tekst;
        double wartosc;
    };

    class TALista {
    public:
        virtual ~TALista() = default;
        // Replaces every item; none is selected afterwards.
        virtual void Wypelnij(const std::vector<TPozycja>& pozycje) = 0;
        virtual int LiczbaPozycji() = 0;
        // Items put in by the form itself carry no value.
        virtual std::optional<double> WartoscPozycji(int index) = 0;
        virtual int Wybrana() = 0;
        virtual void Wybierz(int index) = 0;
    };

    explicit TRegulaListyWartosci(TALista& lista) : lista_(lista) {}

    // Bound only to a parameter that has texts; then the list holds its pairs in their order.
    // A parameter without texts leaves the list as it is.
    void Initialize(TAVirtualZorv* model);
    // Selects the first item of the parameter's value; none such keeps the selection.
    void Przerysuj();
    void Process();
    // The user picked an item. One without a value writes nothing.
    void Wybor(int index);
    // Written through when bound.
    void SetValue(double value) { wiazanie.Zapisz(value); }
    bool Powiazany() const { return wiazanie.Powiazany(); }

    // The drop-down's width: 10 pixels past the widest text that widens it, 15 more when the
    // list holds more items than it shows at once.
    static int SzerokoscRozwijanej(const std::vector<int>& szerokosciTekstow, int dropDownCount);
    // The closed list's width that shows the widest text whole: that text's width and the
    // style's frame and arrow; 0 without texts.
    static int SzerokoscPola(const std::vector<int>& szerokosciTekstow, int narzut);
    // An item's height: 2 pixels over the taller of "Aj" and the tallest item text.
    static int WysokoscPozycji(int wysokoscAj, const std::vector<int>& wysokosciTekstow);
    // The text colour (0x00BBGGRR) of a selected item: each byte inverted to 255 or 0.
    static unsigned KolorZaznaczonego(unsigned color);

    TWiazanieParametru wiazanie;
    double vzParameterValue = 0.0;

    std::function<void()> vzOnSelect;
    std::function<void()> vzOnValuesRefresh;
    std::function<void(bool& allowChange, double& newValue)> vzOnValueSet;

private:
    TALista& lista_;
};
