/*
 * Finds the folder of the running program through /proc/self/exe. It also finds the settings
 * folder under the user's configuration base, creating the brand's folder when it is missing and
 * falling back to the program folder when it cannot be had.
 */
#include "platform/KatalogUstawien.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Only absolute paths: a relative one would depend on the current directory.
std::string ConfigBase() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') return xdg;
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return std::string(home) + "/.config";
    return {};
}

}  // namespace

std::string GetKatalogProgramu() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, the root folder is returned.
    if (error || exe.empty()) return "/";
    std::string folder = exe.parent_path().string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string GetKatalogUstawien(const std::string& brandFolder, const std::string& programFolder) {
    std::string base = ConfigBase();
    if (base.empty()) return programFolder;
    // The base folder is made as the desktop makes it; the brand's folder one level only.
    std::error_code error;
    std::filesystem::create_directories(base, error);
    std::string sub = brandFolder;
    // Backslashes become slashes and leading and trailing slashes are cut: "\QO\" gives "QO", so
    // the folder is base + "/QO".
    std::replace(sub.begin(), sub.end(), '\\', '/');
    while (!sub.empty() && sub.front() == '/') sub.erase(sub.begin());
    while (!sub.empty() && sub.back() == '/') sub.pop_back();
    std::string folder = sub.empty() ? base : base + "/" + sub;
    // mkdir makes only the last level: for a brand folder "A/B" whose "A" is missing, it fails and
    // the program folder is returned.
    if (!IsFolder(folder) && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return programFolder;
    if (!IsFolder(folder)) return programFolder;
    return folder + "/";
}

}  // namespace platform
