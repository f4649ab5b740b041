#include "maps/qt/GuiWykresMap.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cmath>

#include "chart/Canvas3D.h"
#include "chart/ChartWidget.h"
#include "core/DialogBox.h"
#include "core/FormatFloat.h"
#include "core/Lang.h"
#include "core/VZPar_template3DMap.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"
#include "maps/MapsTimeouts.h"
#include "maps/ObliczeniaWykresuMap.h"
#include "platform/MessageBox.h"
#include "scope/StrukturaPlikuOscyloskopu.h"

namespace {

constexpr int kParSilnikTurbo = 173;
constexpr int kParMnoznik = 405;
constexpr int kParPunktMnoznika1 = 450;
constexpr int kLiczbaParPunktow = 10;
constexpr int kParStanAdaptacji = 720;
constexpr int kParCzasWtrBenz1 = 1001;
constexpr int kParCzasWtrBenzOgolny = 1010;
constexpr int kParObroty = 1030;
constexpr int kParCisnienieWKolektorze = 1051;
constexpr int kPolecenieKasujBenzyne = 1204, kPolecenieKasujGaz = 1205;
constexpr int kParMapa3DBenzyny = 1220, kParMapa3DGazu = 1221;
constexpr int kParAdaptacja3d = 1232;
constexpr int kParZaworLPG = 1310;
constexpr int kParMinCisnienia = 1360, kParMaxCisnienia = 1361, kParNumerWiersza = 1362;

constexpr int kProbkiMnoznika = 256;
constexpr double kXMaxMnoznika = 25.5;
constexpr double kYMaxMnoznika = 2.55;
constexpr int kPunktyMnoznika = 12;
// Where a point comes when nothing is selected.
constexpr double kSrodekMnoznika = 12.5;
constexpr double kSpoczynekPunktu = -10;
// A 3D cell at the top of the left axis is drawn this much lower, so that the box's lid does
// not cut it off.
constexpr double kObnizenieNaMaksimum = 1e-6;
// The left axis of the 3D map views reaches this injection time (ms).
constexpr double kMaksimumWartosci3D = 25.5;

constexpr chart::TColor kZielony = chart::RGB(0, 128, 0);
constexpr chart::TColor kNiebieski = chart::RGB(0, 0, 255);

// Virtual key codes the curve keyboard works with.
constexpr int VK_SPACE = 32, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46;

int KodKlawisza(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_Insert: return VK_INSERT;
        case Qt::Key_Delete: return VK_DELETE;
        case Qt::Key_Space: return VK_SPACE;
        default: return 0;
    }
}

template <class T>
T* Szukaj(chart::TChart* chart, const char* name) {
    return dynamic_cast<T*>(TGuiWykresMap::ZnajdzSerie(chart, name));
}

void Pokaz(QWidget* w, bool visible) {
    if (w) w->setVisible(visible);
}

void Wcisnij(QToolButton* b, bool down) {
    if (b) b->setChecked(down);
}

bool Wcisniety(QToolButton* b) { return b && b->isChecked(); }

}  // namespace

std::shared_ptr<TGuiWykresMap>& GuiWykresMap() {
    static std::shared_ptr<TGuiWykresMap> gui;
    return gui;
}

TGuiWykresMap::TGuiWykresMap(bool withThemes) {
    for (TImprovedVCLTimer* t : {&TimerZapisuMapyKorekcji, &TimerZapisuMnoznika, &TimerZapisuPunktowMnoznika}) {
        t->SetInterval(maps::kZapisPoEdycjiMs);
        t->SetEnabled(false);
    }
    TimerZapisuMapyKorekcji.OnTimer = [this](platform::TObject* s) { OnTimerZapisuMapyKorekcji(s); };
    TimerZapisuMnoznika.OnTimer = [this](platform::TObject* s) { OnTimerZapisuMnoznika(s); };
    TimerZapisuPunktowMnoznika.OnTimer = [this](platform::TObject* s) { OnTimerZapisuPunktow(s); };

    JednostkiCisnienia.setUnits(3, 2);  // kPa, psi
    JednostkiCisnienia.setUnitSystem(TValueUnits::usMetric);
    ZmieniaczWidoku3D = std::make_shared<T3DViewChanger>(withThemes);

    Mnoznik = std::make_unique<TLibLinia>();
    Mnoznik->SetResolutionX(kProbkiMnoznika, 0, kXMaxMnoznika);
    // 256 values 0.00 .. 2.55: the curve's value step is (top − bottom) / (values − 1) = 0.01.
    Mnoznik->SetResolutionY(256, 0, kYMaxMnoznika);
    Mnoznik->OnValuesChanged.Add(this, &TGuiWykresMap::OnZmianaKrokAplikacji);
    Mnoznik->OnValuesChanged.Add(this, &TGuiWykresMap::OnZmianaMnoznika);
    Mnoznik->OnValuesChanged.Add(this, &TGuiWykresMap::OnEdycjaMnoznika);
    Mnoznik->OnValuesChanged.Add(this, &TGuiWykresMap::OdswiezPunktyMnoznika);
    Mnoznik->OnPointPlaced.Add(this, &TGuiWykresMap::OnEdycjaPunktow);
    for (int i = 0; i < kPunktyMnoznika; ++i) {
        auto punkt = std::make_unique<TLibPunktNaLinii>();
        punkt->SetDefaultPosition(kSpoczynekPunktu, kSpoczynekPunktu);
        punkt->OnChanged.Add(this, &TGuiWykresMap::OdswiezPunktyMnoznika);
        for (TNotifyEventList* e : {&punkt->OnMovedLeft, &punkt->OnMovedRight, &punkt->OnPlaced, &punkt->OnDeactivated})
            e->Add(this, &TGuiWykresMap::OnEdycjaPunktow);
        Mnoznik->AddPoint(punkt.get());
        PunktyMnoznika.push_back(std::move(punkt));
    }

    // Dark green through white to dark red; the middle entry is white.
    const unsigned skala[27][3] = {{0, 180, 0},     {0, 210, 0},     {0, 230, 0},     {0, 250, 0},     {25, 250, 25},
                                   {50, 250, 50},   {75, 250, 75},   {100, 250, 100}, {125, 250, 125}, {150, 250, 150},
                                   {175, 250, 175}, {200, 250, 200}, {225, 250, 225}, {250, 250, 250}, {250, 225, 225},
                                   {250, 200, 200}, {250, 175, 175}, {250, 150, 150}, {250, 125, 125}, {250, 100, 100},
                                   {250, 75, 75},   {250, 50, 50},   {250, 25, 25},   {250, 0, 0},     {230, 0, 0},
                                   {210, 0, 0},     {180, 0, 0}};
    for (const auto& c : skala) SkalaKolorow.push_back(chart::RGB(c[0], c[1], c[2]));
    OdchylkaMin = mapy::kOdchylkaMin;
    OdchylkaMax = mapy::kOdchylkaMax;
    PodlaczMapeKorekcjiDoWykresu();
}

TGuiWykresMap::~TGuiWykresMap() {
    ZapiszZalegle();
    if (PolecenieKasowaniaBenzyny) PolecenieKasowaniaBenzyny->OnExecuted.Remove(this, &TGuiWykresMap::OnMapaBenzynySkasowana);
    for (TKlawiaturaWykresu* k : {KlawiaturaWykresuMapa, KlawiaturaWykresuMapa3D, KlawiaturaWykresuMapa3DObrot, KlawiaturaWykresuMapa3D_2})
        if (k) {
            k->OnKeyDown = nullptr;
            k->OnExit = nullptr;
        }
    for (TKlawiaturaWykresu* k : {KlawiaturaWykresuMapa, KlawiaturaWykresuMapa3D, KlawiaturaWykresuMapa3DObrot, KlawiaturaWykresuMapa3D_2})
        if (k) k->OnEnter = nullptr;
    if (ChartMap) {
        ChartMap->OnClickBackground = nullptr;
        ChartMap->OnClickSeries = nullptr;
        ChartMap->OnBeforeDrawSeries = nullptr;
        ChartMap->OnAfterDraw = nullptr;
    }
    if (Wykres3DLegenda) Wykres3DLegenda->OnAfterDraw = nullptr;
    for (chart::TChartSeries* s : std::initializer_list<chart::TChartSeries*>{Wykres3DWskaznik, Wykres3DZaznaczenie, Wykres3DOsZLabel})
        if (s) s->OnGetMarkText = nullptr;
    if (auto* widget = dynamic_cast<chart::TChartWidget*>(ChartMapWidget)) {
        widget->OnMouseMove = nullptr;
        widget->OnMouseUp = nullptr;
    }
    FiltrWyjsciaWykresu.reset();
    for (TQOZorvBitBtn* b : {ButtonKasujMapeBenz, ButtonKasujMapeGaz, Button3DView})
        if (b) b->OnClick = nullptr;
    for (QToolButton* b : {ButtonShowBenz, ButtonShowStan, ButtonShowGaz, ButtonShowOdchylka, ButtonShowMapa, ButtonKasujMapeOdObrotow})
        if (b) QObject::disconnect(b, nullptr, nullptr, nullptr);
    // The points go before the curve they sit on.
    PunktyMnoznika.clear();
    Mnoznik.reset();
}

void TGuiWykresMap::ZapiszZalegle() {
    if (TimerZapisuMnoznika.GetEnabled()) OnTimerZapisuMnoznika(nullptr);
    if (TimerZapisuPunktowMnoznika.GetEnabled()) OnTimerZapisuPunktow(nullptr);
    if (TimerZapisuMapyKorekcji.GetEnabled()) OnTimerZapisuMapyKorekcji(nullptr);
}

chart::TChartSeries* TGuiWykresMap::ZnajdzSerie(chart::TChart* chart, const std::string& name) {
    return chart ? chart->FindSeries(name) : nullptr;
}

