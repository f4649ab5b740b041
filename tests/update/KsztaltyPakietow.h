#pragma once
// Packages laid out byte by byte in shapes no zip tool writes (and a few it does), each with the
// verdict the zip layer gives it before the zip library opens it. The tests build them small;
// bench/pakiety builds them at the size that held a reader for seconds.
//     for (const auto& k : updatetest::KsztaltyPakietow(false)) Zapisz(path, k.zbuduj());

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "PakietyTestowe.h"
#include "core/SerializacjaDanych.h"

namespace updatetest {

// How the archive is laid out: stored entries in the clear, the first a controller image, the
// rest one byte of no kind; then the directory and its end.
struct Uklad {
    int rekordow = 1;
    std::function<std::string(int)> nazwa = [](int i) { return "wpis" + std::to_string(i) + ".bin"; };
    int polCentralnych = 0;             // empty extra fields in each directory record
    int polLokalnych = 0;               // and in each entry's own header
    int nazwaUnicode = 0;               // bytes of a Unicode name field in each directory record
    bool wspolnyNaglowek = false;       // every record points at the first entry's header
    bool ostatniBezNaglowka = false;    // the last record points one byte past its header
    bool naglowekZaKatalogiem = false;  // the last record points past the directory
    int koncow = 1;                     // copies of the end record
    uint16_t dysk = 0;                  // the end record's disk numbers
    int roznicaLiczb = 0;               // added to its count of this disk's records
    int64_t rozmiarKatalogu = -1;       // the directory size it declares, its own when -1
    int64_t liczbaKatalogu = -1;        // the records it declares, their number when -1
    int przerwa = 0;                    // bytes between the directory and the end record
    int poKomentarzu = 0;               // bytes after the end record's (empty) comment
    bool zip64 = false;
    uint32_t dyskLokatora = 0;
    uint32_t dyskZip64 = 0;
    uint32_t dyskKataloguZip64 = 0;
    int roznicaZip64 = 0;  // added to its count of this disk's records
    bool zip64PrzedKatalogiem = false;
};

namespace uklad_detail {

inline void Dopisz(Bytes& b, int n, uint64_t v) {
    for (int k = 0; k < n; ++k) b.push_back(static_cast<unsigned char>(v >> (8 * k)));
}

inline uint32_t Crc32(const Bytes& dane) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char bajt : dane) {
        crc ^= bajt;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void PustePola(Bytes& b, int ile) {
    for (int i = 0; i < ile; ++i) Dopisz(b, 4, 0xCAFE);  // id, then a length of 0
}

}  // namespace uklad_detail

inline Bytes Zbuduj(const Uklad& u) {
    using uklad_detail::Dopisz;
    constexpr uint32_t kData = 0x21;  // 1 January 1980
    const Bytes obraz = Sterownik({});
    const Bytes inny = {0x01};
    Bytes b;
    std::vector<uint64_t> naglowki;
    for (int i = 0; i < u.rekordow; ++i) {
        if (u.wspolnyNaglowek && i > 0) {
            naglowki.push_back(naglowki[0]);
            continue;
        }
        const Bytes& dane = i == 0 ? obraz : inny;
        const std::string nazwa = u.nazwa(i);
        naglowki.push_back(b.size());
        Dopisz(b, 4, 0x04034b50);
        for (const uint32_t pole : {20u, 0u, 0u, 0u, kData}) Dopisz(b, 2, pole);
        Dopisz(b, 4, uklad_detail::Crc32(dane));
        Dopisz(b, 4, dane.size());
        Dopisz(b, 4, dane.size());
        Dopisz(b, 2, nazwa.size());
        Dopisz(b, 2, 4u * static_cast<uint32_t>(u.polLokalnych));
        b.insert(b.end(), nazwa.begin(), nazwa.end());
        uklad_detail::PustePola(b, u.polLokalnych);
        b.insert(b.end(), dane.begin(), dane.end());
    }
    Bytes katalog;
    for (int i = 0; i < u.rekordow; ++i) {
        const Bytes& dane = i == 0 ? obraz : inny;
        const std::string nazwa = u.nazwa(i);
        uint64_t naglowek = naglowki[static_cast<std::size_t>(i)];
        if (i == u.rekordow - 1 && u.ostatniBezNaglowka) ++naglowek;
        Dopisz(katalog, 4, 0x02014b50);
        for (const uint32_t pole : {20u, 20u, 0u, 0u, 0u, kData}) Dopisz(katalog, 2, pole);
        Dopisz(katalog, 4, uklad_detail::Crc32(dane));
        Dopisz(katalog, 4, dane.size());
        Dopisz(katalog, 4, dane.size());
        Dopisz(katalog, 2, nazwa.size());
        const uint32_t poleNazwy = u.nazwaUnicode > 0 ? 4u + static_cast<uint32_t>(u.nazwaUnicode) : 0u;
        Dopisz(katalog, 2, 4u * static_cast<uint32_t>(u.polCentralnych) + poleNazwy);
        for (int k = 0; k < 3; ++k) Dopisz(katalog, 2, 0);  // comment, disk, attributes
        Dopisz(katalog, 4, 0);
        const bool zaKatalogiem = i == u.rekordow - 1 && u.naglowekZaKatalogiem;
        Dopisz(katalog, 4, zaKatalogiem ? b.size() + 4 : naglowek);
        katalog.insert(katalog.end(), nazwa.begin(), nazwa.end());
        uklad_detail::PustePola(katalog, u.polCentralnych);
        if (u.nazwaUnicode > 0) {
            Dopisz(katalog, 2, 0x7075);
            Dopisz(katalog, 2, static_cast<uint64_t>(u.nazwaUnicode));
            katalog.resize(katalog.size() + static_cast<std::size_t>(u.nazwaUnicode), 0);
        }
    }
    const uint64_t rekordow = u.liczbaKatalogu >= 0 ? static_cast<uint64_t>(u.liczbaKatalogu) : u.rekordow;
    const uint64_t rozmiar = u.rozmiarKatalogu >= 0 ? static_cast<uint64_t>(u.rozmiarKatalogu) : katalog.size();
    auto zip64 = [&](uint64_t poczatek) {
        const uint64_t at = b.size();
        Dopisz(b, 4, 0x06064b50);
        Dopisz(b, 8, 44);
        Dopisz(b, 2, 45);
        Dopisz(b, 2, 45);
        Dopisz(b, 4, u.dyskZip64);
        Dopisz(b, 4, u.dyskKataloguZip64);
        Dopisz(b, 8, rekordow + static_cast<uint64_t>(u.roznicaZip64));
        Dopisz(b, 8, rekordow);
        Dopisz(b, 8, rozmiar);
        Dopisz(b, 8, poczatek);
        return at;
    };
    uint64_t rekordZip64 = 0;
    if (u.zip64 && u.zip64PrzedKatalogiem) rekordZip64 = zip64(b.size() + 56);
    const uint64_t poczatek = b.size();
    b.insert(b.end(), katalog.begin(), katalog.end());
    b.resize(b.size() + static_cast<std::size_t>(u.przerwa), 0);
    if (u.zip64) {
        if (!u.zip64PrzedKatalogiem) rekordZip64 = zip64(poczatek);
        Dopisz(b, 4, 0x07064b50);
        Dopisz(b, 4, u.dyskLokatora);
        Dopisz(b, 8, rekordZip64);
        Dopisz(b, 4, 1);
    }
    for (int i = 0; i < u.koncow; ++i) {
        Dopisz(b, 4, 0x06054b50);
        Dopisz(b, 2, u.dysk);
        Dopisz(b, 2, u.dysk);
        Dopisz(b, 2, u.zip64 ? 0xFFFF : rekordow + static_cast<uint64_t>(u.roznicaLiczb));
        Dopisz(b, 2, u.zip64 ? 0xFFFF : rekordow);
        Dopisz(b, 4, u.zip64 ? 0xFFFFFFFF : rozmiar);
        Dopisz(b, 4, u.zip64 ? 0xFFFFFFFF : poczatek);
        Dopisz(b, 2, 0);
    }
    b.resize(b.size() + static_cast<std::size_t>(u.poKomentarzu), 0);
    return b;
}

// Names of blocks that weigh the same in libzip's times-33 name hash ("aB" and "b!"), after a
// common beginning: its table of names is one chain, each comparison running past the beginning.
inline std::function<std::string(int)> NazwyJednegoSkrotu(int bitow, std::string poczatek = "") {
    return [bitow, poczatek](int i) {
        std::string nazwa = poczatek;
        for (int bit = 0; bit < bitow; ++bit) nazwa += (i >> bit & 1) ? "b!" : "aB";
        return nazwa;
    };
}

struct KsztaltPakietu {
    const char* name;
    std::function<Bytes()> zbuduj;
    TSerializacjaDanychZPlikuZip::Opening otwarcie;
};

// The crafted shapes, small (for the tests) or at the size that made each a trap (pelne).
inline std::vector<KsztaltPakietu> KsztaltyPakietow(bool pelne) {
    using Opening = TSerializacjaDanychZPlikuZip::Opening;
    const auto z = [](Uklad u) { return [u] { return Zbuduj(u); }; };
    const int wielu = pelne ? 2000 : 16;
    // Distinct names of one hash for records past the 16-bit count.
    const auto nazwy16 = NazwyJednegoSkrotu(16);
    // 950 bytes, most above 127 (3 bytes each in UTF-8), then the blocks of one hash: the
    // directory stays within its bytes, the names as libzip converts them do not.
    const auto nazwyCp437 = NazwyJednegoSkrotu(12, std::string(926, '\xB0'));
    std::vector<KsztaltPakietu> ksztalty = {
        {"stored entries as zip tools lay them out", z({.rekordow = 3}), Opening::Opened},
        {"16 extra fields in each header", z({.rekordow = 3, .polCentralnych = 16, .polLokalnych = 16}),
         Opening::Opened},
        {"17 extra fields in each directory record", z({.rekordow = 3, .polCentralnych = 17}), Opening::TooLarge},
        {"17 extra fields in each entry's own header", z({.rekordow = 3, .polLokalnych = 17}), Opening::TooLarge},
        {"two end records over records sharing one header of 16,383 extra fields",
         z({.rekordow = wielu, .polLokalnych = 16383, .wspolnyNaglowek = true, .koncow = 2}), Opening::Damaged},
        {"8 end records over records of 300 extra fields sharing one header of 16,383",
         z({.rekordow = pelne ? 300 : 16,
            .polCentralnych = 300,
            .polLokalnych = 16383,
            .wspolnyNaglowek = true,
            .koncow = 8}),
         Opening::Damaged},
        {"records sharing one header of 16,383 extra fields",
         z({.rekordow = wielu, .polLokalnych = 16383, .wspolnyNaglowek = true}), Opening::TooLarge},
        {"2,048 end records over a directory whose last header is none",
         z({.rekordow = 2048, .ostatniBezNaglowka = true, .koncow = pelne ? 2048 : 64}), Opening::Damaged},
        {"a directory whose last header is none", z({.rekordow = 300, .ostatniBezNaglowka = true}), Opening::Damaged},
        {"a record whose header lies past the directory", z({.rekordow = 3, .naglowekZaKatalogiem = true}),
         Opening::Damaged},
        {"a zip64 locator whose disk is 0xFFFFFFFF",
         z({.rekordow = pelne ? 65536 : 300, .nazwa = nazwy16, .zip64 = true, .dyskLokatora = 0xFFFFFFFF}),
         Opening::Damaged},
        {"a zip64 end record on disk 1",
         z({.rekordow = pelne ? 65536 : 300, .nazwa = nazwy16, .zip64 = true, .dyskZip64 = 1}), Opening::Damaged},
        {"a zip64 end record whose directory is on disk 1",
         z({.rekordow = pelne ? 65536 : 300, .nazwa = nazwy16, .zip64 = true, .dyskKataloguZip64 = 1}),
         Opening::Damaged},
        {"a zip64 end record whose counts differ", z({.rekordow = 300, .zip64 = true, .roznicaZip64 = 1}),
         Opening::Damaged},
        {"a zip64 end record before its directory",
         z({.rekordow = pelne ? 65536 : 300, .nazwa = nazwy16, .zip64 = true, .zip64PrzedKatalogiem = true}),
         Opening::Damaged},
        {"a zip64 archive of 300 records", z({.rekordow = 300, .zip64 = true}), Opening::Opened},
        {"an end record whose directory size is shorter than its first record",
         z({.rekordow = pelne ? 300000 : 1000, .rozmiarKatalogu = 46, .liczbaKatalogu = 1}), Opening::Damaged},
        {"2,978 end records over a directory that declares no record and holds one",
         z({.rekordow = 1, .koncow = pelne ? 2978 : 20, .liczbaKatalogu = 0}), Opening::Damaged},
        {"a directory that declares no record and holds one", z({.rekordow = 1, .liczbaKatalogu = 0}),
         Opening::Damaged},
        {"an end record on disk 1", z({.rekordow = 3, .dysk = 1}), Opening::Damaged},
        {"an end record whose counts differ", z({.rekordow = 3, .roznicaLiczb = 1}), Opening::Damaged},
        {"a gap between the directory and its end record", z({.rekordow = 3, .przerwa = 1}), Opening::Damaged},
        {"a byte after the end record's comment", z({.rekordow = 3, .poKomentarzu = 1}), Opening::Damaged},
        {"4,096 names of one hash of 950 bytes above 127", z({.rekordow = 4096, .nazwa = nazwyCp437}),
         Opening::TooLarge},
        {"4 names of 20,000 bytes above 127",
         z({.rekordow = 4, .nazwa = [](int i) { return std::to_string(i) + std::string(20000, '\xB0'); }}),
         Opening::Opened},
        {"5 names of 20,000 bytes above 127",
         z({.rekordow = 5, .nazwa = [](int i) { return std::to_string(i) + std::string(20000, '\xB0'); }}),
         Opening::TooLarge},
        {"4 records with Unicode name fields of 60,000 bytes", z({.rekordow = 4, .nazwaUnicode = 60000}),
         Opening::Opened},
        {"5 records with Unicode name fields of 60,000 bytes", z({.rekordow = 5, .nazwaUnicode = 60000}),
         Opening::TooLarge},
    };
    if (pelne) {
        // The most of the library's own work a package within the bound may ask for.
        ksztalty.push_back({"4,096 names of one hash of 64 bytes, all the names' bound",
                            z({.rekordow = 4096, .nazwa = NazwyJednegoSkrotu(13, std::string(38, 'x'))}),
                            Opening::Opened});
        ksztalty.push_back({"4,096 records of 16 extra fields in each header",
                            z({.rekordow = 4096, .polCentralnych = 16, .polLokalnych = 16}), Opening::Opened});
    }
    return ksztalty;
}

}  // namespace updatetest
