#pragma once
// The controller logic of generation 4, built on generation 3's: presets for the new gas-level
// sensors and injector type, which of the new settings a controller model offers, the two
// address tables of the RPM-correction map edited as breakpoint lists, the generation-4
// factory defaults and settings-file block, and the tick that keeps the adaptation switch and
// the car's combined trims consistent. A failed OBD adapter request never ends the link: the
// adapter may be absent or asleep while the controller answers.
//
// The work is spread over KontrolerZorv_v4.cpp (attachment, tick, link), ...Reguly.cpp
// (presets, availability, defaults, breakpoints) and ...Ustawienia.cpp (settings files).

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/VirtualZorvEvent.h"
#include "core/VirtualZorvTimeCounter.h"
#include "obd/OpisSposobuTransmisji1Wire.h"
#include "obd/PakietyAdapteraOBD.h"
#include "generations/v3/KontrolerZorv_v3.h"

class TKontrolerMarkiZorv_v4;
class TOBD_PID;
class TOrganised1WireTransmission;
class TVZAdapterOBDPacketPobierzRamkeZamrozona;
class TVirtualZorvCommPortSocket;
class TZorv_v4;

class TKontrolerZorv_v4 : public TKontrolerZorv_v3 {
public:
    // The two axes of the RPM-correction map and the tables that address them.
    static constexpr int kPunktyWtr = 26;         // injection-time breakpoints, 0 to 25 ms
    static constexpr int kWpisyTablicyWtr = 256;  // 705: one entry per 0.1 ms
    static constexpr int kPunktyObr = 13;         // engine-speed breakpoints, 0 to 6000 rpm
    static constexpr int kWpisyTablicyObr = 61;   // 706: one entry per 100 rpm

    TKontrolerZorv_v4();

    // ---- Generation 2's operations, in the order later generations rely on
    // The inherited thresholds, then those of the WPG sensors (160 values 4 to 9).
    void UstawProgiLEDDlaCzujnikaPoziomu() override;
    // The inherited choices, then the OBD group, 710/719, 700, 702 and the WPG sensors by
    // model code.
    void UstawOpisyOpcjiWgWariantu() override;
    // A failed adapter request only restarts the link watchdog; anything else loses the link.
    void ObsluzBladTransmisji() override;
    // Generation 3's presets, then injector type 14.
    void UstawDomyslneDlaRodzajuWtryskiwacza() override;
    ~TKontrolerZorv_v4() override;
    // Generation 2's attachment, then the adapter's presence handlers and a new DTC runner.
    void PodlaczModel(TZorv_v2* model, TAInicjalizatorWersji* initialiser) override;
    // Generation 2's tick, then entry 0 of 705, the adaptation switch, the adapter search
    // and the combined trims.
    void Process() override;
    // Generation 2's block, then this generation's when the file is of generation 4 or
    // later. The correction map's tables are taken only for a controller with the same map;
    // every value taken is held to its parameter's range before anything can send it.
    void WczytajParametry(TSerializacjaDanych* in, int generation, TInfoOFirmware* identification) override;
    void ZapiszParametry(TSerializacjaDanych* out) override;
    // Generation 2's defaults, then this generation's, with nothing sent.
    void UstawUstawieniaDomyslne() override;
    // Model codes 6 and 7.
    bool CzyModelZAdaptacja() override;
    // Parameter 720 is on; it changed in this cycle.
    bool CzyAdaptacjaWlaczona() override;
    bool CzyZmienionoAdaptacje() override;

