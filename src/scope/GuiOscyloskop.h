#pragma once
// The live-data hub behind the oscilloscope: 49 channel keepers bound to the connected model,
// one sample of every channel each time the controller has delivered new live data, the last
// 200 samples on the chart (the window slides with the newest at x = 200) and every sample
// appended to an in-memory version-14 recording that the save button writes to a file. The
// other views reach it through GuiOscyloskop(): the indicators set some channels' colours and
// visibility, the views that show the controller state follow its playback events.
//
// Widgets stay outside: the series come through TASeriaWykresu (in-memory ones until the
// frame hands the chart's), and the frame hooks in what the hub asks of its widgets.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "scope/CzytnikPlikuRejestratora.h"
#include "scope/OpiekunWykresu.h"
#include "scope/StrukturaPlikuOscyloskopu.h"
#include "views/AGuiOscyloskop.h"

class TInicjalizatorWersji;
class TStrukturaPlikuRejestratora_v1_0;

// The channels by identifier: K0..K28 plain, OBD0..OBD13 OBD, QIV2 0..5 lambda adaptation.
enum class EKanal : int {
    K0, K1, K2, K3, K4, K5, K6, K7, K8, K9, K10, K11, K12, K13, K14, K15, K16, K17, K18, K19, K20,
    K21, K22, K23, K24, K25, K26, K27, K28,
    OBD0, OBD1, OBD2, OBD3, OBD4, OBD5, OBD6, OBD7, OBD8, OBD9, OBD10, OBD11, OBD12, OBD13,
    QIV2_0, QIV2_1, QIV2_2, QIV2_3, QIV2_4, QIV2_5,
};
inline constexpr int kLiczbaKanalow = 49;

enum class ERodzajOpiekuna { Zwykly, OBD, QIV2 };

// One row of the channel table.
struct TKanalOscyloskopu {
    EKanal id;
    const char* seria;  // the frame's series name
    ERodzajOpiekuna rodzaj;
    int parametr;  // 0: none
    double skalaMetryczna, skalaImperialna, przesuniecie;
    bool rysowany;  // active when the frame is made
    TColor kolor;
    // "{key}" parts are translated, the rest stays; empty: no name.
    const char* nazwa;
    bool bajt;  // recorded as a byte
};

// The table in channel-list order (the order of attaching, sampling and searching).
const std::array<TKanalOscyloskopu, kLiczbaKanalow>& KanalyOscyloskopu();
// The channels in the order their values are appended to a recording.
const std::array<EKanal, 48>& KolejnoscZapisu();
// A name pattern of the table with its keys translated.
std::string NazwaKanalu(const char* wzor);

// What the chart, its scroll bar, cursor and buttons show. The hub owns it; the frame copies
// it onto its widgets after every change (OnWidok) and reports the user's moves back.
struct TWidokOscyloskopu {
    enum class EKursorMyszy { Strzalka, ZmianaRozmiaru };
    double dolMin = 0, dolMax = 200, lewaMin = 0, lewaMax = 5;
    int pozycja = 0, pozycjaMax = 0;
    bool przewijanieWidoczne = false;
    bool kursorAktywny = false;
    double kursorX = 0;
    bool tytulWidoczny = false;
    std::string tytul;
    bool oknoWlaczone = false;       // the narrow and widen buttons
    bool przyciskiWidoczne = true;   // play, stop, save, open, narrow, widen
    bool szukanieWidoczne = false;   // search, search back, search forward
    EKursorMyszy kursorMyszy = EKursorMyszy::Strzalka;
};

class TGuiOscyloskop : public TAGuiOscyloskop {
public:
    static constexpr int kOkno = 200;
    static constexpr int kParametrAdaptacji = 1232;
    static constexpr int kParametrAktywnosciOBD = 680;
    // The scroll bar's steps and the repeat of the narrow, widen and edge timers.
    static constexpr int kDuzyKrok = 20;
    static constexpr int kMalyKrok = 5;
    static constexpr unsigned kPowtorzenieMs = 100;

    TGuiOscyloskop();
    ~TGuiOscyloskop() override;
    TGuiOscyloskop(const TGuiOscyloskop&) = delete;
    TGuiOscyloskop& operator=(const TGuiOscyloskop&) = delete;

    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process() {}
    bool DodajProbke() override;
    bool CzyPlikOtwarty() const { return plikOtwarty_; }
    // The model the keepers read live: the application's, or an open recorder file's.
    std::shared_ptr<TAVirtualZorv> PobierzModel() const { return model_; }
    bool CzyProbkowanie() const { return probkowanie_; }

