// The controller firmware transfer of the generation-2 controller logic: the checks before it,
// then one step per tick over the update channel, segment by segment, each acknowledged by the
// loader, and at the end the model disconnected so that the controller is recognised anew.

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "core/Lang.h"
#include "core/VirtualZorvScalarParam.h"
#include "core/ZorvBlad.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/SegmentyFirmwareV2.h"
#include "generations/v2/Zorv_v2.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvCommPort.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "platform/Clock.h"
#include "platform/ExceptionReport.h"
#include "generations/v2/FirmwareTimeoutsV2.h"
#include "generations/v2/TimeoutsV2.h"

namespace {

namespace S = SegmentyFirmwareV2;

enum KrokWysylania : unsigned char {
    kCzekaNaStart = 0,
    kWyslijSegment = 1,
    kSegmentWyslany = 2,
    kSegmentPotwierdzony = 3,
    kKonczenie = 4,
};

// Runs a queue until it has nothing in flight; the pause lets the line's time go by.
void Oproznij(TVirtualZorvTransmissionQueue& kolejka) {
    while (kolejka.IsBusy()) {
        kolejka.Process();
        platform::Sleep(timeouts::Gen2WaitPollMs);
    }
}

}  // namespace

void TKontrolerZorv_v2::RozpocznijWysylanieFirmware(double hardwareModel, std::vector<unsigned char> image) {
    if (!model_) return;
    TZorv_v2& model = *model_;
    TVirtualZorvTransmissionQueue_v2* glowna = KolejkaGlowna();
    TVirtualZorvTransmissionQueue_v2* dodatkowa = model.GetKolejkaDodatkowa();
    if (!glowna || !dodatkowa) return;
    // Its handlers include ours, which switches update mode on.
    glowna->OnConfirmationRequired();

    TVirtualZorvScalarParam* model45 = Skalar(45);
    if (!gniazdoAktualizacji_ || !model45 || model45->GetValue() != hardwareModel || !trybAktualizacji_ ||
        wysylanieZlecone_ || opoznienieKonca_.IsRunning())
        return;
    if (!model.IsConnected() && !trybBootloadera_) return;
    // The transfer rests on the identification the controller gives now, not on one read earlier.
    if (!trybBootloadera_ && !model.OdczytajObszarInfoIZaczekaj()) {
        platform::ShowException(_LANG("1031_8"));
        return;
    }
    if (model.IsConnected()) {
        Oproznij(*glowna);
        Oproznij(*dodatkowa);
    }
    platform::Sleep(timeouts::FirmwarePauseBeforeImageMs);

    // An empty image would make a transfer of nothing that still ends in a disconnect.
    const uint32_t segmenty = S::LiczbaSegmentow(image);
    if (segmenty == 0) return;
    obrazFirmware_ = std::move(image);
    liczbaSegmentow_ = segmenty;
    wysylanieZlecone_ = true;

    glowna->CancelAll();
    dodatkowa->CancelAll();
    glowna->SetSocket(gniazdoAktualizacji_.get());

    TVZTransmissionCombinedPacket_v2* identyfikacja = model.Pakiet(PakietV2::Pak_Identyfikacja);
    if (portAktualizacji_ != PobierzPort()) {
        // Found on another port: the controller there must be the one this model describes.
        const unsigned char adres = model.GetAdresSterownika();
        gniazdoAktualizacji_->SetRequest(S::ZadanieIdentyfikacji(adres));
        gniazdoAktualizacji_->SetAnswerHeader(S::NaglowekIdentyfikacji(adres));
        gniazdoAktualizacji_->SetVariableLength(true);
        gniazdoAktualizacji_->SetAnswerLength(identyfikacja->GetAnswerLength());
        gniazdoAktualizacji_->SetExtraAnswerTime(timeouts::FirmwareChannelCheckAnswerMs);
        gniazdoAktualizacji_->Send();
        while (gniazdoAktualizacji_->Poll()) platform::Sleep(timeouts::Gen2WaitPollMs);
        if (!identyfikacja->CheckAnswer(gniazdoAktualizacji_->GetAnswer())) {
            wysylanieZlecone_ = false;
            return;
        }
        const int oczekiwany = static_cast<int>(model45->GetValue());
        identyfikacja->ProcessAnswer(gniazdoAktualizacji_.get());
        model45->Decode();
        if (model45->GetValue() != oczekiwany) {
            wysylanieZlecone_ = false;
            return;
        }
    }

    glowna->CancelAll();
    dodatkowa->CancelAll();
    identyfikacja->Send();
    Oproznij(*glowna);
    if (identyfikacja->WasSuccessful())
        PrzygotujWysylanieFirmware();
    else
        wysylanieZlecone_ = false;
}

