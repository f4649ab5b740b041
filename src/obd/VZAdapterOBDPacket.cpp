/*
 * Wraps an adapter request in the controller's relay frame. BuildData writes the ten header bytes
 * in front of the base class's payload, and GetSize counts them. On the answer side the frame
 * header, adapter byte, echoed command and checksum are removed. Answer lengths are given in
 * adapter data bytes, shifted by two in each direction. Send can put a preceding and a following
 * packet around the request. WasSuccessful checks for the adapter's refusal before taking the base
 * result.
 */
#include "obd/VZAdapterOBDPacket.h"

#include <utility>

#include "obd/ObdTimeouts.h"

namespace {

// The adapter byte and the echoed command that come before the adapter's data.
constexpr int kAdapterBytes = 2;
// Frame header (4), the adapter bytes and the checksum.
constexpr size_t kAnswerOverhead = 4 + kAdapterBytes + 1;
// The adapter's refusals, sent as the only data byte.
constexpr unsigned char kRefused = 0x81;
constexpr unsigned char kRefusedOther = 0x83;
// The adapter echoes the command with bit 7 set: command 0x7D comes back as 0xFD.
constexpr unsigned char kAnswerBit = 0x80;

}  // namespace

TVZAdapterOBDPacket::TVZAdapterOBDPacket(TVirtualZorvTransmissionQueue* queue, unsigned priority,
                                         bool confirmationRequired)
    : TVZTransmissionCombinedPacket_v2(queue, priority, confirmationRequired) {
    SetDefaults();
}

// No queue, priority 10, no confirmation.
TVZAdapterOBDPacket::TVZAdapterOBDPacket() : TVZTransmissionCombinedPacket_v2(nullptr, 10, false) { SetDefaults(); }

void TVZAdapterOBDPacket::SetDefaults() {
    // Sets the base length to 2: zero data bytes plus the adapter byte and the echoed command.
    TVZAdapterOBDPacket::SetAnswerDataLength(0);
    SetTimeout(timeouts::AdapterAnswerMs);
}

// Queues the preceding packet, this one and the following one, in that order.
void TVZAdapterOBDPacket::Send() {
    if (preceding_) preceding_->Send();
    TVZTransmissionCombinedPacket_v2::Send();
    if (following_) following_->Send();
}

bool TVZAdapterOBDPacket::WasSuccessful() {
    const std::vector<unsigned char> answer = GetAnswer();
    // Eight bytes hold exactly one data byte, at index 6, after the 4 header bytes, the adapter
    // byte and the echo. A refusal there overrides the base result.
    if (answer.size() == kAnswerOverhead + 1 && (answer[6] == kRefused || answer[6] == kRefusedOther)) return false;
    return TVZTransmissionCombinedPacket_v2::WasSuccessful();
}

int TVZAdapterOBDPacket::GetSize() { return TVZTransmissionCombinedPacket_v2::GetSize() + kHeaderBytes; }

void TVZAdapterOBDPacket::BuildHeader(std::vector<unsigned char>& header) {
    // GetSize counts the whole request but its checksum; L leaves out the first four bytes.
    const int length = GetSize() - 4;
    // A time-out of 1000 ms gives 800 = 0x0320, sent as 20 03. The update start's 30000 ms gives
    // 24000 = 0x5DC0, which still fits two bytes.
    const int adapterTimeout =
        GetTimeout() * timeouts::AdapterTimeoutShareNumerator / timeouts::AdapterTimeoutShareDenominator;
    header = {StartByte,
              kRelayCommand,
              static_cast<unsigned char>(length & 0xFF),
              static_cast<unsigned char>((length >> 8) & 0xFF),
              SubCommand,
              HeaderFlag,
              static_cast<unsigned char>(adapterTimeout & 0xFF),
              static_cast<unsigned char>((adapterTimeout >> 8) & 0xFF),
              static_cast<unsigned char>(ChannelFlag ? 1 : 0),
              Command};
}

// The header goes first; the count returned is the base class's payload element count.
int TVZAdapterOBDPacket::BuildData(std::vector<unsigned char>& out) {
    std::vector<unsigned char> header;
    BuildHeader(header);
    out.insert(out.end(), header.begin(), header.end());
    return TVZTransmissionCombinedPacket_v2::BuildData(out);
}

bool TVZAdapterOBDPacket::CheckAnswer(std::vector<unsigned char> answer) {
    if (!TVZTransmissionCombinedPacket_v2::CheckAnswer(answer)) return false;
    // Answers of 6 bytes or fewer skip the echo check, because index 5 is the echoed command.
    return answer.size() <= 6 || answer[5] == (Command | kAnswerBit);
}

void TVZAdapterOBDPacket::SetAnswerDataLength(int length) {
    TVZTransmissionCombinedPacket_v2::SetAnswerDataLength(length + kAdapterBytes);
}

int TVZAdapterOBDPacket::GetAnswerDataLength() {
    // The reverse of SetAnswerDataLength: a base length of 5 reads back as 3.
    return TVZTransmissionCombinedPacket_v2::GetAnswerDataLength() - kAdapterBytes;
}

std::vector<unsigned char> TVZAdapterOBDPacket::GetAnswerData() {
    const std::vector<unsigned char> answer = GetAnswer();
    if (answer.size() <= kAnswerOverhead) return {};
    // Drops the first six bytes and the checksum: a 10-byte answer gives 3 data bytes.
    return std::vector<unsigned char>(answer.begin() + 6, answer.end() - 1);
}

void TVZAdapterOBDPacket::SetPrecedingPacket(std::shared_ptr<TVZTransmissionCombinedPacket> packet) {
    preceding_ = std::move(packet);
}

void TVZAdapterOBDPacket::SetFollowingPacket(std::shared_ptr<TVZTransmissionCombinedPacket> packet) {
    following_ = std::move(packet);
}
