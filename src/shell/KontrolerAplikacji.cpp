#include "shell/KontrolerAplikacji.h"

#include <cerrno>
#include <filesystem>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/AVirtualZorv.h"
#include "core/DialogBox.h"
#include "core/Lang.h"
#include "core/SerializacjaDanych.h"
#include "generations/v2/KontrolerMarkiZorv_v2.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/PlikUstawienV2.h"
#include "generations/v2/Zorv_v2.h"
#include "link/CommPort_FTDI.h"
#include "link/CommPort_RS232.h"
#include "link/VirtualZorvCommPort.h"
#include "link/PortAutoSearch.h"
#include "platform/AtomicFile.h"
#include "platform/BlokadaJednejKopii.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/ExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/ProgramVersion.h"
#include "platform/Stream.h"
#include "shell/KatalogJezykow.h"
#include "shell/KontrolerAplikacjiMarki.h"
#include "shell/RegulyOknaGlownego.h"
#include "shell/ShellTimeouts.h"

namespace {

TKontrolerAplikacji* gKontroler = nullptr;

constexpr const char* kKluczFormatuDatyCzasu = "DateTimeFormat";

// Clears a flag on every way out of a scope.
class TFlaga {
public:
    explicit TFlaga(bool& flaga) : flaga_(flaga) { flaga_ = true; }
    ~TFlaga() { flaga_ = false; }
    TFlaga(const TFlaga&) = delete;
    TFlaga& operator=(const TFlaga&) = delete;

private:
    bool& flaga_;
};

TKontrolerZorv_v2* Logika(const std::shared_ptr<TZorv_v2>& model) { return model ? model->GetKontroler() : nullptr; }

// What the evaluation does after its message.
enum class EPoOcenie { Nic, Rozlacz, Polaczono, Aktualizacja };

// One row of the evaluation of a recognition; the first row whose condition holds decides.
struct WierszOceny {
    bool (*warunek)(TARozpoznawanie& r, TZorv_v2* model);
    int rodzaj;  // TDialogBox kind, -1 for no message
    const char* klucz;
    // The values for the "%s" places of the message, left to right.
    std::vector<std::string> (*wartosci)(TKontrolerAplikacji& app, TARozpoznawanie& r, TZorv_v2* model);
    EPoOcenie potem;
};

std::vector<std::string> BezWartosci(TKontrolerAplikacji&, TARozpoznawanie&, TZorv_v2*) { return {}; }

// The model line's name for "809", by the model code of the controller that answered.
struct WierszNazwyModelu {
    std::initializer_list<unsigned char> kody;
    const char* nazwa;
};
const WierszNazwyModelu kNazwyModelu[] = {
    {{1, 4, 5}, "BN 200 "},
    {{2, 3, 6, 7}, "BN 30000"},
};

std::string NazwaInnejRodziny(TKontrolerAplikacji& app, TZorv_v2* model) {
    TKontrolerZorv_v2* logika = model ? model->GetKontroler() : nullptr;
    const unsigned char kod = logika ? logika->PobierzKodModelu() : 0;
    for (const WierszNazwyModelu& w : kNazwyModelu)
        for (unsigned char k : w.kody)
            if (k == kod) return w.nazwa;
    return app.GetKontrolerMarki()->GetNazwaSterownika();
}

const WierszOceny kOcena[] = {
    {[](TARozpoznawanie& r, TZorv_v2*) { return r.CzyPrzerwano(); }, -1, "", BezWartosci, EPoOcenie::Nic},
    {[](TARozpoznawanie& r, TZorv_v2*) { return r.CzyBladPortu(); }, TDialogBox::mkWarning, "800", BezWartosci,
     EPoOcenie::Rozlacz},
    {[](TARozpoznawanie& r, TZorv_v2*) { return r.CzyInnaRodzina(); }, TDialogBox::mkWarning, "809",
     [](TKontrolerAplikacji& app, TARozpoznawanie&, TZorv_v2* model) {
         return std::vector<std::string>{NazwaInnejRodziny(app, model), app.GetKontrolerMarki()->GetAdresWWW()};
     },
     EPoOcenie::Rozlacz},
    {[](TARozpoznawanie& r, TZorv_v2*) { return r.CzyWyjatekGeneracji10(); }, TDialogBox::mkWarning, "870",
     [](TKontrolerAplikacji& app, TARozpoznawanie&, TZorv_v2*) {
         return std::vector<std::string>{app.GetKontrolerMarki()->GetNazwaSterownika(),
                                         app.GetKontrolerMarki()->GetAdresWWW()};
     },
     EPoOcenie::Rozlacz},
    {[](TARozpoznawanie& r, TZorv_v2*) { return r.CzySterownikNowszy(); }, TDialogBox::mkInformation, "807",
     [](TKontrolerAplikacji& app, TARozpoznawanie& r, TZorv_v2*) {
         return std::vector<std::string>{std::to_string(r.PobierzWartoscRozpoznania()),
                                         app.GetKontrolerMarki()->GetAdresWWW()};
     },
     EPoOcenie::Rozlacz},
    {[](TARozpoznawanie& r, TZorv_v2*) { return r.CzyInneUrzadzenie(); }, TDialogBox::mkInformation, "808",
     BezWartosci, EPoOcenie::Rozlacz},
    {[](TARozpoznawanie& r, TZorv_v2* model) { return model && model->IsConnected() && r.CzyRozpoznano(); }, -1, "",
     BezWartosci, EPoOcenie::Polaczono},
    {[](TARozpoznawanie& r, TZorv_v2*) { return r.CzyRozpoznanoBootloader(); }, -1, "", BezWartosci,
     EPoOcenie::Aktualizacja},
    {[](TARozpoznawanie&, TZorv_v2*) { return true; }, TDialogBox::mkWarning, "801", BezWartosci, EPoOcenie::Rozlacz},
};

bool PlikIstnieje(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}


}  // namespace

