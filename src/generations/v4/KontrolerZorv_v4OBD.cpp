// The OBD adapter's services of the generation-4 logic: the adapter search and identification,
// the car's trouble codes, and the freeze frames.

#include <cstdint>

#include "generations/v4/KontrolerZorv_v4.h"
#include "generations/v4/Zorv_v4.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "obd/OBD_PID.h"
#include "obd/ObdTimeouts.h"
#include "obd/Organised1WireTransmission.h"
#include "obd/VZAdapterOBDPacketPobierzRamkeZamrozona.h"

namespace {

using TRola = TPakietyAdapteraOBD::TRola;

constexpr int kParStacyjka = 1300;
constexpr double kOdstepObecnosciS = 5.0;
constexpr double kCzasWyszukiwaniaS = 35.0;

constexpr unsigned kPriorytetRamki = 10;
constexpr int kProbyRamki = 3;
// Each support PID (a multiple of 0x20) announces the next group in its bitmap's last bit;
// group 7 (0xE0) is the last whose PIDs fit in a byte.
constexpr int kPIDyWGrupie = 0x20;
constexpr int kOstatniaGrupa = 7;
constexpr uint32_t kBitNastepnejGrupy = 1u << 24;

}  // namespace

void TKontrolerZorv_v4::WyslijPakietAdaptera(TRola rola) {
    if (!modelV4_) return;
    if (std::shared_ptr<TVZAdapterOBDPacket> p = modelV4_->PakietAdaptera(rola)) p->Send();
}

// ---- Adapter search

void TKontrolerZorv_v4::UstawTimeryMonitoraOBD(bool wlacz) {
    if (wlacz && WartoscPoDekodowaniu(kParStacyjka) == 1.0) {
        timerObecnosciAdaptera_.SetTime(kOdstepObecnosciS);
        timerObecnosciAdaptera_.Start();
        timerWyszukiwaniaAdaptera_.SetTime(kCzasWyszukiwaniaS);
        timerWyszukiwaniaAdaptera_.Start();
        WyslijPakietAdaptera(TRola::OtworzKanal);
        WyslijPakietAdaptera(TRola::Obecnosc);
    } else {
        ZatrzymajMonitorAdapteraOBD();
    }
    // With the ignition off the tick ends the search, and closes the channel.
    wyszukiwanieAdaptera_ = wlacz;
}

bool TKontrolerZorv_v4::CzyAdapterOBDZajety() {
    return wyszukiwanieAdaptera_ || identyfikacjaAdapteraOczekuje_ || !taktBezczynnyAdaptera_;
}

bool TKontrolerZorv_v4::CzyMonitorAdapteraOBDWlaczony() { return adapterWykryty_; }

// An adapter's refusal is an answer too: it is there.
void TKontrolerZorv_v4::WlaczMonitorAdapteraOBD() {
    adapterWykryty_ = true;
    wyszukiwanieAdaptera_ = false;
    identyfikacjaAdapteraOczekuje_ = true;
    if (!modelV4_) return;
    if (std::shared_ptr<TVZAdapterOBDPacket> id = modelV4_->PakietAdaptera(TRola::Identyfikacja)) {
        // Hooked first: a request the queue refuses ends inside Send.
        id->OnSuccess.Add(this, &TKontrolerZorv_v4::PoIdentyfikacjiAdapteraOBD);
        id->OnFailure.Add(this, &TKontrolerZorv_v4::PoIdentyfikacjiAdapteraOBD);
        id->Send();
    }
}

void TKontrolerZorv_v4::WylaczMonitorAdapteraOBD() { adapterWykryty_ = false; }

// The model's own handler has already taken the versions. The adapter counts as busy until the
// next tick, so the versions are there when a caller sees it idle.
void TKontrolerZorv_v4::PoIdentyfikacjiAdapteraOBD() {
    identyfikacjaAdapteraOczekuje_ = false;
    taktBezczynnyAdaptera_ = false;
    WyslijPakietAdaptera(TRola::ZamknijKanal);
    if (!modelV4_) return;
    if (std::shared_ptr<TVZAdapterOBDPacket> id = modelV4_->PakietAdaptera(TRola::Identyfikacja)) {
        id->OnSuccess.Remove(this, &TKontrolerZorv_v4::PoIdentyfikacjiAdapteraOBD);
        id->OnFailure.Remove(this, &TKontrolerZorv_v4::PoIdentyfikacjiAdapteraOBD);
    }
}

