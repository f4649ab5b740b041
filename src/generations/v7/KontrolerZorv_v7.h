#pragma once
// The controller logic of generation 7, built on generation 6's: which generation-7 settings a
// controller offers (by firmware, model code and the brand's OBD and adaptation answers),
// presets of injector types 21 and 22, the generation-7 factory defaults and settings-file
// block, both 3D adaptation maps written after the settings (an import ends only once they
// are stored), the extended read after every settings read and the reads every 5 s, the OBD
// adaptation threshold kept at or above the minimum engine speed on gas, the two adaptation
// modes kept exclusive, and the emergency-start counter following its reset.
//
// The 3D maps themselves (pressure axis by the turbo flag, the operating cell, the deviation
// of the petrol time from the learnt map, the curves for the map views) are in
// KontrolerZorv_v7Mapy.cpp; the settings file and the settings write in
// KontrolerZorv_v7Ustawienia.cpp.

#include <vector>

#include "core/ImprovedVCLTimer.h"
#include "core/VirtualZorvEvent.h"
#include "generations/v6/KontrolerZorv_v6.h"

class TKontrolerMarkiZorv_v7;
class TVZPar_template3DMap;
class TZorv_v7;

class TKontrolerZorv_v7 : public TKontrolerZorv_v6 {
public:
    // The cyclic read's period.
    static constexpr int kOkresOdczytuCyklicznegoMs = 5000;
    // The settings-file block of this generation, in bytes.
    static constexpr int kRozmiarBlokuV7 = 599;
    // A curve needs this many points before the map views may approximate it.
    static constexpr int kMinPunktowAproksymacji = 5;

    TKontrolerZorv_v7();

    // ---- Generation 2's operations, in the order later generations rely on
    // The inherited choices, then 815 by firmware, the model-code features, and the OBD and
    // 3D-adaptation settings by the brand.
    void UstawOpisyOpcjiWgWariantu() override;
    // The inherited 1010, then the deviation of it from the learnt petrol map (807, 808).
    void PrzeliczCzasWtryskuBenzyny() override;
    // The inherited presets, then injector types 21 and 22.
    void UstawDomyslneDlaRodzajuWtryskiwacza() override;
    // The import is stored: the last map write (command 91) succeeded.
    void ObsluzZapisUstawienZakonczony() override;
    // Generation 2's binding only: the curves are filled from the 3D maps.
    void PodlaczMapy() override;
    // Replaces generation 2's: each 3D map condensed into its curve once per pass.
    void AktualizujMapy() override;
    ~TKontrolerZorv_v7() override;
    // The inherited attachment, then the map, turbo, read and counter handlers and the cyclic
    // timer.
    void PodlaczModel(TZorv_v2* model, TAInicjalizatorWersji* initialiser) override;
    // The inherited tick, then the cyclic timer's catch-up, the pressure axis, the exclusive
    // adaptation modes, the OBD threshold's lower bound and the RPM map read when 3D adaptation
    // is switched on.
    void Process() override;
    // The inherited blocks, then this generation's 599 bytes in files of version 7 and later.
    // Every raw value taken is held to its parameter's range before anything can send it.
    void WczytajParametry(TSerializacjaDanych* in, int generation, TInfoOFirmware* identification) override;
    void ZapiszParametry(TSerializacjaDanych* out) override;
    // The settings write (26), then the gas map (92) and the petrol map (91).
    void ZapiszUstawieniaWSterowniku() override;
    // The inherited defaults, then this generation's, with nothing sent.
    void UstawUstawieniaDomyslne() override;
    // 720 (OBD adaptation) or 1232 (3D adaptation) is on; either changed in this cycle.
    bool CzyAdaptacjaWlaczona() override;
    bool CzyZmienionoAdaptacje() override;
    // The inherited clearing, then the auto-adaptation locks (1230) with it.
    void KasujMapeKorekcjiOdObrotow() override;
    // The last condensed curve has at least kMinPunktowAproksymacji points.
    bool CzyMapaBenzynyDoAproksymacji() override;
    bool CzyMapaGazuDoAproksymacji() override;

    // ---- Added by generation 7
    // Every 5 s while connected and not busy: with 3D adaptation on, the RPM correction map
    // (93) and the pressure limits (105) in turn; otherwise the pressure limits.
    virtual void OnTimerOdczytuCyklicznego();
    // Command 93 when connected; true when sent.
    virtual bool OdczytajMapeKorekcjiOdObrotow();
    // Command 105 when connected and no transfer runs; true when sent.
    virtual bool OdczytajCisnieniaMapyAutoAdaptacji();
    // 1356 := 0 as the counter's reset (command 106 with byte 1) goes out.
    virtual void KasujLicznikUruchomienAwaryjnych();
    // 1232 was sent as 1: OnWlaczenieAdaptacji3D.
    virtual void OnWyslanieAdaptacji3D();
    // After a settings read: the counter (107), the gas map, the petrol map, the pressure limits.
    virtual void OdczytajDaneRozszerzone();
    // 1030, 1051 or 173 changed in this cycle.
    virtual bool CzyZmienionyPunktPracy();
    // The cell of the petrol map the engine works in now (1030 rpm, 1051 bar), limited to
    // the grid.
    virtual void WyznaczKomorkeMapy3D(int& kolumna, int& wiersz);

    // 173 was sent (or a settings file read): a turbo flag other than the one the maps were
    // learnt with has the controller clear both maps.
    void OnWyslanieSilnikaTurbo();
    // The clear commands (42 with 1, 42 with 2) go out: the program's copy is cleared too.
    void OnStartKasowaniaMapyBenzyny3D();
    void OnStartKasowaniaMapyGazu3D();
    // Point b of the curve: X = b × 0.1 ms, Y = the mean X coordinate (kPa) of the valid cells
    // whose time rounds to it; 0 and 0 without one. True with kMinPunktowAproksymacji points
    // or more.
    static bool PrzeliczMape3DNaKrzywa(TVZPar_template3DMap& mapa, std::vector<double>& x, std::vector<double>& y);

    TZorv_v7* GetModelV7() const { return modelV7_; }
    int PobierzKrokOdczytuCyklicznego() const { return krokOdczytuCyklicznego_; }

    // 3D adaptation has been switched on.
    TVirtualZorvEvent OnWlaczenieAdaptacji3D;

protected:
    TKontrolerMarkiZorv_v7* MarkaV7() const;
    // The brand's OBD and 3D-adaptation answers; false without a brand.
    bool CzyObslugaOBD() const;
    bool CzyAdaptacjaQIV2() const;
    // Connected, and neither a transfer nor an import waiting for the settings store.
    bool CzyZajety();
    // Both maps' pressure axis: 20 to 200 kPa for a turbo engine, 10 to 100 kPa otherwise.
    void UstawOsCisnieniaMap(bool turbo);

    // The attached model as generation 7 sees it; null for a model of another generation.
    TZorv_v7* modelV7_ = nullptr;
    bool krzywaBenzynyDoAproksymacji_ = false;
    bool krzywaGazuDoAproksymacji_ = false;
    // The turbo flag the maps' axes were last set by.
    double ostatniaWartoscTurbo_ = 0.0;
    TImprovedVCLTimer timerOdczytuCyklicznego_;
    int krokOdczytuCyklicznego_ = 0;
};
