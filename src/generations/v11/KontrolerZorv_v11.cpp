/*
 * Extends generation 10's controller logic with generation 11's features. These are lambda-probe
 * emulation, the gas-only switch limited to one controller type, the kZubozeniePrzyPolsekwencji
 * switch gated by a generation-4 brand function, a paced read-out of pending errors, and the
 * generation's block of the settings file. Most overrides run generation 10's step first and then
 * adjust its result. One emulation question, built from the brand, the model code and the board,
 * decides availability after connecting, the byte redirection in the settings write, the copy
 * after the extended read, and the extra packets.
 */
#include "generations/v11/KontrolerZorv_v11.h"

#include <iterator>
#include <string>
#include <vector>

#include "core/DialogBox.h"
#include "core/Lang.h"
#include "core/SerializacjaDanych.h"
#include "core/VZPar_template1BitParam.h"
#include "core/VZPar_template1OffsetByteWithDisable.h"
#include "core/VZPar_templateSteppedParam.h"
#include "core/VirtualZorvHardParameter.h"
#include "core/VirtualZorvScalarParam.h"
#include "core/ZorvBlad.h"
#include "generations/v11/PakietyV11.h"
#include "generations/v11/ParametryV11.h"
#include "generations/v11/UkladyOdpowiedziV11.h"
#include "generations/v11/VZPar_reserverd1ByteForParam.h"
#include "generations/v11/Zorv_v11.h"
#include "generations/v4/KontrolerMarkiZorv_v4.h"
#include "generations/v4/WczytaneZPliku.h"
#include "generations/v6/KontrolerMarkiZorv_v6.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "platform/Exception.h"
#include "platform/MessageBox.h"

namespace {

using Preset = TKontrolerZorv_v2::PresetRodzaju;

// Files from generations below 11 end before this block, so WczytajParametry reads none of it for
// them.
constexpr int kPierwszaGeneracjaBloku = 11;
constexpr int kParMajor = 41;
constexpr int kParMinor = 42;
constexpr int kParTypSterownika = 46;
constexpr int kParWersjaPlytki = 47;
constexpr int kParRodzajCzujnikaPoziomu = 160;
constexpr int kParCzasBenzynyOgolny = 1010;
constexpr int kParCzasBenzynyMazda = 1601;
constexpr int kParMapaKorekcjiOdObrotow = 1210;
constexpr int kParPracaTylkoNaGazie = 2206;
constexpr int kParZubozenieNaPrzyspieszeniu = 2208;
constexpr int kParBledyDoOdczytu = 2247;
// Emulation byte k is parameter 2400 + k, for k from 0 to 25.
constexpr int kParUstawieniaEmulacji = 2400;  // 2400 to 2425
constexpr int kProgiLED[] = {150, 151, 152, 153};

// Started after every error read, whether it succeeds or fails; Process sends no new read while
// the timer runs.
constexpr double kPrzerwaOdczytuBledow = 1.0;  // seconds
// Code 5 never offers emulation, whatever its board.
constexpr unsigned char kKodModeluBezEmulacji = 5;
constexpr double kPlytkaZEmulacja = 2.0;
constexpr int kTypZPracaTylkoNaGazie = 1;
constexpr double kZubozenieFabryczne = 5.0;
constexpr double kMaxZubozeniaPrzyPolsekwencji = 50.0;

// Injector type (112) -> 111, 116, 119, 226.
constexpr Preset kPresetyWtryskiwaczyV11[] = {
    {44, {0.0, 4.7, 40.0, 2.0}},  // LOVATO JLP4
};
// Gas-level sensor type (160) -> LED thresholds 150 to 153, in volts.
constexpr Preset kPresetyLEDV11[] = {
    {19, {0.96, 1.42, 1.88, 2.4}},  // 43PP8-15 CNG
};

// The generation's block of the settings file, one byte each, in file order; each group
// starts with a test that the file goes on.
enum class Zapis { Bit, Bajt, Zarezerwowany };
struct PozycjaBloku {
    // True where a group starts. Reading stops there, with a notice, once the file has nothing
    // left, so files that end between groups still load.
    bool nowaGrupa;
    int numer;
    // The entry's bytes start at od and run for ile bytes. For Zarezerwowany, ile is the count
    // skipped when the parameter is not of the reserved-byte kind.
    int od, ile;
    Zapis forma;
};
// clang-format off
constexpr PozycjaBloku kBlokV11[] = {
    {true,  2206, 0, 1,   Zapis::Bit},            // Par_PracaTylkoNaGazie
    {true,  2208, 0, 1,   Zapis::Bajt},           // Par_AccelerationEnleanment
    {true,  2209, 0, 2,   Zapis::Zarezerwowany},  // Par_ReservedByte_1: in-use flag, byte
    {false, 2210, 0, 2,   Zapis::Zarezerwowany},  // Par_ReservedByte_2
    {true,  2240, 0, 3,   Zapis::Bajt},           // Par_SekwencjaWtrysku
#define EMUL(k) {k == 0, kParUstawieniaEmulacji + (k), 0, 1, Zapis::Bajt}
    EMUL(0),  EMUL(1),  EMUL(2),  EMUL(3),  EMUL(4),  EMUL(5),  EMUL(6),  EMUL(7),  EMUL(8),
    EMUL(9),  EMUL(10), EMUL(11), EMUL(12), EMUL(13), EMUL(14), EMUL(15), EMUL(16), EMUL(17),
    EMUL(18), EMUL(19), EMUL(20), EMUL(21), EMUL(22), EMUL(23), EMUL(24), EMUL(25),
#undef EMUL
    {false, 905,  0, 156, Zapis::Bajt},           // Par_Sonda_MapaEmulacji
};
// clang-format on

}  // namespace

