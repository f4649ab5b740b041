#pragma once
// Byte vectors written as the protocol tables write them: "F0 01 01 F2".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

using Bytes = std::vector<unsigned char>;

// Parses hex byte pairs separated by blanks; throws std::invalid_argument on anything else.
Bytes Hex(std::string_view text);
// The same notation back, upper case, one blank between bytes.
std::string ToHex(const Bytes& bytes);
std::string ToHex(const unsigned char* data, size_t size);

}  // namespace testsupport
