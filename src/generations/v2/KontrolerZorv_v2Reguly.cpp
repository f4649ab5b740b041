// The rules that keep the installer's settings consistent while they are edited, the presets
// that follow a chosen sensor or injector type, the choices that follow the controller's
// model code and cylinder variant, and the resets the views offer.

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "core/RawValue.h"
#include "core/VZPar_templateStringParams.h"
#include "core/VZPar_template1ByteParam.h"
#include "core/VirtZorvParamBucket.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/KontrolerMarkiZorv_v2.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v2/Zorv_v2.h"
#include "link/KolejkaOffline.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue.h"

namespace {

bool Wsrod(int kod, std::initializer_list<int> kody) { return std::find(kody.begin(), kody.end(), kod) != kody.end(); }

using Preset = TKontrolerZorv_v2::PresetRodzaju;

// The row of a type; null for a type the table lacks, which changes nothing.
const Preset* ZnajdzPreset(std::span<const Preset> presety, int rodzaj) {
    for (const Preset& preset : presety)
        if (preset.rodzaj == rodzaj) return &preset;
    return nullptr;
}

// Level-sensor type (160) -> LED thresholds 150, 151, 152, 153.
constexpr std::array<int, 4> kProgiLED = {150, 151, 152, 153};
constexpr Preset kPresetyLED[] = {
    {0, {0.6, 1.2, 1.8, 2.4}},
    {1, {1.0, 2.0, 3.0, 4.0}},
    {2, {2.4, 1.8, 1.2, 0.6}},
    {3, {4.0, 3.0, 2.0, 1.0}},
};

// Injector type (112) -> opening and closing time 111, limit start 116, limit duty 119,
// injector heating time 226.
constexpr std::array<int, 4> kUstawieniaWtryskiwacza = {111, 116, 119, 226};
// clang-format off
constexpr Preset kPresetyWtryskiwaczy[] = {
    {0,  {0.0, 0.0, 100.0, 0.1}},
    {1,  {0.6, 3.0,  40.0, 1.0}},
    {2,  {1.0, 0.0, 100.0, 2.0}},
    {3,  {0.9, 4.8,  50.0, 2.0}},
    {4,  {0.6, 4.5,  50.0, 2.0}},
    {5,  {0.6, 5.0,  50.0, 2.0}},
    {6,  {0.6, 3.0,  40.0, 1.0}},
    {7,  {0.6, 3.0,  40.0, 1.0}},
    {8,  {0.6, 3.0,  35.0, 2.0}},
    {9,  {0.6, 4.5,  40.0, 1.0}},
    {10, {0.9, 4.5,  50.0, 2.0}},
    {11, {0.9, 4.5,  50.0, 2.0}},
};
// clang-format on

// Choices of the number of cylinders (102) and of cylinders per coil (101), offered up to the
// hardware's cylinder variant. A row is offered from its variant on; 101 never offers 7.
struct WyborCylindrow {
    int odWariantu;
    double wartosc;
    unsigned char kod102;
    const char* tekst102;
    bool domyslna102;   // the number of cylinders defaults to the largest offered
    int kod101;         // -1: not offered per coil
    const char* tekst101;
};
// clang-format off
constexpr WyborCylindrow kWyboryCylindrow[] = {
    {4, 1.0, 0, "Par102_V1", false, 0,  "Par101_V1"},
    {4, 2.0, 1, "Par102_V2", false, 1,  "Par101_V2"},
    {4, 3.0, 2, "Par102_V3", false, 2,  "Par101_V3"},
    {4, 4.0, 3, "Par102_V4", true,  3,  "Par101_V4"},
    {5, 5.0, 4, "Par102_V5", true,  4,  "Par101_V5"},
    {6, 6.0, 5, "Par102_V6", true,  5,  "Par101_V6"},
    {7, 7.0, 6, "Par102_V7", true,  -1, nullptr},
    {8, 8.0, 7, "Par102_V8", true,  6,  "Par101_V8"},
};
// clang-format on

// Factory defaults: value of one parameter, or of an index range of it (SetValueAt), in the
// order they are set.
struct Domyslna {
    int numer;
    double wartosc;
    int od = -1, dO = -1;  // indices od..dO; -1: the whole value (SetValue)
};
// clang-format off
constexpr Domyslna kUstawieniaDomyslne[] = {
    // current errors
    {1507, 0.0}, {1506, 0.0}, {1505, 0.0}, {1504, 0.0}, {1503, 0.0}, {1502, 0.0}, {1501, 0.0}, {1500, 0.0},
    {1511, 0.0}, {1510, 0.0}, {1509, 0.0}, {1508, 0.0},
    {1528, 0.0}, {1527, 0.0}, {1526, 0.0}, {1525, 0.0}, {1524, 0.0}, {1523, 0.0}, {1522, 0.0}, {1521, 0.0},
    // stored error list
    {80, 0.0},
    // cylinders, switch-over and maximum RPM
    {101, 1.0}, {102, 4.0}, {103, 660.0}, {104, 6000.0},
    // LED thresholds, level-sensor type
    {150, 1.0}, {151, 2.0}, {152, 3.0}, {153, 4.0},
    {160, 0.0},
    // temperature and pressure sensor types
    {161, 1.0}, {162, 1.0}, {163, 4.0}, {164, 4.0},
    {222, 0.0},
    // switches
    {171, 1.0}, {172, 0.0}, {173, 0.0}, {174, 0.0}, {175, 0.0}, {176, 0.0}, {177, 0.0},
    {105, 30.0}, {106, 1.0},
    // calibration
    {180, 0.0}, {181, 0.0}, {182, 30.0},
    {107, 0.6}, {108, 300.0}, {109, 2.0}, {110, 200.0}, {111, 0.0}, {112, 3.0},
    // multiplier map points and the multiplier map
    {450, 0.0}, {451, 0.0}, {452, 0.0}, {453, 0.0}, {454, 0.0},
    {455, 0.0}, {456, 0.0}, {457, 0.0}, {458, 0.0}, {459, 0.0},
    {405, 1.0, 0, 255},
    {220, 1.0}, {221, 0.0}, {170, 0.0}, {224, 0.0}, {115, 20.0}, {116, 0.0}, {109, 3.0},
    // gas injector corrections
    {300, 0.0}, {301, 0.0}, {302, 0.0}, {303, 0.0}, {304, 0.0}, {305, 0.0}, {306, 0.0}, {307, 0.0},
    {117, 0.0}, {118, 0.0}, {119, 0.0}, {120, 0.0}, {121, 2.5},
    // RPM and temperature corrections
    {1210, 0.0, 0, 337}, {1211, 0.0, 0, 25}, {1215, -128.0, 0, 4},
    {223, 0.0}, {226, 2.0},
};
// clang-format on

// The current-error flags the error view clears, in the order they are cleared.
constexpr int kBledyAktualne[] = {1500, 1501, 1502, 1503, 1504, 1505, 1506, 1507, 1508, 1509,
                                  1510, 1511, 1521, 1522, 1523, 1524, 1525, 1526, 1527, 1528};

}  // namespace

