#pragma once
// The controller logic of a generation-2 model: the connection state that is no controller
// parameter, and the rules that tie parameters, packets and the link together. The model
// creates it in Initialize (unless a later generation made its own kind first) and attaches
// it with PodlaczModel; from then on the logic listens to the model's packets, queues,
// registry and parameters and runs one step of its own on every model tick.
//
// Later generations derive from this class and replace its operations. The virtual
// operations are declared in the order the generations rely on; new ones go after the last.
//
// The work is spread over several files: KontrolerZorv_v2.cpp (attachment, tick, link),
// ...Identyfikacja.cpp (identification, model code, texts), ...Reguly.cpp (dependency rules,
// presets, resets), ...Mapy.cpp (map-update curves), ...Firmware.cpp (the firmware transfer)
// and ...Ustawienia.cpp (settings files).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/InfoOFirmware.h"
#include "core/VirtualZorvEvent.h"
#include "core/VirtualZorvHardParameter.h"
#include "core/VirtualZorvTimeCounter.h"
#include "platform/DateTime.h"

class TAVirtualZorv2DParam;
class TAVirtualZorvScalarParam;
class TAInicjalizatorWersji;
class TKontrolerMarkiZorv_v2;
class TSerializacjaDanych;
class TVZTransmissionCombinedPacket_v2;
class TVirtualZorvCommPort;
class TVirtualZorvCommPortSocket;
class TVirtualZorvScalarParam;
class TVirtualZorvTransmissionQueue_v2;
class TZorv_v2;

class TKontrolerZorv_v2 {
public:
    // A preset: the values a chosen type gives to four settings, in the order they are set.
    struct PresetRodzaju {
        int rodzaj;
        std::array<double, 4> wartosci;
    };

    TKontrolerZorv_v2();
    TKontrolerZorv_v2(const TKontrolerZorv_v2&) = delete;
    TKontrolerZorv_v2& operator=(const TKontrolerZorv_v2&) = delete;

    // ---- Reactions; most run from the subscriptions that PodlaczModel makes.
    virtual void ZglosZmianeIdentyfikacji();
    // After a connection, once per logic object: cylinder choices, then a model the brand does
    // not serve is disconnected.
    virtual void RozpocznijOdczytPoPolaczeniu();
    virtual void KasujPolaczenieNawiazane();
    // Working pressure (106) not below the minimum pressure (107), and the other way round.
    virtual void OgraniczCisnienieRobocze();
    virtual void OgraniczMinimalneCisnienie();
    // The four LED thresholds for the level-sensor type (160).
    virtual void UstawProgiLEDDlaCzujnikaPoziomu();
    // Availability and choices of the settings that depend on the model code.
    virtual void UstawOpisyOpcjiWgWariantu();
    // Number of cylinders and cylinders per coil up to the hardware's cylinder variant (48).
    virtual void UstawOpisyOpcjiCylindrow();
    virtual void OznaczNoweDane();
    // After every registry pass: OnNoweDane while new live data are marked.
    virtual void PublikujNoweDane();
    virtual void PrzeliczCzasWtryskuBenzyny();
    // 1010 := the first petrol injection time (1001 to 1008) that is not zero.
    virtual void WyznaczOgolnyCzasWtryskuBenzyny();
    // The link is alive: the watchdog starts anew and the tick count is 0.
    virtual void RestartWatchdogaPolaczenia();
    // A packet of the main queue failed: the link is lost, unless it was the probe packet.
    virtual void ObsluzBladTransmisji();
    // OnUtrataPolaczenia (only while connected), then the model disconnects.
    virtual void ZglosUtratePolaczenia();
    // The injector type (112) sent by the user presets four injection settings.
    virtual void UstawDomyslneDlaRodzajuWtryskiwacza();
    // Takes the controller's start code (21) after an information-area, settings or
    // calibration-abort answer.
    virtual void ZapamietajKodPolaczenia();
    // After every live-data answer: a connection code (20) other than the start code means
    // the controller has restarted or another one answers; the link counts as lost.
    virtual void SprawdzKodPolaczenia();
    virtual void UstawPolaczenieNawiazane();
    virtual void PrzygotujWysylanieFirmware();
    // One step of a firmware transfer; nothing while none is active.
    virtual void WysylajSegmentyFirmware();
    virtual void PoWyslaniuFirmware();
    // Recognition hands over a controller in its loader: no settings read and no
    // connection-code check from now on.
    virtual void UstawFlageOdczytuWstrzymana();
    virtual void ObsluzZapisUstawienZakonczony();
    // Every registered parameter with an image takes controller data again.
    virtual void KasujBlokadyEdycji();
    virtual void PodlaczMapy();
    // Stores the points of the map-update parameters (1200, 1202) decoded in this tick.
    virtual void AktualizujMapy();
    virtual ~TKontrolerZorv_v2();
    // Attaches the logic to a model whose parameters and packets exist. Throws
    // "error! TKontrolerZorv_v2" when the model's main queue is not of the generation-2 kind.
    virtual void PodlaczModel(TZorv_v2* model, TAInicjalizatorWersji* initialiser);
    // One step on every model tick, after the queues and the registry: link watchdog, link
    // check, working time, firmware step, map curves.
    virtual void Process();
    virtual bool CzyPodlaczony();

