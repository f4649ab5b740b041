#pragma once
// Every form and frame the brand controller knows, one row each: the order in which a model
// reaches them is the rows' order; the other columns give each one's place in the control
// changer's list, the refresh and the language change (0: none). Views not built yet have
// their row and an empty slot.

#include <array>
#include <cstddef>
#include <vector>

enum class EForma : std::size_t {
    AboutBox,
    AktualizacjaAdapteraOBD,
    AktualizacjaRejestratora,
    AktualizacjaSter,
    AutoAdaptacja,
    AutoSearch,
    BledyOBD,
    KorekcjeWtr,
    MsgBoxMapaNieZebrana,
    MsgBoxWyborOpcjiQIVPoAutoKalibracji,
    InfoOSter,
    OpcjeProgramu,
    RamkaZamrozona,
    UstawCzas,
    UstawienieLED,
    FrameAutoKalibracja,
    FrameBledy,
    FrameCentralka,
    FrameKorekcjaOdCisnienia,
    FrameKorekcjaOdTemperatury,
    FrameKorekcjaOdObrotow,
    FrameMapaEmulacjiLambda,
    FrameOscyloskop,
    FrameRejestrator,
    FrameStanSamochoduPanel,
    FrameTabParametry,
    FrameWskazniki,
    FrameWskaznikiCzasuWtr,
    FrameWykresMap,
    FormMain,
    OscyloskopSearch,
    Liczba
};
constexpr std::size_t kLiczbaForm = static_cast<std::size_t>(EForma::Liczba);

struct TWierszFormy {
    EForma forma;
    const char* nazwa;
    bool model;        // takes part in the model hand-over
    int zmieniacz;     // place in the control changer's list
    int odswiezanie;   // place in the refresh
    int jezyk;         // place in the language change
    bool wlasnyJezyk;  // its own language change instead of its translator's
};

// The rows in the order of the model hand-over.
const std::array<TWierszFormy, kLiczbaForm>& TablicaForm();

// The forms with a place in a column, in the order of their places.
std::vector<EForma> KolejnoscWg(int TWierszFormy::*kolumna);