TKontrolerAplikacji* GetKontrolerAplikacji() { return gKontroler; }

TKontrolerAplikacji::TKontrolerAplikacji(TSkladnikiKontrolera skladniki)
    : rozpoznawanie_(std::move(skladniki.rozpoznawanie)),
      portRS232_(std::move(skladniki.portRS232)),
      portFTDI_(std::move(skladniki.portFTDI)),
      zasilanie_(std::move(skladniki.zasilanie)),
      czyPlikIstnieje_(std::move(skladniki.czyPlikIstnieje)) {
    if (!rozpoznawanie_) rozpoznawanie_ = std::make_unique<TRozpoznawanieProgramu>();
    if (!portRS232_) portRS232_ = std::make_shared<TCommPort_RS232>();
    if (!portFTDI_) portFTDI_ = std::make_shared<TCommPort_FTDI>();
    if (!zasilanie_) zasilanie_ = std::make_shared<platform::NoPowerService>();
    if (!czyPlikIstnieje_) czyPlikIstnieje_ = PlikJezykaUzyteczny;  // being there is not enough

    timerProcesu_.SetInterval(kOkresProcesu);
    timerProcesu_.OnTimer = [this] { Process(); };
    timerOdswiezania_.SetInterval(kOkresOdswiezania);
    timerOdswiezania_.OnTimer = [this] { OnTimerOdswiezania(); };
    timerPodtrzymania_.SetInterval(kOkresPodtrzymania);
    timerPodtrzymania_.OnTimer = [this] { OnTimerPodtrzymania(); };
    timerPodtrzymania_.SetEnabled(true);
    ostatnieOdswiezenie_ = platform::GetTickCount();
    port_ = portRS232_;
    zasilanie_->SetHandlers([this] { OnUspienie(); }, [this] { OnWybudzenie(); });
    OnSearchStarted.Add(this, &TKontrolerAplikacji::PoStarcieWyszukiwania);
    OnSearchFinished.Add(this, &TKontrolerAplikacji::PoKoncuWyszukiwania);
    gKontroler = this;
}

TKontrolerAplikacji::~TKontrolerAplikacji() {
    timerProcesu_.SetEnabled(false);
    timerOdswiezania_.SetEnabled(false);
    timerPodtrzymania_.SetEnabled(false);
    zasilanie_->SetHandlers({}, {});
    // The forms may keep a model alive after this controller: it must not call back here.
    for (const auto& model : {model_, poprzedniModel_, modelNowychDanych_.lock()}) {
        if (TKontrolerZorv_v2* logika = Logika(model)) {
            logika->OnUtrataPolaczenia.Remove(this, &TKontrolerAplikacji::PoUtraciePolaczenia);
            logika->OnNoweDane.Remove(this, &TKontrolerAplikacji::OnPierwszeNoweDane);
        }
    }
    try {
        marka_.reset();
    } catch (...) {
    }
    // The search object may still run a try on the recogniser as it goes: it goes first.
    autoWyszukiwanie_.reset();
    portFTDI_.reset();
    portRS232_.reset();
    rozpoznawanie_.reset();
    poprzedniModel_.reset();
    model_.reset();
    port_.reset();
    if (gKontroler == this) gKontroler = nullptr;
}

