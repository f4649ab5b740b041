#pragma once
// What the main window and its small windows decide without drawing: the screen scale, the
// window's first size, which map tabs a controller gets, the errors tab's colour, the
// connection panel's text and colour, the magnifier's path, the gas/petrol key with its side
// and the options' theme index.

#include <cstdint>
#include <string>
#include <vector>

struct TKolorRgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const TKolorRgb&) const = default;
};

struct TPunkt {
    int x = 0, y = 0;
    bool operator==(const TPunkt&) const = default;
};

namespace RegulyOknaGlownego {

// The screen's width against 800 pixels, never below 1.0.
double SkalaEkranu(int szerokoscEkranu);

// The main window's first size at a resolution: 800 × 590 scaled by dpi / 96, truncated; the
// height never below the window's minimum of 592 (the width's minimum is 800).
struct TRozmiar {
    int szerokosc = 0, wysokosc = 0;
    bool operator==(const TRozmiar&) const = default;
};
TRozmiar RozmiarOkna(int dpi);
constexpr int kMinSzerokosc = 800;
constexpr int kMinWysokosc = 592;

// Kinds of map tab, in the order the tabs are added.
enum class ERodzajZakladkiMapy { Mapa = 0, Odchylka = 1, KorekcjaTemperatury = 2, KorekcjaObrotow = 3,
                                 KorekcjaCisnienia = 4, EmulacjaLambdy = 5 };

// What the controller corrects by.
struct TKorekcje {
    bool temperatura = false;
    bool obroty = false;
    bool cisnienie = false;
};

struct TZakladkaMapy {
    ERodzajZakladkiMapy rodzaj;
    std::string klucz;  // caption's text key
};

// The map tabs for a controller: map and deviation always, then each correction it has.
std::vector<TZakladkaMapy> ZakladkiMapy(const TKorekcje& korekcje);
// The tab to select again after a rebuild: the one selected before, 0 when that was the tab of
// a correction the new controller lacks, and 0 when the new set has no tab at that index.
int WybranaZakladkaPoPrzebudowie(int poprzednia, const TKorekcje& korekcje, std::size_t liczbaZakladek);

// The errors tab: red with current errors, olive with messages only, else none (the tab
// control's own colour).
enum class EKolorZakladkiBledow { Zwykly, Oliwkowy, Czerwony };
EKolorZakladkiBledow KolorZakladkiBledow(bool saKomunikaty, bool saBledyAktualne);
TKolorRgb Rgb(EKolorZakladkiBledow kolor);

// The connection panel: 0 disconnected, 1 connecting, 2 connected.
struct TWygladStatusu {
    std::string klucz;
    bool kolorZwykly = false;  // the window's own colour (connected)
    TKolorRgb kolor;
};
TWygladStatusu WygladStatusu(int stan);

// The adaptation button's text colour once the controller reports a change: green when
// adaptation is on, blue when off.
TKolorRgb KolorAdaptacji(bool wlaczona);
// The button is there for a controller with parameter 720 or 1232.
bool CzyPrzyciskAdaptacji(bool maParametr720, bool maParametr1232);

// The magnifier's path from its place scaled by s (label width / 501).
std::vector<TPunkt> SciezkaLupy(double s);

// The gas/petrol key with the modifiers held: each held modifier, in the order Shift, Ctrl,
// Alt, replaces the key by its own sided code (160/161, 162/163, 164/165; the last wins). A
// modifier whose side is not known counts as the left one.
enum class EStrona { Nieznana, Lewa, Prawa };
struct TModyfikatory {
    bool shift = false, ctrl = false, alt = false;
    EStrona stronaShift = EStrona::Nieznana, stronaCtrl = EStrona::Nieznana, stronaAlt = EStrona::Nieznana;
};
std::uint16_t KlawiszZeStrona(std::uint16_t klawisz, const TModyfikatory& mod);
// The side of a modifier from the key symbol of its own press (X11 Shift_L... Alt_R, Meta_L/R
// count as Alt); Nieznana for any other symbol.
struct TStronaModyfikatora {
    int ktory = 0;  // 0 none, 1 Shift, 2 Ctrl, 3 Alt
    EStrona strona = EStrona::Nieznana;
};
TStronaModyfikatora StronaZSymbolu(unsigned symbol);
// The options' key text: the key's name, " (", its code, ")".
std::string OpisKlawisza(const std::string& nazwa, std::uint16_t klawisz);

// The chart theme's list index from the ini: -1 (none) outside 0..4.
int IndeksSkorki(int themeId);
// The chart theme's resource name for a list index; empty for none.
std::string NazwaSkorki(int indeks);

// A dialog filter of a language file ("Settings files (*.ust)|*.ust", pairs joined by '|') as
// Qt writes it ("Settings files (*.ust);;..."); one pair of "all files" when the text is no
// such list: an odd number of parts, an empty part, or a pattern with a character a file
// pattern has no use for.
std::string FiltrDialogu(const std::string& filtr);
constexpr const char* kFiltrWszystkichPlikow = "* (*)";

}  // namespace RegulyOknaGlownego

namespace RegulyOknaGlownego {
// The message of a required program file that is missing, in English and Polish.
std::string KomunikatBrakujacegoPliku(const std::string& sciezka);
// The same for a file that is there but cannot serve (unreadable, or not a language file).
std::string KomunikatNieczytelnegoPliku(const std::string& sciezka);
}  // namespace RegulyOknaGlownego

using RegulyOknaGlownego::EStrona;
using RegulyOknaGlownego::TKorekcje;
using RegulyOknaGlownego::TModyfikatory;
using RegulyOknaGlownego::TStronaModyfikatora;
using RegulyOknaGlownego::TWygladStatusu;
using RegulyOknaGlownego::TZakladkaMapy;
