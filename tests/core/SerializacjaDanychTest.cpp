/*
 * Tests TSerializacjaDanych, a growable in-memory byte stream with a single read/write position,
 * and TSerializacjaDanychNaPliku, which reads a disk file in place through the same calls. Items
 * are little-endian: an int takes 4 bytes, a double 8 IEEE bytes, and a string is an int length
 * followed by its bytes. A short string is a length byte followed by its bytes padded to a width,
 * and a fixed string is cut or zero-padded to its width. Short or damaged data raise
 * platform::EStreamError, whose message the tests compare exactly. Fill and Contents load and dump
 * raw bytes, and Hex parses spaced hex text.
 */
#include "core/SerializacjaDanych.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "StreamBytes.h"
#include "support/Hex.h"
#include "support/TempDir.h"

using testsupport::Bytes;
using testsupport::Hex;
using testsupport::ToHex;
using streamtest::Contents;
using streamtest::Fill;

namespace {

std::string Zeros(size_t n) { return std::string(n, '\0'); }

// Returns the message of an EStreamError, or "no error" when the action returns normally; any
// other exception propagates out to the test.
std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const platform::EStreamError& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

// --- byte layout of every item --------------------------------------------------------------

namespace {
// Each case writes into a fresh stream; the bytes must match hex exactly and the position must end
// at the size.
struct WriteCase {
    const char* name;
    std::function<void(TSerializacjaDanych&)> write;
    std::string hex;
};
}  // namespace

// For a short string the width counts the bytes after the length byte, so "abc" at width 10 takes
// 1 + 3 + 7 zero bytes = 11. A longer text is written whole with its real length, and width 0
// writes just the length and the text. A fixed string has no length byte.
TEST(SerializacjaDanych, WritesEachItemInItsLayout)
{
    const std::vector<WriteCase> cases = {
        {"byte", [](auto& s) { s.WriteByte(0xAB); }, "AB"},
        {"char", [](auto& s) { s.WriteChar('a'); }, "61"},
        {"int one", [](auto& s) { s.WriteInt(1); }, "01 00 00 00"},
        {"int little-endian", [](auto& s) { s.WriteInt(0x12345678); }, "78 56 34 12"},
        {"int negative", [](auto& s) { s.WriteInt(-2); }, "FE FF FF FF"},
        {"double one", [](auto& s) { s.WriteDouble(1.0); }, "00 00 00 00 00 00 F0 3F"},
        {"double negative", [](auto& s) { s.WriteDouble(-2.5); }, "00 00 00 00 00 00 04 C0"},
        {"string", [](auto& s) { s.WriteString("abc"); }, "03 00 00 00 61 62 63"},
        {"empty string", [](auto& s) { s.WriteString(""); }, "00 00 00 00"},
        {"short string padded", [](auto& s) { s.WriteShortString("abc", 10); },
         "03 61 62 63 00 00 00 00 00 00 00"},
        {"short string exactly the width", [](auto& s) { s.WriteShortString("abcde", 5); }, "05 61 62 63 64 65"},
        {"short string longer than the width", [](auto& s) { s.WriteShortString("abcdefgh", 3); },
         "08 61 62 63 64 65 66 67 68"},
        {"short string width 0", [](auto& s) { s.WriteShortString("ab", 0); }, "02 61 62"},
        {"fixed string padded", [](auto& s) { s.WriteFixedString("abc", 5); }, "61 62 63 00 00"},
        {"fixed string cut", [](auto& s) { s.WriteFixedString("abcdef", 3); }, "61 62 63"},
        {"fixed string width 0", [](auto& s) { s.WriteFixedString("abc", 0); }, ""},
        {"raw block", [](auto& s) { s.WriteBuffer(Hex("00 FF 10").data(), 3); }, "00 FF 10"},
        {"items follow each other", [](auto& s) { s.WriteByte(1); s.WriteInt(2); s.WriteString("x"); },
         "01 02 00 00 00 01 00 00 00 78"},
    };
    for (const auto& c : cases) {
        TSerializacjaDanych s;
        c.write(s);
        EXPECT_EQ(ToHex(Contents(s)), ToHex(Hex(c.hex))) << c.name;
        EXPECT_EQ(s.GetPosition(), s.GetSize()) << c.name;
    }
}

// 300 characters do not fit the length byte, so the length becomes 255 and 255 characters follow
// with no padding, since 255 exceeds the width of 10; the 0x5A byte lands at offset 256, for a
// size of 257.
TEST(SerializacjaDanych, ShortStringOverLengthByteIsCutTo255AndReadsBack)
{
    TSerializacjaDanych s;
    s.WriteShortString(std::string(300, 'x'), 10);
    s.WriteByte(0x5A);
    EXPECT_EQ(s.GetSize(), 1 + 255 + 1);
    s.SetPosition(0);
    EXPECT_EQ(s.ReadShortString(10), std::string(255, 'x'));
    EXPECT_EQ(s.ReadByte(), 0x5A);
}

namespace {
// position is where the read must leave the stream.
struct ReadCase {
    const char* name;
    std::string hex;
    std::function<std::string(TSerializacjaDanych&)> read;
    std::string expected;
    int64_t position;
};
}  // namespace

// A length above 100000 reads as empty and leaves the position just after the length int, e.g. A1
// 86 01 00 = 100001. A complete short-string field is consumed whole, 1 + width, so "abc" at width
// 10 ends at 11 before the EE byte. When the data end early, the result is the bytes there were,
// or zeros of the announced length when only the length byte remains.
TEST(SerializacjaDanych, ReadsEachItemAndStopsWhereTheDataSay)
{
    const std::vector<ReadCase> cases = {
        {"byte", "AB", [](auto& s) { return std::to_string(s.ReadByte()); }, "171", 1},
        {"char", "61", [](auto& s) { return std::string(1, s.ReadChar()); }, "a", 1},
        {"int", "78 56 34 12", [](auto& s) { return std::to_string(s.ReadInt()); }, "305419896", 4},
        {"int negative", "FE FF FF FF", [](auto& s) { return std::to_string(s.ReadInt()); }, "-2", 4},
        {"double", "00 00 00 00 00 00 04 C0", [](auto& s) { return std::to_string(s.ReadDouble()); },
         "-2.500000", 8},
        {"string", "03 00 00 00 61 62 63", [](auto& s) { return s.ReadString(); }, "abc", 7},
        {"empty string", "00 00 00 00 61", [](auto& s) { return s.ReadString(); }, "", 4},
        {"string length over 100000 reads empty", "A1 86 01 00 61 62 63 64 65",
         [](auto& s) { return s.ReadString(); }, "", 4},
        {"short string complete field", "03 61 62 63 00 00 00 00 00 00 00 EE",
         [](auto& s) { return s.ReadShortString(10); }, "abc", 11},
        {"short string cut by the end", "03 61 62 63", [](auto& s) { return s.ReadShortString(10); }, "abc", 5},
        {"short string only the length byte", "03", [](auto& s) { return s.ReadShortString(10); }, Zeros(3), 2},
        {"short string longer than the width", "08 61 62 63 64 65 66 67 68 EE",
         [](auto& s) { return s.ReadShortString(3); }, "abcdefgh", 9},
        {"fixed string keeps its padding", "61 62 63 00 00 00 00 00 EE",
         [](auto& s) { return s.ReadFixedString(8); }, "abc" + Zeros(5), 8},
        {"fixed string cut by the end", "61 62 63", [](auto& s) { return s.ReadFixedString(10); }, "abc", 3},
    };
    for (const auto& c : cases) {
        TSerializacjaDanych s;
        Fill(s, Hex(c.hex));
        EXPECT_EQ(c.read(s), c.expected) << c.name;
        EXPECT_EQ(s.GetPosition(), c.position) << c.name;
    }
}

// 100000 is the largest length ReadString still reads whole, one below the 100001 that reads as
// empty.
TEST(SerializacjaDanych, StringOfExactly100000CharactersReadsWhole)
{
    TSerializacjaDanych s;
    s.WriteString(std::string(100000, 'q'));
    s.SetPosition(0);
    EXPECT_EQ(s.ReadString(), std::string(100000, 'q'));
    EXPECT_EQ(s.GetRemainingSize(), 0);
}

namespace {
// error is the exact text of what(), and position is where the stream stands after the throw.
struct ErrorCase {
    const char* name;
    std::string hex;
    std::function<void(TSerializacjaDanych&)> action;
    std::string error;
    int64_t position;
};
}  // namespace

// A short int or double moves the position over the bytes that were there, 3 of 4, before
// throwing. A string with a negative length, or one longer than the rest, throws after consuming
// only its length. Skip(-1) is allowed, but a read there throws. GetRemainingSize throws "Stream
// position > size" instead of returning a negative count.
TEST(SerializacjaDanych, ShortOrDamagedDataRaiseTheStreamError)
{
    const std::vector<ErrorCase> cases = {
        {"byte at the end", "", [](auto& s) { s.ReadByte(); }, "Stream read error", 0},
        {"int with 3 bytes", "01 02 03", [](auto& s) { s.ReadInt(); }, "Stream read error", 3},
        {"double with 7 bytes", "00 00 00 00 00 00 F0", [](auto& s) { s.ReadDouble(); }, "Stream read error", 7},
        {"raw block longer than the data", "01 02",
         [](auto& s) { unsigned char b[3]; s.ReadBuffer(b, 3); }, "Stream read error", 2},
        {"string longer than the data", "32 00 00 00 61 62 63", [](auto& s) { s.ReadString(); },
         "Stream read error", 4},
        {"string of 100000 with 3 bytes", "A0 86 01 00 61 62 63", [](auto& s) { s.ReadString(); },
         "Stream read error", 4},
        {"string of negative length", "FF FF FF FF 61 62", [](auto& s) { s.ReadString(); }, "Stream read error", 4},
        {"string of most negative length", "00 00 00 80", [](auto& s) { s.ReadString(); }, "Stream read error", 4},
        {"short string with nothing left", "", [](auto& s) { s.ReadShortString(5); }, "Stream read error", 0},
        {"read after a cut-off short string", "03 61 62 63",
         [](auto& s) { s.ReadShortString(10); s.ReadByte(); }, "Stream read error", 5},
        {"remaining size after a cut-off short string", "03 61 62 63",
         [](auto& s) { s.ReadShortString(10); s.GetRemainingSize(); }, "Stream position > size", 5},
        {"remaining size past the end", "01 02", [](auto& s) { s.Skip(3); s.GetRemainingSize(); },
         "Stream position > size", 3},
        {"read before the start", "01 02", [](auto& s) { s.Skip(-1); s.ReadByte(); }, "Stream read error", -1},
    };
    for (const auto& c : cases) {
        TSerializacjaDanych s;
        Fill(s, Hex(c.hex));
        EXPECT_EQ(ErrorOf([&] { c.action(s); }), c.error) << c.name;
        EXPECT_EQ(s.GetPosition(), c.position) << c.name;
    }
}

// After SetPosition(0) and ReadInt, Skip(-4) moves back over that int, so it reads 7 again and the
// position ends at 4, leaving 4 bytes.
TEST(SerializacjaDanych, PositionSkipAndOverwrite)
{
    TSerializacjaDanych s;
    s.WriteInt(7);
    s.WriteInt(8);
    EXPECT_EQ(s.GetRemainingSize(), 0);
    s.SetPosition(0);
    EXPECT_EQ(s.ReadInt(), 7);
    s.Skip(-4);
    EXPECT_EQ(s.ReadInt(), 7);
    EXPECT_EQ(s.GetRemainingSize(), 4);

    s.SetPosition(2);
    s.WriteByte(0xEE);  // inside the data: overwrites
    EXPECT_EQ(s.GetSize(), 8);
    s.SetPosition(10);
    s.WriteByte(0x11);  // past the end: extends, the gap reads as zeros
    EXPECT_EQ(ToHex(Contents(s)), "07 00 EE 00 08 00 00 00 00 00 11");

    s.Clear();
    EXPECT_EQ(s.GetSize(), 0);
    EXPECT_EQ(s.GetPosition(), 0);
}

// Append copies other from its first byte, ignoring other's position 2, into this stream at
// position 3, so AA replaces 04; this stream ends at 6, while other keeps its position.
TEST(SerializacjaDanych, AppendCopiesAllOfOtherAndKeepsItsPosition)
{
    TSerializacjaDanych other;
    Fill(other, Hex("AA BB CC"));
    other.SetPosition(2);

    TSerializacjaDanych s;
    Fill(s, Hex("01 02 03 04"));
    s.SetPosition(3);
    s.Append(&other);  // overwrites from the position and extends past the end
    EXPECT_EQ(ToHex(Contents(s)), "01 02 03 AA BB CC");
    EXPECT_EQ(s.GetPosition(), 6);
    EXPECT_EQ(other.GetPosition(), 2);

    // The record form of settings: number, length, then a payload built in its own stream.
    TSerializacjaDanych record, payload;
    payload.WriteInt(1);
    payload.WriteByte(9);
    record.WriteInt(1571);
    // The length written is the payload's size, 5: a 4-byte int plus one byte.
    record.WriteInt(static_cast<int>(payload.GetSize()));
    record.Append(&payload);
    EXPECT_EQ(ToHex(Contents(record)), "23 06 00 00 05 00 00 00 01 00 00 00 09");
}

// --- files of the in-memory stream ----------------------------------------------------------

TEST(SerializacjaDanych, SavesWholeDataAndLoadsItBack)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("data.bin");
    TSerializacjaDanych s;
    s.WriteInt(42);
    s.WriteString("abc");
    s.SetPosition(2);  // the whole data is saved whatever the position
    // The expected bytes are 42 as an int, then "abc" as length 3 and its three bytes.
    ASSERT_TRUE(s.SaveToFile(path));
    EXPECT_EQ(ToHex(testsupport::ReadFileBytes(path)), "2A 00 00 00 03 00 00 00 61 62 63");

