/*
 * Runs one packet as a command: the packet's OnSuccess and OnFailure call the two handlers, which
 * clear the executing flag and report through OnExecuted or OnFailed.
 */
#include "core/VZCmd_templateSimple.h"

#include <stdexcept>

#include "core/TransmissionPacketInterface.h"

TVZCmd_templateSimple::TVZCmd_templateSimple(TAVirtualZorvTransmissionPacket* packet) : packet_(packet) {
    if (!packet_) throw std::invalid_argument("TVZCmd_templateSimple: a command needs its packet");
    packet_->GetOnFailure().Add(this, &TVZCmd_templateSimple::OnPacketFailed);
    packet_->GetOnSuccess().Add(this, &TVZCmd_templateSimple::OnPacketSent);
}

void TVZCmd_templateSimple::Execute() {
    remainingTries_ = 1;
    // Set before Send: a refusal can fire OnFailure inside Send, and setting the flag after it
    // would leave a failed command marked executing.
    executing_ = true;
    packet_->Send();
}

void TVZCmd_templateSimple::OnPacketSent() {
    remainingTries_ = 0;
    executing_ = false;
    OnExecuted();
}

void TVZCmd_templateSimple::OnPacketFailed() {
    remainingTries_ -= 1;
    if (remainingTries_ < 1) {
        executing_ = false;
        OnFailed();
    } else {
        packet_->Send();
    }
}
