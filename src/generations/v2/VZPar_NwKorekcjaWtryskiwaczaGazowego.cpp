/*
 * Converts one gas injector's correction between its raw byte and percent. Raw 128 is 0 %, and
 * each raw step is 0.787 %. Decode clamps what the controller reports to the decode limits, and
 * edits are clamped to ±25 % before being encoded.
 */
#include "generations/v2/VZPar_NwKorekcjaWtryskiwaczaGazowego.h"

#include "core/RawValue.h"

namespace {

// 1 / 0.787, as the controller's own tables have it.
constexpr double kRawPerPercent = 1.2706480304955527;
// The raw value meaning no correction. Encoding adds it and decoding subtracts it.
constexpr int kNoCorrection = 128;
// The ±25 % that SetValueAt allows; decoding uses the separate limits instead.
constexpr double kEditLimit = 25.0;

}  // namespace

TVZPar_NwKorekcjaWtryskiwaczaGazowego::TVZPar_NwKorekcjaWtryskiwaczaGazowego(TAVirtualZorvTransmissionPacket* packet)
    : TVirtualZorvScalarParam(packet) {
    bytes_.assign(1, 0);
    values_.assign(1, 0.0);
}

void TVZPar_NwKorekcjaWtryskiwaczaGazowego::SetRange(double min, double max) {
    lowerDecodeLimit_ = min;
    upperDecodeLimit_ = max;
}

void TVZPar_NwKorekcjaWtryskiwaczaGazowego::WriteRaw(double value) {
    // Rounds half up to the nearest raw step. For example, 25 % gives 25 × 1.2706 + 128 + 0.5 =
    // 160.27, which becomes 160, and −25 % gives 96.73, which becomes 96.
    bytes_.at(0) = rawvalue::LowByte(rawvalue::Trunc(value * kRawPerPercent + kNoCorrection + 0.5));
}

void TVZPar_NwKorekcjaWtryskiwaczaGazowego::Decode() {
    DecodeValue([this] {
        // Raw 0 gives −100.736 and is clamped to −100. Raw 255 gives 99.949 and stays as it is.
        double value = (bytes_.at(0) - kNoCorrection) * kPercentPerRaw;
        if (value < lowerDecodeLimit_) value = lowerDecodeLimit_;
        if (value > upperDecodeLimit_) value = upperDecodeLimit_;
        return value;
    });
}

void TVZPar_NwKorekcjaWtryskiwaczaGazowego::Encode() {
    EncodeValue(false, [this] { WriteRaw(values_.at(0)); });
}

void TVZPar_NwKorekcjaWtryskiwaczaGazowego::SetValueAt(unsigned index, double value) {
    if (index != 0 || !packet_) return;
    // Written as !(>=) so that a NaN also ends up at −25.
    if (!(value >= -kEditLimit)) value = -kEditLimit;
    if (value > kEditLimit) value = kEditLimit;
    EditAndSend(0, value, [this] { WriteRaw(values_.at(0)); });
}
