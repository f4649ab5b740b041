/*
 * Implements the stream helpers, a memory stream, a file stream and the judged opening of files
 * named from outside. ReadBuffer, WriteBuffer and CopyFrom build only on each subclass's Read,
 * Write and GetSize. TMemoryStream keeps its content in a vector. TFileStream reads through a
 * window filled by pread and writes with pwrite at position_, so the descriptor's own offset is
 * never used. ReadableFile::Open judges a path with stat, opens it, then judges the open
 * descriptor with fstat; ReadFileBytes and ReadWholeFile read through it with ReadUpTo, and the
 * reason functions turn refusals and error numbers into words.
 */
#include "platform/Stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// CopyFrom moves at most this much per round, so its buffer stays bounded whatever the source's
// size.
constexpr int64_t kCopyChunk = 64 * 1024;
constexpr size_t kReadWindow = 64 * 1024;

std::string FileErrorText(const char* what, const std::string& path, int error)
{
    return std::string(what) + " \"" + path + "\". " + std::strerror(error);
}

}  // namespace

void TStream::ReadBuffer(void* buffer, int64_t count)
{
    // A count of zero or less is skipped, so it never raises even though Read would move nothing.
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
    // The size is taken once; the copy moves exactly that many bytes.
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
    // Rewinding source makes the copy start at its beginning and leave it at its end.
    source.SetPosition(0);
    // Example: 200 KiB copies in rounds of 64, 64, 64 and 8 KiB; a size of 0 makes an empty buffer
    // and skips the loop.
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
    // A position at or past the end reads nothing.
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
    // Example: size 4, position 10, two bytes: the vector grows to 12 and bytes 4 to 9 read as
    // zero.
    const int64_t end = position_ + count;
    if (end > GetSize())
        data_.resize(static_cast<size_t>(end));
    std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
    position_ = end;
    return count;
}

void TMemoryStream::SetSize(int64_t size)
{
    // A negative size empties the stream; the position is left as it was.
    data_.resize(static_cast<size_t>(std::max<int64_t>(size, 0)));
}

