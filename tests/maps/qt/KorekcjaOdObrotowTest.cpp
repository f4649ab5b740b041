/*
 * Tests the RPM-correction grid frame offscreen against a shared editable map of 26 time columns
 * by 13 speed rows. The fake model holds the time (1010), the speed (1030), the 338 locks (1230)
 * and 1310. The frame gets the map through a callback and mirrors it in a string grid whose row 0
 * and column 0 are headers. It writes key edits and pastes back to the map, and lock changes to
 * the model. A map point at x, z appears at column x + 1 and row 13 - z, so point 0 is the
 * bottom-left cell (1, 13). Real generation-8 models check the axes from the controller logic,
 * header edits into table 705 and the deviation shown while Home is held.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "core/VZPar_template3DMap.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/Zorv_v2.h"
#include "generations/v4/KontrolerZorv_v4.h"
#include "maps/EditableMap.h"
#include "maps/qt/FrameKorekcjaOdObrotow.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "recognition/FabrykaModeli.h"
#include "recognition/InicjalizatorWersji.h"
#include "support/FakeModel.h"
#include "support/RecordingDialog.h"
#include "support/ScopedLang.h"
#include "support/TempDir.h"
#include "KorekcjaTestSupport.h"

namespace {

using korekcja_test::EnsureApp;
using korekcja_test::Parametr;

// The correction map as the map chart keeps it: 26 by 13 points, -50..+50.
std::unique_ptr<TEditableMap_v2> MapaKorekcji() {
    // 26 columns over 0..25 and 13 rows over 0..6000 give steps of 1 and 500, with values limited
    // to -50..50.
    auto mapa = std::make_unique<TEditableMap_v2>();
    mapa->SetResolutionX(0, 25, 26);
    mapa->SetResolutionZ(0, 6000, 13);
    mapa->SetResolutionY(-50, 50);
    // Point i is at x = i % 26 and z = i / 26, so its index is 26 * z + x.
    for (int i = 0; i < 338; ++i) {
        // Grid positions, so that spreading to the neighbours reaches one cell per unit.
        TEditableMapPoint* p = mapa->CreatePoint();
        p->SetX(i % 26);
        p->SetZ(i / 26);
    }
    return mapa;
}

using TProstokat = TSiatkaKorekcjiObrotow::TProstokat;

class KorekcjaOdObrotow : public testing::Test {
protected:
    // Binds the four parameters before any frame exists; Polacz builds the frame.
    KorekcjaOdObrotow() {
        EnsureApp();
        model->Put(1010, &czas);
        model->Put(1030, &obroty);
        model->Put(1230, &blokady);
        model->Put(1310, &zawor);
    }
    // The frame goes before the map and parameters it reads.
    ~KorekcjaOdObrotow() override { ramka.reset(); }

    // Builds a new frame at a fixed size on each call, shows it and binds it to the fake model.
    // The keyboard is put on the grid so that Klawisz reaches it.
    void Polacz() {
        ramka = std::make_unique<TFrameKorekcjaOdObrotow>(nullptr, [this] { return mapa.get(); }, &polaczono);
        ramka->resize(900, 400);
        ramka->show();
        ramka->SetVirtualZorv(model);
        ramka->StringGrid->setFocus();
    }
    // Simulates a read from the controller. The new values are marked changed for exactly one
    // tick, then lowered so that later ticks see nothing new.
    void Odczyt(Parametr& p, std::vector<double> v) {
        p.values = std::move(v);
        p.changed = true;
        ramka->Process();
        p.changed = false;
    }
    void Klawisz(Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(ramka->StringGrid, key, m); }
    TGuiKorekcjaOdObrotow& Gui() { return ramka->Gui(); }

    platform::ManualClock clock{5000};
    // blokady holds one lock per map point, 338 in all.
    Parametr czas{1, 0}, obroty{1, 0}, blokady{338, 0}, zawor{1, 0};
    TNotifyEventList polaczono;
    std::unique_ptr<TEditableMap_v2> mapa = MapaKorekcji();
    std::shared_ptr<testsupport::FakeModel> model = std::make_shared<testsupport::FakeModel>();
    std::unique_ptr<TFrameKorekcjaOdObrotow> ramka;
};

TEST_F(KorekcjaOdObrotow, TheGridMirrorsTheMapAndFollowsItsChanges) {
    mapa->GetPoint(0)->SetValue(-12);
    Polacz();
    // Point 0 (x 0, z 0) is the bottom-left data cell, column 1 row 13. The headers come from the
    // map's own resolution here.
    EXPECT_EQ(Gui().Siatka().Tekst(1, 13), "-12");
    EXPECT_EQ(Gui().Siatka().Tekst(1, 0), "0") << "without axis tables the headers are fixed";
    EXPECT_EQ(Gui().Siatka().Tekst(0, 1), "6000");
    // Point 26 * 12 + 25 (x 25, z 12) is the top-right cell (26, 1). After FireChanged the grid
    // follows, both in its text and in the Qt model behind the view, indexed row first.
    mapa->GetPoint(26 * 12 + 25)->SetValue(33);
    mapa->FireChanged();
    EXPECT_EQ(Gui().Siatka().Tekst(26, 1), "33");
    EXPECT_EQ(ramka->StringGrid->model()->data(ramka->StringGrid->model()->index(1, 26)).toString(), "33");
}

TEST_F(KorekcjaOdObrotow, ValueKeysWorkThroughTheSharedMapAndGiveItsSelectionBack) {
    Polacz();
    mapa->SelectRect(20, 0, 20, 0);  // the map chart's own selection
    struct Row {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool neighbours;
        double selected, beside;
    } rows[] = {
        {"Ctrl+Up", Qt::Key_Up, Qt::ControlModifier, false, 1, 0},
        {"Ctrl+Shift+Up", Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, false, 10, 0},
        {"Ctrl+Shift+Down", Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, false, -10, 0},
        {"Ctrl+Up spreading to the neighbours", Qt::Key_Up, Qt::ControlModifier, true, 1, 0.875},
        {"Delete with Shift", Qt::Key_Delete, Qt::ShiftModifier, false, 0, 0},
    };
    for (const Row& row : rows) {
        // Every row starts from an all-zero map.
        for (TEditableMapPoint* p : mapa->GetPoints()) p->SetValue(0);
        ramka->CheckBoxZmieniajSasiednie->setChecked(row.neighbours);
        ramka->StringGrid->Zaznacz({3, 12, 4, 13});  // points 2, 3, 28, 29
        // Delete needs non-zero values so that its clearing shows.
        if (row.key == Qt::Key_Delete)
            for (int i : {2, 3, 28, 29}) mapa->GetPoint(i)->SetValue(7);
        Klawisz(row.key, row.mods);
        for (int i : {2, 3, 28, 29}) EXPECT_DOUBLE_EQ(mapa->GetValue(i), row.selected) << row.name << " point " << i;
        // Point 4 (x 4, z 0) lies beside the selection and changes, to 0.875, only when spreading
        // is on.
        EXPECT_DOUBLE_EQ(mapa->GetValue(4), row.beside) << row.name;
        // After each key the map chart's own selection, point 20, is given back.
        const std::vector<TEditableMapPoint*> wybrane = mapa->GetSelectedPoints();
        ASSERT_EQ(wybrane.size(), 1u) << row.name;
        EXPECT_EQ(wybrane[0]->GetIndex(), 20) << row.name;
        EXPECT_EQ(Gui().Siatka().Tekst(3, 13), TSiatkaKorekcjiObrotow::Formatuj(row.selected, "0")) << row.name;
    }
}

TEST_F(KorekcjaOdObrotow, CopyAndPasteThroughTheClipboard) {
    // Point values run from -10 to 15 along x, the same in every row.
    for (int i = 0; i < 338; ++i) mapa->GetPoint(i)->SetValue(i % 26 - 10);
    Polacz();
    // Columns 3..5 are x 2..4, with values -8, -7 and -6, over rows 1 and 2. Each copied line ends
    // in a tab and CR LF.
    ramka->StringGrid->Zaznacz({3, 1, 5, 2});
    Klawisz(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "-8\t-7\t-6\t\r\n-8\t-7\t-6\t\r\n");
    // A selection ending at column 26 gives its line no trailing tab: x 23..25 copy as 13, 14 and
    // 15.
    ramka->StringGrid->Zaznacz({24, 1, 26, 1});
    Klawisz(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "13\t14\t15\r\n");

    // The paste goes in at cell (1, 13), from point 0 onward. The test expects 0 from "0,4" and
    // 0.6 kept as given, while 75 is held to the map's maximum of 50.
    QGuiApplication::clipboard()->setText("0,4\t0.6\t75\t\r\n");
    ramka->StringGrid->Zaznacz({1, 13, 1, 13});
    Klawisz(Qt::Key_V, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(mapa->GetValue(0), 0);
    EXPECT_DOUBLE_EQ(mapa->GetValue(1), 0.6);
    EXPECT_DOUBLE_EQ(mapa->GetValue(2), 50);
    EXPECT_DOUBLE_EQ(mapa->GetValue(3), -7) << "the trailing tab blanks nothing";
    // 0.6 is shown with the format "0", as 1.
    EXPECT_EQ(Gui().Siatka().Tekst(2, 13), "1");

    // Ctrl+A selects every data cell, columns 1..26 and rows 1..13, but no header.
    Klawisz(Qt::Key_A, Qt::ControlModifier);
    const TProstokat p = ramka->StringGrid->Zaznaczenie();
    EXPECT_EQ(p.left, 1);
    EXPECT_EQ(p.top, 1);
    EXPECT_EQ(p.right, 26);
    EXPECT_EQ(p.bottom, 13);
}

TEST_F(KorekcjaOdObrotow, TheWorkingPointFollowsTimeAndSpeed) {
    Polacz();
    // 2.05 falls in the column of time 2, column 3. 1800 lies between 1500 and 2000 and takes the
    // row of 1500: z 3, row 13 - 3 = 10.
    Odczyt(czas, {2.05});
    Odczyt(obroty, {1800});
    EXPECT_EQ(Gui().Siatka().KursorKolumna(), 3);
    EXPECT_EQ(Gui().Siatka().KursorWiersz(), 10);
    // A speed of 0 moves the cursor to the header corner (0, 0).
    Odczyt(obroty, {0});
    EXPECT_EQ(Gui().Siatka().KursorKolumna(), 0);
    EXPECT_EQ(Gui().Siatka().KursorWiersz(), 0);
}

TEST_F(KorekcjaOdObrotow, LocksAreReadFromAndWrittenTo1230) {
    Polacz();
    std::vector<double> v(338, 0);
    v[26 * 12] = 1;  // cell (1, 1)
    Odczyt(blokady, v);
    EXPECT_TRUE(Gui().Siatka().CzyZablokowana(1, 1));
    // The cells in columns 2..3 and rows 12..13 are points 1, 2, 27 and 28. Turning adaptation off
    // locks them, writes all 338 locks, and keeps the lock already at 26 * 12.
    ramka->StringGrid->Zaznacz({2, 12, 3, 13});
    blokady.zapisy = 0;
    Gui().Menu()->findChild<QAction*>("TurnOffAutoAdaptacje")->trigger();
    EXPECT_EQ(blokady.zapisy, 338);
    for (int i : {1, 2, 27, 28, 26 * 12}) EXPECT_EQ(blokady.values[static_cast<size_t>(i)], 1) << i;
    EXPECT_EQ(blokady.values[0], 0);
    EXPECT_EQ(blokady.values[3], 0);
    // Turning adaptation on for cell (1, 1) clears only the lock of point 26 * 12.
    ramka->StringGrid->Zaznacz({1, 1, 1, 1});
    Gui().Menu()->findChild<QAction*>("TurnOnAutoAdaptacje")->trigger();
    EXPECT_EQ(blokady.values[26 * 12], 0);
    EXPECT_EQ(blokady.values[1], 1);
}

TEST_F(KorekcjaOdObrotow, ClearingAsksFirstAndWithoutALogicDoesNothing) {
    testsupport::ScopedLang lang({{"486", "Skasować mapę?"}});
    testsupport::ScopedRecordingDialog dialog;
    // The dialog is answered yes, but the fake model has no controller logic. The click must show
    // the question exactly once.
    dialog.Presenter().answer = platform::IDYES;
    Polacz();
    ramka->ButtonKasujMape->click();
    ASSERT_EQ(dialog.Shown().size(), 1u);
    EXPECT_EQ(dialog.Shown()[0].text, "Skasować mapę?");
    // Only the low 12 bits of the dialog flags are compared.
    EXPECT_EQ(dialog.Shown()[0].flags & 0xFFF, platform::MB_YESNO | 0x100 | platform::MB_ICONQUESTION);
}

TEST_F(KorekcjaOdObrotow, TheTwoBoxesRoundTripThroughTheIni) {
    testsupport::TempDir katalog;
    // A fresh ini in a temporary directory. Reading it before anything is written leaves both
    // boxes checked.
    platform::TIniFile ini(katalog.File("Settings test.ini"));
    Polacz();
    EXPECT_TRUE(ramka->CheckBoxZmieniajSasiednie->isChecked()) << "checked by default";
    Gui().WczytajUstawienia(&ini);
    EXPECT_TRUE(ramka->CheckBoxZmieniajSasiednie->isChecked());
    EXPECT_TRUE(ramka->CheckBoxWyswietlWartosci->isChecked());
    struct Row {
        bool zmieniaj, wyswietl;
    } rows[] = {{false, true}, {true, false}, {false, false}};
    for (const Row& row : rows) {
        ramka->CheckBoxZmieniajSasiednie->setChecked(row.zmieniaj);
        ramka->CheckBoxWyswietlWartosci->setChecked(row.wyswietl);
        Gui().ZapiszUstawienia(&ini);
        // Each ReadBool default is the opposite of the expected value, so a missing key fails the
        // check.
        EXPECT_EQ(ini.ReadBool("FormRPMCorrection", "ChangeNeighbour", !row.zmieniaj), row.zmieniaj);
        EXPECT_EQ(ini.ReadBool("FormRPMCorrection", "ShowValues", !row.wyswietl), row.wyswietl);
        // The boxes are flipped before reading back, so only the ini can restore them.
        ramka->CheckBoxZmieniajSasiednie->setChecked(!row.zmieniaj);
        ramka->CheckBoxWyswietlWartosci->setChecked(!row.wyswietl);
        Gui().WczytajUstawienia(&ini);
        EXPECT_EQ(ramka->CheckBoxZmieniajSasiednie->isChecked(), row.zmieniaj);
        EXPECT_EQ(ramka->CheckBoxWyswietlWartosci->isChecked(), row.wyswietl);
    }
}

TEST_F(KorekcjaOdObrotow, WithoutAxisTablesNoHeaderOpensAndRightClickShowsNothing) {
    // 1230 is bound to nothing. A left click on header (5, 0) must then open no editor, and a
    // right click on a body cell must show no menu.
    model->Put(1230, nullptr);
    Polacz();
    const QRect r = ramka->StringGrid->ProstokatKomorki(5, 0);
    QTest::mouseClick(ramka->StringGrid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    EXPECT_FALSE(Gui().EdytorNaglowka()->isVisible());
    QTest::mouseClick(ramka->StringGrid->viewport(), Qt::RightButton, Qt::NoModifier,
                      ramka->StringGrid->ProstokatKomorki(5, 5).center());
    EXPECT_FALSE(Gui().Menu()->isVisible());
}

// The grid's current cell, drawn as selected while it has the keyboard, never rests on a header:
// arrows and Page Up stop at the first data row and column, and a press on a header leaves it
// on the data cell beside it.
TEST_F(KorekcjaOdObrotow, TheKeyboardRestsOnADataCellOnly) {
    Polacz();
    TSiatkaKorekcji* grid = ramka->StringGrid;
    ramka->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ramka.get()));
    // press and key build the actions for the table below. Each row starts with the current cell
    // at (fromC, fromR) and expects (c, r) afterwards, with the grid still focused.
    const auto press = [grid](int c, int r) {
        return [grid, c, r] {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->ProstokatKomorki(c, r).center());
        };
    };
    const auto key = [grid](Qt::Key k) { return [grid, k] { QTest::keyClick(grid, k); }; };
    const struct {
        const char* name;
        int fromC, fromR;
        std::function<void()> act;
        int c, r;
    } rows[] = {
        {"Up in the top data row", 3, 1, key(Qt::Key_Up), 3, 1},
        {"Left in the first data column", 1, 4, key(Qt::Key_Left), 1, 4},
        {"Page Up", 5, 6, key(Qt::Key_PageUp), 5, 1},
        {"a press on a time header", 2, 7, press(5, 0), 5, 1},
        {"a press on an RPM header", 2, 7, press(0, 4), 1, 4},
        {"a press on the corner", 2, 7, press(0, 0), 1, 1},
    };
    // Page Up from row 6 stops at row 1. A press on header (5, 0) lands on (5, 1), on (0, 4) lands
    // on (1, 4), and on the corner lands on (1, 1).
    for (const auto& row : rows) {
        grid->setFocus();
        grid->Zaznacz({row.fromC, row.fromR, row.fromC, row.fromR});
        row.act();
        EXPECT_EQ(grid->currentIndex().column(), row.c) << row.name;
        EXPECT_EQ(grid->currentIndex().row(), row.r) << row.name;
        EXPECT_TRUE(grid->hasFocus()) << row.name;
    }
}

// Builds a real model for the given major firmware generation, with no port.
std::shared_ptr<TZorv_v2> Model(int generacja) {
    TInicjalizatorWersji inicjalizator{FabrykaModeli()};
    TInfoOFirmware id;
    id.MajorFirmwareVersion = static_cast<unsigned char>(generacja);
    return inicjalizator.UtworzModel(id, nullptr, true);
}

// Against a port-less generation-8 model, as the shell hands it over: axes from the
// controller logic, a header edit back into table 705, the deviation under Home.
TEST(KorekcjaOdObrotowModel, AGeneration8ModelWithItsAxesLocksAndDeviation) {
    EnsureApp();
    platform::ManualClock clock{1000};
    testsupport::ScopedLang lang({{"481", "Change the neighbours"}, {"482", "Show values"}, {"421", "Clear"}});
    std::shared_ptr<TZorv_v2> model = Model(8);
    ASSERT_NE(model, nullptr);
    auto* logika = dynamic_cast<TKontrolerZorv_v4*>(model->GetKontroler());
    ASSERT_NE(logika, nullptr);
    // The time axis runs 0..25 with entry 3 moved to 2.5; the speed axis runs 0, 500, up to 6000.
    std::vector<double> czasy(26);
    for (int k = 0; k < 26; ++k) czasy[static_cast<size_t>(k)] = k;
    czasy[3] = 2.5;
    logika->UstawPunktyMapyKorekcjiWtr(czasy);
    std::vector<double> obroty(13);
    for (int k = 0; k < 13; ++k) obroty[static_cast<size_t>(k)] = 500 * k;
    logika->UstawPunktyMapyKorekcjiObr(obroty);
    // The overall petrol time (1010) is worked out from the injectors' own.
    for (int n = 1001; n <= 1008; ++n) model->Skalar(n)->SetValue(2.6);
    // Time 2.6 falls between entry 3 (2.5) and entry 4 (4), giving column 4. 2600 lies between
    // 2500 and 3000 and takes the row of 2500: z 5, row 8.
    model->Skalar(1030)->SetValue(2600);
    // A lock at point 26 * 12 + 1 (x 1, z 12) appears as cell (2, 1).
    model->Skalar(1230)->SetValueAt(26 * 12 + 1, 1);
    model->Skalar(1310)->SetValue(1);

    std::unique_ptr<TEditableMap_v2> mapa = MapaKorekcji();
    // Map values vary along both x and z, so neighbouring cells differ.
    for (int i = 0; i < 338; ++i) mapa->GetPoint(i)->SetValue((i % 26) * 4 - 50 + (i / 26));
    TFrameKorekcjaOdObrotow ramka(nullptr, [&mapa] { return mapa.get(); });
    ramka.resize(1000, 420);
    ramka.show();
    ramka.SetVirtualZorv(model);
    model->Process();
    ramka.Process();
    TGuiKorekcjaOdObrotow& gui = ramka.Gui();
    // Column c's header is time entry c - 1, so column 4 shows 2.5 in the decimal comma format.
    // Row 8 shows 2500.
    EXPECT_EQ(gui.Siatka().Tekst(4, 0), "2,5");
    EXPECT_EQ(gui.Siatka().Tekst(0, 8), "2500");
    EXPECT_EQ(gui.Siatka().KursorKolumna(), 4);
    EXPECT_EQ(gui.Siatka().KursorWiersz(), 8);
    EXPECT_TRUE(gui.Siatka().CzyZablokowana(2, 1));
    EXPECT_EQ(ramka.CheckBoxWyswietlWartosci->text(), "Show values");

    // Time header of column 5 typed at its left neighbour: neighbour + 0.1 goes to table 705.
    QTest::mouseClick(ramka.StringGrid->viewport(), Qt::LeftButton, Qt::NoModifier,
                      ramka.StringGrid->ProstokatKomorki(5, 0).center());
    ASSERT_TRUE(gui.EdytorNaglowka()->isVisible());
    gui.EdytorNaglowka()->setText("2,5");
    QTest::keyClick(gui.EdytorNaglowka(), Qt::Key_Return);
    EXPECT_FALSE(gui.EdytorNaglowka()->isVisible());
    EXPECT_EQ(gui.Siatka().Tekst(5, 0), "2,6");
    // Entry 4 of the time table holds column 5's header.
    EXPECT_NEAR(logika->PobierzPunktyMapyKorekcjiWtr()[4], 2.6, 1e-9);

    // Home held: the working-point cell shows the deviation (none valid yet: 0, white).
    QTest::keyPress(ramka.StringGrid, Qt::Key_Home);
    ramka.Process();
    EXPECT_TRUE(gui.CzyWidokHome());
    EXPECT_DOUBLE_EQ(gui.Odchylka(), 0);
    QApplication::processEvents();
    const QImage obraz = ramka.grab().toImage();
    QTest::keyRelease(ramka.StringGrid, Qt::Key_Home);
    ramka.Process();
    EXPECT_FALSE(gui.CzyWidokHome());
    ASSERT_FALSE(obraz.isNull());
    // The cursor cell is mapped into frame coordinates and sampled 2 pixels in from its corner,
    // off the border.
    const QRect komorka = ramka.StringGrid->ProstokatKomorki(gui.Siatka().KursorKolumna(), gui.Siatka().KursorWiersz()).translated(ramka.StringGrid->viewport()->mapTo(&ramka, QPoint(0, 0)));
    const QColor kolor = obraz.pixelColor(komorka.left() + 2, komorka.top() + 2);
    EXPECT_EQ(kolor, QColor(250, 250, 250));
    if (const char* plik = std::getenv("ZORV_ZRZUT_OBROTOW")) {
        EXPECT_TRUE(ramka.grab().toImage().save(QString::fromUtf8(plik)));
    }
}

// A time header typed and left, however the user leaves it: Enter, a click on a body cell, the
// view switched away (the page's frame hidden), another tab of the window, another window. Each
// finishes the edit with its text, which goes to table 705 and reads back in the header.
TEST(KorekcjaOdObrotowModel, ATypedHeaderIsTakenHoweverItsEditIsLeft) {
    EnsureApp();
    platform::ManualClock clock{1000};
    // Each row leaves the header edit its own way. keyboardOnTheGrid marks the ways after which
    // the grid must have the keyboard again.
    struct Row {
        const char* name;
        std::function<void(TFrameKorekcjaOdObrotow&, QTabWidget&, QWidget&)> leave;
        bool keyboardOnTheGrid = false;
    } rows[] = {
        {"Enter",
         [](TFrameKorekcjaOdObrotow& r, QTabWidget&, QWidget&) {
             QTest::keyClick(r.Gui().EdytorNaglowka(), Qt::Key_Return);
         },
         true},
        {"a click on a body cell",
         [](TFrameKorekcjaOdObrotow& r, QTabWidget&, QWidget&) {
             QTest::mouseClick(r.StringGrid->viewport(), Qt::LeftButton, Qt::NoModifier,
                               r.StringGrid->ProstokatKomorki(3, 5).center());
         },
         true},
        {"the view switched away", [](TFrameKorekcjaOdObrotow& r, QTabWidget&, QWidget&) { r.hide(); }},
        {"another tab", [](TFrameKorekcjaOdObrotow&, QTabWidget& t, QWidget&) { t.setCurrentIndex(1); }},
        {"another window",
         [](TFrameKorekcjaOdObrotow&, QTabWidget&, QWidget& inne) {
             inne.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&inne));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a new model, map, other window and tab widget. The frame is the first tab,
        // and addTab makes the tab widget its owner.
        std::shared_ptr<TZorv_v2> model = Model(8);
        auto* logika = dynamic_cast<TKontrolerZorv_v4*>(model->GetKontroler());
        ASSERT_NE(logika, nullptr);
        std::vector<double> czasy(26);
        for (int k = 0; k < 26; ++k) czasy[static_cast<size_t>(k)] = k;
        logika->UstawPunktyMapyKorekcjiWtr(czasy);
        std::unique_ptr<TEditableMap_v2> mapa = MapaKorekcji();
        QLineEdit inne;
        inne.show();
        QTabWidget zakladki;
        auto* ramka = new TFrameKorekcjaOdObrotow(nullptr, [&mapa] { return mapa.get(); });
        zakladki.addTab(ramka, "RPM");
        zakladki.addTab(new QWidget, "Other");
        zakladki.resize(1000, 420);
        zakladki.show();
        zakladki.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&zakladki));
        ramka->SetVirtualZorv(model);
        model->Process();
        ramka->Process();
        TGuiKorekcjaOdObrotow& gui = ramka->Gui();
        // Column 6's header is entry 5, which reads 5,0 before the edit.
        ASSERT_EQ(gui.Siatka().Tekst(6, 0), "5,0");

        // A click on the header opens the editor with the keyboard in it. 5,5 is typed but not
        // confirmed before the row leaves the edit.
        QTest::mouseClick(ramka->StringGrid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          ramka->StringGrid->ProstokatKomorki(6, 0).center());
        ASSERT_TRUE(gui.CzyEdycjaNaglowka());
        ASSERT_EQ(QApplication::focusWidget(), gui.EdytorNaglowka());
        QTest::keyClicks(gui.EdytorNaglowka(), "5,5");
        row.leave(*ramka, zakladki, inne);
        // Pending events run so that focus and hide changes reach the editor before the checks.
        QApplication::processEvents();
        EXPECT_FALSE(gui.CzyEdycjaNaglowka());
        EXPECT_NEAR(logika->PobierzPunktyMapyKorekcjiWtr()[5], 5.5, 1e-9);
        // Where its focused cell shows it, below the header.
        if (row.keyboardOnTheGrid) {
            EXPECT_EQ(QApplication::focusWidget(), ramka->StringGrid);
            EXPECT_GE(ramka->StringGrid->currentIndex().row(), 1);
        }

        // The frame is brought back and ticked, so the header is read back from the table rather
        // than left over from the editor.
        zakladki.setCurrentIndex(0);
        ramka->show();
        model->Process();
        ramka->Process();
        EXPECT_EQ(gui.Siatka().Tekst(6, 0), "5,5");
        EXPECT_FALSE(gui.EdytorNaglowka()->isVisible());
    }
}

// Home is held wherever the focus is: on the grid, on another control of the page, in another
// window of the program. The deviation shows on the next tick and goes with the release.
TEST_F(KorekcjaOdObrotow, HomeHeldShowsTheDeviationWhereverTheFocusIs) {
    // Petrol and gas maps go under 1220 and 1221, a deviation of 20 under 807, and 808 is set to
    // 1. With these the frame must take the 20 as its deviation.
    TVZPar_template3DMap benzyna(4, 19, 12), gaz(4, 19, 12);
    Parametr odchylka{1, 20}, poprawna{1, 1};
    model->Put(1220, &benzyna);
    model->Put(1221, &gaz);
    model->Put(807, &odchylka);
    model->Put(808, &poprawna);
    // Time 2.05, speed 3000 and 1310 at 1 are set before binding. The tick with the time marked
    // changed then makes the frame read the deviation.
    czas.values = {2.05};
    obroty.values = {3000};
    zawor.values = {1};
    Polacz();
    QLineEdit inneOkno;
    inneOkno.show();
    czas.changed = true;
    ramka->Process();
    czas.changed = false;
    ASSERT_DOUBLE_EQ(Gui().Odchylka(), 20);
    // Grabs the frame after pending paints and returns the colour 2 pixels inside the cursor cell.
    const auto kolorKursora = [&] {
        QApplication::processEvents();
        const QImage obraz = ramka->grab().toImage();
        const QRect komorka = ramka->StringGrid->ProstokatKomorki(Gui().Siatka().KursorKolumna(), Gui().Siatka().KursorWiersz())
                                  .translated(ramka->StringGrid->viewport()->mapTo(ramka.get(), QPoint(0, 0)));
        return obraz.pixelColor(komorka.left() + 2, komorka.top() + 2);
    };
    // Without Home the cursor cell is plain blue.
    const QColor zwykly(0, 0, 255);
    // +20 % in the colour of the -50..+50 scale.
    const auto& skala = TSiatkaKorekcjiObrotow::SkalaKolorow();
    // The scale's colour for 20 on the -50..+50 range. maps::TColor keeps red in the low byte,
    // green next and blue above it.
    const maps::TColor c = skala.at(static_cast<size_t>(maps::IndeksKoloru(skala, 20, 50, -50)));
    const QColor odchylki(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    struct Row {
        const char* name;
        QWidget* focus;
    } rows[] = {
        {"the grid", ramka->StringGrid},
        {"the values box", ramka->CheckBoxWyswietlWartosci},
        {"another window", &inneOkno},
    };
    for (const Row& row : rows) {
        // The focus moves to each place in turn, and the key events go there rather than to the
        // grid.
        row.focus->activateWindow();
        row.focus->setFocus();
        ASSERT_EQ(kolorKursora(), zwykly) << row.name;
        // The view switches on the tick after the press, wherever the focus is.
        QTest::keyPress(row.focus, Qt::Key_Home);
        ramka->Process();
        EXPECT_TRUE(Gui().CzyWidokHome()) << row.name;
        EXPECT_EQ(kolorKursora(), odchylki) << row.name;
        // A held key repeats as a release and a press, both marked as repeats.
        for (QEvent::Type t : {QEvent::KeyRelease, QEvent::KeyPress}) {
            QKeyEvent powtorzenie(t, Qt::Key_Home, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(row.focus, &powtorzenie);
        }
        ramka->Process();
        EXPECT_TRUE(Gui().CzyWidokHome()) << row.name;
        // A real release, not marked as a repeat, ends the view on the next tick.
        QTest::keyRelease(row.focus, Qt::Key_Home);
        ramka->Process();
        EXPECT_FALSE(Gui().CzyWidokHome()) << row.name;
        EXPECT_EQ(kolorKursora(), zwykly) << row.name;
    }
    ramka.reset();  // before the maps and parameters it holds
}

}  // namespace

namespace {

// Ticks with nothing marked since one that found nothing ask the page's parameters nothing;
// whatever changes after them is shown on the next tick.
TEST_F(KorekcjaOdObrotow, QuietTicksAskNothingAndEveryChangeIsStillShown) {
    // The speed starts at 1800, so the cursor already has a row when the speed changes to 3000.
    obroty.values = {1800};
    Polacz();
    const auto pytania = [this] { return czas.pytania + obroty.pytania + blokady.pytania + zawor.pytania; };
    std::vector<double> blokada(338, 0);
    blokada[26 * 12] = 1;  // cell (1, 1)
    // Each entry feeds new values to one parameter and checks the result after a tick. 2.05 gives
    // column 3, 3000 gives row 7 (z 6), and the lock at 26 * 12 locks cell (1, 1).
    korekcja_test::CicheTikiIZmiany([&] { ramka->Process(); }, pytania, {
        {"the injection time", &czas, {2.05}, [this] { return Gui().Siatka().KursorKolumna() == 3; }},
        {"the speed", &obroty, {3000}, [this] { return Gui().Siatka().KursorWiersz() == 7; }},
        {"the locks", &blokady, blokada, [this] { return Gui().Siatka().CzyZablokowana(1, 1); }},
    });
}

TEST_F(KorekcjaOdObrotow, AModelBoundAnewIsShownOnTheNextTick) {
    // The second fake model has the lock at point 26 * 12 already marked changed.
    auto drugi = std::make_shared<testsupport::FakeModel>();
    Parametr blokady2{338, 0};
    blokady2.values[26 * 12] = 1;
    blokady2.changed = true;
    drugi->Put(1230, &blokady2);
    Polacz();
    // Three ticks let the first model go quiet before rebinding. The first tick after
    // SetVirtualZorv must still read the new model's lock.
    for (int i = 0; i < 3; ++i) ramka->Process();
    ramka->SetVirtualZorv(drugi);
    ramka->Process();
    EXPECT_TRUE(Gui().Siatka().CzyZablokowana(1, 1));
    ramka.reset();
}

}  // namespace
