#pragma once
// A step of the auto-calibration: the context it works in (the model, the text lookup, the
// status and info labels, its list) and the safety check that every step runs first on every
// tick. A refusal aborts the calibration: the list's OnPrzerwanie fires (the view then jumps
// to the abort step) and the step counts as done.

#include <memory>
#include <string>
#include <vector>

#include "calibration/Instrukcja.h"

class TAVirtualZorv;
class TAVirtualZorvScalarParam;
class TEtykietaKalibracji;
class TListaInstrukcji_v2;
class TZorv_v2;
class TZrodloTekstow;

class TInstrukcja_v2 : public TInstrukcja {
public:
    // The speed above which the engine is too fast for the steps that check it.
    static constexpr double kMaxObroty = 1100.0;

    void Rozpocznij() override;
    void Wykonuj() override;
    void Zakoncz() override {}
    virtual void UstawListe(TListaInstrukcji_v2* lista) { lista_ = lista; }
    virtual void Inicjalizuj(std::shared_ptr<TAVirtualZorv> model, TZrodloTekstow* tlumacz, TEtykietaKalibracji* status,
                             TEtykietaKalibracji* info);
    // For the steps that run before the engine speed limit applies.
    virtual void WylaczKontroleObrotow() { kontrolaMaxObrotow_ = false; }

    bool CzyKontrolaObrotow() const { return kontrolaMaxObrotow_; }

protected:
    // Fires the list's OnPrzerwanie, then marks the step done.
    void Przerwij();

    // The model's scalar parameter of that number, or null.
    TAVirtualZorvScalarParam* Par(int numer) const;
    static double Wartosc(TAVirtualZorvScalarParam* p) { return p ? WartoscNiepusta(p) : 0.0; }
    // The value changes in the model only; a packet of the step carries it later.
    static void Zapisz(TAVirtualZorvScalarParam* p, double wartosc);
    // The value in the user's units (bar to psi and so on); unchanged when they do not convert.
    static double WJednostkachUzytkownika(TAVirtualZorvScalarParam* p, double wartosc);
    // Gas injector i (1061 + i − 1) active when bit i − 1 of the mask is set and the engine
    // has at least i cylinders (102).
    void UstawAktywnoscWtryskiwaczy(unsigned char maska) const;
    std::string Tekst(const std::string& klucz) const;
    void Status(const std::string& tekst) const;
    void Info(const std::string& tekst) const;
    void KolorStatusu(int kolor) const;
    void KolorInfo(int kolor) const;

    TListaInstrukcji_v2* lista_ = nullptr;
    std::shared_ptr<TAVirtualZorv> model_;
    TZorv_v2* modelV2_ = nullptr;
    TZrodloTekstow* tlumacz_ = nullptr;
    TEtykietaKalibracji* etykietaStatusu_ = nullptr;
    TEtykietaKalibracji* etykietaInfo_ = nullptr;

private:
    static double WartoscNiepusta(TAVirtualZorvScalarParam* p);

    bool kontrolaMaxObrotow_ = true;
    TAVirtualZorvScalarParam* obroty_ = nullptr;
    TAVirtualZorvScalarParam* cisnienieKolektora_ = nullptr;
    TAVirtualZorvScalarParam* stacyjka_ = nullptr;
    TAVirtualZorvScalarParam* bladSterownika_ = nullptr;
    // 1500, then 1521 to 1528.
    std::vector<TAVirtualZorvScalarParam*> bledyWtryskiwaczy_;
};
