// The OBD adapter's firmware transfer: the adapter is asked through its ordinary packets to
// take an update, then the image goes out in 272-byte segments on two sockets of the upload
// port, past the transmission queues, each segment acknowledged by a fixed answer.

#include <numeric>
#include <stdexcept>

#include "core/VirtualZorvScalarParam.h"
#include "generations/v4/KontrolerZorv_v4.h"
#include "generations/v4/Zorv_v4.h"
#include "link/VirtualZorvCommPort.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "obd/Organised1WireTransmission.h"

namespace {

using TRola = TPakietyAdapteraOBD::TRola;

constexpr size_t kRozmiarSegmentu = 272;
constexpr int kParZaworLPG = 1310;
constexpr unsigned char kKomendaAktualizacji = 0x7F;
constexpr unsigned char kPodkomendaSegmentu = 0x11;
constexpr int kCzasSegmentuMs = 1000;
// The adapter has erased its memory and takes segments.
constexpr unsigned char kAdapterGotowy = 3;
constexpr double kPauzaStartuS = 0.5;
constexpr double kPauzaSprzataniaS = 0.1;
constexpr double kPierwszySegmentS = 0.001;
// The first failed segment ends the transfer.
constexpr int kLimitBledow = 0;

constexpr unsigned char kWolne = 1, kCzeka = 2, kPotwierdzone = 3, kKoniec = 4;

unsigned char Suma(const std::vector<unsigned char>& bajty, size_t n) {
    return static_cast<unsigned char>(std::accumulate(bajty.begin(), bajty.begin() + static_cast<std::ptrdiff_t>(n), 0u));
}

}  // namespace

void TKontrolerZorv_v4::RozpocznijAktualizacjeAdapteraOBD(std::vector<unsigned char> obraz) {
    // Judged before anything changes: a refused image closes no valve and stops no traffic.
    const bool przyjeta = portAktualizacji_ && portAktualizacji_->IsOpen() && model_ && model_->IsConnected() &&
                          !wysylanieAdapteraTrwa_ && !opoznienieKonca_.IsRunning() && !obraz.empty() &&
                          obraz.size() % kRozmiarSegmentu == 0;
    // A refusal must not read as the last run's success.
    aktualizacjaAdapteraUdana_ = false;
    if (!przyjeta) return;

    RestartWatchdogaPolaczenia();
    if (TVirtualZorvScalarParam* zawor = Skalar(kParZaworLPG)) zawor->SetValue(0.0);  // the car goes to petrol
    liczbaSegmentowAdaptera_ = static_cast<int>(obraz.size() / kRozmiarSegmentu);
    wyslaneSegmentyAdaptera_ = 0;
    obrazAdaptera_ = std::move(obraz);
    aktualizacjaAdapteraZlecona_ = true;
    wysylanieAdapteraTrwa_ = true;
    nadawanieSegmentow_ = false;
    // The queues are taken only once everything already in the main one has gone out (an
    // import's write may be under way, and the valve's is): the ticks carry it there, so the
    // window and the link watchdog go on meanwhile.
    pauzaAktualizacji_ = TPauzaAktualizacji::Oproznianie;
}

void TKontrolerZorv_v4::PrzygotujStart() {
    // The link lost meanwhile failed what the queue held, and the user hears of that.
    if (!model_->IsConnected()) return PorzucStart();
    TVirtualZorvTransmissionQueue_v2* kolejka = KolejkaGlowna();
    const bool zajeta = kolejka && kolejka->IsBusy();
    if (pauzaAktualizacji_ == TPauzaAktualizacji::Oproznianie) {
        if (zajeta) return;
        // Set before the refresh, whose tick comes back here.
        pauzaAktualizacji_ = TPauzaAktualizacji::PrzedStartem;
        timerPauzyAktualizacji_.Stop();
        timerPauzyAktualizacji_.SetTime(kPauzaStartuS);
        timerPauzyAktualizacji_.Start();
        model_->RefreshParameters();
        return;
    }
    // Whatever came in during the pause goes out too: the cancelling below must find nothing.
    if (!timerPauzyAktualizacji_.IsTimeOut() || zajeta) return;
    pauzaAktualizacji_ = TPauzaAktualizacji::Brak;
    StartPoPauzie();
}