    // ---- Added by generation 4. The OBD adapter's firmware sender and its detection,
    // error codes and freeze frames add their operations between these, in their places.
    // The adapter's firmware transfer (KontrolerZorv_v4AktualizacjaOBD.cpp). The image must
    // be a non-empty multiple of 272 bytes; anything refused leaves the success flag false.
    virtual void RozpocznijAktualizacjeAdapteraOBD(std::vector<unsigned char> obraz);
    virtual bool CzyWysylanieBezczynne();
    virtual bool CzyTrwaWysylanie();
    virtual void PrzerwijAktualizacjeAdapteraOBD();
    // 1 at the start, 100 when every segment is acknowledged.
    virtual double PobierzPostepAktualizacji();
    virtual bool CzyAktualizacjaUdana();
    virtual void OdpowiedzNaStartWysylania();
    virtual void WyslijSegmentAdaptera();
    virtual void ZakonczWysylanie();
    virtual void UstawGniazdaWysylania(TOpisSposobuTransmisji1Wire& opis);
    // One step of the adapter firmware transfer; nothing while none runs.
    virtual void WysylajSegmentyFirmwareNa1Wire();
    virtual void SprzatnijWysylanie();
    // The adapter search (KontrolerZorv_v4OBD.cpp): the presence request every 5 s for 35 s
    // at most, while the ignition is on.
    virtual void UstawTimeryMonitoraOBD(bool wlacz);
    virtual bool CzyAdapterOBDZajety();
    virtual bool CzyMonitorAdapteraOBDWlaczony();
    // The presence request (command 0x7E) was answered, or failed.
    virtual void WlaczMonitorAdapteraOBD();
    virtual void WylaczMonitorAdapteraOBD();
    // Ends a running adapter search.
    virtual void ZatrzymajMonitorAdapteraOBD();
    // Parameter 702 where the brand offers it, range 0..50; otherwise gone with range 0..0.
    virtual void UstawDostepnoscZubozeniaPrzyPolsekwencji();
    // Writes table 705 from 26 breakpoints in ms (13 in rpm for 706). The first and last
    // breakpoints are always 0 and 25 ms (0 and 6000 rpm); only the first 26 (13) count.
    // A shorter list throws std::out_of_range and changes nothing.
    virtual void UstawPunktyMapyKorekcjiWtr(std::vector<double> punkty);
    // The breakpoints the table holds, 0.1 ms (100 rpm) apart at the finest; always 26 (13).
    virtual std::vector<double> PobierzPunktyMapyKorekcjiWtr();
    virtual void UstawPunktyMapyKorekcjiObr(std::vector<double> punkty);
    virtual std::vector<double> PobierzPunktyMapyKorekcjiObr();

    // The runner of the adapter's error-code reads; null before PodlaczModel.
    TOrganised1WireTransmission* PobierzTransmisjeBledowOBD() const { return transmisjaBledowOBD_.get(); }

    // The car's trouble codes: both lists read (after clearing them, for KasujBledyOBD);
    // OnBledyOBDOdczytane fires at the end of every run. A run asked for while one runs is
    // ignored.
    void OdswiezBledyOBD();
    void KasujBledyOBD();
    // False unless the last run completed and this list's read succeeded.
    bool PobierzBledyOBDZarejestrowane(std::vector<std::string>& kody);
    bool PobierzBledyOBDOczekujace(std::vector<std::string>& kody);
    // "??" until a run completed; then the stored list's count, or the pending list's when
    // the stored read failed.
    std::string PobierzIloscBledowOBD();
    TVirtualZorvEvent OnBledyOBDOdczytane;

    // The freeze frames: the supported PIDs of up to 50 frames, then each one's value.
    // OnOdczytRamkiZamrozonejZakonczony fires at the end of every read; a read asked for
    // while one runs is ignored.
    void OdczytajRamkeZamrozona();
    // Takes effect at the read's next answer.
    void PrzerwijOdczytRamkiZamrozonej();
    bool CzyTrwaOdczytRamkiZamrozonej() const { return odczytRamki_; }
    bool CzyRamkaZamrozonaOdczytana() const { return odczytRamkiUdany_; }
    using TListaPID = std::vector<std::shared_ptr<TOBD_PID>>;
    // Per frame, the supported PIDs in bitmap order with their values; kept until the next read.
    const std::vector<TListaPID>& PobierzListyPID() const { return listyPID_; }
    TVirtualZorvEvent OnOdczytRamkiZamrozonejZakonczony;

    static constexpr int kRamkiZamrozone = 50;

protected:
    TKontrolerMarkiZorv_v4* MarkaV4() const;