void TKontrolerAplikacji::SetKontrolerMarki(std::unique_ptr<TKontrolerAplikacjiMarki> marka) {
    marka_ = std::move(marka);
}

TKontrolerAplikacjiMarki& TKontrolerAplikacji::Marka() {
    if (!marka_) throw platform::Exception("TKontrolerAplikacji: no brand application controller");
    return *marka_;
}

// ---- Start and stop

std::optional<int> TKontrolerAplikacji::StartAplikacji() {
    try {
        if (!SprawdzPlikiProgramu()) return kKodBrakPlikuProgramu;
        Marka().Initialize();
        WczytajUstawienia();
        blokada_ = std::make_unique<platform::TBlokadaJednejKopii>(
            platform::PlikBlokadyJednejKopii(Marka().GetNazwaMarki(), Marka().GetKatalogUstawien()));
        if (blokada_->Stan() == platform::TBlokadaJednejKopii::Zajeta) {
            GetDialogBox()->Show(TDialogBox::mkWarning, Translate("840"), platform::MB_OK);
            return kKodDrugaKopia;
        }
        SprawdzZapisUstawien();
        rozpoznawanie_->UstawPlikJezyka(plikJezyka_);
        model_ = rozpoznawanie_->UtworzModelDomyslny();
        if (TKontrolerZorv_v2* logika = Logika(model_)) logika->UstawUstawieniaDomyslne();
        RozeslijVirtualZorv();
        if (model_) model_->RefreshParameters();
        OdswiezInterfejs();
        stan_ = StanPraca;
        timerProcesu_.SetEnabled(true);
        // An end asked for meanwhile (an exception out of a box's loop) shows no window.
        if (!koniec_) Marka().PokazOknoGlowne();
    } catch (const std::exception& e) {
        timerProcesu_.SetEnabled(false);
        PokazBladStartu(std::string("TKontrolerAplikacji::StartAplikacji() - ") + e.what());
        return kKodBladStartu;
    }
    return std::nullopt;
}

bool TKontrolerAplikacji::SprawdzPlikiProgramu() {
    // The settings-file archive code is linked in, so the language file is the only file the
    // program cannot start without.
    const std::string plik = Marka().GetDomyslnyPlikJezyka();
    if (czyPlikIstnieje_(plik)) return true;
    // No language file serves yet: the message is in both languages.
    PokazBladStartu(PlikIstnieje(plik) ? RegulyOknaGlownego::KomunikatNieczytelnegoPliku(plik)
                                       : RegulyOknaGlownego::KomunikatBrakujacegoPliku(plik));
    return false;
}

void TKontrolerAplikacji::PokazBladStartu(const std::string& tekst) {
    if (plikJezyka_.empty())
        GetDialogBox()->Show(TDialogBox::mkApplication, tekst, platform::MB_OK | platform::MB_ICONHAND);
    else
        GetDialogBox()->Show(TDialogBox::mkError, tekst, platform::MB_OK);
}

void TKontrolerAplikacji::StopAplikacji() {
    Marka().StopAplikacji();
    rozpoznawanie_->PrzerwijRozpoznawanie();
    if (autoWyszukiwanie_) autoWyszukiwanie_->Abort();
    try {
        ZapiszUstawienia();
    } catch (const std::exception& e) {
        // The file on disk stays as the last run left it; the close goes on.
        if (!ustawieniaNieDoZapisu_) PowiedzOUstawieniach(TDialogBox::mkError, "805_V2", platform::FailureReason(e));
    }
}

void TKontrolerAplikacji::ZakonczProgram(int kod) {
    if (!koniec_) koniec_ = kod;
    if (stan_ == StanRozpoznawanie || stan_ == StanAutoWyszukiwanie) Rozlacz();
    if (KoniecPetli) KoniecPetli(*koniec_);
}

void TKontrolerAplikacji::SprawdzZapisUstawien() {
    const std::string plik = Marka().GetPlikUstawien();
    if (plik.empty()) return;
    if (const int blad = platform::ReplaceError(plik)) {
        ustawieniaNieDoZapisu_ = true;
        PowiedzOUstawieniach(TDialogBox::mkWarning, "805_V1", platform::SystemReason(blad));
    }
}

