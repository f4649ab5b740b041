#pragma once
// A registered number behind which stands one packet: executing the command sends the
// packet once and reports its end through OnExecuted or OnFailed. A command has no image and
// no settings payload.

#include "core/AVirtualZorv.h"
#include "core/VirtualZorvInternalParam.h"

class TAVirtualZorvTransmissionPacket;

class TVirtualZorvCommandHandler : public TVirtualZorvInternalParam, public virtual TAVirtualZorvCommandHandler {};

class TVZCmd_templateSimple : public TVirtualZorvCommandHandler {
public:
    // The packet is required (std::invalid_argument without one); it is not owned.
    explicit TVZCmd_templateSimple(TAVirtualZorvTransmissionPacket* packet);

    void BeginCycle() override {}
    void SetOwner(TAVirtualZorv* /*owner*/) override {}
    void Decode() override {}
    bool CzyCyklPusty() override { return true; }
    void Encode() override {}
    void Serialize(TSerializacjaDanych* /*out*/) override {}
    void Deserialize(TSerializacjaDanych* /*in*/) override {}

    // One try; executing again while executing grants one try again and sends again.
    void Execute() override;
    bool IsExecuting() override { return executing_; }

    // Handlers of the packet's OnSuccess and OnFailure.
    void OnPacketSent();
    void OnPacketFailed();

private:
    bool executing_ = false;
    int remainingTries_ = 0;
    TAVirtualZorvTransmissionPacket* packet_;
};
