/*
 * Moves byte 0 of the image to and from the value on three one-byte scales: plain unsigned,
 * unsigned plus an offset, and signed. Each Decode hands its formula to DecodeValue. Each setter
 * limits the value and then lets EditAndSend run the lambda that writes the byte.
 */
#include "core/VZPar_template1ByteParam.h"

#include "core/RawValue.h"

using rawvalue::LowByte;

void TVZPar_template1ByteParam::Decode() {
    DecodeValue([this] { return bytes_.at(0) * step_; });
}

void TVZPar_template1ByteParam::Encode() {
    EncodeValue(false, [this] { bytes_.at(0) = LowByte(rawvalue::RoundHalfUp(values_.at(0) / step_)); });
}

void TVZPar_template1ByteParam::SetValueAt(unsigned index, double value) {
    EditAndSend(index, Limit(value), [this] {
        const int64_t raw = rawvalue::RoundHalfUp(values_.at(0) / step_);
        // With step 0.5, a limited value of 200 gives raw 400. That is outside 0..255, so the byte
        // is written as 255.
        bytes_.at(0) = raw < 0 || raw > 255 ? 255 : static_cast<unsigned char>(raw);
    });
}

void TVZPar_template1ByteWithOffsetParam::Decode() {
    DecodeValue([this] { return bytes_.at(0) * step_ + offset_; });
}

void TVZPar_template1ByteWithOffsetParam::WriteRaw() {
    // With offset −40 and step 1, value 20.5 gives 60.5, which rounds to the even code 60 and
    // decodes back as 20.
    bytes_.at(0) = LowByte(rawvalue::RoundHalfEven((values_.at(0) - offset_) / step_));
}

void TVZPar_template1ByteWithOffsetParam::Encode() {
    EncodeValue(true, [this] { WriteRaw(); });
}

void TVZPar_template1ByteWithOffsetParam::SetValueAt(unsigned index, double value) {
    EditAndSend(index, Limit(value), [this] { WriteRaw(); });
}

void TVZPar_template1ByteZnakParam::Decode() {
    // The byte is read through signed char, so byte 246 reads as −10, and at step 0.5 the value is
    // −5.
    DecodeValue([this] { return static_cast<signed char>(bytes_.at(0)) * step_; });
}

void TVZPar_template1ByteZnakParam::WriteRaw() {
    bytes_.at(0) = LowByte(rawvalue::RoundHalfEven(values_.at(0) / step_));
}

void TVZPar_template1ByteZnakParam::Encode() {
    EncodeValue(true, [this] { WriteRaw(); });
}

void TVZPar_template1ByteZnakParam::SetValueAt(unsigned index, double value) {
    EditAndSend(index, Limit(value), [this] { WriteRaw(); });
}
