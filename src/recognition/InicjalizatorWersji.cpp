/*
 * Recognises what sits on a serial port and builds the model that matches it. RozpoznajSterownik
 * opens the port at 9600 baud and writes the first probe three times. Three listening sockets then
 * wait for one of three answers: a loader's identification, an operating controller's information
 * area, or another device of the family. If none of those comes, it tries the second probe at
 * 57600 baud. The information area is decoded through a port-less generation-2 model, and its
 * major firmware version picks the constructor from the factory table. Every path sets the result
 * flags and returns a model; most failures fall back to the default model of the newest
 * generation.
 */
#include "recognition/InicjalizatorWersji.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "core/VirtualZorvScalarParam.h"
#include "core/ZorvBlad.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvCommPort.h"
#include "platform/Clock.h"
#include "recognition/RecognitionTimeouts.h"

namespace {

using Bajty = std::vector<unsigned char>;

// Two generation-2 requests for the information area (command 12, page 0), each with its
// byte sum: one to the controller (0xF0), one to another device of the family (0xAA).
const Bajty kSondaPierwsza = {0xF0, 0x0C, 0x00, 0xFC, 0xAA, 0x0C, 0x00, 0xB6};
// Only the model line that talks at 57600 baud answers this one.
const Bajty kSondaDruga = {0xAC, 0x00, 0x00, 0x04, 0x00, 0x00, 0xAB, 0x5B};
constexpr int kPredkoscSondy = 9600;
constexpr int kPredkoscDrugiejSondy = 57600;
// The probe is written three times, and PominPowtorzoneOdpowiedzi later expects the answers to the
// two extra writes.
constexpr int kZapisySondy = 3;

// What each listener of the first probe waits for. Bytes 1 and 2 carry the answer's length
// and are not compared.
enum { kBootloader, kSterownik, kInneUrzadzenie };
// The order matches the enum above: gniazda[i] listens for header i.
const std::array<Bajty, 3> kNaglowkiSluchaczy = {{
    {0xF0, 0x00, 0x00, 0x08},  // a controller in its loader, with its identification
    {0xF0, 0x00, 0x00, 0x0C},  // an operating controller, with its information area
    {0xAA, 0x00, 0x00},        // another device of the family
}};
const Bajty kNaglowekDrugiejOdpowiedzi = {0xAB, 0x00, 0x00};
// The second answer is taken at a fixed length, the length of its three-byte header.
constexpr int kDlugoscDrugiejOdpowiedzi = 3;

// The shortest answers that count.
constexpr size_t kMinOdpowiedzSterownika = 4;
// Another device's answer must be at least 20 bytes long before its address and command byte are
// checked.
constexpr size_t kMinOdpowiedzInnegoUrzadzenia = 20;
// If byte 15 of an operating controller's answer equals 2, the generation-11 variant with the
// shorter settings image is chosen; any shorter answer means no variant.
constexpr size_t kPozycjaWariantuGeneracji11 = 15;
constexpr unsigned char kWariantKrotszyObraz = 2;
constexpr unsigned char kAdresInnegoUrzadzenia = 0xAA;
constexpr unsigned char kKomendaObszaruInfo = 0x0C;
constexpr unsigned char kKomendaIdentyfikacji = 0x08;
// What recognition reports for another device of the family.
constexpr int kWartoscInnegoUrzadzenia = 17;

// Parameters read from a decoded information area.
constexpr int kParMajorFirmware = 41;
constexpr int kParMinorFirmware = 42;
constexpr int kParModelSterownika = 30;
constexpr int kParTypSterownika = 31;
constexpr int kParWersjaPlytki = 32;

// The identification of the port-less model for recorded data.
constexpr int kOfflineModel = 7;
constexpr int kOfflineCylindry = 8;
constexpr double kDomyslnyMajor = 11.0;
constexpr double kDomyslnyMinor = 0.0;

// The answer's data (from byte 4 on) in a zeroed block of the information-area read's length.
Bajty BlokDanych(const Bajty& odpowiedz, int dlugosc) {
    // A negative length yields an empty block. Answer bytes beyond the block are cut off, and a
    // short answer leaves the rest zero. Example: a 10-byte answer with length 8 gives bytes 4 to
    // 9 followed by two zeros.
    Bajty blok(static_cast<size_t>(std::max(dlugosc, 0)), 0);
    if (odpowiedz.size() > 4)
        std::copy_n(odpowiedz.begin() + 4, std::min(odpowiedz.size() - 4, blok.size()), blok.begin());
    return blok;
}

int WartoscPoDekodowaniu(TZorv_v2& model, int numer) {
    TVirtualZorvScalarParam* parametr = model.Skalar(numer);
    // A parameter the model lacks reads as 0.
    if (!parametr) return 0;
    parametr->Decode();
    return static_cast<int>(parametr->GetValue());
}

void UstawWartosc(TZorv_v2& model, int numer, double wartosc) {
    if (TVirtualZorvScalarParam* parametr = model.Skalar(numer)) parametr->SetValue(wartosc);
}

// The listeners: they send nothing and wait for a reply that begins with their header.
void Nasluchuj(TVirtualZorvCommPortSocket& gniazdo, const Bajty& naglowek, bool zmiennaDlugosc, int dlugosc) {
    // This is called before the probe is written, so the listeners are already waiting when its
    // answer comes.
    gniazdo.SetAnswerHeader(naglowek);
    gniazdo.SetVariableLength(zmiennaDlugosc);
    if (!zmiennaDlugosc) gniazdo.SetAnswerLength(dlugosc);
    gniazdo.SetExtraAnswerTime(timeouts::RecognitionExtraAnswerMs);
    gniazdo.SetDelayAfterFailure(timeouts::RecognitionDelayAfterFailureMs);
    gniazdo.SetDelayAfterAnswer(timeouts::RecognitionDelayAfterAnswerMs);
    gniazdo.Send();
}

void ZapiszSonde(TVirtualZorvCommPort& port, const Bajty& sonda) {
    for (int i = 0; i < kZapisySondy; ++i) {
        // The pause comes only between writes: three writes take two pauses, 100 ms in all at 50
        // ms each.
        if (i > 0) platform::Sleep(timeouts::RecognitionProbePauseMs);
        port.Write(sonda.data(), static_cast<int>(sonda.size()));
    }
}

bool Odpowiedzial(TVirtualZorvCommPortSocket& gniazdo, size_t minimum) {
    // A failed socket never counts, whatever bytes it received.
    return !gniazdo.IsFailed() && gniazdo.GetAnswer().size() >= minimum;
}

using Gniazdo = std::unique_ptr<TVirtualZorvCommPortSocket>;

// The answers to the probe's other writes, as long as the one taken, arrive after it: they are
// dropped as they come, until all are in, the line has been silent a while (a write the
// controller missed) or their line time is over. True when all came in.
bool PominPowtorzoneOdpowiedzi(TVirtualZorvCommPort& port, size_t dlugoscOdpowiedzi) {
    // Example: a 20-byte answer leaves 40 bytes to drop from the two repeated writes. At 9600 baud
    // a byte takes 1000 × bits per byte / 9600 ms; if that is 10 bits, the 40 bytes take about 42
    // ms, and the slack is added on top.
    const size_t oczekiwane = (kZapisySondy - 1) * dlugoscOdpowiedzi;
    const double msNaBajt = 1000.0 * timeouts::RecognitionUartBitsPerByte / kPredkoscSondy;
    const double czasLinii = static_cast<double>(oczekiwane) * msNaBajt;
    const uint32_t start = platform::GetTickCount();
    const uint32_t koniec = start + static_cast<uint32_t>(czasLinii) + timeouts::RecognitionRepeatedAnswersSlackMs;
    uint32_t ostatniBajt = start;
    size_t pominiete = 0;
    for (;;) {
        const uint32_t teraz = platform::GetTickCount();
        const int ile = port.DiscardUnclaimed();
        if (ile > 0) {
            ostatniBajt = teraz;
            pominiete += static_cast<size_t>(ile);
        }
        // Returns as soon as the expected count has been dropped, so a full set of answers does
        // not wait out the deadline.
        if (pominiete >= oczekiwane) return true;
        // Gives up at the line-time deadline, or once no byte has come for RecognitionLineSilentMs
        // since the last one (or since the start).
        if (platform::TickReached(teraz, koniec) ||
            platform::TickReached(teraz, ostatniBajt + timeouts::RecognitionLineSilentMs))
            return false;
        platform::Sleep(timeouts::RecognitionDrainPauseMs);
    }
}

}  // namespace

