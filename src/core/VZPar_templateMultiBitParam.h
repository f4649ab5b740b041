#pragma once
// Up to eight raw bits (bit 0 least significant) holding a code that stands for one entry of
// a list of (code, value) pairs: an injector type, a sensor type. A code that is not listed
// shows the default value and is reported through OnUnknownCode.

#include "core/CodeList.h"
#include "core/VirtualZorvScalarParam.h"

class TVZPar_templateMultiBitParam : public TVirtualZorvScalarParam {
public:
    TVZPar_templateMultiBitParam(TAVirtualZorvTransmissionPacket* packet, int bitCount);

    // An unknown code shows the default value (-1.0 until one is given) and, when so set,
    // writes the default back to the controller.
    void Decode() override;
    // Keeps a listed code; otherwise takes the code of the value (the last pair of it).
    void Encode() override;
    // A value that is not listed changes nothing but is still sent.
    void SetValueAt(unsigned index, double value) override;

    // Resizes the image; added bits are 0.
    virtual void SetBitCount(unsigned char count);
    // A listed code keeps its first value; the first pair becomes the default unless one was
    // given before.
    virtual void AddCode(unsigned char code, double value);
    // Removes the first pair of the value; when it was the default, the first remaining pair
    // gives the default.
    virtual void RemoveValue(double value);
    virtual void ClearCodes() { codes_.Clear(); }
    // The pairs, the default and the bit count; the image keeps its size.
    virtual void CopySettingsFrom(const TVZPar_templateMultiBitParam& other);
    virtual void SetDefaultValue(double value) { codes_.SetDefault(value); }
    virtual void SetWriteDefaultOnUnknown(bool write) { codes_.writeDefaultOnUnknown = write; }

    // Fired only when it has handlers.
    TVirtualZorvEvent OnUnknownCode;

private:
    // The code the bits hold; bits the image lacks count as 0.
    unsigned char ImageCode() const;
    void WriteCode(unsigned char code);

    int bitCount_;
    paramcodes::CodeList codes_;
};
