#include "maps/qt/3DViewChanger.h"

#include <QLabel>
#include <cmath>
#include <sstream>

#include "chart/Contrast.h"
#include "core/Lang.h"
#include "platform/ExceptionReport.h"
#include "platform/IniFile.h"

// The map chart itself, where the program has it (its parts are then taken by their names).
#if __has_include("maps/qt/GuiWykresMap.h")
#include "chart/ChartWidget.h"
#include "controls/qt/KodyKlawiszy.h"
#include "maps/qt/GuiWykresMap.h"
#define ZORV_WYKRES_MAP 1
#endif

namespace {

const char* const kSekcja = "Map3D";

template <class F, class... A>
void Wywolaj(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}

// A template chart from a theme: a series for every series the theme names, so that their
// looks are kept and copied onto the map chart's series of the same names.
std::unique_ptr<chart::TChart> SzablonZMotywu(std::istream& in) {
    std::ostringstream tekst;
    tekst << in.rdbuf();
    if (in.bad()) throw chart::EChartTheme("the theme could not be read");
    auto szablon = std::make_unique<chart::TChart>();
    std::istringstream linie(tekst.str());
    for (std::string linia; std::getline(linie, linia);) {
        const size_t a = linia.find_first_not_of(" \t");
        if (a == std::string::npos || linia.compare(a, 6, "series") != 0) continue;
        const size_t otw = linia.find('"', a), zam = linia.rfind('"');
        if (otw == std::string::npos || zam <= otw + 1) continue;  // the theme reader refuses it
        const std::string nazwa = linia.substr(otw + 1, zam - otw - 1);
        if (!szablon->FindSeries(nazwa)) szablon->AddSeries<chart::TPoint3DSeries>(nazwa);
    }
    std::istringstream motyw(tekst.str());
    szablon->LoadTheme(motyw);
    return szablon;
}

std::unique_ptr<chart::TChart> SzablonZZasobu(const std::string& nazwa) {
    const std::string_view zasob = ZasobMotywuWykresu(nazwa);
    if (zasob.empty()) throw chart::EChartTheme("no chart theme \"" + nazwa + "\" in the program");
    std::istringstream in{std::string(zasob)};
    return SzablonZMotywu(in);
}

}  // namespace

void KolorujWskaznik(chart::TChartSeries& wskaznik, bool zaworOtwarty) {
    const chart::TColor kolor = zaworOtwarty ? chart::clGreen : chart::clBlue;
    if (wskaznik.Color() == kolor && wskaznik.Look().pointer.color == kolor) return;
    chart::TSeriesLook& wyglad = wskaznik.EditLook();
    wyglad.color = wyglad.pointer.color = kolor;
}

T3DViewChanger::T3DViewChanger(bool withThemes) {
    TimerAnimacji.SetInterval(widok3d::kOkresMs);
    TimerAnimacji.SetEnabled(false);
    TimerAnimacji.OnTimer = [this](platform::TObject*) { KrokAnimacjiWidoku(); };
    TimerObrotu.SetInterval(widok3d::kOkresMs);
    TimerObrotu.SetEnabled(false);
    TimerObrotu.OnTimer = [this](platform::TObject*) { OnTimerObrotu(); };
    if (withThemes) {
        Szablon2D = SzablonZZasobu("THEME_2D");
        Szablon3D = SzablonZZasobu("THEME_0");
        Szablon3DTlo = SzablonZZasobu("THEME_3D_BG");
    }
}

T3DViewChanger::~T3DViewChanger() {
    TimerAnimacji.SetEnabled(false);
    TimerObrotu.SetEnabled(false);
}

void T3DViewChanger::PodlaczGui(TGuiWykresMap* gui, const TWykresMap& wykres) {
    Gui = gui;
    W = wykres;
    if (Podlaczony) return;
    Elewacja2D = widok3d::k2D.Elewacja;
    Elewacja3D = DomyslnaElewacja3D;
    Obrot2D = widok3d::k2D.Obrot;
    Obrot3D = DomyslnyObrot3D;
    Zoom2D = widok3d::k2D.Zoom;
    Zoom3D = widok3d::kZoom3D;
    Perspektywa2D = widok3d::k2D.Perspektywa;
    Perspektywa3D = widok3d::kPerspektywa3D;
    DomyslnaLiczbaKrokow = widok3d::kLiczbaKrokow;
    Krok = 0;
    Widok3D = Blokada3D = Wybrany3D = false;
    if (W.ChartMap) W.ChartMap->SetPerspective(widok3d::kPerspektywa3D);
    PrzelaczNa2D(true);
    Podlaczony = true;
}

