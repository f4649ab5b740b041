#include "core/VZPar_template1ByteFunkcjaOdwroconaParam.h"

#include <cmath>

#include "core/RawValue.h"

namespace {

// What raw 0 stands for: N times this, far above any value the controller means.
constexpr double kRawZeroFactor = 9999999999999.0;
// A first candidate far from any real value, so the first real one always wins against it.
constexpr double kFarAway = 1.864712049423024e18;
constexpr double kTolerance = 1e-8;

}  // namespace

TVZPar_template1ByteFunkcjaOdwroconaParam::TVZPar_template1ByteFunkcjaOdwroconaParam(
    TAVirtualZorvTransmissionPacket* packet, double min, double max, double numerator, double offset)
    : TVZPar_template1ByteParam(packet, min, max, numerator), offset_(offset) {}

double TVZPar_template1ByteFunkcjaOdwroconaParam::ValueOfRaw(int64_t raw) const {
    if (raw == 0) return step_ * kRawZeroFactor + offset_;
    return step_ / static_cast<double>(raw) + offset_;
}

int64_t TVZPar_template1ByteFunkcjaOdwroconaParam::RawOfValue(double value) const {
    const double quotient = step_ / ((value != 0.0 ? value : min_) - offset_);
    // At the offset itself the value is infinitely large: the code for "far above", raw 0.
    if (!std::isfinite(quotient)) return 0;
    return rawvalue::Trunc(quotient + 0.5);
}

// trunc(v / 10^d + 0.5) × 10^d with d the decimal position of R. A rounding step of 0 or
// below (or not a number) has no decimal position: the value is kept as it is.
double TVZPar_template1ByteFunkcjaOdwroconaParam::Rounded(double value) const {
    if (!(rounding_ > 0.0) || !std::isfinite(rounding_)) return value;
    const double unit = std::pow(10.0, std::round(std::log10(rounding_)));
    const double scaled = std::trunc(value / unit + 0.5);
    return scaled * unit;
}

void TVZPar_template1ByteFunkcjaOdwroconaParam::Decode() {
    DecodeValue([this] { return Rounded(ValueOfRaw(bytes_.at(0))); });
}

void TVZPar_template1ByteFunkcjaOdwroconaParam::WriteRaw() { bytes_.at(0) = rawvalue::LowByte(RawOfValue(values_.at(0))); }

void TVZPar_template1ByteFunkcjaOdwroconaParam::Encode() {
    EncodeValue(true, [this] { WriteRaw(); });
}

void TVZPar_template1ByteFunkcjaOdwroconaParam::SetValueAt(unsigned index, double value) {
    EditAndSend(index, Rounded(Limit(value)), [this] { WriteRaw(); });
}

void TVZPar_template1ByteFunkcjaOdwroconaParam::StepBy(int d) {
    if (d == 0) return;  // no direction: the search below would never end
    const double v = values_.at(0);
    int64_t raw = RawOfValue(v);
    if (d < 0 && raw > 0) raw += d;
    if (d > 0 && raw < 255) raw += d;
    double candidate = kFarAway;
    double previous = kFarAway;
    for (;;) {
        previous = candidate;
        candidate = ValueOfRaw(raw);
        if (d < 0) {
            if (raw <= 0) break;
            raw += d;
        }
        if (d > 0) {
            if (raw >= 255) break;
            raw += d;
        }
        if (!(std::fabs(candidate - v) < rounding_ + kTolerance)) break;
    }
    if (std::fabs(candidate - v) < std::fabs(previous - v))
        SetValue(candidate);
    else if (std::fabs(previous - v) > rounding_ - kTolerance)
        SetValue(previous);
    else
        SetValue(candidate);
}
