// Opening a package is the zip library's own work, done before the readers count any entry: it
// reads every directory that an end record in the file's last 64 KB points at, each record and
// its name, however many. So the package is judged from the file before the library opens it:
// a shape no zip tool writes is damaged, and records, names or extra fields past what a reader
// may read make it too large, as does a file longer than such a package (opening reads it whole
// into memory). Entries under AES, which the program never writes, are refused: opening each
// derives a key.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "KsztaltyPakietow.h"
#include "ModelZLoaderem.h"
#include "OdczytPakietu.h"
#include "PakietyTestowe.h"
#include "core/SerializacjaDanych.h"
#include "support/RecordingDialog.h"
#include "support/ScopedLang.h"
#include "support/TempDir.h"
#include "update/CzytnikAktualizacjiAdapteraOBD.h"
#include "update/CzytnikAktualizacjiRejestratora.h"
#include "update/CzytnikAktualizacjiZorv.h"
#include "update/WpisAktualizacji.h"

// Test entries name only the fields a case changes; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using updatetest::Bytes;
using updatetest::Czytaj;
using updatetest::Odczyt;
using Opening = TSerializacjaDanychZPlikuZip::Opening;

const Bytes kInny = {0x01};  // an entry of no kind: read and skipped

std::vector<std::pair<std::string, Bytes>> ObrazIInne(const std::vector<std::string>& nazwy) {
    std::vector<std::pair<std::string, Bytes>> wpisy;
    for (std::size_t i = 0; i < nazwy.size(); ++i)
        wpisy.emplace_back(nazwy[i], i == 0 ? updatetest::Sterownik({}) : kInny);
    return wpisy;
}

std::vector<std::string> Nazwy(int ile) {
    std::vector<std::string> nazwy;
    for (int i = 0; i < ile; ++i) nazwy.push_back("wpis" + std::to_string(i) + ".bin");
    return nazwy;
}

// Distinct names of blocks that weigh the same in libzip's times-33 name hash ("aB" and "b!"):
// its table of names is one chain.
std::vector<std::string> NazwyJednegoSkrotu(int ile) {
    std::vector<std::string> nazwy;
    for (int i = 0; i < ile; ++i) {
        std::string nazwa;
        for (int bit = 0; bit < 13; ++bit) nazwa += (i >> bit & 1) ? "b!" : "aB";
        nazwy.push_back(nazwa);
    }
    return nazwy;
}

// Names of this many bytes that are not UTF-8, each its own.
std::vector<std::string> DlugieNazwy(int ile, std::size_t bajtow) {
    std::vector<std::string> nazwy;
    for (int i = 0; i < ile; ++i) nazwy.push_back(std::to_string(i) + std::string(bajtow, '\xA0'));
    return nazwy;
}

// An image of this many bytes that do not compress.
Bytes Losowy(std::size_t bajtow, unsigned ziarno) {
    std::mt19937 los(ziarno);
    Bytes b(bajtow);
    for (unsigned char& bajt : b) bajt = static_cast<unsigned char>(los());
    return b;
}

// A package of 3 records ending a file of this length, zero bytes before it (a hole, which
// takes no disk).
void NaKoncuPliku(const std::string& sciezka, std::uint64_t dlugosc) {
    const std::uint64_t przed = dlugosc - updatetest::Zbuduj({.rekordow = 3}).size();
    const Bytes pakiet = updatetest::Zbuduj({.rekordow = 3, .przesuniecie = przed});
    std::ofstream(sciezka, std::ios::binary | std::ios::trunc).close();
    std::filesystem::resize_file(sciezka, przed);
    std::ofstream(sciezka, std::ios::binary | std::ios::app)
        .write(reinterpret_cast<const char*>(pakiet.data()), static_cast<std::streamsize>(pakiet.size()));
}

class OtwarciePakietu : public ::testing::Test {
protected:
    testsupport::ScopedLang lang{{"1031_1", "Cannot read the update package"},
                                 {"1031_L", "Too many or too large images in the update package"}};
    testsupport::ScopedRecordingDialog dialog;
    testsupport::TempDir dir;
    updatetest::ModelZLoaderem loader;

