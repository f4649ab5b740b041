#pragma once
// A block of bytes with typed reads and writes at a cursor the caller keeps. Every access
// is bounds-checked: code parsing a binary block reads field by field and catches one
// exception type, TBuffer::EEndOfBuffer, for short or damaged data. Numbers lie little-endian
// unless the call asks for the bytes reversed (big-endian).

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/Exception.h"

namespace buffer_detail {
// The bytes each typed access moves. long keeps the 4 bytes of the formats it reads, whatever
// its width on this platform; other types have no typed access.
template <typename T> struct Wire;
template <> struct Wire<unsigned char> { using type = uint8_t; };
template <> struct Wire<unsigned short> { using type = uint16_t; };
template <> struct Wire<int> { using type = int32_t; };
template <> struct Wire<long> { using type = int32_t; };
template <> struct Wire<unsigned int> { using type = uint32_t; };
}  // namespace buffer_detail

class TBuffer {
public:
    class EZorv : public platform::Exception {
    public:
        explicit EZorv(const std::string& text) : platform::Exception("QO ZORV exception; " + text) {}
    };
    class EEndOfBuffer : public EZorv {
    public:
        explicit EEndOfBuffer(const std::string& text) : EZorv("End of buffer exception; " + text) {}
    };

    TBuffer() = default;
    explicit TBuffer(unsigned long size) { reset(size); }
    TBuffer(const TBuffer&) = delete;
    TBuffer& operator=(const TBuffer&) = delete;

    // A new block of size bytes (none for 0).
    void reset(unsigned long size);
    // Null while the block is empty.
    unsigned char* getBinaryData() { return data_.empty() ? nullptr : data_.data(); }
    unsigned long getBinaryDataSize() const { return data_.size(); }

    // Typed read at pos; with swap the value was stored big-endian. Too few bytes left raise
    // EEndOfBuffer "Zbyt malo danych w buforze!" with out and pos unchanged.
    template <typename T>
    T fromBuffer(unsigned long& pos, T* out, bool swap)
    {
        using W = typename buffer_detail::Wire<T>::type;
        if (!fits(pos, sizeof(W)))
            throw EEndOfBuffer("Zbyt malo danych w buforze!");
        W wire;
        std::memcpy(&wire, data_.data() + pos, sizeof(W));
        pos += sizeof(W);
        if (swap != nativeBigEndian())
            byteSwap(&wire);
        *out = static_cast<T>(wire);
        return *out;
    }

    // Typed write at pos; too little room raises EEndOfBuffer "Zbyt maly bufor!" with nothing
    // written and pos unchanged.
    template <typename T>
    void toBuffer(unsigned long& pos, T value, bool swap)
    {
        using W = typename buffer_detail::Wire<T>::type;
        auto wire = static_cast<W>(value);
        if (swap != nativeBigEndian())
            byteSwap(&wire);
        if (!fits(pos, sizeof(W)))
            throw EEndOfBuffer("Zbyt maly bufor!");
        std::memcpy(data_.data() + pos, &wire, sizeof(W));
        pos += sizeof(W);
    }

    template <typename T>
    static T* byteSwap(T* p)
    {
        auto* bytes = reinterpret_cast<unsigned char*>(p);
        for (size_t i = 0; i < sizeof(T) - 1 - i; ++i)
            std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
        return p;
    }

    // Whole-block copies, checked before anything moves.
    void bufferFromBuffer(unsigned long& pos, TBuffer* dst);
    void bufferToBuffer(unsigned long& pos, TBuffer* src);
    // Byte by byte: a transfer running past the end raises after moving what fits.
    void uCharsFromBuffer(unsigned long& pos, unsigned char* dst, int len);
    void uCharsToBuffer(unsigned long& pos, const unsigned char* src, int len);

    // Fixed text field of len bytes: the text up to the first zero byte; the whole field is
    // consumed.
    std::string ansiStringFromBuffer(unsigned long& pos, std::string& out, int len);
    // Big-endian 4-byte length, then that many bytes as a fixed field.
    std::string ansiStringFromBuffer(unsigned long& pos, std::string& out);
    // The text cut or zero-padded to len bytes.
    void ansiStringToBuffer(unsigned long& pos, const std::string& s, int len);
    void ansiStringToBuffer(unsigned long& pos, const std::string& s);

    TBuffer& operator+=(const TBuffer& other);
    unsigned long toVector(std::vector<unsigned char>& v) const;
    void fromVector(const std::vector<unsigned char>& v);
    void setContent(const void* p, int n);

    // The first size bytes of the file (size below 1: the whole file, unless it is longer than
    // largest, when largest is not negative). The buffer holds only what was actually read; a
    // file that cannot be opened or is no regular file (a FIFO is not waited on), or a whole
    // file longer than largest (not a byte of it read), leaves it unchanged.
    void fromFile(const std::string& path, int size, long long largest = -1);
    // Replaces the file at once; true when it can afterwards be opened for reading.
    bool toFile(const std::string& path);
    // Also false for what is no regular file, which is not opened.
    static bool isFileReadable(const std::string& path);

    // 32-bit sum of the byte values from start to the end.
    int calcChecksum(unsigned long start) const;
    int calcChecksum() const { return calcChecksum(0); }

private:
    bool fits(unsigned long pos, unsigned long count) const
    {
        return pos <= data_.size() && count <= data_.size() - pos;
    }
    static constexpr bool nativeBigEndian()
    {
        return std::endian::native == std::endian::big;
    }

    std::vector<unsigned char> data_;
};
