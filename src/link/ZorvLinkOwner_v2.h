#pragma once
// What the generation-2 instruction and queue ask of the model that owns them. The link may
// not know the generation-2 model itself (that model is built on the link), so the model
// implements this and hands itself over right after it has made its packets and queues.

class TVirtualZorvTransmissionPacket;

class TAZorvLinkOwner_v2 {
public:
    virtual ~TAZorvLinkOwner_v2() = default;

    // The packet an instruction must follow: the model's live-data read on the main queue.
    virtual TVirtualZorvTransmissionPacket* GetCompanionPacket() = 0;
    // The controller logic's check of the connection code, run after each companion success.
    virtual void SprawdzKodPolaczenia() = 0;
    // Whether the model is still connected (its IsConnected). Named apart so that a model
    // implementing both this and TAVirtualZorv needs no bridging override.
    virtual bool IsOwnerConnected() = 0;
    // The controller logic reports a firmware upload in progress.
    virtual bool CzyWysylanieFirmwareWToku() = 0;
};
