#pragma once
// Update packages made by the tests: entries written byte by byte as the package tools lay
// them out, stored in a zip archive encrypted (traditional PKWARE) under a test password.
//     auto wpis = updatetest::Sterownik({.major = 11, .minor = 3});
//     updatetest::ZapiszPakiet(dir.File("a.fpg"), {{"ctrl.bin", wpis}});

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace updatetest {

using Bytes = std::vector<unsigned char>;

inline const std::string kHasloTestowe = "test-password-9";

struct Data {
    int rok = 2020;
    int miesiac = 5;
    int dzien = 17;
    int godzina = 10;
    int minuta = 20;
    int sekunda = 30;
};

struct WpisSterownika {
    int major = 11;
    int minor = 3;
    Data data;
    std::array<unsigned char, 3> sprzet = {5, 2, 1};  // model code, type, board version
    Bytes obraz = {0xA1, 0xA2, 0xA3};
    std::optional<uint32_t> dlugosc;  // announced length, the image's own when not given
    std::string znacznik = "QOWtryskFirmwareObraz";
};

struct WpisAdaptera {
    int major = 2;
    int minor = 1;
    Data data;
    unsigned char sprzet = 3;
    Bytes obraz = {0xB1, 0xB2};
};

struct WpisRejestratora {
    int formatWersji = 1;
    int wersja = 23;  // major 2, minor 3
    int build = 7;
    Data data;
    Bytes reszta = {0xC1, 0xC2, 0xC3, 0xC4};
};

Bytes Sterownik(const WpisSterownika& wpis);
Bytes AdapterOBD(const WpisAdaptera& wpis);
Bytes Rejestrator(const WpisRejestratora& wpis);

// Entries in the archive's directory in the given order.
void ZapiszPakiet(const std::string& sciezka, const std::vector<std::pair<std::string, Bytes>>& wpisy,
                  const std::string& haslo = kHasloTestowe);
// The entries `przed`, then the same entry that many times, named obraz0000.bin on, each with
// its own deflated block, in one writing of the archive (each add of ZapiszPakiet writes the
// whole archive anew).
void ZapiszPakietPowtorzen(const std::string& sciezka, const Bytes& wpis, int ile,
                           const std::vector<std::pair<std::string, Bytes>>& przed = {});

// How ZapiszPakietNaRaz encrypts its entries: traditional PKWARE, as the program writes, AES,
// which a package of the program never holds, or not at all (the readers read such entries
// whatever the password; a package of thousands of entries is written in a fraction of the
// time).
enum class Szyfr { Tradycyjny, Aes128, Aes256, Brak };
// The entries in directory order, deflated and encrypted under the test password, in one
// writing of the archive. Names may be any bytes: those that are not UTF-8 are written as they
// are.
void ZapiszPakietNaRaz(const std::string& sciezka, const std::vector<std::pair<std::string, Bytes>>& wpisy,
                       Szyfr szyfr = Szyfr::Tradycyjny);

// Packages libzip will not write, made by rewriting the records of one it wrote.
// The entries take these names, in directory order, in their directory records and their own
// headers; each new name is as long as the old one.
void NazwijWpisy(const std::string& sciezka, const std::vector<std::string>& nazwy);
// One byte changed in the middle of the deflated, encrypted data of the entry at this place.
void UszkodzWpis(const std::string& sciezka, std::size_t indeks);
// Appends to the package at this path (an empty one when there is none) `ile` entries named
// pusty0000.bin on whose data is a deflated stream of `bajtow` bytes made only of empty blocks:
// each inflates to nothing, yet is read to its end. Not encrypted: the zip layer reads an entry
// in the clear whatever the password. With wspolny, every directory record points at one copy
// of the stream, so the entries share the file's bytes; otherwise each has its own.
void DopiszPusteBloki(const std::string& sciezka, std::size_t bajtow, int ile, bool wspolny);
// Appends `ile` copies of the package's end-of-directory record after it (its comment, which
// the tests' packages lack, would lie between).
void PowielKoniecKatalogu(const std::string& sciezka, int ile);
// Puts the package's end of directory in its zip64 form, as `zip -fz` writes it: a zip64 end
// record and its locator before the end record, whose counts, size and place then defer to
// them. The zip64 record declares `rekordow` records, the directory's own count when not given.
void ZrobZip64(const std::string& sciezka, std::optional<uint64_t> rekordow = {});

}  // namespace updatetest
