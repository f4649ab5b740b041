#pragma once
// Switches the map chart between its 2D view and its 3D views (correction surface, gas and
// petrol 3D maps, deviation, collection conditions), animates the switch, decides which
// series, key holders and buttons each view shows, keeps the 3D viewing angles (ini section
// "Map3D") and applies the chart themes compiled into the program.
//
// It drives the map chart through TWykresMap: the chart (whose series and legend it finds by
// the frame's names), the chart's controls and the few operations of the map chart it calls.
//     T3DViewChanger zmieniacz(true);
//     zmieniacz.PodlaczGui(gui, czesci);   // once at the chart's first binding: 2D at once
//     zmieniacz.PrzelaczNa3D(false);       // six steps of 40 ms on the platform timer
//     zmieniacz.Process();                 // on every refresh tick

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>

#include "chart/Chart.h"
#include "maps/RegulyWidoku3D.h"
#include "maps/qt/LiczoneTimery.h"

class TGuiWykresMap;
namespace platform {
class TIniFile;
}

// Colours the 2D working-point marker: green while the gas valve is open, blue otherwise. Its
// pointer takes the colour too: the 2D theme gives the pointer a colour of its own, which the
// chart draws over the series'.
void KolorujWskaznik(chart::TChartSeries& wskaznik, bool zaworOtwarty);

class T3DViewChanger {
public:
    // What of the map chart the changer drives. Controls may be null (then left alone);
    // operations may be empty (then not called).
    struct TWykresMap {
        chart::TChart* ChartMap = nullptr;
        QPointer<QWidget> Button3DView;  // a button, or a label: its text is the caption
        QPointer<QWidget> ButtonKasujMapeOdObrotow;
        QPointer<QWidget> ButtonKasujMapeBenz, ButtonKasujMapeGaz;
        QPointer<QWidget> QOZorvLabelBenz, QOZorvLabelGaz;
        QPointer<QWidget> KlawiaturaWykresuMapa, KlawiaturaWykresuMapa3D, KlawiaturaWykresuMapa3DObrot,
            KlawiaturaWykresuMapa3D_2;
        QPointer<QWidget> ImageRotateIndicator, ImageLineEditionIndicator, ImageSurfaceEditionIndicator,
            ImageSurfaceEditionIndicator_2;
        QPointer<QAbstractButton> ButtonShowBenz, ButtonShowStan, ButtonShowGaz, ButtonShowOdchylka, ButtonShowMapa;
        double OdchylkaMin = -50.0, OdchylkaMax = 50.0;

        // The Enabled state the chart's key holders take.
        std::function<bool()> StanWlaczeniaWidoku;
        // The map chart's WidokMapyKorekcji and PokazPozycjeMyszy.
        std::function<void(bool)> UstawWidokMapyKorekcji;
        std::function<void(bool)> UstawPokazPozycjeMyszy;
        // Redraws the box with the values of the correction cell under the mouse.
        std::function<void()> OdswiezPozycjeMyszy;
        // Shows or hides the controls that go with the 2D view.
        std::function<void(bool)> PokazKontrolkiWidoku2D;
        // The gas valve is open (parameter 1310 is 1): the working-point marker is green.
        std::function<bool()> ZaworLPGOtwarty;
        // Parameter 173 (turbocharged engine), nothing when the model lacks it.
        std::function<std::optional<double>()> SilnikTurbo;
        // A pressure in kPa in the user's pressure unit.
        std::function<double(double kPa)> CisnienieUzytkownika;
        std::function<void()> AktualizujPrzyciskiStron;
        std::function<void()> PokazMape;
        std::function<void()> UstawSkaleObrotow;
        std::function<void()> AktualizujKursory;
        std::function<void()> UstawCharsetWykresu;
        // Binds the map chart again to its own model.
        std::function<void()> PodlaczModelPonownie;
        // The click of the correction page's button.
        std::function<void()> PokazStroneKorekcji;
    };

    // With themes the three templates are loaded from "THEME_2D", "THEME_0" and "THEME_3D_BG".
    explicit T3DViewChanger(bool withThemes);
    virtual ~T3DViewChanger();
    T3DViewChanger(const T3DViewChanger&) = delete;
    T3DViewChanger& operator=(const T3DViewChanger&) = delete;

    // Attaches the map chart; the view values are set only the first time, and the chart goes
    // to the 2D view at once. The one-argument form takes the parts from the map chart itself.
    void PodlaczGui(TGuiWykresMap* gui);
    void PodlaczGui(TGuiWykresMap* gui, const TWykresMap& wykres);
    // Catches up the two timers (called by the map chart's Process); with both off there is
    // nothing to catch up.
    void Process() {
        if (WlaczoneTimery == 0) return;
        TimerAnimacji.Check();
        TimerObrotu.Check();
    }

    void PrzelaczNa3D(bool immediately);
    void PrzelaczNa2D(bool immediately);
    void PokazMapeKorekcji3D();
    void PokazMapeBenzyny3D(bool show);
    void PokazMapeGazu3D(bool show);
    void PokazOdchylke3D(bool show);
    void PokazWarunkiZebrania();
    void UstawOsie();

