#include "link/VirtualZorvTransmissionQueue.h"

#include <algorithm>
#include <utility>

#include "link/VirtualZorvCommPort.h"
#include "link/VirtualZorvTransmissionPacket.h"

TVirtualZorvTransmissionQueue::TVirtualZorvTransmissionQueue() { waiting_.reserve(kMaxWaiting); }

bool TVirtualZorvTransmissionQueue::CanSend(TVirtualZorvTransmissionPacket* /*packet*/, unsigned /*priority*/) {
    return true;
}

bool TVirtualZorvTransmissionQueue::Add(TVirtualZorvTransmissionPacket* packet, unsigned priority) {
    if (!packet) return true;
    if (notNormal_) {
        if (offline_) {
            packet->OnSuccess();
            return false;
        }
        packet->OnFailure();
        return true;
    }
    if (waiting_.size() >= kMaxWaiting) return true;
    if (!packet->AreDuplicatesAllowed() && !packet->IsConfirmationGranted() && !waiting_.empty() &&
        waiting_.back().packet == packet) {
        waiting_.back().priority = std::max(waiting_.back().priority, priority);
        return false;
    }
    waiting_.push_back({packet, priority});
    return false;
}

void TVirtualZorvTransmissionQueue::SetModeReject() {
    notNormal_ = true;
    offline_ = false;
}

void TVirtualZorvTransmissionQueue::SetModeOffline() {
    notNormal_ = true;
    offline_ = true;
}

void TVirtualZorvTransmissionQueue::SetModeNormal() { notNormal_ = false; }

void TVirtualZorvTransmissionQueue::SetSocket(TVirtualZorvCommPortSocket* socket) {
    SetSockets(std::vector<TVirtualZorvCommPortSocket*>{socket});
}

void TVirtualZorvTransmissionQueue::SetSockets(std::vector<TVirtualZorvCommPortSocket*> sockets) {
    sockets_ = std::move(sockets);
    const bool any = std::any_of(sockets_.begin(), sockets_.end(), [](auto* s) { return s != nullptr; });
    linkLost_ = hadSocket_ && !any;
    hadSocket_ = hadSocket_ || any;
    busy_.assign(sockets_.size(), false);
    inFlight_.assign(sockets_.size(), nullptr);
}

TVirtualZorvTransmissionQueue::TEntry TVirtualZorvTransmissionQueue::TakeBest() {
    // The first of several equal highest priorities wins. Priorities start at 1; an entry of
    // priority 0 still goes out once nothing else waits.
    size_t best = 0;
    for (size_t k = 1; k < waiting_.size(); ++k)
        if (waiting_[k].priority > waiting_[best].priority) best = k;
    const TEntry entry = waiting_[best];
    waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(best));
    return entry;
}

void TVirtualZorvTransmissionQueue::Hand(size_t i, const TEntry& entry) {
    TVirtualZorvTransmissionPacket* packet = entry.packet;
    bool ok = false;
    {
        // Handlers run from CanSend (a confirmation dialog, say) may call Process again.
        struct Choosing {
            bool& flag;
            explicit Choosing(bool& f) : flag(f) { flag = true; }
            ~Choosing() { flag = false; }
        } choosing(choosing_);
        ok = CanSend(packet, entry.priority);
    }
    // CanSend's handlers may have replaced the sockets, or lost them with the link.
    const bool present = i < sockets_.size();
    TVirtualZorvCommPortSocket* socket = present ? sockets_[i] : nullptr;
    if (ok && socket && !notNormal_) {
        if (socket->IsBusy()) {
            // Taken meanwhile by someone outside the queue. The packet's owners wait for its
            // outcome, so it goes back to the head of the list for the next free turn.
            waiting_.insert(waiting_.begin(), entry);
            return;
        }
        busy_[i] = true;
        inFlight_[i] = packet;
        packet->OnFailure.Add(&OnPacketFailure, &TVirtualZorvEvent::Fire);
        packet->OnSuccess.Add(&OnPacketSuccess, &TVirtualZorvEvent::Fire);
        packet->OnRequeue.Add(&OnPacketRequeue, &TVirtualZorvEvent::Fire);
        packet->Transmit(socket);
    } else {
        if (present) {
            busy_[i] = false;
            inFlight_[i] = packet;
        }
        // Not sent. Done on a queue that stands offline, or that never had a line (the edit is
        // kept locally); a failure where the queue rejects or its link was lost, since a write
        // reported done would never reach the controller.
        if (ok && (IsOffline() || (IsNormal() && !linkLost_)))
            packet->OnSuccess();
        else
            packet->OnFailure();
    }
}

