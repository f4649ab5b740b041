#pragma once
// Recognises an oscilloscope file's family and version, builds the matching structure and
// fills it; saves a recording under a name. What the user must hear goes through the shared
// message box: "1550_2" not an oscilloscope file (also no regular file: a FIFO, a device, a
// folder, refused at once without waiting on it) or a read error, "1550_1" an unsupported
// version (its second header field in place of "%s"), "806" a missing or unreadable file,
// "804" saving failed (both with the file's name and the system's reason in place of "%s"; no
// memory for a recording is such a reason).
// A failure is told by the reader's message alone, never by a box of the raw stream text.

#include <memory>
#include <span>
#include <string>

class TSerializacjaDanych;
class TStrukturaPlikuOscyloskopu;

class TCzytnikPlikuOscyloskopu {
public:
    TCzytnikPlikuOscyloskopu();
    virtual ~TCzytnikPlikuOscyloskopu();
    TCzytnikPlikuOscyloskopu(const TCzytnikPlikuOscyloskopu&) = delete;
    TCzytnikPlikuOscyloskopu& operator=(const TCzytnikPlikuOscyloskopu&) = delete;

    // Judges the file's head first, then reads the whole file in one read and keeps its bytes
    // as the structure's channels; on success the structure's title is the file's name without
    // its folder, two blanks and its modification time in parentheses. A missing file leaves
    // the structure of an earlier open in place.
    bool OtworzPlik(const std::string& nazwa);
    // Drops the previous structure, then recognises and reads. A header cut short throws the
    // stream's read error (OtworzPlik reports it), leaving no structure.
    bool WczytajStrukture(TSerializacjaDanych& strumien);
    // The same over a file's bytes, which the structure reads in place; wlasciciel holds them.
    bool WczytajStrukture(std::shared_ptr<const void> wlasciciel, std::span<const unsigned char> bajty);
    bool ZapiszPlik(TStrukturaPlikuOscyloskopu& struktura, const std::string& nazwa);
    // The structure of the last successful read, or null.
    TStrukturaPlikuOscyloskopu* PobierzStrukture() const { return struktura_.get(); }

private:
    bool Otworz(const std::string& nazwa);

    std::unique_ptr<TStrukturaPlikuOscyloskopu> struktura_;
};
