#pragma once
// The root of every object a controller model registers under a number: parameters, maps
// and commands. The registry switches objects on and off; lookups refuse inactive ones.

#include <string>

class TAVirtualZorv;
class TSerializacjaDanych;

class TVirtualZorvInternalParam {
public:
    TVirtualZorvInternalParam() = default;
    virtual ~TVirtualZorvInternalParam() = default;
    TVirtualZorvInternalParam(const TVirtualZorvInternalParam&) = delete;
    TVirtualZorvInternalParam& operator=(const TVirtualZorvInternalParam&) = delete;

    // One parameter cycle: BeginCycle on every object, then Decode on every object.
    virtual void BeginCycle() = 0;
    virtual void SetOwner(TAVirtualZorv* owner) = 0;
    virtual void Decode() = 0;
    virtual void Encode() = 0;
    // The payload of the object's settings record.
    virtual void Serialize(TSerializacjaDanych* out) = 0;
    virtual void Deserialize(TSerializacjaDanych* in) = 0;

    // The registry keeps the name itself.
    void SetNumber(int number, const std::string& /*name*/) { number_ = number; }
    int GetNumber() const { return number_; }
    void SetActive(bool active) { active_ = active; }
    bool IsActive() const { return active_; }

private:
    bool active_ = false;
    int number_ = 0;
};