// ---- Rules run when the user sends a setting

void TKontrolerZorv_v2::OgraniczCisnienieRobocze() {
    TVirtualZorvScalarParam* robocze = Skalar(106);
    TVirtualZorvScalarParam* minimalne = Skalar(107);
    if (robocze && minimalne && robocze->GetValue() < minimalne->GetValue()) robocze->SetValue(minimalne->GetValue());
}

void TKontrolerZorv_v2::OgraniczMinimalneCisnienie() {
    TVirtualZorvScalarParam* robocze = Skalar(106);
    TVirtualZorvScalarParam* minimalne = Skalar(107);
    if (robocze && minimalne && minimalne->GetValue() > robocze->GetValue()) minimalne->SetValue(robocze->GetValue());
}

void TKontrolerZorv_v2::UstawProgiLEDDlaCzujnikaPoziomu() {
    if (!Skalar(160)) return;
    if (const Preset* preset = ZnajdzPreset(kPresetyLED, Calkowita(WartoscPoDekodowaniu(160))))
        for (size_t i = 0; i < kProgiLED.size(); ++i)
            if (TVirtualZorvScalarParam* p = Skalar(kProgiLED[i])) p->SetValue(preset->wartosci[i]);
}

void TKontrolerZorv_v2::UstawDomyslneDlaRodzajuWtryskiwacza() { ZastosujPresetWtryskiwacza(kPresetyWtryskiwaczy); }

void TKontrolerZorv_v2::ZastosujPresetWtryskiwacza(std::span<const PresetRodzaju> presety) {
    TVirtualZorvScalarParam* rodzaj = Skalar(112);
    // A type decoded from the controller keeps the installer's settings.
    if (!rodzaj || !rodzaj->IsSent()) return;
    if (const Preset* preset = ZnajdzPreset(presety, Calkowita(rodzaj->GetValue())))
        for (size_t i = 0; i < kUstawieniaWtryskiwacza.size(); ++i)
            if (TVirtualZorvScalarParam* p = Skalar(kUstawieniaWtryskiwacza[i])) p->SetValue(preset->wartosci[i]);
}

// ---- Choices that follow the controller

