/*
 * Generation 4 extends generation 3 through registration and decoding. RegisterParameters adds the
 * generation-4 rows and packets, the OBD adapter's packets with a 1-Wire runner over them, the
 * longer read lengths and the settings write built from the V4 layout. The decoders apply the V4
 * layouts; the car's OBD values are decoded only while parameter 680's bit is set and are
 * otherwise reset to their zero readings, and DekodowanieDanychBiezacych describes the same gating
 * as data. Parameters are looked up by number, so the rows registered here must exist before any
 * decoder runs.
 */
#include "generations/v4/Zorv_v4.h"

#include <utility>

#include "core/VZPar_templateMultiByteParam.h"
#include "core/VirtualZorvHardParameter.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/ObrazyModeluV2.h"
#include "generations/v2/UkladyOdpowiedziV2.h"
#include "generations/v4/KontrolerMarkiZorv_v4.h"
#include "generations/v4/KontrolerZorv_v4.h"
#include "generations/v4/PakietyV4.h"
#include "generations/v4/ParametryV4.h"
#include "generations/v4/UkladyOdpowiedziV4.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "obd/Organised1WireTransmission.h"
#include "platform/DateTime.h"

namespace {

using TRola = TPakietyAdapteraOBD::TRola;

// Raw bytes that read 0 % in a trim, and the trims the car reports only over an active link.
constexpr unsigned char kTrymZero = 0x80;
// The four car trims and the two resultants computed from them; all six go to 0x80 without a link.
constexpr int kTrymyAuta[] = {653, 654, 660, 661, 665, 666};
constexpr int kParObdAktywne = 680;
constexpr int kParLiczbaBledowObd = 651;
constexpr int kParObrotyObd = 655;
// Width of 651's count; bit 7 of live byte 70 belongs to 650, the lamp.
constexpr int kBityLiczbyBledow = 7;
// The bank's resultant correction and the two trims it is made of.
struct Wypadkowa {
    int wynik, krotka, dluga;
};
// Bank 1's 665 comes from 653 and 654, bank 2's 666 from 660 and 661.
constexpr Wypadkowa kWypadkowe[] = {{665, 653, 654}, {666, 660, 661}};

// The OBD correction map's block: the six axis bytes, then the cells of bank 1 and bank 2.
constexpr int kOsieMapyObd[] = {740, 741, 742, 745, 746, 747};
constexpr int kBank1 = 750;
// Registered with 240 bytes each; a decoded map resizes them to its cell count.
constexpr int kBank2 = 751;

constexpr int kParListaBledow = 80;
// 40 bytes, the distance from S6 at 299 to S7 at 339 in PoczatkiSekcjiGeneracji4.
constexpr int kDlugoscListyBledow = 40;
constexpr int kParWersjeAdaptera[] = {2110, 2111, 2112};

}  // namespace

TZorv_v4::TZorv_v4(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile)
    : TZorv_v3(std::move(port), std::move(languageFile)) {}

TZorv_v4::~TZorv_v4() {
    // The logic listens to the adapter packets and the runner: it goes before them.
    ZwolnijLogikeIMarke();
    // The runner was built over PakietyAdaptera.get(), so it is released while the packets still
    // exist.
    Transmisja1Wire.reset();
    PakietyAdaptera.reset();
}

std::shared_ptr<TVZAdapterOBDPacket> TZorv_v4::PakietAdaptera(TRola rola) const {
    return PakietyAdaptera ? PakietyAdaptera->Pakiet(rola) : nullptr;
}

// ---- Set-up

