#pragma once
// The root of every object a controller model registers under a number: parameters, maps
// and commands. The registry switches objects on and off; lookups refuse inactive ones.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class TAVirtualZorv;
class TSerializacjaDanych;
class TVirtZorvParamBucket;

// Which registrations of a registry the next cycle must visit, one byte each in registration
// order, and where each tracked object's registration stands in that order. Shared with the
// objects, so that an object that outlives its registry can still wake harmlessly.
struct TDoOdwiedzeniaWCyklu {
    static constexpr std::size_t kBrak = static_cast<std::size_t>(-1);
    std::vector<unsigned char> odwiedz;  // by position
    std::vector<std::size_t> pozycja;    // by the object's id; kBrak once unregistered
    bool rejestrUsuniety = false;
};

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
    // True only when BeginCycle and Decode would change nothing now, so the registry may leave
    // the object out of its passes until the object wakes. A kind whose BeginCycle or Decode
    // may do anything without a wake keeps the default.
    virtual bool CzyCyklPusty() { return false; }
    virtual void Encode() = 0;
    // The payload of the object's settings record.
    virtual void Serialize(TSerializacjaDanych* out) = 0;
    virtual void Deserialize(TSerializacjaDanych* in) = 0;

    // The registry keeps the name itself.
    void SetNumber(int number, const std::string& /*name*/) { number_ = number; }
    int GetNumber() const { return number_; }
    void SetActive(bool active) { active_ = active; }
    bool IsActive() const { return active_; }
    // Every wake of this object wakes `follower` too, for an object whose cycle does this
    // one's work (a converter over a source no registry holds). One follower at most: false,
    // and nothing changed, when another one follows already. Null ends the following.
    bool PrzekazujBudzenie(TVirtualZorvInternalParam* follower) {
        if (follower && budzonyRazem_ && budzonyRazem_ != follower) return false;
        budzonyRazem_ = follower;
        return true;
    }

protected:
    // Whatever may give BeginCycle or Decode work calls this; without it the registry may skip
    // the object.
    void Obudz() {
        if (budzonyRazem_) budzonyRazem_->Obudz();
        if (!cykl_) return;
        const std::size_t pozycja = cykl_->pozycja[idWCyklu_];
        if (pozycja != TDoOdwiedzeniaWCyklu::kBrak) cykl_->odwiedz[pozycja] = 1;
    }

private:
    friend class TVirtZorvParamBucket;

    bool active_ = false;
    int number_ = 0;
    // The registry that may skip the object and its registration there; none for an object
    // registered more than once, which every pass then visits.
    std::shared_ptr<TDoOdwiedzeniaWCyklu> cykl_;
    std::size_t idWCyklu_ = 0;
    bool wielokrotnieZarejestrowany_ = false;
    TVirtualZorvInternalParam* budzonyRazem_ = nullptr;
};
