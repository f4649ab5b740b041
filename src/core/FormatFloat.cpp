/*
 * Turns doubles into text with one process-wide decimal separator. FormatFloat gives a fixed
 * number of decimals, FormatFloatPattern follows format patterns of up to three sections
 * (positive, negative, zero), and FormatFloatGeneral gives significant digits, with an exponent
 * for very large or small values. Rounding works on the shortest decimal digits std::to_chars
 * writes, half-way away from zero, so 2.675 to two decimals becomes 2.68. Patterns are split by
 * Sections, taken apart by Parse and filled by Apply from a Rounded value. NaN and infinities come
 * out as NAN, INF and -INF.
 */
#include "core/FormatFloat.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Chosen once at start, read from any thread.
std::atomic<char> separator_{'.'};

// |value| rounded to `decimals` decimals, half-way away from zero as it reads in its shortest
// decimal form: the whole digits (at least "0") and exactly `decimals` fraction digits.
struct Rounded {
    std::string whole;
    std::string fraction;
};

Rounded RoundAsWritten(double value, int decimals) {
    // Shortest fixed form of the magnitude: at most 309 integer digits or 324 decimals.
    char buffer[400];
    // The fixed form without a precision gives the shortest digits that read back as the same
    // value.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    const std::string shortest(buffer, written.ptr);
    const size_t point = shortest.find('.');
    const std::string whole = shortest.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : shortest.substr(point + 1);

    const size_t kept = static_cast<size_t>(decimals);
    // Only the first dropped digit decides: 2.6749 to two decimals drops 4 and stays 2.67.
    const bool roundUp = fraction.size() > kept && fraction[kept] >= '5';
    fraction.resize(kept, '0');

    std::string digits = whole + fraction;
    // Carry example: 9.995 to two decimals turns digits 999 into 000, then a leading 1 gives whole
    // 10 and fraction 00.
    if (roundUp) {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    // With decimals 0 the fraction is empty.
    return {digits.substr(0, digits.size() - kept), digits.substr(digits.size() - kept)};
}

bool AllZero(const Rounded& r) {
    // Empty digit strings also count as zero.
    return r.whole.find_first_not_of('0') == std::string::npos && r.fraction.find_first_not_of('0') == std::string::npos;
}

// One section of a pattern taken apart.
struct Section {
    std::string prefix, suffix;
    int wholeZeros = 0;    // '0' before the point: digits always shown
    int fractionZeros = 0; // '0' after the point
    int fractionAll = 0;   // '0' and '#' after the point
};

Section Parse(const std::string& text) {
    Section s;
    bool inNumber = false, afterNumber = false, afterPoint = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string literal;
        if (c == '"' || c == '\'') {
            const size_t end = text.find(c, i + 1);
            // An unclosed quote runs to the end of the section; the quote marks themselves are not
            // shown.
            literal = text.substr(i + 1, (end == std::string::npos ? text.size() : end) - i - 1);
            i = end == std::string::npos ? text.size() : end;
        } else if (c == '0' || c == '#' || c == '.') {
            inNumber = true;  // a literal between digits joins the suffix
            if (c == '.') {
                afterPoint = true;
            } else if (afterPoint) {
                ++s.fractionAll;
                // fractionZeros holds the place of the last '0', so "0.#0" keeps both fraction
                // places.
                if (c == '0') s.fractionZeros = s.fractionAll;
            } else if (c == '0') {
                ++s.wholeZeros;
            }
            continue;
        } else {
            literal = std::string(1, c);
        }
        // Once a digit place has been seen, every later literal goes to the suffix: "0 kg" has
        // suffix " kg", "EUR 0" has prefix "EUR ".
        if (inNumber) afterNumber = true;
        (afterNumber ? s.suffix : s.prefix) += literal;
    }
    return s;
}

std::string Apply(const Section& s, const Rounded& r) {
    std::string whole = r.whole;
    while (whole.size() > 1 && whole.front() == '0') whole.erase(whole.begin());
    // Without a '0' before the point a zero whole part is left out: "#.##" shows 0.5 as ".5".
    if (whole == "0" && s.wholeZeros == 0) whole.clear();
    while (static_cast<int>(whole.size()) < s.wholeZeros) whole.insert(whole.begin(), '0');
    std::string fraction = r.fraction;
    while (static_cast<int>(fraction.size()) > s.fractionZeros && fraction.back() == '0') fraction.pop_back();
    return s.prefix + whole + (fraction.empty() ? "" : DecimalSeparator() + fraction) + s.suffix;
}

