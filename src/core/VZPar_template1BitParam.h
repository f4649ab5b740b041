#pragma once
// One raw bit standing for 0.0 or 1.0: a switch. The polarity can be inverted (raw 0 means
// 1.0), and the parameter can be forced to a value that it then writes back whenever the
// controller reports another.

#include <vector>

#include "core/VirtualZorvScalarParam.h"

class TVZPar_template1BitParam : public TVirtualZorvScalarParam {
public:
    // inverted: non-zero when raw 0 stands for 1.0.
    TVZPar_template1BitParam(TAVirtualZorvTransmissionPacket* packet, unsigned char inverted);

    // Shows what the controller reports, forced or not.
    void Decode() override;
    // A forced parameter that holds another value is set back to the forced value and sent
    // (OnSent fires twice) before the bit is rebuilt.
    void Encode() override;
    // Only index 0 and only 0.0 or 1.0; anything else is ignored and sends nothing.
    void SetValueAt(unsigned index, double value) override;

    // SetForced(f) = SetForcedValue(f, 0).
    virtual void SetForced(bool forced) { SetForcedValue(forced, 0); }
    virtual void SetForcedValue(bool forced, char value);
    // The next Decode republishes the value under the new polarity.
    virtual void SetInverted(bool inverted);

protected:
    unsigned char LevelOf(double value) const { return value == 1.0 ? oneLevel_ : zeroLevel_; }

    bool inverted_ = false;
    unsigned char oneLevel_ = 1;
    unsigned char zeroLevel_ = 0;
    bool forced_ = false;
    int forcedValue_ = 0;
};

// A switch that, while the model is connected, shows the state the controller last reported
// rather than the one last set here: a local change shows only once the controller's own
// answer carries it.
class TVZPar_template1BitParamWithRemoteSetValue : public TVZPar_template1BitParam {
public:
    TVZPar_template1BitParamWithRemoteSetValue(TAVirtualZorvTransmissionPacket* packet, unsigned char inverted);

    void SetOwner(TAVirtualZorv* owner) override;
    // Connected, it republishes only on a change the controller delivered, with one OnChanged.
    void Decode() override;
    // Offline a Decode copies the values, connected the controller's copy decides: with both
    // copies alike and nothing new from the controller (or an owner that can never be
    // connected) neither has anything to do.
    bool CzyCyklPusty() override {
        return TVZPar_template1BitParam::CzyCyklPusty() && controllerValues_ == values_ &&
               (!controllerChanged_ || !owner_ || !owner_->CzyMozeBycPolaczony());
    }
    double GetValueAt(unsigned index) override;
    double GetValue() override { return GetValueAt(0); }

    // Controller data: the image takes it as usual, and the controller's copy takes it even
    // while a local edit locks the image. SetBit arrives here through SetBitFromFlags.
    void SetByte(int index, unsigned char value) override;
    void SetBitFromFlags(int index, unsigned char flags, unsigned char mask) override;

protected:
    // The next connected Decode publishes the controller's state again.
    void MarkControllerChanged() {
        controllerChanged_ = true;
        Obudz();
    }

private:
    bool OwnerConnected() const;

    std::vector<unsigned char> controllerBytes_;
    std::vector<unsigned char> controllerBits_;
    std::vector<double> controllerValues_;
    bool controllerChanged_ = true;
};