    // r starts with FF so the test shows that loading replaces the content and rewinds the
    // position to 0.
    TSerializacjaDanych r;
    r.WriteByte(0xFF);
    ASSERT_TRUE(r.LoadFromFile(path));
    EXPECT_EQ(r.GetPosition(), 0);
    EXPECT_EQ(r.ReadInt(), 42);
    EXPECT_EQ(r.ReadString(), "abc");
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

// The old file is 8 bytes and the new data 1, so reading back just "09" shows the save replaces
// the whole content; the 0640 mode bits survive.
TEST(SerializacjaDanych, SaveReplacesAFileKeepingItsPermissions)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("data.bin");
    testsupport::WriteFileBytes(path, Hex("01 02 03 04 05 06 07 08"));
    ::chmod(path.c_str(), 0640);
    TSerializacjaDanych s;
    s.WriteByte(9);
    ASSERT_TRUE(s.SaveToFile(path));
    EXPECT_EQ(ToHex(testsupport::ReadFileBytes(path)), "09");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A read-only target makes the save return false with the file unchanged, and failed loads keep
// s's content 77; a path inside a missing folder throws EFCreateError instead of returning false.
TEST(SerializacjaDanych, FileFailuresLeaveFileAndDataAsTheyWere)
{
    testsupport::TempDir dir;
    const std::string readOnly = dir.File("ro.bin");
    testsupport::WriteFileBytes(readOnly, Hex("01 02"));
    ::chmod(readOnly.c_str(), 0444);

    TSerializacjaDanych s;
    s.WriteByte(0x77);
    EXPECT_FALSE(s.SaveToFile(readOnly));
    EXPECT_EQ(ToHex(testsupport::ReadFileBytes(readOnly)), "01 02");

    EXPECT_FALSE(s.LoadFromFile(dir.File("missing.bin")));
    EXPECT_FALSE(s.LoadFromFile(dir.Path()));  // exists but cannot be read as a file
    EXPECT_EQ(ToHex(Contents(s)), "77");

    EXPECT_THROW(s.SaveToFile(dir.File("no/such/folder/x.bin")), platform::EFCreateError);
}

// --- disk file read in place ----------------------------------------------------------------

TEST(SerializacjaDanychNaPliku, ReadsTheFileInPlace)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("rec.bin");
    // Enough ints to cross several read-ahead windows.
    TSerializacjaDanych writer;
    // 70000 ints take 280000 bytes; "end" at width 8 adds 1 + 8 = 9, for 280009.
    const int count = 70000;
    for (int i = 0; i < count; ++i)
        writer.WriteInt(i * 7 - 1000);
    writer.WriteShortString("end", 8);
    ASSERT_TRUE(writer.SaveToFile(path));