chart::TAnnotationTool* TGuiWykresMap::ZnajdzNarzedzie(chart::TChart* chart, const std::string& name) {
    return chart ? chart->FindTool(name) : nullptr;
}

// Our chart draws every text in the widget's own font, which carries its script already.
void TGuiWykresMap::UstawCharsetWykresu() {}

double TGuiWykresMap::Cisnienie(double kPa) { return JednostkiCisnienia.convertToGuiUserValue(kPa); }

double TGuiWykresMap::MaksimumCisnienia() {
    const double kPa = ParSilnikTurbo && ParSilnikTurbo->GetValue() != 0 ? 255 : 100;
    return Cisnienie(kPa);
}

void TGuiWykresMap::PokazSerie(chart::TChartSeries* s, bool widoczna) {
    if (s) s->SetActive(widoczna);
}

// ---------------------------------------------------------------- binding

void TGuiWykresMap::PodlaczKontrolki() {
    WykresMapaBenz = Szukaj<chart::TPoint3DSeries>(ChartMap, "WykresMapaBenz");
    WykresMapaBenzAproksymacja = Szukaj<chart::TPoint3DSeries>(ChartMap, "WykresMapaBenzAproksymacja");
    WykresMapaBenz_3Dpoint = Szukaj<chart::TPoint3DSeries>(ChartMap, "WykresMapaBenz_3Dpoint");
    WykresMapaBenz_3Dsurface = Szukaj<chart::TSurfaceSeries>(ChartMap, "WykresMapaBenz_3Dsurface");
    WykresMapaWarunkowZebraniaBottom_3Dsurface = Szukaj<chart::TSurfaceSeries>(ChartMap, "WykresMapaWarunkowZebraniaBottom_3Dsurface");
    WykresMapaWarunkowZebraniaTop_3Dsurface = Szukaj<chart::TSurfaceSeries>(ChartMap, "WykresMapaWarunkowZebraniaTop_3Dsurface");
    WykresMapaGaz = Szukaj<chart::TPoint3DSeries>(ChartMap, "WykresMapaGaz");
    WykresMapaGazAproksymacja = Szukaj<chart::TPoint3DSeries>(ChartMap, "WykresMapaGazAproksymacja");
    WykresMapaGaz_3Dpoint = Szukaj<chart::TPoint3DSeries>(ChartMap, "WykresMapaGaz_3Dpoint");
    WykresMapaGaz_3Dsurface = Szukaj<chart::TSurfaceSeries>(ChartMap, "WykresMapaGaz_3Dsurface");
    WykresMapaOdchylka_3Dsurface = Szukaj<chart::TSurfaceSeries>(ChartMap, "WykresMapaOdchylka_3Dsurface");
    WykresMapa_3DwskaznikX = Szukaj<chart::TPoint3DSeries>(ChartMap, "WykresMapa_3DwskaznikX");
    WykresMapa_3DwskaznikY = Szukaj<chart::TPoint3DSeries>(ChartMap, "WykresMapa_3DwskaznikY");
    WykresMapa_3DwskaznikZ = Szukaj<chart::TPoint3DSeries>(ChartMap, "WykresMapa_3DwskaznikZ");
    WykresMnoznik = Szukaj<chart::TPoint3DSeries>(ChartMap, "WykresMnoznik");
    WykresOdchylka = Szukaj<chart::TPoint3DSeries>(ChartMap, "WykresOdchylka");
    WykresOsOdchylki = Szukaj<chart::TPoint3DSeries>(ChartMap, "WykresOsOdchylki");
    WykresPunktyMnoznika = Szukaj<chart::TPoint3DSeries>(ChartMap, "WykresPunktyMnoznika");
    WykresPunktMnoznikaAktywny = Szukaj<chart::TPoint3DSeries>(ChartMap, "WykresPunktMnoznikaAktywny");
    WykresWskaznik = Szukaj<chart::TPoint3DSeries>(ChartMap, "WykresWskaznik");
    WykresWskaznikX = Szukaj<chart::TPoint3DSeries>(ChartMap, "WykresWskaznikX");
    WykresWskaznikY = Szukaj<chart::TPoint3DSeries>(ChartMap, "WykresWskaznikY");
    Wykres3DOsZLabel = Szukaj<chart::TPoint3DSeries>(ChartMap, "Wykres3DOsZLabel");
    Wykres3DOsZLinia = Szukaj<chart::TPoint3DSeries>(ChartMap, "Wykres3DOsZLinia");
    Wykres3DMapaKorekcji = Szukaj<chart::TSurfaceSeries>(ChartMap, "Wykres3DMapaKorekcji");
    Wykres3DWskaznik = Szukaj<chart::TPoint3DSeries>(ChartMap, "Wykres3DWskaznik");
    Wykres3DZaznaczenie = Szukaj<chart::TPoint3DSeries>(ChartMap, "Wykres3DZaznaczenie");
    WykresMapaBenz_3Dwskaznik = Szukaj<chart::TPoint3DSeries>(ChartMap, "WykresMapaBenz_3Dwskaznik");
    WykresMapaGaz_3Dwskaznik = Szukaj<chart::TPoint3DSeries>(ChartMap, "WykresMapaGaz_3Dwskaznik");
    Series1 = Szukaj<chart::TPoint3DSeries>(ChartMap, "Series1");
    Series2 = Szukaj<chart::TPoint3DSeries>(ChartMap, "Series2");
    Wykres3DLegenda = ZnajdzNarzedzie(ChartMap, "Wykres3DLegenda");

    if (ChartMap) {
        ChartMap->OnClickBackground = [this](chart::TMouseButton b, int x, int y) {
            OnWcisniecieNaWykresie(b, x, y);
            OnKliknieciePola(b, x, y);
            OnKlikniecieNaWykresie(b, x, y);
        };
        // Only the control points and the correction surface take a click: on the curve, a fit,
        // a map point or the marker's lines it is a click on the background, so a right click
        // there places a point and a left click clears the selection and takes the focus.
        ChartMap->OnClickSeries = [this](chart::TChartSeries& s, int i, chart::TMouseButton b, int x, int y) {
            if (&s != WykresPunktyMnoznika && &s != Wykres3DMapaKorekcji) return false;
            OnWcisniecieNaWykresie(b, x, y);
            OnKliknieciePunktu(s, i, b, x, y);
            OnKlikniecieNaWykresie(b, x, y);
            return true;
        };
        ChartMap->DepthAxis().automatic = false;
    }
    if (KlawiaturaWykresuMapa)
        KlawiaturaWykresuMapa->OnKeyDown = [this](int key, Qt::KeyboardModifiers m) {
            int kod = KodKlawisza(key);
            OnKlawiszMnoznika(nullptr, kod, m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier));
        };
    if (ButtonKasujMapeBenz) ButtonKasujMapeBenz->OnClick = [this] { KasujMapeBenzyny(); };
    if (ButtonKasujMapeGaz) ButtonKasujMapeGaz->OnClick = [this] { KasujMapeGazu(); };
    if (Button3DView) Button3DView->OnClick = [this] { OnPrzyciskWidoku3D(nullptr); };
    const std::pair<QToolButton*, void (TGuiWykresMap::*)()> strony[] = {
        {ButtonShowBenz, &TGuiWykresMap::ButtonShowBenzClick},   {ButtonShowStan, &TGuiWykresMap::ButtonShowStanClick},
        {ButtonShowGaz, &TGuiWykresMap::ButtonShowGazClick},     {ButtonShowOdchylka, &TGuiWykresMap::ButtonShowOdchylkaClick},
        {ButtonShowMapa, &TGuiWykresMap::ButtonShowMapaClick},
    };
    for (const auto& [przycisk, metoda] : strony)
        if (przycisk) {
            przycisk->setCheckable(true);
            auto m = metoda;
            QObject::connect(przycisk, &QToolButton::clicked, przycisk, [this, m] { (this->*m)(); });
        }
    DodajKontrolkeStronyMap(ButtonKasujMapeBenz);
    DodajKontrolkeStronyMap(ButtonKasujMapeGaz);
    DodajKontrolkeStronyMap(Button3DView);

    if (Wykres3DOsZLabel) {
        Wykres3DOsZLabel->Clear();
        for (double z : {0, 500, 1500, 2500, 3500, 4500, 5500, 6000}) Wykres3DOsZLabel->AddXYZ(27, 1, z);
    }
    if (Wykres3DOsZLinia) {
        Wykres3DOsZLinia->Clear();
        Wykres3DOsZLinia->AddXYZ(25, 1, 0);
        Wykres3DOsZLinia->AddXYZ(25, 1, 6000);
    }
    SzarzenieMnoznika.SetSeries(WykresMnoznik);
    SzarzeniePunktowMnoznika.SetSeries(WykresPunktyMnoznika);
    SzarzenieMapyKorekcji.SetSeries(Wykres3DMapaKorekcji);
    SzarzenieMapyKorekcji.SetExternalColors(&SkalaKolorow);
    if (Wykres3DMapaKorekcji) SzarzenieMapyKorekcji.GreyOut();
    PodlaczKontrolkiPowierzchni();
    ZmieniaczWidoku3D->PodlaczGui(this);
}

