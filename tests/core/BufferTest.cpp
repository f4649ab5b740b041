/*
 * Tests TBuffer, a byte buffer that is read and written through a caller-held position which each
 * call advances. Helpers fill a buffer from hex text, render it back as hex, and capture the
 * message of an EEndOfBuffer. Table-driven cases check typed reads and writes with an optional
 * byte swap, fixed-width and length-prefixed text, and block copies. They also check that every
 * overrun throws with the common message prefix, and where the position and contents are left
 * afterwards. Later tests cover appending, replacing content, the checksum, byteSwap and file
 * reading and writing.
 */
#include "core/Buffer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/Hex.h"
#include "support/TempDir.h"

using testsupport::Bytes;
using testsupport::Hex;
using testsupport::ToHex;

namespace {

// Replaces the buffer's content with the bytes parsed from the hex text.
void Fill(TBuffer& b, const std::string& hex) { b.fromVector(Hex(hex)); }

std::string HexOf(const TBuffer& b)
{
    Bytes v;
    b.toVector(v);
    return ToHex(v);
}

// The message of the end-of-buffer exception the action raises, or "no error".
std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const TBuffer::EEndOfBuffer& e) {
        return e.what();
    }
    return "no error";
}

// Every end-of-buffer message starts with this text, which joins the base class prefix and the
// end-of-buffer prefix, as checked at 723.
const std::string kEnd = "QO ZORV exception; End of buffer exception; ";

}  // namespace

namespace {
struct ReadCase {
    const char* name;
    std::string hex;
    unsigned long start;
    // Returns the read value widened to long long, so every type can share one expected column.
    std::function<long long(TBuffer&, unsigned long&)> read;
    long long expected;
    unsigned long position;
};
}  // namespace

// Without swap the bytes are taken little-endian, so "12 34" reads as 0x3412; with swap it reads
// as 0x1234. long consumes 4 bytes and leaves the fifth byte unread at position 4. The unsigned
// int 0xFFFFFFFF stays positive once widened.
TEST(Buffer, TypedReadsWithAndWithoutSwap)
{
    const std::vector<ReadCase> cases = {
        {"uchar", "12 34", 1, [](auto& b, auto& p) { unsigned char v; return (long long)b.fromBuffer(p, &v, false); },
         0x34, 2},
        {"ushort little-endian", "12 34", 0,
         [](auto& b, auto& p) { unsigned short v; return (long long)b.fromBuffer(p, &v, false); }, 0x3412, 2},
        {"ushort big-endian", "12 34", 0,
         [](auto& b, auto& p) { unsigned short v; return (long long)b.fromBuffer(p, &v, true); }, 0x1234, 2},
        {"int at 0 of 4 bytes", "01 00 00 00", 0,
         [](auto& b, auto& p) { int v; return (long long)b.fromBuffer(p, &v, false); }, 1, 4},
        {"int big-endian", "00 00 00 01", 0,
         [](auto& b, auto& p) { int v; return (long long)b.fromBuffer(p, &v, true); }, 1, 4},
        {"int negative", "FE FF FF FF", 0,
         [](auto& b, auto& p) { int v; return (long long)b.fromBuffer(p, &v, false); }, -2, 4},
        {"long takes 4 bytes", "FF FF FF FF 99", 0,
         [](auto& b, auto& p) { long v; return (long long)b.fromBuffer(p, &v, false); }, -1, 4},
        {"long big-endian", "00 01 02 03", 0,
         [](auto& b, auto& p) { long v; return (long long)b.fromBuffer(p, &v, true); }, 0x010203, 4},
        {"unsigned int", "FF FF FF FF", 0,
         [](auto& b, auto& p) { unsigned int v; return (long long)b.fromBuffer(p, &v, false); }, 0xFFFFFFFFLL, 4},
    };
    for (const auto& c : cases) {
        TBuffer b;
        Fill(b, c.hex);
        unsigned long pos = c.start;
        EXPECT_EQ(c.read(b, pos), c.expected) << c.name;
        EXPECT_EQ(pos, c.position) << c.name;
    }
}

namespace {
struct WriteCase {
    const char* name;
    unsigned long size;
    unsigned long start;
    std::function<void(TBuffer&, unsigned long&)> write;
    std::string hex;
    unsigned long position;
};
}  // namespace

