#pragma once
// An adapter request for one value of a stored freeze frame: the PID and the frame index
// follow the header. The answer is the frame number, then the PID's data bytes.

#include <vector>

#include "obd/VZAdapterOBDPacket.h"

class TVZAdapterOBDPacketPobierzRamkeZamrozona : public TVZAdapterOBDPacket {
public:
    using TVZAdapterOBDPacket::TVZAdapterOBDPacket;

    int GetSize() override;
    // The adapter request, then the PID and the frame index (their low bytes).
    int BuildData(std::vector<unsigned char>& out) override;

    // The frame number of the answer; 0 when there is none (no data, or the adapter's 0x82:
    // no frame stored).
    virtual int PobierzNumerRamki();
    // The PID's data bytes: the answer data after the frame number.
    virtual std::vector<unsigned char> PobierzDanePID();

    int PID = 0;
    int IndeksRamki = 0;
};
