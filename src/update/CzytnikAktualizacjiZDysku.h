#pragma once
// Finds update packages and hands each one's entries to the reader of one kind of image.
// A package is a password-protected zip archive (".fpg"); its entries are read into memory
// only, so an entry's name never becomes a path. The update windows use a reader as:
//     czytnik.UstawMaskePlikow("*.fpg");
//     czytnik.PrzeszukajKatalog(KatalogFirmware(katalogProgramu));
//     czytnik.PrzeszukajWszystko(model);   // then the reader's getters
// A package opened by hand (OtworzArchiwum) stays among the packages of every later scan.
//
// The package password is a program setting handed in at construction; it is given to the
// zip layer only, never shown or written anywhere.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/SerializacjaDanych.h"
#include "update/WpisAktualizacji.h"

class TAVirtualZorv;

// What the zip layer lets the zip library open of a package: the directory of the records a
// reader may read, their names and extra fields within what they need, in a file no longer
// than such a package.
inline constexpr TSerializacjaDanychZPlikuZip::DirectoryBound kGranicaKataloguPakietu{
    kNajwiecejWpisowZPakietu, kNajwiekszyKatalogPakietu, kNajwiecejBajtowNazw, kNajwiecejPolDodatkowych,
    kNajwiekszyPakiet};

// The folder of update packages: "Firmware" in the program's folder (given with or without
// its trailing separator); the result ends with one.
std::string KatalogFirmware(const std::string& katalogProgramu);

// Whether a path the user picked is there to be opened: it is (its links followed) and is no
// folder. A pipe or a device is, so that OtworzArchiwum refuses it and the user is told.
bool CzyPlikDoWczytania(const std::string& sciezka);

class TCzytnikAktualizacjiZDysku {
public:
    explicit TCzytnikAktualizacjiZDysku(std::string hasloPakietow);
    virtual ~TCzytnikAktualizacjiZDysku();
    TCzytnikAktualizacjiZDysku(const TCzytnikAktualizacjiZDysku&) = delete;
    TCzytnikAktualizacjiZDysku& operator=(const TCzytnikAktualizacjiZDysku&) = delete;

    // Quiet: an entry that cannot be extracted is not reported to the user.
    void WlaczTrybCichy() { cichy_ = true; }
    void WylaczTrybCichy() { cichy_ = false; }
    bool CzyTrybCichy() const { return cichy_; }

    // The pattern of package names a folder scan takes ("*.*" at construction: every file);
    // matched without regard to case, as packages come named either way.
    void UstawMaskePlikow(std::string maska);
    // Adds every regular file of the folder that matches the mask to the packages; a missing
    // folder adds nothing.
    void PrzeszukajKatalog(const std::string& katalog);
    // Opens one package and keeps it among the packages; false, and nothing kept, when the
    // file is missing or is no zip archive, and at once, never opened, when it is no regular
    // file (a pipe would wait for a writer, a device never end).
    bool OtworzArchiwum(const std::string& sciezka);
    // Lists the images of every kept package anew, each package in the order of its
    // lower-case path. A package that cannot be opened, or whose entries cannot be read,
    // leaves the packages silently (images taken from it before stay). Always true.
    virtual bool PrzeszukajWszystko(TAVirtualZorv* model);

    // Reads the entries of the package opened last; false gives the package up (at once when
    // its directory was past what a reader may read, see KatalogWGranicach).
    virtual bool CzytajWpis(TAVirtualZorv* model) = 0;
    // Removes images equal to one before them, then orders the list newest first.
    virtual void Przebuduj() = 0;
    virtual void Uporzadkuj() = 0;

