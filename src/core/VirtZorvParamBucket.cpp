#include "core/VirtZorvParamBucket.h"

#include <algorithm>
#include <stdexcept>

TVirtZorvParamBucket::TVirtZorvParamBucket(unsigned size)
    : size_(size == 0 ? 1 : size),
      slots_(size_, nullptr),
      states_(size_, pbiFree),
      names_(size_),
      used_(size_, false) {}

size_t TVirtZorvParamBucket::Slot(unsigned number) const {
    if (number >= size_)
        throw std::out_of_range("TVirtZorvParamBucket: parameter number " + std::to_string(number) +
                                " outside the registry of " + std::to_string(size_));
    return number;
}

void TVirtZorvParamBucket::RegisterParam(TVirtualZorvInternalParam* param, unsigned number, const char* name) {
    const size_t slot = Slot(number);
    if (!param) throw std::invalid_argument("TVirtZorvParamBucket::RegisterParam: no object for " + std::to_string(number));
    slots_[slot] = param;
    states_[slot] = pbiRegistered;
    names_[slot] = name ? name : "";
    used_[slot] = false;
    param->SetNumber(static_cast<int>(number), names_[slot]);
    param->SetActive(true);
    registered_.push_back(param);
    highestNumber_ = std::max(highestNumber_, number);
}

void TVirtZorvParamBucket::UnregisterParam(TVirtualZorvInternalParam* param, unsigned number) {
    const size_t slot = Slot(number);
    slots_[slot] = nullptr;
    states_[slot] = pbiDeleted;
    names_[slot].clear();
    std::erase(registered_, param);
}

void TVirtZorvParamBucket::ActivateParam(TVirtualZorvInternalParam* param, int /*number*/) {
    if (param) param->SetActive(true);
}

void TVirtZorvParamBucket::DeactivateParam(TVirtualZorvInternalParam* param, int /*number*/) {
    if (param) param->SetActive(false);
}

bool TVirtZorvParamBucket::GetParam(unsigned number, TVirtualZorvInternalParam** out) {
    TVirtualZorvInternalParam* found = nullptr;
    if (number < size_ && (states_[number] == pbiRegistered || states_[number] == pbiPreRegistered) &&
        slots_[number] && slots_[number]->IsActive()) {
        found = slots_[number];
        used_[number] = true;
    }
    if (out) *out = found;
    return found != nullptr;
}

void TVirtZorvParamBucket::GetSlotInfo(unsigned number, TVirtualZorvInternalParam** out, EParamBucketInfo* state,
                                       std::string* name, bool* used) {
    const bool inside = number < size_;
    if (out) *out = inside ? slots_[number] : nullptr;
    if (state) *state = inside ? states_[number] : outOfRangeState_;
    if (name) *name = inside ? names_[number] : outOfRangeName_;
    if (used) *used = inside && used_[number];
}

template <class Step>
void TVirtZorvParamBucket::ForEachRegistered(Step step) {
    for (size_t i = 0; i < registered_.size(); ++i) step(registered_[i]);
}

void TVirtZorvParamBucket::BeginCycleAll() {
    ForEachRegistered([](TVirtualZorvInternalParam* param) { param->BeginCycle(); });
}

void TVirtZorvParamBucket::SetOwnerAll(TAVirtualZorv* owner) {
    ForEachRegistered([owner](TVirtualZorvInternalParam* param) { param->SetOwner(owner); });
}

void TVirtZorvParamBucket::DecodeAll() {
    ForEachRegistered([](TVirtualZorvInternalParam* param) { param->Decode(); });
    OnAllDecoded();
}
