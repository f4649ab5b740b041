#pragma once
// The binary stream behind every file the program keeps: numbers as they lie in memory
// (little-endian), strings behind a 32-bit length, short and fixed-width text fields. It has
// no tags and no framing; a file's format is the order of its writer's calls.
//
// Short or damaged data raise platform::EStreamError ("Stream read error"); so does a
// position beyond the end when the remaining size is asked ("Stream position > size").

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Stream.h"

class TSerializacjaDanych {
public:
    TSerializacjaDanych();
    virtual ~TSerializacjaDanych();
    TSerializacjaDanych(const TSerializacjaDanych&) = delete;
    TSerializacjaDanych& operator=(const TSerializacjaDanych&) = delete;

    // Writes the whole data, from the start, replacing the file at once; false when the file
    // exists and is read-only. A file that cannot be created throws platform::EFCreateError.
    virtual bool SaveToFile(std::string fileName);
    // Replaces the data with the whole file at position 0; false, data untouched, when the
    // file is missing or cannot be read, or is no regular file (a FIFO is not waited on).
    virtual bool LoadFromFile(std::string fileName);
    // The same for a file of a kind whose every layout is at most maxSize bytes: a longer one is
    // refused before a byte of it is read. Says why a file was not taken.
    platform::FileReadResult LoadFromFileUpTo(const std::string& fileName, int64_t maxSize);
    virtual int64_t GetSize();
    virtual int GetRemainingSize();
    virtual int64_t GetPosition();
    virtual void SetPosition(uint32_t position);
    // The same for positions past 4 GiB, which the file variant reaches.
    virtual void Seek(int64_t position);
    virtual void Clear();
    // Moves the position by n either way, unchecked; reads past the end then fail.
    virtual void Skip(int n);
    // Copies all of other's data in at this position; other's position is kept.
    virtual void Append(TSerializacjaDanych* other);

    virtual void WriteByte(unsigned char value);
    virtual void WriteDouble(double value);
    virtual void WriteInt(int value);
    virtual void WriteString(std::string value);
    virtual void WriteBuffer(const void* data, int count);
    virtual void WriteChar(char value);
    // Length byte, the characters, zero bytes up to the width. At most 255 characters are
    // written: a longer string is cut, as its length would not fit the byte.
    virtual void WriteShortString(std::string value, unsigned char width);
    virtual void WriteFixedString(std::string value, unsigned char width);

    virtual unsigned char ReadByte();
    virtual double ReadDouble();
    virtual int ReadInt();
    // A stored length above 100000 reads as an empty string; a negative one, or one longer
    // than the data left, is damaged data (read error, nothing allocated).
    virtual std::string ReadString();
    virtual void ReadBuffer(void* data, int count);
    virtual char ReadChar();
    // A field cut off by the end of the data gives what is there, zero-filled to the stored
    // length, and leaves the position one byte past the end.
    virtual std::string ReadShortString(unsigned char width);
    // Keeps the zero padding: callers take the text up to the first zero character.
    virtual std::string ReadFixedString(unsigned char width);

protected:
    // The working stream, or "Stream read error" / "Stream write error" when there is none.
    platform::TStream& ForReading();
    platform::TStream& ForWriting();

    std::shared_ptr<platform::TStream> stream_;
};

// Reads a disk file in place, so files of any size are read without loading them.
class TSerializacjaDanychNaPliku : public TSerializacjaDanych {
public:
    TSerializacjaDanychNaPliku();
    ~TSerializacjaDanychNaPliku() override;

    // Copies the working stream into the file (replaced at once); false when the file is
    // read-only or nothing is open. The position ends at the end of the working stream.
    bool SaveToFile(std::string fileName) override;
    // Opens the file for reading as the working stream; false, previous stream kept, when it
    // cannot be opened.
    bool LoadFromFile(std::string fileName) override;
    // Starts the file of the last LoadFromFile again empty, open for reading and writing;
    // throws platform::EFCreateError when it cannot be made.
    void Clear() override;
    virtual void Close();

private:
    std::string fileName_;
};

// Keeps its data in memory and loads and stores it as entries of a zip archive, encrypted
// with the archive password (traditional PKWARE) when one is set.
class TSerializacjaDanychZPlikuZip : public TSerializacjaDanych {
public:
    TSerializacjaDanychZPlikuZip();
    ~TSerializacjaDanychZPlikuZip() override;