    // ---- Identification, model code and texts
    // Parameters 45 to 48, 56 and 57, as the loader reports them.
    virtual TInfoOFirmware PobierzIdentyfikacjeSprzetu();
    // 0 not recognised, 1 to 7 the brand's models, 8 a controller marked unsupported.
    virtual unsigned char PobierzKodModelu();
    virtual bool CzyJezykDomyslnyAngielski();
    virtual unsigned char WyznaczKodModelu(const TInfoOFirmware& identification);
    // Gives an unconnected model an identification the brand serves (30 to 32, 45 to 48).
    virtual void UstawInfoOFirmware(const TInfoOFirmware& identification);
    // Only while not connected: the model code becomes 8 for good.
    virtual void OznaczModelNieobslugiwany();
    virtual std::string PobierzNazweModelu();
    // Display name, the label of key "710", firmware version, model, type and board, compile
    // time; without a compile year only the text of "710_0".
    virtual std::string PobierzOpisFirmware();
    virtual bool CzyNazwaZSufiksemEdycji();
    virtual bool CzyZakladkiMapWidoczne();

    // ---- New live data, link settings, update channel
    virtual bool CzyNoweDane();
    virtual void KasujNoweDane();
    // The main queue's confirmations are answered yes from now on.
    virtual void WlaczTrybAktualizacji();
    // For every logic object; this one's watchdog takes it and starts unless it runs.
    virtual void UstawTimeoutPolaczenia(int seconds);
    virtual std::shared_ptr<TVirtualZorvCommPort> PobierzPort();
    virtual void UstawTrybBootloadera(bool loader);
    virtual bool CzyTrybBootloadera();
    // A socket of the model's own port becomes the update channel.
    virtual void OtworzKanalAktualizacji();
    // A socket of the given port becomes the update channel; an empty port closes it.
    virtual void UstawKanalAktualizacji(std::shared_ptr<TVirtualZorvCommPort> port);
    virtual bool CzyPolaczenieNawiazane();

    // ---- Firmware transfer
    // A refused request returns quietly, except a failed read of the controller's
    // identification, shown through platform::ShowException. CzyWysylanieFirmwareWToku tells
    // whether the transfer started.
    virtual void RozpocznijWysylanieFirmware(double hardwareModel, std::vector<unsigned char> image);
    virtual bool CzyWysylanieFirmwareBezczynne();
    virtual bool CzyWysylanieFirmwareWToku();
    virtual void PrzerwijWysylanieFirmware();
    virtual double PobierzPostepWysylaniaFirmware();
    virtual bool CzyFirmwareWyslany();
    virtual bool CzyFlagaOdczytuWstrzymana();

    // ---- Settings files. Results of WczytajUstawienia: 0 imported; 1 not a generation-2
    // settings file (or unreadable); 3 made for another model kind; 4 made by a newer generation;
    // kWynikPolaczeniePrzerwane: a good file, but the link to the connected controller failed at
    // the settings read or at what the read brings after it, so nothing was written (the
    // model's CzyOdczytUstawienKasujeMapy tells
    // whether its learnt maps may have been cleared by then).
    // A file found damaged partway through gives 1 with every parameter image as it was before;
    // into a connected controller such a file is found so before anything is sent.
    static constexpr int kWynikPolaczeniePrzerwane = 5;
    virtual int WczytajUstawienia(TSerializacjaDanych* in, TInfoOFirmware* identification);
    // A connected controller's identification is read first; when that read fails, it throws
    // before writing anything.
    virtual void ZapiszUstawienia(TSerializacjaDanych* out);
    virtual void WczytajParametry(TSerializacjaDanych* in, int generation, TInfoOFirmware* identification);
    virtual void ZapiszParametry(TSerializacjaDanych* out);
    virtual int PobierzWersjePlikuUstawien();
    virtual bool CzyOczekiwanieNaZapisUstawien();
    // While an import's write waits: the controller has answered its settings block, so what
    // a lost link left out is what follows the block (the maps, the adaptation reset).
    bool CzyBlokUstawienPrzyjety() const;
    // The whole settings block to a connected controller.
    virtual void ZapiszUstawieniaWSterowniku();
    // One import of a file made for another model kind is allowed.
    virtual void WymusImportUstawien();

