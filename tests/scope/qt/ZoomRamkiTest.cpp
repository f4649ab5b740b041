// The oscilloscope's mouse on a rendered frame of known size, live and with a recording open:
// a zoom box gives the axes the values under its corners and shows while it is dragged, the
// zoom reaches its box in steps, an up-left drag undoes it (refilling a recorder file's whole
// window), the cursor stands under the mouse on the sample pointed at, and the right edge zone
// is the chart's last 2 %.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../ParametrTestowy.h"
#include "../ScopeTestKit.h"
#include "chart/Chart.h"
#include "scope/qt/FrameOscyloskop.h"
#include "simulator/SimulatedControllerV2.h"
#include "support/AplikacjaOffscreen.h"
#include "support/PlikiOscyloskopu.h"

namespace {

using namespace testsupport;

void EnsureApp() { testsupport::EnsureOffscreenApp<QApplication>("zorv_scope_qt_tests"); }

// A version-14 oscilloscope file whose engine speed (channel K7) is obroty(i) in record i.
Bytes Zapis(int n, int (*obroty)(int)) {
    Bytes plik = NaglowekZorvOscV2(14, 11);
    for (int i = 0; i < n; ++i) {
        Bytes r = RekordOsc(RodzinaOsc::ZorvOscV2, 14);
        PoleLE(r, 1, static_cast<uint64_t>(obroty(i)), 2);
        plik.insert(plik.end(), r.begin(), r.end());
    }
    return plik;
}
int StaleObroty(int) { return 2500; }
int RosnaceObroty(int i) { return 1000 + i; }

double Wartosc(const std::shared_ptr<TAVirtualZorv>& model, int numer) {
    TAVirtualZorvScalarParam* p = nullptr;
    if (!model || !model->GetScalarParam(numer, &p) || !p) return -1;
    return p->GetValue();
}

enum class Tryb { Na_zywo, Odtwarzanie };
const char* Nazwa(Tryb t) { return t == Tryb::Na_zywo ? "live" : "playback"; }

struct Zakres {
    double dolMin, dolMax, lewaMin, lewaMax;
};

class ZoomRamki : public ::testing::Test, protected scopetest::ZestawPlikow {
protected:
    void SetUp() override { EnsureApp(); }

    // A frame 665 pixels wide: its plot spans 600, three pixels a sample of the 200-sample view.
    void Przygotuj(Tryb tryb, int szerokosc = 665) {
        ramka = std::make_unique<TFrameOscyloskop>();
        ramka->resize(szerokosc, 470);
        auto model = std::make_shared<scopetest::Model>();
        model->Dodaj(1030, 2500);
        ramka->SetVirtualZorv(model);
        if (tryb == Tryb::Na_zywo) {
            for (int i = 0; i <= 200; ++i) ramka->Gui().DodajProbke();
        } else {
            ASSERT_TRUE(ramka->Gui().OtworzPlik(Zapisz("zapis.osc", Zapis(1000, StaleObroty))));
        }
        Pokaz();
    }
    // Shown and painted, so that what the mouse meets is what the user sees.
    void Pokaz() {
        ramka->show();
        QApplication::processEvents();
        obraz = ramka->ChartOscyloskop->Render();
    }
    QWidget* Wykres() { return ramka->ChartOscyloskop; }
    const chart::TChart& Chart() { return ramka->ChartOscyloskop->Chart(); }
    const chart::TRect& Plot() { return Chart().PlotRect(); }
    Zakres Osie() {
        const chart::TChart& c = Chart();
        return {c.BottomAxis().Minimum(), c.BottomAxis().Maximum(), c.LeftAxis().Minimum(), c.LeftAxis().Maximum()};
    }
    // A point of the plot given as fractions of its width and height from its top left corner.
    QPoint W(double fx, double fy, int dx = 0, int dy = 0) {
        return {Plot().left + static_cast<int>(fx * Plot().width) + dx,
                Plot().top + static_cast<int>(fy * Plot().height) + dy};
    }
    // The values under a pixel as the plot is drawn: its left edge at the bottom axis' minimum,
    // its right at the maximum, its bottom edge at the left axis' minimum, its top at the maximum.
    double XPod(int px) {
        const Zakres z = Osie();
        return z.dolMin + (px - Plot().left) * (z.dolMax - z.dolMin) / Plot().width;
    }
    double YPod(int py) {
        const Zakres z = Osie();
        return z.lewaMin + (Plot().Bottom() - py) * (z.lewaMax - z.lewaMin) / Plot().height;
    }

