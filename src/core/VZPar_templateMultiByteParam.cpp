/*
 * Three array kinds share two helpers: ScaleElements turns every raw element into its value on
 * decode, and RawOf rounds a value back to a raw number for the setters and encoders. The byte
 * kinds rebuild each byte from its value, either keeping the low 8 bits or clamping to 0..255. The
 * bit kind keeps one bit per value and packs bits into bytes only when SetByte or GetByte is
 * called.
 */
#include "core/VZPar_templateMultiByteParam.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/RawValue.h"

using rawvalue::LowByte;
using rawvalue::RoundHalfUp;

namespace {

// The check runs before any image is sized, so a negative count throws std::invalid_argument,
// naming the kind, and changes nothing.
size_t Count(int count, const char* who) {
    if (count < 0) throw std::invalid_argument(std::string(who) + ": negative count");
    return static_cast<size_t>(count);
}

// Rounds up to whole bytes: 9 bits need 2 bytes and 0 bits need none.
size_t BytesForBits(size_t bits) { return (bits + 7) / 8; }

// value i = raw element i × step + offset, for every value.
void ScaleElements(std::vector<double>& values, const std::vector<unsigned char>& raw, double step, double offset) {
    // raw.at throws std::out_of_range if the image is shorter than the values.
    for (size_t i = 0; i < values.size(); ++i) values[i] = raw.at(i) * step + offset;
}

// The raw number of value i, rounded half up.
int64_t RawOf(const std::vector<double>& values, size_t i, double step, double offset) {
    // Example: value 2.5 with step 1 and offset 0 gives 3; with step 0.5 it gives 5.
    return RoundHalfUp((values.at(i) - offset) / step);
}

}  // namespace

TVZPar_templateMultiByteParam::TVZPar_templateMultiByteParam(TAVirtualZorvTransmissionPacket* packet, int byteCount,
                                                             double step, double min, double max)
    : TVirtualZorvScalarParam(packet), step_(step), byteCount_(byteCount) {
    const size_t n = Count(byteCount, "TVZPar_templateMultiByteParam");
    min_ = min;
    max_ = max;
    bytes_.assign(n, 0);
    values_.assign(n, 0.0);
}

void TVZPar_templateMultiByteParam::Decode() {
    if (!TakeDecodeNeeded()) return;
    ScaleElements(values_, bytes_, step_, 0.0);
    PublishChanged();
}

void TVZPar_templateMultiByteParam::Encode() {
    if (!TakeEncodeNeeded()) return;
    // Bytes wrap rather than clamp, so a raw number of 300 stores 44.
    for (size_t i = 0; i < static_cast<size_t>(byteCount_); ++i) bytes_.at(i) = LowByte(RawOf(values_, i, step_, 0.0));
}

void TVZPar_templateMultiByteParam::SetValueAt(unsigned index, double value) {
    EditAndSend(index, Limit(value), [this] {
        for (size_t i = 0; i < bytes_.size(); ++i) bytes_[i] = LowByte(RawOf(values_, i, step_, 0.0));
    });
}

TVZPar_templateMultiByteWithOffsetParam::TVZPar_templateMultiByteWithOffsetParam(
    TAVirtualZorvTransmissionPacket* packet, int byteCount, double offset, double step, double min, double max)
    : TVirtualZorvScalarParam(packet), offset_(offset), step_(step), byteCount_(byteCount) {
    const size_t n = Count(byteCount, "TVZPar_templateMultiByteWithOffsetParam");
    min_ = min;
    max_ = max;
    bytes_.assign(n, 0);
    values_.assign(n, 0.0);
}

void TVZPar_templateMultiByteWithOffsetParam::Decode() {
    if (!TakeDecodeNeeded()) return;
    ScaleElements(values_, bytes_, step_, offset_);
    PublishChanged();
}

void TVZPar_templateMultiByteWithOffsetParam::Encode() {
    if (!TakeEncodeNeeded()) return;
    for (size_t i = 0; i < static_cast<size_t>(byteCount_); ++i) bytes_.at(i) = LowByte(RawOf(values_, i, step_, offset_));
}

