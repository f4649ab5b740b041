/*
 * Turns a bit image into one number, n × step + offset with bit i worth 2^i, and back again. The
 * stepped base holds the range and the step.
 */
#include "core/VZPar_templateMultiBitValueParam.h"

#include <cmath>
#include <stdexcept>

#include "core/RawValue.h"

namespace {

// This runs inside the base initializer, so a negative count throws before any image is built.
size_t CheckedBitCount(int bitCount) {
    if (bitCount < 0) throw std::invalid_argument("TVZPar_templateMultiBitValueParam: negative bit count");
    return static_cast<size_t>(bitCount);
}

}  // namespace

TVZPar_templateMultiBitValueParam::TVZPar_templateMultiBitValueParam(TAVirtualZorvTransmissionPacket* packet,
                                                                     int bitCount, double min, double max, double step,
                                                                     double offset)
    : TVZPar_templateSteppedParam(packet, min, max, step, 0, CheckedBitCount(bitCount)), offset_(offset) {}

void TVZPar_templateMultiBitValueParam::Decode() {
    DecodeValue([this] {
        double n = 0.0;
        // Example: bits {1, 1, 0} with step 0.5 and offset 10 give n = 3 and the value 11.5.
        for (size_t i = 0; i < bits_.size(); ++i)
            if (bits_[i]) n += std::ldexp(1.0, static_cast<int>(i));
        return n * step_ + offset_;
    });
}

void TVZPar_templateMultiBitValueParam::WriteBits() {
    // This reverses Decode: 11.5 on the same scale gives n = 3, and a negative n such as -1 sets
    // every bit.
    const int64_t n = rawvalue::RoundHalfEven((values_.at(0) - offset_) / step_);
    // Bits above the 64 of n repeat its sign, as a wider two's complement number would.
    for (size_t i = 0; i < bits_.size(); ++i) bits_[i] = i < 63 ? (n >> i) & 1 : (n < 0 ? 1 : 0);
}

void TVZPar_templateMultiBitValueParam::Encode() {
    EncodeValue(false, [this] { WriteBits(); });
}

void TVZPar_templateMultiBitValueParam::SetValueAt(unsigned index, double value) {
    EditAndSend(index, Limit(value), [this] { WriteBits(); });
}

void TVZPar_templateMultiBitValueParam::SetOffset(double offset) {
    offset_ = offset;
    // The bits stay untouched, so changing the offset from 10 to 12 makes the next Decode show
    // 11.5 as 13.5.
    ZadajDekodowanie();
}
