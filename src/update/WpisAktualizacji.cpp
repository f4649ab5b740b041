#include "update/WpisAktualizacji.h"

#include <algorithm>
#include <cstdio>

#include "core/DynamicAnsiString.h"
#include "core/Lang.h"
#include "platform/ExceptionReport.h"

namespace {

constexpr unsigned kPoleZnacznika = 30;
// The tag field is byte 0 and the 30 bytes after it.
constexpr unsigned kDlugoscZnacznika = 1 + kPoleZnacznika;

// clang-format off
// The controller's and the adapter's entries share the versions and the date.
constexpr PoleUkladu kPolaSterownika[] = {
    {PoleWpisu::Major,          32, 1},
    {PoleWpisu::Minor,          33, 1},
    {PoleWpisu::Dzien,          34, 1},
    {PoleWpisu::Miesiac,        35, 1},
    {PoleWpisu::RokStarszy,     36, 1},
    {PoleWpisu::RokMlodszy,     37, 1},
    {PoleWpisu::Godzina,        38, 1},
    {PoleWpisu::Minuta,         39, 1},
    {PoleWpisu::Sekunda,        40, 1},
    {PoleWpisu::Sprzet1,        41, 1},
    {PoleWpisu::Sprzet2,        42, 1},
    {PoleWpisu::Sprzet3,        43, 1},
    {PoleWpisu::DlugoscObrazu,  45, 4},
};

constexpr PoleUkladu kPolaAdapteraOBD[] = {
    {PoleWpisu::Major,          32, 1},
    {PoleWpisu::Minor,          33, 1},
    {PoleWpisu::Dzien,          34, 1},
    {PoleWpisu::Miesiac,        35, 1},
    {PoleWpisu::RokStarszy,     36, 1},
    {PoleWpisu::RokMlodszy,     37, 1},
    {PoleWpisu::Godzina,        38, 1},
    {PoleWpisu::Minuta,         39, 1},
    {PoleWpisu::Sekunda,        40, 1},
    {PoleWpisu::SprzetAdaptera, 43, 1},
    {PoleWpisu::DlugoscObrazu,  45, 4},
};

constexpr PoleUkladu kPolaRejestratora[] = {
    {PoleWpisu::WersjaFormatu,      31, 1},
    {PoleWpisu::WersjaRejestratora, 32, 1},
    {PoleWpisu::Build,              33, 1},
    {PoleWpisu::Dzien,              34, 1},
    {PoleWpisu::Miesiac,            35, 1},
    {PoleWpisu::RokStarszy,         36, 1},
    {PoleWpisu::RokMlodszy,         37, 1},
    {PoleWpisu::Godzina,            38, 1},
    {PoleWpisu::Minuta,             39, 1},
    {PoleWpisu::Sekunda,            40, 1},
};
// clang-format on

}  // namespace

const UkladWpisu& UkladWpisuSterownika() {
    static const UkladWpisu uklad{"QOWtryskFirmwareObraz", RodzajZnacznika::ZDlugoscia, kPolaSterownika};
    return uklad;
}

const UkladWpisu& UkladWpisuAdapteraOBD() {
    static const UkladWpisu uklad{"QOOBDFirmwareObraz", RodzajZnacznika::ZDlugoscia, kPolaAdapteraOBD};
    return uklad;
}

const UkladWpisu& UkladWpisuRejestratora() {
    static const UkladWpisu uklad{"QORejestratorFirmwareObraz", RodzajZnacznika::DoZera, kPolaRejestratora};
    return uklad;
}

TWpisAktualizacji::TWpisAktualizacji(const UkladWpisu& uklad, std::vector<unsigned char> bajty)
    : uklad_(uklad), bajty_(std::move(bajty)) {}

