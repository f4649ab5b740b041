#pragma once
// The parameters tab without widgets: its rows as one table (walked by the frame's one loop),
// the heights of the groups whose rows come and go, the tab captions' margin, the rules that
// tie rows to other parameters, and the acceleration enleanment's encoding (parameter 2208).
// What the tab's buttons ask of the program comes through TAUslugiZakladkiParametrow.

#include <functional>
#include <optional>
#include <string>
#include <vector>

class TAVirtualZorv;
class TAVirtualZorvScalarParam;
class TVirtualZorvEvent;

namespace ZakladkaParametrow {

enum class EStrona { Samochod = 0, SterownikGazu = 1, Zaawansowane = 2 };

enum class ERodzaj {
    Lista,           // drop-down list of the parameter's value texts
    Pole,            // bound check box, its caption beside it
    Liczba,          // bound spin edit
    Wartosc,         // value label
    Radio,           // bound radio button
    Przycisk,        // button whose click the tab's logic sets
    LiczbaLogiki,    // spin edit bound by the tab's logic, not by the frame's source
    PoleILiczba,     // plain check box before the label, spin edit bound by the tab's logic
    WartoscIPrzycisk,  // value label and a button
    SygnalObrotow,   // list (parametr) and spin edit (parametr2) in one place, "[V]" beside
    Etykieta,        // a caption alone (a sub-heading)
    Suwak,           // the acceleration enleanment's group, set up by the tab's logic
};

enum class EWidocznosc {
    Zawsze,
    UkryjBezParametru,  // the control pack hides the row while the model lacks the parameter
    WgModelu,           // the frame shows it exactly while the parameter is available
    Nigdy,
};

struct TGrupa {
    EStrona strona;
    const char* nazwa;   // object name
    const char* klucz;   // caption key; null: a plain column box without frame or caption
    int kolumna;
    int ukryjBez;        // the whole group hidden while this parameter is missing (0: never)
    const char* podpowiedz = nullptr;  // the group's own hint key (null: none)
};

struct TWiersz {
    const char* grupa;
    const char* panel;   // the row's object name
    const char* nazwa;   // the edit control's object name (null: none the code needs)
    const char* klucz;   // caption key
    const char* podpowiedz;  // hint key (null: the caption key + "_H"; "": none)
    ERodzaj rodzaj;
    int parametr;
    const char* jednostka;   // "[...]" shown as it is, else a text key; null: none
    int dziesietne;
    double krok;             // 0: the edit's own
    double maks;             // 0: the parameter's
    bool wpisywanie;         // typing allowed in a spin edit
    bool krokWgParametru;    // steps by the parameter's own step functions
    EWidocznosc widocznosc;
    int wysokosc;            // pixels at scale 1
    int parametr2 = 0;       // the second control's parameter (SygnalObrotow)
    const char* nazwa2 = nullptr;  // the second control's object name
    double wartoscWlaczona = 1.0;  // check box or radio button: the value it stands for
    const char* klucz2 = nullptr;  // the second control's caption key (a button's)
};

const std::vector<TGrupa>& Grupy();
const std::vector<TWiersz>& Wiersze();
const TWiersz* Wiersz(const std::string& panel);
std::string KluczPodpowiedzi(const TWiersz& w);

// Height of the "switching to petrol" group: 1.1 × the first row's height (its caption's room,
// truncated) plus the rows shown; row "46" counts only with parameter 710.
int WysokoscGrupyNaBenzyne(bool z710);
// Height of the sensors group: 64 with its two fixed rows, 86 with the pressure sensor's row.
int WysokoscGrupyCzujnikow(bool z164);
// Room above the first row of a group with a caption.
constexpr int kNaglowekCzujnikow = 20;

// Two spaces each side of the tab captions for a Russian language file, else none.
std::string MarginesZakladek(const std::string& plikJezyka);

// The ten switching controls are locked while the controller runs on gas only (2206 = 1).
bool PrzelaczanieDozwolone(TAVirtualZorvScalarParam* tylkoGaz);

// The pulse-frequency edit's steps by the parameter's rounding step.
struct TKrokEdycji {
    int dziesietne;
    double krok;
};
TKrokEdycji KrokCzestotliwosci(double zaokraglenie);

// Lambda types 1 and 2 need the matching wiring: choosing one asks first.
bool LambdaWymagaPytania(double wartosc);

// RPM from the camshaft: the coil row is usable only without it, the pulses row only with it.
struct TRzedyWalka {
    bool cewka;
    bool impulsy;
};
TRzedyWalka RzedyWalka(double obrotyZWalka);

// The injector type is none of the listed values.
bool TypWtryskiwaczaNieznany(const std::vector<double>& wartosci, double biezaca);

// Acceleration enleanment (2208): 0 is off strength; 1..64 the weak side, 128 + n strength n
// on the strong side. The slider runs 1..129 with 65 (strength 0) in the middle.
constexpr int kSuwakMin = 1;
constexpr int kSuwakMax = 129;
constexpr int kSuwakSrodek = 65;
constexpr int kSuwakPodzialka = 9;
int WartoscZPozycji(int pozycja);
// The slider position of a value; none for 65..128, which the view never writes.
std::optional<int> PozycjaZWartosci(double wartosc);
// Percentage shown for strength n: truncation of n × 0.78125 + 0.229 (64 shows 50).
int Procent(double sila);
// The group's caption for a value: "122 - 12 [%]", "122 + 50 [%]", none for 65..128.
std::optional<std::string> OpisZubozenia(const std::string& tekst122, double wartosc);
std::string OpisZubozeniaWylaczonego(const std::string& tekst122);

}  // namespace ZakladkaParametrow

// What the tab's buttons and captions ask of the program: the settings file dialogs, the read
// of the settings back from the controller, the text lookup and the current language file.
class TAUslugiZakladkiParametrow {
public:
    virtual ~TAUslugiZakladkiParametrow() = default;
    virtual void WczytajUstawieniaZPliku() = 0;
    virtual void ZapiszUstawieniaDoPliku() = 0;
    virtual void OdczytajUstawieniaSterownika() = 0;
    virtual std::string Tekst(const std::string& klucz) = 0;
    virtual std::string PlikJezyka() = 0;
};

// What the tab asks of the model beyond its parameters: the generation-7 model's request that
// clears the emergency-start count, the generation-8 logic's new-characteristic test and the
// event after a settings file was stored. Each is empty for a model that lacks it.
struct TUslugiModeluParametrow {
    std::function<void()> kasujUruchomieniaAwaryjne;
    std::function<bool(int typ)> czyCharakterystykaNowa;
    TVirtualZorvEvent* onUstawieniaZapisane = nullptr;
};
TUslugiModeluParametrow UslugiModeluParametrow(TAVirtualZorv* model);
