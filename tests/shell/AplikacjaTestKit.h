/*
 * Gives the application controller scripted parts and records what it does. Stanowisko builds a
 * TKontrolerAplikacji from a SkryptowaneRozpoznawanie and two test ports, then hands it a
 * FakeMarka. It hooks each controller event and the recording dialog into one shared log, so a
 * test can read the order in which things happened. Every model the recognition creates or returns
 * is one ModelTestowy, and its LogikaTestowa holds the controller logic's scripted answers. Tests
 * steer the run through the public fields (scripts, flags, result queues) and read it back through
 * counters and the log.
 */
#pragma once
// Fixtures for the application controller: a brand controller that records what it is asked,
// a recogniser whose outcomes the test scripts, a generation-2 model whose connection and
// controller logic the test sets, ports with device lists of the test's choosing, and one log
// in which events and messages appear in the order they happened.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/AVirtualZorv.h"
#include "core/DialogBox.h"
#include "core/SerializacjaDanych.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"
#include "link/CommPort_FTDI.h"
#include "link/CommPort_RS232.h"
#include "platform/Clock.h"
#include "shell/KontrolerAplikacji.h"
#include "shell/KontrolerAplikacjiMarki.h"
#include "support/RecordingDialog.h"
#include "support/RuntimeDir.h"

namespace apptest {

using Log = std::vector<std::string>;

// Texts with "%s" places for the keys whose values the tests check; every other key is itself.
inline std::string Tekst(const std::string& klucz) {
    static const std::map<std::string, std::string> kTeksty = {
        {"809", "809 [%s] [%s]"}, {"870", "870 [%s] [%s]"},   {"807", "807 [%s] [%s]"},
        {"802_V1", "802_V1"},     {"802_V2", "802_V2 [%s]"}, {"806", "806 [%s]"}, {"804", "804 [%s]"},
        {"805_V1", "805_V1 [%s]"}, {"805_V2", "805_V2 [%s]"},
        {"90_V3", "90_V3 [%s]"},     {"DateTimeFormat", "%d.%m.%Y %H:%M:%S"},
    };
    // An unknown key falls back to itself: Tekst("806") gives "806 [%s]", while Tekst("abc") gives
    // "abc".
    const auto t = kTeksty.find(klucz);
    return t == kTeksty.end() ? klucz : t->second;
}

// A brand controller that logs lifecycle calls by name, counts reminders, new-data notices, model
// hand-overs and refreshes, and runs the hooks the test assigns.
class FakeMarka : public TKontrolerAplikacjiMarki {
public:
    // With no log given, Zapisz records nothing, but the counters and hooks still work.
    explicit FakeMarka(Log* log = nullptr) : log_(log) {}

    std::string Translate(const std::string& klucz) override { return Tekst(klucz); }
    std::string GetNazwaKataloguUstawien() override { return "/QO/"; }
    void Initialize() override { Zapisz("Initialize"); }
    void PokazOknoGlowne() override { Zapisz("PokazOknoGlowne"); }
    void StopAplikacji() override { Zapisz("StopAplikacji"); }
    void PokazAktualizacjeSterownika(std::shared_ptr<TAVirtualZorv>) override { Zapisz("PokazAktualizacjeSterownika"); }
    // These two are only counted and never logged, so they don't show up among the log's brand
    // entries.
    void PrzypomnijOPrzegladzie() override { ++przypomnienia; }
    void NoweDaneSterownika() override { ++noweDane; }
    // The model is stored before the hook runs, so the hook already sees the new model in the
    // field.
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> nowy) override {
        ++przekazania;
        model = nowy;
        if (naPrzekazanie) naPrzekazanie(nowy);
    }
    void Process() override {
        ++odswiezenia;
        if (naOdswiezenie) naOdswiezenie();
    }
    std::string GetDomyslnyPlikJezyka() override { return plikDomyslny; }
    std::string GetKatalogUstawien() override { return katalog; }
    unsigned char GetCharsetJezyka() override { return 1; }
    void SetLanguageFileName(const std::string& plik) override { plikJezyka = plik; }
    // The entry is logged before the hook runs, so anything the hook logs comes after
    // "ZapiszUstawienia"; WczytajUstawienia follows the same order.
    void ZapiszUstawienia() override {
        Zapisz("ZapiszUstawienia");
        if (naZapis) naZapis();
    }
    std::string GetPlikUstawien() override { return plikUstawien; }
    void WczytajUstawienia() override {
        Zapisz("WczytajUstawienia");
        if (naWczytanie) naWczytanie();
    }
    std::string GetNazwaMarki() override { return "QO"; }
    std::string GetAdresWWW() override { return "www.example.test"; }
    std::string GetNazwaSterownika() override { return "BN 400  "; }
    void OdblokujMenu() override {}
    void ZablokujMenu() override {}
    void WczytajUstawieniaZPliku() override {}
    void ZapiszUstawieniaDoPliku() override {}
    void OnUspienie() override { Zapisz("marka:OnUspienie"); }
    void OnWybudzenie() override { Zapisz("marka:OnWybudzenie"); }
    void ZablokujZamkniecie() override {}
    double GetSkalaEkranu() override { return 1.0; }
    void SetOknoGlowneAktywne(bool) override {}
    void SetGasPetrolSwitchKey(std::uint16_t) override {}
    std::uint16_t GetGasPetrolSwitchKey() override { return 192; }

