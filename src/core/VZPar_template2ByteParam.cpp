/*
 * Moves an unsigned raw number between the value and an image of two or four bytes, lowest byte
 * first. The 2-byte kind rounds value ÷ step half up, and the 4-byte kind truncates it. Both share
 * the store and load helpers, which follow the image's size.
 */
#include "core/VZPar_template2ByteParam.h"

#include <cstdint>

#include "core/RawValue.h"

namespace {

// The raw number into the image, its lowest 8 bits into byte 0.
void StoreLowestFirst(std::vector<unsigned char>& bytes, int64_t raw) {
    // A negative raw number keeps its two's-complement bits, so storing cuts it to the image's
    // width like any other number.
    const auto bits = static_cast<uint64_t>(raw);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i) & 0xFF);
}

uint32_t LoadLowestFirst(const std::vector<unsigned char>& bytes) {
    uint32_t raw = 0;
    // The loop walks from the last byte down, so bytes 52 and 18 give 18 × 256 + 52 = 4660.
    for (size_t i = bytes.size(); i-- > 0;) raw = raw << 8 | bytes[i];
    return raw;
}

}  // namespace

void TVZPar_template2ByteParam::Decode() {
    DecodeValue([this] { return LoadLowestFirst(bytes_) * step_; });
}

void TVZPar_template2ByteParam::WriteRaw() { StoreLowestFirst(bytes_, rawvalue::RoundHalfUp(values_.at(0) / step_)); }

void TVZPar_template2ByteParam::Encode() {
    EncodeValue(true, [this] { WriteRaw(); });
}

void TVZPar_template2ByteParam::SetValueAt(unsigned index, double value) {
    EditAndSend(index, Limit(value), [this] { WriteRaw(); });
}

unsigned TVZPar_template2ByteParam::GetRaw() { return LoadLowestFirst(bytes_); }

void TVZPar_template4ByteParam::Decode() {
    DecodeValue([this] { return LoadLowestFirst(bytes_) * step_; });
}

void TVZPar_template4ByteParam::WriteRaw() { StoreLowestFirst(bytes_, rawvalue::Trunc(values_.at(0) / step_)); }

void TVZPar_template4ByteParam::Encode() {
    EncodeValue(true, [this] { WriteRaw(); });
}

void TVZPar_template4ByteParam::SetValueAt(unsigned index, double value) {
    EditAndSend(index, Limit(value), [this] { WriteRaw(); });
}
