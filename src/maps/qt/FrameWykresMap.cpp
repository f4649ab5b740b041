#include "maps/qt/FrameWykresMap.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/FormatFloat.h"
#include "core/Lang.h"
#include "maps/qt/ObrazyWskaznikow.h"

namespace {

using namespace chart;

template <class S>
S& Seria(TChart& wykres, const char* nazwa, TColor kolor, bool linia, bool punkty, TPointerStyle styl = TPointerStyle::Circle,
         int rozmiar = 3) {
    S& s = wykres.template AddSeries<S>(nazwa);
    TSeriesLook& w = s.EditLook();
    w.color = kolor;
    w.linePen.visible = linia;
    w.pointer.visible = punkty;
    w.pointer.style = styl;
    w.pointer.size = rozmiar;
    return s;
}

// Every series of the map chart under its name, drawn back to front. The maps' points and
// fits, the marker and the deviation run on the right (pressure) axis.
void UtworzSerie(TChart& w) {
    w.LeftAxis().SetMinMax(0, 2.55);
    w.BottomAxis().SetMinMax(0, 25.5);
    w.RightAxis().SetMinMax(0, 100);
    w.DepthAxis().SetMinMax(0, 6000);
    w.EditLook().fontSize = 9;

    // 3D views (hidden in the 2D view).
    auto& korekcja = Seria<TSurfaceSeries>(w, "Wykres3DMapaKorekcji", clWhite, true, false);
    korekcja.EditLook().linePen.color = clGray;
    Seria<TPoint3DSeries>(w, "Wykres3DZaznaczenie", clBlack, false, true, TPointerStyle::Rectangle, 2);
    // Third, so that exchanging the first and the third series moves the RPM scale in front of
    // the surface or behind it as the view turns.
    Seria<TPoint3DSeries>(w, "Wykres3DOsZLabel", clBlack, false, false);
    Seria<TPoint3DSeries>(w, "Wykres3DWskaznik", clBlack, false, true, TPointerStyle::Diamond, 4);
    Seria<TPoint3DSeries>(w, "Wykres3DOsZLinia", clBlack, true, false);
    auto& benz3D = Seria<TSurfaceSeries>(w, "WykresMapaBenz_3Dsurface", clBlue, true, false);
    benz3D.EditLook().linePen.color = RGB(120, 120, 160);
    Seria<TSurfaceSeries>(w, "WykresMapaWarunkowZebraniaBottom_3Dsurface", clRed, false, false);
    Seria<TSurfaceSeries>(w, "WykresMapaWarunkowZebraniaTop_3Dsurface", clYellow, false, false);
    Seria<TPoint3DSeries>(w, "WykresMapaBenz_3Dpoint", RGB(0, 0, 160), false, true, TPointerStyle::Circle, 2);
    auto& gaz3D = Seria<TSurfaceSeries>(w, "WykresMapaGaz_3Dsurface", clGreen, true, false);
    gaz3D.EditLook().linePen.color = RGB(100, 150, 100);
    Seria<TPoint3DSeries>(w, "WykresMapaGaz_3Dpoint", RGB(0, 100, 0), false, true, TPointerStyle::Circle, 2);
    auto& odchylka3D = Seria<TSurfaceSeries>(w, "WykresMapaOdchylka_3Dsurface", RGB(255, 128, 0), true, false);
    odchylka3D.EditLook().linePen.color = RGB(180, 140, 100);
    Seria<TPoint3DSeries>(w, "WykresMapaBenz_3Dwskaznik", clRed, false, true, TPointerStyle::Diamond, 3);
    Seria<TPoint3DSeries>(w, "WykresMapaGaz_3Dwskaznik", clRed, false, true, TPointerStyle::Diamond, 3);
    for (const char* n : {"WykresMapa_3DwskaznikX", "WykresMapa_3DwskaznikY", "WykresMapa_3DwskaznikZ"})
        Seria<TPoint3DSeries>(w, n, clRed, true, false);

    // The 2D view: maps on the right axis, the curve on the left.
    auto prawa = [](TChartSeries& s) { s.onRightAxis = true; };
    prawa(Seria<TPoint3DSeries>(w, "Series1", clRed, false, true, TPointerStyle::Hexagon, 4));
    prawa(Seria<TPoint3DSeries>(w, "Series2", RGB(0, 150, 0), false, true, TPointerStyle::Hexagon, 4));
    prawa(Seria<TPoint3DSeries>(w, "WykresOsOdchylki", clBlack, true, false));
    auto& odchylka = Seria<TPoint3DSeries>(w, "WykresOdchylka", RGB(120, 0, 160), true, false);
    odchylka.EditLook().linePen.width = 3;
    prawa(odchylka);
    prawa(Seria<TPoint3DSeries>(w, "WykresMapaBenz", RGB(220, 0, 0), false, true, TPointerStyle::Circle, 3));
    auto& benzFit = Seria<TPoint3DSeries>(w, "WykresMapaBenzAproksymacja", RGB(160, 0, 0), true, false);
    benzFit.EditLook().linePen.width = 2;
    prawa(benzFit);
    prawa(Seria<TPoint3DSeries>(w, "WykresMapaGaz", RGB(0, 160, 0), false, true, TPointerStyle::Rectangle, 3));
    auto& gazFit = Seria<TPoint3DSeries>(w, "WykresMapaGazAproksymacja", RGB(0, 110, 0), true, false);
    gazFit.EditLook().linePen.width = 2;
    prawa(gazFit);
    prawa(Seria<TPoint3DSeries>(w, "WykresWskaznikX", clGray, true, false));
    prawa(Seria<TPoint3DSeries>(w, "WykresWskaznikY", clGray, true, false));
    // The curve and its points in the colours every theme gives them: the grey-out hands back
    // these, so any other colour would show up after the first focus change. Olive and dashed,
    // the curve is not taken for the gas fit beside it.
    auto& mnoznik = Seria<TPoint3DSeries>(w, "WykresMnoznik", RGB(112, 112, 0), true, false);
    mnoznik.EditLook().linePen.width = 2;
    mnoznik.EditLook().linePen.style = TPenStyle::Dash;
    Seria<TPoint3DSeries>(w, "WykresPunktyMnoznika", RGB(0, 100, 0), false, true, TPointerStyle::Circle, 4);
    Seria<TPoint3DSeries>(w, "WykresPunktMnoznikaAktywny", RGB(255, 160, 0), false, true, TPointerStyle::Circle, 6);
    // Last: the working point stays in sight wherever the curve or its points pass.
    prawa(Seria<TPoint3DSeries>(w, "WykresWskaznik", clBlue, false, true, TPointerStyle::Rectangle, 5));

    // The page opens on the 2D map view: the 3D and deviation series wait for their views.
    for (const char* n : {"Wykres3DMapaKorekcji", "Wykres3DZaznaczenie", "Wykres3DWskaznik", "Wykres3DOsZLabel", "Wykres3DOsZLinia",
                          "WykresMapaBenz_3Dsurface", "WykresMapaWarunkowZebraniaBottom_3Dsurface",
                          "WykresMapaWarunkowZebraniaTop_3Dsurface", "WykresMapaBenz_3Dpoint", "WykresMapaGaz_3Dsurface",
                          "WykresMapaGaz_3Dpoint", "WykresMapaOdchylka_3Dsurface", "WykresMapaBenz_3Dwskaznik",
                          "WykresMapaGaz_3Dwskaznik", "WykresMapa_3DwskaznikX", "WykresMapa_3DwskaznikY", "WykresMapa_3DwskaznikZ",
                          "Series1", "WykresOsOdchylki", "WykresOdchylka"})
        w.FindSeries(n)->SetActive(false);

    TAnnotationTool& legenda = w.AddAnnotation("Wykres3DLegenda");
    legenda.width = 150;
    legenda.height = 54;
    legenda.fontColor = clRed;
    legenda.bold = true;
    legenda.transparency = 40;
    legenda.active = false;
}

QToolButton* PrzyciskStrony(QWidget* rodzic, const char* tekst, int x, int y, int szerokosc) {
    auto* b = new QToolButton(rodzic);
    b->setText(QString::fromUtf8(tekst));
    b->setGeometry(x, y, szerokosc, 25);
    b->setCheckable(true);
    b->hide();
    return b;
}

QLabel* Wskaznik(QWidget* rodzic, TWskaznikTrybu tryb) {
    auto* l = new QLabel(rodzic);
    l->setGeometry(rodzic->width() - 70, 8, 60, 60);
    // Painted larger than the frame ever shows it: the label scales it down smoothly.
    l->setPixmap(ObrazWskaznika(tryb, 128));
    l->setScaledContents(true);
    l->hide();
    return l;
}

}  // namespace

