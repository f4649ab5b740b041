/*
 * Handles cycle bookkeeping for curves and maps: Decode publishes only when the image needs it,
 * and CopyValuesFrom goes through the virtual setters so that map kinds write their image.
 */
#include "core/VirtualZorv2DParam.h"

void TVirtualZorv2DParam::BeginCycle() {
    // A value sent in the last cycle counts as changed in this one.
    changed_ = sent_;
    sent_ = false;
}

void TVirtualZorv2DParam::SetOwner(TAVirtualZorv* owner) {
    TVirtualZorvHardParameter::SetOwner(owner);
    changed_ = true;
}

void TVirtualZorv2DParam::Decode() {
    if (!TakeDecodeNeeded()) return;
    PublishChanged();
}

bool TVirtualZorv2DParam::CopyValuesFrom(TAVirtualZorvParamHandler* source) {
    auto* map = dynamic_cast<TVirtualZorv2DParam*>(source);
    if (!map || map->x_.size() != x_.size() || map->y_.size() != y_.size()) return false;
    for (unsigned i = 0; i < x_.size(); ++i) SetX(i, map->x_[i]);
    for (unsigned i = 0; i < y_.size(); ++i) SetY(i, map->y_[i]);
    return true;
}

void TVirtualZorv2DParam::PublishChanged() {
    changed_ = true;
    OnChanged();
}