    void UstawWykresCisnGazu(bool visible, TColor colour) override { UstawKanal(EKanal::K0, visible, colour); }
    void UstawWykresCisnMAP(bool visible, TColor colour) override { UstawKanal(EKanal::K1, visible, colour); }
    void UstawWykresLambda1(bool visible, TColor colour) override { UstawKanal(EKanal::K2, visible, colour); }
    void UstawWykresLambda2(bool visible, TColor colour) override { UstawKanal(EKanal::K3, visible, colour); }
    void UstawWykresTempGazu(bool visible, TColor colour) override { UstawKanal(EKanal::K4, visible, colour); }
    void UstawWykresZasilanie(bool visible, TColor colour) override { UstawKanal(EKanal::K5, visible, colour); }
    void UstawWykresTempReduktora(bool visible, TColor colour) override {
        UstawKanal(EKanal::K6, visible, colour);
    }
    void UstawWykresRPM(bool visible, TColor colour) override { UstawKanal(EKanal::K7, visible, colour); }
    void UstawWykresObciazenie(bool visible, TColor colour) override { UstawKanal(EKanal::K8, visible, colour); }
    void UstawWykresyCzasBenz(const std::vector<bool>& visible, TColor base) override;
    void UstawWykresyCzasGaz(const std::vector<bool>& visible, TColor base) override;
    std::vector<TColor> PobierzKoloryCzasBenz() override { return Kolory(EKanal::K11); }
    std::vector<TColor> PobierzKoloryCzasGaz() override { return Kolory(EKanal::K19); }
    std::shared_ptr<TAVirtualZorv> PobierzModelOdtwarzania() override { return modelOdtwarzania_; }
    std::string PobierzNazweOpiekuna(int id) override;
    TColor PobierzKolorOpiekuna(int id) override;

    // The keepers, by identifier and in channel-list order.
    TOpiekunWykresu& Opiekun(EKanal id) { return *opiekunowie_[static_cast<size_t>(id)]; }
    const std::vector<TOpiekunWykresu*>& Kanaly() const { return kanaly_; }
    // The frame hands the chart's series; the hub's own in-memory one until then.
    void UstawSerie(EKanal id, TASeriaWykresu* seria);

    // The play, stop and save buttons. ZapiszPlik writes the recording under the name the
    // frame asked for; false when it was not written (the failure was reported there) or
    // while a recording is open.
    void Start();
    void Stop();
    bool ZapiszPlik(const std::string& nazwa);

    // A recording's model goes to the keepers and the views; sampling stops until it closes.
    void OtworzOdtwarzanie(std::shared_ptr<TAVirtualZorv> model);

    // ---- Playback of a recording
    // A recorder file first, then an oscilloscope file; false when busy, missing or unread
    // (no memory for it included: "806" with the system's reason, the program going on).
    bool OtworzPlik(const std::string& nazwa);
    // Shows a loaded structure (null: only leaves sampling) and enters playback.
    void WczytajStrukture(TStrukturaPlikuOscyloskopu* s);
    void ZamknijPlik();
    void ZamknijWidokPliku();
    void UstawKursor(double x);
    void PrzejdzDoPozycji(double x);
    void UstawProbke(int i);
    int PobierzLiczbeProbek() const;
    bool CzyPlikRejestratora() const { return rejestrator_ != nullptr; }
    TStrukturaPlikuRejestratora_v1_0* StrukturaRejestratora() const { return rejestrator_; }
    void ZaznaczZakres(int poczatek, int koniec);
    void WyczyscZaznaczenie();
    void OdswiezOknoRejestratora();
    // The open recorder file copied under the name, with the original's modification time.
    bool ZapiszKopie(const std::string& nazwa);
    bool CzyWolny() const { return niezajety_; }

    // ---- The view
    const TWidokOscyloskopu& Widok() const { return widok_; }
    int Okno() const { return okno_; }
    bool CzyZoom() const { return zoom_; }
    void ResetujWidok();
    void ZapamietajWidok();
    void ZmniejszOkno();
    void ZwiekszOkno();
    void PrzelaczPrzyciski();
    // The user's moves: the scroll bar (clamped to its range), the chart's zoom and pan (the
    // axes' new ranges), the mouse over the chart (x in pixels and as a sample position, the
    // edge zones' pixel limits), the narrow and widen buttons held and released.
    void UstawPozycje(int pozycja);
    void ZoomWykresu(double dolMin, double dolMax, double lewaMin, double lewaMax);
    void CofnijZoom();
    void PrzesuniecieWykresu(double dolMin, double dolMax);
    void RuchMyszy(int x, double wartoscX, int lewaGranica, int prawaGranica);
    void MyszWcisnieta();
    void MyszZwolniona();
    void PrzyciskZmniejsz(bool wcisniety) { zmniejszanie_.SetEnabled(wcisniety); }
    void PrzyciskZwieksz(bool wcisniety) { zwiekszanie_.SetEnabled(wcisniety); }
    bool CzyPrzewijanieKrawedzi() const { return krawedz_.GetEnabled(); }
    // The marks of the search's runs; the hub's own in-memory one until the frame hands the chart's.
    TASeriaWykresu& SeriaZaznaczen() { return *zaznaczenia_; }
    void UstawSerieZaznaczen(TASeriaWykresu* seria) { zaznaczenia_ = seria ? seria : &wlasneZaznaczenia_; }
    // Lets go of every model (the program's end): the parameters the keepers hold go with them.
    void ZwolnijModele();
    const TStrukturaPlikuOscyloskopu& Zapis() const { return zapis_; }

