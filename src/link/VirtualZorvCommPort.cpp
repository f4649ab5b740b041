#include "link/VirtualZorvCommPort.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/ExceptionReport.h"
#include "link/LinkTimeouts.h"

namespace {

// Room kept in the buffers so that ordinary exchanges do not allocate.
constexpr size_t kRequestRoom = 1000;
constexpr size_t kAnswerRoom = 1000;
constexpr size_t kHeaderRoom = 10;
constexpr size_t kReadScratchRoom = 1000;
constexpr size_t kReceiveRoom = 10000;
constexpr size_t kListRoom = 16;

// A variable-length answer announcing more than this is never claimed.
constexpr int kMaxVariableAnswerLength = 3000;
// Unclaimed bytes are dropped, one per pass, once this many wait.
constexpr size_t kDropThreshold = 4;

constexpr unsigned kFallbackByteRate = 1200;

}  // namespace

// ---- TVirtualZorvCommPortSocket

TVirtualZorvCommPortSocket::TVirtualZorvCommPortSocket(TVirtualZorvCommPort* port)
    : port_(port),
      delayAfterFailure_(timeouts::LinkDelayAfterFailureMs),
      delayAfterAnswer_(timeouts::LinkDelayAfterAnswerMs) {
    request_.reserve(kRequestRoom);
    answer_.reserve(kAnswerRoom);
    expectedHeader_.reserve(kHeaderRoom);
    if (port_) port_->sockets_.push_back(this);
}

TVirtualZorvCommPortSocket::~TVirtualZorvCommPortSocket() {
    if (port_) port_->RemoveSocket(this);
}

void TVirtualZorvCommPortSocket::Detach() {
    port_ = nullptr;
    pending_ = false;
    if (busy_) {
        busy_ = false;
        failed_ = true;
    }
}

void TVirtualZorvCommPortSocket::SetRequest(std::vector<unsigned char> bytes) {
    // assign keeps the reserved room, a move would give it away
    request_.assign(bytes.begin(), bytes.end());
    requestLength_ = static_cast<int>(bytes.size());
}

void TVirtualZorvCommPortSocket::SetDelayAfterFailure(int ms) { delayAfterFailure_ = ms; }

void TVirtualZorvCommPortSocket::SetDelayAfterAnswer(int ms) { delayAfterAnswer_ = ms; }

void TVirtualZorvCommPortSocket::SetExtraAnswerTime(int ms) { extraAnswerTime_ = ms; }

void TVirtualZorvCommPortSocket::SetAnswerLength(int length) {
    answerLength_ = length;
    if (length > 0) answer_.reserve(static_cast<size_t>(length));
}

void TVirtualZorvCommPortSocket::SetVariableLength(bool variable) { variableLength_ = variable; }

void TVirtualZorvCommPortSocket::SetAnswerHeader(std::vector<unsigned char> header) {
    expectedHeader_.assign(header.begin(), header.end());
}

void TVirtualZorvCommPortSocket::Send() {
    if (!port_ || !port_->IsOpenNow()) {
        busy_ = false;
        failed_ = true;
        return;
    }
    if (busy_) return;
    pending_ = true;
    busy_ = true;
    answer_.clear();
    port_->Reschedule();
}

void TVirtualZorvCommPortSocket::Release() {
    if (busy_ && port_ && port_->currentSocket_ == this) port_->QuietUntil(platform::GetTickCount());
    busy_ = false;
    pending_ = false;
    if (port_) port_->Reschedule();
}

bool TVirtualZorvCommPortSocket::Poll() {
    const bool wasBusy = busy_;
    if (port_) port_->OnTimer(nullptr);
    return wasBusy;
}

bool TVirtualZorvCommPortSocket::IsBusy() { return busy_; }

std::vector<unsigned char> TVirtualZorvCommPortSocket::GetAnswer() { return answer_; }

bool TVirtualZorvCommPortSocket::IsFailed() { return failed_; }

// ---- TVirtualZorvCommPort