    int przypomnienia = 0;
    int noweDane = 0;
    int przekazania = 0;
    int odswiezenia = 0;
    // The last model the controller handed over, or null if none has been handed yet.
    std::shared_ptr<TAVirtualZorv> model;
    std::string plikJezyka;
    std::string plikDomyslny = "/prog/Lang/English.lng";
    std::string katalog = "/tmp";
    std::function<void(std::shared_ptr<TAVirtualZorv>)> naPrzekazanie;
    std::function<void()> naOdswiezenie;
    std::function<void()> naWczytanie;
    std::function<void()> naZapis;
    // Empty unless the test sets it; GetPlikUstawien returns it as it stands.
    std::string plikUstawien;

private:
    void Zapisz(const std::string& co) {
        if (log_) log_->push_back(co);
    }
    Log* log_;
};

// A parameter with the value the test gives it.
class ParametrTestowy : public TAVirtualZorvScalarParam {
public:
    // A parameter holding a single value: GetValueAt and SetValueAt ignore the index, and SetValue
    // does not clamp to the 0–255 range that GetMin and GetMax report.
    explicit ParametrTestowy(double v = 0) : wartosc(v) {}
    bool IsChanged() override { return false; }
    bool IsSent() override { return false; }
    bool CopyValuesFrom(TAVirtualZorvParamHandler*) override { return false; }
    double GetValueAt(unsigned) override { return wartosc; }
    double GetValue() override { return wartosc; }
    void SetValueAt(unsigned, double v) override { wartosc = v; }
    void SetValue(double v) override { wartosc = v; }
    int GetValueCount() override { return 1; }
    void StepUp() override {}
    void StepDown() override {}
    double GetMax() override { return 255; }
    double GetMin() override { return 0; }
    TValueUnits GetUnits() override { return {}; }
    double wartosc;
};

// The controller logic with the answers the test scripts.
class LogikaTestowa : public TKontrolerZorv_v2 {
public:
    unsigned char PobierzKodModelu() override { return kodModelu; }
    bool CzyFlagaOdczytuWstrzymana() override { return flagaWstrzymana; }
    // Counts each import and writes model 5 into the identification when one is passed. It then
    // takes its result from the queue, where the last entry repeats: {2,0} yields 2, then 0, 0 and
    // so on, and an empty queue yields 0.
    int WczytajUstawienia(TSerializacjaDanych*, TInfoOFirmware* identyfikacja) override {
        ++importy;
        if (identyfikacja) identyfikacja->ModelSterownika = 5;
        if (wynikiImportu.empty()) return 0;
        const int w = wynikiImportu.front();
        if (wynikiImportu.size() > 1) wynikiImportu.erase(wynikiImportu.begin());
        return w;
    }
    // With identyfikacjaMilczy set, nothing is written and the exception goes up to the caller;
    // otherwise the output holds the single int 42.
    void ZapiszUstawienia(TSerializacjaDanych* out) override {
        // As the real logic does when the controller stops answering its identification read.
        if (identyfikacjaMilczy) throw std::runtime_error("Settings not exported: the controller's identification could not be read");
        out->WriteInt(42);
    }
    // Counted first, then passed to the base class so the real handling of the identification
    // still runs.
    void UstawInfoOFirmware(const TInfoOFirmware& identyfikacja) override {
        ++przyjeteIdentyfikacje;
        TKontrolerZorv_v2::UstawInfoOFirmware(identyfikacja);
    }
    void WymusImportUstawien() override { ++wymuszenia; }
    // Gives 4 whatever the identification says.
    unsigned char WyznaczKodModelu(const TInfoOFirmware&) override { return 4; }
    void UstawUstawieniaDomyslne() override { ++ustawieniaDomyslne; }

