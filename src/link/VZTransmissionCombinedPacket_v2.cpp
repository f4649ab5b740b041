/*
 * Frames and runs one generation-2 request. BuildRequest turns the encoded payload into the
 * request and the header the answer must start with. Transmit hands the request, the header and
 * the timings to a port socket. ProcessAnswer judges the bytes the socket returns. A bad answer
 * goes back to the queue at a lower priority until the attempt limit is reached, and then the
 * packet fails. The attempt counter returns to zero after every outcome, so the next run starts
 * fresh.
 */
#include "link/VZTransmissionCombinedPacket_v2.h"

#include "link/RamkaV2.h"
#include "link/VirtualZorvCommPort.h"
#include "link/VirtualZorvTransmissionQueue.h"
#include "link/LinkTimeouts.h"

namespace {

constexpr int kFrameBytes = 5;  // address, two length bytes, command, checksum

}  // namespace

TVZTransmissionCombinedPacket_v2::TVZTransmissionCombinedPacket_v2(TVirtualZorvTransmissionQueue* queue,
                                                                   unsigned priority, bool confirmationRequired)
    : TVZTransmissionCombinedPacket(queue, priority),
      answer_(kFrameBytes, 0),
      confirmationRequired_(confirmationRequired),
      timeout_(timeouts::Gen2AnswerMs + timeouts::LinkAdditionalHardwareResponseMs),
      delayAfterFailure_(timeouts::Gen2DelayAfterFailureMs),
      delayAfterAnswer_(timeouts::Gen2DelayAfterAnswerMs) {
    OnFailure.Add(this, &TVZTransmissionCombinedPacket_v2::EndRun);
}

void TVZTransmissionCombinedPacket_v2::AddEndMarker() {
    TVZTransmissionCombinedPacket::AddEndMarker();
    BuildRequest();
}

void TVZTransmissionCombinedPacket_v2::BuildRequest() {
    std::vector<unsigned char> payload;
    payload.reserve(static_cast<size_t>(GetSize()));
    BuildData(payload);
    request_ = RamkaZapytaniaV2(payload);
    // Every packet of the table starts with the address and the command; a shorter payload
    // is a description fault, and its header gets 0 where the bytes are missing.
    const unsigned char address = payload.size() > 0 ? payload[0] : 0;
    const unsigned char command = payload.size() > 1 ? payload[1] : 0;
    // For a variable-length packet the port skips header bytes 1 and 2 when matching, so the
    // length stored here at build time does not need to match the real answer.
    const auto header = NaglowekOdpowiedziV2(address, command, answerDataLength_);
    expectedHeader_.assign(header.begin(), header.end());
}

unsigned char TVZTransmissionCombinedPacket_v2::ComputeChecksum(const std::vector<unsigned char>& bytes) {
    return SumaKontrolnaV2(bytes);
}

unsigned char TVZTransmissionCombinedPacket_v2::GetCommand() { return request_.size() > 1 ? request_[1] : 0; }

void TVZTransmissionCombinedPacket_v2::SetTimeout(int ms) {
    // Gets the same hardware margin as the constructor, so GetTimeout returns ms plus that margin,
    // not ms alone.
    timeout_ = ms + timeouts::LinkAdditionalHardwareResponseMs;
}

void TVZTransmissionCombinedPacket_v2::Send() {
    // Without this reset, a Cancel issued before this new send would make the new exchange's
    // answer fail.
    cancelled_ = false;
    TVZTransmissionCombinedPacket::Send();
}

void TVZTransmissionCombinedPacket_v2::SendIfNotQueued() {
    TVirtualZorvTransmissionQueue* queue = GetQueue();
    // Keeps a packet that is already waiting in the queue from being queued a second time.
    if (queue && queue->Contains(this)) return;
    Send();
}

bool TVZTransmissionCombinedPacket_v2::Retry() {
    bool failed = false;
    // A true result from Enqueue counts as a refusal: OnRequeue is skipped, and ProcessAnswer then
    // fails the packet.
    if (Enqueue(GetPriority() + kRetryPriorityStep, failed)) return false;
    OnRequeue();
    return true;
}

