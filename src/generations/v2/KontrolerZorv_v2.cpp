/*
 * Controller logic attached to a generation-2 model. PodlaczModel subscribes its handlers to the
 * model's packets, queues and parameters. Until a model is attached, most methods return early or
 * report nothing. Process is the tick: it checks for a lost link, notices a port that changed
 * state, and splits the working times since connection into hours, minutes and seconds. The
 * connection code from parameter 21, stored on settings and info reads, is checked against
 * parameter 20 on each live-data answer. New-data state passes through three steps: marked by the
 * live-data answer, published once all parameters are decoded, and cleared only after both.
 */
#include "generations/v2/KontrolerZorv_v2.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "core/AVirtualZorv.h"
#include "core/RawValue.h"
#include "core/VirtZorvParamBucket.h"
#include "core/VirtualZorvHardParameter.h"
#include "core/VirtualZorvScalarParam.h"
#include "core/ZorvBlad.h"
#include "generations/v2/ElementyPakietuV2.h"
#include "generations/v2/KontrolerMarkiZorv_v2.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v2/Zorv_v2.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvCommPort.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "generations/v2/TimeoutsV2.h"

using enum PakietV2;

// This value is static and shared by every logic object. UstawTimeoutPolaczenia changes it for
// later attachments as well.
int TKontrolerZorv_v2::timeoutPolaczenia_ = timeouts::LinkLostAfterSilenceSeconds;

TKontrolerZorv_v2::TKontrolerZorv_v2() = default;

// The subscriptions stay on the model's objects: the model and its logic go together. The
// update socket goes, so that a port that serves the next model does not keep it.
TKontrolerZorv_v2::~TKontrolerZorv_v2() = default;

// ---- Access to the model

TKontrolerMarkiZorv_v2* TKontrolerZorv_v2::Marka() const { return model_ ? model_->GetKontrolerMarki() : nullptr; }

TVirtualZorvHardParameter* TKontrolerZorv_v2::Obiekt(int numer) const {
    return model_ ? model_->Parametr(numer) : nullptr;
}

// Clamping keeps the cast defined. For example, a truncated 5,000,000,000 becomes 2,147,483,647
// instead of wrapping around.
int TKontrolerZorv_v2::Calkowita(double v) {
    return static_cast<int>(std::clamp<int64_t>(rawvalue::Trunc(v), INT32_MIN, INT32_MAX));
}

TVirtualZorvScalarParam* TKontrolerZorv_v2::Skalar(int numer) const {
    // As Par: every scalar the model holds is one of its parameters as well.
    return model_ ? model_->Skalar(numer) : nullptr;
}

// Decoding first makes the value follow the latest raw bytes. A parameter the model does not hold
// reads as 0.0.
double TKontrolerZorv_v2::WartoscPoDekodowaniu(int numer) const {
    TVirtualZorvScalarParam* p = Skalar(numer);
    if (!p) return 0.0;
    p->Decode();
    return p->GetValue();
}

// Compares bit patterns rather than using ==. A NaN with the same bits counts as unchanged, while
// 0.0 and -0.0 count as different. The value is also set whenever a decode is pending or a backup
// is held.
void TKontrolerZorv_v2::UstawWyliczona(TVirtualZorvScalarParam* p, double wartosc) {
    if (std::bit_cast<uint64_t>(p->GetValue()) == std::bit_cast<uint64_t>(wartosc) && !p->IsDecodeNeeded() &&
        !p->IsBackupHeld())
        return;
    p->SetValue(wartosc);
}

// Null when there is no model or when its queue is not the v2 kind.
TVirtualZorvTransmissionQueue_v2* TKontrolerZorv_v2::KolejkaGlowna() const {
    return model_ ? dynamic_cast<TVirtualZorvTransmissionQueue_v2*>(model_->GetQueue()) : nullptr;
}

// ---- Attachment