// Throws through UstawFabryke if the table is unusable.
TInicjalizatorWersji::TInicjalizatorWersji(std::span<const WierszFabrykiModeli> fabryka) {
    UstawFabryke(fabryka);
    // The loader reports these firmware versions while no operating firmware runs.
    auto wersja = [](int major, int minor) {
        TInfoOFirmware w;
        w.MajorFirmwareVersion = major;
        w.MinorFirmwareVersion = minor;
        return w;
    };
    wersjeBootloadera_.push_back(wersja(8, 0));
    wersjeBootloadera_.push_back(wersja(8, 1));
    // The loader versions are 8.0, 8.1 and 10.2 to 10.255: 256 entries in all.
    for (int minor = 2; minor <= 255; ++minor) wersjeBootloadera_.push_back(wersja(10, minor));
}

TInicjalizatorWersji::~TInicjalizatorWersji() = default;

void TInicjalizatorWersji::UstawFabryke(std::span<const WierszFabrykiModeli> fabryka) {
    bool druga = false;
    for (const WierszFabrykiModeli& wiersz : fabryka) {
        // Every row must name a generation from 2 to kMaxGeneracja and have a constructor, and one
        // row must be generation 2, which UtworzNajnowszy relies on. The whole table is checked
        // before it replaces the current one, so a bad table leaves the old one in place. The span
        // is kept, not copied, so the rows must outlive this object.
        if (wiersz.generacja < 2 || wiersz.generacja > kMaxGeneracja || !wiersz.utworz)
            throw std::invalid_argument("no model constructor for generation " + std::to_string(wiersz.generacja));
        druga = druga || wiersz.generacja == 2;
    }
    if (!druga) throw std::invalid_argument("the model factory has no generation-2 row");
    fabryka_ = fabryka;
}

