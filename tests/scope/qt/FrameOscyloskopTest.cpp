// The oscilloscope frame offscreen: its chart with the channel series, the buttons with their
// hints, the empty area before any model, and samples reaching the chart through the hub.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegion>
#include <map>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../ParametrTestowy.h"
#include "chart/Chart.h"
#include "scope/qt/FrameOscyloskop.h"
#include "support/AplikacjaOffscreen.h"
#include "views/AGuiOscyloskop.h"

namespace {

// Widgets cannot be made before an application object exists, so the fixture and the test on the
// program's hub both call this first.
void EnsureApp() { testsupport::EnsureOffscreenApp<QApplication>("zorv_scope_qt_tests"); }

// Each test gets a fresh frame from SetUp, made without a hub; the frame then stands its own hub
// in GuiOscyloskop(), which is how the tests below feed it samples.
class Ramka : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        ramka = std::make_unique<TFrameOscyloskop>();
    }
    std::unique_ptr<TFrameOscyloskop> ramka;
};

TEST_F(Ramka, TheChartHoldsTheChannelSeriesAndTheMarksSeries) {
    const chart::TChart& wykres = ramka->ChartOscyloskop->Chart();
    // The series come in KanalyOscyloskopu() order, one per channel, followed by the marks series
    // at index 49, which is checked apart from the loop.
    ASSERT_EQ(wykres.SeriesCount(), 50);
    for (size_t i = 0; i < KanalyOscyloskopu().size(); ++i)
        EXPECT_EQ(wykres.Series(static_cast<int>(i)).Name(), KanalyOscyloskopu()[i].seria);
    EXPECT_EQ(wykres.Series(49).Name(), "Series1");
    EXPECT_EQ(wykres.Series(49).Look().transparency, 70) << "the search bands leave the signals under them seen";
    EXPECT_FALSE(wykres.FindSeries("WykresFakeLine")->Look().linePen.visible);
    EXPECT_EQ(wykres.FindSeries("WykresPracaNaGazie")->Look().linePen.width, 8);
    EXPECT_EQ(GuiOscyloskop().get(), &ramka->Gui())
        << "made without the program's hub, the frame stands its own where the views look";
}

TEST_F(Ramka, BeforeAnyModelTheAreaIsEmptyAndTheButtonsCarryTheirDefaultHints) {
    const chart::TChart& wykres = ramka->ChartOscyloskop->Chart();
    // With no model attached the axes keep their empty ranges: 0 to 200 samples across and 0 to 5
    // up.
    EXPECT_EQ(wykres.BottomAxis().Minimum(), 0);
    EXPECT_EQ(wykres.BottomAxis().Maximum(), 200);
    EXPECT_EQ(wykres.LeftAxis().Minimum(), 0);
    EXPECT_EQ(wykres.LeftAxis().Maximum(), 5);
    for (int i = 0; i < wykres.SeriesCount(); ++i) EXPECT_EQ(wykres.Series(i).Count(), 0);
    EXPECT_FALSE(ramka->ScrollBar->isVisibleTo(ramka.get()));

    // Each button is paired with the hint it must carry; SCOPED_TRACE names the hint when a check
    // fails.
    struct Row {
        TQOZorvBitBtn* button;
        const char* hint;
    } rows[] = {
        {ramka->ButtonPlay, "Start - wykresu"},          {ramka->ButtonStop, "Stop - wykresu"},
        {ramka->ButtonRec, "Zapis - wykresu"},           {ramka->ButtonEject, "Wczytanie - wykresu"},
        {ramka->ButtonZmniejsz, "Zmiana skali wykresu"}, {ramka->ButtonZwieksz, "Zmiana skali wykresu"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.hint);
        ASSERT_NE(r.button, nullptr);
        EXPECT_EQ(r.button->toolTip().toStdString(), r.hint);
    }
    // The scale buttons stay disabled until there is something to scale.
    EXPECT_FALSE(ramka->ButtonZmniejsz->isEnabled());
    EXPECT_FALSE(ramka->ButtonZwieksz->isEnabled());
    for (TQOZorvBitBtn* b : {ramka->ButtonLupka, ramka->ButtonSearchWTyl, ramka->ButtonSearchWPrzod})
        ASSERT_NE(b, nullptr);
}

