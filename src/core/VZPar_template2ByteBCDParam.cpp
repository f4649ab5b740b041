/*
 * Spreads one value over two bytes with separate weights and adds them back on decode. Both
 * setters limit the value and then let WriteBytes rebuild both bytes from it. StepUp and StepDown
 * go through SetValue with the low step, so they follow the same path.
 */
#include "core/VZPar_template2ByteBCDParam.h"

#include "core/RawValue.h"

TVZPar_template2ByteBCDParam::TVZPar_template2ByteBCDParam() : TVZPar_template2ByteBCDParam(nullptr, 0.0, 0.0, 0.0, 0.0) {}

TVZPar_template2ByteBCDParam::TVZPar_template2ByteBCDParam(TAVirtualZorvTransmissionPacket* packet, double min,
                                                           double max, double lowStep, double highStep)
    : TVirtualZorvScalarParam(packet), lowStep_(lowStep), highStep_(highStep) {
    min_ = min;
    max_ = max;
    // The image is two bytes, with the low-step byte at index 0, and there is one value.
    bytes_.assign(2, 0);
    values_.assign(1, 0.0);
}

void TVZPar_template2ByteBCDParam::Decode() {
    DecodeValue([this] { return bytes_.at(1) * highStep_ + bytes_.at(0) * lowStep_; });
}

void TVZPar_template2ByteBCDParam::WriteBytes() {
    const double value = values_.at(0);
    // With steps 100 and 1, value 2557.8 gives high 25, and the rest, 57.8, truncates to 57. The
    // bytes 25 and 57 then read back as 2557.
    const int64_t high = rawvalue::Trunc(value / highStep_);
    const int64_t low = rawvalue::Trunc((value - static_cast<double>(high) * highStep_) / lowStep_);
    bytes_.at(1) = rawvalue::LowByte(high);
    bytes_.at(0) = rawvalue::LowByte(low);
}

void TVZPar_template2ByteBCDParam::Encode() {
    EncodeValue(true, [this] { WriteBytes(); });
}

void TVZPar_template2ByteBCDParam::SetValueAt(unsigned index, double value) {
    EditAndSend(index, Limit(value), [this] { WriteBytes(); });
}

void TVZPar_template2ByteBCDParam::CopySettingsFrom(const TVZPar_template2ByteBCDParam& other) {
    // Only the range and both steps are copied; the bytes and the value stay as they are until the
    // next decode.
    StoreRange(other.min_, other.max_);
    lowStep_ = other.lowStep_;
    highStep_ = other.highStep_;
}

void TVZPar_template2ByteBCDParam::SetRange(double min, double max) { StoreRange(min, max); }