TKonstruktorModelu TInicjalizatorWersji::Konstruktor(int generacja) const {
    // The first row with that generation wins; if there is none, the result is nullptr.
    for (const WierszFabrykiModeli& wiersz : fabryka_)
        if (wiersz.generacja == generacja) return wiersz.utworz;
    return nullptr;
}

void TInicjalizatorWersji::UstawPlikJezyka(std::string path) { plikJezyka_ = std::move(path); }

bool TInicjalizatorWersji::CzyGeneracjaObslugiwana(unsigned generation) const {
    // Only the upper bound counts: every generation from 0 up to maxGeneracja_ passes, whether or
    // not the factory has a row for it.
    return generation <= static_cast<unsigned>(maxGeneracja_);
}

bool TInicjalizatorWersji::CzyWersjaBootloadera(const TInfoOFirmware& identification) const {
    return std::any_of(wersjeBootloadera_.begin(), wersjeBootloadera_.end(), [&](const TInfoOFirmware& w) {
        return w.MajorFirmwareVersion == identification.MajorFirmwareVersion &&
               w.MinorFirmwareVersion == identification.MinorFirmwareVersion;
    });
}

// ---- The factory

std::shared_ptr<TZorv_v2> TInicjalizatorWersji::UtworzModel(TInfoOFirmware identification,
                                                            std::shared_ptr<TVirtualZorvCommPort> port,
                                                            bool initialise) {
    // The major firmware version is the generation number: version 7.3, for example, builds the
    // generation-7 model.
    const int generacja = identification.MajorFirmwareVersion;
    if (generacja < 0 || generacja > maxGeneracja_) return nullptr;
    const TKonstruktorModelu konstruktor = Konstruktor(generacja);
    if (!konstruktor) return nullptr;
    // The generation-11 variant flag left by the last recognition goes to every constructor, but
    // only generation 11 reads it.
    std::shared_ptr<TZorv_v2> model = konstruktor(std::move(port), plikJezyka_, wariantGeneracji11_);
    if (model && initialise) {
        model->InitializeOnce(this);
        if (TKontrolerZorv_v2* kontroler = model->GetKontroler()) kontroler->UstawInfoOFirmware(identification);
    }
    return model;
}

std::shared_ptr<TZorv_v2> TInicjalizatorWersji::UtworzNajnowszy() {
    // Counts down from the highest allowed generation and builds the first one that has a row,
    // without a port and without initialising it.
    for (int generacja = maxGeneracja_; generacja >= 2; --generacja)
        if (const TKonstruktorModelu konstruktor = Konstruktor(generacja))
            return konstruktor(nullptr, plikJezyka_, false);
    return nullptr;  // cannot happen: generation 2 is always there
}

std::shared_ptr<TZorv_v2> TInicjalizatorWersji::UtworzModelDomyslny() {
    std::shared_ptr<TZorv_v2> model = UtworzNajnowszy();
    model->InitializeOnce(this);
    // Gives the newest model with default settings, with its firmware version set to 11.0.
    model->GetKontroler()->UstawUstawieniaDomyslne();
    UstawWartosc(*model, kParMajorFirmware, kDomyslnyMajor);
    UstawWartosc(*model, kParMinorFirmware, kDomyslnyMinor);
    return model;
}

