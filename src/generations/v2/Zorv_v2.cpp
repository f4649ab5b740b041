/*
 * Implements the generation-2 controller model. It owns a main queue on the model's socket and a
 * second queue spread over its own sockets. Its packets and parameters are built from the
 * generation-2 tables, and each packet's table row names the answer handler that decodes its data
 * into the parameter images. Initialize creates the controller logic and the brand controller once
 * and connects them to the model. Process then drives everything in a fixed order: queues,
 * parameter decoding, logic and brand.
 */
#include "generations/v2/Zorv_v2.h"

#include <string>
#include <utility>

#include "core/SerializacjaDanych.h"
#include "core/VirtualZorvHardParameter.h"
#include "core/VirtualZorvParamWithString.h"
#include "core/VZPar_template2ByteParam.h"
#include "core/VirtualZorvScalarParam.h"
#include "core/ZorvBlad.h"
#include "link/AInicjalizatorWersji.h"
#include "generations/v2/ElementyPakietuV2.h"
#include "generations/v2/KontrolerMarkiZorv_v2.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/ObrazyModeluV2.h"
#include "generations/v2/UkladyOdpowiedziV2.h"
#include "link/VZInstrukcjaIOS.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvCommPort.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "platform/Clock.h"
#include "generations/v2/TimeoutsV2.h"

namespace {

using enum PakietV2;

// Demo files start with this marker, written and read at a fixed width of 30.
constexpr const char* kZnacznikUstawienDemo = "UstawieniaDemo_v2";
constexpr unsigned char kSzerokoscZnacznikaDemo = 30;

using TObslugaOdpowiedzi = void (TZorv_v2::*)();

// The model's answer handler of a table row; virtual, so a later generation's override gets
// the answers.
TObslugaOdpowiedzi Obsluga(IdObslugiOdpowiedzi id) {
    // An id that belongs to another generation's enum yields no handler.
    const std::optional<ObslugaOdpowiedziV2> obsluga = id.Jako<ObslugaOdpowiedziV2>();
    if (!obsluga) return nullptr;
    switch (*obsluga) {
    case ObslugaOdpowiedziV2::Brak: return nullptr;
    case ObslugaOdpowiedziV2::OnOdpowiedzDanychBiezacych: return &TZorv_v2::OnOdpowiedzDanychBiezacych;
    case ObslugaOdpowiedziV2::OnOdpowiedzDanychBiezacychKolejkiGlownej:
        return &TZorv_v2::OnOdpowiedzDanychBiezacychKolejkiGlownej;
    case ObslugaOdpowiedziV2::OnOdpowiedzPrzerwaniaKalibracji: return &TZorv_v2::OnOdpowiedzPrzerwaniaKalibracji;
    case ObslugaOdpowiedziV2::DekodujIdentyfikacje: return &TZorv_v2::DekodujIdentyfikacje;
    case ObslugaOdpowiedziV2::OnOdpowiedzObszaruInfo: return &TZorv_v2::OnOdpowiedzObszaruInfo;
    case ObslugaOdpowiedziV2::OnOdpowiedzUstawien: return &TZorv_v2::OnOdpowiedzUstawien;
    }
    // A value outside the enum also gets no handler.
    return nullptr;
}

}  // namespace

TZorv_v2::TZorv_v2(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile)
    : TVirtualZorvBase(std::move(port), std::move(languageFile)) {
    // The main queue uses the base's socket. The second queue gets its own sockets from the port,
    // owned by gniazdaDodatkowe_ while the queue holds plain pointers.
    queue_ = std::make_unique<TVirtualZorvTransmissionQueue_v2>(this);
    queue_->SetSocket(socket_.get());
    KolejkaDodatkowa = std::make_unique<TVirtualZorvTransmissionQueue_v2>(this);
    if (port_) {
        std::vector<TVirtualZorvCommPortSocket*> gniazda;
        for (int i = 0; i < kGniazdaKolejkiDodatkowej; ++i) {
            gniazdaDodatkowe_.push_back(port_->CreateSocket());
            gniazda.push_back(gniazdaDodatkowe_.back().get());
        }
        KolejkaDodatkowa->SetSockets(std::move(gniazda));
    } else {
        // Without a port, the second queue has no socket.
        KolejkaDodatkowa->SetSocket(nullptr);
    }
}