// The length-prefixed write puts a 4-byte big-endian count of 3 before "abc", 7 bytes in all.
// Fixed-width text is cut or zero-padded to its width. uCharsToBuffer at position 1 writes 2
// bytes, ending at position 3.
TEST(Buffer, TypedWritesWithAndWithoutSwap)
{
    const std::vector<WriteCase> cases = {
        {"int little-endian", 4, 0, [](auto& b, auto& p) { b.toBuffer(p, 1, false); }, "01 00 00 00", 4},
        {"int big-endian", 4, 0, [](auto& b, auto& p) { b.toBuffer(p, 1, true); }, "00 00 00 01", 4},
        {"ushort", 3, 1, [](auto& b, auto& p) { b.toBuffer(p, (unsigned short)0x1234, false); }, "00 34 12", 3},
        {"ushort big-endian", 2, 0, [](auto& b, auto& p) { b.toBuffer(p, (unsigned short)0x1234, true); }, "12 34", 2},
        {"long takes 4 bytes", 4, 0, [](auto& b, auto& p) { b.toBuffer(p, -2L, false); }, "FE FF FF FF", 4},
        {"unsigned int big-endian", 4, 0, [](auto& b, auto& p) { b.toBuffer(p, 0xA1B2C3D4u, true); },
         "A1 B2 C3 D4", 4},
        {"uchar ignores swap", 1, 0, [](auto& b, auto& p) { b.toBuffer(p, (unsigned char)0x7F, true); }, "7F", 1},
        {"fixed text cut", 3, 0, [](auto& b, auto& p) { b.ansiStringToBuffer(p, "abcdef", 3); }, "61 62 63", 3},
        {"fixed text padded", 5, 0, [](auto& b, auto& p) { b.ansiStringToBuffer(p, "ab", 5); }, "61 62 00 00 00", 5},
        {"length-prefixed text", 7, 0, [](auto& b, auto& p) { b.ansiStringToBuffer(p, "abc"); },
         "00 00 00 03 61 62 63", 7},
        {"bytes", 4, 1, [](auto& b, auto& p) { const unsigned char s[] = {9, 8}; b.uCharsToBuffer(p, s, 2); },
         "00 09 08 00", 3},
    };
    for (const auto& c : cases) {
        TBuffer b(c.size);
        // Zeroing first makes the padding and any untouched bytes read as 00.
        std::fill_n(b.getBinaryData(), c.size, 0);
        unsigned long pos = c.start;
        c.write(b, pos);
        EXPECT_EQ(HexOf(b), c.hex) << c.name;
        EXPECT_EQ(pos, c.position) << c.name;
    }
}

namespace {
struct FailCase {
    const char* name;
    std::string hex;
    unsigned long start;
    std::function<void(TBuffer&, unsigned long&)> action;
    std::string text;
    unsigned long position;  // after the failure
    std::string after;       // the buffer after the failure
};
}  // namespace

