#pragma once
// The auto-adaptation window without widgets: which mode (OBD or lambda) the panels show, the
// writes of the two adaptation switches (720 and 1232), the OBD link status and loop markers,
// which rows and legends are usable, and the notices given once per connection. The form keeps
// its widgets in step with Stan() after every call (TAOknoAutoAdaptacji::PokazStan).
//     TGuiAutoAdaptacja gui(&aplikacja.OnConnected());
//     gui.UstawOkno(&okno);
//     gui.SetVirtualZorv(model);   // then Process() on every view refresh

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/NotifyEventList.h"

class TAVirtualZorv;
class TAVirtualZorvScalarParam;
class TVZPar_template3DMap;
class TZorv_v2;
class TZorv_v7;

namespace adaptacja {
// Colours with red in the low byte; the two negative ones stand for the window's own colour
// and the button face.
constexpr int kNeutralny = -1;
constexpr int kTloPrzycisku = -2;
constexpr int kCzerwony = 0x0000FF;
constexpr int kZielony = 0x008000;
constexpr int kZolty = 0x00FFFF;
constexpr int Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

constexpr int kWysokoscOBD = 105;
constexpr int kWysokoscOBDRozwinieta = 308;
constexpr int kWysokoscQIV2 = 210;

enum class ERodzajLegendy { DaneOBD, TrymSterownika, QIV2 };

// One curve legend: its name (check box "CheckBox" + name, ini keys name + "Color"/"State"),
// the rule that enables it, five narrow boxes or three wide ones, its first colour and the
// hub's channel (OBD n, or lambda-adaptation n when qiv2).
struct TWierszLegendy {
    const char* nazwa;
    ERodzajLegendy rodzaj;
    bool gesta;
    int kolor;
    bool qiv2;
    int kanal;
};
constexpr int kLiczbaLegend = 13;
constexpr int kLegendaPetli = 10;
const std::array<TWierszLegendy, kLiczbaLegend>& TablicaLegend();

enum class ETryb : int { OBD = 0, QIV2 = 1, Nieokreslony = 2 };

// Rows hidden while their parameter is not available.
inline constexpr std::array<int, 6> kWierszeDostepne{910, 911, 914, 915, 1357, 2120};
}  // namespace adaptacja

// What the window shows; the form applies it.
struct TStanAutoAdaptacji {
    bool widoczne = false;
    bool adaptacjaWlaczona = false;
    bool radioOBD = true, radioQIV2 = false;
    bool radioOBDAktywny = true, radioQIV2Aktywny = true;
    bool grupaAdaptacji = true, daneOBD = true, panelStatusu = true;
    int wysokoscGrupyAdaptacji = adaptacja::kWysokoscOBD;
    bool strzalkaWGore = false;
    bool panelOBD = true, panelQIV2 = false;

    int kolorRamki = adaptacja::kNeutralny;
    std::string status;
    int kolorPetliOBD = adaptacja::kNeutralny;
    std::string literaPetliOBD, napisPetliOBD;
    bool petlaQIV2Widoczna = false;
    std::string literaPetliQIV2;
    int kolorPetliQIV2 = adaptacja::kNeutralny;
    bool rozgrzewanie = false;
    int kolorStanuMapy = adaptacja::kTloPrzycisku;
    std::string odchylka = "--";

    // The OBD switch-on threshold row: visible, the parameter its edit shows (0 none), editable.
    bool progOBDWidoczny = false;
    int progOBDParametr = 0;
    bool progOBDAktywny = true;
    // Rows shown by availability, in the order of kWierszeDostepne; empty until a model is bound.
    // A flat list: the form compares the whole state on every refresh.
    std::array<std::optional<bool>, adaptacja::kWierszeDostepne.size()> wiersze{};
    bool progMieszankiAktywny = true;
    bool kontrolkiOBD = false;    // the OBD data controls
    bool kontrolkiPetli = true;   // the controls that need the ECU's loop information
    std::array<bool, adaptacja::kLiczbaLegend> legendy{};

    bool operator==(const TStanAutoAdaptacji&) const = default;
};

// The window as the logic sees it.
class TAOknoAutoAdaptacji {
public:
    virtual ~TAOknoAutoAdaptacji() = default;
    // The installer may have closed it since the last call.
    virtual bool CzyWidoczne() = 0;
    virtual void PokazStan(const TStanAutoAdaptacji& stan) = 0;
    // False while the window shows the state last handed over and nothing of its own (shown,
    // hidden, moved, a click, the texts) has it wanting the state again.
    virtual bool CzyCzekaNaStan() { return true; }
};

