/*
 * Checks the UTF-8 validator against well-formed text of one to four bytes per character and
 * against overlong forms, surrogates, values past U+10FFFF, truncated sequences and stray
 * continuation bytes. ToUtf8 is then checked on two single-byte code pages, on empty input, on a
 * byte its code page leaves undefined, and on an unknown character set name.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Exception.h"
#include "platform/TextCodec.h"

namespace {

struct Utf8Case {
    const char* name;
    std::string text;
    bool valid;
};

TEST(TextCodecTest, RecognisesWellFormedUtf8Only) {
    const Utf8Case cases[] = {
        {"empty", "", true},
        {"ascii", "845=Engine speed\r\n", true},
        {"polish", "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", true},
        {"euro sign", "\xE2\x82\xAC", true},
        {"four bytes", "\xF0\x9F\x98\x80", true},
        {"windows-1250 text", "Za\xBF\xF3\xB3\xE6", false},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"cut short at the end", "ab\xE2\x82", false},
        {"lone continuation byte", "a\x80", false},
    };
    // The case name goes into the failure message, so a failing row is named.
    for (const Utf8Case& c : cases) EXPECT_EQ(platform::IsValidUtf8(c.text), c.valid) << c.name;
}

TEST(TextCodecTest, ConvertsSingleByteCodePagesToUtf8) {
    EXPECT_EQ(platform::ToUtf8("Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1", "WINDOWS-1250"),
              "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85 ja\xC5\xBA\xC5\x84");
    EXPECT_EQ(platform::ToUtf8("\xCF\xF0\xE8", "WINDOWS-1251"), "\xD0\x9F\xD1\x80\xD0\xB8");
    // Empty input converts to empty output rather than throwing.
    EXPECT_EQ(platform::ToUtf8("", "WINDOWS-1250"), "");
}

TEST(TextCodecTest, UndefinedByteBecomesReplacementCharacterAndTheRestSurvives) {
    // 0x98 has no character in Windows-1250.
    EXPECT_EQ(platform::ToUtf8("a\x98\xB3z", "WINDOWS-1250"), "a\xEF\xBF\xBD\xC5\x82z");
}

TEST(TextCodecTest, UnknownCharacterSetThrows) {
    EXPECT_THROW(platform::ToUtf8("a", "NO-SUCH-CHARSET"), platform::Exception);
}

}  // namespace
