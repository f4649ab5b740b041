/*
 * Checks TIniFile against files on disk. Each write goes to the file at once, and lines it does
 * not touch stay as they were. Sections and keys match in any letter case. Reads fall back to the
 * given default when a section or key is missing or a number is bad. Each case works in its own
 * temporary folder, so no file carries over between cases.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/IniFile.h"
#include "support/TempDir.h"

namespace {

// Reads the whole file as raw bytes, so line endings compare exactly.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Binary mode writes the text with no newline translation.
void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

struct IniCase {
    const char* name;
    const char* before;  // the file before, nullptr: no file
    // act runs on a fresh TIniFile opened on that path.
    std::function<void(platform::TIniFile&)> act;
    const char* after;  // the file after
};

TEST(IniFile, Cases) {
    const IniCase cases[] = {
        {"a string into no file makes the section", nullptr,
         [](platform::TIniFile& ini) { ini.WriteString("Main", "Language", "/opt/qo/Polish.lng"); },
         "[Main]\nLanguage=/opt/qo/Polish.lng\n"},
        {"bools are 1 and 0 on disk", nullptr,
         [](platform::TIniFile& ini) {
             ini.WriteBool("ProgramOptions", "ShowLegend", true);
             ini.WriteBool("ProgramOptions", "ShowMapCursor", false);
         },
         "[ProgramOptions]\nShowLegend=1\nShowMapCursor=0\n"},
        {"a key is replaced in place, other lines stay",
         "; comment\n[Main]\nWindowState=0\nOther=x\n\n[Port]\nAutoSearch=1\n",
         [](platform::TIniFile& ini) { ini.WriteInteger("main", "windowstate", 2); },
         "; comment\n[Main]\nWindowState=2\nOther=x\n\n[Port]\nAutoSearch=1\n"},
        {"a new key goes to the end of its section", "[Main]\nA=1\n\n[Port]\nB=2\n",
         [](platform::TIniFile& ini) { ini.WriteInteger("Main", "C", -3); }, "[Main]\nA=1\nC=-3\n\n[Port]\nB=2\n"},
        {"a line break in a value stays on its line", nullptr,
         [](platform::TIniFile& ini) { ini.WriteString("Main", "K", "a\nb"); }, "[Main]\nK=a b\n"},
    };
    // Each case has an optional starting file and one action, then the whole file is compared byte
    // for byte. In the third case the lower-case names still find [Main] and WindowState, and the
    // line keeps its original spelling.
    for (const IniCase& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const std::string path = dir.File("Settings.ini");
        if (c.before) Put(path, c.before);
        // Opened after the starting file is written, on a path that may not exist yet.
        platform::TIniFile ini(path);
        c.act(ini);
        EXPECT_EQ(Slurp(path), c.after);
    }
}

TEST(IniFile, ReadsWithDefaults) {
    testsupport::TempDir dir;
    const std::string path = dir.File("Settings.ini");
    // Language has blanks around '=' and after its value. Hex is 0x1F, which reads as 31. Bad is
    // 12a, whose trailing letter makes it read as the default.
    Put(path, "[Main]\nLanguage = C:\\QO\\Lang\\Polish.lng \nWindowState=1\nHex=0x1F\nBad=12a\nOn=5\nOff=0\n");
    platform::TIniFile ini(path);
    struct Row {
        const char* name;
        std::function<bool()> holds;
    } rows[] = {
        {"string, blanks cut", [&] { return ini.ReadString("Main", "Language", "") == "C:\\QO\\Lang\\Polish.lng"; }},
        {"string of a missing key", [&] { return ini.ReadString("Main", "None", "d") == "d"; }},
        {"string of a missing section", [&] { return ini.ReadString("Port", "Language", "d") == "d"; }},
        {"integer", [&] { return ini.ReadInteger("Main", "WindowState", 2) == 1; }},
        {"integer in hex", [&] { return ini.ReadInteger("Main", "Hex", 0) == 31; }},
        {"integer not a number", [&] { return ini.ReadInteger("Main", "Bad", 7) == 7; }},
        {"integer missing", [&] { return ini.ReadInteger("Main", "None", 2) == 2; }},
        {"bool from a non-zero integer", [&] { return ini.ReadBool("Main", "On", false); }},
        {"bool from 0", [&] { return !ini.ReadBool("Main", "Off", true); }},
        {"bool missing", [&] { return ini.ReadBool("Map3D", "Off", true); }},
        {"section exists, any case", [&] { return ini.SectionExists("main"); }},
        {"section missing", [&] { return !ini.SectionExists("Port"); }},
    };
    // Each row's name goes with a failure to tell the rows apart.
    for (const Row& row : rows) EXPECT_TRUE(row.holds()) << row.name;
}

TEST(IniFile, EveryWriteIsOnDiskAtOnceAndReadBack) {
    testsupport::TempDir dir;
    const std::string path = dir.File("Settings.ini");
    // Two objects on one path: the reader sees every write the writer makes, so neither keeps a
    // copy that goes stale between calls.
    platform::TIniFile writer(path);
    platform::TIniFile reader(path);
    writer.WriteString("Main", "Language", "/opt/qo/English.lng");
    EXPECT_EQ(reader.ReadString("Main", "Language", ""), "/opt/qo/English.lng");
    writer.WriteInteger("Main", "WindowState", 0);
    EXPECT_EQ(reader.ReadInteger("Main", "WindowState", 2), 0);
    writer.WriteBool("ProgramOptions", "ShowLegend", false);
    EXPECT_FALSE(reader.ReadBool("ProgramOptions", "ShowLegend", true));
    writer.WriteInteger("Main", "WindowState", 2);
    EXPECT_EQ(reader.ReadInteger("Main", "WindowState", 0), 2);
    // Rewriting one key leaves the section's other keys readable.
    EXPECT_EQ(reader.ReadString("Main", "Language", ""), "/opt/qo/English.lng");
}

}  // namespace
