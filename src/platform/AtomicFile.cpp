/*
 * Writes a file through a temporary file beside its target. The constructor creates that file
 * exclusively, Write fills it, and Commit syncs it, closes it and renames it over the target.
 * Discard, called by the destructor and on a failed commit, removes the temporary file. The target
 * is never partly written. SetWriteFunction replaces the write call for every writer.
 */
#include "platform/AtomicFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Stream.h"

namespace platform {

namespace {

std::string CreateErrorText(const std::string& path, int error)
{
    return "Cannot create file \"" + path + "\". " + std::strerror(error);
}

// A link is replaced through to what it points at, so the link itself survives the rename.
std::string ResolveTarget(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // A dangling link makes realpath fail, and the link path itself is then the target, so the
        // rename replaces the link.
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            std::string resolved = real;
            std::free(real);
            return resolved;
        }
    }
    return path;
}

AtomicFileWriter::WriteFunction gWrite = nullptr;

}  // namespace

void AtomicFileWriter::SetWriteFunction(WriteFunction write) { gWrite = write; }

AtomicFileWriter::AtomicFileWriter(const std::string& path) : target_(ResolveTarget(path))
{
    // The counter is shared by all writers in the process; with the pid it gives a new name on
    // each try.
    static unsigned counter = 0;
    int error = EINVAL;
    // Up to 100 names are tried, only while they already exist. An empty target skips the loop and
    // throws EINVAL.
    for (int attempt = 0; attempt < 100 && !target_.empty(); ++attempt) {
        temp_ = target_ + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0)
            return;
        error = errno;
        if (error != EEXIST)
            break;
    }
    temp_.clear();
    throw EFCreateError(CreateErrorText(path, error), error);
}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

void AtomicFileWriter::Discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temp_.empty())
        ::unlink(temp_.c_str());
    temp_.clear();
}

void AtomicFileWriter::Write(const void* data, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        // A closed writer sets no errno, so the preset EBADF is what it reports.
        errno = EBADF;
        ssize_t n = fd_ < 0 ? -1 : gWrite ? gWrite(fd_, bytes, size) : ::write(fd_, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that takes nothing is a full disk.
        if (n <= 0)
            throw EStreamError("Stream write error", n == 0 ? ENOSPC : errno);
        bytes += n;
        size -= static_cast<size_t>(n);
    }
}

void AtomicFileWriter::Commit()
{
    if (fd_ < 0)
        throw EFCreateError(CreateErrorText(target_, EBADF), EBADF);
    struct stat st {};
    // The new file takes the target's permission bits; with no target it keeps 0666 less the
    // umask.
    if (::stat(target_.c_str(), &st) == 0)
        (void)::fchmod(fd_, st.st_mode & 07777);
    int error = 0;
    // The data must reach the disk before the name switches. Only the first error is kept.
    if (::fsync(fd_) != 0)
        error = errno;
    if (::close(fd_) != 0 && error == 0)
        error = errno;
    // Reset even after a failed close, so Discard never closes it twice.
    fd_ = -1;
    if (error == 0 && ::rename(temp_.c_str(), target_.c_str()) != 0)
        error = errno;
    if (error != 0) {
        Discard();
        throw EFCreateError(CreateErrorText(target_, error), error);
    }
    // The temporary name is gone after the rename; clearing it keeps the destructor from unlinking
    // that path.
    temp_.clear();
}

// Writes one byte to a temporary file that is never committed and returns the write's error code,
// EIO when it has none, or 0.
int ReplaceError(const std::string& path)
{
    try {
        AtomicFileWriter probe(path);
        const unsigned char byte = 0;
        probe.Write(&byte, 1);
    } catch (const EStreamError& e) {
        return e.SystemError() != 0 ? e.SystemError() : EIO;
    }
    return 0;
}

void WriteFileAtomically(const std::string& path, const void* data, size_t size)
{
    // A throw before Commit leaves the target untouched, and the destructor removes the temporary
    // file.
    AtomicFileWriter writer(path);
    writer.Write(data, size);
    writer.Commit();
}

}  // namespace platform
