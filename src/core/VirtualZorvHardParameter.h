#pragma once
// A piece of controller memory as the packets carry it: raw bytes and raw bits (one element
// per bit, 0 or 1). A local change is an edit: the image is backed up and, unless told
// otherwise, locked against incoming controller data until the packet that writes it ends;
// its failure restores the backup, its success keeps the change.
//
// Indexes are checked: one outside the image throws std::out_of_range.

#include <vector>

#include "core/VirtualZorvInternalParam.h"

class TAVirtualZorvTransmissionPacket;

class TVirtualZorvHardParameter : public TVirtualZorvInternalParam {
public:
    explicit TVirtualZorvHardParameter(TAVirtualZorvTransmissionPacket* packet);

    void BeginCycle() override {}
    // Marks the image for decoding and encoding, so the new owner sees the values published
    // and the next transmission rebuilds the image.
    void SetOwner(TAVirtualZorv* owner) override;
    void Serialize(TSerializacjaDanych* out) override;
    // Takes the record only when its counts match the image; otherwise skips its payload.
    void Deserialize(TSerializacjaDanych* in) override;

    // Moves the edit handlers from the previous packet's events to the new packet's.
    virtual void SetPacket(TAVirtualZorvTransmissionPacket* packet);
    virtual TAVirtualZorvTransmissionPacket* GetPacket() { return packet_; }
    // Queues the packet (or, without one, ends the edit at once) and has the values decoded
    // again from the image being written.
    virtual void Send();
    virtual bool IsSendPending() { return sendPending_; }
    virtual void SetLockOnEdit(bool lock) { lockOnEdit_ = lock; }
    // Lets controller data in again; the backup and the pending send stay until the packet ends.
    virtual void ClearEditLock() { editLocked_ = false; }
    virtual void SkipSerialized(TSerializacjaDanych* in);

    // Controller data into the image: dropped while the edit lock holds.
    virtual void SetByte(int index, unsigned char value);
    virtual void SetBitFromFlags(int index, unsigned char flags, unsigned char mask);
    virtual void SetBit(int index, unsigned char value);
    virtual unsigned char GetByte(int index);
    virtual unsigned char GetBit(int index);
    // Copies the bit into the mask bit of *flags, leaving its other bits alone.
    virtual void GetBitIntoFlags(int index, unsigned char* flags, unsigned char mask);
    virtual int GetByteCount() { return static_cast<int>(bytes_.size()); }
    virtual int GetBitCount() { return static_cast<int>(bits_.size()); }
    virtual unsigned char GetFirstByte() { return bytes_.at(0); }

    // Called by every value setter before it changes the image; a second call before the
    // edit ends keeps the first backup.
    void BeginEdit();
    // The packet failed: the image as it was before the edit.
    void CancelEdit();
    // The packet succeeded: the changed image stays.
    void EndEdit();

    // 1 when flags has the bit of a single-bit mask set; 0 otherwise, also for any mask that
    // is not exactly one bit.
    static unsigned char BitOfFlags(unsigned char flags, unsigned char mask);

    bool IsDecodeNeeded() const { return decodeNeeded_; }
    bool IsEncodeNeeded() const { return encodeNeeded_; }
    bool IsEditLocked() const { return editLocked_; }
    bool IsBackupHeld() const { return backupHeld_; }
    TAVirtualZorv* GetOwner() const { return owner_; }

protected:
    // For Decode and Encode of the subclasses: whether there is work, clearing the flag.
    bool TakeDecodeNeeded();
    bool TakeEncodeNeeded();
    // The next Decode has work: the one way to set the flag, so that the registry visits.
    void ZadajDekodowanie() {
        decodeNeeded_ = true;
        Obudz();
    }

    std::vector<unsigned char> bytes_;
    std::vector<unsigned char> bits_;
    std::vector<unsigned char> backupBytes_;
    std::vector<unsigned char> backupBits_;
    bool backupHeld_ = false;
    bool lockOnEdit_ = true;
    bool editLocked_ = false;
    bool sendPending_ = false;
    bool encodeNeeded_ = true;
    TAVirtualZorv* owner_ = nullptr;
    TAVirtualZorvTransmissionPacket* packet_ = nullptr;

private:
    bool decodeNeeded_ = true;
};
