/*
 * Converts between byte vectors and blank-separated two-digit hex text: "f0 0a" parses to 0xF0
 * 0x0A and prints back as "F0 0A".
 */
#include "support/Hex.h"

#include <cctype>
#include <stdexcept>

namespace testsupport {
namespace {
int Nibble(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Bytes Hex(std::string_view text) {
    Bytes out;
    size_t i = 0;
    while (i < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        // Blanks may only fall between pairs: an odd digit count or a split pair such as "F 0"
        // throws. Empty or all-blank text gives no bytes.
        if (i + 1 >= text.size() || Nibble(text[i]) < 0 || Nibble(text[i + 1]) < 0)
            throw std::invalid_argument("bad hex byte in \"" + std::string(text) + "\"");
        out.push_back(static_cast<unsigned char>(Nibble(text[i]) * 16 + Nibble(text[i + 1])));
        i += 2;
    }
    return out;
}

std::string ToHex(const unsigned char* data, size_t size) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        if (i) out += ' ';
        // High nibble first, from the upper-case table.
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

std::string ToHex(const Bytes& bytes) { return ToHex(bytes.data(), bytes.size()); }

}  // namespace testsupport