    // The attached model as generation 4 sees it; null for a model of another generation.
    TZorv_v4* modelV4_ = nullptr;
    // Set while an adapter firmware transfer is asked for: the main queue gets a second pass
    // on every tick.
    bool aktualizacjaAdapteraZlecona_ = false;
    // The adapter search: the presence request every 5 s while the ignition is on, for 35 s
    // at most.
    bool wyszukiwanieAdaptera_ = false;
    TVirtualZorvTimeCounter timerObecnosciAdaptera_;
    TVirtualZorvTimeCounter timerWyszukiwaniaAdaptera_;
    // Set by every tick: the adapter has been left alone for one tick at least.
    bool taktBezczynnyAdaptera_ = false;
    std::shared_ptr<TOrganised1WireTransmission> transmisjaBledowOBD_;

    // The adapter search's other state.
    bool adapterWykryty_ = false;
    bool identyfikacjaAdapteraOczekuje_ = false;

    // The freeze-frame read.
    using TZapytanieRamki = std::shared_ptr<TVZAdapterOBDPacketPobierzRamkeZamrozona>;
    bool odczytRamki_ = false;
    bool odczytRamkiUdany_ = false;
    bool przerwanieOdczytuRamki_ = false;
    int ramka_ = 0;
    int grupaPID_ = 0;
    std::vector<std::vector<TZapytanieRamki>> zapytaniaMapy_;
    // The value request in flight, and the one answered before it (whose event may still be
    // firing).
    TZapytanieRamki biezaceZapytanie_, poprzednieZapytanie_;
    int ramkaWartosci_ = 0, pozycjaWartosci_ = 0;
    std::vector<TListaPID> listyPID_;

    // The adapter firmware transfer.
    bool wysylanieAdapteraTrwa_ = false;
    bool nadawanieSegmentow_ = false;
    bool aktualizacjaAdapteraUdana_ = false;
    int liczbaSegmentowAdaptera_ = 0;
    int wyslaneSegmentyAdaptera_ = 0;
    TOpisSposobuTransmisji1Wire opisWysylania_;
    std::deque<std::vector<unsigned char>> segmentyAdaptera_;
    TVirtualZorvTimeCounter odstepSegmentow_;
    std::shared_ptr<TVirtualZorvCommPortSocket> gniazdoA_, gniazdoB_;
    int kolejneBledy_ = 0;
    unsigned char stanA_ = 4, stanB_ = 4;
    std::vector<unsigned char> segmentA_, segmentB_;
    // The transfer's waits are steps of the tick: the start's for the main queue to go idle
    // and then its pause, the clean-up's pause.
    enum class TPauzaAktualizacji { Brak, Oproznianie, PrzedStartem, PrzedSprzataniem };
    TPauzaAktualizacji pauzaAktualizacji_ = TPauzaAktualizacji::Brak;
    TVirtualZorvTimeCounter timerPauzyAktualizacji_;
    std::vector<unsigned char> obrazAdaptera_;

private:
    void PoIdentyfikacjiAdapteraOBD();
    void BledyOBDOdczytane();
    void UruchomBledyOBD(bool kasuj);
    TZapytanieRamki NoweZapytanieRamki(int pid, int ramka);
    void WyslijZapytanieMapy(int pid);
    void PoOdpowiedziMapyPID();
    void UtworzListyPID();
    void OdczytajNastepnaWartoscPID();
    void ZakonczOdczytRamki(bool udany);
    void ZakonczOdczytRamkiUdany() { ZakonczOdczytRamki(true); }
    void ZakonczOdczytRamkiNieudany() { ZakonczOdczytRamki(false); }
    void OdlaczZapytaniaRamki();
    void WyslijPakietAdaptera(TPakietyAdapteraOBD::TRola rola);
    bool CzyPrzygotowanieStartu() const {
        return pauzaAktualizacji_ == TPauzaAktualizacji::Oproznianie ||
               pauzaAktualizacji_ == TPauzaAktualizacji::PrzedStartem;
    }
    void PrzygotujStart();
    // Ends a start that has taken nothing yet, as failed.
    void PorzucStart();
    void StartPoPauzie();
    void SprzatnijPoPauzie();
    // Send a segment, or judge a socket's answer; true when the step is over.
    bool NadajSegment();
    bool OcenOdpowiedz(TVirtualZorvCommPortSocket& gniazdo, unsigned char& stan, std::vector<unsigned char>& segment);
};
