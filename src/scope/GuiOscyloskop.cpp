/*
 * Holds the oscilloscope's channel table and recording order, and the hub that wires 49 chart
 * keepers to them. The constructor puts the three keeper arrays into identifier slots: plain
 * keepers at 0..28, OBD at 29..42 and QIV2 at 43..48. Each keeper starts with its own in-memory
 * series. PodlaczModel, reached from SetVirtualZorv, binds every keeper to its parameter and to
 * the model, with the K9 series as their shared time axis. DodajProbke adds one point per keeper
 * and appends a record to zapis_, which ZapiszPlik writes out. OtworzOdtwarzanie hands the keepers
 * a playback model and stops sampling.
 */
#include "scope/GuiOscyloskop.h"

#include <algorithm>
#include <cmath>

#include "core/AVirtualZorv.h"
#include "core/Lang.h"
#include "recognition/InicjalizatorWersji.h"
#include "scope/CzytnikPlikuRejestratora.h"
#include "scope/CzytnikPlikuOscyloskopu.h"
#include "views/OdcienieKolorow.h"

namespace {

// Colours are packed with red in the low byte, so clRed is 0x0000FF and clBlue is 0xFF0000.
constexpr TColor clBlack = 0x000000, clRed = 0x0000FF, clGreen = 0x008000, clBlue = 0xFF0000, clOlive = 0x008080,
                 clFuchsia = 0xFF00FF, clPurple = 0x800080, clMaroon = 0x000080, clTeal = 0x808000;
// Packs in the same layout as the constants above: RGB(255, 128, 64) gives 0x4080FF.
constexpr TColor RGB(unsigned r, unsigned g, unsigned b) { return r | g << 8 | b << 16; }

using R = ERodzajOpiekuna;
using K = EKanal;

// clang-format off
const std::array<TKanalOscyloskopu, kLiczbaKanalow> kKanaly{{
    // id       series                                        kind  param metric imperial offset drawn colour              name                                       byte
    {K::K0,  "WykresCisnGazu",                                R::Zwykly, 1050, 1.0,  0.1,  0.0,  true,  clGreen,            "{601} {602}",                             false},
    {K::K1,  "WykresCisnMAP",                                 R::Zwykly, 1051, 1.0,  0.1,  0.0,  true,  clOlive,            "{601} {603}",                             false},
    {K::K2,  "WykresLambda1",                                 R::Zwykly, 1040, 1.0,  1.0,  0.0,  true,  clFuchsia,          "{630} {631}",                             false},
    {K::K3,  "WykresLambda2",                                 R::Zwykly, 1041, 1.0,  1.0,  0.0,  true,  clPurple,           "{630} {632}",                             false},
    {K::K5,  "WykresZasilanie",                               R::Zwykly, 1080, 0.1,  0.1,  0.0,  true,  clOlive,            "{630} {633}",                             false},
    {K::K4,  "WykresTempGazu",                                R::Zwykly, 1111, 0.05, 0.02, 0.0,  true,  clMaroon,           "{625} {626}",                             false},
    {K::K6,  "WykresTempReduktora",                           R::Zwykly, 1110, 0.05, 0.02, 0.0,  true,  RGB(255, 128, 64),  "{625} {627}",                             false},
    {K::K7,  "WykresRPM",                                     R::Zwykly, 1030, 0.001, 0.001, 0.0, true, clRed,              "{640}",                                   false},
    {K::K8,  "WykresObciazenie",                              R::Zwykly, 719,  0.05, 0.05, 0.0,  false, clTeal,             "{660} [%]",                               false},
    {K::K9,  "WykresFakeLine",                                R::Zwykly, 0,    0.0,  0.0,  0.0,  true,  clBlack,            "",                                        false},
    {K::K10, "WykresPracaNaGazie",                            R::Zwykly, 1310, -5.0, -5.0, 10.0, true,  clGreen,            "{1564}",                                  false},
    {K::K11, "WykresCzasBenz1",                               R::Zwykly, 1001, 0.1,  0.1,  0.0,  true,  clBlue,             "{610} {611_V0} 1",                        false},
    {K::K12, "WykresCzasBenz2",                               R::Zwykly, 1002, 0.1,  0.1,  0.0,  true,  clBlue,             "{610} {611_V0} 2",                        false},
    {K::K13, "WykresCzasBenz3",                               R::Zwykly, 1003, 0.1,  0.1,  0.0,  true,  clBlue,             "{610} {611_V0} 3",                        false},
    {K::K14, "WykresCzasBenz4",                               R::Zwykly, 1004, 0.1,  0.1,  0.0,  true,  clBlue,             "{610} {611_V0} 4",                        false},
    {K::K15, "WykresCzasBenz5",                               R::Zwykly, 1005, 0.1,  0.1,  0.0,  true,  clBlue,             "{610} {611_V0} 5",                        false},
    {K::K16, "WykresCzasBenz6",                               R::Zwykly, 1006, 0.1,  0.1,  0.0,  true,  clBlue,             "{610} {611_V0} 6",                        false},
    {K::K17, "WykresCzasBenz7",                               R::Zwykly, 1007, 0.1,  0.1,  0.0,  true,  clBlue,             "{610} {611_V0} 7",                        false},
    {K::K18, "WykresCzasBenz8",                               R::Zwykly, 1008, 0.1,  0.1,  0.0,  true,  clBlue,             "{610} {611_V0} 8",                        false},
    {K::K19, "WykresCzasGaz1",                                R::Zwykly, 1021, 0.1,  0.1,  0.0,  true,  clGreen,            "{610} {612_V0} 1",                        false},
    {K::K20, "WykresCzasGaz2",                                R::Zwykly, 1022, 0.1,  0.1,  0.0,  true,  clGreen,            "{610} {612_V0} 2",                        false},
    {K::K21, "WykresCzasGaz3",                                R::Zwykly, 1023, 0.1,  0.1,  0.0,  true,  clGreen,            "{610} {612_V0} 3",                        false},
    {K::K22, "WykresCzasGaz4",                                R::Zwykly, 1024, 0.1,  0.1,  0.0,  true,  clGreen,            "{610} {612_V0} 4",                        false},
    {K::K23, "WykresCzasGaz5",                                R::Zwykly, 1025, 0.1,  0.1,  0.0,  true,  clGreen,            "{610} {612_V0} 5",                        false},
    {K::K24, "WykresCzasGaz6",                                R::Zwykly, 1026, 0.1,  0.1,  0.0,  true,  clGreen,            "{610} {612_V0} 6",                        false},
    {K::K25, "WykresCzasGaz7",                                R::Zwykly, 1027, 0.1,  0.1,  0.0,  true,  clGreen,            "{610} {612_V0} 7",                        false},
    {K::K26, "WykresCzasGaz8",                                R::Zwykly, 1028, 0.1,  0.1,  0.0,  true,  clGreen,            "{610} {612_V0} 8",                        false},
    {K::K27, "WykresPodgrzewanieWlaczone",                    R::Zwykly, 225,  -5.0, -5.0, 10.0, true,  clRed,              "{62}",                                    false},
    {K::K28, "WykresOproznianieWlaczone",                     R::Zwykly, 1340, -5.0, -5.0, 10.0, true,  clBlue,             "{64}",                                    true},
    {K::OBD1, "WykresOBD_IloscBledow",                        R::OBD,    651,  1.0,  1.0,  0.0,  false, clRed,              "{1900} - {1910}",                         false},
    {K::OBD2, "WykresOBD_PetlaZamknieta",                     R::OBD,    686,  5.0,  5.0,  4.9,  false, RGB(254, 223, 10),  "{1900} - {1930_1}",                       false},
    {K::OBD3, "WykresOBD_STFT_B1",                            R::OBD,    653,  0.025, 0.025, 2.5, false, RGB(150, 150, 150), "{1900} - {1911} {1915_1}1",              false},
    {K::OBD4, "WykresOBD_LTFT_B1",                            R::OBD,    654,  0.025, 0.025, 2.5, false, clBlack,           "{1900} - {1912} {1915_1}1",               false},
    {K::OBD5, "WykresOBD_KorekcjaWypadkowa_B1",               R::OBD,    665,  1.0,  1.0,  0.0,  false, clBlack,            "{1900} - {1914} {1915_1}1",               false},
    {K::OBD6, "WykresOBD_STFT_B2",                            R::OBD,    660,  0.025, 0.025, 2.5, false, clRed,             "{1900} - {1911} {1915_1}2",               false},
    {K::OBD7, "WykresOBD_LTFT_B2",                            R::OBD,    661,  0.025, 0.025, 2.5, false, clRed,             "{1900} - {1912} {1915_1}2",               false},
    {K::OBD8, "WykresOBD_KorekcjaWypadkowa_B2",               R::OBD,    666,  1.0,  1.0,  0.0,  false, clRed,              "{1900} - {1914} {1915_1}2",               false},
    {K::OBD9, "WykresOBD_Obroty",                             R::OBD,    655,  0.001, 0.001, 0.0, false, RGB(255, 128, 0),  "{1900} - {1913}",                         false},
    {K::OBD0, "WykresOBD_Aktywnosc",                          R::OBD,    680,  1.0,  1.0,  0.0,  false, RGB(232, 232, 0),   "{1900} - {1925_1}",                       true},
    {K::OBD10, "WykresSTFT_B1",                               R::OBD,    800,  0.025, 0.025, 2.5, false, RGB(232, 232, 0),  "{1911} {1915_1}1",                        false},
    {K::OBD11, "WykresLTFT_B1",                               R::OBD,    801,  0.025, 0.025, 2.5, false, RGB(198, 198, 0),  "{1912} {1915_1}1",                        false},
    {K::OBD12, "WykresSTFT_B2",                               R::OBD,    803,  0.025, 0.025, 2.5, false, clRed,             "{1911} {1915_1}2",                        false},
    {K::OBD13, "WykresLTFT_B2",                               R::OBD,    804,  0.025, 0.025, 2.5, false, clRed,             "{1912} {1915_1}2",                        false},
    {K::QIV2_0, "WykresQIV2_STFT",                            R::QIV2,   806,  0.025, 0.025, 2.5, false, RGB(232, 232, 0),  "{1812} - {1911}",                         false},
    {K::QIV2_1, "WykresQIV2_Odchylka",                        R::QIV2,   807,  0.025, 0.025, 2.5, false, RGB(232, 232, 0),  "{1812} - {1823}",                         false},
    {K::QIV2_2, "WykresQIV2_WymuszonaPracaNaBenzynie",        R::QIV2,   811,  -5.0, -5.0, 10.0, true,  RGB(232, 232, 0),   "{1812} - {1835}",                         true},
    {K::QIV2_3, "WykresQIV2_wTrybieOpenLoop",                 R::QIV2,   821,  1.0,  1.0,  0.0,  false, clBlack,            "{1812} - M2",                             true},
    {K::QIV2_4, "WykresQIV2_OczekiwanieNaRozgrzanieSilnika",  R::QIV2,   827,  1.0,  1.0,  0.0,  false, clBlack,            "{1812} - {1916}",                         true},
    {K::QIV2_5, "WykresQIV2_OdchylkaPoprawna",                R::QIV2,   808,  1.0,  1.0,  0.0,  false, clBlack,            "",                                        true},
}};

// Holds 48 channels: every table row except K9, the only one with parameter 0. Its order differs
// from both the identifier order and the table order.
const std::array<EKanal, 48> kKolejnoscZapisu{{
    K::K10, K::K7, K::K8, K::K0, K::K1, K::K2, K::K5,
    K::K11, K::K12, K::K13, K::K14, K::K15, K::K16, K::K17, K::K18,
    K::K19, K::K20, K::K21, K::K22, K::K23, K::K24, K::K25, K::K26,
    K::K4, K::K6, K::K3, K::K27, K::K28,
    K::OBD1, K::OBD2, K::OBD3, K::OBD4, K::OBD5, K::OBD6, K::OBD7, K::OBD8, K::OBD9, K::OBD0,
    K::OBD10, K::OBD11, K::OBD12, K::OBD13,
    K::QIV2_0, K::QIV2_1, K::QIV2_2, K::QIV2_3, K::QIV2_4, K::QIV2_5,
}};
// clang-format on

// A value kept as a byte: truncated towards zero and held to the byte's range, so that an odd
// value can never wrap into another.
unsigned char NaBajt(double v) {
    // Written as !(v > 0) so that NaN goes to 0 along with negatives. For example, 3.9 gives 3,
    // 300 gives 255, and -2 or NaN gives 0.
    if (!(v > 0)) return 0;
    return static_cast<unsigned char>(std::min(v, 255.0));
}

}  // namespace