    TSerializacjaDanychNaPliku file;
    ASSERT_TRUE(file.LoadFromFile(path));
    EXPECT_EQ(file.GetSize(), count * 4 + 9);
    bool allMatch = true;
    for (int i = 0; i < count; ++i)
        allMatch = allMatch && file.ReadInt() == i * 7 - 1000;
    EXPECT_TRUE(allMatch);
    EXPECT_EQ(file.ReadShortString(8), "end");
    EXPECT_THROW(file.ReadByte(), platform::EStreamError);

    // Jumps back, and an int straddling the edge of the first read-ahead window.
    file.SetPosition(0);
    EXPECT_EQ(file.ReadInt(), -1000);
    // The int at 65534 occupies bytes 65534 to 65537, across the 65536 boundary; the in-memory
    // writer read at the same position gives the expected value.
    file.SetPosition(65534);
    writer.SetPosition(65534);
    EXPECT_EQ(file.ReadInt(), writer.ReadInt());

    // In place: what the file gains on disk is there to read.
    {
        auto bytes = testsupport::ReadFileBytes(path);
        bytes.push_back(0x5A);
        testsupport::WriteFileBytes(path, bytes);
    }
    // GetSize follows the file's current length on disk, so the byte appended after opening
    // counts.
    EXPECT_EQ(file.GetSize(), count * 4 + 10);
}

