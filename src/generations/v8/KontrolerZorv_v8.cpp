/*
 * Adds the generation-8 controller logic on top of generation 7's. Most overrides run the
 * generation-7 method first and then stop when modelV8_ is null, so a model of another generation
 * gets only the inherited behaviour. After connecting, the firmware parameters 41 and 42 are
 * decoded before CzyFirmwareOd is asked anything, and command 123's payload is built from the
 * first table row that firmware reaches. The tick reads the LED thresholds again when the ignition
 * comes on, and keeps the emptying-pressure range in step with the working pressure. Switching 3D
 * adaptation on goes through SprawdzStanMapyBenzyny, then the configuration-flags answer, then
 * OnOdpowiedzStanuMapyBenzyny, which either turns the adaptation on or switches it back off.
 */
#include "generations/v8/KontrolerZorv_v8.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "core/DialogBox.h"
#include "core/Lang.h"
#include "core/VZPar_template1BitParam.h"
#include "core/VZPar_template1ByteFunkcjaOdwroconaParam.h"
#include "core/VZPar_template1OffsetByteWithDisable.h"
#include "core/VZPar_templateStringParams.h"
#include "core/VirtZorvParamBucket.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v7/PakietyV7.h"
#include "generations/v8/KontrolerMarkiZorv_v8.h"
#include "generations/v8/PakietyV8.h"
#include "generations/v8/Zorv_v8.h"
#include "link/KolejkaOffline.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "platform/MessageBox.h"

namespace {

using Preset = TKontrolerZorv_v2::PresetRodzaju;

// Firmware major and minor version; CzyFirmwareOd compares against their decoded values.
constexpr int kParMajor = 41;
constexpr int kParMinor = 42;
constexpr int kParCisnienieRobocze = 106;
constexpr int kParRodzajWtryskiwacza = 112;
constexpr int kParRodzajSondy = 120;
constexpr int kParRodzajCzujnikaPoziomu = 160;
constexpr int kParRodzajSterowania = 223;
constexpr int kParMapaBenzynyNiewazna = 831;
constexpr int kParSzybkiOdczytPoziomu = 1091;
constexpr int kParAdaptacja3D = 1232;
constexpr int kParStacyjka = 1300;
constexpr int kParCisnienieOprozniania = 1320;
constexpr int kParIntensywnoscOprozniania = 1330;
constexpr int kParCharakterystyki = 2101;  // 2101 to 2105, eight types each
constexpr int kParLimitWtrysku = 2200;
constexpr int kParTempLimitu = 2201;
constexpr int kParObrotyLimitu = 2202;
constexpr int kParZaworGdyBenzCicha = 2205;

// Injector type (112) -> 111, 116, 119, 226.
// clang-format off
constexpr Preset kPresetyWtryskiwaczyV8[] = {
    {23, {0.0, 3.8, 35.0, 1.0}},  // HANA 2000/2001 GREEN
    {24, {0.0, 4.5, 30.0, 1.0}},  // IG5 RAIL (3 Ohm)
    {25, {0.9, 4.8, 50.0, 2.0}},  // Marvetic F-3.6 (3 Ohm)
    {26, {0.9, 4.8, 50.0, 2.0}},  // IG1 RAIL (3 Ohm)
    {27, {0.9, 4.8, 50.0, 2.0}},  // translated text "Par112_V27"
    {28, {0.0, 2.5, 25.0, 1.0}},  // Matrix HD344 (3ohm)
    {29, {0.0, 3.0, 30.0, 1.0}},  // Matrix HD544 (2ohm)
    {30, {0.0, 3.8, 35.0, 1.0}},  // HANA 2000/2001 BLUE
};
// Gas-level sensor type (160) -> LED thresholds 150 to 153, in volts.
constexpr Preset kPresetyLEDV8[] = {
    {13, {0.0, 0.91, 1.7, 2.89}},
};
// clang-format on
constexpr int kProgiLED[] = {150, 151, 152, 153};

// The payload of command 123 by firmware, the newest first: the first row the firmware reaches
// gives it; below every row the model's bare command stays.
struct UkladLimitu {
    // The lowest firmware version at which this row applies.
    int major, minor;
    // How many leading entries of numery go into the payload; the slots past it are 0 and are
    // never read.
    int ile;
    std::array<int, 3> numery;
};
constexpr UkladLimitu kUkladyLimitu[] = {
    {8, 7, 3, {kParLimitWtrysku, kParTempLimitu, kParObrotyLimitu}},
    {8, 6, 2, {kParLimitWtrysku, kParTempLimitu, 0}},
};
// 0x7B is 123, the command byte of Pak_Sterownik_GasInjTimeLimit in the packet table.
constexpr unsigned char kKomendaLimitu = 0x7B;

// Gas injection-time limit defaults: 1.6 ms (raised to the range's minimum), then off; 40 C;
// 4000 rpm.
constexpr double kDomyslnyLimit = 1.6;
constexpr double kDomyslnaTempLimitu = 40.0;
constexpr double kDomyslneObrotyLimitu = 4000.0;

// The reducer emptying pressure starts no lower than this, or this share of the working
// pressure when that is higher; it ends at kMaxOprozniania.
constexpr double kMinOprozniania = 1.6;
// Example: a working pressure of 1.6 gives 1.25 × 1.6 = 2.0, which is above 1.6, so the range is
// 2.0 to 2.5; a working pressure of 1.0 gives 1.25, so the floor of 1.6 holds.
constexpr double kUdzialCisnieniaRoboczego = 1.25;
constexpr double kMaxOprozniania = 2.5;

// Injector codes generation 8 dropped, and the type each is shown as.
struct Zastepczy {
    unsigned char kod, zamiast;
};
constexpr Zastepczy kZastepczeRodzaje[] = {{2, 0}, {4, 27}, {5, 27}, {10, 27}, {14, 27}};
// Forty injector types, one flag bit each, spread over the five bytes 2101 to 2105.
constexpr int kRodzajeCharakterystyk = 40;

// The lambda-probe types the models with several probe types gain: raw code, value, text key.
struct RodzajSondy {
    unsigned char kod;
    double wartosc;
    const char* klucz;
};
// Each code is added with its value, and then its text under that same value.
constexpr RodzajSondy kRodzajeSondyV8[] = {{0x80, 3.0, "Par120_V4"}, {0x03, 4.0, "Par120_V5"}};

// Linear search; true when kod is one of kody.
bool Wsrod(int kod, std::initializer_list<int> kody) {
    return std::find(kody.begin(), kody.end(), kod) != kody.end();
}

}  // namespace