const std::array<TKanalOscyloskopu, kLiczbaKanalow>& KanalyOscyloskopu() { return kKanaly; }
const std::array<EKanal, 48>& KolejnoscZapisu() { return kKolejnoscZapisu; }

// Each "{key}" is replaced by its translation and all other characters are copied unchanged. For
// example, "{610} {611_V0} 1" gives the translation of 610, a space, the translation of 611_V0,
// then " 1". A brace that never closes translates the rest of the pattern as a key. An empty
// pattern gives an empty name.
std::string NazwaKanalu(const char* wzor) {
    std::string out;
    for (const char* p = wzor; *p;) {
        if (*p == '{') {
            const char* koniec = p + 1;
            while (*koniec && *koniec != '}') ++koniec;
            out += _LANG(std::string(p + 1, koniec));
            // Steps past the closing brace, or stops at the terminator when there is none.
            p = *koniec ? koniec + 1 : koniec;
        } else {
            out += *p++;
        }
    }
    return out;
}

// systemJednostek_ records the unit system at construction. PodlaczModel compares against it later
// to detect a change.
TGuiOscyloskop::TGuiOscyloskop() : systemJednostek_(TValueUnits::getGuiUserUnitSystem()) {
    for (size_t i = 0; i < zwykli_.size(); ++i) opiekunowie_[i] = &zwykli_[i];
    // OBD keepers fill slots 29..42 and QIV2 keepers fill 43..48, directly after the 29 plain
    // ones. EKanal's order must keep matching these offsets.
    for (size_t i = 0; i < obd_.size(); ++i) opiekunowie_[Indeks(K::OBD0) + i] = &obd_[i];
    for (size_t i = 0; i < qiv2_.size(); ++i) opiekunowie_[Indeks(K::QIV2_0) + i] = &qiv2_[i];
    for (const TKanalOscyloskopu& k : kKanaly) {
        TOpiekunWykresu& o = Opiekun(k.id);
        // kanaly_ follows the table's row order, where K5 comes before K4, not the identifier
        // order.
        kanaly_.push_back(&o);
        TSeriaWPamieci& seria = wlasneSerie_[Indeks(k.id)];
        seria.UstawAktywna(k.rysowany);
        seria.UstawKolor(k.kolor);
        o.UstawSerie(&seria);
        // Every keeper starts on the metric scale. UstawSkale switches it to the user's unit
        // system on each attach.
        o.UstawSkale(k.skalaMetryczna, k.przesuniecie);
    }
    // The three timers repeat every kPowtorzenieMs while enabled, calling back into the hub.
    zmniejszanie_.OnTimer = [this] { ZmniejszOkno(); };
    zwiekszanie_.OnTimer = [this] { ZwiekszOkno(); };
    krawedz_.OnTimer = [this] { KrokKrawedzi(); };
    // These three channels have no visible keeper from the start; their values are still sampled.
    Opiekun(K::OBD0).UstawWidocznosc(false);
    Opiekun(K::QIV2_3).UstawWidocznosc(false);
    Opiekun(K::QIV2_5).UstawWidocznosc(false);
}

