#pragma once
// The controller logic of generation 8, built on generation 7's: which generation-8 settings a
// controller offers (by firmware 8.5, 8.6, 8.7 and 8.9, model code and the brand's answers),
// the payload of command 123 fixed by firmware after connecting, presets of injector types 23
// to 30 and of gas-level sensor 13, the generation-8 defaults and settings-file block, the
// adaptation reset and the open-loop map after the settings write, the reads after a settings
// read and every 5 s, the LED thresholds reread when the ignition comes on, the lower bound of
// the reducer emptying pressure tied to the working pressure, the petrol map checked before 3D
// adaptation goes on, and injector types the list no longer holds shown as their successors.
//
// The settings file's block and the settings write are in KontrolerZorv_v8Ustawienia.cpp.

#include "core/VirtualZorvEvent.h"
#include "generations/v7/KontrolerZorv_v7.h"

class TZorv_v8;

class TKontrolerZorv_v8 : public TKontrolerZorv_v7 {
public:
    // The settings-file block of this generation, in bytes.
    static constexpr int kRozmiarBlokuV8 = 243;

    TKontrolerZorv_v8();
    ~TKontrolerZorv_v8() override;

    // ---- Generation 2's operations
    // Once per connection: the inherited read-out, then command 123's payload by firmware.
    void RozpocznijOdczytPoPolaczeniu() override;
    // The inherited thresholds, then those of level-sensor type 13.
    void UstawProgiLEDDlaCzujnikaPoziomu() override;
    // The inherited choices, then the generation-8 settings by firmware, model code and brand.
    void UstawOpisyOpcjiWgWariantu() override;
    // The inherited presets, then injector types 23 to 30.
    void UstawDomyslneDlaRodzajuWtryskiwacza() override;
    // The import is stored: the last packet of the write (command 120 or 79) succeeded.
    void ObsluzZapisUstawienZakonczony() override;
    // The inherited attachment, then the LED-threshold events, the fast level reading and the
    // unknown injector codes.
    void PodlaczModel(TZorv_v2* model, TAInicjalizatorWersji* initialiser) override;
    // The inherited tick, then the LED thresholds when the ignition comes on and the emptying
    // pressure's lower bound when the working pressure changed.
    void Process() override;
    // The inherited blocks, then this generation's 243 bytes in files of version 8 and later.
    // Every raw value taken is held to its parameter's range before anything can send it.
    void WczytajParametry(TSerializacjaDanych* in, int generation, TInfoOFirmware* identification) override;
    void ZapiszParametry(TSerializacjaDanych* out) override;
    // The inherited write, then the adaptation reset (79) and, with QIV2, the open-loop map (120).
    void ZapiszUstawieniaWSterowniku() override;
    // The inherited defaults, then the gas injection-time limit's, with nothing sent.
    void UstawUstawieniaDomyslne() override;
    bool CzyKorekcjaOdCisnienia() override;

    // ---- Generation 7's operations
    // Every 5 s: the RPM correction map (with 3D adaptation on), the pressure limits and the
    // lock bits (with 3D adaptation on), one a tick.
    void OnTimerOdczytuCyklicznego() override;
    // 1232 was sent as 1: the petrol map is checked first.
    void OnWyslanieAdaptacji3D() override;
    // The characteristics' flags (118), the inherited reads, the lock bits (94) with 3D
    // adaptation on, the open-loop map (111) with QIV2, and command 121.
    void OdczytajDaneRozszerzone() override;

    // ---- Added by generation 8
    // From firmware 8.5 the configuration flags are read and the answer decides; before it
    // 3D adaptation goes on at once.
    virtual void SprawdzStanMapyBenzyny();
    // A petrol map the controller marks invalid (831) is cleared on the user's yes, or 3D
    // adaptation is switched off again.
    virtual void OnOdpowiedzStanuMapyBenzyny();
    // Codes 2 and 4, 5, 10, 14 shown as types 0 and 27, locally.
    virtual void ObsluzNieznanyRodzajWtryskiwacza();
    // Command 110: the LED thresholds and the level sensor's kind.
    virtual void OdczytajProgiLED();
    // The controller flags a new calibration characteristic for injector type i (0 to 39).
    virtual bool CzyCharakterystykaNowa(int i);

    TZorv_v8* GetModelV8() const { return modelV8_; }

    // Command 110 went out; and it was answered or failed.
    TVirtualZorvEvent OnStartOdczytuProgowLED;
    TVirtualZorvEvent OnKoniecOdczytuProgowLED;

protected:
    // The firmware (41, 42) is major.minor or later.
    bool CzyFirmwareOd(int major, int minor) const;
    // Rebuilds command 123 from the firmware's row; the parameters keep their raw bytes.
    void ZbudujPakietLimituWtrysku();

    // The attached model as generation 8 sees it; null for a model of another generation.
    TZorv_v8* modelV8_ = nullptr;
};
