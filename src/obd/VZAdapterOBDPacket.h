#pragma once
// A request to the OBD adapter. The PC never reaches the adapter itself: the controller
// takes everything after the relay header (command 0x52) over its 1-Wire line to the
// adapter and returns the adapter's reply inside its own answer frame.
//
//   request: F0 52 L(low high) SubCommand HeaderFlag T(low high) channel Command payload… sum
//            L = bytes from SubCommand to the end of the payload, T = 4/5 of the answer
//            time-out (the adapter must give up before the PC does)
//   answer:  F0 length(high low) 52, an adapter byte, Command | 0x80, data…, sum
//
// An answer whose only data byte is 0x81 or 0x83 is the adapter's refusal: it passes the
// frame checks, so the success event fires, but WasSuccessful reports false. Users of
// adapter packets therefore judge the outcome by WasSuccessful, never by the event.

#include <memory>
#include <vector>

#include "link/VZTransmissionCombinedPacket_v2.h"

class TVZAdapterOBDPacket : public TVZTransmissionCombinedPacket_v2 {
public:
    // The controller command that passes a frame on to the adapter.
    static constexpr unsigned char kRelayCommand = 0x52;
    static constexpr int kHeaderBytes = 10;

    TVZAdapterOBDPacket(TVirtualZorvTransmissionQueue* queue, unsigned priority, bool confirmationRequired);
    // Without a queue: a template whose header other requests borrow.
    TVZAdapterOBDPacket();

    // The preceding packet is queued first, the following one last.
    void Send() override;
    bool WasSuccessful() override;
    int GetSize() override;
    // The header, then the payload elements.
    int BuildData(std::vector<unsigned char>& out) override;
    // The frame checks, and the command echoed with bit 7 set.
    bool CheckAnswer(std::vector<unsigned char> answer) override;
    // Counted in adapter data bytes: the adapter byte and the echoed command in front of them
    // are added here.
    void SetAnswerDataLength(int length) override;
    int GetAnswerDataLength() override;
    // The adapter's data: the answer without the frame header, the two adapter bytes and the
    // checksum; empty for an answer of 7 bytes or fewer.
    std::vector<unsigned char> GetAnswerData() override;

    // 1 opens the controller's 1-Wire channel; any other value leaves it.
    virtual void SetChannelFlag(unsigned char flag) { ChannelFlag = flag == 1; }
    virtual void SetPrecedingPacket(std::shared_ptr<TVZTransmissionCombinedPacket> packet);
    virtual void SetFollowingPacket(std::shared_ptr<TVZTransmissionCombinedPacket> packet);
    // Replaces the contents with the ten header bytes of the current settings.
    virtual void BuildHeader(std::vector<unsigned char>& header);

    // The request is rebuilt from these at every transmission, so a change made after
    // AddEndMarker still reaches the wire.
    unsigned char StartByte = 0xF0;
    bool ChannelFlag = false;
    unsigned char SubCommand = 0;
    unsigned char HeaderFlag = 1;
    unsigned char Command = 0;

private:
    void SetDefaults();

    std::shared_ptr<TVZTransmissionCombinedPacket> preceding_;
    std::shared_ptr<TVZTransmissionCombinedPacket> following_;
};