    TNotifyEventList OnOtwarciePlikuRejestratora;
    TNotifyEventList OnDaneAdaptacji;

    // What the frame does for the hub: its one-time wiring at the first attach, and holding
    // and resuming the repaint around a sample.
    std::function<void()> OnPierwszePodlaczenie;
    std::function<void(bool)> OnAutoOdswiezanie;
    // The map chart copies its petrol and gas maps into the recording before it is saved;
    // unset, the maps stay empty.
    std::function<void(TStrukturaPlikuOscyloskopu&)> OnKopiujMapy;
    // The map chart shows an opened file's maps, and its model's own again.
    std::function<void(const TStrukturaPlikuOscyloskopu&)> OnWczytajMapy;
    std::function<void()> OnPrzywrocWidokModelu;
    // The view changed: the frame copies it onto its widgets.
    std::function<void()> OnWidok;
    // The hourglass while a file is read.
    std::function<void(bool)> OnZajety;
    // The search window takes the playback model of a newly opened recording and drops its results.
    std::function<void(std::shared_ptr<TAVirtualZorv>)> OnNowaRejestracja;
    // Play closes the open recording and with it the search window: its results and marks
    // belong to that recording, not to the live chart.
    std::function<void()> OnZamknijSzukanie;
    // The model the application controller holds now; unset, the one it last handed the hub.
    std::function<std::shared_ptr<TAVirtualZorv>()> OnModelAplikacji;
    // The brand's web address and controller name, for the recorder reader's messages about a
    // file it cannot play; unset, they stay empty.
    std::function<TCzytnikPlikuRejestratora::DaneMarki()> OnDaneMarki;

private:
    bool OtworzIstniejacy(const std::string& nazwa);
    void UstawKanal(EKanal id, bool visible, TColor colour);
    void UstawCzasy(EKanal pierwszy, const std::vector<bool>& visible, TColor base);
    std::vector<TColor> Kolory(EKanal pierwszy) const;
    void UstawSkale();
    void DopiszDoZapisu();
    void PodlaczModel(std::shared_ptr<TAVirtualZorv> model);
    void WypelnijKanaly(TStrukturaPlikuOscyloskopu& s);
    void ZmianaPrzewijania();
    void UstawMaksimumPrzewijania(int maksimum);
    void ZastosujOkno();
    void KrokKrawedzi();
    void PokazWidok();
    void WyczyscSerie();
    static size_t Indeks(EKanal id) { return static_cast<size_t>(id); }

    bool zainicjowany_ = false;
    bool probkowanie_ = true;
    bool plikOtwarty_ = false;
    bool koloryCylindrowDane_ = false;
    unsigned char systemJednostek_;
    std::shared_ptr<TAVirtualZorv> model_;
    std::shared_ptr<TAVirtualZorv> modelOdtwarzania_;
    TAVirtualZorvScalarParam* adaptacja_ = nullptr;
    TStrukturaPlikuOscyloskopu_ZorvOscV2_v14 zapis_;

    std::array<TOpiekunWykresu, 29> zwykli_;
    std::array<TOpiekunWykresuOBD, 14> obd_;
    std::array<TOpiekunWykresuQIV2, 6> qiv2_;
    // By identifier.
    std::array<TOpiekunWykresu*, kLiczbaKanalow> opiekunowie_{};
    std::vector<TOpiekunWykresu*> kanaly_;
    std::array<TSeriaWPamieci, kLiczbaKanalow> wlasneSerie_;

    std::shared_ptr<TAVirtualZorv> modelAplikacji_;
    bool niezajety_ = true;
    int liczbaProbek_ = 0;
    int okno_ = kOkno;
    bool zoom_ = false;
    struct {
        double dolMax = kOkno, dolMin = 0, lewaMin = 0, lewaMax = 5;
        int pozycja = 0;
    } zapamietany_;
    double ostatniKursor_ = -1;
    bool strefaKrawedzi_ = false, lewaKrawedz_ = false, prawaKrawedz_ = false;
    TWidokOscyloskopu widok_;
    std::unique_ptr<TCzytnikPlikuRejestratora> czytnikRejestratora_;
    TStrukturaPlikuRejestratora_v1_0* rejestrator_ = nullptr;
    // Playback models of oscilloscope files come from here; their logic keeps a pointer to it.
    std::unique_ptr<TInicjalizatorWersji> inicjalizator_;
    TSeriaWPamieci wlasneZaznaczenia_;
    TASeriaWykresu* zaznaczenia_ = &wlasneZaznaczenia_;
    platform::TTimer zmniejszanie_{kPowtorzenieMs};
    platform::TTimer zwiekszanie_{kPowtorzenieMs};
    platform::TTimer krawedz_{kPowtorzenieMs};
};
