/*
 * Turns a parameter that has texts into a drop-down's items, follows its value in the selection
 * and writes a user's pick back. It also works out the drop-down's measures from text sizes the
 * widget supplies. Initialize must run first: without a parameter that has texts the binding is
 * dropped, so Przerysuj and Wybor do nothing.
 */
#include "controls/RegulaListyWartosci.h"

#include <algorithm>

void TRegulaListyWartosci::Initialize(TAVirtualZorv* model) {
    wiazanie.Powiaz(model);
    // A bound parameter without texts is unbound here, so later writes from this list are dropped.
    auto* teksty = wiazanie.Powiazany() ? dynamic_cast<TAVirtualZorvParamWithString*>(wiazanie.Parametr()) : nullptr;
    if (!teksty) {
        wiazanie.Rozwiaz();
    } else {
        std::vector<double> wartosci;
        std::vector<std::string> napisy;
        teksty->GetValuesAndTexts(wartosci, napisy);
        std::vector<TPozycja> pozycje;
        // Pairs are taken up to the shorter of the two lists, so a value without a text is left
        // out.
        for (size_t i = 0; i < wartosci.size() && i < napisy.size(); ++i) pozycje.push_back({napisy[i], wartosci[i]});
        lista_.Wypelnij(pozycje);
    }
    // Raised whether or not the list was filled.
    if (vzOnValuesRefresh) vzOnValuesRefresh();
}

void TRegulaListyWartosci::Przerysuj() {
    if (!wiazanie.Powiazany()) return;
    vzParameterValue = wiazanie.Odczytaj();
    for (int i = 0; i < lista_.LiczbaPozycji(); ++i) {
        // Exact comparison; an item without a value never matches.
        if (lista_.WartoscPozycji(i) == vzParameterValue) {
            lista_.Wybierz(i);
            return;
        }
    }
}

void TRegulaListyWartosci::Process() {
    if (!wiazanie.Zmieniony()) return;
    Przerysuj();
    if (vzOnValuesRefresh) vzOnValuesRefresh();
}

void TRegulaListyWartosci::Wybor(int index) {
    // Raised before the item is checked, so it also fires for an item without a value.
    if (vzOnSelect) vzOnSelect();
    const std::optional<double> wartosc = lista_.WartoscPozycji(index);
    if (!wartosc) return;
    double newValue = *wartosc;
    bool allow = true;
    if (vzOnValueSet) vzOnValueSet(allow, newValue);
    if (!allow) {
        // After a veto the selection goes back to the item of the parameter's current value.
        Przerysuj();
        return;
    }
    if (!wiazanie.Powiazany()) return;
    wiazanie.Zapisz(newValue);
    // Redraws and raises the refresh event only when the binding reports a change.
    Process();
}

int TRegulaListyWartosci::SzerokoscRozwijanej(const std::vector<int>& szerokosciTekstow, int dropDownCount) {
    int w = 0;
    for (int s : szerokosciTekstow)
        if (s > w) w = s + 10;
    if (static_cast<int>(szerokosciTekstow.size()) > dropDownCount) w += 15;
    return w;
}

int TRegulaListyWartosci::SzerokoscPola(const std::vector<int>& szerokosciTekstow, int narzut) {
    if (szerokosciTekstow.empty()) return 0;
    return *std::max_element(szerokosciTekstow.begin(), szerokosciTekstow.end()) + narzut;
}

int TRegulaListyWartosci::WysokoscPozycji(int wysokoscAj, const std::vector<int>& wysokosciTekstow) {
    int h = wysokoscAj;
    for (int t : wysokosciTekstow) h = std::max(h, t);
    return h + 2;
}

unsigned TRegulaListyWartosci::KolorZaznaczonego(unsigned color) {
    unsigned out = 0;
    for (int shift = 0; shift < 24; shift += 8)
        if (((color >> shift) & 0xFF) <= 128) out |= 0xFFu << shift;
    return out;
}
