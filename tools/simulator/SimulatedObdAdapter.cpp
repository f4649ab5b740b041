#include "simulator/SimulatedObdAdapter.h"

#include <algorithm>
#include <utility>

namespace testsupport {

using A = SimulatedObdAdapter;

// A request the adapter understands: the relay's sub-command and the adapter command pick it.
struct A::Row {
    unsigned char subCommand;
    unsigned char command;
    const char* name;
    Bytes (A::*answer)(const Request&);
};

namespace {

constexpr unsigned char kAdapterByte = 0x00;  // the adapter's first answer byte, which the PC does not read
constexpr unsigned char kOrdinary = 0x00;
constexpr unsigned char kFirmware = 0x11;
constexpr unsigned char kStartReady = 0x03;
constexpr unsigned char kSegmentTaken = 0x80;
constexpr unsigned char kStartMarker = 0x04;  // first byte of the start's payload, before the date
constexpr size_t kStartSize = 5;
constexpr size_t kFreezeFrameRequestSize = 2;  // PID, frame index

// The car's one freeze frame, stored with P0133 at 2100 rpm and 60 km/h: PID and data.
const std::vector<std::pair<unsigned char, A::Bytes>> kFreezeFrame = {
    {0x00, {0xBE, 0x1F, 0xA8, 0x13}},  // 01 03-07 0C-11 13 15 1C 1F, and the next group
    {0x01, {0x82, 0x07, 0x65, 0x00}},  // warning lamp on, 2 codes
    {0x03, {0x02, 0x00}},              // closed loop
    {0x04, {0x5A}},                    // load 35 %
    {0x05, {0x7B}},                    // coolant 83 C
    {0x06, {0x8C}},                    // short trim bank 1 +9.4 %
    {0x07, {0x78}},                    // long trim bank 1 -6.25 %
    {0x0C, {0x20, 0xD0}},              // 2100 rpm
    {0x0D, {0x3C}},                    // 60 km/h
    {0x0E, {0x94}},                    // timing advance 10 degrees
    {0x0F, {0x41}},                    // intake air 25 C
    {0x10, {0x04, 0xD2}},              // air flow 12.34 g/s
    {0x11, {0x33}},                    // throttle 20 %
    {0x13, {0x03}},                    // oxygen sensors 1 and 2 of bank 1
    {0x15, {0x5A, 0xFF}},              // bank 1 sensor 2: 0.45 V, no part in the trim
    {0x1C, {0x06}},                    // EOBD
    {0x1F, {0x02, 0x58}},              // 600 s since the start
    {0x20, {0x80, 0x00, 0x00, 0x00}},  // 21 only
    {0x21, {0x00, 0x2A}},              // 42 km with the lamp on
};

// The number of codes, then the codes.
A::Bytes CodeList(const A::Bytes& codes) {
    A::Bytes answer = {static_cast<unsigned char>(codes.size() / 2)};
    answer.insert(answer.end(), codes.begin(), codes.end());
    return answer;
}

}  // namespace

// The adapter's requests; anything else it refuses.
const std::vector<A::Row>& A::Table() {
    static const std::vector<Row> rows = {
        {kOrdinary, 0x03, "adapter: stored trouble codes",  &A::StoredCodesAnswer},
        {kOrdinary, 0x04, "adapter: clear trouble codes",   &A::ClearCodes},
        {kOrdinary, 0x07, "adapter: pending trouble codes", &A::PendingCodesAnswer},
        {kOrdinary, 0x31, "adapter: freeze frame",          &A::FreezeFrameValue},
        {kOrdinary, 0x40, "adapter: 1-Wire channel",        &A::Channel},
        {kOrdinary, 0x7D, "adapter: identification",        &A::IdentificationAnswer},
        {kOrdinary, 0x7E, "adapter: presence",              &A::Nothing},
        {kOrdinary, 0x7F, "adapter: update start",          &A::UpdateStart},
        {kFirmware, 0x7F, "adapter: firmware segment",      &A::Segment},
    };
    return rows;
}

A::SimulatedObdAdapter() {
    identification_ = {0x01, 0x05, 0x02};  // firmware 1.5, board 2
    storedCodes_ = {0x01, 0x33, 0x01, 0x71};  // P0133, P0171
    pendingCodes_ = {0x03, 0x00};             // P0300
    FreezeFrame frame{0x01, {}};
    for (const auto& [pid, data] : kFreezeFrame) frame.pids[pid] = data;
    freezeFrames_.push_back(std::move(frame));
}

std::optional<A::Reply> A::Answer(const Request& request) {
    if (!present_) return std::nullopt;
    refused_ = false;
    garble_ = false;
    const auto& rows = Table();
    auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) {
        return r.subCommand == request.subCommand && r.command == request.command;
    });
    Reply reply{row == rows.end() ? "" : row->name, {kAdapterByte, static_cast<unsigned char>(request.command | 0x80)}};
    const Bytes data = row == rows.end() ? Refuse(kRefused) : (this->*row->answer)(request);
    if (refused_) reply.name = "adapter: refusal";
    reply.bytes.insert(reply.bytes.end(), data.begin(), data.end());
    reply.garbled = garble_;
    return reply;
}