void TGuiWykresMap::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    if (!KontrolkiPodlaczone) {
        KontrolkiPodlaczone = true;
        SzerokoscPrzyciskuMapy = ButtonShowBenz ? ButtonShowBenz->width() : 28;
        PodlaczKontrolki();
    }
    if (PolecenieKasowaniaBenzyny) {
        PolecenieKasowaniaBenzyny->OnExecuted.Remove(this, &TGuiWykresMap::OnMapaBenzynySkasowana);
        PolecenieKasowaniaBenzyny = nullptr;
    }
    VirtualZorv = std::move(model);
    ModelV2 = dynamic_cast<TZorv_v2*>(VirtualZorv.get());
    pytania_.Zapomnij();

    auto skalarny = [this](int numer) {
        TAVirtualZorvScalarParam* p = nullptr;
        if (VirtualZorv) VirtualZorv->GetScalarParam(numer, &p);
        return p;
    };
    auto mapa3D = [this](int numer) -> TVZPar_template3DMap* {
        TAVirtualZorvParamHandler* p = nullptr;
        if (VirtualZorv) VirtualZorv->GetParamHandler(numer, &p);
        return dynamic_cast<TVZPar_template3DMap*>(p);
    };
    ParSilnikTurbo = skalarny(kParSilnikTurbo);
    ParZaworLPGOtwarty = skalarny(kParZaworLPG);
    ParMapa3DBenzyny = ParMapa3DBenzynyOdchylka = mapa3D(kParMapa3DBenzyny);
    ParMapa3DGazu = ParMapa3DGazuOdchylka = mapa3D(kParMapa3DGazu);
    ParObroty = skalarny(kParObroty);
    ParCisnienieWKolektorze2 = skalarny(kParCisnienieWKolektorze);
    ParCzasWtrBenz1 = skalarny(kParCzasWtrBenz1);
    ParStanAdaptacjiWlaczony = skalarny(kParStanAdaptacji);
    ParAdaptacja3dWlaczona = skalarny(kParAdaptacja3d);
    ParMinCisnienieAutoAdaptacji = skalarny(kParMinCisnienia);
    ParMaxCisnienieAutoAdaptacji = skalarny(kParMaxCisnienia);
    ParNumerWierszaWarunku = skalarny(kParNumerWiersza);

    ZmieniaczWidoku3D->UstawOsie();
    UstawCharsetWykresu();
    if (WykresWskaznik) {
        WykresWskaznik->Clear();
        WykresWskaznik->AddXYZ(0, 0, 0);
    }
    for (chart::TChartSeries* s : {WykresWskaznikX, WykresWskaznikY})
        if (s) {
            s->Clear();
            s->AddXYZ(0, 0, 0);
            s->AddXYZ(0, 0, 0);
        }

    PodlaczMnoznik();
    PodlaczMapeKorekcji();
    PodlaczMapeBenzyny();
    PodlaczMapeGazu();

    // Page buttons: one letter each, the full names where a script needs the width.
    try {
        const std::string jezyk = ModelV2 ? ModelV2->GetLanguageFileName() : std::string();
        const bool chinski = jezyk.find("Chinese.lng") != std::string::npos;
        const std::pair<QToolButton*, const char*> strony[] = {
            {ButtonShowBenz, "430"}, {ButtonShowGaz, "431"}, {ButtonShowOdchylka, "432"}, {ButtonShowMapa, "433"}};
        for (const auto& [b, klucz] : strony) {
            if (!b) continue;
            const QString tekst = QString::fromStdString(_LANG(klucz));
            b->setFixedWidth(chinski ? static_cast<int>(SzerokoscPrzyciskuMapy * 1.8) : SzerokoscPrzyciskuMapy);
            b->setText(chinski ? tekst : tekst.left(1));
            b->setToolTip(QString::fromStdString(_LANG(std::string(klucz) + "_H")));
        }
        if (ButtonShowStan) {
            ButtonShowStan->setText(QString::fromStdString(_LANG("434")));
            ButtonShowStan->setToolTip(QString::fromStdString(_LANG("434_H")));
            if (ButtonShowBenz) ButtonShowStan->move(ButtonShowBenz->x() + ButtonShowBenz->width(), ButtonShowBenz->y());
        }
        if (ButtonKasujMapeOdObrotow) {
            ButtonKasujMapeOdObrotow->setText(QString::fromStdString(_LANG("421")));
            ButtonKasujMapeOdObrotow->setToolTip(QString::fromStdString(_LANG("485_H")));
            if (ButtonShowMapa) ButtonKasujMapeOdObrotow->move(ButtonShowMapa->x() + ButtonShowMapa->width(), ButtonShowMapa->y());
        }
        const QFontMetrics miara(LebelPozycjaWskX ? LebelPozycjaWskX->font() : QFont());
        if (ButtonKasujMapeOdObrotow)
            ButtonKasujMapeOdObrotow->setFixedWidth(miara.horizontalAdvance(ButtonKasujMapeOdObrotow->text()) + 4);
        if (ButtonShowStan) ButtonShowStan->setFixedWidth(miara.horizontalAdvance(ButtonShowStan->text()) + 2);
    } catch (...) {
        // The captions are a nicety: the binding goes on without them.
    }
    if (Wykres3DLegenda && ChartMap) {
        // Measured in the font the legend draws its rows with.
        QFont czcionka = ChartMapWidget ? ChartMapWidget->font() : QFont();
        czcionka.setPointSize(Wykres3DLegenda->fontSize);
        czcionka.setBold(Wykres3DLegenda->bold);
        const QFontMetrics miaraLegendy(czcionka);
        int najszerszy = 0;
        for (const chart::TChartAxis* os : {&ChartMap->LeftAxis(), &ChartMap->BottomAxis(), &ChartMap->DepthAxis(), &ChartMap->RightAxis()})
            najszerszy = std::max(najszerszy, miaraLegendy.horizontalAdvance(QString::fromStdString(os->title)));
        Wykres3DLegenda->width = 60 + najszerszy;
        if (ImageRotateIndicator) Wykres3DLegenda->left = ImageRotateIndicator->x() - Wykres3DLegenda->width - 10;
    }

    // Leave a page this controller cannot show.
    const bool korekcja = ModelV2 && ModelV2->GetKontroler() && ModelV2->GetKontroler()->CzyKorekcjaOdObrotow();
    T3DViewChanger& z = *ZmieniaczWidoku3D;
    const bool zlyWidok = (z.CzyWidokWarunkowZebrania() && !ParAdaptacja3dWlaczona) ||
                          ((z.CzyWidokMapyBenzyny() || z.CzyWidokMapyGazu() || z.CzyWidokOdchylki()) &&
                           !ParAdaptacja3dWlaczona && !ParStanAdaptacjiWlaczony) ||
                          (!korekcja && z.CzyMapaKorekcjiWidoczna());
    if (zlyWidok) {
        if (ParAdaptacja3dWlaczona || ParStanAdaptacjiWlaczony)
            ButtonShowBenzClick();
        else if (korekcja)
            ButtonShowMapaClick();
    }
    if (korekcja) {
        z.Odblokuj3D();
        Pokaz(Button3DView, true);
    } else {
        z.Zablokuj3D();
        if (Button3DView) Button3DView->setEnabled(false);
        Pokaz(Button3DView, false);
        PokazMape();
    }
    OdswiezPrzyciskiWidoku();
    OdbudujMapy3D();
    TimerZapisuMapyKorekcji.SetEnabled(false);

    TAVirtualZorvCommandHandler* polecenie = nullptr;
    if (VirtualZorv && VirtualZorv->GetCommandHandler(kPolecenieKasujBenzyne, &polecenie) && polecenie) {
        PolecenieKasowaniaBenzyny = polecenie;
        polecenie->OnExecuted.Add(this, &TGuiWykresMap::OnMapaBenzynySkasowana);
    }
}

void TGuiWykresMap::PodlaczMnoznik() {
    ParMnoznik = nullptr;
    ParPunktyMnoznika.assign(kLiczbaParPunktow, nullptr);
    ParCzasWtrBenzOgolny = ParCisnienieWKolektorze = nullptr;
    if (VirtualZorv) {
        VirtualZorv->GetScalarParam(kParMnoznik, &ParMnoznik);
        for (int k = 0; k < kLiczbaParPunktow; ++k)
            VirtualZorv->GetScalarParam(kParPunktMnoznika1 + k, &ParPunktyMnoznika[static_cast<size_t>(k)]);
        VirtualZorv->GetScalarParam(kParCzasWtrBenzOgolny, &ParCzasWtrBenzOgolny);
        VirtualZorv->GetScalarParam(kParCisnienieWKolektorze, &ParCisnienieWKolektorze);
    }
    PunktyMnoznika[0]->PlaceAtX(0);
    PunktyMnoznika[1]->PlaceAtX(kXMaxMnoznika);
    TimerZapisuPunktowMnoznika.SetEnabled(false);
    OdswiezPunktyMnoznika(nullptr);
    PominOdczytMnoznika = PominOdczytPunktowMnoznika = false;
}

void TGuiWykresMap::PodlaczMapeBenzyny() {
    AproksymacjaBenzynyX.assign(kProbkiMnoznika, 0.0);
    AproksymacjaBenzynyY.assign(kProbkiMnoznika, 0.0);
    TKontrolerZorv_v2* k = ModelV2 ? ModelV2->GetKontroler() : nullptr;
    if (k) {
        k->PobierzMapeBenzyny(MapaBenzynyX, MapaBenzynyY);
        MapaBenzynyDoAproksymacji = k->CzyMapaBenzynyDoAproksymacji();
    }
    if (!TrybPlikuOscyloskopu) {
        if (WykresMapaBenz) WykresMapaBenz->Clear();
        if (WykresMapaBenzAproksymacja) WykresMapaBenzAproksymacja->Clear();
    }
}

void TGuiWykresMap::PodlaczMapeGazu() {
    AproksymacjaGazuX.assign(kProbkiMnoznika, 0.0);
    AproksymacjaGazuY.assign(kProbkiMnoznika, 0.0);
    KrokAproksymacji = 0.1;
    TKontrolerZorv_v2* k = ModelV2 ? ModelV2->GetKontroler() : nullptr;
    if (k) {
        k->PobierzMapeGazu(MapaGazuX, MapaGazuY);
        MapaGazuDoAproksymacji = k->CzyMapaGazuDoAproksymacji();
    }
    if (!TrybPlikuOscyloskopu) {
        if (WykresMapaGaz) WykresMapaGaz->Clear();
        if (WykresMapaGazAproksymacja) WykresMapaGazAproksymacja->Clear();
    }
}