void TKontrolerAplikacji::PowiedzOUstawieniach(int rodzaj, const std::string& klucz,
                                               const std::string& powod) {
    const std::string plik = Marka().GetPlikUstawien();
    GetDialogBox()->ReplaceInNextShow("%s", platform::NameAndReason(plik, powod));
    GetDialogBox()->Show(rodzaj, Translate(klucz), platform::MB_OK);
}

// ---- The state machine

void TKontrolerAplikacji::Polacz() {
    rozpoznawanie_->PrzerwijRozpoznawanie();
    stan_ = StanRozpoznawanie;
}

void TKontrolerAplikacji::Rozlacz() {
    rozpoznawanie_->PrzerwijRozpoznawanie();
    if (autoWyszukiwanie_) autoWyszukiwanie_->Abort();
    stan_ = StanRozlaczanie;
}

void TKontrolerAplikacji::AutoWyszukiwanie() { stan_ = StanAutoWyszukiwanie; }

void TKontrolerAplikacji::PrzerwijAutoWyszukiwanie() {
    if (stan_ != StanAutoWyszukiwanie) return;
    if (autoWyszukiwanie_) autoWyszukiwanie_->Abort();
    stan_ = StanRozlaczanie;
}

void TKontrolerAplikacji::SetSzukajNajpierwBiezacego() { szukajNajpierwBiezacego_ = true; }
void TKontrolerAplikacji::WybierzPortRS232() { port_ = portRS232_; }
void TKontrolerAplikacji::WybierzPortFTDI() { port_ = portFTDI_; }

void TKontrolerAplikacji::Process() {
    if (wProcesie_) return;
    std::string blad;
    bool nieudany = false;
    {
        // The guard and the timer come back on every way out: one failing tick must not stop
        // the machine for good.
        TFlaga guard(wProcesie_);
        timerProcesu_.SetEnabled(false);
        try {
            portRS232_->OnTimer(nullptr);
            portFTDI_->OnTimer(nullptr);
            KrokStanu();
        } catch (const std::exception& e) {
            blad = e.what();
            nieudany = true;
        } catch (const std::string& e) {
            blad = e;
            nieudany = true;
        }
    }
    timerProcesu_.SetEnabled(true);
    if (nieudany)
        GetDialogBox()->Show(TDialogBox::mkError, "TKontrolerAplikacji::Process() - " + blad, platform::MB_OK);
}

void TKontrolerAplikacji::KrokStanu() {
    switch (stan_) {
        case StanBezczynny:
            break;
        case StanRozpoznawanie:
            Rozpoznaj();
            Ocen();
            break;
        case StanOcena:
            Ocen();
            break;
        case StanPraca:
            Pracuj();
            break;
        case StanRozlaczanie:
            Rozlaczaj();
            break;
        case StanAutoWyszukiwanie:
            Szukaj();
            break;
    }
}

void TKontrolerAplikacji::Rozpoznaj() {
    OnConnecting.Fire(nullptr);
    rozpoznawanie_->UstawPlikJezyka(plikJezyka_);
    rozpoznawanie_->RozpoznajSterownik(port_);
    // An abort came from a request, whose state stands.
    if (!rozpoznawanie_->CzyPrzerwano()) stan_ = StanOcena;
}

void TKontrolerAplikacji::Ocen() {
    model_ = rozpoznawanie_->PobierzModel();
    if (model_ && model_->GetLanguageFileName() != plikJezyka_) model_->SetLanguageFileName(plikJezyka_);
    if (TKontrolerZorv_v2* logika = Logika(model_))
        logika->OnUtrataPolaczenia.Add(this, &TKontrolerAplikacji::PoUtraciePolaczenia);
    RozeslijVirtualZorv();
    OdswiezInterfejs();
    platform::ProcessMessages();

    const std::shared_ptr<TZorv_v2> model = model_;
    for (const WierszOceny& w : kOcena) {
        if (!w.warunek(*rozpoznawanie_, model.get())) continue;
        if (w.rodzaj >= 0) {
            const auto box = GetDialogBox();
            for (const std::string& wartosc : w.wartosci(*this, *rozpoznawanie_, model.get()))
                box->ReplaceInNextShow("%s", wartosc);
            box->Show(w.rodzaj, Translate(w.klucz), platform::MB_OK);
        }
        switch (w.potem) {
            case EPoOcenie::Nic:
                break;
            case EPoOcenie::Rozlacz:
                Rozlacz();
                break;
            case EPoOcenie::Polaczono:
                stan_ = StanPraca;
                OdrzucZalegleOdpowiedzi();
                PoPolaczeniu();
                break;
            case EPoOcenie::Aktualizacja:
                OnConnectedUpdateMode.Fire(nullptr);
                stan_ = StanBezczynny;
                if (TKontrolerZorv_v2* logika = Logika(model); logika && logika->CzyFlagaOdczytuWstrzymana())
                    Komunikat(TDialogBox::mkWarning, "835");
                Marka().PokazAktualizacjeSterownika(model);
                break;
        }
        return;
    }
}

