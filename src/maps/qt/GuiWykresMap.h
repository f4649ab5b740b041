#pragma once
// The logic of the map chart page: one chart that shows, in its 2D view, the petrol and gas
// map points the controller collected with a fitted curve over each, the injection-time
// multiplier curve with its control points and the working-point marker; on its deviation
// page how far the gas times lie from the petrol times; in its 3D views the petrol and gas 3D
// maps, the deviation between them and the map-collection conditions. The frame creates it,
// hands it its widgets and forwards the model and the refresh tick; the switch between 2D and
// 3D belongs to the view changer it owns.
//
// Pressures are kept in kPa (the members, the fits, the recordings) and drawn in the user's
// pressure unit. Edits of the curve reach the controller one second after the last one; a
// read of the changed parameter stops the pending write of it; what is pending when the
// program closes is written at once.

#include <QLabel>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chart/Chart.h"
#include "controls/qt/QOZorvBitBtn.h"
#include "controls/qt/QOZorvLabel.h"
#include "core/AVirtualZorv.h"
#include "core/GfxRefreshTimer.h"
#include "core/NotifyEventList.h"
#include "core/ValueUnits.h"
#include "core/ZnacznikZmiany.h"
#include "maps/EditableMap.h"
#include "maps/LibLinia.h"
#include "maps/qt/3DChartSeriesObiektSzarujacy.h"
#include "maps/qt/3DViewChanger.h"
#include "maps/qt/KlawiaturaWykresu.h"
#include "maps/qt/LiczoneTimery.h"

class TZorv_v2;
namespace chart {
class TCanvas3D;
}
class TVZPar_template3DMap;
class TFrameWykresMap;
class TStrukturaPlikuOscyloskopu;
class TStrukturaPlikuOscyloskopu_ZorvOscV2_v2;
namespace platform {
class TIniFile;
}

class TGuiWykresMap {
public:
    explicit TGuiWykresMap(bool withThemes);
    // Writes what is still pending, then lets go of the widgets.
    ~TGuiWykresMap();
    TGuiWykresMap(const TGuiWykresMap&) = delete;
    TGuiWykresMap& operator=(const TGuiWykresMap&) = delete;

    // ---- Binding and the periodic step
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process();
    static chart::TChartSeries* ZnajdzSerie(chart::TChart* chart, const std::string& name);
    static chart::TAnnotationTool* ZnajdzNarzedzie(chart::TChart* chart, const std::string& name);
    void UstawCharsetWykresu();
    void OnZmianaRozmiaru(platform::TObject* sender);
    void PodlaczMnoznik();
    void PodlaczMapeBenzyny();
    void PodlaczMapeGazu();
    // Edits still waiting for their timer are written now (the program is closing).
    void ZapiszZalegle();

    // ---- Refresh from the model
    void OdbudujMapy3D();
    void AktualizujWskaznik();
    void OdswiezMapeBenzyny();
    void OdswiezMapeGazu();
    void RysujAproksymacjeBenzyny();
    void RysujAproksymacjeGazu();

    // ---- The multiplier curve
    void OdczytajMnoznik();
    void OnZmianaMnoznika(platform::TObject* sender);
    void OnEdycjaMnoznika(platform::TObject* sender);
    void OnTimerZapisuMnoznika(platform::TObject* sender);
    void OdswiezPunktyMnoznika(platform::TObject* sender);
    void OnEdycjaPunktow(platform::TObject* sender);
    void OnTimerZapisuPunktow(platform::TObject* sender);
    // Virtual key codes: Left 37, Up 38, Right 39, Down 40, Insert 45, Delete 46, Space 32.
    void OnKlawiszMnoznika(platform::TObject* sender, int& key, bool shift, bool ctrl);
    void OnKliknieciePola(chart::TMouseButton button, int x, int y);
    void OnKliknieciePunktu(chart::TChartSeries& series, int valueIndex, chart::TMouseButton button, int x, int y);