TZorv_v2::~TZorv_v2() {
    // The logic goes first, then the queues, before the sockets they point to.
    ZwolnijLogikeIMarke();
    KolejkaDodatkowa.reset();
    queue_.reset();
    // The port may serve the next model: it must not keep these sockets, nor a request of
    // theirs that its engine would still write.
    gniazdaDodatkowe_.clear();
    // An instruction stops listening to its companion when it goes, so it goes first.
    Pakiety.Zwolnij();
}

void TZorv_v2::ZbudujZapisUstawien(std::span<const PoleOdpowiedziV2> uklad, int rozmiar) {
    TVZTransmissionCombinedPacket_v2* zapis = Pakiet(PakietV2::Pak_ZapiszUstawienia);
    // Cleared first so that elements from an earlier build do not remain. The new elements write
    // back exactly the settings bytes that the layout reads.
    zapis->Clear();
    const std::vector<ElementPakietuV2> elementy =
        ElementyZapisuSekcji(PakietV2::Pak_ZapiszUstawienia, uklad, SekcjaV2::PoczatekUstawien, rozmiar);
    OpiszPakietV2(*zapis, AdresSterownika, WierszPakietu(PakietV2::Pak_ZapiszUstawienia), elementy,
                  [this](ObiektV2 obiekt, int numer) { return Obraz(obiekt, numer); });
}

// Rows are matched by the table's length, not the packet's current one, so repeated calls still
// find them. A daneBiezace of 0 or less leaves the live-data reads unchanged.
void TZorv_v2::UstawDlugosciOdpowiedzi(int obrazPamieci, int daneBiezace) {
    for (const WierszPakietuV2& w : PakietyV2()) {
        if (w.dlugoscDanychOdpowiedzi == RozmiarObrazuPamieciV2) Pakiet(w.pakiet)->SetAnswerDataLength(obrazPamieci);
        if (daneBiezace > 0 && w.dlugoscDanychOdpowiedzi == RozmiarDanychBiezacychV2)
            Pakiet(w.pakiet)->SetAnswerDataLength(daneBiezace);
    }
}

void TZorv_v2::ZwolnijLogikeIMarke() {
    Kontroler.reset();
    KontrolerMarki.reset();
}

// ---- Packets

TVZTransmissionCombinedPacket_v2* TZorv_v2::Pakiet(IdPakietu pakiet) const { return Pakiety.Pakiet(pakiet); }

TVZInstrukcjaIOS* TZorv_v2::PakietZapisuObszaruInfo() const {
    // Assumes the packet for Pak_ZapisObszaruInfo is created as a TVZInstrukcjaIOS.
    return static_cast<TVZInstrukcjaIOS*>(Pakiet(Pak_ZapisObszaruInfo));
}

TVirtualZorvHardParameter* TZorv_v2::Licznik(int numerKonwertera) const { return Parametry.Licznik(numerKonwertera); }

TVirtualZorvHardParameter* TZorv_v2::Obraz(ObiektV2 obiekt, int numer) const {
    // Counters are looked up by converter number, and every other object by parameter number.
    return obiekt == ObiektV2::Licznik ? Licznik(numer) : Parametr(numer);
}

TVirtualZorvTransmissionQueue_v2* TZorv_v2::GetKolejkaGlowna() const {
    return static_cast<TVirtualZorvTransmissionQueue_v2*>(queue_.get());
}

// ---- Set-up

