#pragma once
// The parameter numbers of one model: which object stands behind each number, its name and
// state, whether anyone looked it up, and the per-cycle passes over the registered objects
// in the order they were registered. The model owns the objects; the registry only points
// at them.

#include <memory>
#include <string>
#include <vector>

#include "core/ParamBucketInfo.h"
#include "core/VirtualZorvEvent.h"
#include "core/VirtualZorvInternalParam.h"

class TAVirtualZorv;

class TVirtZorvParamBucket {
public:
    // Numbers 0 to size-1; a size of 0 is taken as 1.
    explicit TVirtZorvParamBucket(unsigned size);
    virtual ~TVirtZorvParamBucket();
    TVirtZorvParamBucket(const TVirtZorvParamBucket&) = delete;
    TVirtZorvParamBucket& operator=(const TVirtZorvParamBucket&) = delete;

    // Replaces whatever held the number; the object is switched on and joins every pass (a
    // second registration of the same object makes it take part twice). A number outside
    // the registry throws std::out_of_range and changes nothing.
    void RegisterParam(TVirtualZorvInternalParam* param, unsigned number, const char* name);
    // The slot becomes deleted and the object leaves the passes; the used bit stays.
    void UnregisterParam(TVirtualZorvInternalParam* param, unsigned number);
    void ActivateParam(TVirtualZorvInternalParam* param, int number);
    void DeactivateParam(TVirtualZorvInternalParam* param, int number);

    // True with the object when the number is registered (or pre-registered) and the object
    // active; marks the number used. Otherwise false with null.
    bool GetParam(unsigned number, TVirtualZorvInternalParam** out);
    // The lookup of the model's interfaces: as GetParam, then true only when the object is
    // of the asked kind. The number is marked used even when it is not.
    template <class Interface>
    bool GetParamAs(unsigned number, Interface** out) {
        TVirtualZorvInternalParam* found = nullptr;
        Interface* cast = GetParam(number, &found) ? dynamic_cast<Interface*>(found) : nullptr;
        if (out) *out = cast;
        return cast != nullptr;
    }
    // The slot as it is, active or not, without marking it used; outside the registry a free
    // slot with no name.
    void GetSlotInfo(unsigned number, TVirtualZorvInternalParam** out, EParamBucketInfo* state, std::string* name,
                     bool* used);
    // The highest number ever registered, not a count.
    unsigned GetHighestNumber() const { return highestNumber_; }
    // Every slot in number order, null where empty.
    std::vector<TVirtualZorvInternalParam*> GetAllSlots() const { return slots_; }

    // The passes call only the registrations whose object may have work, still in registration
    // order: an object that says its cycle is empty (CzyCyklPusty) is left out after a Decode
    // until it wakes. Calling it anyway would change nothing.
    void BeginCycleAll();
    void SetOwnerAll(TAVirtualZorv* owner);
    // Decode on every object, then OnAllDecoded once.
    void DecodeAll();

    TVirtualZorvEvent OnAllDecoded;

private:
    size_t Slot(unsigned number) const;
    // Index-based, so objects registered or unregistered by a handler during a pass do not
    // upset it.
    template <class Step>
    void ForEachRegistered(Step step);
    // The first registration from i on that the passes must visit; the count when none.
    size_t NextToVisit(size_t i) const;

    unsigned size_;
    unsigned highestNumber_ = 0;
    std::vector<TVirtualZorvInternalParam*> slots_;
    std::vector<EParamBucketInfo> states_;
    std::vector<std::string> names_;
    std::vector<bool> used_;
    std::vector<TVirtualZorvInternalParam*> registered_;
    // Parallel to registered_: what to visit, and the id of the object's tracked registration
    // (kBrak where the object is visited on every pass).
    std::shared_ptr<TDoOdwiedzeniaWCyklu> doOdwiedzenia_ = std::make_shared<TDoOdwiedzeniaWCyklu>();
    std::vector<size_t> idRejestracji_;
    EParamBucketInfo outOfRangeState_ = pbiFree;
    std::string outOfRangeName_;
};
