/*
 * Generation 7's controller logic on top of generation 6's. kDostepnosciV7 lists which settings a
 * controller offers, by firmware version, model code or brand answer, each with the range and
 * forcing to apply. PodlaczModel sets modelV7_ and wires the packet, turbo and adaptation handlers
 * and the cyclic timer. Most of the methods do nothing while modelV7_ is null. Process relies on
 * the IsChanged flags of the current cycle. The 5 s timer alternates its reads through
 * krokOdczytuCyklicznego_.
 */
#include "generations/v7/KontrolerZorv_v7.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>

#include "core/VZPar_template1BitParam.h"
#include "core/VZPar_template1OffsetByteWithDisable.h"
#include "core/VZPar_templateMultiByteParam.h"
#include "core/VZPar_templateSteppedParam.h"
#include "core/VirtZorvParamBucket.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v7/KontrolerMarkiZorv_v7.h"
#include "generations/v7/PakietyV7.h"
#include "generations/v7/Zorv_v7.h"
#include "link/KolejkaOffline.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue.h"

namespace {

using Preset = TKontrolerZorv_v2::PresetRodzaju;

constexpr int kParMajor = 41;
constexpr int kParMinor = 42;
constexpr int kParMinObrotyLPG = 117;
constexpr int kParTurbo = 173;
constexpr int kParAdaptacjaOBD = 720;
constexpr int kParLedAsystenta = 815;
constexpr int kParBlokady = 1230;
constexpr int kParAdaptacja3D = 1232;
constexpr int kParCisnienieOprozniania = 1320;
constexpr int kParProgRpmOBD = 1324;
constexpr int kParIntensywnoscOprozniania = 1330;
constexpr int kParMaxUruchomienAwaryjnych = 1355;
constexpr int kParLicznikUruchomienAwaryjnych = 1356;
// Both the top of the OBD threshold's range and the cap on its lower bound.
constexpr double kMaxProguRpmOBD = 2500.0;

// Injector type (112) -> 111, 116, 119, 226.
// clang-format off
constexpr Preset kPresetyWtryskiwaczyV7[] = {
    {21, {0.0, 4.8, 30.0, 2.0}},  // REG-RAIL-SL (Fast REG)
    {22, {0.8, 3.8, 35.0, 1.0}},  // HANA 2000/2001 RED
};
// clang-format on

// What decides whether a controller has a generation-7 setting.
enum class Warunek : unsigned char {
    Firmware75,       // firmware 7.5 or later
    KodyWalka,        // model codes 2, 3, 4, 6, 7, 8: camshaft pulses
    KodyWankla,       // model codes 2, 3, 6, 7, 8: Wankel engine
    KodyOprozniania,  // model codes 1, 2, 3, 4, 6, 7, 8: reducer emptying, emergency starts
    Zawsze,
    OBD,   // the brand's OBD answer
    QIV2,  // the brand's 3D-adaptation answer
};

// A switch is left free, or held at 0 (a 1 the controller reports is written back as 0).
enum class Wymuszenie : unsigned char { Bez, Wolny, Zero };

// jest false means the range is left as it is; UstawZakres returns at once.
struct Zakres {
    bool jest = false;
    double min = 0.0, max = 0.0;
};
// Marks the range as present, so UstawZakres applies it.
constexpr Zakres Od(double min, double max) { return {true, min, max}; }

// One row per parameter: its condition, and the range and forcing to apply when the condition
// holds and when it does not. The defaults, {} and Bez, leave the parameter's range and forcing
// untouched.
struct Dostepnosc {
    int numer;
    Warunek warunek;
    Zakres zakresGdyJest{};
    Zakres zakresGdyBrak{};
    Wymuszenie wymuszenieGdyJest = Wymuszenie::Bez;
    Wymuszenie wymuszenieGdyBrak = Wymuszenie::Bez;
    // The setting travels in its own packet only while it is there.
    bool pakietTylkoGdyJest = false;
};

using W = Warunek;
using F = Wymuszenie;
// clang-format off
constexpr Dostepnosc kDostepnosciV7[] = {
    // The assistant's LED can never be switched off from here; before firmware 7.5 the
    // controller does not know the setting at all.
    {kParLedAsystenta, W::Firmware75, {}, {}, F::Zero, F::Zero, true},
    {1333, W::KodyWalka, {}, {}, F::Wolny, F::Zero},
    {1334, W::KodyWalka},
    {1326, W::KodyWankla, {}, {}, F::Wolny, F::Zero},
    {kParMaxUruchomienAwaryjnych, W::KodyOprozniania, Od(1, 255), Od(0, 0)},
    {kParLicznikUruchomienAwaryjnych, W::KodyOprozniania},
    {kParCisnienieOprozniania, W::KodyOprozniania, Od(1.6, 2.5), Od(0, 0)},
    {kParIntensywnoscOprozniania, W::KodyOprozniania},
    {1220, W::Zawsze},
    {1221, W::Zawsze},
    {kParProgRpmOBD, W::OBD},
    {1336, W::OBD},
    {1357, W::OBD},
    {806, W::QIV2},
    {kParBlokady, W::QIV2, Od(0, 1), Od(0, 0)},
    {kParAdaptacja3D, W::QIV2, {}, {}, F::Wolny, F::Zero},
    {1328, W::QIV2, Od(0, 15), Od(0, 0)},
};
// clang-format on

bool Wsrod(int kod, std::initializer_list<int> kody) {
    for (int k : kody)
        if (k == kod) return true;
    return false;
}

// Whole numbers, halves to the even neighbour.
double Zaokraglij(double v) { return std::nearbyint(v); }

// Only the stepped and the multi-bit-with-offset kinds take a range; any other kind is left
// unchanged without notice.
void UstawZakres(TVirtualZorvHardParameter* p, const Zakres& z) {
    if (!z.jest) return;
    if (auto* s = dynamic_cast<TVZPar_templateSteppedParam*>(p)) s->SetRange(z.min, z.max);
    if (auto* b = dynamic_cast<TVZPar_templateMultiBitWithOffsetParam*>(p)) b->SetRange(z.min, z.max);
}

// Only one-bit parameters are affected. Wolny releases the forcing, Zero forces 0, and Bez changes
// nothing.
void UstawWymuszenie(TVirtualZorvHardParameter* p, Wymuszenie w) {
    auto* bit = dynamic_cast<TVZPar_template1BitParam*>(p);
    if (!bit) return;
    if (w == Wymuszenie::Wolny) bit->SetForced(false);
    if (w == Wymuszenie::Zero) bit->SetForcedValue(true, 0);
}

}  // namespace

