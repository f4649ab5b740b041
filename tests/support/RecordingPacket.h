#pragma once
// A packet that stands in for the link in tests of parameters and commands: it counts the
// sends and ends each write as the test says, at once (a queue that refuses or a queue set
// offline) or later through Succeed and Fail (an answer or a lost link).

#include "core/TransmissionPacketInterface.h"
#include "core/VirtualZorvEvent.h"

namespace testsupport {

class RecordingPacket : public TAVirtualZorvTransmissionPacket {
public:
    enum class Answer { Later, SucceedAtOnce, FailAtOnce };

    void Send() override {
        ++sends;
        if (answer == Answer::SucceedAtOnce) OnSuccess();
        if (answer == Answer::FailAtOnce) OnFailure();
    }
    TVirtualZorvEvent& GetOnFailure() override { return OnFailure; }
    TVirtualZorvEvent& GetOnSuccess() override { return OnSuccess; }

    void Succeed() { OnSuccess(); }
    void Fail() { OnFailure(); }

    Answer answer = Answer::Later;
    int sends = 0;
    TVirtualZorvEvent OnFailure;
    TVirtualZorvEvent OnSuccess;
};

}  // namespace testsupport