void TKontrolerAplikacji::PoPolaczeniu() {
    const std::shared_ptr<TZorv_v2> model = model_;
    model->RefreshParameters();
    TAVirtualZorvScalarParam* resety = nullptr;
    if (model->GetScalarParam(15, &resety)) {
        const double ile = resety->GetValue();
        // The value is queued only for a message that is shown, so it cannot fill the next one.
        const char* klucz = ile == 1 ? "802_V1" : ile > 1 ? "802_V2" : nullptr;
        if (klucz) {
            GetDialogBox()->ReplaceInNextShow("%s", ile);
            Komunikat(TDialogBox::mkInformation, klucz);
        }
    }
    // A model that never brought live data is not waited for any more.
    if (TKontrolerZorv_v2* poprzednia = Logika(modelNowychDanych_.lock()))
        poprzednia->OnNoweDane.Remove(this, &TKontrolerAplikacji::OnPierwszeNoweDane);
    if (TKontrolerZorv_v2* logika = Logika(model)) {
        logika->OnNoweDane.Add(this, &TKontrolerAplikacji::OnPierwszeNoweDane);
        modelNowychDanych_ = model;
    }
    OnConnected.Fire(nullptr);
    timerOdswiezania_.SetEnabled(true);
    ostatnieOdswiezenie_ = platform::GetTickCount();
    OdswiezInterfejs();
}

void TKontrolerAplikacji::OdrzucZalegleOdpowiedzi() {
    // The replies to the repeated probes still come in after recognition has decided. Left in
    // the line, the engine would drop them a byte a pass and the first live data would come
    // late, close to the link watchdog; they go at once, before the model's first request.
    const std::shared_ptr<TZorv_v2> model = model_;
    const std::shared_ptr<TVirtualZorvCommPort> port = model ? model->GetPort() : nullptr;
    if (!port) return;
    std::uint32_t ostatniBajt = platform::GetTickCount();
    const std::uint32_t koniec = ostatniBajt + timeouts::ShellStaleReplyLimitMs;
    // Recognition that saw every reply come in leaves none on its way: what is there goes, and
    // the line is not watched for silence.
    const std::int32_t cisza = rozpoznawanie_->CzyPowtorzoneOdpowiedziOdebrane()
                                   ? 0
                                   : static_cast<std::int32_t>(timeouts::ShellStaleReplyQuietMs);
    bool odrzucono = false;
    for (;;) {
        const int ile = port->DiscardUnclaimed();
        if (ile < 0) break;  // the model already waits for an answer of its own
        const std::uint32_t teraz = platform::GetTickCount();
        if (ile > 0) {
            ostatniBajt = teraz;
            odrzucono = true;
        }
        if (platform::TickDiff(teraz, ostatniBajt) >= cisza || platform::TickReached(teraz, koniec))
            break;
        platform::Sleep(1);
    }
    // The controller was talking until a moment ago: the link is alive.
    if (TKontrolerZorv_v2* logika = Logika(model); logika && odrzucono) logika->RestartWatchdogaPolaczenia();
}

void TKontrolerAplikacji::OnPierwszeNoweDane() {
    if (TKontrolerZorv_v2* logika = Logika(modelNowychDanych_.lock()))
        logika->OnNoweDane.Remove(this, &TKontrolerAplikacji::OnPierwszeNoweDane);
    modelNowychDanych_.reset();
    if (!model_) return;
    TAVirtualZorvScalarParam* przeglad = nullptr;
    if (model_->GetScalarParam(1511, &przeglad) && przeglad->GetValue() == 1.0) Marka().PrzypomnijOPrzegladzie();
}