// Before any load, a read or a write throws and SaveToFile returns false. A failed load keeps the
// file already open and its position, so the next byte is 2. Close brings back the state with
// nothing open.
TEST(SerializacjaDanychNaPliku, OpenFailuresKeepThePreviousFile)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("a.bin");
    testsupport::WriteFileBytes(path, Hex("01 02 03 04"));

    TSerializacjaDanychNaPliku file;
    EXPECT_EQ(ErrorOf([&] { file.ReadByte(); }), "Stream read error");  // nothing open yet
    EXPECT_EQ(ErrorOf([&] { file.WriteByte(1); }), "Stream write error");
    EXPECT_FALSE(file.SaveToFile(dir.File("out.bin")));

    ASSERT_TRUE(file.LoadFromFile(path));
    EXPECT_EQ(file.ReadByte(), 1);
    EXPECT_FALSE(file.LoadFromFile(dir.File("missing.bin")));
    EXPECT_FALSE(file.LoadFromFile(dir.Path()));
    EXPECT_EQ(file.ReadByte(), 2);
    // Opened for reading only: a write is refused instead of being lost.
    EXPECT_EQ(ErrorOf([&] { file.WriteInt(5); }), "Stream write error");

    file.Close();
    EXPECT_EQ(ErrorOf([&] { file.ReadByte(); }), "Stream read error");
}