    // Factory defaults, with nothing sent to the controller.
    virtual void UstawUstawieniaDomyslne();
    // Switches update mode on when it is off; true.
    virtual bool CzyAktualizacjaDozwolona();
    // Working time since the last PC connection.
    virtual void PobierzCzasPracyBenzynyOdOstPol(int& hours, int& minutes, int& seconds);
    virtual void PobierzCzasPracyGazuOdOstPol(int& hours, int& minutes, int& seconds);
    // Parameter 13 in hexadecimal: the first eight bytes, then the rest up to the first 255.
    virtual std::string PobierzNumerSeryjny();
    virtual std::string PobierzNazweWyswietlana();

    // ---- Feature questions
    virtual bool CzyKorekcjaOdObrotow();
    virtual bool CzyKorekcjaOdTemperatury();
    virtual bool CzyKorekcjaOdCisnienia();
    virtual bool CzyModelRozpoznany();
    virtual bool CzyModelKodu6Lub7();
    virtual bool CzyAdaptacjaWlaczona();
    virtual bool CzyZmienionoAdaptacje();

    // ---- Resets
    // The 20 current-error flags to 0, then the error-clearing command.
    virtual void KasujBledy();
    virtual void PrzelaczZaworLPG();
    virtual void KasujMapeKorekcjiOdObrotow();

    // The production date that serial-number bytes 2 to 4 hold (BCD year, month, day);
    // 1 January 1900 when they make no date.
    virtual platform::TDateTime PobierzDateZNumeruSeryjnego();
    // Two BCD digits; the digits are not checked (0xAB gives 111).
    virtual int BCDNaInt(unsigned char b);

    // ---- Map-update curves for the map views
    virtual bool CzyMapaBenzynyZmieniona();
    virtual bool CzyMapaGazuZmieniona();
    virtual bool CzyMapaBenzynyDoAproksymacji();
    virtual bool CzyMapaGazuDoAproksymacji();
    // Copies of the 256-point curves; fetching clears the changed flag at the end of the tick.
    virtual void PobierzMapeBenzyny(std::vector<double>& values, std::vector<double>& positions);
    virtual void PobierzMapeGazu(std::vector<double>& values, std::vector<double>& positions);

    // ---- Answered by later generations
    virtual bool CzyModelZAdaptacja();
    virtual bool CzyEmulacjaSondyLambdaDostepna();
    // The RPM-correction grid hides its lowest RPM row while this holds; never before
    // generation 11.
    virtual bool CzyUkrycNajnizszyWierszObrotow();

    TZorv_v2* GetModel() const { return model_; }
    // The recogniser the model was made by; the model asks it for a model of another version.
    TAInicjalizatorWersji* PobierzInicjalizator() const { return inicjalizator_; }
    // The logic's own packet on the main queue, for a controller check of its own: a live-data
    // read whose failure does not count as a lost link. Null before PodlaczModel.
    TVZTransmissionCombinedPacket_v2* PobierzPakietProbny() const { return pakietProbny_.get(); }
    // Ticks since the last queue activity.
    uint32_t PobierzLicznikTykniec() const { return licznikTykniec_; }
    static int PobierzTimeoutPolaczenia() { return timeoutPolaczenia_; }

    TVirtualZorvEvent OnNoweDane;
    // The link is lost or the controller's connection code has changed.
    TVirtualZorvEvent OnUtrataPolaczenia;
    // Fired whenever the model's main queue asks for a confirmation.
    TVirtualZorvEvent OnConfirmationRequired;
    TVirtualZorvEvent OnZmianaIdentyfikacji;
    // A settings import has been stored in the controller.
    TVirtualZorvEvent OnUstawieniaZapisane;

protected:
    // The brand policy of the attached model; null while there is none.
    TKontrolerMarkiZorv_v2* Marka() const;
    // The model's parameter object of a number, active or not; null when it has none.
    TVirtualZorvHardParameter* Obiekt(int numer) const;
    // The same as the asked kind; null when it is of another kind.
    template <class T>
    T* Par(int numer) const {
        return dynamic_cast<T*>(Obiekt(numer));
    }
    TVirtualZorvScalarParam* Skalar(int numer) const;
    // Switches the model's object of a number on or off in the registry (a switched-off one
    // fails every look-up, so views hide it); nothing for a number the model lacks.
    void UstawDostepnosc(int numer, bool dostepny);
    // When the injector type (112) was just sent, its row's values go to 111, 116, 119 and 226;
    // a type decoded from the controller, or one the rows lack, changes nothing.
    void ZastosujPresetWtryskiwacza(std::span<const PresetRodzaju> presety);
    // A value truncated toward zero, saturated to the int range.
    static int Calkowita(double v);
    // The value of a parameter after Decode; 0 for a number the model lacks.
    double WartoscPoDekodowaniu(int numer) const;
    // A value worked out from others, set (and sent) only when the parameter does not hold it
    // already, bit for bit, with nothing decoded pending and no edit under way: set again it
    // would only mark the parameter sent and wake its cycle on every tick.
    static void UstawWyliczona(TVirtualZorvScalarParam* p, double wartosc);
    TVirtualZorvTransmissionQueue_v2* KolejkaGlowna() const;