void TVZTransmissionCombinedPacket_v2::Transmit(TVirtualZorvCommPortSocket* socket) {
    TVZTransmissionCombinedPacket::Transmit(socket);
    // Rebuilt here because the base Transmit has just encoded the parameters, so the request
    // carries their current values.
    BuildRequest();
    if (socket) {
        socket->SetRequest(request_);
        socket->SetAnswerLength(GetAnswerLength());
        socket->SetAnswerHeader(expectedHeader_);
        socket->SetExtraAnswerTime(timeout_);
        socket->SetDelayAfterFailure(delayAfterFailure_);
        socket->SetDelayAfterAnswer(delayAfterAnswer_);
        // A fixed-length packet leaves the socket's flag as it is.
        if (variableLength_) socket->SetVariableLength(true);
        socket->Send();
    }
    OnTransmit();
    // Counted after the send, so with a limit of 4 the first answer is judged with attempts_ at 1.
    ++attempts_;
}

void TVZTransmissionCombinedPacket_v2::Cancel() {
    cancelled_ = true;
    attempts_ = 0;
    OnFailure();
}

void TVZTransmissionCombinedPacket_v2::ProcessAnswer(TVirtualZorvCommPortSocket* socket) {
    if (cancelled_) {
        cancelled_ = false;
        OnFailure();
        return;
    }
    answer_ = socket ? socket->GetAnswer() : std::vector<unsigned char>{};
    // An exchange the engine failed is never good: a socket sent on a closed port keeps the
    // answer of its previous exchange, which may look like a good answer to this request.
    const bool good = socket && !socket->IsFailed() && CheckAnswer(answer_);
    const unsigned failuresBefore = GetFailureCount();
    // With a limit of 4, bad answers after attempts 1, 2 and 3 are retried; after the 4th, 4 < 4
    // fails and the packet fails. A limit of 0 or 1 never retries.
    if (!good && attempts_ < attemptLimit_ && Retry()) return;
    attempts_ = 0;
    if (good)
        OnSuccess();
    else if (GetFailureCount() == failuresBefore)  // a rejecting queue has failed it already
        OnFailure();
}

bool TVZTransmissionCombinedPacket_v2::CheckAnswer(std::vector<unsigned char> answer) {
    if (answer.size() < kFrameBytes) return false;
    int dataLength = answerDataLength_;
    if (variableLength_) {
        // Bytes 1 and 2 give the whole answer length, high byte first. For example, 0x00, 0x09
        // means a 9-byte answer with 4 data bytes.
        const int total = answer[1] * 256 + answer[2];
        if (static_cast<int>(answer.size()) != total) return false;
        dataLength = total - kFrameBytes;
    } else if (static_cast<int>(answer.size()) != answerDataLength_ + kFrameBytes) {
        return false;
    }
    if (!MatchesRequest(answer)) return false;
    // The checksum covers every byte except the last one, which carries the sum.
    const unsigned char sum = SumaKontrolnaV2(std::span(answer).first(answer.size() - 1));
    if (sum != answer.back()) return false;
    // Only a good answer updates the length, so a rejected variable-length answer keeps the
    // expected length for the retry.
    answerDataLength_ = dataLength;
    return true;
}

bool TVZTransmissionCombinedPacket_v2::MatchesRequest(const std::vector<unsigned char>& answer) {
    return answer.size() >= 4 && request_.size() >= 2 && answer[0] == request_[0] && answer[3] == request_[1];
}

void TVZTransmissionCombinedPacket_v2::SetAnswer(std::vector<unsigned char> answer) {
    answer_ = std::move(answer);
    OnSuccess();
}

std::vector<unsigned char> TVZTransmissionCombinedPacket_v2::GetAnswerData() {
    if (answer_.size() <= kFrameBytes) return {};
    // Index 4 skips the address, the two length bytes and the command. For example, an 8-byte
    // answer yields bytes 4 to 6.
    return std::vector<unsigned char>(answer_.begin() + 4, answer_.end() - 1);
}
