#pragma once
// Adapter answers as the controller relays them, for the packet and runner tests.

#include <numeric>
#include <string>

#include "support/Hex.h"

namespace obdtest {

using testsupport::Bytes;
using testsupport::Hex;
using testsupport::ToHex;

// The controller's frame around an adapter reply: F0, total length high and low, 52, the
// adapter byte, the command with bit 7 set, the data, the sum of everything before it.
inline std::string AdapterAnswer(unsigned char command, const std::string& data, unsigned char adapterByte = 0x00) {
    const Bytes d = Hex(data);
    const size_t total = d.size() + 7;
    Bytes frame = {0xF0, static_cast<unsigned char>(total >> 8), static_cast<unsigned char>(total & 0xFF), 0x52,
                   adapterByte, static_cast<unsigned char>(command | 0x80)};
    frame.insert(frame.end(), d.begin(), d.end());
    frame.push_back(static_cast<unsigned char>(std::accumulate(frame.begin(), frame.end(), 0u)));
    return ToHex(frame);
}

}  // namespace obdtest