TFrameWykresMap::TFrameWykresMap(QWidget* parent) : QWidget(parent) {
    resize(786, 473);
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    // Behind the chart: they only hold the keyboard focus for it.
    KlawiaturaWykresuMapa = new TKlawiaturaWykresu(this);
    KlawiaturaWykresuMapa3D = new TKlawiaturaWykresu(this);
    KlawiaturaWykresuMapa3DObrot = new TKlawiaturaWykresu(this);
    KlawiaturaWykresuMapa3D_2 = new TKlawiaturaWykresu(this);
    ChartMap = new TChartWidget(this);
    ChartMap->resize(786, 447);
    ChartMap->setCursor(Qt::PointingHandCursor);
    uklad->addWidget(ChartMap, 1);
    for (TKlawiaturaWykresu* k : {KlawiaturaWykresuMapa, KlawiaturaWykresuMapa3D, KlawiaturaWykresuMapa3DObrot, KlawiaturaWykresuMapa3D_2})
        k->lower();

    ButtonShowMapa = PrzyciskStrony(ChartMap, "M", 4, 4, 28);
    ButtonShowBenz = PrzyciskStrony(ChartMap, "B", 4, 30, 28);
    ButtonShowGaz = PrzyciskStrony(ChartMap, "G", 4, 56, 28);
    ButtonShowOdchylka = PrzyciskStrony(ChartMap, "O", 4, 82, 28);
    ButtonShowStan = PrzyciskStrony(ChartMap, "Stan", 32, 30, 60);
    ButtonKasujMapeOdObrotow = PrzyciskStrony(ChartMap, "Kasuj", 32, 4, 60);
    ButtonKasujMapeOdObrotow->setCheckable(false);
    ImageRotateIndicator = Wskaznik(ChartMap, TWskaznikTrybu::Obrot);
    ImageLineEditionIndicator = Wskaznik(ChartMap, TWskaznikTrybu::EdycjaKrzywej);
    ImageSurfaceEditionIndicator = Wskaznik(ChartMap, TWskaznikTrybu::EdycjaPowierzchni);
    ImageSurfaceEditionIndicator_2 = Wskaznik(ChartMap, TWskaznikTrybu::EdycjaPowierzchniRozlana);
    // A right press turns the view while an edit box keeps the keys: the two pictures share
    // their place, and the turning one is what the hand is doing.
    ImageRotateIndicator->raise();

    PanelDolny = new QWidget(this);
    PanelDolny->setFixedHeight(26);
    auto* dol = new QHBoxLayout(PanelDolny);
    dol->setContentsMargins(6, 2, 6, 2);
    QOZorvLabelBenz = new TQOZorvLabel(PanelDolny);
    QOZorvLabelBenz->setText(QStringLiteral("Benzyna"));
    QOZorvLabelBenz->setStyleSheet(QStringLiteral("color: rgb(200,0,0); font-weight: bold"));
    ButtonKasujMapeBenz = new TQOZorvBitBtn(PanelDolny);
    ButtonKasujMapeBenz->setText(QStringLiteral("Kasuj"));
    auto* linia = new QFrame(PanelDolny);
    linia->setFrameShape(QFrame::VLine);
    linia->setFrameShadow(QFrame::Sunken);
    Bevel5 = linia;
    QOZorvLabelGaz = new TQOZorvLabel(PanelDolny);
    QOZorvLabelGaz->setText(QStringLiteral("Gaz"));
    QOZorvLabelGaz->setStyleSheet(QStringLiteral("color: rgb(0,140,0); font-weight: bold"));
    ButtonKasujMapeGaz = new TQOZorvBitBtn(PanelDolny);
    ButtonKasujMapeGaz->setText(QStringLiteral("Kasuj"));
    Button3DView = new TQOZorvBitBtn(PanelDolny);
    Button3DView->setText(QStringLiteral("Widok 3D"));
    Button3DView->setMinimumWidth(120);
    dol->addWidget(QOZorvLabelBenz);
    dol->addWidget(ButtonKasujMapeBenz);
    dol->addWidget(Bevel5);
    dol->addWidget(QOZorvLabelGaz);
    dol->addWidget(ButtonKasujMapeGaz);
    dol->addSpacing(12);
    dol->addWidget(Button3DView);
    dol->addStretch(1);
    dol->addWidget(new QLabel(QStringLiteral("X:"), PanelDolny));
    LebelPozycjaWskX = new QLabel(QString::fromStdString(FormatFloatPattern(0, "0.0")), PanelDolny);
    LebelPozycjaWskX->setMinimumWidth(34);
    LebelPozycjaWskX->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dol->addWidget(LebelPozycjaWskX);
    dol->addWidget(new QLabel(QStringLiteral("[ms]"), PanelDolny));
    dol->addSpacing(12);
    dol->addWidget(new QLabel(QStringLiteral("Y:"), PanelDolny));
    LebelPozycjaWskY = new QLabel(QString::fromStdString(FormatFloatPattern(0, "0.00")), PanelDolny);
    LebelPozycjaWskY->setMinimumWidth(34);
    LebelPozycjaWskY->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dol->addWidget(LebelPozycjaWskY);
    uklad->addWidget(PanelDolny);

    UtworzSerie(ChartMap->Chart());

    gui_ = std::make_shared<TGuiWykresMap>(true);
    GuiWykresMap() = gui_;
    TGuiWykresMap& g = *gui_;
    g.ChartMap = &ChartMap->Chart();
    g.ChartMapWidget = ChartMap;
    g.Frame = this;
    g.ButtonShowBenz = ButtonShowBenz;
    g.ButtonShowStan = ButtonShowStan;
    g.ButtonShowGaz = ButtonShowGaz;
    g.ButtonShowOdchylka = ButtonShowOdchylka;
    g.ButtonShowMapa = ButtonShowMapa;
    g.ButtonKasujMapeBenz = ButtonKasujMapeBenz;
    g.ButtonKasujMapeGaz = ButtonKasujMapeGaz;
    g.QOZorvLabelBenz = QOZorvLabelBenz;
    g.QOZorvLabelGaz = QOZorvLabelGaz;
    g.Button3DView = Button3DView;
    g.ButtonKasujMapeOdObrotow = ButtonKasujMapeOdObrotow;
    g.LebelPozycjaWskX = LebelPozycjaWskX;
    g.LebelPozycjaWskY = LebelPozycjaWskY;
    g.KlawiaturaWykresuMapa = KlawiaturaWykresuMapa;
    g.KlawiaturaWykresuMapa3D = KlawiaturaWykresuMapa3D;
    g.KlawiaturaWykresuMapa3DObrot = KlawiaturaWykresuMapa3DObrot;
    g.KlawiaturaWykresuMapa3D_2 = KlawiaturaWykresuMapa3D_2;
    g.ImageRotateIndicator = ImageRotateIndicator;
    g.ImageLineEditionIndicator = ImageLineEditionIndicator;
    g.ImageSurfaceEditionIndicator = ImageSurfaceEditionIndicator;
    g.ImageSurfaceEditionIndicator_2 = ImageSurfaceEditionIndicator_2;
    g.DodajKontrolkeStronyMap(Bevel5);
    g.DodajKontrolkeStronyMap(QOZorvLabelBenz);
    g.DodajKontrolkeStronyMap(QOZorvLabelGaz);
}