void A::FailSegment(unsigned number, SegmentFault fault) {
    faultySegment_ = number;
    fault_ = fault;
}

A::Bytes A::Refuse(unsigned char code) {
    refused_ = true;
    return {code};
}

A::Bytes A::Nothing(const Request&) { return {}; }

A::Bytes A::IdentificationAnswer(const Request&) { return Bytes(identification_.begin(), identification_.end()); }

A::Bytes A::StoredCodesAnswer(const Request&) { return CodeList(storedCodes_); }

A::Bytes A::PendingCodesAnswer(const Request&) { return CodeList(pendingCodes_); }

A::Bytes A::ClearCodes(const Request&) {
    storedCodes_.clear();
    pendingCodes_.clear();
    return {};
}

// The frame byte, then the PID's data: a value, or for 0x00, 0x20, ... the support bitmap.
A::Bytes A::FreezeFrameValue(const Request& request) {
    if (request.size != kFreezeFrameRequestSize) return Refuse(kRefused);
    const unsigned char pid = request.payload[0];
    const size_t index = request.payload[1];
    if (index >= freezeFrames_.size()) return Refuse(kNoData);
    const FreezeFrame& frame = freezeFrames_[index];
    auto value = frame.pids.find(pid);
    if (value == frame.pids.end()) return Refuse(kNoData);
    Bytes answer = {frame.number};
    answer.insert(answer.end(), value->second.begin(), value->second.end());
    return answer;
}

// Closing the channel ends an update: the adapter then runs whatever it was given.
A::Bytes A::Channel(const Request& request) {
    if (!request.channel) updating_ = false;
    return {};
}

A::Bytes A::UpdateStart(const Request& request) {
    if (request.size != kStartSize || request.payload[0] != kStartMarker) return Refuse(kRefused);
    updating_ = true;
    lastStart_.assign(request.payload, request.payload + request.size);
    segmentsArrived_ = 0;
    segmentsAcknowledged_ = 0;
    segmentsRefused_ = 0;
    firmware_.clear();
    return {kStartReady};
}

A::Bytes A::Segment(const Request& request) {
    if (!updating_ || request.size != kSegmentSize) {
        ++segmentsRefused_;
        return Refuse(kRefused);
    }
    ++segmentsArrived_;
    if (faultySegment_ == segmentsArrived_) {
        faultySegment_ = 0;
        if (fault_ == SegmentFault::Refused) {
            ++segmentsRefused_;
            return Refuse(kRefused);
        }
        garble_ = true;
    }
    ++segmentsAcknowledged_;
    firmware_.insert(firmware_.end(), request.payload, request.payload + request.size);
    return {kSegmentTaken};
}

}  // namespace testsupport