void TZorv_v2::RegisterParameters() {
    TVirtualZorvBase::RegisterParameters();
    // The packets must exist before the parameters register, because each parameter binds to its
    // packet through this lookup.
    Pakiety.Utworz(PakietyV2(), {queue_.get(), KolejkaDodatkowa.get()});
    Parametry.Zarejestruj(*registry_, translator_.get(), [this](IdPakietu p) { return Pakiet(p); });
    // After the parameters' end-of-edit handlers, before the controller logic's.
    Pakiety.Skomponuj(
        PakietyV2(), ElementyPakietowV2(), AdresSterownika, this,
        [this](ObiektV2 obiekt, int numer) { return Obraz(obiekt, numer); },
        [this](TVZTransmissionCombinedPacket_v2& p, IdObslugiOdpowiedzi id) {
            // A handler is subscribed only for rows whose id maps to one.
            if (TObslugaOdpowiedzi obsluga = Obsluga(id)) p.OnSuccess.Add(this, obsluga);
        });
}

void TZorv_v2::Initialize(TAInicjalizatorWersji* initialiser) {
    TVirtualZorvBase::Initialize(initialiser);
    // Both controllers are created only once, so calling Initialize again reuses them.
    if (!Kontroler) Kontroler = std::make_unique<TKontrolerZorv_v2>();
    if (!KontrolerMarki) KontrolerMarki = std::make_unique<TKontrolerMarkiZorv_v2>();
    // Owners are set before the logic connects, so parameters that follow others through their
    // owner are already subscribed.
    registry_->SetOwnerAll(this);
    Kontroler->PodlaczModel(this, initialiser);
    KontrolerMarki->UstawModel(this);
    // A connected model keeps the identification that the controller reports.
    if (IsConnected()) return;

    // An unconnected model shows a plausible controller: the first model code the brand
    // serves, with a controller-model byte from which that code follows again.
    struct Identyfikacja {
        char kod;
        int model, typ, plytka, cylindry;
    };
    constexpr Identyfikacja kIdentyfikacjeOffline[] = {
        {3, 3, 0, 0, 4}, {4, 5, 0, 0, 4}, {6, 6, 0, 0, 4}, {7, 7, 0, 0, 4}, {1, 2, 0, 0, 4},
    };
    TInfoOFirmware info;
    // Takes the first entry whose code the brand supports. If none matches, the
    // default-constructed info is used.
    for (const Identyfikacja& i : kIdentyfikacjeOffline) {
        if (!KontrolerMarki->CzyModelObslugiwany(i.kod)) continue;
        info.ModelSterownika = i.model;
        info.TypSterownika = i.typ;
        info.WersjaPlytki = i.plytka;
        info.WykonanieIloscCylindrow = i.cylindry;
        break;
    }
    Kontroler->UstawInfoOFirmware(info);
}

void TZorv_v2::SetLanguageFileName(std::string file) {
    TVirtualZorvBase::SetLanguageFileName(std::move(file));
    // The base has just rebuilt every text; these two carry a translated word in a literal.
    const std::pair<int, const char*> czujniki[] = {{161, "CT-04-2K "}, {162, "CT-02-2K "}};
    for (const auto& [numer, tekst] : czujniki)
        if (auto* p = dynamic_cast<TVirtualZorvParamWithString*>(Parametr(numer)))
            p->SetLiteralText(tekst + Translate("ParCustom1"), 1.0);
}

// ---- Link and cycle

int TZorv_v2::Disconnect() {
    // As the base does: the packets in flight fail before the sockets go.
    KolejkaDodatkowa->CancelAll();
    // Each queue cancels its work before losing its socket, so the failures still reach the
    // packets.
    KolejkaDodatkowa->SetSocket(nullptr);
    queue_->CancelAll();
    queue_->SetSocket(nullptr);
    // The logic forgets the established connection before the base disconnects.
    if (Kontroler) Kontroler->KasujPolaczenieNawiazane();
    return TVirtualZorvBase::Disconnect();
}

void TZorv_v2::ZwolnijPort() {
    // The queues drop their pointers before the sockets are destroyed, and the sockets go before
    // the port.
    KolejkaDodatkowa->SetSocket(nullptr);
    queue_->SetSocket(nullptr);
    // They leave the port before our hold on it goes.
    gniazdaDodatkowe_.clear();
    socket_.reset();
    port_.reset();
}

