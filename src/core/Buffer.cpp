#include "core/Buffer.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/Stream.h"

void TBuffer::reset(unsigned long size)
{
    delete[] data_;
    data_ = nullptr;
    size_ = 0;
    if (size != 0) {
        data_ = new unsigned char[size];
        size_ = size;
    }
}

void TBuffer::bufferFromBuffer(unsigned long& pos, TBuffer* dst)
{
    if (!fits(pos, dst->size_))
        throw EEndOfBuffer("Zbyt malo danych w buforze zrodlowym!");
    if (dst->size_ != 0)
        std::memcpy(dst->data_, data_ + pos, dst->size_);
    pos += dst->size_;
}

void TBuffer::bufferToBuffer(unsigned long& pos, TBuffer* src)
{
    if (!fits(pos, src->size_))
        throw EEndOfBuffer("Zbyt maly bufor docelowy!");
    if (src->size_ != 0)
        std::memmove(data_ + pos, src->data_, src->size_);
    pos += src->size_;
}

void TBuffer::uCharsFromBuffer(unsigned long& pos, unsigned char* dst, int len)
{
    for (int i = 0; i < len; ++i)
        fromBuffer(pos, dst + i, true);
}

void TBuffer::uCharsToBuffer(unsigned long& pos, const unsigned char* src, int len)
{
    for (int i = 0; i < len; ++i)
        toBuffer(pos, src[i], true);
}

std::string TBuffer::ansiStringFromBuffer(unsigned long& pos, std::string& out, int len)
{
    if (len < 1) {
        out.clear();
        return out;
    }
    // Only what the buffer holds is taken in: a damaged length must not allocate its size.
    const unsigned long left = pos < size_ ? size_ - pos : 0;
    const auto take = static_cast<int>(std::min<unsigned long>(static_cast<unsigned long>(len), left));
    std::vector<unsigned char> field(static_cast<size_t>(take));
    uCharsFromBuffer(pos, field.data(), take);
    if (take < len) {
        unsigned char past;
        fromBuffer(pos, &past, true);  // raises, as the byte-by-byte read does at the end
    }
    const auto end = std::find(field.begin(), field.end(), 0);
    out.assign(field.begin(), end);
    return out;
}

std::string TBuffer::ansiStringFromBuffer(unsigned long& pos, std::string& out)
{
    int len = 0;
    fromBuffer(pos, &len, true);
    return ansiStringFromBuffer(pos, out, len);
}

void TBuffer::ansiStringToBuffer(unsigned long& pos, const std::string& s, int len)
{
    for (int i = 0; i < len; ++i) {
        const auto c = static_cast<size_t>(i) < s.size() ? static_cast<unsigned char>(s[i]) : 0;
        toBuffer(pos, static_cast<unsigned char>(c), true);
    }
}

void TBuffer::ansiStringToBuffer(unsigned long& pos, const std::string& s)
{
    const auto len = static_cast<int>(s.size());
    toBuffer(pos, len, true);
    ansiStringToBuffer(pos, s, len);
}

TBuffer& TBuffer::operator+=(const TBuffer& other)
{
    const unsigned long total = size_ + other.size_;
    unsigned char* joined = total != 0 ? new unsigned char[total] : nullptr;
    if (size_ != 0)
        std::memcpy(joined, data_, size_);
    if (other.size_ != 0)
        std::memcpy(joined + size_, other.data_, other.size_);
    delete[] data_;
    data_ = joined;
    size_ = total;
    return *this;
}

unsigned long TBuffer::toVector(std::vector<unsigned char>& v) const
{
    v.assign(data_, data_ + size_);
    return size_;
}

void TBuffer::fromVector(const std::vector<unsigned char>& v) { setContent(v.data(), static_cast<int>(v.size())); }

void TBuffer::setContent(const void* p, int n)
{
    reset(n > 0 ? static_cast<unsigned long>(n) : 0);
    if (size_ != 0)
        std::memcpy(data_, p, size_);
}

void TBuffer::fromFile(const std::string& path, int size)
{
    std::vector<unsigned char> bytes;
    if (platform::ReadFileBytes(path, bytes, size < 1 ? -1 : size))
        fromVector(bytes);
}

bool TBuffer::toFile(const std::string& path)
{
    try {
        platform::WriteFileAtomically(path, data_, size_);
    } catch (const platform::Exception&) {
        return false;
    }
    return isFileReadable(path);
}

bool TBuffer::isFileReadable(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

int TBuffer::calcChecksum(unsigned long start) const
{
    uint32_t sum = 0;
    for (unsigned long i = start; i < size_; ++i)
        sum += data_[i];
    return static_cast<int>(sum);
}
