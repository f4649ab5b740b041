#include "calibration/ListaInstrukcji_v2.h"

#include "calibration/Instrukcja_v2.h"

void TListaInstrukcji_v2::Inicjalizuj(std::shared_ptr<TAVirtualZorv> model, TZrodloTekstow* tlumacz,
                                      TEtykietaKalibracji* status, TEtykietaKalibracji* info) {
    for (TInstrukcja* krok : PobierzInstrukcje()) {
        if (auto* k = dynamic_cast<TInstrukcja_v2*>(krok)) {
            k->Inicjalizuj(model, tlumacz, status, info);
            k->UstawListe(this);
        }
    }
    model_ = std::move(model);
    tlumacz_ = tlumacz;
    status_ = status;
    info_ = info;
}

void TListaInstrukcji_v2::Dodaj(std::unique_ptr<TInstrukcja> krok) {
    auto* k = dynamic_cast<TInstrukcja_v2*>(krok.get());
    TListaInstrukcji::Dodaj(std::move(krok));
    if (k) {
        k->Inicjalizuj(model_, tlumacz_, status_, info_);
        k->UstawListe(this);
    }
}

void TListaInstrukcji_v2::Wyczysc() {
    TListaInstrukcji::Wyczysc();
    zapytanoOCisnienieKolektora = false;
    zapytanoOCisnienieGazu = false;
    zapytanoONiskieObroty = false;
    zapytanoOTemperatureGazu = false;
}