void TMemoryStream::Clear()
{
    data_.clear();
    // Asks the vector to give back its storage as well, not only to forget the bytes.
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
    // OpenRead goes through the judged opening, so a FIFO, device or folder is refused. NotAFile
    // carries no error number, so its message uses RefusalReason and code 0.
    if (mode == Mode::OpenRead) {
        ReadableFile file;
        const FileReadResult opened = ReadableFile::Open(path, file);
        if (!opened) {
            if (opened.refusal == FileRefusal::NotAFile)
                throw EFOpenError("Cannot open file \"" + path + "\". " + RefusalReason(opened), 0);
            throw EFOpenError(FileErrorText("Cannot open file", path, opened.systemError), opened.systemError);
        }
        // The descriptor is taken over so that the ReadableFile's destructor does not close it.
        fd_ = file.Release();
    } else {
        // CreateReadWrite truncates an existing file; the mode 0666 is further narrowed by the
        // process umask.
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
        // The window holds the bytes from windowStart_ up to windowEnd. Example: a 64 KiB window
        // at 0 and a 10-byte read at 65530 give 6 bytes from it, then a refill at 65536 supplies
        // the other 4.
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
        // End of file or a failed pread leaves the window empty and ends the loop, so the caller
        // sees a short count.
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
    // Dropping the window keeps later reads from serving bytes this write replaced.
    window_.clear();
    const auto* in = static_cast<const unsigned char*>(buffer);
    int64_t done = 0;
    while (done < count) {
        // A partial write is continued from where it stopped; zero or a failure other than EINTR
        // ends it with a short count.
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
    // A failed fstat answers 0.
    return ::fstat(fd_, &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
}

void TFileStream::SetSize(int64_t size)
{
    window_.clear();
    // A negative size truncates to empty.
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

// --- files named from outside ---------------------------------------------------------------

namespace {

FileReadResult Refused(FileRefusal refusal, int systemError = 0) { return {refusal, systemError}; }

FileReadResult JudgeStatus(const struct stat& st, FileKind kind)
{
    // A block device is taken only when the caller asked for RegularOrBlockDevice.
    const bool taken = S_ISREG(st.st_mode) || (kind == FileKind::RegularOrBlockDevice && S_ISBLK(st.st_mode));
    if (!taken)
        return Refused(FileRefusal::NotAFile);
    return {};
}

// Reads from the start into out, up to limit bytes (all of a file that grew past its length
// at the opening too, so a caller can see it grew); grows with what arrives, never sized from
// a request alone, so a file cut short leaves no unfilled tail.
FileReadResult ReadUpTo(const ReadableFile& file, std::vector<unsigned char>& out, int64_t limit)
{
    std::vector<unsigned char> bytes;
    try {
        // The first read is sized from the length found at opening, capped by the limit.
        bytes.resize(static_cast<size_t>(std::min(file.Size(), limit)));
        const int64_t have = file.ReadAt(0, bytes.data(), static_cast<int64_t>(bytes.size()));
        if (have < 0)
            return Refused(FileRefusal::ReadFailed, errno);
        bytes.resize(static_cast<size_t>(have));
        // A file that grew since it was opened is read on to its new end or the limit.
        constexpr int64_t kChunk = 16 * 1024;
        // The loop runs only when the first read got all the opening length promised, and only
        // below the limit. Example: opened at 100 bytes, now 120: the first read gets 100, the
        // next adds 20, the one after gets 0 and stops.
        for (bool grew = have == file.Size(); grew && static_cast<int64_t>(bytes.size()) < limit;) {
            const int64_t at = static_cast<int64_t>(bytes.size());
            bytes.resize(static_cast<size_t>(at + std::min(kChunk, limit - at)));
            const int64_t n = file.ReadAt(at, bytes.data() + at, static_cast<int64_t>(bytes.size()) - at);
            if (n < 0)
                return Refused(FileRefusal::ReadFailed, errno);
            bytes.resize(static_cast<size_t>(at + n));
            grew = n > 0;
        }
    } catch (const std::bad_alloc&) {
        return Refused(FileRefusal::NoMemory, ENOMEM);
    } catch (const std::length_error&) {
        return Refused(FileRefusal::NoMemory, ENOMEM);
    }
    // out is replaced only after every read succeeded.
    out = std::move(bytes);
    return {};
}

}  // namespace

ReadableFile::~ReadableFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

ReadableFile::ReadableFile(ReadableFile&& other) noexcept : fd_(other.fd_), size_(other.size_)
{
    // The source gives up its descriptor so that only one object closes it.
    other.fd_ = -1;
}

ReadableFile& ReadableFile::operator=(ReadableFile&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        size_ = other.size_;
        other.fd_ = -1;
    }
    return *this;
}

namespace {
// One hook for the whole process, shared by every opening.
ReadableFile::BeforeOpen gBeforeOpen = nullptr;
}  // namespace

void ReadableFile::SetBeforeOpen(BeforeOpen hook) { gBeforeOpen = hook; }

FileReadResult ReadableFile::Open(const std::string& path, ReadableFile& file)
{
    return Open(path, file, FileKind::Regular, O_RDONLY);
}

FileReadResult ReadableFile::Open(const std::string& path, ReadableFile& file, FileKind kind, int access)
{
    struct stat st {};
    // stat follows links, so a link to nothing, like a missing path or a path through a
    // non-folder, counts as Missing.
    if (::stat(path.c_str(), &st) != 0) {
        const int error = errno;
        return Refused(error == ENOENT || error == ENOTDIR ? FileRefusal::Missing : FileRefusal::CannotOpen, error);
    }
    if (FileReadResult judged = JudgeStatus(st, kind); !judged)
        return judged;
    if (gBeforeOpen)
        gBeforeOpen(path);
    // Without waiting: a FIFO put in the file's place since is opened at once, then refused.
    const int fd = ::open(path.c_str(), (access & ~(O_CREAT | O_TRUNC)) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return Refused(error == ENOENT ? FileRefusal::Missing : FileRefusal::CannotOpen, error);
    }
    // The descriptor goes into opened before the fstat checks, so any early return below closes
    // it.
    ReadableFile opened;
    opened.fd_ = fd;
    if (::fstat(fd, &st) != 0)
        return Refused(FileRefusal::CannotOpen, errno);
    // The opened descriptor is judged again: what stands at the path may differ from what stat
    // saw.
    if (FileReadResult judged = JudgeStatus(st, kind); !judged)
        return judged;
    // The size comes from the descriptor actually opened, not from the first stat.
    opened.size_ = static_cast<int64_t>(st.st_size);
    file = std::move(opened);
    return {};
}

int64_t ReadableFile::ReadAt(int64_t offset, unsigned char* buffer, int64_t count) const
{
    int64_t done = 0;
    while (done < count) {
        // Each pread asks for at most 1 GiB; the loop continues until count, retries EINTR, and
        // stops short at end of file.
        const ssize_t n = ::pread(fd_, buffer + done, static_cast<size_t>(std::min<int64_t>(count - done, 1 << 30)),
                                  static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

int ReadableFile::Release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

bool ReadFileBytes(const std::string& path, std::vector<unsigned char>& out, int64_t limit)
{
    ReadableFile file;
    if (!ReadableFile::Open(path, file))
        return false;
    std::vector<unsigned char> bytes;
    // A negative limit means no bound; the refusal's reason is dropped and only false reaches the
    // caller.
    if (!ReadUpTo(file, bytes, limit < 0 ? std::numeric_limits<int64_t>::max() : limit))
        return false;
    out = std::move(bytes);
    return true;
}

FileReadResult ReadWholeFile(const std::string& path, std::vector<unsigned char>& out, int64_t maxSize)
{
    ReadableFile file;
    if (FileReadResult opened = ReadableFile::Open(path, file); !opened)
        return opened;
    // A file already longer than the bound is refused before any read.
    if (file.Size() > maxSize)
        return Refused(FileRefusal::TooLarge);
    // One byte past the bound tells a file that grew past it while read.
    std::vector<unsigned char> bytes;
    // The bound plus one, unless that would overflow. Example: maxSize 1000 reads up to 1001
    // bytes, and 1001 read means it grew past the bound.
    const int64_t past = maxSize < std::numeric_limits<int64_t>::max() ? maxSize + 1 : maxSize;
    if (FileReadResult read = ReadUpTo(file, bytes, past); !read)
        return read;
    if (static_cast<int64_t>(bytes.size()) > maxSize)
        return Refused(FileRefusal::TooLarge);
    out = std::move(bytes);
    return {};
}

std::string SystemReason(int systemError)
{
    return systemError == 0 ? std::string() : std::string(std::strerror(systemError));
}

std::string RefusalReason(const FileReadResult& result)
{
    // TooLarge and NoMemory always give fixed error numbers; the other refusals give their
    // systemError, which yields empty text when it is 0.
    switch (result.refusal) {
        case FileRefusal::None: return std::string();
        case FileRefusal::NotAFile: return "It is not a regular file";
        case FileRefusal::TooLarge: return SystemReason(EFBIG);
        case FileRefusal::NoMemory: return SystemReason(ENOMEM);
        default: return SystemReason(result.systemError);
    }
}

std::string FailureReason(const std::exception& failure)
{
    // EFOpenError and EFCreateError derive from EStreamError, so they match here too.
    const auto* stream = dynamic_cast<const EStreamError*>(&failure);
    return stream ? SystemReason(stream->SystemError()) : std::string();
}

std::string NameAndReason(const std::string& name, const std::string& reason)
{
    return reason.empty() ? name : name + "\n" + reason;
}

}  // namespace platform