TKontrolerZorv_v7::TKontrolerZorv_v7() {
    // Starts disabled; PodlaczModel enables it only after OnTimer is bound.
    timerOdczytuCyklicznego_.SetEnabled(false);
    timerOdczytuCyklicznego_.SetInterval(kOkresOdczytuCyklicznegoMs);
}

TKontrolerZorv_v7::~TKontrolerZorv_v7() {
    // Disabled and unbound, so no later tick reaches the handler that captures this.
    timerOdczytuCyklicznego_.SetEnabled(false);
    timerOdczytuCyklicznego_.OnTimer = nullptr;
}

// Null with no brand, or with a brand that is not generation 7.
TKontrolerMarkiZorv_v7* TKontrolerZorv_v7::MarkaV7() const { return dynamic_cast<TKontrolerMarkiZorv_v7*>(Marka()); }

bool TKontrolerZorv_v7::CzyObslugaOBD() const {
    TKontrolerMarkiZorv_v7* marka = MarkaV7();
    return marka && marka->CzyCzujnikiWPG();
}

bool TKontrolerZorv_v7::CzyAdaptacjaQIV2() const {
    TKontrolerMarkiZorv_v7* marka = MarkaV7();
    return marka && marka->CzyOpcjeGeneracji8();
}

// Busy while sending, while firmware is uploading, or while an import waits for the settings to be
// stored.
bool TKontrolerZorv_v7::CzyZajety() {
    return CzyTrwaWysylanie() || CzyWysylanieFirmwareWToku() || CzyOczekiwanieNaZapisUstawien();
}

// ---- Attachment

