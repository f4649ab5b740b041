#pragma once
// The controller logic of generation 6, built on generation 5's: the adaptation threshold
// (730) offered up to 3 only, the acceptable OBD trim ranges (914 to 917) kept in step with
// the target trims and the threshold, the second lambda probe's reading by lambda emulation,
// the LPG valve and the controller model, lambda emulation where the controller offers it,
// presets of injector types 17 to 20 and level-sensor type 12, the generation-6 factory
// defaults and settings-file block.

#include "generations/v5/KontrolerZorv_v5.h"

class TVZPar_template1ByteParam;
class TZorv_v6;

class TKontrolerZorv_v6 : public TKontrolerZorv_v5 {
public:
    TKontrolerZorv_v6();
    ~TKontrolerZorv_v6() override;

    // The inherited thresholds, then those of level-sensor type 12.
    void UstawProgiLEDDlaCzujnikaPoziomu() override;
    // The inherited choices, then lambda emulation (900, 901) by CzyEmulacjaSondyLambdaDostepna.
    void UstawOpisyOpcjiWgWariantu() override;
    // The inherited presets, then injector types 17 to 20.
    void UstawDomyslneDlaRodzajuWtryskiwacza() override;
    void PodlaczModel(TZorv_v2* model, TAInicjalizatorWersji* initialiser) override;
    // The inherited tick, then the trim ranges of a bank whose target or the threshold
    // changed, and the step of the second lambda voltage (1041).
    void Process() override;
    // No generation-6 controller offers it.
    bool CzyEmulacjaSondyLambdaDostepna() override;
    // The inherited block, then eight bytes in files of version 6 or later; a value beyond
    // its parameter's range is held to it before anything can send it.
    void WczytajParametry(TSerializacjaDanych* in, int generation, TInfoOFirmware* identification) override;
    void ZapiszParametry(TSerializacjaDanych* out) override;
    // The inherited defaults, then the generation-6 parameters at 0, nothing sent.
    void UstawUstawieniaDomyslne() override;

protected:
    // The attached model as generation 6 sees it; null for a model of another generation.
    TZorv_v6* modelV6_ = nullptr;

private:
    // The second probe's voltage as the tick found it, and that object cast.
    TVirtualZorvHardParameter* lambda2Obiekt_ = nullptr;
    TVZPar_template1ByteParam* lambda2_ = nullptr;
};
