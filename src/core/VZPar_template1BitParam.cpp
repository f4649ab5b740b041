/*
 * Maps one bit to 0.0 or 1.0 through a polarity chosen at construction. The value can be pinned to
 * a forced one, both when it is set here and when the controller reports another. The remote-set
 * kind keeps a second copy of bytes, bits and values that only controller data updates. While its
 * owner is connected, GetValueAt reads the values that the last controller-driven Decode copied.
 */
#include "core/VZPar_template1BitParam.h"

TVZPar_template1BitParam::TVZPar_template1BitParam(TAVirtualZorvTransmissionPacket* packet, unsigned char inverted)
    : TVirtualZorvScalarParam(packet) {
    values_.assign(1, 0.0);
    bits_.assign(1, 0);
    SetInverted(inverted != 0);
    // The bit starts at the level meaning 0.0, so an inverted switch starts with raw 1.
    bits_[0] = zeroLevel_;
    SetForcedValue(false, 0);
}

void TVZPar_template1BitParam::SetForcedValue(bool forced, char value) {
    forced_ = forced;
    forcedValue_ = value;
}

void TVZPar_template1BitParam::SetInverted(bool inverted) {
    inverted_ = inverted;
    oneLevel_ = inverted ? 0 : 1;
    zeroLevel_ = inverted ? 1 : 0;
    ZadajDekodowanie();
}

void TVZPar_template1BitParam::Decode() {
    DecodeValue([this] { return bits_.at(0) == oneLevel_ ? 1.0 : 0.0; });
}

void TVZPar_template1BitParam::Encode() {
    if (!TakeEncodeNeeded()) return;
    // E.g. forced to 1 while the controller reports 0: the value is set back to 1 and sent, and
    // the bit is rebuilt at the one-level.
    if (forced_ && values_.at(0) != forcedValue_) {
        SetValue(forcedValue_);
        Send();
    }
    bits_.at(0) = LevelOf(values_.at(0));
}

void TVZPar_template1BitParam::SetValueAt(unsigned index, double value) {
    if (index != 0 || (value != 0.0 && value != 1.0)) return;
    EditAndSend(0, value, [this] {
        // A forced switch writes the forced value whatever was asked.
        if (forced_) values_.at(0) = forcedValue_;
        bits_.at(0) = LevelOf(values_.at(0));
    });
}

TVZPar_template1BitParamWithRemoteSetValue::TVZPar_template1BitParamWithRemoteSetValue(
    TAVirtualZorvTransmissionPacket* packet, unsigned char inverted)
    : TVZPar_template1BitParam(packet, inverted),
      controllerBytes_(bytes_.size(), 0),
      controllerBits_(bits_.size(), 0),
      controllerValues_(values_.size(), 0.0) {}

bool TVZPar_template1BitParamWithRemoteSetValue::OwnerConnected() const { return owner_ && owner_->IsConnected(); }

void TVZPar_template1BitParamWithRemoteSetValue::SetOwner(TAVirtualZorv* owner) {
    TVZPar_template1BitParam::SetOwner(owner);
    // After a new owner, the next connected Decode publishes again.
    controllerChanged_ = true;
}

void TVZPar_template1BitParamWithRemoteSetValue::Decode() {
    if (!OwnerConnected()) {
        TVZPar_template1BitParam::Decode();
        // Offline this runs on every pass: the copy is left alone while it is the same.
        if (controllerValues_ != values_) controllerValues_ = values_;
        return;
    }
    // With nothing new from the controller, the shown copy stays as it is.
    if (!controllerChanged_) return;
    // The ordinary decode would announce the value itself; here it is announced once, after
    // the controller's copy has taken it.
    OnChanged.Disable();
    TVZPar_template1BitParam::Decode();
    controllerValues_ = values_;
    controllerChanged_ = false;
    OnChanged.Enable();
    PublishChanged();
}

double TVZPar_template1BitParamWithRemoteSetValue::GetValueAt(unsigned index) {
    return OwnerConnected() ? controllerValues_.at(index) : values_.at(index);
}

void TVZPar_template1BitParamWithRemoteSetValue::SetByte(int index, unsigned char value) {
    TVZPar_template1BitParam::SetByte(index, value);
    unsigned char& copy = controllerBytes_.at(static_cast<size_t>(index));
    // An unchanged byte does not call MarkControllerChanged, so repeated identical reads publish
    // nothing new.
    if (copy == value) return;
    copy = value;
    MarkControllerChanged();
}

void TVZPar_template1BitParamWithRemoteSetValue::SetBitFromFlags(int index, unsigned char flags, unsigned char mask) {
    TVZPar_template1BitParam::SetBitFromFlags(index, flags, mask);
    const unsigned char bit = BitOfFlags(flags, mask);
    unsigned char& copy = controllerBits_.at(static_cast<size_t>(index));
    if (copy == bit) return;
    copy = bit;
    MarkControllerChanged();
}
