#include "obd/Organised1WireTransmission.h"

#include <utility>

#include "link/VirtualZorvTransmissionPacket.h"
#include "obd/ObdTimeouts.h"
#include "obd/ZorvAdapterOBDOwner.h"

namespace {

// Channel open and the two wake-ups: without them no later request can reach the adapter.
constexpr int kPrologueSteps = 3;

}  // namespace

TOrganised1WireTransmission::TOrganised1WireTransmission(TAZorvAdapterOBDOwner* owner) : owner_(owner) {
    wait_.SetTime(timeouts::OneWireWaitSeconds);
}

TOrganised1WireTransmission::~TOrganised1WireTransmission() {
    if (destroyed_) *destroyed_ = true;
    // The packets outlive the runner (the model holds them too): they must not call it back.
    if (running_ && index_ > 0) Unhook(steps_[static_cast<size_t>(index_ - 1)]);
}

bool TOrganised1WireTransmission::Clear() {
    if (running_) return false;
    index_ = -1;
    steps_.clear();
    return true;
}

bool TOrganised1WireTransmission::AddPacket(TPacket packet) {
    // An empty pointer would read as a waiting slot.
    if (running_ || !packet) return false;
    steps_.push_back(std::move(packet));
    return true;
}

bool TOrganised1WireTransmission::AddWait() {
    if (running_) return false;
    steps_.push_back(nullptr);
    return true;
}

bool TOrganised1WireTransmission::Close() {
    if (running_) return false;
    index_ = 0;
    PrologueCount = kPrologueSteps;
    const TPacket wakeUp = CustomProloguePacket ? CustomProloguePacket : owner_->GetWakeUpPacket();
    steps_.insert(steps_.begin(), {owner_->GetChannelOpenPacket(), wakeUp, wakeUp});
    if (AppendEndPacket) steps_.push_back(owner_->GetChannelClosePacket());
    return true;
}

bool TOrganised1WireTransmission::Start() {
    // An empty list would never end: no step could report back.
    if (running_ || steps_.empty()) return false;
    running_ = true;
    index_ = 0;
    OnStep();
    return true;
}

void TOrganised1WireTransmission::Hook(const TPacket& step) {
    if (step) {
        step->OnSuccess.Add(this, &TOrganised1WireTransmission::OnStep);
        step->OnFailure.Add(this, &TOrganised1WireTransmission::OnStep);
    } else {
        wait_.OnTimeOut.Add(this, &TOrganised1WireTransmission::OnStep);
    }
}

void TOrganised1WireTransmission::Unhook(const TPacket& step) {
    if (step) {
        step->OnSuccess.Remove(this, &TOrganised1WireTransmission::OnStep);
        step->OnFailure.Remove(this, &TOrganised1WireTransmission::OnStep);
    } else {
        wait_.OnTimeOut.Remove(this, &TOrganised1WireTransmission::OnStep);
    }
}

void TOrganised1WireTransmission::OnStep() {
    if (!running_) return;
    const size_t count = steps_.size();
    if (index_ > 0) {
        const size_t ended = static_cast<size_t>(index_ - 1);
        const TPacket step = steps_[ended];
        Unhook(step);
        const bool last = ended + 1 == count;
        // A refusal counts as a failure although its success event fired. The last step is
        // never judged: the run is over either way.
        const bool stops = StopOnAnyFailure || static_cast<int>(ended) < PrologueCount;
        if (step && !last && stops && !step->WasSuccessful()) {
            if (const TPacket close = owner_->GetChannelClosePacket()) close->Send();
            End(false);
            return;
        }
        if (last) {
            End(true);
            return;
        }
    }
    if (index_ < 0 || static_cast<size_t>(index_) >= count) return;
    // The index moves on before the step starts: a queue that refuses the packet fails it
    // at once, and that failure must be judged as this step's end.
    const TPacket next = steps_[static_cast<size_t>(index_)];
    ++index_;
    Hook(next);
    if (next)
        next->Send();
    else
        wait_.Start();
}

void TOrganised1WireTransmission::End(bool completed) {
    completed_ = completed;
    running_ = false;
    bool destroyed = false;
    bool* const outer = destroyed_;
    destroyed_ = &destroyed;
    OnFinished();
    if (!destroyed) {
        if (completed)
            OnSucceeded();
        else
            OnFailed();
    }
    if (destroyed) {
        if (outer) *outer = true;  // an End further out is inside these events too
        return;
    }
    destroyed_ = outer;
}