void TKontrolerZorv_v2::UstawDostepnosc(int numer, bool dostepny) {
    TVirtZorvParamBucket* rejestr = model_ ? model_->GetParamBucket() : nullptr;
    TVirtualZorvHardParameter* p = Obiekt(numer);
    if (!rejestr || !p) return;
    if (dostepny)
        rejestr->ActivateParam(p, numer);
    else
        rejestr->DeactivateParam(p, numer);
}

void TKontrolerZorv_v2::UstawOpisyOpcjiWgWariantu() {
    if (!model_) return;
    TVirtZorvParamBucket* rejestr = model_->GetParamBucket();
    if (!rejestr) return;
    auto dostepny = [this](int numer, bool tak) { UstawDostepnosc(numer, tak); };

    // 1. RPM detection: a threshold on recognised models, the strong-signal switch otherwise;
    //    lambda type and injector limit only on recognised models.
    int c = PobierzKodModelu();
    const bool rozpoznany = c >= 2 && c <= 8;
    dostepny(121, rozpoznany);
    dostepny(171, !rozpoznany);
    dostepny(120, rozpoznany);
    dostepny(119, rozpoznany);

    // 2. Renix-type petrol injectors.
    c = PobierzKodModelu();
    dostepny(170, Wsrod(c, {2, 3, 4, 6, 7, 8}));

    // 3. Petrol injectors driven by plus: off, and kept off, where the model lacks it.
    c = PobierzKodModelu();
    const bool plus = Wsrod(c, {1, 2, 3, 4, 6, 7, 8});
    dostepny(177, plus);
    if (auto* p = Par<TVZPar_template1BitParam>(177)) {
        if (plus)
            p->SetForced(false);
        else
            p->SetForcedValue(true, 0);
    }

    // 4. Lambda probe types: three with a confirmation, or the first one only.
    c = PobierzKodModelu();
    TVZTransmissionCombinedPacket_v2* pakietLambdy = model_->Pakiet(PakietV2::Pak_Sonda_LambdaRodzaj);
    auto* lambda = Par<TVZPar_template1ByteCustomStringParam>(120);
    if (Wsrod(c, {1, 2, 3, 4, 6, 7, 8})) {
        if (pakietLambdy) pakietLambdy->SetConfirmRequired(true);
        if (lambda) {
            lambda->ClearCodes();
            lambda->ClearTexts();
            lambda->AddCode(0, 0.0);
            lambda->AddCode(1, 1.0);
            lambda->AddCode(2, 2.0);
            lambda->AddTranslatedText("Par120_V1", 0.0);
            lambda->AddTranslatedText("Par120_V2", 1.0);
            lambda->AddTranslatedText("Par120_V3", 2.0);
        }
    } else {
        if (pakietLambdy) pakietLambdy->SetConfirmRequired(false);
        if (lambda) {
            lambda->SetDefaultValue(0.0);
            lambda->SetWriteDefaultOnUnknown(true);
            lambda->ClearCodes();
            lambda->ClearTexts();
            lambda->AddCode(0, 0.0);
            lambda->AddTranslatedText("Par120_V1", 0.0);
        }
    }

    // 5. Level-sensor types 0 and 2 are missing on an unknown board of version 0.
    c = PobierzKodModelu();
    if (auto* czujnik = Par<TVZPar_templateMultiBitStringParam>(160)) {
        TVirtualZorvScalarParam* plytka = Skalar(47);
        if ((c == 0 || c == 5 || c > 8) && plytka && plytka->GetValue() == 0.0) {
            czujnik->TVZPar_templateMultiBitParam::RemoveValue(0.0);
            czujnik->TVZPar_templateMultiBitParam::RemoveValue(2.0);
            czujnik->TVirtualZorvParamWithString::RemoveValue(0.0);
            czujnik->TVirtualZorvParamWithString::RemoveValue(2.0);
        } else {
            czujnik->AddCode(0, 0.0);
            czujnik->AddCode(2, 2.0);
            czujnik->AddTranslatedText("Par160_V1", 0.0);
            czujnik->AddTranslatedText("Par160_V3", 2.0);
        }
    }

    // 6. Second lambda probe.
    c = PobierzKodModelu();
    const bool drugaSonda = Wsrod(c, {1, 2, 3, 4, 6, 7, 8});
    if (auto* p = Par<TVZPar_template1ByteParam>(1041)) p->SetStep(drugaSonda ? 0.0196 : 0.0);
    dostepny(1041, drugaSonda);

    // 7. Injection control modes, where the brand offers the extended variant.
    TKontrolerMarkiZorv_v2* marka = Marka();
    const bool rozszerzony = marka && marka->CzyWariantRozszerzony();
    dostepny(223, rozszerzony);
    if (auto* p = Par<TVZPar_template1ByteCustomStringParam>(223)) {
        p->ClearCodes();
        p->AddCode(0, 0.0);
        if (rozszerzony) {
            p->AddCode(1, 1.0);
            p->AddCode(2, 2.0);
        }
    }

    // 8. Gas injector heating, on recognised models.
    const bool ogrzewanie = CzyModelRozpoznany();
    dostepny(224, ogrzewanie);
    if (auto* p = Par<TVZPar_templateMultiBitStringParam>(224)) {
        p->ClearCodes();
        p->AddCode(0, 0.0);
        if (ogrzewanie) p->AddCode(1, 1.0);
    }
}