TVirtualZorvCommPort::TVirtualZorvCommPort() : baseAnswerTimeout_(timeouts::LinkBaseAnswerTimeoutMs) {
    readScratch_.reserve(kReadScratchRoom);
    receiveBuffer_.reserve(kReceiveRoom);
    waiting_.reserve(kListRoom);
    sockets_.reserve(kListRoom);
    try {
        // Ticks until the first pass tells what kind of device half this is.
        timer_ = std::make_unique<platform::TTimer>(timeouts::LinkEngineTimerMs);
        // Its deadlines are the exchange's own: none may wait for another timer's wake-up.
        timer_->SetPrecise(true);
        timer_->OnTimer = [this] { OnWake(); };
        timer_->SetEnabled(true);
        wakeArmed_ = true;
        wakeDue_ = platform::GetTickCount() + timeouts::LinkEngineTimerMs;
        watch_.OnReadable = [this] { OnReadable(); };
    } catch (const std::exception& e) {
        keptException_ = e.what();
        ShowError();
    }
}

TVirtualZorvCommPort::~TVirtualZorvCommPort() {
    timer_.reset();
    watch_.SetEnabled(false);
    // The sockets belong to their owners, who may still hold them.
    for (TVirtualZorvCommPortSocket* socket : sockets_) socket->Detach();
    sockets_.clear();
    waiting_.clear();
    receiveBuffer_.clear();
}

std::unique_ptr<TVirtualZorvCommPortSocket> TVirtualZorvCommPort::CreateSocket() {
    return std::make_unique<TVirtualZorvCommPortSocket>(this, TVirtualZorvCommPortSocket::TPortKey{});
}

void TVirtualZorvCommPort::RemoveSocket(TVirtualZorvCommPortSocket* socket) {
    std::erase(sockets_, socket);
    std::erase(waiting_, socket);
    if (currentSocket_ == socket) {
        // As a release: the exchange it was waiting for no longer holds the line.
        if (socket->busy_) QuietUntil(platform::GetTickCount());
        currentSocket_ = nullptr;
    }
    Reschedule();
}

int TVirtualZorvCommPort::GetBaseTimeout() { return baseAnswerTimeout_; }

bool TVirtualZorvCommPort::Open() {
    // Sockets still waiting can no longer get their answer: they fail as on a time-out, so
    // their owners see the failed exchange (a queue waiting on them would otherwise stay busy
    // for good) and the line is not left quiet until their long provisional deadline.
    const uint32_t now = platform::GetTickCount();
    while (!waiting_.empty()) {
        TVirtualZorvCommPortSocket* socket = waiting_.front();
        if (socket->busy_)
            Finish(socket, now, true);
        else
            std::erase(waiting_, socket);  // released by its owner: just forgotten
    }
    receiveBuffer_.clear();
    open_ = true;
    Reschedule();
    return true;
}

bool TVirtualZorvCommPort::IsOpen() { return false; }

bool TVirtualZorvCommPort::IsOpenNow() { return IsOpen(); }

bool TVirtualZorvCommPort::Close() {
    open_ = false;
    Reschedule();
    return true;
}

void TVirtualZorvCommPort::SetBaudRate(int baud) {
    const int rate = baud / 8;
    byteRate_ = rate > 0 ? static_cast<unsigned>(rate) : kFallbackByteRate;
}

void TVirtualZorvCommPort::ShowError() {
    platform::ShowException("Hardware communication port driver problem: " +
                            keptException_.value_or("Unknown problem"));
}

void TVirtualZorvCommPort::OnTimer(void* /*sender*/) {
    // A pass further up the stack (suspended in an error box, or waiting for the driver)
    // keeps the guard; nested ticks and polls return at once.
    if (engineGuard_) return;
    engineGuard_ = true;
    passRun_ = true;
    struct GuardReset {
        bool& guard;
        ~GuardReset() { guard = false; }
    } reset{engineGuard_};
    try {
        Process();
    } catch (const std::exception& e) {
        keptException_ = e.what();
        ShowError();
    } catch (...) {
        keptException_.reset();
        ShowError();
    }
    engineGuard_ = false;
    Reschedule();
}

