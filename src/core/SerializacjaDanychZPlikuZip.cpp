#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "core/SerializacjaDanych.h"

// The archive is opened for each operation and closed again: libzip writes a changed archive
// to a temporary file and renames it over the old one, so every add lands whole or not at all.
// Only reads may share one opening (KeepOpenForReading).
struct TSerializacjaDanychZPlikuZip::Zip {
    std::string archiveName;
    std::string password;  // the caller's secret: used for the archive only, never shown
    bool addEncrypt = false;
    zip_t* reading = nullptr;
    // The file as the kept opening read it, which libzip reads in its place; it outlives the
    // opening.
    std::unique_ptr<unsigned char[]> readingBytes;
    std::uint64_t readingSize = 0;

    Zip() = default;
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;
    ~Zip() { CloseReading(); }
    void CloseReading() {
        if (reading) zip_discard(reading);
        reading = nullptr;
        readingBytes.reset();
        readingSize = 0;
    }
};

namespace {

// DOS "archive" attribute, as a freshly written file carries it.
constexpr zip_uint32_t kArchiveAttribute = 0x20;

class OpenArchive {
public:
    OpenArchive(const std::string& name, int flags)
    {
        int error = 0;
        if (!name.empty())
            archive_ = zip_open(name.c_str(), flags, &error);
    }
    // Reads through the opening kept for reading when there is one.
    OpenArchive(zip_t* kept, const std::string& name) : OpenArchive(kept ? std::string() : name, ZIP_RDONLY) {
        if (kept) {
            archive_ = kept;
            owned_ = false;
        }
    }
    ~OpenArchive()
    {
        if (archive_ && owned_) zip_discard(archive_);
    }
    OpenArchive(const OpenArchive&) = delete;
    OpenArchive& operator=(const OpenArchive&) = delete;

    zip_t* get() const { return archive_; }
    // Writes the changes; on failure the archive on disk stays as it was.
    bool Commit()
    {
        if (!archive_ || zip_close(archive_) != 0)
            return false;
        archive_ = nullptr;
        return true;
    }

private:
    zip_t* archive_ = nullptr;
    bool owned_ = true;
};

using EntryRead = TSerializacjaDanychZPlikuZip::EntryRead;
using DirectoryBound = TSerializacjaDanychZPlikuZip::DirectoryBound;
using Opening = TSerializacjaDanychZPlikuZip::Opening;

// The archive's own records, as the zip format lays them out.
constexpr std::uint64_t kEndSignature = 0x06054b50;
constexpr std::uint64_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint64_t kZip64EndSignature = 0x06064b50;
constexpr std::uint64_t kDirectoryRecordSignature = 0x02014b50;
constexpr std::size_t kEndLength = 22;
constexpr std::size_t kZip64LocatorLength = 20;
constexpr std::size_t kZip64EndLength = 56;
constexpr std::size_t kDirectoryRecordLength = 46;
constexpr std::uint64_t kLocalHeaderSignature = 0x04034b50;
constexpr std::size_t kLocalHeaderLength = 30;
// What the zip64 end record's size field counts when it carries nothing but its fields.
constexpr std::uint64_t kZip64EndBody = kZip64EndLength - 12;
// A value too large for its field: the zip64 record or field holds it.
constexpr std::uint64_t kMarker16 = 0xFFFF;
constexpr std::uint64_t kMarker32 = 0xFFFFFFFF;
constexpr std::uint64_t kUtf8NameFlag = 1 << 11;
constexpr std::uint64_t kZip64ExtraId = 0x0001;
constexpr std::uint64_t kUnicodeNameExtraId = 0x7075;  // a name libzip takes instead of the record's
// libzip looks for end records in the file's last 64 KB (65,536 bytes, one more than the
// longest comment), an end record and a zip64 locator, and reads the directory of every one it
// finds there.
constexpr std::size_t kTailLength = 0x10000 + kEndLength + kZip64LocatorLength;

std::uint64_t Le(const unsigned char* bytes, int length) {
    std::uint64_t value = 0;
    for (int k = length; k-- > 0;) value = value << 8 | bytes[k];
    return value;
}

// Reads the file from its start into bytes, up to length of them: how many were read (fewer
// when the file shrank meanwhile; one that grew is read no further), none on an error.
std::optional<std::uint64_t> ReadWhole(int file, unsigned char* bytes, std::uint64_t length) {
    constexpr std::uint64_t kChunk = 1 << 30;
    std::uint64_t done = 0;
    while (done < length) {
        const ssize_t n = ::read(file, bytes + done, static_cast<std::size_t>(std::min(length - done, kChunk)));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        done += static_cast<std::uint64_t>(n);
    }
    return done;
}

// The bytes libzip's table of names holds for this name: one not flagged UTF-8 that is not
// plain ASCII may be taken for CP437, each control byte (0x01 to 0x1F, 0x7F) and each byte
// above 127 then becoming up to 3. A zero byte stays one: libzip makes it a space.
std::uint64_t NameBytes(const unsigned char* name, std::uint64_t length, bool utf8) {
    std::uint64_t bytes = length;
    if (!utf8)
        for (std::uint64_t k = 0; k < length; ++k) bytes += name[k] > 126 || (name[k] > 0 && name[k] < 32) ? 2 : 0;
    return bytes;
}

// An extra-field area walked field by field; false when it does not divide into whole fields.
// Up to 3 zero bytes at its end, too few for a field, are the padding that aligns an entry's
// data (zipalign's), which libzip passes over.
template <class Field>
bool ExtraFields(const unsigned char* area, std::size_t length, std::uint64_t& fields, Field field) {
    std::size_t at = 0;
    while (length - at >= 4) {
        const std::size_t size = static_cast<std::size_t>(Le(area + at + 2, 2));
        if (size > length - at - 4) return false;
        field(Le(area + at, 2), area + at + 4, size);
        at += 4 + size;
        ++fields;
    }
    return std::all_of(area + at, area + length, [](unsigned char b) { return b == 0; });
}

// One directory record, as far as the archive's shape needs it.
struct Record {
    std::uint64_t localAt;
    std::uint64_t compressed;
    std::uint64_t nameLength;
};

// What the archive says of itself, judged in one pass before libzip reads it: the shape zip
// tools write, and nothing that would make libzip's own opening costly. Anything else is
// Damaged (or, past the bound, TooLarge), whatever libzip would make of it.
class Shape {
public:
    Shape(const unsigned char* file, std::uint64_t fileSize, const DirectoryBound& bound)
        : file_(file), fileSize_(fileSize), bound_(bound) {}