void TKontrolerZorv_v7::PodlaczModel(TZorv_v2* model, TAInicjalizatorWersji* initialiser) {
    TKontrolerZorv_v6::PodlaczModel(model, initialiser);
    // Null for a model of another generation. No handlers are added and the timer stays disabled,
    // so the cyclic read never runs.
    modelV7_ = dynamic_cast<TZorv_v7*>(model);
    if (!modelV7_) return;

    struct Reakcja {
        IdPakietu pakiet;
        bool start;  // when the packet goes out; otherwise when it is answered
        void (TKontrolerZorv_v7::*obsluga)();
    };
    const Reakcja kReakcje[] = {
        {PakietV2::Pak_KasujMapeBenzyny, true, &TKontrolerZorv_v7::OnStartKasowaniaMapyBenzyny3D},
        {PakietV2::Pak_KasujMapeGazu, true, &TKontrolerZorv_v7::OnStartKasowaniaMapyGazu3D},
        {PakietV2::Pak_ObszarInfoStrona0, false, &TKontrolerZorv_v7::OdczytajDaneRozszerzone},
        {PakietV2::Pak_OdczytUstawien, false, &TKontrolerZorv_v7::OdczytajDaneRozszerzone},
        {PakietV7::Pak_Sterownik_MaxNofStartsInAwaria_Kod1, true, &TKontrolerZorv_v7::KasujLicznikUruchomienAwaryjnych},
    };
    // A packet this model lacks is skipped. start hooks OnTransmit, the rest OnSuccess.
    for (const Reakcja& r : kReakcje) {
        TVZTransmissionCombinedPacket_v2* p = modelV7_->Pakiet(r.pakiet);
        if (!p) continue;
        if (r.start)
            p->OnTransmit.Add(this, r.obsluga);
        else
            p->OnSuccess.Add(this, r.obsluga);
    }
    if (TVirtualZorvScalarParam* turbo = Skalar(kParTurbo))
        turbo->OnSent.Add(this, &TKontrolerZorv_v7::OnWyslanieSilnikaTurbo);

    // Bound before it is enabled; Process also calls Check on every tick.
    timerOdczytuCyklicznego_.OnTimer = [this](platform::TObject*) { OnTimerOdczytuCyklicznego(); };
    timerOdczytuCyklicznego_.SetEnabled(true);

    if (TVirtualZorvScalarParam* adaptacja = Skalar(kParAdaptacja3D))
        adaptacja->OnSent.Add(this, &TKontrolerZorv_v7::OnWyslanieAdaptacji3D);
}

// ---- Tick

void TKontrolerZorv_v7::Process() {
    // The inherited tick runs first, so the changes it makes are visible to the rules below.
    TKontrolerZorv_v6::Process();
    // A tick the event loop delayed is run here.
    timerOdczytuCyklicznego_.Check();
    if (!modelV7_) return;

    // The pressure axis is reset only in a cycle where 173 changed; ostatniaWartoscTurbo_ keeps
    // the flag it was set by.
    if (TVirtualZorvScalarParam* turbo = Skalar(kParTurbo); turbo && turbo->IsChanged()) {
        ostatniaWartoscTurbo_ = turbo->GetValue();
        UstawOsCisnieniaMap(ostatniaWartoscTurbo_ != 0.0);
    }

    // 3D adaptation and OBD adaptation are never on together; 3D adaptation yields.
    TVirtualZorvScalarParam* adaptacja3D = Skalar(kParAdaptacja3D);
    TVirtualZorvScalarParam* adaptacjaOBD = Skalar(kParAdaptacjaOBD);
    // Only when both are 1 and either changed in this cycle is 1232 set to 0, and 720 stays.
    if (adaptacja3D && adaptacjaOBD && (adaptacja3D->IsChanged() || adaptacjaOBD->IsChanged()) &&
        adaptacja3D->GetValue() == 1.0 && adaptacjaOBD->GetValue() == 1.0)
        adaptacja3D->SetValue(0.0);

    // OBD adaptation starts no lower than the lowest engine speed on gas, in whole hundreds.
    // The threshold is looked up (a cast) only when there is something to do.
    TVirtualZorvScalarParam* minObroty = Skalar(kParMinObrotyLPG);
    // Example: 1234 rpm gives (1234 + 49.99) / 100 = 12.8399, rounded to 13, so 1300. 1200 gives
    // 12.4999 and stays at 1200. 20000 gives 20000, which is capped to 2500.
    auto* progRpm = minObroty && minObroty->IsChanged() ? Par<TVZPar_templateSteppedParam>(kParProgRpmOBD) : nullptr;
    if (progRpm) {
        // The minimum speed on gas goes up to 20000 rpm, the threshold only to 2500: beyond
        // that the bound stops at the top rather than turn the range upside down.
        const double dolny = std::min(100.0 * Zaokraglij((minObroty->GetValue() + 49.99) / 100.0), kMaxProguRpmOBD);
        progRpm->SetRange(dolny, kMaxProguRpmOBD);
        // A threshold below the new bound is raised to it; one above it is kept.
        if (progRpm->GetValue() < dolny) progRpm->SetValue(dolny);
    }

    // When 3D adaptation is switched to 1 while connected, the RPM map read is sent unless it is
    // already queued.
    if (adaptacja3D && adaptacja3D->IsChanged() && adaptacja3D->GetValue() == 1.0 && modelV7_->IsConnected())
        if (TVZTransmissionCombinedPacket_v2* p = modelV7_->Pakiet(PakietV7::Pak_MapaKorekcjiOdObrotow_Odczyt))
            p->SendIfNotQueued();
}

