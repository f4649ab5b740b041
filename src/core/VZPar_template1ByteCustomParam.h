#pragma once
// One raw byte holding a code that stands for one entry of a list of (code, value) pairs: the
// number of cylinders, a lambda probe type. Unlike the bit-coded list, an unknown code keeps
// the previous value unless a default was given, and a value that is not listed is not sent.

#include <vector>

#include "core/CodeList.h"
#include "core/VirtualZorvScalarParam.h"

class TVZPar_template1ByteCustomParam : public TVirtualZorvScalarParam {
public:
    explicit TVZPar_template1ByteCustomParam(TAVirtualZorvTransmissionPacket* packet);

    void Decode() override;
    // Keeps a listed code; otherwise takes the code of the value (the last pair of it).
    void Encode() override;
    // A value that is not listed changes nothing and sends nothing.
    void SetValueAt(unsigned index, double value) override;

    // A listed code keeps its first value; the first pair becomes the default unless one was
    // given before.
    virtual void AddCode(unsigned char code, double value);
    // Removes the first pair of the value; the default stays.
    virtual void RemoveValue(double value) { codes_.RemoveFirstOf(value); }
    virtual void ClearCodes() { codes_.Clear(); }
    virtual void CopySettingsFrom(const TVZPar_template1ByteCustomParam& other) { codes_ = other.codes_; }
    virtual void SetWriteDefaultOnUnknown(bool write) { codes_.writeDefaultOnUnknown = write; }
    virtual void SetDefaultValue(double value) { codes_.SetDefault(value); }
    virtual void GetCodes(std::vector<unsigned char>& codes, std::vector<double>& values);

    // Fired only when it has handlers, while Decode runs; the byte is looked up again after it.
    TVirtualZorvEvent OnUnknownCode;

private:
    paramcodes::CodeList codes_;
};
