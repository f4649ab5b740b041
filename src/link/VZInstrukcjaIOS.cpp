#include "link/VZInstrukcjaIOS.h"

#include "link/ZorvLinkOwner_v2.h"
#include "platform/Clock.h"
#include "link/LinkTimeouts.h"

namespace {
constexpr unsigned kInstructionPriority = 15;
}  // namespace

TVZInstrukcjaIOS::TVZInstrukcjaIOS(TVirtualZorvTransmissionQueue* queue)
    : TVZTransmissionCombinedPacket_v2(queue, kInstructionPriority, false) {}

TVZInstrukcjaIOS::~TVZInstrukcjaIOS() { Detach(); }

void TVZInstrukcjaIOS::Detach() {
    if (!companion_) return;
    companion_->OnSuccess.Remove(this, &TVZInstrukcjaIOS::OnCompanionSent);
    companion_->OnFailure.Remove(this, &TVZInstrukcjaIOS::OnCompanionFailed);
    companion_ = nullptr;
}

void TVZInstrukcjaIOS::Send() {
    if (!active_) {
        TVZTransmissionCombinedPacket_v2::Send();
        return;
    }
    cancelled_ = false;
    if (!Retry()) {
        attempts_ = 0;
        OnFailure();
    }
}

bool TVZInstrukcjaIOS::Retry() {
    TVirtualZorvTransmissionPacket* companion = owner_ ? owner_->GetCompanionPacket() : nullptr;
    if (!companion) return false;
    // Listen before sending: a queue that is offline or rejecting answers inside Send.
    if (companion_ != companion) Detach();
    companion_ = companion;
    companion->OnSuccess.Add(this, &TVZInstrukcjaIOS::OnCompanionSent);
    companion->OnFailure.Add(this, &TVZInstrukcjaIOS::OnCompanionFailed);
    companion->Send();
    return true;
}

void TVZInstrukcjaIOS::OnCompanionSent() {
    startTick_ = platform::GetTickCount();
    if (owner_) owner_->SprawdzKodPolaczenia();
    if (!owner_ || !owner_->IsOwnerConnected()) {
        OnCompanionFailed();
        return;
    }
    Detach();
    bool failed = false;
    if (!Enqueue(GetPriority() + kRetryPriorityStep, failed)) {
        OnRequeue();
        return;
    }
    // Refused: the instruction's owners still wait for an outcome.
    attempts_ = 0;
    if (!failed) OnFailure();
}

void TVZInstrukcjaIOS::OnCompanionFailed() {
    // A failed instruction must not come back by itself with the companion's next success.
    Detach();
    attempts_ = 0;
    OnFailure();
}

void TVZInstrukcjaIOS::Transmit(TVirtualZorvCommPortSocket* socket) {
    turnSkipped_ = false;
    // Time since a past tick: the modular difference stays exact across the counter's wrap.
    const uint32_t sinceCompanion = platform::GetTickCount() - startTick_;
    const bool late = sinceCompanion >= timeouts::LinkInstructionWindowMs;
    if (active_ && late) {
        // The connection state checked with the companion no longer holds: not sent. The
        // queue finds the socket idle and has the turn judged at once, as a bad attempt.
        ++attempts_;
        turnSkipped_ = true;
        return;
    }
    TVZTransmissionCombinedPacket_v2::Transmit(socket);
}

void TVZInstrukcjaIOS::ProcessAnswer(TVirtualZorvCommPortSocket* socket) {
    const bool skipped = turnSkipped_;
    turnSkipped_ = false;
    TVZTransmissionCombinedPacket_v2::ProcessAnswer(skipped ? nullptr : socket);
}