// ---- Choices that follow the controller

void TKontrolerZorv_v7::UstawOpisyOpcjiWgWariantu() {
    TKontrolerZorv_v6::UstawOpisyOpcjiWgWariantu();
    if (!modelV7_) return;
    TVirtZorvParamBucket* rejestr = modelV7_->GetParamBucket();
    if (!rejestr) return;

    // Major and minor firmware numbers come from the decoded 41 and 42. Example: 7.4 fails
    // Firmware75, while 7.5 and 8.0 pass.
    const int major = Calkowita(WartoscPoDekodowaniu(kParMajor));
    const int minor = Calkowita(WartoscPoDekodowaniu(kParMinor));
    const int kod = PobierzKodModelu();
    auto spelniony = [&](Warunek w) {
        switch (w) {
        case Warunek::Firmware75: return major > 7 || (major == 7 && minor >= 5);
        case Warunek::KodyWalka: return Wsrod(kod, {2, 3, 4, 6, 7, 8});
        case Warunek::KodyWankla: return Wsrod(kod, {2, 3, 6, 7, 8});
        case Warunek::KodyOprozniania: return Wsrod(kod, {1, 2, 3, 4, 6, 7, 8});
        case Warunek::Zawsze: return true;
        case Warunek::OBD: return CzyObslugaOBD();
        case Warunek::QIV2: return CzyAdaptacjaQIV2();
        }
        // Reached only for a value outside the enum.
        return false;
    };

    // Example: 1355 on model code 5 is deactivated and its range is set to 0 to 0; on code 1 it is
    // activated with 1 to 255.
    for (const Dostepnosc& r : kDostepnosciV7) {
        TVirtualZorvHardParameter* p = modelV7_->Parametr(r.numer);
        if (!p) continue;
        const bool jest = spelniony(r.warunek);
        if (jest)
            rejestr->ActivateParam(p, r.numer);
        else
            rejestr->DeactivateParam(p, r.numer);
        UstawZakres(p, jest ? r.zakresGdyJest : r.zakresGdyBrak);
        UstawWymuszenie(p, jest ? r.wymuszenieGdyJest : r.wymuszenieGdyBrak);
        // Only the 815 row sets this flag, so the packet is the LED-off packet, and it is detached
        // while the setting is absent.
        if (r.pakietTylkoGdyJest)
            p->SetPacket(jest ? modelV7_->Pakiet(PakietV7::Pak_QIV2_LEDAsystentaAdaptacji_Off) : nullptr);
    }
}

void TKontrolerZorv_v7::UstawDomyslneDlaRodzajuWtryskiwacza() {
    TKontrolerZorv_v6::UstawDomyslneDlaRodzajuWtryskiwacza();
    // Generation 7's presets apply after the inherited ones, for injector types 21 and 22.
    ZastosujPresetWtryskiwacza(kPresetyWtryskiwaczyV7);
}

// ---- Factory defaults

void TKontrolerZorv_v7::UstawUstawieniaDomyslne() {
    TKontrolerZorv_v6::UstawUstawieniaDomyslne();
    if (!modelV7_) return;
    // offline lives until the method returns, so the changes below are made while it holds the
    // queue.
    KolejkaOffline offline(modelV7_->GetQueue());
    if (TVirtualZorvScalarParam* blokady = Skalar(kParBlokady))
        for (int i = 0; i < blokady->GetValueCount(); ++i) blokady->SetValueAt(static_cast<unsigned>(i), 0.0);
    // Off, with 1.6 bar as the value switching it on restores.
    if (auto* oproznianie = Par<TVZPar_template1OffsetByteWithDisable>(kParCisnienieOprozniania)) {
        // While enabled, the value itself becomes 1.6; otherwise 1.6 is stored as the value that
        // enabling restores. Either way the setting then ends disabled.
        if (oproznianie->IsEnabled())
            oproznianie->SetValue(1.6);
        else
            oproznianie->SetEnabledValue(1.6);
        oproznianie->SetEnabled(false);
    }
    // Below the minimum: the setting takes its minimum.
    if (TVirtualZorvScalarParam* intensywnosc = Skalar(kParIntensywnoscOprozniania)) intensywnosc->SetValue(0.1);
    // 3D adaptation is off after factory defaults.
    if (TVirtualZorvScalarParam* adaptacja = Skalar(kParAdaptacja3D)) adaptacja->SetValue(0.0);
    // The emergency-start limit is disabled.
    if (auto* awaryjne = Par<TVZPar_template1OffsetByteWithDisable>(kParMaxUruchomienAwaryjnych))
        awaryjne->SetEnabled(false);
}

