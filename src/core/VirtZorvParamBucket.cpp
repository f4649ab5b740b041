/*
 * Holds one model's parameter numbers in per-slot vectors and, separately, the list of
 * registrations in order, which the passes walk. A shared visit record, parallel to that list,
 * keeps a flag per registration and, for each tracked id, that registration's current index. An
 * object holds a pointer to the same record and its id, so both sides can tell whether the
 * tracking still holds. DecodeAll clears a flag when the object reports an empty cycle, and
 * NextToVisit skips cleared flags until something sets them again.
 */
#include "core/VirtZorvParamBucket.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

// size_ is declared before the vectors, so they are sized from the adjusted value.
TVirtZorvParamBucket::TVirtZorvParamBucket(unsigned size)
    : size_(size == 0 ? 1 : size),
      slots_(size_, nullptr),
      states_(size_, pbiFree),
      names_(size_),
      used_(size_, false) {}

// The objects may be gone already; they learn it when registered elsewhere.
TVirtZorvParamBucket::~TVirtZorvParamBucket() { doOdwiedzenia_->rejestrUsuniety = true; }

size_t TVirtZorvParamBucket::Slot(unsigned number) const {
    if (number >= size_)
        throw std::out_of_range("TVirtZorvParamBucket: parameter number " + std::to_string(number) +
                                " outside the registry of " + std::to_string(size_));
    return number;
}

void TVirtZorvParamBucket::RegisterParam(TVirtualZorvInternalParam* param, unsigned number, const char* name) {
    // The range is checked before anything changes; a null object is refused after that, also
    // before any change.
    const size_t slot = Slot(number);
    if (!param) throw std::invalid_argument("TVirtZorvParamBucket::RegisterParam: no object for " + std::to_string(number));
    slots_[slot] = param;
    states_[slot] = pbiRegistered;
    names_[slot] = name ? name : "";
    used_[slot] = false;
    param->SetNumber(static_cast<int>(number), names_[slot]);
    param->SetActive(true);
    registered_.push_back(param);
    TDoOdwiedzeniaWCyklu& cykl = *doOdwiedzenia_;
    cykl.odwiedz.push_back(1);
    size_t id = TDoOdwiedzeniaWCyklu::kBrak;
    // A link is stale when its registry was destroyed or the registration there was removed; it is
    // dropped so that this registration can be tracked instead.
    if (param->cykl_ && (param->cykl_->rejestrUsuniety ||
                         param->cykl_->pozycja[param->idWCyklu_] == TDoOdwiedzeniaWCyklu::kBrak))
        param->cykl_.reset();  // no longer registered there
    if (param->cykl_) {
        // A second registration: one wake could not reach both, so neither is left out again.
        param->Obudz();
        param->cykl_.reset();
        // Sticky: every later registration of this object gets kBrak and is visited on every pass.
        param->wielokrotnieZarejestrowany_ = true;
    } else if (!param->wielokrotnieZarejestrowany_) {
        id = cykl.pozycja.size();
        cykl.pozycja.push_back(registered_.size() - 1);
        param->cykl_ = doOdwiedzenia_;
        param->idWCyklu_ = id;
    }
    idRejestracji_.push_back(id);
    // Never lowered by UnregisterParam.
    highestNumber_ = std::max(highestNumber_, number);
}

void TVirtZorvParamBucket::UnregisterParam(TVirtualZorvInternalParam* param, unsigned number) {
    const size_t slot = Slot(number);
    slots_[slot] = nullptr;
    states_[slot] = pbiDeleted;
    names_[slot].clear();
    // Only pointers are compared: an object still listed may already be gone.
    TDoOdwiedzeniaWCyklu& cykl = *doOdwiedzenia_;
    size_t kept = 0;
    // Compacts in place, keeping the order and updating pozycja to the new indexes. Example:
    // removing B from A, B, C keeps A at 0 and moves C to 1. Every registration of the object
    // goes, not only the one at number.
    for (size_t i = 0; i < registered_.size(); ++i) {
        const size_t id = idRejestracji_[i];
        if (registered_[i] == param) {
            if (id != TDoOdwiedzeniaWCyklu::kBrak) cykl.pozycja[id] = TDoOdwiedzeniaWCyklu::kBrak;
            continue;
        }
        registered_[kept] = registered_[i];
        cykl.odwiedz[kept] = cykl.odwiedz[i];
        idRejestracji_[kept] = id;
        if (id != TDoOdwiedzeniaWCyklu::kBrak) cykl.pozycja[id] = kept;
        ++kept;
    }
    registered_.resize(kept);
    cykl.odwiedz.resize(kept);
    idRejestracji_.resize(kept);
}

// Only the object's flag changes; the slot and its state stay as they are.
void TVirtZorvParamBucket::ActivateParam(TVirtualZorvInternalParam* param, int /*number*/) {
    if (param) param->SetActive(true);
}

void TVirtZorvParamBucket::DeactivateParam(TVirtualZorvInternalParam* param, int /*number*/) {
    if (param) param->SetActive(false);
}

bool TVirtZorvParamBucket::GetParam(unsigned number, TVirtualZorvInternalParam** out) {
    TVirtualZorvInternalParam* found = nullptr;
    // A number out of range gives false here, whereas RegisterParam throws.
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

size_t TVirtZorvParamBucket::NextToVisit(size_t i) const {
    const std::vector<unsigned char>& odwiedz = doOdwiedzenia_->odwiedz;
    if (i >= odwiedz.size()) return odwiedz.size();
    const void* found = std::memchr(odwiedz.data() + i, 1, odwiedz.size() - i);
    return found ? static_cast<size_t>(static_cast<const unsigned char*>(found) - odwiedz.data()) : odwiedz.size();
}

void TVirtZorvParamBucket::BeginCycleAll() {
    // Index-based like every pass: a handler may register or unregister meanwhile.
    for (size_t i = NextToVisit(0); i < registered_.size(); i = NextToVisit(i + 1)) registered_[i]->BeginCycle();
}

// Covers every registration, including those left out of the passes.
void TVirtZorvParamBucket::SetOwnerAll(TAVirtualZorv* owner) {
    ForEachRegistered([owner](TVirtualZorvInternalParam* param) { param->SetOwner(owner); });
}

void TVirtZorvParamBucket::DecodeAll() {
    // NextToVisit is asked again at each step, so flags changed during a Decode take effect within
    // this pass.
    for (size_t i = NextToVisit(0); i < registered_.size(); i = NextToVisit(i + 1)) {
        TVirtualZorvInternalParam* param = registered_[i];
        param->Decode();
        // Left out only while still this registration, and only the object's tracked one.
        if (i < registered_.size() && registered_[i] == param && idRejestracji_[i] != TDoOdwiedzeniaWCyklu::kBrak &&
            param->cykl_ == doOdwiedzenia_ && param->idWCyklu_ == idRejestracji_[i] && param->CzyCyklPusty())
            doOdwiedzenia_->odwiedz[i] = 0;
    }
    // Fires even when no registration was visited.
    OnAllDecoded();
}
