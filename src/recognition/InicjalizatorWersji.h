#pragma once
// The recogniser and model factory. Recognition finds out what is attached to a port: at
// 9600 baud it writes a probe three times and listens at once for a controller in its loader,
// an operating controller and another device of the family; when none answers, a second probe
// at 57600 baud finds a controller of the other model line. From an operating controller's
// answer it builds the model of the controller's generation, connects it and lets it decode
// that answer as its first read-out. Result flags tell the caller what was found.
//
// The models come from the rows of the model factory (FabrykaModeli.h). A generation without
// a row gets no model; the default and offline models are of the newest generation that has
// one.

#include <memory>
#include <string>
#include <vector>

#include <span>

#include "core/InfoOFirmware.h"
#include "link/AInicjalizatorWersji.h"
#include "recognition/FabrykaModeli.h"

class TVirtualZorvCommPort;
class TZorv_v2;

class TInicjalizatorWersji : public TAInicjalizatorWersji {
public:
    // The rows must outlive the recogniser (the program's own are static).
    explicit TInicjalizatorWersji(std::span<const WierszFabrykiModeli> fabryka = FabrykaModeli());
    ~TInicjalizatorWersji() override;
    TInicjalizatorWersji(const TInicjalizatorWersji&) = delete;
    TInicjalizatorWersji& operator=(const TInicjalizatorWersji&) = delete;

    // Builds from these rows from now on. Generation 2 must have one, and every row's
    // generation must lie within 2 to kMaxGeneracja: otherwise std::invalid_argument.
    void UstawFabryke(std::span<const WierszFabrykiModeli> fabryka);

    // The language file every model is built with.
    void UstawPlikJezyka(std::string path) override;
    const std::string& PobierzPlikJezyka() const { return plikJezyka_; }
    int PobierzMaxGeneracje() const { return maxGeneracja_; }
    bool CzyGeneracjaObslugiwana(unsigned generation) const override;

    // Always returns a model (the default one when nothing usable answered), also kept as the
    // current model. Throws "Abort last recognise first." while a recognition runs.
    std::shared_ptr<TZorv_v2> RozpoznajSterownik(std::shared_ptr<TVirtualZorvCommPort> port) override;
    void PrzerwijRozpoznawanie() override { przerwano_ = true; }
    std::shared_ptr<TZorv_v2> PobierzModel() const { return model_; }

    bool CzyRozpoznawanieTrwa() const { return trwa_; }
    bool CzyPrzerwano() override { return przerwano_; }
    bool CzyBladPortu() override { return bladPortu_; }
    bool CzyRozpoznano() override { return rozpoznano_; }
    bool CzyRozpoznanoBootloader() override { return bootloader_; }
    bool CzySterownikNowszy() override { return nowszy_; }
    bool CzyInneUrzadzenie() override { return inneUrzadzenie_; }
    bool CzyInnaRodzina() const { return innaRodzina_; }
    bool CzyWyjatekGeneracji10() const { return wyjatekGeneracji10_; }
    // The answers to every write of the probe came in during the last recognition and were
    // dropped: nothing of the probe is still on its way to the port.
    bool CzyPowtorzoneOdpowiedziOdebrane() const { return powtorzoneOdebrane_; }
    // The generation after a controller (also a newer one), 17 after another device of the
    // family, 0 after the other model line or silence.
    int PobierzWartoscRozpoznania() const { return ostatniaIdentyfikacja_.MajorFirmwareVersion; }

    // The model of the identification's generation (its major version) on the port; none for
    // generations 0, 1, above 11 and those without a constructor. With initialise the model
    // is set up (InitializeOnce with this recogniser) and given the identification.
    std::shared_ptr<TZorv_v2> UtworzModel(TInfoOFirmware identification, std::shared_ptr<TVirtualZorvCommPort> port,
                                          bool initialise) override;
    // Stands in while no controller is connected: the newest generation, without a port, with
    // factory settings and firmware version 11.0.
    std::shared_ptr<TZorv_v2> UtworzModelDomyslny();
    // For showing recorded data: the newest generation without a port, as controller model 7
    // with 8 cylinders.
    std::shared_ptr<TZorv_v2> UtworzModelOffline();
    // Reads firmware version, model, type and board from an operating controller's answer to
    // the probe into out. False when the answer is no such answer or comes from a generation
    // above the newest (the newer flag then tells).
    bool DekodujInfoOFirmware(std::vector<unsigned char> reply, TInfoOFirmware* out);

private:
    // The ends of a recognition that hand back the default model; the second closes the port first.
    std::shared_ptr<TZorv_v2> KoniecDomyslny();
    std::shared_ptr<TZorv_v2> KoniecZZamknieciem(TVirtualZorvCommPort& port);
    bool CzyWersjaBootloadera(const TInfoOFirmware& identification) const;
    // The newest generation's model without a port.
    std::shared_ptr<TZorv_v2> UtworzNajnowszy();
    TKonstruktorModelu Konstruktor(int generacja) const;

    bool nowszy_ = false;
    bool inneUrzadzenie_ = false;
    bool innaRodzina_ = false;
    bool wyjatekGeneracji10_ = false;
    bool bladPortu_ = false;
    bool rozpoznano_ = false;
    bool bootloader_ = false;
    bool przerwano_ = false;
    bool trwa_ = false;
    bool wariantGeneracji11_ = false;
    bool powtorzoneOdebrane_ = false;
    // (major, minor) pairs with which a controller reports that its loader runs.
    std::vector<TInfoOFirmware> wersjeBootloadera_;
    std::string plikJezyka_;
    TInfoOFirmware ostatniaIdentyfikacja_;
    int maxGeneracja_ = kMaxGeneracja;
    std::shared_ptr<TZorv_v2> model_;
    std::span<const WierszFabrykiModeli> fabryka_;
};
