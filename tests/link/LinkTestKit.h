#pragma once
// Pieces shared by the packet and queue tests: a parameter with a plain image, a packet that
// records what the queue does with it, a model owner for the generation-2 instruction and
// queue, and a line (manual clock, scripted port, socket, queue) to run exchanges on.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/VirtualZorvHardParameter.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvCommPort.h"
#include "link/VirtualZorvTransmissionPacket.h"
#include "link/VirtualZorvTransmissionQueue.h"
#include "link/ZorvLinkOwner_v2.h"
#include "platform/Clock.h"
#include "support/Hex.h"
#include "support/ScriptedPort.h"

namespace linktest {

using testsupport::Bytes;
using testsupport::Hex;
using testsupport::ToHex;

// Raw bytes and bits, counting how often the packet asks for an Encode.
class ImageParam : public TVirtualZorvHardParameter {
public:
    explicit ImageParam(const std::string& bytes = "", std::vector<unsigned char> bits = {},
                        TAVirtualZorvTransmissionPacket* packet = nullptr)
        : TVirtualZorvHardParameter(packet) {
        bytes_ = Hex(bytes);
        bits_ = std::move(bits);
    }
    void Decode() override {}
    void Encode() override { ++encodes; }
    int encodes = 0;
};

// Records the queue's calls in a shared log ("A:transmit", "B:answer", "A:cancel") and
// touches no socket: its exchange has ended as soon as it is handed over.
class LogPacket : public TVirtualZorvTransmissionPacket {
public:
    LogPacket(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {
        OnFailure.Add(this, &LogPacket::Failed);
        OnSuccess.Add(this, &LogPacket::Succeeded);
    }
    void Send() override {}
    void Transmit(TVirtualZorvCommPortSocket* socket) override {
        log_.push_back(name_ + ":transmit");
        if (onTransmit) onTransmit(socket);
    }
    void Cancel() override {
        log_.push_back(name_ + ":cancel");
        OnFailure();
    }
    void ProcessAnswer(TVirtualZorvCommPortSocket*) override {
        log_.push_back(name_ + ":answer");
        OnSuccess();
    }
    bool WasSuccessful() override { return successes > 0; }

    std::function<void(TVirtualZorvCommPortSocket*)> onTransmit;
    int failures = 0;
    int successes = 0;

private:
    void Failed() {
        ++failures;
        log_.push_back(name_ + ":failure");
    }
    void Succeeded() {
        ++successes;
        log_.push_back(name_ + ":success");
    }
    std::string name_;
    std::vector<std::string>& log_;
};

class FakeOwner : public TAZorvLinkOwner_v2 {
public:
    TVirtualZorvTransmissionPacket* GetCompanionPacket() override { return companion; }
    void SprawdzKodPolaczenia() override { ++connectionChecks; }
    bool IsOwnerConnected() override { return connected; }
    bool CzyWysylanieFirmwareWToku() override { return firmwareUpload; }

    TVirtualZorvTransmissionPacket* companion = nullptr;
    bool connected = true;
    bool firmwareUpload = false;
    int connectionChecks = 0;
};

// Counts an event's firings and remembers the tick of the last one.
struct Watch {
    int count = 0;
    uint32_t lastTick = 0;
    void Hit() {
        ++count;
        lastTick = platform::GetTickCount();
    }
    Watch& On(TVirtualZorvEvent& event) {
        event.Add(this, &Watch::Hit);
        return *this;
    }
};

// A generation-2 packet with a literal payload ("F0 01 01") and an answer data length.
inline void Describe(TVZTransmissionCombinedPacket_v2& packet, const std::string& payload, int answerDataLength) {
    packet.SetAnswerDataLength(answerDataLength);
    for (unsigned char b : Hex(payload)) packet.AddByte(b);
    packet.AddEndMarker();
}

// An open scripted port at 9600 baud on a manual clock, one socket, one queue over it.
// Time moves only through Run and Pass, so every exchange is exact to the millisecond.
template <class Queue = TVirtualZorvTransmissionQueue>
class Line {
public:
    template <class... QueueArgs>
    explicit Line(uint64_t start, QueueArgs... args) : clock(start), queue(args...) {
        port.SetBaudRate(9600);
        port.Open();
        socket = port.CreateSocket();
        queue.SetSocket(socket.get());
    }

    // Answers every request the controller sees by looking it up ("" leaves it unanswered).
    void AnswerWith(std::function<std::string(const std::string& request)> answerFor, unsigned afterMs = 5) {
        port.SetResponder([answerFor, afterMs](testsupport::ScriptedPort& p, const Bytes& written) {
            const std::string answer = answerFor(ToHex(written));
            if (!answer.empty()) p.QueueAfter(afterMs, Hex(answer));
        });
    }

    // One queue pass, then 1 ms (the engine's timer runs), until the queue has no work left.
    // Returns the milliseconds it took; fails the test when it does not end within limitMs.
    uint64_t Run(uint64_t limitMs = 20000) {
        uint64_t took = 0;
        while (queue.HasWork()) {
            if (took > limitMs) {
                ADD_FAILURE() << "the queue still has work after " << limitMs << " ms";
                break;
            }
            queue.Process();
            clock.Advance(1);
            ++took;
        }
        return took;
    }
    // The requests written so far, in hex.
    std::vector<std::string> Requests() const {
        std::vector<std::string> out;
        for (const Bytes& w : port.Written()) out.push_back(ToHex(w));
        return out;
    }

    platform::ManualClock clock;
    testsupport::ScriptedPort port;
    std::unique_ptr<TVirtualZorvCommPortSocket> socket;
    Queue queue;
};

}  // namespace linktest
