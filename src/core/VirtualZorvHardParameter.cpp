/*
 * Keeps a parameter's raw bytes and bits along with an edit backup, an edit lock and dirty flags,
 * and reads and writes them as records. Setters take controller data unless locked and then raise
 * both flags. BeginEdit makes the backup, and the packet events subscribed in SetPacket end the
 * edit through CancelEdit, which restores it, or EndEdit, which keeps the change. Subclasses
 * consume the flags with TakeDecodeNeeded and TakeEncodeNeeded.
 */
#include "core/VirtualZorvHardParameter.h"

#include "core/SerializacjaDanych.h"
#include "core/TransmissionPacketInterface.h"
#include "platform/Stream.h"

namespace {

size_t Checked(int index) { return static_cast<size_t>(index); }  // negative → huge → out_of_range

// A negative count would move the stream backwards, and a loader would read the same record
// for ever.
int ReadCount(TSerializacjaDanych* in) {
    const int count = in->ReadInt();
    if (count < 0) throw platform::EStreamError("Stream read error");
    return count;
}

}  // namespace

TVirtualZorvHardParameter::TVirtualZorvHardParameter(TAVirtualZorvTransmissionPacket* packet) {
    // Because it is called during construction, this runs this class's SetPacket and never an
    // override.
    SetPacket(packet);
}

void TVirtualZorvHardParameter::SetOwner(TAVirtualZorv* owner) {
    owner_ = owner;
    ZadajDekodowanie();
    encodeNeeded_ = true;
}

void TVirtualZorvHardParameter::SetPacket(TAVirtualZorvTransmissionPacket* packet) {
    // Unsubscribing first keeps the old packet from ending an edit of this object.
    if (packet_) {
        packet_->GetOnFailure().Remove(this, &TVirtualZorvHardParameter::CancelEdit);
        packet_->GetOnSuccess().Remove(this, &TVirtualZorvHardParameter::EndEdit);
    }
    packet_ = packet;
    if (packet_) {
        packet_->GetOnFailure().Add(this, &TVirtualZorvHardParameter::CancelEdit);
        packet_->GetOnSuccess().Add(this, &TVirtualZorvHardParameter::EndEdit);
    }
}

void TVirtualZorvHardParameter::Send() {
    if (packet_) {
        // A queue that refuses or answers at once ends the edit inside the packet's Send.
        sendPending_ = true;
        packet_->Send();
    } else {
        EndEdit();
    }
    ZadajDekodowanie();
}

void TVirtualZorvHardParameter::BeginEdit() {
    if (!backupHeld_) {
        backupBytes_ = bytes_;
        backupBits_ = bits_;
    }
    backupHeld_ = true;
    if (lockOnEdit_) editLocked_ = true;
}

void TVirtualZorvHardParameter::CancelEdit() {
    // Without a backup nothing is restored or decoded, but the lock and the pending send are still
    // cleared.
    if (backupHeld_) {
        // An image resized during the edit keeps what no longer fits its backup.
        if (backupBytes_.size() == bytes_.size()) bytes_ = backupBytes_;
        if (backupBits_.size() == bits_.size()) bits_ = backupBits_;
        ZadajDekodowanie();
    }
    backupHeld_ = false;
    editLocked_ = false;
    sendPending_ = false;
}

void TVirtualZorvHardParameter::EndEdit() {
    backupHeld_ = false;
    editLocked_ = false;
    sendPending_ = false;
}

void TVirtualZorvHardParameter::SetByte(int index, unsigned char value) {
    unsigned char& stored = bytes_.at(Checked(index));
    // A write under the lock is dropped silently, and an equal value raises no flag.
    if (editLocked_ || stored == value) return;
    stored = value;
    ZadajDekodowanie();
    encodeNeeded_ = true;
}

