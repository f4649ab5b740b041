/*
 * Converts a short curve between its controller image and its points. Decode rebuilds every x from
 * the start byte and each y from its own byte. SetX and SetY edit one point, rewrite its byte and
 * send the image at once.
 */
#include "core/VZPar_templateMultiPointOffsetMapa.h"

#include <stdexcept>

#include "core/RawValue.h"

namespace {

// Byte 0 values above this mark a controller without a valid map.
constexpr unsigned char kHighestValidOffset = 250;

}  // namespace

using rawvalue::LowByte;
using rawvalue::RoundHalfUp;

TVZPar_templateMultiPointOffsetMapa::TVZPar_templateMultiPointOffsetMapa(TAVirtualZorvTransmissionPacket* packet,
                                                                         int pointCount, double xStep, double yStep)
    : TVirtualZorv2DParam(packet), xStep_(xStep), yStep_(yStep) {
    if (pointCount < 0) throw std::invalid_argument("TVZPar_templateMultiPointOffsetMapa: negative point count");
    const auto points = static_cast<size_t>(pointCount);
    x_.assign(points, 0.0);
    y_.assign(points, 0.0);
    bytes_.assign(points + 1, 0);
}

void TVZPar_templateMultiPointOffsetMapa::Decode() {
    if (!TakeDecodeNeeded()) return;
    const unsigned char offset = bytes_.at(0);
    // The points keep the last decoded curve, and no change is published.
    if (offset > kHighestValidOffset) {
        changed_ = false;
        return;
    }
    for (size_t i = 0; i < x_.size(); ++i) {
        // Example: a start byte of 10 with xStep 100 gives x = 1000, 1100, 1200 and so on.
        x_[i] = static_cast<double>(offset + i) * xStep_;
        y_[i] = bytes_.at(i + 1) * yStep_;
    }
    PublishChanged();
}

void TVZPar_templateMultiPointOffsetMapa::Encode() {
    if (!TakeEncodeNeeded()) return;
    // Only the first x sets the start; every other x follows from it.
    if (!x_.empty()) bytes_.at(0) = LowByte(RoundHalfUp(x_[0] / xStep_));
    for (size_t i = 0; i < y_.size(); ++i) bytes_.at(i + 1) = LowByte(RoundHalfUp(y_[i] / yStep_));
}

void TVZPar_templateMultiPointOffsetMapa::SetX(unsigned index, double x) {
    x_.at(index) = x;
    BeginEdit();
    // Example: setting point 2 to 1500 with xStep 100 stores a start of 13. The other entries of
    // x_ are refreshed only by the next Decode.
    bytes_.at(0) = LowByte(RoundHalfUp(x / xStep_) - static_cast<int64_t>(index));
    TVirtualZorvHardParameter::Send();
}

void TVZPar_templateMultiPointOffsetMapa::SetY(unsigned index, double y) {
    y_.at(index) = y;
    BeginEdit();
    bytes_.at(static_cast<size_t>(index) + 1) = LowByte(RoundHalfUp(y / yStep_));
    TVirtualZorvHardParameter::Send();
}