void TGuiWykresMap::OnZmianaRozmiaru(platform::TObject*) {
    if (!ChartMap || !ImageRotateIndicator) return;
    // The widget's width: the chart's own bounds are empty until its first paint, which would
    // put the indicators and the legend off the chart.
    const int szerokosc = ChartMapWidget ? ChartMapWidget->width() : ChartMap->Bounds().width;
    const int bok = static_cast<int>(szerokosc * 0.00125 * 60);
    ImageRotateIndicator->setGeometry(szerokosc - bok - 15, ImageRotateIndicator->y(), bok, bok);
    for (QLabel* l : {ImageLineEditionIndicator, ImageSurfaceEditionIndicator, ImageSurfaceEditionIndicator_2})
        if (l) l->setGeometry(ImageRotateIndicator->x(), l->y(), bok, bok);
    if (Wykres3DLegenda) Wykres3DLegenda->left = ImageRotateIndicator->x() - Wykres3DLegenda->width - 10;
}

// ---------------------------------------------------------------- refresh from the model

void TGuiWykresMap::Process() {
    // After a tick that found none of the marks asked here set and no new 2D map at the
    // controller, and with no mark raised anywhere since, all is as it was: the controller
    // takes a new 2D map only from a mark the model raises.
    pytania_.Poczatek();
    if (WlaczoneTimery > 0) {
        TimerZapisuMapyKorekcji.Check();
        TimerZapisuMnoznika.Check();
        TimerZapisuPunktowMnoznika.Check();
    }
    ZmieniaczWidoku3D->Process();
    if (pytania_.Spokojnie()) {
        pytania_.Koniec();
        return;
    }
    const auto zmieniony = [this](TAVirtualZorvParamHandler* p) { return pytania_.Zmieniony(p); };
    bool nowaMapa2D = false;
    if (!TrybPlikuOscyloskopu) {
        OdczytajMnoznik();
        nowaMapa2D = OdswiezMape(true);
        nowaMapa2D = OdswiezMape(false) || nowaMapa2D;
        if (zmieniony(ParCzasWtrBenzOgolny) || zmieniony(ParCisnienieWKolektorze)) AktualizujWskaznik();
    }
    if (zmieniony(ParZaworLPGOtwarty) && WykresWskaznik)
        KolorujWskaznik(*WykresWskaznik, ParZaworLPGOtwarty->GetValue() == 1.0);
    if (zmieniony(ParSilnikTurbo)) OdbudujMapy3D();
    const bool benzyna3DZmieniona = zmieniony(ParMapa3DBenzyny);
    if (benzyna3DZmieniona && ParMapa3DBenzyny->IsCollected() && ParMapa3DBenzyny->GetBlockStart() == 0)
        AktualizujMape3D(ParMapa3DBenzyny, WykresMapaBenz_3Dpoint, WykresMapaBenz_3Dsurface, true);
    if (benzyna3DZmieniona && ParMinCisnienieAutoAdaptacji && ParMaxCisnienieAutoAdaptacji && ParNumerWierszaWarunku)
        AktualizujWarunki();
    if (zmieniony(ParMapa3DGazu) && ParMapa3DGazu->IsCollected() && ParMapa3DGazu->GetBlockStart() == 0) {
        AktualizujMape3D(ParMapa3DGazu, WykresMapaGaz_3Dpoint, WykresMapaGaz_3Dsurface, false);
        AktualizujOdchylke3D();
    }
    if (!TrybPlikuOscyloskopu) OdczytajMapeKorekcji();
    if (zmieniony(ParCisnienieWKolektorze2) || zmieniony(ParCzasWtrBenz1) || zmieniony(ParObroty)) AktualizujKursory();
    // A recording's maps leave the controller's 2D maps unasked: no tick of theirs is quiet.
    pytania_.Koniec(!TrybPlikuOscyloskopu && !nowaMapa2D);
}

void TGuiWykresMap::AktualizujMape3D(TVZPar_template3DMap* mapa, chart::TPoint3DSeries* punkty,
                                     chart::TSurfaceSeries* powierzchnia, bool obnizNaMaksimum) {
    const int n = mapa->GetCellCount();
    const int kolumny = mapa->GetColumnCount();
    // The top of the left axis in the 3D map views, whatever view is shown now: a pass that
    // arrives while the 2D view (left axis 2.55) is shown must not flatten the surface.
    const double maksimum = kMaksimumWartosci3D;
    if (punkty && punkty->Count() >= n)
        for (int i = 0; i < n; ++i) {
            if (mapa->IsCellFilled(i)) {
                punkty->SetNull(i, false);
                punkty->SetXYZ(i, mapa->GetX(static_cast<unsigned>(i)), mapa->GetCellValue(i), mapa->GetY(static_cast<unsigned>(i)));
            } else {
                punkty->SetNull(i, true);
            }
        }
    if (!powierzchnia || powierzchnia->Count() < n) return;
    for (int i = 0; i < n; ++i) {
        double v = mapa->GetCellValue(i);
        // A value at the top of the axis would be cut off by the box's lid.
        if (obnizNaMaksimum && maksimum > 0 && v >= maksimum) v = maksimum - kObnizenieNaMaksimum;
        powierzchnia->SetXYZ(i, mapa->GetX(static_cast<unsigned>(i)), v, mapa->GetY(static_cast<unsigned>(i)));
    }
    for (int i = kolumny; i <= n - 2; ++i) {
        const bool zebrane = mapa->IsCellFilled(i) && mapa->IsCellFilled(i + 1) && mapa->IsCellFilled(i - kolumny) &&
                             mapa->IsCellFilled(i - kolumny + 1);
        powierzchnia->SetValueColor(i, zebrane ? chart::clDefault : chart::clNone);
    }
}

void TGuiWykresMap::AktualizujWarunki() {
    // The map comes in blocks, pass after pass, and the conditions are worked out and drawn
    // again only at the start of a pass: a block within a pass changes nothing on screen.
    if (ParMapa3DBenzyny->GetBlockStart() != 0) return;
    if (ChartMap) ChartMap->Invalidate();
    chart::TSurfaceSeries* dol = WykresMapaWarunkowZebraniaBottom_3Dsurface;
    chart::TSurfaceSeries* gora = WykresMapaWarunkowZebraniaTop_3Dsurface;
    const int n = ParMapa3DBenzyny->GetCellCount();
    const int lo = ParMinCisnienieAutoAdaptacji->GetValueCount();
    const int hi = ParMaxCisnienieAutoAdaptacji->GetValueCount();
    for (int i = 0; i < n; ++i) {
        if (dol && i < dol->Count()) dol->SetValueColor(i, chart::clNone);
        if (gora && i < gora->Count()) gora->SetValueColor(i, chart::clNone);
        if (ParMapa3DBenzyny->IsCellFilled(i)) continue;
        const int r = ParMapa3DBenzyny->GetCellRow(i);
        if (r >= lo || r >= hi) continue;
        const double x = ParMapa3DBenzyny->GetX(static_cast<unsigned>(i));
        if (!mapy::CzyKomorkaWOknie(x, ParMinCisnienieAutoAdaptacji->GetValueAt(static_cast<unsigned>(r)),
                                    ParMaxCisnienieAutoAdaptacji->GetValueAt(static_cast<unsigned>(r)), ParMapa3DBenzyny->GetStepX()))
            continue;
        chart::TSurfaceSeries* s = r > ParNumerWierszaWarunku->GetValue() + 0.001 ? gora : dol;
        if (s && i < s->Count()) s->SetValueColor(i, chart::clDefault);
    }
}

void TGuiWykresMap::AktualizujOdchylke3D() {
    chart::TSurfaceSeries* s = WykresMapaOdchylka_3Dsurface;
    if (!s || !ParMapa3DBenzyny || !ParMapa3DGazu) return;
    const int n = std::min({ParMapa3DGazu->GetCellCount(), ParMapa3DBenzyny->GetCellCount(), s->Count()});
    const int kolumny = ParMapa3DGazu->GetColumnCount();
    auto oba = [this](int i) { return ParMapa3DBenzyny->IsCellFilled(i) && ParMapa3DGazu->IsCellFilled(i); };
    for (int i = 0; i < n; ++i) {
        if (!oba(i)) continue;
        s->SetValueColor(i, chart::clNone);
        s->SetY(i, mapy::OdchylkaKomorki(ParMapa3DBenzyny->GetCellValue(i), ParMapa3DGazu->GetCellValue(i)));
    }
    for (int i = kolumny; i <= n - 2; ++i)
        s->SetValueColor(i, oba(i) && oba(i + 1) && oba(i - kolumny) && oba(i - kolumny + 1) ? chart::clDefault : chart::clNone);
}

