#pragma once
// Decides which packet goes to the controller next. Packets add themselves with a priority;
// each Process hands the highest-priority waiting packet to each free socket, and once a
// socket's exchange has ended lets its packet judge the answer. The queue can also stand
// still: in reject mode it fails every new packet at once, in offline mode it reports every
// new packet done without sending it. A packet chosen when no socket takes it counts as done
// only on a queue that never had a socket (a model without a port keeps its edits); once the
// sockets are gone the link is lost, and it fails.

#include <cstddef>
#include <vector>

#include "core/VirtualZorvEvent.h"

class TVirtualZorvCommPortSocket;
class TVirtualZorvTransmissionPacket;

class TVirtualZorvTransmissionQueue {
public:
    // More entries than this are refused.
    static constexpr size_t kMaxWaiting = 250;

    TVirtualZorvTransmissionQueue();
    virtual ~TVirtualZorvTransmissionQueue() = default;
    TVirtualZorvTransmissionQueue(const TVirtualZorvTransmissionQueue&) = delete;
    TVirtualZorvTransmissionQueue& operator=(const TVirtualZorvTransmissionQueue&) = delete;

    // The last word before a chosen packet goes to a socket; a refused packet fails.
    virtual bool CanSend(TVirtualZorvTransmissionPacket* packet, unsigned priority);
    // Fails every waiting packet, releases the sockets and cancels what is in flight, with
    // the queue-wide failure and success events silent meanwhile.
    virtual void CancelAll();
    virtual void SetModeReject();
    virtual void SetModeOffline();
    virtual void SetModeNormal();
    // One pass: hand waiting packets to free sockets, then complete at most one exchange. A
    // pass that completes one ends there: the socket it freed takes its next packet in the
    // next pass, chosen among everything queued by then.
    virtual void Process();
    // A packet waits or one is in flight.
    virtual bool HasWork();
    virtual bool IsEmpty();
    // A packet waits, or every socket is occupied (each socket is polled: one engine pass).
    virtual bool IsBusy();
    // The packet last handed to the only socket; null with several sockets or none.
    virtual TVirtualZorvTransmissionPacket* GetPacketInProgress();
    virtual bool Contains(TVirtualZorvTransmissionPacket* packet);

    // True when refused. A packet that is already the last entry is merged with it (its
    // priority raised) unless it allows duplicates or holds a granted confirmation.
    bool Add(TVirtualZorvTransmissionPacket* packet, unsigned priority);
    // One socket (null allowed); a packet in flight is forgotten without any event. No socket
    // after a queue had one means the link is lost.
    void SetSocket(TVirtualZorvCommPortSocket* socket);
    void SetSockets(std::vector<TVirtualZorvCommPortSocket*> sockets);

    struct TEntry {
        TVirtualZorvTransmissionPacket* packet;
        unsigned priority;
    };
    // The waiting list, in order of arrival, for diagnostics and tests.
    const std::vector<TEntry>& GetWaiting() const { return waiting_; }

    bool IsNormal() const { return !notNormal_; }
    bool IsOffline() const { return notNormal_ && offline_; }
    bool IsRejecting() const { return notNormal_ && !offline_; }
    size_t GetWaitingCount() const { return waiting_.size(); }

    // Forwarded from every packet this queue has transmitted.
    TVirtualZorvEvent OnPacketFailure;
    TVirtualZorvEvent OnPacketSuccess;
    TVirtualZorvEvent OnPacketRequeue;

private:
    // Takes the first of the highest-priority entries off the list.
    TEntry TakeBest();
    void Hand(size_t i, const TEntry& entry);

    bool hadSocket_ = false;
    bool linkLost_ = false;
    bool notNormal_ = false;
    bool offline_ = false;
    std::vector<TEntry> waiting_;
    std::vector<TVirtualZorvCommPortSocket*> sockets_;
    std::vector<bool> busy_;
    std::vector<TVirtualZorvTransmissionPacket*> inFlight_;
    bool choosing_ = false;
};
