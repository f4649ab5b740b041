#pragma once
// The controller logic of generation 10, built on generation 9's: presets of injector types 12
// and 35 to 43, LED thresholds of the CNG pressure sensors that serve as gas-level sensors
// (14 to 18), the text of the emergency-start error (1512) by controller type, the
// "ROCHESTER" sensor offered by model code and board, and the firmware version as numbers.

#include "generations/v9/KontrolerZorv_v9.h"

class TZorv_v10;

class TKontrolerZorv_v10 : public TKontrolerZorv_v9 {
public:
    TKontrolerZorv_v10();
    ~TKontrolerZorv_v10() override;

    // The inherited thresholds, then those of sensor types 14 to 18.
    void UstawProgiLEDDlaCzujnikaPoziomu() override;
    // The inherited choices, then 1512's text and sensor value 18.
    void UstawOpisyOpcjiWgWariantu() override;
    // The inherited presets, then injector types 12 and 35 to 43.
    void UstawDomyslneDlaRodzajuWtryskiwacza() override;
    void PodlaczModel(TZorv_v2* model, TAInicjalizatorWersji* initialiser) override;

    // The firmware's major and minor version (41, 42), truncated; 0 without a generation-10
    // model attached.
    virtual int PobierzWersjeMajorFirmware();
    virtual int PobierzWersjeMinorFirmware();

    TZorv_v10* GetModelV10() const { return modelV10_; }

protected:
    // The attached model as generation 10 sees it; null for a model of another generation.
    TZorv_v10* modelV10_ = nullptr;
};
