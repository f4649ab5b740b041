/*
 * Shows the activity bit of one gas injector and decides, from the gas valve parameter and the
 * link state, whether a controller bit or a local edit is shown. The class follows the owner's
 * valve through its OnChanged. Decode takes the controller's bit only while the valve is open, the
 * model is disconnected or a first controller value forces it. Send transmits in those same two
 * cases. Otherwise it ends the edit locally and marks a republish, which the next Decode
 * publishes.
 */
#include "generations/v2/VZPar_AktywnoscWtrGazowego.h"

TVZPar_AktywnoscWtrGazowego::TVZPar_AktywnoscWtrGazowego(TAVirtualZorvTransmissionPacket* packet,
                                                         unsigned char inverted)
    : TVZPar_template1BitParamWithRemoteSetValue(packet, inverted) {}

// The valve counts as open only at exactly 1.0. With no valve found, it counts as closed.
bool TVZPar_AktywnoscWtrGazowego::ZaworOtwarty() { return zawor_ && zawor_->GetValue() == 1.0; }

// With no owner the switch counts as disconnected, so Send and Decode behave as the base does.
bool TVZPar_AktywnoscWtrGazowego::Polaczony() { return owner_ && owner_->IsConnected(); }

void TVZPar_AktywnoscWtrGazowego::SetOwner(TAVirtualZorv* owner) {
    // The base keeps the owner; this class only adds the valve subscription.
    TVZPar_template1BitParamWithRemoteSetValue::SetOwner(owner);
    // The old valve is unsubscribed before its pointer is dropped, so it cannot call this handler
    // after a change of owner.
    if (zawor_) zawor_->OnChanged.Remove(this, &TVZPar_AktywnoscWtrGazowego::OnZaworLPGZmieniony);
    zawor_ = nullptr;
    // When the new owner has no parameter 1310, no subscription is made and the switch behaves as
    // if the valve were closed.
    if (owner && owner->GetScalarParam(kZaworLPGOtwarty, &zawor_))
        zawor_->OnChanged.Add(this, &TVZPar_AktywnoscWtrGazowego::OnZaworLPGZmieniony);
}

// A change of valve state marks the controller value changed, so the next decode can take it
// again.
void TVZPar_AktywnoscWtrGazowego::OnZaworLPGZmieniony() { MarkControllerChanged(); }

void TVZPar_AktywnoscWtrGazowego::SetBitFromFlags(int index, unsigned char flags, unsigned char mask) {
    TVZPar_template1BitParamWithRemoteSetValue::SetBitFromFlags(index, flags, mask);
    // Only the first bit ever received forces a decode. Later bits wait for the valve to open.
    if (!firstControllerValuePending_) return;
    firstControllerValuePending_ = false;
    decodeForced_ = true;
    Obudz();
}

void TVZPar_AktywnoscWtrGazowego::Decode() {
    // On petrol while connected, a controller bit is neither decoded nor reset, so the locally
    // edited value stays shown.
    if (ZaworOtwarty() || !Polaczony() || decodeForced_) {
        decodeForced_ = false;
        TVZPar_template1BitParamWithRemoteSetValue::Decode();
    }
    if (!republishPending_) return;
    republishPending_ = false;
    PublishChanged();
}

// Sends normally when the valve is open or the model is disconnected.
void TVZPar_AktywnoscWtrGazowego::Send() {
    if (ZaworOtwarty() || !Polaczony()) {
        TVirtualZorvScalarParam::Send();
        return;
    }
    // On petrol the controller would not take it: the switch is only shown changed.
    republishPending_ = true;
    Obudz();
    EndEdit();
    MarkControllerChanged();
    TVZPar_template1BitParamWithRemoteSetValue::Decode();
}
