// Identification of the connected controller, its model code, names, firmware description,
// serial number and the feature questions of the views.

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/DynamicAnsiString.h"
#include "core/FormatFloat.h"
#include "core/Lang.h"
#include "core/RawValue.h"
#include "core/VirtualZorvHardParameter.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/KontrolerMarkiZorv_v2.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"
#include "platform/ExceptionReport.h"

namespace {

// The model code of an identification: the first row whose type, controller model and board
// version match.
struct KodModelu {
    int typ;
    int model;
    // Both board bounds are inclusive.
    int plytkaOd, plytkaDo;
    unsigned char kod;
};
// INT_MIN and INT_MAX as board bounds make both the >= and the <= test hold for every board
// version, so such a row ignores the board.
constexpr int kDowolna = INT_MIN, kDowolnaDo = INT_MAX;
// clang-format off
constexpr std::array<KodModelu, 11> kKodyModeli = {{
    {0, 1, 9,        12,         2},
    {0, 1, kDowolna, kDowolnaDo, 1},
    {0, 2, kDowolna, kDowolnaDo, 1},
    {0, 3, kDowolna, kDowolnaDo, 3},
    {0, 4, kDowolna, kDowolnaDo, 3},
    {0, 5, kDowolna, kDowolnaDo, 4},
    {0, 6, kDowolna, kDowolnaDo, 6},
    {0, 7, kDowolna, kDowolnaDo, 7},
    {0, 8, kDowolna, kDowolnaDo, 5},
    {1, 6, kDowolna, kDowolnaDo, 6},
    {1, 7, kDowolna, kDowolnaDo, 7},
}};
// clang-format on

// The code a controller marked unsupported gets.
constexpr unsigned char kKodNieobslugiwany = 8;

// Brand codes (640) whose users get English as the default language.
constexpr double kMarkiAngielskie[] = {13, 17, 16};

}  // namespace

// The four identification parameters 45 to 48 are decoded before reading, and the firmware version
// 56 and 57 is read as it stands. A parameter the model lacks reads as 0.
TInfoOFirmware TKontrolerZorv_v2::PobierzIdentyfikacjeSprzetu() {
    TInfoOFirmware info;
    // The identification may have new images that no tick has decoded yet.
    for (int numer : {45, 46, 47, 48})
        if (TVirtualZorvScalarParam* p = Skalar(numer)) p->Decode();
    auto wartosc = [this](int numer) {
        TVirtualZorvScalarParam* p = Skalar(numer);
        return p ? Calkowita(p->GetValue()) : 0;
    };
    info.ModelSterownika = wartosc(45);
    info.TypSterownika = wartosc(46);
    info.WersjaPlytki = wartosc(47);
    info.WykonanieIloscCylindrow = wartosc(48);
    info.MajorFirmwareVersion = wartosc(56);
    info.MinorFirmwareVersion = wartosc(57);
    return info;
}

// Rows are tried in table order and the first match wins. The board-specific row for type 0, model
// 1 comes before its catch-all row. So board version 10 gets code 2, while board 8 falls through
// to code 1. An identification matching no row, such as type 1, model 3, gets 0.
unsigned char TKontrolerZorv_v2::WyznaczKodModelu(const TInfoOFirmware& identification) {
    for (const KodModelu& k : kKodyModeli)
        if (identification.TypSterownika == k.typ && identification.ModelSterownika == k.model &&
            identification.WersjaPlytki >= k.plytkaOd && identification.WersjaPlytki <= k.plytkaDo)
            return k.kod;
    return 0;
}

// Once a model is flagged unsupported, code 8 is returned whatever the identification parameters
// hold. Nothing shown here clears the flag.
unsigned char TKontrolerZorv_v2::PobierzKodModelu() {
    if (modelNieobslugiwany_) return kKodNieobslugiwany;
    return WyznaczKodModelu(PobierzIdentyfikacjeSprzetu());
}

// Runs only while a model exists and is not connected. Identification parameters are written only
// if the brand accepts the code derived from the given identification, not from the stored
// parameters. Model, type and board each go to two parameters, 30/45, 31/46 and 32/47, with the
// same value.
void TKontrolerZorv_v2::UstawInfoOFirmware(const TInfoOFirmware& identification) {
    if (!model_ || model_->IsConnected()) return;
    TKontrolerMarkiZorv_v2* marka = Marka();
    if (!marka || !marka->CzyModelObslugiwany(static_cast<char>(WyznaczKodModelu(identification)))) return;
    const std::pair<int, int> wartosci[] = {
        {30, identification.ModelSterownika}, {45, identification.ModelSterownika},
        {31, identification.TypSterownika},   {46, identification.TypSterownika},
        {32, identification.WersjaPlytki},    {47, identification.WersjaPlytki},
        {48, identification.WykonanieIloscCylindrow},
    };
    // A parameter the model lacks is skipped, and the other values are still written.
    for (const auto& [numer, wartosc] : wartosci)
        if (TVirtualZorvScalarParam* p = Skalar(numer)) p->SetValue(wartosc);
    // Listeners hear of the change only after all the values are in place.
    ZglosZmianeIdentyfikacji();
}