    void Mysz(QEvent::Type typ, QPoint p, Qt::MouseButton przycisk, Qt::MouseButtons wcisniete) {
        QMouseEvent e(typ, QPointF(p), QPointF(Wykres()->mapToGlobal(p)), przycisk, wcisniete, Qt::NoModifier);
        QApplication::sendEvent(Wykres(), &e);
    }
    void Wcisnij(QPoint p) { Mysz(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
    void Przesun(QPoint p, Qt::MouseButtons wcisniete = Qt::LeftButton) {
        Mysz(QEvent::MouseMove, p, Qt::NoButton, wcisniete);
    }
    void Pusc(QPoint p) { Mysz(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }
    // A hand's drag: down, a few moves on the way, up.
    void Przeciagnij(QPoint od, QPoint doPunktu) {
        Wcisnij(od);
        for (int k = 1; k <= 4; ++k) Przesun(od + (doPunktu - od) * k / 4);
        Pusc(doPunktu);
        QApplication::processEvents();
    }

    // Navy pixels within a pixel of the point.
    bool Granatowy(const QImage& img, QPoint p) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (img.pixelColor(p.x() + dx, p.y() + dy) == QColor(0, 0, 128)) return true;
        return false;
    }
    // The engine-speed trace (red) crosses the column within a pixel of the row.
    bool Czerwony(const QImage& img, int x, double y) {
        for (int dy = -1; dy <= 1; ++dy) {
            const QColor c = img.pixelColor(x, static_cast<int>(y) + dy);
            if (c.red() > 200 && c.green() < 120 && c.blue() < 120) return true;
        }
        return false;
    }

    std::unique_ptr<TFrameOscyloskop> ramka;
    QImage obraz;
};

}  // namespace

// Each drag starts from the whole 0..200 × 0..5 view. The expected ranges are the values under
// the box's corners, read off the plot as it was drawn before the drag.
TEST_F(ZoomRamki, ADragDownRightZoomsToTheValuesUnderTheBoxAndUpLeftUndoesIt) {
    struct Wiersz {
        const char* przypadek;
        double fx0, fy0;
        int dx0, dy0;
        double fx1, fy1;
        int dx1, dy1;
        bool zoom;
    } const wiersze[] = {
        {"down-right inside the plot", 0.1, 0.1, 0, 0, 0.6, 0.7, 0, 0, true},
        {"across the plot's edges", 0.0, 0.0, -20, -10, 1.0, 1.0, 12, 14, true},
        {"from the middle out past the right edge", 0.5, 0.25, 0, 0, 1.0, 0.75, 30, 0, true},
        {"tiny: a click", 0.5, 0.5, 0, 0, 0.5, 0.5, 2, 2, false},
        {"up-left", 0.6, 0.7, 0, 0, 0.1, 0.1, 0, 0, false},
        {"down-left", 0.6, 0.1, 0, 0, 0.1, 0.7, 0, 0, false},
    };
    for (Tryb tryb : {Tryb::Na_zywo, Tryb::Odtwarzanie}) {
        for (const Wiersz& w : wiersze) {
            SCOPED_TRACE(std::string(Nazwa(tryb)) + ": " + w.przypadek);
            Przygotuj(tryb);
            ASSERT_EQ(Plot().width, 600);
            const QPoint od = W(w.fx0, w.fy0, w.dx0, w.dy0), doPunktu = W(w.fx1, w.fy1, w.dx1, w.dy1);
            const Zakres oczekiwany{XPod(od.x()), XPod(doPunktu.x()), YPod(doPunktu.y()), YPod(od.y())};
            const bool przyciski = ramka->Gui().Widok().przyciskiWidoczne;
            Przeciagnij(od, doPunktu);

            const Zakres z = Osie();
            if (!w.zoom) {
                EXPECT_FALSE(ramka->Gui().CzyZoom());
                EXPECT_EQ(z.dolMin, 0);
                EXPECT_EQ(z.dolMax, 200);
                EXPECT_EQ(z.lewaMin, 0);
                EXPECT_EQ(z.lewaMax, 5);
                continue;
            }
            EXPECT_TRUE(ramka->Gui().CzyZoom());
            EXPECT_EQ(ramka->Gui().Widok().przyciskiWidoczne, przyciski) << "a drag is no click";
            EXPECT_NEAR(z.dolMin, oczekiwany.dolMin, 1e-9);
            EXPECT_NEAR(z.dolMax, oczekiwany.dolMax, 1e-9);
            EXPECT_NEAR(z.lewaMin, oczekiwany.lewaMin, 1e-9);
            EXPECT_NEAR(z.lewaMax, oczekiwany.lewaMax, 1e-9);
            const std::vector<double> etykiety = Chart().LeftAxis().LabelValues();
            EXPECT_GE(etykiety.size(), 3u) << "the left axis keeps its labels";

            // The trace at 2.5 is drawn where 2.5 now lies, the right way up.
            obraz = ramka->ChartOscyloskop->Render();
            const double y25 = Plot().Bottom() - (2.5 - z.lewaMin) / (z.lewaMax - z.lewaMin) * Plot().height;
            EXPECT_TRUE(Czerwony(obraz, Plot().left + Plot().width / 4, y25));

            // Dragged back up-left, the whole view returns.
            Przeciagnij(W(0.7, 0.7), W(0.2, 0.2));
            EXPECT_FALSE(ramka->Gui().CzyZoom());
            const Zakres cofniety = Osie();
            EXPECT_EQ(cofniety.dolMin, 0);
            EXPECT_EQ(cofniety.dolMax, 200);
            EXPECT_EQ(cofniety.lewaMin, 0);
            EXPECT_EQ(cofniety.lewaMax, 5);
        }
    }
}

TEST_F(ZoomRamki, ATinyDragIsAClickThatTogglesTheButtons) {
    Przygotuj(Tryb::Na_zywo);
    ASSERT_TRUE(ramka->ButtonPlay->isVisible());
    Przeciagnij(W(0.5, 0.5), W(0.5, 0.5, 2, 2));
    EXPECT_FALSE(ramka->ButtonPlay->isVisible());
}

// While the button is held the box shows in navy where it would zoom; up-left of its start (an
// undo) or after the release it does not.
TEST_F(ZoomRamki, TheZoomBoxShowsInNavyWhileDragged) {
    for (Tryb tryb : {Tryb::Na_zywo, Tryb::Odtwarzanie}) {
        SCOPED_TRACE(Nazwa(tryb));
        Przygotuj(tryb);
        const QPoint od = W(0.2, 0.2), doPunktu = W(0.6, 0.8);
        const QPoint boki[] = {{(od.x() + doPunktu.x()) / 2, od.y()},
                               {(od.x() + doPunktu.x()) / 2, doPunktu.y()},
                               {od.x(), (od.y() + doPunktu.y()) / 2},
                               {doPunktu.x(), (od.y() + doPunktu.y()) / 2}};
        for (const QPoint& p : boki) EXPECT_FALSE(Granatowy(obraz, p)) << "nothing navy before";

        Wcisnij(od);
        Przesun(W(0.4, 0.5));
        Przesun(doPunktu);
        QImage wTrakcie = ramka->ChartOscyloskop->Render();
        for (const QPoint& p : boki) EXPECT_TRUE(Granatowy(wTrakcie, p)) << p.x() << "," << p.y();
        EXPECT_EQ(Osie().dolMax, 200) << "nothing zoomed yet";

        Przesun(W(0.1, 0.1));
        wTrakcie = ramka->ChartOscyloskop->Render();
        for (const QPoint& p : boki) EXPECT_FALSE(Granatowy(wTrakcie, p)) << "up-left: no box";
        Przesun(doPunktu);
        Pusc(doPunktu);
        QApplication::processEvents();
        obraz = ramka->ChartOscyloskop->Render();
        for (const QPoint& p : boki) EXPECT_FALSE(Granatowy(obraz, p)) << "gone with the release";
    }
}

// The chart is painted at each of the ten steps from the whole view to the box, each narrower.
TEST_F(ZoomRamki, TheZoomReachesItsBoxInTenPaintedSteps) {
    struct Malowania : QObject {
        std::function<Zakres()> osie;
        std::vector<Zakres> zakresy;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) zakresy.push_back(osie());
            return false;
        }
    } malowania;
    malowania.osie = [this] { return Osie(); };
    Przygotuj(Tryb::Na_zywo);
    const QPoint od = W(0.1, 0.1), doPunktu = W(0.6, 0.7);
    const Zakres cel{XPod(od.x()), XPod(doPunktu.x()), YPod(doPunktu.y()), YPod(od.y())};
    Wcisnij(od);
    Przesun(doPunktu);
    QApplication::processEvents();
    Wykres()->installEventFilter(&malowania);
    Pusc(doPunktu);
    QApplication::processEvents();
    Wykres()->removeEventFilter(&malowania);