class TGuiAutoAdaptacja {
public:
    explicit TGuiAutoAdaptacja(TNotifyEventList* onConnected = nullptr);
    virtual ~TGuiAutoAdaptacja();
    TGuiAutoAdaptacja(const TGuiAutoAdaptacja&) = delete;
    TGuiAutoAdaptacja& operator=(const TGuiAutoAdaptacja&) = delete;

    void UstawOkno(TAOknoAutoAdaptacji* okno) { okno_ = okno; }
    const TStanAutoAdaptacji& Stan() const { return stan_; }
    adaptacja::ETryb Tryb() const { return tryb_; }
    bool CzyOdtwarzanie() const { return odtwarzanie_; }

    // Attaching: while a recording with adaptation data is open the bindings stay as they were.
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process();
    void AktualizujTryb();

    // The installer's actions; the form passes the state its widgets have after the click.
    void OnKlikniecieWlaczona(bool zaznaczone);
    void OnKlikniecieTrybu(bool radioOBD);
    void OnKlikniecieZaawansowane();
    void OnZmianaAsystenta(double nowaWartosc);
    // Legend 10's colour changed: the closed-loop marker takes it.
    void UstawKolorLegendyPetli(int kolor);

    // The oscilloscope's recording.
    void PoOtwarciuPliku();
    void PoDanychAdaptacji();
    void PoZamknieciuPliku();

    void KasujFlagiPoPolaczeniu();
    void KasujFlagiAsystenta();
    void MigajNowaRamka();
    void OnZmianaRodzajuSondy();
    void OnWlaczenieAdaptacji();

    // Set by the program: a recording is open in the oscilloscope; the map-state notice shows a
    // text / the map's state; the map chart shows its collection conditions.
    std::function<bool()> CzyPlikOtwarty;
    std::function<void(const std::string&)> PokazTekstMapy;
    std::function<void()> PokazStanMapy;
    std::function<void()> PokazWarunkiZebrania;

private:
    TAVirtualZorvScalarParam* P(int numer) const;
    bool Jest(int numer) const { return P(numer) != nullptr; }
    bool Flaga(int numer, double wartosc) const;
    bool Dokladnie(int numer, double wartosc) const;
    bool Zmieniony(int numer) const;
    void Zapisz(int numer, double wartosc);
    bool CzyPolaczony() const;
    bool CzyDialog() const;
    void Powiadom();
    void OdlaczZdarzenia();

    void PokazPowiadomienia(bool ostrzezeniePetli, bool sprawdzProg);
    void AktualizujDostepnoscOBD();
    void WlaczKontrolkiOBD();
    void WlaczLegendy(int rodzajMaska, bool wlacz);
    void AktualizujPetleOBD();
    void AktualizujStanQIV2();
    void SprawdzProgMieszanki();

    TNotifyEventList* onConnected_;
    TAOknoAutoAdaptacji* okno_ = nullptr;
    TStanAutoAdaptacji stan_;

    std::shared_ptr<TAVirtualZorv> model_;
    TZorv_v2* v2_ = nullptr;
    TZorv_v7* v7_ = nullptr;
    // Every parameter the window reads, by its place in one list of numbers; null when absent.
    static constexpr std::size_t kLiczbaParametrow = 15;
    std::array<TAVirtualZorvScalarParam*, kLiczbaParametrow> parametry_{};
    std::array<bool, kLiczbaParametrow> zmienione_{};  // the changed flags of the refresh in progress
    bool wOdswiezaniu_ = false;
    // The change-mark count at the start of the last refresh: while no mark has been raised
    // since, a mark that refresh found clear is clear still, and only those it found set are
    // asked again.
    std::optional<std::uint64_t> podniesieniaOdswiezenia_;
    // The last refresh found a mark set (the map's among them).
    bool znalezionoZmiane_ = false;
    bool mapaZmieniona_ = false;
    TVZPar_template3DMap* mapaBenzyny_ = nullptr;
    int kolorLegendyPetli_;

    bool zdarzenia_ = false;
    bool miganie_ = false;
    bool odtwarzanie_ = false;
    bool nagranieAdaptacji_ = false;
    bool pamietanaWidocznosc_ = false;
    bool aktualizacja_ = false;
    adaptacja::ETryb tryb_ = adaptacja::ETryb::OBD;
    bool pokazane_ = false;
    bool infoOPetliDane_ = false;
    bool progSprawdzony_ = true;
    bool sondaSprawdzona_ = true;
    bool powiadomienieSondy_ = false, ostrzezenieProgu_ = false, powiadomienieMapy_ = false;
    bool stanMapyDany_ = true, asystentWylaczonyDany_ = true;
};