TGuiOscyloskop::~TGuiOscyloskop() = default;

void TGuiOscyloskop::UstawSerie(EKanal id, TASeriaWykresu* seria) {
    TOpiekunWykresu& o = Opiekun(id);
    // A null series puts the keeper back on the hub's own in-memory series for that identifier.
    o.UstawSerie(seria ? seria : &wlasneSerie_[Indeks(id)]);
}

void TGuiOscyloskop::UstawSkale() {
    const unsigned char system = TValueUnits::getGuiUserUnitSystem();
    for (const TKanalOscyloskopu& k : kKanaly) {
        TOpiekunWykresu& o = Opiekun(k.id);
        double skala = o.Skala();
        // A unit system that is neither metric nor imperial leaves the keeper's current scale
        // unchanged. Under imperial, for example, K6 uses 0.02 instead of 0.05, with the offset
        // unchanged.
        if (system == TValueUnits::usMetric) skala = k.skalaMetryczna;
        if (system == TValueUnits::usImperial) skala = k.skalaImperialna;
        o.UstawSkale(skala, k.przesuniecie);
    }
}

void TGuiOscyloskop::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    modelAplikacji_ = model;
    // A recorder file's model stays the live model until the file is closed, or until the
    // unit system changes, which closes any recording.
    if (rejestrator_) {
        // systemJednostek_ changes only in PodlaczModel, so this compares against the system in
        // use at the last attach. Start then closes the open recording.
        if (TValueUnits::getGuiUserUnitSystem() != systemJednostek_) Start();
        return;
    }
    PodlaczModel(std::move(model));
}

