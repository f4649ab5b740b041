#pragma once
// Where the program keeps its own files.

#include <string>

namespace platform {

// The folder of the running executable, absolute, with a trailing '/'.
std::string GetKatalogProgramu();

// The settings folder, with a trailing '/': $XDG_CONFIG_HOME (or ~/.config) followed by the
// brand's folder, written with backslashes or slashes ("\QO\"); the brand's folder is made
// when missing (one level). When no such folder can be had, the program folder.
std::string GetKatalogUstawien(const std::string& brandFolder, const std::string& programFolder);

}  // namespace platform