#ifdef ZORV_WYKRES_MAP
void T3DViewChanger::PodlaczGui(TGuiWykresMap* gui) {
    if (!gui) return PodlaczGui(gui, TWykresMap{});
    TGuiWykresMap& g = *gui;
    TWykresMap w;
    w.ChartMap = g.ChartMap;
    w.Button3DView = g.Button3DView;
    w.ButtonKasujMapeOdObrotow = g.ButtonKasujMapeOdObrotow;
    w.ButtonKasujMapeBenz = g.ButtonKasujMapeBenz;
    w.ButtonKasujMapeGaz = g.ButtonKasujMapeGaz;
    w.QOZorvLabelBenz = g.QOZorvLabelBenz;
    w.QOZorvLabelGaz = g.QOZorvLabelGaz;
    w.KlawiaturaWykresuMapa = g.KlawiaturaWykresuMapa;
    w.KlawiaturaWykresuMapa3D = g.KlawiaturaWykresuMapa3D;
    w.KlawiaturaWykresuMapa3DObrot = g.KlawiaturaWykresuMapa3DObrot;
    w.KlawiaturaWykresuMapa3D_2 = g.KlawiaturaWykresuMapa3D_2;
    w.ImageRotateIndicator = g.ImageRotateIndicator;
    w.ImageLineEditionIndicator = g.ImageLineEditionIndicator;
    w.ImageSurfaceEditionIndicator = g.ImageSurfaceEditionIndicator;
    w.ImageSurfaceEditionIndicator_2 = g.ImageSurfaceEditionIndicator_2;
    w.ButtonShowBenz = g.ButtonShowBenz;
    w.ButtonShowStan = g.ButtonShowStan;
    w.ButtonShowGaz = g.ButtonShowGaz;
    w.ButtonShowOdchylka = g.ButtonShowOdchylka;
    w.ButtonShowMapa = g.ButtonShowMapa;
    w.OdchylkaMin = g.OdchylkaMin;
    w.OdchylkaMax = g.OdchylkaMax;
    w.StanWlaczeniaWidoku = [gui] { return gui->StanWlaczeniaWidoku; };
    w.UstawWidokMapyKorekcji = [gui](bool b) { gui->WidokMapyKorekcji = b; };
    w.UstawPokazPozycjeMyszy = [gui](bool b) { gui->PokazPozycjeMyszy = b; };
    w.OdswiezPozycjeMyszy = [gui] {
        if (gui->ChartMap) gui->ChartMap->Invalidate();
    };
    w.PokazKontrolkiWidoku2D = [gui](bool b) { gui->PokazKontrolki2D(b); };
    w.ZaworLPGOtwarty = [gui] { return gui->ParZaworLPGOtwarty && gui->ParZaworLPGOtwarty->GetValue() == 1; };
    w.SilnikTurbo = [gui]() -> std::optional<double> {
        if (!gui->ParSilnikTurbo) return std::nullopt;
        return gui->ParSilnikTurbo->GetValue();
    };
    w.CisnienieUzytkownika = [gui](double kPa) { return gui->JednostkiCisnienia.convertToGuiUserValue(kPa); };
    w.AktualizujPrzyciskiStron = [gui] { gui->OdswiezPrzyciskiWidoku(); };
    w.PokazMape = [gui] { gui->PokazMape(); };
    w.UstawSkaleObrotow = [gui] { gui->UstawSkaleObrotow(); };
    w.AktualizujKursory = [gui] { gui->AktualizujKursory(); };
    w.UstawCharsetWykresu = [gui] { gui->UstawCharsetWykresu(); };
    w.PodlaczModelPonownie = [gui] {
        if (gui->VirtualZorv) gui->SetVirtualZorv(gui->VirtualZorv);
    };
    w.PokazStroneKorekcji = [gui] { gui->ButtonShowMapaClick(); };
    // The rotation's input, unless the map chart takes those events itself.
    if (auto* widget = dynamic_cast<chart::TChartWidget*>(g.ChartMapWidget); widget && !widget->OnMouseMove)
        widget->OnMouseMove = [this](Qt::MouseButtons buttons, int x, int y) { ObracajMysza(buttons, x, y); };
    if (TKlawiaturaWykresu* obrot = g.KlawiaturaWykresuMapa3DObrot; obrot && !obrot->OnKeyDown)
        obrot->OnKeyDown = [this](int key, Qt::KeyboardModifiers) {
            int kod = KodKlawisza(key);
            ObracajKlawiszami(kod);
        };
    PodlaczGui(gui, w);
}
#endif

// --- the view values ---------------------------------------------------------------------

