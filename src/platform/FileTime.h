#pragma once
// Modification times of files: shown in titles of opened recordings, and kept on copies so
// that a copy still tells when it was recorded.

#include <string>

#include "platform/DateTime.h"

namespace platform {

// The file's last modification as local date and time; false, out unchanged, when the file
// cannot be examined.
bool FileModificationTime(const std::string& path, TDateTime& out);
// Gives `to` the modification time of `from`; false when either cannot be examined or changed.
bool CopyModificationTime(const std::string& from, const std::string& to);

}  // namespace platform
