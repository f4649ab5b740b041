/*
 * Holds one constant row per form and frame, in EForma order, and answers two questions over it.
 * It gives the whole table in that order, and it gives the forms that have a place in one of the
 * three int columns, sorted by that place. A 0 in zmieniacz, odswiezanie or jezyk leaves the form
 * out of that list. OscyloskopSearch is the only row with model false, and FormMain holds changer
 * place 1.
 */
#include "shell/TablicaForm.h"

#include <algorithm>

namespace {

using E = EForma;
// form, name, model, changer, refresh, language, own language
constexpr std::array<TWierszFormy, kLiczbaForm> kTablica = {{
    {E::AboutBox, "TFormAboutBox", true, 2, 1, 1, false},
    {E::AktualizacjaAdapteraOBD, "TFormAktualizacjaAdapteraOBD", true, 4, 2, 2, false},
    {E::AktualizacjaRejestratora, "TFormAktualizacjaRejestratora", true, 0, 3, 3, false},
    {E::AktualizacjaSter, "TFormAktualizacjaSter", true, 3, 4, 4, false},
    {E::AutoAdaptacja, "TFormAutoAdaptacja", true, 5, 5, 5, true},
    {E::AutoSearch, "TFormAutoSearch", true, 6, 0, 6, false},
    {E::BledyOBD, "TFormBledyOBD", true, 7, 6, 0, false},
    {E::KorekcjeWtr, "TFormKorekcjeWtr", true, 9, 7, 8, false},
    {E::MsgBoxMapaNieZebrana, "TFormMsgBoxMapaNieZebrana", true, 10, 8, 9, false},
    {E::MsgBoxWyborOpcjiQIVPoAutoKalibracji, "TFormMsgBoxWyborOpcjiQIVPoAutoKalibracji", true, 11, 9, 10, false},
    {E::InfoOSter, "TFormInfoOSter", true, 8, 10, 7, false},
    {E::OpcjeProgramu, "TFormOpcjeProgramu", true, 12, 12, 0, false},
    {E::RamkaZamrozona, "TFormRamkaZamrozona", true, 0, 13, 0, false},
    {E::UstawCzas, "TFormUstawCzas", true, 13, 14, 13, false},
    {E::UstawienieLED, "TFormUstawienieLED", true, 14, 15, 14, false},
    {E::FrameAutoKalibracja, "TFrameAutoKalibracja", true, 15, 16, 15, false},
    {E::FrameBledy, "TFrameBledy", true, 16, 17, 16, false},
    {E::FrameCentralka, "TFrameCentralka", true, 17, 18, 17, false},
    {E::FrameKorekcjaOdCisnienia, "TFrameKorekcjaOdCisnienia", true, 18, 19, 0, false},
    {E::FrameKorekcjaOdTemperatury, "TFrameKorekcjaOdTemperatury", true, 20, 20, 18, false},
    {E::FrameKorekcjaOdObrotow, "TFrameKorekcjaOdObrotow", true, 19, 21, 0, false},
    {E::FrameMapaEmulacjiLambda, "TFrameMapaEmulacjiLambda", true, 21, 22, 0, false},
    {E::FrameOscyloskop, "TFrameOscyloskop", true, 22, 23, 19, false},
    {E::FrameRejestrator, "TFrameRejestrator", true, 0, 24, 0, false},
    {E::FrameStanSamochoduPanel, "TFrameStanSamochoduPanel", true, 23, 25, 20, false},
    {E::FrameTabParametry, "TFrameTabParametry", true, 24, 26, 21, true},
    {E::FrameWskazniki, "TFrameWskazniki", true, 25, 27, 22, false},
    {E::FrameWskaznikiCzasuWtr, "TFrameWskaznikiCzasuWtr", true, 0, 28, 23, false},
    {E::FrameWykresMap, "TFrameWykresMap", true, 26, 29, 24, false},
    {E::FormMain, "TFormMain", true, 1, 11, 11, false},
    {E::OscyloskopSearch, "TFormOscyloskopSearch", false, 0, 0, 12, false},
}};

}  // namespace

// A reference to the static table, valid for the whole run.
const std::array<TWierszFormy, kLiczbaForm>& TablicaForm() { return kTablica; }

// kolumna points at one of the row's int members: zmieniacz, odswiezanie or jezyk. For
// &TWierszFormy::zmieniacz the result starts FormMain (1), AboutBox (2), AktualizacjaSter (3),
// AktualizacjaAdapteraOBD (4). AktualizacjaRejestratora, RamkaZamrozona, FrameRejestrator,
// FrameWskaznikiCzasuWtr and OscyloskopSearch are missing, because their place is 0.
std::vector<EForma> KolejnoscWg(int TWierszFormy::*kolumna) {
    std::vector<const TWierszFormy*> wiersze;
    // Only positive places count, so a negative place would be left out as well as 0.
    for (const TWierszFormy& w : kTablica)
        if (w.*kolumna > 0) wiersze.push_back(&w);
    // Only the order of the places matters, not whether they run without gaps. stable_sort keeps
    // rows with an equal place in table order, so the result does not depend on how the sort
    // treats ties.
    std::stable_sort(wiersze.begin(), wiersze.end(),
                     [kolumna](const TWierszFormy* a, const TWierszFormy* b) { return a->*kolumna < b->*kolumna; });
    std::vector<EForma> kolejnosc;
    // The pointers are into the static table, so they stay valid while the enum values are copied
    // out.
    for (const TWierszFormy* w : wiersze) kolejnosc.push_back(w->forma);
    return kolejnosc;
}