    ASSERT_EQ(malowania.zakresy.size(), 10u);
    Zakres przed{0, 200, 0, 5};
    for (const Zakres& z : malowania.zakresy) {
        EXPECT_GT(z.dolMin, przed.dolMin);
        EXPECT_LT(z.dolMax, przed.dolMax);
        EXPECT_GT(z.lewaMin, przed.lewaMin);
        EXPECT_LT(z.lewaMax, przed.lewaMax);
        przed = z;
    }
    EXPECT_NEAR(przed.dolMin, cel.dolMin, 1e-9);
    EXPECT_NEAR(przed.dolMax, cel.dolMax, 1e-9);
    EXPECT_NEAR(przed.lewaMin, cel.lewaMin, 1e-9);
    EXPECT_NEAR(przed.lewaMax, cel.lewaMax, 1e-9);
}

// In playback the cursor follows the mouse onto the sample under it, in the whole view and zoomed.
TEST_F(ZoomRamki, TheCursorStandsUnderTheMouseOnTheSamplePointedAt) {
    ramka = std::make_unique<TFrameOscyloskop>();
    ramka->resize(665, 470);
    ramka->SetVirtualZorv(std::make_shared<scopetest::Model>());
    ASSERT_TRUE(ramka->Gui().OtworzPlik(Zapisz("rosnace.osc", Zapis(1000, RosnaceObroty))));
    Pokaz();
    ASSERT_EQ(Plot().width, 600);
    const struct {
        const char* przypadek;
        int piksel;  // from the plot's left edge
        double probka;
    } wiersze[] = {
        {"the plot's left edge", 0, 0},
        {"sample 37", 111, 37},
        {"between two samples, nearer the second", 113, 37 + 2.0 / 3},
        {"the plot's right edge", 600, 200},
    };
    for (const auto& w : wiersze) {
        SCOPED_TRACE(w.przypadek);
        const int x = Plot().left + w.piksel;
        Przesun(QPoint(x, Plot().top + 50), Qt::NoButton);
        EXPECT_NEAR(ramka->KursorOscyloskopu.x, w.probka, 1e-9);
        EXPECT_NEAR(Chart().Calc3DPos(ramka->KursorOscyloskopu.x, 0, 0).x, x, 1e-9) << "under the mouse";
        EXPECT_DOUBLE_EQ(Wartosc(ramka->Gui().PobierzModelOdtwarzania(), 1030), 1000 + std::round(w.probka));
    }

    // Zoomed to samples 20..120, six pixels a sample.
    Przeciagnij(W(0.1, 0.1), W(0.6, 0.7));
    ASSERT_EQ(Osie().dolMin, 20);
    ASSERT_EQ(Osie().dolMax, 120);
    Przesun(QPoint(Plot().left + 6 * 17, Plot().top + 50), Qt::NoButton);
    EXPECT_NEAR(ramka->KursorOscyloskopu.x, 37, 1e-9);
    EXPECT_DOUBLE_EQ(Wartosc(ramka->Gui().PobierzModelOdtwarzania(), 1030), 1037);
}

