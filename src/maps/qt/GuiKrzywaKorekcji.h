#pragma once
// The logic shared by the curve correction editors (temperature, pressure): correction values
// in percent over a sensor's range (in the user's unit), shaped through control points (the
// two ends and the stored break points), with a live marker at the sensor's current value.
// Edits are written back one second after the last one; a read of the controller's values
// cancels a pending write of them; what is still pending when the editor goes is written at
// once. What differs between the editors is the data in TOpis.

#include <QLabel>
#include <memory>
#include <string>
#include <vector>

#include "chart/Chart.h"
#include "core/AVirtualZorv.h"
#include "core/ValueUnits.h"
#include "core/ZnacznikZmiany.h"
#include "maps/LibLinia.h"
#include "maps/qt/KlawiaturaWykresu.h"
#include "maps/qt/LiczoneTimery.h"

class TGuiKrzywaKorekcji {
public:
    // The chart, its five series, the key holder and the two position labels, all the frame's.
    struct TWidoki {
        chart::TChart* Chart1 = nullptr;
        chart::TPoint3DSeries* WykresMnoznik = nullptr;
        chart::TPoint3DSeries* WykresPunktyMnoznika = nullptr;
        chart::TPoint3DSeries* WykresPunktMnoznikaAktywny = nullptr;
        chart::TPoint3DSeries* WykresWskaznik = nullptr;
        chart::TPoint3DSeries* WykresWskaznikY = nullptr;
        TKlawiaturaWykresu* KlawiaturaWykresuMapa = nullptr;
        QLabel* LebelPozycjaWskX = nullptr;
        QLabel* LebelPozycjaWskY = nullptr;
    };

    // One editor's parameters, range and looks.
    struct TOpis {
        int parCzujnik;   // the sensor whose value the marker follows and whose unit the axis reads
        int parKorekcja;  // the correction values
        int parPunkty;    // the stored break points, in the controller's unit
        int liczbaWartosci;
        double od, do_;  // the range, in the controller's unit
        int liczbaPunktowZaczepienia;
        // A stored break point at or below this is not in use; an unused one is written as it.
        double nieUzywany;
        // Where a point starts before it is placed.
        double domyslneX, domyslneY;
        // Where unused points and the active-point series without one are drawn, out of sight.
        double spoczynekX, spoczynekY;
        // Insert puts the new point this many curve steps right of the active one.
        double krokiWstawienia;
        const char* tytulOsiLewej;
        const char* tytulOsiDolnej;
        // The read-out of the selected point.
        std::string (*odczytX)(double);
        std::string (*odczytY)(double);
    };

    TGuiKrzywaKorekcji(const TOpis& opis, const TWidoki& widoki);
    virtual ~TGuiKrzywaKorekcji();
    TGuiKrzywaKorekcji(const TGuiKrzywaKorekcji&) = delete;
    TGuiKrzywaKorekcji& operator=(const TGuiKrzywaKorekcji&) = delete;

    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    // Reads what the controller changed; called on every view refresh after SetVirtualZorv.
    void Process();

    // The editor's keys (Qt key codes) and mouse, as the frame's widgets deliver them.
    void OnKlawisz(int key, bool ctrl, bool shift);
    void OnKliknieciePola(chart::TMouseButton button, int x, int y);
    void OnKliknieciePunktu(chart::TChartSeries& series, int index, chart::TMouseButton button, int x, int y);
    void OnWyjscieKlawiatury();

    TLibLinia& Krzywa() { return *KrzywaKorekcji; }
    TLibPunktNaLinii* Punkt(int i) { return PunktyKorekcji.at(static_cast<size_t>(i)).get(); }
    TLibPunktNaLinii* AktywnyPunkt() const { return AktywnyPunktKorekcji; }

private:
    int LiczbaPunktow() const { return opis_.liczbaPunktowZaczepienia + 2; }
    // A value in the controller's unit shown in the user's unit, and back.
    double DoUzytkownika(double wartosc);
    double ZUzytkownika(double user);
    void Zaznacz(TLibPunktNaLinii* punkt);
    void OnPrawyKlik(int x);
    void RysujKrzywa();
    void RysujPunkty();
    void RysujWskaznik();
    void RestartZapisuKorekcji();
    void RestartZapisuPunktow();
    void OnTimerZapisuKorekcji(platform::TObject* Sender);
    void OnTimerZapisuPunktow(platform::TObject* Sender);
    void ZapiszZalegle();

    const TOpis opis_;
    std::shared_ptr<TAVirtualZorv> VirtualZorv;
    // Beside the timers' count: a tick with nothing to do reads both.
    TPytaniaOZmiany pytania_;
    // How many of the two write timers are on; before them, which count on it.
    int wlaczoneTimery_ = 0;
    TLiczonyTimer TimerZapisuPunktowKorekcji{wlaczoneTimery_};
    TLiczonyTimer TimerZapisuKorekcji{wlaczoneTimery_};
    std::unique_ptr<TLibLinia> KrzywaKorekcji;
    TLibPunktNaLinii* AktywnyPunktKorekcji = nullptr;
    // After the curve: the points go first.
    std::vector<std::unique_ptr<TLibPunktNaLinii>> PunktyKorekcji;
    TAVirtualZorvScalarParam* ParKorekcja = nullptr;
    TAVirtualZorvScalarParam* ParPunktyKorekcji = nullptr;
    TAVirtualZorvScalarParam* ParCzujnik = nullptr;
    TValueUnits JednostkiCzujnika;
    TWidoki widoki_;
};
