/*
 * Builds the tests' update packages. Helpers lay out controller, OBD-adapter and recorder entries
 * byte by byte. ZapiszPakiet writes the entries through the program's zip serializer, one save per
 * entry, while ZapiszNaRaz writes them all in one libzip pass, encrypted or not. The remaining
 * functions reread a written archive and patch its records by hand: they rename entries, flip one
 * data byte, append entries of empty deflate blocks, repeat the end record, or turn it into its
 * zip64 form. Each of them finds the end record in the file's last 22 bytes, so a package with an
 * archive comment is refused there.
 */
#include "PakietyTestowe.h"

#include <zip.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/SerializacjaDanych.h"

namespace updatetest {

namespace {

// One lead byte, then the marker in a field of 30 bytes, cut or padded with zeros:
// "QOWtryskFirmwareObraz" has 21 characters, so 9 zeros follow, 31 bytes in all.
void Znacznik(Bytes& bajty, unsigned char pierwszy, const std::string& znacznik) {
    bajty.push_back(pierwszy);
    for (size_t i = 0; i < 30; ++i) bajty.push_back(i < znacznik.size() ? znacznik[i] : 0);
}

// Seven bytes, the year split high byte first: 2020 gives 0x07, then 0xE4.
void Data_(Bytes& bajty, const Data& data) {
    for (const int pole :
         {data.dzien, data.miesiac, data.rok >> 8, data.rok & 0xFF, data.godzina, data.minuta, data.sekunda})
        bajty.push_back(static_cast<unsigned char>(pole));
}

// The length goes first as four little-endian bytes, and it need not match the image that follows
// it.
void Obraz(Bytes& bajty, const Bytes& obraz, uint32_t dlugosc) {
    for (int i = 0; i < 4; ++i) bajty.push_back(static_cast<unsigned char>(dlugosc >> (8 * i)));
    bajty.insert(bajty.end(), obraz.begin(), obraz.end());
}

// The archive's records, as the zip format lays them out.
constexpr std::size_t kNaglowekLokalny = 30;   // then the name and the extra field
constexpr std::size_t kNaglowekKatalogu = 46;  // then the name, the extra field and the comment
constexpr uint32_t kSygnaturaKonca = 0x06054b50;

// A missing file gives an empty vector, which KoniecKatalogu then refuses as too short.
Bytes Czytaj(const std::string& sciezka) {
    std::ifstream in(sciezka, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Zapisz(const std::string& sciezka, const Bytes& bajty) {
    std::ofstream out(sciezka, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bajty.data()), static_cast<std::streamsize>(bajty.size()));
    if (!out) throw std::runtime_error("cannot write the test package " + sciezka);
}

// Builds the value from the field's last byte down: bytes 50 4b 05 06 read as 0x06054b50. A field
// running past the end throws instead of reading outside the buffer.
uint32_t Le(const Bytes& b, std::size_t at, int n) {
    if (at + static_cast<std::size_t>(n) > b.size()) throw std::runtime_error("test package ends early");
    uint32_t v = 0;
    for (int k = n; k-- > 0;) v = v << 8 | b[at + static_cast<std::size_t>(k)];
    return v;
}

// Writes without a bounds check, so the caller sizes b first, as dopisz does by resizing.
void UstawLe(Bytes& b, std::size_t at, int n, uint32_t v) {
    for (int k = 0; k < n; ++k) b[at + static_cast<std::size_t>(k)] = static_cast<unsigned char>(v >> (8 * k));
}

// Where the end record of the directory lies (no archive comment is written).
std::size_t KoniecKatalogu(const Bytes& b) {
    // With no comment, the fixed 22-byte end record is the file's last 22 bytes, and its signature
    // must be there.
    if (b.size() < 22 || Le(b, b.size() - 22, 4) != kSygnaturaKonca)
        throw std::runtime_error("test package without its directory's end");
    return b.size() - 22;
}

// A record with a 9-byte name, no extra field and no comment is 46 + 9 = 55 bytes long.
std::size_t DlugoscRekordu(const Bytes& b, std::size_t at) {
    return kNaglowekKatalogu + Le(b, at + 28, 2) + Le(b, at + 30, 2) + Le(b, at + 32, 2);
}

// The directory records' places, in directory order.
std::vector<std::size_t> Rekordy(const Bytes& b) {
    const std::size_t koniec = KoniecKatalogu(b);
    std::vector<std::size_t> rekordy;
    // The end record gives the directory's offset at +16 and its record count at +10; each record
    // is stepped over by its own length.
    std::size_t at = Le(b, koniec + 16, 4);
    for (uint32_t i = 0, ile = Le(b, koniec + 10, 2); i < ile; ++i) {
        rekordy.push_back(at);
        at += DlugoscRekordu(b, at);
    }
    return rekordy;
}

std::string NazwaPowtorzenia(int i) {
    char nazwa[32];
    // Four digits, zero padded: i = 12 gives obraz0012.bin.
    std::snprintf(nazwa, sizeof nazwa, "obraz%04d.bin", i);
    return nazwa;
}

// Fixed-Huffman blocks holding only their end code, ten bits each, then a final one.
Bytes StrumienPustychBlokow(std::size_t bajtow) {
    Bytes b;
    std::size_t bit = 0;
    // Packs bits least significant first, as deflate does, adding a zero byte whenever the bit
    // count reaches a new byte.
    auto zapisz = [&](unsigned wartosc, int bitow) {
        for (int k = 0; k < bitow; ++k, ++bit) {
            if (bit / 8 == b.size()) b.push_back(0);
            if (wartosc >> k & 1) b[bit / 8] |= static_cast<unsigned char>(1u << (bit % 8));
        }
    };
    constexpr unsigned kStalyHuffman = 1;  // the block type, after the last-block bit
    // Each block takes 10 bits, and the loop stops once this block and the final one would reach
    // bajtow bytes. For bajtow = 3, one block is written (bit 10), 30 / 8 = 3 stops the loop, and
    // the final block ends at bit 20, 3 bytes. Below 3, only the final block is written: 2 bytes.
    while ((bit + 20) / 8 < bajtow) {
        zapisz(0, 1);
        zapisz(kStalyHuffman, 2);
        zapisz(0, 7);  // the end of the block: code 256, seven zero bits
    }
    // The last-block bit set to 1 ends the stream for an inflater.
    zapisz(1, 1);
    zapisz(kStalyHuffman, 2);
    zapisz(0, 7);
    return b;
}

}  // namespace

// Defaults make 31 marker bytes, 1 reserved, 2 version, 7 date, 3 hardware, 1 reserved, 4 length
// and 3 image: 52 bytes.
Bytes Sterownik(const WpisSterownika& wpis) {
    Bytes bajty;
    Znacznik(bajty, static_cast<unsigned char>(wpis.znacznik.size()), wpis.znacznik);
    bajty.push_back(0xEE);  // reserved
    bajty.push_back(static_cast<unsigned char>(wpis.major));
    bajty.push_back(static_cast<unsigned char>(wpis.minor));
    Data_(bajty, wpis.data);
    bajty.insert(bajty.end(), wpis.sprzet.begin(), wpis.sprzet.end());
    bajty.push_back(0xEE);  // reserved
    // Without dlugosc, the image's own size is announced.
    Obraz(bajty, wpis.obraz, wpis.dlugosc.value_or(static_cast<uint32_t>(wpis.obraz.size())));
    return bajty;
}

// The marker is fixed here, and the single hardware byte sits between 0xEE bytes.
Bytes AdapterOBD(const WpisAdaptera& wpis) {
    Bytes bajty;
    const std::string znacznik = "QOOBDFirmwareObraz";
    Znacznik(bajty, static_cast<unsigned char>(znacznik.size()), znacznik);
    bajty.push_back(0xEE);
    bajty.push_back(static_cast<unsigned char>(wpis.major));
    bajty.push_back(static_cast<unsigned char>(wpis.minor));
    Data_(bajty, wpis.data);
    bajty.push_back(0xEE);
    bajty.push_back(0xEE);
    bajty.push_back(wpis.sprzet);
    bajty.push_back(0xEE);
    Obraz(bajty, wpis.obraz, static_cast<uint32_t>(wpis.obraz.size()));
    return bajty;
}

Bytes Rejestrator(const WpisRejestratora& wpis) {
    Bytes bajty;
    // The lead byte is a fixed 0x5A, not the marker's length as in the other two layouts.
    Znacznik(bajty, 0x5A, "QORejestratorFirmwareObraz");
    bajty.push_back(static_cast<unsigned char>(wpis.formatWersji));
    bajty.push_back(static_cast<unsigned char>(wpis.wersja));
    bajty.push_back(static_cast<unsigned char>(wpis.build));
    Data_(bajty, wpis.data);
    bajty.insert(bajty.end(), wpis.reszta.begin(), wpis.reszta.end());
    return bajty;
}

// Each entry is saved under its name after Clear empties the buffer, so entries reach the
// directory in the given order. An empty entry is saved with nothing written.
void ZapiszPakiet(const std::string& sciezka, const std::vector<std::pair<std::string, Bytes>>& wpisy,
                  const std::string& haslo) {
    TSerializacjaDanychZPlikuZip zip;
    zip.SetZipFile(sciezka, haslo);
    for (const auto& [nazwa, bajty] : wpisy) {
        zip.Clear();
        if (!bajty.empty()) zip.WriteBuffer(bajty.data(), static_cast<int>(bajty.size()));
        if (!zip.SaveToFile(nazwa)) throw std::runtime_error("cannot write the test package " + sciezka);
    }
}

namespace {

// The entries (name, bytes) in one writing of the archive.
void ZapiszNaRaz(const std::string& sciezka, const std::vector<std::pair<std::string, const Bytes*>>& wpisy,
                 Szyfr szyfr) {
    // The method is used only when entries are encrypted; Brak skips zip_file_set_encryption.
    const zip_uint16_t metoda = szyfr == Szyfr::Aes128   ? ZIP_EM_AES_128
                                : szyfr == Szyfr::Aes256 ? ZIP_EM_AES_256
                                                         : ZIP_EM_TRAD_PKWARE;
    int blad = 0;
    zip_t* archiwum = zip_open(sciezka.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &blad);
    if (!archiwum) throw std::runtime_error("cannot make the test package " + sciezka);
    for (const auto& [nazwa, bajty] : wpisy) {
        // With freep 0, libzip does not free the buffer and reads it at zip_close, so every Bytes
        // pointed to must outlive this call, as the callers' vectors do.
        zip_source_t* zrodlo = zip_source_buffer(archiwum, bajty->data(), bajty->size(), 0);
        const zip_int64_t indeks = zrodlo ? zip_file_add(archiwum, nazwa.c_str(), zrodlo, ZIP_FL_ENC_GUESS) : -1;
        if (indeks < 0 || (szyfr != Szyfr::Brak && zip_file_set_encryption(archiwum, static_cast<zip_uint64_t>(indeks),
                                                                           metoda, kHasloTestowe.c_str()) != 0)) {
            // Once zip_file_add succeeds, the archive owns the source, so only a failed add leaves
            // it to be freed here.
            if (zrodlo && indeks < 0) zip_source_free(zrodlo);
            zip_discard(archiwum);
            throw std::runtime_error("cannot add to the test package " + sciezka);
        }
    }
    // A failed zip_close leaves the archive open, hence the discard.
    if (zip_close(archiwum) != 0) {
        zip_discard(archiwum);
        throw std::runtime_error("cannot write the test package " + sciezka);
    }
}

}  // namespace

void ZapiszPakietNaRaz(const std::string& sciezka, const std::vector<std::pair<std::string, Bytes>>& wpisy,
                       Szyfr szyfr) {
    std::vector<std::pair<std::string, const Bytes*>> doZapisu;
    // Only pointers are kept, so the caller's vector must stay alive until ZapiszNaRaz returns.
    for (const auto& [nazwa, bajty] : wpisy) doZapisu.emplace_back(nazwa, &bajty);
    ZapiszNaRaz(sciezka, doZapisu, szyfr);
}

void ZapiszPakietPowtorzen(const std::string& sciezka, const Bytes& wpis, int ile,
                           const std::vector<std::pair<std::string, Bytes>>& przed) {
    std::vector<std::pair<std::string, const Bytes*>> wpisy;
    for (const auto& [nazwa, bajty] : przed) wpisy.emplace_back(nazwa, &bajty);
    // Every repetition points at the one buffer wpis, so ile copies cost no memory until libzip
    // deflates each on its own.
    for (int i = 0; i < ile; ++i) wpisy.emplace_back(NazwaPowtorzenia(i), &wpis);
    ZapiszNaRaz(sciezka, wpisy, Szyfr::Tradycyjny);
}

void NazwijWpisy(const std::string& sciezka, const std::vector<std::string>& nazwy) {
    Bytes b = Czytaj(sciezka);
    const std::vector<std::size_t> rekordy = Rekordy(b);
    if (rekordy.size() != nazwy.size()) throw std::runtime_error("not as many names as entries in " + sciezka);
    for (std::size_t i = 0; i < rekordy.size(); ++i) {
        const std::string& nazwa = nazwy[i];
        // The local header's offset is at +42 in the directory record. The name lies at +46 there
        // and at +30 in the local header, with its length at +28 and +26 respectively.
        const std::size_t lokalny = Le(b, rekordy[i] + 42, 4);
        // Equal lengths keep every later offset valid, so nothing else has to be rewritten.
        if (Le(b, rekordy[i] + 28, 2) != nazwa.size() || Le(b, lokalny + 26, 2) != nazwa.size())
            throw std::runtime_error("a new name must be as long as the old one: " + nazwa);
        std::memcpy(&b[rekordy[i] + kNaglowekKatalogu], nazwa.data(), nazwa.size());
        std::memcpy(&b[lokalny + kNaglowekLokalny], nazwa.data(), nazwa.size());
    }
    Zapisz(sciezka, b);
}

void UszkodzWpis(const std::string& sciezka, std::size_t indeks) {
    Bytes b = Czytaj(sciezka);
    const std::vector<std::size_t> rekordy = Rekordy(b);
    const std::size_t rekord = rekordy.at(indeks);
    const std::size_t lokalny = Le(b, rekord + 42, 4);
    // Data begin after the 30-byte local header, the name and the extra field.
    const std::size_t dane = lokalny + kNaglowekLokalny + Le(b, lokalny + 26, 2) + Le(b, lokalny + 28, 2);
    constexpr std::size_t kNaglowekSzyfru = 12;  // traditional PKWARE's, before the deflated data
    const std::size_t skompresowane = Le(b, rekord + 20, 4);
    if (skompresowane <= kNaglowekSzyfru) throw std::runtime_error("no data to damage in " + sciezka);
    // The directory's compressed size includes the 12-byte encryption header. With a size of 52,
    // the byte changed lies 12 + 20 = 32 bytes into the data.
    b.at(dane + kNaglowekSzyfru + (skompresowane - kNaglowekSzyfru) / 2) ^= 0x5A;
    Zapisz(sciezka, b);
}

void DopiszPusteBloki(const std::string& sciezka, std::size_t bajtow, int ile, bool wspolny) {
    Bytes dane;
    Bytes katalog;
    uint32_t wpisow = 0;
    // With no file, dane and katalog stay empty and the package starts from nothing.
    if (std::ifstream(sciezka).good()) {
        const Bytes b = Czytaj(sciezka);
        const std::size_t koniec = KoniecKatalogu(b);
        const std::size_t poczatek = Le(b, koniec + 16, 4);
        dane.assign(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(poczatek));
        katalog.assign(b.begin() + static_cast<std::ptrdiff_t>(poczatek), b.begin() + static_cast<std::ptrdiff_t>(koniec));
        wpisow = Le(b, koniec + 10, 2);
    }
    // The end record counts entries in 16 bits, so old plus new may not pass 65,535.
    if (ile < 1 || wpisow + static_cast<uint32_t>(ile) > 0xFFFF)
        throw std::runtime_error("no room for so many entries in " + sciezka);
    const Bytes strumien = StrumienPustychBlokow(bajtow);
    constexpr uint32_t kDeflate = 8;
    constexpr uint32_t kData = 0x21;  // 1 January 1980
    auto dopisz = [](Bytes& b, int n, uint32_t v) {
        b.resize(b.size() + static_cast<std::size_t>(n));
        UstawLe(b, b.size() - static_cast<std::size_t>(n), n, v);
    };
    std::size_t lokalny = 0;
    for (int i = 0; i < ile; ++i) {
        char nazwa[32];
        std::snprintf(nazwa, sizeof nazwa, "pusty%04d.bin", i);
        const std::size_t dlugoscNazwy = std::strlen(nazwa);
        // With wspolny, only the first entry writes a local header and stream, and each later
        // record reuses its offset in lokalny.
        if (i == 0 || !wspolny) {
            lokalny = dane.size();
            dopisz(dane, 4, 0x04034b50);
            // Version 20, flags 0 (no encryption, no data descriptor), deflate, time 0 and the
            // date.
            for (const uint32_t pole : {20u, 0u, kDeflate, 0u, kData}) dopisz(dane, 2, pole);
            // Uncompressed size 0 follows the compressed size, matching an inflation to nothing.
            dopisz(dane, 4, 0);  // the checksum of nothing
            dopisz(dane, 4, static_cast<uint32_t>(strumien.size()));
            dopisz(dane, 4, 0);
            dopisz(dane, 2, static_cast<uint32_t>(dlugoscNazwy));
            dopisz(dane, 2, 0);
            dane.insert(dane.end(), nazwa, nazwa + dlugoscNazwy);
            dane.insert(dane.end(), strumien.begin(), strumien.end());
        }
        dopisz(katalog, 4, 0x02014b50);
        for (const uint32_t pole : {20u, 20u, 0u, kDeflate, 0u, kData}) dopisz(katalog, 2, pole);
        dopisz(katalog, 4, 0);
        dopisz(katalog, 4, static_cast<uint32_t>(strumien.size()));
        dopisz(katalog, 4, 0);
        dopisz(katalog, 2, static_cast<uint32_t>(dlugoscNazwy));
        for (int k = 0; k < 4; ++k) dopisz(katalog, 2, 0);  // extra, comment, disk, attributes
        dopisz(katalog, 4, 0);
        // The offset of this record's local header, shared by all records when wspolny is set.
        dopisz(katalog, 4, static_cast<uint32_t>(lokalny));
        katalog.insert(katalog.end(), nazwa, nazwa + dlugoscNazwy);
    }
    wpisow += static_cast<uint32_t>(ile);
    Bytes b = std::move(dane);
    // The new directory begins where the data end: the old records first, then the new ones.
    const std::size_t poczatek = b.size();
    b.insert(b.end(), katalog.begin(), katalog.end());
    dopisz(b, 4, kSygnaturaKonca);
    dopisz(b, 2, 0);
    dopisz(b, 2, 0);
    dopisz(b, 2, wpisow);
    dopisz(b, 2, wpisow);
    dopisz(b, 4, static_cast<uint32_t>(katalog.size()));
    dopisz(b, 4, static_cast<uint32_t>(poczatek));
    dopisz(b, 2, 0);
    Zapisz(sciezka, b);
}

void PowielKoniecKatalogu(const std::string& sciezka, int ile) {
    Bytes b = Czytaj(sciezka);
    const std::size_t koniec = KoniecKatalogu(b);
    const Bytes rekord(b.begin() + static_cast<std::ptrdiff_t>(koniec), b.end());
    // The copies keep the original's offsets, so each points at the same directory; ile of 0 or
    // less rewrites the file unchanged.
    for (int i = 0; i < ile; ++i) b.insert(b.end(), rekord.begin(), rekord.end());
    Zapisz(sciezka, b);
}

void ZrobZip64(const std::string& sciezka, std::optional<uint64_t> rekordow) {
    Bytes b = Czytaj(sciezka);
    const std::size_t koniec = KoniecKatalogu(b);
    const Bytes rekord(b.begin() + static_cast<std::ptrdiff_t>(koniec), b.end());
    // rekordow lets a test declare a record count that differs from the real one.
    const uint64_t ile = rekordow.value_or(Le(rekord, 10, 2));
    const uint64_t dlugosc = Le(rekord, 12, 4);
    const uint64_t poczatek = Le(rekord, 16, 4);
    // The old end record is cut off and rebuilt after the zip64 records.
    b.resize(koniec);
    auto dopisz = [&b](int n, uint64_t v) {
        for (int k = 0; k < n; ++k) b.push_back(static_cast<unsigned char>(v >> (8 * k)));
    };
    const std::size_t zip64 = b.size();
    dopisz(4, 0x06064b50);
    // The zip64 end record is 56 bytes long, and this field counts all but its first 12.
    dopisz(8, 44);  // what follows this field
    dopisz(2, 45);  // made by and needed: zip64
    dopisz(2, 45);
    dopisz(4, 0);  // this disk, the directory's disk
    dopisz(4, 0);
    dopisz(8, ile);
    dopisz(8, ile);
    dopisz(8, dlugosc);
    dopisz(8, poczatek);
    dopisz(4, 0x07064b50);
    dopisz(4, 0);
    // The locator holds the offset of the zip64 end record written above.
    dopisz(8, zip64);
    dopisz(4, 1);  // disks
    dopisz(4, 0x06054b50);
    dopisz(2, 0);
    dopisz(2, 0);
    // The all-ones counts, size and offset send readers to the zip64 record for the real values.
    dopisz(2, 0xFFFF);
    dopisz(2, 0xFFFF);
    dopisz(4, 0xFFFFFFFF);
    dopisz(4, 0xFFFFFFFF);
    dopisz(2, 0);
    Zapisz(sciezka, b);
}

}  // namespace updatetest
