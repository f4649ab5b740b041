// The presets of the new sensor and injector types, the settings each controller model offers,
// the factory defaults of this generation and the breakpoints of the RPM-correction map.

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/RawValue.h"
#include "core/VZPar_template1BitParam.h"
#include "core/VZPar_templateSteppedParam.h"
#include "core/VZPar_templateStringParams.h"
#include "core/VirtZorvParamBucket.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/Zorv_v2.h"
#include "generations/v4/KontrolerMarkiZorv_v4.h"
#include "generations/v4/KontrolerZorv_v4.h"
#include "link/KolejkaOffline.h"
#include "link/VirtualZorvTransmissionQueue.h"

namespace {

using Preset = TKontrolerZorv_v2::PresetRodzaju;

bool Wsrod(int kod, std::initializer_list<int> kody) { return std::find(kody.begin(), kody.end(), kod) != kody.end(); }

// Level-sensor type (160) -> LED thresholds 150, 151, 152, 153, for the WPG sensors.
constexpr std::array<int, 4> kProgiLED = {150, 151, 152, 153};
// clang-format off
constexpr Preset kPresetyLEDV4[] = {
    {4, {4.0, 3.0, 2.0, 1.0}},  // WPG1
    {5, {0.6, 1.2, 1.8, 2.4}},  // WPG2
    {6, {4.0, 3.0, 2.0, 1.0}},  // WPG4
    {7, {1.0, 2.0, 3.0, 4.0}},  // WPGH 1
    {8, {4.0, 3.0, 2.0, 1.0}},  // WPGH 2
    {9, {4.0, 3.0, 2.0, 1.0}},  // WPG 20K
};

// Injector type (112) -> 111, 116, 119, 226, as generation 2's presets.
constexpr Preset kPresetyWtryskiwaczyV4[] = {
    {14, {0.9, 4.5, 50.0, 2.0}},  // Lovato JLP 4
};
// clang-format on

// What a setting offers while its feature is there, and while it is not: a range, and for a
// switch the freedom to be set (a switch of a missing feature is held at 0, and a 1 the
// controller reports is written back as 0).
struct Zakres {
    bool jest = false;
    double min = 0.0, max = 0.0;
};
struct Dostepnosc {
    bool (TKontrolerMarkiZorv_v4::*cecha)();
    int numer;
    Zakres zakresGdyJest{};
    Zakres zakresGdyBrak{};
    bool przelacznik = false;
};
using M = TKontrolerMarkiZorv_v4;
constexpr Zakres Od(double min, double max) { return {true, min, max}; }
// clang-format off
constexpr Dostepnosc kDostepnosciV4[] = {
    // The OBD adapter, its values and the adaptation that follows the car's trims.
    {&M::CzyCzujnikiWPG, 684}, {&M::CzyCzujnikiWPG, 650}, {&M::CzyCzujnikiWPG, 651},
    {&M::CzyCzujnikiWPG, 653}, {&M::CzyCzujnikiWPG, 654}, {&M::CzyCzujnikiWPG, 655},
    {&M::CzyCzujnikiWPG, 660}, {&M::CzyCzujnikiWPG, 661}, {&M::CzyCzujnikiWPG, 665},
    {&M::CzyCzujnikiWPG, 666}, {&M::CzyCzujnikiWPG, 680}, {&M::CzyCzujnikiWPG, 681},
    {&M::CzyCzujnikiWPG, 682}, {&M::CzyCzujnikiWPG, 683},
    {&M::CzyCzujnikiWPG, 720, {}, {}, true},
    {&M::CzyCzujnikiWPG, 750}, {&M::CzyCzujnikiWPG, 751},
    {&M::CzyCzujnikiWPG, 800}, {&M::CzyCzujnikiWPG, 801}, {&M::CzyCzujnikiWPG, 803}, {&M::CzyCzujnikiWPG, 804},
    {&M::CzyCzujnikiWPG, 2011, {}, {}, true}, {&M::CzyCzujnikiWPG, 2012, {}, {}, true},
    {&M::CzyCzujnikiWPG, 2013, {}, {}, true}, {&M::CzyCzujnikiWPG, 2014, {}, {}, true},
    {&M::CzyCzujnikiWPG, 2015, {}, {}, true}, {&M::CzyCzujnikiWPG, 2016, {}, {}, true},
    {&M::CzyCzujnikiWPG, 2017, {}, {}, true}, {&M::CzyCzujnikiWPG, 2018, {}, {}, true},
    {&M::CzyCzujnikiWPG, 2100}, {&M::CzyCzujnikiWPG, 2110}, {&M::CzyCzujnikiWPG, 2111}, {&M::CzyCzujnikiWPG, 2112},
    // Maximum load on gas and the load indicator it is judged by.
    {&M::CzyKanalyOscyloskopu, 710, Od(0.0, 100.0), Od(100.0, 100.0)},
    {&M::CzyKanalyOscyloskopu, 719},
    // Threshold for cutting additional injections.
    {&M::CzyWariantZapasowy, 700, Od(0.0, 5.0), Od(0.0, 0.0)},
};

// Lean-out at half-sequential injection: later generations offer it to more models.
constexpr Dostepnosc kZubozeniePrzyPolsekwencji[] = {
    {&M::CzyFunkcjaGeneracji4, 702, Od(0.0, 50.0), Od(0.0, 0.0)},
};

// The gas-level sensors a board of version 0 on an unrecognised or code-5 model lacks.
struct CzujnikWPG {
    double wartosc;
    unsigned char kod;
    const char* tekst;
};
constexpr CzujnikWPG kCzujnikiWPG[] = {
    {4.0, 11, "WPG1"},
    {5.0, 16, "WPG2"},
    {9.0, 51, "WPG 20K"},
};

// Factory defaults of this generation, in the order they are set: one value, or every value
// of a table (wszystkie).
struct Domyslna {
    int numer;
    double wartosc;
    bool wszystkie = false;
};
constexpr Domyslna kUstawieniaDomyslneV4[] = {
    {680, 0.0}, {681, 0.0}, {650, 0.0}, {651, 0.0}, {653, 0.0}, {654, 0.0}, {660, 0.0}, {661, 0.0},
    {655, 0.0}, {665, 0.0}, {666, 0.0}, {700, 0.0}, {701, 0.0}, {702, 0.0},
    {710, 100.0}, {715, 0.0}, {719, 0.0},
    {740, 500.0}, {741, 6000.0}, {742, 500.0},
    {745, 5.0}, {746, 100.0}, {747, 5.0},
    {750, 0.0, true}, {751, 0.0, true},
    {800, 0.0}, {801, 0.0}, {803, 0.0}, {804, 0.0}, {715, 0.0},
    {723, 100.0}, {720, 0.0},
};
// clang-format on

// The breakpoints of one axis of the RPM-correction map and the address table that holds
// them: entry j stands for j table steps and holds the number of the axis interval it falls in.
struct OsKorekcji {
    const char* nazwa;
    int tablica;
    int punkty;
    int wpisy;
    double ostatni;           // the last breakpoint, forced like the first (0)
    double wpisyNaJednostke;  // table entries per breakpoint unit
    double krokTablicy;       // breakpoint units per table entry
};
using K = TKontrolerZorv_v4;
// clang-format off
constexpr OsKorekcji kOsWtr = {"UstawPunktyMapyKorekcjiWtr", 705, K::kPunktyWtr, K::kWpisyTablicyWtr, 25.0,   10.0, 0.1};
constexpr OsKorekcji kOsObr = {"UstawPunktyMapyKorekcjiObr", 706, K::kPunktyObr, K::kWpisyTablicyObr, 6000.0, 0.01, 100.0};
// clang-format on

}  // namespace