    // ---- The RPM correction map and its surface
    void PodlaczMapeKorekcji();
    void OdczytajMapeKorekcji();
    void UstawOsieMapyKorekcji();
    void UstawOdniesienieKorekcji();
    void UstawSkaleObrotow();
    void RysujMapeKorekcji();
    void RysujZaznaczenie();
    // The scale index (0 .. 2·half) of a percentage.
    static int IndeksKoloru(const std::vector<chart::TColor>& colours, double value, double max, double min);
    void AktualizujKursory();
    void OdswiezMapeKorekcji(platform::TObject* sender);
    void OdswiezZaznaczenie(platform::TObject* sender);
    void OnEdycjaMapyKorekcji(platform::TObject* sender);
    void OnTimerZapisuMapyKorekcji(platform::TObject* sender);
    void OnPrzyciskKasujMapeOdObrotow(platform::TObject* sender);
    TEditableMap_v2* PobierzMapeKorekcji() { return &MapaKorekcji; }

    // ---- Editing the surface with keys and mouse, the chart's overlays
    void OnKlawiszMapy3D(platform::TObject* sender, int& key, bool shift, bool ctrl);
    void OnKlawiszMapy3D_2(platform::TObject* sender, int& key, bool shift, bool ctrl);
    void OnKlawiszObrotu(platform::TObject* sender, int& key, bool shift, bool ctrl);
    void OnWejscieKlawiaturyMnoznika();
    void OnWyjscieKlawiaturyMnoznika();
    void OnWejscieKlawiatury3D();
    void OnWyjscieKlawiatury3D();
    void OnWejscieKlawiatury3D_2();
    void OnWyjscieKlawiatury3D_2();
    void OnWejscieKlawiaturyObrotu();
    void OnWyjscieKlawiaturyObrotu();
    void OnKliknieciePowierzchni(chart::TMouseButton button, int x, int y);
    void OnWcisniecieMyszy(chart::TMouseButton button, int x, int y);
    void OnRuchMyszy(Qt::MouseButtons buttons, int x, int y);
    void OnZwolnienieMyszy(chart::TMouseButton button, int x, int y);
    void OnWyjscieWykresu();
    void OnPrzedRysowaniemSerii(chart::TCanvas3D& canvas);
    void OnPoRysowaniu(chart::TCanvas3D& canvas);
    void OnRysowanieLegendy(chart::TAnnotationTool& tool, chart::TCanvas3D& canvas);
    void TekstKursora3D(chart::TChartSeries& series, int index, std::string& text);
    void TekstZaznaczenia(chart::TChartSeries& series, int index, std::string& text);
    void TekstSkaliObrotow(chart::TChartSeries& series, int index, std::string& text);
    // The surface point nearest a chart position, -1 when the position hits no cell.
    int NajblizszyPunktPowierzchni(chart::TChartSeries* series, int columns, double x, double y);
    // The box with the values of the cell under the mouse: kept here, painted after the chart.
    void RysujPozycjeMyszy(int x, int y, bool noRestore);

    // ---- Map and deviation pages
    void PokazMape();
    bool PokazOdchylke();
    void PokazKontrolki2D(bool visible);
    void OnPrzyciskWidoku3D(platform::TObject* sender);
    double WartoscWielomianu(double x, const std::vector<double>& coefficients);
    bool AproksymujWielomianem(const std::vector<double>& X, const std::vector<double>& Y, std::vector<double>& outX,
                               std::vector<double>& outY);
    void ZakresWartosci(const std::vector<double>& values, double& min, double& max);
    void UsrednijMapeGazu();
    void UsrednijMapeBenzyny();
    void RysujOdchylke();
    // Drawn with y in the user's pressure unit.
    void RysujPunktyMapy(chart::TChartSeries* series, const std::vector<double>& X, const std::vector<double>& Y);

    // ---- Oscilloscope files and settings
    void ZapiszDoPlikuOscyloskopu(TStrukturaPlikuOscyloskopu_ZorvOscV2_v2* s);
    void WczytajZPlikuOscyloskopu(const TStrukturaPlikuOscyloskopu* s);
    void PrzywrocWidokModelu();
    void ZapiszUstawienia(platform::TIniFile* ini);
    void WczytajUstawienia(platform::TIniFile* ini);
    std::vector<TLibPunktNaLinii*> PobierzPunktyMnoznika();

    // ---- Clearing the maps, the page buttons, the collection conditions
    void KasujMapeBenzyny();
    void OnMapaBenzynySkasowana();
    void KasujMapeGazu();
    void DodajKontrolkeStronyMap(QWidget* control);
    void ButtonShowBenzClick();
    void ButtonShowGazClick();
    void ButtonShowOdchylkaClick();
    void ButtonShowMapaClick();
    void ButtonShowStanClick();
    void PokazMapeWarunkowZebrania();
    void OdswiezPrzyciskiWidoku();

