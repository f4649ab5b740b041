#pragma once
// The controller logic of generation 5, built on generation 4's: presets of the new injector
// types and level sensors, where the adaptation switch-on threshold (730) or its stand-in
// (731) is offered, its factory default and the settings-file byte that carries it.

#include "generations/v4/KontrolerZorv_v4.h"

class TZorv_v5;

class TKontrolerZorv_v5 : public TKontrolerZorv_v4 {
public:
    TKontrolerZorv_v5();
    ~TKontrolerZorv_v5() override;

    // The inherited thresholds, then those of level-sensor types 10 and 11.
    void UstawProgiLEDDlaCzujnikaPoziomu() override;
    // The inherited choices, then 730, 731 and 686 by the OBD support and the firmware.
    void UstawOpisyOpcjiWgWariantu() override;
    // The inherited presets, then injector types 15 and 16.
    void UstawDomyslneDlaRodzajuWtryskiwacza() override;
    void PodlaczModel(TZorv_v2* model, TAInicjalizatorWersji* initialiser) override;
    // The inherited block, then the byte of 730 in files of version 5 or later; a byte beyond
    // this controller's limit is held to it before anything can send it.
    void WczytajParametry(TSerializacjaDanych* in, int generation, TInfoOFirmware* identification) override;
    void ZapiszParametry(TSerializacjaDanych* out) override;
    // The inherited defaults, then 730 := 5 (held to the limit in force), nothing sent.
    void UstawUstawieniaDomyslne() override;

    int GornyProgWlaczeniaAdaptacji() const { return gornyProgAdaptacji_; }

protected:
    // The attached model as generation 5 sees it; null for a model of another generation.
    TZorv_v5* modelV5_ = nullptr;
    // The upper limit offered for 730.
    int gornyProgAdaptacji_ = 15;
};