// ---- Presets

void TKontrolerZorv_v4::UstawProgiLEDDlaCzujnikaPoziomu() {
    TKontrolerZorv_v3::UstawProgiLEDDlaCzujnikaPoziomu();
    if (!Skalar(160)) return;
    const int rodzaj = Calkowita(WartoscPoDekodowaniu(160));
    for (const Preset& preset : kPresetyLEDV4) {
        if (preset.rodzaj != rodzaj) continue;
        for (size_t i = 0; i < kProgiLED.size(); ++i)
            if (TVirtualZorvScalarParam* p = Skalar(kProgiLED[i])) p->SetValue(preset.wartosci[i]);
    }
}

void TKontrolerZorv_v4::UstawDomyslneDlaRodzajuWtryskiwacza() {
    TKontrolerZorv_v3::UstawDomyslneDlaRodzajuWtryskiwacza();
    ZastosujPresetWtryskiwacza(kPresetyWtryskiwaczyV4);
}

// ---- Choices that follow the controller

namespace {

void ZastosujDostepnosc(std::span<const Dostepnosc> reguly, TKontrolerMarkiZorv_v4* marka, TZorv_v2& model) {
    TVirtZorvParamBucket* rejestr = model.GetParamBucket();
    if (!rejestr) return;
    for (const Dostepnosc& r : reguly) {
        TVirtualZorvHardParameter* p = model.Parametr(r.numer);
        if (!p) continue;
        const bool jest = marka && (marka->*r.cecha)();
        if (jest)
            rejestr->ActivateParam(p, r.numer);
        else
            rejestr->DeactivateParam(p, r.numer);
        const Zakres& zakres = jest ? r.zakresGdyJest : r.zakresGdyBrak;
        if (zakres.jest)
            if (auto* s = dynamic_cast<TVZPar_templateSteppedParam*>(p)) s->SetRange(zakres.min, zakres.max);
        if (r.przelacznik) {
            if (auto* bit = dynamic_cast<TVZPar_template1BitParam*>(p)) {
                if (jest)
                    bit->SetForced(false);
                else
                    bit->SetForcedValue(true, 0);
            }
        }
    }
}

}  // namespace

