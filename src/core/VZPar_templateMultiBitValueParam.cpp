#include "core/VZPar_templateMultiBitValueParam.h"

#include <cmath>
#include <stdexcept>

#include "core/RawValue.h"

TVZPar_templateMultiBitValueParam::TVZPar_templateMultiBitValueParam(TAVirtualZorvTransmissionPacket* packet,
                                                                     int bitCount, double min, double max, double step,
                                                                     double offset)
    : TVirtualZorvScalarParam(packet), step_(step), offset_(offset) {
    if (bitCount < 0) throw std::invalid_argument("TVZPar_templateMultiBitValueParam: negative bit count");
    min_ = min;
    max_ = max;
    bits_.assign(static_cast<size_t>(bitCount), 0);
    values_.assign(1, 0.0);
}

void TVZPar_templateMultiBitValueParam::Decode() {
    if (!TakeDecodeNeeded()) return;
    double n = 0.0;
    for (size_t i = 0; i < bits_.size(); ++i)
        if (bits_[i]) n += std::ldexp(1.0, static_cast<int>(i));
    values_.at(0) = n * step_ + offset_;
    PublishChanged();
}

void TVZPar_templateMultiBitValueParam::WriteBits() {
    const int64_t n = rawvalue::RoundHalfEven((values_.at(0) - offset_) / step_);
    // Bits above the 64 of n repeat its sign, as a wider two's complement number would.
    for (size_t i = 0; i < bits_.size(); ++i) bits_[i] = i < 63 ? (n >> i) & 1 : (n < 0 ? 1 : 0);
}

void TVZPar_templateMultiBitValueParam::Encode() {
    if (!TakeEncodeNeeded()) return;
    WriteBits();
}

void TVZPar_templateMultiBitValueParam::SetValueAt(unsigned index, double value) {
    EditAndSend(index, Limit(value), [this] { WriteBits(); });
}

void TVZPar_templateMultiBitValueParam::SetRange(double min, double max) {
    min_ = min;
    max_ = max;
    decodeNeeded_ = true;
}

void TVZPar_templateMultiBitValueParam::SetStep(double step) {
    step_ = step;
    decodeNeeded_ = true;
}

void TVZPar_templateMultiBitValueParam::SetOffset(double offset) {
    offset_ = offset;
    decodeNeeded_ = true;
}