std::vector<std::string> Sections(const std::string& pattern) {
    std::vector<std::string> out(1);
    char quote = 0;
    for (char c : pattern) {
        if (quote) {
            // A ';' inside quotes stays literal; quote marks are kept in the section text for
            // Parse.
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            // A third ';' ends the pattern and drops the rest.
            if (out.size() == 3) break;
            out.emplace_back();
            continue;
        }
        out.back() += c;
    }
    return out;
}

}  // namespace

char DecimalSeparator() { return separator_.load(std::memory_order_relaxed); }

void SetDecimalSeparator(char separator) { separator_.store(separator, std::memory_order_relaxed); }

std::string WithDecimalSeparator(std::string text) {
    std::replace(text.begin(), text.end(), '.', DecimalSeparator());
    return text;
}

std::string FormatFloat(double value, int decimals) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // Negative decimals count as 0.
    if (decimals < 0) decimals = 0;

    const Rounded r = RoundAsWritten(value, decimals);
    std::string result = r.whole;
    std::string fraction = r.fraction;
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) result += DecimalSeparator() + fraction;

    // A negative number that rounds to zero shows as zero.
    if (value < 0 && !AllZero(r)) result.insert(result.begin(), '-');
    return result;
}

std::string FormatFloatPattern(double value, const std::string& pattern) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";

    const std::vector<std::string> texts = Sections(pattern);
    const Section positive = Parse(texts[0]);
    // An empty negative section, as in "0.0;;0", falls back to the positive one with a minus
    // added.
    const bool ownNegative = texts.size() > 1 && !texts[1].empty();
    const Section section = value < 0 && ownNegative ? Parse(texts[1]) : positive;

    // Rounded to the chosen section's places, so the zero test matches what would show: -0.004
    // with "0.00" rounds to zero and takes the zero section.
    const Rounded r = RoundAsWritten(value, section.fractionAll);
    if (AllZero(r)) {
        const bool ownZero = texts.size() > 2 && !texts[2].empty();
        const Section zero = ownZero ? Parse(texts[2]) : positive;
        // Formatted from 0.0, so a zero never carries a minus.
        return Apply(zero, RoundAsWritten(0.0, zero.fractionAll));
    }
    const std::string text = Apply(section, r);
    // An own negative section shows the sign only through its own text.
    return value < 0 && !ownNegative ? "-" + text : text;
}

std::string FormatFloatGeneral(double value, int precision, int exponentDigits) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (precision < 1) precision = 1;
    if (value == 0.0) return "0";

    // The shortest digits that read back as the value, rounded half-way away from zero.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string text(buffer, written.ptr);
    const size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;
    // value = 0.d1d2d3... x 10^exponent
    int exponent = std::atoi(text.c_str() + e + 1) + 1;
    const size_t kept = static_cast<size_t>(precision);
    // At precision 4 the dropped 5 rounds 1234 up to 1235, shown below as 123.5.
    if (digits.size() > kept) {
        const bool roundUp = digits[kept] >= '5';
        digits.resize(kept);
        if (roundUp) {
            size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
            // Carry example: 9.99 at precision 2 gives digits 10 and exponent 2, shown as "10".
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                digits.pop_back();
                ++exponent;
            } else {
                ++digits[i - 1];
            }
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out;
    // Example: 123456 at precision 3 has exponent 6, above 3, so with exponentDigits 2 it shows
    // 1.23E05; 0.00001 has exponent -4 and shows 1E-05.
    if (exponent > precision || exponent < -3) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += DecimalSeparator() + digits.substr(1);
        const int shown = exponent - 1;
        std::string power = std::to_string(std::abs(shown));
        while (static_cast<int>(power.size()) < exponentDigits) power.insert(power.begin(), '0');
        out += std::string("E") + (shown < 0 ? "-" : "") + power;
    } else if (exponent <= 0) {
        // Example: 0.001234 has exponent -2 and shows as 0.001234.
        out = std::string("0") + DecimalSeparator() + std::string(static_cast<size_t>(-exponent), '0') + digits;
    } else {
        const size_t whole = static_cast<size_t>(exponent);
        // Digits shorter than the whole part are padded with zeros: 1200 at precision 4 keeps
        // digits 12 and shows 1200.
        if (digits.size() <= whole)
            out = digits + std::string(whole - digits.size(), '0');
        else
            out = digits.substr(0, whole) + DecimalSeparator() + digits.substr(whole);
    }
    return value < 0 ? "-" + out : out;
}
