#pragma once
// The program's version strings, as the build gives them, and what is derived from them.

#include <string>

namespace platform {

// The build's version in four numbers ("0.1.0.0").
std::string GetFileVersion();
// The program's name as the build gives it.
std::string GetFileDescription();

// The first two numbers of a version text "major.minor.…" (at least two dots); when the text
// is not such a version, major = fallbackMajor and minor = 0.
void GetNumerWersji(const std::string& fileVersion, int fallbackMajor, int& major, int& minor);

// "Settings " + version + ".ini": each program version keeps its own settings file.
std::string NazwaPlikuUstawien(const std::string& fileVersion);

}  // namespace platform