TKontrolerZorv_v8::TKontrolerZorv_v8() = default;
TKontrolerZorv_v8::~TKontrolerZorv_v8() = default;

// Example: with 8.6 decoded, (8, 5) gives true through the equal major and 6 >= 5; with 9.0, (8,
// 9) gives true on the major alone. The result is only meaningful after 41 and 42 have been
// decoded.
bool TKontrolerZorv_v8::CzyFirmwareOd(int major, int minor) const {
    const int ma = Calkowita(WartoscPoDekodowaniu(kParMajor));
    const int mi = Calkowita(WartoscPoDekodowaniu(kParMinor));
    return ma > major || (ma == major && mi >= minor);
}

// False when the brand is absent or is not a generation-8 brand.
bool TKontrolerZorv_v8::CzyKorekcjaOdCisnienia() {
    auto* marka = dynamic_cast<TKontrolerMarkiZorv_v8*>(Marka());
    return marka && marka->CzyKorekcjaOdCisnienia();
}

// ---- Attachment

void TKontrolerZorv_v8::PodlaczModel(TZorv_v2* model, TAInicjalizatorWersji* initialiser) {
    TKontrolerZorv_v7::PodlaczModel(model, initialiser);
    // Null for another generation, in which case none of the generation-8 handlers are attached.
    modelV8_ = dynamic_cast<TZorv_v8*>(model);
    if (!modelV8_) return;
    // The start event fires on transmit, and the end event on both success and failure, so a
    // listener always sees a start paired with an end.
    if (TVZTransmissionCombinedPacket_v2* progi = modelV8_->Pakiet(PakietV7::Pak_UstawieniaCentralki_Odczyt)) {
        progi->OnTransmit.Add(&OnStartOdczytuProgowLED, &TVirtualZorvEvent::Fire);
        progi->OnSuccess.Add(&OnKoniecOdczytuProgowLED, &TVirtualZorvEvent::Fire);
        progi->OnFailure.Add(&OnKoniecOdczytuProgowLED, &TVirtualZorvEvent::Fire);
    }
    // Once the fast level-reading parameter is sent, the LED thresholds are read again.
    if (TVirtualZorvScalarParam* szybki = Skalar(kParSzybkiOdczytPoziomu))
        szybki->OnSent.Add(this, &TKontrolerZorv_v8::OdczytajProgiLED);
    if (auto* rodzaj = Par<TVZPar_template1ByteCustomParam>(kParRodzajWtryskiwacza))
        rodzaj->OnUnknownCode.Add(this, &TKontrolerZorv_v8::ObsluzNieznanyRodzajWtryskiwacza);
}