    Opening Judge() {
        std::uint64_t endAt = 0;
        const unsigned char* e = nullptr;
        if (const Opening found = FindEnd(endAt, e); found != Opening::Opened) return found;
        // One disk, and the end record's counts agree.
        if (Le(e + 4, 2) != 0 || Le(e + 6, 2) != 0 || Le(e + 8, 2) != Le(e + 10, 2)) return Opening::Damaged;
        records_ = Le(e + 10, 2);
        size_ = Le(e + 12, 4);
        offset_ = Le(e + 16, 4);
        std::uint64_t directoryEnd = endAt;
        if (zip64_ && !Zip64(endAt, directoryEnd)) return Opening::Damaged;
        if (offset_ > directoryEnd || size_ != directoryEnd - offset_) return Opening::Damaged;
        if (records_ > bound_.records || size_ > bound_.bytes) return Opening::TooLarge;
        std::vector<Record> records;
        if (const Opening read = Directory(records); read != Opening::Opened) return read;
        return LocalHeaders(records);
    }

private:
    // These bytes of the file; none when they would run past its end.
    const unsigned char* At(std::uint64_t offset, std::uint64_t length) const {
        return offset <= fileSize_ && length <= fileSize_ - offset ? file_ + offset : nullptr;
    }

    // The one end record: in the part of the file libzip searches (its tail, past room for a
    // zip64 locator when the file is longer), with its comment after it and then nothing but
    // zero bytes (a tool's padding to its block), and no other one in that part: libzip would
    // read that one's directory too, be it within an entry's data or the comment. A zip64
    // locator right before it makes it a zip64 archive, as libzip reads it. Failed when there
    // is none: not an archive at all.
    Opening FindEnd(std::uint64_t& endAt, const unsigned char*& end) {
        const std::size_t tailLength = static_cast<std::size_t>(std::min<std::uint64_t>(fileSize_, kTailLength));
        const std::uint64_t tailAt = fileSize_ - tailLength;
        const unsigned char* tail = At(tailAt, tailLength);
        std::size_t found = tailLength;
        const std::size_t first = tailLength == kTailLength ? kZip64LocatorLength : 0;
        for (std::size_t at = first; at + kEndLength <= tailLength; ++at) {
            if (tail[at] != 'P' || Le(tail + at, 4) != kEndSignature) continue;
            if (found != tailLength) return Opening::Damaged;
            found = at;
        }
        if (found == tailLength) return Opening::Failed;
        endAt = tailAt + found;
        end = tail + found;
        const std::size_t paddingAt = found + kEndLength + Le(end + 20, 2);
        if (paddingAt > tailLength ||
            !std::all_of(tail + paddingAt, tail + tailLength, [](unsigned char b) { return b == 0; }))
            return Opening::Damaged;
        zip64_ = found >= kZip64LocatorLength && Le(tail + found - kZip64LocatorLength, 4) == kZip64LocatorSignature;
        if (zip64_) locator_ = tail + found - kZip64LocatorLength;
        return Opening::Opened;
    }

