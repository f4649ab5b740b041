#pragma once
// Runs adapter requests in a fixed order: the controller opens its 1-Wire channel, the
// adapter is woken twice, the caller's requests follow (with one-second waits where the
// caller put them), and the channel is closed. Each step starts when the one before has
// ended, driven only by the packets' own events and the wait timer; the end of the run is
// reported by OnFinished and then OnSucceeded or OnFailed, always later than Start unless
// the queue refuses a packet at once.
//
// A run: Clear, AddPacket/AddWait for the caller's steps, Close, Start. While a run is in
// progress the list stays as it is: Start, Clear, AddPacket, AddWait and Close refuse.

#include <memory>
#include <vector>

#include "core/VirtualZorvEvent.h"
#include "core/VirtualZorvTimeCounter.h"

class TAZorvAdapterOBDOwner;
class TVirtualZorvTransmissionPacket;

class TOrganised1WireTransmission {
public:
    using TPacket = std::shared_ptr<TVirtualZorvTransmissionPacket>;

    explicit TOrganised1WireTransmission(TAZorvAdapterOBDOwner* owner);
    ~TOrganised1WireTransmission();
    TOrganised1WireTransmission(const TOrganised1WireTransmission&) = delete;
    TOrganised1WireTransmission& operator=(const TOrganised1WireTransmission&) = delete;

    // Each returns false, changing nothing, while a run is in progress.
    bool Clear();
    bool AddPacket(TPacket packet);
    bool AddWait();
    // Puts channel open and two wake-ups in front and, with AppendEndPacket, channel close
    // at the end; the first three steps then stop the run when they fail.
    bool Close();
    // False while a run is in progress (that run goes on untouched) and for an empty list.
    bool Start();

    // The last run that ended reached its end.
    bool IsCompleted() const { return completed_; }
    bool IsRunning() const { return running_; }

    // Steps 0 .. PrologueCount - 1 stop the run when they fail.
    int PrologueCount = 0;
    // Every failed step but the last stops the run.
    bool StopOnAnyFailure = false;
    // Close ends the list with the owner's channel-close packet.
    bool AppendEndPacket = true;
    // The wake-up Close puts in front instead of the owner's.
    TPacket CustomProloguePacket;

    TVirtualZorvEvent OnFinished;
    TVirtualZorvEvent OnSucceeded;
    TVirtualZorvEvent OnFailed;

    // A step has ended (a packet's success or failure, the wait's time-out); also starts the
    // first step.
    void OnStep();

private:
    void Hook(const TPacket& step);
    void Unhook(const TPacket& step);
    // Ends the run and reports it; a handler may destroy the runner meanwhile.
    void End(bool completed);

    TAZorvAdapterOBDOwner* owner_;
    TVirtualZorvTimeCounter wait_;
    bool completed_ = false;
    bool running_ = false;
    // The step to start next; the step in progress is index_ - 1.
    int index_ = -1;
    // An empty pointer is a waiting slot.
    std::vector<TPacket> steps_;
    bool* destroyed_ = nullptr;  // set while the end events run: a handler may destroy the runner
};