std::shared_ptr<TZorv_v2> TInicjalizatorWersji::UtworzModelOffline() {
    TInfoOFirmware identyfikacja;
    identyfikacja.ModelSterownika = kOfflineModel;
    identyfikacja.WykonanieIloscCylindrow = kOfflineCylindry;
    std::shared_ptr<TZorv_v2> model = UtworzNajnowszy();
    model->InitializeOnce(this);
    model->GetKontroler()->UstawInfoOFirmware(identyfikacja);
    return model;
}

bool TInicjalizatorWersji::DekodujInfoOFirmware(std::vector<unsigned char> reply, TInfoOFirmware* out) {
    // A throw-away generation-2 model without a port serves only to decode the information-area
    // layout.
    auto model = std::make_shared<TZorv_v2>(nullptr, plikJezyka_);
    model->InitializeOnce(this);
    TVZTransmissionCombinedPacket_v2* obszarInfo = model->Pakiet(PakietV2::Pak_ObszarInfoStrona0);
    // An answer that is not an information-area reply clears the three result flags and returns
    // false, leaving out untouched.
    if (!obszarInfo->MatchesRequest(reply)) {
        nowszy_ = inneUrzadzenie_ = innaRodzina_ = false;
        return false;
    }
    // A reply that matches but does not decode is thrown as an error rather than reported as
    // false.
    if (!model->DekodujOdpowiedz(BlokDanych(reply, obszarInfo->GetAnswerDataLength())))
        throw EZorvBlad("error! TInicjalizatorWersji");
    TInfoOFirmware zaslepka;
    // out may be null; the values then go to a local, and only the flags and the result remain.
    TInfoOFirmware& info = out ? *out : zaslepka;
    info.MajorFirmwareVersion = WartoscPoDekodowaniu(*model, kParMajorFirmware);
    info.MinorFirmwareVersion = WartoscPoDekodowaniu(*model, kParMinorFirmware);
    info.ModelSterownika = WartoscPoDekodowaniu(*model, kParModelSterownika);
    info.TypSterownika = WartoscPoDekodowaniu(*model, kParTypSterownika);
    info.WersjaPlytki = WartoscPoDekodowaniu(*model, kParWersjaPlytki);
    inneUrzadzenie_ = innaRodzina_ = false;
    // A major version above maxGeneracja_ marks a newer controller: the values are still written
    // to out, but the result is false.
    if (info.MajorFirmwareVersion > maxGeneracja_) {
        nowszy_ = true;
        return false;
    }
    nowszy_ = false;
    // wyjatekGeneracji10_ is only ever set here, never cleared; RozpoznajSterownik clears it when
    // it starts.
    if (info.MajorFirmwareVersion == 10 && info.MinorFirmwareVersion == 4) wyjatekGeneracji10_ = true;
    return true;
}

// ---- Recognition

std::shared_ptr<TZorv_v2> TInicjalizatorWersji::KoniecDomyslny() {
    // Ends recognition with the default model, which model_ then holds as well.
    trwa_ = false;
    model_ = UtworzModelDomyslny();
    return model_;
}

std::shared_ptr<TZorv_v2> TInicjalizatorWersji::KoniecZZamknieciem(TVirtualZorvCommPort& port) {
    port.Close();
    return KoniecDomyslny();
}

