#include "platform/Stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int64_t kCopyChunk = 64 * 1024;
constexpr size_t kReadWindow = 64 * 1024;

std::string FileErrorText(const char* what, const std::string& path, int error)
{
    return std::string(what) + " \"" + path + "\". " + std::strerror(error);
}

}  // namespace

void TStream::ReadBuffer(void* buffer, int64_t count)
{
    if (count > 0 && Read(buffer, count) != count)
        throw EStreamError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int64_t count)
{
    if (count > 0 && Write(buffer, count) != count)
        throw EStreamError("Stream write error");
}

void TStream::CopyFrom(TStream& source)
{
    const int64_t size = source.GetSize();
    if (&source == this) {
        // Reading and writing one stream would overwrite bytes before they are copied.
        std::vector<unsigned char> snapshot(static_cast<size_t>(size));
        const int64_t at = position_;
        position_ = 0;
        ReadBuffer(snapshot.data(), size);
        position_ = at;
        WriteBuffer(snapshot.data(), size);
        return;
    }
    source.SetPosition(0);
    std::vector<unsigned char> chunk(static_cast<size_t>(std::min(size, kCopyChunk)));
    for (int64_t left = size; left > 0;) {
        const int64_t n = std::min(left, kCopyChunk);
        source.ReadBuffer(chunk.data(), n);
        WriteBuffer(chunk.data(), n);
        left -= n;
    }
}

// --- memory ---------------------------------------------------------------------------------

int64_t TMemoryStream::Read(void* buffer, int64_t count)
{
    const int64_t size = GetSize();
    if (position_ < 0 || count <= 0 || position_ >= size)
        return 0;
    const int64_t n = std::min(count, size - position_);
    std::memcpy(buffer, data_.data() + position_, static_cast<size_t>(n));
    position_ += n;
    return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count)
{
    if (position_ < 0 || count <= 0)
        return 0;
    const int64_t end = position_ + count;
    if (end > GetSize())
        data_.resize(static_cast<size_t>(end));
    std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
    position_ = end;
    return count;
}

void TMemoryStream::SetSize(int64_t size)
{
    data_.resize(static_cast<size_t>(std::max<int64_t>(size, 0)));
}

void TMemoryStream::Clear()
{
    data_.clear();
    data_.shrink_to_fit();
    position_ = 0;
}

void TMemoryStream::Assign(std::vector<unsigned char> bytes)
{
    data_ = std::move(bytes);
    position_ = 0;
}

// --- file -----------------------------------------------------------------------------------

TFileStream::TFileStream(const std::string& path, Mode mode)
{
    if (mode == Mode::OpenRead) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) {
            const int error = errno;
            throw EFOpenError(FileErrorText("Cannot open file", path, error), error);
        }
        struct stat st {};
        if (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
            ::close(fd_);
            fd_ = -1;
            throw EFOpenError(FileErrorText("Cannot open file", path, EISDIR), EISDIR);
        }
    } else {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            const int error = errno;
            throw EFCreateError(FileErrorText("Cannot create file", path, error), error);
        }
    }
}

TFileStream::~TFileStream()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int64_t TFileStream::Read(void* buffer, int64_t count)
{
    if (position_ < 0 || count <= 0)
        return 0;
    auto* out = static_cast<unsigned char*>(buffer);
    int64_t done = 0;
    while (done < count) {
        const int64_t windowEnd = windowStart_ + static_cast<int64_t>(window_.size());
        if (position_ >= windowStart_ && position_ < windowEnd) {
            const int64_t n = std::min(count - done, windowEnd - position_);
            std::memcpy(out + done, window_.data() + (position_ - windowStart_), static_cast<size_t>(n));
            done += n;
            position_ += n;
            continue;
        }
        window_.resize(kReadWindow);
        windowStart_ = position_;
        ssize_t got;
        do {
            got = ::pread(fd_, window_.data(), window_.size(), position_);
        } while (got < 0 && errno == EINTR);
        window_.resize(got > 0 ? static_cast<size_t>(got) : 0);
        if (got <= 0)
            break;
    }
    return done;
}

int64_t TFileStream::Write(const void* buffer, int64_t count)
{
    if (position_ < 0 || count <= 0)
        return 0;
    window_.clear();
    const auto* in = static_cast<const unsigned char*>(buffer);
    int64_t done = 0;
    while (done < count) {
        const ssize_t n = ::pwrite(fd_, in + done, static_cast<size_t>(count - done), position_);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
        position_ += n;
    }
    return done;
}

int64_t TFileStream::GetSize() const
{
    struct stat st {};
    return ::fstat(fd_, &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
}

void TFileStream::SetSize(int64_t size)
{
    window_.clear();
    if (::ftruncate(fd_, std::max<int64_t>(size, 0)) != 0)
        throw EStreamError("Stream write error", errno);
}

bool IsReadOnlyFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
}

bool FileExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool ReadFileBytes(const std::string& path, std::vector<unsigned char>& out, int64_t limit)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Grows with what arrives, never sized from the request: a short file leaves no unfilled tail.
    std::vector<unsigned char> bytes;
    unsigned char chunk[64 * 1024];
    bool ok = true;
    while (limit < 0 || static_cast<int64_t>(bytes.size()) < limit) {
        size_t ask = sizeof chunk;
        if (limit >= 0)
            ask = std::min<size_t>(ask, static_cast<size_t>(limit - static_cast<int64_t>(bytes.size())));
        const ssize_t n = ::read(fd, chunk, ask);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    if (ok)
        out = std::move(bytes);
    return ok;
}

std::string SystemReason(int systemError)
{
    return systemError == 0 ? std::string() : std::string(std::strerror(systemError));
}

std::string ReadFailureReason(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return SystemReason(errno);
    struct stat st {};
    const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    ::close(fd);
    return folder ? SystemReason(EISDIR) : std::string();
}

std::string FailureReason(const std::exception& failure)
{
    const auto* stream = dynamic_cast<const EStreamError*>(&failure);
    return stream ? SystemReason(stream->SystemError()) : std::string();
}

std::string NameAndReason(const std::string& name, const std::string& reason)
{
    return reason.empty() ? name : name + "\n" + reason;
}

}  // namespace platform