void TKontrolerAplikacji::PoUtraciePolaczenia() {
    Rozlacz();
    OnDisconnected.Fire(nullptr);
    // The import says what its lost link means when it ends; a box now would be a second one.
    if (importUstawien_) {
        utrataPodczasImportu_ = true;
        return;
    }
    // An import's write still under way after the maps were cleared: the learnt maps may be
    // gone, and the settings are not in, or once the controller has answered their block, may
    // be in only in part.
    const std::shared_ptr<TZorv_v2> model = model_;
    TKontrolerZorv_v2* logika = Logika(model);
    if (logika && logika->CzyOczekiwanieNaZapisUstawien() && model->CzyOdczytUstawienKasujeMapy())
        Komunikat(TDialogBox::mkError, logika->CzyBlokUstawienPrzyjety() ? "90_V8" : "90_V7");
    else
        Komunikat(TDialogBox::mkWarning, "801");
}

void TKontrolerAplikacji::Pracuj() {
    if (odswiezanieInterfejsu_) return;
    // Unsigned difference: the comparison holds across the wrap of the tick counter.
    const std::uint32_t odOstatniego = platform::GetTickCount() - ostatnieOdswiezenie_;
    if (timerOdswiezania_.GetEnabled() && odOstatniego > timerOdswiezania_.GetInterval() + kZapasOdswiezania)
        OnTimerOdswiezania();
    OdswiezInterfejs();
    const std::shared_ptr<TZorv_v2> model = model_;
    if (!model) return;
    if (TKontrolerZorv_v2* logika = model->GetKontroler(); logika && logika->CzyNoweDane()) {
        Marka().NoweDaneSterownika();
        logika->KasujNoweDane();
    }
    // The live read goes out only on the refresh timer's pace, just before the model's one
    // pass of the tick: that pass decodes what came in, and the views show it next tick.
    if (odswiezenieZadane_) {
        odswiezenieZadane_ = false;
        if (timerOdswiezania_.GetEnabled()) model->OdswiezDaneBiezace();
    }
    model->Process();
}

void TKontrolerAplikacji::OnTimerOdswiezania() {
    if (model_) odswiezenieZadane_ = true;
    ostatnieOdswiezenie_ = platform::GetTickCount();
}

void TKontrolerAplikacji::Rozlaczaj() {
    if (model_) model_->Disconnect();
    timerOdswiezania_.SetEnabled(false);
    if (port_) port_->Close();
    OnDisconnected.Fire(nullptr);
    stan_ = StanPraca;
}

int TKontrolerAplikacji::Proba() {
    const std::shared_ptr<TPortAutoSearch> proba = autoWyszukiwanie_;
    proba->Start(port_, plikJezyka_);
    proba->OnTimer();
    if (proba->IsAborted()) return kPrzerwano;
    if (proba->IsFound()) return kZnaleziono;
    return kNieZnaleziono;
}

bool TKontrolerAplikacji::PoProbie(int wynik) {
    if (wynik == kPrzerwano) {
        stan_ = StanRozlaczanie;
        OnDisconnected.Fire(nullptr);
        WznowOdpytywanie();
        return true;
    }
    if (wynik == kZnaleziono) {
        OnSearchFound.Fire(nullptr);
        stan_ = StanOcena;
        WznowOdpytywanie();
        return true;
    }
    return false;
}

void TKontrolerAplikacji::Szukaj() {
    WstrzymajOdpytywanie();
    OnConnecting.Fire(nullptr);
    autoWyszukiwanie_ = std::make_shared<TPortAutoSearch>(rozpoznawanie_.get());
    if (szukajNajpierwBiezacego_) {
        szukajNajpierwBiezacego_ = false;
        if (PoProbie(Proba())) return;
    }
    OnSearchStarted.Fire(nullptr);
    for (int przebieg = 0; przebieg < 2; ++przebieg) {
        portFTDI_->Close();
        std::vector<std::string> numery, opisy, nazwy;
        portFTDI_->GetDeviceList(numery, opisy, nazwy);
        for (size_t i = 0; i < numery.size(); ++i) {
            nazwaPortu_ = i < nazwy.size() ? nazwy[i] : numery[i];
            port_ = portFTDI_;
            portFTDI_->SetPortName(numery[i]);
            OnSearchPortChanged.Fire(nullptr);
            if (PoProbie(Proba())) return KoniecSzukania();
        }
        for (const std::string& nazwa : portRS232_->GetPortNames()) {
            nazwaPortu_ = nazwa;
            port_ = portRS232_;
            portRS232_->SetPortName(nazwa);
            OnSearchPortChanged.Fire(nullptr);
            if (PoProbie(Proba())) return KoniecSzukania();
        }
    }
    OnDisconnected.Fire(nullptr);
    stan_ = StanPraca;
    Komunikat(TDialogBox::mkWarning, "801");
    KoniecSzukania();
    WznowOdpytywanie();
}

