#pragma once
// The program's ini file: sections of "key=value" lines. Every read looks at the file as it
// is now and every write replaces the file at once (atomically), so the file is always what
// the program last wrote and a crash loses nothing; lines the program does not know stay.
// Section and key names match without regard to case, as on the system the files come from.
//     platform::TIniFile ini(folder + "Settings 0.1.0.0.ini");
//     int state = ini.ReadInteger("Main", "WindowState", 2);
//     ini.WriteBool("ProgramOptions", "ShowLegend", true);   // "1" on disk

#include <string>

namespace platform {

class TIniFile {
public:
    explicit TIniFile(std::string fileName);

    const std::string& FileName() const { return fileName_; }

    // The value as written, blanks around it cut; the default when the key is missing.
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    // A decimal (or 0x hexadecimal) integer; the default when missing or not a number.
    int ReadInteger(const std::string& section, const std::string& key, int def) const;
    // An integer other than 0 is true.
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;
    bool SectionExists(const std::string& section) const;

    // Throw EFCreateError when the file cannot be written; the old file then stays.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);
    void WriteBool(const std::string& section, const std::string& key, bool value);

private:
    std::string fileName_;
};

}  // namespace platform