    // ---- Members (the series and widgets are the frame's, never owned)
private:
    // Beside the timers' count: a tick with nothing to do reads both.
    TPytaniaOZmiany pytania_;

public:
    bool PominOdczytMapyKorekcji = false;
    bool PominOdczytMnoznika = false;
    bool PominOdczytPunktowMnoznika = false;
    // How many of the three write timers are on; before them, which count on it.
    int WlaczoneTimery = 0;
    TLiczonyTimer TimerZapisuMapyKorekcji{WlaczoneTimery};
    TLiczonyTimer TimerZapisuMnoznika{WlaczoneTimery};
    TLiczonyTimer TimerZapisuPunktowMnoznika{WlaczoneTimery};
    chart::TPoint3DSeries* WykresMapaBenz = nullptr;
    chart::TPoint3DSeries* WykresMapaBenzAproksymacja = nullptr;
    chart::TPoint3DSeries* WykresMapaBenz_3Dpoint = nullptr;
    chart::TSurfaceSeries* WykresMapaBenz_3Dsurface = nullptr;
    chart::TSurfaceSeries* WykresMapaWarunkowZebraniaBottom_3Dsurface = nullptr;
    chart::TSurfaceSeries* WykresMapaWarunkowZebraniaTop_3Dsurface = nullptr;
    chart::TPoint3DSeries* WykresMapaGaz = nullptr;
    chart::TPoint3DSeries* WykresMapaGazAproksymacja = nullptr;
    chart::TPoint3DSeries* WykresMapaGaz_3Dpoint = nullptr;
    chart::TSurfaceSeries* WykresMapaGaz_3Dsurface = nullptr;
    chart::TSurfaceSeries* WykresMapaOdchylka_3Dsurface = nullptr;
    chart::TPoint3DSeries* WykresMapa_3DwskaznikX = nullptr;
    chart::TPoint3DSeries* WykresMapa_3DwskaznikY = nullptr;
    chart::TPoint3DSeries* WykresMapa_3DwskaznikZ = nullptr;
    chart::TPoint3DSeries* WykresMnoznik = nullptr;
    chart::TPoint3DSeries* WykresOdchylka = nullptr;
    chart::TPoint3DSeries* WykresOsOdchylki = nullptr;
    chart::TPoint3DSeries* WykresPunktyMnoznika = nullptr;
    chart::TPoint3DSeries* WykresPunktMnoznikaAktywny = nullptr;
    chart::TPoint3DSeries* WykresWskaznik = nullptr;
    chart::TPoint3DSeries* WykresWskaznikX = nullptr;
    chart::TPoint3DSeries* WykresWskaznikY = nullptr;
    chart::TPoint3DSeries* Wykres3DOsZLabel = nullptr;
    chart::TPoint3DSeries* Wykres3DOsZLinia = nullptr;
    chart::TSurfaceSeries* Wykres3DMapaKorekcji = nullptr;
    chart::TPoint3DSeries* Wykres3DWskaznik = nullptr;
    chart::TPoint3DSeries* Wykres3DZaznaczenie = nullptr;
    chart::TPoint3DSeries* WykresMapaBenz_3Dwskaznik = nullptr;
    chart::TPoint3DSeries* WykresMapaGaz_3Dwskaznik = nullptr;
    chart::TPoint3DSeries* Series1 = nullptr;
    chart::TPoint3DSeries* Series2 = nullptr;
    chart::TAnnotationTool* Wykres3DLegenda = nullptr;
    std::shared_ptr<TAVirtualZorv> VirtualZorv;
    TZorv_v2* ModelV2 = nullptr;
    bool KontrolkiPodlaczone = false;
    bool TrybPlikuOscyloskopu = false;
    bool StanWlaczeniaWidoku = true;
    TAVirtualZorvScalarParam* ParSilnikTurbo = nullptr;
    TAVirtualZorvScalarParam* ParTabAdrMapyKorekcjiWtr = nullptr;
    TAVirtualZorvScalarParam* ParTabAdrMapyKorekcjiObr = nullptr;
    bool WidokMapyKorekcji = true;
    TAVirtualZorvScalarParam* ParZaworLPGOtwarty = nullptr;
    TAVirtualZorvScalarParam* ParCzasWtrBenzOgolny = nullptr;
    TAVirtualZorvScalarParam* ParCisnienieWKolektorze = nullptr;
    TValueUnits JednostkiCisnienia;
    std::unique_ptr<TLibLinia> Mnoznik;
    TLibPunktNaLinii* AktywnyPunktMnoznika = nullptr;
    TLibPunktNaLinii* ZapamietanyPunktMnoznika = nullptr;
    std::vector<std::unique_ptr<TLibPunktNaLinii>> PunktyMnoznika;
    TAVirtualZorvScalarParam* ParMnoznik = nullptr;
    std::vector<TAVirtualZorvScalarParam*> ParPunktyMnoznika;
    double KrokAproksymacji = 0.1;
    bool MapaBenzynyDoAproksymacji = false;
    std::vector<double> MapaBenzynyX, MapaBenzynyY;
    int AproksymacjaBenzynyOd = 0, AproksymacjaBenzynyDo = 0;
    std::vector<double> AproksymacjaBenzynyX, AproksymacjaBenzynyY;
    bool MapaGazuDoAproksymacji = false;
    std::vector<double> MapaGazuX, MapaGazuY;
    int AproksymacjaGazuOd = 0, AproksymacjaGazuDo = 0;
    std::vector<double> AproksymacjaGazuX, AproksymacjaGazuY;
    std::vector<double> OdchylkaGazWartosci, OdchylkaGazKlucze, OdchylkaBenzynaWartosci, OdchylkaBenzynaKlucze;
    std::vector<double> OdchylkaX, OdchylkaY;
    std::vector<double> AproksymacjaOdchylkiX, AproksymacjaOdchylkiY;
    TAVirtualZorvScalarParam* ParCzasWtrBenz1Korekcji = nullptr;
    TAVirtualZorvScalarParam* ParObrotyKorekcji = nullptr;
    TAVirtualZorvScalarParam* ParMapaKorekcji = nullptr;
    std::vector<chart::TColor> SkalaKolorow;
    bool ZaznaczanieMysza = false;
    bool AktywnaKlawiatura3D_2 = true;
    T3DChartSeriesObiektSzarujacy SzarzenieMnoznika;
    T3DChartSeriesObiektSzarujacy SzarzeniePunktowMnoznika;
    T3DChartSeriesObiektSzarujacyPrzezValueColor SzarzenieMapyKorekcji;
    bool PokazPozycjeMyszy = true;
    int OdstepPozycjiMyszy = 20;
    int PozycjaMyszyX = -1, PozycjaMyszyY = -1;
    // The text of the mouse box; empty while no box is shown.
    std::string TekstPozycjiMyszy;
    TEditableMap_v2 MapaKorekcji;
    TGfxRefreshTimer OdswiezanieMapyKorekcji;
    TGfxRefreshTimer OdswiezanieZaznaczenia;
    // Axes of the correction map as last read: ms per column, RPM per row.
    std::vector<double> OsKolumnKorekcji, OsWierszyKorekcji;
    std::vector<QWidget*> KontrolkiWidoku2D;
    int SzerokoscPrzyciskuMapy = 0;
    TVZPar_template3DMap* ParMapa3DBenzyny = nullptr;
    TVZPar_template3DMap* ParMapa3DGazu = nullptr;
    TVZPar_template3DMap* ParMapa3DBenzynyOdchylka = nullptr;
    TVZPar_template3DMap* ParMapa3DGazuOdchylka = nullptr;
    double OdchylkaMin = -50.0, OdchylkaMax = 50.0;
    TAVirtualZorvScalarParam* ParStanAdaptacjiWlaczony = nullptr;
    TAVirtualZorvScalarParam* ParObroty = nullptr;
    TAVirtualZorvScalarParam* ParCisnienieWKolektorze2 = nullptr;
    TAVirtualZorvScalarParam* ParCzasWtrBenz1 = nullptr;
    TAVirtualZorvScalarParam* ParAdaptacja3dWlaczona = nullptr;
    TAVirtualZorvScalarParam* ParMinCisnienieAutoAdaptacji = nullptr;
    TAVirtualZorvScalarParam* ParMaxCisnienieAutoAdaptacji = nullptr;
    TAVirtualZorvScalarParam* ParNumerWierszaWarunku = nullptr;
    chart::TChart* ChartMap = nullptr;
    // The widget that shows ChartMap: disabled while a recording's maps are shown.
    QWidget* ChartMapWidget = nullptr;
    TFrameWykresMap* Frame = nullptr;
    TQOZorvBitBtn* ButtonKasujMapeBenz = nullptr;
    TQOZorvBitBtn* ButtonKasujMapeGaz = nullptr;
    TQOZorvLabel* QOZorvLabelBenz = nullptr;
    TQOZorvLabel* QOZorvLabelGaz = nullptr;
    TQOZorvBitBtn* Button3DView = nullptr;
    QToolButton* ButtonKasujMapeOdObrotow = nullptr;
    QLabel* LebelPozycjaWskX = nullptr;
    QLabel* LebelPozycjaWskY = nullptr;
    TKlawiaturaWykresu* KlawiaturaWykresuMapa = nullptr;
    TKlawiaturaWykresu* KlawiaturaWykresuMapa3D = nullptr;
    TKlawiaturaWykresu* KlawiaturaWykresuMapa3DObrot = nullptr;
    TKlawiaturaWykresu* KlawiaturaWykresuMapa3D_2 = nullptr;
    QLabel* ImageRotateIndicator = nullptr;
    QLabel* ImageLineEditionIndicator = nullptr;
    QLabel* ImageSurfaceEditionIndicator = nullptr;
    QLabel* ImageSurfaceEditionIndicator_2 = nullptr;
    QToolButton* ButtonShowBenz = nullptr;
    QToolButton* ButtonShowStan = nullptr;
    QToolButton* ButtonShowGaz = nullptr;
    QToolButton* ButtonShowOdchylka = nullptr;
    QToolButton* ButtonShowMapa = nullptr;
    std::shared_ptr<T3DViewChanger> ZmieniaczWidoku3D;
    TNotifyEventList OnPokazMape;
    // One step of the application's process at once, so that an edit reaches the queue
    // without waiting for the next tick; set by the program.
    std::function<void()> OnKrokAplikacji;

private:
    void PodlaczKontrolki();
    void Zaznacz(TLibPunktNaLinii* punkt);
    void OnZmianaKrokAplikacji(platform::TObject* sender);
    // The pressure in kPa in the user's unit.
    double Cisnienie(double kPa);
    double MaksimumCisnienia();
    void RysujAproksymacje(std::vector<double>& mapaX, std::vector<double>& mapaY, std::vector<double>& aproksX,
                           std::vector<double>& aproksY, int& od, int& do_, chart::TChartSeries* seria,
                           chart::TChartSeries* dodatkowa);
    // True when the controller had a new map to show.
    bool OdswiezMape(bool benzyna);
    void RysujPunktyModelu(chart::TChartSeries* seria, const std::vector<double>& X, const std::vector<double>& Y);
    void AktualizujMape3D(TVZPar_template3DMap* mapa, chart::TPoint3DSeries* punkty, chart::TSurfaceSeries* powierzchnia,
                          bool obnizNaMaksimum);
    void AktualizujWarunki();
    void AktualizujOdchylke3D();
    void UstawPrzyciskStrony(QToolButton* wcisniety);
    void WyczyscKomorki3D(TVZPar_template3DMap* mapa, chart::TPoint3DSeries* punkty);
    void PokazSerie(chart::TChartSeries* s, bool widoczna);
    void RysujZGreyOut();
    void PodlaczMapeKorekcjiDoWykresu();
    void PodlaczKontrolkiPowierzchni();
    void OnOdswiezenieMapyKorekcji(platform::TObject* sender);
    void OnOdswiezenieZaznaczenia(platform::TObject* sender);
    void OnWcisniecieNaWykresie(chart::TMouseButton button, int x, int y);
    void OnKlikniecieNaWykresie(chart::TMouseButton button, int x, int y);
    void RysujRamkePozycjiMyszy(chart::TCanvas3D& canvas);
    void RysujWarunkiZebrania(chart::TCanvas3D& canvas);
    bool PowierzchniaKorekcjiWidoczna() const;
    std::unique_ptr<QObject> FiltrWyjsciaWykresu;
    // The key came through the spread-mode key holder.
    bool KlawiszRozlozenia = false;
    // The curve is giving the map its reference: no edit of the map.
    bool UstawianieOdniesienia = false;
    TAVirtualZorvCommandHandler* PolecenieKasowaniaBenzyny = nullptr;
};

// The program-wide map chart: made by the map chart frame, reached by the main window, the
// settings and the oscilloscope hub. Empty while no frame exists.
std::shared_ptr<TGuiWykresMap>& GuiWykresMap();
