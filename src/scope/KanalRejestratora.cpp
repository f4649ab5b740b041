#include "scope/KanalRejestratora.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/Buffer.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Stream.h"
#include "scope/RejestratorTimeouts.h"

namespace {

constexpr unsigned short kWielomian = 0x1021;
constexpr unsigned char kZnacznikKonfiguracji[4] = {0x55, 0xAA, 0xAC, 0xAC};
// "CONFIG.DAT" holds 15 bytes; a recorder may pad it to its sector or a cluster, and FAT's
// largest cluster is 64 KB. A longer file is no configuration and is not read.
constexpr long long kNajdluzszaKonfiguracja = 64 * 1024;
// O_DIRECT wants the buffer aligned to the device's logical block; a page covers every one.
constexpr size_t kWyrownanie = 4096;

struct ZwolnijPamiec {
    void operator()(unsigned char* p) const { std::free(p); }
};
using BuforWyrownany = std::unique_ptr<unsigned char, ZwolnijPamiec>;

BuforWyrownany NowyBufor() {
    void* p = nullptr;
    if (posix_memalign(&p, kWyrownanie, kWyrownanie) != 0) return nullptr;
    std::memset(p, 0, kWyrownanie);
    return BuforWyrownany(static_cast<unsigned char*>(p));
}

class Deskryptor {
public:
    explicit Deskryptor(int fd) : fd_(fd) {}
    ~Deskryptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Deskryptor(const Deskryptor&) = delete;
    Deskryptor& operator=(const Deskryptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

struct WynikOdczytu {
    bool otwarty = false;
    long przeczytano = 0;
    bool blad = false;
};

// The recorder's medium is a file or its own volume; its settings files are files.
constexpr platform::FileKind kNosnik = platform::FileKind::RegularOrBlockDevice;
constexpr platform::FileKind kPlik = platform::FileKind::Regular;

// What a drive holds is opened through the platform's judged opening: only when it is of the
// kind wanted, and without waiting (a FIFO's open would hold the program until someone wrote
// to it, and opening a device may act on it: a serial port raises its lines). -1 with errno
// set otherwise (ENODEV for a wrong kind).
int OtworzBezCzekania(const std::string& sciezka, int flagi, platform::FileKind rodzaj) {
    platform::ReadableFile plik;
    const platform::FileReadResult wynik = platform::ReadableFile::Open(sciezka, plik, rodzaj, flagi);
    if (!wynik) {
        errno = wynik.systemError != 0 ? wynik.systemError : ENODEV;
        return -1;
    }
    return plik.Release();
}

// One sector at an offset, past the page cache: the recorder changes these bytes itself, so a
// cached copy would show the PC its own old view. Where the file system refuses direct reads
// the cached pages are dropped first instead.
WynikOdczytu CzytajSektor(const std::string& sciezka, int64_t przesuniecie, unsigned char* cel) {
    WynikOdczytu w;
    BuforWyrownany bufor = NowyBufor();
    if (!bufor) return w;
    {
        Deskryptor fd(OtworzBezCzekania(sciezka, O_RDONLY | O_DIRECT, kNosnik));
        if (fd.get() >= 0) {
            const ssize_t n = ::pread(fd.get(), bufor.get(), TKanalRejestratora::kSektor, przesuniecie);
            if (n >= 0) {
                w.otwarty = true;
                w.przeczytano = n;
                std::memcpy(cel, bufor.get(), TKanalRejestratora::kSektor);
                return w;
            }
            if (errno != EINVAL) {
                w.otwarty = true;
                w.blad = true;
                return w;
            }
        } else if (errno != EINVAL) {
            return w;
        }
    }
    Deskryptor fd(OtworzBezCzekania(sciezka, O_RDONLY, kNosnik));
    if (fd.get() < 0) return w;
    w.otwarty = true;
    ::posix_fadvise(fd.get(), 0, 0, POSIX_FADV_DONTNEED);
    const ssize_t n = ::pread(fd.get(), bufor.get(), TKanalRejestratora::kSektor, przesuniecie);
    if (n < 0) {
        w.blad = true;
        return w;
    }
    w.przeczytano = n;
    std::memcpy(cel, bufor.get(), TKanalRejestratora::kSektor);
    return w;
}

bool PlikIstnieje(const std::string& sciezka) {
    struct stat st{};
    return !sciezka.empty() && ::stat(sciezka.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The size of a file or a block device; -1 when it cannot be had, as for anything else.
int64_t RozmiarUrzadzenia(const std::string& sciezka) {
    Deskryptor fd(OtworzBezCzekania(sciezka, O_RDONLY, kNosnik));
    if (fd.get() < 0) return -1;
    const off_t koniec = ::lseek(fd.get(), 0, SEEK_END);
    return koniec < 0 ? -1 : static_cast<int64_t>(koniec);
}

}  // namespace

TKanalRejestratora::TKanalRejestratora() { UtworzTabliceCrc(); }

bool TKanalRejestratora::UstawSciezkiPlikow(const std::string& folder) {
    SciezkaSysIn = folder + "SYS.IN";
    SciezkaSysOut = folder + "SYS.OUT";
    SciezkaConfig = folder + "CONFIG.DAT";
    SciezkaSetup = folder + "SETUP.DAT";
    return PlikIstnieje(SciezkaSysIn) && PlikIstnieje(SciezkaSysOut);
}

void TKanalRejestratora::UtworzTabliceCrc() {
    for (unsigned i = 0; i < TablicaCrc.size(); ++i) {
        unsigned crc = i << 8;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x8000) ? (crc << 1) ^ kWielomian : crc << 1;
        TablicaCrc[i] = static_cast<unsigned short>(crc & 0xFFFF);
    }
}

unsigned short TKanalRejestratora::ObliczCrc(const unsigned char* data, int length) const {
    unsigned short crc = 0;
    for (int i = 0; i < length; ++i)
        crc = static_cast<unsigned short>(TablicaCrc[((crc >> 8) ^ data[i]) & 0xFF] ^ (crc << 8));
    return crc;
}

std::vector<unsigned char> TKanalRejestratora::SektorRozkazu(unsigned char code,
                                                             const std::vector<unsigned char>& data) const {
    std::vector<unsigned char> sektor(kSektor, 0);
    sektor[0] = code;
    const size_t n = std::min<size_t>(data.size(), kDaneOdpowiedzi);
    std::copy(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n), sektor.begin() + 1);
    const unsigned short crc = ObliczCrc(sektor.data(), kSektor - 2);
    sektor[kSektor - 2] = static_cast<unsigned char>(crc & 0xFF);
    sektor[kSektor - 1] = static_cast<unsigned char>(crc >> 8);
    return sektor;
}

bool TKanalRejestratora::CzyRozkazDozwolony(unsigned char code) const {
    if (TrybSurowy) return true;
    return code == kRozkazZegar || code == kRozkazDrugi || code == kRozkazWersja || code == kRozkazFirmware;
}

bool TKanalRejestratora::WyslijRozkaz(unsigned char code, const std::vector<unsigned char>& data) {
    if (!CzyRozkazDozwolony(code)) {
        // A refused command uses up the one-shot flag too, so it cannot reach a later one.
        PominOdpowiedz = false;
        return false;
    }
    const std::vector<unsigned char> sektor = SektorRozkazu(code, data);
    const uint32_t start = platform::GetTickCount();
    {
        // Written through to the device: the recorder reads the sector from its own medium.
        Deskryptor fd(OtworzBezCzekania(SciezkaSysIn, O_WRONLY | O_SYNC, kPlik));
        if (fd.get() < 0) {
            PominOdpowiedz = false;
            return false;
        }
        const ssize_t n = ::pwrite(fd.get(), sektor.data(), sektor.size(), 0);
        if (n != static_cast<ssize_t>(sektor.size()) || ::fdatasync(fd.get()) != 0) {
            // A request that did not reach the recorder cannot be answered.
            PominOdpowiedz = false;
            return false;
        }
    }
    platform::Sleep(RejestratorTimeouts::kPoZapisie);
    if (PominOdpowiedz) {
        PominOdpowiedz = false;
        return true;
    }
    unsigned char status = 0;
    const uint32_t koniec = start + RejestratorTimeouts::kCzekanieNaOdpowiedz;
    for (;;) {
        status = 0;
        unsigned short crc = 0;
        std::vector<unsigned char> dane;
        CzytajSektorOdpowiedzi(status, crc, dane);
        if (status != 0 || platform::TickReached(platform::GetTickCount(), koniec)) break;
        platform::Sleep(RejestratorTimeouts::kMiedzyOdczytami);
    }
    return status == 1;
}

bool TKanalRejestratora::CzytajSektorOdpowiedzi(unsigned char& status, unsigned short& crc,
                                                 std::vector<unsigned char>& data) {
    const std::string& zrodlo = TrybSurowy ? UrzadzenieBlokowe : SciezkaSysOut;
    const int64_t przesuniecie = TrybSurowy ? PrzesuniecieOdpowiedzi : 0;
    if (zrodlo.empty() || przesuniecie < 0) return false;
    unsigned char sektor[kSektor] = {};
    const WynikOdczytu w = CzytajSektor(zrodlo, przesuniecie, sektor);
    if (!w.otwarty) return false;
    if (w.przeczytano < 1) return false;
    status = sektor[0];
    crc = static_cast<unsigned short>(sektor[kSektor - 2] | (sektor[kSektor - 1] << 8));
    const bool dobry = w.przeczytano == kSektor && !w.blad && ObliczCrc(sektor, kSektor - 2) == crc && status == 1;
    if (!dobry) return false;
    data.assign(sektor + 1, sektor + 1 + kDaneOdpowiedzi);
    return true;
}

bool TKanalRejestratora::CzytajOdpowiedz(std::vector<unsigned char>& data) {
    unsigned char status = 0;
    unsigned short crc = 0;
    return CzytajSektorOdpowiedzi(status, crc, data);
}

bool TKanalRejestratora::SprawdzCrcKonfiguracji(TBuffer& file) {
    try {
        unsigned long pos = 0;
        unsigned char naglowek[13];
        file.uCharsFromBuffer(pos, naglowek, 13);
        unsigned short zapisany = 0;
        file.fromBuffer(pos, &zapisany, false);
        return ObliczCrc(naglowek, 13) == zapisany;
    } catch (const TBuffer::EEndOfBuffer&) {
        return false;
    }
}

bool TKanalRejestratora::CzytajKonfiguracje() {
    if (!RejestratorObecny || SciezkaConfig.empty()) return false;
    TBuffer plik;
    plik.fromFile(SciezkaConfig, 0, kNajdluzszaKonfiguracja);
    if (!SprawdzCrcKonfiguracji(plik)) return false;
    const unsigned char* b = plik.getBinaryData();
    if (std::memcmp(b + 1, kZnacznikKonfiguracji, sizeof kZnacznikKonfiguracji) != 0) return false;
    unsigned long pos = 5;
    int32_t nieuzywany = 0;
    int32_t przesuniecie = 0;
    plik.fromBuffer(pos, &nieuzywany, false);
    plik.fromBuffer(pos, &przesuniecie, false);
    // The answer is read as one whole sector of the device: an offset off the sector grid or
    // beyond the device can only give garbage, so it counts as a damaged file.
    if (przesuniecie < 0 || przesuniecie % kSektor != 0) return false;
    if (!UrzadzenieBlokowe.empty()) {
        const int64_t rozmiar = RozmiarUrzadzenia(UrzadzenieBlokowe);
        if (rozmiar >= 0 && static_cast<int64_t>(przesuniecie) + kSektor > rozmiar) return false;
    }
    PrzesuniecieOdpowiedzi = przesuniecie;
    return true;
}

bool TKanalRejestratora::CzyFirmwareZOdczytemSurowym(unsigned char major, unsigned char minor) {
    return major > 42 || (major == 42 && minor >= 19);
}

void TKanalRejestratora::UstawTrybOdczytu(unsigned char major, unsigned char minor) {
    if (CzyFirmwareZOdczytemSurowym(major, minor)) TrybSurowy = true;
}

bool TKanalRejestratora::CzytajStatusRejestratora(int& code, std::string& text) {
    code = 0;
    text.clear();
    if (!WyslijRozkaz(kRozkazStatus, {})) return false;
    std::vector<unsigned char> d;
    if (!CzytajOdpowiedz(d)) return false;
    code = d[0];
    if (code == 0) return false;
    const unsigned slowo = d[2] | (d[3] << 8);
    const uint32_t czas = static_cast<uint32_t>(d[4]) | (static_cast<uint32_t>(d[5]) << 8) |
                          (static_cast<uint32_t>(d[6]) << 16) | (static_cast<uint32_t>(d[7]) << 24);
    text = std::to_string(code) + "/" + std::to_string(d[1]) + "/" + std::to_string(slowo) + "/" +
           TekstCzasuRejestratora(czas);
    return true;
}

bool TKanalRejestratora::CzyRokPrzestepny(short year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

void TKanalRejestratora::DekodujCzasRejestratora(unsigned seconds, int& day, int& month, int& year, int& hour,
                                                 int& minute, int& second) {
    unsigned dni = seconds / 86400;
    unsigned reszta = seconds % 86400;
    year = kRokPoczatkowy;
    // 2^32 seconds end in 2116; the walk stops after 2107 as the recorder's own dates do.
    while (year < 2107) {
        const unsigned wRoku = CzyRokPrzestepny(static_cast<short>(year)) ? 366 : 365;
        if (dni < wRoku) break;
        dni -= wRoku;
        ++year;
    }
    static constexpr int kDniMiesiaca[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    month = 1;
    for (int m = 0; m < 11; ++m) {
        const unsigned wMiesiacu =
            static_cast<unsigned>(kDniMiesiaca[m] + (m == 1 && CzyRokPrzestepny(static_cast<short>(year)) ? 1 : 0));
        if (dni < wMiesiacu) break;
        dni -= wMiesiacu;
        ++month;
    }
    day = static_cast<int>(dni) + 1;
    hour = static_cast<int>(reszta / 3600);
    minute = static_cast<int>(reszta % 3600 / 60);
    second = static_cast<int>(reszta % 60);
}

std::string TKanalRejestratora::TekstCzasuRejestratora(unsigned seconds) {
    int d, mo, y, h, mi, s;
    DekodujCzasRejestratora(seconds, d, mo, y, h, mi, s);
    return std::to_string(y) + "-" + std::to_string(mo) + "-" + std::to_string(d) + " " + std::to_string(h) + ":" +
           std::to_string(mi) + ":" + std::to_string(s);
}

std::string TKanalRejestratora::TekstWersji(unsigned char major, unsigned char minor) {
    std::string m = std::to_string(major);
    m.insert(m.size() - 1, ".");
    return m + "." + std::to_string(minor);
}

void TKanalRejestratora::OznaczRejestratorNieobecny() {
    PominOdpowiedz = true;
    RejestratorObecny = false;
}

bool TKanalRejestratora::ZwolnijRejestrator() {
    OznaczRejestratorNieobecny();
    return WyslijRozkaz(kRozkazZwolnij, {});
}