void TGuiOscyloskop::PodlaczModel(std::shared_ptr<TAVirtualZorv> model) {
    // Runs only on the first attach. Default cylinder shades are set unless the indicators already
    // set them through UstawWykresyCzas*, and the frame's one-time wiring runs once.
    if (!zainicjowany_) {
        zainicjowany_ = true;
        if (!koloryCylindrowDane_) {
            UstawCzasy(K::K19, std::vector<bool>(8, true), clGreen);
            UstawCzasy(K::K11, std::vector<bool>(8, true), clBlue);
        }
        if (OnPierwszePodlaczenie) OnPierwszePodlaczenie();
    }
    UstawSkale();
    // Every attach starts a new recording, so a model change begins a fresh one.
    zapis_.RozpocznijZapis();
    model_ = std::move(model);

    TAVirtualZorvScalarParam* adaptacja = nullptr;
    // With no model, or no parameter 1232 in it, adaptacja_ stays null and the recording gets 0
    // for adaptation.
    if (model_ && !model_->GetScalarParam(kParametrAdaptacji, &adaptacja)) adaptacja = nullptr;
    adaptacja_ = adaptacja;
    for (const TKanalOscyloskopu& k : kKanaly) {
        TOpiekunWykresu& o = Opiekun(k.id);
        o.SetParameterNumber(k.parametr);
        // Keepers of the OBD keeper type get an activity parameter: 1232 for QIV2 rows and 680 for
        // the others.
        if (auto* obd = dynamic_cast<TOpiekunWykresuOBD*>(&o))
            obd->SetActivityParameterNumber(k.rodzaj == R::QIV2 ? kParametrAdaptacji : kParametrAktywnosciOBD);
    }
    // K9's series is the time axis shared by all keepers. Keepers are initialised and given the
    // model in channel-list order.
    TASeriaWykresu* czas = Opiekun(K::K9).Seria();
    for (TOpiekunWykresu* o : kanaly_) {
        o->UstawSerieCzasu(czas);
        o->Initialize();
        o->SetVirtualZorv(model_);
    }
    // These two series are switched off again on every attach, whatever state they were left in.
    Opiekun(K::OBD5).Seria()->UstawAktywna(false);
    Opiekun(K::OBD8).Seria()->UstawAktywna(false);
    for (const TKanalOscyloskopu& k : kKanaly) Opiekun(k.id).UstawNazwe(NazwaKanalu(k.nazwa));
    // K9 and QIV2_5 are kept out of the search.
    Opiekun(K::K9).UstawWyszukiwalny(false);
    Opiekun(K::QIV2_5).UstawWyszukiwalny(false);

    const unsigned char system = TValueUnits::getGuiUserUnitSystem();
    // Only with a file open does a unit change close it through Start. The new system is stored
    // either way.
    if (plikOtwarty_ && system != systemJednostek_) Start();
    systemJednostek_ = system;
}

