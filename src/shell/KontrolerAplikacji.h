#pragma once
// The program-wide application controller: owns the two ports, the recogniser, the current and
// previous model and the port search; runs the connection state machine on a 20 ms timer; hands
// the model to the brand controller, which hands it to every form; pauses polling while the PC
// sleeps. It never ends the process: StartAplikacji tells its caller whether to end and with
// which code, and a request to end (ZakonczProgram) is kept for the caller to honour.
//
//     TKontrolerAplikacji app;                       // state 3, keep-awake running
//     app.SetKontrolerMarki(std::make_unique<...>()); // the brand controller, destroyed with app
//     if (auto kod = app.StartAplikacji()) return *kod;
//     ... event loop ...
//     app.StopAplikacji();

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/NotifyEventList.h"
#include "platform/Clock.h"
#include "platform/Object.h"
#include "platform/Power.h"
#include "shell/Rozpoznawanie.h"

namespace platform {
class TBlokadaJednejKopii;
}
class TCommPort_FTDI;
class TCommPort_RS232;
class TKontrolerAplikacjiMarki;
class TPortAutoSearch;
class TVirtualZorvCommPort;
class TZorv_v2;

// What the controller is built from; anything left empty is the program's own.
struct TSkladnikiKontrolera {
    std::unique_ptr<TARozpoznawanie> rozpoznawanie;
    std::shared_ptr<TCommPort_RS232> portRS232;
    std::shared_ptr<TCommPort_FTDI> portFTDI;
    std::shared_ptr<platform::IPowerService> zasilanie;
    // Whether a required program file is there (default: the file system).
    std::function<bool(const std::string& path)> czyPlikIstnieje;
};

class TKontrolerAplikacji : public platform::TObject {
public:
    // The connection states.
    enum EStan : std::uint8_t {
        StanBezczynny = 0,      // the controller answered in its update mode; left only by a request
        StanRozpoznawanie = 1,  // OnConnecting, a recognition on the current port, then evaluation
        StanOcena = 2,          // installs the recogniser's model and judges the result
        StanPraca = 3,          // refreshes the forms and keeps the model running
        StanRozlaczanie = 4,    // disconnects the model, closes the port, back to 3
        StanAutoWyszukiwanie = 5,  // tries every FTDI device and COM port, inside one tick
    };

    // Exit codes StartAplikacji hands to its caller when the program must end.
    static constexpr int kKodBladStartu = 1;
    static constexpr int kKodBrakPlikuProgramu = 2;
    static constexpr int kKodDrugaKopia = 3;

    static constexpr unsigned kOkresProcesu = 20;         // ms, the state machine's tick
    static constexpr unsigned kOkresOdswiezania = 100;    // ms, paces the live-data reads
    static constexpr unsigned kOkresPodtrzymania = 10000;  // ms, tells the session the PC is in use
    // The tick stands in for the refresh timer when its messages are this much later than its interval.
    static constexpr unsigned kZapasOdswiezania = 100;

    explicit TKontrolerAplikacji(TSkladnikiKontrolera skladniki = {});
    ~TKontrolerAplikacji() override;
    TKontrolerAplikacji(const TKontrolerAplikacji&) = delete;
    TKontrolerAplikacji& operator=(const TKontrolerAplikacji&) = delete;

    // The brand controller; owned from now on and destroyed with this controller.
    void SetKontrolerMarki(std::unique_ptr<TKontrolerAplikacjiMarki> marka);
    TKontrolerAplikacjiMarki* GetKontrolerMarki() const { return marka_.get(); }

    // ---- Start and stop.
    // Required files, the brand's Initialize and settings, the single-instance lock, the
    // default model handed to every form, the process timer, the main window. Empty: run the
    // event loop; a value: end the program with that code (a second copy, a missing language
    // file, a start-up failure; the messages were shown).
    std::optional<int> StartAplikacji();
    // Never throws for settings that cannot be saved: the close goes on and the user is told
    // where they could not go (unless the start said so already).
    void StopAplikacji();
    // Reports every missing required file; false when the default language file is missing.
    bool SprawdzPlikiProgramu();
    // A settings file that cannot be written is told at the start, not found out at the close.
    void SprawdzZapisUstawien();

    // ---- The end of the program.
    // Asks the program to end with kod (its main window closed, an exception's end), at any
    // moment of its life; the first request holds. A recognition or a search under way stops,
    // so that none of its windows comes up after. A start still under way goes no further; a
    // running main loop is ended through KoniecPetli, which its caller sets while it runs.
    void ZakonczProgram(int kod);
    std::optional<int> KoniecProgramu() const { return koniec_; }
    std::function<void(int kod)> KoniecPetli;

    // ---- The state machine.
    // One tick; also called directly by other code, with the same effect. A nested call does nothing.
    void Process();
    void Polacz();
    void Rozlacz();
    void AutoWyszukiwanie();
    // Only while searching.
    void PrzerwijAutoWyszukiwanie();
    // The next search first tries the current port as it is set up now.
    void SetSzukajNajpierwBiezacego();
    bool CzyAutoWyszukiwanie() const { return autoWyszukiwanieTrwa_; }
    bool CzyRozpoznawanie() const { return stan_ == StanRozpoznawanie; }
    void WybierzPortRS232();
    void WybierzPortFTDI();
    std::shared_ptr<TVirtualZorvCommPort> GetCommPort() const { return port_; }
    std::shared_ptr<TCommPort_RS232> GetPortRS232() const { return portRS232_; }
    std::shared_ptr<TCommPort_FTDI> GetPortFTDI() const { return portFTDI_; }
    // The name of the port the search tries; set only by the search.
    std::string GetNazwaPortu() const { return nazwaPortu_; }
    EStan GetStan() const { return stan_; }
    TARozpoznawanie& GetRozpoznawanie() { return *rozpoznawanie_; }
    // The refresh timer's handler.
    void OnTimerOdswiezania();

