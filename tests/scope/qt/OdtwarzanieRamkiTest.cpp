// The playback view and the search window offscreen, on synthesized recordings: the chart,
// scroll bar, cursor and buttons follow the hub; the search lists and marks its runs and moves
// the cursor, and its value field reads a typed point as the program's separator; the wheel does
// nothing.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "../ParametrTestowy.h"
#include "../ScopeTestKit.h"
#include "chart/Chart.h"
#include "controls/qt/LiczbyProgramu.h"
#include "platform/Clock.h"
#include "scope/qt/FrameOscyloskop.h"
#include "support/AplikacjaOffscreen.h"
#include "support/PlikiOscyloskopu.h"

namespace {

using namespace testsupport;

// Each fixture's SetUp calls this first, because Qt widgets can only be built once an application
// object exists.
void EnsureApp() { testsupport::EnsureOffscreenApp<QApplication>("zorv_scope_qt_tests"); }

// Builds a recording's bytes in memory: the header NaglowekZorvOscV2(14, 11), then one record per
// entry of obroty, so {800, 900} gives a two-sample recording. PoleLE sets each value into its
// record, and the tests search that value as channel K7.
Bytes Zapis(const std::vector<int>& obroty) {
    Bytes plik = NaglowekZorvOscV2(14, 11);
    for (int v : obroty) {
        Bytes r = RekordOsc(RodzinaOsc::ZorvOscV2, 14);
        PoleLE(r, 1, static_cast<uint64_t>(v), 2);
        plik.insert(plik.end(), r.begin(), r.end());
    }
    return plik;
}

class RamkaOdtwarzania : public ::testing::Test, protected scopetest::ZestawPlikow {
protected:
    // A new frame per test, always at 705 × 438, so the chart's layout and every pixel the tests
    // read come out the same each run. The model is in place before any test opens a recording.
    void SetUp() override {
        EnsureApp();
        ramka = std::make_unique<TFrameOscyloskop>();
        ramka->resize(705, 438);
        ramka->SetVirtualZorv(std::make_shared<scopetest::Model>());
    }
    // The hub the frame's widgets follow: tests open recordings, read the view and set bands
    // through it, then check the widgets.
    TGuiOscyloskop& Hub() { return ramka->Gui(); }
    // The search window shown and run for the rpm above the value.
    TFormOscyloskopSearch& SzukajObrotowPowyzej(double wartosc) {
        // Drives the window as a user would: ButtonLupka shows it, then its first condition is set
        // to K7 > wartosc and the search is run. Used by tests that need results before they
        // start.
        TFormOscyloskopSearch& okno = ramka->FormOscyloskopSearch();
        ramka->ButtonLupka->click();
        const TFormOscyloskopSearch::TWiersz& w = okno.Wiersze().front();
        // The channel box lists the model's channels in its own order, so K7's position in it is
        // looked up in IndeksyKanalow rather than taken from the enum value.
        const auto& indeksy = w.warunek->IndeksyKanalow();
        const auto k7 = std::find(indeksy.begin(), indeksy.end(), static_cast<int>(EKanal::K7));
        // EXPECT, not ASSERT: gtest's ASSERT macros need a function returning void, and this one
        // returns the window.
        EXPECT_NE(k7, indeksy.end());
        w.kanal->setCurrentIndex(static_cast<int>(k7 - indeksy.begin()));
        w.relacja->setCurrentText(">");
        w.wartosc->setValue(wartosc);
        okno.ButtonSearchClick();
        return okno;
    }
    const chart::TChart& Wykres() { return ramka->ChartOscyloskop->Chart(); }

    platform::ManualClock clock;
    std::unique_ptr<TFrameOscyloskop> ramka;
};

}  // namespace

TEST_F(RamkaOdtwarzania, AnOpenRecordingShowsItsWindowScrollBarCursorAndSearchButtons) {
    std::vector<int> obroty(1000, 1500);
    ASSERT_TRUE(Hub().OtworzPlik(Zapisz("dlugi.osc", Zapis(obroty))));
    EXPECT_EQ(Wykres().FindSeries("WykresRPM")->Count(), 1000);
    // The 1000-sample recording shows 200 samples at a time, so the scroll bar spans 1000 − 200 =
    // 800 positions.
    EXPECT_EQ(Wykres().BottomAxis().Maximum(), 200);
    EXPECT_TRUE(ramka->ScrollBar->isVisibleTo(ramka.get()));
    EXPECT_EQ(ramka->ScrollBar->maximum(), 800);
    EXPECT_TRUE(ramka->KursorOscyloskopu.aktywny);
    EXPECT_TRUE(ramka->ButtonZwieksz->isEnabled());
    EXPECT_TRUE(ramka->ButtonLupka->isVisibleTo(ramka.get()));

    // Moving the scroll bar moves the hub's view and the axis with it: position 300 gives an axis
    // starting at 300.
    ramka->ScrollBar->setValue(300);
    EXPECT_EQ(Hub().Widok().pozycja, 300);
    EXPECT_EQ(Wykres().BottomAxis().Minimum(), 300);
    ramka->ButtonZwieksz->click();
    EXPECT_EQ(Wykres().BottomAxis().Maximum(), 300);
    EXPECT_EQ(ramka->ScrollBar->value(), 0);

    // Painting the open recording offscreen must give an image; only that it is not null is
    // checked here.
    const QImage obraz = ramka->ChartOscyloskop->Render();
    EXPECT_FALSE(obraz.isNull());

    // Play returns to live: the recording is closed and the playback controls and samples go with
    // it.
    ramka->ButtonPlay->click();
    EXPECT_FALSE(Hub().CzyPlikOtwarty()) << "play closes the recording";
    EXPECT_FALSE(ramka->ScrollBar->isVisibleTo(ramka.get()));
    EXPECT_FALSE(ramka->ButtonLupka->isVisibleTo(ramka.get()));
    EXPECT_EQ(Wykres().FindSeries("WykresRPM")->Count(), 0);
}