// ---- Tick

void TKontrolerZorv_v8::Process() {
    // The branch below runs only when the ignition parameter has changed to exactly 1.
    // SendIfNotQueued keeps a second read from being queued behind a pending one.
    TKontrolerZorv_v7::Process();
    if (!modelV8_) return;

    // The thresholds the controller keeps may have changed while the ignition was off.
    if (TVirtualZorvScalarParam* stacyjka = Skalar(kParStacyjka); stacyjka && stacyjka->IsChanged() && stacyjka->GetValue() == 1.0)
        if (TVZTransmissionCombinedPacket_v2* p = modelV8_->Pakiet(PakietV7::Pak_UstawieniaCentralki_Odczyt)) p->SendIfNotQueued();

    // The emptying pressure is looked up (a cast) only when there is something to do.
    TVirtualZorvScalarParam* robocze = Skalar(kParCisnienieRobocze);
    // Null unless the working pressure changed on this tick, so the block below runs once per
    // change.
    auto* oproznianie =
        robocze && robocze->IsChanged() ? Par<TVZPar_template1OffsetByteWithDisable>(kParCisnienieOprozniania) : nullptr;
    if (oproznianie) {
        // The lower bound follows the working pressure, and the upper bound stays at
        // kMaxOprozniania; see the worked numbers at kUdzialCisnieniaRoboczego.
        const double dolny = std::max(kMinOprozniania, kUdzialCisnieniaRoboczego * robocze->GetValue());
        oproznianie->SetRange(dolny, kMaxOprozniania);
        // Only a value the new range excludes is written again, held to the range.
        const double v = oproznianie->GetValue();
        // A disabled value, or one already inside the new range, is left untouched. Example: a
        // value of 1.8 against a range of 2.0 to 2.5 is raised to 2.0.
        if (oproznianie->IsEnabled() && (v < dolny || v > kMaxOprozniania))
            oproznianie->SetValue(std::clamp(v, dolny, kMaxOprozniania));
    }
}

// ---- Read-out after connecting

void TKontrolerZorv_v8::RozpocznijOdczytPoPolaczeniu() {
    // Guards against a second run within one connection, including the inherited read-out.
    if (odczytRozpoczety_) return;
    TKontrolerZorv_v7::RozpocznijOdczytPoPolaczeniu();
    if (!modelV8_) return;
    // Their bytes have come with the read that started the connection.
    for (int numer : {kParMajor, kParMinor})
        if (TVirtualZorvScalarParam* p = Skalar(numer)) p->Decode();
    // Must follow the decoding above, because the row is chosen through CzyFirmwareOd.
    ZbudujPakietLimituWtrysku();
}

void TKontrolerZorv_v8::ZbudujPakietLimituWtrysku() {
    TVZTransmissionCombinedPacket_v2* pakiet = modelV8_->Pakiet(PakietV8::Pak_Sterownik_GasInjTimeLimit);
    if (!pakiet) return;
    const UkladLimitu* uklad = nullptr;
    for (const UkladLimitu& u : kUkladyLimitu)
        if (CzyFirmwareOd(u.major, u.minor)) {
            uklad = &u;
            break;
        }
    // Firmware older than every row: the packet keeps whatever it held before.
    if (!uklad) return;

    auto* limit = Par<TVZPar_template1OffsetByteWithDisable>(kParLimitWtrysku);
    auto* temperatura = Par<TVZPar_template1ByteZnakWithDisable>(kParTempLimitu);
    TVirtualZorvHardParameter* obroty = Obiekt(kParObrotyLimitu);
    if (!limit || !temperatura || !obroty) return;
    // The raw bytes are saved before the packet is rebuilt and written back afterwards, so
    // rebuilding the payload leaves each parameter's byte as it was.
    const unsigned char surowyLimit = limit->GetByte(0);
    const unsigned char surowaTemperatura = temperatura->GetByte(0);
    const unsigned char surowe = obroty->GetByte(0);

    // Payload layout: the controller address, the command byte, the row's parameters in order, and
    // the end marker.
    pakiet->Clear();
    pakiet->AddByte(modelV8_->GetAdresSterownika());
    pakiet->AddByte(kKomendaLimitu);
    // Example: firmware 8.6 has ile = 2, so only 2200 and 2201 are assigned, and 2202 stays out.
    for (int i = 0; i < uklad->ile; ++i) pakiet->AssignAllBytes(Obiekt(uklad->numery[static_cast<size_t>(i)]));
    pakiet->AddEndMarker();

    // The two parameters that can be off take their byte through SetRawByte; the rpm parameter
    // uses SetByte.
    limit->SetRawByte(0, surowyLimit);
    temperatura->SetRawByte(0, surowaTemperatura);
    obroty->SetByte(0, surowe);
}