unsigned char TVirtualZorvHardParameter::BitOfFlags(unsigned char flags, unsigned char mask) {
    // A power-of-two test. Example: mask 0x04 with flags 0x0C gives 1, while mask 0x06 gives 0
    // whatever the flags.
    const bool singleBit = mask != 0 && (mask & (mask - 1)) == 0;
    return singleBit && (flags & mask) ? 1 : 0;
}

void TVirtualZorvHardParameter::SetBitFromFlags(int index, unsigned char flags, unsigned char mask) {
    unsigned char& stored = bits_.at(Checked(index));
    if (editLocked_) return;
    const unsigned char bit = BitOfFlags(flags, mask);
    if (stored == bit) return;
    stored = bit;
    ZadajDekodowanie();
    encodeNeeded_ = true;
}

// Only the lowest bit counts: SetBit(i, 2) stores 0.
void TVirtualZorvHardParameter::SetBit(int index, unsigned char value) { SetBitFromFlags(index, value, 0x01); }

unsigned char TVirtualZorvHardParameter::GetByte(int index) { return bytes_.at(Checked(index)); }

unsigned char TVirtualZorvHardParameter::GetBit(int index) { return bits_.at(Checked(index)); }

void TVirtualZorvHardParameter::GetBitIntoFlags(int index, unsigned char* flags, unsigned char mask) {
    const unsigned char bit = bits_.at(Checked(index));
    // The index is checked before flags, so a bad index throws even with null flags;
    // BitOfFlags(mask, mask) is 1 exactly for a single-bit mask.
    if (!flags || BitOfFlags(mask, mask) == 0) return;
    if (bit == 1)
        *flags |= mask;
    else
        *flags &= static_cast<unsigned char>(~mask);
}

bool TVirtualZorvHardParameter::TakeDecodeNeeded() {
    const bool needed = decodeNeeded_;
    decodeNeeded_ = false;
    return needed;
}

bool TVirtualZorvHardParameter::TakeEncodeNeeded() {
    const bool needed = encodeNeeded_;
    encodeNeeded_ = false;
    return needed;
}

void TVirtualZorvHardParameter::Serialize(TSerializacjaDanych* out) {
    // The record is the bit count, the byte count, then one byte per bit and one per byte.
    out->WriteInt(static_cast<int>(bits_.size()));
    out->WriteInt(static_cast<int>(bytes_.size()));
    for (unsigned char bit : bits_) out->WriteByte(bit);
    for (unsigned char byte : bytes_) out->WriteByte(byte);
}

void TVirtualZorvHardParameter::Deserialize(TSerializacjaDanych* in) {
    const int bitCount = ReadCount(in);
    const int byteCount = ReadCount(in);
    // Skipping both payloads leaves the stream at the next record, and the image and its flags
    // stay untouched.
    if (static_cast<size_t>(bitCount) != bits_.size() || static_cast<size_t>(byteCount) != bytes_.size()) {
        in->Skip(bitCount);
        in->Skip(byteCount);
        return;
    }
    // Read whole before taking it: a record cut short must not leave half an image behind.
    std::vector<unsigned char> bits(bits_.size());
    std::vector<unsigned char> bytes(bytes_.size());
    // Empty vectors skip the read entirely.
    if (!bits.empty()) in->ReadBuffer(bits.data(), bitCount);
    if (!bytes.empty()) in->ReadBuffer(bytes.data(), byteCount);
    // A bit's byte holds 0 or 1. Any other counts as 1, as the bit's packet sends it: kept
    // whole, 255 would read as 0 here while the controller is sent 1.
    for (unsigned char& bit : bits) bit = bit != 0 ? 1 : 0;
    bits_ = std::move(bits);
    bytes_ = std::move(bytes);
    // Only decoding is asked for; encodeNeeded_ is left as it was.
    ZadajDekodowanie();
}

// Reads a record's counts and passes over its payload without touching the image.
void TVirtualZorvHardParameter::SkipSerialized(TSerializacjaDanych* in) {
    const int bitCount = ReadCount(in);
    const int byteCount = ReadCount(in);
    in->Skip(bitCount);
    in->Skip(byteCount);
}