// ---- Reads

void TKontrolerZorv_v7::OnTimerOdczytuCyklicznego() {
    // Steps: 0 sends the RPM map read when 3D adaptation is on and stops there; otherwise it falls
    // through to step 1. Step 1 reads the pressure limits and sets 2, which the next tick resets
    // to 0. So the two reads alternate with adaptation on, and the pressure read comes every tick
    // with it off.
    if (!modelV7_ || !modelV7_->IsConnected() || CzyZajety()) return;
    if (krokOdczytuCyklicznego_ > 1) krokOdczytuCyklicznego_ = 0;
    if (krokOdczytuCyklicznego_ == 0) {
        krokOdczytuCyklicznego_ = 1;
        if (WartoscPoDekodowaniu(kParAdaptacja3D) == 1.0 && OdczytajMapeKorekcjiOdObrotow()) return;
    }
    if (krokOdczytuCyklicznego_ == 1) {
        krokOdczytuCyklicznego_ = 2;
        OdczytajCisnieniaMapyAutoAdaptacji();
    }
}

bool TKontrolerZorv_v7::OdczytajMapeKorekcjiOdObrotow() {
    if (!modelV7_ || !modelV7_->IsConnected()) return false;
    TVZTransmissionCombinedPacket_v2* p = modelV7_->Pakiet(PakietV7::Pak_MapaKorekcjiOdObrotow_Odczyt);
    if (!p) return false;
    p->Send();
    return true;
}

// Unlike CzyZajety, this does not wait for a pending settings store.
bool TKontrolerZorv_v7::OdczytajCisnieniaMapyAutoAdaptacji() {
    if (!modelV7_ || !modelV7_->IsConnected() || CzyTrwaWysylanie() || CzyWysylanieFirmwareWToku()) return false;
    TVZTransmissionCombinedPacket_v2* p = modelV7_->Pakiet(PakietV7::Pak_CisnieniaMapyAutoAdaptacji_Odczyt);
    if (!p) return false;
    p->Send();
    return true;
}

// Hooked to the answers of the information-area read and of the settings read; the four reads are
// sent in this order, and any packet the model lacks is skipped.
void TKontrolerZorv_v7::OdczytajDaneRozszerzone() {
    if (!modelV7_) return;
    for (IdPakietu id :
         {IdPakietu(PakietV7::Pak_LicznikUruchomienAwaryjnych_Odczyt), IdPakietu(PakietV7::Pak_MapaGazu3D_Odczyt),
          IdPakietu(PakietV7::Pak_MapaBenzyny3D_Odczyt), IdPakietu(PakietV7::Pak_CisnieniaMapyAutoAdaptacji_Odczyt)})
        if (TVZTransmissionCombinedPacket_v2* p = modelV7_->Pakiet(id)) p->Send();
}

void TKontrolerZorv_v7::KasujLicznikUruchomienAwaryjnych() {
    // Hooked to the transmit of the reset packet, so the program's copy is zeroed as the command
    // goes out.
    if (TVirtualZorvScalarParam* licznik = Skalar(kParLicznikUruchomienAwaryjnych)) licznik->SetValue(0.0);
}

// ---- Adaptation state

bool TKontrolerZorv_v7::CzyAdaptacjaWlaczona() {
    TVirtualZorvScalarParam* obd = Skalar(kParAdaptacjaOBD);
    TVirtualZorvScalarParam* mapa3D = Skalar(kParAdaptacja3D);
    // On when either is nonzero; a missing parameter counts as off.
    return (obd && obd->GetValue() != 0.0) || (mapa3D && mapa3D->GetValue() != 0.0);
}

bool TKontrolerZorv_v7::CzyZmienionoAdaptacje() {
    TVirtualZorvScalarParam* obd = Skalar(kParAdaptacjaOBD);
    TVirtualZorvScalarParam* mapa3D = Skalar(kParAdaptacja3D);
    return (obd && obd->IsChanged()) || (mapa3D && mapa3D->IsChanged());
}

void TKontrolerZorv_v7::KasujMapeKorekcjiOdObrotow() {
    // The inherited clearing runs first, then every lock value of 1230 is set to 0.
    TKontrolerZorv_v6::KasujMapeKorekcjiOdObrotow();
    // The auto-adaptation locks belong to the map they lock.
    if (TVirtualZorvScalarParam* blokady = Skalar(kParBlokady))
        for (int i = 0; i < blokady->GetValueCount(); ++i) blokady->SetValueAt(static_cast<unsigned>(i), 0.0);
}
