#pragma once
// A generation-2 instruction that may only go out right after a successful exchange of its
// model's companion packet (the live-data read on the main queue): each run of tries sends
// the companion first, and the instruction follows within 200 ms of the companion's success
// while the model is still connected. A turn that comes later is not sent; it counts as a
// bad attempt and starts over with the companion.

#include <cstdint>

#include "link/VZTransmissionCombinedPacket_v2.h"

class TAZorvLinkOwner_v2;

class TVZInstrukcjaIOS : public TVZTransmissionCombinedPacket_v2 {
public:
    explicit TVZInstrukcjaIOS(TVirtualZorvTransmissionQueue* queue);
    // Stops listening to the companion, which must therefore still exist: a model destroys
    // its instructions before their companion.
    ~TVZInstrukcjaIOS() override;

    // Set by the model right after construction.
    void SetOwner(TAZorvLinkOwner_v2* owner) { owner_ = owner; }
    TAZorvLinkOwner_v2* GetOwner() const { return owner_; }

    // Active: starts with the companion. Inactive: a plain generation-2 send.
    void Send() override;
    void Transmit(TVirtualZorvCommPortSocket* socket) override;
    // A turn that was not sent is judged without an answer.
    void ProcessAnswer(TVirtualZorvCommPortSocket* socket) override;
    // Sends the companion and waits for its outcome (whether active or not). False when the
    // model has no companion to send.
    bool Retry() override;

    // Handlers of the companion's events.
    virtual void OnCompanionSent();
    virtual void OnCompanionFailed();
    virtual void Deactivate() { active_ = false; }
    void Activate() { active_ = true; }
    bool IsActive() const { return active_; }
    uint32_t GetStartTick() const { return startTick_; }

private:
    // Stops listening to the companion's events.
    void Detach();

    TAZorvLinkOwner_v2* owner_ = nullptr;
    // The companion whose events this instruction listens to; null when it listens to none.
    TVirtualZorvTransmissionPacket* companion_ = nullptr;
    uint32_t startTick_ = 0;
    bool active_ = true;
    // The last turn came too late and was not sent.
    bool turnSkipped_ = false;
};
