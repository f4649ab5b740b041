#pragma once
// A text template with a placeholder. Every Replace starts again from the template, so
// replacements do not accumulate; to fill two placeholders, make the first result the new
// template (operator=) before the second Replace.

#include <string>

class TDynamicAnsiString {
public:
    TDynamicAnsiString() = default;
    explicit TDynamicAnsiString(const std::string& text) { Set(text); }

    void Set(const std::string& text) { template_ = current_ = text; }
    const std::string& operator=(const std::string& text) {
        Set(text);
        return current_;
    }

    std::string Get() const { return current_; }
    const char* c_str() const { return current_.c_str(); }

    // The template with the first occurrence of the tag replaced.
    const std::string& Replace(const std::string& tag, const std::string& text);
    const std::string& Replace(const std::string& tag, int value);
    const std::string& Replace(const std::string& tag, double value);  // no decimals

private:
    std::string template_;
    std::string current_;
};
