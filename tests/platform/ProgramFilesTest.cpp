/*
 * Checks the program's version strings and the names and places of its files. The settings file
 * name is built from the version. The settings folder comes from XDG_CONFIG_HOME, then HOME, then
 * the program folder. The single-instance lock file has three states. ScopedEnv sets or clears an
 * environment variable for one block and puts the old state back afterwards. The lock test forks a
 * child that holds the lock, so a second holder can be tried in the parent.
 */
#include <gtest/gtest.h>

#include <regex>

#include "platform/BlokadaJednejKopii.h"
#include "platform/KatalogUstawien.h"
#include "platform/ProgramVersion.h"
#include "support/TempDir.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(ProgramVersion, FromTheBuild) {
    // The version is four dotted numbers.
    EXPECT_TRUE(std::regex_match(platform::GetFileVersion(), std::regex(R"(\d+\.\d+\.\d+\.\d+)")))
        << platform::GetFileVersion();
    EXPECT_FALSE(platform::GetFileDescription().empty());
    EXPECT_EQ(platform::NazwaPlikuUstawien(platform::GetFileVersion()),
              "Settings " + platform::GetFileVersion() + ".ini");
    EXPECT_EQ(platform::NazwaPlikuUstawien("0.1.0.0"), "Settings 0.1.0.0.ini");
    // An empty version still gives the name, with nothing between the space and the dot.
    EXPECT_EQ(platform::NazwaPlikuUstawien(""), "Settings .ini");
}

TEST(ProgramVersion, NumerWersji) {
    struct Row {
        const char* version;
        int major, minor;
    } rows[] = {
        {"2.5.1.0", 2, 5},  {"0.1.0.0", 0, 1}, {"2.5", 11, 0},  // fewer than two dots
        {"", 11, 0},                                            // no version
        {"2.x.1.0", 11, 0},                                     // a part that is not a number
        {".5.1.0", 11, 0},                                      // an empty part
    };
    // Fewer than two dots, an empty part or a non-numeric part makes the given fallback 11 the
    // major number and 0 the minor.
    for (const Row& row : rows) {
        int major = -1, minor = -1;
        platform::GetNumerWersji(row.version, 11, major, minor);
        EXPECT_EQ(major, row.major) << row.version;
        EXPECT_EQ(minor, row.minor) << row.version;
    }
}

class ScopedEnv {
public:
    // Only the name's pointer is kept, so the name must outlive the object; a null value unsets
    // the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Remembers whether the variable was set at all, since restoring an unset variable means
        // unsetting it.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(KatalogUstawien, UnderTheConfigFolderElseTheProgramFolder) {
    testsupport::TempDir dir;
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", dir.Path().c_str());
        // The brand folder "\QO\" becomes "QO/" under the config folder, and the folder is
        // created.
        EXPECT_EQ(platform::GetKatalogUstawien("\\QO\\", "/opt/qo/"), dir.Path() + "/QO/");
        EXPECT_TRUE(std::filesystem::is_directory(dir.Path() + "/QO"));
        // One level only: a deeper brand folder whose parent is missing is not made.
        EXPECT_EQ(platform::GetKatalogUstawien("\\A\\B\\", "/opt/qo/"), "/opt/qo/");
    }
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
        ScopedEnv home("HOME", dir.Path().c_str());
        // With no XDG_CONFIG_HOME the folder goes under HOME/.config.
        EXPECT_EQ(platform::GetKatalogUstawien("\\QO\\", "/opt/qo/"), dir.Path() + "/.config/QO/");
    }
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "relative");
        ScopedEnv home("HOME", nullptr);
        // A relative XDG_CONFIG_HOME is not used, and with no HOME the program folder is the
        // answer.
        EXPECT_EQ(platform::GetKatalogUstawien("\\QO\\", "/opt/qo/"), "/opt/qo/");
    }
    const std::string program = platform::GetKatalogProgramu();
    // The program folder is an absolute path ending in a slash.
    EXPECT_EQ(program.front(), '/');
    EXPECT_EQ(program.back(), '/');
}

TEST(BlokadaJednejKopii, PlaceOfTheLockFile) {
    {
        ScopedEnv runtime("XDG_RUNTIME_DIR", "/run/user/1000");
        // The lock file is "<name> Gas program" in XDG_RUNTIME_DIR, otherwise in the given
        // settings folder.
        EXPECT_EQ(platform::PlikBlokadyJednejKopii("QO", "/home/u/.config/QO/"), "/run/user/1000/QO Gas program");
    }
    ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    EXPECT_EQ(platform::PlikBlokadyJednejKopii("QO", "/home/u/.config/QO/"), "/home/u/.config/QO/QO Gas program");
}

TEST(BlokadaJednejKopii, ASecondProcessWaitsForTheFirstToEnd) {
    testsupport::TempDir dir;
    const std::string path = dir.File("QO Gas program");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    // The child takes the lock and reports through the pipe whether it got it. It then waits until
    // killed, still holding the lock.
    if (first == 0) {
        platform::TBlokadaJednejKopii lock(path);
        const char held = lock.Stan() == platform::TBlokadaJednejKopii::Przejeta ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        for (;;) ::pause();
    }
    char held = 0;
    // Blocks until the child has tried, so the parent's try comes second.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    {
        platform::TBlokadaJednejKopii second(path);
        EXPECT_EQ(second.Stan(), platform::TBlokadaJednejKopii::Zajeta);
    }
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // Once the holder is dead, the lock can be taken again.
    platform::TBlokadaJednejKopii after(path);
    EXPECT_EQ(after.Stan(), platform::TBlokadaJednejKopii::Przejeta);
}

TEST(BlokadaJednejKopii, AFileThatCannotBeMadeLetsTheStartGoOn) {
    platform::TBlokadaJednejKopii lock("/nonexistent-folder/QO Gas program");
    // Niedostepna when the file cannot be created.
    EXPECT_EQ(lock.Stan(), platform::TBlokadaJednejKopii::Niedostepna);
}

}  // namespace