// Created stopped, so the first pending-error read is not delayed.
TKontrolerZorv_v11::TKontrolerZorv_v11() : LicznikPrzerwyOdczytuBledow(std::make_unique<TVirtualZorvTimeCounter>()) {
    LicznikPrzerwyOdczytuBledow->SetTime(kPrzerwaOdczytuBledow);
    LicznikPrzerwyOdczytuBledow->Stop();
}

// Unhooks the two handlers Process adds to the error packet.
TKontrolerZorv_v11::~TKontrolerZorv_v11() {
    if (modelV11_)
        if (TVZTransmissionCombinedPacket_v2* bledy = modelV11_->Pakiet(PakietV11::Pak_BledyIRamkaZamrozona_Odczyt)) {
            bledy->OnSuccess.Remove(this, &TKontrolerZorv_v11::OnOdczytBledowZakonczony);
            bledy->OnFailure.Remove(this, &TKontrolerZorv_v11::OnOdczytBledowNieudany);
        }
}

void TKontrolerZorv_v11::PodlaczModel(TZorv_v2* model, TAInicjalizatorWersji* initialiser) {
    TKontrolerZorv_v10::PodlaczModel(model, initialiser);
    modelV11_ = dynamic_cast<TZorv_v11*>(model);
}

// ---- Availability

bool TKontrolerZorv_v11::CzyEmulacjaSondyLambdaDostepna() {
    // All three must hold: a generation-6 brand answering yes to CzyFunkcjaGeneracji11, a model
    // code other than 5, and board version exactly 2.0.
    auto* marka = dynamic_cast<TKontrolerMarkiZorv_v6*>(Marka());
    if (!marka || !marka->CzyFunkcjaGeneracji11()) return false;
    if (PobierzKodModelu() == kKodModeluBezEmulacji) return false;
    return WartoscPoDekodowaniu(kParWersjaPlytki) == kPlytkaZEmulacja;
}

// Qualified call, so an override of the emulation question in a subclass does not change this
// answer.
bool TKontrolerZorv_v11::CzyUkrycNajnizszyWierszObrotow() { return TKontrolerZorv_v11::CzyEmulacjaSondyLambdaDostepna(); }

void TKontrolerZorv_v11::RozpocznijOdczytPoPolaczeniu() {
    TKontrolerZorv_v10::RozpocznijOdczytPoPolaczeniu();
    UstawDostepnosc(ParametryV11::kMapaEmulacji, CzyEmulacjaSondyLambdaDostepna());
}

void TKontrolerZorv_v11::UstawOpisyOpcjiWgWariantu() {
    TKontrolerZorv_v10::UstawOpisyOpcjiWgWariantu();
    if (!modelV11_ || !modelV11_->GetParamBucket()) return;
    // Only controller type 1 may run on gas alone.
    const bool tylkoGaz = Calkowita(WartoscPoDekodowaniu(kParTypSterownika)) == kTypZPracaTylkoNaGazie;
    if (auto* gaz = Par<TVZPar_template1BitParam>(kParPracaTylkoNaGazie)) {
        // Another type's controller must not keep a 1 it reports: it is written back as 0.
        if (tylkoGaz)
            gaz->SetForced(false);
        else
            gaz->SetForcedValue(true, 0);
    }
    // For other types the switch is hidden as well as forced to 0.
    UstawDostepnosc(kParPracaTylkoNaGazie, tylkoGaz);
    if (CzyEmulacjaSondyLambdaDostepna()) PrzekierujBajtyEmulacjiLambda();
}

