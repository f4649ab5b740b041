#pragma once
// The parameters of a model as objects: one loop over a parameter table (ParametryV2.h)
// creates each row's object with its packet, registers it under its number and name and
// carries out its set-up, and this holder keeps every object (and the objects that are never
// registered, such as generation 2's five working-time counters) for the model's whole life.
// The registry only points at them. Generation 2 runs the loop over its table; a later
// generation runs it over its own rows with its own constructors beside generation 2's.
//
// The packets belong to the model too; the registration asks for each row's packet by its
// id, so that it needs no more of them than the interface a parameter writes through.

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "generations/v2/ParametryV2.h"
#include "model/IdTabeli.h"

class TAVirtualZorvTransmissionPacket;
class TVZPar_template4ByteParam;
class TVirtZorvLangTranslator;
class TVirtZorvParamBucket;
class TVirtualZorvHardParameter;
class TVirtualZorvInternalParam;

class TVirtualZorvScalarParam;

// The model's packet of an id: the one a parameter is constructed with; null when the model
// has none.
using PakietDlaV2 = std::function<TAVirtualZorvTransmissionPacket*(IdPakietu)>;

// What a row's constructor gets beside the row: its packet (null for a row without one), the
// model's translator, and for a converter the unregistered object it shows.
struct ArgumentyKonstruktora {
    TAVirtualZorvTransmissionPacket* pakiet = nullptr;
    TVirtZorvLangTranslator* tlumacz = nullptr;
    TVirtualZorvScalarParam* zrodlo = nullptr;
};
// One row of a generation's constructor table: the class id and the constructor call with
// the row's arguments.
struct KonstruktorParametru {
    IdKlasyParametru klasa;
    std::shared_ptr<TVirtualZorvInternalParam> (*utworz)(const ParametryV2::Row& wiersz, const ArgumentyKonstruktora& a);
};
// Generation 2's: one per ParamClass.
std::span<const KonstruktorParametru> KonstruktoryV2();

class TParametryV2 {
public:
    TParametryV2() = default;
    TParametryV2(const TParametryV2&) = delete;
    TParametryV2& operator=(const TParametryV2&) = delete;

    // Every row of the tables, in table order: first the working-time counters it shows
    // (tabela.counters, never registered), then its own object, each made by the constructor of its class
    // (looked up in `konstruktory`) with its packet; the row's object is registered and set up
    // as the row says. A row that replaces an earlier number (tabela.replacements) takes that
    // number's slot: the old object leaves the registry and is found by neither number, the
    // new one by both. Throws EZorvBlad when a row names a class no constructor table has,
    // a packet that the model does not have, a set-up its class has no operation for, or a
    // replaced number without an object.
    void Zarejestruj(const ParametryV2::Tables& tabela, std::initializer_list<std::span<const KonstruktorParametru>> konstruktory,
                     TVirtZorvParamBucket& rejestr, TVirtZorvLangTranslator* tlumacz, const PakietDlaV2& pakietDla);
    // Generation 2's table with generation 2's constructors.
    void Zarejestruj(TVirtZorvParamBucket& rejestr, TVirtZorvLangTranslator* tlumacz, const PakietDlaV2& pakietDla);

    // A later generation's additions to objects already registered: each number's code ranges,
    // then its value texts, numbers in ascending order; the side tables sorted by number.
    // Throws EZorvBlad for a number without an object, or a class without codes or texts.
    void DopiszKodyITeksty(std::span<const ParametryV2::CodeRange> kody, std::span<const ParametryV2::ValueText> teksty);

    // Moves on whenever a number gets its object (a new one, or one that replaces another):
    // what was found by number before still stands while it is the same.
    unsigned Wersja() const { return wersja_; }
    // The object of a number of the table, or null.
    TVirtualZorvInternalParam* Obiekt(int numer) const;
    template <class T>
    T* Pobierz(int numer) const {
        return dynamic_cast<T*>(Obiekt(numer));
    }
    std::shared_ptr<TVirtualZorvInternalParam> Wspolny(int numer) const;
    // Pobierz<TVirtualZorvHardParameter> with the cast made once at registration: decoding a
    // frame asks it for every byte.
    TVirtualZorvHardParameter* Sprzetowy(int numer) const {
        if (numer < 0 || numer >= kNumerowWprost) return SprzetowySpozaTablicy(numer);
        const auto i = static_cast<size_t>(numer);
        return i < sprzetoweWgNumeru_.size() ? sprzetoweWgNumeru_[i] : nullptr;
    }
    // Pobierz<TVirtualZorvScalarParam>, the cast made once as well: the logic asks it every tick.
    TVirtualZorvScalarParam* Skalar(int numer) const {
        if (numer < 0 || numer >= kNumerowWprost) return SkalarSpozaTablicy(numer);
        const auto i = static_cast<size_t>(numer);
        return i < skalarneWgNumeru_.size() ? skalarneWgNumeru_[i] : nullptr;
    }
    // The working-time counter shown by a converter (600 to 604), or null.
    TVZPar_template4ByteParam* Licznik(int numerKonwertera) const;

    // Every object, in registration order; the counters apart.
    const std::vector<std::shared_ptr<TVirtualZorvInternalParam>>& Wszystkie() const { return obiekty_; }
    const std::vector<std::shared_ptr<TVZPar_template4ByteParam>>& Liczniki() const { return liczniki_; }

private:
    static constexpr int kNumerowWprost = 1 << 16;
    TVirtualZorvHardParameter* SprzetowySpozaTablicy(int numer) const;
    TVirtualZorvScalarParam* SkalarSpozaTablicy(int numer) const;
    void UstawWgNumeru(int numer, size_t miejsce);
    // The counters go last: their converters unsubscribe from them when they go.
    std::vector<std::shared_ptr<TVZPar_template4ByteParam>> liczniki_;
    std::map<int, size_t> licznikWgKonwertera_;
    std::vector<std::shared_ptr<TVirtualZorvInternalParam>> obiekty_;
    // Objects another took the place of: out of every lookup, held until the model goes.
    std::vector<std::shared_ptr<TVirtualZorvInternalParam>> zastapione_;
    std::vector<TVirtualZorvHardParameter*> sprzetowe_;  // beside obiekty_, null where not one
    std::vector<TVirtualZorvHardParameter*> sprzetoweWgNumeru_;  // by number, below kNumerowWprost
    std::vector<TVirtualZorvScalarParam*> skalarne_;             // the same for the scalar ones
    std::vector<TVirtualZorvScalarParam*> skalarneWgNumeru_;
    std::map<int, size_t> wgNumeru_;
    unsigned wersja_ = 1;
};
