#pragma once
// The generation-2 parameters as objects: one loop over the parameter table (ParametryV2)
// creates each row's object with its packet, registers it under its number and name and
// carries out its set-up, and this holder keeps every object (and the five working-time
// counters that are never registered) for the model's whole life. The registry only points
// at them.
//
// The packets belong to the model too; the registration asks for each row's packet by its
// id, so that it needs no more of them than the interface a parameter writes through.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "generations/v2/PakietyV2.h"

class TAVirtualZorvTransmissionPacket;
class TVZPar_template4ByteParam;
class TVirtZorvLangTranslator;
class TVirtZorvParamBucket;
class TVirtualZorvInternalParam;

// The model's packet of an id: the one a parameter is constructed with; null when the model
// has none.
using PakietDlaV2 = std::function<TAVirtualZorvTransmissionPacket*(IdPakietu)>;

class TParametryV2 {
public:
    TParametryV2() = default;
    TParametryV2(const TParametryV2&) = delete;
    TParametryV2& operator=(const TParametryV2&) = delete;

    // Every row of the table, in ascending order: created with its packet (and the translator
    // where it shows texts), registered, set up as the row says. Throws a std::string when a
    // row names a packet that the model does not have or asks a set-up of a class that has no
    // such operation.
    void Zarejestruj(TVirtZorvParamBucket& rejestr, TVirtZorvLangTranslator* tlumacz, const PakietDlaV2& pakietDla);

    // The object of a number of the table, or null.
    TVirtualZorvInternalParam* Obiekt(int numer) const;
    template <class T>
    T* Pobierz(int numer) const {
        return dynamic_cast<T*>(Obiekt(numer));
    }
    std::shared_ptr<TVirtualZorvInternalParam> Wspolny(int numer) const;
    // The working-time counter shown by converter 600 to 604, or null.
    TVZPar_template4ByteParam* Licznik(int numerKonwertera) const;

    // Every object, in registration order; the counters apart.
    const std::vector<std::shared_ptr<TVirtualZorvInternalParam>>& Wszystkie() const { return obiekty_; }
    const std::vector<std::shared_ptr<TVZPar_template4ByteParam>>& Liczniki() const { return liczniki_; }

private:
    // The counters go last: their converters unsubscribe from them when they go.
    std::vector<std::shared_ptr<TVZPar_template4ByteParam>> liczniki_;
    std::map<int, size_t> licznikWgKonwertera_;
    std::vector<std::shared_ptr<TVirtualZorvInternalParam>> obiekty_;
    std::map<int, size_t> wgNumeru_;
};
