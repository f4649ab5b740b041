#pragma once
// Text files made on Windows (the language files) come in a single-byte Windows code page;
// inside the program every string is UTF-8. Conversion goes through iconv.

#include <string>
#include <string_view>

namespace platform {

// Whether text is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsValidUtf8(std::string_view text);

// Converts text of one character set (an iconv name such as "WINDOWS-1250") to UTF-8; made
// once and reused for the many lines of a file. Bytes the set leaves undefined become U+FFFD,
// so one stray byte never costs the rest of the text. An unknown set throws platform::Exception.
class Utf8Decoder {
public:
    explicit Utf8Decoder(const std::string& charset);
    ~Utf8Decoder();
    Utf8Decoder(const Utf8Decoder&) = delete;
    Utf8Decoder& operator=(const Utf8Decoder&) = delete;

    std::string Convert(std::string_view text);

private:
    void* cd_;
};

// One text at once, as Utf8Decoder does it.
std::string ToUtf8(std::string_view text, const std::string& charset);

}  // namespace platform