void TKontrolerZorv_v4::ZatrzymajMonitorAdapteraOBD() {
    if (!CzyAdapterOBDZajety()) return;
    adapterWykryty_ = false;
    wyszukiwanieAdaptera_ = false;
    identyfikacjaAdapteraOczekuje_ = false;
    taktBezczynnyAdaptera_ = true;
    RestartWatchdogaPolaczenia();
    WyslijPakietAdaptera(TRola::ZamknijKanal);
}

// ---- Trouble codes

void TKontrolerZorv_v4::OdswiezBledyOBD() { UruchomBledyOBD(false); }

// The car's computer needs a moment after clearing before it reports its lists again.
void TKontrolerZorv_v4::KasujBledyOBD() { UruchomBledyOBD(true); }

void TKontrolerZorv_v4::UruchomBledyOBD(bool kasuj) {
    if (!transmisjaBledowOBD_ || !modelV4_ || transmisjaBledowOBD_->IsRunning()) return;
    TOrganised1WireTransmission& t = *transmisjaBledowOBD_;
    t.Clear();
    if (kasuj) {
        t.AddPacket(modelV4_->PakietAdaptera(TRola::KasujUsterki));
        for (int i = 0; i < 3; ++i) t.AddWait();
    }
    t.AddPacket(modelV4_->PakietAdaptera(TRola::UsterkiZapisane));
    t.AddPacket(modelV4_->PakietAdaptera(TRola::UsterkiOczekujace));
    t.Close();
    // Hooked first: a queue that refuses the first step ends the run inside Start.
    t.OnFinished.Add(this, &TKontrolerZorv_v4::BledyOBDOdczytane);
    t.Start();
}

void TKontrolerZorv_v4::BledyOBDOdczytane() { OnBledyOBDOdczytane.Fire(); }

namespace {

bool KodyListy(TOrganised1WireTransmission* t, TZorv_v4* model, TRola rola, std::vector<std::string>& kody) {
    if (!t || !model || !t->IsCompleted()) return false;
    std::shared_ptr<TVZAdapterOBDPacketPobierzUsterki> p = model->GetPakietyAdaptera()->PakietUsterek(rola);
    if (!p || !p->WasSuccessful()) return false;
    kody = p->PobierzKody();
    return true;
}

}  // namespace

bool TKontrolerZorv_v4::PobierzBledyOBDZarejestrowane(std::vector<std::string>& kody) {
    return KodyListy(transmisjaBledowOBD_.get(), modelV4_, TRola::UsterkiZapisane, kody);
}

bool TKontrolerZorv_v4::PobierzBledyOBDOczekujace(std::vector<std::string>& kody) {
    return KodyListy(transmisjaBledowOBD_.get(), modelV4_, TRola::UsterkiOczekujace, kody);
}

std::string TKontrolerZorv_v4::PobierzIloscBledowOBD() {
    if (!transmisjaBledowOBD_ || !modelV4_ || !transmisjaBledowOBD_->IsCompleted()) return "??";
    TPakietyAdapteraOBD* pakiety = modelV4_->GetPakietyAdaptera();
    std::shared_ptr<TVZAdapterOBDPacketPobierzUsterki> zapisane = pakiety->PakietUsterek(TRola::UsterkiZapisane);
    if (zapisane->WasSuccessful()) return zapisane->PobierzIloscTekst();
    return pakiety->PakietUsterek(TRola::UsterkiOczekujace)->PobierzIloscTekst();
}

// ---- Freeze frames

TKontrolerZorv_v4::TZapytanieRamki TKontrolerZorv_v4::NoweZapytanieRamki(int pid, int ramka) {
    auto p = std::make_shared<TVZAdapterOBDPacketPobierzRamkeZamrozona>(modelV4_->GetKolejkaGlowna(),
                                                                         kPriorytetRamki, false);
    p->Command = modelV4_->PakietAdaptera(TRola::WzorRamkiZamrozonej)->Command;
    p->SetVariableLength(true);
    p->SetRetryCount(kProbyRamki);
    p->SetTimeout(timeouts::AdapterAnswerMs);
    p->PID = pid;
    p->IndeksRamki = ramka;
    p->AddEndMarker();
    return p;
}