    // The zip64 end record and its locator lie exactly before the end record, on disk 0, their
    // counts agree, and the end record repeats each value or marks it as held there.
    bool Zip64(std::uint64_t endAt, std::uint64_t& directoryEnd) {
        if (endAt < kZip64LocatorLength + kZip64EndLength) return false;
        const std::uint64_t recordAt = endAt - kZip64LocatorLength - kZip64EndLength;
        const unsigned char* locator = locator_;
        const unsigned char* r = At(recordAt, kZip64EndLength);
        if (Le(locator + 4, 4) != 0 || Le(locator + 8, 8) != recordAt || Le(locator + 16, 4) > 1 || !r) return false;
        if (Le(r, 4) != kZip64EndSignature || Le(r + 4, 8) != kZip64EndBody || Le(r + 16, 4) != 0 ||
            Le(r + 20, 4) != 0 || Le(r + 24, 8) != Le(r + 32, 8))
            return false;
        const std::uint64_t records = Le(r + 32, 8);
        const std::uint64_t size = Le(r + 40, 8);
        const std::uint64_t offset = Le(r + 48, 8);
        const auto repeats = [](std::uint64_t plain, std::uint64_t value, std::uint64_t marker) {
            return plain == value || plain == marker;
        };
        if (!repeats(records_, records, kMarker16) || !repeats(size_, size, kMarker32) ||
            !repeats(offset_, offset, kMarker32))
            return false;
        records_ = records;
        size_ = size;
        offset_ = offset;
        directoryEnd = recordAt;
        return true;
    }

    // The directory parses to exactly its declared records and size, each record on disk 0 with
    // whole extra fields, no more of them than the bound, and the names within theirs.
    Opening Directory(std::vector<Record>& records) {
        const unsigned char* bytes = At(offset_, size_);
        if (!bytes) return Opening::Damaged;
        const auto directoryLength = static_cast<std::size_t>(size_);
        records.reserve(static_cast<std::size_t>(records_));
        std::uint64_t names = 0;
        std::size_t at = 0;
        for (std::uint64_t i = 0; i < records_; ++i) {
            if (directoryLength - at < kDirectoryRecordLength) return Opening::Damaged;
            const unsigned char* r = bytes + at;
            const std::size_t nameLength = static_cast<std::size_t>(Le(r + 28, 2));
            const std::size_t extraLength = static_cast<std::size_t>(Le(r + 30, 2));
            const std::size_t length = kDirectoryRecordLength + nameLength + extraLength + Le(r + 32, 2);
            if (Le(r, 4) != kDirectoryRecordSignature || length > directoryLength - at || Le(r + 34, 2) != 0)
                return Opening::Damaged;
            const unsigned char* name = r + kDirectoryRecordLength;
            names += NameBytes(name, nameLength, (Le(r + 8, 2) & kUtf8NameFlag) != 0);
            // Values too large for the record are in its zip64 field, in this order, each
            // present only when the record marks it.
            std::uint64_t values[3] = {Le(r + 24, 4), Le(r + 20, 4), Le(r + 42, 4)};
            bool zip64Read = true;
            std::uint64_t fields = 0;
            const bool whole =
                ExtraFields(name + nameLength, extraLength, fields, [&](std::uint64_t id, const unsigned char* data,
                                                                        std::size_t size) {
                    if (id == kUnicodeNameExtraId) names += size;
                    if (id != kZip64ExtraId) return;
                    std::size_t taken = 0;
                    for (std::uint64_t& value : values) {
                        if (value != kMarker32) continue;
                        if (size - taken < 8) {
                            zip64Read = false;
                            return;
                        }
                        value = Le(data + taken, 8);
                        taken += 8;
                    }
                });
            if (!whole) return Opening::Damaged;
            if (fields > bound_.extraFields) return Opening::TooLarge;
            if (!zip64Read || values[0] == kMarker32 || values[1] == kMarker32 || values[2] == kMarker32)
                return Opening::Damaged;
            records.push_back({values[2], values[1], nameLength});
            at += length;
        }
        if (at != directoryLength) return Opening::Damaged;
        return names > bound_.nameBytes ? Opening::TooLarge : Opening::Opened;
    }