TEST_F(Ramka, SamplesOfTheAttachedModelReachTheChart) {
    auto model = std::make_shared<scopetest::Model>();
    // Parameter 1030 is given the value 2500; the RPM series shows it as 2.5, so the value reaches
    // the chart divided by 1000.
    model->Dodaj(1030, 2500);
    ramka->SetVirtualZorv(model);
    EXPECT_FALSE(ramka->ButtonLupka->isVisibleTo(ramka.get()));
    // Three samples land at x 0, 1 and 2, so index 2 holds the third.
    for (int i = 0; i < 3; ++i) GuiOscyloskop()->DodajProbke();
    const chart::TChartSeries* rpm = ramka->ChartOscyloskop->Chart().FindSeries("WykresRPM");
    ASSERT_EQ(rpm->Count(), 3);
    EXPECT_DOUBLE_EQ(rpm->YValue(2), 2.5);
    EXPECT_EQ(rpm->XValue(2), 2);
    // After Stop a new sample adds nothing; Play then clears the series instead of going on from 3
    // points.
    ramka->ButtonStop->click();
    GuiOscyloskop()->DodajProbke();
    EXPECT_EQ(rpm->Count(), 3) << "stopped";
    ramka->ButtonPlay->click();
    EXPECT_EQ(rpm->Count(), 0) << "play starts a fresh chart";
}

TEST_F(Ramka, OnceTheWindowIsFullTheChartScrollsOverTheSameXs) {
    auto model = std::make_shared<scopetest::Model>();
    scopetest::Parametr& obroty = model->Dodaj(1030, 0);
    ramka->SetVirtualZorv(model);
    const chart::TChartSeries* rpm = ramka->ChartOscyloskop->Chart().FindSeries("WykresRPM");
    // Sample i carries i * 1000. The window holds 201 points at x 0 to 200, so of 203 samples the
    // first two fall out: y(0) is 3000 / 1000 = 3 and y(200) is 203.
    for (int i = 1; i <= 203; ++i) {
        obroty.value = i * 1000;
        GuiOscyloskop()->DodajProbke();
    }
    ASSERT_EQ(rpm->Count(), 201);
    EXPECT_EQ(rpm->XValue(0), 0);
    EXPECT_EQ(rpm->XValue(200), 200);
    EXPECT_DOUBLE_EQ(rpm->YValue(0), 3) << "the two oldest dropped out";
    EXPECT_DOUBLE_EQ(rpm->YValue(200), 203);
}

// Counts the paints each watched widget receives and keeps the region of the last.
class LicznikMalowan : public QObject {
public:
    // Returning false lets the paint still reach the widget; only the region of the latest paint
    // of each object is kept.
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override {
        if (zdarzenie->type() == QEvent::Paint) {
            ++malowania[obiekt];
            obszar[obiekt] = static_cast<QPaintEvent*>(zdarzenie)->region();
        }
        return false;
    }
    std::map<QObject*, int> malowania;
    std::map<QObject*, QRegion> obszar;
};

// Counts the buttons the style draws.
class LicznikPrzyciskow : public QProxyStyle {
public:
    // drawControl is const, so the counter it bumps has to be mutable.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_PushButton) ++rysowania;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    mutable int rysowania = 0;
};