// Typed reads and writes and block copies fail before touching anything, so the position stays
// put. Byte runs copy what fits first: the write leaves "00 00 01 02" at position 4, and the read
// stops at 3. A huge starting position does not wrap past the bounds check. A 3-byte buffer cannot
// hold the 4-byte length, so the position stays 0. A length of 0x7FFFFFFF consumes all 7 bytes
// before failing.
TEST(Buffer, OutOfBoundsRaisesEndOfBufferWithItsText)
{
    const std::vector<FailCase> cases = {
        {"int read at 1 of 4 bytes", "01 02 03 04", 1, [](auto& b, auto& p) { int v; b.fromBuffer(p, &v, false); },
         "Zbyt malo danych w buforze!", 1, "01 02 03 04"},
        {"read past a huge position", "01 02", ~0UL - 1,
         [](auto& b, auto& p) { unsigned short v; b.fromBuffer(p, &v, false); }, "Zbyt malo danych w buforze!",
         ~0UL - 1, "01 02"},
        {"int write at 1 of 4 bytes", "00 00 00 00", 1, [](auto& b, auto& p) { b.toBuffer(p, -1, false); },
         "Zbyt maly bufor!", 1, "00 00 00 00"},
        {"bytes write runs past the end", "00 00 00 00", 2,
         [](auto& b, auto& p) { const unsigned char s[] = {1, 2, 3, 4, 5}; b.uCharsToBuffer(p, s, 5); },
         "Zbyt maly bufor!", 4, "00 00 01 02"},
        {"bytes read runs past the end", "0A 0B 0C", 1,
         [](auto& b, auto& p) { unsigned char d[4]; b.uCharsFromBuffer(p, d, 4); }, "Zbyt malo danych w buforze!", 3,
         "0A 0B 0C"},
        {"block from a short buffer", "01 02 03", 1, [](auto& b, auto& p) { TBuffer d(3); b.bufferFromBuffer(p, &d); },
         "Zbyt malo danych w buforze zrodlowym!", 1, "01 02 03"},
        {"block into a short buffer", "00 00 00", 1,
         [](auto& b, auto& p) { TBuffer s; s.fromVector(Hex("07 07 07")); b.bufferToBuffer(p, &s); },
         "Zbyt maly bufor docelowy!", 1, "00 00 00"},
        {"fixed text longer than the data", "61 62", 0,
         [](auto& b, auto& p) { std::string s = "kept"; b.ansiStringFromBuffer(p, s, 5); }, "Zbyt malo danych w buforze!",
         2, "61 62"},
        {"text length far beyond the data", "7F FF FF FF 61 62 63", 0,
         [](auto& b, auto& p) { std::string s; b.ansiStringFromBuffer(p, s); }, "Zbyt malo danych w buforze!", 7,
         "7F FF FF FF 61 62 63"},
        {"text length with no text", "00 00 00", 0, [](auto& b, auto& p) { std::string s; b.ansiStringFromBuffer(p, s); },
         "Zbyt malo danych w buforze!", 0, "00 00 00"},
        {"read from an empty buffer", "", 0, [](auto& b, auto& p) { unsigned char v; b.fromBuffer(p, &v, true); },
         "Zbyt malo danych w buforze!", 0, ""},
    };
    for (const auto& c : cases) {
        TBuffer b;
        Fill(b, c.hex);
        unsigned long pos = c.start;
        // The whole message is compared, prefix included, so a change to either prefix breaks
        // every case.
        EXPECT_EQ(ErrorOf([&] { c.action(b, pos); }), kEnd + c.text) << c.name;
        EXPECT_EQ(pos, c.position) << c.name;
        EXPECT_EQ(HexOf(b), c.after) << c.name;
    }
}

// EZorv adds its prefix to the given text, and EEndOfBuffer adds a second prefix after it. The
// chain EEndOfBuffer → EZorv → platform::Exception lets one catch cover the family.
TEST(Buffer, ExceptionClassesAndTexts)
{
    const TBuffer::EZorv zorv("x");
    EXPECT_STREQ(zorv.what(), "QO ZORV exception; x");
    const TBuffer::EEndOfBuffer end("y");
    EXPECT_EQ(end.Message(), "QO ZORV exception; End of buffer exception; y");
    // One catch for the whole family, and the platform's general class above it.
    EXPECT_THROW(throw TBuffer::EEndOfBuffer("z"), TBuffer::EZorv);
    EXPECT_THROW(throw TBuffer::EZorv("z"), platform::Exception);
}

// A fixed-width field stops the text at the first zero byte but still consumes the full width, for
// example 8 bytes for "ab". Width 0 consumes nothing. A length prefix is 4 bytes big-endian; a
// zero or negative count yields empty text and consumes only those 4 bytes. The out parameter
// always ends equal to the returned text.
TEST(Buffer, TextFields)
{
    struct Row {
        const char* name;
        std::string hex;
        int len;  // below 0: length-prefixed
        std::string text;
        unsigned long position;
    };
    const std::vector<Row> rows = {
        {"zero ends the text, the field is consumed", "61 62 00 63 64 00 00 00 EE", 8, "ab", 8},
        {"field filled to its end", "61 62 63", 3, "abc", 3},
        {"width below 1 is empty and consumes nothing", "61 62", 0, "", 0},
        {"length-prefixed", "00 00 00 03 61 62 63 EE", -1, "abc", 7},
        {"length-prefixed zero", "00 00 00 00 61", -1, "", 4},
        {"length-prefixed negative", "FF FF FF FE 61", -1, "", 4},
    };
    for (const auto& r : rows) {
        TBuffer b;
        Fill(b, r.hex);
        unsigned long pos = 0;
        std::string out = "old";
        const std::string got = r.len < 0 ? b.ansiStringFromBuffer(pos, out) : b.ansiStringFromBuffer(pos, out, r.len);
        EXPECT_EQ(got, r.text) << r.name;
        EXPECT_EQ(out, r.text) << r.name;
        EXPECT_EQ(pos, r.position) << r.name;
    }
}

