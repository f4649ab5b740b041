// Modification times: read as local date and time, and carried over to another file.

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/FileTime.h"
#include "support/TempDir.h"

namespace {

// Sets the file's modification time to a local date and time.
void UstawCzas(const std::string& path, int rok, int miesiac, int dzien, int godzina, int minuta, int sekunda) {
    // Built from local fields; tm_isdst -1 lets mktime decide whether summer time applies on that
    // date.
    std::tm local{};
    local.tm_year = rok - 1900;
    local.tm_mon = miesiac - 1;
    local.tm_mday = dzien;
    local.tm_hour = godzina;
    local.tm_min = minuta;
    local.tm_sec = sekunda;
    local.tm_isdst = -1;
    // The first entry is the access time and the second the modification time; both get the same
    // instant in whole seconds.
    const struct timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST(CzasModyfikacji, ReadsTheLocalDateAndTimeAndCopiesItToAnotherFile) {
    testsupport::TempDir dir;
    const std::string a = dir.File("a.osc"), b = dir.File("b.osc");
    testsupport::WriteFileBytes(a, {1, 2, 3});
    testsupport::WriteFileBytes(b, {4});
    UstawCzas(a, 2016, 3, 12, 14, 5, 31);

    platform::TDateTime czas;
    // The time read back must decode to the same local fields, so reading converts to local time.
    ASSERT_TRUE(platform::FileModificationTime(a, czas));
    int r = 0, m = 0, d = 0, g = 0, min = 0, s = 0, ms = 0;
    platform::DecodeDate(czas, r, m, d);
    platform::DecodeTime(czas, g, min, s, ms);
    EXPECT_EQ((std::vector<int>{r, m, d, g, min, s}), (std::vector<int>{2016, 3, 12, 14, 5, 31}));

    ASSERT_TRUE(platform::CopyModificationTime(a, b));
    platform::TDateTime kopii;
    ASSERT_TRUE(platform::FileModificationTime(b, kopii));
    // The copy must be exactly equal, not just the same to the second.
    EXPECT_EQ(kopii, czas);
    EXPECT_EQ(testsupport::ReadFileBytes(b), (std::vector<unsigned char>{4})) << "only the time changes";
}

TEST(CzasModyfikacji, AMissingFileGivesNoTime) {
    testsupport::TempDir dir;
    // Seeded with 5 to see that a failed read leaves it unchanged.
    platform::TDateTime czas(5.0);
    EXPECT_FALSE(platform::FileModificationTime(dir.File("none"), czas));
    EXPECT_EQ(czas.Value(), 5.0);
    // Copying from a missing file fails as well.
    EXPECT_FALSE(platform::CopyModificationTime(dir.File("none"), dir.File("none2")));
}

}  // namespace