bool TGuiOscyloskop::DodajProbke() {
    // Returns false while sampling is stopped, whether by Stop or by an open recording.
    if (!probkowanie_) return false;
    const int n = Opiekun(K::K9).Seria()->Liczba();
    if (OnAutoOdswiezanie) OnAutoOdswiezanie(false);
    // Below the window, x equals the point count. For example, n = 150 gives x = 150. Once n
    // exceeds 200, every series first shifts left and the new point goes to x = 200, so the newest
    // sample stays at the right edge.
    if (n > kOkno) {
        // The oldest sample drops out; the x positions stay where they are.
        for (TOpiekunWykresu* o : kanaly_) o->Seria()->PrzesunWLewo();
    }
    const int x = n <= kOkno ? n : n - 1;
    for (TOpiekunWykresu* o : kanaly_) o->DodajPunkt(x);
    // The repaint is held while all keepers add their points and resumed afterwards, so the chart
    // never shows a half-added sample.
    if (OnAutoOdswiezanie) OnAutoOdswiezanie(true);
    // Every sample goes into the recording, including those that have scrolled out of the chart
    // window.
    DopiszDoZapisu();
    return true;
}

void TGuiOscyloskop::DopiszDoZapisu() {
    // A byte channel for the parameter takes the value through NaBajt, and a value channel takes
    // it as a double. A parameter with neither channel drops the value.
    const auto dopisz = [this](int parametr, double v) {
        if (auto* bajty = zapis_.KanalBajtow(parametr))
            bajty->push_back(NaBajt(v));
        else if (auto* wartosci = zapis_.Kanal(parametr))
            wartosci->push_back(v);
    };
    for (EKanal id : kKolejnoscZapisu) {
        TOpiekunWykresu& o = Opiekun(id);
        dopisz(o.GetParameterNumber(), o.PobierzWartosc());
    }
    // Adaptation is appended after the 48 channels, then DodajRekord closes the record.
    dopisz(kParametrAdaptacji, adaptacja_ ? adaptacja_->GetValue() : 0.0);
    zapis_.DodajRekord();
}