void TKontrolerZorv_v4::UstawOpisyOpcjiWgWariantu() {
    TKontrolerZorv_v3::UstawOpisyOpcjiWgWariantu();
    if (!model_) return;
    ZastosujDostepnosc(kDostepnosciV4, MarkaV4(), *model_);
    UstawDostepnoscZubozeniaPrzyPolsekwencji();

    auto* czujnik = Par<TVZPar_templateMultiBitStringParam>(160);
    if (!czujnik) return;
    const bool bezWPG = !Wsrod(PobierzKodModelu(), {1, 2, 3, 4, 6, 7, 8}) && WartoscPoDekodowaniu(47) == 0.0;
    for (const CzujnikWPG& c : kCzujnikiWPG) {
        if (bezWPG) {
            czujnik->TVZPar_templateMultiBitParam::RemoveValue(c.wartosc);
            czujnik->TVirtualZorvParamWithString::RemoveValue(c.wartosc);
        } else {
            czujnik->AddCode(c.kod, c.wartosc);
            czujnik->AddLiteralText(c.tekst, c.wartosc);
        }
    }
}

void TKontrolerZorv_v4::UstawDostepnoscZubozeniaPrzyPolsekwencji() {
    if (model_) ZastosujDostepnosc(kZubozeniePrzyPolsekwencji, MarkaV4(), *model_);
}

// ---- Factory defaults