void TKontrolerZorv_v2::PodlaczModel(TZorv_v2* model, TAInicjalizatorWersji* initialiser) {
    // Stored even when null. A null model leaves everything unsubscribed and the logic unattached.
    model_ = model;
    inicjalizator_ = initialiser;
    if (!model_) return;

    watchdogPolaczenia_.SetTime(timeoutPolaczenia_);
    watchdogPolaczenia_.Start();

    // The logic's own handlers come after the model's answer handlers, which were added when
    // the packets were made: an answer is decoded before the logic reacts to it.
    struct Reakcja {
        PakietV2 pakiet;
        void (TKontrolerZorv_v2::*obsluga)();
    };
    // Within one packet the rows keep their order. On info page 0, for example, the connection
    // code is stored and the update channel opened before the read-out starts. On live data, the
    // new-data mark comes before the code check.
    static constexpr Reakcja kReakcje[] = {
        {Pak_Identyfikacja, &TKontrolerZorv_v2::UstawPolaczenieNawiazane},
        {Pak_DaneBiezace, &TKontrolerZorv_v2::OznaczNoweDane},
        {Pak_DaneBiezace, &TKontrolerZorv_v2::SprawdzKodPolaczenia},
        {Pak_DaneBiezaceKolejkaGlowna, &TKontrolerZorv_v2::OznaczNoweDane},
        {Pak_DaneBiezaceKolejkaGlowna, &TKontrolerZorv_v2::SprawdzKodPolaczenia},
        {Pak_PrzerwanieKalibracji, &TKontrolerZorv_v2::ZapamietajKodPolaczenia},
        {Pak_OdczytUstawien, &TKontrolerZorv_v2::ZapamietajKodPolaczenia},
        {Pak_ObszarInfoStrona0, &TKontrolerZorv_v2::ZapamietajKodPolaczenia},
        {Pak_ObszarInfoStrona0, &TKontrolerZorv_v2::OtworzKanalAktualizacji},
        {Pak_Identyfikacja, &TKontrolerZorv_v2::RozpocznijOdczytPoPolaczeniu},
        {Pak_ObszarInfoStrona0, &TKontrolerZorv_v2::RozpocznijOdczytPoPolaczeniu},
    };
    // A packet the model does not have is skipped without error.
    for (const Reakcja& r : kReakcje)
        if (TVZTransmissionCombinedPacket_v2* p = model_->Pakiet(r.pakiet)) p->OnSuccess.Add(this, r.obsluga);

    // Every success or requeue on either queue restarts the link watchdog. Only a failure on the
    // main queue can end the connection from here.
    TVirtualZorvTransmissionQueue* kolejka = model_->GetQueue();
    if (kolejka) {
        kolejka->OnPacketFailure.Add(this, &TKontrolerZorv_v2::BladKolejkiGlownej);
        kolejka->OnPacketRequeue.Add(this, &TKontrolerZorv_v2::RestartWatchdogaPolaczenia);
        kolejka->OnPacketSuccess.Add(this, &TKontrolerZorv_v2::RestartWatchdogaPolaczenia);
    }
    if (TVirtualZorvTransmissionQueue_v2* dodatkowa = model_->GetKolejkaDodatkowa())
        dodatkowa->OnPacketSuccess.Add(this, &TKontrolerZorv_v2::RestartWatchdogaPolaczenia);

    struct Regula {
        int numer;
        bool wyslany;  // OnSent (sent by the user); otherwise OnChanged (decoded)
        void (TKontrolerZorv_v2::*obsluga)();
    };
    // Each OnZmianaIdentyfikacji handler added below fires after these identification rules are
    // subscribed. The variant descriptions are added before the brand policy's reaction.
    static constexpr Regula kRegulyPrzedWariantem[] = {
        {112, true, &TKontrolerZorv_v2::UstawDomyslneDlaRodzajuWtryskiwacza},
        {47, false, &TKontrolerZorv_v2::ZglosZmianeIdentyfikacji},
        {46, false, &TKontrolerZorv_v2::ZglosZmianeIdentyfikacji},
        {45, false, &TKontrolerZorv_v2::ZglosZmianeIdentyfikacji},
        {41, false, &TKontrolerZorv_v2::ZglosZmianeIdentyfikacji},
        {42, false, &TKontrolerZorv_v2::ZglosZmianeIdentyfikacji},
    };
    static constexpr Regula kRegulyPoWariancie[] = {
        {48, true, &TKontrolerZorv_v2::UstawOpisyOpcjiCylindrow},
        {48, false, &TKontrolerZorv_v2::UstawOpisyOpcjiCylindrow},
        {106, true, &TKontrolerZorv_v2::OgraniczCisnienieRobocze},
        {107, true, &TKontrolerZorv_v2::OgraniczMinimalneCisnienie},
        {160, true, &TKontrolerZorv_v2::UstawProgiLEDDlaCzujnikaPoziomu},
    };
    // A parameter the model does not hold gets no subscription. wyslany picks OnSent, otherwise
    // OnChanged.
    auto podlacz = [this](const Regula& r) {
        if (auto* p = Par<TAVirtualZorvParamHandler>(r.numer)) (r.wyslany ? p->OnSent : p->OnChanged).Add(this, r.obsluga);
    };
    for (const Regula& r : kRegulyPrzedWariantem) podlacz(r);
    OnZmianaIdentyfikacji.Add(this, &TKontrolerZorv_v2::UstawOpisyOpcjiWgWariantu);
    if (TKontrolerMarkiZorv_v2* marka = Marka())
        OnZmianaIdentyfikacji.Add(marka, &TKontrolerMarkiZorv_v2::OnZmianaIdentyfikacji);
    for (const Regula& r : kRegulyPoWariancie) podlacz(r);
    // The petrol injection time is recomputed before OnNoweDane fires, so listeners see the new
    // value.
    if (TVirtZorvParamBucket* rejestr = model_->GetParamBucket()) {
        rejestr->OnAllDecoded.Add(this, &TKontrolerZorv_v2::PrzeliczCzasWtryskuBenzyny);
        rejestr->OnAllDecoded.Add(this, &TKontrolerZorv_v2::PublikujNoweDane);
    }

    TVirtualZorvTransmissionQueue_v2* glowna = KolejkaGlowna();
    // The main queue must be the v2 kind. Otherwise EZorvBlad is thrown, and the subscriptions
    // made above stay in place.
    if (!glowna) throw EZorvBlad("error! TKontrolerZorv_v2");
    // The user's confirmation: first whoever listens to the logic, then the logic itself lets
    // the packet pass by switching update mode on.
    glowna->OnConfirmationRequired.Add(&OnConfirmationRequired, &TVirtualZorvEvent::Fire);
    glowna->OnConfirmationRequired.Add(this, &TKontrolerZorv_v2::PotwierdzenieWymagane);
    // Changing the gas working time, the service time or its switch needs the user's yes.
    TAVirtualZorvParamHandler* potwierdzane[] = {dynamic_cast<TAVirtualZorvParamHandler*>(model_->Licznik(601)),
                                                 dynamic_cast<TAVirtualZorvParamHandler*>(model_->Licznik(604)),
                                                 Par<TAVirtualZorvParamHandler>(630)};
    // Counters or parameters the model lacks are skipped. The others ask the main queue for
    // confirmation each time they are sent.
    for (TAVirtualZorvParamHandler* p : potwierdzane)
        if (p) p->OnSent.Add(glowna, &TVirtualZorvTransmissionQueue_v2::AskForConfirmation);

    // A check of the controller that may go unanswered without ending the connection: the
    // live-data read in its main-queue form, a single attempt, no answer handler.
    const WierszPakietuV2& wzor = WierszPakietu(Pak_DaneBiezaceKolejkaGlowna);
    // Built from the main-queue live-data row so that its timing matches that read. Only the retry
    // count differs, set to one attempt.
    pakietProbny_ = std::make_unique<TVZTransmissionCombinedPacket_v2>(glowna, wzor.priorytet, false);
    pakietProbny_->SetAnswerDataLength(wzor.dlugoscDanychOdpowiedzi);
    pakietProbny_->SetTimeout(wzor.timeout);
    pakietProbny_->SetRetryCount(1);
    pakietProbny_->SetDelayAfterFailure(wzor.opoznieniePoBledzie);
    pakietProbny_->SetDelayAfterAnswer(wzor.opoznieniePoOdpowiedzi);
    // The images are looked up through the model at description time, and a missing one throws
    // from TCelPakietuV2.
    OpiszPakietV2(*pakietProbny_, model_->GetAdresSterownika(), wzor, ElementyPakietu(wzor.pakiet),
                  [m = model_](ObiektV2 obiekt, int numer) { return m->Obraz(obiekt, numer); });

    PodlaczMapy();
}

