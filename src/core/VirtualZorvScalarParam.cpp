/*
 * Keeps a per-cycle changed mark and sent mark for a scalar parameter. Send sets the sent mark and
 * wakes the object, and the next BeginCycle turns that mark into changed. Decode republishes the
 * values only when a decode is pending.
 */
#include "core/VirtualZorvScalarParam.h"

#include "core/RawValue.h"

TVirtualZorvScalarParam::TVirtualZorvScalarParam(TAVirtualZorvTransmissionPacket* packet)
    : TVirtualZorvHardParameter(packet) {
    // A new parameter has no unit until SetUnits is called.
    units_.setUnitSystem(TValueUnits::usNoUnit);
}

void TVirtualZorvScalarParam::BeginCycle() {
    // A send in one cycle shows as IsChanged in the next cycle, while IsSent holds only until that
    // next BeginCycle.
    changed_ = sent_;
    sent_ = false;
}

void TVirtualZorvScalarParam::SetOwner(TAVirtualZorv* owner) {
    TVirtualZorvHardParameter::SetOwner(owner);
    // After an owner change, the views see the values as changed once.
    changed_ = true;
}

void TVirtualZorvScalarParam::Send() {
    sent_ = true;
    // The wake makes the registry visit the object in the next cycle even if it was skipping it;
    // without it, sent would never turn into changed.
    Obudz();
    if (skipNextSend_) {
        skipNextSend_ = false;
        EndEdit();
    } else {
        TVirtualZorvHardParameter::Send();
    }
    OnSent();
}

void TVirtualZorvScalarParam::Decode() {
    if (!TakeDecodeNeeded()) return;
    PublishChanged();
}

void TVirtualZorvScalarParam::SetValueAt(unsigned index, double value) {
    (void)bytes_.at(0);  // checked before the edit begins
    EditAndSend(index, value, [this] { bytes_[0] = rawvalue::LowByte(rawvalue::Trunc(values_.at(0))); });
}

bool TVirtualZorvScalarParam::CopyValuesFrom(TAVirtualZorvParamHandler* source) {
    auto* scalar = dynamic_cast<TAVirtualZorvScalarParam*>(source);
    if (!scalar || scalar->GetValueCount() != GetValueCount()) return false;
    for (unsigned i = 0; i < values_.size(); ++i) SetValueAt(i, scalar->GetValueAt(i));
    return true;
}

void TVirtualZorvScalarParam::ForceRefresh() {
    ZadajDekodowanie();
    changed_ = true;
}

void TVirtualZorvScalarParam::SetUnits(char kind) {
    units_.setUnitSystem(TValueUnits::usMetric);
    if (kind == 0) units_.setUnits(1, 1);
    if (kind == 1) units_.setUnits(2, 2);
}

double TVirtualZorvScalarParam::Limit(double x) const {
    // Written as a negation so that a NaN, for which every comparison is false, also becomes min.
    if (!(x >= min_)) x = min_;
    if (x > max_) x = max_;
    return x;
}

void TVirtualZorvScalarParam::PublishChanged() {
    changed_ = true;
    OnChanged();
}

void TVirtualZorvScalarParam::StoreRange(double min, double max) {
    min_ = min;
    max_ = max;
    ZadajDekodowanie();
}
