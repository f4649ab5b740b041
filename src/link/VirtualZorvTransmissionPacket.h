#pragma once
// One kind of exchange with the controller that a model asks for again and again: read the
// live data, write a setting, run a command. The queue works with this base: it hands the
// packet a socket (Transmit), lets it judge the answer (ProcessAnswer) or stops it (Cancel);
// the packet reports the outcome through its events, never through return values.

#include "core/TransmissionPacketInterface.h"
#include "core/VirtualZorvEvent.h"

class TVirtualZorvCommPortSocket;

class TVirtualZorvTransmissionPacket : public TAVirtualZorvTransmissionPacket {
public:
    TVirtualZorvTransmissionPacket() = default;
    ~TVirtualZorvTransmissionPacket() override = default;
    TVirtualZorvTransmissionPacket(const TVirtualZorvTransmissionPacket&) = delete;
    TVirtualZorvTransmissionPacket& operator=(const TVirtualZorvTransmissionPacket&) = delete;

    // Puts the packet into its queue; a refusal ends in OnFailure.
    void Send() override = 0;
    // The queue hands the packet a free socket: build the request and start the exchange.
    virtual void Transmit(TVirtualZorvCommPortSocket* socket) = 0;
    // Stops the packet wherever it is; it ends in OnFailure.
    virtual void Cancel() = 0;
    // The socket's exchange ended: judge it and fire the outcome (or queue another attempt).
    virtual void ProcessAnswer(TVirtualZorvCommPortSocket* socket) = 0;
    // The last outcome.
    virtual bool WasSuccessful() = 0;

    TVirtualZorvEvent& GetOnFailure() override { return OnFailure; }
    TVirtualZorvEvent& GetOnSuccess() override { return OnSuccess; }

    // The queue never merges a new entry of this packet with its own last entry.
    void SetDuplicatesAllowed(bool allowed) { duplicatesAllowed_ = allowed; }
    bool AreDuplicatesAllowed() const { return duplicatesAllowed_; }
    // Lets the packet pass the generation-2 queue's confirmation check once (the queue clears
    // it); also keeps the queue from merging it.
    void SetConfirmationGranted(bool granted) { confirmationGranted_ = granted; }
    bool IsConfirmationGranted() const { return confirmationGranted_; }

    // The exchange failed, the queue refused the packet, or the packet was cancelled.
    TVirtualZorvEvent OnFailure;
    // The exchange succeeded, or a queue that does not transmit accepted the packet.
    TVirtualZorvEvent OnSuccess;
    // The packet was handed to a socket (every attempt).
    TVirtualZorvEvent OnTransmit;
    // The packet put itself back into its queue for another attempt.
    TVirtualZorvEvent OnRequeue;

private:
    bool duplicatesAllowed_ = false;
    bool confirmationGranted_ = false;
};