// A recorder file holds only the window shown: undoing a zoom reads the whole window again.
TEST_F(ZoomRamki, UndoingAZoomInARecorderFilesPlaybackRefillsTheWholeView) {
    SimulatedControllerV2 sterownik;
    std::vector<Bytes> ramki;
    for (int i = 0; i < 400; ++i) {
        sterownik.LiveData()[38] = static_cast<unsigned char>(10 + i % 50);
        sterownik.LiveData()[39] = 0;
        ramki.push_back(RamkaDanychBiezacych(sterownik));
    }
    ramka = std::make_unique<TFrameOscyloskop>();
    ramka->resize(665, 470);
    ramka->SetVirtualZorv(std::make_shared<scopetest::Model>());
    ASSERT_TRUE(ramka->Gui().OtworzPlik(Zapisz("rec.osc", PlikRejestratora(IdentyfikacjaRejestratora(2, 5), ramki))))
        << ::testing::PrintToString(Komunikaty());
    ASSERT_TRUE(ramka->Gui().CzyPlikRejestratora());
    ramka->ScrollBar->setValue(100);
    Pokaz();
    const chart::TChartSeries* rpm = Chart().FindSeries("WykresRPM");
    ASSERT_EQ(rpm->Count(), 200);

    Przeciagnij(W(0.15, 0.1), W(0.3, 0.9));
    ASSERT_TRUE(ramka->Gui().CzyZoom());
    EXPECT_EQ(Osie().dolMin, 130);
    EXPECT_EQ(Osie().dolMax, 160);
    EXPECT_EQ(rpm->Count(), 30) << "only the stretch zoomed into is read";

    Przeciagnij(W(0.5, 0.5), W(0.2, 0.2));
    EXPECT_FALSE(ramka->Gui().CzyZoom());
    EXPECT_EQ(Osie().dolMin, 100);
    EXPECT_EQ(Osie().dolMax, 300);
    EXPECT_EQ(ramka->ScrollBar->value(), 100);
    ASSERT_EQ(rpm->Count(), 200) << "the whole view is read again";
    EXPECT_EQ(rpm->XValue(0), 100);
    EXPECT_EQ(rpm->XValue(199), 299);
}