void TVirtualZorvCommPort::OnWake() {
    wakeArmed_ = false;  // this wake-up is spent; the pass arms the next one
    OnTimer(timer_.get());
    // A pass further up the stack keeps the guard and arms the next wake-up when it ends.
}

void TVirtualZorvCommPort::OnReadable() {
    // Inside a pass further up the stack (an error box, a pause of the write loop) nothing is
    // read, and the descriptor would keep firing: the watch rests until that pass ends.
    if (engineGuard_) {
        watch_.SetEnabled(false);
        return;
    }
    OnTimer(nullptr);
}

void TVirtualZorvCommPort::Reschedule() {
    // Until the first pass has run, the tick the port was made with stands.
    if (engineGuard_ || !timer_ || !passRun_) return;
    const std::optional<int> handle = ReadableHandle();
    if (!handle) {
        // No descriptor to wait on: the device half is asked every millisecond.
        if (!timer_->GetEnabled()) {
            timer_->SetInterval(timeouts::LinkEngineTimerMs);
            timer_->SetEnabled(true);
        }
        wakeArmed_ = true;
        return;
    }

    const uint32_t now = platform::GetTickCount();
    bool wake = false;
    uint32_t due = 0;
    const auto wakeAt = [&](uint32_t tick) {
        if (!wake || platform::TickAfter(due, tick)) due = tick;
        wake = true;
    };
    // A request goes out in the first pass after the quiet time.
    for (const TVirtualZorvCommPortSocket* socket : sockets_) {
        if (!socket->pending_) continue;
        wakeAt(quiet_ && !platform::TickAfter(now, quietUntil_) ? quietUntil_ + 1 : now + 1);
        break;
    }
    // A waiting socket fails in the first pass after its deadline; bytes still to be handed
    // out or dropped go at the engine's pace of one pass a millisecond.
    for (const TVirtualZorvCommPortSocket* socket : waiting_)
        wakeAt((socket->answer_.empty() ? socket->firstByteDeadline_ : socket->completeDeadline_) + 1);
    if (!waiting_.empty() && !receiveBuffer_.empty() && (receiveBuffer_.size() >= kDropThreshold || progressed_))
        wakeAt(now + 1);
    // An answer under way, or the header an answer begins with: the rest comes byte after byte
    // at the line's rate, so the engine looks again when the rest can have come instead of at
    // every byte.
    double rest = 0;
    const auto claimed = std::find_if(waiting_.begin(), waiting_.end(),
                                      [](const TVirtualZorvCommPortSocket* s) { return !s->answer_.empty(); });
    if (claimed != waiting_.end()) {
        if (receiveBuffer_.empty())
            rest = static_cast<double>((*claimed)->answerLength_) - static_cast<double>((*claimed)->answer_.size());
    } else if (!receiveBuffer_.empty()) {
        size_t header = 0;
        for (const TVirtualZorvCommPortSocket* socket : waiting_)
            header = std::max(header, socket->variableLength_ ? std::max<size_t>(socket->expectedHeader_.size(), 3)
                                                              : socket->expectedHeader_.size());
        rest = static_cast<double>(header) - static_cast<double>(receiveBuffer_.size());
    }
    const bool receiving = rest > 0;
    if (receiving) wakeAt(now + static_cast<uint32_t>(std::max(1.0, std::ceil(rest * 1000.0 / byteRate_))));

    const bool listen = open_ && !waiting_.empty() && *handle >= 0 && !receiving;
    watch_.SetHandle(listen ? *handle : -1);
    watch_.SetEnabled(listen);

    if (!wake) {
        timer_->SetEnabled(false);
        wakeArmed_ = false;
        return;
    }
    if (wakeArmed_ && wakeDue_ == due) return;
    const int32_t delay = platform::TickDiff(due, now);
    timer_->SetEnabled(false);
    timer_->SetInterval(delay > 0 ? static_cast<unsigned>(delay) : 1u);
    timer_->SetEnabled(true);
    wakeArmed_ = true;
    wakeDue_ = due;
}

