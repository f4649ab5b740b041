/*
 * Builds the lock file's path and takes an exclusive, non-blocking flock on it, recording whether
 * this copy holds the lock, another copy holds it, or the file could not be used.
 */
#include "platform/BlokadaJednejKopii.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace platform {

std::string PlikBlokadyJednejKopii(const std::string& brandName, const std::string& settingsFolder) {
    std::string name = brandName + " Gas program";
    // A slash in the brand would otherwise turn the name into a subfolder path.
    std::replace(name.begin(), name.end(), '/', '_');
    std::string folder;
    // Only an absolute runtime folder is used; a relative or unset value falls back to the
    // settings folder.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/')
        folder = runtime;
    else
        folder = settingsFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + name;
}

TBlokadaJednejKopii::TBlokadaJednejKopii(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        std::cerr << "Single instance lock '" << path << "' not available: " << std::strerror(errno) << '\n';
        return;
    }
    int result;
    do {
        // LOCK_NB fails at once with EWOULDBLOCK when another copy holds the lock; an interrupted
        // call is retried.
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        stan_ = Przejeta;
    } else if (errno == EWOULDBLOCK) {
        stan_ = Zajeta;
    } else {
        std::cerr << "Single instance lock '" << path << "' not available: " << std::strerror(errno) << '\n';
    }
}

TBlokadaJednejKopii::~TBlokadaJednejKopii() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
