/*
 * The base class keeps its data in a shared memory stream and encodes every number byte by byte as
 * little-endian, so the layout does not depend on the host. Every read and write goes through
 * ForReading or ForWriting, which throw when no stream is held. The file variant drops that stream
 * at construction and holds a disk stream only after LoadFromFile or Clear. Until then its reads
 * and writes throw and its size and position read 0.
 */
#include "core/SerializacjaDanych.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <limits>
#include <unistd.h>

#include "core/ZorvBlad.h"
#include "platform/AtomicFile.h"

namespace {

// Longer stored strings are taken for a damaged length and read as empty; files rely on it.
constexpr int kMaxStringLength = 100000;
constexpr unsigned kMaxShortStringLength = 255;

// Lowest byte first: 0x01020304 as uint32_t gives 04 03 02 01.
template <typename U>
void PutLittleEndian(unsigned char* out, U value)
{
    for (size_t i = 0; i < sizeof(U); ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

// Each byte is widened to U before it is shifted, so shifts of 8 bits or more keep their bits.
template <typename U>
U GetLittleEndian(const unsigned char* in)
{
    U value = 0;
    for (size_t i = 0; i < sizeof(U); ++i)
        value |= static_cast<U>(in[i]) << (8 * i);
    return value;
}

}  // namespace

// --- base -----------------------------------------------------------------------------------

TSerializacjaDanych::TSerializacjaDanych() : stream_(std::make_shared<platform::TMemoryStream>()) {}

TSerializacjaDanych::~TSerializacjaDanych() = default;

platform::TStream& TSerializacjaDanych::ForReading()
{
    if (!stream_)
        throw platform::EStreamError("Stream read error");
    return *stream_;
}

platform::TStream& TSerializacjaDanych::ForWriting()
{
    if (!stream_)
        throw platform::EStreamError("Stream write error");
    return *stream_;
}

// Needs the memory stream, whose whole data is written whatever the current position. A read-only
// target is refused before anything is written.
bool TSerializacjaDanych::SaveToFile(std::string fileName)
{
    auto* memory = dynamic_cast<platform::TMemoryStream*>(stream_.get());
    if (!memory)
        throw EZorvBlad("error! in TSerializacjaDanych::SaveToFile");
    if (platform::IsReadOnlyFile(fileName))
        return false;
    const auto& data = memory->Data();
    platform::WriteFileAtomically(fileName, data.data(), data.size());
    return true;
}

bool TSerializacjaDanych::LoadFromFile(std::string fileName)
{
    return static_cast<bool>(LoadFromFileUpTo(fileName, std::numeric_limits<int64_t>::max()));
}

// A stream other than the memory one answers CannotOpen. The data is replaced only after the whole
// read succeeded, so a refused or failed file leaves it as it was.
platform::FileReadResult TSerializacjaDanych::LoadFromFileUpTo(const std::string& fileName, int64_t maxSize)
{
    auto* memory = dynamic_cast<platform::TMemoryStream*>(stream_.get());
    if (!memory)
        return {platform::FileRefusal::CannotOpen, 0};
    std::vector<unsigned char> bytes;
    const platform::FileReadResult read = platform::ReadWholeFile(fileName, bytes, maxSize);
    if (read)
        memory->Assign(std::move(bytes));
    return read;
}

int64_t TSerializacjaDanych::GetSize() { return stream_ ? stream_->GetSize() : 0; }

// The result is an int, so 5 GiB left reads as INT_MAX. A position past the size, reachable
// through Skip or Seek, throws instead of giving a negative count.
int TSerializacjaDanych::GetRemainingSize()
{
    if (!stream_)
        return 0;
    const int64_t size = stream_->GetSize();
    const int64_t position = stream_->GetPosition();
    if (position > size)
        throw platform::EStreamError("Stream position > size");
    return static_cast<int>(std::min<int64_t>(size - position, INT_MAX));
}

int64_t TSerializacjaDanych::GetPosition() { return stream_ ? stream_->GetPosition() : 0; }

void TSerializacjaDanych::SetPosition(uint32_t position)
{
    if (stream_)
        stream_->SetPosition(position);
}

void TSerializacjaDanych::Seek(int64_t position)
{
    if (stream_)
        stream_->SetPosition(position);
}

void TSerializacjaDanych::Clear()
{
    auto* memory = dynamic_cast<platform::TMemoryStream*>(stream_.get());
    if (!memory)
        throw EZorvBlad("error! in TSerializacjaDanych::Clear");
    memory->Clear();
}

void TSerializacjaDanych::Skip(int n)
{
    if (stream_)
        stream_->SetPosition(stream_->GetPosition() + n);
}

// A null other, or one without a stream, adds nothing. This object without a stream throws the
// write error.
void TSerializacjaDanych::Append(TSerializacjaDanych* other)
{
    if (!other || !other->stream_)
        return;
    platform::TStream& source = *other->stream_;
    platform::TStream& target = ForWriting();
    // The source's position is put back however the copy ends.
    struct KeepPosition {
        platform::TStream& stream;
        const int64_t position;
        ~KeepPosition() { stream.SetPosition(position); }
    } keep{source, source.GetPosition()};
    target.CopyFrom(source);
}

// Every write is checked: a stream that takes fewer bytes than given (a file opened only for
// reading, a full disk) raises the write error instead of losing the data silently.
void TSerializacjaDanych::WriteByte(unsigned char value) { WriteBuffer(&value, 1); }

// The double's bit pattern is stored as a 64-bit integer, so signed zeros and NaN payloads survive
// a round trip.
void TSerializacjaDanych::WriteDouble(double value)
{
    unsigned char bytes[8];
    PutLittleEndian(bytes, std::bit_cast<uint64_t>(value));
    WriteBuffer(bytes, sizeof bytes);
}

// Negatives are stored as two's complement through uint32_t, so -1 is written as FF FF FF FF.
void TSerializacjaDanych::WriteInt(int value)
{
    unsigned char bytes[4];
    PutLittleEndian(bytes, static_cast<uint32_t>(value));
    WriteBuffer(bytes, sizeof bytes);
}

// A 4-byte length, then the bytes with no terminator; an empty string takes 4 bytes.
void TSerializacjaDanych::WriteString(std::string value)
{
    WriteInt(static_cast<int>(value.size()));
    WriteBuffer(value.data(), static_cast<int>(value.size()));
}

void TSerializacjaDanych::WriteBuffer(const void* data, int count) { ForWriting().WriteBuffer(data, count); }

void TSerializacjaDanych::WriteChar(char value) { WriteBuffer(&value, 1); }

// "abc" at width 5 writes 03 'a' 'b' 'c' 00 00, which is width+1 bytes. A value longer than the
// width writes all its characters and no padding, so the field is then longer than width+1.
void TSerializacjaDanych::WriteShortString(std::string value, unsigned char width)
{
    if (value.size() > kMaxShortStringLength)
        value.resize(kMaxShortStringLength);
    const auto length = static_cast<unsigned char>(value.size());
    WriteByte(length);
    WriteBuffer(value.data(), length);
    for (int pad = width - length; pad > 0; --pad)
        WriteByte(0);
}

// Always exactly width bytes: "ab" at width 4 gives 'a' 'b' 00 00, and longer values are cut.
void TSerializacjaDanych::WriteFixedString(std::string value, unsigned char width)
{
    value.resize(width, '\0');
    WriteBuffer(value.data(), width);
}

unsigned char TSerializacjaDanych::ReadByte()
{
    unsigned char value = 0;
    ReadBuffer(&value, 1);
    return value;
}

double TSerializacjaDanych::ReadDouble()
{
    unsigned char bytes[8];
    ReadBuffer(bytes, sizeof bytes);
    return std::bit_cast<double>(GetLittleEndian<uint64_t>(bytes));
}

int TSerializacjaDanych::ReadInt()
{
    unsigned char bytes[4];
    ReadBuffer(bytes, sizeof bytes);
    return static_cast<int>(GetLittleEndian<uint32_t>(bytes));
}

std::string TSerializacjaDanych::ReadString()
{
    int length = ReadInt();
    // Only the length is dropped; the bytes it announced stay unread, and the next read starts
    // right after the length field.
    if (length > kMaxStringLength)
        length = 0;
    // Checked before sizing the result: a damaged length must not allocate or half-read.
    platform::TStream& stream = ForReading();
    // With 6 bytes left, a stored length of 10 throws here, before the string is created.
    if (length < 0 || stream.GetSize() - stream.GetPosition() < length)
        throw platform::EStreamError("Stream read error");
    std::string value(static_cast<size_t>(length), '\0');
    ReadBuffer(value.data(), length);
    return value;
}

void TSerializacjaDanych::ReadBuffer(void* data, int count) { ForReading().ReadBuffer(data, count); }

char TSerializacjaDanych::ReadChar()
{
    char value = 0;
    ReadBuffer(&value, 1);
    return value;
}

std::string TSerializacjaDanych::ReadShortString(unsigned char width)
{
    // The width is clamped before the length byte is read, so a cut-off field leaves the
    // position one past the end and the next read fails as it should.
    int fieldWidth = std::min<int>(width, GetRemainingSize());
    const unsigned char stored = ReadByte();
    std::string value(stored, '\0');
    // With width 10, stored 3 and enough data, 3 bytes are read and 7 skipped, 11 in all, as
    // WriteShortString wrote them. With width 10, stored 8 and 5 bytes left, fieldWidth is 5 and 4
    // bytes are read. Skip(1) then puts the position one past the end.
    const int length = std::min<int>(stored, GetRemainingSize());
    ReadBuffer(value.data(), length);
    Skip(std::max(fieldWidth - length, 0));
    return value;
}

std::string TSerializacjaDanych::ReadFixedString(unsigned char width)
{
    // Near the end of the data the result is shorter than width, and no error is raised.
    const int length = std::min<int>(width, GetRemainingSize());
    std::string value(static_cast<size_t>(length), '\0');
    ReadBuffer(value.data(), length);
    return value;
}

// --- disk file read in place ----------------------------------------------------------------

TSerializacjaDanychNaPliku::TSerializacjaDanychNaPliku() { stream_.reset(); }

TSerializacjaDanychNaPliku::~TSerializacjaDanychNaPliku() = default;

// Copies from position 0 in 64 KiB chunks, so a large file is never held in memory whole. The
// target is replaced only at Commit, after the last chunk.
bool TSerializacjaDanychNaPliku::SaveToFile(std::string fileName)
{
    if (platform::IsReadOnlyFile(fileName) || !stream_)
        return false;
    platform::AtomicFileWriter writer(fileName);
    stream_->SetPosition(0);
    std::vector<unsigned char> chunk(64 * 1024);
    for (int64_t left = stream_->GetSize(); left > 0;) {
        const int64_t n = std::min<int64_t>(left, static_cast<int64_t>(chunk.size()));
        stream_->ReadBuffer(chunk.data(), n);
        writer.Write(chunk.data(), static_cast<size_t>(n));
        left -= n;
    }
    writer.Commit();
    return true;
}

// Only the opening is guarded; on failure the earlier stream and fileName_ stay. fileName_ is the
// file that Clear recreates.
bool TSerializacjaDanychNaPliku::LoadFromFile(std::string fileName)
{
    try {
        stream_ = std::make_shared<platform::TFileStream>(fileName, platform::TFileStream::Mode::OpenRead);
    } catch (const platform::EStreamError&) {
        return false;
    }
    fileName_ = std::move(fileName);
    return true;
}

// The old stream is released before the unlink, then a new file is created under the same name.
void TSerializacjaDanychNaPliku::Clear()
{
    stream_.reset();
    if (!fileName_.empty())
        ::unlink(fileName_.c_str());
    stream_ = std::make_shared<platform::TFileStream>(fileName_, platform::TFileStream::Mode::CreateReadWrite);
}

// Afterwards, reads and writes throw and the size reads 0 until LoadFromFile or Clear opens a
// stream.
void TSerializacjaDanychNaPliku::Close() { stream_.reset(); }