void TGuiOscyloskop::Start() {
    // The recording is cleared before either branch, including when the press only closes a file.
    zapis_.Wyczysc();
    if (plikOtwarty_) {
        // With a recording open, Start closes it and the search window, then returns without
        // turning sampling on or clearing the series.
        ZamknijPlik();
        if (OnZamknijSzukanie) OnZamknijSzukanie();
        return;
    }
    probkowanie_ = true;
    CofnijZoom();
    for (TOpiekunWykresu* o : kanaly_) o->Seria()->Wyczysc();
}

void TGuiOscyloskop::Stop() { probkowanie_ = false; }

bool TGuiOscyloskop::ZapiszPlik(const std::string& nazwa) {
    // Refused while a recording is open. Otherwise the chart's series are emptied before the
    // write, while the in-memory recording stays intact.
    if (plikOtwarty_) return false;
    for (TOpiekunWykresu* o : kanaly_) o->Seria()->Wyczysc();
    if (OnKopiujMapy) OnKopiujMapy(zapis_);
    TCzytnikPlikuOscyloskopu czytnik;
    // A fresh reader writes the file and reports a failure itself; its result is returned
    // unchanged.
    return czytnik.ZapiszPlik(zapis_, nazwa);
}

void TGuiOscyloskop::OtworzOdtwarzanie(std::shared_ptr<TAVirtualZorv> model) {
    // A file already open is closed first, so the keepers never mix two playback models.
    if (plikOtwarty_) ZamknijWidokPliku();
    modelOdtwarzania_ = std::move(model);
    for (TOpiekunWykresu* o : kanaly_) o->PodlaczOdtwarzanie(modelOdtwarzania_);
    plikOtwarty_ = true;
    probkowanie_ = false;
    // Sampling is off before listeners hear of the opening.
    OnOtwarciePliku.Fire(nullptr);
}