    TZorv_v2* model_ = nullptr;
    TAInicjalizatorWersji* inicjalizator_ = nullptr;
    bool pozwolenieImportu_ = false;
    bool odczytRozpoczety_ = false;
    bool modelNieobslugiwany_ = false;
    bool noweDaneOznaczone_ = false;
    bool noweDaneOpublikowane_ = false;
    uint32_t licznikTykniec_ = 0;
    TVirtualZorvTimeCounter watchdogPolaczenia_;
    bool kodPolaczeniaZnany_ = false;
    unsigned char kodStartowy_ = 0;
    int benzynaGodziny_ = 0, benzynaMinuty_ = 0, benzynaSekundy_ = 0;
    int gazGodziny_ = 0, gazMinuty_ = 0, gazSekundy_ = 0;
    bool trybAktualizacji_ = false;
    std::shared_ptr<TVirtualZorvCommPort> portAktualizacji_;
    // On portAktualizacji_ (declared after it, so it leaves the port first).
    std::unique_ptr<TVirtualZorvCommPortSocket> gniazdoAktualizacji_;
    bool polaczenieNawiazane_ = false;
    bool trybBootloadera_ = false;
    bool wysylanieZlecone_ = false;
    bool wysylanieAktywne_ = false;
    bool wysylanieUdane_ = false;
    bool odczytWstrzymany_ = false;
    std::vector<unsigned char> obrazFirmware_;
    unsigned char krokWysylania_ = 0;
    TVirtualZorvTimeCounter opoznienieStartu_;
    TVirtualZorvTimeCounter opoznienieKonca_;
    uint32_t wyslaneSegmenty_ = 0, proby_ = 0, liczbaSegmentow_ = 0;
    int wersjaPlikuUstawien_ = 0;
    bool oczekiwanieNaZapisUstawien_ = false;
    bool blokUstawienPrzyjety_ = false;
    TAVirtualZorv2DParam* aktualizacjaBenzyny_ = nullptr;
    TAVirtualZorv2DParam* aktualizacjaGazu_ = nullptr;
    TAVirtualZorvScalarParam* aproksymacjaBenzyny_ = nullptr;
    TAVirtualZorvScalarParam* aproksymacjaGazu_ = nullptr;
    bool mapaBenzynyZmieniona_ = false, mapaGazuZmieniona_ = false;
    bool mapaBenzynyPobrana_ = false, mapaGazuPobrana_ = false;
    std::vector<double> benzynaWartosci_, benzynaPozycje_, gazWartosci_, gazPozycje_;

private:
    // Handler forms of operations that answer something.
    void PotwierdzenieWymagane();
    // The main-queue failure handler; hands over to ObsluzBladTransmisji.
    void BladKolejkiGlownej();
    void NoweGniazdoAktualizacji(std::shared_ptr<TVirtualZorvCommPort> port);
    // Shows an invalid firmware compile time once for each invalid stamp.
    void ZglosBlednyCzasKompilacji(const int (&stamp)[6]);
    // Whether the settings file, from its present position, reads to its end: it is read
    // through by a model of this generation that belongs to no controller. The stream's
    // position is kept.
    bool CzyPlikUstawienDoWczytania(TSerializacjaDanych* in);
    // The connected import's read of the controller's settings: 0 when they came, else the
    // import's result.
    int OdczytajUstawieniaDoImportu();
    // The settings block of an import's write answered.
    void OnBlokUstawienPrzyjety();

    std::unique_ptr<TVZTransmissionCombinedPacket_v2> pakietProbny_;
    std::optional<std::vector<int>> zgloszonyBlednyCzas_;

    // The link time-out of every logic object, in seconds.
    static int timeoutPolaczenia_;
};
