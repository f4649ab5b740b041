#pragma once
// The generation-11 model, built on generation 10; also the model the program works with while
// no controller is connected. It adds the packets of commands 126 to 131 and 180 to 182, the
// error bits with help keys, work only on gas, acceleration enleanment, two reserved bytes, the
// injection sequence, petrol adding, the lambda-emulation map and setting bytes and the freeze
// frame; it gives the enleanment at half-sequence a class and number (703) of its own, in the
// place of generation 4's 702, and lays the settings write out as its 1235-byte image, or 1234
// bytes for controllers with the shorter image. Its tables are PakietyV11, ParametryV11 and
// UkladyOdpowiedziV11.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/VirtualZorvEvent.h"
#include "generations/v10/Zorv_v10.h"

class TKontrolerZorv_v11;

class TZorv_v11 : public TZorv_v10 {
public:
    TZorv_v11(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile);
    ~TZorv_v11() override;

    // Read once, by the registration: set it before InitializeOnce.
    void UstawKrotszyObrazUstawien(bool krotszy) { KrotszyObrazUstawien = krotszy; }
    bool CzyKrotszyObrazUstawien() const { return KrotszyObrazUstawien; }

    void RegisterParameters() override;
    void Initialize(TAInicjalizatorWersji* initialiser) override;
    // Generation 8's language switch, then injector types 36 and 37 take their translated texts.
    void SetLanguageFileName(std::string file) override;
    TKontrolerZorv_v11* GetKontrolerV11() const { return KontrolerV11; }

    // The information area without the registered-error list: the image starts at 299.
    int UstawUkladObszaruInformacji() override;
    // The list comes with command 130 instead.
    void DekodujListeBledowZarejestrowanych(const std::vector<unsigned char>& data) override;
    // Generation 8's decoding, then image bytes 1227 to 1233 and, in the longer image, 1234;
    // false, and those untouched, for an answer shorter than the read expects.
    bool DekodujOdpowiedz(const std::vector<unsigned char>& data) override;
    // The 78-byte frame, whole, without the base decoders; a shorter frame changes nothing.
    void DekodujDaneBiezace(const std::vector<unsigned char>& data) override;
    TDekodowanieDanychBiezacych DekodowanieDanychBiezacych() override;
    // The map of command 93 but its first 26 bytes, which hold the lambda-emulation settings.
    void OnOdpowiedzMapyKorekcjiOdObrotow() override;
    // Generation 8's five flags and work only on gas.
    void OnOdpowiedzFlagKonfiguracji() override;

    // The answers of commands 128, 130 and 181; an answer shorter than its read expects
    // changes nothing.
    // Bit 0 says the controller uses reserved byte 2209, bit 1 reserved byte 2210; when it uses
    // either, OnCustomDialog fires.
    virtual void OnOdpowiedzFlagBajtowZarezerwowanych();
    // The current errors, the registered-error list and the freeze frame; the list, the
    // validity bit and the error number redraw after every read.
    virtual void OnOdpowiedzBledowIRamkiZamrozonej();
    // The lambda-emulation map, all 156 bytes into parameter 905.
    virtual void OnOdpowiedzMapyEmulacjiLambda();

    // The settings-image rows whose parameter this model holds none of (numbers that earlier
    // generations bring); their bytes and bits are written as 0.
    std::vector<int> BrakujaceWObrazieUstawien() const;
    // The element of the settings-write packet (command 26) that carries raw byte `indeks` of
    // parameter `numer`, counting the address and the command; -1 when no element does.
    int ElementZapisuUstawien(int numer, int indeks) const;

    // The controller uses one of the reserved bytes: the application shows its notice.
    TVirtualZorvEvent OnCustomDialog;

protected:
    // The logic object as generation 11 sees it; owned by the generation-2 part.
    TKontrolerZorv_v11* KontrolerV11 = nullptr;
    // The controller's image lacks its closing byte: one byte shorter write and reads.
    bool KrotszyObrazUstawien = false;

private:
    // The 3D block of a live frame (this generation's place).
    void DekodujBlok3DV11(std::span<const unsigned char> ramka);
    // The answer of a read when it is whole, else empty.
    std::vector<unsigned char> OdpowiedzCalaV11(IdPakietu pakiet) const;
    std::vector<PoleOdpowiedziV2> WierszeObecneWObrazie() const;
    void PrzebudujZapisIPakiet74();
};