    void Zablokuj3D();
    void Odblokuj3D();
    void ZablokujDlaPliku();
    void OdblokujPoPliku();

    bool CzyWidok3D() const { return Widok3D; }
    bool CzyWybrany3D() const { return Wybrany3D; }
    bool CzyMapaKorekcjiWidoczna() const;
    bool CzyWidokMapy3D() const { return CzyTrybMapy3D(TrybWidoku); }
    bool CzyWidokMapyBenzyny() const { return TrybWidoku == widok3d::TrybBenzyny; }
    bool CzyWidokMapyGazu() const { return TrybWidoku == widok3d::TrybGazu; }
    bool CzyWidokOdchylki() const { return TrybWidoku == widok3d::TrybOdchylki; }
    bool CzyWidokWarunkowZebrania() const { return TrybWidoku == widok3d::TrybWarunkow; }

    // From the chart's mouse moves (the right button turns) and the rotation key holder's keys
    // (the system's virtual key codes, as the map chart's keys: the arrows 37–40 turn).
    void ObracajMysza(Qt::MouseButtons buttons, int x, int y);
    void ObracajKlawiszami(int& key);

    // A theme compiled into the program by name ("THEME_0" .. "THEME_4"), or from a stream; a
    // theme that does not load is reported and the previous one stays.
    void LoadTheme(const std::string& resourceName);
    void LoadThemeFromStream(std::istream& stream);

    void SetShowMapCursor(bool show);
    void SetShowMouseCursor(bool show);
    void SetShowLegend(bool show);

    // Section "Map3D": "Elevation3D" and "Rotation3D".
    void ZapiszUstawienia(platform::TIniFile* ini);
    void WczytajUstawienia(platform::TIniFile* ini);

    // The state, under the names the map chart's operations read.
    TGuiWykresMap* Gui = nullptr;
    bool Podlaczony = false;
    bool Blokada3D = false;
    bool BlokadaPliku = false;
    std::unique_ptr<chart::TChart> Szablon2D;
    std::unique_ptr<chart::TChart> Szablon3D;
    std::unique_ptr<chart::TChart> Szablon3DTlo;
    bool AnimacjaTrwa = false;
    bool KierunekDo3D = false;
    bool Wybrany3D = false;
    bool Widok3D = false;
    double Elewacja = 0, Obrot = 0, Zoom = 0, Perspektywa = 0;
    double Elewacja2D = 0, Elewacja3D = 0;
    double DomyslnaElewacja3D = widok3d::kDomyslnaElewacja3D;
    double Obrot2D = 0, Obrot3D = 0;
    double DomyslnyObrot3D = widok3d::kDomyslnyObrot3D;
    double Zoom2D = 0, Zoom3D = 0;
    double Perspektywa2D = 0, Perspektywa3D = 0;
    bool PokazKursorMapy = false;
    bool PokazLegende = true;
    // How many of the two timers are on; before them, which count on it.
    int WlaczoneTimery = 0;
    TLiczonyTimer TimerAnimacji{WlaczoneTimery};
    int LiczbaKrokow = 0;
    int DomyslnaLiczbaKrokow = widok3d::kLiczbaKrokow;
    int Krok = 0;
    int OstatniaMyszX = 0, OstatniaMyszY = 0;
    double ObrotDocelowy = 0, ElewacjaDocelowa = 0;
    TLiczonyTimer TimerObrotu{WlaczoneTimery};
    std::uint8_t TrybWidoku = widok3d::Tryb2D;

private:
    void KrokAnimacjiWidoku();
    void OnTimerObrotu();
    void ZastosujWidok();
    void PrzygotujWidokMapy3D();
    struct TWidokMapy3D;
    static const TWidokMapy3D kWidokBenzyny, kWidokGazu, kWidokOdchylki;
    void PokazMape3D(const TWidokMapy3D& widok, bool show);
    void KopiujSzablon(const chart::TChart& szablon);
    // The axes' texts in colours that read on the look's ground, and the legend on that ground.
    void CzytelneNaTle();

    // The four present view values of the chart, and putting them back.
    TWartosciWidoku3D WidokWykresu() const;
    void UstawWidokWykresu(const TWartosciWidoku3D& w);
    void Zapamietaj3D(const TWartosciWidoku3D& w);
    TWartosciWidoku3D Wartosci2D() const { return {Elewacja2D, Obrot2D, Zoom2D, Perspektywa2D}; }
    TWartosciWidoku3D Wartosci3D() const { return {Elewacja3D, Obrot3D, Zoom3D, Perspektywa3D}; }
    void UstawWartosci(const TWartosciWidoku3D& w);

    chart::TChartSeries* Seria(std::string_view nazwa) const;
    void Wlacz(std::string_view nazwa, bool on) const;
    chart::TAnnotationTool* Legenda() const;
    void UstawPrzycisk3D(bool enabled, const std::string& klucz);
    bool Wlaczenie() const;
    void WlaczKlawiature(QWidget* w, bool on) const;
    void Pokaz(QWidget* w, bool on) const;
    void UstawCel(const TCelObrotu& cel);

    TWykresMap W;
};

// The theme compiled into the program under that name; empty when there is none.
std::string_view ZasobMotywuWykresu(std::string_view nazwa);