    // Each record's own header lies before the directory with its name as long, its extra
    // fields whole and within the bound, and the record's compressed data after it.
    Opening LocalHeaders(const std::vector<Record>& records) {
        std::uint64_t extraBytes = 0;
        for (const Record& record : records) {
            const unsigned char* header = record.localAt > offset_ || offset_ - record.localAt < kLocalHeaderLength
                                              ? nullptr
                                              : At(record.localAt, kLocalHeaderLength);
            if (!header || Le(header, 4) != kLocalHeaderSignature || Le(header + 26, 2) != record.nameLength)
                return Opening::Damaged;
            const std::uint64_t extraLength = Le(header + 28, 2);
            const std::uint64_t room = offset_ - record.localAt - kLocalHeaderLength;
            if (record.nameLength + extraLength > room || record.compressed > room - record.nameLength - extraLength)
                return Opening::Damaged;
            // The headers' extra fields count with the directory toward what may be read.
            extraBytes += extraLength;
            if (extraBytes > bound_.bytes - size_) return Opening::TooLarge;
            std::uint64_t fields = 0;
            const auto any = [](std::uint64_t, const unsigned char*, std::size_t) {};
            const unsigned char* extra = At(record.localAt + kLocalHeaderLength + record.nameLength, extraLength);
            if (!extra || !ExtraFields(extra, static_cast<std::size_t>(extraLength), fields, any))
                return Opening::Damaged;
            if (fields > bound_.extraFields) return Opening::TooLarge;
        }
        return Opening::Opened;
    }

    const unsigned char* const file_;
    const std::uint64_t fileSize_;
    const DirectoryBound& bound_;
    bool zip64_ = false;
    const unsigned char* locator_ = nullptr;
    std::uint64_t records_ = 0;
    std::uint64_t size_ = 0;
    std::uint64_t offset_ = 0;
};

// A file descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int file) : file_(file) {}
    ~Descriptor() {
        if (file_ >= 0) ::close(file_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return file_; }

private:
    int file_;
};

EntryRead ReadEntry(zip_t* archive, zip_uint64_t entry, const std::string& secret, std::vector<unsigned char>& bytes,
                    std::size_t limit) {
    try {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, entry, 0, &stat) != 0) return EntryRead::Failed;
        // Opening an entry under a method libzip cannot decode fails only after it has taken
        // memory it does not give back. Entries are written in the clear or under traditional
        // encryption only; one under AES is none of this archive's, and opening it derives a key
        // (milliseconds each, thousands of them in a small archive).
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE &&
            stat.encryption_method != ZIP_EM_TRAD_PKWARE)
            return EntryRead::Failed;
        const char* password = secret.empty() ? nullptr : secret.c_str();
        zip_file_t* file = zip_fopen_index_encrypted(archive, entry, 0, password);
        if (!file) return EntryRead::Failed;
        // Read to the end, whatever size the directory claims: a wrong password shows as a
        // failed header check, or at the latest as a checksum error at the end. A few bytes of
        // an archive can inflate to gigabytes, so the read stops one byte past the limit.
        const std::size_t stopAt = limit == TSerializacjaDanychZPlikuZip::kNoEntryLimit ? limit : limit + 1;
        std::vector<unsigned char> data;
        if (stopAt != TSerializacjaDanychZPlikuZip::kNoEntryLimit && (stat.valid & ZIP_STAT_SIZE))
            data.reserve(static_cast<std::size_t>(std::min<zip_uint64_t>(stat.size, stopAt)));
        constexpr std::size_t kChunk = 64 * 1024;
        zip_int64_t n = 0;
        while (data.size() < stopAt) {
            const std::size_t had = data.size();
            const std::size_t want = std::min(kChunk, stopAt - had);
            data.resize(had + want);
            n = zip_fread(file, data.data() + had, want);
            data.resize(had + static_cast<std::size_t>(std::max<zip_int64_t>(n, 0)));
            if (n <= 0) break;
        }
        const bool closed = zip_fclose(file) == 0;
        if (data.size() > limit) return EntryRead::PastLimit;
        if (n < 0 || !closed) return EntryRead::Failed;
        bytes = std::move(data);
        return EntryRead::Read;
    } catch (const std::exception&) {  // no memory for an entry of the size it claims
        return EntryRead::Failed;
    }
}

}  // namespace

