#include "core/VZPar_template2ByteParam.h"

#include "core/RawValue.h"

namespace {

// The raw number into the image, lowest 8 bits into byte 0.
void StoreLittleEndian(std::vector<unsigned char>& bytes, int64_t raw) {
    for (size_t i = 0; i < bytes.size(); ++i) bytes.at(i) = rawvalue::LowByte(static_cast<int64_t>(static_cast<uint64_t>(raw) >> (8 * i)));
}

uint32_t LoadLittleEndian(const std::vector<unsigned char>& bytes) {
    uint32_t raw = 0;
    for (size_t i = bytes.size(); i-- > 0;) raw = raw << 8 | bytes.at(i);
    return raw;
}

}  // namespace

TVZPar_template2ByteParam::TVZPar_template2ByteParam() : TVZPar_template2ByteParam(nullptr, 0.0, 0.0, 0.0) {}

TVZPar_template2ByteParam::TVZPar_template2ByteParam(TAVirtualZorvTransmissionPacket* packet, double min, double max,
                                                     double step)
    : TVirtualZorvScalarParam(packet), step_(step) {
    min_ = min;
    max_ = max;
    bytes_.assign(2, 0);
    values_.assign(1, 0.0);
}

void TVZPar_template2ByteParam::Decode() {
    if (!TakeDecodeNeeded()) return;
    values_.at(0) = LoadLittleEndian(bytes_) * step_;
    PublishChanged();
}

void TVZPar_template2ByteParam::WriteRaw() { StoreLittleEndian(bytes_, rawvalue::RoundHalfUp(values_.at(0) / step_)); }

void TVZPar_template2ByteParam::Encode() {
    if (!TakeEncodeNeeded()) return;
    values_.at(0) = Limit(values_.at(0));
    WriteRaw();
}

void TVZPar_template2ByteParam::SetValueAt(unsigned index, double value) {
    EditAndSend(index, Limit(value), [this] { WriteRaw(); });
}

unsigned TVZPar_template2ByteParam::GetRaw() { return LoadLittleEndian(bytes_); }

void TVZPar_template2ByteParam::CopySettingsFrom(const TVZPar_template2ByteParam& other) {
    min_ = other.min_;
    max_ = other.max_;
    step_ = other.step_;
    decodeNeeded_ = true;
}

void TVZPar_template2ByteParam::SetRange(double min, double max) {
    min_ = min;
    max_ = max;
    decodeNeeded_ = true;
}

void TVZPar_template2ByteParam::SetStep(double step) {
    step_ = step;
    decodeNeeded_ = true;
}

TVZPar_template4ByteParam::TVZPar_template4ByteParam() : TVZPar_template4ByteParam(nullptr, 0.0, 0.0, 0.0) {}

TVZPar_template4ByteParam::TVZPar_template4ByteParam(TAVirtualZorvTransmissionPacket* packet, double min, double max,
                                                     double step)
    : TVirtualZorvScalarParam(packet), step_(step) {
    min_ = min;
    max_ = max;
    bytes_.assign(4, 0);
    values_.assign(1, 0.0);
}

void TVZPar_template4ByteParam::Decode() {
    if (!TakeDecodeNeeded()) return;
    values_.at(0) = LoadLittleEndian(bytes_) * step_;
    PublishChanged();
}

void TVZPar_template4ByteParam::WriteRaw() { StoreLittleEndian(bytes_, rawvalue::Trunc(values_.at(0) / step_)); }

void TVZPar_template4ByteParam::Encode() {
    if (!TakeEncodeNeeded()) return;
    values_.at(0) = Limit(values_.at(0));
    WriteRaw();
}

void TVZPar_template4ByteParam::SetValueAt(unsigned index, double value) {
    EditAndSend(index, Limit(value), [this] { WriteRaw(); });
}

void TVZPar_template4ByteParam::CopySettingsFrom(const TVZPar_template4ByteParam& other) {
    min_ = other.min_;
    max_ = other.max_;
    step_ = other.step_;
    decodeNeeded_ = true;
}

void TVZPar_template4ByteParam::SetRange(double min, double max) {
    min_ = min;
    max_ = max;
    decodeNeeded_ = true;
}