void TGuiWykresMap::OdbudujMapy3D() {
    const double maksimum = MaksimumCisnienia();
    if (ChartMap) {
        ChartMap->RightAxis().SetMaximum(maksimum);
        if (ZmieniaczWidoku3D->CzyWidokMapy3D() || ZmieniaczWidoku3D->CzyWidokOdchylki())
            ChartMap->BottomAxis().SetMaximum(maksimum);
    }
    for (chart::TChartSeries* s : std::initializer_list<chart::TChartSeries*>{
             WykresMapaBenz_3Dpoint, WykresMapaBenz_3Dsurface, WykresMapaBenz_3Dwskaznik, WykresMapaWarunkowZebraniaBottom_3Dsurface,
             WykresMapaWarunkowZebraniaTop_3Dsurface, WykresMapaGaz_3Dpoint, WykresMapaGaz_3Dsurface, WykresMapaGaz_3Dwskaznik,
             WykresMapa_3DwskaznikX, WykresMapa_3DwskaznikY, WykresMapa_3DwskaznikZ, WykresMapaOdchylka_3Dsurface})
        if (s) s->Clear();
    for (chart::TPoint3DSeries* s : {WykresMapaBenz_3Dwskaznik, WykresMapaGaz_3Dwskaznik})
        if (s) {
            s->AddXYZ(10, 0, 0);
            s->EditLook().pointer.size = 3;
        }
    for (chart::TPoint3DSeries* s : {WykresMapa_3DwskaznikX, WykresMapa_3DwskaznikY, WykresMapa_3DwskaznikZ})
        if (s) {
            s->AddXYZ(0, 0, 0);
            s->AddXYZ(0, 0, 0);
        }
    for (chart::TSurfaceSeries* s : {WykresMapaWarunkowZebraniaBottom_3Dsurface, WykresMapaWarunkowZebraniaTop_3Dsurface})
        if (s) s->EditLook().linePen.visible = false;

    auto wypelnij = [](TVZPar_template3DMap* mapa, chart::TSurfaceSeries* powierzchnia, chart::TPoint3DSeries* punkty,
                       chart::TColor koniec) {
        if (powierzchnia) {
            chart::TSeriesLook& wyglad = powierzchnia->EditLook();
            wyglad.palette = {chart::clWhite, chart::clNone, koniec};
            wyglad.useColorRange = true;
        }
        for (int i = 0; i < mapa->GetCellCount(); ++i) {
            const double x = mapa->GetX(static_cast<unsigned>(i));
            const double y = mapa->GetY(static_cast<unsigned>(i));
            const double v = mapa->GetCellValue(i);
            if (powierzchnia) powierzchnia->AddXYZ(x, v, y, chart::clNone);
            if (punkty) {
                if (mapa->IsCellFilled(i))
                    punkty->AddXYZ(x, v, y);
                else
                    punkty->AddNull(x, y);
            }
        }
    };
    if (ParMapa3DBenzyny) {
        wypelnij(ParMapa3DBenzyny, WykresMapaBenz_3Dsurface, WykresMapaBenz_3Dpoint, kNiebieski);
        for (chart::TSurfaceSeries* s : {WykresMapaWarunkowZebraniaBottom_3Dsurface, WykresMapaWarunkowZebraniaTop_3Dsurface})
            if (s)
                for (int i = 0; i < ParMapa3DBenzyny->GetCellCount(); ++i)
                    s->AddXYZ(ParMapa3DBenzyny->GetX(static_cast<unsigned>(i)), 0, ParMapa3DBenzyny->GetY(static_cast<unsigned>(i)),
                              chart::clNone);
    }
    if (ParMapa3DGazu) wypelnij(ParMapa3DGazu, WykresMapaGaz_3Dsurface, WykresMapaGaz_3Dpoint, kZielony);
    if (ParMapa3DBenzyny && ParMapa3DGazu && WykresMapaOdchylka_3Dsurface) {
        WykresMapaOdchylka_3Dsurface->EditLook().palette = {chart::clWhite, chart::clNone, chart::RGB(255, 128, 0)};
        for (int i = 0; i < ParMapa3DGazu->GetCellCount(); ++i)
            WykresMapaOdchylka_3Dsurface->AddXYZ(ParMapa3DGazu->GetX(static_cast<unsigned>(i)), 0,
                                                 ParMapa3DGazu->GetY(static_cast<unsigned>(i)), chart::clNone);
    }
}

void TGuiWykresMap::AktualizujWskaznik() {
    if (!WykresWskaznik || WykresWskaznik->Count() < 1 || !ParCzasWtrBenzOgolny || !ParCisnienieWKolektorze) return;
    bool zmiana = false;
    const double x = ParCzasWtrBenzOgolny->GetValue();
    if (std::isfinite(x) && std::fabs(x - WykresWskaznik->XValue(0)) > 0.001) {
        WykresWskaznik->SetXYZ(0, x, WykresWskaznik->YValue(0), 0);
        zmiana = true;
    }
    const double y = Cisnienie(ParCisnienieWKolektorze->GetValue()) * 100;
    if (std::isfinite(y) && std::fabs(y - WykresWskaznik->YValue(0)) > 0.001) {
        const double gorna = ChartMap ? ChartMap->RightAxis().Maximum() : y;
        WykresWskaznik->SetXYZ(0, WykresWskaznik->XValue(0), std::min(y, gorna), 0);
        zmiana = true;
    }
    if (!zmiana || !ChartMap) return;
    const double wx = WykresWskaznik->XValue(0), wy = WykresWskaznik->YValue(0);
    if (WykresWskaznikX && WykresWskaznikX->Count() >= 2) {
        WykresWskaznikX->SetXYZ(0, ChartMap->BottomAxis().Minimum(), wy, 0);
        WykresWskaznikX->SetXYZ(1, ChartMap->BottomAxis().Maximum(), wy, 0);
    }
    if (WykresWskaznikY && WykresWskaznikY->Count() >= 2) {
        WykresWskaznikY->SetXYZ(0, wx, ChartMap->RightAxis().Minimum(), 0);
        WykresWskaznikY->SetXYZ(1, wx, ChartMap->RightAxis().Maximum(), 0);
    }
}

// The controller's points: every point whose x is not 0, y in the user's unit.
void TGuiWykresMap::RysujPunktyModelu(chart::TChartSeries* seria, const std::vector<double>& X, const std::vector<double>& Y) {
    if (!seria) return;
    seria->Clear();
    for (size_t i = 0; i < std::min(X.size(), Y.size()); ++i) {
        const double y = Cisnienie(Y[i]);
        if (X[i] != 0 && std::isfinite(X[i]) && std::isfinite(y)) seria->AddXYZ(X[i], y, 0);
    }
}

bool TGuiWykresMap::OdswiezMape(bool benzyna) {
    TKontrolerZorv_v2* k = ModelV2 ? ModelV2->GetKontroler() : nullptr;
    if (!k) return false;
    if (benzyna) {
        if (!k->CzyMapaBenzynyZmieniona()) return false;
        k->PobierzMapeBenzyny(MapaBenzynyX, MapaBenzynyY);
        MapaBenzynyDoAproksymacji = k->CzyMapaBenzynyDoAproksymacji();
        RysujPunktyModelu(WykresMapaBenz, MapaBenzynyX, MapaBenzynyY);
        if (WykresMapaBenzAproksymacja) WykresMapaBenzAproksymacja->Clear();
        if (MapaBenzynyDoAproksymacji) RysujAproksymacjeBenzyny();
    } else {
        if (!k->CzyMapaGazuZmieniona()) return false;
        k->PobierzMapeGazu(MapaGazuX, MapaGazuY);
        MapaGazuDoAproksymacji = k->CzyMapaGazuDoAproksymacji();
        RysujPunktyModelu(WykresMapaGaz, MapaGazuX, MapaGazuY);
        if (WykresMapaGazAproksymacja) WykresMapaGazAproksymacja->Clear();
        if (MapaGazuDoAproksymacji) RysujAproksymacjeGazu();
    }
    return true;
}

void TGuiWykresMap::OdswiezMapeBenzyny() { OdswiezMape(true); }
void TGuiWykresMap::OdswiezMapeGazu() { OdswiezMape(false); }

void TGuiWykresMap::RysujAproksymacje(std::vector<double>& mapaX, std::vector<double>& mapaY, std::vector<double>& aproksX,
                                      std::vector<double>& aproksY, int& od, int& do_, chart::TChartSeries* seria,
                                      chart::TChartSeries* dodatkowa) {
    if (dodatkowa) dodatkowa->Clear();
    std::vector<double> x, y;
    for (size_t i = 0; i < std::min(mapaX.size(), mapaY.size()); ++i)
        if (std::fabs(mapaX[i]) > 0.0001) {
            x.push_back(mapaX[i]);
            y.push_back(mapaY[i]);
        }
    const bool jest = AproksymujWielomianem(x, y, aproksX, aproksY);
    double xmin = 0, xmax = 0;
    ZakresWartosci(x, xmin, xmax);
    mapy::ZakresIndeksow(xmin, xmax, KrokAproksymacji, static_cast<int>(aproksX.size()), od, do_);
    if (!jest) od = do_ = 0;
    if (seria) {
        seria->Clear();
        for (int k = od; k < do_ && k < static_cast<int>(aproksX.size()); ++k) {
            const double v = Cisnienie(aproksY[static_cast<size_t>(k)]);
            if (std::isfinite(v)) seria->AddXYZ(aproksX[static_cast<size_t>(k)], v, 0);
        }
    }
    RysujOdchylke();
}

void TGuiWykresMap::RysujAproksymacjeBenzyny() {
    RysujAproksymacje(MapaBenzynyX, MapaBenzynyY, AproksymacjaBenzynyX, AproksymacjaBenzynyY, AproksymacjaBenzynyOd,
                      AproksymacjaBenzynyDo, WykresMapaBenzAproksymacja, Series1);
}

void TGuiWykresMap::RysujAproksymacjeGazu() {
    RysujAproksymacje(MapaGazuX, MapaGazuY, AproksymacjaGazuX, AproksymacjaGazuY, AproksymacjaGazuOd, AproksymacjaGazuDo,
                      WykresMapaGazAproksymacja, Series2);
}

// ---------------------------------------------------------------- the multiplier curve