    unsigned char kodModelu = 0;
    bool flagaWstrzymana = false;
    bool identyfikacjaMilczy = false;
    std::vector<int> wynikiImportu;
    int importy = 0;
    int przyjeteIdentyfikacje = 0;
    int wymuszenia = 0;
    int ustawieniaDomyslne = 0;
};

// A generation-2 model whose connection the test decides.
class ModelTestowy : public TZorv_v2 {
public:
    // Kontroler owns the logic, while Logika keeps a raw pointer for the test. The counter is
    // reset after InitializeOnce so tests count only the identifications accepted later.
    explicit ModelTestowy(std::shared_ptr<TVirtualZorvCommPort> port = nullptr) : TZorv_v2(std::move(port), "") {
        auto logika = std::make_unique<LogikaTestowa>();
        Logika = logika.get();
        Kontroler = std::move(logika);
        InitializeOnce(nullptr);
        Logika->przyjeteIdentyfikacje = 0;
    }
    // Only the polaczony field decides this; RozpoznajSterownik copies it from the scripted Wynik.
    bool IsConnected() override { return polaczony; }
    int Disconnect() override {
        ++rozlaczenia;
        polaczony = false;
        return 0;
    }
    // Counted even when cyklModelu is false, in which case the call does nothing else.
    void Process() override {
        ++procesy;
        if (!cyklModelu) return;
        // The model's own pass without its controller logic: the queues take in what came,
        // then the registry's cycle and decode.
        PrzetworzKolejki();
        registry_->BeginCycleAll();
        DecodeAllParameters();
    }
    // Never touches a port; the stored ticks let a test check how far apart the live reads fell.
    bool OdswiezDaneBiezace() override {
        ++odczyty;
        czasyOdczytow.push_back(platform::GetTickCount());
        return true;
    }
    bool OdczytajUstawieniaIZaczekaj() override {
        ++odczytyUstawien;
        return true;
    }
    // Parameters set by the test take precedence, and any other number falls through to the real
    // model.
    bool GetScalarParam(int numer, TAVirtualZorvScalarParam** out) override {
        const auto p = parametry.find(numer);
        if (p == parametry.end()) return TZorv_v2::GetScalarParam(numer, out);
        *out = p->second.get();
        return true;
    }
    // A second call with the same number replaces the stored object with a new one.
    void UstawParametr(int numer, double v) { parametry[numer] = std::make_shared<ParametrTestowy>(v); }

    LogikaTestowa* Logika = nullptr;
    bool polaczony = false;
    int rozlaczenia = 0;
    bool cyklModelu = false;  // Process runs the queues and decodes, as the model's does
    int procesy = 0;
    int odczyty = 0;
    std::vector<uint32_t> czasyOdczytow;  // the tick of each live read
    int odczytyUstawien = 0;
    std::map<int, std::shared_ptr<ParametrTestowy>> parametry;
};

// What one recognition finds.
struct Wynik {
    bool przerwano = false;
    bool bladPortu = false;
    bool innaRodzina = false;
    bool wyjatek10 = false;
    bool nowszy = false;
    bool inneUrzadzenie = false;
    bool rozpoznano = false;
    bool bootloader = false;
    bool polaczony = false;
    int wartosc = 0;
    bool powtorzoneOdebrane = false;  // every answer to the probe came in
};