void TZorv_v2::PrzetworzKolejki() {
    // Queues are processed first, so answer handlers fill the images before the cycle decodes the
    // parameters.
    queue_->Process();
    KolejkaDodatkowa->Process();
}

void TZorv_v2::Process() {
    PrzetworzKolejki();
    registry_->BeginCycleAll();
    DecodeAllParameters();
    // Not initialised yet: there is no logic to run.
    if (Kontroler) Kontroler->Process();
    if (KontrolerMarki) KontrolerMarki->Process();
}

void TZorv_v2::RefreshParameters() {
    TVirtualZorvBase::RefreshParameters();
    // Nothing more runs before Initialize, and the brand controller runs only after the logic.
    if (!Kontroler) return;
    Kontroler->Process();
    if (KontrolerMarki) KontrolerMarki->Process();
}

TVirtualZorvTransmissionPacket* TZorv_v2::GetCompanionPacket() { return Pakiet(Pak_DaneBiezaceKolejkaGlowna); }

void TZorv_v2::SprawdzKodPolaczenia() {
    if (Kontroler) Kontroler->SprawdzKodPolaczenia();
}

bool TZorv_v2::CzyWysylanieFirmwareWToku() { return Kontroler && Kontroler->CzyWysylanieFirmwareWToku(); }

std::string TZorv_v2::PobierzNazweModelu() { return Kontroler ? Kontroler->PobierzNazweModelu() : std::string(); }

unsigned char TZorv_v2::PobierzKodModelu() { return Kontroler ? Kontroler->PobierzKodModelu() : 0; }

bool TZorv_v2::CzyNazwaZSufiksemEdycji() { return Kontroler && Kontroler->CzyNazwaZSufiksemEdycji(); }

double TZorv_v2::WariantCylindrow() {
    TVirtualZorvScalarParam* wariant = Skalar(48);
    // Parameter 48, or 0 when it does not exist.
    return wariant ? wariant->GetValue() : 0.0;
}

// ---- Reading the controller

void TZorv_v2::CzekajNaKolejke() {
    // The user interface does not run meanwhile; each pass polls the port, and the pause
    // lets the line's time go by (under a test clock too).
    while (IsBusy()) {
        // Blocks the caller until both queues are idle, running full cycles as it waits.
        Process();
        platform::Sleep(timeouts::Gen2WaitPollMs);
    }
}

bool TZorv_v2::OdczytPowiodlSie(IdPakietu pakiet) const {
    TVZTransmissionCombinedPacket_v2* p = Pakiet(pakiet);
    // Success requires the answer to be at least as long as currently expected.
    return p->WasSuccessful() && static_cast<int>(p->GetAnswerData().size()) >= p->GetAnswerDataLength();
}

bool TZorv_v2::OdczytajObszarInfoIZaczekaj() {
    TVZTransmissionCombinedPacket_v2* odczyt = Pakiet(Pak_ObszarInfoStrona0);
    if (!odczyt) return false;  // before RegisterParameters there is nothing to send
    odczyt->Send();
    CzekajNaKolejke();
    // One more full cycle runs after the queue goes idle, before the packet's result is judged.
    Process();
    return OdczytPowiodlSie(Pak_ObszarInfoStrona0);
}

bool TZorv_v2::OdswiezDaneBiezace() {
    TVZTransmissionCombinedPacket_v2* odczyt = Pakiet(Pak_DaneBiezace);
    // Does not wait. The read is refused while busy, while firmware is being sent, or while
    // disconnected.
    if (!odczyt || IsBusy() || CzyWysylanieFirmwareWToku() || !IsConnected()) return false;
    odczyt->Send();
    return true;
}