void TKontrolerZorv_v2::PrzygotujWysylanieFirmware() {
    TVirtualZorvTransmissionQueue_v2* const kolejki[] = {KolejkaGlowna(), model_->GetKolejkaDodatkowa()};
    for (TVirtualZorvTransmissionQueue_v2* kolejka : kolejki) kolejka->CancelAll();
    for (TVirtualZorvTransmissionQueue_v2* kolejka : kolejki) kolejka->SetModeOffline();
    wysylanieAktywne_ = true;
    wysylanieUdane_ = false;
    wyslaneSegmenty_ = 0;
    proby_ = 0;
    krokWysylania_ = kCzekaNaStart;
    opoznienieStartu_.SetTime(timeouts::FirmwareStartDelayMs / 1000.0);
    opoznienieStartu_.Start();
    opoznienieKonca_.SetTime(timeouts::FirmwareFinishDelayMs / 1000.0);
    RestartWatchdogaPolaczenia();
}

void TKontrolerZorv_v2::WysylajSegmentyFirmware() {
    if (!gniazdoAktualizacji_ || !wysylanieAktywne_) return;
    try {
        // The line is busy with the transfer, not lost.
        RestartWatchdogaPolaczenia();
        if (krokWysylania_ == kCzekaNaStart) {
            if (!opoznienieStartu_.IsTimeOut()) return;
            krokWysylania_ = kWyslijSegment;
        }
        switch (krokWysylania_) {
        case kWyslijSegment:
            ++proby_;
            gniazdoAktualizacji_->SetRequest(S::Zadanie(obrazFirmware_, wyslaneSegmenty_));
            gniazdoAktualizacji_->SetAnswerLength(1);
            gniazdoAktualizacji_->SetVariableLength(false);
            gniazdoAktualizacji_->SetExtraAnswerTime(timeouts::FirmwareSegmentAnswerMs);
            gniazdoAktualizacji_->Send();
            krokWysylania_ = kSegmentWyslany;
            break;
        case kSegmentWyslany: {
            if (gniazdoAktualizacji_->Poll()) break;
            // Anything but the one acknowledgement byte, or no answer, sends the segment again.
            const std::vector<unsigned char> odpowiedz = gniazdoAktualizacji_->GetAnswer();
            const bool potwierdzony = !gniazdoAktualizacji_->IsFailed() && odpowiedz.size() == 1 &&
                                      odpowiedz[0] == S::kPotwierdzenie;
            krokWysylania_ = potwierdzony ? kSegmentPotwierdzony : kWyslijSegment;
            if (!potwierdzony && proby_ >= S::kMaxProb) {
                krokWysylania_ = kKonczenie;
                wysylanieUdane_ = false;
                opoznienieKonca_.Start();
            }
            break;
        }
        case kSegmentPotwierdzony:
            ++wyslaneSegmenty_;
            proby_ = 0;
            if (wyslaneSegmenty_ < liczbaSegmentow_) {
                krokWysylania_ = kWyslijSegment;
            } else {
                krokWysylania_ = kKonczenie;
                wysylanieUdane_ = true;
                opoznienieKonca_.Start();
            }
            break;
        case kKonczenie: {
            if (!opoznienieKonca_.IsTimeOut()) break;
            wysylanieAktywne_ = false;
            wysylanieZlecone_ = false;
            for (TVirtualZorvTransmissionQueue_v2* kolejka : {KolejkaGlowna(), model_->GetKolejkaDodatkowa()}) {
                kolejka->CancelAll();
                kolejka->SetModeNormal();
            }
            // Without its port the disconnect leaves the line open for the next recognition.
            model_->ZwolnijPort();
            model_->Disconnect();
            platform::Sleep(timeouts::FirmwarePauseAfterDisconnectMs);
            PoWyslaniuFirmware();
            break;
        }
        default:
            break;
        }
    } catch (const std::exception&) {
        throw EZorvBlad("Error! WysylajSegmentyFirmware");
    }
}

void TKontrolerZorv_v2::PoWyslaniuFirmware() {}

bool TKontrolerZorv_v2::CzyWysylanieFirmwareBezczynne() { return !wysylanieZlecone_; }

bool TKontrolerZorv_v2::CzyWysylanieFirmwareWToku() { return wysylanieZlecone_; }

void TKontrolerZorv_v2::PrzerwijWysylanieFirmware() {
    if (!wysylanieZlecone_) return;
    opoznienieKonca_.Start();
    krokWysylania_ = kKonczenie;
    wysylanieUdane_ = false;
    wysylanieZlecone_ = false;
    wyslaneSegmenty_ = 0;
}

double TKontrolerZorv_v2::PobierzPostepWysylaniaFirmware() {
    // Before any transfer there is no segment count to divide by: the start of a transfer.
    if (liczbaSegmentow_ == 0) return 1.0;
    return 1.0 + 99.0 * wyslaneSegmenty_ / liczbaSegmentow_;
}

bool TKontrolerZorv_v2::CzyFirmwareWyslany() { return wysylanieUdane_; }
