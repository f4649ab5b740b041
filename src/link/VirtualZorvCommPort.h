#pragma once
// The transport-neutral port and its sockets. Every byte to and from the controller goes
// through one port; a socket is one client of it (one request, the answer it expects and
// the outcome of its last exchange). The engine keeps the line to one exchange at a time and
// derives its deadlines from the byte rate, so the same code serves 9600 and 57600 baud. It runs
// when clients poll and, on its own, when there is something to do: a request may go out, the
// line's descriptor has bytes for a socket that waits, a deadline has passed, or unclaimed bytes
// are still being dropped. A quiet line with no socket waiting costs nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"

class TVirtualZorvCommPort;

// A socket joins its port when it is made and leaves it when it is destroyed. Its owner holds
// it; the port only lists it. A port destroyed first lets go of its sockets: they stay usable,
// and every exchange on them fails.
class TVirtualZorvCommPortSocket {
    // Lets only the port make plain sockets (through CreateSocket).
    class TPortKey {
        friend class TVirtualZorvCommPort;
        TPortKey() = default;
    };

public:
    TVirtualZorvCommPortSocket(TVirtualZorvCommPort* port, TPortKey) : TVirtualZorvCommPortSocket(port) {}
    virtual ~TVirtualZorvCommPortSocket();
    TVirtualZorvCommPortSocket(const TVirtualZorvCommPortSocket&) = delete;
    TVirtualZorvCommPortSocket& operator=(const TVirtualZorvCommPortSocket&) = delete;

    virtual void SetRequest(std::vector<unsigned char> bytes);
    virtual void SetDelayAfterFailure(int ms);
    virtual void SetDelayAfterAnswer(int ms);
    virtual void SetExtraAnswerTime(int ms);
    // 0 together with an empty header: no answer is expected.
    virtual void SetAnswerLength(int length);
    // The answer's length is read from its bytes 1 and 2; stays set until cleared.
    virtual void SetVariableLength(bool variable);
    // An empty header matches any bytes.
    virtual void SetAnswerHeader(std::vector<unsigned char> header);
    virtual void Send();
    virtual void Release();
    // Runs one engine pass; returns whether the socket was busy before it.
    virtual bool Poll();
    virtual bool IsBusy();
    virtual std::vector<unsigned char> GetAnswer();
    virtual bool IsFailed();

protected:
    explicit TVirtualZorvCommPortSocket(TVirtualZorvCommPort* port);

private:
    friend class TVirtualZorvCommPort;

    // The port is going: an exchange still under way fails, nothing more is sent.
    void Detach();

    TVirtualZorvCommPort* port_;
    std::vector<unsigned char> request_;
    int requestLength_ = 0;
    std::vector<unsigned char> answer_;
    std::vector<unsigned char> expectedHeader_;
    int answerLength_ = 0;
    bool variableLength_ = false;
    int extraAnswerTime_ = 0;
    bool busy_ = false;
    bool failed_ = true;
    bool pending_ = false;
    uint32_t firstByteDeadline_ = 0;
    uint32_t completeDeadline_ = 0;
    int delayAfterFailure_;
    int delayAfterAnswer_;
};

class TVirtualZorvCommPort {
public:
    TVirtualZorvCommPort();
    TVirtualZorvCommPort(const TVirtualZorvCommPort&) = delete;
    TVirtualZorvCommPort& operator=(const TVirtualZorvCommPort&) = delete;

    // One engine pass: write pending requests, read, match, drop, time out.
    virtual void Process();
    virtual ~TVirtualZorvCommPort();
    // Takes the socket off the port's lists; called by the socket's destructor.
    virtual void RemoveSocket(TVirtualZorvCommPortSocket* socket);
    virtual int Read(unsigned char* buffer, int count) = 0;
    // Received bytes waiting in the driver.
    virtual int BytesAvailable() = 0;
    virtual int Write(const unsigned char* data, int count) = 0;
    virtual int GetBaseTimeout();
    virtual bool Open();
    virtual bool IsOpen();
    // IsOpen from the device itself, even where IsOpen may answer from an earlier look within
    // the same stretch of work: a socket's Send and the engine's write of a request ask this,
    // so a request on a line that has just vanished fails at once. The base asks IsOpen.
    virtual bool IsOpenNow();
    virtual bool Close();
    virtual void SetBaudRate(int baud);
    // A new socket on this port, owned by the caller.
    virtual std::unique_ptr<TVirtualZorvCommPortSocket> CreateSocket();
    // Reports the kept exception through the program's exception box.
    virtual void ShowError();
    // The timer's handler, also run by Poll (sender null): one pass under the engine guard.
    virtual void OnTimer(void* sender);
    // While no socket waits for an answer, drops every byte that has arrived (in the driver and
    // in the engine) and returns how many; -1, dropping nothing, while one waits. Late replies
    // of an exchange that is over are gone at once instead of a byte a pass.
    int DiscardUnclaimed();