bool TZorv_v2::OdczytajUstawieniaIZaczekaj() {
    TVZTransmissionCombinedPacket_v2* odczyt = Pakiet(Pak_OdczytUstawien);
    // The read is refused while the logic holds its read flag.
    if (!odczyt || (Kontroler && Kontroler->CzyFlagaOdczytuWstrzymana())) return false;
    odczyt->Send();
    CzekajNaKolejke();
    return OdczytPowiodlSie(Pak_OdczytUstawien);
}

bool TZorv_v2::PoRozpoznaniu() {
    TVZTransmissionCombinedPacket_v2* odczyt = Pakiet(Pak_DaneBiezace);
    if (!Kontroler || !odczyt) return false;
    if (Kontroler->CzyWysylanieFirmwareWToku()) {
        // During a firmware send, three reads are queued and only the second queue is pumped until
        // it has no work. The main queue is left alone.
        for (int i = 0; i < 3; ++i) odczyt->Send();
        while (KolejkaDodatkowa->HasWork()) {
            KolejkaDodatkowa->Process();
            platform::Sleep(timeouts::Gen2WaitPollMs);
        }
    }
    return Kontroler->CzyNoweDane();
}

// ---- Answers

void TZorv_v2::OnOdpowiedzUstawien() { DekodujOdpowiedz(Pakiet(Pak_OdczytUstawien)->GetAnswerData()); }

void TZorv_v2::OnOdpowiedzObszaruInfo() { DekodujOdpowiedz(Pakiet(Pak_ObszarInfoStrona0)->GetAnswerData()); }

void TZorv_v2::OnOdpowiedzPrzerwaniaKalibracji() {
    DekodujOdpowiedz(Pakiet(Pak_PrzerwanieKalibracji)->GetAnswerData());
}

void TZorv_v2::OnOdpowiedzDanychBiezacych() { DekodujDaneBiezace(Pakiet(Pak_DaneBiezace)->GetAnswerData()); }

void TZorv_v2::OnOdpowiedzDanychBiezacychKolejkiGlownej() {
    DekodujDaneBiezace(Pakiet(Pak_DaneBiezaceKolejkaGlowna)->GetAnswerData());
}

bool TZorv_v2::DekodujOdpowiedz(const std::vector<unsigned char>& data) {
    TVZTransmissionCombinedPacket_v2* odczyt = Pakiet(Pak_ObszarInfoStrona0);
    // All three memory-image answers arrive here. Each is checked against the info read's expected
    // length, which UstawDlugosciOdpowiedzi may change. A shorter answer is ignored and gives
    // false.
    if (!odczyt || static_cast<int>(data.size()) < odczyt->GetAnswerDataLength()) return false;
    // Section starts are reset before every decode. A row's position counts from its section's
    // start, for example 339 for the settings.
    UstawPoczatkiSekcji(PoczatkiSekcjiGeneracji2);
    TObrazyModeluV2 obrazy(*this);
    return DekodujUkladV2(UkladObrazuPamieciV2(), data, obrazy, PoczatkiSekcji());
}

void TZorv_v2::UstawPoczatkiSekcji(const PoczatkiSekcjiV2& poczatki) {
    // The array index order follows SekcjaV2, and PoczatkiSekcji reads the members back in that
    // same order.
    PoczatekInfoOFirmware = poczatki[0];
    PoczatekInfoOBootloader = poczatki[1];
    PoczatekNumeruSeryjnego = poczatki[2];
    PoczatekLicznikow = poczatki[3];
    PozycjaKoduPolaczeniaStartowego = poczatki[4];
    PozycjaIlosciResetow = poczatki[5];
    PoczatekListyBledow = poczatki[6];
    PoczatekUstawien = poczatki[7];
}

PoczatkiSekcjiV2 TZorv_v2::PoczatkiSekcji() const {
    return {PoczatekInfoOFirmware,           PoczatekInfoOBootloader, PoczatekNumeruSeryjnego, PoczatekLicznikow,
            PozycjaKoduPolaczeniaStartowego, PozycjaIlosciResetow,    PoczatekListyBledow,     PoczatekUstawien};
}

