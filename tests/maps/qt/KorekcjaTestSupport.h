#pragma once
// What the map chart's and the correction editors' tests share: the offscreen application and a parameter whose
// change reports the test makes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPoint>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "chart/Chart.h"
#include "chart/ChartWidget.h"
#include "core/ValueUnits.h"
#include "core/VirtualZorvScalarParam.h"
#include "core/ZnacznikZmiany.h"
#include "maps/LibLinia.h"
#include "platform/Clock.h"
#include "support/AplikacjaOffscreen.h"
#include "support/FakeModel.h"

namespace korekcja_test {

inline void EnsureApp() { testsupport::EnsureOffscreenApp<QApplication>("zorv_maps_qt_tests"); }

// A parameter whose change reports the test makes, counting the values written to it and the
// questions whether it changed; the values written are held to its range (without one, to any
// value a test writes).
class Parametr : public TAVirtualZorvScalarParam {
public:
    Parametr(int count, double min, double max, double value = 0)
        : values(static_cast<size_t>(count), value), min_(min), max_(max) {}
    explicit Parametr(int count, double value = 0) : Parametr(count, -1e9, 1e9, value) {}
    bool IsChanged() override {
        ++pytania;
        return changed;
    }
    bool IsSent() override { return false; }
    bool CopyValuesFrom(TAVirtualZorvParamHandler*) override { return false; }
    double GetValueAt(unsigned i) override { return values.at(i); }
    double GetValue() override { return values.at(0); }
    void SetValueAt(unsigned i, double v) override {
        values.at(i) = std::clamp(v, min_, max_);
        ++zapisy;
    }
    void SetValue(double v) override { SetValueAt(0, v); }
    int GetValueCount() override { return static_cast<int>(values.size()); }
    void StepUp() override {}
    void StepDown() override {}
    double GetMax() override { return max_; }
    double GetMin() override { return min_; }
    TValueUnits GetUnits() override { return units; }

    std::vector<double> values;
    TZnacznikZmiany changed = false;
    int zapisy = 0;
    int pytania = 0;  // how often IsChanged was asked
    TValueUnits units;

private:
    double min_, max_;
};

// A place on a drawn line: t of the way from point `indeks` of the series to the next.
struct TMiejsceNaLinii {
    const char* seria;
    int indeks;
    double t;
};

// One line of a chart: where a right click places a point, where a left click lands away from
// that point.
struct TLinia {
    const char* name;
    TMiejsceNaLinii prawy, lewy;
};

inline QPoint Ekran(chart::TChart& wykres, const TMiejsceNaLinii& m) {
    chart::TChartSeries& s = *wykres.FindSeries(m.seria);
    chart::TScreenPoint a = wykres.PointPos(s, m.indeks);
    if (m.t != 0) {
        const chart::TScreenPoint b = wykres.PointPos(s, m.indeks + 1);
        a.x += m.t * (b.x - a.x);
        a.y += m.t * (b.y - a.y);
    }
    return {static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y))};
}

inline double X(chart::TChart& wykres, const TMiejsceNaLinii& m) {
    chart::TChartSeries& s = *wykres.FindSeries(m.seria);
    return m.t == 0 ? s.XValue(m.indeks) : s.XValue(m.indeks) + m.t * (s.XValue(m.indeks + 1) - s.XValue(m.indeks));
}