void TKontrolerAplikacji::KoniecSzukania() {
    OnSearchPortChanged.Fire(nullptr);
    OnSearchFinished.Fire(nullptr);
}

void TKontrolerAplikacji::Komunikat(int rodzaj, const std::string& klucz) {
    GetDialogBox()->Show(rodzaj, Translate(klucz), platform::MB_OK);
}

// ---- Services

void TKontrolerAplikacji::RozeslijVirtualZorv() {
    const std::shared_ptr<TZorv_v2> model = model_;
    if (!model) return;
    model->RefreshParameters();
    if (marka_) marka_->SetVirtualZorv(std::static_pointer_cast<TAVirtualZorv>(model));
    model->RefreshParameters();
    poprzedniModel_ = model;
}

void TKontrolerAplikacji::OdswiezInterfejs() {
    TFlaga flaga(odswiezanieInterfejsu_);
    if (marka_) marka_->Process();
}

void TKontrolerAplikacji::WstrzymajOdpytywanie() {
    zapamietanyTimerOdswiezania_ = timerOdswiezania_.GetEnabled();
    timerOdswiezania_.SetEnabled(false);
    timerProcesu_.SetEnabled(false);
}

void TKontrolerAplikacji::WznowOdpytywanie() {
    timerOdswiezania_.SetEnabled(zapamietanyTimerOdswiezania_);
    timerProcesu_.SetEnabled(true);
}

void TKontrolerAplikacji::SetPlikJezyka(const std::string& path) {
    // The process's current directory is left alone: every path here is absolute, and other
    // code may rely on it.
    plikJezyka_ = path;
    if (model_) model_->SetLanguageFileName(path);
    if (marka_) marka_->SetLanguageFileName(path);
    // Dates and times are shown as the chosen language writes them.
    platform::UstawFormatDatyCzasu(Translate(kKluczFormatuDatyCzasu));
}

std::string TKontrolerAplikacji::Translate(const std::string& klucz) {
    return marka_ ? marka_->Translate(klucz) : _LANG(klucz);
}

void TKontrolerAplikacji::WczytajUstawienia() { Marka().WczytajUstawienia(); }
void TKontrolerAplikacji::ZapiszUstawienia() { Marka().ZapiszUstawienia(); }
std::string TKontrolerAplikacji::GetKatalogUstawien() { return Marka().GetKatalogUstawien(); }