void TZorv_v4::RegisterParameters() {
    // The base parameters, 160 and 112 among them, must exist before codes are appended to them
    // below.
    TZorv_v3::RegisterParameters();
    Skalar(kParWersjaModelu)->SetValue(4.0);
    Parametry.DopiszKodyITeksty(ParametryV4::KodyDoDziedziczonych(), ParametryV4::TekstyDoDziedziczonych());

    Pakiety.Utworz(PakietyV4(), {queue_.get(), KolejkaDodatkowa.get()});
    // The adapter's update start carries the date the model was set up.
    int rok = 0, miesiac = 0, dzien = 0;
    platform::DecodeDate(platform::Now(), rok, miesiac, dzien);
    PakietyAdaptera = std::make_unique<TPakietyAdapteraOBD>(queue_.get(), rok, miesiac, dzien);
    Transmisja1Wire = std::make_unique<TOrganised1WireTransmission>(PakietyAdaptera.get());

    // Both constructor lists are passed, since generation 4's rows use classes of both enums.
    Parametry.Zarejestruj(ParametryV4::Generation4(), {KonstruktoryV2(), KonstruktoryV4()}, *registry_,
                          translator_.get(), [this](IdPakietu p) { return Pakiet(p); });

    // The reads bring the longer answers.
    UstawDlugosciOdpowiedzi(RozmiarObrazuPamieciV4, RozmiarDanychBiezacychV4);
    // The settings write carries the whole longer section, exactly as the reads bring it.
    ZbudujZapisUstawien(UkladUstawienV4(), RozmiarUstawienV4);
    auto obrazDla = [this](ObiektV2 obiekt, int numer) { return Obraz(obiekt, numer); };

    Pakiety.Skomponuj(PakietyV4(), ElementyPakietowV4(), AdresSterownika, this, obrazDla,
                      [this](TVZTransmissionCombinedPacket_v2& p, IdObslugiOdpowiedzi id) {
                          // Only this handler id gets a success callback here; other ids are left
                          // as composed.
                          if (id == IdObslugiOdpowiedzi(ObslugaOdpowiedziV4::OnOdpowiedzKasowaniaAdaptacji))
                              p.OnSuccess.Add(this, &TZorv_v4::OnOdpowiedzKasowaniaAdaptacji);
                      });

    const std::shared_ptr<TVZAdapterOBDPacket> identyfikacja = PakietAdaptera(TRola::Identyfikacja);
    // Success and failure both go to the same handler, which checks WasSuccessful itself and
    // writes zeros when it failed.
    identyfikacja->OnFailure.Add(this, &TZorv_v4::PrzetworzOdpowiedzAdapteraOBD);
    identyfikacja->OnSuccess.Add(this, &TZorv_v4::PrzetworzOdpowiedzAdapteraOBD);

    // The firmware transfer's own run: no channel close, the update wake-up in front.
    Transmisja1Wire->AppendEndPacket = false;
    Transmisja1Wire->CustomProloguePacket = PakietAdaptera(TRola::BudzenieAktualizacji);
    Transmisja1Wire->AddPacket(PakietAdaptera(TRola::StartAktualizacji));
    Transmisja1Wire->Close();
}

void TZorv_v4::Initialize(TAInicjalizatorWersji* initialiser) {
    // Created only when not already set, so an object set before this call is kept. KontrolerV4 is
    // null if Kontroler is not a TKontrolerZorv_v4.
    if (!Kontroler) Kontroler = std::make_unique<TKontrolerZorv_v4>();
    if (!KontrolerMarki) KontrolerMarki = std::make_unique<TKontrolerMarkiZorv_v4>();
    KontrolerV4 = dynamic_cast<TKontrolerZorv_v4*>(Kontroler.get());
    TZorv_v3::Initialize(initialiser);
}

// ---- Decoders

int TZorv_v4::UstawUkladObszaruInformacji() {
    UstawPoczatkiSekcji(PoczatkiSekcjiGeneracji4);
    return PoczatekUstawien;
}

bool TZorv_v4::DekodujOdpowiedz(const std::vector<unsigned char>& data) {
    UstawUkladObszaruInformacji();
    const PoczatkiSekcjiV2 poczatki = PoczatkiSekcji();
    if (static_cast<int>(data.size()) < PozycjaIlosciResetow + 1) return false;
    TObrazyModeluV2 obrazy(*this);
    DekodujUkladV2(UkladPrzedListaBledowV4(), data, obrazy, poczatki);
    TVZTransmissionCombinedPacket_v2* odczyt = Pakiet(PakietV2::Pak_ObszarInfoStrona0);
    if (!odczyt || odczyt->GetAnswerDataLength() > static_cast<int>(data.size())) return false;
    DekodujListeBledowZarejestrowanych(data);
    return DekodujUkladV2(UkladUstawienV4(), data, obrazy, poczatki);
}

void TZorv_v4::DekodujListeBledowZarejestrowanych(const std::vector<unsigned char>& data) {
    TVirtualZorvHardParameter* lista = Parametr(kParListaBledow);
    if (!lista || static_cast<int>(data.size()) < PoczatekListyBledow + kDlugoscListyBledow) return;
    for (int i = 0; i < kDlugoscListyBledow; ++i)
        lista->SetByte(static_cast<int>(i), data[static_cast<size_t>(PoczatekListyBledow + i)]);
}

void TZorv_v4::DekodujDaneBiezace(const std::vector<unsigned char>& data) {
    TZorv_v3::DekodujDaneBiezace(data);
    TVZTransmissionCombinedPacket_v2* odczyt = Pakiet(PakietV2::Pak_DaneBiezace);
    // A frame shorter than the read's expected length keeps only generation 3's decode.
    if (!odczyt || static_cast<int>(data.size()) < odczyt->GetAnswerDataLength()) return;
    TObrazyModeluV2 obrazy(*this);
    DekodujUkladV2(UkladDanychBiezacychV4(), data, obrazy);

    // The rows above have just decoded 680 from byte 69, bit 0x01, so this gate reads the current
    // frame.
    TVirtualZorvHardParameter* aktywne = Parametr(kParObdAktywne);
    if (aktywne && aktywne->GetBit(0)) {
        DekodujUkladV2(UkladDanychOBDV4(), data, obrazy);
        PrzeliczWypadkoweObd();
        return;
    }
    ZerujWartosciObd();
}