    enum class Wynik { Listed, Damaged, TooLarge, NotOpened };
    // The zip layer's opening of the package under the readers' bound, then each reader's
    // listing: `obrazow` images listed by the controller, OBD-adapter and recorder reader, or
    // the package refused by each with the reason told, or not opened at all (no archive: the
    // window tells that itself).
    void Sprawdz(const std::string& pakiet, Opening otwarcie, Wynik wynik, const int (&obrazow)[3]) {
        TSerializacjaDanychZPlikuZip zip;
        zip.SetZipFile(pakiet, updatetest::kHasloTestowe);
        EXPECT_EQ(zip.KeepOpenForReading(kGranicaKataloguPakietu), otwarcie);

        const std::function<Odczyt(const std::string&, TAVirtualZorv*)> czytniki[] = {
            Czytaj<TCzytnikAktualizacjiZorv>, Czytaj<TCzytnikAktualizacjiAdapteraOBD>,
            Czytaj<TCzytnikAktualizacjiRejestratora>};
        for (std::size_t r = 0; r < 3; ++r) {
            SCOPED_TRACE("reader " + std::to_string(r));
            const std::size_t zgloszone = dialog.Shown().size();
            const Odczyt odczyt = czytniki[r](pakiet, &loader.model);
            if (wynik == Wynik::Listed) {
                EXPECT_TRUE(odczyt.czytany);
                EXPECT_EQ(odczyt.obrazow, obrazow[r]);
                EXPECT_EQ(dialog.Shown().size(), zgloszone);
                continue;
            }
            if (wynik == Wynik::NotOpened) {
                EXPECT_FALSE(odczyt.czytany);
                EXPECT_EQ(odczyt.obrazow, -1);
                EXPECT_EQ(dialog.Shown().size(), zgloszone);
                continue;
            }
            EXPECT_FALSE(odczyt.czytany);
            EXPECT_EQ(odczyt.obrazow, 0);
            const std::string powod = wynik == Wynik::Damaged ? "Cannot read the update package"
                                                              : "Too many or too large images in the update package";
            EXPECT_EQ(dialog.Shown().size(), zgloszone + 1);
            if (dialog.Shown().size() > zgloszone) {
                EXPECT_EQ(dialog.Shown().back().text, powod);
            }
        }
    }
};