TSerializacjaDanychZPlikuZip::TSerializacjaDanychZPlikuZip() : zip_(std::make_shared<Zip>()) {}

TSerializacjaDanychZPlikuZip::~TSerializacjaDanychZPlikuZip() { zip_.reset(); }

bool TSerializacjaDanychZPlikuZip::SaveToFile(std::string entryName)
{
    try {
        if (platform::IsReadOnlyFile(entryName))
            return false;
        // Encryption once asked for is never silently dropped.
        if (zip_->addEncrypt && zip_->password.empty())
            return false;
        zip_->CloseReading();  // the add replaces the file the kept opening reads
        auto* memory = dynamic_cast<platform::TMemoryStream*>(stream_.get());
        OpenArchive archive(zip_->archiveName, ZIP_CREATE);
        if (!memory || !archive.get())
            return false;
        const auto& data = memory->Data();
        zip_source_t* source = zip_source_buffer(archive.get(), data.data(), data.size(), 0);
        if (!source)
            return false;
        const zip_int64_t index =
            zip_file_add(archive.get(), entryName.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return false;
        }
        const auto entry = static_cast<zip_uint64_t>(index);
        if (zip_->addEncrypt &&
            zip_file_set_encryption(archive.get(), entry, ZIP_EM_TRAD_PKWARE, zip_->password.c_str()) != 0)
            return false;
        if (zip_file_set_external_attributes(archive.get(), entry, 0, ZIP_OPSYS_DOS, kArchiveAttribute) != 0)
            return false;
        return archive.Commit();
    } catch (const std::exception&) {
        return false;
    }
}

bool TSerializacjaDanychZPlikuZip::LoadFromFile(std::string entryName)
{
    auto* memory = dynamic_cast<platform::TMemoryStream*>(stream_.get());
    std::vector<unsigned char> bytes;
    if (!memory || !LoadEntry(entryName, bytes, entryLimit_))
        return false;
    memory->Assign(std::move(bytes));
    return true;
}

bool TSerializacjaDanychZPlikuZip::LoadEntry(const std::string& entryName, std::vector<unsigned char>& bytes,
                                             std::size_t limit)
{
    try {
        OpenArchive archive(zip_->reading, zip_->archiveName);
        if (!archive.get())
            return false;
        const zip_int64_t index = zip_name_locate(archive.get(), entryName.c_str(), 0);
        if (index < 0)
            return false;
        return ReadEntry(archive.get(), static_cast<zip_uint64_t>(index), zip_->password, bytes, limit) ==
               EntryRead::Read;
    } catch (const std::exception&) {
        return false;
    }
}

TSerializacjaDanychZPlikuZip::EntryRead TSerializacjaDanychZPlikuZip::LoadEntryAt(std::size_t index,
                                                                                  std::vector<unsigned char>& bytes,
                                                                                  std::size_t limit) {
    try {
        OpenArchive archive(zip_->reading, zip_->archiveName);
        if (!archive.get()) return EntryRead::Failed;
        return ReadEntry(archive.get(), index, zip_->password, bytes, limit);
    } catch (const std::exception&) {
        return EntryRead::Failed;
    }
}

std::vector<std::uint64_t> TSerializacjaDanychZPlikuZip::StoredSizes() {
    try {
        OpenArchive archive(zip_->reading, zip_->archiveName);
        if (!archive.get()) return {};
        const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
        std::vector<std::uint64_t> sizes(count > 0 ? static_cast<std::size_t>(count) : 0, 0);
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            zip_stat_t stat;
            zip_stat_init(&stat);
            if (zip_stat_index(archive.get(), i, 0, &stat) == 0 && (stat.valid & ZIP_STAT_COMP_SIZE))
                sizes[i] = stat.comp_size;
        }
        return sizes;
    } catch (const std::exception&) {
        return {};
    }
}