void TKontrolerZorv_v4::PorzucStart() {
    // Nothing was taken yet: the queues and the adapter's channel are left as they are.
    pauzaAktualizacji_ = TPauzaAktualizacji::Brak;
    timerPauzyAktualizacji_.Stop();
    obrazAdaptera_.clear();
    aktualizacjaAdapteraZlecona_ = false;
    wysylanieAdapteraTrwa_ = false;
    aktualizacjaAdapteraUdana_ = false;
}

void TKontrolerZorv_v4::StartPoPauzie() {
    RestartWatchdogaPolaczenia();
    // The main queue is idle here: only the live-data queue's read, which the refresh sends
    // again, can be cut short.
    for (TVirtualZorvTransmissionQueue_v2* k : {modelV4_->GetKolejkaGlowna(), modelV4_->GetKolejkaDodatkowa()})
        if (k) k->CancelAll();
    segmentyAdaptera_.clear();
    for (size_t i = 0; i < obrazAdaptera_.size(); i += kRozmiarSegmentu)
        segmentyAdaptera_.emplace_back(obrazAdaptera_.begin() + static_cast<std::ptrdiff_t>(i),
                                       obrazAdaptera_.begin() + static_cast<std::ptrdiff_t>(i + kRozmiarSegmentu));
    obrazAdaptera_.clear();
    TOrganised1WireTransmission* t = modelV4_->GetTransmisja1Wire();
    t->Start();
    t->OnSucceeded.Add(this, &TKontrolerZorv_v4::OdpowiedzNaStartWysylania);
    t->OnFailed.Add(this, &TKontrolerZorv_v4::ZakonczWysylanie);
}

bool TKontrolerZorv_v4::CzyWysylanieBezczynne() { return !aktualizacjaAdapteraZlecona_ && !wysylanieAdapteraTrwa_; }

bool TKontrolerZorv_v4::CzyTrwaWysylanie() { return aktualizacjaAdapteraZlecona_ || wysylanieAdapteraTrwa_; }

void TKontrolerZorv_v4::PrzerwijAktualizacjeAdapteraOBD() {
    if (CzyPrzygotowanieStartu())
        PorzucStart();
    else if (wysylanieAdapteraTrwa_)
        SprzatnijWysylanie();
    aktualizacjaAdapteraUdana_ = false;
}

double TKontrolerZorv_v4::PobierzPostepAktualizacji() {
    if (liczbaSegmentowAdaptera_ == 0) return 1.0;
    return static_cast<double>(wyslaneSegmentyAdaptera_) / liczbaSegmentowAdaptera_ * 99.0 + 1.0;
}

bool TKontrolerZorv_v4::CzyAktualizacjaUdana() { return aktualizacjaAdapteraUdana_; }

void TKontrolerZorv_v4::OdpowiedzNaStartWysylania() {
    RestartWatchdogaPolaczenia();
    std::shared_ptr<TVZAdapterOBDPacket> start = modelV4_->PakietAdaptera(TRola::StartAktualizacji);
    const std::vector<unsigned char> dane = start->GetAnswerData();
    if (!start->WasSuccessful() || dane.size() != 1 || dane[0] != kAdapterGotowy) return ZakonczWysylanie();
    WyslijSegmentAdaptera();
}

void TKontrolerZorv_v4::ZakonczWysylanie() {
    if (TOrganised1WireTransmission* t = modelV4_ ? modelV4_->GetTransmisja1Wire() : nullptr) {
        t->OnSucceeded.Remove(this, &TKontrolerZorv_v4::OdpowiedzNaStartWysylania);
        t->OnFailed.Remove(this, &TKontrolerZorv_v4::ZakonczWysylanie);
    }
    aktualizacjaAdapteraZlecona_ = false;
    wysylanieAdapteraTrwa_ = false;
    aktualizacjaAdapteraUdana_ = false;
    PrzerwijWysylanieFirmware();
    WyslijPakietAdaptera(TRola::ZamknijKanal);
    RestartWatchdogaPolaczenia();
}