// ---- Choices that follow the controller

void TKontrolerZorv_v8::UstawOpisyOpcjiWgWariantu() {
    TKontrolerZorv_v7::UstawOpisyOpcjiWgWariantu();
    if (!modelV8_ || !modelV8_->GetParamBucket()) return;
    const bool qiv2 = CzyAdaptacjaQIV2();
    const int kod = PobierzKodModelu();

    // These three are offered only with QIV2 adaptation.
    for (int numer : {821, 823, 827}) UstawDostepnosc(numer, qiv2);

    // Only these model codes gain the two extra probe types.
    if (Wsrod(kod, {1, 2, 3, 4, 6, 7, 8}))
        if (auto* sonda = Par<TVZPar_template1ByteCustomStringParam>(kParRodzajSondy))
            for (const RodzajSondy& r : kRodzajeSondyV8) {
                sonda->AddCode(r.kod, r.wartosc);
                sonda->AddTranslatedText(r.klucz, r.wartosc);
            }

    TKontrolerMarkiZorv_v2* marka = Marka();
    const bool wybor = marka && marka->CzyWariantRozszerzony();
    UstawDostepnosc(kParRodzajSterowania, wybor);
    if (auto* sterowanie = Par<TVZPar_template1ByteCustomStringParam>(kParRodzajSterowania)) {
        // The codes are rebuilt from scratch on each call, so repeated calls add nothing twice.
        // Without the extended variant only code 0 remains, and the texts are left as they were.
        sterowanie->ClearCodes();
        sterowanie->AddCode(0, 0.0);
        if (wybor) {
            sterowanie->AddCode(1, 1.0);
            sterowanie->ClearTexts();
            sterowanie->AddTranslatedText("Par223_V1", 0.0);
            sterowanie->AddTranslatedText("Par223_V2", 1.0);
        }
    }

    // From firmware 8.5 the emptying intensity ranges from 1 to 50 in whole steps.
    if (CzyFirmwareOd(8, 5))
        if (auto* intensywnosc = Par<TVZPar_template1ByteFunkcjaOdwroconaParam>(kParIntensywnoscOprozniania)) {
            intensywnosc->SetRange(1.0, 50.0);
            intensywnosc->SetRounding(1.0);
        }

    // The same firmware thresholds as the rows of kUkladyLimitu: 8.6 for the limit and its
    // temperature, 8.7 for the rpm.
    const bool limit = CzyFirmwareOd(8, 6);
    UstawDostepnosc(kParLimitWtrysku, limit);
    UstawDostepnosc(kParTempLimitu, limit);
    UstawDostepnosc(kParObrotyLimitu, CzyFirmwareOd(8, 7));

    const bool firmware89 = CzyFirmwareOd(8, 9);
    // Firmware 8.9 with QIV2 releases the forcing. Firmware 8.9 without QIV2 forces the value to
    // 0. Older firmware leaves the parameter untouched.
    UstawDostepnosc(kParZaworGdyBenzCicha, firmware89 && qiv2);
    if (auto* zawor = Par<TVZPar_template1BitParam>(kParZaworGdyBenzCicha)) {
        if (firmware89 && qiv2)
            zawor->SetForced(false);
        else if (firmware89)
            zawor->SetForcedValue(true, 0);
    }
}

void TKontrolerZorv_v8::UstawDomyslneDlaRodzajuWtryskiwacza() {
    TKontrolerZorv_v7::UstawDomyslneDlaRodzajuWtryskiwacza();
    ZastosujPresetWtryskiwacza(kPresetyWtryskiwaczyV8);
}

