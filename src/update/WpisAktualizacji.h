#pragma once
// One entry of an update package: a small header that names the image's kind by a text tag,
// then its versions, release date, hardware and the image. The three kinds of entry are laid
// out by the tables below (offsets from the entry's first byte); the readers ask for fields
// by name, in the order they judge them, and every read is checked against the entry's end.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"

enum class PoleWpisu {
    WersjaFormatu,  // of the recorder entry: a later format is skipped
    Major,
    Minor,
    WersjaRejestratora,  // major × 10 + minor in one byte
    Build,
    Dzien,
    Miesiac,
    RokStarszy,
    RokMlodszy,
    Godzina,
    Minuta,
    Sekunda,
    Sprzet1,         // controller model code
    Sprzet2,         // controller type
    Sprzet3,         // board version
    SprzetAdaptera,  // bits 7-6 must be 0, bits 5-0 the adapter's hardware version
    DlugoscObrazu,   // little-endian; the image follows it
};

struct PoleUkladu {
    PoleWpisu pole;
    unsigned offset;
    unsigned rozmiar;
};

enum class RodzajZnacznika {
    ZDlugoscia,  // byte 0 the length, then the characters in a field of 30
    DoZera,      // byte 0 not read, then 30 characters up to the first zero
};

struct UkladWpisu {
    std::string_view znacznik;
    RodzajZnacznika rodzaj;
    std::span<const PoleUkladu> pola;
};

const UkladWpisu& UkladWpisuSterownika();
const UkladWpisu& UkladWpisuAdapteraOBD();
const UkladWpisu& UkladWpisuRejestratora();

// An image longer than this is taken for damage: no controller or adapter holds more.
constexpr uint32_t kNajdluzszyObraz = 1000000;
// The image starts after the 49 bytes of the controller and adapter entries' header.
constexpr uint32_t kPoczatekObrazu = 49;
// The most any entry of a package may hold: the largest image behind its header.
constexpr uint32_t kNajdluzszyWpis = kPoczatekObrazu + kNajdluzszyObraz;
// The most the entries of the images a reader keeps from one package may hold together: 32
// of the largest, some 32 MB. A real package carries a few images of each kind, none near the
// largest size; a package past this is damage (or a trap) and is bad.
constexpr std::size_t kNajwiecejZPakietu = 32 * std::size_t{kNajdluzszyWpis};
// The most images a reader keeps from one package, however small: each kept image counts at
// least its share of kNajwiecejZPakietu. Small images would otherwise fit by the hundred
// thousand, and reading, sorting and listing them would hold the window for minutes.
constexpr std::size_t kNajwiecejObrazowZPakietu = 2048;
constexpr std::size_t kUdzialObrazu = kNajwiecejZPakietu / kNajwiecejObrazowZPakietu;
// The most a reader inflates of one package's entries in all, kept or skipped: each entry is
// capped, but a package of a few megabytes may list ten thousand entries of a megabyte of zeros
// each, and reading them would hold the window for many seconds. Room for the images the reader
// may keep and as much again for entries of other kinds; each entry counts what it inflates to
// or its compressed data, the more of the two (a stream of empty blocks inflates to nothing but
// is read to its end), and at least kUdzialObrazu, so no more than kNajwiecejWpisowZPakietu
// (4096) entries are read from one package. Past this the package is bad.
constexpr std::size_t kNajwiecejWypakowanegoZPakietu = 2 * kNajwiecejZPakietu;
constexpr std::size_t kNajwiecejWpisowZPakietu = kNajwiecejWypakowanegoZPakietu / kUdzialObrazu;
// The most a package's directory may take: a record for each entry a reader may read, each
// with a name as long as a path commonly runs and the extra fields zip tools add (some 1 KB,
// where a real package's records take a few dozen bytes). Opening the package reads all of it,
// its names converted and copied, before any entry is counted; past this the package is bad.
constexpr std::size_t kNajdluzszyRekordKatalogu = 1024;
constexpr std::size_t kNajwiekszyKatalogPakietu = kNajwiecejWpisowZPakietu * kNajdluzszyRekordKatalogu;
// The most the names of a package's records may take in all, as the zip library converts them
// (a byte above 127 of a name not flagged UTF-8 becoming up to 3): its table of names compares
// names of one hash with each other, so its work grows with their count times their length.
// Room for 4,096 names of 64 bytes, or one of 60,000 bytes that are not UTF-8; past this the
// package is bad.
constexpr std::size_t kNajwiecejBajtowNazw = 256 * 1024;
// The most extra fields one header of an entry may carry: zip tools write two or three (times,
// owner, zip64 sizes), and the zip library keeps each one it parses.
constexpr std::size_t kNajwiecejPolDodatkowych = 16;
// What storing adds to data that do not compress (12 bytes of encryption header, deflate's
// block headers, some 155 bytes in a megabyte, bzip2's one per cent or so), which a reader does
// not count of an entry's compressed data: 1/kCzescNarzutu of them and kStalyNarzut bytes.
constexpr std::size_t kCzescNarzutu = 64;
constexpr std::size_t kStalyNarzut = 1024;
// The longest a package's file may be; a longer one is refused before any of it is read, as
// opening a package reads the whole file into memory (and no package a reader reads whole is
// longer). It is what the other bounds let a package hold: the compressed data of the entries a
// reader may read (kNajwiecejWypakowanegoZPakietu as a reader counts them, with what storing
// adds that it does not count), each entry's own header (30 bytes and its name) and data
// descriptor (at most 24 bytes), the directory with the headers' extra fields, a zip64 end
// record (56) and locator (20), and the end record (22) with the longest comment or a tool's
// padding after it: some 74 MB.
constexpr std::size_t kNajwiecejDanychWpisow =
    (kNajwiecejWypakowanegoZPakietu + kNajwiecejWpisowZPakietu * kStalyNarzut) * kCzescNarzutu / (kCzescNarzutu - 1) +
    1;
constexpr std::size_t kNajwiekszyPakiet = kNajwiecejDanychWpisow + kNajwiecejWpisowZPakietu * (30 + 24) +
                                          kNajwiecejBajtowNazw + kNajwiekszyKatalogPakietu + 56 + 20 + 22 + 0xFFFF + 1;

// The entry ends before a field it needs, or announces an image longer than the limit.
class EWpisAktualizacji : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TWpisAktualizacji {
public:
    TWpisAktualizacji(const UkladWpisu& uklad, std::vector<unsigned char> bajty);

    // The entry carries this layout's tag. An entry too short for the tag field never does.
    bool CzyZnacznik() const;
    uint32_t Pole(PoleWpisu pole) const;
    int Rok() const;
    // The year, month and day lie where any release can (1991..2999, 1..12, 1..31).
    bool CzyDataWZakresie() const;
    // False, out unchanged, when the calendar has no such date or time of day.
    bool ZlozDate(platform::TDateTime& out) const;
    // Shows the date that ZlozDate rejected through the exception display.
    void ZglosBlednaDate() const;
    // The image behind the length field.
    std::vector<unsigned char> Obraz() const;
    const std::vector<unsigned char>& Bajty() const { return bajty_; }

private:
    const PoleUkladu& Znajdz(PoleWpisu pole) const;

    const UkladWpisu& uklad_;
    std::vector<unsigned char> bajty_;
};
