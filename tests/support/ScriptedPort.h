#pragma once
// A port over in-memory byte queues for tests of everything that talks through a port:
// the engine and its sockets, packets, queues, the generation-2 model, recognition. A
// responder sees every request the port is handed and queues the controller's answer,
// readable at once or from a later tick of the manual clock.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "link/VirtualZorvCommPort.h"
#include "support/Hex.h"

namespace testsupport {

class ScriptedPort : public TVirtualZorvCommPort {
public:
    // Called with the bytes of each Write as the port accepted them (a request cut by
    // SetWriteLimit arrives in pieces). It may queue answers, change the script, unplug.
    using Responder = std::function<void(ScriptedPort& port, const Bytes& written)>;

    // Closed until Open, as the real ports are.
    ScriptedPort() = default;
    explicit ScriptedPort(Responder responder) : responder_(std::move(responder)) {}

    void SetResponder(Responder responder) { responder_ = std::move(responder); }

    // Bytes the controller sends: readable now, after ms, or from the given tick on. Open
    // discards what is already due, as the real ports do.
    // Chunks become readable in tick order; chunks due at the same tick in queueing order.
    void Queue(const Bytes& bytes);
    void QueueAfter(unsigned ms, const Bytes& bytes);
    void QueueAt(uint32_t tick, const Bytes& bytes);
    // Bytes queued and not yet read by the engine (due or not).
    size_t Unread() const;

    // Every Write's accepted bytes, in order.
    const std::vector<Bytes>& Written() const { return written_; }
    // All writes joined, and the log emptied.
    Bytes TakeWritten();

    // Write takes at most this many bytes a call; 0 takes none (a stalled line); negative: all.
    void SetWriteLimit(int bytesPerCall) { writeLimit_ = bytesPerCall; }
    // Whether the next Open finds the device.
    void SetOpenable(bool openable) { openable_ = openable; }
    // The device vanishes: the port reads as closed and nothing more arrives.
    void Unplug();
    // Runs at the start of every Read, Write and BytesAvailable; throw from it to play a
    // driver fault.
    void SetFault(std::function<void()> fault) { fault_ = std::move(fault); }

    int GetBaud() const { return baud_; }
    int GetOpenCount() const { return openCount_; }
    int GetCloseCount() const { return closeCount_; }
    int GetBytesAvailableCalls() const { return bytesAvailableCalls_; }

    int Read(unsigned char* buffer, int count) override;
    int BytesAvailable() override;
    int Write(const unsigned char* data, int count) override;
    bool Open() override;
    bool IsOpen() override;
    bool Close() override;
    void SetBaudRate(int baud) override;

private:
    struct Chunk {
        uint32_t due;
        Bytes bytes;
    };
    void Deliver();

    Responder responder_;
    std::vector<Chunk> scheduled_;
    Bytes ready_;
    std::vector<Bytes> written_;
    std::function<void()> fault_;
    int writeLimit_ = -1;
    bool openable_ = true;
    bool deviceOpen_ = false;
    int baud_ = 0;
    int openCount_ = 0;
    int closeCount_ = 0;
    int bytesAvailableCalls_ = 0;
};

}  // namespace testsupport
