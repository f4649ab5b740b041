#pragma once
// The generation-8 model, built on generation 7: QIV2 in open loop with its correction map, a
// pressure-correction map with its anchor points, hot start, a gas injection-time limit that
// can be switched off, the flags of the injector characteristics the controller holds, the gas
// pressure sensor's current error with a help of its own, a changed injector-type list and a
// settings block of 1228 bytes laid out anew from byte 1054. Its tables are PakietyV8,
// ParametryV8 and UkladyOdpowiedziV8. Its registration runs after generation 7's and sets
// parameter 1 to 8; its Initialize makes the generation-8 logic and brand policy unless a
// later generation made its own first.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "generations/v7/Zorv_v7.h"

class TKontrolerZorv_v8;

class TZorv_v8 : public TZorv_v7 {
public:
    TZorv_v8(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile);
    ~TZorv_v8() override;

    void RegisterParameters() override;
    void Initialize(TAInicjalizatorWersji* initialiser) override;
    // The base's language switch, then injector types 0 and 27 take their translated texts.
    void SetLanguageFileName(std::string file) override;
    // Generation 6's decoding (generation 7's settings bytes from 1054 on are laid out
    // otherwise here), then settings bytes 1011 to 1227; false, and those untouched, for an
    // answer shorter than the read expects.
    bool DekodujOdpowiedz(const std::vector<unsigned char>& data) override;
    // Generation 7's frame with four more status bits; the 3D block's header says by its bits
    // 1 and 0 whether it carries the maps' status A or B, the assistant (813) or nothing.
    void DekodujDaneBiezace(const std::vector<unsigned char>& data) override;
    TDekodowanieDanychBiezacych DekodowanieDanychBiezacych() override;

    // The answers of commands 111, 118 and 122; a shorter answer than the read expects changes
    // nothing.
    virtual void OnOdpowiedzDostepnychCharakterystyk();
    virtual void OnOdpowiedzMapyKorekcjiOL();
    virtual void OnOdpowiedzFlagKonfiguracji();
    // The lambda probe's voltage threshold (823) as the controller holds it.
    virtual void OnOdpowiedzProguSondy();

    TKontrolerZorv_v8* GetKontrolerV8() const { return KontrolerV8; }

protected:
    // The logic object as generation 8 sees it; owned by the generation-2 part.
    TKontrolerZorv_v8* KontrolerV8 = nullptr;
    // What bits 1 and 0 of the 3D block's header make of its status bits; later frames keep it.
    void DekodujNaglowek3D(unsigned char naglowek);
    // The 3D block of a live frame (generation 7's place, this generation's header).
    void DekodujBlok3DV8(std::span<const unsigned char> data);

private:
    // The answer of a read when it is whole, else empty.
    std::vector<unsigned char> OdpowiedzCalaV8(IdPakietu pakiet) const;
    void ZmienListeRodzajowWtryskiwaczy();
};
