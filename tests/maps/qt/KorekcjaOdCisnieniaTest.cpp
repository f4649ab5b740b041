/*
 * Tests the pressure-correction chart frame offscreen through the shared curve-editor fixture. The
 * frame is bound to a fake model holding the pressure (1050), the 126-sample correction curve
 * (1216) and its ten stored points (1217). Tests press keys on the frame, advance a manual clock
 * and feed controller reads with Odczyt. Edits are written back one second after the last edit,
 * and a read from the controller during that second drops the pending write. The last test binds a
 * real generation-8 model and checks a rendered pixel of the live marker.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/ValueUnits.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/Zorv_v2.h"
#include "maps/qt/FrameKorekcjaOdCisnienia.h"
#include "platform/Clock.h"
#include "recognition/FabrykaModeli.h"
#include "recognition/InicjalizatorWersji.h"
#include "support/FakeModel.h"
#include "support/ScopedLang.h"
#include "KorekcjaTestSupport.h"

namespace {

using korekcja_test::EnsureApp;
using korekcja_test::Parametr;

// The program's own factor.
constexpr double kPsiNaBar = 14.50377;

class KorekcjaOdCisnienia : public korekcja_test::EdytorKrzywej<TFrameKorekcjaOdCisnienia> {
protected:
    // Starts in metric, with the pressure shown in bar or psi, and binds the three parameters the
    // frame reads under their keys.
    KorekcjaOdCisnienia() {
        cisnienie.units.setUnitSystem(TValueUnits::usMetric);
        cisnienie.units.setUnits(2, 2);  // bar, psi
        model->Put(1050, &cisnienie);
        model->Put(1216, &korekcja);
        model->Put(1217, &punkty);
    }
    // The frame is a member of the base fixture, and base members are destroyed after these
    // parameters. It is therefore reset here, while the parameters bound in the model still exist.
    ~KorekcjaOdCisnienia() override {
        ramka.reset();
    }

    // Pads the given stored points to all ten slots with zeros. A zero marks an unused slot, so
    // Punkty({}) clears every stored point.
    static std::vector<double> Punkty(std::vector<double> pierwsze) {
        pierwsze.resize(10, 0);
        return pierwsze;
    }

    Parametr cisnienie{1, 0, 5, 1};
    Parametr korekcja{126, -100, 100};
    Parametr punkty{10, 0, 3, 0};
};

TEST_F(KorekcjaOdCisnienia, The126SamplesRunFromHalfABarToThreeInTheUsersUnit) {
    struct Row {
        const char* name;
        bool imperial;
        double x0, x1;
    } rows[] = {{"metric", false, 0.5, 3.0}, {"imperial: psi", true, 0.5 * kPsiNaBar, 3.0 * kPsiNaBar}};
    for (const Row& row : rows) {
        if (row.imperial)
            TValueUnits::setGuiUserUnitSystemImperial();
        else
            TValueUnits::setGuiUserUnitSystemMetric();
        // Polacz is called after each unit switch so that the curve is built in the system just
        // chosen.
        Polacz();
        EXPECT_EQ(Krzywa().GetCount(), 126) << row.name;
        EXPECT_NEAR(Krzywa().GetXMin(), row.x0, 1e-6) << row.name;
        EXPECT_NEAR(Krzywa().GetXMax(), row.x1, 1e-6) << row.name;
        // 126 samples span 125 steps. In bar that is (3.0 - 0.5) / 125 = 0.02; in psi it is the
        // same step times kPsiNaBar.
        EXPECT_NEAR(Krzywa().GetDX(), (row.x1 - row.x0) / 125, 1e-9) << row.name;
        EXPECT_DOUBLE_EQ(Krzywa().GetDY(), 100.0 / 99.0) << row.name;
        EXPECT_NEAR(Wykres().BottomAxis().Minimum(), row.x0, 1e-6) << row.name;
        EXPECT_NEAR(Wykres().BottomAxis().Maximum(), row.x1, 1e-6) << row.name;
        // GUI points 0 and 1 are the curve's two ends and must be active.
        EXPECT_TRUE(Gui().Punkt(0)->IsActive() && Gui().Punkt(1)->IsActive()) << row.name;
    }
    // The unit system is a global setting, so metric is set again for the last check and for later
    // tests.
    TValueUnits::setGuiUserUnitSystemMetric();
    Polacz();
    EXPECT_NEAR(Krzywa().GetDX(), 0.02, 1e-12);
}

TEST_F(KorekcjaOdCisnienia, TwoEditsHalfASecondApartGiveOneWriteASecondAfterTheSecond) {
    Polacz();
    Klawisz(Qt::Key_Up);  // no point selected: the whole curve
    // Each Up raises the whole curve by one DY of 100/99. The second press, 500 ms later, restarts
    // the one-second wait.
    clock.Advance(500);
    Klawisz(Qt::Key_Up);
    // 999 ms after the second press nothing has been written. The last millisecond brings one
    // write of all 126 samples, each raised twice.
    clock.Advance(999);
    EXPECT_EQ(korekcja.zapisy, 0);
    clock.Advance(1);
    EXPECT_EQ(korekcja.zapisy, 126);
    EXPECT_NEAR(korekcja.values[0], 2 * 100.0 / 99.0, 1e-9);
    EXPECT_NEAR(korekcja.values[125], 2 * 100.0 / 99.0, 1e-9);
    // Five more seconds bring no further write, and no point is written either.
    clock.Advance(5000);
    EXPECT_EQ(korekcja.zapisy, 126);
    EXPECT_EQ(punkty.zapisy, 0) << "moving the curve places no point";
}

TEST_F(KorekcjaOdCisnienia, AChangeFromTheControllerCancelsThePendingWrite) {
    Polacz();
    Klawisz(Qt::Key_Up);
    Klawisz(Qt::Key_Right, Qt::ControlModifier);  // the left end
    Klawisz(Qt::Key_Insert);                      // a point 4 steps right of it
    ASSERT_NE(Gui().AktywnyPunkt(), nullptr);
    // The left end is at 0.5 bar, so four steps of 0.02 put the new point at 0.58.
    EXPECT_NEAR(Gui().AktywnyPunkt()->GetX(), 0.58, 1e-9);
    clock.Advance(500);
    // Half a second into the wait the controller sends new curve and point values. The frame takes
    // them and drops both pending writes, so nothing is written even 3 s later and the curve shows
    // the controller's 7.
    Odczyt(korekcja, std::vector<double>(126, 7.0));
    Odczyt(punkty, Punkty({}));
    clock.Advance(3000);
    ramka->Process();
    EXPECT_EQ(korekcja.zapisy, 0);
    EXPECT_EQ(punkty.zapisy, 0);
    EXPECT_DOUBLE_EQ(Krzywa().GetValue(60), 7.0);
}

TEST_F(KorekcjaOdCisnienia, StoredPointsOfZeroLeaveOnlyTheEnds) {
    Polacz();
    // GUI points from 2 upward hold the stored points, so 1.0 and 2.0 show as points 2 and 3.
    Odczyt(punkty, Punkty({1.0, 2.0}));
    EXPECT_TRUE(Gui().Punkt(2)->IsActive());
    EXPECT_DOUBLE_EQ(Gui().Punkt(3)->GetX(), 2.0);
    std::vector<double> v(126);
    // A sawtooth running from -20 to 19 is read first, so the check below can tell whether
    // clearing the points reshaped the curve.
    for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<double>(i % 40) - 20;
    Odczyt(korekcja, v);
    Odczyt(punkty, Punkty({}));
    // All ten stored slots, GUI points 2..11, go inactive, while the curve keeps every sample
    // exactly as read.
    for (int i = 2; i < 12; ++i) EXPECT_FALSE(Gui().Punkt(i)->IsActive()) << i;
    for (int i = 0; i < 126; ++i) EXPECT_DOUBLE_EQ(Krzywa().GetValue(i), v[static_cast<size_t>(i)]) << i;
    // Inactive points rest below the chart.
    EXPECT_DOUBLE_EQ(Seria("WykresPunktyMnoznika").XValue(5), 0);
    EXPECT_DOUBLE_EQ(Seria("WykresPunktyMnoznika").YValue(5), -100);
}

TEST_F(KorekcjaOdCisnienia, TenPointsFitBetweenTheEndsAndAnEleventhIsRefused) {
    Polacz();
    // Ctrl+Right selects the left end. Each Insert then adds a point four steps right of the
    // active one and selects it.
    Klawisz(Qt::Key_Right, Qt::ControlModifier);
    for (int i = 0; i < 10; ++i) {
        Klawisz(Qt::Key_Insert);
        ASSERT_NE(Gui().AktywnyPunkt(), nullptr) << i;
    }
    // With all ten stored slots full, the eleventh Insert adds nothing and leaves no point active.
    Klawisz(Qt::Key_Insert);
    EXPECT_EQ(Gui().AktywnyPunkt(), nullptr);
    clock.Advance(1000);
    ASSERT_EQ(punkty.zapisy, 10);
    // The ten points are written after the one-second wait: 0.58 first, then each 0.08 (four
    // steps) further right.
    for (int k = 0; k < 10; ++k) EXPECT_NEAR(punkty.values[static_cast<size_t>(k)], 0.58 + 0.08 * k, 1e-9) << k;
}

TEST_F(KorekcjaOdCisnienia, UpWithoutAPointDoesNothingOnACurveAtTheTop) {
    Polacz();
    // The test takes a single sample of 50 as a curve at the top. Up then leaves sample 0 where it
    // was, and nothing is written even after two seconds.
    std::vector<double> v(126, 0.0);
    v[90] = 50;
    Odczyt(korekcja, v);
    Klawisz(Qt::Key_Up);
    EXPECT_DOUBLE_EQ(Krzywa().GetValue(0), 0);
    clock.Advance(2000);
    EXPECT_EQ(korekcja.zapisy, 0);
}

TEST_F(KorekcjaOdCisnienia, FourBarPutsTheMarkerAtTheRightEdgeOnTheExtrapolatedValue) {
    Polacz();
    std::vector<double> v(126, 0.0);
    v[124] = 10;
    v[125] = 12;  // 2 % per 0.02 bar
    Odczyt(korekcja, v);
    // 4 bar lies past the chart's 3-bar end, so the marker stays at x = 3.0. Its value follows the
    // last slope of 2 % per 0.02 bar over the 50 further steps: 12 + 100 = 112.
    Odczyt(cisnienie, {4.0});
    EXPECT_DOUBLE_EQ(Seria("WykresWskaznik").XValue(0), 3.0);
    EXPECT_NEAR(Seria("WykresWskaznik").YValue(0), 12 + 100, 1e-6);
    auto& linia = Seria("WykresWskaznikY");
    // The marker's vertical line stands at the same x and runs from -50 to 50.
    EXPECT_DOUBLE_EQ(linia.XValue(0), 3.0);
    EXPECT_DOUBLE_EQ(linia.YValue(0), -50);
    EXPECT_DOUBLE_EQ(linia.YValue(1), 50);
}

TEST_F(KorekcjaOdCisnienia, AClickOnTheCurveOrTheMarkersLineIsAClickOnTheBackground) {
    Polacz();
    Odczyt(korekcja, std::vector<double>(126, 0.0));
    Odczyt(cisnienie, {1.6});
    // The helper clicks two spots on each named series and checks that each click acts as a click
    // on the empty chart.
    KlikniecieNaLiniiJakNaTle({
        {"the curve", {"WykresMnoznik", 30, 0}, {"WykresMnoznik", 90, 0.5}},
        {"the marker's line", {"WykresWskaznikY", 0, 0.25}, {"WykresWskaznikY", 0, 0.75}},
    });
}

TEST_F(KorekcjaOdCisnienia, UnderImperialUnitsTheReadOutIsPsiAndThePointsAreWrittenInBar) {
    TValueUnits::setGuiUserUnitSystemImperial();
    Polacz();
    Odczyt(punkty, Punkty({1.5}));
    // The stored 1.5 bar is placed on the axis in psi.
    EXPECT_NEAR(Gui().Punkt(2)->GetX(), 1.5 * kPsiNaBar, 1e-6);
    // Two Ctrl+Right presses move from the left end onto the first stored point, GUI point 2.
    Klawisz(Qt::Key_Right, Qt::ControlModifier);
    Klawisz(Qt::Key_Right, Qt::ControlModifier);
    ASSERT_EQ(Gui().AktywnyPunkt(), Gui().Punkt(2));
    // The position label shows the value in psi with two decimals.
    EXPECT_EQ(ramka->LebelPozycjaWskX->text(), QString::number(1.5 * kPsiNaBar, 'f', 2));
    Klawisz(Qt::Key_Right);  // one step: 0.02 bar
    clock.Advance(1000);
    // After the wait all ten slots are written, in bar: 1.5 + 0.02 = 1.52, with the rest still
    // zero.
    ASSERT_EQ(punkty.zapisy, 10);
    EXPECT_NEAR(punkty.values[0], 1.52, 1e-4);
    EXPECT_DOUBLE_EQ(punkty.values[1], 0);
}

// Against a port-less generation-8 model, as the shell hands it over.
TEST(KorekcjaOdCisnieniaModel, ReadsAndDrawsAGeneration8Model) {
    EnsureApp();
    platform::ManualClock clock{1000};
    // Texts under the program's string keys, so the frame's labels read as given here.
    testsupport::ScopedLang lang({{"476", "Korekta [%]"}, {"477", "Ciśnienie gazu"}, {"PressureUnit", "[Bar]"}});
    TInicjalizatorWersji inicjalizator{FabrykaModeli()};
    TInfoOFirmware id;
    id.MajorFirmwareVersion = 8;
    std::shared_ptr<TZorv_v2> model = inicjalizator.UtworzModel(id, nullptr, true);
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->Skalar(1216), nullptr);
    // Curve samples fall from 20 by 0.3125 each, to about -19.06 at sample 125. Two stored points
    // are set at 1.2 and 2.4 bar, and the live pressure is 1.6.
    for (unsigned i = 0; i < 126; ++i) model->Skalar(1216)->SetValueAt(i, 20.0 - 0.3125 * i);
    model->Skalar(1217)->SetValueAt(0, 1.2);
    model->Skalar(1217)->SetValueAt(1, 2.4);
    model->Skalar(1050)->SetValue(1.6);

    TFrameKorekcjaOdCisnienia ramka;
    ramka.resize(900, 500);
    ramka.SetVirtualZorv(model);
    // The model is processed before the frame so that the frame's tick sees the values set above.
    model->Process();
    ramka.Process();
    TGuiKorekcjaOdCisnienia& gui = ramka.Gui();
    EXPECT_NEAR(gui.Krzywa().GetValue(0), model->Skalar(1216)->GetValueAt(0), 1e-9);
    EXPECT_NEAR(gui.Punkt(2)->GetX(), 1.2, 1e-9);
    EXPECT_NEAR(gui.Punkt(3)->GetX(), 2.4, 1e-9);
    // Only the two stored points are active; point 4 is the first unused slot.
    EXPECT_FALSE(gui.Punkt(4)->IsActive());
    EXPECT_EQ(ramka.LabelPressure->text(), "[Bar]");

    ramka.show();
    QApplication::processEvents();
    const QImage obraz = ramka.grab().toImage();
    ASSERT_FALSE(obraz.isNull());
    // The live marker's line stands at 1.6 bar.
    chart::TChart& wykres = ramka.Chart1->Chart();
    // 1.6 bar and a value of 40 are turned into chart pixels and then shifted by Chart1's place in
    // the frame. At least one of the three pixels across that spot must be dark, which is the
    // marker's line.
    const int x = static_cast<int>(std::lround(wykres.BottomAxis().CalcPosValue(1.6)));
    const int y = static_cast<int>(std::lround(wykres.LeftAxis().CalcPosValue(40)));
    int ciemne = 0;
    for (int dx = -1; dx <= 1; ++dx)
        if (obraz.pixelColor(x + dx + ramka.Chart1->x(), y + ramka.Chart1->y()).lightness() < 128) ++ciemne;
    EXPECT_GE(ciemne, 1);
    // ZORV_ZRZUT_CISNIENIA=<file.png> keeps the picture for a look.
    if (const char* plik = std::getenv("ZORV_ZRZUT_CISNIENIA")) {
        EXPECT_TRUE(obraz.save(QString::fromUtf8(plik)));
    }
}

}  // namespace
