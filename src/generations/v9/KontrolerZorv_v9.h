#pragma once
// The controller logic of generation 9, built on generation 8's: after connecting it asks the
// controller for the highest injector-type code its firmware supports (command 125) and waits
// for the read-out, so the injector-type list is restricted when the read-out returns; the
// list only ever shrinks. Presets of injector types 31 to 34, the new-characteristic flags of
// types 40 to 63, and a settings file's unknown injector code read as type 27.

#include "generations/v8/KontrolerZorv_v8.h"

class TZorv_v9;

class TKontrolerZorv_v9 : public TKontrolerZorv_v8 {
public:
    TKontrolerZorv_v9();
    ~TKontrolerZorv_v9() override;

    // The inherited report, then the list restricted by what 2301 holds now.
    void ZglosZmianeIdentyfikacji() override;
    // Once per connection: the inherited read-out, then command 125; returns when the main
    // queue is idle, every packet of the read-out answered or failed.
    void RozpocznijOdczytPoPolaczeniu() override;
    // The inherited presets, then injector types 31 to 34.
    void UstawDomyslneDlaRodzajuWtryskiwacza() override;
    void PodlaczModel(TZorv_v2* model, TAInicjalizatorWersji* initialiser) override;
    // The inherited reading, then an injector code the list does not hold becomes type 27.
    void WczytajParametry(TSerializacjaDanych* in, int generation, TInfoOFirmware* identification) override;
    // The inherited defaults, then no limit on the injector types (2301 = 0), with nothing sent.
    void UstawUstawieniaDomyslne() override;
    // Types 40 to 63 from 2106 to 2108, the rest as generation 8.
    bool CzyCharakterystykaNowa(int i) override;

    // Drops every injector type above 2301 from the list, code and text; 0 keeps them all.
    virtual void OgraniczRodzajeWtryskiwaczy();

    TZorv_v9* GetModelV9() const { return modelV9_; }

protected:
    // The attached model as generation 9 sees it; null for a model of another generation.
    TZorv_v9* modelV9_ = nullptr;
};