bool TSerializacjaDanychZPlikuZip::StoredSizesPassFileSize(const std::vector<std::uint64_t>& storedSizes) const {
    std::error_code error;
    const std::uintmax_t fileSize =
        zip_->reading ? zip_->readingSize : std::filesystem::file_size(zip_->archiveName, error);
    if (error) return false;
    // libzip reads an entry's compressed data through a window of the length its directory
    // record gives. Entries with data of their own fit in the file together (the sum never
    // passes its size); records pointing at one stream pass only when reading them all would
    // read more than the file holds.
    std::uint64_t stored = 0;
    for (const std::uint64_t size : storedSizes) {
        if (size > fileSize - stored) return true;
        stored += size;
    }
    return false;
}

void TSerializacjaDanychZPlikuZip::SetEntryLimit(std::size_t limit) { entryLimit_ = limit; }

bool TSerializacjaDanychZPlikuZip::KeepOpenForReading() {
    return KeepOpenForReading({kNoEntryLimit, kNoEntryLimit}) == Opening::Opened;
}

TSerializacjaDanychZPlikuZip::Opening TSerializacjaDanychZPlikuZip::KeepOpenForReading(const DirectoryBound& bound) {
    zip_->CloseReading();
    if (zip_->archiveName.empty()) return Opening::Failed;
    // The file is read once, whole, and libzip reads those bytes: the file itself, changed in
    // place or replaced meanwhile, reaches neither the judgement nor libzip. Opening without
    // blocking leaves a FIFO or a device in the archive's place neither waited on nor read.
    const Descriptor file(::open(zip_->archiveName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat status {};
    if (file.get() < 0 || fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return Opening::Failed;
    const auto fileSize = static_cast<std::uint64_t>(status.st_size);
    if (fileSize > bound.fileBytes) return Opening::TooLarge;
    const bool judged = bound.records != kNoEntryLimit || bound.bytes != kNoEntryLimit;
    if (judged && fileSize < kEndLength) return Opening::Failed;
    try {
        auto bytes = std::make_unique_for_overwrite<unsigned char[]>(
            static_cast<std::size_t>(std::max<std::uint64_t>(fileSize, 1)));
        const std::optional<std::uint64_t> read = ReadWhole(file.get(), bytes.get(), fileSize);
        if (!read) return Opening::Failed;
        if (judged) {
            if (*read < kEndLength) return Opening::Failed;
            const Opening shape = Shape(bytes.get(), *read, bound).Judge();
            if (shape != Opening::Opened) return shape;
        }
        zip_source_t* source = zip_source_buffer_create(bytes.get(), *read, 0, nullptr);
        if (!source) return Opening::Failed;
        zip_->reading = zip_open_from_source(source, ZIP_RDONLY, nullptr);
        if (!zip_->reading) {
            zip_source_free(source);
            return Opening::Failed;
        }
        zip_->readingBytes = std::move(bytes);
        zip_->readingSize = *read;
    } catch (const std::exception&) {  // no memory for the file
        return Opening::Failed;
    }
    return Opening::Opened;
}

void TSerializacjaDanychZPlikuZip::CloseReading() { zip_->CloseReading(); }

void TSerializacjaDanychZPlikuZip::SetZipFile(std::string archiveName, std::string password)
{
    zip_->CloseReading();
    if (!password.empty())
        zip_->addEncrypt = true;
    zip_->password = std::move(password);
    zip_->archiveName = std::move(archiveName);
}

std::string TSerializacjaDanychZPlikuZip::GetZipFileName() { return zip_->archiveName; }

std::vector<std::string> TSerializacjaDanychZPlikuZip::GetFileNames()
{
    std::vector<std::string> names;
    try {
        OpenArchive archive(zip_->reading, zip_->archiveName);
        if (!archive.get())
            return names;
        const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
        names.resize(count > 0 ? static_cast<size_t>(count) : 0);
        for (size_t i = 0; i < names.size(); ++i) {
            if (const char* name = zip_get_name(archive.get(), i, ZIP_FL_ENC_GUESS))
                names[i] = name;
        }
    } catch (const std::exception&) {  // no memory for the count a damaged directory claims
    }
    return names;
}