void TVirtualZorvTransmissionQueue::Process() {
    if (choosing_) return;
    // The count is read anew for each index: handlers may change the sockets.
    for (size_t i = 0; i < sockets_.size(); ++i) {
        if (!busy_[i] && !waiting_.empty()) {
            // A socket also used outside the queue may be busy although the queue has nothing
            // on it: then nothing is chosen for it, so that no packet is filtered (and no user
            // asked) again and again while it waits.
            TVirtualZorvCommPortSocket* socket = sockets_[i];
            const bool taken = socket && !notNormal_ && socket->Poll();
            if (i >= sockets_.size()) break;
            if (!taken) Hand(i, TakeBest());
        }
        if (i >= sockets_.size()) break;
        if (busy_[i] && sockets_[i] && !sockets_[i]->IsBusy()) {
            busy_[i] = false;
            inFlight_[i]->ProcessAnswer(sockets_[i]);
            return;  // at most one exchange is completed per pass
        }
    }
}

void TVirtualZorvTransmissionQueue::CancelAll() {
    OnPacketFailure.Disable();
    OnPacketSuccess.Disable();
    struct Enable {
        TVirtualZorvTransmissionQueue& q;
        ~Enable() {
            q.OnPacketFailure.Enable();
            q.OnPacketSuccess.Enable();
        }
    } enable{*this};

    // The list is emptied before the failures fire: a handler that sends its packet again
    // asks for a new exchange, which stays queued instead of vanishing without an outcome.
    std::vector<TEntry> waiting;
    waiting.swap(waiting_);
    waiting_.reserve(kMaxWaiting);
    for (const TEntry& entry : waiting) entry.packet->OnFailure();

    for (size_t i = 0; i < sockets_.size(); ++i) {
        if (sockets_[i]) sockets_[i]->Release();
        if (busy_[i]) {
            TVirtualZorvTransmissionPacket* packet = inFlight_[i];
            inFlight_[i] = nullptr;
            busy_[i] = false;
            packet->Cancel();
        }
    }
}

bool TVirtualZorvTransmissionQueue::IsEmpty() { return waiting_.empty(); }

bool TVirtualZorvTransmissionQueue::HasWork() {
    return !waiting_.empty() || std::find(busy_.begin(), busy_.end(), true) != busy_.end();
}

bool TVirtualZorvTransmissionQueue::IsBusy() {
    bool allOccupied = true;
    for (size_t i = 0; i < sockets_.size(); ++i) {
        TVirtualZorvCommPortSocket* socket = sockets_[i];
        if (!socket) {
            allOccupied = false;
            break;
        }
        const bool polledBusy = socket->Poll();  // first: every socket gets its engine pass
        if (polledBusy || (i < busy_.size() && busy_[i])) continue;
        allOccupied = false;
        break;
    }
    return !waiting_.empty() || allOccupied;
}

TVirtualZorvTransmissionPacket* TVirtualZorvTransmissionQueue::GetPacketInProgress() {
    return inFlight_.size() == 1 ? inFlight_[0] : nullptr;
}

bool TVirtualZorvTransmissionQueue::Contains(TVirtualZorvTransmissionPacket* packet) {
    return std::any_of(waiting_.begin(), waiting_.end(), [&](const TEntry& e) { return e.packet == packet; });
}