    // Inspection for diagnostics and tests.
    unsigned GetByteRate() const { return byteRate_; }
    // Whether the engine has a pass of its own ahead, and whether it watches the line.
    bool IsWakeArmed() const { return wakeArmed_; }
    bool IsWatchingLine() const { return watch_.GetEnabled() && watch_.GetHandle() >= 0; }
    const std::vector<unsigned char>& GetReceiveBuffer() const { return receiveBuffer_; }
    size_t GetWaitingCount() const { return waiting_.size(); }

protected:
    // Keeps the engine out while a subclass opens its device: a Sleep inside Open may run
    // timers, and no pass may read from a line that is still being set up.
    class TEngineHold {
    public:
        explicit TEngineHold(TVirtualZorvCommPort& port) : port_(port), was_(port.engineGuard_) {
            port_.engineGuard_ = true;
        }
        ~TEngineHold() {
            port_.engineGuard_ = was_;
            if (!was_) port_.Reschedule();
        }
        TEngineHold(const TEngineHold&) = delete;
        TEngineHold& operator=(const TEngineHold&) = delete;

    private:
        TVirtualZorvCommPort& port_;
        bool was_;
    };

    // Reads and drops every byte waiting in the driver, so an exchange starts on a clean line.
    void DiscardWaitingBytes();
    // The descriptor that becomes readable when bytes arrive: -1 while there is none (closed).
    // Empty for a device half without one: the engine then asks it every millisecond.
    virtual std::optional<int> ReadableHandle() { return std::nullopt; }

    bool open_ = false;
    // Message of the exception caught last; none when the fault was not a std::exception.
    std::optional<std::string> keptException_;

private:
    friend class TVirtualZorvCommPortSocket;

    void WritePending(uint32_t& now);
    void ReadArrived();
    void MatchAndComplete();
    TVirtualZorvCommPortSocket* FindClaimant();
    // Ends the socket's exchange: quiet time after its answer or failure, off the waiting list.
    void Finish(TVirtualZorvCommPortSocket* socket, uint32_t now, bool failed);
    void QuietUntil(uint32_t tick);
    bool LineQuiet(uint32_t now);
    uint32_t DeadlineAfter(uint32_t now, double ms) const;
    // Arms the engine's own wake-up for the next thing it has to do, and the line watch while a
    // socket waits; deferred to the end of a pass under way.
    void Reschedule();
    void OnWake();
    void OnReadable();

    int baseAnswerTimeout_;
    unsigned byteRate_ = 1200;  // 9600 baud until the first SetBaudRate
    uint32_t quietUntil_ = 0;
    // Whether quietUntil_ still lies ahead. Once it has passed it is forgotten, so that an old
    // value cannot look like a future one after the tick counter moves half its range on.
    bool quiet_ = false;
    // Every live socket made on this port; they belong to their owners.
    std::vector<TVirtualZorvCommPortSocket*> sockets_;
    TVirtualZorvCommPortSocket* currentSocket_ = nullptr;
    std::vector<unsigned char> readScratch_;
    std::vector<unsigned char> receiveBuffer_;
    // Sockets whose request was written and whose answer is awaited, in order of writing.
    std::vector<TVirtualZorvCommPortSocket*> waiting_;
    bool engineGuard_ = false;
    // The last pass made a change that the next one may build on without new bytes.
    bool progressed_ = false;
    bool passRun_ = false;
    std::unique_ptr<platform::TTimer> timer_;
    bool wakeArmed_ = false;
    uint32_t wakeDue_ = 0;
    platform::TReadWatch watch_;
};
