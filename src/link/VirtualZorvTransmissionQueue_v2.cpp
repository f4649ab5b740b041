/*
 * Screens each packet the base queue has chosen, just before it goes to a socket. Live-data
 * combined packets are refused while a firmware upload is running, and writes that need
 * confirmation pass only on the stored answer.
 */
#include "link/VirtualZorvTransmissionQueue_v2.h"

#include <algorithm>

#include "core/VirtualZorvHardParameter.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/ZorvLinkOwner_v2.h"

namespace {
constexpr unsigned char kLiveDataCommand = 1;
}  // namespace

TVirtualZorvTransmissionQueue_v2::TVirtualZorvTransmissionQueue_v2(TAZorvLinkOwner_v2* owner) : owner_(owner) {}

bool TVirtualZorvTransmissionQueue_v2::Ask() {
    OnConfirmationRequired();
    return confirmationAnswer_;
}

bool TVirtualZorvTransmissionQueue_v2::CanSend(TVirtualZorvTransmissionPacket* packet, unsigned /*priority*/) {
    if (auto* v2 = dynamic_cast<TVZTransmissionCombinedPacket_v2*>(packet)) {
        if (owner_ && owner_->CzyWysylanieFirmwareWToku() && v2->GetCommand() == kLiveDataCommand) return false;
        // A granted confirmation is cleared as it is used, so it lets this packet skip the
        // question only once.
        if (v2->IsConfirmationGranted()) {
            v2->SetConfirmationGranted(false);
        } else if (v2->IsConfirmRequired()) {
            const std::vector<TVirtualZorvHardParameter*> parameters = v2->GetParameters();
            // A write whose parameters are all inactive goes out without asking; one with no
            // parameters at all still asks.
            if (parameters.empty() ||
                std::any_of(parameters.begin(), parameters.end(),
                            [](TVirtualZorvHardParameter* p) { return p->IsActive(); }))
                return Ask();
        }
    }
    // A request from AskForConfirmation applies to a packet of any kind, but not to one that
    // already asked above, so it stays pending for the next packet.
    if (askNext_) {
        askNext_ = false;
        return Ask();
    }
    return true;
}