void TKontrolerZorv_v8::UstawProgiLEDDlaCzujnikaPoziomu() {
    TKontrolerZorv_v7::UstawProgiLEDDlaCzujnikaPoziomu();
    if (!Skalar(kParRodzajCzujnikaPoziomu)) return;
    // The type is matched against each preset. For type 13 the thresholds 150 to 153 get 0.0,
    // 0.91, 1.7 and 2.89 in that order; any other type changes nothing here.
    const int rodzaj = Calkowita(WartoscPoDekodowaniu(kParRodzajCzujnikaPoziomu));
    for (const Preset& preset : kPresetyLEDV8) {
        if (preset.rodzaj != rodzaj) continue;
        for (size_t i = 0; i < std::size(kProgiLED); ++i)
            if (TVirtualZorvScalarParam* p = Skalar(kProgiLED[i])) p->SetValue(preset.wartosci[i]);
    }
}

// ---- Factory defaults

void TKontrolerZorv_v8::UstawUstawieniaDomyslne() {
    TKontrolerZorv_v7::UstawUstawieniaDomyslne();
    if (!modelV8_) return;
    // Lives until the end of the method, so it covers every value set below.
    KolejkaOffline offline(modelV8_->GetQueue());
    if (auto* limit = Par<TVZPar_template1OffsetByteWithDisable>(kParLimitWtrysku)) {
        // Switching it on again restores the limit the default raises to its minimum.
        if (limit->IsEnabled())
            limit->SetValue(kDomyslnyLimit);
        else
            limit->SetEnabledValue(std::max(kDomyslnyLimit, limit->GetMin()));
        // The limit ends disabled in both cases. Example: with a minimum of 2.0, the value
        // restored on re-enabling is 2.0 rather than 1.6.
        limit->SetEnabled(false);
    }
    if (TVirtualZorvScalarParam* temperatura = Skalar(kParTempLimitu)) temperatura->SetValue(kDomyslnaTempLimitu);
    if (TVirtualZorvScalarParam* obroty = Skalar(kParObrotyLimitu)) obroty->SetValue(kDomyslneObrotyLimitu);
}

// ---- Reads

void TKontrolerZorv_v8::OnTimerOdczytuCyklicznego() {
    // Each tick sends at most one of three reads, in rotation. A step whose read is not sent falls
    // through to the next step within the same tick.
    if (!modelV8_ || !modelV8_->IsConnected() || CzyZajety()) return;
    // After step 2 the counter is 3, so the next tick restarts at 0. Example: with 3D adaptation
    // off, step 0 sends nothing and step 1 sends the pressures. On the next tick step 2 sends
    // nothing, and the tick after that starts again at 0.
    if (krokOdczytuCyklicznego_ > 2) krokOdczytuCyklicznego_ = 0;
    const bool adaptacja3D = WartoscPoDekodowaniu(kParAdaptacja3D) == 1.0;
    if (krokOdczytuCyklicznego_ == 0) {
        krokOdczytuCyklicznego_ = 1;
        if (adaptacja3D && OdczytajMapeKorekcjiOdObrotow()) return;
    }
    if (krokOdczytuCyklicznego_ == 1) {
        krokOdczytuCyklicznego_ = 2;
        if (OdczytajCisnieniaMapyAutoAdaptacji()) return;
    }
    if (krokOdczytuCyklicznego_ == 2) {
        krokOdczytuCyklicznego_ = 3;
        if (adaptacja3D)
            if (TVZTransmissionCombinedPacket_v2* p = modelV8_->Pakiet(PakietV7::Pak_MapaBlokadAutoAdaptacji_Odczyt)) p->Send();
    }
}

void TKontrolerZorv_v8::OdczytajDaneRozszerzone() {
    // Without a generation-8 model, only the inherited reads run.
    if (!modelV8_) {
        TKontrolerZorv_v7::OdczytajDaneRozszerzone();
        return;
    }
    auto wyslij = [this](IdPakietu id) {
        if (TVZTransmissionCombinedPacket_v2* p = modelV8_->Pakiet(id)) p->Send();
    };
    // The characteristics' flags are queued ahead of the inherited reads; the conditional reads
    // and command 121 are queued after them.
    wyslij(PakietV8::Pak_DostepneCharakterystykiWtr_Odczyt);
    TKontrolerZorv_v7::OdczytajDaneRozszerzone();
    if (WartoscPoDekodowaniu(kParAdaptacja3D) == 1.0) wyslij(PakietV7::Pak_MapaBlokadAutoAdaptacji_Odczyt);
    if (CzyAdaptacjaQIV2()) wyslij(PakietV8::Pak_QIV2_MapaKorekcjiOL_Odczyt);
    wyslij(PakietV8::Pak_Sterownik_Odczyt121);
}

