#pragma once
// Whole-file replacement that never leaves a half-written file behind: the bytes go to a
// temporary file beside the target, which is flushed to disk and renamed over the target
// only when everything was written. Until Commit the old file stays as it was.

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace platform {

class AtomicFileWriter {
public:
    // Creates the temporary file; throws EFCreateError when it cannot be made.
    explicit AtomicFileWriter(const std::string& path);
    // Without Commit the temporary file is removed and the target left alone.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Throws EStreamError "Stream write error", with the system's error, when the disk does
    // not take the bytes.
    void Write(const void* data, size_t size);
    // Flushes and renames over the target (keeping an existing target's permissions);
    // throws EFCreateError when that fails.
    void Commit();

    // What writes the bytes, as ::write does; null puts ::write back. Tests stand a full disk in
    // with it.
    using WriteFunction = ssize_t (*)(int fd, const void* data, size_t size);
    static void SetWriteFunction(WriteFunction write);

private:
    void Discard();

    std::string target_;
    std::string temp_;
    int fd_ = -1;
};

// 0 when the file can be replaced now (a temporary file can be made beside it and takes a byte;
// it goes again at once), else the system's error number.
int ReplaceError(const std::string& path);

// One-shot form: the whole content at once.
void WriteFileAtomically(const std::string& path, const void* data, size_t size);

}  // namespace platform
