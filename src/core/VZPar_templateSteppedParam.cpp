/*
 * Stores the shared scale and sizes the images and the single value; each kind reads step_ in its
 * own conversions.
 */
#include "core/VZPar_templateSteppedParam.h"

TVZPar_templateSteppedParam::TVZPar_templateSteppedParam(TAVirtualZorvTransmissionPacket* packet, double min,
                                                         double max, double step, size_t byteCount, size_t bitCount)
    : TVirtualZorvScalarParam(packet), step_(step) {
    min_ = min;
    max_ = max;
    bytes_.assign(byteCount, 0);
    bits_.assign(bitCount, 0);
    values_.assign(1, 0.0);
}

void TVZPar_templateSteppedParam::StoreStep(double step) {
    step_ = step;
    ZadajDekodowanie();
}

void TVZPar_templateSteppedParam::CopyScale(const TVZPar_templateSteppedParam& other) {
    StoreRange(other.min_, other.max_);
    // Unlike StoreStep, this assigns the step without calling ZadajDekodowanie.
    step_ = other.step_;
}