void TKontrolerZorv_v4::UstawUstawieniaDomyslne() {
    TKontrolerZorv_v3::UstawUstawieniaDomyslne();
    if (!model_) return;
    KolejkaOffline offline(model_->GetQueue());

    std::vector<double> czasy(kPunktyWtr), obroty(kPunktyObr);
    for (int i = 0; i < kPunktyWtr; ++i) czasy[static_cast<size_t>(i)] = i;
    for (int i = 0; i < kPunktyObr; ++i) obroty[static_cast<size_t>(i)] = 500.0 * i;
    UstawPunktyMapyKorekcjiWtr(std::move(czasy));
    UstawPunktyMapyKorekcjiObr(std::move(obroty));

    for (const Domyslna& d : kUstawieniaDomyslneV4) {
        TVirtualZorvScalarParam* p = Skalar(d.numer);
        if (!p) continue;
        if (!d.wszystkie) {
            p->SetValue(d.wartosc);
            continue;
        }
        const int ile = p->GetValueCount();
        for (int i = 0; i < ile; ++i) p->SetValueAt(static_cast<unsigned>(i), d.wartosc);
    }
}

// ---- Breakpoints of the RPM-correction map

namespace {

void UstawPunkty(TVirtualZorvScalarParam* tablica, const OsKorekcji& os, std::vector<double> punkty) {
    // A short axis would leave the table's last intervals without a breakpoint.
    const size_t potrzebne = static_cast<size_t>(os.punkty);
    if (punkty.size() < potrzebne)
        throw std::out_of_range(std::string(os.nazwa) + ": " + std::to_string(potrzebne) + " breakpoints needed, " +
                                std::to_string(punkty.size()) + " given");
    if (!tablica) return;
    punkty.resize(potrzebne);
    punkty.front() = 0.0;
    punkty.back() = os.ostatni;
    // Each entry takes the interval it falls in; the interval rises by one entry at most, so
    // breakpoints closer than one step still get an entry each.
    size_t przedzial = 0;
    for (int j = 0; j < os.wpisy; ++j) {
        if (przedzial + 1 < punkty.size() && j >= rawvalue::RoundHalfEven(punkty[przedzial + 1] * os.wpisyNaJednostke))
            ++przedzial;
        tablica->SetValueAt(static_cast<unsigned>(j), static_cast<double>(przedzial));
    }
}

std::vector<double> PobierzPunkty(TVirtualZorvScalarParam* tablica, const OsKorekcji& os) {
    std::vector<int> pozycje;
    const int wpisy = tablica ? std::min(os.wpisy, tablica->GetValueCount()) : 0;
    if (tablica) tablica->Decode();
    for (int j = 0; j < wpisy; ++j) {
        const auto wpis = rawvalue::Trunc(tablica->GetValueAt(static_cast<unsigned>(j)));
        if (j == 0 || wpis != rawvalue::Trunc(tablica->GetValueAt(static_cast<unsigned>(j - 1)))) pozycje.push_back(j);
    }
    // A table that names fewer intervals than the axis has gets the lowest free positions.
    for (int j = 0; static_cast<int>(pozycje.size()) < os.punkty; ++j)
        if (std::find(pozycje.begin(), pozycje.end(), j) == pozycje.end()) pozycje.push_back(j);
    std::sort(pozycje.begin(), pozycje.end());
    pozycje.resize(static_cast<size_t>(os.punkty));
    std::vector<double> punkty;
    punkty.reserve(pozycje.size());
    for (int j : pozycje) punkty.push_back(j * os.krokTablicy);
    return punkty;
}

}  // namespace

void TKontrolerZorv_v4::UstawPunktyMapyKorekcjiWtr(std::vector<double> punkty) {
    UstawPunkty(Skalar(kOsWtr.tablica), kOsWtr, std::move(punkty));
}

std::vector<double> TKontrolerZorv_v4::PobierzPunktyMapyKorekcjiWtr() {
    return PobierzPunkty(Skalar(kOsWtr.tablica), kOsWtr);
}

void TKontrolerZorv_v4::UstawPunktyMapyKorekcjiObr(std::vector<double> punkty) {
    UstawPunkty(Skalar(kOsObr.tablica), kOsObr, std::move(punkty));
}

std::vector<double> TKontrolerZorv_v4::PobierzPunktyMapyKorekcjiObr() {
    return PobierzPunkty(Skalar(kOsObr.tablica), kOsObr);
}
