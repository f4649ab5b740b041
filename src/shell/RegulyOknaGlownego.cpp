/*
 * Holds the main window's rules as plain functions of plain values, with no widgets: sizes and
 * scales, which map tabs a controller's corrections give, tab and status colours, modifier-key
 * sides, theme names, the file dialog's filter and the missing-file messages. Fixed tables in the
 * anonymous namespace drive most of them, and a row's condition is a pointer to a TKorekcje flag.
 */
#include "shell/RegulyOknaGlownego.h"

#include <array>
#include <cctype>
#include <cmath>

namespace RegulyOknaGlownego {

namespace {

struct WierszZakladki {
    ERodzajZakladkiMapy rodzaj;
    const char* klucz;
    bool TKorekcje::*warunek;  // null: always there
};
// The row order is the tab order, so with every correction present the correction tabs sit at
// indices 2, 3 and 4, the indices kPowroty checks.
constexpr WierszZakladki kZakladki[] = {
    {ERodzajZakladkiMapy::Mapa, "410", nullptr},
    {ERodzajZakladkiMapy::Odchylka, "440", nullptr},
    {ERodzajZakladkiMapy::KorekcjaTemperatury, "470", &TKorekcje::temperatura},
    {ERodzajZakladkiMapy::KorekcjaObrotow, "480", &TKorekcje::obroty},
    {ERodzajZakladkiMapy::KorekcjaCisnienia, "475", &TKorekcje::cisnienie},
};

// A tab index that stood for a correction falls back to the first tab when the new controller
// lacks that correction.
struct WierszPowrotu {
    int indeks;
    bool TKorekcje::*warunek;
};
constexpr WierszPowrotu kPowroty[] = {
    {2, &TKorekcje::temperatura},
    {3, &TKorekcje::obroty},
    {4, &TKorekcje::cisnienie},
};

struct WierszStatusu {
    const char* klucz;
    bool zwykly;
    TKolorRgb kolor;
};
// Indexed by the status number 0, 1 and 2; a zwykly row uses the default look and leaves its
// colour empty.
constexpr WierszStatusu kStatusy[] = {
    {"700_2", false, {255, 0, 0}},
    {"700_3", false, {255, 255, 0}},
    {"700_1", true, {}},
};

struct WierszModyfikatora {
    unsigned symbol;
    int ktory;
    EStrona strona;
};
constexpr WierszModyfikatora kSymbole[] = {
    {0xffe1, 1, EStrona::Lewa}, {0xffe2, 1, EStrona::Prawa},  // Shift_L, Shift_R
    {0xffe3, 2, EStrona::Lewa}, {0xffe4, 2, EStrona::Prawa},  // Control_L, Control_R
    {0xffe9, 3, EStrona::Lewa}, {0xffea, 3, EStrona::Prawa},  // Alt_L, Alt_R
    {0xffe7, 3, EStrona::Lewa}, {0xffe8, 3, EStrona::Prawa},  // Meta_L, Meta_R
    {0xfe03, 3, EStrona::Prawa},                              // ISO_Level3_Shift (AltGr)
};

constexpr std::array<const char*, 5> kSkorki = {"THEME_0", "THEME_1", "THEME_2", "THEME_3", "THEME_4"};

bool ZnakWzorca(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '*' || c == '?' || c == '.' || c == '_' || c == '-' || c == ';' || c == ' ' ||
           c == '[' || c == ']';
}

}  // namespace

// A width of 1920 gives 2.4; 640 gives 0.8, which is raised to 1.0, so the scale never goes below
// the design.
double SkalaEkranu(int szerokoscEkranu) {
    const double skala = szerokoscEkranu * 0.00125;
    return skala < 1.0 ? 1.0 : skala;
}

// At 96 dpi the window is 800 by 590, at 144 dpi 1200 by 885; a result under the minimum is raised
// to it.
TRozmiar RozmiarOkna(int dpi) {
    TRozmiar r;
    r.szerokosc = static_cast<int>(dpi / 96.0 * 800);
    r.wysokosc = static_cast<int>(dpi / 96.0 * 590);
    if (r.szerokosc < kMinSzerokosc) r.szerokosc = kMinSzerokosc;
    if (r.wysokosc < kMinWysokosc) r.wysokosc = kMinWysokosc;
    return r;
}

std::vector<TZakladkaMapy> ZakladkiMapy(const TKorekcje& korekcje) {
    std::vector<TZakladkaMapy> zakladki;
    for (const WierszZakladki& w : kZakladki)
        if (!w.warunek || korekcje.*w.warunek) zakladki.push_back({w.rodzaj, w.klucz});
    return zakladki;
}

// Returns 0 when the previous tab was a correction the new controller lacks or lies outside the
// new tab count; index 3 with obroty false gives 0.
int WybranaZakladkaPoPrzebudowie(int poprzednia, const TKorekcje& korekcje, std::size_t liczbaZakladek) {
    for (const WierszPowrotu& w : kPowroty)
        if (w.indeks == poprzednia && !(korekcje.*w.warunek)) return 0;
    if (poprzednia < 0 || static_cast<std::size_t>(poprzednia) >= liczbaZakladek) return 0;
    return poprzednia;
}

EKolorZakladkiBledow KolorZakladkiBledow(bool saKomunikaty, bool saBledyAktualne) {
    if (saBledyAktualne) return EKolorZakladkiBledow::Czerwony;
    if (saKomunikaty) return EKolorZakladkiBledow::Oliwkowy;
    return EKolorZakladkiBledow::Zwykly;
}

TKolorRgb Rgb(EKolorZakladkiBledow kolor) {
    switch (kolor) {
    case EKolorZakladkiBledow::Czerwony: return {255, 0, 0};
    case EKolorZakladkiBledow::Oliwkowy: return {128, 128, 0};
    case EKolorZakladkiBledow::Zwykly: break;
    }
    return {};
}

TWygladStatusu WygladStatusu(int stan) {
    // Any number outside 0 to 2 shows as row 0.
    const std::size_t i = stan < 0 || stan > 2 ? 0 : static_cast<std::size_t>(stan);
    return {kStatusy[i].klucz, kStatusy[i].zwykly, kStatusy[i].kolor};
}

TKolorRgb KolorAdaptacji(bool wlaczona) { return wlaczona ? TKolorRgb{0, 128, 0} : TKolorRgb{0, 0, 255}; }

bool CzyPrzyciskAdaptacji(bool maParametr720, bool maParametr1232) { return maParametr720 || maParametr1232; }

// With s = 1.5 the start is (277, 75) and the step (3, 3) lands at (281, 79), each sum truncated.
std::vector<TPunkt> SciezkaLupy(double s) {
    const int l = static_cast<int>(185 * s);
    const int t = static_cast<int>(50 * s);
    // Offsets in design pixels, each scaled and truncated on its own.
    constexpr int kKroki[][2] = {{0, 0}, {3, 3}, {6, 6}, {3, 9}, {-3, 6}};
    std::vector<TPunkt> sciezka;
    for (const auto& k : kKroki)
        sciezka.push_back({static_cast<int>(l + k[0] * s), static_cast<int>(t + k[1] * s)});
    return sciezka;
}

std::uint16_t KlawiszZeStrona(std::uint16_t klawisz, const TModyfikatory& mod) {
    struct Wiersz {
        bool TModyfikatory::*wcisniety;
        EStrona TModyfikatory::*strona;
        std::uint16_t lewy;
    };
    constexpr Wiersz kModyfikatory[] = {
        {&TModyfikatory::shift, &TModyfikatory::stronaShift, 160},
        {&TModyfikatory::ctrl, &TModyfikatory::stronaCtrl, 162},
        {&TModyfikatory::alt, &TModyfikatory::stronaAlt, 164},
    };
    // Each held modifier replaces the key in the order shift, ctrl, alt, so the last held one
    // wins; a right-side one adds 1, so a right ctrl gives 163.
    for (const Wiersz& w : kModyfikatory)
        if (mod.*w.wcisniety)
            klawisz = static_cast<std::uint16_t>(w.lewy + (mod.*w.strona == EStrona::Prawa ? 1 : 0));
    return klawisz;
}

// Unknown symbols give a default-built result; Meta and AltGr count as the third modifier, as Alt
// does.
TStronaModyfikatora StronaZSymbolu(unsigned symbol) {
    for (const WierszModyfikatora& w : kSymbole)
        if (w.symbol == symbol) return {w.ktory, w.strona};
    return {};
}

std::string OpisKlawisza(const std::string& nazwa, std::uint16_t klawisz) {
    // Names longer than 100 characters are cut to 100; "X" with 7 gives "X (7)".
    return nazwa.substr(0, 100) + " (" + std::to_string(klawisz) + ")";
}

// Theme ids 0 to 4 map to themselves and any other to -1, which NazwaSkorki turns into an empty
// name.
int IndeksSkorki(int themeId) { return themeId >= 0 && themeId < static_cast<int>(kSkorki.size()) ? themeId : -1; }

std::string NazwaSkorki(int indeks) {
    return IndeksSkorki(indeks) < 0 ? std::string() : std::string(kSkorki[static_cast<std::size_t>(indeks)]);
}

// Reads the "description|pattern|description|pattern" form; an empty description or pattern, an
// odd part count or a pattern character ZnakWzorca rejects makes the whole result
// kFiltrWszystkichPlikow. Patterns joined by ";" are joined by blanks instead, and pairs by ";;":
// "Text|*.txt;*.csv" gives "Text (*.txt *.csv)".
std::string FiltrDialogu(const std::string& filtr) {
    std::vector<std::string> czesci;
    std::string biezaca;
    for (char c : filtr) {
        if (c == '|') {
            czesci.push_back(biezaca);
            biezaca.clear();
        } else {
            biezaca += c;
        }
    }
    // The last part is pushed after the loop, so an empty filter is one empty part, an odd count.
    czesci.push_back(biezaca);
    if (czesci.size() % 2 != 0) return kFiltrWszystkichPlikow;
    std::string wynik;
    for (std::size_t i = 0; i < czesci.size(); i += 2) {
        const std::string& opis = czesci[i];
        std::string wzorzec = czesci[i + 1];
        if (opis.empty() || wzorzec.empty()) return kFiltrWszystkichPlikow;
        for (char c : wzorzec)
            if (!ZnakWzorca(c)) return kFiltrWszystkichPlikow;
        for (char& c : wzorzec)
            if (c == ';') c = ' ';
        if (!wynik.empty()) wynik += ";;";
        // Qt takes the patterns from the last parentheses; a description that already ends
        // with them stays as it is.
        const std::string wNawiasach = "(" + wzorzec + ")";
        if (opis.size() >= wNawiasach.size() && opis.compare(opis.size() - wNawiasach.size(), wNawiasach.size(), wNawiasach) == 0)
            wynik += opis;
        else
            wynik += opis + " " + wNawiasach;
    }
    return wynik;
}

}  // namespace RegulyOknaGlownego

namespace RegulyOknaGlownego {
// English first, then Polish, separated by a line holding one blank.
std::string KomunikatBrakujacegoPliku(const std::string& sciezka) {
    return "File '" + sciezka + "' not found. Reinstall program!\n \nNieznaleziono pliku '" + sciezka +
           "'. Zainstaluj program ponownie!";
}

std::string KomunikatNieczytelnegoPliku(const std::string& sciezka) {
    return "File '" + sciezka + "' cannot be read or holds no texts. Reinstall program!\n \nNie można odczytać pliku '" +
           sciezka + "' lub nie zawiera on tekstów. Zainstaluj program ponownie!";
}
}  // namespace RegulyOknaGlownego