bool TKontrolerZorv_v2::CzyPodlaczony() { return model_ != nullptr; }

// The return value is unused; the effect is switching update mode on. Once the mode is on, this
// path no longer calls Confirm.
void TKontrolerZorv_v2::PotwierdzenieWymagane() { CzyAktualizacjaDozwolona(); }

// ---- Tick

void TKontrolerZorv_v2::Process() {
    if (!model_) return;
    // RestartWatchdogaPolaczenia resets this count to 0, so it counts the ticks since the last
    // queue success or requeue.
    ++licznikTykniec_;

    // A stalled program gets a few ticks to hear what arrived meanwhile; an exchange in flight
    // ends by its own deadline.
    if (model_->IsConnected() && watchdogPolaczenia_.IsTimeOut() && licznikTykniec_ > timeouts::LinkLostMinTicks) {
        TVirtualZorvTransmissionQueue* kolejka = model_->GetQueue();
        if (!kolejka || !kolejka->IsBusy()) ZglosUtratePolaczenia();
    }

    // The port was closed or opened behind the model's back.
    if (!model_->CheckConnection()) {
        model_->Disconnect();
        OnUtrataPolaczenia();
    }

    if (model_->IsConnected()) {
        // Recomputed only when parameter 600 changed. Each time is the counter minus its value at
        // connection: 600 less 602 for petrol, 601 less 603 for gas.
        if (auto* czas = Par<TAVirtualZorvParamHandler>(600); czas && czas->IsChanged()) {
            auto roznica = [this](int licznik, int przyPolaczeniu) {
                auto* a = dynamic_cast<TVirtualZorvScalarParam*>(model_->Licznik(licznik));
                auto* b = dynamic_cast<TVirtualZorvScalarParam*>(model_->Licznik(przyPolaczeniu));
                // The counters hold up to 2^32 half-seconds: far beyond an int of seconds.
                return Calkowita((a ? a->GetValue() : 0.0) - (b ? b->GetValue() : 0.0));
            };
            // Integer division splits seconds; 3725 gives 1 h, 2 min, 5 s. A negative difference
            // keeps its sign in each part: -90 gives 0 h, -1 min, -30 s.
            auto rozloz = [](int s, int& godziny, int& minuty, int& sekundy) {
                godziny = s / 3600;
                s -= godziny * 3600;
                minuty = s / 60;
                sekundy = s - minuty * 60;
            };
            rozloz(roznica(600, 602), benzynaGodziny_, benzynaMinuty_, benzynaSekundy_);
            rozloz(roznica(601, 603), gazGodziny_, gazMinuty_, gazSekundy_);
        }
    }

    // Firmware segments and maps are handled on every tick, connected or not.
    WysylajSegmentyFirmware();
    AktualizujMapy();

    // The chained assignment clears both flags of a map. A map marked fetched therefore keeps its
    // flags only until the end of the tick in which AktualizujMapy used them.
    if (mapaBenzynyPobrana_) mapaBenzynyPobrana_ = mapaBenzynyZmieniona_ = false;
    if (mapaGazuPobrana_) mapaGazuPobrana_ = mapaGazuZmieniona_ = false;
}