// The first 26 bytes of the speed-correction map's area carry the lambda-emulation settings
// on these controllers; the request keeps its length.
void TKontrolerZorv_v11::PrzekierujBajtyEmulacjiLambda() {
    // Position of byte 0 of map 1210 in the write. A negative position means the map is not in the
    // write, and nothing changes.
    TVZTransmissionCombinedPacket_v2* zapis = modelV11_->Pakiet(PakietV2::Pak_ZapiszUstawienia);
    const int pierwszy = modelV11_->ElementZapisuUstawien(kParMapaKorekcjiOdObrotow, 0);
    if (!zapis || pierwszy < 0) return;
    // The end marker comes off first and is added back after the bytes. For example, with k = 3,
    // write byte pierwszy + 3 takes byte 0 of parameter 2403, and the request keeps its length.
    zapis->RemoveLast();
    for (int k = 0; k < BajtyEmulacjiLambdaWMapieV11; ++k)
        zapis->AssignByte(pierwszy + k, modelV11_->Parametr(kParUstawieniaEmulacji + k), 0);
    zapis->AddEndMarker();
}

void TKontrolerZorv_v11::UstawDostepnoscZubozeniaPrzyPolsekwencji() {
    if (!model_) return;
    auto* marka = dynamic_cast<TKontrolerMarkiZorv_v4*>(Marka());
    // No brand, or a brand without the generation-4 function, hides the parameter.
    const bool jest = marka && marka->CzyFunkcjaGeneracji4();
    UstawDostepnosc(ParametryV11::kZubozeniePrzyPolsekwencji, jest);
    // Without it the switch cannot be turned on: any value is held to 0.
    if (auto* p = Par<TVZPar_templateSteppedParam>(ParametryV11::kZubozeniePrzyPolsekwencji))
        p->SetRange(0.0, jest ? kMaxZubozeniaPrzyPolsekwencji : 0.0);
}

// ---- Values

void TKontrolerZorv_v11::WyznaczOgolnyCzasWtryskuBenzyny() {
    // Value 1 makes 1010 take 1601's decoded value. Any other value, or no generation-11 model,
    // keeps generation 10's calculation.
    if (modelV11_ && WartoscPoDekodowaniu(ParametryV11::kZubozeniePrzyPolsekwencji) == 1.0) {
        if (TVirtualZorvScalarParam* ogolny = Skalar(kParCzasBenzynyOgolny))
            UstawWyliczona(ogolny, WartoscPoDekodowaniu(kParCzasBenzynyMazda));
        return;
    }
    TKontrolerZorv_v10::WyznaczOgolnyCzasWtryskuBenzyny();
}

void TKontrolerZorv_v11::UstawDomyslneDlaRodzajuWtryskiwacza() {
    // Generation 10's presets come first, then type 44's row, so type 44 ends with 0.0, 4.7, 40.0
    // and 2.0.
    TKontrolerZorv_v10::UstawDomyslneDlaRodzajuWtryskiwacza();
    ZastosujPresetWtryskiwacza(kPresetyWtryskiwaczyV11);
}

void TKontrolerZorv_v11::UstawProgiLEDDlaCzujnikaPoziomu() {
    TKontrolerZorv_v10::UstawProgiLEDDlaCzujnikaPoziomu();
    if (!Skalar(kParRodzajCzujnikaPoziomu)) return;
    // Only sensor type 19 matches here; it writes 0.96, 1.42, 1.88 and 2.4 to 150 to 153.
    const int rodzaj = Calkowita(WartoscPoDekodowaniu(kParRodzajCzujnikaPoziomu));
    for (const Preset& preset : kPresetyLEDV11) {
        if (preset.rodzaj != rodzaj) continue;
        for (size_t i = 0; i < std::size(kProgiLED); ++i)
            if (TVirtualZorvScalarParam* p = Skalar(kProgiLED[i])) p->SetValue(preset.wartosci[i]);
    }
}

