/*
 * Tests the map chart page's RPM-correction surface: how the controller's map is read into the
 * editable map, how edits are written back after a delay, how cells are coloured, how the 3D view
 * is edited by keyboard and mouse, the mark texts and the clear button. The fixture binds a fake
 * model that holds four parameters: 405 for the multiplier curve, 1210 for the map, 1001 for
 * injection time and 1030 for RPM. It simulates a read from the controller by setting a
 * parameter's values, flagging it changed and calling the frame's Process. A manual clock lets
 * each test step time to the exact millisecond a write should go out. The derived fixture binds
 * the program's offline model and its controller instead, so the axes and scalar parameters are
 * real.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "chart/Contrast.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"
#include "generations/v4/KontrolerZorv_v4.h"
#include "maps/qt/FrameWykresMap.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "recognition/FabrykaModeli.h"
#include "recognition/InicjalizatorWersji.h"
#include "KorekcjaTestSupport.h"
#include "support/FakeModel.h"
#include "support/RecordingDialog.h"
#include "support/ScopedLang.h"

namespace {

// The map has N = 26 columns and K = 338 = 26 × 13 cells. A cell's index is row × N + column, so
// cell 3 × N + 4 is column 4 of row 3.
constexpr int N = 26, K = 338;

using korekcja_test::EnsureApp;
using korekcja_test::Parametr;

// Each test builds the frame lazily through Polacz, so tests that loop over cases reuse one frame.
class Powierzchnia : public testing::Test {
protected:
    // Registers the four parameters in the fake model before any frame is bound to it.
    Powierzchnia() {
        EnsureApp();
        model->Put(405, &mnoznik);
        model->Put(1210, &mapa);
        model->Put(1001, &czas);
        model->Put(1030, &obroty);
    }
    // The frame is destroyed before the model and the parameters it reads.
    ~Powierzchnia() override { ramka.reset(); }
    // Only the first call creates and shows the frame. Later calls rebind the same frame, to the
    // fake model when m is null.
    void Polacz(std::shared_ptr<TAVirtualZorv> m = nullptr) {
        if (!ramka) {
            ramka = std::make_unique<TFrameWykresMap>();
            ramka->resize(900, 500);
            ramka->show();
        }
        ramka->SetVirtualZorv(m ? m : model);
    }
    // The correction surface in the 3D view, as its page button shows it.
    void Pokaz3D() {
        // The 3D view is unlocked before the switch to it. A failed ASSERT here ends only this
        // helper, not the calling test.
        Gui().ZmieniaczWidoku3D->Odblokuj3D();
        Gui().ZmieniaczWidoku3D->PrzelaczNa3D(true);
        Gui().ButtonShowMapaClick();
        ASSERT_TRUE(Gui().ZmieniaczWidoku3D->CzyWidok3D());
        ASSERT_TRUE(Gui().ZmieniaczWidoku3D->CzyMapaKorekcjiWidoczna());
    }
    // Simulates one read: the changed flag is set only for a single Process and then cleared. Two
    // calls with the same values therefore count as two separate reads, which the echo test relies
    // on.
    void Odczyt(Parametr& p, std::vector<double> v) {
        p.values = std::move(v);
        p.changed = true;
        ramka->Process();
        p.changed = false;
    }
    // The engine's working point as the live data bring it: injection time and speed at once.
    void PunktPracy(double czasWtrysku, double predkosc) {
        czas.values = {czasWtrysku};
        obroty.values = {predkosc};
        czas.changed = obroty.changed = true;
        ramka->Process();
        czas.changed = obroty.changed = false;
    }
    void Klawisz(TKlawiaturaWykresu* k, Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(k, key, m); }
    TGuiWykresMap& Gui() { return ramka->Gui(); }
    TEditableMap_v2& Mapa() { return *Gui().PobierzMapeKorekcji(); }
    chart::TChart& Wykres() { return ramka->ChartMap->Chart(); }
    // All K cell values in index order, for comparing the whole map at once.
    std::vector<double> Wartosci() {
        std::vector<double> v;
        for (int i = 0; i < K; ++i) v.push_back(Mapa().GetValue(i));
        return v;
    }

    // Time moves only through Advance, starting at 5000 ms.
    platform::ManualClock clock{5000};
    testsupport::ScopedLang lang{{"486", "Clear the RPM correction?"}};
    Parametr mnoznik{256, 0, 2.55, 1.0};
    Parametr mapa{K, -50, 50, 0};
    Parametr czas{1, 0, 25.5, 0};
    Parametr obroty{1, 0, 8000, 0};
    std::shared_ptr<testsupport::FakeModel> model = std::make_shared<testsupport::FakeModel>();
    std::unique_ptr<TFrameWykresMap> ramka;
};

// Rows are 500 RPM apart, so row 3 lies at Z = 1500.
TEST_F(Powierzchnia, TheControllersMapIsReadAndTheGridPageGetsTheSameMap) {
    Polacz();
    std::vector<double> v(K, 0.0);
    v[3 * N + 4] = 12;
    Odczyt(mapa, v);
    EXPECT_DOUBLE_EQ(Mapa().GetValue(3 * N + 4), 12);
    EXPECT_EQ(Mapa().GetPoint(3 * N + 4)->GetZ(), 1500);
    EXPECT_EQ(Mapa().GetCursorColumn(), 10) << "the cursor starts at 10 ms";
    EXPECT_EQ(Mapa().GetCursorRow(), 6) << "and 3000 RPM";
}

// The three raises come 500 ms apart, and the clock moves another 500 ms after the last one. The
// further 499 ms make 999 ms since the last edit, with no write yet. The next 2 ms pass 1000 ms,
// and all K cells are written at once. The cell at index N was raised three times, to 3.
TEST_F(Powierzchnia, EditsAreWrittenOnceASecondAfterTheLastOurEchoIsNotReloaded) {
    Polacz();
    Odczyt(mapa, std::vector<double>(K, 0.0));
    mapa.zapisy = 0;
    Mapa().SelectRect(0, 1, 0, 1);
    for (int i = 0; i < 3; ++i) {
        Mapa().RaiseSelectedValues(1);
        clock.Advance(500);
    }
    EXPECT_EQ(mapa.zapisy, 0) << "still editing";
    clock.Advance(499);
    EXPECT_EQ(mapa.zapisy, 0);
    clock.Advance(2);
    EXPECT_EQ(mapa.zapisy, K);
    EXPECT_DOUBLE_EQ(mapa.values[N], 3);
    clock.Advance(5000);
    EXPECT_EQ(mapa.zapisy, K) << "once";

    // The report of our own write arrives with a stale value: the map keeps ours.
    std::vector<double> echo = mapa.values;
    echo[N] = 1;
    // The first read after our own write is taken as its echo and ignored. The identical second
    // read is treated as a real controller change.
    Odczyt(mapa, echo);
    EXPECT_DOUBLE_EQ(Mapa().GetValue(N), 3);
    // A later change of the controller is read.
    Odczyt(mapa, echo);
    EXPECT_DOUBLE_EQ(Mapa().GetValue(N), 1);
    clock.Advance(5000);
    EXPECT_EQ(mapa.zapisy, K) << "a read is no edit";
}

// With every cell at 10 % and the curve at 0.5, cell 5 × N + 5 stands at 0.5 × 1.10 = 0.55. A
// curve read only reshapes the surface and starts no write.
TEST_F(Powierzchnia, ACurveChangeMovesTheSurfaceButWritesNothing) {
    Polacz();
    Odczyt(mapa, std::vector<double>(K, 10.0));
    mapa.zapisy = 0;
    Odczyt(mnoznik, std::vector<double>(256, 0.5));
    clock.Advance(5000);
    EXPECT_EQ(mapa.zapisy, 0);
    EXPECT_NEAR(Gui().Wykres3DMapaKorekcji->YValue(5 * N + 5), 0.55, 1e-9) << "reference × (1 + 10 %)";
}

// The curve read comes 600 ms after the edit. The further 401 ms make 1001 ms, so the curve read
// did not restart the edit's timer.
TEST_F(Powierzchnia, ACurveChangeKeepsAPendingEditPending) {
    Polacz();
    Odczyt(mapa, std::vector<double>(K, 0.0));
    mapa.zapisy = 0;
    Mapa().SelectRect(2, 2, 2, 2);
    Mapa().RaiseSelectedValues(5);
    clock.Advance(600);
    Odczyt(mnoznik, std::vector<double>(256, 0.8));
    clock.Advance(401);
    EXPECT_EQ(mapa.zapisy, K) << "the edit goes out on its own time";
    EXPECT_DOUBLE_EQ(mapa.values[2 * N + 2], 5);
}

// Compares every cell against entry 13 of the colour scale, the colour the zero cells are expected
// to take. A single 20 % cell at column 10, row 5 is expected to colour a patch of exactly 4
// cells, and row 0 must stay uncoloured.
TEST_F(Powierzchnia, ColoursOfOneCellAmongZerosAndDeleteTurnsTheSelectionWhite) {
    Polacz();
    Pokaz3D();
    Gui().OnWejscieKlawiatury3D();  // the surface in colour
    const chart::TColor bialy = Gui().SkalaKolorow[13];
    std::vector<double> v(K, 0.0);
    v[5 * N + 10] = 20;
    Odczyt(mapa, v);
    clock.Advance(200);
    const chart::TSurfaceSeries& s = *Gui().Wykres3DMapaKorekcji;
    for (int i = 0; i < N; ++i) EXPECT_EQ(s.ValueColor(i), bialy) << "row 0, cell " << i;
    int kolorowe = 0;
    for (int i = 0; i < K; ++i)
        if (s.ValueColor(i) != bialy) ++kolorowe;
    EXPECT_EQ(kolorowe, 4) << "a small patch";
    EXPECT_NE(s.ValueColor(5 * N + 10), bialy);

    Mapa().SetCursor(10, 5);
    Mapa().UpdateSelection();
    // Delete on the 3D keyboard zeroes the selected cell at (10, 5). Afterwards no cell may stay
    // coloured.
    Klawisz(ramka->KlawiaturaWykresuMapa3D, Qt::Key_Delete);
    clock.Advance(200);
    EXPECT_DOUBLE_EQ(Mapa().GetValue(5 * N + 10), 0);
    for (int i = 0; i < K; ++i) EXPECT_EQ(s.ValueColor(i), bialy) << "cell " << i;
}

// Ctrl+Shift+Up raises the cell by 10 and Ctrl+Up by 1. The second keyboard spreads the raise,
// giving the next column 8.75, while the cell three columns away stays at 0.
TEST_F(Powierzchnia, KeysOfTheExactAndTheSpreadMode) {
    struct Row {
        const char* name;
        bool spread;
        Qt::KeyboardModifiers mods;
        double selected, neighbour;
    } rows[] = {
        {"Ctrl+Shift+Up exact: only the selection", false, Qt::ControlModifier | Qt::ShiftModifier, 10, 0},
        {"Ctrl+Shift+Up spread: the neighbours follow", true, Qt::ControlModifier | Qt::ShiftModifier, 10, 8.75},
        {"Ctrl+Up exact: one step", false, Qt::ControlModifier, 1, 0},
    };
    for (const Row& row : rows) {
        Polacz();
        Pokaz3D();
        Odczyt(mapa, std::vector<double>(K, 0.0));
        Mapa().SetCursor(10, 5);
        // Ending any extended selection before updating it leaves the single cursor cell selected,
        // whatever the previous row left behind.
        Mapa().EndExtendSelection();
        Mapa().UpdateSelection();
        Klawisz(row.spread ? ramka->KlawiaturaWykresuMapa3D_2 : ramka->KlawiaturaWykresuMapa3D, Qt::Key_Up, row.mods);
        EXPECT_DOUBLE_EQ(Mapa().GetValue(5 * N + 10), row.selected) << row.name;
        EXPECT_NEAR(Mapa().GetValue(5 * N + 11), row.neighbour, 1e-9) << row.name;
        EXPECT_DOUBLE_EQ(Mapa().GetValue(5 * N + 13), 0) << row.name << ": beyond the spread";
    }
}

// Starting at (1, 0), two Left presses stop at column 0 and Down stops at row 0. Shift+Right and
// Shift+Up then span (0, 0) to (1, 1). A plain Right afterwards moves the cursor from (1, 1) to
// (2, 1).
TEST_F(Powierzchnia, ArrowsMoveTheCellStopAtTheBorderAndShiftGrowsTheRectangle) {
    Polacz();
    Pokaz3D();
    TKlawiaturaWykresu* k = ramka->KlawiaturaWykresuMapa3D;
    Mapa().SetCursor(1, 0);
    Klawisz(k, Qt::Key_Left);
    Klawisz(k, Qt::Key_Left);
    Klawisz(k, Qt::Key_Down);
    EXPECT_EQ(Mapa().GetCursorColumn(), 0) << "stops at the first column";
    EXPECT_EQ(Mapa().GetCursorRow(), 0) << "stops at the first row";
    EXPECT_EQ(Mapa().GetSelectedPoints().size(), 1u);
    Klawisz(k, Qt::Key_Right, Qt::ShiftModifier);
    Klawisz(k, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(Mapa().GetSelectedPoints().size(), 4u) << "2 × 2 from the anchor";
    Klawisz(k, Qt::Key_Right);
    EXPECT_EQ(Mapa().GetSelectedPoints().size(), 1u) << "a plain arrow moves a single cell again";
    EXPECT_EQ(Mapa().GetCursorColumn(), 2);
    EXPECT_EQ(Mapa().GetCursorRow(), 1);
}

TEST_F(Powierzchnia, SpaceGoesToTheWorkingCellAndTheCursorHoldsToTheMap) {
    Polacz();
    Pokaz3D();
    // A working point of 7.2 ms and 2400 RPM falls on column 7, row 5, the nearest cell: 2400 /
    // 500 = 4.8.
    PunktPracy(7.2, 2400);
    Klawisz(ramka->KlawiaturaWykresuMapa3D, Qt::Key_Space);
    EXPECT_EQ(Mapa().GetCursorColumn(), 7);
    EXPECT_EQ(Mapa().GetCursorRow(), 5);
    // Beyond the last column and row the cursor stays on the map's edge.
    PunktPracy(25.5, 7800);
    EXPECT_DOUBLE_EQ(Gui().Wykres3DWskaznik->XValue(0), 25);
    EXPECT_DOUBLE_EQ(Gui().Wykres3DWskaznik->ZValue(0), 6000);
}

TEST_F(Powierzchnia, SpaceAfterAShiftedArrowAnchorsAtTheWorkingCellUnlessShiftIsHeld) {
    const struct {
        const char* przypadek;
        Qt::KeyboardModifiers spacja;
        size_t zaznaczone;
    } kPrzypadki[] = {
        {"plain Space: the working cell alone", Qt::NoModifier, 1u},
        {"Shift+Space: from the old anchor (1, 0) to the working cell (7, 5)", Qt::ShiftModifier, 7u * 6u},
    };
    Polacz();
    Pokaz3D();
    PunktPracy(7.2, 2400);
    TKlawiaturaWykresu* k = ramka->KlawiaturaWykresuMapa3D;
    // Right followed by Left moves the anchor back to (1, 0), so each case starts from the same
    // two-cell selection. Shift+Space spans columns 1 to 7 and rows 0 to 5, giving 7 × 6 = 42
    // cells.
    for (const auto& p : kPrzypadki) {
        Mapa().SetCursor(1, 0);
        Klawisz(k, Qt::Key_Right);  // a plain arrow: the anchor follows the cursor
        Klawisz(k, Qt::Key_Left);
        Klawisz(k, Qt::Key_Right, Qt::ShiftModifier);
        ASSERT_EQ(Mapa().GetSelectedPoints().size(), 2u) << p.przypadek;
        Klawisz(k, Qt::Key_Space, p.spacja);
        EXPECT_EQ(Mapa().GetCursorColumn(), 7) << p.przypadek;
        EXPECT_EQ(Mapa().GetCursorRow(), 5) << p.przypadek;
        EXPECT_EQ(Mapa().GetSelectedPoints().size(), p.zaznaczone) << p.przypadek;
    }
}

TEST_F(Powierzchnia, AnEditOfTheMapRunsTheApplicationsStepAtOnce) {
    const struct {
        const char* przypadek;
        Qt::Key klawisz;
        Qt::KeyboardModifiers mody;
        bool krok;
    } kPrzypadki[] = {
        {"Ctrl+Up raises the cell", Qt::Key_Up, Qt::ControlModifier, true},
        {"Delete zeroes it", Qt::Key_Delete, Qt::NoModifier, true},
        {"an arrow only moves the cursor", Qt::Key_Left, Qt::NoModifier, false},
    };
    Polacz();
    Pokaz3D();
    int kroki = 0;
    // Counts how often the application step callback runs after each key.
    Gui().OnKrokAplikacji = [&kroki] { ++kroki; };
    for (const auto& p : kPrzypadki) {
        Mapa().SetCursor(5, 5);
        kroki = 0;
        Klawisz(ramka->KlawiaturaWykresuMapa3D, p.klawisz, p.mody);
        EXPECT_EQ(kroki > 0, p.krok) << p.przypadek;
    }
    // Cleared so the callback, which captures the local counter by reference, cannot run after the
    // test body ends.
    Gui().OnKrokAplikacji = nullptr;
}

// The rotation keyboard changes only the view. The cursor column and every value stay the same,
// even after a second on the clock.
TEST_F(Powierzchnia, RotationKeysRotateAndEditNothing) {
    Polacz();
    Pokaz3D();
    Odczyt(mapa, std::vector<double>(K, 0.0));
    const double obrot = Wykres().View().rotation;
    const int kolumna = Mapa().GetCursorColumn();
    Klawisz(ramka->KlawiaturaWykresuMapa3DObrot, Qt::Key_Left);
    Klawisz(ramka->KlawiaturaWykresuMapa3DObrot, Qt::Key_Up, Qt::ControlModifier);
    clock.Advance(1000);
    EXPECT_NE(Wykres().View().rotation, obrot);
    EXPECT_EQ(Mapa().GetCursorColumn(), kolumna);
    EXPECT_EQ(Wartosci(), std::vector<double>(K, 0.0));
}

// Each series is refilled with 8 points, all at the origin except the one under test. Only a
// selection point at the cursor (12, 6), holding 5, gets a text. Scale point 3 at 2500 RPM shows a
// padded number, and the first scale point shows nothing.
TEST_F(Powierzchnia, MarkTexts) {
    Polacz();
    Mapa().GetPoint(6 * N + 12)->SetValue(5);
    Mapa().SetCursor(12, 6);
    struct Row {
        const char* name;
        chart::TChartSeries* series;
        int index;
        double x, z;
        std::string expected;
    } rows[] = {
        {"selection at the cursor", Gui().Wykres3DZaznaczenie, 0, 12, 3000, "12.0[ms] 3000[rpm] 5[%]"},
        {"selection elsewhere", Gui().Wykres3DZaznaczenie, 0, 11, 3000, ""},
        {"inner scale point", Gui().Wykres3DOsZLabel, 3, 25, 2500, "  2500"},
        {"first scale point", Gui().Wykres3DOsZLabel, 0, 25, 0, ""},
    };
    for (const Row& row : rows) {
        row.series->Clear();
        for (int i = 0; i < 8; ++i) row.series->AddXYZ(i == row.index ? row.x : 0, 0, i == row.index ? row.z : 0);
        EXPECT_EQ(row.series->MarkText(row.index), row.expected) << row.name;
    }
}

// Rendering after each change of angles updates the screen positions that PointPos returns. A
// click at the projected point of the cell must then move the cursor onto that cell.
TEST_F(Powierzchnia, TheMouseOverAKnownCellSelectsItAtSeveralAngles) {
    struct Row {
        const char* name;
        double rotation, elevation;
        int cell;
    } rows[] = {
        {"default look", 345, 345, 6 * N + 12},
        {"turned to the left", 320, 340, 3 * N + 4},
        {"from higher up", 350, 300, 9 * N + 20},
        {"near the far corner", 330, 320, 11 * N + 23},
    };
    Polacz();
    Pokaz3D();
    for (const Row& row : rows) {
        Wykres().SetRotation(row.rotation);
        Wykres().SetElevation(row.elevation);
        ramka->ChartMap->Render();
        const chart::TScreenPoint p = Wykres().PointPos(*Gui().Wykres3DMapaKorekcji, row.cell);
        QTest::mouseClick(ramka->ChartMap, Qt::LeftButton, {}, QPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))));
        const int kolumna = row.cell % N, wiersz = row.cell / N;
        EXPECT_EQ(Mapa().GetCursorColumn(), kolumna) << row.name;
        EXPECT_EQ(Mapa().GetCursorRow(), wiersz) << row.name;
    }
    // A click that hits no cell leaves the cursor.
    const int kolumna = Mapa().GetCursorColumn(), wiersz = Mapa().GetCursorRow();
    // The point (3, 3) is in the chart's corner, where the test expects no cell.
    QTest::mouseClick(ramka->ChartMap, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(Mapa().GetCursorColumn(), kolumna);
    EXPECT_EQ(Mapa().GetCursorRow(), wiersz);
}

// A value of 5.7 is shown as 5[%]. The box is placed below the mouse by the page's own offset.
// Leaving the chart clears the text and sets X to -1.
TEST_F(Powierzchnia, TheMouseBoxShowsTheCellUnderTheMouseAndGoesWhenItLeaves) {
    Polacz();
    Pokaz3D();
    Mapa().GetPoint(6 * N + 12)->SetValue(5.7);
    ramka->ChartMap->Render();
    const chart::TScreenPoint p = Wykres().PointPos(*Gui().Wykres3DMapaKorekcji, 6 * N + 12);
    Gui().RysujPozycjeMyszy(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)), false);
    EXPECT_EQ(Gui().TekstPozycjiMyszy, "12.0[ms] 3000[rpm] 5[%]");
    EXPECT_EQ(Gui().PozycjaMyszyY, static_cast<int>(std::lround(p.y)) + Gui().OdstepPozycjiMyszy);
    Gui().OnWyjscieWykresu();
    EXPECT_TRUE(Gui().TekstPozycjiMyszy.empty());
    EXPECT_EQ(Gui().PozycjaMyszyX, -1);
}

// Answering No shows exactly one dialog, with the text from the language entry 486. Nothing is
// written, and the button does not stay checked.
TEST_F(Powierzchnia, NoToTheClearChangesNothingAndReleasesTheButton) {
    Polacz();
    Odczyt(mapa, std::vector<double>(K, 4.0));
    mapa.zapisy = 0;
    testsupport::ScopedRecordingDialog dialog;
    dialog.Presenter().answer = platform::IDNO;
    Gui().OnPrzyciskKasujMapeOdObrotow(nullptr);
    ASSERT_EQ(dialog.Shown().size(), 1u);
    EXPECT_EQ(dialog.Shown()[0].text, "Clear the RPM correction?");
    EXPECT_EQ(mapa.zapisy, 0);
    EXPECT_FALSE(ramka->ButtonKasujMapeOdObrotow->isChecked());
}

// A generation-11 model of the program (generation 4 or later: the axes come from its tables).
class PowierzchniaModelu : public Powierzchnia {
protected:
    // Runs after the base constructor, so the fake model still exists, but these tests bind the
    // offline model. The controller must be of the v4 type, whose axes these tests set and read.
    void SetUp() override {
        TInicjalizatorWersji inicjalizator{FabrykaModeli()};
        zorv = inicjalizator.UtworzModelOffline();
        ASSERT_TRUE(zorv);
        kontroler = dynamic_cast<TKontrolerZorv_v4*>(zorv->GetKontroler());
        ASSERT_NE(kontroler, nullptr);
    }
    // Returns null when the parameter is missing or is not a TVirtualZorvScalarParam, because the
    // pointer starts as null and the result goes through dynamic_cast.
    TVirtualZorvScalarParam* Skalar(int n) {
        TAVirtualZorvScalarParam* p = nullptr;
        zorv->GetScalarParam(n, &p);
        return dynamic_cast<TVirtualZorvScalarParam*>(p);
    }
    std::shared_ptr<TZorv_v2> zorv;
    TKontrolerZorv_v4* kontroler = nullptr;
};

// The switch's caption names what a click does; a new binding (a connection, a language) keeps
// the one of the view on show.
TEST_F(PowierzchniaModelu, The3DButtonSaysWhatItsClickDoesAlsoAfterANewBinding) {
    // The caption is 425_V1 in the 2D view and 425_V2 in 3D. Each rebinding through Polacz must
    // keep the caption of the view being shown.
    Polacz(zorv);
    EXPECT_EQ(ramka->Button3DView->text().toStdString(), "425_V1");
    Gui().ZmieniaczWidoku3D->PrzelaczNa3D(true);
    ASSERT_TRUE(Gui().ZmieniaczWidoku3D->CzyWidok3D());
    EXPECT_EQ(ramka->Button3DView->text().toStdString(), "425_V2");
    Polacz(zorv);
    ASSERT_TRUE(Gui().ZmieniaczWidoku3D->CzyWidok3D());
    EXPECT_EQ(ramka->Button3DView->text().toStdString(), "425_V2");
    Gui().ZmieniaczWidoku3D->PrzelaczNa2D(true);
    EXPECT_EQ(ramka->Button3DView->text().toStdString(), "425_V1");
    Polacz(zorv);
    EXPECT_EQ(ramka->Button3DView->text().toStdString(), "425_V1");
}

// The multiplier curve and its points keep the one colour of every look whatever the focus,
// the view and the chosen 3D look; greyed they are grey, points included. In the correction
// view the left axis, whose colour the legend's first row takes, is numbered in that colour.
TEST_F(PowierzchniaModelu, TheMultiplierCurveKeepsItsColourAndItsLegendRowAgrees) {
    Polacz(zorv);
    const chart::TChartSeries* krzywa = Wykres().FindSeries("WykresMnoznik");
    const chart::TChartSeries* punkty = Wykres().FindSeries("WykresPunktyMnoznika");
    ASSERT_TRUE(krzywa && punkty);
    // The colour a series' points are drawn in when they have none of their own.
    const auto kolorPunktow = [](const chart::TChartSeries& s) {
        return s.Look().pointer.color != chart::clDefault ? s.Look().pointer.color : s.Color();
    };
    const chart::TColor kolor = krzywa->Color(), kolorPunktu = kolorPunktow(*punkty);
    const auto wKolorze = [&](const std::string& kiedy) {
        EXPECT_EQ(krzywa->Color(), kolor) << kiedy;
        EXPECT_EQ(krzywa->Look().linePen.color == chart::clDefault ? krzywa->Color() : krzywa->Look().linePen.color, kolor)
            << kiedy;
        EXPECT_EQ(kolorPunktow(*punkty), kolorPunktu) << kiedy;
    };
    // On a look the curve's colour does not read on, its readable shade (the same on the
    // classic looks).
    const auto legendaZgodna = [&](const std::string& kiedy) {
        // The left axis labels must take the shade of the curve's colour that reads on both the
        // ground and the wall. On a white ground that shade must be the curve's own colour.
        const chart::TChartLook& wyglad = Wykres().Look();
        EXPECT_EQ(Wykres().LeftAxis().look.labelsColor, chart::ReadableOn(kolor, {wyglad.backColor, wyglad.wallColor}))
            << kiedy;
        if (wyglad.backColor == chart::clWhite) {
            EXPECT_EQ(Wykres().LeftAxis().look.labelsColor, kolor) << kiedy;
        }
    };

    Gui().OnWejscieKlawiaturyMnoznika();
    wKolorze("the curve's keyboard takes the focus in 2D");
    Gui().OnWyjscieKlawiaturyMnoznika();
    wKolorze("and leaves it in 2D");
    Pokaz3D();
    wKolorze("in 3D");
    legendaZgodna("in 3D");
    Gui().OnWejscieKlawiaturyMnoznika();
    wKolorze("focused in 3D");
    Gui().OnWyjscieKlawiaturyMnoznika();
    // Only in 3D does losing the focus grey the curve, and its points grey with it.
    EXPECT_NE(krzywa->Color(), kolor) << "greyed when the focus leaves in 3D";
    EXPECT_EQ(kolorPunktow(*punkty), punkty->Color()) << "the points grey with their series";
    EXPECT_NE(kolorPunktow(*punkty), kolorPunktu);
    Gui().OnWejscieKlawiaturyMnoznika();
    wKolorze("focused again in 3D");
    // The loop ends on THEME_0, so the switch back to 2D happens from the classic look.
    for (const char* motyw : {"THEME_1", "THEME_2", "THEME_3", "THEME_4", "THEME_0"}) {
        Gui().ZmieniaczWidoku3D->LoadTheme(motyw);
        wKolorze(motyw);
        legendaZgodna(motyw);
        Gui().OnWejscieKlawiaturyMnoznika();
        wKolorze(std::string(motyw) + ", focused");
    }
    Gui().ZmieniaczWidoku3D->PrzelaczNa2D(true);
    Gui().OnWejscieKlawiaturyMnoznika();
    wKolorze("back in 2D");
}

TEST_F(PowierzchniaModelu, AfterAReadOfTheMapThePointsKeepTheAxesAndTheCursorStaysInside) {
    // The columns are 0.8 ms apart with the last at 25, and the rows are 400 RPM apart with the
    // last at 6000. Both are set before binding, and the expected positions are then read back
    // from the controller.
    std::vector<double> osX(26), osZ(13);
    for (int q = 0; q < 26; ++q) osX[static_cast<size_t>(q)] = q == 25 ? 25 : 0.8 * q;
    for (int r = 0; r < 13; ++r) osZ[static_cast<size_t>(r)] = r == 12 ? 6000 : 400.0 * r;
    kontroler->UstawPunktyMapyKorekcjiWtr(osX);
    kontroler->UstawPunktyMapyKorekcjiObr(osZ);
    Polacz(zorv);
    const std::vector<double> ox = kontroler->PobierzPunktyMapyKorekcjiWtr(), oz = kontroler->PobierzPunktyMapyKorekcjiObr();
    ASSERT_TRUE(Skalar(1210));
    // A forced refresh of parameter 1210 makes the next Process read the map. The points must keep
    // the controller's axes, column from n % 26 and row from n / 26.
    Skalar(1210)->SetValueAt(30, 7);
    Skalar(1210)->ForceRefresh();
    ramka->Process();
    EXPECT_DOUBLE_EQ(Mapa().GetValue(30), 7);
    for (int n : {0, 30, 200, K - 1}) {
        EXPECT_DOUBLE_EQ(Mapa().GetPoint(n)->GetX(), ox[static_cast<size_t>(n % 26)]) << n;
        EXPECT_DOUBLE_EQ(Mapa().GetPoint(n)->GetZ(), oz[static_cast<size_t>(n / 26)]) << n;
    }
    // The engine beyond the last column and row: the cursor on the map's far corner.
    Skalar(1001)->SetValue(Skalar(1001)->GetMax());
    Skalar(1030)->SetValue(Skalar(1030)->GetMax());
    Gui().AktualizujKursory();
    EXPECT_LE(Gui().Wykres3DWskaznik->XValue(0), ox.back());
    EXPECT_LE(Gui().Wykres3DWskaznik->ZValue(0), oz.back());
    EXPECT_TRUE(std::isfinite(Gui().Wykres3DWskaznik->YValue(0)));
}

// Answering Yes zeroes cell 5 in the controller's own parameter, and the button is released
// afterwards.
TEST_F(PowierzchniaModelu, YesToTheClearClearsThroughTheController) {
    Polacz(zorv);
    ASSERT_TRUE(Skalar(1210));
    Skalar(1210)->SetValueAt(5, 12);
    testsupport::ScopedRecordingDialog dialog;
    dialog.Presenter().answer = platform::IDYES;
    Gui().OnPrzyciskKasujMapeOdObrotow(nullptr);
    EXPECT_DOUBLE_EQ(Skalar(1210)->GetValueAt(5), 0);
    EXPECT_FALSE(ramka->ButtonKasujMapeOdObrotow->isChecked());
}

}  // namespace