// Like UstawInfoOFirmware, this takes effect only while disconnected. From then on
// PobierzKodModelu answers 8.
void TKontrolerZorv_v2::OznaczModelNieobslugiwany() {
    if (!model_ || model_->IsConnected()) return;
    modelNieobslugiwany_ = true;
    ZglosZmianeIdentyfikacji();
}

// The flag makes this run once. The cylinder options are rebuilt before the brand is checked, so
// they are set even when there is no brand.
void TKontrolerZorv_v2::RozpocznijOdczytPoPolaczeniu() {
    if (odczytRozpoczety_) return;
    odczytRozpoczety_ = true;
    UstawOpisyOpcjiCylindrow();
    TKontrolerMarkiZorv_v2* marka = Marka();
    if (!marka) return;
    // A code the brand rejects ends the connection. An accepted code lets the brand continue with
    // OnModelObslugiwany.
    if (!marka->CzyModelObslugiwany(static_cast<char>(PobierzKodModelu())))
        model_->Disconnect();
    else
        marka->OnModelObslugiwany();
}

std::string TKontrolerZorv_v2::PobierzNazweModelu() {
    TKontrolerMarkiZorv_v2* marka = Marka();
    // Without a brand the name is empty.
    return marka ? marka->PobierzNazweModelu(static_cast<char>(PobierzKodModelu())) : std::string();
}

std::string TKontrolerZorv_v2::PobierzNazweWyswietlana() {
    TKontrolerMarkiZorv_v2* marka = Marka();
    return marka ? marka->PobierzNazweWyswietlana() : std::string();
}

// Only codes 2, 3, 6 and 7 take the edition suffix. An unmatched model (0) or a flagged
// unsupported one (8) does not.
bool TKontrolerZorv_v2::CzyNazwaZSufiksemEdycji() {
    const unsigned char kod = PobierzKodModelu();
    return kod == 2 || kod == 3 || kod == 6 || kod == 7;
}

bool TKontrolerZorv_v2::CzyJezykDomyslnyAngielski() {
    // The brand value is compared exactly with each listed code, so a value like 13.5 is not
    // English.
    const double marka = WartoscPoDekodowaniu(640);
    for (double angielska : kMarkiAngielskie)
        if (marka == angielska) return true;
    return false;
}

// ---- Firmware description

std::string TKontrolerZorv_v2::PobierzOpisFirmware() {
    // The hardware version parameters 30 to 32, the stamp 35 to 40 and the firmware version 41 and
    // 42 are decoded before any of them is read.
    for (int numer : {30, 31, 32, 35, 36, 37, 38, 39, 40, 41, 42})
        if (TVirtualZorvScalarParam* p = Skalar(numer)) p->Decode();
    auto wartosc = [this](int numer) {
        TVirtualZorvScalarParam* p = Skalar(numer);
        return p ? p->GetValue() : 0.0;
    };
    // "710" labels the version below; alone it would read as a bare label, so no stamp has a
    // sentence of its own.
    if (!(wartosc(35) > 0)) return _LANG("710_0");

    // Each stamp field is converted by Calkowita: year, month, day, hour, minute, second.
    const int czas[6] = {Calkowita(wartosc(35)), Calkowita(wartosc(36)), Calkowita(wartosc(37)),
                         Calkowita(wartosc(38)), Calkowita(wartosc(39)), Calkowita(wartosc(40))};
    platform::TDateTime data, godzina;
    platform::TDateTime kompilacja;
    if (platform::TryEncodeDate(czas[0], czas[1], czas[2], data) &&
        platform::TryEncodeTime(czas[3], czas[4], czas[5], 0, godzina)) {
        kompilacja = platform::ComposeDateTime(data, godzina);
    } else {
        ZglosBlednyCzasKompilacji(czas);
        platform::TryEncodeDate(1990, 1, 1, kompilacja);
    }

    auto liczba = [&](int numer) { return FormatFloat(wartosc(numer), 0); };
    // Values are formatted with no decimals. Firmware 41 = 3 and 42 = 12 give "3.12", followed by
    // the hardware version 30.31.32 and the stamp.
    return PobierzNazweWyswietlana() + "   " + _LANG("710") + " " + liczba(41) + "." + liczba(42) + "  " + liczba(30) +
           "." + liczba(31) + "." + liczba(32) + "    " + platform::DateTimeToStr(kompilacja);
}

