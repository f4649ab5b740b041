/*
 * Reads and writes an ini file by rereading it whole on every call. ReadLines splits the file into
 * lines, SectionOf and KeyOf classify each line, and Find walks them for the reads. WriteString
 * edits the line list and writes it all back through WriteFileAtomically. The object keeps only
 * the file name, so each read sees what the last write left on disk. Names compare through
 * SameName, which ignores ASCII case.
 */
#include "platform/IniFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/AtomicFile.h"

namespace platform {

namespace {

// Cuts spaces, tabs and carriage returns at both ends; a line made only of them becomes empty.
std::string Trim(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A file that cannot be opened reads as no lines, so reads give their defaults and a write starts
// a new file. A carriage return before each line break is dropped.
std::vector<std::string> ReadLines(const std::string& fileName) {
    std::vector<std::string> lines;
    std::ifstream in(fileName, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

// The section's name when the line opens one.
std::optional<std::string> SectionOf(const std::string& line) {
    const std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') return std::nullopt;
    return Trim(t.substr(1, t.size() - 2));
}

// The key's name when the line is a key line.
std::optional<std::string> KeyOf(const std::string& line) {
    const size_t eq = line.find('=');
    const std::string t = Trim(line);
    // Lines without '=', and lines whose first non-blank character is ';', are not keys; the name
    // is what stands before the first '=', trimmed.
    if (eq == std::string::npos || t.empty() || t.front() == ';') return std::nullopt;
    return Trim(line.substr(0, eq));
}

std::optional<std::string> Find(const std::string& fileName, const std::string& section, const std::string& key) {
    bool inSection = false;
    for (const std::string& line : ReadLines(fileName)) {
        // Each section header decides whether the lines after it belong to the wanted section, so
        // a key counts only between its section's header and the next header.
        if (auto s = SectionOf(line)) {
            inSection = SameName(*s, section);
        } else if (inSection) {
            if (auto k = KeyOf(line); k && SameName(*k, key)) return Trim(line.substr(line.find('=') + 1));
        }
    }
    return std::nullopt;
}

}  // namespace

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

std::string TIniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const {
    return Find(fileName_, section, key).value_or(def);
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
    const std::optional<std::string> text = Find(fileName_, section, key);
    if (!text || text->empty()) return def;
    const bool hex = text->size() > 2 && (*text)[0] == '0' && ((*text)[1] == 'x' || (*text)[1] == 'X');
    const char* begin = text->c_str() + (hex ? 2 : 0);
    if (!std::isdigit(static_cast<unsigned char>(*begin)) && *begin != '-' && *begin != '+') return def;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(begin, &end, hex ? 16 : 10);
    // Trailing text, a conversion error or an out-of-range value gives the default, so "12abc"
    // reads as def.
    if (errno != 0 || end == begin || *end != '\0' || value < INT_MIN ||
        value > (hex ? static_cast<long long>(UINT_MAX) : INT_MAX))
        return def;
    // Hexadecimal values up to UINT_MAX wrap through unsigned into int: "0xFFFFFFFF" returns -1.
    return static_cast<int>(static_cast<unsigned long long>(value));
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
    // The default is passed as 1 or 0, so a missing or malformed value gives def, and "5" gives
    // true.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool TIniFile::SectionExists(const std::string& section) const {
    for (const std::string& line : ReadLines(fileName_))
        if (auto s = SectionOf(line); s && SameName(*s, section)) return true;
    return false;
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    std::vector<std::string> lines = ReadLines(fileName_);
    // A line break inside the value would start a line of its own on the next read.
    std::string flat = value;
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    std::replace(flat.begin(), flat.end(), '\r', ' ');
    const std::string keyLine = key + "=" + flat;
    bool inSection = false;
    bool done = false;
    // sectionEnd stays just after the section's last non-blank line, so a new key goes before the
    // blank lines that part it from the next section. For "[A]", "x=1", "", "[B]", a new key of A
    // lands at index 2.
    size_t sectionEnd = lines.size();  // where a new key of the section goes
    bool sectionFound = false;
    for (size_t i = 0; i < lines.size() && !done; ++i) {
        if (auto s = SectionOf(lines[i])) {
            // The first header after the wanted section ends the search, so only the first section
            // of that name is edited.
            if (inSection) break;
            inSection = SameName(*s, section);
            if (inSection) {
                sectionFound = true;
                sectionEnd = i + 1;
            }
        } else if (inSection) {
            if (auto k = KeyOf(lines[i]); k && SameName(*k, key)) {
                lines[i] = *k + "=" + flat;  // the key keeps its spelling
                done = true;
            } else if (!Trim(lines[i]).empty()) {
                sectionEnd = i + 1;
            }
        }
    }
    if (!done) {
        if (sectionFound) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(sectionEnd), keyLine);
        } else {
            // With no such section, a new one is added at the end of the file, spelled as given.
            lines.push_back("[" + section + "]");
            lines.push_back(keyLine);
        }
    }
    std::string text;
    // Every line, the last included, ends with "\n", so the written file ends in a line break.
    for (const std::string& line : lines) text += line + "\n";
    WriteFileAtomically(fileName_, text.data(), text.size());
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

}  // namespace platform