bool TWpisAktualizacji::CzyZnacznik() const {
    if (bajty_.size() < kDlugoscZnacznika) return false;
    const auto* pole = reinterpret_cast<const char*>(bajty_.data()) + 1;
    std::string_view tekst;
    if (uklad_.rodzaj == RodzajZnacznika::ZDlugoscia) {
        if (bajty_[0] > kPoleZnacznika) return false;
        tekst = std::string_view(pole, bajty_[0]);
    } else {
        tekst = std::string_view(pole, kPoleZnacznika);
        tekst = tekst.substr(0, tekst.find('\0'));
    }
    return tekst == uklad_.znacznik;
}

const PoleUkladu& TWpisAktualizacji::Znajdz(PoleWpisu pole) const {
    const auto found = std::find_if(uklad_.pola.begin(), uklad_.pola.end(),
                                    [pole](const PoleUkladu& wiersz) { return wiersz.pole == pole; });
    if (found == uklad_.pola.end()) throw std::logic_error("update entry field not in its layout");
    return *found;
}

uint32_t TWpisAktualizacji::Pole(PoleWpisu pole) const {
    const PoleUkladu& wiersz = Znajdz(pole);
    if (bajty_.size() < wiersz.offset + wiersz.rozmiar) throw EWpisAktualizacji("Update entry ends early");
    uint32_t wartosc = 0;
    for (unsigned i = wiersz.rozmiar; i-- > 0;) wartosc = wartosc << 8 | bajty_[wiersz.offset + i];
    return wartosc;
}

int TWpisAktualizacji::Rok() const {
    return static_cast<int>(Pole(PoleWpisu::RokStarszy) * 256 + Pole(PoleWpisu::RokMlodszy));
}

bool TWpisAktualizacji::CzyDataWZakresie() const {
    const int rok = Rok();
    const uint32_t miesiac = Pole(PoleWpisu::Miesiac);
    const uint32_t dzien = Pole(PoleWpisu::Dzien);
    return rok >= 1991 && rok <= 2999 && miesiac >= 1 && miesiac <= 12 && dzien >= 1 && dzien <= 31;
}

bool TWpisAktualizacji::ZlozDate(platform::TDateTime& out) const {
    platform::TDateTime data;
    platform::TDateTime czas;
    if (!platform::TryEncodeDate(Rok(), static_cast<int>(Pole(PoleWpisu::Miesiac)),
                                 static_cast<int>(Pole(PoleWpisu::Dzien)), data) ||
        !platform::TryEncodeTime(static_cast<int>(Pole(PoleWpisu::Godzina)), static_cast<int>(Pole(PoleWpisu::Minuta)),
                                 static_cast<int>(Pole(PoleWpisu::Sekunda)), 0, czas))
        return false;
    out = platform::ComposeDateTime(data, czas);
    return true;
}

void TWpisAktualizacji::ZglosBlednaDate() const {
    char data[40];
    std::snprintf(data, sizeof data, "%02u.%02u.%04d %02u:%02u:%02u", Pole(PoleWpisu::Dzien), Pole(PoleWpisu::Miesiac),
                  Rok(), Pole(PoleWpisu::Godzina), Pole(PoleWpisu::Minuta), Pole(PoleWpisu::Sekunda));
    platform::ShowException(TDynamicAnsiString(_LANG("1031_D")).Replace("%s", data));
}

std::vector<unsigned char> TWpisAktualizacji::Obraz() const {
    const uint32_t dlugosc = Pole(PoleWpisu::DlugoscObrazu);
    if (dlugosc > kNajdluzszyObraz) throw EWpisAktualizacji("Update image too long");
    const PoleUkladu& wiersz = Znajdz(PoleWpisu::DlugoscObrazu);
    const size_t poczatek = wiersz.offset + wiersz.rozmiar;
    if (bajty_.size() - poczatek < dlugosc) throw EWpisAktualizacji("Update entry ends early");
    return {bajty_.begin() + static_cast<std::ptrdiff_t>(poczatek),
            bajty_.begin() + static_cast<std::ptrdiff_t>(poczatek + dlugosc)};
}