// bufferFromBuffer fills the 2-byte destination from position 1 and moves to 3. bufferToBuffer
// then writes it over 04 05. The checksum sums the bytes from its offset, so 0xFF + 0xFF = 510 and
// offset 1 gives 255. An offset at or past the end gives 0. A negative size empties the buffer and
// leaves a null data pointer.
TEST(Buffer, BlocksVectorsAndChecksum)
{
    TBuffer b;
    Fill(b, "01 02 03 04 05");
    TBuffer part(2);
    unsigned long pos = 1;
    b.bufferFromBuffer(pos, &part);
    EXPECT_EQ(HexOf(part), "02 03");
    EXPECT_EQ(pos, 3u);
    b.bufferToBuffer(pos, &part);
    EXPECT_EQ(HexOf(b), "01 02 03 02 03");
    EXPECT_EQ(pos, 5u);

    TBuffer tail;
    Fill(tail, "AA");
    b += tail;
    b += b;  // itself: both halves survive
    EXPECT_EQ(HexOf(b), "01 02 03 02 03 AA 01 02 03 02 03 AA");

    const unsigned char raw[] = {0xFF, 0xFF};
    b.setContent(raw, 2);
    EXPECT_EQ(b.getBinaryDataSize(), 2u);
    EXPECT_EQ(b.calcChecksum(), 510);
    EXPECT_EQ(b.calcChecksum(1), 255);
    EXPECT_EQ(b.calcChecksum(2), 0);
    EXPECT_EQ(b.calcChecksum(99), 0);
    b.setContent(raw, -1);
    EXPECT_EQ(b.getBinaryDataSize(), 0u);
    EXPECT_EQ(b.getBinaryData(), nullptr);

    unsigned int v = 0x11223344;
    // byteSwap reverses the bytes in place and returns the same pointer; a single byte comes back
    // unchanged.
    EXPECT_EQ(*TBuffer::byteSwap(&v), 0x44332211u);
    unsigned char one = 0x5A;
    EXPECT_EQ(*TBuffer::byteSwap(&one), 0x5A);
}

// A size of 0 reads the whole file. A larger size is limited to the 10 bytes the file holds, and a
// smaller one reads only the first bytes. A missing file or a directory leaves the earlier content
// untouched. toFile reports false when the target folder does not exist.
TEST(Buffer, FilesReadOnlyWhatIsThereAndWriteAtOnce)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("ten.bin");
    testsupport::WriteFileBytes(path, Hex("00 01 02 03 04 05 06 07 08 09"));

    struct Row {
        const char* name;
        int size;
        std::string hex;
    };
    for (const Row& r : {Row{"whole file", 0, "00 01 02 03 04 05 06 07 08 09"}, Row{"first bytes", 3, "00 01 02"},
                         Row{"more than the file holds", 100, "00 01 02 03 04 05 06 07 08 09"}}) {
        TBuffer b;
        b.fromFile(path, r.size);
        EXPECT_EQ(HexOf(b), r.hex) << r.name;
        EXPECT_EQ(b.getBinaryDataSize(), Hex(r.hex).size()) << r.name;
    }

    TBuffer b;
    Fill(b, "CA FE");
    b.fromFile(dir.File("missing.bin"), 0);
    b.fromFile(dir.Path(), 0);
    EXPECT_EQ(HexOf(b), "CA FE");

    const std::string out = dir.File("out.bin");
    EXPECT_TRUE(b.toFile(out));
    EXPECT_EQ(ToHex(testsupport::ReadFileBytes(out)), "CA FE");
    EXPECT_TRUE(TBuffer::isFileReadable(out));
    EXPECT_FALSE(TBuffer::isFileReadable(dir.File("missing.bin")));
    EXPECT_FALSE(b.toFile(dir.File("no/folder/out.bin")));
    // Only the two files: no temporary left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
}
