/*
 * Converts a file's stat modification time into a local TDateTime, and copies one file's times
 * onto another with utimensat; no state is kept between calls.
 */
#include "platform/FileTime.h"

#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

bool FileModificationTime(const std::string& path, TDateTime& out) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, hence the additions below.
    if (!localtime_r(&info.st_mtim.tv_sec, &local)) return false;
    TDateTime date, time;
    if (!TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date)) return false;
    // A leap second shows as the last second of its minute.
    if (!TryEncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), 0, time)) return false;
    out = ComposeDateTime(date, time);
    return true;
}

bool CopyModificationTime(const std::string& from, const std::string& to) {
    struct stat info {};
    if (::stat(from.c_str(), &info) != 0) return false;
    // Index 0 is the access time and index 1 the modification time, so the target also receives
    // the source's access time.
    const struct timespec times[2] = {info.st_atim, info.st_mtim};
    return ::utimensat(AT_FDCWD, to.c_str(), times, 0) == 0;
}

}  // namespace platform