void TKontrolerZorv_v2::PobierzCzasPracyBenzynyOdOstPol(int& hours, int& minutes, int& seconds) {
    hours = benzynaGodziny_;
    minutes = benzynaMinuty_;
    seconds = benzynaSekundy_;
}

void TKontrolerZorv_v2::PobierzCzasPracyGazuOdOstPol(int& hours, int& minutes, int& seconds) {
    hours = gazGodziny_;
    minutes = gazMinuty_;
    seconds = gazSekundy_;
}

// ---- Link state

void TKontrolerZorv_v2::RestartWatchdogaPolaczenia() {
    // Both the timer and the tick count restart, so a loss needs a fresh full wait after any
    // answer.
    watchdogPolaczenia_.Restart();
    licznikTykniec_ = 0;
}

void TKontrolerZorv_v2::BladKolejkiGlownej() {
    // The probe's failure reaches the queue's event through its own, which is firing now.
    if (pakietProbny_ && pakietProbny_->OnFailure.IsFiring()) return;
    ObsluzBladTransmisji();
}

void TKontrolerZorv_v2::ObsluzBladTransmisji() { ZglosUtratePolaczenia(); }

// The event fires only for a live connection, but Disconnect is always called, so a repeated
// report stays quiet.
void TKontrolerZorv_v2::ZglosUtratePolaczenia() {
    if (!model_) return;
    if (model_->IsConnected()) OnUtrataPolaczenia();
    model_->Disconnect();
}

void TKontrolerZorv_v2::UstawPolaczenieNawiazane() { polaczenieNawiazane_ = true; }

void TKontrolerZorv_v2::KasujPolaczenieNawiazane() { polaczenieNawiazane_ = false; }

bool TKontrolerZorv_v2::CzyPolaczenieNawiazane() { return polaczenieNawiazane_; }

// Pausing the read also counts as an established connection.
void TKontrolerZorv_v2::UstawFlageOdczytuWstrzymana() {
    odczytWstrzymany_ = true;
    polaczenieNawiazane_ = true;
}

bool TKontrolerZorv_v2::CzyFlagaOdczytuWstrzymana() { return odczytWstrzymany_; }

// Changes the shared static timeout as well as restarting this watchdog with the new time.
void TKontrolerZorv_v2::UstawTimeoutPolaczenia(int seconds) {
    timeoutPolaczenia_ = seconds;
    watchdogPolaczenia_.SetTime(seconds);
    watchdogPolaczenia_.Start();
}

// ---- Connection code