void T3DViewChanger::ZastosujWidok() {
    if (!W.ChartMap) return;
    W.ChartMap->SetView3D(Widok3D);
    W.ChartMap->SetElevation(std::trunc(Elewacja));
    W.ChartMap->SetRotation(std::trunc(Obrot));
    W.ChartMap->SetZoom(std::trunc(Zoom));
    W.ChartMap->SetPerspective(std::trunc(Perspektywa));
}

TWartosciWidoku3D T3DViewChanger::WidokWykresu() const {
    if (!W.ChartMap) return Wartosci3D();
    const chart::TView3D& v = W.ChartMap->View();
    return {v.elevation, v.rotation, v.zoom, v.perspective};
}

void T3DViewChanger::UstawWidokWykresu(const TWartosciWidoku3D& w) {
    if (!W.ChartMap) return;
    W.ChartMap->SetElevation(std::trunc(w.Elewacja));
    W.ChartMap->SetRotation(std::trunc(w.Obrot));
    W.ChartMap->SetZoom(std::trunc(w.Zoom));
    W.ChartMap->SetPerspective(std::trunc(w.Perspektywa));
}

void T3DViewChanger::Zapamietaj3D(const TWartosciWidoku3D& w) {
    Elewacja3D = w.Elewacja;
    Obrot3D = w.Obrot;
    Zoom3D = w.Zoom;
    Perspektywa3D = w.Perspektywa;
}

void T3DViewChanger::UstawWartosci(const TWartosciWidoku3D& w) {
    Elewacja = w.Elewacja;
    Obrot = w.Obrot;
    Zoom = w.Zoom;
    Perspektywa = w.Perspektywa;
}

// --- helpers over the chart and its controls ---------------------------------------------

chart::TChartSeries* T3DViewChanger::Seria(std::string_view nazwa) const {
    return W.ChartMap ? W.ChartMap->FindSeries(std::string(nazwa)) : nullptr;
}

void T3DViewChanger::Wlacz(std::string_view nazwa, bool on) const {
    if (chart::TChartSeries* s = Seria(nazwa)) s->SetActive(on);
}

chart::TAnnotationTool* T3DViewChanger::Legenda() const {
    return W.ChartMap ? W.ChartMap->FindTool("Wykres3DLegenda") : nullptr;
}

bool T3DViewChanger::Wlaczenie() const { return W.StanWlaczeniaWidoku ? W.StanWlaczeniaWidoku() : true; }

void T3DViewChanger::WlaczKlawiature(QWidget* w, bool on) const {
    if (w) w->setEnabled(on);
}

void T3DViewChanger::Pokaz(QWidget* w, bool on) const {
    if (w) w->setVisible(on);
}

void T3DViewChanger::UstawPrzycisk3D(bool enabled, const std::string& klucz) {
    QWidget* w = W.Button3DView;
    if (!w) return;
    w->setEnabled(enabled);
    const QString tekst = QString::fromStdString(_LANG(klucz));
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(tekst);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(tekst);
}