void TKontrolerZorv_v11::UstawUstawieniaDomyslne() {
    TKontrolerZorv_v10::UstawUstawieniaDomyslne();
    auto* zubozenie = Par<TVZPar_template1OffsetByteWithDisable>(kParZubozenieNaPrzyspieszeniu);
    TVirtualZorvTransmissionQueue_v2* kolejka = KolejkaGlowna();
    // Without the parameter or the main queue, the defaults stay as generation 10 left them.
    if (!zubozenie || !kolejka) return;
    // The parameter ends at 5.0 and disabled; the queue is offline only for these two steps.
    kolejka->SetModeOffline();
    zubozenie->SetValue(kZubozenieFabryczne);
    zubozenie->SetEnabled(false);
    kolejka->SetModeNormal();
}

int TKontrolerZorv_v11::PobierzWersjeMajorFirmware() {
    return modelV11_ ? Calkowita(WartoscPoDekodowaniu(kParMajor)) : 0;
}

int TKontrolerZorv_v11::PobierzWersjeMinorFirmware() {
    return modelV11_ ? Calkowita(WartoscPoDekodowaniu(kParMinor)) : 0;
}

// ---- Reads and writes

void TKontrolerZorv_v11::OdczytajDaneRozszerzone() {
    TKontrolerZorv_v10::OdczytajDaneRozszerzone();
    // The generation-11 reads go out only for a generation-11 model.
    if (!modelV11_) return;
    const bool emulacja = CzyEmulacjaSondyLambdaDostepna();
    if (emulacja) {
        // The settings just read hold the lambda-emulation bytes where the map's first bytes
        // would be: what the controller holds is what is shown and written back.
        TVirtualZorvHardParameter* mapa = modelV11_->Parametr(kParMapaKorekcjiOdObrotow);
        // Emulation byte k takes byte k of the map just read, so 2405 gets the map's byte 5; no
        // map, no copy.
        for (int k = 0; mapa && k < BajtyEmulacjiLambdaWMapieV11; ++k)
            if (TVirtualZorvHardParameter* p = modelV11_->Parametr(kParUstawieniaEmulacji + k)) p->SetByte(0, mapa->GetByte(k));
    }
    // The flags and error reads go out on every extended read; the emulation map read goes out
    // only with emulation.
    modelV11_->Pakiet(PakietV11::Pak_FlagiBajtowZarezerwowanych_Odczyt)->Send();
    modelV11_->Pakiet(PakietV11::Pak_BledyIRamkaZamrozona_Odczyt)->Send();
    if (emulacja) modelV11_->Pakiet(PakietV11::Pak_Sonda_MapaEmulacji_Odczyt)->Send();
}

void TKontrolerZorv_v11::ZapiszUstawieniaWSterowniku() {
    // With emulation, the emulation settings follow the settings block as a second packet.
    TKontrolerZorv_v10::ZapiszUstawieniaWSterowniku();
    if (modelV11_ && CzyEmulacjaSondyLambdaDostepna())
        modelV11_->Pakiet(PakietV11::Pak_UstawieniaEmulacjiLambda)->Send();
}

// ---- The error read-out

void TKontrolerZorv_v11::Process() {
    TKontrolerZorv_v10::Process();
    // Nothing is sent while a read is pending, while 2247 decodes to 0, or during the one-second
    // pause after the last read.
    if (!modelV11_ || OdczytBledowWToku || WartoscPoDekodowaniu(kParBledyDoOdczytu) == 0.0) return;
    if (LicznikPrzerwyOdczytuBledow->IsRunning()) return;
    TVZTransmissionCombinedPacket_v2* bledy = modelV11_->Pakiet(PakietV11::Pak_BledyIRamkaZamrozona_Odczyt);
    if (!bledy) return;
    // Set before sending, so later ticks send no second read while this one is pending.
    OdczytBledowWToku = true;
    // Hooked before the send, so that a packet that ends at once is not missed; the model's
    // own decoder was hooked first and runs before these.
    bledy->OnSuccess.Add(this, &TKontrolerZorv_v11::OnOdczytBledowZakonczony);
    bledy->OnFailure.Add(this, &TKontrolerZorv_v11::OnOdczytBledowNieudany);
    bledy->Send();
}

void TKontrolerZorv_v11::ZakonczOdczytBledow() {
    // Both endings pass through here: the pending flag clears and the one-second pause starts.
    OdczytBledowWToku = false;
    LicznikPrzerwyOdczytuBledow->Start();
}

