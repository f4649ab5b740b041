#pragma once
// The auto-calibration's step list: the context every step gets when it is added, the
// questions that are asked at most once per run whichever step asks them, and the abort
// event the view listens to.

#include <memory>

#include "calibration/ListaInstrukcji.h"
#include "core/NotifyEventList.h"

class TAVirtualZorv;
class TEtykietaKalibracji;
class TZrodloTekstow;

class TListaInstrukcji_v2 : public TListaInstrukcji {
public:
    // Every step already listed gets the context, then the list keeps it for the steps to come.
    virtual void Inicjalizuj(std::shared_ptr<TAVirtualZorv> model, TZrodloTekstow* tlumacz, TEtykietaKalibracji* status,
                             TEtykietaKalibracji* info);
    // Appends the step and gives it the context.
    void Dodaj(std::unique_ptr<TInstrukcja> krok);
    // The steps go and the questions may be asked again.
    void Wyczysc();

    // Asked in this run already.
    bool zapytanoOCisnienieKolektora = false;
    bool zapytanoOCisnienieGazu = false;
    bool zapytanoONiskieObroty = false;
    bool zapytanoOTemperatureGazu = false;

    // A step aborted the calibration (null sender).
    TNotifyEventList OnPrzerwanie;

private:
    std::shared_ptr<TAVirtualZorv> model_;
    TZrodloTekstow* tlumacz_ = nullptr;
    TEtykietaKalibracji* status_ = nullptr;
    TEtykietaKalibracji* info_ = nullptr;
};
