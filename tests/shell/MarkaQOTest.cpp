/*
 * Tests how TMarkaQO picks the system language from locale variables and the default language file
 * in a program's Lang folder. Each case passes the environment as a lookup function, so the real
 * process environment is never read. The second test builds a temporary program folder with valid
 * files, a folder named like a file, and a file without a Language line. It then checks that the
 * chosen path falls back to English.lng whenever the system language cannot be served.
 */
#include "shell/MarkaQO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "shell/KatalogJezykow.h"
#include "support/TempDir.h"

namespace {

// The rows show the lookup order LC_ALL, then LC_MESSAGES, then LANG, with an empty value skipped.
// They also show that sr_RS and hr_HR give the same number, and that 0 comes back for a locale
// without a file, for C and when nothing is set.
TEST(MarkaQOTest, TheSystemLanguageComesFromTheLocaleVariables) {
    struct Row {
        const char* name;
        std::map<std::string, std::string> env;
        int language;
    } rows[] = {
        {"LANG alone", {{"LANG", "pl_PL.UTF-8"}}, 21},
        {"LC_ALL before the others", {{"LC_ALL", "de_DE"}, {"LC_MESSAGES", "pl_PL"}, {"LANG", "cs_CZ"}}, 7},
        {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "lt_LT"}, {"LANG", "pl_PL"}}, 39},
        {"an empty variable is passed over", {{"LC_ALL", ""}, {"LANG", "ru_RU.KOI8-R"}}, 25},
        {"Serbian", {{"LANG", "sr_RS@latin"}}, 26},
        {"Croatian shares its file", {{"LANG", "hr_HR"}}, 26},
        {"a language without a file", {{"LANG", "sv_SE"}}, 0},
        {"the C locale", {{"LANG", "C"}}, 0},
        {"nothing set", {}, 0},
    };
    for (const Row& row : rows) {
        // The lookup answers from the row's map and gives nullptr for a missing name, as getenv
        // does for an unset variable. The returned pointer stays valid because the row outlives
        // the call.
        const auto env = [&](const char* name) -> const char* {
            const auto found = row.env.find(name);
            return found == row.env.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(TMarkaQO::JezykSystemu(env), row.language) << row.name;
    }
}

TEST(MarkaQOTest, TheDefaultLanguageFileIsTheSystemLanguagesWhenItCanServe) {
    testsupport::TempDir program;
    std::filesystem::create_directories(program.File("Lang"));
    for (const char* name : {"Polish.lng", "lietuviu LT.lng", "English.lng"})
        std::ofstream(program.File("Lang/") + name) << "Language=x\n";
    // A directory named Russian.lng must not count as a language file, so ru_RU falls back to
    // English.
    std::filesystem::create_directories(program.File("Lang/Russian.lng"));  // a folder is no file
    // A file lacking a Language= line is refused even though it exists, so de_DE falls back too.
    std::ofstream(program.File("Lang/Deutsch.lng")) << "1400=Achtung\n";  // names no language

    struct Row {
        const char* name;
        const char* lang;
        const char* file;
    } rows[] = {
        {"Polish", "pl_PL.UTF-8", "Polish.lng"},
        {"Lithuanian", "lt_LT", "lietuviu LT.lng"},
        {"Swedish has no file of its own", "sv_SE", "English.lng"},
        {"no language at all", nullptr, "English.lng"},
        {"Czech file missing", "cs_CZ", "English.lng"},
        {"Russian is a folder, not a file", "ru_RU", "English.lng"},
        {"German file names no language", "de_DE", "English.lng"},
    };
    for (const Row& row : rows) {
        const auto env = [&](const char* name) -> const char* { return std::string(name) == "LANG" ? row.lang : nullptr; };
        // The expected path is built with SciezkaPlikuJezyka, so the comparison uses the same path
        // format as the code under test.
        EXPECT_EQ(TMarkaQO::DomyslnyPlikJezyka(program.Path(), env), SciezkaPlikuJezyka(program.Path(), row.file))
            << row.name;
    }

    // English.lng is the answer even when it is missing too.
    testsupport::TempDir empty;
    const auto polish = [](const char*) -> const char* { return "pl_PL"; };
    // With no Lang folder at all, the answer is still program/Lang/English.lng, so the fallback
    // path is returned without checking that it exists.
    EXPECT_EQ(TMarkaQO::DomyslnyPlikJezyka(empty.Path(), polish), empty.Path() + "/Lang/English.lng");
}

}  // namespace
