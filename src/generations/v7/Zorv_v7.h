#pragma once
// The generation-7 model, built on generation 6: the two 3D adaptation maps (1220 petrol, 1221
// gas) that the controller fills as the car runs and reports a block at a time in the live
// frame, which replace generation 2's map-update points (1200 to 1203, inactive here); the
// lambda-based adaptation values, the adaptation lock map and pressure limits, reducer
// emptying, camshaft and Wankel options, the inverse OBD correction and the emergency-start
// counter; 79 more settings bytes and an 80-byte live frame. Its tables are PakietyV7,
// ParametryV7 and UkladyOdpowiedziV7.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "generations/v2/UkladyOdpowiedziV2.h"
#include "generations/v6/Zorv_v6.h"

class TKontrolerZorv_v7;
class TKontrolerMarkiZorv_v7;
class TVZPar_template3DMap;

class TZorv_v7 : public TZorv_v6 {
public:
    TZorv_v7(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile);
    ~TZorv_v7() override;

    void RegisterParameters() override;
    void Initialize(TAInicjalizatorWersji* initialiser) override;
    // Before an import's read both maps are cleared in the controller, unless reading is held.
    bool OdczytajUstawieniaIZaczekaj() override;
    bool CzyOdczytUstawienKasujeMapy() const override;
    // Generation 6's decoding, then settings bytes 1011 to 1089; false (nothing decoded) for an
    // answer shorter than the read expects.
    bool DekodujOdpowiedz(const std::vector<unsigned char>& data) override;
    // The whole 80-byte frame on its own (generation 6's frame is laid out otherwise): the
    // values, the 3D block into both maps, the OBD state and, while the link is active, the
    // car's trims and the resultant corrections.
    void DekodujDaneBiezace(const std::vector<unsigned char>& data) override;
    TDekodowanieDanychBiezacych DekodowanieDanychBiezacych() override;

    // The answers of the reads of commands 90 to 110; an answer shorter than its read expects
    // changes nothing.
    virtual void OnOdpowiedzMapyGazu3D();
    virtual void OnOdpowiedzMapyBenzyny3D();
    virtual void OnOdpowiedzMapyKorekcjiOdObrotow();
    virtual void OnOdpowiedzMapyBlokadAutoAdaptacji();
    virtual void OnOdpowiedzCisnienMapyAutoAdaptacji();
    virtual void OnOdpowiedzLicznikaUruchomienAwaryjnych();
    virtual void OnOdpowiedzUstawienCentralki();

    TVZPar_template3DMap* MapaBenzyny3D() const;
    TVZPar_template3DMap* MapaGazu3D() const;
    TKontrolerZorv_v7* GetKontrolerV7() const { return KontrolerV7; }
    TKontrolerMarkiZorv_v7* GetKontrolerMarkiV7() const { return KontrolerMarkiV7; }

protected:
    // The logic object as generation 7 sees it; owned by the generation-2 part.
    TKontrolerZorv_v7* KontrolerV7 = nullptr;
    // The brand policy as generation 7 sees it; owned by the generation-2 part.
    TKontrolerMarkiZorv_v7* KontrolerMarkiV7 = nullptr;

    // The car's values from the live frame while the OBD link is up (by `ukladObd`, then the
    // resulting corrections); without it the trims read 0 % and the code count and speed 0.
    void DekodujWartosciOBD(std::span<const PoleOdpowiedziV2> ukladObd, std::span<const uint8_t> dane);
    // Its first half after the rows, the resulting corrections, read as the reversed-correction
    // switch says; without the link the values go to 0 as in generation 4.
    void PrzeliczWypadkoweObd();
    // The OBD block of DekodowanieDanychBiezacych with `ukladObd` as its rows, the 3D maps
    // and the second probe's voltage (whose step the logic sets) among the others.
    void OpiszBlokObd(TDekodowanieDanychBiezacych& d, std::span<const PoleOdpowiedziV2> ukladObd);
    // The 3D block of a live frame into both maps' pending block.
    void DekodujBlok3D(std::span<const unsigned char> data);

private:
    // A map found by number, kept while the table's objects stay as they were: the logic asks
    // for the petrol map on every tick.
    struct ZnalezionaMapa {
        unsigned wersja = 0;
        TVZPar_template3DMap* mapa = nullptr;
    };
    TVZPar_template3DMap* Mapa3D(ZnalezionaMapa& znaleziona, int numer) const;
    mutable ZnalezionaMapa mapaBenzyny_;
    mutable ZnalezionaMapa mapaGazu_;

    // The answer of a read when it is whole, else empty.
    std::vector<unsigned char> OdpowiedzCala(IdPakietu pakiet) const;
    // Answer bytes from `poczatek` on into image bytes 0 .. ile-1 of the parameter.
    void Przepisz(const std::vector<unsigned char>& dane, size_t poczatek, int numer, int ile);
};