void TKontrolerZorv_v4::WyslijSegmentAdaptera() {
    if (TOrganised1WireTransmission* t = modelV4_->GetTransmisja1Wire()) {
        t->OnSucceeded.Remove(this, &TKontrolerZorv_v4::OdpowiedzNaStartWysylania);
        t->OnFailed.Remove(this, &TKontrolerZorv_v4::ZakonczWysylanie);
    }
    aktualizacjaAdapteraZlecona_ = false;
    TVZAdapterOBDPacket wzor;
    wzor.SetTimeout(kCzasSegmentuMs);
    wzor.Command = kKomendaAktualizacji;
    wzor.SubCommand = kPodkomendaSegmentu;
    for (size_t i = 0; i < kRozmiarSegmentu; ++i) wzor.AddByte(0);
    wzor.AddEndMarker();
    TOpisSposobuTransmisji1Wire opis;
    wzor.BuildHeader(opis.Naglowek);
    // The adapter's byte 0x00, the command with bit 7 set, the acknowledgement 0x80.
    opis.OczekiwanaOdpowiedz = {wzor.StartByte, 0x00, 0x08, TVZAdapterOBDPacket::kRelayCommand, 0x00,
                                static_cast<unsigned char>(kKomendaAktualizacji | 0x80), 0x80};
    opis.OczekiwanaOdpowiedz.push_back(Suma(opis.OczekiwanaOdpowiedz, opis.OczekiwanaOdpowiedz.size()));
    UstawGniazdaWysylania(opis);
}

void TKontrolerZorv_v4::UstawGniazdaWysylania(TOpisSposobuTransmisji1Wire& opis) {
    // The rest of the program waits: a user's edit is refused rather than reported as sent.
    for (TVirtualZorvTransmissionQueue_v2* k : {modelV4_->GetKolejkaGlowna(), modelV4_->GetKolejkaDodatkowa()})
        if (k) k->SetModeReject();
    opisWysylania_ = opis;
    wysylanieAdapteraTrwa_ = true;
    nadawanieSegmentow_ = true;
    aktualizacjaAdapteraUdana_ = false;
    kolejneBledy_ = 0;
    wyslaneSegmentyAdaptera_ = 0;
    stanA_ = stanB_ = kWolne;
    gniazdoA_.reset();
    gniazdoB_.reset();
    gniazdoA_ = portAktualizacji_->CreateSocket();
    gniazdoB_ = portAktualizacji_->CreateSocket();
    odstepSegmentow_.Stop();
    odstepSegmentow_.SetTime(kPierwszySegmentS);
    odstepSegmentow_.Start();
    RestartWatchdogaPolaczenia();
}

bool TKontrolerZorv_v4::NadajSegment() {
    if (!odstepSegmentow_.IsTimeOut() || segmentyAdaptera_.empty() || (stanA_ != kWolne && stanB_ != kWolne))
        return false;
    odstepSegmentow_.Stop();
    odstepSegmentow_.SetTime(opisWysylania_.OdstepSegmentow / 1000.0);
    odstepSegmentow_.Start();
    const bool naA = stanA_ == kWolne;
    TVirtualZorvCommPortSocket& gniazdo = naA ? *gniazdoA_ : *gniazdoB_;
    std::vector<unsigned char>& segment = naA ? segmentA_ : segmentB_;
    segment = std::move(segmentyAdaptera_.front());
    segmentyAdaptera_.pop_front();
    std::vector<unsigned char> ramka = opisWysylania_.Naglowek;
    ramka.insert(ramka.end(), segment.begin(), segment.end());
    ramka.insert(ramka.end(), opisWysylania_.Zakonczenie.begin(), opisWysylania_.Zakonczenie.end());
    ramka.push_back(Suma(ramka, ramka.size()));
    gniazdo.SetRequest(std::move(ramka));
    gniazdo.SetAnswerLength(static_cast<int>(opisWysylania_.OczekiwanaOdpowiedz.size()));
    gniazdo.SetVariableLength(false);
    gniazdo.SetExtraAnswerTime(opisWysylania_.DodatkowyCzasOdpowiedzi);
    gniazdo.Send();
    (naA ? stanA_ : stanB_) = kCzeka;
    return true;
}