// Clear needs a chosen file, so before a load it throws EFCreateError; after a load it truncates
// the file on disk, and later writes reach the disk at once.
TEST(SerializacjaDanychNaPliku, ClearStartsTheFileAgainAndSaveCopiesIt)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("work.bin");
    testsupport::WriteFileBytes(path, Hex("01 02 03 04"));

    TSerializacjaDanychNaPliku file;
    EXPECT_THROW(file.Clear(), platform::EFCreateError);  // no file chosen yet
    ASSERT_TRUE(file.LoadFromFile(path));
    file.Clear();
    EXPECT_EQ(file.GetSize(), 0);
    EXPECT_TRUE(testsupport::ReadFileBytes(path).empty());
    file.WriteInt(0x0A0B0C0D);
    file.WriteString("xy");
    EXPECT_EQ(ToHex(testsupport::ReadFileBytes(path)), "0D 0C 0B 0A 02 00 00 00 78 79");

    file.SetPosition(1);
    // The copy holds the whole file despite position 1, and afterwards the position is at the end;
    // a read-only target returns false and stays unchanged.
    ASSERT_TRUE(file.SaveToFile(dir.File("copy.bin")));
    EXPECT_EQ(ToHex(testsupport::ReadFileBytes(dir.File("copy.bin"))), "0D 0C 0B 0A 02 00 00 00 78 79");
    EXPECT_EQ(file.GetPosition(), file.GetSize());

    const std::string readOnly = dir.File("ro.bin");
    testsupport::WriteFileBytes(readOnly, Hex("EE"));
    ::chmod(readOnly.c_str(), 0444);
    EXPECT_FALSE(file.SaveToFile(readOnly));
    EXPECT_EQ(ToHex(testsupport::ReadFileBytes(readOnly)), "EE");
}
