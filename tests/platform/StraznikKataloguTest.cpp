/*
 * Checks that TStraznikKatalogu::Zmiana answers true only when the folder's set of names differs
 * from its last call. A first call always counts as a change, and a folder that cannot be watched
 * counts as changed on every call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/StraznikKatalogu.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(StraznikKatalogu, TellsAChangeOnceAndOnlyWhenEntriesCameOrWent) {
    testsupport::TempDir dir;
    platform::TStraznikKatalogu straznik(dir.Path());
    EXPECT_TRUE(straznik.Zmiana());  // the first look lists in any case
    EXPECT_FALSE(straznik.Zmiana());

    std::ofstream(dir.Path() + "/ttyUSB0") << "x";
    EXPECT_TRUE(straznik.Zmiana());
    EXPECT_FALSE(straznik.Zmiana());

    std::ofstream(dir.Path() + "/ttyUSB0", std::ios::app) << "y";  // written, not added: no change
    EXPECT_FALSE(straznik.Zmiana());

    // A rename keeps the count of entries the same, yet swapping one name for another still counts
    // as a change.
    fs::rename(dir.Path() + "/ttyUSB0", dir.Path() + "/ttyUSB1");
    EXPECT_TRUE(straznik.Zmiana());
    fs::remove(dir.Path() + "/ttyUSB1");
    EXPECT_TRUE(straznik.Zmiana());
    EXPECT_FALSE(straznik.Zmiana());
}

TEST(StraznikKatalogu, AFolderThatCannotBeWatchedReadsAsChangedEveryTime) {
    testsupport::TempDir dir;
    platform::TStraznikKatalogu straznik(dir.Path() + "/none");
    EXPECT_TRUE(straznik.Zmiana());
    EXPECT_TRUE(straznik.Zmiana());
}

}  // namespace