void TKontrolerZorv_v2::ZglosBlednyCzasKompilacji(const int (&czas)[6]) {
    // The description is asked for on every refresh of a view: the user hears of a bad stamp
    // once, not in a box after every box.
    std::vector<int> stamp(std::begin(czas), std::end(czas));
    // Only the last reported stamp is remembered. A different bad stamp is reported and replaces
    // it, and a return to an earlier bad stamp is reported again.
    if (zgloszonyBlednyCzas_ == stamp) return;
    zgloszonyBlednyCzas_ = stamp;
    char stempel[64];
    std::snprintf(stempel, sizeof stempel, "%04d-%02d-%02d %02d:%02d:%02d", czas[0], czas[1], czas[2], czas[3],
                  czas[4], czas[5]);
    // The "%s" in the translated text is replaced by the stamp as zero-padded year-month-day
    // hour:minute:second.
    platform::ShowException(TDynamicAnsiString(_LANG("710_1")).Replace("%s", std::string(stempel)));
}

// ---- Serial number

std::string TKontrolerZorv_v2::PobierzNumerSeryjny() {
    TVirtualZorvScalarParam* numer = Skalar(13);
    if (!numer) return {};
    numer->Decode();
    std::string tekst;
    // At most 16 values are used, fewer if the parameter holds fewer.
    const int ile = std::min(16, numer->GetValueCount());
    for (int i = 0; i < ile; ++i) {
        const double v = numer->GetValueAt(static_cast<unsigned>(i));
        // The first eight bytes always count; after them 255 marks the end.
        if (v == 255 && i > 7) break;
        char cyfry[16];
        // Each value becomes two uppercase hex digits of its low byte. Values 18 and 52 give
        // "1234".
        std::snprintf(cyfry, sizeof cyfry, "%02X", static_cast<unsigned>(Calkowita(v)) & 0xFFu);
        tekst += cyfry;
    }
    return tekst;
}

// Packed BCD: 0x25 is 37, which gives 2 * 10 + 5 = 25.
int TKontrolerZorv_v2::BCDNaInt(unsigned char b) { return (b / 16) * 10 + (b % 16); }

platform::TDateTime TKontrolerZorv_v2::PobierzDateZNumeruSeryjnego() {
    platform::TDateTime wynik;
    platform::TryEncodeDate(1900, 1, 1, wynik);
    TVirtualZorvHardParameter* numer = Par<TVirtualZorvHardParameter>(13);
    // With fewer than five bytes, 1900-01-01 is returned.
    if (!numer || numer->GetByteCount() < 5) return wynik;
    // Bytes 2, 3 and 4 are BCD year after 2000, month and day.
    platform::TryEncodeDate(2000 + BCDNaInt(numer->GetByte(2)), BCDNaInt(numer->GetByte(3)),
                            BCDNaInt(numer->GetByte(4)), wynik);
    return wynik;
}

// ---- Feature questions

bool TKontrolerZorv_v2::CzyKorekcjaOdObrotow() {
    // The correction and recognition questions ask the brand and answer false without one.
    TKontrolerMarkiZorv_v2* marka = Marka();
    return marka && marka->CzyKorekcjaOdObrotow();
}

bool TKontrolerZorv_v2::CzyKorekcjaOdTemperatury() {
    TKontrolerMarkiZorv_v2* marka = Marka();
    return marka && marka->CzyKorekcjaOdTemperatury();
}

// This generation answers these questions with a constant false.
bool TKontrolerZorv_v2::CzyKorekcjaOdCisnienia() { return false; }
bool TKontrolerZorv_v2::CzyUkrycNajnizszyWierszObrotow() { return false; }

bool TKontrolerZorv_v2::CzyModelRozpoznany() {
    TKontrolerMarkiZorv_v2* marka = Marka();
    return marka && marka->CzyModelRozpoznany();
}

bool TKontrolerZorv_v2::CzyModelKodu6Lub7() { return false; }

bool TKontrolerZorv_v2::CzyAdaptacjaWlaczona() { return false; }

bool TKontrolerZorv_v2::CzyZmienionoAdaptacje() { return false; }

bool TKontrolerZorv_v2::CzyZakladkiMapWidoczne() { return false; }
