// Listing an update package of many entries, as the controller update window lists it: the
// package is opened by hand and the reader lists every package again (OtworzArchiwum, then
// PrzeszukajWszystko against an offline generation-2 model). Each package holds small
// controller images of distinct release dates made for the model's hardware, so that every
// one is kept, up to the reader's bound of images from one package; one package holds as
// many entries of another kind, which are read and skipped. For comparison each package of up
// to 4096 entries is read once more with the archive opened for every entry, as the reader did
// before.
// Then the packages whose entries cost more than they show: entries of a megabyte of zeros
// (the largest entry a package may have, of no kind) whose data is one deflated block shared by
// every entry's directory record, or a copy of its own for each; entries that all bear one name,
// each a megabyte of zeros or a small image of its own date; entries whose data is a deflated
// stream made only of empty blocks, which inflates to nothing yet is read to its end: 4,096
// directory records sharing one stream of a megabyte or four, and streams of their own (64 of a
// megabyte, one of 128 megabytes).
// Then the packages that held the window while the zip library opened them, before any bound
// counted an entry, each listed in a process of its own so that its peak memory is its own:
// copies of the end-of-directory record filling the last 64 KB (the library read the whole
// directory once for each); names built from blocks of one weight in the library's times-33 name
// hash (its table of names one chain), also behind a zip64 end record; 500 names of 60,000 bytes
// that are not UTF-8; 4,096 empty entries under AES (a key derived for each), beside the same
// under traditional encryption; and the largest packages the bounds admit, each read whole into
// memory: 32 images of the largest size that do not compress with 32 such entries of another
// kind, the package the bound was made to admit; 2,048 images of 15,600 bytes that do not
// compress with 2,048 such entries of another kind, as many entries as a reader reads, each at
// the most its least share; one image ending a file as long as a package may be; and the same a
// byte longer, refused before it is read.
// Then, each likewise in a process of its own, the crafted shapes of the update tests
// (tests/update/KsztaltyPakietow.h) at the size that held a reader for seconds while the zip
// library opened them, with the two that take the most of its work a package within the bound
// may ask for; and the packages zip tools made (tests/update/pakiety-narzedzi).
// Prints the times; nothing is asserted.
//     zorv_bench_pakiety [entries ...]      (250 1000 2000 2048 2049 by default)
//     zorv_bench_pakiety open               (the packages the library opens alone)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "KsztaltyPakietow.h"
#include "core/SerializacjaDanych.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/Zorv_v2.h"
#include "update/CzytnikAktualizacjiRejestratora.h"
#include "update/CzytnikAktualizacjiZorv.h"
#include "update/WpisAktualizacji.h"

namespace {

using Bytes = std::vector<unsigned char>;
const std::string kHaslo = "bench-password";
constexpr int kNajwiecejPorownania = 4096;

// A controller entry of a 16-byte image (or one of this length, of bytes that do not compress);
// the i-th gets a release date of its own.
Bytes Wpis(int i, const unsigned char sprzet[3], bool obraz, uint32_t dlugosc = 16, bool losowy = false) {
    const std::string znacznik = obraz ? "QOWtryskFirmwareObraz" : "QOInnyObraz";
    Bytes b;
    b.push_back(static_cast<unsigned char>(znacznik.size()));
    for (size_t k = 0; k < 30; ++k) b.push_back(k < znacznik.size() ? static_cast<unsigned char>(znacznik[k]) : 0);
    b.push_back(0);                                       // reserved
    b.push_back(11);                                      // major
    b.push_back(static_cast<unsigned char>(i % 200));     // minor
    b.push_back(static_cast<unsigned char>(1 + i % 28));  // day
    b.push_back(1);                                       // month
    const int rok = 2000 + i / (28 * 24 * 60) % 900;
    b.push_back(static_cast<unsigned char>(rok >> 8));
    b.push_back(static_cast<unsigned char>(rok & 0xFF));
    b.push_back(static_cast<unsigned char>(i / 28 % 24));         // hour
    b.push_back(static_cast<unsigned char>(i / (28 * 24) % 60));  // minute
    b.push_back(0);                                               // second
    b.insert(b.end(), sprzet, sprzet + 3);
    b.push_back(0);  // reserved
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<unsigned char>(dlugosc >> (8 * k)));
    uint32_t stan = 2463534242u + static_cast<uint32_t>(i);
    for (uint32_t k = 0; k < dlugosc; ++k) {
        stan ^= stan << 13;
        stan ^= stan >> 17;
        stan ^= stan << 5;
        b.push_back(static_cast<unsigned char>(losowy ? stan : i + k));
    }
    return b;
}

