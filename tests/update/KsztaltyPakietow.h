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
    bool utf8 = false;                  // the names flagged UTF-8
    int polCentralnych = 0;             // empty extra fields in each directory record
    int polLokalnych = 0;               // and in each entry's own header
    Bytes poPolachCentralnych = {};     // bytes after each directory record's extra fields
    Bytes poPolachLokalnych = {};       // and after each entry's own header's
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
    int komentarz = 0;                  // bytes of the end record's comment
    int poKomentarzu = 0;               // zero bytes after the end record's comment
    int niezerowyPoKomentarzu = -1;     // which of them is 1 instead
    // An end-record signature this many bytes before the file's end, within the data of the
    // last entry, which are as many zero bytes (0: none).
    std::size_t sygnaturaOdKonca = 0;
    bool zip64 = false;
    uint32_t dyskLokatora = 0;
    uint32_t dyskZip64 = 0;
    uint32_t dyskKataloguZip64 = 0;
    int roznicaZip64 = 0;  // added to its count of this disk's records
    bool zip64PrzedKatalogiem = false;
    // Bytes before the archive in its file (another archive, or zeros): added to every offset
    // the archive gives.
    uint64_t przesuniecie = 0;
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
    const uint32_t flagi = u.utf8 ? 0x800u : 0u;
    const Bytes obraz = Sterownik({});
    const Bytes inny = {0x01};
    Bytes ostatni = inny;
    if (u.sygnaturaOdKonca > 0) ostatni.assign(u.sygnaturaOdKonca, 0);
    const auto daneWpisu = [&](int i) -> const Bytes& { return i == 0 ? obraz : i == u.rekordow - 1 ? ostatni : inny; };
    Bytes b;
    std::vector<uint64_t> naglowki;
    for (int i = 0; i < u.rekordow; ++i) {
        if (u.wspolnyNaglowek && i > 0) {
            naglowki.push_back(naglowki[0]);
            continue;
        }
        const Bytes& dane = daneWpisu(i);
        const std::string nazwa = u.nazwa(i);
        naglowki.push_back(b.size());
        Dopisz(b, 4, 0x04034b50);
        for (const uint32_t pole : {20u, flagi, 0u, 0u, kData}) Dopisz(b, 2, pole);
        Dopisz(b, 4, uklad_detail::Crc32(dane));
        Dopisz(b, 4, dane.size());
        Dopisz(b, 4, dane.size());
        Dopisz(b, 2, nazwa.size());
        Dopisz(b, 2, 4u * static_cast<uint32_t>(u.polLokalnych) + u.poPolachLokalnych.size());
        b.insert(b.end(), nazwa.begin(), nazwa.end());
        uklad_detail::PustePola(b, u.polLokalnych);
        b.insert(b.end(), u.poPolachLokalnych.begin(), u.poPolachLokalnych.end());
        b.insert(b.end(), dane.begin(), dane.end());
    }
    Bytes katalog;
    std::size_t rekordOstatniego = 0;
    for (int i = 0; i < u.rekordow; ++i) {
        rekordOstatniego = katalog.size();
        const Bytes& dane = daneWpisu(i);
        const std::string nazwa = u.nazwa(i);
        uint64_t naglowek = naglowki[static_cast<std::size_t>(i)];
        if (i == u.rekordow - 1 && u.ostatniBezNaglowka) ++naglowek;
        Dopisz(katalog, 4, 0x02014b50);
        for (const uint32_t pole : {20u, 20u, flagi, 0u, 0u, kData}) Dopisz(katalog, 2, pole);
        Dopisz(katalog, 4, uklad_detail::Crc32(dane));
        Dopisz(katalog, 4, dane.size());
        Dopisz(katalog, 4, dane.size());
        Dopisz(katalog, 2, nazwa.size());
        const uint32_t poleNazwy = u.nazwaUnicode > 0 ? 4u + static_cast<uint32_t>(u.nazwaUnicode) : 0u;
        Dopisz(katalog, 2, 4u * static_cast<uint32_t>(u.polCentralnych) + poleNazwy + u.poPolachCentralnych.size());
        for (int k = 0; k < 3; ++k) Dopisz(katalog, 2, 0);  // comment, disk, attributes
        Dopisz(katalog, 4, 0);
        const bool zaKatalogiem = i == u.rekordow - 1 && u.naglowekZaKatalogiem;
        Dopisz(katalog, 4, u.przesuniecie + (zaKatalogiem ? b.size() + 4 : naglowek));
        katalog.insert(katalog.end(), nazwa.begin(), nazwa.end());
        uklad_detail::PustePola(katalog, u.polCentralnych);
        if (u.nazwaUnicode > 0) {
            Dopisz(katalog, 2, 0x7075);
            Dopisz(katalog, 2, static_cast<uint64_t>(u.nazwaUnicode));
            katalog.resize(katalog.size() + static_cast<std::size_t>(u.nazwaUnicode), 0);
        }
        katalog.insert(katalog.end(), u.poPolachCentralnych.begin(), u.poPolachCentralnych.end());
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
        Dopisz(b, 8, u.przesuniecie + poczatek);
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
        Dopisz(b, 8, u.przesuniecie + rekordZip64);
        Dopisz(b, 4, 1);
    }
    for (int i = 0; i < u.koncow; ++i) {
        Dopisz(b, 4, 0x06054b50);
        Dopisz(b, 2, u.dysk);
        Dopisz(b, 2, u.dysk);
        Dopisz(b, 2, u.zip64 ? 0xFFFF : rekordow + static_cast<uint64_t>(u.roznicaLiczb));
        Dopisz(b, 2, u.zip64 ? 0xFFFF : rekordow);
        Dopisz(b, 4, u.zip64 ? 0xFFFFFFFF : rozmiar);
        Dopisz(b, 4, u.zip64 ? 0xFFFFFFFF : u.przesuniecie + poczatek);
        Dopisz(b, 2, static_cast<uint64_t>(u.komentarz));
        b.resize(b.size() + static_cast<std::size_t>(u.komentarz), 'k');
    }
    b.resize(b.size() + static_cast<std::size_t>(u.poKomentarzu), 0);
    if (u.niezerowyPoKomentarzu >= 0)
        b[b.size() - static_cast<std::size_t>(u.poKomentarzu - u.niezerowyPoKomentarzu)] = 1;
    if (u.sygnaturaOdKonca > 0) {
        // Within the last entry's data, whose checksum in both its records follows them.
        const std::size_t danePoczatek = naglowki.back() + 30 + u.nazwa(u.rekordow - 1).size() +
                                         4 * static_cast<std::size_t>(u.polLokalnych) + u.poPolachLokalnych.size();
        Bytes dane = ostatni;
        Bytes pole;
        Dopisz(pole, 4, 0x06054b50);
        std::copy(pole.begin(), pole.end(),
                  dane.begin() + static_cast<std::ptrdiff_t>(b.size() - u.sygnaturaOdKonca - danePoczatek));
        std::copy(dane.begin(), dane.end(), b.begin() + static_cast<std::ptrdiff_t>(danePoczatek));
        pole.clear();
        Dopisz(pole, 4, uklad_detail::Crc32(dane));
        std::copy(pole.begin(), pole.end(), b.begin() + static_cast<std::ptrdiff_t>(naglowki.back() + 14));
        std::copy(pole.begin(), pole.end(), b.begin() + static_cast<std::ptrdiff_t>(poczatek + rekordOstatniego + 16));
    }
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
    // Each its own: its number, then these bytes.
    const auto nazwyZ = [](std::string poczatek, char bajt, std::size_t ile) {
        return [poczatek, bajt, ile](int i) { return std::to_string(i) + poczatek + std::string(ile, bajt); };
    };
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
        // Tools pad an archive with zero bytes to their block; libzip finds the end record as
        // long as it lies in the tail it searches, 64 KB past the comment at the most.
        {"zero bytes after the end record, as a tool pads to its block", z({.rekordow = 3, .poKomentarzu = 10000}),
         Opening::Opened},
        {"zero bytes after the end record's comment", z({.rekordow = 3, .komentarz = 13, .poKomentarzu = 4000}),
         Opening::Opened},
        {"a zip64 archive of 300 records, then zero bytes", z({.rekordow = 300, .poKomentarzu = 3000, .zip64 = true}),
         Opening::Opened},
        {"65,536 zero bytes after the end record, which lies where libzip's search begins",
         z({.rekordow = 3, .poKomentarzu = 65536}), Opening::Opened},
        {"65,537 zero bytes after the end record, which lies before where libzip searches",
         z({.rekordow = 3, .poKomentarzu = 65537}), Opening::Failed},
        {"a non-zero byte after the end record's comment",
         z({.rekordow = 3, .poKomentarzu = 1, .niezerowyPoKomentarzu = 0}), Opening::Damaged},
        {"a non-zero byte among zero bytes after the end record",
         z({.rekordow = 3, .poKomentarzu = 4000, .niezerowyPoKomentarzu = 3000}), Opening::Damaged},
        // libzip reads the directory of each end record in that tail, whatever holds it (a
        // stored zip as an entry): only the archive's own may be there.
        {"an end-record signature in the last entry's data", z({.rekordow = 2, .sygnaturaOdKonca = 1000}),
         Opening::Damaged},
        {"an end-record signature in an entry's data where libzip's search begins",
         z({.rekordow = 2, .sygnaturaOdKonca = 65558}), Opening::Damaged},
        {"an end-record signature in an entry's data before where libzip searches",
         z({.rekordow = 2, .sygnaturaOdKonca = 65559}), Opening::Opened},
        // An extra-field area may end in up to 3 zero bytes, as zipalign pads one so that an
        // entry's data are aligned; libzip passes over them, and over nothing else.
        {"1 zero byte after each directory record's extra fields",
         z({.rekordow = 3, .polCentralnych = 1, .poPolachCentralnych = {0}}), Opening::Opened},
        {"3 zero bytes as each directory record's extra fields", z({.rekordow = 3, .poPolachCentralnych = {0, 0, 0}}),
         Opening::Opened},
        {"2 zero bytes after each entry's own extra fields",
         z({.rekordow = 3, .polLokalnych = 1, .poPolachLokalnych = {0, 0}}), Opening::Opened},
        {"3 zero bytes as each entry's own extra fields", z({.rekordow = 3, .poPolachLokalnych = {0, 0, 0}}),
         Opening::Opened},
        {"3 bytes, not all zero, after each directory record's extra fields",
         z({.rekordow = 3, .polCentralnych = 1, .poPolachCentralnych = {0, 0, 1}}), Opening::Damaged},
        {"3 bytes, not all zero, after each entry's own extra fields",
         z({.rekordow = 3, .polLokalnych = 1, .poPolachLokalnych = {0, 1, 0}}), Opening::Damaged},
        {"4 bytes after each directory record's extra fields, a field short of its data",
         z({.rekordow = 3, .polCentralnych = 1, .poPolachCentralnych = {0, 0, 1, 0}}), Opening::Damaged},
        {"4 bytes after each entry's own extra fields, a field short of its data",
         z({.rekordow = 3, .polLokalnych = 1, .poPolachLokalnych = {0, 0, 1, 0}}), Opening::Damaged},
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
        // In a name libzip takes for CP437 a control byte becomes 3 bytes too, as 0x7F does,
        // and a zero byte a space; a name flagged UTF-8 stays as it is.
        {"4,000 names of 65 control bytes", z({.rekordow = 4000, .nazwa = nazwyZ("", '\x01', 61)}), Opening::TooLarge},
        {"4,000 names of 65 bytes 0x7F after a control byte",
         z({.rekordow = 4000, .nazwa = nazwyZ("\x1F", '\x7F', 60)}), Opening::TooLarge},
        {"4,000 names of 65 zero bytes after a control byte", z({.rekordow = 4000, .nazwa = nazwyZ("\x01", '\0', 58)}),
         Opening::Opened},
        {"4,000 names of 65 bytes 0x7F flagged UTF-8",
         z({.rekordow = 4000, .nazwa = nazwyZ("", '\x7F', 61), .utf8 = true}), Opening::Opened},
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