std::shared_ptr<TZorv_v2> TInicjalizatorWersji::RozpoznajSterownik(std::shared_ptr<TVirtualZorvCommPort> port) {
    // Recognition does not nest: a call made while one is running throws, and the polling loops
    // below do process events.
    if (trwa_) throw EZorvBlad("Abort last recognise first.");
    trwa_ = true;
    // Whichever way recognition ends, an exception's included, it no longer runs: a flag left
    // set would refuse every later recognition.
    struct Koniec {
        bool& trwa;
        ~Koniec() { trwa = false; }
    } koniec{trwa_};
    // Every result flag is cleared first, przerwano_ included, so an abort requested before this
    // call does not count.
    przerwano_ = bladPortu_ = rozpoznano_ = bootloader_ = false;
    nowszy_ = inneUrzadzenie_ = innaRodzina_ = wyjatekGeneracji10_ = false;
    powtorzoneOdebrane_ = false;
    wariantGeneracji11_ = false;

    if (przerwano_) return KoniecDomyslny();
    if (!port) {
        bladPortu_ = true;
        return KoniecDomyslny();
    }
    // Declared after the port: the sockets leave it before our hold on it goes.
    std::array<Gniazdo, kNaglowkiSluchaczy.size()> gniazda;
    for (Gniazdo& gniazdo : gniazda) gniazdo = port->CreateSocket();
    if (przerwano_) return KoniecDomyslny();

    if (port->IsOpen()) port->Close();
    port->SetBaudRate(kPredkoscSondy);
    // The port gets two tries to open; if the second also fails, bladPortu_ is set and the port is
    // closed.
    if (!port->Open() && !port->Open()) {
        bladPortu_ = true;
        return KoniecZZamknieciem(*port);
    }
    if (przerwano_) return KoniecZZamknieciem(*port);

    if (port->IsOpen()) {
        for (size_t i = 0; i < gniazda.size(); ++i) Nasluchuj(*gniazda[i], kNaglowkiSluchaczy[i], true, 0);
        ZapiszSonde(*port, kSondaPierwsza);
        if (przerwano_) return KoniecZZamknieciem(*port);
        // Loops while any listener's Poll reports that it is still waiting. Because of the
        // short-circuit, a later socket is polled only once every earlier one reports done. Events
        // are processed on each pass, and an abort set during them ends recognition with the port
        // closed.
        while (gniazda[0]->Poll() || gniazda[1]->Poll() || gniazda[2]->Poll()) {
            platform::ProcessMessages();
            if (przerwano_) return KoniecZZamknieciem(*port);
        }
    }
    TVirtualZorvCommPortSocket& bootloader = *gniazda[kBootloader];
    TVirtualZorvCommPortSocket& sterownik = *gniazda[kSterownik];
    TVirtualZorvCommPortSocket& inneUrzadzenie = *gniazda[kInneUrzadzenie];
    // Only the first listener with an answer of at least 4 bytes is used. That answer's length
    // sizes the dropping of the repeated answers, and whether all of them came is kept in
    // powtorzoneOdebrane_.
    for (const Gniazdo& gniazdo : gniazda)
        if (port->IsOpen() && Odpowiedzial(*gniazdo, kMinOdpowiedzSterownika)) {
            powtorzoneOdebrane_ = PominPowtorzoneOdpowiedzi(*port, gniazdo->GetAnswer().size());
            break;
        }

    // A controller in its loader answers with its identification.
    if (Odpowiedzial(bootloader, kMinOdpowiedzSterownika)) {
        model_ = std::make_shared<TZorv_v2>(nullptr, plikJezyka_);
        model_->InitializeOnce(this);
        TVZTransmissionCombinedPacket_v2* identyfikacja = model_->Pakiet(PakietV2::Pak_Identyfikacja);
        // The header alone is not enough: the full identification must pass CheckAnswer. Otherwise
        // the loader path is abandoned and the next listener's answer is tried.
        if (identyfikacja->CheckAnswer(bootloader.GetAnswer())) {
            model_->Connect();
            TKontrolerZorv_v2& kontroler = *model_->GetKontroler();
            kontroler.UstawUstawieniaDomyslne();
            kontroler.UstawTrybBootloadera(true);
            // The port becomes the controller's update channel. The loader path returns with
            // bootloader_ set, rozpoznano_ false and the port left open.
            kontroler.UstawKanalAktualizacji(port);
            identyfikacja->ProcessAnswer(&bootloader);
            kontroler.RozpocznijOdczytPoPolaczeniu();
            trwa_ = false;
            rozpoznano_ = false;
            bootloader_ = true;
            return model_;
        }
        model_.reset();
    }

    // An operating controller answers with its information area.
    if (Odpowiedzial(sterownik, kMinOdpowiedzSterownika)) {
        const Bajty odpowiedz = sterownik.GetAnswer();
        wariantGeneracji11_ =
            odpowiedz.size() > kPozycjaWariantuGeneracji11 && odpowiedz[kPozycjaWariantuGeneracji11] == kWariantKrotszyObraz;
        // An area that does not match or comes from a newer generation gives a disconnected
        // generation-2 model with default settings, and the port is left open; this is not the
        // newest default model.
        if (!DekodujInfoOFirmware(odpowiedz, &ostatniaIdentyfikacja_)) {
            model_ = std::make_shared<TZorv_v2>(nullptr, plikJezyka_);
            model_->InitializeOnce(this);
            model_->GetKontroler()->UstawUstawieniaDomyslne();
            model_->Disconnect();
            trwa_ = rozpoznano_ = bootloader_ = false;
            return model_;
        }
        // The model is built and initialised from the decoded identification. If the generation
        // has no constructor, recognition ends with the default model and the port closed.
        model_ = UtworzModel(ostatniaIdentyfikacja_, port, true);
        if (!model_) {
            rozpoznano_ = bootloader_ = false;
            return KoniecZZamknieciem(*port);
        }
        TKontrolerZorv_v2& kontroler = *model_->GetKontroler();
        TVZTransmissionCombinedPacket_v2* obszarInfo = model_->Pakiet(PakietV2::Pak_ObszarInfoStrona0);
        // A firmware version from the loader list means a loader answered with an information
        // area. The controller is handled as a loader, and the area is decoded into the model from
        // the raw answer rather than through the socket.
        if (CzyWersjaBootloadera(ostatniaIdentyfikacja_)) {
            model_->Connect();
            kontroler.UstawUstawieniaDomyslne();
            kontroler.UstawTrybBootloadera(true);
            kontroler.UstawKanalAktualizacji(port);
            kontroler.UstawFlageOdczytuWstrzymana();
            model_->DekodujOdpowiedz(BlokDanych(odpowiedz, obszarInfo->GetAnswerDataLength()));
            kontroler.RozpocznijOdczytPoPolaczeniu();
            trwa_ = rozpoznano_ = false;
            bootloader_ = true;
            return model_;
        }
        // In the ordinary case the answer passes the packet's check and is processed through the
        // socket. Recognition counts only if the model still reports connected after that;
        // otherwise the default model is returned.
        if (obszarInfo->CheckAnswer(odpowiedz)) {
            model_->Connect();
            kontroler.UstawUstawieniaDomyslne();
            kontroler.UstawKanalAktualizacji(port);
            obszarInfo->ProcessAnswer(&sterownik);
            kontroler.RozpocznijOdczytPoPolaczeniu();
            trwa_ = false;
            if (model_->IsConnected()) {
                model_->PoRozpoznaniu();
                rozpoznano_ = true;
                bootloader_ = false;
                return model_;
            }
            rozpoznano_ = bootloader_ = false;
            return KoniecDomyslny();
        }
        model_.reset();
    }

    // Another device of the family answers with a block of its own.
    const Bajty inne = inneUrzadzenie.GetAnswer();
    // Checked by hand, without a decoder: at least 20 bytes, the family address first, and the
    // information-area or identification command in byte 3. The reported version becomes 17 and
    // the port is closed.
    if (!inneUrzadzenie.IsFailed() && inne.size() >= kMinOdpowiedzInnegoUrzadzenia && inne[0] == kAdresInnegoUrzadzenia &&
        (inne[3] == kKomendaObszaruInfo || inne[3] == kKomendaIdentyfikacji)) {
        ostatniaIdentyfikacja_.MajorFirmwareVersion = kWartoscInnegoUrzadzenia;
        inneUrzadzenie_ = true;
        nowszy_ = innaRodzina_ = false;
        rozpoznano_ = bootloader_ = false;
        return KoniecZZamknieciem(*port);
    }

    // The other model line talks at 57600 baud and answers only the second probe.
    port->SetBaudRate(kPredkoscDrugiejSondy);
    Gniazdo drugie = port->CreateSocket();
    if (przerwano_) return KoniecDomyslny();
    if (port->IsOpen()) {
        Nasluchuj(*drugie, kNaglowekDrugiejOdpowiedzi, false, kDlugoscDrugiejOdpowiedzi);
        ZapiszSonde(*port, kSondaDruga);
        if (przerwano_) return KoniecZZamknieciem(*port);
        while (drugie->Poll()) {
            platform::ProcessMessages();
            if (przerwano_) return KoniecZZamknieciem(*port);
        }
    }
    // A three-byte answer to the second probe marks the other model line. innaRodzina_ is set, the
    // version is 0, and the default model is returned with the port still open at 57600 baud.
    if (Odpowiedzial(*drugie, kDlugoscDrugiejOdpowiedzi)) {
        trwa_ = false;
        ostatniaIdentyfikacja_.MajorFirmwareVersion = 0;
        nowszy_ = inneUrzadzenie_ = false;
        innaRodzina_ = true;
        return KoniecDomyslny();
    }

    // If nothing answered, the version is 0, the port is closed and the default model is returned.
    ostatniaIdentyfikacja_.MajorFirmwareVersion = 0;
    rozpoznano_ = bootloader_ = false;
    return KoniecZZamknieciem(*port);
}