// Every entry's name is as long: renaming one in place moves nothing.
std::string Nazwa(int i) {
    char nazwa[32];
    std::snprintf(nazwa, sizeof nazwa, "obraz%05d.bin", i);
    return nazwa;
}

// The entries deflated and encrypted (ZIP_EM_NONE: in the clear), named obraz00000.bin on
// unless named here, in one writing of the archive.
bool ZapiszWpisy(const std::string& sciezka, const std::vector<Bytes>& dane, const std::vector<std::string>& nazwy = {},
                 zip_uint16_t szyfr = ZIP_EM_TRAD_PKWARE) {
    int blad = 0;
    zip_t* archiwum = zip_open(sciezka.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &blad);
    if (!archiwum) return false;
    for (size_t i = 0; i < dane.size(); ++i) {
        zip_source_t* zrodlo = zip_source_buffer(archiwum, dane[i].data(), dane[i].size(), 0);
        const std::string nazwa = i < nazwy.size() ? nazwy[i] : Nazwa(static_cast<int>(i));
        const zip_int64_t indeks = zrodlo ? zip_file_add(archiwum, nazwa.c_str(), zrodlo, ZIP_FL_ENC_GUESS) : -1;
        if (indeks < 0 || (szyfr != ZIP_EM_NONE && zip_file_set_encryption(archiwum, static_cast<zip_uint64_t>(indeks),
                                                                           szyfr, kHaslo.c_str()) != 0)) {
            if (zrodlo && indeks < 0) zip_source_free(zrodlo);
            zip_discard(archiwum);
            return false;
        }
    }
    return zip_close(archiwum) == 0;
}

bool ZapiszPakiet(const std::string& sciezka, int wpisow, const unsigned char sprzet[3], bool obrazy) {
    std::vector<Bytes> dane;
    dane.reserve(static_cast<size_t>(wpisow));
    for (int i = 0; i < wpisow; ++i) dane.push_back(Wpis(i, sprzet, obrazy));
    return ZapiszWpisy(sciezka, dane);
}