void TVirtualZorvCommPort::DiscardWaitingBytes() {
    const int waiting = BytesAvailable();
    if (waiting <= 0) return;
    readScratch_.resize(static_cast<size_t>(waiting));
    Read(readScratch_.data(), waiting);
}

int TVirtualZorvCommPort::DiscardUnclaimed() {
    if (!waiting_.empty()) return -1;
    const int held = static_cast<int>(receiveBuffer_.size());
    receiveBuffer_.clear();
    if (!open_) return held;
    const int waiting = BytesAvailable();
    if (waiting <= 0) return held;
    readScratch_.resize(static_cast<size_t>(waiting));
    return held + std::max(0, Read(readScratch_.data(), waiting));
}

// ---- the engine

void TVirtualZorvCommPort::QuietUntil(uint32_t tick) {
    quietUntil_ = tick;
    quiet_ = true;
}

bool TVirtualZorvCommPort::LineQuiet(uint32_t now) {
    if (quiet_ && !platform::TickAfter(now, quietUntil_)) return true;
    quiet_ = false;
    return false;
}

uint32_t TVirtualZorvCommPort::DeadlineAfter(uint32_t now, double ms) const {
    // Truncated to whole milliseconds; the sum wraps with the tick counter.
    return now + static_cast<uint32_t>(static_cast<int64_t>(ms));
}

void TVirtualZorvCommPort::Process() {
    uint32_t now = platform::GetTickCount();
    if (!LineQuiet(now)) WritePending(now);
    ReadArrived();
    const size_t waiting = waiting_.size();
    if (!waiting_.empty()) MatchAndComplete();
    progressed_ = waiting_.size() != waiting;
}

void TVirtualZorvCommPort::WritePending(uint32_t& now) {
    const double msPerByte = std::ceil(1000.0 / byteRate_);
    const double bytesPerMs = byteRate_ * 0.001;
    // By index: a pause below lets other timers run, and they may add or delete sockets.
    for (size_t i = 0; i < sockets_.size(); ++i) {
        TVirtualZorvCommPortSocket* socket = sockets_[i];
        if (!socket->pending_) continue;
        socket->pending_ = false;

        const size_t size = socket->request_.size();
        const uint32_t writeDeadline = DeadlineAfter(
            platform::GetTickCount(), timeouts::LinkWriteDeadlineMs + static_cast<double>(size) * msPerByte);
        size_t written = 0;
        // The line may have gone since the request was sent: then it fails now instead of
        // retrying until its write deadline.
        if (size > 0 && open_ && IsOpenNow()) {
            do {
                currentSocket_ = socket;
                const int n = Write(socket->request_.data() + written, static_cast<int>(size - written));
                if (n > 0) {
                    written += std::min(static_cast<size_t>(n), size - written);
                } else {
                    platform::Sleep(timeouts::LinkWriteRetryPauseMs);
                    if (currentSocket_ != socket) return;  // deleted while we waited
                }
                now = platform::GetTickCount();
            } while (written < size && !platform::TickReached(now, writeDeadline));
        }

        if (written == size) {
            if (socket->answerLength_ != 0 || !socket->expectedHeader_.empty()) {
                // A released socket may still be listed from its previous exchange.
                if (std::find(waiting_.begin(), waiting_.end(), socket) == waiting_.end())
                    waiting_.push_back(socket);
                socket->firstByteDeadline_ =
                    DeadlineAfter(now, socket->extraAnswerTime_ +
                                           socket->requestLength_ * timeouts::LinkRequestLineTimeFactor / bytesPerMs +
                                           GetBaseTimeout());
                socket->completeDeadline_ = DeadlineAfter(
                    socket->firstByteDeadline_,
                    socket->answerLength_ * timeouts::LinkProvisionalAnswerLineTimeFactor / bytesPerMs +
                        timeouts::LinkProvisionalCompleteMs);
                QuietUntil(DeadlineAfter(socket->completeDeadline_, timeouts::LinkQuietAfterDeadlineMs));
            } else {
                socket->busy_ = false;
                socket->failed_ = false;
                socket->expectedHeader_.clear();
                QuietUntil(now);
            }
        } else {
            socket->busy_ = false;
            socket->failed_ = true;
            QuietUntil(DeadlineAfter(now, socket->delayAfterFailure_));
        }
    }
}

