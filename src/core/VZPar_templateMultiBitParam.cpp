/*
 * Maps a small bit image to a value through a list of (code, value) pairs. Decode reads the bits
 * as a code and looks up its value, while SetValueAt and Encode pick a code for a value and write
 * it into the bits. ImageCode and WriteCode do all packing and unpacking, with bit n worth 2^n.
 */
#include "core/VZPar_templateMultiBitParam.h"

#include <stdexcept>

TVZPar_templateMultiBitParam::TVZPar_templateMultiBitParam(TAVirtualZorvTransmissionPacket* packet, int bitCount)
    : TVirtualZorvScalarParam(packet), bitCount_(bitCount) {
    if (bitCount < 0) throw std::invalid_argument("TVZPar_templateMultiBitParam: negative bit count");
    bits_.assign(static_cast<size_t>(bitCount), 0);
    values_.assign(1, 0.0);
}

unsigned char TVZPar_templateMultiBitParam::ImageCode() const {
    unsigned char code = 0;
    // Bits are read from the highest down, each shifted in at the bottom. With count 3, bits {1,
    // 0, 1} give code 5. Only the low eight bits survive in the unsigned char.
    for (int n = bitCount_ - 1; n >= 0; --n) {
        const bool set = static_cast<size_t>(n) < bits_.size() && bits_[static_cast<size_t>(n)] == 1;
        code = static_cast<unsigned char>((code << 1) | (set ? 1 : 0));
    }
    return code;
}

void TVZPar_templateMultiBitParam::WriteCode(unsigned char code) {
    // Bits past the eighth get 0, so a wider image holds the code in its low byte only.
    for (size_t j = 0; j < bits_.size(); ++j) bits_[j] = j < 8 ? (code >> j) & 1 : 0;
}

void TVZPar_templateMultiBitParam::Decode() {
    if (!TakeDecodeNeeded()) return;
    values_.at(0) = 0.0;
    const int i = codes_.IndexOfCode(ImageCode());
    if (i >= 0) {
        values_.at(0) = codes_.values[i];
    } else {
        if (OnUnknownCode.Count() > 0) OnUnknownCode();
        values_.at(0) = codes_.defaultValue;
        // SetValue goes through SetValueAt, which writes the default's first code and sends it.
        if (codes_.writeDefaultOnUnknown) SetValue(codes_.defaultValue);
    }
    PublishChanged();
}

void TVZPar_templateMultiBitParam::Encode() {
    if (!TakeEncodeNeeded()) return;
    // A listed code is kept even if the value belongs to another code. Only an unlisted image is
    // rewritten, from the last pair of the value, and it stays as it is if the value is unlisted
    // too.
    if (codes_.IndexOfCode(ImageCode()) >= 0) return;
    const int i = codes_.LastOf(values_.at(0));
    if (i >= 0) WriteCode(codes_.codes[i]);
}

void TVZPar_templateMultiBitParam::SetValueAt(unsigned index, double value) {
    if (index != 0) return;
    // The first pair of the value gives the code, whereas Encode takes the last. The two differ
    // when a value is listed under several codes.
    const int i = codes_.FirstOf(value);
    if (i < 0) {
        Send();
        return;
    }
    EditAndSend(0, value, [this, code = codes_.codes[i]] { WriteCode(code); });
}

void TVZPar_templateMultiBitParam::SetBitCount(unsigned char count) {
    bitCount_ = count;
    bits_.resize(count, 0);
}

void TVZPar_templateMultiBitParam::AddCode(unsigned char code, double value) { codes_.Add(code, value); }

void TVZPar_templateMultiBitParam::RemoveValue(double value) {
    if (!codes_.RemoveFirstOf(value)) return;
    if (value == codes_.defaultValue && !codes_.values.empty()) codes_.defaultValue = codes_.values.front();
}

void TVZPar_templateMultiBitParam::CopySettingsFrom(const TVZPar_templateMultiBitParam& other) {
    codes_ = other.codes_;
    bitCount_ = other.bitCount_;
}