// The archive's own structures, read and written byte by byte: what libzip will not write.
Bytes Czytaj(const std::string& sciezka) {
    std::ifstream in(sciezka, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Zapisz(const std::string& sciezka, const Bytes& bajty) {
    std::ofstream out(sciezka, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bajty.data()), static_cast<std::streamsize>(bajty.size()));
    return static_cast<bool>(out);
}

uint32_t Le(const Bytes& b, size_t at, int n) {
    uint32_t v = 0;
    for (int k = n; k-- > 0;) v = v << 8 | b[at + static_cast<size_t>(k)];
    return v;
}

void UstawLe(Bytes& b, size_t at, int n, uint32_t v) {
    for (int k = 0; k < n; ++k) b[at + static_cast<size_t>(k)] = static_cast<unsigned char>(v >> (8 * k));
}

// The end of the central directory, and where that directory starts; 0 when none is found.
size_t KoniecKatalogu(const Bytes& b, uint32_t& poczatek) {
    for (size_t i = b.size() >= 22 ? b.size() - 22 : 0; i > 0; --i)
        if (Le(b, i, 4) == 0x06054b50) {
            poczatek = Le(b, i + 16, 4);
            return i;
        }
    return 0;
}

constexpr size_t kNaglowekLokalny = 30;
constexpr size_t kNaglowekKatalogu = 46;

size_t DlugoscRekordu(const Bytes& b, size_t at) {
    return kNaglowekKatalogu + Le(b, at + 28, 2) + Le(b, at + 30, 2) + Le(b, at + 32, 2);
}

// A package of `ile` entries of these bytes, each named on its own: libzip writes one, and its
// directory record is laid out `ile` times. With wspolne, every record points at the one
// deflated block; otherwise its header and block are copied for each entry.
bool Powiel(const std::string& sciezka, const Bytes& wpis, int ile, bool wspolne) {
    if (!ZapiszWpisy(sciezka, {wpis})) return false;
    const Bytes jeden = Czytaj(sciezka);
    uint32_t katalog = 0;
    const size_t koniec = KoniecKatalogu(jeden, katalog);
    if (!koniec || ile > 0xFFFF) return false;
    const Bytes dane(jeden.begin(), jeden.begin() + katalog);
    const Bytes rekord(jeden.begin() + katalog, jeden.begin() + static_cast<std::ptrdiff_t>(katalog) +
                                                    static_cast<std::ptrdiff_t>(DlugoscRekordu(jeden, katalog)));
    Bytes wynik;
    for (int i = 0; i < (wspolne ? 1 : ile); ++i) {
        const size_t at = wynik.size();
        wynik.insert(wynik.end(), dane.begin(), dane.end());
        const std::string nazwa = Nazwa(i);
        std::memcpy(&wynik[at + kNaglowekLokalny], nazwa.data(), nazwa.size());
    }
    const size_t poczatekKatalogu = wynik.size();
    for (int i = 0; i < ile; ++i) {
        const size_t at = wynik.size();
        wynik.insert(wynik.end(), rekord.begin(), rekord.end());
        const std::string nazwa = Nazwa(i);
        std::memcpy(&wynik[at + kNaglowekKatalogu], nazwa.data(), nazwa.size());
        UstawLe(wynik, at + 42, 4, wspolne ? 0 : static_cast<uint32_t>(static_cast<size_t>(i) * dane.size()));
    }
    const size_t at = wynik.size();
    wynik.insert(wynik.end(), jeden.begin() + static_cast<std::ptrdiff_t>(koniec), jeden.end());
    UstawLe(wynik, at + 8, 2, static_cast<uint32_t>(ile));
    UstawLe(wynik, at + 10, 2, static_cast<uint32_t>(ile));
    UstawLe(wynik, at + 12, 4, static_cast<uint32_t>(at - poczatekKatalogu));
    UstawLe(wynik, at + 16, 4, static_cast<uint32_t>(poczatekKatalogu));
    return Zapisz(sciezka, wynik);
}

// Gives every entry of the package the first entry's name, in its directory record and in its
// own header (all names are as long).
bool JednaNazwa(const std::string& sciezka) {
    Bytes b = Czytaj(sciezka);
    uint32_t at = 0;
    const size_t koniec = KoniecKatalogu(b, at);
    if (!koniec) return false;
    const std::string nazwa = Nazwa(0);
    for (uint32_t i = 0, ile = Le(b, koniec + 10, 2); i < ile; ++i) {
        if (Le(b, at + 28, 2) != nazwa.size()) return false;
        std::memcpy(&b[at + kNaglowekKatalogu], nazwa.data(), nazwa.size());
        std::memcpy(&b[Le(b, at + 42, 4) + kNaglowekLokalny], nazwa.data(), nazwa.size());
        at += static_cast<uint32_t>(DlugoscRekordu(b, at));
    }
    return Zapisz(sciezka, b);
}

// Fixed-Huffman blocks holding only their end code, ten bits each, then a final one.
Bytes StrumienPustychBlokow(size_t bajtow) {
    Bytes b;
    size_t bit = 0;
    auto zapisz = [&](unsigned wartosc, int bitow) {
        for (int k = 0; k < bitow; ++k, ++bit) {
            if (bit / 8 == b.size()) b.push_back(0);
            if (wartosc >> k & 1) b[bit / 8] |= static_cast<unsigned char>(1u << (bit % 8));
        }
    };
    while ((bit + 20) / 8 < bajtow) zapisz(0b0000000'01'0, 10);  // not last, fixed Huffman, code 256
    zapisz(0b0000000'01'1, 10);
    return b;
}

// A package of `ile` entries whose data is that stream, in the clear (the zip layer reads such
// an entry whatever the password): with wspolne, every directory record points at one copy.
bool PusteBloki(const std::string& sciezka, size_t bajtow, int ile, bool wspolne) {
    if (ile < 1 || ile > 0xFFFF) return false;
    const Bytes strumien = StrumienPustychBlokow(bajtow);
    auto dopisz = [](Bytes& b, int n, uint32_t v) {
        b.resize(b.size() + static_cast<size_t>(n));
        UstawLe(b, b.size() - static_cast<size_t>(n), n, v);
    };
    constexpr uint32_t kDeflate = 8;
    constexpr uint32_t kData = 0x21;  // 1 January 1980
    std::ofstream out(sciezka, std::ios::binary | std::ios::trunc);
    Bytes katalog;
    size_t zapisane = 0;
    size_t lokalny = 0;
    for (int i = 0; i < ile; ++i) {
        const std::string nazwa = Nazwa(i);
        if (i == 0 || !wspolne) {
            Bytes naglowek;
            dopisz(naglowek, 4, 0x04034b50);
            for (const uint32_t pole : {20u, 0u, kDeflate, 0u, kData}) dopisz(naglowek, 2, pole);
            dopisz(naglowek, 4, 0);  // the checksum of nothing
            dopisz(naglowek, 4, static_cast<uint32_t>(strumien.size()));
            dopisz(naglowek, 4, 0);
            dopisz(naglowek, 2, static_cast<uint32_t>(nazwa.size()));
            dopisz(naglowek, 2, 0);
            naglowek.insert(naglowek.end(), nazwa.begin(), nazwa.end());
            lokalny = zapisane;
            out.write(reinterpret_cast<const char*>(naglowek.data()), static_cast<std::streamsize>(naglowek.size()));
            out.write(reinterpret_cast<const char*>(strumien.data()), static_cast<std::streamsize>(strumien.size()));
            zapisane += naglowek.size() + strumien.size();
        }
        dopisz(katalog, 4, 0x02014b50);
        for (const uint32_t pole : {20u, 20u, 0u, kDeflate, 0u, kData}) dopisz(katalog, 2, pole);
        dopisz(katalog, 4, 0);
        dopisz(katalog, 4, static_cast<uint32_t>(strumien.size()));
        dopisz(katalog, 4, 0);
        dopisz(katalog, 2, static_cast<uint32_t>(nazwa.size()));
        for (int k = 0; k < 4; ++k) dopisz(katalog, 2, 0);  // extra, comment, disk, attributes
        dopisz(katalog, 4, 0);
        dopisz(katalog, 4, static_cast<uint32_t>(lokalny));
        katalog.insert(katalog.end(), nazwa.begin(), nazwa.end());
    }
    if (zapisane > 0xFFFFFFFFu) return false;
    const size_t dlugoscKatalogu = katalog.size();
    dopisz(katalog, 4, 0x06054b50);
    dopisz(katalog, 2, 0);
    dopisz(katalog, 2, 0);
    dopisz(katalog, 2, static_cast<uint32_t>(ile));
    dopisz(katalog, 2, static_cast<uint32_t>(ile));
    dopisz(katalog, 4, static_cast<uint32_t>(dlugoscKatalogu));
    dopisz(katalog, 4, static_cast<uint32_t>(zapisane));
    dopisz(katalog, 2, 0);
    out.write(reinterpret_cast<const char*>(katalog.data()), static_cast<std::streamsize>(katalog.size()));
    return static_cast<bool>(out);
}

// A package of one image and `ile` - 1 entries of another kind, with these names and this
// encryption.
bool ObrazIInne(const std::string& sciezka, const unsigned char sprzet[3], int ile,
                const std::vector<std::string>& nazwy, zip_uint16_t szyfr) {
    std::vector<Bytes> dane(static_cast<size_t>(ile), Bytes{0x01});
    if (ile > 0) dane[0] = Wpis(0, sprzet, true);
    return ZapiszWpisy(sciezka, dane, nazwy, szyfr);
}

// Distinct names of blocks that weigh the same in libzip's times-33 name hash ("aB", "b!").
std::vector<std::string> NazwyJednegoSkrotu(int ile) {
    int blokow = 1;
    while ((1 << blokow) < ile) ++blokow;
    std::vector<std::string> nazwy;
    for (int i = 0; i < ile; ++i) {
        std::string nazwa;
        for (int bit = 0; bit < blokow; ++bit) nazwa += (i >> bit & 1) ? "b!" : "aB";
        nazwy.push_back(nazwa);
    }
    return nazwy;
}

// A package of one image and `ile` - 1 entries of another kind in the clear, named in one hash:
// libzip looks each name it adds up in a table of names as well, so the package is written
// with names of as many digits, which then take the names of one hash in the entries' own
// headers and in their directory records, walked in order.
bool JedenSkrot(const std::string& sciezka, const unsigned char sprzet[3], int ile) {
    const std::vector<std::string> nazwy = NazwyJednegoSkrotu(ile);
    std::vector<std::string> cyfry;
    for (int i = 0; i < ile; ++i) {
        char liczba[64];
        std::snprintf(liczba, sizeof liczba, "%0*d", static_cast<int>(nazwy[0].size()), i);
        cyfry.push_back(liczba);
    }
    if (!ObrazIInne(sciezka, sprzet, ile, cyfry, ZIP_EM_NONE)) return false;
    Bytes b = Czytaj(sciezka);
    size_t at = 0;
    for (int i = 0; i < ile && at + kNaglowekLokalny <= b.size() && Le(b, at, 4) == 0x04034b50; ++i) {
        std::memcpy(&b[at + kNaglowekLokalny], nazwy[static_cast<size_t>(i)].data(), nazwy[0].size());
        at += kNaglowekLokalny + Le(b, at + 26, 2) + Le(b, at + 28, 2) + Le(b, at + 18, 4);
    }
    for (int i = 0; i < ile; ++i) {
        if (at + kNaglowekKatalogu > b.size() || Le(b, at, 4) != 0x02014b50) return false;
        std::memcpy(&b[at + kNaglowekKatalogu], nazwy[static_cast<size_t>(i)].data(), nazwy[0].size());
        at += DlugoscRekordu(b, at);
    }
    return Zapisz(sciezka, b);
}

// The package of these entries ending a file of this length, zero bytes before it (a hole,
// which takes no disk): every offset it gives moved by them.
bool NaKoncuPliku(const std::string& sciezka, const std::vector<Bytes>& dane, uint64_t dlugosc) {
    if (!ZapiszWpisy(sciezka, dane)) return false;
    Bytes b = Czytaj(sciezka);
    uint32_t katalog = 0;
    const size_t koniec = KoniecKatalogu(b, katalog);
    if (!koniec || dlugosc < b.size() || dlugosc > 0xFFFFFFFFu) return false;
    const auto przed = static_cast<uint32_t>(dlugosc - b.size());
    for (size_t at = katalog; at < koniec; at += DlugoscRekordu(b, at))
        UstawLe(b, at + 42, 4, Le(b, at + 42, 4) + przed);
    UstawLe(b, koniec + 16, 4, katalog + przed);
    std::error_code blad;
    std::ofstream(sciezka, std::ios::binary | std::ios::trunc).close();
    std::filesystem::resize_file(sciezka, przed, blad);
    std::ofstream out(sciezka, std::ios::binary | std::ios::app);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return !blad && static_cast<bool>(out);
}

// Appends copies of the end-of-directory record after it until the last 64 KB hold them.
bool KonceKatalogu(const std::string& sciezka) {
    Bytes b = Czytaj(sciezka);
    uint32_t katalog = 0;
    const size_t koniec = KoniecKatalogu(b, katalog);
    if (!koniec) return false;
    const Bytes rekord(b.begin() + static_cast<std::ptrdiff_t>(koniec), b.end());
    for (size_t dopisane = rekord.size(); dopisane + rekord.size() <= 0xFFFF; dopisane += rekord.size())
        b.insert(b.end(), rekord.begin(), rekord.end());
    return Zapisz(sciezka, b);
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The window's listing of a package picked by hand.
double Wylistuj(const std::string& pakiet, TAVirtualZorv* model, int& obrazow, bool& zostal) {
    const auto start = std::chrono::steady_clock::now();
    TCzytnikAktualizacjiZorv czytnik(kHaslo);
    czytnik.OtworzArchiwum(pakiet);
    czytnik.PrzeszukajWszystko(model);
    obrazow = czytnik.PobierzIloscAktualizacji();
    zostal = !czytnik.PobierzArchiwa().empty();
    return Ms(std::chrono::steady_clock::now() - start);
}

// Every entry extracted through an archive opened for it alone, as the reader did before.
double PoOtwarciuNaWpis(const std::string& pakiet) {
    const auto start = std::chrono::steady_clock::now();
    TSerializacjaDanychZPlikuZip zip;
    zip.SetZipFile(pakiet, kHaslo);
    Bytes bajty;
    for (const std::string& nazwa : zip.GetFileNames()) zip.LoadEntry(nazwa, bajty, kNajdluzszyWpis);
    return Ms(std::chrono::steady_clock::now() - start);
}

// The window's listing in a process of its own: its time, what it listed, why the package was
// refused ("-" when kept) and the process's peak memory.
struct Listowanie {
    double ms = 0;
    int obrazow = 0;
    bool zostal = false;
    char klucz[8] = "-";
    double mb = 0;
};

// Runs this in a process of its own, so that the memory it takes stays out of the peaks of the
// listings that follow; true when it succeeded.
bool Osobno(const std::function<bool()>& zadanie) {
    const pid_t dziecko = ::fork();
    if (dziecko < 0) return false;
    if (dziecko == 0) ::_exit(zadanie() ? 0 : 1);
    int stan = 0;
    return ::waitpid(dziecko, &stan, 0) == dziecko && WIFEXITED(stan) && WEXITSTATUS(stan) == 0;
}

// The controller window's listing, or the recorder window's (whose images need no model), under
// this password.
template <class Czytnik = TCzytnikAktualizacjiZorv>
bool WylistujOsobno(const std::string& pakiet, TAVirtualZorv* model, Listowanie& wynik,
                    const std::string& haslo = kHaslo) {
    int rura[2];
    if (::pipe(rura) != 0) return false;
    const pid_t dziecko = ::fork();
    if (dziecko < 0) return false;
    if (dziecko == 0) {
        ::close(rura[0]);
        Listowanie l;
        const auto start = std::chrono::steady_clock::now();
        Czytnik czytnik(haslo);
        czytnik.OtworzArchiwum(pakiet);
        czytnik.PrzeszukajWszystko(model);
        l.ms = Ms(std::chrono::steady_clock::now() - start);
        l.obrazow = czytnik.PobierzIloscAktualizacji();
        l.zostal = !czytnik.PobierzArchiwa().empty();
        if (const char* klucz = czytnik.KluczOdrzucenia(pakiet)) std::snprintf(l.klucz, sizeof l.klucz, "%s", klucz);
        const bool zapisane = ::write(rura[1], &l, sizeof l) == static_cast<ssize_t>(sizeof l);
        ::_exit(zapisane ? 0 : 1);
    }
    ::close(rura[1]);
    const bool przeczytane = ::read(rura[0], &wynik, sizeof wynik) == static_cast<ssize_t>(sizeof wynik);
    ::close(rura[0]);
    int stan = 0;
    rusage zuzycie{};
    if (::wait4(dziecko, &stan, 0, &zuzycie) != dziecko || !przeczytane) return false;
    wynik.mb = static_cast<double>(zuzycie.ru_maxrss) / 1024.0;
    return true;
}

void Wiersz(int wpisow, const char* rodzaj, double ms, int obrazow, bool zostal, const char* stary,
            const std::string& pakiet) {
    std::error_code blad;
    const auto bajtow = std::filesystem::file_size(pakiet, blad);
    std::printf("%8d  %-20s %8.1f %10.1f %8d %8s %16s\n", wpisow, rodzaj,
                blad ? 0.0 : static_cast<double>(bajtow) / 1e6, ms, obrazow, zostal ? "yes" : "refused", stary);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const bool tylkoOtwarcie = argc == 2 && std::strcmp(argv[1], "open") == 0;
    std::vector<int> wpisy;
    for (int i = 1; i < argc && !tylkoOtwarcie; ++i) wpisy.push_back(std::atoi(argv[i]));
    if (wpisy.empty() && !tylkoOtwarcie) wpisy = {250, 1000, 2000, 2048, 2049};

    TZorv_v2 model(nullptr, "");
    model.InitializeOnce(nullptr);
    unsigned char sprzet[3];
    for (int i = 0; i < 3; ++i) {
        TVirtualZorvScalarParam* p = model.Skalar(45 + i);
        p->Decode();
        sprzet[i] = static_cast<unsigned char>(std::lround(p->GetValue()));
    }

    const std::filesystem::path katalog =
        std::filesystem::temp_directory_path() / ("zorv_bench_pakiety_" + std::to_string(::getpid()));
    std::filesystem::create_directories(katalog);
    std::printf("bound: %zu images of one package (each counts at least %zu of %zu bytes)\n", kNajwiecejObrazowZPakietu,
                kUdzialObrazu, kNajwiecejZPakietu);
    std::printf("bound: %zu bytes inflated or read compressed of one package's entries (each counts at least %zu: "
                "%zu entries)\n",
                kNajwiecejWypakowanegoZPakietu, kUdzialObrazu, kNajwiecejWpisowZPakietu);
    std::printf("bound: %zu bytes of one package's directory, opened only within this and %zu records\n",
                kNajwiekszyKatalogPakietu, kNajwiecejWpisowZPakietu);
    std::printf("bound: %zu bytes of one package's file, read whole into memory; refused unread past it\n",
                kNajwiekszyPakiet);
    std::printf("%8s  %-20s %8s %10s %8s %8s %16s\n", "entries", "kind", "MB", "list ms", "listed", "kept",
                "open-per-entry ms");
    for (const int n : wpisy)
        for (const bool obrazy : {true, false}) {
            const std::string pakiet = (katalog / ("p" + std::to_string(n) + (obrazy ? "o" : "i") + ".fpg")).string();
            if (!ZapiszPakiet(pakiet, n, sprzet, obrazy)) {
                std::fprintf(stderr, "cannot write %s\n", pakiet.c_str());
                return 1;
            }
            int obrazow = 0;
            bool zostal = false;
            const double ms = Wylistuj(pakiet, &model, obrazow, zostal);
            // The old way grows with the square of the entries: past a few thousand it is left out.
            char stary[32] = "-";
            if (n <= kNajwiecejPorownania) std::snprintf(stary, sizeof stary, "%.1f", PoOtwarciuNaWpis(pakiet));
            Wiersz(n, obrazy ? "images" : "other entries", ms, obrazow, zostal, stary, pakiet);
            std::filesystem::remove(pakiet);
        }

    // Entries that cost more than they show.
    const Bytes zera(kNajdluzszyWpis, 0);
    struct Przypadek {
        const char* rodzaj;
        int wpisow;
        bool (*zapisz)(const std::string&, int, const Bytes&, const unsigned char*);
    };
    const Przypadek przypadki[] = {
        {"1 MB, shared block", 32000,
         [](const std::string& p, int n, const Bytes& z, const unsigned char*) { return Powiel(p, z, n, true); }},
        {"1 MB, own blocks", 8000,
         [](const std::string& p, int n, const Bytes& z, const unsigned char*) { return Powiel(p, z, n, false); }},
        {"1 MB, one name", 3550,
         [](const std::string& p, int n, const Bytes& z, const unsigned char*) {
             return Powiel(p, z, n, false) && JednaNazwa(p);
         }},
        {"images, one name", 2000,
         [](const std::string& p, int n, const Bytes&, const unsigned char* s) {
             return ZapiszPakiet(p, n, s, true) && JednaNazwa(p);
         }},
        {"empty, shared 1 MB", 4096,
         [](const std::string& p, int n, const Bytes&, const unsigned char*) {
             return PusteBloki(p, 1 << 20, n, true);
         }},
        {"empty, shared 4 MB", 4096,
         [](const std::string& p, int n, const Bytes&, const unsigned char*) {
             return PusteBloki(p, 4 << 20, n, true);
         }},
        {"empty, own 1 MB", 64,
         [](const std::string& p, int n, const Bytes&, const unsigned char*) {
             return PusteBloki(p, 1 << 20, n, false);
         }},
        {"empty, own 128 MB", 1,
         [](const std::string& p, int n, const Bytes&, const unsigned char*) {
             return PusteBloki(p, 128 << 20, n, false);
         }},
    };
    for (const Przypadek& przypadek : przypadki) {
        if (tylkoOtwarcie) break;
        const std::string pakiet = (katalog / "trudny.fpg").string();
        if (!przypadek.zapisz(pakiet, przypadek.wpisow, zera, sprzet)) {
            std::fprintf(stderr, "cannot write %s\n", pakiet.c_str());
            return 1;
        }
        int obrazow = 0;
        bool zostal = false;
        const double ms = Wylistuj(pakiet, &model, obrazow, zostal);
        Wiersz(przypadek.wpisow, przypadek.rodzaj, ms, obrazow, zostal, "-", pakiet);
    }
    // Packages that held the window while the zip library opened them.
    const std::vector<std::string> brak;
    struct Otwarcie {
        const char* rodzaj;
        int wpisow;
        std::function<bool(const std::string&)> zapisz;
    };
    const Otwarcie otwarcia[] = {
        {"300, end records", 300,
         [&](const std::string& p) {
             return ObrazIInne(p, sprzet, 300, brak, ZIP_EM_TRAD_PKWARE) && KonceKatalogu(p);
         }},
        {"1000, end records", 1000,
         [&](const std::string& p) {
             return ObrazIInne(p, sprzet, 1000, brak, ZIP_EM_TRAD_PKWARE) && KonceKatalogu(p);
         }},
        {"one hash", 4096, [&](const std::string& p) { return JedenSkrot(p, sprzet, 4096); }},
        {"one hash", 16384, [&](const std::string& p) { return JedenSkrot(p, sprzet, 16384); }},
        {"one hash", 65535, [&](const std::string& p) { return JedenSkrot(p, sprzet, 65535); }},
        {"one hash, zip64", 131072, [&](const std::string& p) { return JedenSkrot(p, sprzet, 131072); }},
        {"names of 60,000 B", 500,
         [&](const std::string& p) {
             std::vector<std::string> nazwy;
             for (int i = 0; i < 500; ++i) nazwy.push_back(std::to_string(i) + std::string(60000, '\xA0'));
             return ObrazIInne(p, sprzet, 500, nazwy, ZIP_EM_TRAD_PKWARE);
         }},
        {"empty, AES-256", 4096,
         [&](const std::string& p) { return ObrazIInne(p, sprzet, 4096, brak, ZIP_EM_AES_256); }},
        {"empty, AES-128", 4096,
         [&](const std::string& p) { return ObrazIInne(p, sprzet, 4096, brak, ZIP_EM_AES_128); }},
        {"empty, traditional", 4096,
         [&](const std::string& p) { return ObrazIInne(p, sprzet, 4096, brak, ZIP_EM_TRAD_PKWARE); }},
        {"64 largest", 64,
         [&](const std::string& p) {
             std::vector<Bytes> dane;
             for (int i = 0; i < 64; ++i) dane.push_back(Wpis(i, sprzet, i < 32, kNajdluzszyObraz, true));
             return ZapiszWpisy(p, dane);
         }},
        {"4,096 of 15,600 B", 4096,
         [&](const std::string& p) {
             std::vector<Bytes> dane;
             const auto polowa = static_cast<int>(kNajwiecejObrazowZPakietu);
             for (int i = 0; i < 2 * polowa; ++i) dane.push_back(Wpis(i, sprzet, i < polowa, 15600 - 49, true));
             return ZapiszWpisy(p, dane);
         }},
        {"longest file", 1,
         [&](const std::string& p) { return NaKoncuPliku(p, {Wpis(0, sprzet, true)}, kNajwiekszyPakiet); }},
        {"longest file + 1 B", 1,
         [&](const std::string& p) { return NaKoncuPliku(p, {Wpis(0, sprzet, true)}, kNajwiekszyPakiet + 1); }},
    };
    std::printf("\n%8s  %-20s %8s %10s %8s %8s %8s\n", "records", "kind", "MB", "list ms", "listed", "refused",
                "peak MB");
    for (const Otwarcie& otwarcie : otwarcia) {
        const std::string pakiet = (katalog / "otwarcie.fpg").string();
        Listowanie l;
        if (!Osobno([&] { return otwarcie.zapisz(pakiet); }) || !WylistujOsobno(pakiet, &model, l)) {
            std::fprintf(stderr, "cannot write or list %s\n", pakiet.c_str());
            return 1;
        }
        std::error_code blad;
        const auto bajtow = std::filesystem::file_size(pakiet, blad);
        std::printf("%8d  %-20s %8.2f %10.1f %8d %8s %8.1f\n", otwarcie.wpisow, otwarcie.rodzaj,
                    blad ? 0.0 : static_cast<double>(bajtow) / 1e6, l.ms, l.obrazow, l.klucz, l.mb);
        std::fflush(stdout);
        std::filesystem::remove(pakiet);
    }

    // The shapes no zip tool writes, and the packages zip tools made.
    std::printf("\n%-78s %8s %10s %8s %8s %8s\n", "shape", "MB", "list ms", "listed", "refused", "peak MB");
    for (const updatetest::KsztaltPakietu& ksztalt : updatetest::KsztaltyPakietow(true)) {
        const std::string pakiet = (katalog / "ksztalt.fpg").string();
        Listowanie l;
        if (!Osobno([&] { return Zapisz(pakiet, ksztalt.zbuduj()); }) || !WylistujOsobno(pakiet, &model, l)) {
            std::fprintf(stderr, "cannot write or list %s\n", ksztalt.name);
            return 1;
        }
        std::error_code blad;
        const auto bajtow = std::filesystem::file_size(pakiet, blad);
        std::printf("%-78s %8.2f %10.1f %8d %8s %8.1f\n", ksztalt.name, blad ? 0.0 : static_cast<double>(bajtow) / 1e6,
                    l.ms, l.obrazow, l.klucz, l.mb);
        std::fflush(stdout);
        std::filesystem::remove(pakiet);
    }
    std::vector<std::filesystem::path> narzedzi;
    for (const auto& plik : std::filesystem::directory_iterator(ZORV_PAKIETY_NARZEDZI))
        if (plik.path().extension() == ".fpg") narzedzi.push_back(plik.path());
    std::sort(narzedzi.begin(), narzedzi.end());
    // Listed by the recorder window under the tests' password: each holds one recorder image.
    std::printf("\n%-78s %8s %10s %8s %8s %8s\n", "made by a zip tool (recorder reader)", "MB", "list ms", "listed", "refused",
                "peak MB");
    for (const auto& pakiet : narzedzi) {
        Listowanie l;
        if (!WylistujOsobno<TCzytnikAktualizacjiRejestratora>(pakiet.string(), &model, l, updatetest::kHasloTestowe)) {
            std::fprintf(stderr, "cannot list %s\n", pakiet.c_str());
            return 1;
        }
        std::printf("%-78s %8.4f %10.1f %8d %8s %8.1f\n", pakiet.filename().c_str(),
                    static_cast<double>(std::filesystem::file_size(pakiet)) / 1e6, l.ms, l.obrazow, l.klucz, l.mb);
        std::fflush(stdout);
    }
    std::filesystem::remove_all(katalog);
    return 0;
}
