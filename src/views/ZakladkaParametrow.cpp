/*
 * Holds the parameter tab's layout as data, together with the small value rules its controls use.
 * Groups name a page and a panel. Rows tie a panel to a group, a control kind, a parameter number
 * and the formatting and visibility listed in the key above the table. Row lookups walk kWiersze
 * by panel name, and group heights are sums of row heights. UslugiModeluParametrow tests the
 * model's concrete generation and fills only the services that generation has.
 */
#include "views/ZakladkaParametrow.h"

#include <cmath>

#include "core/AVirtualZorv.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v7/PakietyV7.h"
#include "generations/v7/Zorv_v7.h"
#include "generations/v8/KontrolerZorv_v8.h"
#include "generations/v8/Zorv_v8.h"

namespace ZakladkaParametrow {

namespace {

using S = EStrona;
using R = ERodzaj;
using W = EWidocznosc;

// The height of most rows; rows with buttons, the framed pair and the slider give their own
// height.
constexpr int kH = 22;  // one row at scale 1

// Rows find their group by comparing the string TWiersz::grupa with these panel names, so renaming
// a group means changing both tables.
const std::vector<TGrupa> kGrupy = {
    {S::Samochod, "PanelLewy", nullptr, 0, 0},
    {S::Samochod, "PanelPrawy", nullptr, 1, 0},
    {S::SterownikGazu, "GroupBoxPrzelaczenieNaGaz", "31", 0, 0},
    {S::SterownikGazu, "GroupBoxPrzelaczenieNaBenzyne", "40", 0, 0},
    {S::SterownikGazu, "GroupBoxKalibracja", "50", 1, 0},
    {S::SterownikGazu, "GroupBoxRodzajPaliwa", "60", 1, 0},
    {S::SterownikGazu, "PanelWskaznikPoziomuGazu", nullptr, 1, 0},
    {S::SterownikGazu, "PanelOpcjeWtryskiwaczy", nullptr, 2, 0},
    {S::SterownikGazu, "GroupBoxSensors", "510", 2, 0},
    {S::Zaawansowane, "GroupBoxUruchomieniaAwaryjne", "47", 0, 1355},
    {S::Zaawansowane, "GroupBoxOproznianieCisnienia", "64", 0, 1320},
    {S::Zaawansowane, "PanelZubozanie", "110", 0, 2200, "110_H"},
    {S::Zaawansowane, "PanelZaawansowanePrawy", nullptr, 1, 0},
    {S::Zaawansowane, "PanelEmulacjaSondyLambda", nullptr, 1, 900},
};

// group, row, control, caption, hint, kind, parameter, unit, decimals, step, maximum, typing,
// steps by parameter, visibility, height[, second parameter, second control, checked value,
// second caption]
const std::vector<TWiersz> kWiersze = {
    // The car: left column, then right column.
    {"PanelLewy", "PanelLiczbaCylindrow", nullptr, "12", nullptr, R::Lista, 102, nullptr, 0, 0, 0, false, false, W::Zawsze, kH},
    {"PanelLewy", "PanelLiczbaCylNaCewke", nullptr, "13", nullptr, R::Lista, 101, nullptr, 0, 0, 0, false, false, W::Zawsze, kH},
    {"PanelLewy", "PanelObrotyZWalka", nullptr, "22", nullptr, R::Pole, 1333, nullptr, 0, 0, 0, false, false, W::UkryjBezParametru, kH},
    {"PanelLewy", "PanelLiczbaImpulsowNaObrot", nullptr, "23", nullptr, R::Liczba, 1334, nullptr, 0, 0, 50, false, false, W::UkryjBezParametru, kH},
    {"PanelLewy", "PanelSygnalObrotow", "ComboBoxSygnalObrotow", "14", nullptr, R::SygnalObrotow, 171, "[V]", 1, 0.1, 50, false, false, W::WgModelu, kH, 121, "RXSpinEditSygnalObrotow"},
    {"PanelLewy", "PanelFiltrObrotow", nullptr, "20", nullptr, R::Pole, 715, nullptr, 0, 0, 0, false, false, W::UkryjBezParametru, kH},
    {"PanelLewy", "PanelTypSilnika", nullptr, "15", nullptr, R::Lista, 173, nullptr, 0, 0, 0, false, false, W::Zawsze, kH},
    {"PanelLewy", "PanelSilnikWankla", nullptr, "24", nullptr, R::Pole, 1326, nullptr, 0, 0, 0, false, false, W::UkryjBezParametru, kH},
    {"PanelPrawy", "PanelWtrBenzPlus", nullptr, "16", nullptr, R::Pole, 177, nullptr, 0, 0, 0, false, false, W::UkryjBezParametru, kH},
    {"PanelPrawy", "PanelTypLambdy", "ComboBoxLambdaType", "17", nullptr, R::Lista, 120, nullptr, 0, 0, 0, false, false, W::WgModelu, kH},
    {"PanelPrawy", "PanelTypWtrysku", nullptr, "18", nullptr, R::Lista, 170, nullptr, 0, 0, 0, false, false, W::WgModelu, kH},
    {"PanelPrawy", "PanelTypSterWtrysku", nullptr, "19", nullptr, R::Lista, 223, nullptr, 0, 0, 0, false, false, W::WgModelu, kH},
    // The gas controller.
    {"GroupBoxPrzelaczenieNaGaz", "PanelNaGazTemp", "SpinEditNaGazTemp", "32", nullptr, R::Liczba, 105, "TemperatureUnit", 0, 0, 0, false, true, W::Zawsze, kH},
    {"GroupBoxPrzelaczenieNaGaz", "PanelNaGazProg", "SpinEditNaGazProg", "33", nullptr, R::Liczba, 103, "[rpm]", 0, 20, 0, false, false, W::Zawsze, kH},
    {"GroupBoxPrzelaczenieNaGaz", "PanelNaGazCzas", "SpinEditNaGazCzas", "34", nullptr, R::Liczba, 109, "[s]", 1, 0, 0, false, true, W::Zawsze, kH},
    {"GroupBoxPrzelaczenieNaGaz", "PanelNaGazPrzelaczanie", "SpinEditNaGazPrzelaczanie", "35", nullptr, R::Liczba, 110, "[ms]", 0, 0, 0, false, true, W::Zawsze, kH},
    {"GroupBoxPrzelaczenieNaGaz", "PanelCieplyStart", "CheckBoxNaGazCieplyStart", "36", nullptr, R::Pole, 1400, nullptr, 0, 0, 0, false, false, W::WgModelu, kH},
    {"GroupBoxPrzelaczenieNaBenzyne", "PanelNaBenzTemp", "SpinEditNaBenzTemp", "41", nullptr, R::Liczba, 118, "TemperatureUnit", 0, 0, 0, false, true, W::Zawsze, kH},
    {"GroupBoxPrzelaczenieNaBenzyne", "PanelNaBenzMinObroty", "SpinEditNaBenzMinObroty", "42", nullptr, R::Liczba, 117, "[rpm]", 0, 20, 0, false, false, W::Zawsze, kH},
    {"GroupBoxPrzelaczenieNaBenzyne", "PanelNaBenzMaxObroty", "SpinEditNaBenzMaxObroty", "43", nullptr, R::Liczba, 104, "[rpm]", 0, 20, 0, false, false, W::Zawsze, kH},
    {"GroupBoxPrzelaczenieNaBenzyne", "PanelMaxObciazenieNaGazie", "SpinEditNaBenzObciazenie", "46", nullptr, R::Liczba, 710, "[%]", 0, 0, 0, true, true, W::WgModelu, kH},
    // The framed pair, 51 pixels together.
    {"GroupBoxPrzelaczenieNaBenzyne", "PanelCzasBleduCisnienia", nullptr, "44", nullptr, R::Liczba, 108, "[ms]", 0, 0, 0, false, true, W::Zawsze, 26},
    {"GroupBoxPrzelaczenieNaBenzyne", "PanelPrzyPierwszym", "CheckBoxNaBenzPrzyPierwszym", "45", nullptr, R::Pole, 220, nullptr, 0, 0, 0, false, false, W::Zawsze, 25},
    {"GroupBoxKalibracja", "PanelTempKalibracji", nullptr, "51", "", R::Wartosc, 182, nullptr, 0, 0, 0, false, false, W::Zawsze, kH},
    {"GroupBoxKalibracja", "PanelCisnienie", nullptr, "52", "", R::Etykieta, 0, nullptr, 0, 0, 0, false, false, W::Zawsze, kH},
    {"GroupBoxKalibracja", "PanelCisnienieRobocze", nullptr, "53", nullptr, R::Liczba, 106, nullptr, 2, 0, 0, false, true, W::Zawsze, kH},
    {"GroupBoxKalibracja", "PanelCisnienieMinimalne", nullptr, "54", nullptr, R::Liczba, 107, nullptr, 2, 0, 0, false, true, W::Zawsze, kH},
    {"GroupBoxRodzajPaliwa", "PanelLPG", nullptr, "60_V1", "", R::Radio, 221, nullptr, 0, 0, 0, false, false, W::Zawsze, kH, 0, nullptr, 0.0},
    {"GroupBoxRodzajPaliwa", "PanelCNG", nullptr, "60_V2", "", R::Radio, 221, nullptr, 0, 0, 0, false, false, W::Zawsze, kH, 0, nullptr, 1.0},
    {"PanelWskaznikPoziomuGazu", "PanelButtonWskaznikPoziomuGazu", "ButtonWskaznikPoziomuGazu", "80", "", R::Przycisk, 0, nullptr, 0, 0, 0, false, false, W::Zawsze, 30},
    {"PanelOpcjeWtryskiwaczy", "PanelRodzajWtr", "ComboBoxRodzajWtr", "61", "61_H", R::Lista, 112, nullptr, 0, 0, 0, false, false, W::Zawsze, kH},
    {"PanelOpcjeWtryskiwaczy", "PanelPodgrzewanieWtr", nullptr, "62", nullptr, R::Pole, 224, nullptr, 0, 0, 0, false, false, W::WgModelu, kH},
    {"PanelOpcjeWtryskiwaczy", "PanelObcinanieDotryskow", nullptr, "63", nullptr, R::Liczba, 700, "[ms]", 1, 0, 0, true, true, W::WgModelu, kH},
    {"PanelOpcjeWtryskiwaczy", "PanelButtonKorekcjeWtr", "ButtonKorekcjeWtr", "70", "", R::Przycisk, 0, nullptr, 0, 0, 0, false, false, W::Zawsze, 30},
    {"GroupBoxSensors", "PanelReducerSensor", nullptr, "513", nullptr, R::Lista, 161, nullptr, 0, 0, 0, false, false, W::Zawsze, kH},
    {"GroupBoxSensors", "PanelGasTempSensor", nullptr, "514", nullptr, R::Lista, 162, nullptr, 0, 0, 0, false, false, W::Zawsze, kH},
    {"GroupBoxSensors", "PanelPressureSensor", nullptr, "511", nullptr, R::Lista, 164, nullptr, 0, 0, 0, false, false, W::UkryjBezParametru, kH},
    // Advanced.
    {"GroupBoxUruchomieniaAwaryjne", "PanelDopuszczalneUruchomienia", "RXSpinEditDopuszczalneUruchomieniaAwaryjne", "47_1", "47_1_H", R::PoleILiczba, 1355, nullptr, 0, 0, 0, false, true, W::Zawsze, kH, 0, "CheckBoxDopuszczalneUruchomieniaAwaryjne"},
    {"GroupBoxUruchomieniaAwaryjne", "PanelWykonaneUruchomienia", nullptr, "47_2", "47_2_H", R::WartoscIPrzycisk, 1356, nullptr, 0, 0, 0, false, false, W::Zawsze, 26, 0, "ButtonKasujWykonaneUruchAwaryjne", 1.0, "49"},
    {"GroupBoxOproznianieCisnienia", "PanelOproznianieProg", "RXSpinEditOproznianieCisnienia_Prog", "65", nullptr, R::PoleILiczba, 1320, "PressureUnit", 1, 0.1, 0, false, false, W::Zawsze, kH, 0, "CheckBoxOproznianieCisnienia"},
    {"GroupBoxOproznianieCisnienia", "PanelOproznianieIntensywnosc", "RXSpinEditOproznianieCisnienia_Intensywnosc", "66", nullptr, R::LiczbaLogiki, 1330, "[1/s]", 0, 0, 0, false, false, W::Zawsze, kH},
    {"PanelZubozanie", "PanelZubozanieMaxCzasWtr", "RXSpinEditZubozanie_MaxCzasWtr", "111", nullptr, R::PoleILiczba, 2200, "[ms]", 1, 0, 0, false, false, W::Zawsze, kH, 0, "CheckBoxZubozanie"},
    {"PanelZubozanie", "PanelZubozanieProgTempRed", "RXSpinEditZubozanie_ProgTempRed", "112", nullptr, R::PoleILiczba, 2201, "TemperatureUnit", 0, 0, 0, false, false, W::Zawsze, kH, 0, "CheckBoxZubozanie_ProgTempRed"},
    {"PanelZubozanie", "PanelZubozanie_MaxObroty", "RXSpinEditZubozanie_MaxObroty", "113", nullptr, R::LiczbaLogiki, 2202, "[rpm]", 0, 0, 0, false, false, W::WgModelu, kH},
    {"PanelZaawansowanePrawy", "PanelZubozanieMazda702", nullptr, "21", nullptr, R::Liczba, 702, nullptr, 0, 0, 0, true, false, W::WgModelu, kH},
    {"PanelZaawansowanePrawy", "PanelZubozanieMazda703", nullptr, "21", nullptr, R::Pole, 703, nullptr, 0, 0, 0, false, false, W::WgModelu, kH},
    {"PanelZaawansowanePrawy", "PanelWylaczajElektrozawor", nullptr, "120", nullptr, R::Pole, 2205, nullptr, 0, 0, 0, false, false, W::WgModelu, kH},
    {"PanelZaawansowanePrawy", "PanelPracaTylkoNaGazie", nullptr, "121", nullptr, R::Pole, 2206, nullptr, 0, 0, 0, false, false, W::WgModelu, kH},
    {"PanelZaawansowanePrawy", "AccelEnleanment_GroupBox", nullptr, "122", "", R::Suwak, 2208, nullptr, 0, 0, 0, false, false, W::Zawsze, 50},
    {"PanelZaawansowanePrawy", "PanelDolewanieBenzyny", nullptr, "1840", nullptr, R::Liczba, 2999, nullptr, 0, 0, 0, false, false, W::Nigdy, kH},
    {"PanelEmulacjaSondyLambda", "PanelEmulacjaWlaczona", nullptr, "520", "", R::Pole, 900, nullptr, 0, 0, 0, false, false, W::Zawsze, kH},
    {"PanelEmulacjaSondyLambda", "PanelEmulacjaProg", nullptr, "521", "", R::Liczba, 901, "[V]", 2, 0.01, 0, false, false, W::Zawsze, kH},
};

// Zero for a panel not in the table, so an unknown name adds nothing to a sum.
int WysokoscWiersza(const char* panel) {
    const TWiersz* w = Wiersz(panel);
    return w ? w->wysokosc : 0;
}

}  // namespace

// Both tables are built once and never changed, so these references and the row pointers that
// Wiersz returns stay valid for the whole run.
const std::vector<TGrupa>& Grupy() { return kGrupy; }
const std::vector<TWiersz>& Wiersze() { return kWiersze; }

// A linear search that returns the row with this panel name, or null. Each panel name appears once
// in the table, so the match is unique.
const TWiersz* Wiersz(const std::string& panel) {
    for (const TWiersz& w : kWiersze)
        if (panel == w.panel) return &w;
    return nullptr;
}

// A row's own hint key wins even when it is empty, as for "51", whose "" gives "". Only a null
// hint builds klucz + "_H"; for example "12" gives "12_H".
std::string KluczPodpowiedzi(const TWiersz& w) {
    if (w.podpowiedz) return w.podpowiedz;
    return std::string(w.klucz) + "_H";
}

int WysokoscGrupyNaBenzyne(bool z710) {
    int suma = 0;
    for (const TWiersz& w : kWiersze)
        if (std::string(w.grupa) == "GroupBoxPrzelaczenieNaBenzyne" && (z710 || w.parametr != 710)) suma += w.wysokosc;
    return static_cast<int>(1.1 * WysokoscWiersza("PanelNaBenzTemp") + suma);
}

// Starts from kNaglowekCzujnikow and adds the three sensor rows, 66 pixels in all, or 44 when z164
// is false and 164's row is dropped.
int WysokoscGrupyCzujnikow(bool z164) {
    int suma = kNaglowekCzujnikow;
    for (const TWiersz& w : kWiersze)
        if (std::string(w.grupa) == "GroupBoxSensors" && (z164 || w.parametr != 164)) suma += w.wysokosc;
    return suma;
}

// A substring search, so a full path to the Russian file also gets the two-space margin; every
// other file gets none.
std::string MarginesZakladek(const std::string& plikJezyka) {
    return plikJezyka.find("Russian.lng") != std::string::npos ? "  " : "";
}

// Only a present parameter equal to exactly 1.0 forbids switching; a missing one allows it.
bool PrzelaczanieDozwolone(TAVirtualZorvScalarParam* tylkoGaz) { return !(tylkoGaz && tylkoGaz->GetValue() == 1.0); }

// Only exactly 1.0 picks whole numbers with step 1; any other rounding, even 0.5, gets two
// decimals with step 0.01.
TKrokEdycji KrokCzestotliwosci(double zaokraglenie) {
    if (zaokraglenie == 1.0) return {0, 1.0};
    return {2, 0.01};
}

// Only the values 1 and 2 need the question; 0 or 3, for example, do not.
bool LambdaWymagaPytania(double wartosc) { return wartosc == 1.0 || wartosc == 2.0; }

// The two flags are always opposite: 0 gives {true, false}, and any other value, including NaN,
// gives {false, true}.
TRzedyWalka RzedyWalka(double obrotyZWalka) {
    const bool zWalka = obrotyZWalka != 0.0;
    return {!zWalka, zWalka};
}

// Each listed value is compared exactly, so an empty list, or a value lying between two entries,
// reports unknown.
bool TypWtryskiwaczaNieznany(const std::vector<double>& wartosci, double biezaca) {
    for (double w : wartosci)
        if (w == biezaca) return false;
    return true;
}

// Positions up to 65 count down from 65 to 0, and positions from 66 jump past the gap to 129
// upward; for example 5 gives 60 and 67 gives 130.
int WartoscZPozycji(int pozycja) { return pozycja < 66 ? 65 - pozycja : pozycja + 63; }

std::optional<int> PozycjaZWartosci(double wartosc) {
    if (wartosc < 65) return static_cast<int>(65 - wartosc);
    if (wartosc > 128) return static_cast<int>(wartosc - 128 + 65);
    return std::nullopt;
}

// 0.78125 is 100/128, so 128 maps to 100. The added 0.229 shifts the truncation; for example 10
// gives 7.8125 + 0.229 = 8.04, so 8.
int Procent(double sila) { return static_cast<int>(sila * 0.78125 + 0.229); }

// Below 65 the raw value gives the minus percentage, so 64 gives " - 50 [%]". Above 128 the excess
// over 128 gives the plus percentage, so 192 gives " + 50 [%]". Values from 65 to 128 give no
// text.
std::optional<std::string> OpisZubozenia(const std::string& tekst122, double wartosc) {
    if (wartosc < 65) return tekst122 + " - " + std::to_string(Procent(wartosc)) + " [%]";
    if (wartosc > 128) return tekst122 + " + " + std::to_string(Procent(wartosc - 128)) + " [%]";
    return std::nullopt;
}

// Keeps the trailing space after "[%]", unlike the texts that OpisZubozenia builds.
std::string OpisZubozeniaWylaczonego(const std::string& tekst122) { return tekst122 + " - 0 [%] "; }

}  // namespace ZakladkaParametrow