    // The packages the next scan reads, in that order.
    std::vector<std::string> PobierzArchiwa() const;
    // Why the last scan gave the package up, as the text key that tells the user: "1031_L"
    // when its images would hold, or its entries inflate to or read, more than one package
    // may, or its file, directory, names or extra fields pass kGranicaKataloguPakietu, "1031_1" for
    // any other reason (a shape no zip tool writes among them); nullptr when the package is
    // among those the next scan reads.
    const char* KluczOdrzucenia(const std::string& sciezka) const;

protected:
    // The entries of the package opened last, read by their place in its directory: names may
    // repeat, and a name finds only the first entry of it.
    std::size_t LiczbaWpisow() const { return nazwyWpisow_.size(); }
    // True the first time it is asked while a given package is read: a package is judged once,
    // so its release date the calendar rejects is told then and not at every later scan.
    bool PierwszaOcenaDaty();
    // Extracts the entry at this place of the package opened last, counting what it inflates
    // to or its compressed data, the more of the two and at least kUdzialObrazu, of what the
    // package may take in all; false on failure (an entry longer than NajdluzszyWpis among
    // them), with "1031_1" unless quiet, and false with "1031_L" unless quiet when the
    // package's entries would take more than kNajwiecejWypakowanegoZPakietu or their compressed
    // data together are longer than its file.
    bool WczytajWpis(std::size_t indeks, std::vector<unsigned char>& bajty);
    // The most one entry of this reader's kind may hold before it is taken for damage
    // (kNajdluzszyWpis); none for entries bounded by the package's bounds only.
    virtual std::optional<std::size_t> NajdluzszyWpis() const { return kNajdluzszyWpis; }
    // Counts the entry of an image about to be kept from the package opened last, at least
    // kUdzialObrazu; false, with "1031_L" unless quiet, when the entries kept from it would pass
    // kNajwiecejZPakietu (so also past kNajwiecejObrazowZPakietu images).
    bool ZmiescWPakiecie(std::size_t dlugoscWpisu);
    // The package opened last was refused past one of its bounds ("1031_L").
    bool CzyPonadGranica() const { return ponadGranice_; }
    // False, told unless quiet, when the package opened last was left unopened for its shape:
    // "1031_L" past kGranicaKataloguPakietu, "1031_1" when it is not shaped as zip tools write
    // an archive. Each reader asks before its entries.
    bool KatalogWGranicach();
    // A package refused whole takes with it the images taken from it (from `przedPakietem` on):
    // nothing of it stays offered for an upload.
    template <class Obraz>
    static void OdrzucPakiet(std::vector<Obraz>& obrazy, std::size_t przedPakietem) {
        obrazy.erase(obrazy.begin() + static_cast<std::ptrdiff_t>(przedPakietem), obrazy.end());
    }

private:
    // The package is past one of its bounds: told as "1031_L" unless quiet; false.
    bool PonadGranica();
    // The package is damaged: told as "1031_1" unless quiet; false.
    bool Uszkodzony();

    // Packages sort by their lower-case path; paths differing only in case (two files here)
    // by their bytes after that.
    struct PorownajSciezki {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    TSerializacjaDanychZPlikuZip zip_;
    std::string haslo_;
    std::vector<std::string> nazwyWpisow_;
    // How the package opened last was opened, the lengths of its entries' compressed data,
    // whether those together pass its file's size, what the images kept from it hold, what
    // its entries read so far took (inflated or compressed, the more of the two), and whether
    // a bound refused it.
    TSerializacjaDanychZPlikuZip::Opening otwarcie_ = TSerializacjaDanychZPlikuZip::Opening::Failed;
    std::vector<std::uint64_t> dlugosciWpisow_;
    bool skompresowaneDluzszeNizPlik_ = false;
    std::size_t zajeteZPakietu_ = 0;
    std::size_t wypakowaneZPakietu_ = 0;
    bool ponadGranice_ = false;
    bool cichy_ = false;
    std::string maska_ = "*.*";
    std::set<std::string, PorownajSciezki> archiwa_;
    // The packages the last scan gave up for what their images would hold.
    std::set<std::string, PorownajSciezki> ponadGranicaPakietu_;
    // The package being read by the scan, and those whose dates were judged.
    std::string czytane_;
    std::set<std::string> ocenioneDaty_;
};