// The scripted recognition. Every factory and getter returns the same ModelTestowy, and every
// query reads the Wynik of the last recognition.
class SkryptowaneRozpoznawanie : public TARozpoznawanie {
public:
    // By the port and its name; without a script nothing answers.
    std::function<Wynik(TVirtualZorvCommPort* port)> skrypt;
    // Runs inside the recognition, where the real one pumps messages.
    std::function<void()> wTrakcie;
    std::vector<std::string> proby;  // the port names tried
    std::shared_ptr<ModelTestowy> model = std::make_shared<ModelTestowy>();
    std::string plikJezyka;

    void UstawPlikJezyka(std::string path) override { plikJezyka = std::move(path); }
    // While wTrakcie runs, CzyRozpoznawanieTrwa is true and a call to PrzerwijRozpoznawanie marks
    // the result as aborted. The flag is cleared at the start, so an abort request made before the
    // call has no effect. The model is returned even when nothing was recognised.
    std::shared_ptr<TZorv_v2> RozpoznajSterownik(std::shared_ptr<TVirtualZorvCommPort> port) override {
        trwa_ = true;
        przerwanoZadanie_ = false;
        proby.push_back(NazwaPortu(port.get()));
        if (wTrakcie) wTrakcie();
        wynik_ = skrypt ? skrypt(port.get()) : Wynik{};
        if (przerwanoZadanie_) wynik_.przerwano = true;
        model->polaczony = wynik_.polaczony;
        trwa_ = false;
        return model;
    }
    // Only sets the request flag; CzyPrzerwano reports it once the current recognition has
    // finished.
    void PrzerwijRozpoznawanie() override { przerwanoZadanie_ = true; }
    bool CzyPrzerwano() override { return wynik_.przerwano; }
    bool CzyBladPortu() override { return wynik_.bladPortu; }
    bool CzyRozpoznano() override { return wynik_.rozpoznano; }
    bool CzyRozpoznanoBootloader() override { return wynik_.bootloader; }
    bool CzySterownikNowszy() override { return wynik_.nowszy; }
    bool CzyInneUrzadzenie() override { return wynik_.inneUrzadzenie; }
    // Generations 2 to 11 inclusive, which matches PobierzMaxGeneracje.
    bool CzyGeneracjaObslugiwana(unsigned g) const override { return g >= 2 && g <= 11; }
    std::shared_ptr<TZorv_v2> UtworzModel(TInfoOFirmware, std::shared_ptr<TVirtualZorvCommPort>, bool) override {
        return model;
    }
    std::shared_ptr<TZorv_v2> PobierzModel() override { return model; }
    std::shared_ptr<TZorv_v2> UtworzModelDomyslny() override { return model; }
    bool CzyRozpoznawanieTrwa() override { return trwa_; }
    bool CzyInnaRodzina() override { return wynik_.innaRodzina; }
    bool CzyWyjatekGeneracji10() override { return wynik_.wyjatek10; }
    int PobierzWartoscRozpoznania() override { return wynik_.wartosc; }
    int PobierzMaxGeneracje() override { return 11; }
    bool CzyPowtorzoneOdpowiedziOdebrane() override { return wynik_.powtorzoneOdebrane; }

    static std::string NazwaPortu(TVirtualZorvCommPort* port);

private:
    Wynik wynik_;
    bool trwa_ = false;
    bool przerwanoZadanie_ = false;
};

// Ports that list what the test says and open nothing.
class PortRS232Testowy : public TCommPort_RS232 {
public:
    std::vector<std::string> nazwy;
    std::vector<std::string> opisy;
    std::vector<std::string> GetPortNames() override { return nazwy; }
    std::vector<std::string> GetPortDescriptions() override { return opisy; }
    void SetPortName(std::string name) override { nazwa_ = std::move(name); }
    std::string GetPortName() override { return nazwa_; }
    bool Open() override { return false; }

private:
    std::string nazwa_;
};