void TGuiWykresMap::OdczytajMnoznik() {
    if (pytania_.Zmieniony(ParMnoznik)) {
        if (!PominOdczytMnoznika && ParMnoznik->GetValueCount() >= Mnoznik->GetCount()) {
            std::vector<double> wartosci(static_cast<size_t>(Mnoznik->GetCount()));
            for (size_t i = 0; i < wartosci.size(); ++i) wartosci[i] = ParMnoznik->GetValueAt(static_cast<unsigned>(i));
            Mnoznik->SetValues(wartosci);
        }
        // Only the curve's own write: a correction-map edit pending now still goes out.
        TimerZapisuMnoznika.SetEnabled(false);
        PominOdczytMnoznika = false;
    }
    TAVirtualZorvScalarParam* pierwszy = ParPunktyMnoznika.empty() ? nullptr : ParPunktyMnoznika[0];
    if (pytania_.Zmieniony(pierwszy)) {
        if (!PominOdczytPunktowMnoznika) {
            for (int k = 2; k < kPunktyMnoznika; ++k) PunktyMnoznika[static_cast<size_t>(k)]->Deactivate();
            for (int k = 0; k < kLiczbaParPunktow; ++k) {
                TAVirtualZorvScalarParam* p = ParPunktyMnoznika[static_cast<size_t>(k)];
                const double v = p ? p->GetValue() : 0;
                if (v > 0) PunktyMnoznika[static_cast<size_t>(k + 2)]->PlaceAtX(v);
            }
            if (!AktywnyPunktMnoznika) Zaznacz(Mnoznik->GetNearestPoint(kSrodekMnoznika));
        }
        TimerZapisuPunktowMnoznika.SetEnabled(false);
        PominOdczytPunktowMnoznika = false;
    }
}

void TGuiWykresMap::OnZmianaKrokAplikacji(platform::TObject*) {
    if (OnKrokAplikacji) OnKrokAplikacji();
}

void TGuiWykresMap::OnZmianaMnoznika(platform::TObject*) {
    if (!WykresMnoznik) return;
    const int n = Mnoznik->GetCount();
    if (WykresMnoznik->Count() != n) {
        WykresMnoznik->Clear();
        for (int i = 0; i < n; ++i) WykresMnoznik->AddXYZ(Mnoznik->IndexToX(static_cast<unsigned>(i)), 0, 0);
    }
    for (int i = 0; i < n; ++i) WykresMnoznik->SetXYZ(i, Mnoznik->IndexToX(static_cast<unsigned>(i)), Mnoznik->GetValue(i), 0);
    // The surface stands on the curve; a curve change alone never writes the correction map.
    UstawOdniesienieKorekcji();
    UstawSkaleObrotow();
}

void TGuiWykresMap::OnEdycjaMnoznika(platform::TObject*) {
    TimerZapisuMnoznika.SetEnabled(false);
    TimerZapisuMnoznika.SetEnabled(true);
}

void TGuiWykresMap::OnTimerZapisuMnoznika(platform::TObject*) {
    TimerZapisuMnoznika.SetEnabled(false);
    if (!ParMnoznik) return;
    PominOdczytMnoznika = true;
    const int n = std::min(Mnoznik->GetCount(), ParMnoznik->GetValueCount());
    for (int i = 0; i < n; ++i) ParMnoznik->SetValueAt(static_cast<unsigned>(i), Mnoznik->GetValue(i));
}

void TGuiWykresMap::OnEdycjaPunktow(platform::TObject*) {
    TimerZapisuPunktowMnoznika.SetEnabled(false);
    TimerZapisuPunktowMnoznika.SetEnabled(true);
}

void TGuiWykresMap::OnTimerZapisuPunktow(platform::TObject*) {
    TimerZapisuPunktowMnoznika.SetEnabled(false);
    PominOdczytPunktowMnoznika = true;
    for (int k = 2; k < kPunktyMnoznika; ++k) {
        TAVirtualZorvScalarParam* p = ParPunktyMnoznika.size() > static_cast<size_t>(k - 2) ? ParPunktyMnoznika[static_cast<size_t>(k - 2)] : nullptr;
        if (!p) continue;
        const TLibPunktNaLinii& punkt = *PunktyMnoznika[static_cast<size_t>(k)];
        p->SetValueAt(0, punkt.IsActive() ? punkt.GetX() : kSpoczynekPunktu);
    }
}

void TGuiWykresMap::OdswiezPunktyMnoznika(platform::TObject*) {
    if (WykresPunktyMnoznika) {
        if (WykresPunktyMnoznika->Count() != kPunktyMnoznika) {
            WykresPunktyMnoznika->Clear();
            for (int i = 0; i < kPunktyMnoznika; ++i) WykresPunktyMnoznika->AddXYZ(-1, 0, 0);
        }
        for (int i = 0; i < kPunktyMnoznika; ++i) {
            const TLibPunktNaLinii& p = *PunktyMnoznika[static_cast<size_t>(i)];
            if (p.IsActive())
                WykresPunktyMnoznika->SetXYZ(i, p.GetX(), p.GetY(), 0);
            else
                WykresPunktyMnoznika->SetXYZ(i, -1, 0, 0);
        }
    }
    if (WykresPunktMnoznikaAktywny) {
        if (WykresPunktMnoznikaAktywny->Count() == 0) WykresPunktMnoznikaAktywny->AddXYZ(-1, 0, 0);
        WykresPunktMnoznikaAktywny->SetXYZ(0, -1, -1, 0);
    }
    if (TrybPlikuOscyloskopu || !AktywnyPunktMnoznika) return;
    if (WykresPunktMnoznikaAktywny)
        WykresPunktMnoznikaAktywny->SetXYZ(0, AktywnyPunktMnoznika->GetX(), AktywnyPunktMnoznika->GetY(), 0);
    if (LebelPozycjaWskX)
        LebelPozycjaWskX->setText(QString::fromStdString(FormatFloatPattern(AktywnyPunktMnoznika->GetX(), "0.0")));
    if (LebelPozycjaWskY)
        LebelPozycjaWskY->setText(QString::fromStdString(FormatFloatPattern(AktywnyPunktMnoznika->GetY(), "0.00")));
}

void TGuiWykresMap::Zaznacz(TLibPunktNaLinii* punkt) {
    AktywnyPunktMnoznika = punkt;
    OdswiezPunktyMnoznika(nullptr);
}

void TGuiWykresMap::OnKlawiszMnoznika(platform::TObject*, int& key, bool shift, bool ctrl) {
    const unsigned n = shift ? 10 : 1;
    TLibPunktNaLinii* p = AktywnyPunktMnoznika;
    if (key == VK_SPACE) {
        if (WykresWskaznik && WykresWskaznik->Count() > 0) Zaznacz(Mnoznik->GetNearestPoint(WykresWskaznik->XValue(0)));
        return;
    }
    if (ctrl) {
        if (key == VK_LEFT)
            Zaznacz(p ? Mnoznik->GetLeftPoint(p->GetX()) : Mnoznik->GetPointAtX(Mnoznik->GetXMax()));
        else if (key == VK_RIGHT)
            Zaznacz(p ? Mnoznik->GetRightPoint(p->GetX()) : Mnoznik->GetPointAtX(Mnoznik->GetXMin()));
        return;
    }
    if (p) {
        switch (key) {
            case VK_INSERT: Zaznacz(Mnoznik->PlaceFreePointAtX(p->GetX() + 1.0)); break;
            case VK_DELETE: {
                TLibPunktNaLinii* prawy = Mnoznik->GetRightPoint(p->GetX());
                p->Deactivate();
                Zaznacz(prawy);
                break;
            }
            case VK_LEFT: p->MoveLeft(n); break;
            case VK_RIGHT: p->MoveRight(n); break;
            case VK_UP: p->MoveUp(n); break;
            case VK_DOWN: p->MoveDown(n); break;
            default: break;
        }
        return;
    }
    switch (key) {
        case VK_INSERT: {
            TLibPunktNaLinii* srodek = Mnoznik->GetPointAtX(kSrodekMnoznika);
            Zaznacz(srodek ? srodek : Mnoznik->PlaceFreePointAtX(kSrodekMnoznika));
            break;
        }
        case VK_UP: Mnoznik->ShiftUp(n); break;
        case VK_DOWN: Mnoznik->ShiftDown(n); break;
        default: break;
    }
}

void TGuiWykresMap::OnKliknieciePola(chart::TMouseButton button, int x, int) {
    if (KlawiaturaWykresuMapa) KlawiaturaWykresuMapa->WezFokus();
    if (ZmieniaczWidoku3D->CzyWidok3D()) return;
    if (button == chart::TMouseButton::Left)
        AktywnyPunktMnoznika = nullptr;
    else if (button == chart::TMouseButton::Right && ChartMap)
        AktywnyPunktMnoznika = Mnoznik->PlaceFreePointAtX(ChartMap->BottomAxis().CalcPosPoint(x));
    OdswiezPunktyMnoznika(nullptr);
}

void TGuiWykresMap::OnKliknieciePunktu(chart::TChartSeries& series, int valueIndex, chart::TMouseButton button, int x, int) {
    if (&series != WykresPunktyMnoznika) return;
    if (KlawiaturaWykresuMapa) KlawiaturaWykresuMapa->WezFokus();
    if (!ZmieniaczWidoku3D->CzyWidok3D()) {
        AktywnyPunktMnoznika = Mnoznik->GetPointAtX(series.XValue(valueIndex));
    } else if (KlawiaturaWykresuMapa && KlawiaturaWykresuMapa->hasFocus()) {
        if (button == chart::TMouseButton::Left)
            AktywnyPunktMnoznika = nullptr;
        else if (button == chart::TMouseButton::Right && ChartMap)
            AktywnyPunktMnoznika = Mnoznik->PlaceFreePointAtX(ChartMap->BottomAxis().CalcPosPoint(x));
    }
    OdswiezPunktyMnoznika(nullptr);
}


// ---------------------------------------------------------------- map and deviation pages

