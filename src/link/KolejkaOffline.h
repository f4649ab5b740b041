#pragma once
// Holds a transmission queue offline for a scope: settings made meanwhile count as done
// without reaching the controller. The queue goes back online however the scope ends, or
// every later setting would report success without being sent.

#include "link/VirtualZorvTransmissionQueue.h"

class KolejkaOffline {
public:
    explicit KolejkaOffline(TVirtualZorvTransmissionQueue* kolejka) : kolejka_(kolejka) {
        if (kolejka_) kolejka_->SetModeOffline();
    }
    ~KolejkaOffline() {
        if (kolejka_) kolejka_->SetModeNormal();
    }
    KolejkaOffline(const KolejkaOffline&) = delete;
    KolejkaOffline& operator=(const KolejkaOffline&) = delete;

private:
    TVirtualZorvTransmissionQueue* kolejka_;
};
