/*
 * Tests the zip-archive data stream against archives made by the zip and unzip command-line tools
 * and against archives it writes itself. A fixture builds a password-protected archive of three
 * files with the tool. The tests then list entries and load them by name or by place, and check
 * refusals for wrong passwords, missing entries and unreadable archives. A refused load must leave
 * the stream's bytes and position as they were. Other tests add and replace entries, keep one
 * archive open across reads, and refuse a plain add to an archive that already holds encrypted
 * entries.
 */
#include "core/SerializacjaDanych.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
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

// Runs a command line of the test's own making (paths from the temporary folder only).
int Shell(const std::string& command)
{
    // The tool's output is discarded so that it does not mix with the test log; std::system hands
    // back a wait status, not the exit code itself.
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    // A command ended by a signal gives -1, so it can never pass for the success code 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An archive made by the zip command-line tool with a password, as update packages come.
class ZipFromTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 100000 bytes from i * 31 / 7 (i = 7 gives 31), so big.bin has an exact size that the
        // limit test later checks against.
        Bytes big(100000);
        for (size_t i = 0; i < big.size(); ++i)
            big[i] = static_cast<unsigned char>(i * 31 / 7);
        testsupport::WriteFileBytes(dir.File("first.bin"), Hex("01 02 03 04 05"));
        testsupport::WriteFileBytes(dir.File("second.txt"), Bytes{'h', 'e', 'l', 'l', 'o'});
        testsupport::WriteFileBytes(dir.File("big.bin"), big);
        // Running from the folder stores bare entry names, the ones the tests look up; the ASSERT
        // stops the test when the tool is absent or fails.
        ASSERT_EQ(Shell("cd " + dir.Path() + " && zip -q -P s3cret archive.zip first.bin second.txt big.bin"), 0);
        archive = dir.File("archive.zip");
    }

    testsupport::TempDir dir;
    std::string archive;
};

}  // namespace

TEST_F(ZipFromTool, ListsAndExtractsEntries)
{
    TSerializacjaDanychZPlikuZip zip;
    zip.SetZipFile(archive, "s3cret");
    EXPECT_EQ(zip.GetZipFileName(), archive);
    // The expected order is the order of the files on the tool's command line.
    EXPECT_EQ(zip.GetFileNames(), (std::vector<std::string>{"first.bin", "second.txt", "big.bin"}));

    struct Row {
        const char* entry;
        std::string file;
    };
    for (const Row& row : {Row{"first.bin", "first.bin"}, Row{"second.txt", "second.txt"}, Row{"big.bin", "big.bin"}}) {
        // The extra byte moves the position and adds content, so the checks below prove that a
        // load replaces all the bytes and rewinds to 0.
        zip.WriteByte(0xEE);  // the position is not where the entry lands
        ASSERT_TRUE(zip.LoadFromFile(row.entry)) << row.entry;
        EXPECT_EQ(zip.GetPosition(), 0) << row.entry;
        EXPECT_EQ(Contents(zip), testsupport::ReadFileBytes(dir.File(row.file))) << row.entry;
    }
}

TEST_F(ZipFromTool, RefusesWrongOrMissingPasswordAndMissingEntry)
{
    struct Row {
        const char* name;
        std::string password;
        std::string entry;
    };
    const std::vector<Row> rows = {
        {"wrong password", "s3cre7", "first.bin"},
        {"wrong password, long entry", "other", "big.bin"},
        {"no password", "", "second.txt"},
        {"missing entry", "s3cret", "third.bin"},
        {"entry name differs in case", "s3cret", "FIRST.BIN"},
    };
    for (const auto& row : rows) {
        TSerializacjaDanychZPlikuZip zip;
        zip.SetZipFile(archive, row.password);
        // Known bytes with the position at 1 make any change by a refused load visible.
        Fill(zip, Hex("AA BB"));
        zip.SetPosition(1);
        EXPECT_FALSE(zip.LoadFromFile(row.entry)) << row.name;
        EXPECT_EQ(zip.GetPosition(), 1) << row.name;
        EXPECT_EQ(ToHex(Contents(zip)), "AA BB") << row.name;
    }
}

// The traditional encryption checks a password against one byte only: about one wrong
// password in 256 passes that check and must still be refused by the data's checksum.
TEST_F(ZipFromTool, NoWrongPasswordGetsThrough)
{
    TSerializacjaDanychZPlikuZip zip;
    int accepted = 0;
    // With about one guess in 256 passing the one-byte check, 2000 guesses give roughly eight that
    // only the data's checksum can refuse.
    for (int i = 0; i < 2000; ++i) {
        zip.SetZipFile(archive, "guess" + std::to_string(i));
        accepted += zip.LoadFromFile("second.txt") ? 1 : 0;
    }
    EXPECT_EQ(accepted, 0);
}