namespace {

void Wcisnij(QAbstractButton* b, bool down) {
    if (!b) return;
    if (b->isCheckable())
        b->setChecked(down);
    else
        b->setDown(down);
}

bool MozeWziacFokus(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

}  // namespace

// --- animation ---------------------------------------------------------------------------

void T3DViewChanger::KrokAnimacjiWidoku() {
    if (Krok < LiczbaKrokow) {
        UstawWartosci(WidokAnimacji(Krok + 1, LiczbaKrokow, Wartosci2D(), Wartosci3D(), KierunekDo3D));
        ZastosujWidok();
        ++Krok;
        return;
    }
    // A locked chart keeps its 3D button off whichever way the switch went.
    if (W.Button3DView && !BlokadaPliku && !Blokada3D) W.Button3DView->setEnabled(true);
    TimerAnimacji.SetEnabled(false);
    AnimacjaTrwa = false;
    Krok = 0;
    Widok3D = KierunekDo3D;
    ZastosujWidok();
    QWidget* klawiatura = W.KlawiaturaWykresuMapa;
    if (KierunekDo3D) {
        if (MozeWziacFokus(klawiatura)) klawiatura->setFocus();
    } else {
        if (klawiatura && klawiatura->window()->isVisible() && klawiatura->window()->isEnabled() &&
            MozeWziacFokus(klawiatura))
            klawiatura->setFocus();
        Wywolaj(W.PokazMape);
    }
}

void T3DViewChanger::PrzelaczNa3D(bool immediately) {
    if (Blokada3D || BlokadaPliku) return;
    if (!immediately && AnimacjaTrwa) return;
    LiczbaKrokow = immediately ? 0 : DomyslnaLiczbaKrokow;
    AnimacjaTrwa = KierunekDo3D = Wybrany3D = true;
    TimerAnimacji.SetEnabled(true);
    UstawPrzycisk3D(false, "425_V2");

    PokazMapeKorekcji3D();
    const bool stan = Wlaczenie();
    WlaczKlawiature(W.KlawiaturaWykresuMapa3D, stan);
    WlaczKlawiature(W.KlawiaturaWykresuMapa3DObrot, stan);
    WlaczKlawiature(W.KlawiaturaWykresuMapa3D_2, stan);
    Wywolaj(W.AktualizujPrzyciskiStron);
    Widok3D = true;

    UstawWartosci(immediately ? Wartosci3D() : Wartosci2D());
    if (immediately) KrokAnimacjiWidoku();
}

void T3DViewChanger::PrzelaczNa2D(bool immediately) {
    if (BlokadaPliku) return;
    // An ignored request changes nothing, not even the mode.
    if (!immediately && AnimacjaTrwa) return;
    if (TrybWidoku == widok3d::TrybWarunkow && W.ChartMap) {
        // The top view is not the user's: the angles kept before it come back.
        W.ChartMap->SetElevation(std::trunc(Elewacja3D));
        W.ChartMap->SetRotation(std::trunc(Obrot3D));
    }
    TrybWidoku = widok3d::Tryb2D;
    LiczbaKrokow = immediately ? 0 : DomyslnaLiczbaKrokow;
    if (!immediately && W.ChartMap) {
        // The user's last 3D angles come back at the next switch.
        Elewacja3D = W.ChartMap->View().elevation;
        Obrot3D = W.ChartMap->View().rotation;
    }
    AnimacjaTrwa = true;
    KierunekDo3D = Wybrany3D = false;
    TimerAnimacji.SetEnabled(true);
    UstawPrzycisk3D(false, "425_V1");
    Pokaz(W.ButtonKasujMapeOdObrotow, false);

    if (Szablon2D) {
        KopiujSzablon(*Szablon2D);
        if (chart::TChartSeries* wskaznik = Seria("WykresWskaznik"))
            KolorujWskaznik(*wskaznik, W.ZaworLPGOtwarty && W.ZaworLPGOtwarty());
    }

    if (chart::TAnnotationTool* legenda = Legenda()) legenda->active = false;
    for (std::string_view s : widok3d::kSerie3D) Wlacz(s, false);
    for (std::string_view s : widok3d::kSerie2D) Wlacz(s, true);

    WlaczKlawiature(W.KlawiaturaWykresuMapa, true);
    WlaczKlawiature(W.KlawiaturaWykresuMapa3D, false);
    WlaczKlawiature(W.KlawiaturaWykresuMapa3DObrot, false);
    WlaczKlawiature(W.KlawiaturaWykresuMapa3D_2, false);
    for (QWidget* w : {W.ImageRotateIndicator.data(), W.ImageLineEditionIndicator.data(),
                       W.ImageSurfaceEditionIndicator.data(), W.ImageSurfaceEditionIndicator_2.data()})
        Pokaz(w, false);
    for (QWidget* w : {W.ButtonShowBenz.data(), W.ButtonShowStan.data(), W.ButtonShowGaz.data(),
                       W.ButtonShowOdchylka.data(), W.ButtonShowMapa.data()})
        Pokaz(w, false);

    UstawWartosci(Wartosci3D());
    if (immediately) KrokAnimacjiWidoku();
}

// --- the 3D views ------------------------------------------------------------------------

void T3DViewChanger::PokazMapeKorekcji3D() {
    if (Blokada3D || BlokadaPliku) return;
    Pokaz(W.ButtonKasujMapeOdObrotow, true);
    // The top view of the collection conditions is not kept as the user's 3D view.
    const bool zachowaj = !AnimacjaTrwa && TrybWidoku != widok3d::TrybWarunkow;
    if (zachowaj) Zapamietaj3D(WidokWykresu());
    if (Szablon3D) KopiujSzablon(*Szablon3D);
    if (!AnimacjaTrwa) UstawWidokWykresu(Wartosci3D());
    TrybWidoku = widok3d::TrybKorekcji;

    const bool stan = Wlaczenie();
    WlaczKlawiature(W.KlawiaturaWykresuMapa, stan);
    WlaczKlawiature(W.KlawiaturaWykresuMapa3D, stan);
    WlaczKlawiature(W.KlawiaturaWykresuMapa3DObrot, stan);
    WlaczKlawiature(W.KlawiaturaWykresuMapa3D_2, stan);
    if (chart::TAnnotationTool* legenda = Legenda()) legenda->active = PokazLegende;
    if (W.ChartMap) {
        for (int i = 0; i < W.ChartMap->SeriesCount(); ++i) {
            chart::TChartSeries& s = W.ChartMap->Series(i);
            bool on = false;
            for (std::string_view n : widok3d::kSerieKorekcji) on = on || s.Name() == n;
            s.SetActive(on);
        }
    }
    Wywolaj(W.UstawWidokMapyKorekcji, true);
    Widok3D = true;
    UstawWartosci(Wartosci3D());
    UstawOsie();
    Wywolaj(W.AktualizujKursory);
    Wywolaj(W.PokazKontrolkiWidoku2D, false);
    Pokaz(W.Button3DView, true);
}

void T3DViewChanger::PrzygotujWidokMapy3D() {
    if (Blokada3D || BlokadaPliku || AnimacjaTrwa) return;
    Pokaz(W.ButtonKasujMapeOdObrotow, false);
    chart::TAnnotationTool* legenda = Legenda();
    if (legenda) legenda->height = 54;
    if (Szablon3DTlo) {
        if (TrybWidoku != widok3d::TrybWarunkow) Zapamietaj3D(WidokWykresu());
        KopiujSzablon(*Szablon3DTlo);
        UstawWidokWykresu(Wartosci3D());
    }
    if (legenda) legenda->active = PokazLegende;
    for (std::string_view s : widok3d::kSerieOsiMap3D) Wlacz(s, true);
    for (std::string_view s : widok3d::kSeriePozaMapami3D) Wlacz(s, false);
    Wywolaj(W.UstawWidokMapyKorekcji, false);
    Wywolaj(W.UstawSkaleObrotow);
}

// The three 3D map views: their mode, series and own controls.
struct T3DViewChanger::TWidokMapy3D {
    std::uint8_t tryb;
    std::string_view punkty, wskaznik, powierzchnia;  // empty: the view has none
    bool warunki;       // the view switches the condition surfaces off
    bool linieKursora;  // the 3D cursor lines are on in the view
    QPointer<QWidget> TWykresMap::*przycisk;  // its map's clear button and label, or null
    QPointer<QWidget> TWykresMap::*etykieta;
};

namespace {

using TW = T3DViewChanger::TWykresMap;
constexpr std::string_view kBrak;

}  // namespace

const T3DViewChanger::TWidokMapy3D T3DViewChanger::kWidokBenzyny{
    widok3d::TrybBenzyny,       "WykresMapaBenz_3Dpoint", "WykresMapaBenz_3Dwskaznik", "WykresMapaBenz_3Dsurface", true,
    true, &TW::ButtonKasujMapeBenz, &TW::QOZorvLabelBenz};
const T3DViewChanger::TWidokMapy3D T3DViewChanger::kWidokGazu{
    widok3d::TrybGazu,        "WykresMapaGaz_3Dpoint", "WykresMapaGaz_3Dwskaznik", "WykresMapaGaz_3Dsurface", false,
    true, &TW::ButtonKasujMapeGaz, &TW::QOZorvLabelGaz};
const T3DViewChanger::TWidokMapy3D T3DViewChanger::kWidokOdchylki{
    widok3d::TrybOdchylki, kBrak, kBrak, "WykresMapaOdchylka_3Dsurface", true, false, nullptr, nullptr};

void T3DViewChanger::PokazMapeBenzyny3D(bool show) { PokazMape3D(kWidokBenzyny, show); }

void T3DViewChanger::PokazMapeGazu3D(bool show) { PokazMape3D(kWidokGazu, show); }

void T3DViewChanger::PokazOdchylke3D(bool show) { PokazMape3D(kWidokOdchylki, show); }

void T3DViewChanger::PokazMape3D(const TWidokMapy3D& v, bool show) {
    if (Blokada3D || BlokadaPliku || AnimacjaTrwa) return;
    PrzygotujWidokMapy3D();
    if (!v.punkty.empty()) Wlacz(v.punkty, show);
    if (!v.wskaznik.empty()) Wlacz(v.wskaznik, show);
    Wlacz(v.powierzchnia, show);
    if (v.warunki)
        for (std::string_view s : widok3d::kSerieWarunkow) Wlacz(s, false);
    if (show) {
        TrybWidoku = v.tryb;
        WlaczKlawiature(W.KlawiaturaWykresuMapa, false);
        WlaczKlawiature(W.KlawiaturaWykresuMapa3D, false);
        WlaczKlawiature(W.KlawiaturaWykresuMapa3D_2, false);
        WlaczKlawiature(W.KlawiaturaWykresuMapa3DObrot, Wlaczenie());
        for (QWidget* w : {W.ButtonKasujMapeBenz.data(), W.ButtonKasujMapeGaz.data(), W.QOZorvLabelBenz.data(),
                           W.QOZorvLabelGaz.data()})
            Pokaz(w, false);
        for (std::string_view s : widok3d::kLinieKursora3D) Wlacz(s, v.linieKursora);
    } else {
        if (v.przycisk) Pokaz(W.*v.przycisk, false);
        if (v.etykieta) Pokaz(W.*v.etykieta, false);
    }
    UstawOsie();
    Wywolaj(W.AktualizujKursory);
}

void T3DViewChanger::PokazWarunkiZebrania() {
    if (TrybWidoku == widok3d::TrybWarunkow) return;
    // A chart locked to 2D has no top view to show (it would stay in 2D marked as mode 5).
    if (Blokada3D || BlokadaPliku) return;
    if (W.ChartMap && W.ChartMap->View().view3D) Zapamietaj3D(WidokWykresu());
    PrzelaczNa3D(true);
    KrokAnimacjiWidoku();
    PokazMapeBenzyny3D(true);
    TrybWidoku = widok3d::TrybWarunkow;
    WlaczKlawiature(W.KlawiaturaWykresuMapa, false);
    WlaczKlawiature(W.KlawiaturaWykresuMapa3D, false);
    WlaczKlawiature(W.KlawiaturaWykresuMapa3DObrot, false);
    WlaczKlawiature(W.KlawiaturaWykresuMapa3D_2, false);
    Wcisnij(W.ButtonShowStan, true);
    for (QAbstractButton* b : {W.ButtonShowBenz.data(), W.ButtonShowGaz.data(), W.ButtonShowOdchylka.data(),
                               W.ButtonShowMapa.data()})
        Wcisnij(b, false);
    Pokaz(W.ButtonKasujMapeOdObrotow, false);
    UstawWidokWykresu(widok3d::kWidokZGory);

    for (std::string_view s : {"WykresMapaBenz_3Dwskaznik", "WykresMapaGaz_3Dwskaznik"}) {
        chart::TChartSeries* kursor = Seria(s);
        if (!kursor) continue;
        kursor->SetActive(false);
        const double minimum = W.ChartMap->BottomAxis().Minimum();
        for (int i = 0; i < kursor->Count(); ++i)
            if (kursor->XValue(i) < minimum) kursor->SetXYZ(i, minimum, kursor->YValue(i), kursor->ZValue(i));
    }
    for (std::string_view s : widok3d::kLinieKursora3D) Wlacz(s, false);
    if (W.ChartMap) {
        W.ChartMap->LeftAxis().look.visible = false;
        W.ChartMap->LeftAxis().SetMinMax(0, 0);
    }
    for (std::string_view s : widok3d::kSerieWarunkow) Wlacz(s, true);
    Wywolaj(W.PokazKontrolkiWidoku2D, true);
    Pokaz(W.ButtonKasujMapeBenz, true);
    Pokaz(W.QOZorvLabelBenz, true);
    Pokaz(W.ButtonKasujMapeGaz, false);
    Pokaz(W.QOZorvLabelGaz, false);
    Wywolaj(W.AktualizujKursory);
}

bool T3DViewChanger::CzyMapaKorekcjiWidoczna() const {
    const chart::TChartSeries* s = Seria("Wykres3DMapaKorekcji");
    return s && s->Active();
}

// --- axes and templates ------------------------------------------------------------------

void T3DViewChanger::UstawOsie() {
    chart::TChart* c = W.ChartMap;
    if (!c) return;
    const auto tekst = [](const char* klucz) { return _LANG(klucz); };
    const auto cisnienie = [this](double kPa) { return W.CisnienieUzytkownika ? W.CisnienieUzytkownika(kPa) : kPa; };
    const std::optional<double> turbo = W.SilnikTurbo ? W.SilnikTurbo() : std::nullopt;
    const double gornaCisnienia = turbo && *turbo != 0 ? 255.0 : 100.0;

    c->DepthAxis().title = tekst("414");
    c->LeftAxis().look.visible = TrybWidoku != widok3d::TrybWarunkow;
    c->LeftAxis().SetMinimum(0);
    if (TrybWidoku == widok3d::Tryb2D || TrybWidoku == widok3d::TrybKorekcji) {
        c->LeftAxis().title = tekst("411");
        if (TrybWidoku == widok3d::Tryb2D) c->LeftAxis().look.labelsColor = chart::clBlack;
        c->LeftAxis().SetMaximum(2.55);
        c->BottomAxis().title = tekst("412");
        c->BottomAxis().SetMinMax(0, 25.5);
        if (TrybWidoku == widok3d::Tryb2D && turbo) {
            c->RightAxis().title = tekst("413");
            c->RightAxis().SetMaximum(cisnienie(gornaCisnienia));
        }
    } else {
        if (TrybWidoku == widok3d::TrybOdchylki) {
            c->LeftAxis().title = tekst("432") + " [%]";
            c->LeftAxis().look.labelsColor = chart::RGB(255, 128, 0);
            c->LeftAxis().SetMinMax(W.OdchylkaMin, W.OdchylkaMax);
        } else {
            c->LeftAxis().title = tekst("412");
            c->LeftAxis().look.labelsColor = chart::clBlue;
            c->LeftAxis().SetMaximum(25.5);
        }
        c->BottomAxis().title = tekst("413");
        c->BottomAxis().look.labelsColor = chart::clBlack;
        c->BottomAxis().SetMinimum(cisnienie(10));
        if (turbo) c->BottomAxis().SetMaximum(cisnienie(gornaCisnienia));
    }
    CzytelneNaTle();
    Wywolaj(W.UstawSkaleObrotow);
    c->Invalidate();
}

void T3DViewChanger::KopiujSzablon(const chart::TChart& szablon) {
    chart::TChart* c = W.ChartMap;
    if (!c) return;
    const std::string tytuly[4] = {c->LeftAxis().title, c->BottomAxis().title, c->RightAxis().title,
                                   c->DepthAxis().title};
    c->CopyLook(szablon);
    c->LeftAxis().title = tytuly[0];
    c->BottomAxis().title = tytuly[1];
    c->RightAxis().title = tytuly[2];
    c->DepthAxis().title = tytuly[3];
    Wywolaj(W.UstawCharsetWykresu);
    if (chart::TChartSeries* kursor = Seria("Wykres3DWskaznik")) kursor->EditLook().marks.visible = PokazKursorMapy;
    CzytelneNaTle();
}

void T3DViewChanger::CzytelneNaTle() {
    chart::TChart* c = W.ChartMap;
    if (!c) return;
    // Labels stand on the chart's back or, seen from some angles, on a wall. The colours the
    // views give (the curve's, blue, black) keep their hue, lightened on a dark look.
    const chart::TColor tlo = c->Look().backColor, sciana = c->Look().wallColor;
    for (chart::TChartAxis* os : {&c->LeftAxis(), &c->RightAxis(), &c->BottomAxis(), &c->DepthAxis()}) {
        os->look.labelsColor = chart::ReadableOn(os->look.labelsColor, {tlo, sciana});
        os->look.titleColor = chart::ReadableOn(os->look.titleColor, {tlo, sciana});
    }
    // The legend's rows take the axes' colours: its box is of the look's own ground.
    if (chart::TAnnotationTool* legenda = Legenda()) legenda->backColor = tlo;
}

// --- locks -------------------------------------------------------------------------------

void T3DViewChanger::Zablokuj3D() {
    PrzelaczNa2D(true);
    Blokada3D = true;
    if (W.Button3DView) W.Button3DView->setEnabled(false);
}

void T3DViewChanger::Odblokuj3D() {
    Blokada3D = false;
    if (W.Button3DView) W.Button3DView->setEnabled(!BlokadaPliku);
}

void T3DViewChanger::ZablokujDlaPliku() {
    if (Widok3D && W.ChartMap) {
        Elewacja3D = OgraniczKatWidoku(W.ChartMap->View().elevation);
        Obrot3D = OgraniczKatWidoku(W.ChartMap->View().rotation);
    }
    PrzelaczNa2D(true);
    Zablokuj3D();
    KrokAnimacjiWidoku();
    BlokadaPliku = true;
    if (W.Button3DView) W.Button3DView->setEnabled(false);
}

void T3DViewChanger::OdblokujPoPliku() {
    BlokadaPliku = false;
    if (W.Button3DView) W.Button3DView->setEnabled(!Blokada3D);
    PrzelaczNa2D(true);
    KrokAnimacjiWidoku();
}

// --- rotation ----------------------------------------------------------------------------

void T3DViewChanger::UstawCel(const TCelObrotu& cel) {
    if (cel.ObrotPrzyjety) ObrotDocelowy = cel.Obrot;
    if (cel.ElewacjaPrzyjeta) ElewacjaDocelowa = cel.Elewacja;
    if (cel.ObrotPrzyjety || cel.ElewacjaPrzyjeta) TimerObrotu.SetEnabled(true);
}

void T3DViewChanger::ObracajMysza(Qt::MouseButtons buttons, int x, int y) {
    if (TrybWidoku == widok3d::TrybWarunkow) return;
    if (buttons.testFlag(Qt::RightButton) && W.ChartMap) {
        if (!TimerObrotu.GetEnabled()) {
            ObrotDocelowy = W.ChartMap->View().rotation;
            ElewacjaDocelowa = W.ChartMap->View().elevation;
        }
        UstawCel(ObrotMysza(ObrotDocelowy, ElewacjaDocelowa, OstatniaMyszX, OstatniaMyszY, x, y));
    }
    OstatniaMyszX = x;
    OstatniaMyszY = y;
}

void T3DViewChanger::ObracajKlawiszami(int& key) {
    if (TrybWidoku == widok3d::TrybWarunkow || !W.ChartMap) return;
    TKlawiszObrotu klawisz;
    if (!KlawiszObrotu(key, klawisz)) return;
    if (!TimerObrotu.GetEnabled()) {
        ObrotDocelowy = W.ChartMap->View().rotation;
        ElewacjaDocelowa = W.ChartMap->View().elevation;
    }
    UstawCel(ObrotKlawiszem(ObrotDocelowy, ElewacjaDocelowa, klawisz));
}

void T3DViewChanger::OnTimerObrotu() {
    if (W.ChartMap) {
        W.ChartMap->SetRotation(std::trunc(ObrotDocelowy));
        W.ChartMap->SetElevation(std::trunc(ElewacjaDocelowa));
    }
    TimerObrotu.SetEnabled(false);
}

// --- themes and options ------------------------------------------------------------------

void T3DViewChanger::LoadTheme(const std::string& resourceName) {
    const std::string_view zasob = ZasobMotywuWykresu(resourceName);
    if (zasob.empty()) {
        platform::ShowException("no chart theme \"" + resourceName + "\" in the program");
        return;
    }
    std::istringstream in{std::string(zasob)};
    LoadThemeFromStream(in);
}

void T3DViewChanger::LoadThemeFromStream(std::istream& stream) {
    std::unique_ptr<chart::TChart> nowy;
    try {
        nowy = SzablonZMotywu(stream);
    } catch (const std::exception& e) {
        platform::ShowException(e.what());
        return;
    }
    Szablon3D = std::move(nowy);
    if (!Widok3D || !W.ChartMap) return;
    // The top view of the collection conditions is not the user's: the correction page the
    // new look opens on comes back at the user's angles.
    if (TrybWidoku != widok3d::TrybWarunkow) Zapamietaj3D(WidokWykresu());
    KopiujSzablon(*Szablon3D);
    UstawWidokWykresu(Wartosci3D());
    Wywolaj(W.PodlaczModelPonownie);
    Wywolaj(W.PokazStroneKorekcji);
}

void T3DViewChanger::SetShowMapCursor(bool show) {
    PokazKursorMapy = show;
    if (chart::TChartSeries* kursor = Seria("Wykres3DWskaznik")) kursor->EditLook().marks.visible = show;
}

void T3DViewChanger::SetShowMouseCursor(bool show) {
    Wywolaj(W.UstawPokazPozycjeMyszy, show);
    Wywolaj(W.OdswiezPozycjeMyszy);
}

void T3DViewChanger::SetShowLegend(bool show) {
    PokazLegende = show;
    if (!Widok3D) return;
    if (chart::TAnnotationTool* legenda = Legenda()) {
        legenda->active = show;
        W.ChartMap->Invalidate();
    }
}

// --- settings ----------------------------------------------------------------------------

void T3DViewChanger::ZapiszUstawienia(platform::TIniFile* ini) {
    if (!ini) return;
    int elewacja = static_cast<int>(std::trunc(Elewacja3D));
    int obrot = static_cast<int>(std::trunc(Obrot3D));
    if (W.ChartMap && W.ChartMap->View().view3D && TrybWidoku != widok3d::TrybWarunkow) {
        elewacja = static_cast<int>(std::trunc(W.ChartMap->View().elevation));
        obrot = static_cast<int>(std::trunc(W.ChartMap->View().rotation));
    }
    ini->WriteInteger(kSekcja, "Elevation3D", elewacja);
    ini->WriteInteger(kSekcja, "Rotation3D", obrot);
}

void T3DViewChanger::WczytajUstawienia(platform::TIniFile* ini) {
    if (!ini) return;
    Elewacja3D = OgraniczKatWidoku(ini->ReadInteger(kSekcja, "Elevation3D", static_cast<int>(std::trunc(Elewacja3D))));
    Obrot3D = OgraniczKatWidoku(ini->ReadInteger(kSekcja, "Rotation3D", static_cast<int>(std::trunc(Obrot3D))));
}
