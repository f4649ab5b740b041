#pragma once
// One-byte settings that can be switched off: a special raw code (or one of several) in
// byte 0 means "off". While off the views see the off code as the value and cannot change
// it; switching on again writes the last value seen or set while the setting was on.

#include <vector>

#include "core/VZPar_template1ByteParam.h"

// The off state over a one-byte kind. Every value change of the kinds goes through
// SetValueAt (SetValue, StepUp and StepDown included), so that is where it is refused.
template <class Base>
class TWithOffState : public Base {
public:
    using Base::Base;

    // The raw byte tells whether the setting is on; then the value as the kind decodes it.
    void Decode() override {
        if (this->IsDecodeNeeded()) enabled_ = !IsOffCode(this->bytes_.at(0));
        Base::Decode();
    }
    // While off the image keeps the off code; encode needed stays set, so every encode
    // rewrites it.
    void Encode() override {
        if (!this->IsEncodeNeeded()) return;
        if (enabled_)
            Base::Encode();
        else
            this->bytes_.at(0) = offCode_;
    }
    double GetValueAt(unsigned index) override {
        const double value = Base::GetValueAt(index);
        if (!enabled_) return offCode_;
        RememberValue();
        return value;
    }
    void SetValueAt(unsigned index, double value) override {
        if (!enabled_) return;
        Base::SetValueAt(index, value);
        RememberValue();
    }

    // The code written to switch off; also one of the codes that read as off.
    virtual void SetDisableCode(unsigned char code) {
        offCode_ = code;
        offCodes_.push_back(code);
    }
    // One more code that reads as off; the first of them is the one written.
    virtual void AddDisableCode(unsigned char code) {
        offCodes_.push_back(code);
        offCode_ = offCodes_.front();
    }
    // Switching on writes the remembered value; switching off writes the off code.
    virtual void SetEnabled(bool enabled) {
        if (enabled == enabled_) return;
        enabled_ = enabled;
        if (enabled) {
            this->SetValue(remembered_);
        } else {
            this->BeginEdit();
            this->bytes_.at(0) = offCode_;
            this->Send();
        }
    }
    virtual bool IsEnabled() { return enabled_; }
    virtual void SetRawByte(int index, unsigned char value) { this->SetByte(index, value); }

protected:
    // Keeps value 0 as the value to restore, by the kind's own rule.
    virtual void RememberValue() = 0;

    bool IsOffCode(unsigned char raw) const {
        for (unsigned char code : offCodes_)
            if (code == raw) return true;
        return false;
    }

    bool enabled_ = true;
    double remembered_ = 0.0;
    unsigned char offCode_ = 0;
    std::vector<unsigned char> offCodes_;
};

// value = raw × step + offset, with an off state.
class TVZPar_template1OffsetByteWithDisable : public TWithOffState<TVZPar_template1ByteWithOffsetParam> {
public:
    TVZPar_template1OffsetByteWithDisable(TAVirtualZorvTransmissionPacket* packet, double min, double max, double step,
                                          double offset)
        : TWithOffState(packet, min, max, step, offset) {}

    // The value switching on restores until another is seen or set.
    virtual void SetEnabledValue(double value) { remembered_ = value; }

protected:
    // A value that reads as the off code is not one to restore.
    void RememberValue() override;
};

// value = (byte read as −128..127) × step, with an off state.
class TVZPar_template1ByteZnakWithDisable : public TWithOffState<TVZPar_template1ByteZnakParam> {
public:
    TVZPar_template1ByteZnakWithDisable(TAVirtualZorvTransmissionPacket* packet, double min, double max, double step)
        : TWithOffState(packet, min, max, step) {}

protected:
    void RememberValue() override { remembered_ = values_.at(0); }
};
