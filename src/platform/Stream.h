#pragma once
// Seekable byte streams standing in for the platform's memory and file streams. Size and
// position are 64-bit and the position may stand beyond the end: reads there move nothing,
// writes there extend the data (the gap reads as zero bytes).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Exception.h"

namespace platform {

// Short or damaged data and failed writes: "Stream read error", "Stream write error". A fault
// the system reported carries its error number, so that a message can give the system's reason.
class EStreamError : public Exception {
public:
    explicit EStreamError(const std::string& message, int systemError = 0)
        : Exception(message), systemError_(systemError) {}
    // 0 when the data, not the system, was at fault.
    int SystemError() const { return systemError_; }

private:
    int systemError_ = 0;
};
// A file that cannot be created or replaced.
class EFCreateError : public EStreamError {
public:
    using EStreamError::EStreamError;
};
// A file that cannot be opened.
class EFOpenError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

class TStream {
public:
    virtual ~TStream() = default;

    // Move up to count bytes at the position and advance it by what was moved; a negative
    // position or count moves nothing.
    virtual int64_t Read(void* buffer, int64_t count) = 0;
    virtual int64_t Write(const void* buffer, int64_t count) = 0;
    virtual int64_t GetSize() const = 0;
    virtual void SetSize(int64_t size) = 0;

    int64_t GetPosition() const { return position_; }
    void SetPosition(int64_t position) { position_ = position; }

    // All or nothing as far as the caller is concerned: fewer bytes than asked raise
    // "Stream read error" / "Stream write error" (the position stays where the move stopped).
    void ReadBuffer(void* buffer, int64_t count);
    void WriteBuffer(const void* buffer, int64_t count);
    // Copies the whole of source, from its start, to this position; source's position ends at
    // its end. Copes with source being this stream.
    void CopyFrom(TStream& source);

protected:
    int64_t position_ = 0;
};

class TMemoryStream : public TStream {
public:
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t GetSize() const override { return static_cast<int64_t>(data_.size()); }
    void SetSize(int64_t size) override;

    void Clear();
    const std::vector<unsigned char>& Data() const { return data_; }
    // Takes the bytes over as the whole content, position 0.
    void Assign(std::vector<unsigned char> bytes);

private:
    std::vector<unsigned char> data_;
};

// A disk file read and written in place. Reads go through a small read-ahead window, so a
// reader that takes a file field by field does not make one system call per field.
class TFileStream : public TStream {
public:
    enum class Mode { OpenRead, CreateReadWrite };
    // Throws EFOpenError (OpenRead) or EFCreateError (CreateReadWrite, truncating).
    TFileStream(const std::string& path, Mode mode);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t GetSize() const override;
    void SetSize(int64_t size) override;

private:
    int fd_ = -1;
    std::vector<unsigned char> window_;
    int64_t windowStart_ = 0;
};

// Why a file named from outside (a person's pick, a recorder drive's content) was not read.
enum class FileRefusal {
    None,
    Missing,     // nothing of that name, or a link to nothing
    CannotOpen,  // the system refused it (systemError says why)
    NotAFile,    // a FIFO, a socket, a device, a folder, or a link to one: never opened or waited on
    TooLarge,    // longer than the reader's bound: not a byte of it read
    ReadFailed,  // the system failed while reading (systemError says why)
    NoMemory,    // no memory for its bytes
};
struct FileReadResult {
    FileRefusal refusal = FileRefusal::None;
    int systemError = 0;
    explicit operator bool() const { return refusal == FileRefusal::None; }
};

// What a judged opening takes: a regular file, or also a block device (a drive's own volume).
enum class FileKind { Regular, RegularOrBlockDevice };

// A regular file opened for reading without waiting on it: the path is judged before it is
// opened (opening a device can act on it: a serial port raises its lines) and the opening
// again after (the path may have been swapped meanwhile). Closes itself.
class ReadableFile {
public:
    ReadableFile() = default;
    ~ReadableFile();
    ReadableFile(ReadableFile&& other) noexcept;
    ReadableFile& operator=(ReadableFile&& other) noexcept;
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    static FileReadResult Open(const std::string& path, ReadableFile& file);
    // The same judged opening where a caller takes another kind or needs another access:
    // O_RDONLY or O_WRONLY, with O_SYNC or O_DIRECT as it asks. Nothing is created. Size() is
    // what the system tells of the kind (0 for a device).
    static FileReadResult Open(const std::string& path, ReadableFile& file, FileKind kind, int access);
    // Runs between a path's judging and its opening, where someone else may swap what stands
    // there; null for none. Tests make that swap with it.
    using BeforeOpen = void (*)(const std::string& path);
    static void SetBeforeOpen(BeforeOpen hook);
    int Descriptor() const { return fd_; }
    // The length the opening found.
    int64_t Size() const { return size_; }
    // From the offset, up to count bytes into buffer: how many arrived (fewer at the end of the
    // file), -1 with errno on a failure.
    int64_t ReadAt(int64_t offset, unsigned char* buffer, int64_t count) const;
    // Takes the descriptor over; the object then owns nothing.
    int Release();

private:
    int fd_ = -1;
    int64_t size_ = 0;
};

// True when the file exists and nobody may write it (no write permission bit at all): the
// platform's read-only attribute. Root's ability to write anyway does not count.
bool IsReadOnlyFile(const std::string& path);
bool FileExists(const std::string& path);
// The file's bytes, at most limit of them when limit is not negative. All or nothing: false,
// out untouched, when the file cannot be opened or read, or is no regular file.
bool ReadFileBytes(const std::string& path, std::vector<unsigned char>& out, int64_t limit = -1);
// The whole file, refused before a byte is read when it is longer than maxSize (and when it
// grows past it while read). All or nothing: out untouched unless the result is true.
FileReadResult ReadWholeFile(const std::string& path, std::vector<unsigned char>& out, int64_t maxSize);

// The system's own words for an error number ("No space left on device"); empty for 0.
std::string SystemReason(int systemError);
// Why a file was refused, in words: the system's for its errors, else what was wrong with it.
std::string RefusalReason(const FileReadResult& result);
// The system's reason a failure carries: that of an EStreamError with an error number, else
// empty (the caller's own message then stands alone).
std::string FailureReason(const std::exception& failure);
// A file's name with the system's reason on the line below it, or the name alone without one:
// how a message names a file it could not read or write.
std::string NameAndReason(const std::string& name, const std::string& reason);

}  // namespace platform