void TGuiWykresMap::PokazMape() {
    if (ZmieniaczWidoku3D->CzyWidok3D()) return;
    ZmieniaczWidoku3D->UstawOsie();
    UstawCharsetWykresu();
    if (ChartMap) {
        chart::TChartAxis& prawa = ChartMap->RightAxis();
        if (ParSilnikTurbo) prawa.SetMaximum(MaksimumCisnienia());
        prawa.SetMinimum(0);
        prawa.automatic = false;
        prawa.increment = 0;
        prawa.title = _LANG("413");
    }
    for (chart::TChartSeries* s : std::initializer_list<chart::TChartSeries*>{WykresMapaBenz, WykresMapaBenzAproksymacja,
                                                                              WykresMapaGaz, WykresMapaGazAproksymacja, Series2})
        PokazSerie(s, true);
    for (chart::TChartSeries* s : std::initializer_list<chart::TChartSeries*>{WykresWskaznik, WykresWskaznikX, WykresWskaznikY})
        PokazSerie(s, !TrybPlikuOscyloskopu);
    for (chart::TChartSeries* s : std::initializer_list<chart::TChartSeries*>{Series1, WykresOsOdchylki, WykresOdchylka})
        PokazSerie(s, false);
    PokazKontrolki2D(true);
    // Only a controller that corrects by RPM has a 3D view; a model without controller logic has none.
    Pokaz(Button3DView, ModelV2 && ModelV2->GetKontroler() && ModelV2->GetKontroler()->CzyKorekcjaOdObrotow());
}

bool TGuiWykresMap::PokazOdchylke() {
    if (!WykresMapaBenzAproksymacja || !WykresMapaGazAproksymacja || WykresMapaBenzAproksymacja->Count() == 0 ||
        WykresMapaGazAproksymacja->Count() == 0)
        return false;
    if (ZmieniaczWidoku3D->CzyWidok3D()) {
        ZmieniaczWidoku3D->PrzelaczNa2D(true);
        SzarzenieMnoznika.RestoreColors();
        SzarzeniePunktowMnoznika.RestoreColors();
        PokazMape();
    }
    Pokaz(Button3DView, false);
    ZmieniaczWidoku3D->UstawOsie();
    if (ChartMap) {
        chart::TChartAxis& prawa = ChartMap->RightAxis();
        prawa.title = _LANG("443");
        prawa.automatic = false;
        prawa.increment = 5;
        prawa.SetMinMax(-30, 30);
    }
    UstawCharsetWykresu();
    for (chart::TChartSeries* s : std::initializer_list<chart::TChartSeries*>{
             WykresMapaBenz, Series2, WykresMapaBenzAproksymacja, WykresMapaGaz, WykresMapaGazAproksymacja, WykresWskaznik,
             WykresWskaznikX, WykresWskaznikY})
        PokazSerie(s, false);
    for (chart::TChartSeries* s : std::initializer_list<chart::TChartSeries*>{Series1, WykresOsOdchylki, WykresOdchylka})
        PokazSerie(s, true);
    PokazKontrolki2D(false);
    Pokaz(Button3DView, true);
    if (WykresOsOdchylki && WykresOsOdchylki->Count() == 0) {
        WykresOsOdchylki->AddXYZ(0, 0, 0);
        WykresOsOdchylki->AddXYZ(kXMaxMnoznika, 0, 0);
    }
    return true;
}

void TGuiWykresMap::PokazKontrolki2D(bool visible) {
    for (QWidget* w : KontrolkiWidoku2D) Pokaz(w, visible);
}

void TGuiWykresMap::OnPrzyciskWidoku3D(platform::TObject*) {
    if (!Button3DView || !Button3DView->isEnabled()) return;
    if (ZmieniaczWidoku3D->CzyWidok3D())
        ZmieniaczWidoku3D->PrzelaczNa2D(false);
    else
        ZmieniaczWidoku3D->PrzelaczNa3D(false);
}

double TGuiWykresMap::WartoscWielomianu(double x, const std::vector<double>& coefficients) {
    return mapy::WartoscWielomianu(x, coefficients);
}

bool TGuiWykresMap::AproksymujWielomianem(const std::vector<double>& X, const std::vector<double>& Y, std::vector<double>& outX,
                                          std::vector<double>& outY) {
    return mapy::AproksymujWielomianem(X, Y, outX, outY, KrokAproksymacji);
}

void TGuiWykresMap::ZakresWartosci(const std::vector<double>& values, double& min, double& max) {
    mapy::ZakresWartosci(values, min, max);
}

void TGuiWykresMap::UsrednijMapeGazu() {
    if (TrybPlikuOscyloskopu || !ParMapa3DGazuOdchylka)
        mapy::UsrednijPunkty(MapaGazuX, MapaGazuY, OdchylkaGazWartosci, OdchylkaGazKlucze);
    else
        mapy::UsrednijMape3D(*ParMapa3DGazuOdchylka, OdchylkaGazWartosci, OdchylkaGazKlucze);
}

void TGuiWykresMap::UsrednijMapeBenzyny() {
    if (TrybPlikuOscyloskopu || !ParMapa3DBenzynyOdchylka)
        mapy::UsrednijPunkty(MapaBenzynyX, MapaBenzynyY, OdchylkaBenzynaWartosci, OdchylkaBenzynaKlucze);
    else
        mapy::UsrednijMape3D(*ParMapa3DBenzynyOdchylka, OdchylkaBenzynaWartosci, OdchylkaBenzynaKlucze);
}

void TGuiWykresMap::RysujOdchylke() {
    UsrednijMapeGazu();
    UsrednijMapeBenzyny();
    if (WykresOdchylka) WykresOdchylka->Clear();
    if (!WykresMapaBenzAproksymacja || !WykresMapaGazAproksymacja || WykresMapaBenzAproksymacja->Count() == 0 ||
        WykresMapaGazAproksymacja->Count() == 0)
        return;
    mapy::PolaczOdchylke(OdchylkaGazWartosci, OdchylkaGazKlucze, OdchylkaBenzynaWartosci, OdchylkaBenzynaKlucze, OdchylkaX,
                         OdchylkaY);
    if (!AproksymujWielomianem(OdchylkaX, OdchylkaY, AproksymacjaOdchylkiX, AproksymacjaOdchylkiY)) return;
    double xmin = 0, xmax = 0;
    ZakresWartosci(OdchylkaX, xmin, xmax);
    const int ostatni = static_cast<int>(AproksymacjaOdchylkiX.size()) - 1;
    int i0 = static_cast<int>(std::max(0.0, xmin / KrokAproksymacji + 0.5));
    int i1 = std::min(static_cast<int>(std::max(0.0, xmax / KrokAproksymacji + 0.5)), ostatni);
    if (i0 < AproksymacjaGazuOd)
        i0 = AproksymacjaGazuOd;
    else if (i0 < AproksymacjaBenzynyOd)
        i0 = AproksymacjaBenzynyOd;
    if (i1 > AproksymacjaGazuDo)
        i1 = AproksymacjaGazuDo;
    else if (i1 > AproksymacjaBenzynyDo)
        i1 = AproksymacjaBenzynyDo;
    i1 = std::min(i1, ostatni);
    if (!WykresOdchylka) return;
    for (int k = std::max(i0, 0); k <= i1; ++k) {
        const double x = AproksymacjaOdchylkiX[static_cast<size_t>(k)];
        const double y = AproksymacjaOdchylkiY[static_cast<size_t>(k)];
        if (x > 0 && std::isfinite(y)) WykresOdchylka->AddXYZ(x, y, 0);
    }
}

void TGuiWykresMap::RysujPunktyMapy(chart::TChartSeries* series, const std::vector<double>& X, const std::vector<double>& Y) {
    if (!series) return;
    series->Clear();
    for (size_t i = 0; i < std::min(X.size(), Y.size()); ++i) {
        const double y = Cisnienie(Y[i]);
        if (X[i] > 0.01 && std::isfinite(X[i]) && std::isfinite(y)) series->AddXYZ(X[i], y, 0);
    }
}

// ---------------------------------------------------------------- oscilloscope files, settings

void TGuiWykresMap::ZapiszDoPlikuOscyloskopu(TStrukturaPlikuOscyloskopu_ZorvOscV2_v2* s) {
    if (!s) return;
    // The file holds 256 points per set: a map not read yet goes out as empty points.
    auto kopia = [](const std::vector<double>& v) {
        std::vector<double> k = v;
        k.resize(kProbkiMnoznika, 0.0);
        return k;
    };
    s->MapaBenzynyX = kopia(MapaBenzynyX);
    s->MapaBenzynyY = kopia(MapaBenzynyY);
    s->MapaGazuX = kopia(MapaGazuX);
    s->MapaGazuY = kopia(MapaGazuY);
}

void TGuiWykresMap::WczytajZPlikuOscyloskopu(const TStrukturaPlikuOscyloskopu* s) {
    TrybPlikuOscyloskopu = true;
    pytania_.Zapomnij();
    if (!s) return;
    if (ChartMap)
        for (int i = 0; i < ChartMap->SeriesCount(); ++i) ChartMap->Series(i).SetActive(false);
    ZmieniaczWidoku3D->ZablokujDlaPliku();
    if (Button3DView) Button3DView->setEnabled(false);
    for (chart::TChartSeries* s1 : std::initializer_list<chart::TChartSeries*>{WykresMapaGaz, WykresMapaBenz, Series2, WykresMapaBenzAproksymacja})
        PokazSerie(s1, true);
    for (chart::TChartSeries* s1 : std::initializer_list<chart::TChartSeries*>{Series1, WykresOdchylka, WykresWskaznikX, WykresWskaznikY,
                                                                               WykresWskaznik, WykresMnoznik, WykresPunktyMnoznika})
        PokazSerie(s1, false);
    for (chart::TChartSeries* s1 : std::initializer_list<chart::TChartSeries*>{WykresWskaznik, WykresWskaznikX, WykresWskaznikY})
        if (s1)
            for (int i = 0; i < s1->Count(); ++i) s1->SetXYZ(i, 0, 0, 0);
    if (WykresPunktMnoznikaAktywny) {
        WykresPunktMnoznikaAktywny->SetActive(true);
        if (WykresPunktMnoznikaAktywny->Count() == 0) WykresPunktMnoznikaAktywny->AddXYZ(-1, -1, 0);
        WykresPunktMnoznikaAktywny->SetXYZ(0, -1, -1, 0);
    }
    if (ChartMapWidget) ChartMapWidget->setEnabled(false);
    if (KlawiaturaWykresuMapa) KlawiaturaWykresuMapa->WezFokus();
    for (TKlawiaturaWykresu* k : {KlawiaturaWykresuMapa, KlawiaturaWykresuMapa3D, KlawiaturaWykresuMapa3D_2, KlawiaturaWykresuMapa3DObrot})
        if (k) k->setEnabled(false);
    const bool zMapami = dynamic_cast<const TStrukturaPlikuOscyloskopu_v1_13*>(s) || dynamic_cast<const TStrukturaPlikuOscyloskopu_ZorvOscV2_v2*>(s);
    if (!zMapami) return;
    MapaBenzynyX = s->MapaBenzynyX;
    MapaBenzynyY = s->MapaBenzynyY;
    MapaGazuX = s->MapaGazuX;
    MapaGazuY = s->MapaGazuY;
    RysujPunktyMapy(WykresMapaBenz, MapaBenzynyX, MapaBenzynyY);
    RysujPunktyMapy(WykresMapaGaz, MapaGazuX, MapaGazuY);
    RysujAproksymacjeBenzyny();
    RysujAproksymacjeGazu();
}

