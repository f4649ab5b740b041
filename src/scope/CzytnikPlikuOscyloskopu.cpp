#include "scope/CzytnikPlikuOscyloskopu.h"

#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <new>
#include <vector>

#include "core/DialogBox.h"
#include "core/Lang.h"
#include "core/SerializacjaDanych.h"
#include "platform/FileTime.h"
#include "platform/Stream.h"
#include "scope/StrukturaPlikuOscyloskopu.h"

using namespace osc;

namespace {

struct WierszStruktury {
    Rodzina rodzina;
    int wersja;
    std::unique_ptr<TStrukturaPlikuOscyloskopu> (*utworz)();
};

template <class T>
std::unique_ptr<TStrukturaPlikuOscyloskopu> Utworz() {
    return std::make_unique<T>();
}

// clang-format off
constexpr WierszStruktury kStruktury[] = {
    {Rodzina::Z200Osc,   10, &Utworz<TStrukturaPlikuOscyloskopu_v1_10>},
    {Rodzina::Z200Osc,   11, &Utworz<TStrukturaPlikuOscyloskopu_v1_11>},
    {Rodzina::Z200Osc,   13, &Utworz<TStrukturaPlikuOscyloskopu_v1_13>},
    {Rodzina::Z200Osc,   14, &Utworz<TStrukturaPlikuOscyloskopu_v1_14>},
    {Rodzina::Z200Osc,   15, &Utworz<TStrukturaPlikuOscyloskopu_v1_15>},
    {Rodzina::ZorvOscV2, 2,  &Utworz<TStrukturaPlikuOscyloskopu_ZorvOscV2_v2>},
    {Rodzina::ZorvOscV2, 4,  &Utworz<TStrukturaPlikuOscyloskopu_ZorvOscV2_v4>},
    {Rodzina::ZorvOscV2, 5,  &Utworz<TStrukturaPlikuOscyloskopu_ZorvOscV2_v5>},
    {Rodzina::ZorvOscV2, 6,  &Utworz<TStrukturaPlikuOscyloskopu_ZorvOscV2_v6>},
    {Rodzina::ZorvOscV2, 7,  &Utworz<TStrukturaPlikuOscyloskopu_ZorvOscV2_v7>},
    {Rodzina::ZorvOscV2, 8,  &Utworz<TStrukturaPlikuOscyloskopu_ZorvOscV2_v8>},
    {Rodzina::ZorvOscV2, 9,  &Utworz<TStrukturaPlikuOscyloskopu_ZorvOscV2_v9>},
    {Rodzina::ZorvOscV2, 10, &Utworz<TStrukturaPlikuOscyloskopu_ZorvOscV2_v10>},
    {Rodzina::ZorvOscV2, 11, &Utworz<TStrukturaPlikuOscyloskopu_ZorvOscV2_v11>},
    {Rodzina::ZorvOscV2, 12, &Utworz<TStrukturaPlikuOscyloskopu_ZorvOscV2_v12>},
    {Rodzina::ZorvOscV2, 13, &Utworz<TStrukturaPlikuOscyloskopu_ZorvOscV2_v13>},
    {Rodzina::ZorvOscV2, 14, &Utworz<TStrukturaPlikuOscyloskopu_ZorvOscV2_v14>},
};
// clang-format on

constexpr unsigned char kNajdluzszyTag = 10;
constexpr int kWersjaBezDrugiegoPola = 10;

unsigned CzytajU16(TSerializacjaDanych& s) {
    const unsigned lo = s.ReadByte();
    return lo | static_cast<unsigned>(s.ReadByte()) << 8;
}

void Komunikat(int rodzaj, const std::string& klucz) { GetDialogBox()->Show(rodzaj, _LANG(klucz), platform::MB_OK); }

// A file's bytes, read in one pass into memory whose pages are all made at once: in a buffer
// that takes its pages one fault at a time (or grows as bytes arrive) the faults cost more
// than the read. A copy, not a mapping of the file, so that a file cut short by someone else
// while it is shown cannot take the program down.
class TBajtyPliku {
public:
    // Null, with the system's error number in blad, when there is no memory for the bytes or
    // they cannot be read.
    static std::shared_ptr<TBajtyPliku> Wczytaj(const platform::ReadableFile& plik, int& blad) {
        auto bajty = std::shared_ptr<TBajtyPliku>(new TBajtyPliku);
        const auto pojemnosc = static_cast<size_t>(plik.Size());
        if (pojemnosc == 0) return bajty;
        void* p = ::mmap(nullptr, pojemnosc, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (p == MAP_FAILED) {
            blad = errno;
            return nullptr;
        }
        bajty->dane_ = static_cast<unsigned char*>(p);
        bajty->pojemnosc_ = pojemnosc;
        // A file cut meanwhile holds what was read; one that grew is read to its old size.
        const int64_t n = plik.ReadAt(0, bajty->dane_, static_cast<int64_t>(pojemnosc));
        if (n < 0) {
            blad = errno;
            return nullptr;
        }
        bajty->rozmiar_ = static_cast<size_t>(n);
        return bajty;
    }
    ~TBajtyPliku() {
        if (dane_) ::munmap(dane_, pojemnosc_);
    }
    TBajtyPliku(const TBajtyPliku&) = delete;
    TBajtyPliku& operator=(const TBajtyPliku&) = delete;
    std::span<const unsigned char> Bajty() const { return {dane_, rozmiar_}; }

private:
    TBajtyPliku() = default;
    unsigned char* dane_ = nullptr;
    size_t pojemnosc_ = 0;
    size_t rozmiar_ = 0;
};

std::string NazwaBezFolderu(const std::string& sciezka) {
    const size_t ukosnik = sciezka.find_last_of('/');
    return ukosnik == std::string::npos ? sciezka : sciezka.substr(ukosnik + 1);
}

// The family and version the head names, or null after the message that says why not.
// Reads only the head: a stream of the header's bytes serves it, with the stream's own errors
// for a file cut short.
const WierszStruktury* Rozpoznaj(std::span<const unsigned char> bajty) {
    TSerializacjaDanych strumien;
    const size_t glowa = std::min<size_t>(bajty.size(), kNajwiekszyNaglowek);
    if (glowa > 0) strumien.WriteBuffer(bajty.data(), static_cast<int>(glowa));
    strumien.SetPosition(0);
    const unsigned char dlugosc = strumien.ReadByte();
    strumien.Skip(-1);
    if (dlugosc > kNajdluzszyTag) {
        Komunikat(TDialogBox::mkError, "1550_2");
        return nullptr;
    }
    const std::string tag = strumien.ReadShortString(kNajdluzszyTag);
    Rodzina rodzina;
    if (tag == kTagZ200)
        rodzina = Rodzina::Z200Osc;
    else if (tag == kTagZorvOscV2)
        rodzina = Rodzina::ZorvOscV2;
    else {
        Komunikat(TDialogBox::mkError, "1550_2");
        return nullptr;
    }
    const int wersja = static_cast<int>(CzytajU16(strumien));
    const int drugie = rodzina == Rodzina::Z200Osc && wersja == kWersjaBezDrugiegoPola
                           ? kWersjaBezDrugiegoPola
                           : static_cast<int>(CzytajU16(strumien));
    for (const WierszStruktury& w : kStruktury)
        if (w.rodzina == rodzina && w.wersja == wersja) return &w;
    GetDialogBox()->ReplaceInNextShow("%s", drugie);
    Komunikat(TDialogBox::mkWarning, "1550_1");
    return nullptr;
}

}  // namespace

TCzytnikPlikuOscyloskopu::TCzytnikPlikuOscyloskopu() = default;

TCzytnikPlikuOscyloskopu::~TCzytnikPlikuOscyloskopu() = default;

bool TCzytnikPlikuOscyloskopu::WczytajStrukture(TSerializacjaDanych& strumien) {
    auto bajty = std::make_shared<std::vector<unsigned char>>(static_cast<size_t>(strumien.GetSize()));
    strumien.SetPosition(0);
    if (!bajty->empty()) strumien.ReadBuffer(bajty->data(), static_cast<int>(bajty->size()));
    const std::span<const unsigned char> widok(*bajty);
    return WczytajStrukture(std::move(bajty), widok);
}

bool TCzytnikPlikuOscyloskopu::WczytajStrukture(std::shared_ptr<const void> wlasciciel,
                                                std::span<const unsigned char> bajty) {
    struktura_.reset();
    const WierszStruktury* w = Rozpoznaj(bajty);
    if (!w) return false;
    std::unique_ptr<TStrukturaPlikuOscyloskopu> struktura = w->utworz();
    struktura->WczytajBajty(std::move(wlasciciel), bajty);
    struktura->UstawWersjeOdczytana(w->wersja);
    struktura_ = std::move(struktura);
    return true;
}

namespace {

bool Nieczytelny(const std::string& nazwa, int blad) {
    GetDialogBox()->ReplaceInNextShow("%s", platform::NameAndReason(nazwa, platform::SystemReason(blad)));
    Komunikat(TDialogBox::mkError, "806");
    return false;
}

}  // namespace

bool TCzytnikPlikuOscyloskopu::OtworzPlik(const std::string& nazwa) {
    try {
        return Otworz(nazwa);
    } catch (const std::bad_alloc&) {
        // No memory at whatever step (the head, the bytes, the channels): told as no memory for
        // the bytes is, never as a damaged file, with nothing of a structure left.
        struktura_.reset();
        return Nieczytelny(nazwa, ENOMEM);
    }
}

bool TCzytnikPlikuOscyloskopu::Otworz(const std::string& nazwa) {
    // Opened once, without waiting: what is no regular file (a FIFO, a device, a folder) is no
    // recording, and is neither waited on nor read.
    platform::ReadableFile plik;
    const platform::FileReadResult otwarcie = platform::ReadableFile::Open(nazwa, plik);
    if (otwarcie.refusal == platform::FileRefusal::NotAFile) {
        Komunikat(TDialogBox::mkError, "1550_2");
        return false;
    }
    if (!otwarcie) return Nieczytelny(nazwa, otwarcie.systemError);
    // The head is judged before the rest is read: a large file that is no recording is not
    // read whole first. A head cut short is the reader's own failure, told by its message alone.
    std::vector<unsigned char> glowa(static_cast<size_t>(std::min<int64_t>(plik.Size(), kNajwiekszyNaglowek)));
    const int64_t wGlowie = plik.ReadAt(0, glowa.data(), static_cast<int64_t>(glowa.size()));
    if (wGlowie < 0) return Nieczytelny(nazwa, errno);
    glowa.resize(static_cast<size_t>(wGlowie));
    try {
        if (!Rozpoznaj(glowa)) {
            struktura_.reset();
            return false;
        }
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        struktura_.reset();
        Komunikat(TDialogBox::mkError, "1550_2");
        return false;
    }
    int blad = 0;
    std::shared_ptr<TBajtyPliku> bajty = TBajtyPliku::Wczytaj(plik, blad);
    if (!bajty) return Nieczytelny(nazwa, blad);
    try {
        const std::span<const unsigned char> widok = bajty->Bajty();
        if (!WczytajStrukture(std::move(bajty), widok)) return false;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        struktura_.reset();
        Komunikat(TDialogBox::mkError, "1550_2");
        return false;
    }
    std::string tytul = NazwaBezFolderu(nazwa);
    platform::TDateTime czas;
    if (platform::FileModificationTime(nazwa, czas)) tytul += "  (" + platform::DateTimeToStr(czas) + ")";
    struktura_->UstawTytul(tytul);
    return true;
}

bool TCzytnikPlikuOscyloskopu::ZapiszPlik(TStrukturaPlikuOscyloskopu& struktura, const std::string& nazwa) {
    struktura.UstawTytul(nazwa);
    bool zapisany = false;
    std::string powod;
    try {
        zapisany = struktura.ZapiszDoPliku(nazwa);
        // Refused without an error only when nobody may write the file.
        if (!zapisany && platform::IsReadOnlyFile(nazwa)) powod = platform::SystemReason(EACCES);
    } catch (const std::exception& e) {
        // A disk that refuses the file is one message with the system's reason, not a crash of
        // the caller nor a box of the raw stream text.
        powod = platform::FailureReason(e);
    }
    if (!zapisany) {
        GetDialogBox()->ReplaceInNextShow("%s", platform::NameAndReason(nazwa, powod));
        Komunikat(TDialogBox::mkError, "804");
    }
    return zapisany;
}