TFrameWykresMap::~TFrameWykresMap() {
    // The widgets go with the frame: the logic writes what is pending and is let go here.
    if (GuiWykresMap() == gui_) GuiWykresMap().reset();
    gui_.reset();
}

void TFrameWykresMap::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    QOZorvLabelBenz->setText(QString::fromStdString(_LANG("415")));
    QOZorvLabelGaz->setText(QString::fromStdString(_LANG("420")));
    ButtonKasujMapeBenz->setText(QString::fromStdString(_LANG("416")));
    ButtonKasujMapeGaz->setText(QString::fromStdString(_LANG("421")));
    // The caption says what a click does: back to 2D while the 3D view is the chosen one.
    const bool w3D = gui_->ZmieniaczWidoku3D && gui_->ZmieniaczWidoku3D->CzyWybrany3D();
    Button3DView->setText(QString::fromStdString(_LANG(w3D ? "425_V2" : "425_V1")));
    TChart& w = ChartMap->Chart();
    // The 2D axes until the view changer sets those of its view.
    if (w.LeftAxis().title.empty()) {
        w.LeftAxis().title = _LANG("411");
        w.BottomAxis().title = _LANG("412");
        w.RightAxis().title = _LANG("413");
    }
    gui_->SetVirtualZorv(std::move(model));
}

void TFrameWykresMap::Process() { gui_->Process(); }

void TFrameWykresMap::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (gui_) gui_->OnZmianaRozmiaru(nullptr);
}