    // ---- Services.
    std::shared_ptr<TZorv_v2> GetVirtualZorv() const { return model_; }
    void RozeslijVirtualZorv();
    void OdswiezInterfejs();
    void WstrzymajOdpytywanie();
    void WznowOdpytywanie();
    void SetPlikJezyka(const std::string& path);
    std::string GetPlikJezyka() const { return plikJezyka_; }
    std::string Translate(const std::string& klucz);
    void WczytajUstawienia();
    void ZapiszUstawienia();
    std::string GetKatalogUstawien();
    void WczytajPlikUstawien(const std::string& plik);
    // False when the file could not be written (shown as "804").
    bool ZapiszPlikUstawien(const std::string& plik);
    void OdczytajUstawieniaSterownika();
    std::string GetFileVersion();
    std::string GetFileDescription();
    void GetNumerWersji(int& major, int& minor);
    // The PC goes to sleep / woke up (the power service calls these).
    void OnUspienie();
    void OnWybudzenie();
    void OnTimerPodtrzymania();

    // For the status panels and tests.
    const platform::TTimer& GetTimerProcesu() const { return timerProcesu_; }
    const platform::TTimer& GetTimerOdswiezania() const { return timerOdswiezania_; }
    const std::shared_ptr<platform::IPowerService>& GetZasilanie() const { return zasilanie_; }

    // Fired with no sender.
    TNotifyEventList OnConnecting;
    TNotifyEventList OnConnectedUpdateMode;
    TNotifyEventList OnConnected;
    TNotifyEventList OnDisconnected;
    TNotifyEventList OnSearchStarted;
    TNotifyEventList OnSearchPortChanged;
    TNotifyEventList OnSearchFound;
    TNotifyEventList OnSearchFinished;
    // Fired by the brand controller when the main window is asked to close.
    TNotifyEventList OnClosing;

private:
    static constexpr int kNieZnaleziono = 0;
    static constexpr int kZnaleziono = 1;
    static constexpr int kPrzerwano = 2;

    TKontrolerAplikacjiMarki& Marka();
    void KrokStanu();
    void Rozpoznaj();
    void Ocen();
    void Pracuj();
    void Rozlaczaj();
    void Szukaj();
    // One try of the search on the current port.
    int Proba();
    // Acts on a try that ends the search; true when it did.
    bool PoProbie(int wynik);
    void KoniecSzukania();
    void OdrzucZalegleOdpowiedzi();
    void PoPolaczeniu();
    void OnPierwszeNoweDane();
    void PoUtraciePolaczenia();
    void Komunikat(int rodzaj, const std::string& klucz);
    // The settings file's path and the system's reason in the text of klucz ("805_V1", "805_V2").
    void PowiedzOUstawieniach(int rodzaj, const std::string& klucz, const std::string& powod);
    // A failure that ends the start, in an error box; titled with the program's name while no
    // language file is set, as no caption could be translated then.
    void PokazBladStartu(const std::string& tekst);
    void PoStarcieWyszukiwania() { autoWyszukiwanieTrwa_ = true; }
    void PoKoncuWyszukiwania() { autoWyszukiwanieTrwa_ = false; }

    bool wProcesie_ = false;
    bool odswiezanieInterfejsu_ = false;
    std::optional<int> koniec_;
    EStan stan_ = StanPraca;
    platform::TTimer timerProcesu_;
    std::uint32_t ostatnieOdswiezenie_ = 0;
    std::shared_ptr<TVirtualZorvCommPort> port_;
    std::shared_ptr<TZorv_v2> model_;
    std::shared_ptr<TZorv_v2> poprzedniModel_;
    // The model whose first new live data are awaited.
    std::weak_ptr<TZorv_v2> modelNowychDanych_;
    std::string plikJezyka_;
    bool zapamietanyTimerOdswiezania_ = true;
    bool wczytywanieUstawien_ = false;
    // A settings import runs: a link lost meanwhile is told by the import's outcome, once.
    bool importUstawien_ = false;
    bool utrataPodczasImportu_ = false;
    platform::TTimer timerPodtrzymania_;
    std::shared_ptr<TPortAutoSearch> autoWyszukiwanie_;
    std::string nazwaPortu_;
    bool szukajNajpierwBiezacego_ = false;
    bool autoWyszukiwanieTrwa_ = false;
    // The refresh timer has ticked since the last run tick, which clears it.
    bool odswiezenieZadane_ = false;
    std::unique_ptr<TARozpoznawanie> rozpoznawanie_;
    std::shared_ptr<TCommPort_RS232> portRS232_;
    std::shared_ptr<TCommPort_FTDI> portFTDI_;
    platform::TTimer timerOdswiezania_;
    std::shared_ptr<platform::IPowerService> zasilanie_;
    std::function<bool(const std::string&)> czyPlikIstnieje_;
    std::unique_ptr<platform::TBlokadaJednejKopii> blokada_;
    // The settings cannot be written, and the user has been told so: once a run.
    bool ustawieniaNieDoZapisu_ = false;
    std::unique_ptr<TKontrolerAplikacjiMarki> marka_;
};

// The one application controller while it exists, else null.
TKontrolerAplikacji* GetKontrolerAplikacji();