void TVirtualZorvCommPort::ReadArrived() {
    if (!open_) return;
    const int waiting = BytesAvailable();
    if (waiting <= 0) return;
    readScratch_.resize(static_cast<size_t>(waiting));
    const int n = Read(readScratch_.data(), waiting);
    if (n > 0)
        receiveBuffer_.insert(receiveBuffer_.end(), readScratch_.begin(),
                              readScratch_.begin() + std::min(n, waiting));
}

TVirtualZorvCommPortSocket* TVirtualZorvCommPort::FindClaimant() {
    for (TVirtualZorvCommPortSocket* socket : waiting_) {
        const std::vector<unsigned char>& header = socket->expectedHeader_;
        if (receiveBuffer_.size() < header.size()) continue;
        bool matches = true;
        for (size_t k = 0; k < header.size() && matches; ++k) {
            if (socket->variableLength_ && (k == 1 || k == 2)) continue;  // the length travels there
            matches = receiveBuffer_[k] == header[k];
        }
        if (!matches) continue;
        if (socket->variableLength_) {
            if (receiveBuffer_.size() < 3) return nullptr;
            const int length = receiveBuffer_[1] * 256 + receiveBuffer_[2];
            if (length > kMaxVariableAnswerLength) return nullptr;
            socket->answerLength_ = length;
        }
        socket->completeDeadline_ =
            DeadlineAfter(platform::GetTickCount(),
                          socket->answerLength_ * timeouts::LinkClaimedAnswerLineTimeFactor / (byteRate_ * 0.001) +
                              timeouts::LinkClaimedCompleteMs);
        return socket;
    }
    return nullptr;
}

void TVirtualZorvCommPort::MatchAndComplete() {
    TVirtualZorvCommPortSocket* claimant = nullptr;
    for (TVirtualZorvCommPortSocket* socket : waiting_) {
        if (!socket->answer_.empty()) {
            claimant = socket;
            break;
        }
    }
    if (!claimant && !receiveBuffer_.empty()) claimant = FindClaimant();
    if (!claimant && receiveBuffer_.size() >= kDropThreshold) receiveBuffer_.erase(receiveBuffer_.begin());

    if (claimant && !receiveBuffer_.empty()) {
        const uint32_t now = platform::GetTickCount();
        const size_t length = static_cast<size_t>(std::max(0, claimant->answerLength_));
        const size_t have = claimant->answer_.size();
        const size_t take = std::min(length > have ? length - have : 0, receiveBuffer_.size());
        claimant->answer_.insert(claimant->answer_.end(), receiveBuffer_.begin(), receiveBuffer_.begin() + take);
        receiveBuffer_.erase(receiveBuffer_.begin(), receiveBuffer_.begin() + take);
        if (claimant->answer_.size() >= length) Finish(claimant, now, false);
    }

    const uint32_t now = platform::GetTickCount();
    for (size_t i = 0; i < waiting_.size();) {
        TVirtualZorvCommPortSocket* socket = waiting_[i];
        const uint32_t deadline = socket->answer_.empty() ? socket->firstByteDeadline_ : socket->completeDeadline_;
        if (platform::TickAfter(now, deadline))
            Finish(socket, now, true);  // leaves the list: i now names the next socket
        else
            ++i;
    }
}

void TVirtualZorvCommPort::Finish(TVirtualZorvCommPortSocket* socket, uint32_t now, bool failed) {
    QuietUntil(DeadlineAfter(now, failed ? socket->delayAfterFailure_ : socket->delayAfterAnswer_));
    socket->busy_ = false;
    socket->failed_ = failed;
    socket->expectedHeader_.clear();
    std::erase(waiting_, socket);
}
