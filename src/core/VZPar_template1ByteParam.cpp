#include "core/VZPar_template1ByteParam.h"

#include "core/RawValue.h"

using rawvalue::LowByte;

TVZPar_template1ByteParam::TVZPar_template1ByteParam() : TVZPar_template1ByteParam(nullptr, 0.0, 0.0, 0.0) {}

TVZPar_template1ByteParam::TVZPar_template1ByteParam(TAVirtualZorvTransmissionPacket* packet, double min, double max,
                                                     double step)
    : TVirtualZorvScalarParam(packet), step_(step) {
    min_ = min;
    max_ = max;
    bytes_.assign(1, 0);
    values_.assign(1, 0.0);
}

void TVZPar_template1ByteParam::Decode() {
    if (!TakeDecodeNeeded()) return;
    values_.at(0) = bytes_.at(0) * step_;
    PublishChanged();
}

void TVZPar_template1ByteParam::Encode() {
    if (!TakeEncodeNeeded()) return;
    bytes_.at(0) = LowByte(rawvalue::RoundHalfUp(values_.at(0) / step_));
}

void TVZPar_template1ByteParam::SetValueAt(unsigned index, double value) {
    EditAndSend(index, Limit(value), [this] {
        const int64_t raw = rawvalue::RoundHalfUp(values_.at(0) / step_);
        bytes_.at(0) = raw < 0 || raw > 255 ? 255 : static_cast<unsigned char>(raw);
    });
}

void TVZPar_template1ByteParam::CopySettingsFrom(const TVZPar_template1ByteParam& other) {
    min_ = other.min_;
    max_ = other.max_;
    step_ = other.step_;
    decodeNeeded_ = true;
}

void TVZPar_template1ByteParam::SetRange(double min, double max) {
    min_ = min;
    max_ = max;
    decodeNeeded_ = true;
}

void TVZPar_template1ByteParam::SetStep(double step) {
    step_ = step;
    decodeNeeded_ = true;
}

TVZPar_template1ByteWithOffsetParam::TVZPar_template1ByteWithOffsetParam(TAVirtualZorvTransmissionPacket* packet,
                                                                         double min, double max, double step,
                                                                         double offset)
    : TVZPar_template1ByteParam(packet, min, max, step), offset_(offset) {}

void TVZPar_template1ByteWithOffsetParam::Decode() {
    if (!TakeDecodeNeeded()) return;
    values_.at(0) = bytes_.at(0) * step_ + offset_;
    PublishChanged();
}

unsigned char TVZPar_template1ByteWithOffsetParam::RawFromValue() const {
    return LowByte(rawvalue::RoundHalfEven((values_.at(0) - offset_) / step_));
}

void TVZPar_template1ByteWithOffsetParam::Encode() {
    if (!TakeEncodeNeeded()) return;
    values_.at(0) = Limit(values_.at(0));
    bytes_.at(0) = RawFromValue();
}

void TVZPar_template1ByteWithOffsetParam::SetValueAt(unsigned index, double value) {
    EditAndSend(index, Limit(value), [this] { bytes_.at(0) = RawFromValue(); });
}

TVZPar_template1ByteZnakParam::TVZPar_template1ByteZnakParam() : TVZPar_template1ByteZnakParam(nullptr, 0.0, 0.0, 0.0) {}

TVZPar_template1ByteZnakParam::TVZPar_template1ByteZnakParam(TAVirtualZorvTransmissionPacket* packet, double min,
                                                             double max, double step)
    : TVirtualZorvScalarParam(packet), step_(step) {
    min_ = min;
    max_ = max;
    bytes_.assign(1, 0);
    values_.assign(1, 0.0);
}

void TVZPar_template1ByteZnakParam::Decode() {
    if (!TakeDecodeNeeded()) return;
    values_.at(0) = static_cast<signed char>(bytes_.at(0)) * step_;
    PublishChanged();
}

unsigned char TVZPar_template1ByteZnakParam::RawFromValue() const {
    return LowByte(rawvalue::RoundHalfEven(values_.at(0) / step_));
}

void TVZPar_template1ByteZnakParam::Encode() {
    if (!TakeEncodeNeeded()) return;
    values_.at(0) = Limit(values_.at(0));
    bytes_.at(0) = RawFromValue();
}

void TVZPar_template1ByteZnakParam::SetValueAt(unsigned index, double value) {
    EditAndSend(index, Limit(value), [this] { bytes_.at(0) = RawFromValue(); });
}

void TVZPar_template1ByteZnakParam::CopySettingsFrom(const TVZPar_template1ByteZnakParam& other) {
    min_ = other.min_;
    max_ = other.max_;
    step_ = other.step_;
    decodeNeeded_ = true;
}

void TVZPar_template1ByteZnakParam::SetRange(double min, double max) {
    min_ = min;
    max_ = max;
    decodeNeeded_ = true;
}
