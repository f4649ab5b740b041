#pragma once
// The generation-4 model: generation 3 plus the OBD adapter reached through the controller
// (its state, the car's trims and engine speed in a longer live frame, the adapter's packets
// and their 1-Wire runner), a longer settings section (lean-out functions, the correction
// map's address tables, maximum load on gas, speed filter and adaptation switches, the
// assignment of gas injectors to banks) and the controller's own trims. Its tables are
// PakietyV4, ParametryV4 and UkladyOdpowiedziV4.

#include <memory>
#include <string>
#include <vector>

#include "generations/v3/Zorv_v3.h"
#include "obd/PakietyAdapteraOBD.h"

class TKontrolerZorv_v4;
class TOrganised1WireTransmission;

class TZorv_v4 : public TZorv_v3 {
public:
    TZorv_v4(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile);
    ~TZorv_v4() override;

    void RegisterParameters() override;
    void Initialize(TAInicjalizatorWersji* initialiser) override;
    // Sections S0 to S5, then (for a whole answer) the error list and the settings; false
    // for an answer shorter than the sections S0 to S5 (nothing decoded) or than the read's
    // expected length (only S0 to S5 decoded).
    bool DekodujOdpowiedz(const std::vector<unsigned char>& data) override;
    // Generation 2's bytes, then the load, the OBD state and the controller's trims; the
    // car's values only while the OBD link is active, otherwise they read 0.
    void DekodujDaneBiezace(const std::vector<unsigned char>& data) override;
    // Generation 2's rows and the load's, then the OBD block gated by parameter 680.
    TDekodowanieDanychBiezacych DekodowanieDanychBiezacych() override;

    // The section starts of the information area of this generation; returns the settings'.
    virtual int UstawUkladObszaruInformacji();
    // Section S6 into the registered-error list (parameter 80).
    virtual void DekodujListeBledowZarejestrowanych(const std::vector<unsigned char>& data);
    // The adaptation reset (command 79) was acknowledged: nothing to do.
    virtual void OnOdpowiedzKasowaniaAdaptacji() {}
    // A block of the OBD correction map: the axes (740 to 747), then the cells of both banks
    // (750, 751). A block that cannot describe a map (a zero step, a highest value below the
    // lowest, fewer bytes than its cells) changes nothing.
    virtual void DekodujMapeKorekcjiOBD(const std::vector<unsigned char>& blok);
    // The adapter identification (A7) ended: its versions into 2110 to 2112, zeros when it
    // failed or answered short.
    virtual void PrzetworzOdpowiedzAdapteraOBD();

    TKontrolerZorv_v4* GetKontrolerV4() const { return KontrolerV4; }
    // The adapter packets (A1 to A11); null before RegisterParameters.
    TPakietyAdapteraOBD* GetPakietyAdaptera() const { return PakietyAdaptera.get(); }
    std::shared_ptr<TVZAdapterOBDPacket> PakietAdaptera(TPakietyAdapteraOBD::TRola rola) const;
    // The model's own runner: channel open, the update wake-up twice, the update start.
    TOrganised1WireTransmission* GetTransmisja1Wire() const { return Transmisja1Wire.get(); }

protected:
    // The two halves of the OBD block of a live-data decode: over an active link the banks'
    // resultant corrections from their trims; without it the car's values at 0.
    void PrzeliczWypadkoweObd();
    void ZerujWartosciObd();
    // The parameters ZerujWartosciObd writes.
    static std::vector<int> ZerowaneBezObd();

    // The logic object as generation 4 sees it; owned by the generation-2 part.
    TKontrolerZorv_v4* KontrolerV4 = nullptr;
    std::unique_ptr<TPakietyAdapteraOBD> PakietyAdaptera;
    // Goes before the packets it runs.
    std::unique_ptr<TOrganised1WireTransmission> Transmisja1Wire;
};