void TKontrolerZorv_v11::OnOdczytBledowZakonczony() {
    ZakonczOdczytBledow();
    // Only a successful read clears 2247, which stops the read-out until 2247 is set again.
    if (TVirtualZorvScalarParam* bledy = Skalar(kParBledyDoOdczytu)) bledy->SetValue(0.0);
}

// A failed read must not stall the read-out for good: 2247 stays set, so it asks again once
// the second has passed.
void TKontrolerZorv_v11::OnOdczytBledowNieudany() { ZakonczOdczytBledow(); }

// ---- Settings files

void TKontrolerZorv_v11::ZapiszParametry(TSerializacjaDanych* out) {
    TKontrolerZorv_v10::ZapiszParametry(out);
    if (!modelV11_) return;
    // Written in kBlokV11 order with no group markers; WczytajParametry reads the same order.
    for (const PozycjaBloku& r : kBlokV11) {
        TVirtualZorvHardParameter* p = modelV11_->Parametr(r.numer);
        // A missing parameter ends the save with an exception; bytes already written stay in out.
        if (!p) throw EZorvBlad("error! TKontrolerZorv_v11: no parameter " + std::to_string(r.numer));
        switch (r.forma) {
        case Zapis::Bit:
            // Only bit 0 is saved, as a byte of 0 or 1.
            out->WriteChar(static_cast<char>(p->GetBit(0)));
            break;
        case Zapis::Zarezerwowany: {
            auto* z = dynamic_cast<TVZPar_reserverd1ByteForParam*>(p);
            // A parameter not of the reserved-byte kind saves flag 0 and still its byte 0, so the
            // entry stays two bytes long.
            out->WriteChar(static_cast<char>(z && z->CzyAktywny() ? 1 : 0));
            out->WriteChar(static_cast<char>(p->GetByte(0)));
            break;
        }
        case Zapis::Bajt:
            // Emulation entries write one byte each; 905 writes 156 bytes from its byte 0.
            for (int k = 0; k < r.ile; ++k) out->WriteChar(static_cast<char>(p->GetByte(r.od + k)));
            break;
        }
    }
}

void TKontrolerZorv_v11::WczytajParametry(TSerializacjaDanych* in, int generation, TInfoOFirmware* identification) {
    TKontrolerZorv_v10::WczytajParametry(in, generation, identification);
    // A file from generation 10 or earlier has no generation-11 block to read.
    if (!modelV11_ || generation < kPierwszaGeneracjaBloku) return;
    // Collects the parameters given bytes, so TrzymajWZakresie can run on them on both the normal
    // and the exception path.
    TWczytaneZPliku wczytane(modelV11_->IsConnected());
    try {
        for (const PozycjaBloku& r : kBlokV11) {
            // A file that ends at a group start shows the 90_V2 notice and stops; groups not
            // reached keep their current values.
            if (r.nowaGrupa && in->GetRemainingSize() == 0) {
                GetDialogBox()->Show(TDialogBox::mkInformation, _LANG("90_V2"), platform::MB_OK);
                break;
            }
            TVirtualZorvHardParameter* p = modelV11_->Parametr(r.numer);
            if (!p) throw EZorvBlad("error! TKontrolerZorv_v11: no parameter " + std::to_string(r.numer));
            switch (r.forma) {
            case Zapis::Bit:
                // Only the lowest bit of the stored byte counts, so 0x03 sets bit 0 to 1.
                p->SetBit(0, static_cast<unsigned char>(in->ReadChar()) & 1);
                break;
            case Zapis::Zarezerwowany:
                if (auto* z = dynamic_cast<TVZPar_reserverd1ByteForParam*>(p))
                    z->WczytajZPliku(in);
                else
                    in->Skip(r.ile);
                break;
            case Zapis::Bajt:
                wczytane.Dodaj(dynamic_cast<TVirtualZorvScalarParam*>(p));
                for (int k = 0; k < r.ile; ++k) p->SetByte(r.od + k, static_cast<unsigned char>(in->ReadChar()));
                break;
            }
        }
    } catch (const platform::Exception&) {
        // Values already loaded still go through TrzymajWZakresie before the exception is passed
        // on.
        wczytane.TrzymajWZakresie();
        throw;
    }
    wczytane.TrzymajWZakresie();
}