void TZorv_v2::DekodujDaneBiezace(const std::vector<unsigned char>& data) {
    // The reference is the second queue's read, whichever read brought the block.
    TVZTransmissionCombinedPacket_v2* odczyt = Pakiet(Pak_DaneBiezace);
    // Shorter data are ignored. Longer data are still decoded.
    if (!odczyt || static_cast<int>(data.size()) < odczyt->GetAnswerDataLength()) return;
    TObrazyModeluV2 obrazy(*this);
    DekodujUkladV2(UkladDanychBiezacychV2(), data, obrazy);
}

TZorv_v2::TDekodowanieDanychBiezacych TZorv_v2::DekodowanieDanychBiezacych() {
    TDekodowanieDanychBiezacych d;
    const auto wiersze = UkladDanychBiezacychV2();
    // Returns a copy of the layout rows.
    d.wiersze.assign(wiersze.begin(), wiersze.end());
    return d;
}

void TZorv_v2::DekodujIdentyfikacje() {
    const std::vector<unsigned char> data = Pakiet(Pak_Identyfikacja)->GetAnswerData();
    // Any length other than exactly 15 bytes is ignored.
    if (data.size() != RozmiarIdentyfikacjiV2) return;
    TObrazyModeluV2 obrazy(*this);
    DekodujUkladV2(UkladIdentyfikacjiV2(), data, obrazy);
}

// ---- Versions, files and demo settings

std::shared_ptr<TZorv_v2> TZorv_v2::UtworzModelDlaWersji() {
    // Needs both the logic and its initialiser.
    if (!Kontroler || !Kontroler->PobierzInicjalizator()) return nullptr;
    TInfoOFirmware identyfikacja = Kontroler->PobierzIdentyfikacjeSprzetu();
    TVirtualZorvScalarParam* wersja = Skalar(1);
    // The major version is the value of parameter 1 truncated to an integer, or 0 when that
    // parameter does not exist.
    identyfikacja.MajorFirmwareVersion = wersja ? static_cast<int>(wersja->GetValue()) : 0;
    return Kontroler->PobierzInicjalizator()->UtworzModel(identyfikacja, port_, true);
}

void TZorv_v2::ZapiszPlikUstawien(TSerializacjaDanych* out) {
    if (Kontroler) Kontroler->ZapiszUstawienia(out);
}

bool TZorv_v2::WczytajPlikUstawien(TSerializacjaDanych* in) {
    if (!Kontroler) return false;
    TInfoOFirmware identyfikacja;
    // The loaded identification is discarded; only a return of 0 counts as success.
    return Kontroler->WczytajUstawienia(in, &identyfikacja) == 0;
}

void TZorv_v2::LoadParameters(TSerializacjaDanych* in) {
    TVirtualZorvBase::LoadParameters(in);
    // Offline or before Initialize, the loaded values only stay in the parameters.
    if (!IsConnected() || !Kontroler) return;
    // The write encodes every parameter from its value before it goes out, and a value still
    // follows the controller's last answer until it is decoded: without this cycle the
    // controller would get its own settings back instead of the loaded ones.
    registry_->BeginCycleAll();
    DecodeAllParameters();
    Kontroler->ZapiszUstawieniaWSterowniku();
}

void TZorv_v2::ZapiszUstawieniaDemo(TSerializacjaDanych* out) {
    out->WriteShortString(kZnacznikUstawienDemo, kSzerokoscZnacznikaDemo);
    // Saves the parameters of the live-data read.
    if (TVZTransmissionCombinedPacket_v2* odczyt = Pakiet(Pak_DaneBiezace))
        SaveParameterList(out, odczyt->GetParameters());
}

bool TZorv_v2::WczytajUstawieniaDemo(TSerializacjaDanych* in) {
    // A marker mismatch gives false without loading anything further. A match loads through
    // LoadParameters, which also writes the settings when connected.
    if (in->ReadShortString(kSzerokoscZnacznikaDemo) != kZnacznikUstawienDemo) return false;
    LoadParameters(in);
    return true;
}