void TZorv_v4::PrzeliczWypadkoweObd() {
    for (const Wypadkowa& w : kWypadkowe)
        Parametr(w.wynik)->SetByte(0, KorekcjaWypadkowa(Parametr(w.krotka)->GetByte(0), Parametr(w.dluga)->GetByte(0)));
}

void TZorv_v4::ZerujWartosciObd() {
    // Without the link the car's values mean nothing: they read 0 (the lamp keeps its state).
    TVirtualZorvHardParameter* liczba = Parametr(kParLiczbaBledowObd);
    for (int bit = 0; bit < kBityLiczbyBledow; ++bit) liczba->SetBitFromFlags(bit, 0, 1);
    // 0x80 rather than 0, because raw 128 is what reads 0 % under kTrym.
    for (int numer : kTrymyAuta) Parametr(numer)->SetByte(0, kTrymZero);
    TVirtualZorvHardParameter* obroty = Parametr(kParObrotyObd);
    obroty->SetByte(0, 0);
    obroty->SetByte(1, 0);
}

// Must list exactly what ZerujWartosciObd writes: 651, 655 and the six trims.
std::vector<int> TZorv_v4::ZerowaneBezObd() {
    std::vector<int> numery = {kParLiczbaBledowObd, kParObrotyObd};
    numery.insert(numery.end(), std::begin(kTrymyAuta), std::end(kTrymyAuta));
    return numery;
}

// The same decode as DekodujDaneBiezace, expressed as data: 680 as the gate, the OBD rows behind
// it, and the two branches as callbacks.
TZorv_v2::TDekodowanieDanychBiezacych TZorv_v4::DekodowanieDanychBiezacych() {
    TDekodowanieDanychBiezacych d = TZorv_v3::DekodowanieDanychBiezacych();
    const auto wiersze = UkladDanychBiezacychV4();
    d.wiersze.insert(d.wiersze.end(), wiersze.begin(), wiersze.end());
    d.bramka = kParObdAktywne;
    const auto obd = UkladDanychOBDV4();
    d.wierszeBramki.assign(obd.begin(), obd.end());
    d.poAktywnych = [this] { PrzeliczWypadkoweObd(); };
    d.nieaktywne = [this] { ZerujWartosciObd(); };
    d.zapisyBramki = ZerowaneBezObd();
    return d;
}

void TZorv_v4::DekodujMapeKorekcjiOBD(const std::vector<unsigned char>& blok) {
    constexpr size_t kOsie = std::size(kOsieMapyObd);
    if (blok.size() < kOsie) return;
    const int minObroty = blok[0], maxObroty = blok[1], krokObrotow = blok[2];
    const int minCisnienie = blok[3], maxCisnienie = blok[4], krokCisnienia = blok[5];
    if (krokObrotow == 0 || krokCisnienia == 0 || maxObroty < minObroty || maxCisnienie < minCisnienie) return;
    // Example: speed 10 to 40 in steps of 5 gives 7 rows and pressure 20 to 100 in steps of 20
    // gives 5, so 35 cells and at least 6 + 70 = 76 bytes. Integer division drops a partial step.
    const size_t komorki = static_cast<size_t>(((maxObroty - minObroty) / krokObrotow + 1) *
                                               ((maxCisnienie - minCisnienie) / krokCisnienia + 1));
    if (blok.size() < kOsie + 2 * komorki) return;

    // Axes are written only after every check has passed, so a rejected block leaves all eight
    // parameters as they were.
    for (size_t i = 0; i < kOsie; ++i) Parametr(kOsieMapyObd[i])->SetByte(0, blok[i]);
    for (int bank : {kBank1, kBank2}) {
        auto* mapa = dynamic_cast<TVZPar_templateMultiByteWithOffsetParam*>(Parametr(bank));
        if (!mapa) continue;
        mapa->SetByteCount(static_cast<int>(komorki));
        // Bank 1's cells follow the six axis bytes and bank 2's follow bank 1's, starting at 6 and
        // 41 in the example above.
        const size_t poczatek = kOsie + (bank == kBank1 ? 0 : komorki);
        for (size_t i = 0; i < komorki; ++i) mapa->SetByte(static_cast<int>(i), blok[poczatek + i]);
    }
}

void TZorv_v4::PrzetworzOdpowiedzAdapteraOBD() {
    const std::shared_ptr<TVZAdapterOBDPacket> identyfikacja = PakietAdaptera(TRola::Identyfikacja);
    // Acts only while the identification packet is the queue's packet in progress.
    if (!identyfikacja || queue_->GetPacketInProgress() != identyfikacja.get()) return;
    const std::vector<unsigned char> odpowiedz = identyfikacja->GetAnswerData();
    const bool jest = identyfikacja->WasSuccessful() && odpowiedz.size() >= std::size(kParWersjeAdaptera);
    for (size_t i = 0; i < std::size(kParWersjeAdaptera); ++i)
        Parametr(kParWersjeAdaptera[i])->SetByte(0, jest ? odpowiedz[i] : 0);
}
