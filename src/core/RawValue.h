#pragma once
// Conversions between values and raw controller numbers. A value can be anything a view
// typed or a division by a zero step produced, so every double-to-integer conversion here
// is defined for all doubles: out-of-range values saturate, a NaN gives the lowest integer
// (what the processor's own conversion yields), never undefined behaviour.

#include <cmath>
#include <cstdint>
#include <limits>

namespace rawvalue {

// Truncation toward zero.
inline int64_t Trunc(double x) {
    if (std::isnan(x)) return std::numeric_limits<int64_t>::min();
    if (x >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (x <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(x);
}

// floor(x + 0.5): halves go up.
inline int64_t RoundHalfUp(double x) { return Trunc(std::floor(x + 0.5)); }

// Nearest integer, halves to the even neighbour, whatever the floating-point rounding mode.
inline int64_t RoundHalfEven(double x) {
    const double below = std::floor(x);
    const double fraction = x - below;
    if (fraction < 0.5) return Trunc(below);
    if (fraction > 0.5) return Trunc(below + 1.0);
    return Trunc(std::fmod(below, 2.0) == 0.0 ? below : below + 1.0);
}

// The low 8 bits of a raw number, as the controller byte keeps it.
inline unsigned char LowByte(int64_t raw) { return static_cast<unsigned char>(static_cast<uint64_t>(raw) & 0xFF); }

}  // namespace rawvalue
