#pragma once
// The generation-2 queue: the transmission queue with a filter that holds back the live-data
// reads while a firmware upload owns the line and asks for the user's confirmation before
// writes that need it.

#include "link/VirtualZorvTransmissionQueue.h"

class TAZorvLinkOwner_v2;

class TVirtualZorvTransmissionQueue_v2 : public TVirtualZorvTransmissionQueue {
public:
    explicit TVirtualZorvTransmissionQueue_v2(TAZorvLinkOwner_v2* owner);

    bool CanSend(TVirtualZorvTransmissionPacket* packet, unsigned priority) override;
    // The answer every later confirmation request gets: yes (nothing sets it back).
    virtual void Confirm() { confirmationAnswer_ = true; }
    // The next packet of any kind asks for confirmation once.
    virtual void AskForConfirmation() { askNext_ = true; }

    TAZorvLinkOwner_v2* GetOwner() const { return owner_; }

    // A packet needs the user's confirmation; handlers may call Confirm before the answer is read.
    TVirtualZorvEvent OnConfirmationRequired;

private:
    bool Ask();

    TAZorvLinkOwner_v2* owner_;
    bool confirmationAnswer_ = false;
    bool askNext_ = false;
};