// A new sample repaints the chart once, and only where the series are drawn, not the axes'
// labels around them; the buttons on it are drawn again from pictures kept of them, which are
// made anew only when a button changes.
TEST_F(Ramka, ANewSampleRepaintsTheSeriesOnceAndTheButtonsFromTheirPictures) {
    auto model = std::make_shared<scopetest::Model>();
    model->Dodaj(1030, 2500);
    ramka->SetVirtualZorv(model);
    ramka->resize(800, 400);
    // Goes with the frame, after the buttons.
    auto* licznikStylu = new LicznikPrzyciskow;
    licznikStylu->setParent(ramka.get());
    LicznikPrzyciskow& styl = *licznikStylu;
    std::vector<QWidget*> przyciski;
    // Only the chart's direct children that are push buttons get the counting style; they are also
    // the widgets watched for paints below.
    for (QObject* o : ramka->ChartOscyloskop->children())
        if (auto* w = qobject_cast<QPushButton*>(o)) {
            w->setStyle(&styl);
            przyciski.push_back(w);
        }
    // The first show and sample make every visible button render through the style at least once,
    // which fills the pictures kept of them.
    ramka->show();
    GuiOscyloskop()->DodajProbke();
    QApplication::processEvents();
    ASSERT_TRUE(ramka->ButtonPlay->isVisible()) << "the live buttons lie on the chart";
    EXPECT_GE(styl.rysowania, 6) << "each shown button drawn once";

    // The filter goes in after the first paint, so only the paints caused by the second sample are
    // counted.
    LicznikMalowan licznik;
    ramka->ChartOscyloskop->installEventFilter(&licznik);
    for (QWidget* w : przyciski) w->installEventFilter(&licznik);
    styl.rysowania = 0;
    GuiOscyloskop()->DodajProbke();
    QApplication::processEvents();
    EXPECT_EQ(licznik.malowania[ramka->ChartOscyloskop], 1);
    EXPECT_EQ(ramka->ChartOscyloskop->Chart().FindSeries("WykresRPM")->Count(), 2);
    EXPECT_EQ(licznik.malowania[ramka->ButtonPlay], 1);
    EXPECT_EQ(styl.rysowania, 0) << "the buttons are drawn from their pictures";

    // The series area is turned into a QRect so it can be compared with the painted region.
    const chart::TRect plot = ramka->ChartOscyloskop->Chart().SeriesArea();
    const QRect obszarSerii(plot.left, plot.top, plot.width, plot.height);
    const QRegion malowany = licznik.obszar[ramka->ChartOscyloskop];
    // Subtracting the painted region leaves nothing only if every pixel of the series area was
    // repainted.
    EXPECT_TRUE((QRegion(obszarSerii) - malowany).isEmpty()) << "all the series show anew";
    // The 2-pixel margin allows for the plot frame; anything beyond it would mean the axis labels
    // were painted too.
    EXPECT_TRUE(obszarSerii.adjusted(-2, -2, 2, 2).contains(malowany.boundingRect()))
        << "the labels around the plot keep what they show";
    EXPECT_EQ(malowany.rectCount(), 1) << "one rectangle: the background is copied line by line";

    // A button that changes is drawn anew.
    ramka->ButtonZwieksz->setEnabled(true);
    QApplication::processEvents();
    // Enabling the button changes it, so exactly one fresh render goes through the style.
    EXPECT_EQ(styl.rysowania, 1);
}

TEST_F(Ramka, WhenTheFrameGoesNoViewFindsTheHubItMadeAnyMore) {
    // Destroying the frame must also empty the global hub pointer it filled.
    ramka.reset();
    EXPECT_FALSE(GuiOscyloskop());
}

// The program's hub: the frame draws that one, leaves it where the views find it, and lets go
// of its series when it goes.
TEST(RamkaNaHubieProgramu, DrawsTheHubItIsGivenAndLeavesItInPlace) {
    // A plain TEST without the fixture, so the application is ensured here.
    EnsureApp();
    auto hub = std::make_shared<TGuiOscyloskop>();
    // The hub is installed before the frame is made, so the frame takes this one instead of making
    // its own.
    GuiOscyloskop() = hub;
    // What a view set before the frame was made reaches the chart.
    hub->UstawWykresCisnGazu(false, 0x0000FF);
    auto ramka = std::make_unique<TFrameOscyloskop>(nullptr, hub);
    EXPECT_EQ(&ramka->Gui(), hub.get());
    const chart::TChartSeries* cisnienie = ramka->ChartOscyloskop->Chart().FindSeries("WykresCisnGazu");
    ASSERT_NE(cisnienie, nullptr);
    EXPECT_FALSE(cisnienie->Active());
    // A change made after the frame exists reaches the series at once.
    hub->UstawWykresCisnGazu(true, 0x00FF00);
    EXPECT_TRUE(cisnienie->Active());
    ramka.reset();
    EXPECT_EQ(GuiOscyloskop(), hub) << "the program's hub stays for the views";
    // Once the frame is gone, the channel K0 keeper still holds a series, its own rather than the
    // chart's.
    EXPECT_NE(hub->Opiekun(EKanal::K0).Seria(), nullptr) << "back on its own series";
    // Clearing the global hub keeps it from reaching later tests.
    GuiOscyloskop().reset();
}

}  // namespace

namespace {

TEST_F(Ramka, AttachedWithALanguageFileTheHintsAreTranslated) {
    const std::string plik = ::testing::TempDir() + "scope_hints.lng";
    {
        FILE* f = std::fopen(plik.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("[Lang]\n1510_H=Start the chart\n", f);
        std::fclose(f);
    }
    // The language file is set first; the hints are translated when the model is attached.
    ramka->SetLanguageFileName(plik);
    ramka->SetVirtualZorv(std::make_shared<scopetest::Model>());
    EXPECT_EQ(ramka->ButtonPlay->toolTip().toStdString(), "Start the chart");
    // The file has no entry for Stop, so that button keeps its built-in hint.
    EXPECT_EQ(ramka->ButtonStop->toolTip().toStdString(), "Stop - wykresu") << "no text: the default stays";
}

}  // namespace
