/*
 * Tests T3DViewChanger against a chart that holds every series of the map chart's frame, with real
 * widgets in an off-screen window and a manual clock that the tests advance by hand to drive its
 * 40 ms steps. Wykres builds the controls and fills a TWykresMap with them, plus lambdas that
 * record or count each callback the changer makes. Zmieniacz binds a changer the way the map
 * chart's first binding does. The tests then cover animated and immediate 2D/3D switches, the
 * series shown in each view, the top view of the collection conditions, the locks, turning by keys
 * and mouse, the angles kept in Map3D, the themes, the axes and drawing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "chart/Chart.h"
#include "maps/qt/3DViewChanger.h"
#include "maps/qt/KlawiaturaWykresu.h"
#include "platform/Clock.h"
#include "platform/ExceptionReport.h"
#include "platform/IniFile.h"
#include "support/AplikacjaOffscreen.h"
#include "support/ScopedLang.h"

namespace {

// Widgets need a QApplication, so Wykres calls this from its first member before any widget is
// built.
void EnsureApp() { testsupport::EnsureOffscreenApp<QApplication>("zorv_maps_qt_tests"); }

// Picks the series type DodajSerie adds: Powierzchnia gives a TSurfaceSeries and Punkty gives a
// TPoint3DSeries.
enum class Rodzaj { Punkty, Powierzchnia };

// The map chart's series as its frame names them.
const struct {
    // The name FindSeries and the theme files use; the theme test checks that each "series" line
    // of a theme names one of these.
    const char* nazwa;
    Rodzaj rodzaj;
} kSerie[] = {
    {"WykresMapaBenz", Rodzaj::Punkty},
    {"WykresMapaBenzAproksymacja", Rodzaj::Punkty},
    {"WykresMapaBenz_3Dpoint", Rodzaj::Punkty},
    {"WykresMapaBenz_3Dsurface", Rodzaj::Powierzchnia},
    {"WykresMapaWarunkowZebraniaBottom_3Dsurface", Rodzaj::Powierzchnia},
    {"WykresMapaWarunkowZebraniaTop_3Dsurface", Rodzaj::Powierzchnia},
    {"WykresMapaGaz", Rodzaj::Punkty},
    {"WykresMapaGazAproksymacja", Rodzaj::Punkty},
    {"WykresMapaGaz_3Dpoint", Rodzaj::Punkty},
    {"WykresMapaGaz_3Dsurface", Rodzaj::Powierzchnia},
    {"WykresMapaOdchylka_3Dsurface", Rodzaj::Powierzchnia},
    {"WykresMapa_3DwskaznikX", Rodzaj::Punkty},
    {"WykresMapa_3DwskaznikY", Rodzaj::Punkty},
    {"WykresMapa_3DwskaznikZ", Rodzaj::Punkty},
    {"WykresMnoznik", Rodzaj::Punkty},
    {"WykresOdchylka", Rodzaj::Punkty},
    {"WykresOsOdchylki", Rodzaj::Punkty},
    {"WykresPunktyMnoznika", Rodzaj::Punkty},
    {"WykresPunktMnoznikaAktywny", Rodzaj::Punkty},
    {"WykresWskaznik", Rodzaj::Punkty},
    {"WykresWskaznikX", Rodzaj::Punkty},
    {"WykresWskaznikY", Rodzaj::Punkty},
    {"Wykres3DOsZLabel", Rodzaj::Punkty},
    {"Wykres3DOsZLinia", Rodzaj::Punkty},
    {"Wykres3DMapaKorekcji", Rodzaj::Powierzchnia},
    {"Wykres3DWskaznik", Rodzaj::Punkty},
    {"Wykres3DZaznaczenie", Rodzaj::Punkty},
    {"WykresMapaBenz_3Dwskaznik", Rodzaj::Punkty},
    {"WykresMapaGaz_3Dwskaznik", Rodzaj::Punkty},
    {"Series1", Rodzaj::Punkty},
    {"Series2", Rodzaj::Punkty},
};

// Arrow keys as the map chart's key holders report them.
constexpr int kLewo = 37, kGora = 38, kPrawo = 39, kDol = 40;

// Theme resources loaded by the theme tests. Only THEME_2D is expected to give a 2D look, and
// THEME_3D_BG must hold the same text as THEME_3.
const char* const kMotywy[] = {"THEME_2D", "THEME_0", "THEME_1", "THEME_2", "THEME_3", "THEME_4", "THEME_3D_BG"};

// Adds the series in table order, so Series(i) follows kSerie.
void DodajSerie(chart::TChart& c) {
    for (const auto& s : kSerie) {
        if (s.rodzaj == Rodzaj::Powierzchnia)
            c.AddSeries<chart::TSurfaceSeries>(s.nazwa);
        else
            c.AddSeries<chart::TPoint3DSeries>(s.nazwa);
    }
    // The legend is an annotation tool, so the tests read it through FindTool(...)->active rather
    // than as a series.
    c.AddAnnotation("Wykres3DLegenda");
}

// Enough data for the pictures: the correction surface, the multiplier curve, collected
// points and the petrol 3D map.
void WypelnijDane(chart::TChart& c) {
    // FindSeries is dereferenced without a check, so DodajSerie must have run on the chart first.
    // The correction surface is a grid of 13 rows by 26 columns: x runs 0..25, y stays within 1 ±
    // 0.2 and depth z = r * 500 runs 0..6000.
    auto& korekcja = *c.FindSeries("Wykres3DMapaKorekcji");
    for (int r = 0; r < 13; ++r)
        for (int k = 0; k < 26; ++k) korekcja.AddXYZ(k, 1 + 0.2 * std::sin(k / 4.0) * std::cos(r / 3.0), r * 500);
    auto& mnoznik = *c.FindSeries("WykresMnoznik");
    // 256 points with x from 0 to 25.5 in steps of 0.1 and y within 1 ± 0.3.
    for (int i = 0; i < 256; ++i) mnoznik.AddXYZ(i * 0.1, 1.0 + 0.3 * std::sin(i / 40.0), 0);
    auto& benz = *c.FindSeries("WykresMapaBenz");
    // 19 collected points, x = 1..19, y rising from 1.13 to 1.67.
    for (int i = 1; i < 20; ++i) benz.AddXYZ(i, 1.1 + i * 0.03, 0);
    auto& benz3D = *c.FindSeries("WykresMapaBenz_3Dsurface");
    // A 12 by 10 grid with x = 10..100. The last cell (r = 11, k = 9) gives y = 2 + 13.5 + 5.5 =
    // 21 at z = 5500.
    for (int r = 0; r < 12; ++r)
        for (int k = 0; k < 10; ++k) benz3D.AddXYZ(10 + k * 10, 2 + k * 1.5 + r * 0.5, r * 500);
    auto& oz = *c.FindSeries("Wykres3DOsZLabel");
    // The RPM labels sit at x = 27, past the correction surface's last column at x = 25.
    for (int z : {0, 500, 1500, 2500, 3500, 4500, 5500, 6000}) oz.AddXYZ(27, 1, z);
    c.FindSeries("WykresWskaznik")->AddXYZ(5, 1.2, 0);
}

// The map chart's controls and its operations, counted.
struct Wykres {
    // The language table maps only the 3D button's two texts. The button reads "3D view" in 2D and
    // "2D view" once a switch to 3D starts.
    Wykres() : lang({{"425_V1", "3D view"}, {"425_V2", "2D view"}}) {
        DodajSerie(chart);
        // isVisible on a child stays false while its window is hidden, so the window is shown
        // before any test reads the buttons' visibility.
        okno.resize(800, 480);
        // Checkable, so isChecked reports what the changer sets on these buttons.
        for (QToolButton* b : {pokazBenz, pokazStan, pokazGaz, pokazOdchylka, pokazMapa}) b->setCheckable(true);
        okno.show();

        // The changer reaches the chart and every control through these fields. Tests that change
        // a field afterwards bind again so the changer picks up the new value.
        czesci.ChartMap = &chart;
        czesci.Button3DView = przycisk3D;
        czesci.ButtonKasujMapeOdObrotow = kasujKorekcje;
        czesci.ButtonKasujMapeBenz = kasujBenz;
        czesci.ButtonKasujMapeGaz = kasujGaz;
        czesci.QOZorvLabelBenz = etykietaBenz;
        czesci.QOZorvLabelGaz = etykietaGaz;
        czesci.KlawiaturaWykresuMapa = klawiatura;
        czesci.KlawiaturaWykresuMapa3D = klawiatura3D;
        czesci.KlawiaturaWykresuMapa3DObrot = klawiaturaObrot;
        czesci.KlawiaturaWykresuMapa3D_2 = klawiatura3D_2;
        czesci.ImageRotateIndicator = obraz[0];
        czesci.ImageLineEditionIndicator = obraz[1];
        czesci.ImageSurfaceEditionIndicator = obraz[2];
        czesci.ImageSurfaceEditionIndicator_2 = obraz[3];
        czesci.ButtonShowBenz = pokazBenz;
        czesci.ButtonShowStan = pokazStan;
        czesci.ButtonShowGaz = pokazGaz;
        czesci.ButtonShowOdchylka = pokazOdchylka;
        czesci.ButtonShowMapa = pokazMapa;
        // The view is always reported as switched on. The callbacks below store into Wykres
        // fields, so the tests can read the flags the changer sets and count the calls it makes.
        czesci.StanWlaczeniaWidoku = [] { return true; };
        czesci.UstawWidokMapyKorekcji = [this](bool b) { widokMapyKorekcji = b; };
        czesci.ZaworLPGOtwarty = [this] { return zaworOtwarty; };
        czesci.SilnikTurbo = [this] { return turbo; };
        czesci.PokazMape = [this] { ++pokazMape; };
        czesci.PodlaczModelPonownie = [this] { ++podlaczenia; };
        czesci.PokazStroneKorekcji = [this] { ++stronyKorekcji; };
        czesci.PokazKontrolkiWidoku2D = [this](bool b) { kontrolki2D = b; };
    }

    // Members are built in declaration order, so this first member makes sure the application
    // exists before okno and its children.
    struct Aplikacja {
        Aplikacja() { EnsureApp(); }
    } aplikacja;  // before any widget
    // Starts at 1000 and only moves when a test calls Advance; the changer's timed steps run on
    // those advances.
    platform::ManualClock clock{1000};
    testsupport::ScopedLang lang;
    chart::TChart chart;
    // Parent of every widget below, which Qt deletes with it. The raw pointers are never deleted
    // on their own, and okno must stay declared before them.
    QWidget okno;
    QPushButton* przycisk3D = new QPushButton(&okno);
    QToolButton* kasujKorekcje = new QToolButton(&okno);
    QPushButton* kasujBenz = new QPushButton(&okno);
    QPushButton* kasujGaz = new QPushButton(&okno);
    QLabel* etykietaBenz = new QLabel(&okno);
    QLabel* etykietaGaz = new QLabel(&okno);
    TKlawiaturaWykresu* klawiatura = new TKlawiaturaWykresu(&okno);
    TKlawiaturaWykresu* klawiatura3D = new TKlawiaturaWykresu(&okno);
    TKlawiaturaWykresu* klawiaturaObrot = new TKlawiaturaWykresu(&okno);
    TKlawiaturaWykresu* klawiatura3D_2 = new TKlawiaturaWykresu(&okno);
    // In order: rotation, line edition, surface edition and second surface edition indicators, as
    // bound in the constructor.
    QLabel* obraz[4] = {new QLabel(&okno), new QLabel(&okno), new QLabel(&okno), new QLabel(&okno)};
    QToolButton* pokazBenz = new QToolButton(&okno);
    QToolButton* pokazStan = new QToolButton(&okno);
    QToolButton* pokazGaz = new QToolButton(&okno);
    QToolButton* pokazOdchylka = new QToolButton(&okno);
    QToolButton* pokazMapa = new QToolButton(&okno);
    T3DViewChanger::TWykresMap czesci;

    bool widokMapyKorekcji = false;
    bool zaworOtwarty = false;
    // Starts true; the conditions test expects it to still be true after the top view is shown.
    bool kontrolki2D = true;
    // Empty stands for an engine with no turbo parameter. In that case the axes test skips the
    // pressure axis checks.
    std::optional<double> turbo;
    int pokazMape = 0, podlaczenia = 0, stronyKorekcji = 0;

    // Names of the active series as a set, so a test can compare whole views without caring about
    // order.
    std::set<std::string> Aktywne() const {
        std::set<std::string> on;
        for (int i = 0; i < chart.SeriesCount(); ++i)
            if (chart.Series(i).Active()) on.insert(chart.Series(i).Name());
        return on;
    }
};

// A changer attached to the test's chart, as the map chart's first binding attaches it.
std::unique_ptr<T3DViewChanger> Zmieniacz(Wykres& w, bool withThemes = false) {
    auto z = std::make_unique<T3DViewChanger>(withThemes);
    z->PodlaczGui(nullptr, w.czesci);
    return z;
}

TEST(T3DViewChanger, TheFirstBindingPutsTheChartInto2DAtOnce) {
    Wykres w;
    auto z = Zmieniacz(w);
    EXPECT_TRUE(z->Podlaczony);
    EXPECT_FALSE(z->CzyWidok3D());
    EXPECT_FALSE(w.chart.View().view3D);
    EXPECT_FALSE(z->AnimacjaTrwa);
    EXPECT_EQ(z->Elewacja3D, 350);
    EXPECT_EQ(z->Obrot3D, 355);
    EXPECT_TRUE(w.przycisk3D->isEnabled());
    EXPECT_EQ(w.przycisk3D->text().toStdString(), "3D view");
    EXPECT_EQ(w.pokazMape, 1);
    EXPECT_TRUE(w.chart.FindSeries("WykresMnoznik")->Active());
    EXPECT_FALSE(w.chart.FindSeries("Wykres3DMapaKorekcji")->Active());

    // The change made here must survive a second binding of the same changer.
    z->Elewacja3D = 300;
    z->PodlaczGui(nullptr, w.czesci);
    EXPECT_EQ(z->Elewacja3D, 300) << "a later binding keeps the view values";
}

// An animated switch to 3D disables the 3D button until it ends and runs one step each 40 ms.
TEST(T3DViewChanger, AnAnimatedSwitchTakesSixStepsOf40Ms) {
    Wykres w;
    auto z = Zmieniacz(w);
    z->PrzelaczNa3D(false);
    EXPECT_TRUE(z->AnimacjaTrwa);
    EXPECT_FALSE(w.przycisk3D->isEnabled());
    EXPECT_EQ(w.przycisk3D->text().toStdString(), "2D view");

    // 360 → 350 and 360 → 355 in sixths, cut to whole degrees.
    const int elewacje[] = {358, 356, 355, 353, 351, 350};
    const int obroty[] = {359, 358, 357, 356, 355, 355};
    // Step 4, for example, gives elevation 360 − 10·4/6 = 353.33, cut to 353, and rotation 360 −
    // 5·4/6 = 356.67, cut to 356.
    for (int k = 0; k < 6; ++k) {
        // 39 ms leaves Krok unchanged and the next 1 ms makes the step, which pins the step to
        // exactly 40 ms.
        w.clock.Advance(39);
        EXPECT_EQ(z->Krok, k) << "no step before 40 ms, step " << k;
        w.clock.Advance(1);
        EXPECT_EQ(w.chart.View().elevation, elewacje[k]) << "step " << k + 1;
        EXPECT_EQ(w.chart.View().rotation, obroty[k]) << "step " << k + 1;
        EXPECT_TRUE(w.chart.View().view3D);
        // Halfway through, both directions are requested animated; the switch must go on toward 3D
        // in correction mode.
        if (k == 2) {
            z->PrzelaczNa2D(false);
            z->PrzelaczNa3D(false);
            EXPECT_TRUE(z->KierunekDo3D) << "an animated request during the switch is ignored";
            EXPECT_TRUE(z->CzyWybrany3D());
            EXPECT_EQ(z->TrybWidoku, widok3d::TrybKorekcji);
        }
    }
    // Besides the angles, a finished 3D view has zoom 80 and perspective 100.
    EXPECT_EQ(w.chart.View().zoom, 80);
    EXPECT_EQ(w.chart.View().perspective, 100);
    EXPECT_TRUE(z->AnimacjaTrwa) << "the switch ends on the tick after the sixth step";
    // Seventh tick: six steps plus the tick that ends the switch make 280 ms, the wait the other
    // tests use.
    w.clock.Advance(40);
    EXPECT_FALSE(z->AnimacjaTrwa);
    EXPECT_TRUE(z->CzyWidok3D());
    EXPECT_TRUE(w.przycisk3D->isEnabled());
    // Ten more periods would move the angles again if the timer were still running.
    w.clock.Advance(400);
    EXPECT_EQ(w.chart.View().elevation, 350) << "the timer has stopped";
}

// Each round waits 280 ms, a full animation, in both directions. The 3D angles must neither drift
// nor get cut again.
TEST(T3DViewChanger, SwitchingBackAndForthKeepsThe3DAngles) {
    Wykres w;
    auto z = Zmieniacz(w);
    for (int i = 0; i < 4; ++i) {
        z->PrzelaczNa3D(false);
        w.clock.Advance(280);
        EXPECT_EQ(w.chart.View().elevation, 350) << "round " << i;
        EXPECT_EQ(w.chart.View().rotation, 355) << "round " << i;
        z->PrzelaczNa2D(false);
        w.clock.Advance(280);
        EXPECT_EQ(z->Elewacja3D, 350) << "round " << i;
        EXPECT_EQ(z->Obrot3D, 355) << "round " << i;
    }
}

// 80 ms is two animation steps; the immediate switch to 2D must cut the animation short and leave
// no timer running.
TEST(T3DViewChanger, AnImmediateSwitchEndsAtOnceEvenDuringAnAnimation) {
    Wykres w;
    auto z = Zmieniacz(w);
    z->PrzelaczNa3D(false);
    w.clock.Advance(80);
    z->PrzelaczNa2D(true);
    EXPECT_FALSE(z->AnimacjaTrwa);
    EXPECT_FALSE(z->CzyWidok3D());
    EXPECT_FALSE(w.chart.View().view3D);
    z->PrzelaczNa3D(true);
    EXPECT_FALSE(z->AnimacjaTrwa);
    EXPECT_TRUE(w.chart.View().view3D);
    EXPECT_EQ(w.chart.View().elevation, 350);
    EXPECT_EQ(w.chart.View().rotation, 355);
}

// The comparison is made on whole sets, so an extra active series fails the test just as a missing
// one does.
TEST(T3DViewChanger, EachViewShowsItsOwnSeries) {
    Wykres w;
    auto z = Zmieniacz(w);
    const std::set<std::string> serie2D = {"WykresMapaBenz", "WykresMapaBenzAproksymacja", "Series1", "Series2",
                                           "WykresMapaGaz", "WykresMapaGazAproksymacja", "WykresMnoznik",
                                           "WykresPunktMnoznikaAktywny", "WykresPunktyMnoznika", "WykresWskaznik",
                                           "WykresWskaznikX", "WykresWskaznikY", "WykresOdchylka", "WykresOsOdchylki"};
    EXPECT_EQ(w.Aktywne(), serie2D) << "2D: the deviation series are left to the map page";

    // Immediate switch into 3D lands in the correction view with the legend shown.
    z->PrzelaczNa3D(true);
    EXPECT_EQ(w.Aktywne(), (std::set<std::string>{"Wykres3DMapaKorekcji", "Wykres3DWskaznik", "Wykres3DOsZLabel",
                                                  "Wykres3DOsZLinia", "WykresMnoznik", "WykresPunktMnoznikaAktywny",
                                                  "WykresPunktyMnoznika"}));
    EXPECT_TRUE(z->CzyMapaKorekcjiWidoczna());
    EXPECT_TRUE(w.widokMapyKorekcji);
    EXPECT_TRUE(w.chart.FindTool("Wykres3DLegenda")->active);

    // pokaz is the changer's show method for one view; tryb is the mode it is expected to set.
    struct Row {
        const char* name;
        void (T3DViewChanger::*pokaz)(bool);
        std::uint8_t tryb;
        std::set<std::string> serie;
    };
    const std::set<std::string> osie = {"Wykres3DOsZLabel", "Wykres3DOsZLinia"};
    const std::set<std::string> linie = {"WykresMapa_3DwskaznikX", "WykresMapa_3DwskaznikY", "WykresMapa_3DwskaznikZ"};
    // Each 3D map view also shows the depth axis series. Petrol and gas add the three marker
    // lines; deviation does not.
    auto z3 = [&](std::set<std::string> s, bool zLiniami) {
        s.insert(osie.begin(), osie.end());
        if (zLiniami) s.insert(linie.begin(), linie.end());
        return s;
    };
    const Row rows[] = {
        {"petrol", &T3DViewChanger::PokazMapeBenzyny3D, widok3d::TrybBenzyny,
         z3({"WykresMapaBenz_3Dpoint", "WykresMapaBenz_3Dwskaznik", "WykresMapaBenz_3Dsurface"}, true)},
        {"gas", &T3DViewChanger::PokazMapeGazu3D, widok3d::TrybGazu,
         z3({"WykresMapaGaz_3Dpoint", "WykresMapaGaz_3Dwskaznik", "WykresMapaGaz_3Dsurface"}, true)},
        {"deviation", &T3DViewChanger::PokazOdchylke3D, widok3d::TrybOdchylki, z3({"WykresMapaOdchylka_3Dsurface"}, false)},
    };
    for (const Row& row : rows) {
        // As the page buttons do: the other views' series hidden first.
        for (const Row& other : rows) ((*z).*other.pokaz)(false);
        ((*z).*row.pokaz)(true);
        EXPECT_EQ(z->TrybWidoku, row.tryb) << row.name;
        EXPECT_EQ(w.Aktywne(), row.serie) << row.name;
        EXPECT_FALSE(w.widokMapyKorekcji) << row.name;
        EXPECT_FALSE(z->CzyMapaKorekcjiWidoczna()) << row.name;
        EXPECT_FALSE(w.klawiatura->isEnabled()) << row.name;
        EXPECT_TRUE(w.klawiaturaObrot->isEnabled()) << row.name;
        EXPECT_FALSE(w.kasujBenz->isVisible()) << row.name;
    }
    // The deviation row runs last, so the left axis holds its −50..50 range here.
    EXPECT_EQ(w.chart.LeftAxis().Minimum(), -50);
    EXPECT_EQ(w.chart.LeftAxis().Maximum(), 50);
    EXPECT_TRUE(z->CzyWidokOdchylki());

    // Going back to the correction map restores its own mode, its clear button and a left axis up
    // to 2.55.
    z->PokazMapeKorekcji3D();
    EXPECT_EQ(z->TrybWidoku, widok3d::TrybKorekcji);
    EXPECT_TRUE(w.kasujKorekcje->isVisible());
    EXPECT_EQ(w.chart.LeftAxis().Maximum(), 2.55);
}

// The conditions view is expected to keep the petrol surface and both condition surfaces, hide the
// petrol marker and hide the left axis labels.
TEST(T3DViewChanger, TheConditionsViewIsATopViewThatDoesNotTurn) {
    Wykres w;
    auto z = Zmieniacz(w);
    // A marker point at x = −5 lies left of the axis; the view is expected to move it to the
    // bottom axis minimum.
    w.chart.FindSeries("WykresMapaBenz_3Dwskaznik")->AddXYZ(-5, 1, 0);
    z->PrzelaczNa3D(true);
    // The user's own angles before the top view; they must end in Elewacja3D and come back when 2D
    // is chosen.
    w.chart.SetElevation(340);
    w.chart.SetRotation(300);
    z->PokazWarunkiZebrania();
    EXPECT_EQ(z->TrybWidoku, widok3d::TrybWarunkow);
    EXPECT_TRUE(z->CzyWidokWarunkowZebrania());
    EXPECT_TRUE(z->CzyWidokMapy3D());
    EXPECT_TRUE(w.chart.View().view3D);
    // The top view is elevation 270, rotation 360, zoom 80 and perspective 0, whatever the angles
    // were before.
    EXPECT_EQ(w.chart.View().elevation, 270);
    EXPECT_EQ(w.chart.View().rotation, 360);
    EXPECT_EQ(w.chart.View().zoom, 80);
    EXPECT_EQ(w.chart.View().perspective, 0);
    EXPECT_EQ(z->Elewacja3D, 340) << "the user's angles are kept for the way back";
    EXPECT_TRUE(w.chart.FindSeries("WykresMapaWarunkowZebraniaBottom_3Dsurface")->Active());
    EXPECT_TRUE(w.chart.FindSeries("WykresMapaWarunkowZebraniaTop_3Dsurface")->Active());
    EXPECT_TRUE(w.chart.FindSeries("WykresMapaBenz_3Dsurface")->Active());
    EXPECT_FALSE(w.chart.FindSeries("WykresMapaBenz_3Dwskaznik")->Active());
    EXPECT_EQ(w.chart.FindSeries("WykresMapaBenz_3Dwskaznik")->XValue(0), w.chart.BottomAxis().Minimum());
    EXPECT_FALSE(w.chart.LeftAxis().look.visible);
    EXPECT_TRUE(w.pokazStan->isChecked());
    EXPECT_FALSE(w.pokazBenz->isChecked());
    EXPECT_TRUE(w.kasujBenz->isVisible());
    EXPECT_FALSE(w.kasujGaz->isVisible());
    EXPECT_TRUE(w.kontrolki2D);

    // Left, Down and a right-button drag are tried, and 200 ms, five periods, are given for them
    // to act.
    int strzalki[] = {kLewo, kDol};
    for (int& k : strzalki) z->ObracajKlawiszami(k);
    z->ObracajMysza(Qt::RightButton, 0, 0);
    z->ObracajMysza(Qt::RightButton, 60, 80);
    w.clock.Advance(200);
    EXPECT_EQ(w.chart.View().elevation, 270) << "neither keys nor mouse turn the top view";
    EXPECT_EQ(w.chart.View().rotation, 360);

    // Calling it again while already in the top view must not copy 270 over the kept angles.
    z->PokazWarunkiZebrania();
    EXPECT_EQ(z->Elewacja3D, 340) << "a second call changes nothing";

    // Even though the view is now 2D, the chart's angles are set back to 340/300.
    z->PrzelaczNa2D(true);
    EXPECT_EQ(w.chart.View().elevation, 340) << "the angles from before the top view come back";
    EXPECT_EQ(w.chart.View().rotation, 300);
    EXPECT_EQ(z->TrybWidoku, widok3d::Tryb2D);
}

// Both locks are tried through member pointers. With a lock held, no animated, immediate or
// conditions request may bring 3D back, even after 400 ms.
TEST(T3DViewChanger, ALockedChartStaysIn2D) {
    struct Row {
        const char* name;
        void (T3DViewChanger::*zablokuj)();
    };
    const Row rows[] = {{"3D locked", &T3DViewChanger::Zablokuj3D}, {"file view", &T3DViewChanger::ZablokujDlaPliku}};
    for (const Row& row : rows) {
        Wykres w;
        auto z = Zmieniacz(w);
        z->PrzelaczNa3D(true);
        ((*z).*row.zablokuj)();
        EXPECT_FALSE(w.chart.View().view3D) << row.name;
        EXPECT_FALSE(w.przycisk3D->isEnabled()) << row.name;
        z->PrzelaczNa3D(false);
        z->PrzelaczNa3D(true);
        z->PokazWarunkiZebrania();
        w.clock.Advance(400);
        EXPECT_FALSE(w.chart.View().view3D) << row.name;
        EXPECT_EQ(z->TrybWidoku, widok3d::Tryb2D) << row.name;
        EXPECT_FALSE(w.przycisk3D->isEnabled()) << row.name;
    }

    // The two locks are held apart. The 3D button comes back only when both have been released,
    // and a switch to 2D frees neither.
    Wykres w;
    auto z = Zmieniacz(w);
    z->Zablokuj3D();
    z->PrzelaczNa2D(true);
    EXPECT_FALSE(w.przycisk3D->isEnabled()) << "a switch to 2D does not free the button of a locked chart";
    z->Odblokuj3D();
    EXPECT_TRUE(w.przycisk3D->isEnabled());
    z->ZablokujDlaPliku();
    z->Odblokuj3D();
    EXPECT_FALSE(w.przycisk3D->isEnabled()) << "the file view still holds it";
    z->OdblokujPoPliku();
    EXPECT_TRUE(w.przycisk3D->isEnabled());
    z->PrzelaczNa3D(true);
    EXPECT_TRUE(w.chart.View().view3D);
}

// The file view keeps the angles within 270..360: elevation 200 is raised to 270 and rotation 330,
// already inside, stays.
TEST(T3DViewChanger, TheFileViewKeepsTheAnglesWithinAQuarterTurn) {
    Wykres w;
    auto z = Zmieniacz(w);
    z->PrzelaczNa3D(true);
    w.chart.SetElevation(200);
    w.chart.SetRotation(330);
    z->ZablokujDlaPliku();
    EXPECT_EQ(z->Elewacja3D, 270);
    EXPECT_EQ(z->Obrot3D, 330);
    EXPECT_TRUE(z->BlokadaPliku);
}

// Per the rows, Left adds 3 to the rotation and Right takes 3 off; Up takes 2 off the elevation
// and Down adds 2. Moves made before the 40 ms redraw are summed, so 330 with Left, Left gives
// 336. An elevation that would go past 360 is refused, while a rotation of exactly 360 is taken.
TEST(T3DViewChanger, ArrowsAndTheRightButtonTurnTheChartOncePer40Ms) {
    struct Row {
        const char* name;
        int obrot, elewacja;
        std::vector<int> klawisze;
        int noweObrot, nowaElewacja;
    };
    const Row rows[] = {
        {"rotation 360 is taken", 357, 350, {kLewo}, 360, 350},
        {"elevation 360 is refused", 355, 358, {kDol}, 355, 358},
        {"moves add up before the redraw", 330, 340, {kLewo, kLewo, kGora}, 336, 338},
        {"right turns back", 330, 340, {kPrawo}, 327, 340},
        {"other keys do nothing", 330, 340, {65, 41}, 330, 340},
    };
    for (const Row& row : rows) {
        Wykres w;
        auto z = Zmieniacz(w);
        z->PrzelaczNa3D(true);
        w.chart.SetRotation(row.obrot);
        w.chart.SetElevation(row.elewacja);
        for (int k : row.klawisze) z->ObracajKlawiszami(k);
        // The turn appears only on the 40 ms tick, not when the key is handled.
        w.clock.Advance(39);
        EXPECT_EQ(w.chart.View().rotation, row.obrot) << row.name << ": not before 40 ms";
        w.clock.Advance(1);
        EXPECT_EQ(w.chart.View().rotation, row.noweObrot) << row.name;
        EXPECT_EQ(w.chart.View().elevation, row.nowaElewacja) << row.name;
    }

    Wykres w;
    auto z = Zmieniacz(w);
    z->PrzelaczNa3D(true);
    w.chart.SetRotation(360);
    w.chart.SetElevation(350);
    // A move without the right button only sets the drag's starting point. The drag to 97, 92
    // would take the rotation past 360, so only the tilt to 352 is applied.
    z->ObracajMysza(Qt::NoButton, 100, 100);
    z->ObracajMysza(Qt::RightButton, 97, 92);
    w.clock.Advance(40);
    EXPECT_EQ(w.chart.View().rotation, 360) << "a drag to 361 leaves the rotation";
    EXPECT_EQ(w.chart.View().elevation, 352) << "and still tilts";
    z->ObracajMysza(Qt::NoButton, 50, 50);
    w.clock.Advance(40);
    EXPECT_EQ(w.chart.View().elevation, 352) << "without the right button nothing turns";
}

// Values read from the Map3D section are kept within 270..360. A missing section or a value that
// is not a number leaves the present 350/355.
TEST(T3DViewChanger, TheAnglesAreSavedInMap3D) {
    const std::string plik = std::filesystem::temp_directory_path() / "zorv_3dviewchanger_test.ini";
    struct Row {
        const char* name;
        const char* tekst;  // the section as the file holds it
        double elewacja, obrot;
    };
    const Row rows[] = {
        {"too low", "[Map3D]\nElevation3D=200\nRotation3D=200\n", 270, 270},
        {"too high", "[Map3D]\nElevation3D=400\nRotation3D=400\n", 360, 360},
        {"inside", "[Map3D]\nElevation3D=300\nRotation3D=320\n", 300, 320},
        {"missing keeps the present", "[Main]\n", 350, 355},
        {"not a number keeps the present", "[Map3D]\nElevation3D=abc\n", 350, 355},
    };
    for (const Row& row : rows) {
        {
            std::FILE* f = std::fopen(plik.c_str(), "w");
            ASSERT_TRUE(f);
            std::fputs(row.tekst, f);
            std::fclose(f);
        }
        Wykres w;
        auto z = Zmieniacz(w);
        platform::TIniFile ini(plik);
        z->WczytajUstawienia(&ini);
        EXPECT_EQ(z->Elewacja3D, row.elewacja) << row.name;
        EXPECT_EQ(z->Obrot3D, row.obrot) << row.name;
    }

    // Saving writes the chart's angles while in 3D and the kept angles while in 2D. The top view's
    // 270 is never written.
    Wykres w;
    auto z = Zmieniacz(w);
    platform::TIniFile ini(plik);
    z->PrzelaczNa3D(true);
    w.chart.SetElevation(320);
    w.chart.SetRotation(310);
    z->ZapiszUstawienia(&ini);
    EXPECT_EQ(ini.ReadInteger("Map3D", "Elevation3D", 0), 320) << "in 3D the chart's present angles";
    EXPECT_EQ(ini.ReadInteger("Map3D", "Rotation3D", 0), 310);
    z->PrzelaczNa2D(false);
    w.clock.Advance(400);
    ASSERT_FALSE(w.chart.View().view3D);
    z->ZapiszUstawienia(&ini);
    EXPECT_EQ(ini.ReadInteger("Map3D", "Elevation3D", 0), 320) << "in 2D the angles kept at the switch";
    EXPECT_EQ(ini.ReadInteger("Map3D", "Rotation3D", 0), 310);
    z->PokazWarunkiZebrania();
    z->ZapiszUstawienia(&ini);
    EXPECT_EQ(ini.ReadInteger("Map3D", "Elevation3D", 0), 320) << "never the top view";
    std::filesystem::remove(plik);
}

// Each theme must load without throwing, style more than ten series, and only name series that the
// frame has.
TEST(T3DViewChanger, EveryThemeLoadsIntoTheMapChart) {
    std::set<std::string> nazwy;
    for (const auto& s : kSerie) nazwy.insert(s.nazwa);
    for (const char* motyw : kMotywy) {
        const std::string_view tekst = ZasobMotywuWykresu(motyw);
        ASSERT_FALSE(tekst.empty()) << motyw;
        chart::TChart c;
        DodajSerie(c);
        std::istringstream in{std::string(tekst)};
        EXPECT_NO_THROW(c.LoadTheme(in)) << motyw;
        // Every series a theme styles is one of the frame's.
        std::istringstream linie{std::string(tekst)};
        int serie = 0;
        for (std::string l; std::getline(linie, l);) {
            // Only lines that begin with series and a quote are counted. substr(8, size − 9) drops
            // that 8-character prefix and the closing quote: a 16-character line naming Series1
            // yields the 7 characters of Series1.
            if (l.rfind("series \"", 0) != 0) continue;
            ++serie;
            EXPECT_TRUE(nazwy.count(l.substr(8, l.size() - 9))) << motyw << ": " << l;
        }
        EXPECT_GT(serie, 10) << motyw;
        EXPECT_EQ(c.Look().view.view3D, std::string(motyw) != "THEME_2D") << motyw;
    }
    EXPECT_EQ(ZasobMotywuWykresu("THEME_3D_BG"), ZasobMotywuWykresu("THEME_3"));
    // An unknown theme name gives empty text.
    EXPECT_TRUE(ZasobMotywuWykresu("THEME_5").empty());
}

// The RPM scale series labels the depth once (the depth axis neither numbers nor names it), and
// the legend's three rows, drawn in the colours of the axes they name, differ in every 3D look.
TEST(T3DViewChanger, Every3DLookLabelsTheRpmOnceAndKeepsTheLegendsColoursApart) {
    for (const char* motyw : kMotywy) {
        // THEME_2D is skipped because it is the one look without a 3D view.
        if (std::string(motyw) == "THEME_2D") continue;
        SCOPED_TRACE(motyw);
        chart::TChart c;
        DodajSerie(c);
        std::istringstream in{std::string(ZasobMotywuWykresu(motyw))};
        c.LoadTheme(in);
        EXPECT_FALSE(c.DepthAxis().look.labelsVisible);
        EXPECT_FALSE(c.DepthAxis().look.titleVisible);
        const chart::TChartSeries* skala = c.FindSeries("Wykres3DOsZLabel");
        ASSERT_NE(skala, nullptr);
        EXPECT_TRUE(skala->Look().marks.visible);
        // The legend's rows take their colours from the left and bottom axis labels and from the
        // RPM scale marks, so all three must be pairwise distinct.
        const chart::TColor lewa = c.LeftAxis().look.labelsColor, dolna = c.BottomAxis().look.labelsColor,
                            obroty = skala->Look().marks.fontColor;
        EXPECT_NE(lewa, dolna);
        EXPECT_NE(lewa, obroty);
        EXPECT_NE(dolna, obroty);
    }
}

TEST(T3DViewChanger, AThemeThatDoesNotLoadLeavesThePreviousOne) {
    std::vector<std::string> zgloszone;
    // Every report is collected here, and the previous reporter is put back at the end so later
    // tests keep theirs.
    const auto poprzedni =
        platform::SetExceptionReporter([&](const std::string& m) { zgloszone.push_back(m); });
    Wykres w;
    auto z = Zmieniacz(w, true);
    // withThemes loads all three templates at construction, which the checks below compare
    // against.
    ASSERT_TRUE(z->Szablon2D && z->Szablon3D && z->Szablon3DTlo);
    const chart::TChart* stary = z->Szablon3D.get();
    // A theme the loader rejects must leave the 3D template as it was and make exactly one report
    // naming the bad key.
    std::istringstream zly("chart\n  back = green\n");
    z->LoadThemeFromStream(zly);
    EXPECT_EQ(z->Szablon3D.get(), stary);
    ASSERT_EQ(zgloszone.size(), 1u);
    EXPECT_NE(zgloszone[0].find("back"), std::string::npos);
    // An unknown theme name is also reported and keeps the old template.
    z->LoadTheme("THEME_9");
    EXPECT_EQ(z->Szablon3D.get(), stary);
    EXPECT_EQ(zgloszone.size(), 2u);

    // In 2D a good theme replaces the template but leaves the chart white and does not bind the
    // model again.
    z->LoadTheme("THEME_3");
    EXPECT_NE(z->Szablon3D.get(), stary);
    EXPECT_EQ(w.podlaczenia, 0) << "in 2D the new look waits for the next switch";
    EXPECT_EQ(w.chart.Look().backColor, chart::RGB(255, 255, 255));
    z->PrzelaczNa3D(true);
    EXPECT_EQ(w.chart.Look().backColor, chart::RGB(0, 0, 0));
    // In 3D a new theme applies at once, keeps the present elevation, rebinds the model once and
    // shows the correction page once.
    w.chart.SetElevation(333);
    z->LoadTheme("THEME_2");
    EXPECT_EQ(w.chart.Look().backColor, chart::RGB(0xD0, 0xD0, 0xD0));
    EXPECT_EQ(w.chart.View().elevation, 333) << "the present angles stay";
    EXPECT_EQ(w.podlaczenia, 1);
    EXPECT_EQ(w.stronyKorekcji, 1);
    platform::SetExceptionReporter(poprzedni);
}

// A look picked while the collection conditions are shown from the top opens the correction
// page at the user's angles, not at the top view's.
TEST(T3DViewChanger, ALookPickedInTheTopViewKeepsTheUsersAngles) {
    Wykres w;
    auto z = Zmieniacz(w, true);
    z->PrzelaczNa3D(true);
    w.chart.SetElevation(320);
    w.chart.SetRotation(300);
    z->PokazWarunkiZebrania();
    ASSERT_EQ(w.chart.View().elevation, 270);
    // Loading a look here must apply the user's kept 320/300 to the chart, not the top view's
    // 270/360.
    z->LoadTheme("THEME_3");
    EXPECT_EQ(z->Elewacja3D, 320);
    EXPECT_EQ(z->Obrot3D, 300);
    EXPECT_EQ(w.chart.View().elevation, 320);
    EXPECT_EQ(w.chart.View().rotation, 300);
    EXPECT_EQ(w.stronyKorekcji, 1);
}

TEST(T3DViewChanger, TheMarkerTakesTheValveColourAndTheOptionsApply) {
    struct Row {
        const char* name;
        bool otwarty;
        chart::TColor kolor;
    };
    // At binding with themes, the 2D marker takes green when the valve is open and blue when it is
    // closed.
    const Row rows[] = {{"valve open", true, chart::clGreen}, {"valve closed", false, chart::clBlue}};
    for (const Row& row : rows) {
        Wykres w;
        w.zaworOtwarty = row.otwarty;
        auto z = Zmieniacz(w, true);
        EXPECT_EQ(w.chart.FindSeries("WykresWskaznik")->Color(), row.kolor) << row.name;
    }

    Wykres w;
    auto z = Zmieniacz(w, true);
    // Set before the switch to 3D, the cursor option must still hold once the 3D theme has been
    // applied.
    z->SetShowMapCursor(true);
    z->PrzelaczNa3D(true);
    EXPECT_TRUE(w.chart.FindSeries("Wykres3DWskaznik")->Look().marks.visible) << "kept over the theme's look";
    z->SetShowLegend(false);
    EXPECT_FALSE(w.chart.FindTool("Wykres3DLegenda")->active);
    z->PrzelaczNa2D(true);
    z->SetShowLegend(true);
    EXPECT_FALSE(w.chart.FindTool("Wykres3DLegenda")->active) << "no legend in 2D";
    bool pozycja = false;
    int odswiezenia = 0;
    // Set after the first binding, so the changer is bound again to receive them. Turning the
    // mouse cursor on is then expected to pass true on and refresh the position once.
    w.czesci.UstawPokazPozycjeMyszy = [&](bool b) { pozycja = b; };
    w.czesci.OdswiezPozycjeMyszy = [&] { ++odswiezenia; };
    z->PodlaczGui(nullptr, w.czesci);
    z->SetShowMouseCursor(true);
    EXPECT_TRUE(pozycja);
    EXPECT_EQ(odswiezenia, 1);
}

TEST(T3DViewChanger, TheAxesFollowTheViewAndTheEngine) {
    struct Row {
        const char* name;
        std::optional<double> turbo;
        double gornaCisnienia;
    };
    // Pressure limits in kPa: 100 for an aspirated engine and 255 for a turbo. The conversion
    // below turns them into 14.5 and 36.975.
    const Row rows[] = {{"no turbo parameter", std::nullopt, 0}, {"aspirated", 0.0, 100}, {"turbo", 1.0, 255}};
    for (const Row& row : rows) {
        Wykres w;
        w.turbo = row.turbo;
        // The tests expect the pressure axes to be given in the units this converter returns.
        w.czesci.CisnienieUzytkownika = [](double kPa) { return kPa * 0.145; };
        auto z = Zmieniacz(w);
        z->UstawOsie();  // as the map chart's binding does
        // Titles are expected as the bare ids 411 to 414, which the test's language table does not
        // map.
        EXPECT_EQ(w.chart.LeftAxis().title, "411") << row.name;
        EXPECT_EQ(w.chart.BottomAxis().Maximum(), 25.5) << row.name;
        if (row.turbo) {
            EXPECT_EQ(w.chart.RightAxis().title, "413") << row.name;
            EXPECT_NEAR(w.chart.RightAxis().Maximum(), row.gornaCisnienia * 0.145, 1e-9) << row.name;
        }
        z->PrzelaczNa3D(true);
        z->PokazMapeBenzyny3D(true);
        EXPECT_EQ(w.chart.LeftAxis().title, "412") << row.name;
        EXPECT_EQ(w.chart.LeftAxis().look.labelsColor, chart::clBlue) << row.name;
        EXPECT_EQ(w.chart.BottomAxis().title, "413") << row.name;
        // The petrol map's pressure axis starts at 10 kPa, so its minimum is 1.45 after the
        // conversion.
        EXPECT_NEAR(w.chart.BottomAxis().Minimum(), 10 * 0.145, 1e-9) << row.name;
        if (row.turbo) {
            EXPECT_NEAR(w.chart.BottomAxis().Maximum(), row.gornaCisnienia * 0.145, 1e-9) << row.name;
        }
        EXPECT_EQ(w.chart.DepthAxis().title, "414") << row.name;
    }
}

// The chart as the changer leaves it, drawn off-screen; ZORV_ZRZUTY names a folder for the
// pictures to be looked at.
QImage Rysuj(chart::TChart& c) {
    // 800 by 450 and filled white, so whatever the chart leaves undrawn stays white.
    QImage obraz(800, 450, QImage::Format_RGB32);
    obraz.fill(Qt::white);
    QPainter p(&obraz);
    c.Draw(p, {0, 0, 800, 450});
    return obraz;
}

TEST(T3DViewChanger, TheViewsDrawDifferently) {
    Wykres w;
    // An aspirated engine sets the pressure axes with the lower 100 kPa limit.
    w.turbo = 0.0;
    WypelnijDane(w.chart);
    auto z = Zmieniacz(w, true);
    z->UstawOsie();
    const QImage w2D = Rysuj(w.chart);
    z->PrzelaczNa3D(false);
    // 280 ms lets the animated switch finish before the 3D picture is drawn.
    w.clock.Advance(280);
    const QImage w3D = Rysuj(w.chart);
    z->PokazWarunkiZebrania();
    const QImage warunki = Rysuj(w.chart);
    EXPECT_NE(w2D, w3D);
    EXPECT_NE(w3D, warunki);
    // Compares a point inside the 2D plot with the 3D picture's corner, so it checks the
    // background colour rather than the plotted data.
    EXPECT_NE(w2D.pixel(400, 200), w3D.pixel(5, 5)) << "the 3D look's background is not the 2D one";
    // The pictures are saved only when the variable names a folder; without it the test just
    // compares the images.
    if (const char* folder = std::getenv("ZORV_ZRZUTY")) {
        const std::string f = folder;
        w2D.save(QString::fromStdString(f + "/mapa_2D.png"));
        w3D.save(QString::fromStdString(f + "/mapa_3D.png"));
        warunki.save(QString::fromStdString(f + "/mapa_warunki.png"));
    }
}

}  // namespace