void TKontrolerZorv_v2::UstawOpisyOpcjiCylindrow() {
    auto* cylindry = Par<TVZPar_template1ByteCustomStringParam>(102);
    auto* naCewke = Par<TVZPar_template1ByteCustomStringParam>(101);
    const double wariant = WartoscPoDekodowaniu(48);
    if (cylindry) {
        cylindry->ClearCodes();
        cylindry->ClearTexts();
    }
    if (naCewke) {
        naCewke->ClearCodes();
        naCewke->ClearTexts();
    }
    for (const WyborCylindrow& w : kWyboryCylindrow) {
        if (wariant < w.odWariantu) break;
        if (cylindry) {
            cylindry->AddTranslatedText(w.tekst102, w.wartosc);
            cylindry->AddCode(w.kod102, w.wartosc);
            if (w.domyslna102) cylindry->SetDefaultValue(w.wartosc);
        }
        if (naCewke && w.kod101 >= 0) {
            naCewke->AddCode(static_cast<unsigned char>(w.kod101), w.wartosc);
            naCewke->AddTranslatedText(w.tekst101, w.wartosc);
        }
    }
}

// ---- Derived live value

void TKontrolerZorv_v2::PrzeliczCzasWtryskuBenzyny() { WyznaczOgolnyCzasWtryskuBenzyny(); }

void TKontrolerZorv_v2::WyznaczOgolnyCzasWtryskuBenzyny() {
    TVirtualZorvScalarParam* ogolny = Skalar(1010);
    if (!ogolny) return;
    for (int numer = 1001; numer <= 1008; ++numer) {
        TVirtualZorvScalarParam* czas = Skalar(numer);
        if (czas && std::fabs(czas->GetValue()) > 0.00001) {
            UstawWyliczona(ogolny, czas->GetValue());
            return;
        }
    }
    UstawWyliczona(ogolny, 0.0);
}

// ---- Resets

void TKontrolerZorv_v2::UstawUstawieniaDomyslne() {
    if (!model_) return;
    // Each value is sent into the offline queue, which reports it done without sending it, so
    // the rules above still run in between.
    KolejkaOffline offline(model_->GetQueue());
    for (const Domyslna& d : kUstawieniaDomyslne) {
        TVirtualZorvScalarParam* p = Skalar(d.numer);
        if (!p) continue;
        if (d.od < 0)
            p->SetValue(d.wartosc);
        else
            for (int i = d.od; i <= d.dO; ++i) p->SetValueAt(static_cast<unsigned>(i), d.wartosc);
    }
}

void TKontrolerZorv_v2::KasujBledy() {
    for (int numer : kBledyAktualne)
        if (TVirtualZorvScalarParam* p = Skalar(numer)) p->SetValue(0.0);
    if (TVZTransmissionCombinedPacket_v2* p = model_ ? model_->Pakiet(PakietV2::Pak_KasujBledy) : nullptr) p->Send();
}

void TKontrolerZorv_v2::PrzelaczZaworLPG() {
    TVirtualZorvScalarParam* zawor = Skalar(1310);
    if (zawor) zawor->SetValue(zawor->GetValue() == 0.0 ? 1.0 : 0.0);
}

void TKontrolerZorv_v2::KasujMapeKorekcjiOdObrotow() {
    TVirtualZorvScalarParam* mapa = Skalar(1210);
    if (!mapa) return;
    const int ile = mapa->GetValueCount();
    for (int i = 0; i < ile; ++i) mapa->SetValueAt(static_cast<unsigned>(i), 0.0);
}

void TKontrolerZorv_v2::KasujBlokadyEdycji() {
    TVirtZorvParamBucket* rejestr = model_ ? model_->GetParamBucket() : nullptr;
    if (!rejestr) return;
    for (TVirtualZorvInternalParam* obiekt : rejestr->GetAllSlots())
        if (auto* p = dynamic_cast<TVirtualZorvHardParameter*>(obiekt)) p->ClearEditLock();
}