void TGuiOscyloskop::ZwolnijModele() {
    // The file is closed before the models go, and the keepers are then detached from any model.
    ZamknijPlik();
    model_.reset();
    modelAplikacji_.reset();
    adaptacja_ = nullptr;
    for (TOpiekunWykresu* o : kanaly_) o->SetVirtualZorv(nullptr);
}

void TGuiOscyloskop::UstawKanal(EKanal id, bool visible, TColor colour) {
    TASeriaWykresu* s = Opiekun(id).Seria();
    s->UstawAktywna(visible);
    s->UstawKolor(colour);
}

// Covers eight consecutive identifiers from pierwszy: K11..K18 for petrol or K19..K26 for gas.
// Each gets a shade derived from base. Entries missing from visible hide their cylinder; for
// example, {true, false} shows cylinder 1 and hides cylinders 2 to 8.
void TGuiOscyloskop::UstawCzasy(EKanal pierwszy, const std::vector<bool>& visible, TColor base) {
    const std::array<TColor, 8> odcienie = OdcienieCylindrow(base);
    for (size_t n = 0; n < odcienie.size(); ++n) {
        TASeriaWykresu* s = Opiekun(static_cast<EKanal>(Indeks(pierwszy) + n)).Seria();
        s->UstawAktywna(n < visible.size() && visible[n]);
        s->UstawKolor(odcienie[n]);
    }
}

void TGuiOscyloskop::UstawWykresyCzasBenz(const std::vector<bool>& visible, TColor base) {
    // The flag stops the first attach from replacing these colours with its defaults.
    koloryCylindrowDane_ = true;
    UstawCzasy(K::K11, visible, base);
}

void TGuiOscyloskop::UstawWykresyCzasGaz(const std::vector<bool>& visible, TColor base) {
    koloryCylindrowDane_ = true;
    UstawCzasy(K::K19, visible, base);
}

std::vector<TColor> TGuiOscyloskop::Kolory(EKanal pierwszy) const {
    std::vector<TColor> out;
    // Reads the colours of eight consecutive identifiers, starting at pierwszy, from whatever
    // series each keeper holds now.
    for (size_t n = 0; n < 8; ++n) out.push_back(opiekunowie_[Indeks(pierwszy) + n]->Seria()->Kolor());
    return out;
}

std::string TGuiOscyloskop::PobierzNazweOpiekuna(int id) {
    // id is an identifier index, not a channel-list position. Anything outside 0..48 gives an
    // empty name, and PobierzKolorOpiekuna gives colour 0.
    if (id < 0 || id >= kLiczbaKanalow) return {};
    return opiekunowie_[static_cast<size_t>(id)]->Nazwa();
}

TColor TGuiOscyloskop::PobierzKolorOpiekuna(int id) {
    if (id < 0 || id >= kLiczbaKanalow) return 0;
    return opiekunowie_[static_cast<size_t>(id)]->Seria()->Kolor();
}
