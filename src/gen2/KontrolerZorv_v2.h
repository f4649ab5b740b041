#pragma once
// The controller logic of a generation-2 model: the connection state that is no controller
// parameter, and the rules that tie parameters, packets and the link together. The model
// creates it in Initialize (unless a later generation made its own kind first) and attaches
// it with PodlaczModel. Later generations derive from this class.
//
// So far it holds what the model itself calls: attachment, the tick, the connection and
// read-hold flags, the firmware-upload question, the identification and model name, and the
// settings write. The event wiring, the link watchdog, the firmware transfer and the
// settings files join it later.

#include <string>

#include "core/InfoOFirmware.h"
#include "core/VirtualZorvEvent.h"

class TInicjalizatorWersji;
class TSerializacjaDanych;
class TZorv_v2;

class TKontrolerZorv_v2 {
public:
    TKontrolerZorv_v2() = default;
    virtual ~TKontrolerZorv_v2() = default;
    TKontrolerZorv_v2(const TKontrolerZorv_v2&) = delete;
    TKontrolerZorv_v2& operator=(const TKontrolerZorv_v2&) = delete;

    virtual void ZglosZmianeIdentyfikacji() { OnZmianaIdentyfikacji(); }
    virtual void KasujPolaczenieNawiazane() { polaczenieNawiazane_ = false; }
    // After every live-data answer: compares the controller's connection code with the one
    // it started with.
    virtual void SprawdzKodPolaczenia() {}
    virtual void UstawPolaczenieNawiazane() { polaczenieNawiazane_ = true; }
    // Recognition hands over a controller in its loader: no settings read from now on.
    virtual void UstawFlageOdczytuWstrzymana();

    virtual void PodlaczModel(TZorv_v2* model, TInicjalizatorWersji* initialiser);
    // One step of the logic on every model tick, after the queues and the registry.
    virtual void Process() {}
    virtual bool CzyPodlaczony() { return model_ != nullptr; }
    // The bootloader group (45 to 48, 56, 57) as a record.
    virtual TInfoOFirmware PobierzIdentyfikacjeSprzetu();
    // The model code of the connected controller's identification.
    virtual unsigned char PobierzKodModelu() { return WyznaczKodModelu(PobierzIdentyfikacjeSprzetu()); }
    // 0 not recognised, 1 to 7 the brand's models.
    virtual unsigned char WyznaczKodModelu(const TInfoOFirmware& identification);
    // Gives an unconnected model an identification the brand serves: parameters 30 to 32 and
    // 45 to 48. A connected model, or a model code the brand refuses, changes nothing.
    virtual void UstawInfoOFirmware(const TInfoOFirmware& identification);
    // The brand's name of the current model code.
    virtual std::string PobierzNazweModelu();
    // Edition names carry the cylinder variant: model codes 2, 3, 6 and 7.
    virtual bool CzyNazwaZSufiksemEdycji();
    virtual bool CzyNoweDane() { return false; }
    virtual bool CzyPolaczenieNawiazane() { return polaczenieNawiazane_; }
    virtual bool CzyWysylanieFirmwareWToku() { return false; }
    virtual bool CzyFlagaOdczytuWstrzymana() { return odczytWstrzymany_; }
    // Settings files; 0 when the file was imported.
    virtual int WczytajUstawienia(TSerializacjaDanych* in, TInfoOFirmware* identification);
    virtual void ZapiszUstawienia(TSerializacjaDanych* out);
    // The whole settings block to a connected controller.
    virtual void ZapiszUstawieniaWSterowniku();

    TZorv_v2* GetModel() const { return model_; }
    // The recogniser the model was made by; the model asks it for a model of another version.
    TInicjalizatorWersji* PobierzInicjalizator() const { return inicjalizator_; }

    TVirtualZorvEvent OnZmianaIdentyfikacji;

protected:
    TZorv_v2* model_ = nullptr;
    TInicjalizatorWersji* inicjalizator_ = nullptr;
    bool polaczenieNawiazane_ = false;
    bool odczytWstrzymany_ = false;
};