TEST_F(OtwarciePakietu, EachReaderListsOrRefusesWhatThePackageSaysOfItself) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> zrob;
        Opening otwarcie;            // the zip layer's opening under the readers' bound
        Wynik wynik;                 // each reader's
        int obrazow[3] = {1, 0, 0};  // listed by the controller, OBD-adapter, recorder reader
    };
    const Case cases[] = {
        {"300 records", [](const std::string& p) { updatetest::ZapiszPakietNaRaz(p, ObrazIInne(Nazwy(300))); },
         Opening::Opened, Wynik::Listed},
        {"300 records with one copy of their end record after it",
         [](const std::string& p) {
             updatetest::ZapiszPakietNaRaz(p, ObrazIInne(Nazwy(300)));
             updatetest::PowielKoniecKatalogu(p, 1);
         },
         Opening::Damaged, Wynik::Damaged},
        {"300 records with 20 copies of their end record after it",
         [](const std::string& p) {
             updatetest::ZapiszPakietNaRaz(p, ObrazIInne(Nazwy(300)));
             updatetest::PowielKoniecKatalogu(p, 20);
         },
         Opening::Damaged, Wynik::Damaged},
        {"4,096 records named in one hash, as many as a reader reads",
         [](const std::string& p) {
             updatetest::ZapiszPakietNaRaz(p, ObrazIInne(NazwyJednegoSkrotu(4096)), updatetest::Szyfr::Brak);
         },
         Opening::Opened, Wynik::Listed},
        {"4,097 records named in one hash",
         [](const std::string& p) {
             updatetest::ZapiszPakietNaRaz(p, ObrazIInne(NazwyJednegoSkrotu(4097)), updatetest::Szyfr::Brak);
         },
         Opening::TooLarge, Wynik::TooLarge},
        {"300 records behind a zip64 end record",
         [](const std::string& p) {
             updatetest::ZapiszPakietNaRaz(p, ObrazIInne(Nazwy(300)));
             updatetest::ZrobZip64(p);
         },
         Opening::Opened, Wynik::Listed},
        {"4,097 records behind a zip64 end record",
         [](const std::string& p) {
             updatetest::ZapiszPakietNaRaz(p, ObrazIInne(Nazwy(4097)), updatetest::Szyfr::Brak);
             updatetest::ZrobZip64(p);
         },
         Opening::TooLarge, Wynik::TooLarge},
        {"one record with a name of 60,000 bytes that are not UTF-8",
         [](const std::string& p) { updatetest::ZapiszPakietNaRaz(p, ObrazIInne(DlugieNazwy(1, 60000))); },
         Opening::Opened, Wynik::Listed},
        {"72 records with names of 60,000 bytes that are not UTF-8",
         [](const std::string& p) { updatetest::ZapiszPakietNaRaz(p, ObrazIInne(DlugieNazwy(72, 60000))); },
         Opening::TooLarge, Wynik::TooLarge},
        {"entries under AES-256",
         [](const std::string& p) {
             updatetest::ZapiszPakietNaRaz(p, ObrazIInne(Nazwy(8)), updatetest::Szyfr::Aes256);
         },
         Opening::Opened, Wynik::Damaged},
        {"entries under AES-128",
         [](const std::string& p) {
             updatetest::ZapiszPakietNaRaz(p, ObrazIInne(Nazwy(8)), updatetest::Szyfr::Aes128);
         },
         Opening::Opened, Wynik::Damaged},
        // Each reader keeps 32 of them and skips the 32 of the other kind: what it inflates is
        // exactly its bound, though each entry's compressed data (deflated, behind its
        // encryption header) are a little longer than the entry.
        {"32 controller and 32 OBD-adapter images of the largest size",
         [](const std::string& p) {
             std::vector<std::pair<std::string, Bytes>> wpisy;
             for (int i = 0; i < 64; ++i) {
                 const Bytes obraz = Losowy(kNajdluzszyObraz, static_cast<unsigned>(i));
                 wpisy.emplace_back(Nazwy(64)[static_cast<std::size_t>(i)],
                                    i < 32 ? updatetest::Sterownik({.minor = i, .obraz = obraz})
                                           : updatetest::AdapterOBD({.minor = i, .obraz = obraz}));
             }
             updatetest::ZapiszPakietNaRaz(p, wpisy);
         },
         Opening::Opened,
         Wynik::Listed,
         {32, 32, 0}},
        // Whatever the file holds before the package, as long as the longest package a reader
        // may read, and a byte longer: refused before it is read.
        {"a package ending a file as long as a package may be",
         [](const std::string& p) { NaKoncuPliku(p, kNajwiekszyPakiet); }, Opening::Opened, Wynik::Listed},
        {"a package ending a file a byte longer than a package may be",
         [](const std::string& p) { NaKoncuPliku(p, kNajwiekszyPakiet + 1); }, Opening::TooLarge, Wynik::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pakiet = dir.File("pakiet.fpg");
        c.zrob(pakiet);
        Sprawdz(pakiet, c.otwarcie, c.wynik, c.obrazow);
    }
}

// Only the shape zip tools write is opened: one end record at the file's end (but for the zero
// bytes a tool pads with) and none other where libzip looks for it, one disk, counts that agree,
// a directory that parses to exactly what the end record declares, each entry's own header
// before it, and names and extra fields within what the readers' bound allows.
TEST_F(OtwarciePakietu, OnlyTheShapeZipToolsWriteIsOpened) {
    for (const updatetest::KsztaltPakietu& ksztalt : updatetest::KsztaltyPakietow(false)) {
        SCOPED_TRACE(ksztalt.name);
        const std::string pakiet = dir.File("ksztalt.fpg");
        const updatetest::Bytes bajty = ksztalt.zbuduj();
        std::ofstream(pakiet, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bajty.data()), static_cast<std::streamsize>(bajty.size()));
        const Wynik wynik = ksztalt.otwarcie == Opening::Opened    ? Wynik::Listed
                            : ksztalt.otwarcie == Opening::Damaged ? Wynik::Damaged
                            : ksztalt.otwarcie == Opening::Failed  ? Wynik::NotOpened
                                                                   : Wynik::TooLarge;
        Sprawdz(pakiet, ksztalt.otwarcie, wynik, {1, 0, 0});
    }
}

}  // namespace