// Each service is set only when the model is that generation's class, so a null model or any other
// class leaves u as default-built; callers must test each service before using it.
TUslugiModeluParametrow UslugiModeluParametrow(TAVirtualZorv* model) {
    TUslugiModeluParametrow u;
    if (auto* v2 = dynamic_cast<TZorv_v2*>(model)) {
        // Stores the address of the controller's handler member, so it is only as valid as that
        // controller; a v2 model without a controller leaves it unset.
        if (TKontrolerZorv_v2* logika = v2->GetKontroler()) u.onUstawieniaZapisane = &logika->OnUstawieniaZapisane;
    }
    if (auto* v7 = dynamic_cast<TZorv_v7*>(model)) {
        // The lambda holds the raw model pointer, so it must not run after the model is destroyed;
        // when the packet is missing, nothing is sent.
        u.kasujUruchomieniaAwaryjne = [v7] {
            if (auto* pakiet = v7->Pakiet(PakietV7::Pak_Sterownik_MaxNofStartsInAwaria_Kod1)) pakiet->Send();
        };
    }
    if (auto* v8 = dynamic_cast<TZorv_v8*>(model)) {
        u.czyCharakterystykaNowa = [v8](int typ) {
            // The controller is looked up on every call, and a missing one answers false.
            TKontrolerZorv_v8* logika = v8->GetKontrolerV8();
            return logika && logika->CzyCharakterystykaNowa(typ);
        };
    }
    return u;
}
