/*
 * Gives the build's version and description from macros that default to empty texts, and reads the
 * major and minor numbers out of a version text.
 */
#include "platform/ProgramVersion.h"

#include <cctype>
#include <charconv>
#include <optional>

#ifndef ZORV_FILE_VERSION
#define ZORV_FILE_VERSION ""
#endif
#ifndef ZORV_FILE_DESCRIPTION
#define ZORV_FILE_DESCRIPTION ""
#endif

namespace platform {

namespace {

std::optional<int> Integer(const std::string& text) {
    int value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // A leading '+' is accepted, which from_chars alone would reject. A bare "+" or any trailing
    // character gives no value.
    if (begin != end && *begin == '+') ++begin;
    const auto [at, error] = std::from_chars(begin, end, value);
    if (begin == end || error != std::errc() || at != end) return std::nullopt;
    return value;
}

}  // namespace

std::string GetFileVersion() { return ZORV_FILE_VERSION; }

std::string GetFileDescription() { return ZORV_FILE_DESCRIPTION; }

void GetNumerWersji(const std::string& fileVersion, int fallbackMajor, int& major, int& minor) {
    major = fallbackMajor;
    minor = 0;
    const size_t first = fileVersion.find('.');
    if (first == std::string::npos) return;
    const size_t second = fileVersion.find('.', first + 1);
    if (second == std::string::npos) return;
    const std::optional<int> a = Integer(fileVersion.substr(0, first));
    const std::optional<int> b = Integer(fileVersion.substr(first + 1, second - first - 1));
    // Both numbers must read, or neither is taken: "1.x.0" keeps the fallback.
    if (!a || !b) return;
    major = *a;
    minor = *b;
}

std::string NazwaPlikuUstawien(const std::string& fileVersion) { return "Settings " + fileVersion + ".ini"; }

}  // namespace platform