void TKontrolerAplikacji::WczytajPlikUstawien(const std::string& plik) {
    const std::shared_ptr<TZorv_v2> model = model_;
    TKontrolerZorv_v2* logika = Logika(model);
    if (!logika) return;
    TSerializacjaDanych dane;
    const platform::FileReadResult odczyt = dane.LoadFromFileUpTo(plik, PlikUstawienV2::kNajdluzszyPlik);
    if (odczyt.refusal == platform::FileRefusal::NotAFile || odczyt.refusal == platform::FileRefusal::TooLarge) {
        // No settings file can be that: a FIFO, a device, a folder, or longer than any
        // generation writes. Refused at once, nothing of it read, the model as it was.
        GetDialogBox()->Show(TDialogBox::mkInformation, Translate("90_V2") + "\n" + Translate("90_V6"),
                             platform::MB_OK);
        return;
    }
    if (!odczyt) {
        // Nothing is imported from a file that could not be read.
        GetDialogBox()->ReplaceInNextShow("%s", platform::NameAndReason(plik, platform::RefusalReason(odczyt)));
        Komunikat(TDialogBox::mkError, "806");
        return;
    }
    TInfoOFirmware identyfikacja{};
    int wynik = 0;
    bool utrata = false;
    {
        TFlaga import(importUstawien_);
        utrataPodczasImportu_ = false;
        wynik = logika->WczytajUstawienia(&dane, &identyfikacja);
        utrata = utrataPodczasImportu_;
    }
    // A link lost that the outcome does not tell is told on its own.
    if (utrata && wynik != TKontrolerZorv_v2::kWynikPolaczeniePrzerwane) Komunikat(TDialogBox::mkWarning, "801");
    const auto nazwaModelu = [&] {
        TKontrolerMarkiZorv_v2* marka = model->GetKontrolerMarki();
        return marka ? marka->PobierzNazweModelu(static_cast<char>(logika->WyznaczKodModelu(identyfikacja)))
                     : std::string();
    };
    switch (wynik) {
        case 0:
            model->RefreshParameters();
            RozeslijVirtualZorv();
            OdswiezInterfejs();
            break;
        case 1:
            // A refused or damaged file leaves the model as it was; the user is told so.
            GetDialogBox()->Show(TDialogBox::mkInformation, Translate("90_V2") + "\n" + Translate("90_V6"),
                                 platform::MB_OK);
            break;
        case 3:
            if (wczytywanieUstawien_) {
                // The repeated import was refused again.
                GetDialogBox()->ReplaceInNextShow("%s", nazwaModelu());
                Komunikat(TDialogBox::mkInformation, "90_V3");
                break;
            }
            {
                TFlaga flaga(wczytywanieUstawien_);
                if (!model->IsConnected()) {
                    logika->UstawInfoOFirmware(identyfikacja);
                    WczytajPlikUstawien(plik);
                } else {
                    GetDialogBox()->ReplaceInNextShow("%s", nazwaModelu());
                    if (GetDialogBox()->Show(TDialogBox::mkQuestion, Translate("90_V3"), platform::MB_YESNO) ==
                        platform::IDYES) {
                        logika->WymusImportUstawien();
                        WczytajPlikUstawien(plik);
                    }
                }
            }
            break;
        case 4:
            Komunikat(TDialogBox::mkInformation, "90_V4");
            break;
        case TKontrolerZorv_v2::kWynikPolaczeniePrzerwane:
            // The file was good: it is the link that failed. Where the import had cleared the
            // learnt maps before its read, the user must know they may be gone; elsewhere the
            // controller is as it was. Either is the one box of the lost link.
            if (model->CzyOdczytUstawienKasujeMapy())
                Komunikat(TDialogBox::mkError, "90_V7");
            else
                Komunikat(TDialogBox::mkWarning, "801");
            break;
        default:
            break;
    }
}

bool TKontrolerAplikacji::ZapiszPlikUstawien(const std::string& plik) {
    TKontrolerZorv_v2* logika = Logika(model_);
    if (!logika) return false;
    TSerializacjaDanych dane;
    bool zapisany = false;
    std::string powod;
    try {
        // A controller that stops answering fails the identification read: no file is
        // written then, rather than one with another controller's identity.
        logika->ZapiszUstawienia(&dane);
        zapisany = dane.SaveToFile(plik);
        // Only a file nobody may write is refused without an error.
        if (!zapisany) powod = platform::SystemReason(EACCES);
    } catch (const std::exception& e) {
        zapisany = false;
        powod = platform::FailureReason(e);
    }
    if (!zapisany) {
        GetDialogBox()->ReplaceInNextShow("%s", platform::NameAndReason(plik, powod));
        Komunikat(TDialogBox::mkError, "804");
    }
    return zapisany;
}

void TKontrolerAplikacji::OdczytajUstawieniaSterownika() {
    if (GetDialogBox()->Show(TDialogBox::mkQuestion, Translate("92_V1"), platform::MB_YESNO) != platform::IDYES) return;
    const std::shared_ptr<TZorv_v2> model = model_;
    if (!model) return;
    platform::ProcessMessages();
    model->OdczytajUstawieniaIZaczekaj();
    model->RefreshParameters();
    OdswiezInterfejs();
}

std::string TKontrolerAplikacji::GetFileVersion() { return platform::GetFileVersion(); }
std::string TKontrolerAplikacji::GetFileDescription() { return platform::GetFileDescription(); }

void TKontrolerAplikacji::GetNumerWersji(int& major, int& minor) {
    platform::GetNumerWersji(GetFileVersion(), rozpoznawanie_->PobierzMaxGeneracje(), major, minor);
}

void TKontrolerAplikacji::OnUspienie() {
    try {
        if (marka_) marka_->OnUspienie();
        WstrzymajOdpytywanie();
    } catch (const std::exception& e) {
        platform::ShowException(e.what());
    }
}

void TKontrolerAplikacji::OnWybudzenie() {
    try {
        if (marka_) marka_->OnWybudzenie();
        WznowOdpytywanie();
    } catch (const std::exception& e) {
        platform::ShowException(e.what());
    }
}

void TKontrolerAplikacji::OnTimerPodtrzymania() { zasilanie_->KeepAwake(); }
