#include <zip.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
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

    Zip() = default;
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;
    ~Zip() { CloseReading(); }
    void CloseReading() {
        if (reading) zip_discard(reading);
        reading = nullptr;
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
// libzip looks for end records in as much of the file's end as the longest comment, an end
// record and a zip64 locator take, and reads the directory of every one it finds there.
constexpr std::size_t kTailLength = 0xFFFF + kEndLength + kZip64LocatorLength;

std::uint64_t Le(const unsigned char* bytes, int length) {
    std::uint64_t value = 0;
    for (int k = length; k-- > 0;) value = value << 8 | bytes[k];
    return value;
}

bool ReadAt(std::ifstream& file, std::uint64_t offset, std::uint64_t length, std::vector<unsigned char>& bytes) {
    bytes.resize(static_cast<std::size_t>(length));
    file.clear();
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(length));
    return static_cast<std::uint64_t>(file.gcount()) == length;
}

// A directory that an end record points at, as libzip would go on to read it.
struct Directory {
    std::uint64_t records;
    std::uint64_t offset;
    std::uint64_t size;
    bool zip64;
};

// The directory that the end record at `at` of the tail (which starts at file offset `tailAt`)
// points at, when libzip would read it: one disk, a directory that ends before its end record
// and a comment within the file. A record that fails these libzip gives up at once.
bool EndRecord(std::ifstream& file, const std::vector<unsigned char>& tail, std::uint64_t tailAt, std::size_t at,
               std::uint64_t fileSize, Directory& directory) {
    if (tail.size() - at < kEndLength) return false;
    const unsigned char* end = tail.data() + at;
    const std::uint64_t endAt = tailAt + at;
    if (endAt + kEndLength + Le(end + 20, 2) > fileSize) return false;
    if (at >= kZip64LocatorLength && Le(end - kZip64LocatorLength, 4) == kZip64LocatorSignature) {
        const unsigned char* locator = end - kZip64LocatorLength;
        std::vector<unsigned char> record;
        const std::uint64_t recordAt = Le(locator + 8, 8);
        if (Le(locator + 4, 4) != 0 || recordAt > fileSize || fileSize - recordAt < kZip64EndLength ||
            !ReadAt(file, recordAt, kZip64EndLength, record) || Le(record.data(), 4) != kZip64EndSignature ||
            Le(record.data() + 16, 4) != 0 || Le(record.data() + 20, 4) != 0 ||
            Le(record.data() + 24, 8) != Le(record.data() + 32, 8))
            return false;
        directory = {Le(record.data() + 32, 8), Le(record.data() + 48, 8), Le(record.data() + 40, 8), true};
        return directory.offset <= recordAt && directory.size <= recordAt - directory.offset;
    }
    if (Le(end + 4, 4) != 0 || Le(end + 8, 2) != Le(end + 10, 2)) return false;
    directory = {Le(end + 10, 2), Le(end + 16, 4), Le(end + 12, 4), false};
    return directory.offset + directory.size <= endAt;
}

// The records libzip reads of this directory: while its bytes last, past the count it
// declares too (a count past 65,535 is stored as its remainder) unless it is a zip64 one.
std::uint64_t RecordsRead(const std::vector<unsigned char>& bytes, const Directory& directory) {
    std::uint64_t records = 0;
    for (std::size_t at = 0; bytes.size() - at >= kDirectoryRecordLength; ++records) {
        if (directory.zip64 && records == directory.records) break;
        const unsigned char* record = bytes.data() + at;
        if (Le(record, 4) != kDirectoryRecordSignature) break;
        const std::uint64_t length =
            kDirectoryRecordLength + Le(record + 28, 2) + Le(record + 30, 2) + Le(record + 32, 2);
        if (length > bytes.size() - at) break;
        at += static_cast<std::size_t>(length);
    }
    return records;
}

// What the archive says of itself, judged before libzip reads it: every end record in its
// tail that libzip would follow, then each directory they point at (one read of each, within
// the bound), as libzip would count its records. Opened when all fit the bound together.
Opening JudgeDirectories(const std::string& name, const DirectoryBound& bound) {
    std::error_code error;
    const std::uint64_t fileSize = std::filesystem::file_size(name, error);
    std::ifstream file(name, std::ios::binary);
    if (error || !file || fileSize < kEndLength) return Opening::Opened;  // libzip says no by itself
    const std::uint64_t tailLength = std::min<std::uint64_t>(fileSize, kTailLength);
    const std::uint64_t tailAt = fileSize - tailLength;
    std::vector<unsigned char> tail;
    if (!ReadAt(file, tailAt, tailLength, tail)) return Opening::Opened;
    // A tail of full length keeps room for a zip64 locator before the first record it takes.
    std::vector<Directory> directories;
    std::uint64_t records = 0;
    std::uint64_t bytes = 0;
    for (std::size_t at = tailLength == kTailLength ? kZip64LocatorLength : 0; at + 4 <= tail.size(); ++at) {
        Directory directory{};
        if (Le(tail.data() + at, 4) != kEndSignature || !EndRecord(file, tail, tailAt, at, fileSize, directory))
            continue;
        directories.push_back(directory);
        records += std::min<std::uint64_t>(directory.records, bound.records + 1);
        bytes += directory.size;
    }
    const Opening past = directories.size() > 1 ? Opening::Damaged : Opening::TooLarge;
    if (records > bound.records || bytes > bound.bytes) return past;
    records = 0;
    std::vector<unsigned char> read;
    for (const Directory& directory : directories) {
        if (!ReadAt(file, directory.offset, directory.size, read)) continue;
        records += std::max(directory.records, RecordsRead(read, directory));
    }
    return records > bound.records ? past : Opening::Opened;
}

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
    const std::uintmax_t fileSize = std::filesystem::file_size(zip_->archiveName, error);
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
    try {
        if (bound.records != kNoEntryLimit || bound.bytes != kNoEntryLimit) {
            const Opening judged = JudgeDirectories(zip_->archiveName, bound);
            if (judged != Opening::Opened) return judged;
        }
    } catch (const std::exception&) {  // no memory for the tail or a directory within the bound
        return Opening::Failed;
    }
    int error = 0;
    zip_->reading = zip_open(zip_->archiveName.c_str(), ZIP_RDONLY, &error);
    return zip_->reading ? Opening::Opened : Opening::Failed;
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