void TKontrolerZorv_v4::OdczytajRamkeZamrozona() {
    // A second start would drop the requests the first one still waits for.
    if (odczytRamki_ || !modelV4_) return;
    odczytRamki_ = true;
    przerwanieOdczytuRamki_ = false;
    // Served before the requests below; their outcome shows in the requests' own.
    WyslijPakietAdaptera(TRola::OtworzKanal);
    WyslijPakietAdaptera(TRola::Budzenie);
    biezaceZapytanie_.reset();
    poprzednieZapytanie_.reset();
    zapytaniaMapy_.assign(kRamkiZamrozone, {});
    ramka_ = 0;
    grupaPID_ = 0;
    WyslijZapytanieMapy(0);
}

void TKontrolerZorv_v4::WyslijZapytanieMapy(int pid) {
    TZapytanieRamki p = NoweZapytanieRamki(pid, ramka_);
    zapytaniaMapy_[static_cast<size_t>(ramka_)].push_back(p);
    p->OnSuccess.Add(this, &TKontrolerZorv_v4::PoOdpowiedziMapyPID);
    p->OnFailure.Add(this, &TKontrolerZorv_v4::PoOdpowiedziMapyPID);
    p->Send();
}

void TKontrolerZorv_v4::PrzerwijOdczytRamkiZamrozonej() {
    if (odczytRamki_) przerwanieOdczytuRamki_ = true;
}

namespace {

// The four support bytes after the frame byte, A in the low byte; false when the answer has
// none.
bool MapaPID(TVZAdapterOBDPacketPobierzRamkeZamrozona& p, uint32_t& mapa) {
    if (!p.WasSuccessful()) return false;
    const std::vector<unsigned char> d = p.PobierzDanePID();
    if (d.size() < 4) return false;
    mapa = d[0] | static_cast<uint32_t>(d[1]) << 8 | static_cast<uint32_t>(d[2]) << 16 |
           static_cast<uint32_t>(d[3]) << 24;
    return true;
}

}  // namespace

void TKontrolerZorv_v4::PoOdpowiedziMapyPID() {
    if (!odczytRamki_) return;
    if (przerwanieOdczytuRamki_) return ZakonczOdczytRamkiNieudany();
    TVZAdapterOBDPacketPobierzRamkeZamrozona& p = *zapytaniaMapy_[static_cast<size_t>(ramka_)].back();
    uint32_t mapa = 0;
    if (!MapaPID(p, mapa)) {
        // No PID 0x00 of a frame: the car stored no more frames.
        if (p.PID == 0) return UtworzListyPID();
        return ZakonczOdczytRamkiNieudany();
    }
    if ((mapa & kBitNastepnejGrupy) && grupaPID_ < kOstatniaGrupa) {
        ++grupaPID_;
        return WyslijZapytanieMapy(kPIDyWGrupie * grupaPID_);
    }
    if (ramka_ + 1 < kRamkiZamrozone) {
        if (p.PID == 0 && mapa == 0) return UtworzListyPID();
        ++ramka_;
        grupaPID_ = 0;
        return WyslijZapytanieMapy(0);
    }
    UtworzListyPID();
}

void TKontrolerZorv_v4::UtworzListyPID() {
    listyPID_.assign(zapytaniaMapy_.size(), {});
    if (przerwanieOdczytuRamki_) return ZakonczOdczytRamkiNieudany();
    bool jakikolwiek = false;
    for (size_t f = 0; f < zapytaniaMapy_.size(); ++f) {
        for (const TZapytanieRamki& p : zapytaniaMapy_[f]) {
            uint32_t mapa = 0;
            if (!MapaPID(*p, mapa)) continue;
            int pid = p->PID + 1;
            for (int bajt = 0; bajt < 4; ++bajt) {
                const unsigned b = (mapa >> (8 * bajt)) & 0xFF;
                for (int bit = 7; bit >= 0; --bit, ++pid) {
                    // The support PIDs are asked for as bitmaps; past 0xFF there is no PID.
                    if (!(b & (1u << bit)) || pid % kPIDyWGrupie == 0 || pid > 0xFF) continue;
                    auto opis = std::make_shared<TOBD_PID>();
                    opis->UstawPID(static_cast<unsigned char>(pid));
                    listyPID_[f].push_back(std::move(opis));
                    jakikolwiek = true;
                }
            }
        }
    }
    if (!jakikolwiek) return ZakonczOdczytRamkiUdany();
    ramkaWartosci_ = 0;
    pozycjaWartosci_ = 0;
    biezaceZapytanie_.reset();
    OdczytajNastepnaWartoscPID();
}

