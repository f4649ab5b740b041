/*
 * Out-of-line members of TBuffer: block copies, byte runs, fixed and length-prefixed text fields,
 * joining, content replacement, file input and output, and the checksum. Reads and writes go
 * through fits or the templated fromBuffer and toBuffer, so short data ends in EEndOfBuffer. Block
 * copies check once before anything moves, while byte runs check byte by byte and may stop part
 * way. Files are read and written through the platform layer, and the content is replaced only
 * after a read succeeds.
 */
#include "core/Buffer.h"

#include <algorithm>

#include "platform/AtomicFile.h"
#include "platform/Stream.h"

void TBuffer::reset(unsigned long size)
{
    // A fresh vector: the old block's memory goes, even when the new one is empty.
    data_ = std::vector<unsigned char>(size);
}

void TBuffer::bufferFromBuffer(unsigned long& pos, TBuffer* dst)
{
    // The size dst already has sets how many bytes are taken, so the caller sizes dst first, for
    // instance with reset.
    const unsigned long count = dst->data_.size();
    if (!fits(pos, count))
        throw EEndOfBuffer("Zbyt malo danych w buforze zrodlowym!");
    // memmove needs valid pointers even for zero bytes, and an empty vector may give a null
    // data().
    if (count != 0)
        std::memmove(dst->data_.data(), data_.data() + pos, count);
    pos += count;
}

void TBuffer::bufferToBuffer(unsigned long& pos, TBuffer* src)
{
    const unsigned long count = src->data_.size();
    if (!fits(pos, count))
        throw EEndOfBuffer("Zbyt maly bufor docelowy!");
    if (count != 0)
        std::memmove(data_.data() + pos, src->data_.data(), count);
    pos += count;
}

void TBuffer::uCharsFromBuffer(unsigned long& pos, unsigned char* dst, int len)
{
    // A len of zero or below moves nothing; each byte is checked on its own, so a run of 5 with 3
    // bytes left copies 3, advances pos by 3 and then raises.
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
    const unsigned long left = pos < data_.size() ? data_.size() - pos : 0;
    // Example: a len of 10 with 4 bytes left takes 4 and reads them, then the one-byte read below
    // raises with pos already 4 further on.
    const auto take = static_cast<int>(std::min<unsigned long>(static_cast<unsigned long>(len), left));
    std::vector<unsigned char> field(static_cast<size_t>(take));
    uCharsFromBuffer(pos, field.data(), take);
    if (take < len) {
        unsigned char past;
        fromBuffer(pos, &past, true);  // raises, as the byte-by-byte read does at the end
    }
    // A field holding A, B, 0, C gives "AB".
    const auto end = std::find(field.begin(), field.end(), 0);
    out.assign(field.begin(), end);
    return out;
}

std::string TBuffer::ansiStringFromBuffer(unsigned long& pos, std::string& out)
{
    int len = 0;
    // The length is read big-endian; a zero or negative length gives an empty text after only
    // those 4 bytes.
    fromBuffer(pos, &len, true);
    return ansiStringFromBuffer(pos, out, len);
}

void TBuffer::ansiStringToBuffer(unsigned long& pos, const std::string& s, int len)
{
    for (int i = 0; i < len; ++i) {
        // Past the end of s the field is padded with zero bytes; a longer s is cut to len.
        const auto c = static_cast<size_t>(i) < s.size() ? static_cast<unsigned char>(s[i]) : 0;
        toBuffer(pos, static_cast<unsigned char>(c), true);
    }
}

void TBuffer::ansiStringToBuffer(unsigned long& pos, const std::string& s)
{
    const auto len = static_cast<int>(s.size());
    // Written big-endian to match the length-prefixed read.
    toBuffer(pos, len, true);
    ansiStringToBuffer(pos, s, len);
}

TBuffer& TBuffer::operator+=(const TBuffer& other)
{
    // Joined in a new block: other may be this buffer itself.
    std::vector<unsigned char> joined;
    joined.reserve(data_.size() + other.data_.size());
    joined.insert(joined.end(), data_.begin(), data_.end());
    joined.insert(joined.end(), other.data_.begin(), other.data_.end());
    data_ = std::move(joined);
    return *this;
}

unsigned long TBuffer::toVector(std::vector<unsigned char>& v) const
{
    v.assign(data_.begin(), data_.end());
    return data_.size();
}

void TBuffer::fromVector(const std::vector<unsigned char>& v) { setContent(v.data(), static_cast<int>(v.size())); }

void TBuffer::setContent(const void* p, int n)
{
    // Copied before the old block goes: p may point into it.
    const auto* bytes = static_cast<const unsigned char*>(p);
    // An n of zero or below empties the buffer.
    data_ = n > 0 ? std::vector<unsigned char>(bytes, bytes + n) : std::vector<unsigned char>();
}

void TBuffer::fromFile(const std::string& path, int size, long long largest)
{
    std::vector<unsigned char> bytes;
    // Only a whole-file read with a non-negative largest goes to ReadWholeFile; any other size
    // below 1 asks ReadFileBytes for -1, the whole file.
    const bool read = size < 1 && largest >= 0 ? static_cast<bool>(platform::ReadWholeFile(path, bytes, largest))
                                               : platform::ReadFileBytes(path, bytes, size < 1 ? -1 : size);
    // After a failed read the old content stays.
    if (read)
        fromVector(bytes);
}

bool TBuffer::toFile(const std::string& path)
{
    try {
        // An empty block passes a null pointer with a size of 0.
        platform::WriteFileAtomically(path, getBinaryData(), data_.size());
    } catch (const platform::Exception&) {
        return false;
    }
    return isFileReadable(path);
}

bool TBuffer::isFileReadable(const std::string& path)
{
    platform::ReadableFile file;
    return static_cast<bool>(platform::ReadableFile::Open(path, file));
}

int TBuffer::calcChecksum(unsigned long start) const
{
    uint32_t sum = 0;
    // uint32_t addition wraps modulo 2^32, and a start at or past the end gives 0. Example: bytes
    // 0xFF and 0x01 sum to 256.
    for (unsigned long i = start; i < data_.size(); ++i)
        sum += data_[i];
    return static_cast<int>(sum);
}
