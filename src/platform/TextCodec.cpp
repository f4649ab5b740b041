/*
 * Checks and converts text to UTF-8. IsValidUtf8 walks the bytes itself, decoding each multi-byte
 * sequence and checking its value. Utf8Decoder holds one iconv descriptor from the given set to
 * UTF-8 for its lifetime; Convert runs the text through it, putting the replacement character in
 * place of each byte it cannot convert and resetting the descriptor before going on.
 */
#include "platform/TextCodec.h"

#include <cerrno>
#include <iconv.h>

#include "platform/Exception.h"

namespace platform {

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        unsigned code = 0;
        unsigned lowest = 0;
        // The lead byte sets the sequence length, its value bits and the smallest value that
        // length may carry. Any other lead byte, including 0x80 to 0xBF and 0xF8 and up, is
        // rejected.
        if ((c & 0xE0) == 0xC0) {
            length = 2, code = c & 0x1F, lowest = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, code = c & 0x0F, lowest = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, code = c & 0x07, lowest = 0x10000;
        } else {
            return false;
        }
        if (n - i < length) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto follow = static_cast<unsigned char>(text[i + k]);
            if ((follow & 0xC0) != 0x80) return false;
            code = (code << 6) | (follow & 0x3F);
        }
        // Example: C0 80 decodes to 0, below 0x80, so it is overlong; ED A0 80 gives 0xD800, a
        // surrogate; F4 90 80 80 gives 0x110000, past the limit.
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

Utf8Decoder::Utf8Decoder(const std::string& charset) : cd_(iconv_open("UTF-8", charset.c_str())) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw Exception("Unknown character set: " + charset);
}

Utf8Decoder::~Utf8Decoder() { iconv_close(static_cast<iconv_t>(cd_)); }

std::string Utf8Decoder::Convert(std::string_view text) {
    const auto cd = static_cast<iconv_t>(cd_);
    std::string out;
    // A single-byte character never takes more than three UTF-8 bytes.
    std::string chunk(text.size() * 3 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    while (inLeft > 0) {
        char* to = chunk.data();
        size_t toLeft = chunk.size();
        const size_t done = iconv(cd, &in, &inLeft, &to, &toLeft);
        out.append(chunk.data(), chunk.size() - toLeft);
        // Success ends the loop; E2BIG means the chunk filled, and the output so far is already
        // kept, so the loop goes round again.
        if (done != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL: a byte the set does not define.
        out += "\xEF\xBF\xBD";
        // An incomplete sequence at the end also lands here; one byte is skipped and the
        // descriptor reset, so conversion goes on from the next byte.
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

std::string ToUtf8(std::string_view text, const std::string& charset) { return Utf8Decoder(charset).Convert(text); }

}  // namespace platform
