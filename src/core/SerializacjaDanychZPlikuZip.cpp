#include <zip.h>

#include <algorithm>
#include <exception>
#include <filesystem>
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

EntryRead ReadEntry(zip_t* archive, zip_uint64_t entry, const std::string& secret, std::vector<unsigned char>& bytes,
                    std::size_t limit) {
    try {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, entry, 0, &stat) != 0) return EntryRead::Failed;
        // Opening an entry under a method libzip cannot decode fails only after it has taken
        // memory it does not give back.
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE &&
            !zip_encryption_method_supported(stat.encryption_method, 0))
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

bool TSerializacjaDanychZPlikuZip::EntriesOverlap(const std::vector<std::uint64_t>& storedSizes) const {
    std::error_code error;
    const std::uintmax_t fileSize = std::filesystem::file_size(zip_->archiveName, error);
    if (error) return false;
    // libzip reads an entry's compressed data through a window of the length its directory
    // record gives. Entries with data of their own fit in the file together (the sum never
    // passes its size).
    std::uint64_t stored = 0;
    for (const std::uint64_t size : storedSizes) {
        if (size > fileSize - stored) return true;
        stored += size;
    }
    return false;
}

void TSerializacjaDanychZPlikuZip::SetEntryLimit(std::size_t limit) { entryLimit_ = limit; }

bool TSerializacjaDanychZPlikuZip::KeepOpenForReading() {
    zip_->CloseReading();
    int error = 0;
    if (!zip_->archiveName.empty()) zip_->reading = zip_open(zip_->archiveName.c_str(), ZIP_RDONLY, &error);
    return zip_->reading != nullptr;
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