// 600 samples leave a scroll range of 0..400. At 100 the axis is 100..300, and one wheel notch
// (−120 vertical) sent straight to the chart must leave the axis and the scroll bar where they
// were.
TEST_F(RamkaOdtwarzania, TheWheelNeitherZoomsNorScrolls) {
    ASSERT_TRUE(Hub().OtworzPlik(Zapisz("kolko.osc", Zapis(std::vector<int>(600, 900)))));
    ramka->ScrollBar->setValue(100);
    QWheelEvent kolko(QPointF(300, 200), QPointF(300, 200), QPoint(0, 0), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(ramka->ChartOscyloskop, &kolko);
    EXPECT_EQ(Wykres().BottomAxis().Minimum(), 100);
    EXPECT_EQ(Wykres().BottomAxis().Maximum(), 300);
    EXPECT_EQ(ramka->ScrollBar->value(), 100);
}

TEST_F(RamkaOdtwarzania, TheSearchWindowListsAndMarksTheRunsAndMovesTheCursor) {
    // Zero-based, the samples over 2000 are 3..5 (2500, 2600, 2700) and 8..9 (3000, 3100): two
    // runs.
    ASSERT_TRUE(Hub().OtworzPlik(
        Zapisz("szukaj.osc", Zapis({800, 900, 1000, 2500, 2600, 2700, 1200, 1100, 3000, 3100}))));
    TFormOscyloskopSearch& okno = ramka->FormOscyloskopSearch();
    ramka->ButtonLupka->click();
    EXPECT_TRUE(okno.isVisible());
    // A freshly shown window holds one condition row.
    ASSERT_EQ(okno.Wiersze().size(), 1u);
    const TFormOscyloskopSearch::TWiersz& w = okno.Wiersze().front();
    ASSERT_GT(w.kanal->count(), 0) << "the offline playback model offers its channels";
    const auto& indeksy = w.warunek->IndeksyKanalow();
    const int k7 = static_cast<int>(std::find(indeksy.begin(), indeksy.end(), static_cast<int>(EKanal::K7)) -
                                    indeksy.begin());
    w.kanal->setCurrentIndex(k7);
    w.relacja->setCurrentText(">");
    w.wartosc->setValue(2000);
    // The value field of an rpm condition takes whole numbers only.
    EXPECT_EQ(w.wartosc->decimals(), 0);

    okno.ButtonSearchClick();
    // Each run is listed as its first sample and one past its last: samples 3..5 read "3 - 6" and
    // samples 8..9 read "8 - 10".
    ASSERT_EQ(okno.PobierzLiczbeWynikow(), 2);
    EXPECT_EQ(okno.StringGridWynik->item(0, 0)->text().toStdString(), "3 - 6");
    EXPECT_EQ(okno.StringGridWynik->item(1, 0)->text().toStdString(), "8 - 10");
    // Each band is four points of the marks series, so two runs give 8.
    EXPECT_EQ(Hub().SeriaZaznaczen().Liczba(), 8) << "two bands";
    // The search puts the cursor on the first run's start; the forward and back buttons step it
    // between run starts and stop at the ends.
    EXPECT_EQ(ramka->KursorOscyloskopu.x, 3);
    ramka->ButtonSearchWPrzod->click();
    EXPECT_EQ(ramka->KursorOscyloskopu.x, 8);
    ramka->ButtonSearchWPrzod->click();
    EXPECT_EQ(ramka->KursorOscyloskopu.x, 8) << "not past the last run";
    ramka->ButtonSearchWTyl->click();
    EXPECT_EQ(ramka->KursorOscyloskopu.x, 3);

    // One row more, so a delete could be told apart from none.
    okno.ButtonAddClick();
    EXPECT_EQ(okno.Wiersze().size(), 2u);
    // With the selection cleared and only cell (0, 0) current, Delete has no row to take.
    okno.DrawGridWarunki->clearSelection();
    okno.DrawGridWarunki->setCurrentCell(0, 0);
    okno.ButtonDeleteClick();
    EXPECT_EQ(okno.Wiersze().size(), 2u) << "no row focused and a one-cell selection: nothing deleted";

    // Opening another file while the window is up clears its results and the chart's bands.
    ASSERT_TRUE(Hub().OtworzPlik(Zapisz("inny.osc", Zapis({800, 900}))));
    EXPECT_EQ(okno.PobierzLiczbeWynikow(), 0) << "another recording drops the results";
    EXPECT_EQ(Hub().SeriaZaznaczen().Liczba(), 0);
}

TEST_F(RamkaOdtwarzania, TheSearchValueTakesAPointACommaAndTheKeypadsDecimalKeyAsTheSeparator) {
    // The default locale is saved here and restored at the end, because UstawLiczbyProgramu
    // changes it for the whole process and later tests would inherit it.
    const QLocale przedtem;
    UstawLiczbyProgramu();
    ASSERT_TRUE(Hub().OtworzPlik(Zapisz("wartosc.osc", Zapis({800, 900}))));
    TFormOscyloskopSearch& okno = ramka->FormOscyloskopSearch();
    ramka->ButtonLupka->click();
    okno.ButtonAddClick();  // made under the program's separator, as every row of the program is
    const TFormOscyloskopSearch::TWiersz& w = okno.Wiersze().back();
    // Two decimals, so that 4.5 can be typed at all.
    w.wartosc->setDecimals(2);
    const struct {
        const char* przypadek;
        Qt::Key separator;
        char znak;
        Qt::KeyboardModifiers zKlawiatury;
    } wiersze[] = {
        {"a typed point", Qt::Key_Period, '.', Qt::NoModifier},
        {"a typed comma", Qt::Key_Comma, ',', Qt::NoModifier},
        {"the keypad's decimal key", Qt::Key_Period, '.', Qt::KeypadModifier},
    };
    for (const auto& r : wiersze) {
        // Each case starts from 0 with the whole text selected, so the typed keys replace it
        // rather than add to it.
        w.wartosc->setValue(0);
        w.wartosc->selectAll();
        const std::pair<Qt::Key, char> klawisze[] = {{Qt::Key_4, '4'}, {r.separator, r.znak}, {Qt::Key_5, '5'}};
        for (const auto& [kod, znak] : klawisze) {
            // Only the separator key carries the case's modifier; the digits go without one. Each
            // event also carries its character as text, as a keyboard sends it.
            QKeyEvent wcisniety(QEvent::KeyPress, kod, kod == r.separator ? r.zKlawiatury : Qt::NoModifier,
                                QString(QLatin1Char(znak)));
            QApplication::sendEvent(w.wartosc, &wcisniety);
        }
        // interpretText commits the typed text to the value without waiting for the focus to
        // leave.
        w.wartosc->interpretText();
        EXPECT_DOUBLE_EQ(w.wartosc->value(), 4.5) << r.przypadek;
        // The condition behind the row must take the value too, not only the field that shows it.
        EXPECT_DOUBLE_EQ(w.warunek->wartosc, 4.5) << r.przypadek;
    }
    // Reached even when an EXPECT above fails, since EXPECT does not end the test.
    QLocale::setDefault(przedtem);
}

TEST_F(RamkaOdtwarzania, PlayClosesTheRecordingAndTheSearchWindowWithIt) {
    // Samples 1 and 2 are over 2000: one run.
    ASSERT_TRUE(Hub().OtworzPlik(Zapisz("graj.osc", Zapis({800, 2500, 2600, 900}))));
    TFormOscyloskopSearch& okno = SzukajObrotowPowyzej(2000);
    ASSERT_TRUE(okno.isVisible());
    ASSERT_EQ(okno.PobierzLiczbeWynikow(), 1);

    ramka->ButtonPlay->click();
    EXPECT_FALSE(Hub().CzyPlikOtwarty());
    EXPECT_FALSE(okno.isVisible()) << "its results belong to the closed recording, not to the live chart";
    EXPECT_EQ(Hub().SeriaZaznaczen().Liczba(), 0);
    EXPECT_FALSE(ramka->ButtonLupka->isVisibleTo(ramka.get()));

    // Now live, a second play must not bring the window back.
    ramka->ButtonPlay->click();
    EXPECT_FALSE(okno.isVisible()) << "play while live leaves it closed";
}

TEST_F(RamkaOdtwarzania, ABandIsItsTranslucentFillOnlyWithNoOutlineAndNoBaseline) {
    std::vector<int> obroty(200, 1500);
    ASSERT_TRUE(Hub().OtworzPlik(Zapisz("pasy.osc", Zapis(obroty))));
    // Rendered before any band, as the reference each pixel is compared with.
    const QImage pod = ramka->ChartOscyloskop->Render();
    // Two bands, samples 30..60 and 120..150, both inside the 0..200 view.
    Hub().ZaznaczZakres(30, 60);
    Hub().ZaznaczZakres(120, 150);
    const QImage obraz = ramka->ChartOscyloskop->Render();
    // Same size, so the two images can be compared pixel by pixel.
    ASSERT_EQ(obraz.size(), pod.size());

    const chart::TChart& w = Wykres();
    // Maps a sample number to its pixel column on the chart as drawn.
    const auto px = [&](double x) { return w.Calc3DPos(x, 0, 0).x; };
    const QColor pas(89, 230, 173);
    // The band's colour at 70 % transparency over what lies under it.
    const auto mieszaj = [&](int spod, int kolor) { return spod * 0.7 + kolor * 0.3; };
    // Accepts v between the pixel underneath and the full 30 % blend, with 2 of slack either way.
    // Over a white pixel, red blends to 255 × 0.7 + 89 × 0.3 = 205.2, so red must lie in
    // 203.2..257; an outline darker than the fill would fall below that.
    const auto miedzy = [](int v, double a, double b) { return v >= std::min(a, b) - 2 && v <= std::max(a, b) + 2; };
    int wypelnionych = 0;
    for (int y = 0; y < obraz.height(); ++y) {
        for (int x = 0; x < obraz.width(); ++x) {
            const QColor a = pod.pixelColor(x, y), b = obraz.pixelColor(x, y);
            // A band's columns, widened by one pixel on each side to allow for rounding at its
            // edges.
            const bool wPasie = (x >= px(30) - 1 && x <= px(60) + 1) || (x >= px(120) - 1 && x <= px(150) + 1);
            if (!wPasie) {
                // Outside the bands the image must not change, which rules out a baseline drawn
                // across the plot.
                ASSERT_EQ(a, b) << "off the bands, the floor included, nothing changes at " << x << "," << y;
                continue;
            }
            ASSERT_TRUE(miedzy(b.red(), a.red(), mieszaj(a.red(), pas.red())) &&
                        miedzy(b.green(), a.green(), mieszaj(a.green(), pas.green())) &&
                        miedzy(b.blue(), a.blue(), mieszaj(a.blue(), pas.blue())))
                << "no pixel of a band, its edges included, is stronger than its fill at " << x << "," << y
                << ": " << b.name().toStdString() << " over " << a.name().toStdString();
            // Counts the pixels the bands changed.
            if (a != b) ++wypelnionych;
        }
    }
    const auto& plot = w.PlotRect();
    // More changed pixels than one band's width times the plot's height, so between them the two
    // bands must cover more than half of their combined area, not only their edges.
    EXPECT_GT(wypelnionych, static_cast<int>((px(60) - px(30)) * plot.height)) << "the bands are filled";
}

TEST_F(RamkaOdtwarzania, TheArrowKeysWalkTheResultsAndMoveTheCursorAndTheView) {
    // Runs at 10, 400 and 800 of a 1000-sample recording: each one off the others' view.
    std::vector<int> obroty(1000, 900);
    // Five samples of 3000 from each start, over a floor of 900.
    for (int poczatek : {10, 400, 800})
        for (int i = 0; i < 5; ++i) obroty[static_cast<size_t>(poczatek + i)] = 3000;
    ASSERT_TRUE(Hub().OtworzPlik(Zapisz("strzalki.osc", Zapis(obroty))));
    TFormOscyloskopSearch& okno = SzukajObrotowPowyzej(2000);
    // Three runs, one per start.
    ASSERT_EQ(okno.PobierzLiczbeWynikow(), 3);
    okno.StringGridWynik->setFocus();
    const auto klawisz = [&](Qt::Key k, Qt::KeyboardModifiers z) {
        QKeyEvent wcisniety(QEvent::KeyPress, k, z);
        QApplication::sendEvent(okno.StringGridWynik, &wcisniety);
    };
    const struct {
        const char* przypadek;
        Qt::Key klawisz;
        Qt::KeyboardModifiers z;
        int wiersz;
        double kursor;
        int pozycja;
    } kroki[] = {
        {"down to the second run", Qt::Key_Down, Qt::NoModifier, 1, 400, 300},
        {"down to the third run", Qt::Key_Down, Qt::NoModifier, 2, 800, 700},
        {"down at the last run stays", Qt::Key_Down, Qt::NoModifier, 2, 800, 700},
        {"up to the second run", Qt::Key_Up, Qt::NoModifier, 1, 400, 300},
        {"ctrl+home to the first run", Qt::Key_Home, Qt::ControlModifier, 0, 10, 0},
        {"ctrl+end to the last run", Qt::Key_End, Qt::ControlModifier, 2, 800, 700},
    };
    // The run is put 100 samples from the view's left edge, the middle of the 200-sample view: run
    // 400 gives position 300 and run 800 gives 700, while run 10 would give −90 and is held at 0.
    for (const auto& k : kroki) {
        klawisz(k.klawisz, k.z);
        EXPECT_EQ(okno.StringGridWynik->currentRow(), k.wiersz) << k.przypadek;
        EXPECT_EQ(ramka->KursorOscyloskopu.x, k.kursor) << k.przypadek;
        // Checked on both the scroll bar and the axis, so that they move together.
        EXPECT_EQ(ramka->ScrollBar->value(), k.pozycja) << k.przypadek;
        EXPECT_EQ(Wykres().BottomAxis().Minimum(), k.pozycja) << k.przypadek;
    }

    // A click on the run already selected goes back to it after the chart was scrolled away.
    ramka->ScrollBar->setValue(100);
    // The third run's cell, row 2, already current after ctrl+end.
    const QRect komorka = okno.StringGridWynik->visualItemRect(okno.StringGridWynik->item(2, 0));
    // A press and a release, both sent to the list's viewport, where an item view takes its mouse
    // events.
    QMouseEvent wcisniety(QEvent::MouseButtonPress, komorka.center(), okno.StringGridWynik->viewport()->mapToGlobal(komorka.center()),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(okno.StringGridWynik->viewport(), &wcisniety);
    QMouseEvent puszczony(QEvent::MouseButtonRelease, komorka.center(), okno.StringGridWynik->viewport()->mapToGlobal(komorka.center()),
                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(okno.StringGridWynik->viewport(), &puszczony);
    // Clicking the current row again still brings the view back to that run (700) and the cursor
    // to its start.
    EXPECT_EQ(ramka->ScrollBar->value(), 700);
    EXPECT_EQ(ramka->KursorOscyloskopu.x, 800);
}

TEST_F(RamkaOdtwarzania, TheResultsHeaderStaysOverALongList) {
    std::vector<int> obroty;
    // 60 pairs: each 2500, at odd samples 1, 3, …, 119, is a run of its own.
    for (int i = 0; i < 60; ++i) obroty.insert(obroty.end(), {800, 2500});
    ASSERT_TRUE(Hub().OtworzPlik(Zapisz("wiele.osc", Zapis(obroty))));
    TFormOscyloskopSearch& okno = SzukajObrotowPowyzej(2000);
    ASSERT_EQ(okno.PobierzLiczbeWynikow(), 60);
    QTableWidget& lista = *okno.StringGridWynik;
    EXPECT_EQ(lista.rowCount(), 60) << "one row a result";
    // First run: sample 1, listed "1 - 2"; last run: sample 119, "119 - 120".
    EXPECT_EQ(lista.item(0, 0)->text().toStdString(), "1 - 2");
    EXPECT_EQ(lista.item(59, 0)->text().toStdString(), "119 - 120");

    // Scrolled to the end, so the header's place is checked with the rows moved under it.
    lista.scrollToBottom();
    ASSERT_GT(lista.verticalScrollBar()->value(), 0) << "the list is longer than its window";
    EXPECT_TRUE(lista.horizontalHeader()->isVisibleTo(&okno));
    // The header's top lies on the top of the list's contents, as it does before any scrolling.
    EXPECT_EQ(lista.horizontalHeader()->geometry().top(), lista.contentsRect().top()) << "above the rows";
    EXPECT_EQ(lista.horizontalHeaderItem(0)->text().toStdString(), "1565");

    // Clearing keeps one blank row, so the list never shows a bare header.
    okno.WyczyscWyniki();
    EXPECT_EQ(lista.rowCount(), 1) << "no results: one empty row under the header";
    EXPECT_TRUE(lista.item(0, 0)->text().isEmpty());
}

TEST_F(RamkaOdtwarzania, ADropDownListIsSizedToItsEntriesEachTimeItDropsDown) {
    ASSERT_TRUE(Hub().OtworzPlik(Zapisz("lista.osc", Zapis({800, 900}))));
    TFormOscyloskopSearch& okno = ramka->FormOscyloskopSearch();
    ramka->ButtonLupka->click();
    // The first row's channel box; its entries are replaced below, whatever the model put in it.
    QComboBox& kanal = *okno.Wiersze().front().kanal;
    const QFontMetrics m(kanal.font());
    // 40 W's, wide enough to pass the box's width.
    const QString dlugi(40, QLatin1Char('W'));
    const struct {
        const char* przypadek;
        QString wpis;
    } napelnienia[] = {
        {"a long entry", dlugi},
        {"refilled with short ones (another recording, another language)", "x"},
        {"long again", dlugi + dlugi.left(5)},
    };
    for (const auto& n : napelnienia) {
        {
            // Refilled as the row refills it, without its own reaction to a new choice.
            const QSignalBlocker cicho(&kanal);
            // Inside the blocker, clearing and refilling send no signals to the row.
            kanal.clear();
            kanal.addItems({"a", n.wpis, "b"});
        }
        // Each drop-down sizes the list afresh: the short refill after the long one must shrink
        // it, and the long one after that must widen it again.
        kanal.showPopup();
        // The widest entry's text width plus 30 is the width the list is set to.
        const int szerokosc = std::max({m.horizontalAdvance("a"), m.horizontalAdvance(n.wpis), m.horizontalAdvance("b")}) + 30;
        EXPECT_EQ(kanal.view()->minimumWidth(), szerokosc) << n.przypadek;
        // The popup window is never narrower than the list or the box.
        EXPECT_GE(kanal.view()->window()->width(), std::max(szerokosc, kanal.width())) << n.przypadek;
        if (szerokosc < kanal.width()) {
            // When every entry is narrower than the box, the popup stays at the box's width, give
            // or take 4 pixels.
            EXPECT_LE(kanal.view()->window()->width(), kanal.width() + 4) << n.przypadek << ": no wider than the box";
        }
        // Closed before the next fill, so the next showPopup is a fresh drop-down.
        kanal.hidePopup();
    }
}

// Tab and Shift+Tab go on from the search window's lists: from the runs found to the next
// control, and through each condition's fields row by row and then on, never round the
// conditions' cells for ever.
TEST_F(RamkaOdtwarzania, TabAndShiftTabLeaveTheConditionsAndTheRunsFound) {
    // Two runs are found, so the results list has rows to walk.
    ASSERT_TRUE(
        Hub().OtworzPlik(Zapisz("szukaj.osc", Zapis({800, 900, 1000, 2500, 2600, 2700, 1200, 1100, 3000, 3100}))));
    TFormOscyloskopSearch& okno = SzukajObrotowPowyzej(2000);
    ASSERT_EQ(okno.PobierzLiczbeWynikow(), 2);
    okno.ButtonAddClick();
    ASSERT_EQ(okno.Wiersze().size(), 2u);
    // Laid out: the new row's fields are shown.
    QCoreApplication::processEvents();
    const struct {
        Qt::Key klawisz;
        Qt::KeyboardModifiers modyfikatory;
        const char* nazwa;
    } klawisze[] = {{Qt::Key_Tab, Qt::NoModifier, "Tab"}, {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"}};
    // Both grids, each in both directions, each walk starting again from focus on the grid itself.
    for (QTableWidget* siatka : {okno.DrawGridWarunki, okno.StringGridWynik})
        for (const auto& k : klawisze) {
            const std::string n = siatka->objectName().toStdString() + ", " + k.nazwa;
            // Each of its own controls once, then out.
            int naciski = 1;
            // One press for each visible, enabled, Tab-reachable child, plus one: the most a walk
            // through the grid's own controls could need before it leaves.
            for (const QWidget* w : siatka->findChildren<QWidget*>())
                if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) ++naciski;
            siatka->setFocus();
            // In the grid means the window's focus is on the grid or on a widget inside it, such
            // as a condition's field. okno.focusWidget is read because it is kept even while the
            // window is not active.
            auto wSiatce = [&] { return okno.focusWidget() == siatka || siatka->isAncestorOf(okno.focusWidget()); };
            // The conditions' grid hands the keyboard to the field in its current cell.
            ASSERT_TRUE(wSiatce()) << n;
            // Each press goes to whatever has the focus now, and the loop stops as soon as the
            // focus is out.
            for (int i = 0; i < naciski && wSiatce(); ++i)
                QTest::keyClick(okno.focusWidget(), k.klawisz, k.modyfikatory);
            // A failure here means Tab keeps cycling inside the grid; the message names the class
            // that holds the focus.
            EXPECT_FALSE(wSiatce()) << n << ": still in the grid after " << naciski << " presses, on a "
                                    << okno.focusWidget()->metaObject()->className();
        }
}

// Each Tab stop of the search window shows where the keyboard is: a field of a condition, a
// button, or a list with its current cell drawn, never the conditions' bare grid. Tab goes round
// the stops once, each once, back to where it started, and Shift+Tab walks the round back.
TEST_F(RamkaOdtwarzania, EveryTabStopOfTheSearchWindowShowsTheKeyboard) {
    ASSERT_TRUE(
        Hub().OtworzPlik(Zapisz("szukaj.osc", Zapis({800, 900, 1000, 2500, 2600, 2700, 1200, 1100, 3000, 3100}))));
    TFormOscyloskopSearch& okno = SzukajObrotowPowyzej(2000);
    okno.ButtonAddClick();
    ASSERT_EQ(okno.Wiersze().size(), 2u);
    QCoreApplication::processEvents();

    // Why w does not show the keyboard, or empty when it does.
    const auto bezKlawiatury = [&](const QWidget* w) -> std::string {
        // Null when nothing in the window has the focus.
        if (!w) return "no control has it";
        if (w->window() != &okno) return "it left the window";
        if (!w->isVisible() || !w->isEnabled()) return "hidden or disabled";
        // A list shows the keyboard only with a valid current cell that no cell widget covers and
        // that lies at least partly inside the viewport.
        if (const auto* lista = qobject_cast<const QAbstractItemView*>(w)) {
            const QModelIndex biezacy = lista->currentIndex();
            if (!biezacy.isValid()) return "a list with no current cell";
            if (lista->indexWidget(biezacy)) return "a grid whose current cell is under a field";
            if (!lista->viewport()->rect().intersects(lista->visualRect(biezacy))) return "its current cell is out of view";
            return {};
        }
        // Buttons, combo boxes, line edits and spin boxes pass as they are; anything else counts
        // as a bare container.
        if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
            qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
            return {};
        return "a bare container";
    };
    const auto nazwa = [](const QWidget* w) {
        return w ? w->metaObject()->className() + (" " + w->objectName().toStdString()) : std::string("none");
    };
    // Presses a key on whatever has the focus and returns the new holder; Backtab goes with Shift,
    // as the keyboard sends it.
    const auto przycisk = [&](Qt::Key k) {
        QTest::keyClick(okno.focusWidget(), k, k == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        return okno.focusWidget();
    };

    const struct {
        const char* przypadek;
        bool zWynikami;
    } stany[] = {{"runs found", true}, {"no run found", false}};
    for (const auto& stan : stany) {
        // The second state clears the results, leaving the list one blank row, and the round is
        // walked again over that.
        if (!stan.zWynikami) okno.WyczyscWyniki();
        ASSERT_EQ(okno.PobierzLiczbeWynikow() > 0, stan.zWynikami) << stan.przypadek;
        // The round starts on the first condition's first field, focused as if reached by Tab.
        QWidget* start = okno.Wiersze().front().zaznaczenie;
        start->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(okno.focusWidget(), start) << stan.przypadek;

        std::vector<QWidget*> runda{start};
        // At most 40 stops, so a Tab that never returns to the start still ends the loop, and the
        // check after it fails.
        for (QWidget* w = przycisk(Qt::Key_Tab); w != start && runda.size() < 40; w = przycisk(Qt::Key_Tab)) {
            EXPECT_EQ(bezKlawiatury(w), "") << stan.przypadek << ": Tab stop " << runda.size() << ", " << nazwa(w);
            // Each stop once: a second visit would mean a smaller loop inside the round.
            ASSERT_EQ(std::count(runda.begin(), runda.end(), w), 0) << stan.przypadek << ": " << nazwa(w) << " twice";
            runda.push_back(w);
        }
        ASSERT_EQ(okno.focusWidget(), start) << stan.przypadek << ": Tab comes back round";

        // A control counts as in the round if it, or a widget inside it, was a stop.
        const auto wRundzie = [&](const QWidget* kontrolka) {
            return std::any_of(runda.begin(), runda.end(),
                               [&](const QWidget* w) { return w == kontrolka || kontrolka->isAncestorOf(w); });
        };
        // Every field of every condition, and each listed button and the results list, must be
        // reachable by Tab.
        for (const TFormOscyloskopSearch::TWiersz& w : okno.Wiersze())
            for (const QWidget* pole : std::initializer_list<const QWidget*>{w.zaznaczenie, w.kanal, w.relacja, w.wartosc})
                EXPECT_TRUE(wRundzie(pole)) << stan.przypadek << ": " << nazwa(pole);
        for (const QWidget* kontrolka : std::initializer_list<const QWidget*>{
                 okno.ButtonAdd, okno.ButtonDelete, okno.ButtonSearch, okno.RadioButtonAND, okno.StringGridWynik})
            EXPECT_TRUE(wRundzie(kontrolka)) << stan.przypadek << ": " << nazwa(kontrolka);

        // Shift+Tab from the start first reaches the last stop, then each one before it; the last
        // press lands on runda[0], the start.
        for (size_t i = runda.size(); i-- > 0;)
            EXPECT_EQ(przycisk(Qt::Key_Backtab), runda[i])
                << stan.przypadek << ": Shift+Tab back to stop " << i << ", " << nazwa(runda[i]);
    }
}

// Delete takes away the condition the keyboard came from: reached by Tab or Shift+Tab from one of
// its fields, or clicked, which leaves the keyboard in the field.
TEST_F(RamkaOdtwarzania, DeleteTakesAwayTheConditionTheKeyboardCameFrom) {
    ASSERT_TRUE(Hub().OtworzPlik(Zapisz("usun.osc", Zapis({800, 900}))));
    TFormOscyloskopSearch& okno = ramka->FormOscyloskopSearch();
    ramka->ButtonLupka->click();
    // Activated and waited for, because QApplication::focusWidget, used below, reports focus only
    // in the active window.
    okno.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
    // Column numbers 0..3 pick the row's four fields in this order.
    const auto pole = [](const TFormOscyloskopSearch::TWiersz& w, int kolumna) -> QWidget* {
        const std::array<QWidget*, 4> pola{w.zaznaczenie, w.kanal, w.relacja, w.wartosc};
        return pola[static_cast<size_t>(kolumna)];
    };
    const struct {
        const char* przypadek;
        size_t wiersz;
        int kolumna;
        Qt::Key klawisz;  // none: a click
    } przypadki[] = {
        {"Shift+Tab from the first condition's channel", 0, 1, Qt::Key_Backtab},
        {"Tab from the last condition's value", 2, 3, Qt::Key_Tab},
        {"a click with the keyboard in the second condition's relation", 1, 2, Qt::Key_unknown},
    };
    // Each case first tops the conditions back up to three, since the case before took one away,
    // and processes events so the new rows' fields are shown before one of them takes the focus.
    for (const auto& p : przypadki) {
        while (okno.Wiersze().size() < 3) okno.ButtonAddClick();
        QCoreApplication::processEvents();
        // The condition itself is kept, not its row index, since a delete shifts the rows after
        // it.
        const auto usuwany = okno.Wiersze()[p.wiersz].warunek;
        pole(okno.Wiersze()[p.wiersz], p.kolumna)->setFocus(Qt::TabFocusReason);
        // Key_unknown marks the click case.
        if (p.klawisz == Qt::Key_unknown) {
            QTest::mouseClick(okno.ButtonDelete, Qt::LeftButton);
        } else {
            // Walks with the case's key until the delete button has the focus, at most 20 presses.
            for (int i = 0; i < 20 && QApplication::focusWidget() != okno.ButtonDelete; ++i)
                QTest::keyClick(QApplication::focusWidget(), p.klawisz,
                                p.klawisz == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            ASSERT_EQ(QApplication::focusWidget(), okno.ButtonDelete) << p.przypadek;
            // Space presses the focused button, as a keyboard user would.
            QTest::keyClick(okno.ButtonDelete, Qt::Key_Space);
        }
        // Exactly one condition is gone, and it is the one remembered.
        ASSERT_EQ(okno.Wiersze().size(), 2u) << p.przypadek;
        for (const TFormOscyloskopSearch::TWiersz& w : okno.Wiersze())
            EXPECT_NE(w.warunek, usuwany) << p.przypadek;
    }
}

// A condition's value field left by Tab, to the next condition or on out of the grid, looks as it
// did before it had the keyboard: only the control that has it shows a focus frame, and the cell
// under the field stays plain.
TEST_F(RamkaOdtwarzania, AValueFieldLeftByTabShowsNoFocusFrame) {
    ASSERT_TRUE(Hub().OtworzPlik(Zapisz("ramka.osc", Zapis({800, 900}))));
    TFormOscyloskopSearch& okno = ramka->FormOscyloskopSearch();
    ramka->ButtonLupka->click();
    okno.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno));
    okno.ButtonAddClick();
    const struct {
        const char* name;
        int wiersz;
    } rows[] = {{"to the next condition", 0}, {"out of the grid", 1}};
    // Tab from row 0's value field goes on to the next condition; row 1 has no row after it, so
    // Tab leaves the grid.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QCoreApplication::processEvents();
        const TFormOscyloskopSearch::TWiersz& w = okno.Wiersze()[static_cast<size_t>(r.wiersz)];
        QTableWidget* siatka = okno.DrawGridWarunki;
        // Grabs the row's value cell, column 3, from the window as drawn, after pending repaints
        // are processed, mapped into the window's coordinates.
        const auto obraz = [&] {
            QCoreApplication::processEvents();
            const QRect komorka = siatka->visualRect(siatka->model()->index(r.wiersz, 3));
            return okno.grab(QRect(siatka->viewport()->mapTo(&okno, komorka.topLeft()), komorka.size())).toImage();
        };
        // Starts on the relation field, the one before the value, so the next Tab lands on the
        // value field.
        w.relacja->setFocus(Qt::TabFocusReason);
        const QImage przed = obraz();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w.wartosc);
        // The cell must change while it has the focus, otherwise the comparison after leaving
        // would prove nothing.
        EXPECT_TRUE(obraz() != przed) << "the field with the keyboard shows it";
        QTest::keyClick(w.wartosc, Qt::Key_Tab);
        // For row 0 the focus stays inside the grid on the next condition; for row 1 it is out of
        // the grid.
        ASSERT_EQ(siatka->isAncestorOf(QApplication::focusWidget()), r.wiersz == 0);
        const QImage po = obraz();
        EXPECT_TRUE(po == przed) << "left by Tab, the field looks as before";
    }
}
