/*
 * Fills text into current_ at the first occurrence of the tag, always starting from the template;
 * the number forms format their value first and then take the same path.
 */
#include "core/DynamicAnsiString.h"

#include "core/FormatFloat.h"

const std::string& TDynamicAnsiString::Replace(const std::string& tag, const std::string& text) {
    current_ = template_;
    // An empty tag leaves the template unchanged.
    const size_t at = tag.empty() ? std::string::npos : current_.find(tag);
    if (at != std::string::npos) current_.replace(at, tag.size(), text);
    return current_;
}

const std::string& TDynamicAnsiString::Replace(const std::string& tag, int value) {
    return Replace(tag, std::to_string(value));
}

const std::string& TDynamicAnsiString::Replace(const std::string& tag, double value) {
    return Replace(tag, FormatFloat(value, 0));
}