// A click on a line, a fit or a marker of a curve editor's chart is a click on the background:
// the right button places a point at the clicked x and selects it, the left one clears the
// selection; both give the chart its keys. aktywny() is the selected point, dx the curve's step.
template <class Aktywny>
void KlikniecieNaLiniiJakNaTle(QWidget& okno, chart::TChartWidget& wykres, QWidget& klawiatura, Aktywny&& aktywny, double dx,
                               const std::vector<TLinia>& linie) {
    okno.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
    chart::TChart& w = wykres.Chart();
    w.Layout({0, 0, wykres.width(), wykres.height()});
    for (const TLinia& l : linie) {
        klawiatura.clearFocus();
        QTest::mouseClick(&wykres, Qt::RightButton, Qt::NoModifier, Ekran(w, l.prawy));
        ASSERT_NE(aktywny(), nullptr) << l.name;
        EXPECT_NEAR(aktywny()->GetX(), X(w, l.prawy), dx / 2) << l.name;
        EXPECT_TRUE(klawiatura.hasFocus()) << l.name;

        QTest::mouseClick(&wykres, Qt::LeftButton, Qt::NoModifier, Ekran(w, l.lewy));
        EXPECT_EQ(aktywny(), nullptr) << l.name;
        klawiatura.clearFocus();
        QTest::mouseClick(&wykres, Qt::LeftButton, Qt::NoModifier, Ekran(w, l.lewy));
        EXPECT_TRUE(klawiatura.hasFocus()) << l.name;
    }
}

// The curve editors' fixture: the page on a fake model, the controller's reads and the keys.
// A test's own parameters go after it, so its destructor drops the page before them.
template <class TFrame>
class EdytorKrzywej : public testing::Test {
protected:
    EdytorKrzywej() { EnsureApp(); }
    ~EdytorKrzywej() override { TValueUnits::setGuiUserUnitSystemMetric(); }

    void Polacz() {
        ramka = std::make_unique<TFrame>();
        ramka->show();
        ramka->SetVirtualZorv(model);
    }
    // The controller reports new values of the parameter; one refresh sees them.
    void Odczyt(Parametr& p, std::vector<double> v) {
        p.values = std::move(v);
        p.changed = true;
        ramka->Process();
        p.changed = false;
    }
    void Klawisz(Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(ramka->KlawiaturaWykresuMapa, key, m);
    }
    auto& Gui() { return ramka->Gui(); }
    TLibLinia& Krzywa() { return Gui().Krzywa(); }
    chart::TChart& Wykres() { return ramka->Chart1->Chart(); }
    chart::TChartSeries& Seria(const char* name) { return *Wykres().FindSeries(name); }

    void KlikniecieNaLiniiJakNaTle(const std::vector<TLinia>& linie) {
        korekcja_test::KlikniecieNaLiniiJakNaTle(*ramka, *ramka->Chart1, *ramka->KlawiaturaWykresuMapa,
                                                 [this] { return Gui().AktywnyPunkt(); }, Krzywa().GetDX(), linie);
    }

    platform::ManualClock clock{5000};
    std::shared_ptr<testsupport::FakeModel> model = std::make_shared<testsupport::FakeModel>();
    std::unique_ptr<TFrame> ramka;
};

// Once a tick has found nothing new, three more ask no mark at all; the change made then is
// shown by the next tick. tik runs one tick, pytania counts the marks asked so far.
template <class Tik, class Pytania, class Zmien, class Pokazane>
void CicheTikiIZmiana(Tik&& tik, Pytania&& pytania, Zmien&& zmien, Pokazane&& pokazane) {
    tik();
    tik();
    const int przed = pytania();
    for (int i = 0; i < 3; ++i) tik();
    EXPECT_EQ(pytania(), przed);
    zmien();
    tik();
    EXPECT_TRUE(pokazane());
}

// One parameter's change for CicheTikiIZmiany: the values written to it, marked as changed.
struct ZmianaParametru {
    const char* nazwa;
    Parametr* p;
    std::vector<double> v;
    std::function<bool()> pokazane;
};

// CicheTikiIZmiana for each parameter's change in turn, its mark cleared after it.
template <class Tik, class Pytania>
void CicheTikiIZmiany(Tik&& tik, Pytania&& pytania, const std::vector<ZmianaParametru>& zmiany) {
    for (const ZmianaParametru& z : zmiany) {
        SCOPED_TRACE(z.nazwa);
        CicheTikiIZmiana(tik, pytania,
                         [&] {
                             z.p->values = z.v;
                             z.p->changed = true;
                         },
                         z.pokazane);
        z.p->changed = false;
    }
}

}  // namespace korekcja_test
