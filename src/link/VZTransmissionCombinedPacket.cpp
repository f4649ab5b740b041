#include "link/VZTransmissionCombinedPacket.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/VirtualZorvHardParameter.h"
#include "core/ZorvBlad.h"
#include "link/VirtualZorvTransmissionQueue.h"

namespace {

// Reads the element's place in the image once, so a wrong index shows while the payload is
// being described rather than on the first transmission.
template <class Read>
void TestRead(Read read, const char* message) {
    try {
        read();
    } catch (const std::out_of_range&) {
        throw EZorvBlad(message);
    }
}

}  // namespace

TVZTransmissionCombinedPacket::TVZTransmissionCombinedPacket(TVirtualZorvTransmissionQueue* queue,
                                                             unsigned priority)
    : queue_(queue), priority_(priority) {
    OnFailure.Add(this, &TVZTransmissionCombinedPacket::MarkFailed);
    OnSuccess.Add(this, &TVZTransmissionCombinedPacket::MarkSucceeded);
}

void TVZTransmissionCombinedPacket::MarkFailed() {
    successful_ = false;
    ++failures_;
}

bool TVZTransmissionCombinedPacket::Enqueue(unsigned priority, bool& failed) {
    const unsigned before = failures_;
    const bool refused = queue_ == nullptr || queue_->Add(this, priority);
    failed = failures_ != before;
    return refused;
}

void TVZTransmissionCombinedPacket::Send() {
    // A forced bit set back while it is encoded would otherwise send the same request twice.
    if (encoding_) return;
    bool failed = false;
    if (Enqueue(priority_, failed) && !failed) OnFailure();
}

void TVZTransmissionCombinedPacket::Transmit(TVirtualZorvCommPortSocket* /*socket*/) {
    encoding_ = true;
    try {
        for (const TElement& e : elements_)
            if (e.parameter && (e.kind == TKind::ParameterByte || e.kind == TKind::ParameterBit)) e.parameter->Encode();
    } catch (...) {
        encoding_ = false;
        throw;
    }
    encoding_ = false;
}

void TVZTransmissionCombinedPacket::ProcessAnswer(TVirtualZorvCommPortSocket* /*socket*/) {}

// ---- payload description

void TVZTransmissionCombinedPacket::Append(const TElement& element) {
    elements_.push_back(element);
    switch (element.kind) {
    case TKind::LiteralByte:
    case TKind::ParameterByte:
        if (pendingBits_ > 0) {
            ++wholeBytes_;
            pendingBits_ = 0;
        }
        ++wholeBytes_;
        break;
    case TKind::LiteralBit:
    case TKind::ParameterBit:
        if (++pendingBits_ == 8) {
            ++wholeBytes_;
            pendingBits_ = 0;
        }
        break;
    case TKind::EndMarker: break;
    }
}

void TVZTransmissionCombinedPacket::List(TVirtualZorvHardParameter* p) {
    if (std::find(parameters_.begin(), parameters_.end(), p) == parameters_.end()) parameters_.push_back(p);
}

void TVZTransmissionCombinedPacket::AssignAllBytes(TVirtualZorvHardParameter* p) {
    if (!p) return;
    const int count = p->GetByteCount();
    for (int i = 0; i < count; ++i) {
        Append({TKind::ParameterByte, 0, p, i});
        TestRead([&] { p->GetByte(i); }, "Error! TVZTransmissionCombinedPacket@AssignAllBytes()");
    }
    List(p);
}

void TVZTransmissionCombinedPacket::AssignByte(int element, TVirtualZorvHardParameter* p, int index) {
    if (!p) return;
    if (element < 0 || element >= static_cast<int>(elements_.size()))
        throw EZorvBlad("Error! TVZTransmissionCombinedPacket@AssignByte()");
    elements_[static_cast<size_t>(element)].parameter = p;
    elements_[static_cast<size_t>(element)].index = index;
    TestRead([&] { p->GetByte(index); }, "Error! TVZTransmissionCombinedPacket@AssignByte()");
    List(p);
}

void TVZTransmissionCombinedPacket::AssignByte(TVirtualZorvHardParameter* p, int index) {
    if (!p) return;
    Append({TKind::ParameterByte, 0, p, index});
    TestRead([&] { p->GetByte(index); }, "Error! TVZTransmissionCombinedPacket@AssignByte()");
    List(p);
}

void TVZTransmissionCombinedPacket::AddByte(unsigned char value) { Append({TKind::LiteralByte, value, nullptr, 0}); }

void TVZTransmissionCombinedPacket::AssignBit(TVirtualZorvHardParameter* p, int index) {
    if (!p) return;
    Append({TKind::ParameterBit, 0, p, index});
    TestRead([&] { p->GetBit(index); }, "Error! TVZTransmissionCombinedPacket@AssignBit()");
    List(p);
}

void TVZTransmissionCombinedPacket::AddBit(unsigned char value) {
    Append({TKind::LiteralBit, static_cast<unsigned char>(value == 1 ? 1 : 0), nullptr, 0});
}

void TVZTransmissionCombinedPacket::AddEndMarker() {
    Append({TKind::EndMarker, 0, nullptr, 0});
    complete_ = true;
}

void TVZTransmissionCombinedPacket::RemoveLast() {
    if (!elements_.empty()) elements_.pop_back();
    complete_ = false;
}

void TVZTransmissionCombinedPacket::Clear() {
    elements_.clear();
    parameters_.clear();
    wholeBytes_ = 0;
    pendingBits_ = 0;
    complete_ = false;
}

int TVZTransmissionCombinedPacket::GetSize() { return wholeBytes_ + (pendingBits_ > 0 ? 1 : 0); }

int TVZTransmissionCombinedPacket::BuildData(std::vector<unsigned char>& out) {
    const size_t start = out.size();
    // Only this packet's own elements: a subclass that counts a header of its own in its
    // GetSize writes that header itself.
    const size_t size = static_cast<size_t>(TVZTransmissionCombinedPacket::GetSize());
    out.resize(start + size, 0);
    size_t at = start;
    unsigned accumulator = 0;
    int bits = 0;
    auto put = [&](unsigned char byte) {
        // Never past the room GetSize made: after RemoveLast the counts may exceed the
        // elements, never the other way round, but the payload must not outgrow its size.
        if (at < start + size) out[at] = byte;
        ++at;
    };
    // A run of bits shorter than a byte is counted as a byte, so it is written as one: its
    // bits stay where a full run would put them (the first in bit 7), the rest are 0.
    auto flushBits = [&] {
        if (bits == 0) return;
        put(static_cast<unsigned char>(accumulator << (8 - bits)));
        accumulator = 0;
        bits = 0;
    };
    auto bit = [&](bool set) {
        accumulator = (accumulator << 1) | (set ? 1u : 0u);
        if (++bits == 8) {
            put(static_cast<unsigned char>(accumulator));
            accumulator = 0;
            bits = 0;
        }
    };
    for (const TElement& e : elements_) {
        switch (e.kind) {
        case TKind::LiteralByte:
            flushBits();
            put(e.literal);
            break;
        case TKind::LiteralBit: bit(e.literal != 0); break;
        case TKind::ParameterByte:
            flushBits();
            put(e.parameter ? e.parameter->GetByte(e.index) : e.literal);
            break;
        case TKind::ParameterBit: bit(e.parameter ? e.parameter->GetBit(e.index) != 0 : e.literal != 0); break;
        case TKind::EndMarker: break;
        }
    }
    flushBits();
    return static_cast<int>(elements_.size());
}