// Hands out the three lists exactly as set; they are meant to have the same length so entries line
// up by index.
class PortFTDITestowy : public TCommPort_FTDI {
public:
    std::vector<std::string> numery, opisy, nazwy;
    void GetDeviceList(std::vector<std::string>& n, std::vector<std::string>& o, std::vector<std::string>& u) override {
        n = numery;
        o = opisy;
        u = nazwy;
    }
    void SetPortName(std::string serial) override { numer_ = std::move(serial); }
    std::string GetPortName() override { return numer_; }
    bool Open() override { return false; }

private:
    std::string numer_;
};

// RS232 is checked first. A null port or any other kind gives "?", since dynamic_cast of null
// yields null.
inline std::string SkryptowaneRozpoznawanie::NazwaPortu(TVirtualZorvCommPort* port) {
    if (auto* rs = dynamic_cast<TCommPort_RS232*>(port)) return rs->GetPortName();
    if (auto* ftdi = dynamic_cast<TCommPort_FTDI*>(port)) return ftdi->GetPortName();
    return "?";
}

// The application controller over the scripted parts, with its events and messages in one log.
struct Stanowisko {
    testsupport::RuntimeDir sesja;  // a start takes the single-instance lock there
    testsupport::ScopedRecordingDialog dialog;
    Log log;
    SkryptowaneRozpoznawanie* rozpoznawanie;
    std::shared_ptr<PortRS232Testowy> rs = std::make_shared<PortRS232Testowy>();
    std::shared_ptr<PortFTDITestowy> ftdi = std::make_shared<PortFTDITestowy>();
    FakeMarka* marka;
    // Read by the existence check at every call, so changing it after construction takes effect.
    bool plikiIstnieja = true;
    std::unique_ptr<TKontrolerAplikacji> app;

    // The raw recognition pointer is taken before ownership moves into the controller. The lambdas
    // capture this, so the fixture must stay where it was built.
    Stanowisko() {
        auto r = std::make_unique<SkryptowaneRozpoznawanie>();
        rozpoznawanie = r.get();
        TSkladnikiKontrolera s;
        s.rozpoznawanie = std::move(r);
        s.portRS232 = rs;
        s.portFTDI = ftdi;
        s.czyPlikIstnieje = [this](const std::string&) { return plikiIstnieja; };
        app = std::make_unique<TKontrolerAplikacji>(std::move(s));
        auto m = std::make_unique<FakeMarka>(&log);
        marka = m.get();
        app->SetKontrolerMarki(std::move(m));
        // While a message is open, its text (the last one recorded) goes into the log as "msg:…",
        // placing messages between events in the order they appeared.
        dialog.Presenter().whileOpen = [this] { log.push_back("msg:" + dialog.Shown().back().text); };
        Sluchaj(app->OnConnecting, "OnConnecting");
        Sluchaj(app->OnConnectedUpdateMode, "OnConnectedUpdateMode");
        Sluchaj(app->OnConnected, "OnConnected");
        Sluchaj(app->OnDisconnected, "OnDisconnected");
        Sluchaj(app->OnSearchStarted, "OnSearchStarted");
        Sluchaj(app->OnSearchPortChanged, "OnSearchPortChanged");
        Sluchaj(app->OnSearchFound, "OnSearchFound");
        Sluchaj(app->OnSearchFinished, "OnSearchFinished");
    }

    ModelTestowy& Model() { return *rozpoznawanie->model; }

    // Only the events and messages of the log (the brand controller's calls left out).
    Log Zdarzenia() const {
        Log wynik;
        for (const std::string& w : log)
            if (w.rfind("On", 0) == 0 || w.rfind("msg:", 0) == 0) wynik.push_back(w);
        return wynik;
    }

private:
    // An adapter giving each event a member to call; it appends its name to the shared log.
    struct Sluchacz {
        Log* log;
        std::string nazwa;
        void Fire() { log->push_back(nazwa); }
    };
    void Sluchaj(TNotifyEventList& lista, const std::string& nazwa) {
        // Each listener lives on the heap, owned by sluchacze_, so the pointer handed to the event
        // list stays valid as the vector grows.
        sluchacze_.push_back(std::make_unique<Sluchacz>(Sluchacz{&log, nazwa}));
        lista.Add(sluchacze_.back().get(), &Sluchacz::Fire);
    }
    std::vector<std::unique_ptr<Sluchacz>> sluchacze_;
};

}  // namespace apptest
