#pragma once
// What a parameter or a command needs from the packet that writes it: to queue it and to
// hear how the write ended. The link's transmission packets implement it; the parameters
// point at it without owning it.

#include "core/VirtualZorvEvent.h"

class TAVirtualZorvTransmissionPacket {
public:
    virtual ~TAVirtualZorvTransmissionPacket() = default;

    // Puts the packet into its transmission queue. A refusal ends in OnFailure, possibly
    // before Send returns.
    virtual void Send() = 0;
    // The packet's OnFailure event: the write failed, the queue refused it or it was cancelled.
    virtual TVirtualZorvEvent& GetOnFailure() = 0;
    // The packet's OnSuccess event: the write succeeded, or a queue that does not transmit
    // accepted it.
    virtual TVirtualZorvEvent& GetOnSuccess() = 0;
};
