#pragma once
// The activity switch of one gas injector (1061 to 1068). While the car runs on petrol (gas
// valve 1310 closed) and the model is connected, a switch is edited locally: the view shows
// it at once, nothing is sent, and the live data do not overwrite it until the valve opens;
// it travels with the next send of its packet while the valve is open. The first bit that
// ever comes from the controller is always shown.

#include "core/VZPar_template1BitParam.h"

class TVZPar_AktywnoscWtrGazowego : public TVZPar_template1BitParamWithRemoteSetValue {
public:
    TVZPar_AktywnoscWtrGazowego(TAVirtualZorvTransmissionPacket* packet, unsigned char inverted);

    // Follows the new owner's gas valve (1310): when it changes, the controller's state is
    // published again.
    void SetOwner(TAVirtualZorv* owner) override;
    void Send() override;
    void Decode() override;
    bool CzyCyklPusty() override {
        return TVZPar_template1BitParamWithRemoteSetValue::CzyCyklPusty() && !decodeForced_ && !republishPending_;
    }
    void SetBitFromFlags(int index, unsigned char flags, unsigned char mask) override;

    // Handler of the gas valve's OnChanged.
    void OnZaworLPGZmieniony();

    // Number of the gas valve parameter followed.
    static constexpr int kZaworLPGOtwarty = 1310;

private:
    bool ZaworOtwarty();
    bool Polaczony();

    TAVirtualZorvScalarParam* zawor_ = nullptr;
    bool firstControllerValuePending_ = true;
    bool decodeForced_ = false;
    bool republishPending_ = false;
};