    // Adds (or replaces) the entry with the whole data; false on any failure, the archive then
    // as it was.
    bool SaveToFile(std::string entryName) override;
    // Replaces the data with the entry, position 0; false, data untouched, when the entry is
    // missing, the password is wrong, the archive cannot be read or the entry holds more than
    // the entry limit.
    bool LoadFromFile(std::string entryName) override;
    // The entry into bytes, with no copy kept here; false, bytes untouched, as LoadFromFile.
    // Reading stops one byte past the limit, so an entry that inflates without end takes no
    // more memory than that.
    bool LoadEntry(const std::string& entryName, std::vector<unsigned char>& bytes, std::size_t limit);
    // How reading an entry by its place in the directory ended.
    enum class EntryRead { Read, PastLimit, Failed };
    // The entry at this place of the directory (as GetFileNames lists it) into bytes, with no
    // copy kept here; bytes untouched unless Read. Entries of one name are each read: a name
    // finds only the first of them. Reading stops one byte past the limit (PastLimit).
    EntryRead LoadEntryAt(std::size_t index, std::vector<unsigned char>& bytes, std::size_t limit);
    static constexpr std::size_t kNoEntryLimit = static_cast<std::size_t>(-1);
    // The lengths of the entries' compressed data, by place in the directory: what reading each
    // takes of the archive, however little it inflates to (a stream of empty blocks makes
    // nothing, yet is read to its end); 0 for an entry whose length is unknown, none when the
    // archive cannot be read.
    std::vector<std::uint64_t> StoredSizes();
    // True when these lengths together pass the archive file's size (of the bytes the kept
    // opening read, when there is one): reading every entry would read more than the file
    // holds, so some bytes would be read again for each record that points at them (a small
    // archive whose every record points at one long stream). A bound on the bytes read, not a
    // test of overlap: records sharing a short stream pass it. False when the file's size
    // cannot be read.
    bool StoredSizesPassFileSize(const std::vector<std::uint64_t>& storedSizes) const;
    // The most LoadFromFile takes of an entry; no limit at first.
    void SetEntryLimit(std::size_t limit);
    // Once a password was given, later adds stay encrypted: an empty password afterwards makes
    // adds fail rather than store entries in the clear.
    virtual void SetZipFile(std::string archiveName, std::string password);
    virtual std::string GetZipFileName();
    // Entry names in directory order; empty when the archive cannot be read.
    virtual std::vector<std::string> GetFileNames();
    // Opens the archive once for the reads that follow (names and entries) until the archive is
    // named again, an entry is added or CloseReading: every opening reads the archive's whole
    // directory, so one per entry made reading a package grow with the square of its entries.
    // The file is read whole into memory, which holds it while it is kept open. False, nothing
    // kept, when the archive cannot be opened.
    bool KeepOpenForReading();
    // The most an opening may read of the archive's directory and what libzip's own work on it
    // may hold: records, bytes (of the directory and of the entries' own headers' extra
    // fields), the names' bytes as libzip converts them (a byte above 127 or a control byte,
    // 0x01 to 0x1F and 0x7F, of a name not flagged UTF-8 counts 3: its table of names compares
    // names of one hash with each other) and the extra fields of one header; and the file's
    // length, as the opening holds all of it in memory.
    struct DirectoryBound {
        std::uint64_t records;
        std::uint64_t bytes;
        std::uint64_t nameBytes = kNoEntryLimit;
        std::uint64_t extraFields = kNoEntryLimit;
        std::uint64_t fileBytes = kNoEntryLimit;
    };
    // How an opening under a bound ended. Before libzip opens the archive, its shape is judged
    // in one pass: one end record, at the end of the file with only its comment after it and
    // no other one where libzip looks for them, its disk numbers 0 and counts equal; a zip64
    // end record and locator, when there are, right before it, on disk 0 and agreeing with it;
    // the directory ending right there and parsing to exactly its declared size and count, each
    // record's own header before the directory with its signature, its name as long and its
    // data after it. Damaged when the archive has another shape, zip tools writing none such;
    // TooLarge past the bound (a file longer than fileBytes before any of it is read); Failed
    // when the archive cannot be opened, is no regular file or has no end record at all.
    // Nothing is kept unless Opened. The file is read once, without waiting on it (a FIFO put
    // in its place is refused, not waited on), into one buffer: the shape is judged on those
    // bytes and libzip reads that very buffer, never the file, so a file changed in place or
    // put in its place meanwhile reaches neither; StoredSizesPassFileSize weighs against the
    // length read.
    enum class Opening { Opened, Failed, Damaged, TooLarge };
    Opening KeepOpenForReading(const DirectoryBound& bound);
    void CloseReading();

private:
    struct Zip;
    std::shared_ptr<Zip> zip_;
    std::size_t entryLimit_ = kNoEntryLimit;
};