// The right edge zone is the chart's last 2 % of its width: at 1366 pixels from x = 1339 on.
TEST_F(ZoomRamki, TheRightEdgeZoneIsTheLastTwoPercentOfTheChartsWidth) {
    Przygotuj(Tryb::Odtwarzanie, 1366);
    ASSERT_EQ(Wykres()->width(), 1366);
    const struct {
        const char* przypadek;
        int x;
        bool strefa;
    } wiersze[] = {
        {"the middle", 700, false},
        {"at 98 % (1338.68) less a pixel", 1338, false},
        {"the first pixel past 98 %", 1339, true},
        {"inside the plot's right margin", 1360, true},
        {"left of the left axis", Plot().left - 1, true},
        {"on the left axis", Plot().left, false},
    };
    for (const auto& w : wiersze) {
        SCOPED_TRACE(w.przypadek);
        Przesun(QPoint(w.x, Plot().top + 50), Qt::NoButton);
        EXPECT_EQ(ramka->Gui().Widok().kursorMyszy == TWidokOscyloskopu::EKursorMyszy::ZmianaRozmiaru, w.strefa);
        EXPECT_EQ(Wykres()->cursor().shape(), w.strefa ? Qt::SizeHorCursor : Qt::ArrowCursor);
        Mysz(QEvent::MouseButtonPress, QPoint(w.x, Plot().top + 50), Qt::RightButton, Qt::RightButton);
        EXPECT_EQ(ramka->Gui().CzyPrzewijanieKrawedzi(), w.strefa);
        Mysz(QEvent::MouseButtonRelease, QPoint(w.x, Plot().top + 50), Qt::RightButton, Qt::NoButton);
        EXPECT_FALSE(ramka->Gui().CzyPrzewijanieKrawedzi());
    }
}