void TVZPar_templateMultiByteWithOffsetParam::SetValueAt(unsigned index, double value) {
    EditAndSend(index, Limit(value), [this] {
        for (size_t i = 0; i < bytes_.size(); ++i) {
            const int64_t raw = RawOf(values_, i, step_, offset_);
            // Unlike Encode, the setter clamps: raw -3 stores 0 and raw 300 stores 255.
            bytes_[i] = raw > 255 ? 255 : raw < 0 ? 0 : static_cast<unsigned char>(raw);
        }
    });
}

void TVZPar_templateMultiByteWithOffsetParam::SetByteCount(int count) {
    if (count == byteCount_) return;
    const size_t n = Count(count, "TVZPar_templateMultiByteWithOffsetParam");
    // The values keep their leading entries while the image is zeroed, so the image no longer
    // matches the values until one side is rewritten.
    values_.resize(n, 0.0);
    bytes_.assign(n, 0);
    byteCount_ = count;
}

TVZPar_templateMultiBitWithOffsetParam::TVZPar_templateMultiBitWithOffsetParam(
    TAVirtualZorvTransmissionPacket* packet, int bitCount, double offset, double step, double min, double max)
    : TVirtualZorvScalarParam(packet), offset_(offset), step_(step), bitCount_(bitCount) {
    const size_t n = Count(bitCount, "TVZPar_templateMultiBitWithOffsetParam");
    min_ = min;
    max_ = max;
    bits_.assign(n, 0);
    // Each byte carries eight bits, so the byte image is rounded up.
    bytes_.assign(BytesForBits(n), 0);
    values_.assign(n, 0.0);
}

void TVZPar_templateMultiBitWithOffsetParam::Decode() {
    if (!TakeDecodeNeeded()) return;
    ScaleElements(values_, bits_, step_, offset_);
    PublishChanged();
}

void TVZPar_templateMultiBitWithOffsetParam::Encode() {
    if (!TakeEncodeNeeded()) return;
    for (unsigned char& bit : bits_) bit = bit != 0 ? 1 : 0;
}

void TVZPar_templateMultiBitWithOffsetParam::SetValueAt(unsigned index, double value) {
    EditAndSend(index, Limit(value), [this] {
        for (size_t i = 0; i < bits_.size(); ++i)
            bits_[i] = RawOf(values_, i, step_, offset_) > 0.5 ? 1 : 0;
    });
}

void TVZPar_templateMultiBitWithOffsetParam::SetBitCount(int count) {
    if (count == bitCount_) return;
    const size_t n = Count(count, "TVZPar_templateMultiBitWithOffsetParam");
    values_.resize(n, 0.0);
    bits_.assign(n, 0);
    bytes_.assign(BytesForBits(n), 0);
    bitCount_ = count;
}

void TVZPar_templateMultiBitWithOffsetParam::SetByte(int index, unsigned char value) {
    for (int j = 0; j < 8; ++j) {
        const long long bit = 8LL * index + j;
        // Only existing bits are passed on; with 10 bits, byte 1 carries bits 8 and 9 only.
        if (bit >= bitCount_) break;
        TVirtualZorvScalarParam::SetBitFromFlags(static_cast<int>(bit), value, static_cast<unsigned char>(1 << j));
    }
    // The whole byte still goes to the base after its bits have been handled.
    TVirtualZorvScalarParam::SetByte(index, value);
}

unsigned char TVZPar_templateMultiBitWithOffsetParam::GetByte(int index) {
    unsigned char byte = 0;
    for (int j = 0; j < 8; ++j) {
        const long long bit = 8LL * index + j;
        if (bit < 0 || bit >= static_cast<long long>(bits_.size())) continue;
        if (bits_[static_cast<size_t>(bit)]) byte = static_cast<unsigned char>(byte | (1 << j));
    }
    // The byte is rebuilt from the bits before the base reads it, so the bits, not the stored
    // byte, decide the result. An index past the byte image throws std::out_of_range.
    bytes_.at(static_cast<size_t>(index)) = byte;
    return TVirtualZorvScalarParam::GetByte(index);
}
