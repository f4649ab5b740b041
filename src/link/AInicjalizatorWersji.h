#pragma once
// What the port search and the models ask of the recogniser. The recogniser builds models of
// every generation, so it stands above them all; the link, the model base and the generations
// know it only by this face.

#include <memory>
#include <string>

#include "core/InfoOFirmware.h"

class TVirtualZorvCommPort;
class TZorv_v2;

class TAInicjalizatorWersji {
public:
    // The newest generation the program knows.
    static constexpr int kMaxGeneracja = 11;

    virtual ~TAInicjalizatorWersji() = default;

    virtual void UstawPlikJezyka(std::string path) = 0;
    // Always returns a model (the default one when nothing usable answered); the flags below
    // tell what was found.
    virtual std::shared_ptr<TZorv_v2> RozpoznajSterownik(std::shared_ptr<TVirtualZorvCommPort> port) = 0;
    // A running recognition stops at its next check.
    virtual void PrzerwijRozpoznawanie() = 0;

    virtual bool CzyPrzerwano() = 0;
    virtual bool CzyBladPortu() = 0;
    virtual bool CzyRozpoznano() = 0;
    virtual bool CzyRozpoznanoBootloader() = 0;
    virtual bool CzySterownikNowszy() = 0;
    virtual bool CzyInneUrzadzenie() = 0;

    virtual bool CzyGeneracjaObslugiwana(unsigned generation) const = 0;
    // The model of the identification's generation (its major version) on the port; none for a
    // generation the factory has no model of. With initialise the model is set up
    // (InitializeOnce with this recogniser) and given the identification.
    virtual std::shared_ptr<TZorv_v2> UtworzModel(TInfoOFirmware identification, std::shared_ptr<TVirtualZorvCommPort> port,
                                                  bool initialise) = 0;
};