void TGuiWykresMap::PrzywrocWidokModelu() {
    TrybPlikuOscyloskopu = false;
    ZmieniaczWidoku3D->OdblokujPoPliku();
    if (ChartMapWidget) ChartMapWidget->setEnabled(StanWlaczeniaWidoku);
    for (TKlawiaturaWykresu* k : {KlawiaturaWykresuMapa, KlawiaturaWykresuMapa3D, KlawiaturaWykresuMapa3D_2, KlawiaturaWykresuMapa3DObrot})
        if (k) k->setEnabled(StanWlaczeniaWidoku);
    if (Button3DView) Button3DView->setEnabled(true);
    PokazSerie(WykresMnoznik, true);
    PokazSerie(WykresPunktyMnoznika, true);
    SetVirtualZorv(VirtualZorv);
    if (VirtualZorv) VirtualZorv->RefreshParameters();
    // The model's maps come back whole, not only when they change next.
    OdswiezMapeBenzyny();
    OdswiezMapeGazu();
    Process();
    AktualizujWskaznik();
}

void TGuiWykresMap::ZapiszUstawienia(platform::TIniFile* ini) { ZmieniaczWidoku3D->ZapiszUstawienia(ini); }
void TGuiWykresMap::WczytajUstawienia(platform::TIniFile* ini) { ZmieniaczWidoku3D->WczytajUstawienia(ini); }

std::vector<TLibPunktNaLinii*> TGuiWykresMap::PobierzPunktyMnoznika() {
    std::vector<TLibPunktNaLinii*> punkty;
    for (const auto& p : PunktyMnoznika) punkty.push_back(p.get());
    return punkty;
}

// ---------------------------------------------------------------- clearing, page buttons

void TGuiWykresMap::KasujMapeBenzyny() {
    const int odpowiedz = GetDialogBox()->Show(TDialogBox::mkQuestion, _LANG("416_1"), platform::MB_YESNO | 0x100);
    if (odpowiedz == platform::IDNO) return;
    TAVirtualZorvCommandHandler* polecenie = nullptr;
    if (VirtualZorv && VirtualZorv->GetCommandHandler(kPolecenieKasujBenzyne, &polecenie) && polecenie) polecenie->Execute();
}

void TGuiWykresMap::WyczyscKomorki3D(TVZPar_template3DMap* mapa, chart::TPoint3DSeries* punkty) {
    if (!mapa || !punkty) return;
    for (int i = 0; i < mapa->GetCellCount() && i < punkty->Count(); ++i) punkty->SetNull(i, true);
}

void TGuiWykresMap::OnMapaBenzynySkasowana() {
    std::fill(MapaBenzynyX.begin(), MapaBenzynyX.end(), 0.0);
    std::fill(MapaBenzynyY.begin(), MapaBenzynyY.end(), 0.0);
    if (WykresMapaBenz) WykresMapaBenz->Clear();
    if (WykresMapaBenzAproksymacja) WykresMapaBenzAproksymacja->Clear();
    WyczyscKomorki3D(ParMapa3DBenzyny, WykresMapaBenz_3Dpoint);
    PokazSerie(WykresMapaOdchylka_3Dsurface, false);
    if (ParMinCisnienieAutoAdaptacji) {
        for (TAVirtualZorvScalarParam* p : {ParMinCisnienieAutoAdaptacji, ParMaxCisnienieAutoAdaptacji})
            if (p)
                for (int i = 0; i < p->GetValueCount(); ++i) p->SetValueAt(static_cast<unsigned>(i), 0);
        if (ParNumerWierszaWarunku) ParNumerWierszaWarunku->SetValue(0);
    }
}

void TGuiWykresMap::KasujMapeGazu() {
    const int odpowiedz = GetDialogBox()->Show(TDialogBox::mkQuestion, _LANG("421_1"), platform::MB_YESNO | 0x100);
    if (odpowiedz == platform::IDNO) return;
    TAVirtualZorvCommandHandler* polecenie = nullptr;
    if (VirtualZorv && VirtualZorv->GetCommandHandler(kPolecenieKasujGaz, &polecenie) && polecenie) polecenie->Execute();
    std::fill(MapaGazuX.begin(), MapaGazuX.end(), 0.0);
    std::fill(MapaGazuY.begin(), MapaGazuY.end(), 0.0);
    if (WykresMapaGaz) WykresMapaGaz->Clear();
    if (WykresMapaGazAproksymacja) WykresMapaGazAproksymacja->Clear();
    WyczyscKomorki3D(ParMapa3DGazu, WykresMapaGaz_3Dpoint);
    PokazSerie(WykresMapaOdchylka_3Dsurface, false);
}

void TGuiWykresMap::DodajKontrolkeStronyMap(QWidget* control) {
    if (control) KontrolkiWidoku2D.push_back(control);
}

void TGuiWykresMap::UstawPrzyciskStrony(QToolButton* wcisniety) {
    for (QToolButton* b : {ButtonShowBenz, ButtonShowStan, ButtonShowGaz, ButtonShowOdchylka, ButtonShowMapa})
        Wcisnij(b, b == wcisniety);
}

void TGuiWykresMap::ButtonShowBenzClick() {
    UstawPrzyciskStrony(ButtonShowBenz);
    ZmieniaczWidoku3D->PokazMapeBenzyny3D(Wcisniety(ButtonShowBenz));
    ZmieniaczWidoku3D->PokazMapeGazu3D(Wcisniety(ButtonShowGaz));
    ZmieniaczWidoku3D->PokazOdchylke3D(Wcisniety(ButtonShowOdchylka));
}

void TGuiWykresMap::ButtonShowGazClick() {
    UstawPrzyciskStrony(ButtonShowGaz);
    ZmieniaczWidoku3D->PokazMapeBenzyny3D(Wcisniety(ButtonShowBenz));
    ZmieniaczWidoku3D->PokazMapeGazu3D(Wcisniety(ButtonShowGaz));
    ZmieniaczWidoku3D->PokazOdchylke3D(Wcisniety(ButtonShowOdchylka));
}

void TGuiWykresMap::ButtonShowOdchylkaClick() {
    UstawPrzyciskStrony(ButtonShowOdchylka);
    ZmieniaczWidoku3D->PokazMapeBenzyny3D(Wcisniety(ButtonShowBenz));
    ZmieniaczWidoku3D->PokazMapeGazu3D(Wcisniety(ButtonShowGaz));
    ZmieniaczWidoku3D->PokazOdchylke3D(Wcisniety(ButtonShowOdchylka));
}

void TGuiWykresMap::ButtonShowMapaClick() {
    UstawPrzyciskStrony(ButtonShowMapa);
    ZmieniaczWidoku3D->PokazMapeBenzyny3D(false);
    ZmieniaczWidoku3D->PokazMapeGazu3D(false);
    ZmieniaczWidoku3D->PokazOdchylke3D(false);
    ZmieniaczWidoku3D->PokazMapeKorekcji3D();
}

void TGuiWykresMap::ButtonShowStanClick() {
    PokazMapeWarunkowZebrania();
    // A click on the button that is down finds its view shown already, and the view changer
    // presses nothing then: the click alone must not leave the button up over its view.
    if (ZmieniaczWidoku3D->CzyWidokWarunkowZebrania()) UstawPrzyciskStrony(ButtonShowStan);
}

void TGuiWykresMap::PokazMapeWarunkowZebrania() {
    ZmieniaczWidoku3D->PokazWarunkiZebrania();
    OnPokazMape.Fire(nullptr);
}

void TGuiWykresMap::OdswiezPrzyciskiWidoku() {
    T3DViewChanger& z = *ZmieniaczWidoku3D;
    if (!z.CzyWybrany3D()) return;
    const bool obie = ParMapa3DBenzyny && ParMapa3DGazu;
    for (QToolButton* b : {ButtonShowMapa, ButtonShowBenz, ButtonShowGaz, ButtonShowOdchylka}) Pokaz(b, obie);
    Pokaz(ButtonShowStan, obie && ParAdaptacja3dWlaczona);
    QToolButton* wcisniety = z.CzyMapaKorekcjiWidoczna() ? ButtonShowMapa
                             : z.CzyWidokMapyBenzyny()    ? ButtonShowBenz
                             : z.CzyWidokMapyGazu()       ? ButtonShowGaz
                             : z.CzyWidokOdchylki()       ? ButtonShowOdchylka
                             : z.CzyWidokWarunkowZebrania() ? ButtonShowStan
                                                            : nullptr;
    UstawPrzyciskStrony(wcisniety);
    Pokaz(ButtonKasujMapeOdObrotow, z.CzyMapaKorekcjiWidoczna());
}