void TKontrolerZorv_v4::OdczytajNastepnaWartoscPID() {
    if (!odczytRamki_) return;
    if (przerwanieOdczytuRamki_) return ZakonczOdczytRamkiNieudany();
    if (biezaceZapytanie_) {
        if (!biezaceZapytanie_->WasSuccessful()) return ZakonczOdczytRamkiNieudany();
        TOBD_PID& opis = *listyPID_[static_cast<size_t>(ramkaWartosci_)][static_cast<size_t>(pozycjaWartosci_)];
        opis.UstawNumerRamki(static_cast<unsigned char>(biezaceZapytanie_->PobierzNumerRamki()));
        // Data of another length than the PID's are refused there; the read goes on.
        opis.UstawDane(biezaceZapytanie_->PobierzDanePID());
        if (static_cast<size_t>(pozycjaWartosci_ + 1) < listyPID_[static_cast<size_t>(ramkaWartosci_)].size()) {
            ++pozycjaWartosci_;
        } else {
            ++ramkaWartosci_;
            pozycjaWartosci_ = 0;
        }
    }
    // A frame without supported PIDs hides none after it.
    while (static_cast<size_t>(ramkaWartosci_) < listyPID_.size() && listyPID_[static_cast<size_t>(ramkaWartosci_)].empty())
        ++ramkaWartosci_;
    if (static_cast<size_t>(ramkaWartosci_) >= listyPID_.size()) return ZakonczOdczytRamkiUdany();
    // The request whose event is firing must outlive its handlers.
    poprzednieZapytanie_ = biezaceZapytanie_;
    const TOBD_PID& opis = *listyPID_[static_cast<size_t>(ramkaWartosci_)][static_cast<size_t>(pozycjaWartosci_)];
    biezaceZapytanie_ = NoweZapytanieRamki(opis.PobierzPID(), ramkaWartosci_);
    biezaceZapytanie_->OnSuccess.Add(this, &TKontrolerZorv_v4::OdczytajNastepnaWartoscPID);
    biezaceZapytanie_->OnFailure.Add(this, &TKontrolerZorv_v4::OdczytajNastepnaWartoscPID);
    biezaceZapytanie_->Send();
}

void TKontrolerZorv_v4::ZakonczOdczytRamki(bool udany) {
    odczytRamkiUdany_ = udany;
    odczytRamki_ = false;
    przerwanieOdczytuRamki_ = false;
    WyslijPakietAdaptera(TRola::ZamknijKanal);
    OnOdczytRamkiZamrozonejZakonczony.Fire();
}

void TKontrolerZorv_v4::OdlaczZapytaniaRamki() {
    auto odlacz = [this](const TZapytanieRamki& p) {
        if (!p) return;
        p->OnSuccess.Remove(this, &TKontrolerZorv_v4::PoOdpowiedziMapyPID);
        p->OnFailure.Remove(this, &TKontrolerZorv_v4::PoOdpowiedziMapyPID);
        p->OnSuccess.Remove(this, &TKontrolerZorv_v4::OdczytajNastepnaWartoscPID);
        p->OnFailure.Remove(this, &TKontrolerZorv_v4::OdczytajNastepnaWartoscPID);
        // The queue holds requests by address only.
        if (odczytRamki_) p->Cancel();
    };
    for (const auto& ramka : zapytaniaMapy_)
        for (const TZapytanieRamki& p : ramka) odlacz(p);
    odlacz(biezaceZapytanie_);
    odlacz(poprzednieZapytanie_);
    if (modelV4_)
        if (std::shared_ptr<TVZAdapterOBDPacket> id = modelV4_->PakietAdaptera(TRola::Identyfikacja)) {
            id->OnSuccess.Remove(this, &TKontrolerZorv_v4::PoIdentyfikacjiAdapteraOBD);
            id->OnFailure.Remove(this, &TKontrolerZorv_v4::PoIdentyfikacjiAdapteraOBD);
        }
    if (transmisjaBledowOBD_) transmisjaBledowOBD_->OnFinished.Remove(this, &TKontrolerZorv_v4::BledyOBDOdczytane);
}
