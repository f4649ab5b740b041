#include "core/FormatFloat.h"

#include <charconv>
#include <cmath>

std::string FormatFloat(double value, int decimals) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (decimals < 0) decimals = 0;

    // Shortest fixed form of the magnitude: at most 309 integer digits or 324 decimals.
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    const std::string shortest(buffer, written.ptr);
    const size_t point = shortest.find('.');
    const std::string whole = shortest.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : shortest.substr(point + 1);

    const size_t kept = static_cast<size_t>(decimals);
    const bool roundUp = fraction.size() > kept && fraction[kept] >= '5';
    if (fraction.size() > kept) fraction.resize(kept);

    std::string digits = whole + fraction;
    if (roundUp) {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    std::string result = digits.substr(0, digits.size() - fraction.size());
    fraction = digits.substr(digits.size() - fraction.size());
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) result += "." + fraction;

    // A negative number that rounds to zero shows as zero.
    if (value < 0 && result.find_first_not_of("0.") != std::string::npos) result.insert(result.begin(), '-');
    return result;
}
