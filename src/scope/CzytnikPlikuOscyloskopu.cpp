#include "scope/CzytnikPlikuOscyloskopu.h"

#include <functional>

#include "core/DialogBox.h"
#include "core/Lang.h"
#include "core/SerializacjaDanych.h"
#include "platform/ExceptionReport.h"
#include "platform/FileTime.h"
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

std::string NazwaBezFolderu(const std::string& sciezka) {
    const size_t ukosnik = sciezka.find_last_of('/');
    return ukosnik == std::string::npos ? sciezka : sciezka.substr(ukosnik + 1);
}

}  // namespace

TCzytnikPlikuOscyloskopu::TCzytnikPlikuOscyloskopu() = default;

TCzytnikPlikuOscyloskopu::~TCzytnikPlikuOscyloskopu() = default;

bool TCzytnikPlikuOscyloskopu::WczytajStrukture(TSerializacjaDanych& strumien) {
    struktura_.reset();
    const unsigned char dlugosc = strumien.ReadByte();
    strumien.Skip(-1);
    if (dlugosc > kNajdluzszyTag) {
        Komunikat(TDialogBox::mkError, "1550_2");
        return false;
    }
    const std::string tag = strumien.ReadShortString(kNajdluzszyTag);
    Rodzina rodzina;
    if (tag == kTagZ200)
        rodzina = Rodzina::Z200Osc;
    else if (tag == kTagZorvOscV2)
        rodzina = Rodzina::ZorvOscV2;
    else {
        Komunikat(TDialogBox::mkError, "1550_2");
        return false;
    }
    const int wersja = static_cast<int>(CzytajU16(strumien));
    const int drugie = rodzina == Rodzina::Z200Osc && wersja == kWersjaBezDrugiegoPola
                           ? kWersjaBezDrugiegoPola
                           : static_cast<int>(CzytajU16(strumien));
    for (const WierszStruktury& w : kStruktury) {
        if (w.rodzina != rodzina || w.wersja != wersja) continue;
        std::unique_ptr<TStrukturaPlikuOscyloskopu> struktura = w.utworz();
        strumien.SetPosition(0);
        struktura->Wczytaj(strumien);
        struktura->UstawWersjeOdczytana(wersja);
        struktura_ = std::move(struktura);
        return true;
    }
    GetDialogBox()->ReplaceInNextShow("%s", drugie);
    Komunikat(TDialogBox::mkWarning, "1550_1");
    return false;
}

bool TCzytnikPlikuOscyloskopu::OtworzPlik(const std::string& nazwa) {
    TSerializacjaDanych strumien;
    if (!strumien.LoadFromFile(nazwa)) {
        GetDialogBox()->ReplaceInNextShow("%s", nazwa);
        Komunikat(TDialogBox::mkError, "806");
        return false;
    }
    try {
        if (!WczytajStrukture(strumien)) return false;
    } catch (const std::exception& e) {
        struktura_.reset();
        platform::ShowException(e.what());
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
    try {
        zapisany = struktura.ZapiszDoPliku(nazwa);
    } catch (const std::exception& e) {
        // A disk that refuses the file is told, not passed on as a crash of the caller.
        platform::ShowException(e.what());
    }
    if (!zapisany) Komunikat(TDialogBox::mkError, "804");
    return zapisany;
}