// By its place in the directory, an entry is read up to a limit; one that goes on past it is told
// apart from one that cannot be read, and the bytes are left as they were unless read.
TEST_F(ZipFromTool, EntriesAreReadByTheirPlaceAndOnePastTheLimitIsToldApart) {
    using Read = TSerializacjaDanychZPlikuZip::EntryRead;
    struct Row {
        const char* name;
        const char* password;
        std::size_t index;
        std::size_t limit;
        Read result;
        std::size_t size;
    };
    // Entry 2 is big.bin at 100000 bytes, so a limit of 99999 is one byte short and gives
    // PastLimit with nothing read. Index 3 lies past the three entries.
    const Row rows[] = {
        {"the first entry", "s3cret", 0, 5, Read::Read, 5},
        {"the last entry at its size", "s3cret", 2, 100000, Read::Read, 100000},
        {"the last entry one byte past the limit", "s3cret", 2, 99999, Read::PastLimit, 0},
        {"no entry at that place", "s3cret", 3, 100000, Read::Failed, 0},
        {"a wrong password", "guess", 1, 100000, Read::Failed, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TSerializacjaDanychZPlikuZip zip;
        zip.SetZipFile(archive, row.password);
        Bytes bytes;
        EXPECT_EQ(zip.LoadEntryAt(row.index, bytes, row.limit), row.result);
        EXPECT_EQ(bytes.size(), row.size);
    }
}

TEST(SerializacjaDanychZPlikuZip, AddsEncryptedEntriesThatBothSidesRead)
{
    testsupport::TempDir dir;
    const std::string archive = dir.File("package.zip");
    {
        TSerializacjaDanychZPlikuZip zip;
        zip.SetZipFile(archive, "pa55");
        zip.WriteInt(1234);
        zip.WriteString("settings");
        ASSERT_TRUE(zip.SaveToFile("one.bin"));
        // Clearing between saves keeps each entry to its own bytes only.
        zip.Clear();
        zip.WriteShortString("two", 4);
        ASSERT_TRUE(zip.SaveToFile("two.bin"));
        zip.Clear();
        zip.WriteByte(0x33);
        // After the replacement the listing still has two names, and one.bin holds just 0x33.
        ASSERT_TRUE(zip.SaveToFile("one.bin"));  // replaces the entry of that name
    }

    TSerializacjaDanychZPlikuZip reader;
    reader.SetZipFile(archive, "pa55");
    EXPECT_EQ(reader.GetFileNames(), (std::vector<std::string>{"one.bin", "two.bin"}));
    ASSERT_TRUE(reader.LoadFromFile("two.bin"));
    // The reader must use the same length of 4 as the writer, or it would read a different number
    // of bytes.
    EXPECT_EQ(reader.ReadShortString(4), "two");
    ASSERT_TRUE(reader.LoadFromFile("one.bin"));
    EXPECT_EQ(ToHex(Contents(reader)), "33");

    TSerializacjaDanychZPlikuZip wrong;
    wrong.SetZipFile(archive, "pa56");
    EXPECT_FALSE(wrong.LoadFromFile("two.bin"));

    // The command-line tool agrees: the right password opens the entries, a wrong one does not.
    EXPECT_EQ(Shell("cd " + dir.Path() + " && unzip -o -P pa55 package.zip two.bin"), 0);
    // A length byte of 3, the three characters, then padding up to the 4 given: 5 bytes in all.
    EXPECT_EQ(ToHex(testsupport::ReadFileBytes(dir.File("two.bin"))), "03 74 77 6F 00");
    // -p sends the data to the discarded output, so only the exit status tells whether unzip
    // accepted the password.
    EXPECT_NE(Shell("cd " + dir.Path() + " && unzip -o -P wrong -p package.zip two.bin"), 0);
}

// Reads through one kept opening see what reads that open the archive each time see; an add,
// or naming another archive, ends the kept opening, so no read is served from a stale one.
TEST(SerializacjaDanychZPlikuZip, ReadsThroughOneOpeningSeeTheArchiveAsItIs)
{
    testsupport::TempDir dir;
    const std::string first = dir.File("first.zip");
    const std::string second = dir.File("second.zip");
    TSerializacjaDanychZPlikuZip zip;
    zip.SetZipFile(second, "pa55");
    zip.WriteByte(0x22);
    ASSERT_TRUE(zip.SaveToFile("b.bin"));
    zip.SetZipFile(first, "pa55");
    zip.Clear();
    zip.WriteByte(0x11);
    ASSERT_TRUE(zip.SaveToFile("a.bin"));

    // The opening is kept on first.zip, so b.bin, which lives in second.zip, cannot be found
    // through it.
    ASSERT_TRUE(zip.KeepOpenForReading());
    EXPECT_EQ(zip.GetFileNames(), (std::vector<std::string>{"a.bin"}));
    ASSERT_TRUE(zip.LoadFromFile("a.bin"));
    EXPECT_EQ(ToHex(Contents(zip)), "11");
    EXPECT_FALSE(zip.LoadFromFile("b.bin"));

    zip.Clear();
    zip.WriteByte(0x33);
    // The add writes to first.zip, and the listing must include the new c.bin rather than come
    // from the earlier opening.
    ASSERT_TRUE(zip.SaveToFile("c.bin"));
    EXPECT_EQ(zip.GetFileNames(), (std::vector<std::string>{"a.bin", "c.bin"})) << "after an add";
    ASSERT_TRUE(zip.KeepOpenForReading());
    ASSERT_TRUE(zip.LoadFromFile("c.bin"));
    EXPECT_EQ(ToHex(Contents(zip)), "33");

    // Naming second.zip must drop the opening kept on first.zip.
    zip.SetZipFile(second, "pa55");
    EXPECT_EQ(zip.GetFileNames(), (std::vector<std::string>{"b.bin"})) << "after naming another archive";
    ASSERT_TRUE(zip.LoadFromFile("b.bin"));
    EXPECT_EQ(ToHex(Contents(zip)), "22");

    zip.SetZipFile(dir.File("missing.zip"), "pa55");
    // A missing archive cannot be kept open, and its listing is empty rather than an error.
    EXPECT_FALSE(zip.KeepOpenForReading());
    EXPECT_TRUE(zip.GetFileNames().empty());
    zip.SetZipFile(first, "pa55");
    ASSERT_TRUE(zip.KeepOpenForReading());
    // After CloseReading a load opens the archive again on its own.
    zip.CloseReading();
    EXPECT_TRUE(zip.LoadFromFile("a.bin")) << "read by opening it again";
}

TEST(SerializacjaDanychZPlikuZip, WithoutPasswordEntriesAreStoredPlain)
{
    testsupport::TempDir dir;
    const std::string archive = dir.File("plain.zip");
    TSerializacjaDanychZPlikuZip zip;
    zip.SetZipFile(archive, "");
    zip.WriteString("abc");
    ASSERT_TRUE(zip.SaveToFile("plain.bin"));
    // Any password opens an unencrypted entry.
    EXPECT_EQ(Shell("cd " + dir.Path() + " && unzip -o -P anything plain.zip plain.bin"), 0);
    // A 4-byte little-endian length of 3, then the characters; with no password the tool extracts
    // them as written.
    EXPECT_EQ(ToHex(testsupport::ReadFileBytes(dir.File("plain.bin"))), "03 00 00 00 61 62 63");
}

TEST(SerializacjaDanychZPlikuZip, OnceEncryptedAddsNeverFallBackToPlain)
{
    testsupport::TempDir dir;
    const std::string archive = dir.File("package.zip");
    TSerializacjaDanychZPlikuZip zip;
    zip.SetZipFile(archive, "pa55");
    zip.WriteByte(1);
    ASSERT_TRUE(zip.SaveToFile("a.bin"));
    const Bytes before = testsupport::ReadFileBytes(archive);

    zip.SetZipFile(archive, "");
    // The archive already holds an encrypted entry, so a save with an empty password is refused
    // and the file stays byte for byte the same.
    EXPECT_FALSE(zip.SaveToFile("b.bin"));
    EXPECT_EQ(testsupport::ReadFileBytes(archive), before);
}

TEST(SerializacjaDanychZPlikuZip, FailuresAnswerFalseAndTouchNothing)
{
    testsupport::TempDir dir;
    const std::string notZip = dir.File("not.zip");
    // Five bytes that do not form a readable archive.
    testsupport::WriteFileBytes(notZip, Hex("50 4B 00 11 22"));

    TSerializacjaDanychZPlikuZip zip;
    zip.WriteByte(7);
    // No archive has been named yet, so saving, loading and listing all fail.
    EXPECT_FALSE(zip.SaveToFile("x.bin"));  // no archive chosen
    EXPECT_FALSE(zip.LoadFromFile("x.bin"));
    EXPECT_TRUE(zip.GetFileNames().empty());

    zip.SetZipFile(dir.File("missing.zip"), "pw");
    EXPECT_TRUE(zip.GetFileNames().empty());
    EXPECT_FALSE(zip.LoadFromFile("x.bin"));

    zip.SetZipFile(notZip, "pw");
    // Saving onto a file that is not an archive fails without rewriting it. The stream keeps the
    // byte written before it.
    EXPECT_FALSE(zip.SaveToFile("x.bin"));
    EXPECT_EQ(ToHex(testsupport::ReadFileBytes(notZip)), "50 4B 00 11 22");
    EXPECT_TRUE(zip.GetFileNames().empty());
    EXPECT_EQ(ToHex(Contents(zip)), "07");
}
