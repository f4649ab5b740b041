#pragma once
// What the port search asks of the recogniser. The recogniser builds models, which are built
// on the link, so the link may not know it; it implements this face instead.

#include <memory>
#include <string>

class TVirtualZorvCommPort;
class TZorv_v2;

class TAInicjalizatorWersji {
public:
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
};
