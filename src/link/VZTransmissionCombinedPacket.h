#pragma once
// A packet whose payload is described once as an ordered list of elements (literal bytes and
// bits, bytes and bits of parameter images) and rebuilt from the current images on every
// transmission. Bits are packed most significant first, eight to a byte.

#include <vector>

#include "link/VirtualZorvTransmissionPacket.h"

class TVirtualZorvHardParameter;
class TVirtualZorvTransmissionQueue;

class TVZTransmissionCombinedPacket : public TVirtualZorvTransmissionPacket {
public:
    TVZTransmissionCombinedPacket(TVirtualZorvTransmissionQueue* queue, unsigned priority);

    // Queues the packet with its priority; a refusal ends in OnFailure (once). Sent by one of
    // its own parameters while they are encoded for a request, it is not queued again: that
    // request carries the change.
    void Send() override;
    // Encodes every parameter that has elements in the payload, so the images are current
    // before a request is built from them.
    void Transmit(TVirtualZorvCommPortSocket* socket) override;
    void ProcessAnswer(TVirtualZorvCommPortSocket* socket) override;
    bool WasSuccessful() override { return successful_; }

    // Payload description. The assign operations ignore a null parameter, test the index on
    // the image and throw EZorvBlad when it cannot be read (the element stays appended).
    virtual void AssignAllBytes(TVirtualZorvHardParameter* p);
    // Points an existing element at a parameter byte; its kind and literal stay.
    virtual void AssignByte(int element, TVirtualZorvHardParameter* p, int index);
    virtual void AssignByte(TVirtualZorvHardParameter* p, int index);
    virtual void AddByte(unsigned char value);
    virtual void AssignBit(TVirtualZorvHardParameter* p, int index);
    virtual void AddBit(unsigned char value);
    virtual void AddEndMarker();
    // Takes the last element off (normally the end marker, before more are appended); the
    // counts and the parameter list stay.
    virtual void RemoveLast();
    virtual void Clear();
    virtual std::vector<TVirtualZorvHardParameter*> GetParameters() { return parameters_; }
    // Payload bytes: whole bytes, and one more for a run of bits that does not fill a byte.
    virtual int GetSize();
    // Appends the payload to out; returns the number of elements.
    virtual int BuildData(std::vector<unsigned char>& out);
    virtual void SetQueue(TVirtualZorvTransmissionQueue* queue) { queue_ = queue; }

    TVirtualZorvTransmissionQueue* GetQueue() const { return queue_; }
    unsigned GetPriority() const { return priority_; }
    bool IsComplete() const { return complete_; }
    int GetElementCount() const { return static_cast<int>(elements_.size()); }

protected:
    // Adds the packet to its queue. True when it was refused; failed then tells whether the
    // queue has already failed the packet (a rejecting queue does), so that one refusal ends
    // in one OnFailure.
    bool Enqueue(unsigned priority, bool& failed);
    // How often OnFailure has reached its handlers: lets a caller see whether a step it took
    // has already failed the packet.
    unsigned GetFailureCount() const { return failures_; }

private:
    enum class TKind { LiteralByte = 1, LiteralBit = 2, ParameterByte = 3, ParameterBit = 4, EndMarker = 5 };
    struct TElement {
        TKind kind;
        unsigned char literal;
        TVirtualZorvHardParameter* parameter;
        int index;
    };

    void Append(const TElement& element);
    void List(TVirtualZorvHardParameter* p);
    void MarkFailed();
    void MarkSucceeded() { successful_ = true; }

    TVirtualZorvTransmissionQueue* queue_;
    unsigned priority_;
    std::vector<TElement> elements_;
    std::vector<TVirtualZorvHardParameter*> parameters_;
    bool complete_ = false;
    int wholeBytes_ = 0;
    int pendingBits_ = 0;
    bool successful_ = false;
    unsigned failures_ = 0;
    bool encoding_ = false;
};
