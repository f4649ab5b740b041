#pragma once
// What the application controller asks of the recogniser: the port search's face plus the
// results it judges after a recognition and the default model. The program's recogniser stands
// behind it (TRozpoznawanieProgramu); tests script it.

#include <memory>
#include <span>
#include <string>

#include "link/AInicjalizatorWersji.h"
#include "recognition/FabrykaModeli.h"

class TInicjalizatorWersji;
class TZorv_v2;

class TARozpoznawanie : public TAInicjalizatorWersji {
public:
    // The model of the last recognition (the default one when it failed).
    virtual std::shared_ptr<TZorv_v2> PobierzModel() = 0;
    // The newest generation's model on no port, with factory settings.
    virtual std::shared_ptr<TZorv_v2> UtworzModelDomyslny() = 0;
    virtual bool CzyRozpoznawanieTrwa() = 0;
    // A controller of a model line this program does not serve.
    virtual bool CzyInnaRodzina() = 0;
    // Generation 10, sub-version 4.
    virtual bool CzyWyjatekGeneracji10() = 0;
    // The generation found (also a newer one).
    virtual int PobierzWartoscRozpoznania() = 0;
    virtual int PobierzMaxGeneracje() = 0;
    // Every answer to the probe's writes came in during the last recognition: no late answer
    // of it is left to wait for. A recogniser that cannot tell says no.
    virtual bool CzyPowtorzoneOdpowiedziOdebrane() { return false; }
};

// The program's recogniser behind that face.
class TRozpoznawanieProgramu : public TARozpoznawanie {
public:
    explicit TRozpoznawanieProgramu(std::span<const WierszFabrykiModeli> fabryka = FabrykaModeli());
    ~TRozpoznawanieProgramu() override;

    TInicjalizatorWersji& Inicjalizator() { return *inicjalizator_; }

    void UstawPlikJezyka(std::string path) override;
    std::shared_ptr<TZorv_v2> RozpoznajSterownik(std::shared_ptr<TVirtualZorvCommPort> port) override;
    void PrzerwijRozpoznawanie() override;
    bool CzyPrzerwano() override;
    bool CzyBladPortu() override;
    bool CzyRozpoznano() override;
    bool CzyRozpoznanoBootloader() override;
    bool CzySterownikNowszy() override;
    bool CzyInneUrzadzenie() override;
    bool CzyGeneracjaObslugiwana(unsigned generation) const override;
    std::shared_ptr<TZorv_v2> UtworzModel(TInfoOFirmware identification, std::shared_ptr<TVirtualZorvCommPort> port,
                                          bool initialise) override;

    std::shared_ptr<TZorv_v2> PobierzModel() override;
    std::shared_ptr<TZorv_v2> UtworzModelDomyslny() override;
    bool CzyRozpoznawanieTrwa() override;
    bool CzyInnaRodzina() override;
    bool CzyWyjatekGeneracji10() override;
    int PobierzWartoscRozpoznania() override;
    int PobierzMaxGeneracje() override;
    bool CzyPowtorzoneOdpowiedziOdebrane() override;

private:
    std::unique_ptr<TInicjalizatorWersji> inicjalizator_;
};
