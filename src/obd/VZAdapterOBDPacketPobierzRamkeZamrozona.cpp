/*
 * Adds the PID and the frame index after the adapter header and splits the answer into the frame
 * number and the PID's bytes.
 */
#include "obd/VZAdapterOBDPacketPobierzRamkeZamrozona.h"

namespace {

// The adapter has no freeze frame to give.
constexpr unsigned char kNoFrame = 0x82;

}  // namespace

// The two trailing bytes that BuildData appends.
int TVZAdapterOBDPacketPobierzRamkeZamrozona::GetSize() { return TVZAdapterOBDPacket::GetSize() + 2; }

int TVZAdapterOBDPacketPobierzRamkeZamrozona::BuildData(std::vector<unsigned char>& out) {
    const int elements = TVZAdapterOBDPacket::BuildData(out);
    out.push_back(static_cast<unsigned char>(PID & 0xFF));
    out.push_back(static_cast<unsigned char>(IndeksRamki & 0xFF));
    return elements;
}

int TVZAdapterOBDPacketPobierzRamkeZamrozona::PobierzNumerRamki() {
    const std::vector<unsigned char> data = GetAnswerData();
    // A lone 0x82 is the adapter's "no frame", not a frame number.
    if (data.empty() || (data.size() == 1 && data[0] == kNoFrame)) return 0;
    return data[0];
}

std::vector<unsigned char> TVZAdapterOBDPacketPobierzRamkeZamrozona::PobierzDanePID() {
    const std::vector<unsigned char> data = GetAnswerData();
    // A lone 0x82 yields an empty vector here, since nothing follows the first byte.
    if (data.empty()) return {};
    return std::vector<unsigned char>(data.begin() + 1, data.end());
}
