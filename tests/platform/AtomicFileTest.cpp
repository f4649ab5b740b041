/*
 * Checks that the atomic writer leaves the old file untouched until Commit and leaves no extra
 * file whether it commits or is abandoned. It also checks that the writer follows a symbolic link
 * to its target and throws EFCreateError for a missing folder or an empty path.
 */
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/Stream.h"
#include "support/Hex.h"
#include "support/TempDir.h"

using testsupport::Hex;
using testsupport::ToHex;

namespace {
long FilesIn(const std::string& dir)
{
    // This counts every directory entry, so a leftover temporary file shows up as an extra one.
    return std::distance(std::filesystem::directory_iterator(dir), {});
}
}  // namespace

TEST(AtomicFile, OldFileStaysUntilCommit)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("settings.bin");
    testsupport::WriteFileBytes(path, Hex("01 02 03"));
    {
        platform::AtomicFileWriter writer(path);
        writer.Write("\x09\x08", 2);
        EXPECT_EQ(ToHex(testsupport::ReadFileBytes(path)), "01 02 03");
    }  // abandoned, as when a write fails part way
    EXPECT_EQ(ToHex(testsupport::ReadFileBytes(path)), "01 02 03");
    // Abandoning the writer without Commit must leave only the original file in the folder.
    EXPECT_EQ(FilesIn(dir.Path()), 1);

    {
        platform::AtomicFileWriter writer(path);
        writer.Write("\x09\x08", 2);
        writer.Commit();
    }
    EXPECT_EQ(ToHex(testsupport::ReadFileBytes(path)), "09 08");
    EXPECT_EQ(FilesIn(dir.Path()), 1);
}

TEST(AtomicFile, WritesThroughALinkAndRefusesAMissingFolder)
{
    testsupport::TempDir dir;
    const std::string target = dir.File("real.bin");
    const std::string link = dir.File("link.bin");
    testsupport::WriteFileBytes(target, Hex("01"));
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    platform::WriteFileAtomically(link, "\x02", 1);
    // The write follows the link: the link stays a link and the target holds the new byte.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ToHex(testsupport::ReadFileBytes(target)), "02");

    EXPECT_THROW(platform::WriteFileAtomically(dir.File("none/x.bin"), "\x02", 1), platform::EFCreateError);
    EXPECT_THROW(platform::WriteFileAtomically("", "\x02", 1), platform::EFCreateError);
}
