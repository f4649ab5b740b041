#include "support/ScriptedPort.h"

#include <algorithm>

#include "platform/Clock.h"

namespace testsupport {

void ScriptedPort::Queue(const Bytes& bytes) { QueueAt(platform::GetTickCount(), bytes); }

void ScriptedPort::QueueAfter(unsigned ms, const Bytes& bytes) { QueueAt(platform::GetTickCount() + ms, bytes); }

void ScriptedPort::QueueAt(uint32_t tick, const Bytes& bytes) {
    // After every chunk due no later than this one, so equal ticks keep their order.
    auto at = std::find_if(scheduled_.begin(), scheduled_.end(),
                           [&](const Chunk& c) { return platform::TickAfter(c.due, tick); });
    scheduled_.insert(at, Chunk{tick, bytes});
}

size_t ScriptedPort::Unread() const {
    size_t n = ready_.size();
    for (const Chunk& c : scheduled_) n += c.bytes.size();
    return n;
}

Bytes ScriptedPort::TakeWritten() {
    Bytes all;
    for (const Bytes& w : written_) all.insert(all.end(), w.begin(), w.end());
    written_.clear();
    return all;
}

void ScriptedPort::Unplug() {
    deviceOpen_ = false;
    scheduled_.clear();
    ready_.clear();
}

void ScriptedPort::Deliver() {
    const uint32_t now = platform::GetTickCount();
    auto due = scheduled_.begin();
    while (due != scheduled_.end() && platform::TickReached(now, due->due)) {
        ready_.insert(ready_.end(), due->bytes.begin(), due->bytes.end());
        ++due;
    }
    scheduled_.erase(scheduled_.begin(), due);
}

int ScriptedPort::Read(unsigned char* buffer, int count) {
    if (fault_) fault_();
    if (!deviceOpen_ || count <= 0) return 0;
    Deliver();
    const size_t n = std::min(static_cast<size_t>(count), ready_.size());
    std::copy_n(ready_.begin(), n, buffer);
    ready_.erase(ready_.begin(), ready_.begin() + static_cast<std::ptrdiff_t>(n));
    return static_cast<int>(n);
}

int ScriptedPort::BytesAvailable() {
    ++bytesAvailableCalls_;
    if (fault_) fault_();
    if (!deviceOpen_) return 0;
    Deliver();
    return static_cast<int>(ready_.size());
}

int ScriptedPort::Write(const unsigned char* data, int count) {
    if (fault_) fault_();
    if (!deviceOpen_ || count <= 0) return 0;
    const int n = writeLimit_ < 0 ? count : std::min(count, writeLimit_);
    if (n == 0) return 0;
    written_.emplace_back(data, data + n);
    if (responder_) {
        // A copy: the responder may replace itself.
        Responder responder = responder_;
        responder(*this, written_.back());
    }
    return n;
}

bool ScriptedPort::Open() {
    TEngineHold hold(*this);
    TVirtualZorvCommPort::Open();
    ++openCount_;
    deviceOpen_ = openable_;
    open_ = deviceOpen_;
    if (deviceOpen_) DiscardWaitingBytes();
    return deviceOpen_;
}

bool ScriptedPort::IsOpen() {
    open_ = deviceOpen_;
    return open_;
}

bool ScriptedPort::Close() {
    TVirtualZorvCommPort::Close();
    ++closeCount_;
    deviceOpen_ = false;
    return true;
}

void ScriptedPort::SetBaudRate(int baud) {
    baud_ = baud;
    TVirtualZorvCommPort::SetBaudRate(baud);
}

}  // namespace testsupport