void TKontrolerZorv_v2::ZapamietajKodPolaczenia() {
    // Decodes parameter 21 and keeps only the low byte of its truncated value; 0x1234 is stored as
    // 0x34. Nothing is stored while disconnected or when the value has not changed.
    TVirtualZorvScalarParam* start = Skalar(21);
    if (!model_ || !start) return;
    start->Decode();
    if (model_->IsConnected() && start->IsChanged()) {
        kodStartowy_ = rawvalue::LowByte(rawvalue::Trunc(start->GetValue()));
        kodPolaczeniaZnany_ = true;
    }
}

void TKontrolerZorv_v2::SprawdzKodPolaczenia() {
    // No check happens until a code has been stored, while disconnected, or while reading is
    // paused. A missing parameter 20 reads as 0.0 and is compared like any value.
    if (!kodPolaczeniaZnany_ || !model_ || !model_->IsConnected() || odczytWstrzymany_) return;
    if (WartoscPoDekodowaniu(20) != kodStartowy_) {
        OnUtrataPolaczenia();
        model_->Disconnect();
    }
}

// ---- New live data

void TKontrolerZorv_v2::OznaczNoweDane() { noweDaneOznaczone_ = true; }

// Publishes only data that a live-data answer marked, once the bucket reports everything decoded.
void TKontrolerZorv_v2::PublikujNoweDane() {
    if (!noweDaneOznaczone_) return;
    noweDaneOpublikowane_ = true;
    OnNoweDane();
}

// True only between publication and KasujNoweDane. A mark that has not yet been published does not
// count.
bool TKontrolerZorv_v2::CzyNoweDane() { return noweDaneOznaczone_ && noweDaneOpublikowane_; }

void TKontrolerZorv_v2::KasujNoweDane() {
    // Clears nothing until the data has been both marked and published, so a mark waiting for
    // decoding survives the call.
    if (noweDaneOznaczone_ && noweDaneOpublikowane_) noweDaneOznaczone_ = noweDaneOpublikowane_ = false;
}

// ---- Update channel

void TKontrolerZorv_v2::WlaczTrybAktualizacji() {
    // Confirms the pending packet on the main queue when there is one; the mode turns on even
    // without a queue.
    if (TVirtualZorvTransmissionQueue_v2* glowna = KolejkaGlowna()) glowna->Confirm();
    trybAktualizacji_ = true;
}

bool TKontrolerZorv_v2::CzyAktualizacjaDozwolona() {
    if (!trybAktualizacji_) WlaczTrybAktualizacji();
    return trybAktualizacji_;
}

std::shared_ptr<TVirtualZorvCommPort> TKontrolerZorv_v2::PobierzPort() {
    return model_ ? model_->GetPort() : nullptr;
}

void TKontrolerZorv_v2::UstawTrybBootloadera(bool loader) { trybBootloadera_ = loader; }

bool TKontrolerZorv_v2::CzyTrybBootloadera() { return trybBootloadera_; }

// The port must be non-null: the new socket is created on it directly.
void TKontrolerZorv_v2::NoweGniazdoAktualizacji(std::shared_ptr<TVirtualZorvCommPort> port) {
    // The old socket leaves its port before our hold on that port goes.
    gniazdoAktualizacji_.reset();
    portAktualizacji_ = std::move(port);
    gniazdoAktualizacji_ = portAktualizacji_->CreateSocket();
}

// Runs on each successful read of info page 0. It leaves bootloader mode and bases the update
// socket on the model's current port, or clears both when the model has no port.
void TKontrolerZorv_v2::OtworzKanalAktualizacji() {
    polaczenieNawiazane_ = true;
    trybBootloadera_ = false;
    if (std::shared_ptr<TVirtualZorvCommPort> port = PobierzPort()) {
        NoweGniazdoAktualizacji(std::move(port));
    } else {
        gniazdoAktualizacji_.reset();
        portAktualizacji_.reset();
    }
}

// A null port clears the channel and marks the connection as not established.
void TKontrolerZorv_v2::UstawKanalAktualizacji(std::shared_ptr<TVirtualZorvCommPort> port) {
    if (port) {
        NoweGniazdoAktualizacji(std::move(port));
        polaczenieNawiazane_ = true;
    } else {
        gniazdoAktualizacji_.reset();
        portAktualizacji_.reset();
        polaczenieNawiazane_ = false;
    }
}

// ---- Identification event

void TKontrolerZorv_v2::ZglosZmianeIdentyfikacji() { OnZmianaIdentyfikacji(); }

// ---- Answered by later generations

bool TKontrolerZorv_v2::CzyModelZAdaptacja() { return false; }

// These base answers are false for generation 2.
bool TKontrolerZorv_v2::CzyEmulacjaSondyLambdaDostepna() { return false; }