void TKontrolerZorv_v8::OdczytajProgiLED() {
    // Skipped when not connected, so reconnecting does not rely on this read.
    if (!modelV8_ || !modelV8_->IsConnected()) return;
    if (TVZTransmissionCombinedPacket_v2* p = modelV8_->Pakiet(PakietV7::Pak_UstawieniaCentralki_Odczyt)) p->Send();
}

// ---- 3D adaptation switched on

void TKontrolerZorv_v8::OnWyslanieAdaptacji3D() {
    if (WartoscPoDekodowaniu(kParAdaptacja3D) == 1.0) SprawdzStanMapyBenzyny();
}

void TKontrolerZorv_v8::SprawdzStanMapyBenzyny() {
    // Nothing happens unless connected with 1232 at 1; a later answer can still switch it off.
    if (!modelV8_ || !modelV8_->IsConnected() || WartoscPoDekodowaniu(kParAdaptacja3D) != 1.0) return;
    TVZTransmissionCombinedPacket_v2* flagi = modelV8_->Pakiet(PakietV8::Pak_FlagiKonfiguracji_Odczyt);
    // Before firmware 8.5, or without the flags packet, adaptation goes on with no check.
    if (!CzyFirmwareOd(8, 5) || !flagi) {
        OnWlaczenieAdaptacji3D();
        return;
    }
    // Hooked before the send, so that a packet that ends at once is not missed; once only.
    flagi->OnSuccess.Remove(this, &TKontrolerZorv_v8::OnOdpowiedzStanuMapyBenzyny);
    // Removing before adding leaves exactly one subscription, even when the check is repeated.
    flagi->OnSuccess.Add(this, &TKontrolerZorv_v8::OnOdpowiedzStanuMapyBenzyny);
    flagi->Send();
}

void TKontrolerZorv_v8::OnOdpowiedzStanuMapyBenzyny() {
    if (!modelV8_) return;
    // Unhooked at once, so each check handles a single answer.
    if (TVZTransmissionCombinedPacket_v2* flagi = modelV8_->Pakiet(PakietV8::Pak_FlagiKonfiguracji_Odczyt))
        flagi->OnSuccess.Remove(this, &TKontrolerZorv_v8::OnOdpowiedzStanuMapyBenzyny);
    // A map not marked invalid lets adaptation go on directly.
    if (WartoscPoDekodowaniu(kParMapaBenzynyNiewazna) != 1.0) {
        OnWlaczenieAdaptacji3D();
        return;
    }
    const int odpowiedz = GetDialogBox()->Show(TDialogBox::mkQuestion, _LANG("1894"), platform::MB_YESNO);
    if (odpowiedz == platform::IDYES) {
        // Yes: the petrol map is cleared and adaptation goes on.
        if (TVZTransmissionCombinedPacket_v2* kasuj = modelV8_->Pakiet(PakietV2::Pak_KasujMapeBenzyny)) kasuj->Send();
        OnWlaczenieAdaptacji3D();
        return;
    }
    // No: 1232 is set back to 0, so adaptation stays off.
    if (TVirtualZorvScalarParam* adaptacja = Skalar(kParAdaptacja3D)) adaptacja->SetValue(0.0);
}

// ---- Injector types

void TKontrolerZorv_v8::ObsluzNieznanyRodzajWtryskiwacza() {
    TVirtualZorvHardParameter* rodzaj = Obiekt(kParRodzajWtryskiwacza);
    if (!rodzaj) return;
    // The byte is the raw code the parameter could not map.
    const unsigned char kod = rodzaj->GetByte(0);
    for (const Zastepczy& z : kZastepczeRodzaje) {
        if (z.kod != kod) continue;
        // The edit lock is lifted before the byte is written, and Decode then brings the value up
        // to date. Example: code 5 becomes type 27; codes not in the table are left as they are.
        rodzaj->ClearEditLock();
        rodzaj->SetByte(0, z.zamiast);
        rodzaj->Decode();
        return;
    }
}

// Example: i = 19 reads parameter 2101 + 2 = 2103, bit 3. An i outside 0 to 39, or a missing
// parameter, gives false.
bool TKontrolerZorv_v8::CzyCharakterystykaNowa(int i) {
    if (i < 0 || i >= kRodzajeCharakterystyk) return false;
    TVirtualZorvHardParameter* flagi = Obiekt(kParCharakterystyki + i / 8);
    return flagi && flagi->GetBit(i % 8) != 0;
}