bool TKontrolerZorv_v4::OcenOdpowiedz(TVirtualZorvCommPortSocket& gniazdo, unsigned char& stan,
                                      std::vector<unsigned char>& segment) {
    if (stan != kCzeka) return false;
    gniazdo.Poll();
    if (gniazdo.IsBusy()) return false;
    if (gniazdo.IsFailed() || gniazdo.GetAnswer() != opisWysylania_.OczekiwanaOdpowiedz) {
        // Kept for the clean-up to find, as nothing sends it again.
        segmentyAdaptera_.push_back(std::move(segment));
        segment.clear();
        ++kolejneBledy_;
        stan = kWolne;
        if (kolejneBledy_ > kLimitBledow) {
            stanA_ = stanB_ = kKoniec;
            aktualizacjaAdapteraUdana_ = false;
        }
        return true;
    }
    segment.clear();
    stan = kPotwierdzone;
    return true;
}

void TKontrolerZorv_v4::WysylajSegmentyFirmwareNa1Wire() {
    if (CzyPrzygotowanieStartu()) return PrzygotujStart();
    if (pauzaAktualizacji_ == TPauzaAktualizacji::PrzedSprzataniem) {
        if (!timerPauzyAktualizacji_.IsTimeOut()) return;
        pauzaAktualizacji_ = TPauzaAktualizacji::Brak;
        return SprzatnijPoPauzie();
    }
    if (!portAktualizacji_ || !portAktualizacji_->IsOpen() || !nadawanieSegmentow_) return;
    try {
        RestartWatchdogaPolaczenia();
        if (NadajSegment()) return;
        if (OcenOdpowiedz(*gniazdoA_, stanA_, segmentA_)) return;
        if (OcenOdpowiedz(*gniazdoB_, stanB_, segmentB_)) return;
        for (unsigned char* stan : {&stanA_, &stanB_})
            if (*stan == kPotwierdzone) {
                kolejneBledy_ = 0;
                ++wyslaneSegmentyAdaptera_;
                *stan = kWolne;
            }
        if (stanA_ == kWolne && stanB_ == kWolne && segmentyAdaptera_.empty()) {
            stanA_ = stanB_ = kKoniec;
            aktualizacjaAdapteraUdana_ = wyslaneSegmentyAdaptera_ == liczbaSegmentowAdaptera_;
        }
        if (stanA_ == kKoniec && stanB_ == kKoniec) SprzatnijWysylanie();
    } catch (const std::exception&) {
        throw std::runtime_error("Error! WysylajSegmentyFirmwareNa1Wire");
    }
}

void TKontrolerZorv_v4::SprzatnijWysylanie() {
    // No more segments go out while the pause runs.
    nadawanieSegmentow_ = false;
    pauzaAktualizacji_ = TPauzaAktualizacji::PrzedSprzataniem;
    timerPauzyAktualizacji_.Stop();
    timerPauzyAktualizacji_.SetTime(kPauzaSprzataniaS);
    timerPauzyAktualizacji_.Start();
}

void TKontrolerZorv_v4::SprzatnijPoPauzie() {
    for (TVirtualZorvTransmissionQueue_v2* k : {modelV4_->GetKolejkaGlowna(), modelV4_->GetKolejkaDodatkowa()})
        if (k) {
            k->CancelAll();
            k->SetModeNormal();
        }
    RestartWatchdogaPolaczenia();
    if (wysylanieAdapteraTrwa_) WyslijPakietAdaptera(TRola::ZamknijKanal);
    stanA_ = stanB_ = kKoniec;
    aktualizacjaAdapteraZlecona_ = false;
    wysylanieAdapteraTrwa_ = false;
    nadawanieSegmentow_ = false;
    model_->RefreshParameters();
}
