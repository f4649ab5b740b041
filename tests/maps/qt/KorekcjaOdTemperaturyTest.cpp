/*
 * Tests the temperature-correction curve editor page on a fake model with three parameters: the
 * live temperature at 1111, the 26 correction values at 1211 and the five break-point temperatures
 * at 1215. Polacz binds a fresh page, and Odczyt marks a parameter changed for exactly one Process
 * tick. Keys, mouse clicks and the manual clock drive the editing. Each test then checks the
 * curve, the points, the chart series, the labels and the write and question counters that
 * Parametr keeps. The last tests run the page against the program's own offline model and a model
 * bound anew.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "chart/QtColor.h"
#include "core/ValueUnits.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/Zorv_v2.h"
#include "maps/qt/FrameKorekcjaOdTemperatury.h"
#include "platform/Clock.h"
#include "recognition/FabrykaModeli.h"
#include "recognition/InicjalizatorWersji.h"
#include "support/FakeModel.h"
#include "support/ScopedLang.h"
#include "KorekcjaTestSupport.h"

namespace {

using korekcja_test::EnsureApp;
using korekcja_test::Parametr;

// Registers the three parameters under the ids the page reads and writes, with the temperature's
// units in metric.
class KorekcjaOdTemperatury : public korekcja_test::EdytorKrzywej<TFrameKorekcjaOdTemperatury> {
protected:
    KorekcjaOdTemperatury() {
        temperatura.units.setUnitSystem(TValueUnits::usMetric);
        temperatura.units.setUnits(1, 1);  // °C, °F
        model->Put(1111, &temperatura);
        model->Put(1211, &korekcja);
        model->Put(1215, &punkty);
    }
    // The parameters are declared after the base's ramka, so they are destroyed first; resetting
    // here closes the page, and flushes its pending writes, while they still exist.
    ~KorekcjaOdTemperatury() override {
        ramka.reset();
    }

    // One temperature value held to -128..127, starting at 20.
    Parametr temperatura{1, -128, 127, 20};
    // 26 correction values held to -100..100, all starting at 0.
    Parametr korekcja{26, -100, 100};
    // Five break-point temperatures, all starting at -128, the value the tests treat as unused.
    Parametr punkty{5, -128, 100, -128};
};

// The same grid of 26 points in either unit: (95 - -30) / 5 = 25 steps in °C, and -30 °C, 95 °C
// and a 5 °C step are -22 °F, 203 °F and 9 °F.
TEST_F(KorekcjaOdTemperatury, TheGridRunsInTheUsersUnit) {
    struct Row {
        const char* name;
        bool imperial;
        double x0, x1, dx;
    } rows[] = {{"metric", false, -30, 95, 5}, {"imperial", true, -22, 203, 9}};
    for (const Row& row : rows) {
        if (row.imperial)
            TValueUnits::setGuiUserUnitSystemImperial();
        else
            TValueUnits::setGuiUserUnitSystemMetric();
        // A new page is bound for each row so it picks up the unit system just set.
        Polacz();
        EXPECT_NEAR(Krzywa().GetXMin(), row.x0, 1e-9) << row.name;
        EXPECT_NEAR(Krzywa().GetXMax(), row.x1, 1e-9) << row.name;
        EXPECT_NEAR(Krzywa().GetDX(), row.dx, 1e-9) << row.name;
        EXPECT_DOUBLE_EQ(Krzywa().GetDY(), 100.0 / 99.0) << row.name;
        EXPECT_NEAR(Wykres().BottomAxis().Minimum(), row.x0, 1e-9) << row.name;
        EXPECT_NEAR(Wykres().BottomAxis().Maximum(), row.x1, 1e-9) << row.name;
        EXPECT_TRUE(Gui().Punkt(0)->IsActive() && Gui().Punkt(1)->IsActive()) << row.name;
        EXPECT_NEAR(Gui().Punkt(1)->GetX(), row.x1, 1e-9) << row.name;
    }
}

TEST_F(KorekcjaOdTemperatury, UpWithNothingSelectedRaisesTheWholeCurveOnlyWithinRange) {
    Polacz();
    const double step = 100.0 / 99.0;
    struct Row {
        const char* name;
        double highest;
        Qt::KeyboardModifiers mods;
        double raisedBy;
    } rows[] = {
        {"one step", 40, Qt::NoModifier, step},
        {"three steps with Shift", 40, Qt::ShiftModifier, 3 * step},
        {"not past 50", 49.5, Qt::NoModifier, 0},
        {"three steps would pass 50", 48, Qt::ShiftModifier, 0},
    };
    for (const Row& row : rows) {
        // Each row starts from a fresh read, so the rows do not add up.
        std::vector<double> v(26, 0.0);
        v[7] = row.highest;
        Odczyt(korekcja, v);
        Klawisz(Qt::Key_Up, row.mods);
        EXPECT_NEAR(Krzywa().GetValue(0), row.raisedBy, 1e-9) << row.name;
        EXPECT_NEAR(Krzywa().GetValue(7), row.highest + row.raisedBy, 1e-9) << row.name;
        EXPECT_NEAR(Seria("WykresMnoznik").YValue(7), row.highest + row.raisedBy, 1e-9) << row.name;
    }
}

// Points 0 and 1 are the left and right ends at -30 and 95; point 2 is the break point read at 20.
TEST_F(KorekcjaOdTemperatury, EndPointsMoveOnlyUpAndDownAndStay) {
    Polacz();
    Odczyt(punkty, {20, -128, -128, -128, -128});
    Klawisz(Qt::Key_Right, Qt::ControlModifier);  // nothing selected: the left end
    ASSERT_EQ(Gui().AktywnyPunkt(), Gui().Punkt(0));
    Klawisz(Qt::Key_Right);
    Klawisz(Qt::Key_Left);
    EXPECT_DOUBLE_EQ(Gui().Punkt(0)->GetX(), -30);
    Klawisz(Qt::Key_Up, Qt::ShiftModifier);
    // Shift+Up moves three steps: 3 * 100/99 ≈ 3.03, which the label rounds to "3".
    EXPECT_NEAR(Gui().Punkt(0)->GetY(), 300.0 / 99.0, 1e-9);
    EXPECT_NEAR(Krzywa().GetValue(0), 300.0 / 99.0, 1e-9);
    EXPECT_EQ(ramka->LebelPozycjaWskX->text(), "-30");
    EXPECT_EQ(ramka->LebelPozycjaWskY->text(), "3");
    Klawisz(Qt::Key_Delete);  // refused for an end point; the selection goes right
    EXPECT_TRUE(Gui().Punkt(0)->IsActive());
    // The selection passes to the next point to the right, the break point at 20.
    EXPECT_EQ(Gui().AktywnyPunkt(), Gui().Punkt(2));
    Klawisz(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Gui().AktywnyPunkt(), Gui().Punkt(1));
    Klawisz(Qt::Key_Delete);
    EXPECT_TRUE(Gui().Punkt(1)->IsActive());
    EXPECT_EQ(Gui().AktywnyPunkt(), nullptr);  // nothing right of the right end
}

// Points 2..6 take the five break-point values in order.
TEST_F(KorekcjaOdTemperatury, BreakPointsFromTheController) {
    Polacz();
    Odczyt(punkty, {20, 40, 60, 0, -30});
    struct Row {
        const char* name;
        std::vector<double> read;
        std::vector<double> x;  // of points 2..6, -128 when not in use
    } rows[] = {
        {"-128 deactivates, -200 too", {20, -128, 60, 0, -200}, {20, -128, 60, 0, -128}},
        {"outside the grid leaves the point", {20, 40, 120, 0, -127}, {20, 40, 60, 0, -128}},
        {"a place taken leaves the point", {20, 40, 60, 40, -128}, {20, 40, 60, 0, -128}},
    };
    // The rows run in sequence, so each one starts from the state the row before left.
    for (const Row& row : rows) {
        Odczyt(punkty, row.read);
        for (int k = 0; k < 5; ++k) {
            EXPECT_DOUBLE_EQ(Gui().Punkt(k + 2)->GetX(), row.x[static_cast<size_t>(k)])
                << row.name << " point " << k + 2;
            EXPECT_EQ(Gui().Punkt(k + 2)->IsActive(), row.x[static_cast<size_t>(k)] != -128) << row.name;
        }
    }
    // Reads are not edits, so even well past the write delay nothing goes back to the controller.
    clock.Advance(5000);
    EXPECT_EQ(punkty.zapisy, 0) << "what was read is not written back";
    // Inactive points are off the visible axes.
    EXPECT_DOUBLE_EQ(Seria("WykresPunktyMnoznika").XValue(6), -100);
}

// With point 2 at 20 and point 3 at 35, Shift+Right would move three steps to 35. It stops at 30,
// one step short of its neighbour.
TEST_F(KorekcjaOdTemperatury, ABreakPointKeepsAStepFromItsNeighbours) {
    Polacz();
    Odczyt(punkty, {20, 35, -128, -128, -128});
    // From nothing selected the first Ctrl+Right selects the left end and the second moves to the
    // next point by x, the one at 20.
    Klawisz(Qt::Key_Right, Qt::ControlModifier);
    Klawisz(Qt::Key_Right, Qt::ControlModifier);
    ASSERT_EQ(Gui().AktywnyPunkt(), Gui().Punkt(2));
    Klawisz(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(Gui().Punkt(2)->GetX(), 30);
    Klawisz(Qt::Key_Insert);  // at 35 sits point 3: the place is taken
    EXPECT_EQ(Gui().AktywnyPunkt(), nullptr);
}

// The last two grid values rise 10 per 5 °C, so 105 °C extrapolates to 20 + 2 * 10 = 40. The
// marker is drawn at the right edge x = 95.
TEST_F(KorekcjaOdTemperatury, TheMarkerAbove95SitsAtTheRightEdgeExtrapolated) {
    Polacz();
    std::vector<double> v(26, 0.0);
    v[24] = 10;
    v[25] = 20;
    Odczyt(korekcja, v);
    Odczyt(temperatura, {105});
    EXPECT_DOUBLE_EQ(Seria("WykresWskaznik").XValue(0), 95);
    EXPECT_DOUBLE_EQ(Seria("WykresWskaznik").YValue(0), 40);
    auto& linia = Seria("WykresWskaznikY");
    // The marker's vertical line spans the chart's full height, from -50 to 50.
    EXPECT_DOUBLE_EQ(linia.XValue(0), 95);
    EXPECT_DOUBLE_EQ(linia.YValue(0), -50);
    EXPECT_DOUBLE_EQ(linia.YValue(1), 50);
    Odczyt(temperatura, {-2});
    // Inside the grid the marker stands at the temperature itself.
    EXPECT_DOUBLE_EQ(Seria("WykresWskaznik").XValue(0), -2);
}

// Point 2 sits at 20 °C, grid index (20 - -30) / 5 = 10. Raising it two steps also raises index 5
// (-5 °C) by half that, interpolated from the unmoved left end.
TEST_F(KorekcjaOdTemperatury, The26ValuesAreWrittenOnceASecondAfterTheLastEdit) {
    Polacz();
    Odczyt(punkty, {20, -128, -128, -128, -128});
    Klawisz(Qt::Key_Right, Qt::ControlModifier);
    Klawisz(Qt::Key_Right, Qt::ControlModifier);
    Klawisz(Qt::Key_Up);
    clock.Advance(600);
    // The one-second wait counts from the second key, so 999 ms later nothing has been written
    // yet.
    Klawisz(Qt::Key_Up);  // restarts the wait
    clock.Advance(999);
    EXPECT_EQ(korekcja.zapisy, 0);
    clock.Advance(1);
    EXPECT_EQ(korekcja.zapisy, 26);
    EXPECT_NEAR(korekcja.values[10], 2 * 100.0 / 99.0, 1e-9);  // the point at 20 °C
    EXPECT_NEAR(korekcja.values[5], 100.0 / 99.0, 1e-9);       // half way to the left end
    // One edit gives one write of the 26 values and no repeats.
    clock.Advance(5000);
    EXPECT_EQ(korekcja.zapisy, 26);
    EXPECT_EQ(punkty.zapisy, 0) << "moving up places no point";
}

TEST_F(KorekcjaOdTemperatury, BindingWritesNothingBeforeTheControllersValuesArrive) {
    Polacz();
    clock.Advance(3000);
    ramka->Process();
    EXPECT_EQ(punkty.zapisy, 0) << "the ends laid out at binding are no edit";
    EXPECT_EQ(korekcja.zapisy, 0);
}

// Up with nothing selected queues a write of the whole curve; the read 500 ms later replaces it,
// and the controller's 7s are shown.
TEST_F(KorekcjaOdTemperatury, AReadOfTheCorrectionCancelsItsPendingWrite) {
    Polacz();
    Klawisz(Qt::Key_Up);
    clock.Advance(500);
    Odczyt(korekcja, std::vector<double>(26, 7.0));
    clock.Advance(3000);
    ramka->Process();
    EXPECT_EQ(korekcja.zapisy, 0);
    EXPECT_DOUBLE_EQ(Krzywa().GetValue(3), 7.0);
}

// 86 °F is 30 °C, so the imperial row must write 30.
TEST_F(KorekcjaOdTemperatury, BreakPointsAreWrittenInCelsiusAndUnusedOnesAsTheRawMarker) {
    struct Row {
        const char* name;
        bool imperial;
        double placeAt;  // in the user's unit
        double written;  // °C
    } rows[] = {{"metric", false, 25, 25}, {"imperial", true, 86, 30}};
    for (const Row& row : rows) {
        if (row.imperial)
            TValueUnits::setGuiUserUnitSystemImperial();
        else
            TValueUnits::setGuiUserUnitSystemMetric();
        Polacz();
        // The fixture's parameter outlives the rows, so its counter is reset for each one.
        punkty.zapisy = 0;
        Gui().OnKliknieciePola(chart::TMouseButton::Right, 0, 0);  // lays nothing out: places nothing
        // Laid out at the widget's size so that CalcPosValue gives the pixels the mouse clicks
        // hit.
        Wykres().Layout({0, 0, ramka->Chart1->width(), ramka->Chart1->height()});
        const int x = static_cast<int>(std::lround(Wykres().BottomAxis().CalcPosValue(row.placeAt)));
        const int y = static_cast<int>(std::lround(Wykres().LeftAxis().CalcPosValue(-40)));
        QTest::mouseClick(ramka->Chart1, Qt::RightButton, Qt::NoModifier, QPoint(x, y));
        ASSERT_NE(Gui().AktywnyPunkt(), nullptr) << row.name;
        EXPECT_NEAR(Gui().AktywnyPunkt()->GetX(), row.placeAt, 1e-9) << row.name;
        clock.Advance(1000);
        // Placing a point writes all five slots: the new point goes to the first unused one and
        // the others stay -128.
        ASSERT_EQ(punkty.zapisy, 5) << row.name;
        EXPECT_NEAR(punkty.values[0], row.written, 1e-9) << row.name;
        for (int k = 1; k < 5; ++k) EXPECT_EQ(punkty.values[static_cast<size_t>(k)], -128) << row.name;

        // A left click on the placed point selects it; on the background it clears.
        const chart::TScreenPoint p = Wykres().PointPos(Seria("WykresPunktyMnoznika"), 2);
        QTest::mouseClick(ramka->Chart1, Qt::LeftButton, Qt::NoModifier,
                          QPoint(int(std::lround(p.x)), int(std::lround(p.y))));
        EXPECT_EQ(Gui().AktywnyPunkt(), Gui().Punkt(2)) << row.name;
        QTest::mouseClick(ramka->Chart1, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
        EXPECT_EQ(Gui().AktywnyPunkt(), nullptr) << row.name;
    }
}

// Uses a flat curve and the marker at 40, so each line lies at a known place on the chart.
TEST_F(KorekcjaOdTemperatury, AClickOnTheCurveOrTheMarkersLineIsAClickOnTheBackground) {
    Polacz();
    Odczyt(korekcja, std::vector<double>(26, 0.0));
    Odczyt(temperatura, {40});
    KlikniecieNaLiniiJakNaTle({
        {"the curve", {"WykresMnoznik", 10, 0}, {"WykresMnoznik", 16, 0.5}},
        {"the marker's line", {"WykresWskaznikY", 0, 0.25}, {"WykresWskaznikY", 0, 0.75}},
    });
}

// Point 2 goes from 20 to 25 by Up and one Right step, next to the break point at 50. Closing the
// page 300 ms in still sends both pending writes.
TEST_F(KorekcjaOdTemperatury, PendingWritesGoOutWhenTheEditorCloses) {
    Polacz();
    Odczyt(punkty, {20, 50, -128, -128, -128});
    Klawisz(Qt::Key_Right, Qt::ControlModifier);
    Klawisz(Qt::Key_Right, Qt::ControlModifier);
    Klawisz(Qt::Key_Up);
    Klawisz(Qt::Key_Right);
    clock.Advance(300);
    ramka.reset();
    EXPECT_EQ(korekcja.zapisy, 26);
    EXPECT_EQ(punkty.zapisy, 5);
    EXPECT_DOUBLE_EQ(punkty.values[0], 25);
    EXPECT_DOUBLE_EQ(punkty.values[1], 50);
}

// Against the program's own model of the newest generation, as the shell will hand it over.
TEST(KorekcjaOdTemperaturyModel, ReadsAndDrawsAModelOfTheNewestGeneration) {
    // The offline model comes from the version initializer, the way the shell would hand it over.
    EnsureApp();
    platform::ManualClock clock{1000};
    // Supplies the label texts the page looks up by key, so the unit label can be checked.
    testsupport::ScopedLang lang({{"471", "Korekta [%]"}, {"472", "Temperatura gazu"}, {"TemperatureUnit", "[°C]"}});
    TInicjalizatorWersji inicjalizator{FabrykaModeli()};
    std::shared_ptr<TZorv_v2> model = inicjalizator.UtworzModelOffline();
    ASSERT_NE(model, nullptr);
    const double krzywa[26] = {22, 18, 14, 11, 8,  6,  4,  3,  2,   1,   0,   0,   0,
                               0,  0,  -1, -2, -3, -4, -6, -8, -10, -12, -14, -16, -18};
    for (unsigned i = 0; i < 26; ++i) model->Skalar(1211)->SetValueAt(i, krzywa[i]);
    const double zaczepienia[5] = {0, 20, 45, 75, -128};
    // The break points at 0, 20, 45 and 75 become points 2..5; the -128 leaves point 6 unused.
    for (unsigned k = 0; k < 5; ++k) model->Skalar(1215)->SetValueAt(k, zaczepienia[k]);
    model->Skalar(1111)->SetValue(38);

    TFrameKorekcjaOdTemperatury ramka;
    ramka.SetVirtualZorv(model);
    // The model is processed before the page so the page's first tick sees the values set above.
    model->Process();
    ramka.Process();
    TGuiKorekcjaOdTemperatury& gui = ramka.Gui();
    EXPECT_DOUBLE_EQ(gui.Krzywa().GetValue(0), 22);
    EXPECT_DOUBLE_EQ(gui.Krzywa().GetValue(25), -18);
    EXPECT_DOUBLE_EQ(gui.Punkt(4)->GetX(), 45);
    EXPECT_FALSE(gui.Punkt(6)->IsActive());
    // The three presses step from nothing to the left end, then to the point at 0, then to the one
    // at 20, which is point 3.
    gui.OnKlawisz(Qt::Key_Right, true, false);
    gui.OnKlawisz(Qt::Key_Right, true, false);
    gui.OnKlawisz(Qt::Key_Right, true, false);
    ASSERT_EQ(gui.AktywnyPunkt(), gui.Punkt(3));
    EXPECT_EQ(ramka.LabelTemperature->text(), "[°C]");

    ramka.show();
    QApplication::processEvents();
    const QImage obraz = ramka.grab().toImage();
    ASSERT_FALSE(obraz.isNull());
    // The live marker's line stands at 38 °C.
    chart::TChart& wykres = ramka.Chart1->Chart();
    // Chart coordinates are offset by Chart1's place in the page, since the grab covers the whole
    // page.
    const int x = static_cast<int>(std::lround(wykres.BottomAxis().CalcPosValue(38)));
    const int y = static_cast<int>(std::lround(wykres.LeftAxis().CalcPosValue(30)));
    // At least one of the three pixel columns around x must be dark (lightness below 128) where
    // the line crosses y = 30.
    int ciemne = 0;
    for (int dx = -1; dx <= 1; ++dx)
        if (obraz.pixelColor(x + dx + ramka.Chart1->x(), y + ramka.Chart1->y()).lightness() < 128) ++ciemne;
    EXPECT_GE(ciemne, 1);
    // ZORV_ZRZUT_KOREKCJI=<file.png> keeps the picture for a look.
    if (const char* plik = std::getenv("ZORV_ZRZUT_KOREKCJI")) {
        // Saving the grab is optional and only checked when the variable is set.
        EXPECT_TRUE(obraz.save(QString::fromUtf8(plik)));
    }
}

}  // namespace

namespace {

// Ticks with nothing marked since one that found nothing ask the editor's parameters nothing;
// whatever changes after them is shown on the next tick, and a write the event loop missed
// still goes out.
TEST_F(KorekcjaOdTemperatury, QuietTicksAskNothingAndEveryChangeIsStillShown) {
    Polacz();
    // Counts IsChanged questions over all three parameters.
    const auto pytania = [this] { return temperatura.pytania + korekcja.pytania + punkty.pytania; };
    korekcja_test::CicheTikiIZmiany([&] { ramka->Process(); }, pytania, {
        {"the correction values", &korekcja, std::vector<double>(26, 7.0), [this] { return Krzywa().GetValue(3) == 7.0; }},
        {"a break point", &punkty, {20, -128, -128, -128, -128},
         [this] { return Gui().Punkt(2)->IsActive() && Gui().Punkt(2)->GetX() == 20; }},
        {"the temperature", &temperatura, {30}, [this] { return Seria("WykresWskaznik").XValue(0) == 30; }},
    });

    // Two ticks settle the page, so the ones that follow count as quiet.
    ramka->Process();
    ramka->Process();
    const int przed = pytania();
    Klawisz(Qt::Key_Up);
    // Jumps the clock past the one-second wait in one step; the tick below must then send the
    // write itself.
    clock.Set(clock.Now() + 1001);
    ramka->Process();
    EXPECT_EQ(korekcja.zapisy, 26) << "the write, missed by the event loop";
    // Sending the write asks no parameter whether it changed.
    EXPECT_EQ(pytania(), przed);
}

TEST_F(KorekcjaOdTemperatury, AModelBoundAnewIsShownOnTheNextTick) {
    auto drugi = std::make_shared<testsupport::FakeModel>();
    // The second model's correction is all 7s and already marked changed.
    Parametr korekcja2{26, -100, 100, 7.0};
    korekcja2.changed = true;
    drugi->Put(1211, &korekcja2);
    Polacz();
    // Three quiet ticks come before the new model is bound, so the rebinding alone has to cause
    // the next tick to read it.
    for (int i = 0; i < 3; ++i) ramka->Process();
    ramka->SetVirtualZorv(drugi);
    ramka->Process();
    EXPECT_DOUBLE_EQ(Krzywa().GetValue(3), 7.0);
    // korekcja2 is local to the test and dies before the fixture, so the page is closed while it
    // still exists.
    ramka.reset();
}

}  // namespace
