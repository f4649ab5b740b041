/*
 * Drives the 2D/3D map frame end to end against a fake model. The fixture registers parameters and
 * commands under numeric ids, and Polacz builds and shows the frame on first binding. Odczyt feeds
 * a reading by marking a parameter changed, running one Process tick and clearing the mark. Time
 * runs on a manual clock, so debounced writes and timed steps happen only when a test advances it,
 * and dialogs are recorded and answered by the test. Mapa3D stands in for a 19 × 12 cell 3D map,
 * and the results are read from series values, widget state and pixels of the rendered chart.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QToolButton>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "core/ValueUnits.h"
#include "core/VZPar_template3DMap.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"
#include "maps/qt/FrameWykresMap.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "recognition/FabrykaModeli.h"
#include "recognition/InicjalizatorWersji.h"
#include "scope/StrukturaPlikuOscyloskopu.h"
#include "KorekcjaTestSupport.h"
#include "support/FakeModel.h"
#include "support/LicznikMalowania.h"
#include "support/RecordingDialog.h"
#include "support/ScopedLang.h"

namespace {

using korekcja_test::EnsureApp;
using korekcja_test::Parametr;

// A command that counts its runs; the test reports its success.
class Polecenie : public TAVirtualZorvCommandHandler {
public:
    // It counts runs only and never fires OnExecuted, so a test that needs the success fires that
    // event itself.
    void Execute() override { ++wykonania; }
    bool IsExecuting() override { return false; }
    int wykonania = 0;
};

// A 3D map of 19 × 12 cells whose values and collected flags the test sets; it reports a
// pass whenever the test says it changed, at the block the test sets (0: the start of a pass),
// and counts the questions whether it changed.
class Mapa3D : public TVZPar_template3DMap {
public:
    // 19 × 12 = 228 cells, so both vectors hold one entry per cell. The 4 is passed to the base as
    // it stands.
    Mapa3D() : TVZPar_template3DMap(4, 19, 12), wartosci(228, 0.0), zebrane(228, false) {}
    // at() throws for a cell outside 0…227 instead of reading past the vector.
    double GetCellValue(int cell) override { return wartosci.at(static_cast<size_t>(cell)); }
    bool IsCellFilled(int cell) override { return zebrane.at(static_cast<size_t>(cell)); }
    bool IsCollected() override { return true; }
    // 0 marks the start of a pass and any other value a block within one. The block test shows
    // that only the start asks the chart to repaint.
    int GetBlockStart() override { return poczatekBloku; }
    // Every question is counted so the quiet-tick test can prove that ticks stopped asking.
    bool IsChanged() override {
        ++pytania;
        return zmieniona;
    }
    // Columns step by 10 from 20, so cell 22 (row 1, column 3) lies at x 50.
    double GetX(unsigned cell) override { return 20.0 + 10.0 * (cell % 19); }
    // Rows step by 500, so row 11 lies at 5500, inside the 0…6000 depth axis set in the drawing
    // test.
    double GetY(unsigned cell) override { return 500.0 * (cell / 19); }
    std::vector<double> wartosci;
    std::vector<bool> zebrane;
    // The flag stays set until the test clears it, so every tick in between sees the map as
    // changed.
    TZnacznikZmiany zmieniona = false;
    int pytania = 0;
    int poczatekBloku = 0;
};

// Each test gets a fresh model, clock and language table, and the frame is created only by Polacz
// or by the test itself.
class WykresMap : public testing::Test {
protected:
    WykresMap() {
        EnsureApp();
        // Ten single-value points are registered under ids 450 to 459. The binding test expects
        // them inactive at x −10 beside the curve's two active ends.
        for (int k = 0; k < 10; ++k) {
            punkty.push_back(std::make_unique<Parametr>(1, -10, 25.5, 0));
            model->Put(450 + k, punkty.back().get());
        }
        // The remaining parameters and the two clear commands are registered under the ids the
        // frame looks them up by.
        model->Put(405, &mnoznik);
        model->Put(1010, &czasWtrysku);
        model->Put(1051, &cisnienie);
        model->Put(1310, &zawor);
        model->Put(173, &turbo);
        model->PutCommand(1204, &kasujBenzyne);
        model->PutCommand(1205, &kasujGaz);
    }
    ~WykresMap() override {
        // The frame goes first because its destruction writes pending edits into the parameters,
        // which are still alive here. The unit system is set through static calls and would
        // otherwise carry imperial into later tests.
        ramka.reset();
        TValueUnits::setGuiUserUnitSystemMetric();
    }
    void Polacz(std::shared_ptr<TAVirtualZorv> m = nullptr) {
        // Only the first call builds the frame, sizes it to 900 × 500 and shows it. Later calls
        // rebind the same frame, which the double-binding test relies on.
        if (!ramka) {
            ramka = std::make_unique<TFrameWykresMap>();
            ramka->resize(900, 500);
            ramka->show();
        }
        // With no model given, the fixture's fake model is bound.
        ramka->SetVirtualZorv(m ? m : model);
    }
    void Odczyt(Parametr& p, std::vector<double> v) {
        // The value counts as changed for exactly one tick, and clearing the mark afterwards
        // leaves the next tick nothing new.
        p.values = std::move(v);
        p.changed = true;
        ramka->Process();
        p.changed = false;
    }
    // The 2D map page of an aspirated engine, its working point at this petrol time and manifold
    // pressure (bar).
    void PunktPracy(double czas, double cisnienieBar) {
        Polacz();
        // A turbo reading of 0 selects the aspirated engine's pressure page.
        Odczyt(turbo, {0});
        Gui().PokazMape();
        // The injection time is marked changed but not ticked on its own, so the single tick
        // inside the pressure read takes the time and the pressure together.
        czasWtrysku.values = {czas};
        czasWtrysku.changed = true;
        Odczyt(cisnienie, {cisnienieBar});
        czasWtrysku.changed = false;
    }
    void Klawisz(Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        // Keys go to the 2D curve's keyboard widget, which is where the frame reads curve edits
        // from.
        QTest::keyClick(ramka->KlawiaturaWykresuMapa, key, m);
    }
    TGuiWykresMap& Gui() { return ramka->Gui(); }
    TLibLinia& Mnoznik() { return *Gui().Mnoznik; }
    chart::TChart& Wykres() { return ramka->ChartMap->Chart(); }

    // The clock starts at 5000 ms and moves only through Advance or Set.
    platform::ManualClock clock{5000};
    // These are the two question texts the clear buttons look up, so the recorded dialog text can
    // be compared.
    testsupport::ScopedLang lang{{"416_1", "Clear the petrol map?"}, {"421_1", "Clear the gas map?"}};
    // The multiplier curve has 256 values bounded by 0…2.55, as the binding test reads back.
    Parametr mnoznik{256, 0, 2.55, 1.0};
    std::vector<std::unique_ptr<Parametr>> punkty;
    Parametr czasWtrysku{1, 0, 25.5};
    Parametr cisnienie{1, 0, 99.99};
    Parametr zawor{1, 0, 1};
    Parametr turbo{1, 0, 1};
    Polecenie kasujBenzyne, kasujGaz;
    std::shared_ptr<testsupport::FakeModel> model = std::make_shared<testsupport::FakeModel>();
    std::unique_ptr<TFrameWykresMap> ramka;
};

TEST_F(WykresMap, BindingPlacesTheCurveEndsAndLeavesTheOtherPointsAtRest) {
    Polacz();
    TLibLinia& m = *Gui().Mnoznik;
    // 256 values over 0…2.55 give a step of 2.55 / 255 = 0.01.
    EXPECT_EQ(m.GetCount(), 256);
    EXPECT_NEAR(m.GetDY(), 0.01, 1e-12);
    EXPECT_DOUBLE_EQ(m.GetYMax(), 2.55);
    const auto p = Gui().PobierzPunktyMnoznika();
    // The curve's two ends plus the ten bound points make twelve.
    ASSERT_EQ(p.size(), 12u);
    EXPECT_TRUE(p[0]->IsActive() && p[1]->IsActive());
    EXPECT_DOUBLE_EQ(p[0]->GetX(), 0);
    EXPECT_DOUBLE_EQ(p[1]->GetX(), 25.5);
    for (size_t k = 2; k < 12; ++k) {
        EXPECT_FALSE(p[k]->IsActive()) << k;
        EXPECT_DOUBLE_EQ(p[k]->GetX(), -10) << k;
    }
}

TEST_F(WykresMap, ASecondBindingAddsNoHandlerTwice) {
    Polacz();
    // The number of extra 2D controls after the first binding, to compare after the second.
    const int wDodatkowych = static_cast<int>(Gui().KontrolkiWidoku2D.size());
    Polacz();
    // The clear command's OnExecuted holds one handler and not two, so a confirmed clear acts
    // once.
    EXPECT_EQ(kasujBenzyne.OnExecuted.Count(), 1);
    EXPECT_EQ(static_cast<int>(Gui().KontrolkiWidoku2D.size()), wDodatkowych);
    // One click, one question.
    testsupport::ScopedRecordingDialog dialog;
    // Answering no keeps the command from running, and only the number of dialogs shown is
    // checked.
    dialog.Presenter().answer = platform::IDNO;
    ramka->ButtonKasujMapeBenz->click();
    EXPECT_EQ(dialog.Shown().size(), 1u);
}

TEST_F(WykresMap, TheLegendAndTwoButtonsTakeTheirWidthsFromTheirMeasuredTexts) {
    testsupport::ScopedLang teksty{{"421", "Clear all"}, {"434", "State"}};
    Polacz();
    const QFontMetrics przyciski(ramka->LebelPozycjaWskX->font());
    // Each button is its text's advance plus a margin of 4 or 2 pixels.
    EXPECT_EQ(ramka->ButtonKasujMapeOdObrotow->width(), przyciski.horizontalAdvance("Clear all") + 4);
    EXPECT_EQ(ramka->ButtonShowStan->width(), przyciski.horizontalAdvance("State") + 2);

    const chart::TAnnotationTool& legenda = *Gui().Wykres3DLegenda;
    QFont czcionka = ramka->ChartMap->font();
    // The font takes the legend's own size and weight, so widths measured here match what the
    // legend draws.
    czcionka.setPointSize(legenda.fontSize);
    czcionka.setBold(legenda.bold);
    const QFontMetrics miara(czcionka);
    int najszerszy = 0;
    // The four axis titles are the legend's rows, and each must fit 30 pixels in, after its line
    // sample.
    for (const chart::TChartAxis* os : {&Wykres().LeftAxis(), &Wykres().BottomAxis(), &Wykres().DepthAxis(), &Wykres().RightAxis()}) {
        const int w = miara.horizontalAdvance(QString::fromStdString(os->title));
        najszerszy = std::max(najszerszy, w);
        EXPECT_LE(30 + w, legenda.width) << os->title << ": a row's text fits after its line";
    }
    // The width is the widest title plus 60, so a 100-pixel title gives 160.
    EXPECT_EQ(legenda.width, 60 + najszerszy);
    EXPECT_EQ(ramka->PanelDolny->height(), 26);
}

TEST_F(WykresMap, NoRpmCorrectionHidesThe3DButtonAndStaysIn2D) {
    Polacz();
    // The fake model has no RPM correction, so the 3D button stays hidden, and even a direct call
    // to its handler leaves the view in 2D.
    EXPECT_TRUE(ramka->Button3DView->isHidden());
    EXPECT_FALSE(Gui().ZmieniaczWidoku3D->CzyWidok3D());
    Gui().OnPrzyciskWidoku3D(nullptr);
    EXPECT_FALSE(Gui().ZmieniaczWidoku3D->CzyWidok3D());
}

TEST_F(WykresMap, AModelWithoutTheConditionsTakesThePetrol3DPage) {
    TInicjalizatorWersji inicjalizator{FabrykaModeli()};
    // The factory's offline model has the RPM correction and is put on the conditions page first.
    std::shared_ptr<TZorv_v2> nowy = inicjalizator.UtworzModelOffline();
    ASSERT_TRUE(nowy->GetKontroler()->CzyKorekcjaOdObrotow());
    Polacz(nowy);
    Gui().PokazMapeWarunkowZebrania();
    ASSERT_TRUE(Gui().ZmieniaczWidoku3D->CzyWidokWarunkowZebrania());
    Parametr adaptacja{1, 0, 1};
    // Rebinding to the fake model moves the choice to the petrol page even though the parameter
    // registered under 720 is now there.
    model->Put(720, &adaptacja);
    Polacz(model);
    EXPECT_TRUE(ramka->ButtonShowBenz->isChecked());
    EXPECT_FALSE(ramka->ButtonShowStan->isChecked());
}

// A paint of the 3D view asks for no other: the RPM scale's place is settled in the paint
// that turns the view, and with nothing changed the chart is not drawn again.
TEST_F(WykresMap, APaintOfThe3DViewLeavesNothingToRepaint) {
    TInicjalizatorWersji inicjalizator{FabrykaModeli()};
    std::shared_ptr<TZorv_v2> nowy = inicjalizator.UtworzModelOffline();
    Polacz(nowy);
    Gui().ZmieniaczWidoku3D->PrzelaczNa3D(true);
    ASSERT_TRUE(Gui().ZmieniaczWidoku3D->CzyWidok3D());
    // Counts the chart widget's paints, and Ile takes the count since its last call.
    testsupport::LicznikMalowania malowania(*ramka->ChartMap);
    // What the switch itself shows (its buttons, the view) is drawn first.
    for (int obrot = 0; obrot < 5; ++obrot) malowania.Ile();
    // Each row gives a rotation and the series index where the RPM scale must sit afterwards.
    struct Row {
        const char* name;
        double obrot;
        int miejsceSkali;
    } rows[] = {
        {"the default turn: the scale drawn first", 355, 0},
        {"turned past 344 degrees: the scale drawn third", 300, 2},
        {"turned back", 350, 0},
        {"at the limit: first", 344, 0},
    };
    for (const Row& row : rows) {
        // Each turn must paint at least once, after which five more calls find no further paint.
        Wykres().SetRotation(row.obrot);
        EXPECT_GE(malowania.Ile(), 1) << row.name << ": the turn is drawn";
        int potem = 0;
        for (int obrot = 0; obrot < 5; ++obrot) potem += malowania.Ile();
        EXPECT_EQ(potem, 0) << row.name;
        // A rotation of 300, below 344, puts the scale series third (index 2), while 344, 350 and
        // 355 keep it first.
        EXPECT_EQ(&Wykres().Series(row.miejsceSkali), Gui().Wykres3DOsZLabel) << row.name;
    }
}

TEST_F(WykresMap, The3DMapsAreDrawnOncePerPassWithTheirDeviation) {
    // The two maps are registered under the petrol and gas 3D ids.
    Mapa3D benzyna, gaz;
    model->Put(1220, &benzyna);
    model->Put(1221, &gaz);
    Polacz();
    // A pass arriving while the 2D view (left axis up to 2.55) is shown.
    ASSERT_DOUBLE_EQ(Wykres().LeftAxis().Maximum(), 2.55);
    for (int i = 0; i < 228; ++i) benzyna.zebrane[static_cast<size_t>(i)] = gaz.zebrane[static_cast<size_t>(i)] = true;
    benzyna.wartosci[20] = 10;
    gaz.wartosci[20] = 12;
    benzyna.wartosci[21] = 10;
    gaz.wartosci[21] = 5;
    benzyna.wartosci[22] = gaz.wartosci[22] = 25.5;  // at the top of the axis
    benzyna.zmieniona = gaz.zmieniona = true;
    ramka->Process();
    // At the axis top the petrol surface stores 25.5 − 1e-6 while gas keeps exactly 25.5.
    EXPECT_DOUBLE_EQ(Gui().WykresMapaBenz_3Dsurface->YValue(22), 25.5 - 1e-6);
    EXPECT_DOUBLE_EQ(Gui().WykresMapaGaz_3Dsurface->YValue(22), 25.5);
    EXPECT_DOUBLE_EQ(Gui().WykresMapaBenz_3Dsurface->YValue(20), 10) << "not flattened to the 2D axis";
    // The deviation of cell 20 is (12 − 10) / 12 × 100 = 16.67.
    EXPECT_NEAR(Gui().WykresMapaOdchylka_3Dsurface->YValue(20), 16.67, 0.005);
    // The same formula for cell 21 would give (5 − 10) / 5 × 100 = −100, yet −50 is expected.
    EXPECT_DOUBLE_EQ(Gui().WykresMapaOdchylka_3Dsurface->YValue(21), -50);
    // A collected cell keeps the default colour.
    EXPECT_EQ(Gui().WykresMapaBenz_3Dsurface->ValueColor(20), chart::clDefault);
    // A cell not collected: no point, and the quads it is a corner of are not drawn.
    benzyna.zebrane[40] = false;
    // Cell 40 is row 2, column 2, and cell 39 beside it shares a quad with it, so its colour goes
    // to clNone too.
    ramka->Process();
    EXPECT_TRUE(Gui().WykresMapaBenz_3Dpoint->IsNull(40));
    EXPECT_EQ(Gui().WykresMapaBenz_3Dsurface->ValueColor(40), chart::clNone);
    EXPECT_EQ(Gui().WykresMapaBenz_3Dsurface->ValueColor(39), chart::clNone);
}

// What the chart draws at the middle of the working-point marker, not the colour it was given:
// the 2D look gives the marker's pointer a colour of its own.
TEST_F(WykresMap, TheMarkerIsDrawnGreenOnlyWhileTheGasValveIsOpen) {
    PunktPracy(20, 0.85);
    const QRgb zielony = qRgb(0, 128, 0), niebieski = qRgb(0, 0, 255);
    struct Row {
        const char* name;
        double zawor;
        QRgb kolor;
    } rows[] = {{"open", 1, zielony}, {"closed", 0, niebieski}, {"open again", 1, zielony},
                {"any other value", 0.5, niebieski}};
    // Renders afresh and reads the pixel at the marker's centre, with alpha masked off.
    auto narysowany = [this] {
        const QImage obraz = ramka->ChartMap->Render();
        const chart::TScreenPoint p = Wykres().PointPos(*Gui().WykresWskaznik, 0);
        return obraz.pixel(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))) & 0xFFFFFF;
    };
    for (const Row& row : rows) {
        // Any valve value other than exactly 1 counts as closed, as the 0.5 row shows.
        Odczyt(zawor, {row.zawor});
        EXPECT_EQ(narysowany(), row.kolor & 0xFFFFFF) << row.name << ", after the tick";
        // The 2D look laid on again (every return to 2D) keeps the valve's colour.
        Gui().ZmieniaczWidoku3D->PrzelaczNa2D(true);
        EXPECT_EQ(narysowany(), row.kolor & 0xFFFFFF) << row.name << ", after a return to 2D";
    }
}

// The working point stays in sight where the multiplier curve runs through it, and the curve is
// told from the gas fit beside it at a glance: another hue, and a dashed line.
TEST_F(WykresMap, TheWorkingPointIsDrawnOverTheCurveWhichIsToldFromTheGasFit) {
    // On the curve: the left axis' 1.0 of 2.55 is the right axis' 39.2 kPa of 100.
    PunktPracy(10, 1.0 / 2.55);
    // A flat curve at 1.0 runs through the marker's height.
    Odczyt(mnoznik, std::vector<double>(256, 1.0));
    ASSERT_DOUBLE_EQ(Mnoznik().GetValue(100), 1.0);
    std::vector<double> x(256, 0.0), y(256, 0.0);
    for (size_t i = 0; i < 20; ++i) {
        x[i] = 2.0 + static_cast<double>(i) * 0.5;
        y[i] = 50 + 3 * x[i];  // above the curve all along
    }
    Gui().MapaGazuX = x;
    Gui().MapaGazuY = y;
    // The gas fit is drawn from twenty points at 2…11.5 ms. The raw gas points are then cleared so
    // that only the fit is in colour there.
    Gui().RysujAproksymacjeGazu();
    Gui().WykresMapaGaz->Clear();
    chart::TChartSeries& fit = *Gui().WykresMapaGazAproksymacja;
    chart::TChartSeries& krzywa = *Gui().WykresMnoznik;
    ASSERT_GT(fit.Count(), 2);
    const QImage obraz = ramka->ChartMap->Render();
    auto piksel = [&](const chart::TChartSeries& s, int i) {
        const chart::TScreenPoint p = Wykres().PointPos(s, i);
        return obraz.pixelColor(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    };
    // The blue marker pixel is found over the curve.
    EXPECT_EQ(piksel(*Gui().WykresWskaznik, 0).rgb() & 0xFFFFFF, qRgb(0, 0, 255) & 0xFFFFFF) << "the marker on top";

    // Along the curve between 2 and 8 ms, away from the marker: its colour and its gaps.
    int pierwszy = 0, ostatni = 0;
    // This finds the last curve indices at or below 2 and 8 ms. The flat curve puts both on the
    // same pixel row, which is asserted.
    for (int i = 0; i < krzywa.Count(); ++i) {
        if (krzywa.XValue(i) <= 2.0) pierwszy = i;
        if (krzywa.XValue(i) <= 8.0) ostatni = i;
    }
    const chart::TScreenPoint a = Wykres().PointPos(krzywa, pierwszy), b = Wykres().PointPos(krzywa, ostatni);
    const int wiersz = static_cast<int>(std::lround(a.y));
    ASSERT_EQ(wiersz, static_cast<int>(std::lround(b.y)));
    QColor barwaKrzywej;
    int przerwy = 0;
    // The line's two pixels of width, wherever they fall around its middle.
    for (int px = static_cast<int>(std::lround(a.x)); px <= static_cast<int>(std::lround(b.x)); ++px) {
        // Taking the maximum saturation over three rows finds a two-pixel line however its middle
        // rounds.
        int nasycenie = 0;
        for (int py = wiersz - 1; py <= wiersz + 1; ++py) {
            const QColor c = obraz.pixelColor(px, py);
            nasycenie = std::max(nasycenie, c.hsvSaturation());
            // The most saturated pixel seen is taken as the curve's colour.
            if (c.hsvSaturation() > barwaKrzywej.hsvSaturation()) barwaKrzywej = c;
        }
        // A column with no pixel saturated past 60 counts as a gap in the dashes.
        if (nasycenie < 60) ++przerwy;
    }
    const QColor barwaFitu = piksel(fit, fit.Count() / 2);
    ASSERT_GT(barwaKrzywej.hsvSaturation(), 100) << "the curve is drawn in a colour";
    ASSERT_GT(barwaFitu.hsvSaturation(), 100) << "the fit is drawn in a colour";
    // The hue distance goes around the wheel, so 350 and 10 are 20 apart and not 340.
    const int roznica = std::abs(barwaKrzywej.hsvHue() - barwaFitu.hsvHue());
    EXPECT_GE(std::min(roznica, 360 - roznica), 30)
        << "hues: the curve's " << barwaKrzywej.hsvHue() << ", the fit's " << barwaFitu.hsvHue();
    EXPECT_GT(przerwy, 0) << "the curve is dashed";
}

// The caption by each map's Clear button is drawn in the colour of that map's points and fit, as
// the chart draws them in its 2D look.
TEST_F(WykresMap, EachMapsCaptionHasTheColourOfItsPointsAndFit) {
    Polacz();
    Odczyt(turbo, {0});
    Gui().PokazMape();
    // The hue of the most saturated pixel: the text's, not its ground's.
    auto barwa = [](const QImage& obraz) {
        QColor najbarwniejszy;
        for (int y = 0; y < obraz.height(); ++y)
            for (int x = 0; x < obraz.width(); ++x)
                if (const QColor c = obraz.pixelColor(x, y); c.hsvSaturation() > najbarwniejszy.hsvSaturation())
                    najbarwniejszy = c;
        return najbarwniejszy.hsvHue();
    };
    // This is the same circular hue distance, used for the captions.
    auto roznica = [](int a, int b) { return std::min(std::abs(a - b), 360 - std::abs(a - b)); };
    struct Row {
        const char* name;
        QLabel* podpis;
        chart::TChartSeries* punkty;
        chart::TChartSeries* krzywa;
        std::vector<double>* x;
        std::vector<double>* y;
        void (TGuiWykresMap::*rysujKrzywa)();
        double punktX, punktY;  // kept off the curves and each other
    } rows[] = {
        {"petrol", ramka->QOZorvLabelBenz, Gui().WykresMapaBenz, Gui().WykresMapaBenzAproksymacja, &Gui().MapaBenzynyX,
         &Gui().MapaBenzynyY, &TGuiWykresMap::RysujAproksymacjeBenzyny, 20, 15},
        {"gas", ramka->QOZorvLabelGaz, Gui().WykresMapaGaz, Gui().WykresMapaGazAproksymacja, &Gui().MapaGazuX,
         &Gui().MapaGazuY, &TGuiWykresMap::RysujAproksymacjeGazu, 22, 25},
    };
    for (const Row& row : rows) {
        std::vector<double> x(256, 0.0), y(256, 0.0);
        for (size_t i = 0; i < 20; ++i) {
            x[i] = 2.0 + static_cast<double>(i) * 0.5;
            y[i] = 50 + 3 * x[i];
        }
        *row.x = x;
        *row.y = y;
        (Gui().*row.rysujKrzywa)();
        row.punkty->Clear();
        // One map point is placed at the row's coordinates.
        row.punkty->AddXYZ(row.punktX, row.punktY, 0);
        ASSERT_GT(row.krzywa->Count(), 2) << row.name;
        const QImage obraz = ramka->ChartMap->Render();
        auto piksel = [&](const chart::TChartSeries& s, int i) {
            const chart::TScreenPoint p = Wykres().PointPos(s, i);
            return obraz.pixelColor(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
        };
        const QColor punkt = piksel(*row.punkty, 0), krzywa = piksel(*row.krzywa, row.krzywa->Count() / 2);
        ASSERT_GT(punkt.hsvSaturation(), 100) << row.name << ": the point is drawn in a colour";
        ASSERT_GT(krzywa.hsvSaturation(), 100) << row.name << ": the fit is drawn in a colour";
        // The caption widget is grabbed alone, and the hue of its most saturated pixel must lie
        // within 20 of both the point and the fit.
        const int podpis = barwa(row.podpis->grab().toImage());
        EXPECT_LE(roznica(punkt.hsvHue(), podpis), 20) << row.name << ": the points' hue " << punkt.hsvHue()
                                                        << ", the caption's " << podpis;
        EXPECT_LE(roznica(krzywa.hsvHue(), podpis), 20) << row.name << ": the fit's hue " << krzywa.hsvHue()
                                                         << ", the caption's " << podpis;
    }
}

TEST_F(WykresMap, AFitOverTwoToTwelveMillisecondsDrawsItsOwnSamples) {
    Polacz();
    std::vector<double> x(256, 0.0), y(256, 0.0);
    for (int i = 0; i < 20; ++i) {
        // Twenty points are spread from 2 to 11.96 ms.
        x[static_cast<size_t>(i)] = 2.0 + i * (11.96 - 2.0) / 19;
        y[static_cast<size_t>(i)] = 20 + 4 * x[static_cast<size_t>(i)];
    }
    Gui().MapaBenzynyX = x;
    Gui().MapaBenzynyY = y;
    Gui().RysujAproksymacjeBenzyny();
    chart::TChartSeries& fit = *Gui().WykresMapaBenzAproksymacja;
    // The fit takes 100 samples stepping 0.1 from 2.0 to 11.9, stopping short of 11.96.
    ASSERT_EQ(fit.Count(), 100);
    EXPECT_NEAR(fit.XValue(0), 2.0, 1e-9);
    EXPECT_NEAR(fit.XValue(99), 11.9, 1e-9);
}

TEST_F(WykresMap, FitsAreComputedInKPaAndDrawnInTheUsersUnit) {
    TValueUnits::setGuiUserUnitSystemImperial();
    Polacz();
    std::vector<double> x, y;
    for (int i = 0; i < 10; ++i) {
        x.push_back(2 + i);
        y.push_back(100);
    }
    Gui().MapaBenzynyX = x;
    Gui().MapaBenzynyY = y;
    Gui().RysujAproksymacjeBenzyny();
    // Internally the fit stays in kPa, so 100 is still 100 at sample 50.
    EXPECT_NEAR(Gui().AproksymacjaBenzynyY[50], 100, 1e-6);
    // The drawn value is 100 × 0.145038 = 14.5038 psi.
    EXPECT_NEAR(Gui().WykresMapaBenzAproksymacja->YValue(10), 14.5038, 1e-3);
}

TEST_F(WykresMap, TheMarkerStandsAtThePressureInTheUsersUnit) {
    struct Row {
        const char* name;
        bool imperial;
        double y;
    } rows[] = {{"kPa", false, 50}, {"psi", true, 50 * 0.145038}};
    for (const Row& row : rows) {
        if (row.imperial)
            TValueUnits::setGuiUserUnitSystemImperial();
        else
            TValueUnits::setGuiUserUnitSystemMetric();
        // Each row gets a fresh frame under the unit just set.
        ramka.reset();
        PunktPracy(4.2, 0.5);
        EXPECT_NEAR(Gui().WykresWskaznik->XValue(0), 4.2, 1e-9) << row.name;
        EXPECT_NEAR(Gui().WykresWskaznik->YValue(0), row.y, 1e-3) << row.name;
        // The right axis tops out at 100 kPa, or 14.5 psi.
        EXPECT_NEAR(Wykres().RightAxis().Maximum(), row.imperial ? 100 * 0.145038 : 100, 1e-3) << row.name;
    }
}

TEST_F(WykresMap, TenShiftUpsRaiseAPointByOneAndTheCurveIsWrittenOnceASecondLater) {
    Polacz();
    Odczyt(mnoznik, std::vector<double>(256, 1.0));
    Klawisz(Qt::Key_Insert);  // nothing selected: a point at 12.5
    ASSERT_NE(Gui().AktywnyPunktMnoznika, nullptr);
    ASSERT_DOUBLE_EQ(Gui().AktywnyPunktMnoznika->GetX(), 12.5);
    mnoznik.zapisy = 0;
    for (int i = 0; i < 10; ++i) {
        // Each shift-up adds 0.1, so ten take the point from 1.0 to 2.0. The keys come 100 ms
        // apart, and the last one falls at +900.
        Klawisz(Qt::Key_Up, Qt::ShiftModifier);
        clock.Advance(100);
    }
    EXPECT_NEAR(Gui().AktywnyPunktMnoznika->GetY(), 2.0, 1e-9);
    // After the last key, 100 + 899 = 999 ms have passed, so the curve is not written yet.
    clock.Advance(899);
    EXPECT_EQ(mnoznik.zapisy, 0);
    // Two more milliseconds cross the 1 s mark, and all 256 values are written once.
    clock.Advance(2);
    EXPECT_EQ(mnoznik.zapisy, 256);
    // Index 125 is x 12.5 at 0.1 ms per index, since 25.5 / 255 = 0.1.
    EXPECT_NEAR(mnoznik.values[125], 2.0, 1e-9);
    clock.Advance(5000);
    EXPECT_EQ(mnoznik.zapisy, 256) << "once";
    // The label shows the point's value to two decimals.
    EXPECT_EQ(ramka->LebelPozycjaWskY->text(), "2.00");
}

TEST_F(WykresMap, OurOwnEchoIsNotReloadedALaterChangeIs) {
    Polacz();
    Odczyt(mnoznik, std::vector<double>(256, 1.0));
    // ShiftUp(10) raises the flat curve by 0.1 to 1.1, which is written after 1001 ms.
    Mnoznik().ShiftUp(10);
    clock.Advance(1001);
    ASSERT_NEAR(mnoznik.values[0], 1.1, 1e-9);
    // The echo arrives while the user has moved on: it must not undo the newer edit.
    Mnoznik().ShiftUp(10);
    // The 1.1 arriving is the value just written, so the local 1.2 is kept.
    Odczyt(mnoznik, std::vector<double>(256, 1.1));
    EXPECT_NEAR(Mnoznik().GetValue(0), 1.2, 1e-9);
    // A value this frame did not write replaces the curve.
    Odczyt(mnoznik, std::vector<double>(256, 0.5));
    EXPECT_NEAR(Mnoznik().GetValue(0), 0.5, 1e-9);
}

TEST_F(WykresMap, AReadOfTheCurveLeavesAPendingCorrectionMapWrite) {
    Polacz();
    // Marking the correction map as edited starts its write timer. The curve read must neither
    // stop that timer nor start the curve's own.
    Gui().OnEdycjaMapyKorekcji(nullptr);
    Odczyt(mnoznik, std::vector<double>(256, 0.7));
    EXPECT_TRUE(Gui().TimerZapisuMapyKorekcji.GetEnabled());
    EXPECT_FALSE(Gui().TimerZapisuMnoznika.GetEnabled());
}

TEST_F(WykresMap, PendingEditsAreWrittenWhenTheProgramCloses) {
    Polacz();
    Klawisz(Qt::Key_Insert);
    // Insert places a point at 12.5 and Up raises it. The clock never advances, so nothing is
    // written before the frame is destroyed.
    Klawisz(Qt::Key_Up);
    mnoznik.zapisy = 0;
    ramka.reset();
    EXPECT_EQ(mnoznik.zapisy, 256);
    // The inserted point's x goes to the first point parameter.
    EXPECT_DOUBLE_EQ(punkty[0]->values[0], 12.5);
}

TEST_F(WykresMap, RecordingsOfVersionsWithMapsShowThem) {
    struct Row {
        const char* name;
        std::unique_ptr<TStrukturaPlikuOscyloskopu> s;
        bool mapy;
    };
    std::vector<Row> rows;
    rows.push_back({"1.10", std::make_unique<TStrukturaPlikuOscyloskopu_v1_10>(), false});
    rows.push_back({"1.11", std::make_unique<TStrukturaPlikuOscyloskopu_v1_11>(), false});
    rows.push_back({"1.13", std::make_unique<TStrukturaPlikuOscyloskopu_v1_13>(), true});
    rows.push_back({"1.14", std::make_unique<TStrukturaPlikuOscyloskopu_v1_14>(), true});
    rows.push_back({"1.15", std::make_unique<TStrukturaPlikuOscyloskopu_v1_15>(), true});
    rows.push_back({"V2 2", std::make_unique<TStrukturaPlikuOscyloskopu_ZorvOscV2_v2>(), true});
    rows.push_back({"V2 4", std::make_unique<TStrukturaPlikuOscyloskopu_ZorvOscV2_v4>(), true});
    rows.push_back({"V2 14", std::make_unique<TStrukturaPlikuOscyloskopu_ZorvOscV2_v14>(), true});
    Polacz();
    // Every version gets the same maps, and 1.10 and 1.11 show no points from them.
    for (Row& row : rows) {
        row.s->MapaBenzynyX = {2, 3, 4, 5, 6};
        row.s->MapaBenzynyY = {30, 40, 50, 60, 70};
        row.s->MapaGazuX = {2.5, 3.5};
        row.s->MapaGazuY = {30, 40};
        Gui().WczytajZPlikuOscyloskopu(row.s.get());
        EXPECT_EQ(Gui().WykresMapaBenz->Count(), row.mapy ? 5 : 0) << row.name;
        EXPECT_EQ(Gui().WykresMapaGaz->Count(), row.mapy ? 2 : 0) << row.name;
        // The chart is disabled while a recording is shown. PrzywrocWidokModelu enables it again
        // and leaves recording mode.
        EXPECT_FALSE(ramka->ChartMap->isEnabled()) << row.name;
        Gui().PrzywrocWidokModelu();
        EXPECT_TRUE(ramka->ChartMap->isEnabled()) << row.name;
        EXPECT_FALSE(Gui().TrybPlikuOscyloskopu) << row.name;
        // The series are cleared so that the next row's counts start from zero.
        Gui().WykresMapaBenz->Clear();
        Gui().WykresMapaGaz->Clear();
    }
}

TEST_F(WykresMap, ImperialUnitsShowPsiAndARecordingKeepsKPa) {
    TValueUnits::setGuiUserUnitSystemImperial();
    Polacz();
    TStrukturaPlikuOscyloskopu_ZorvOscV2_v14 wczytana;
    wczytana.MapaBenzynyX = {2, 3};
    wczytana.MapaBenzynyY = {100, 200};
    Gui().WczytajZPlikuOscyloskopu(&wczytana);
    // 100 kPa read from the file is shown as 14.5038 psi.
    EXPECT_NEAR(Gui().WykresMapaBenz->YValue(0), 14.5038, 1e-3);
    TStrukturaPlikuOscyloskopu_ZorvOscV2_v14 zapisana;
    // The map is saved back in kPa and padded to 256 entries.
    Gui().ZapiszDoPlikuOscyloskopu(&zapisana);
    ASSERT_EQ(zapisana.MapaBenzynyY.size(), 256u);
    EXPECT_DOUBLE_EQ(zapisana.MapaBenzynyY[0], 100);
    EXPECT_DOUBLE_EQ(zapisana.MapaBenzynyY[1], 200);
    EXPECT_EQ(zapisana.MapaGazuX.size(), 256u) << "an empty map goes out as 256 empty points";
}

TEST_F(WykresMap, NoToThePetrolQuestionSendsNothingYesClearsOnlyOnSuccess) {
    Polacz();
    Gui().MapaBenzynyX = {2, 3};
    Gui().MapaBenzynyY = {30, 40};
    Gui().RysujPunktyMapy(Gui().WykresMapaBenz, Gui().MapaBenzynyX, Gui().MapaBenzynyY);
    testsupport::ScopedRecordingDialog dialog;
    dialog.Presenter().answer = platform::IDNO;
    // Answering no asks once, with the petrol text, and runs nothing.
    Gui().KasujMapeBenzyny();
    ASSERT_EQ(dialog.Shown().size(), 1u);
    EXPECT_EQ(dialog.Shown()[0].text, "Clear the petrol map?");
    EXPECT_EQ(kasujBenzyne.wykonania, 0);
    dialog.Presenter().answer = platform::IDYES;
    // Answering yes runs the command, yet the points stay until OnExecuted fires.
    Gui().KasujMapeBenzyny();
    EXPECT_EQ(kasujBenzyne.wykonania, 1);
    EXPECT_EQ(Gui().WykresMapaBenz->Count(), 2) << "not before the controller confirms";
    kasujBenzyne.OnExecuted.Fire();
    EXPECT_EQ(Gui().WykresMapaBenz->Count(), 0);
    // The x values are zeroed, but their count stays at 2.
    EXPECT_EQ(Gui().MapaBenzynyX, (std::vector<double>{0, 0}));
}

TEST_F(WykresMap, TheGasMapIsClearedWithoutWaiting) {
    Polacz();
    Gui().MapaGazuX = {2, 3};
    Gui().MapaGazuY = {30, 40};
    Gui().RysujPunktyMapy(Gui().WykresMapaGaz, Gui().MapaGazuX, Gui().MapaGazuY);
    testsupport::ScopedRecordingDialog dialog;
    dialog.Presenter().answer = platform::IDYES;
    // The gas map empties its series at once, with no OnExecuted needed.
    Gui().KasujMapeGazu();
    EXPECT_EQ(kasujGaz.wykonania, 1);
    EXPECT_EQ(Gui().WykresMapaGaz->Count(), 0);
}

TEST_F(WykresMap, ShowingTheConditionsTwiceChangesTheViewOnceAndFiresTwice) {
    // A frame that is never bound to a model.
    ramka = std::make_unique<TFrameWykresMap>();
    int pokazy = 0;
    struct Licznik {
        int* n;
        void Pokaz() { ++*n; }
    } licznik{&pokazy};
    Gui().OnPokazMape.Add(&licznik, &Licznik::Pokaz);
    Gui().PokazMapeWarunkowZebrania();
    Gui().PokazMapeWarunkowZebrania();
    EXPECT_EQ(pokazy, 2);
    // The second call finds the view already shown and changes nothing, though the event fires
    // each time.
    EXPECT_TRUE(Gui().ZmieniaczWidoku3D->CzyWidokWarunkowZebrania());
}

TEST_F(WykresMap, TheDeviationPageNeedsBothFits) {
    Polacz();
    // With no fits drawn yet, the deviation page is refused.
    EXPECT_FALSE(Gui().PokazOdchylke());
    std::vector<double> x, yb, yg;
    for (int i = 0; i < 10; ++i) {
        x.push_back(2 + i);
        yb.push_back(20 + 10 * i);
    }
    Gui().MapaBenzynyX = x;
    Gui().MapaBenzynyY = yb;
    std::vector<double> xg;
    // Gas times are 1.1 times the petrol ones at the same pressures.
    for (double v : x) xg.push_back(v * 1.1);
    Gui().MapaGazuX = xg;
    Gui().MapaGazuY = yb;
    Gui().RysujAproksymacjeBenzyny();
    Gui().RysujAproksymacjeGazu();
    EXPECT_TRUE(Gui().PokazOdchylke());
    // The deviation series is shown, and the raw petrol map is hidden.
    EXPECT_TRUE(Gui().WykresOdchylka->Active());
    EXPECT_FALSE(Gui().WykresMapaBenz->Active());
    ASSERT_GT(Gui().WykresOdchylka->Count(), 0);
    // Gas 10 % longer: petrol lies 10 % below it.
    EXPECT_NEAR(Gui().WykresOdchylka->YValue(0), -10, 0.5);
}

}  // namespace

namespace {

// The 3D maps as the view changer shows them: the chart in 3D, the map's series on, the axes
// over pressure, value and speed. ZORV_ZRZUT_MAP=<prefix> keeps the pictures for a look.
TEST_F(WykresMap, The3DMapsAndTheirDeviationAreDrawn) {
    Mapa3D benzyna, gaz;
    for (int i = 0; i < 228; ++i) {
        // c is the column and r the row.
        const int c = i % 19, r = i / 19;
        benzyna.wartosci[static_cast<size_t>(i)] = 2 + 0.6 * c + 0.3 * r;
        // Gas lies 5 % above petrol in row 0, rising by 1 % per row to 16 % in row 11.
        gaz.wartosci[static_cast<size_t>(i)] = (2 + 0.6 * c + 0.3 * r) * (1.05 + 0.01 * r);
        // The corner with column above 14 and row above 7, 4 × 4 = 16 cells, stays uncollected.
        benzyna.zebrane[static_cast<size_t>(i)] = gaz.zebrane[static_cast<size_t>(i)] = !(c > 14 && r > 7);
    }
    model->Put(1220, &benzyna);
    model->Put(1221, &gaz);
    Polacz();
    benzyna.zmieniona = gaz.zmieniona = true;
    ramka->Process();
    chart::TChart& w = Wykres();
    struct Row {
        const char* name;
        std::vector<chart::TChartSeries*> series;
        double lewaMin, lewaMax;
    } rows[] = {
        {"petrol", {Gui().WykresMapaBenz_3Dsurface, Gui().WykresMapaBenz_3Dpoint}, 0, 25.5},
        {"gas", {Gui().WykresMapaGaz_3Dsurface, Gui().WykresMapaGaz_3Dpoint}, 0, 25.5},
        {"deviation", {Gui().WykresMapaOdchylka_3Dsurface}, -50, 50},
    };
    for (const Row& row : rows) {
        // Only the row's series are switched on.
        for (int i = 0; i < w.SeriesCount(); ++i) w.Series(i).SetActive(false);
        for (chart::TChartSeries* s : row.series) s->SetActive(true);
        w.SetView3D(true);
        w.SetElevation(345);
        w.SetRotation(340);
        w.SetZoom(80);
        w.SetPerspective(30);
        // The left axis spans 0…25.5 for the maps and −50…50 for the deviation.
        w.LeftAxis().SetMinMax(row.lewaMin, row.lewaMax);
        w.BottomAxis().SetMinMax(10, 200);
        w.DepthAxis().SetMinMax(0, 6000);
        QApplication::processEvents();
        const QImage obraz = ramka->ChartMap->Render();
        int kolorowe = 0;
        // Every third pixel is sampled in each direction, and more than 200 saturated samples show
        // the surface drawn in colour.
        for (int y = 0; y < obraz.height(); y += 3)
            for (int x = 0; x < obraz.width(); x += 3) {
                const QColor c = obraz.pixelColor(x, y);
                if (c.saturation() > 80) ++kolorowe;
            }
        EXPECT_GT(kolorowe, 200) << row.name;
        // The picture is saved only when the variable is set, named by its prefix plus the row's
        // name.
        if (const char* plik = std::getenv("ZORV_ZRZUT_MAP")) obraz.save(QString::fromUtf8(plik) + row.name + ".png");
    }
}

}  // namespace

namespace {

TEST_F(WykresMap, APageButtonIsTheOnlyOneDown) {
    TInicjalizatorWersji inicjalizator{FabrykaModeli()};
    std::shared_ptr<TZorv_v2> nowy = inicjalizator.UtworzModelOffline();
    Polacz(nowy);
    Gui().ButtonShowBenzClick();
    ASSERT_TRUE(ramka->ButtonShowBenz->isChecked());
    // Clicking gas after petrol leaves gas as the only page button down.
    ramka->ButtonShowGaz->click();
    EXPECT_TRUE(ramka->ButtonShowGaz->isChecked());
    for (QToolButton* b : {ramka->ButtonShowBenz, ramka->ButtonShowStan, ramka->ButtonShowOdchylka, ramka->ButtonShowMapa})
        EXPECT_FALSE(b->isChecked()) << b->text().toStdString();
    EXPECT_TRUE(Gui().ZmieniaczWidoku3D->CzyWidokMapyGazu());
}

// A second click on "Stan" finds its view shown: the button stays down over it.
TEST_F(WykresMap, StanStaysDownOnASecondClick) {
    // Generation 8: a controller with the 3D adaptation, so "Stan" is shown.
    TInicjalizatorWersji inicjalizator{FabrykaModeli()};
    TInfoOFirmware id;
    id.MajorFirmwareVersion = 8;
    // The model is built for that firmware id.
    Polacz(inicjalizator.UtworzModel(id, nullptr, true));
    Gui().ZmieniaczWidoku3D->PrzelaczNa3D(true);
    ASSERT_TRUE(ramka->ButtonShowStan->isVisible());
    // The second click finds the view already shown and must not raise the button.
    for (int klik = 1; klik <= 2; ++klik) {
        QTest::mouseClick(ramka->ButtonShowStan, Qt::LeftButton);
        EXPECT_TRUE(Gui().ZmieniaczWidoku3D->CzyWidokWarunkowZebrania()) << "click " << klik;
        EXPECT_TRUE(ramka->ButtonShowStan->isChecked()) << "click " << klik;
        for (QToolButton* b : {ramka->ButtonShowBenz, ramka->ButtonShowGaz, ramka->ButtonShowOdchylka, ramka->ButtonShowMapa})
            EXPECT_FALSE(b->isChecked()) << b->text().toStdString() << ", click " << klik;
    }
}

// Each editing mode of the 3D view shows its own picture, alone, at the top right, sized to
// the chart: the rotation, the curve, the surface in exact steps and the surface with spread.
TEST_F(WykresMap, EachModeIndicatorShowsItsPictureInItsMode) {
    TInicjalizatorWersji inicjalizator{FabrykaModeli()};
    std::shared_ptr<TZorv_v2> nowy = inicjalizator.UtworzModelOffline();
    Polacz(nowy);
    // The window must be active for the focus changes below to take effect.
    ramka->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ramka.get()));
    Gui().ZmieniaczWidoku3D->PrzelaczNa3D(true);
    ASSERT_TRUE(Gui().ZmieniaczWidoku3D->CzyMapaKorekcjiWidoczna());
    QLabel* const obrazy[] = {ramka->ImageRotateIndicator, ramka->ImageLineEditionIndicator, ramka->ImageSurfaceEditionIndicator,
                              ramka->ImageSurfaceEditionIndicator_2};
    struct Row {
        const char* name;
        QWidget* klawiatura;
        QLabel* obraz;
    } rows[] = {
        {"rotation", ramka->KlawiaturaWykresuMapa3DObrot, ramka->ImageRotateIndicator},
        {"curve", ramka->KlawiaturaWykresuMapa, ramka->ImageLineEditionIndicator},
        {"surface, exact", ramka->KlawiaturaWykresuMapa3D, ramka->ImageSurfaceEditionIndicator},
        {"surface, spread", ramka->KlawiaturaWykresuMapa3D_2, ramka->ImageSurfaceEditionIndicator_2},
    };
    const int szerokosc = ramka->ChartMap->width();
    // The side is 0.075 of the chart width, so an 800-pixel chart gives 60.
    const int bok = static_cast<int>(szerokosc * 0.00125 * 60);
    std::vector<QImage> widziane;
    for (const Row& row : rows) {
        row.klawiatura->setFocus();
        QApplication::processEvents();
        // Exactly the row's indicator is visible.
        for (QLabel* l : obrazy) EXPECT_EQ(l->isVisible(), l == row.obraz) << row.name;
        // The indicator sits 15 pixels in from the right edge and 8 down from the top.
        EXPECT_EQ(row.obraz->geometry(), QRect(szerokosc - bok - 15, 8, bok, bok)) << row.name;
        // What the chart shows there: a picture drawn on a light card, none like another mode's.
        const QImage obraz = ramka->ChartMap->grab(row.obraz->geometry()).toImage();
        int kolorowe = 0, rysunek = 0;
        for (int y = 0; y < obraz.height(); ++y)
            for (int x = 0; x < obraz.width(); ++x) {
                const QColor c = obraz.pixelColor(x, y);
                if (c.saturation() > 100) ++kolorowe;
                // Coloured pixels are those with saturation above 100. The drawing also counts
                // dark pixels, with lightness under 160, on the light card.
                if (c.saturation() > 100 || c.lightness() < 160) ++rysunek;
            }
        // At a side of 60 this needs more than 36 coloured pixels and more than 300 drawn ones.
        EXPECT_GT(kolorowe, bok * bok / 100) << row.name;
        EXPECT_GT(rysunek, bok * bok / 12) << row.name;
        // Each mode's picture must differ from every one seen before it.
        for (const QImage& inny : widziane) EXPECT_NE(obraz, inny) << row.name;
        widziane.push_back(obraz);
    }
    // A right press on the chart turns the view: the rotation's picture while it is held.
    ramka->KlawiaturaWykresuMapa3D->setFocus();
    const QPoint srodek = ramka->ChartMap->rect().center();
    QTest::mousePress(ramka->ChartMap, Qt::RightButton, Qt::NoModifier, srodek);
    EXPECT_TRUE(ramka->ImageRotateIndicator->isVisible());
    // The widget found at the rotation picture's centre is that picture itself.
    EXPECT_EQ(ramka->ChartMap->childAt(ramka->ImageRotateIndicator->geometry().center()), ramka->ImageRotateIndicator)
        << "the turning picture lies over the others";
    QTest::mouseRelease(ramka->ChartMap, Qt::RightButton, Qt::NoModifier, srodek);
    // Releasing the button hides the rotation picture again.
    EXPECT_FALSE(ramka->ImageRotateIndicator->isVisible());
}

// A click on the curve, a fit, a map point or the marker's lines is a click on the background
// of the 2D view: a right click places a point at the clicked x, a left one clears the selection,
// and both give the curve its keys.
TEST_F(WykresMap, AClickOnALineOfThe2DViewIsAClickOnTheBackground) {
    Polacz();
    Odczyt(mnoznik, std::vector<double>(256, 1.0));
    Odczyt(turbo, {0});
    Gui().PokazMape();
    czasWtrysku.values = {20.0};
    czasWtrysku.changed = true;
    Odczyt(cisnienie, {0.7});
    czasWtrysku.changed = false;
    std::vector<double> x, y;
    for (int i = 0; i < 10; ++i) {
        x.push_back(2 + i);
        y.push_back(80 + i);
    }
    Gui().MapaBenzynyX = x;
    Gui().MapaBenzynyY = y;
    Gui().RysujAproksymacjeBenzyny();
    // Two map points sit at 13 and 15 ms.
    Gui().WykresMapaBenz->AddXYZ(13.0, 40, 0);
    Gui().WykresMapaBenz->AddXYZ(15.0, 45, 0);
    // Fit index 30 is 5.0 ms, 30 steps of 0.1 from 2.
    ASSERT_NEAR(Gui().WykresMapaBenzAproksymacja->XValue(30), 5.0, 1e-9);
    korekcja_test::KlikniecieNaLiniiJakNaTle(
        *ramka, *ramka->ChartMap, *ramka->KlawiaturaWykresuMapa, [this] { return Gui().AktywnyPunktMnoznika; }, Mnoznik().GetDX(),
        {
            {"the multiplier curve", {"WykresMnoznik", 73, 0}, {"WykresMnoznik", 150, 0.5}},
            {"the petrol fit", {"WykresMapaBenzAproksymacja", 30, 0}, {"WykresMapaBenzAproksymacja", 60, 0.5}},
            {"a petrol map point", {"WykresMapaBenz", 0, 0}, {"WykresMapaBenz", 1, 0}},
            {"the marker's pressure line", {"WykresWskaznikX", 0, 16 / 25.5}, {"WykresWskaznikX", 0, 0.9}},
            {"the marker's time line", {"WykresWskaznikY", 0, 0.2}, {"WykresWskaznikY", 0, 0.85}},
        });
    // A control point still answers a click as itself: it is selected.
    TLibPunktNaLinii* punkt = Mnoznik().GetPointAtX(7.3);
    ASSERT_NE(punkt, nullptr);
    // This is the screen position of the control point at 7.3 ms.
    const chart::TScreenPoint p = Wykres().Calc3DPos(punkt->GetX(), punkt->GetY(), 0);
    QTest::mouseClick(ramka->ChartMap, Qt::LeftButton, Qt::NoModifier, QPoint(int(std::lround(p.x)), int(std::lround(p.y))));
    EXPECT_EQ(Gui().AktywnyPunktMnoznika, punkt);
}

TEST_F(WykresMap, AModelWithoutThe3DMapsShowsNoPageButton) {
    Polacz();
    Gui().ZmieniaczWidoku3D->Wybrany3D = true;  // as after a first switch to 3D
    // The fake model has no 3D maps, so the refresh hides all five page buttons.
    Gui().OdswiezPrzyciskiWidoku();
    for (QToolButton* b : {ramka->ButtonShowBenz, ramka->ButtonShowStan, ramka->ButtonShowGaz, ramka->ButtonShowOdchylka,
                           ramka->ButtonShowMapa})
        EXPECT_TRUE(b->isHidden()) << b->text().toStdString();
}

TEST_F(WykresMap, CellsStillToCollectAreMarkedAboveOrBelowTheRowThreshold) {
    Mapa3D benzyna;
    // lo and hi hold a 12-entry window per row (row 1 and row 5 span 40…70) and the row threshold
    // is 3.
    Parametr lo{12, 0, 255, 0}, hi{12, 0, 255, 0}, wiersz{1, 0, 11, 3};
    lo.values[1] = 40;
    hi.values[1] = 70;
    lo.values[5] = 40;
    hi.values[5] = 70;
    model->Put(1220, &benzyna);
    model->Put(1360, &lo);
    model->Put(1361, &hi);
    model->Put(1362, &wiersz);
    Polacz();
    benzyna.zebrane[19 + 3] = true;  // row 1, x 50: collected already
    benzyna.zmieniona = true;
    ramka->Process();
    chart::TSurfaceSeries& dol = *Gui().WykresMapaWarunkowZebraniaBottom_3Dsurface;
    chart::TSurfaceSeries& gora = *Gui().WykresMapaWarunkowZebraniaTop_3Dsurface;
    // Row 1, x 40 lies inside 40…70 and is uncollected, so the bottom surface marks it.
    EXPECT_EQ(dol.ValueColor(19 + 2), chart::clDefault) << "row 1, x 40";
    EXPECT_EQ(dol.ValueColor(19 + 3), chart::clNone) << "collected";
    EXPECT_EQ(dol.ValueColor(19 + 8), chart::clNone) << "x 100, past the window";
    // Row 5 at x 60 is inside its window and above the threshold 3, so the top surface marks it
    // and the bottom does not.
    EXPECT_EQ(gora.ValueColor(5 * 19 + 4), chart::clDefault) << "row 5 lies above the threshold 3";
    EXPECT_EQ(dol.ValueColor(5 * 19 + 4), chart::clNone);
    // Row 2 keeps lo = hi = 0, so none of its cells is marked.
    EXPECT_EQ(dol.ValueColor(2 * 19 + 4), chart::clNone) << "a row whose window is closed";
}

// The petrol map arrives in blocks, pass after pass: the conditions, and the repaint they ask
// for, come only with the start of a pass.
TEST_F(WykresMap, ABlockWithinAPassOfThePetrolMapAsksForNoRepaint) {
    Mapa3D benzyna;
    Parametr lo{12, 0, 255, 0}, hi{12, 0, 255, 0}, wiersz{1, 0, 11, 3};
    model->Put(1220, &benzyna);
    model->Put(1360, &lo);
    model->Put(1361, &hi);
    model->Put(1362, &wiersz);
    Polacz();
    // A first tick takes the binding before the counted rows.
    ramka->Process();
    struct Row {
        const char* name;
        int poczatek;
        bool przerysowanie;
    } rows[] = {{"a block within the pass", 57, false}, {"the start of a pass", 0, true}};
    for (const Row& row : rows) {
        benzyna.poczatekBloku = row.poczatek;
        benzyna.zmieniona = true;
        int prosby = 0;
        // The chart's own invalidate handler is kept and put back, and only one tick runs with the
        // counter in its place.
        const auto poprzednia = Wykres().OnInvalidate;
        Wykres().OnInvalidate = [&] { ++prosby; };
        ramka->Process();
        Wykres().OnInvalidate = poprzednia;
        benzyna.zmieniona = false;
        EXPECT_EQ(prosby > 0, row.przerysowanie) << row.name;
    }
}

}  // namespace

namespace {

// Pixels of a colour in the rendered chart.
int Piksele(const QImage& obraz, QRgb kolor) {
    int n = 0;
    for (int y = 0; y < obraz.height(); ++y)
        for (int x = 0; x < obraz.width(); ++x)
            if ((obraz.pixel(x, y) & 0xFFFFFF) == (kolor & 0xFFFFFF)) ++n;
    return n;
}

TEST_F(WykresMap, CellsStillToCollectAreHatchedAndAMissingPartGetsItsBar) {
    struct Row {
        const char* name;
        bool flagA;
        bool expectBar;
    } rows[] = {
        {"petrol part missing: hatch and bar", false, true},
        {"petrol part collected: hatch only", true, false},
    };
    int zBelka = -1, bezBelki = -1;
    for (const Row& row : rows) {
        Mapa3D benzyna;
        Parametr lo{12, 0, 255, 0}, hi{12, 0, 255, 0}, wiersz{1, 0, 11, 3}, adaptacja{1, 0, 1, 1};
        lo.values[1] = 40;
        hi.values[1] = 70;
        // Sets status flag A for the petrol part, checked back at once.
        benzyna.SetStatusFlagA(row.flagA ? 1 : 0, 1);
        ASSERT_EQ(benzyna.GetStatusFlagA(), row.flagA) << row.name;
        model->Put(1220, &benzyna);
        model->Put(1360, &lo);
        model->Put(1361, &hi);
        model->Put(1362, &wiersz);
        // The adaptation parameter is registered under 1232 with a value of 1.
        model->Put(1232, &adaptacja);
        // Each row gets a fresh frame bound to that row's map.
        ramka.reset();
        Polacz();
        benzyna.zmieniona = true;
        ramka->Process();
        Gui().ZmieniaczWidoku3D->Odblokuj3D();
        Gui().PokazMapeWarunkowZebrania();
        // Advancing a second brings due anything in the view that waits on the clock before the
        // render.
        clock.Advance(1000);
        ASSERT_TRUE(Gui().ZmieniaczWidoku3D->CzyWidokWarunkowZebrania()) << row.name;
        const int czerwone = Piksele(ramka->ChartMap->Render(), qRgb(255, 0, 0));
        EXPECT_GT(czerwone, 0) << row.name << ": the hatch";
        (row.expectBar ? zBelka : bezBelki) = czerwone;
        ramka.reset();
    }
    EXPECT_GT(zBelka, bezBelki) << "the bar adds solid red";
}

}  // namespace

namespace {

// Ticks with nothing marked since one that found nothing ask the chart's parameters nothing;
// whatever changes after them is shown on the next tick, and what waits for its time (a
// curve's write, a step of the switch to 3D) still comes when the event loop has missed it.
TEST_F(WykresMap, QuietTicksAskNothingAndEveryChangeIsStillShown) {
    Mapa3D benzyna;
    for (int i = 0; i < 228; ++i) benzyna.zebrane[static_cast<size_t>(i)] = true;
    model->Put(1220, &benzyna);
    Polacz();
    // Sums the IsChanged questions put to the map and to every parameter.
    const auto pytania = [&] {
        int n = benzyna.pytania;
        for (const Parametr* p : {&mnoznik, &czasWtrysku, &cisnienie, &zawor, &turbo}) n += p->pytania;
        for (const auto& p : punkty) n += p->pytania;
        return n;
    };
    // Marks a change without running a tick.
    const auto zmien = [this](Parametr& p, std::vector<double> v) {
        p.values = std::move(v);
        p.changed = true;
    };
    struct Wiersz {
        const char* nazwa;
        std::function<void()> zmien;
        std::function<bool()> pokazane;
    };
    const Wiersz wiersze[] = {
        {"the multiplier curve", [&] { zmien(mnoznik, std::vector<double>(256, 0.7)); },
         [&] { return std::fabs(Gui().WykresMnoznik->YValue(100) - 0.7) < 1e-9; }},
        {"a multiplier point", [&] { zmien(*punkty[0], {5.0}); },
         [&] { return Gui().PobierzPunktyMnoznika()[2]->IsActive() && Gui().PobierzPunktyMnoznika()[2]->GetX() == 5.0; }},
        {"the gas valve", [&] { zmien(zawor, {1}); }, [&] { return Gui().WykresWskaznik->Color() == chart::RGB(0, 128, 0); }},
        {"the injection time", [&] { zmien(czasWtrysku, {4.2}); },
         [&] { return std::fabs(Gui().WykresWskaznik->XValue(0) - 4.2) < 1e-9; }},
        {"a pass of the petrol 3D map",
         [&] {
             benzyna.wartosci[20] = 10;
             benzyna.zmieniona = true;
         },
         [&] { return Gui().WykresMapaBenz_3Dsurface->YValue(20) == 10; }},
    };
    for (const Wiersz& w : wiersze) {
        SCOPED_TRACE(w.nazwa);
        korekcja_test::CicheTikiIZmiana([&] { ramka->Process(); }, pytania, w.zmien, w.pokazane);
        // Clearing the marks lets the next row start quiet.
        for (Parametr* p : {&mnoznik, &czasWtrysku, &zawor, punkty[0].get()}) p->changed = false;
        benzyna.zmieniona = false;
    }

    // Two unmarked ticks make the following ticks quiet, and the question count is noted after
    // them.
    ramka->Process();
    ramka->Process();
    const int przed = pytania();
    Mnoznik().ShiftUp(10);
    mnoznik.zapisy = 0;
    // Set jumps past the 1 s delay without any timer firing, so Process itself must make the
    // write.
    clock.Set(clock.Now() + 1001);
    ramka->Process();
    EXPECT_EQ(mnoznik.zapisy, 256) << "the curve's write, missed by the event loop";
    Gui().ZmieniaczWidoku3D->Odblokuj3D();
    Gui().ZmieniaczWidoku3D->PrzelaczNa3D(false);
    // 41 ms later the first step of the switch is due.
    clock.Set(clock.Now() + 41);
    ramka->Process();
    EXPECT_EQ(Gui().ZmieniaczWidoku3D->Krok, 1) << "a step of the switch, missed by the event loop";
    // Neither catch-up put a single change question to the parameters.
    EXPECT_EQ(pytania(), przed);
}

// A model bound anew is shown whole on the next tick, marked since before the quiet ticks or not.
TEST_F(WykresMap, AModelBoundAnewIsShownOnTheNextTick) {
    // The second model's curve, at 0.4, is marked changed before it is bound.
    auto drugi = std::make_shared<testsupport::FakeModel>();
    Parametr mnoznik2{256, 0, 2.55, 0.4};
    mnoznik2.changed = true;
    drugi->Put(405, &mnoznik2);
    Polacz();
    // Three quiet ticks run on the first model first.
    for (int i = 0; i < 3; ++i) ramka->Process();
    Polacz(drugi);
    ramka->Process();
    EXPECT_DOUBLE_EQ(Gui().WykresMnoznik->YValue(100), 0.4);
    // The frame is destroyed while mnoznik2, a local, is still alive.
    ramka.reset();
}

}  // namespace
