// The recorder frame offscreen on a fake drive with two recordings: the status area, the
// grid rows, opening a recording through the oscilloscope hook, and the stored panel height.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/IniFile.h"
#include "scope/qt/FrameRejestrator.h"
#include "support/AplikacjaOffscreen.h"
#include "support/LicznikMalowania.h"
#include "support/ScopedLang.h"
#include "support/SymulowanyRejestrator.h"
#include "support/TempDir.h"

namespace {

using namespace testsupport;

void EnsureApp() { testsupport::EnsureOffscreenApp<QApplication>("zorv_scope_qt_tests"); }

// The ink of a rendered cell or label: the leftmost and rightmost columns and the rows that hold dark
// pixels; all -1 when there are none.
struct Atrament {
    int lewa = -1, prawa = -1, gora = -1, dol = -1;
};
Atrament AtramentKomorki(const QImage& obraz) {
    Atrament a;
    for (int y = 0; y < obraz.height(); ++y)
        for (int x = 0; x < obraz.width(); ++x) {
            if (qGray(obraz.pixel(x, y)) >= 100) continue;
            a.lewa = a.lewa < 0 ? x : std::min(a.lewa, x);
            a.prawa = std::max(a.prawa, x);
            a.gora = a.gora < 0 ? y : a.gora;
            a.dol = y;
        }
    return a;
}

class RamkaRejestratora : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        drives.Add("sdb1", "ZORV-REJ");
        const std::string dane = drives.DataFolder("sdb1");
        for (const char* f : {"0001 REC.osc", "0002 REC.osc"}) std::ofstream(dane + f) << "x";
        std::ofstream(dane + "INFO.LOG") << "#21.04.2017 10:00:00;E:/Rejestrator/Dane rejestracji/0001 REC.osc;1;5;1\r\n"
                                            "#21.04.2017 10:01:00;E:/Rejestrator/Dane rejestracji/0001 REC.osc;4;120;1\r\n"
                                            "#21.04.2017 10:02:00;E:/Rejestrator/Dane rejestracji/0001 REC.osc;2;300;1\r\n"
                                            "#21.04.2017 09:00:00;E:/Rejestrator/Dane rejestracji/0002 REC.osc;3;7;1\r\n";
        rec = std::make_unique<SimulatedRecorder>(drives.SettingsFolder("sdb1"), drives.Device("sdb1"));
        ramka = std::make_unique<TFrameRejestrator>(nullptr, TNapedyRejestratora({drives.LabelFolder(), drives.MountTable()}));
        ramka->resize(900, 600);
        ramka->show();
        ramka->SetVirtualZorv(nullptr);
        ramka->Pokaz();
    }
    void TearDown() override { ramka.reset(); }

    std::string Komorka(int r, int k) { return ramka->StringGrid->item(r, k)->text().toStdString(); }

    platform::ManualClock clock{1000};
    ScopedLang lang{{"551_V1", "No recorder"}, {"551_V2", "Recorder connected"}, {"560", "Time"}, {"563_START", "Start"},
                    {"563_4", "Marker %s"}, {"563_1", "Button"}, {"563_3", "Stop key"}};
    TempDir dir;
    FakeRecorderDrives drives{dir.Path()};
    std::unique_ptr<SimulatedRecorder> rec;
    std::unique_ptr<TFrameRejestrator> ramka;
};

TEST_F(RamkaRejestratora, ShowsTheRecorderAndItsRecordings) {
    EXPECT_EQ(ramka->LabelStatus->text().toStdString(), "No recorder");
    EXPECT_EQ(ramka->StringGrid->rowCount(), 0);
    EXPECT_FALSE(ramka->ButtonClear->isEnabled());
    clock.Advance(11000);
    EXPECT_EQ(ramka->LabelStatus->text().toStdString(), "Recorder connected");
    EXPECT_TRUE(ramka->LabelStatus->isVisible());
    EXPECT_EQ(ramka->LabelFirmware->text().toStdString(), "4.2.19");
    EXPECT_NE(ramka->LabelData->text().toStdString(), "-");
    EXPECT_TRUE(ramka->ButtonClear->isEnabled());
    EXPECT_TRUE(ramka->ButtonAktualizacja->isEnabled());
    EXPECT_EQ(ramka->StringGrid->horizontalHeaderItem(0)->text().toStdString(), "Time");

    struct Row {
        const char* name;
        const char* value;
        const char* description;
    } rows[] = {
        {"0002", "7", "Start: Stop key"},
        {"0001", "300", "Start: Button"},
        {"0001", "", "Marker 120"},
    };
    ASSERT_EQ(ramka->StringGrid->rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Komorka(r, 1), rows[r].name);
        EXPECT_EQ(Komorka(r, 2), rows[r].value);
        EXPECT_EQ(Komorka(r, 3), rows[r].description);
    }
}

// The status text blinks three times a second while no recorder is present; a blink redraws
// the text and nothing else of the page (the list, the buttons), and the text keeps its place.
TEST_F(RamkaRejestratora, ABlinkRedrawsTheStatusTextAlone) {
    clock.Advance(1000);
    testsupport::LicznikMalowania lista(*ramka->StringGrid);
    testsupport::LicznikMalowania tryby(*ramka->GroupBox2);
    testsupport::LicznikMalowania tekst(*ramka->LabelStatus);
    testsupport::LicznikMalowania strona(*ramka);
    lista.Ile();
    tryby.Ile();
    tekst.Ile();
    strona.Ile();
    const QRect miejsce = ramka->LabelStatus->geometry();
    int widoczny = 0, ukryty = 0, malowaniaTekstu = 0;
    for (int krok = 0; krok < 10; ++krok) {
        clock.Advance(300);
        const int malowania = tekst.Ile();
        malowaniaTekstu += malowania;
        // Not the group box under it, nor the panels behind that.
        EXPECT_EQ(strona.Ile(), malowania) << krok << ": only the text is drawn";
        const bool pokazany = AtramentKomorki(ramka->LabelStatus->grab().toImage()).lewa >= 0;
        EXPECT_EQ(pokazany, ramka->Gui().StatusWidoczny) << krok;
        (pokazany ? widoczny : ukryty)++;
        EXPECT_EQ(ramka->LabelStatus->geometry(), miejsce) << krok;
    }
    EXPECT_GE(widoczny, 4);
    EXPECT_GE(ukryty, 4);
    EXPECT_GE(malowaniaTekstu, 8) << "every blink is drawn";
    EXPECT_EQ(lista.Ile(), 0);
    EXPECT_EQ(tryby.Ile(), 0);

    // Drawn alone, the text keeps the group's ground: the label's end, where no text reaches,
    // looks as the group beside it does.
    const QImage obraz = ramka->GroupBox1->grab().toImage();
    const int y = miejsce.center().y();
    ASSERT_LT(miejsce.right() + 3, ramka->GroupBox1->contentsRect().right());
    EXPECT_EQ(obraz.pixel(miejsce.right() - 2, y), obraz.pixel(miejsce.right() + 3, y));
}

// The status text over a tab page, as the main window shows it: drawn as the window paints it,
// with or without its text, it shows what lies behind it there (the tab's pane, not the group's
// plain ground), and drawing it warns of nothing.
TEST_F(RamkaRejestratora, TheStatusTextLiesOnWhatIsBehindIt) {
    static QStringList ostrzezenia;
    ostrzezenia.clear();
    const QtMessageHandler poprzedni = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& tekst) { ostrzezenia << tekst; });
    QTabWidget zakladki;
    zakladki.addTab(new QWidget, "Parametry");
    zakladki.addTab(ramka.get(), "Rejestrator");
    struct Oddaj {
        std::unique_ptr<TFrameRejestrator>& ramka;
        QtMessageHandler poprzedni;
        ~Oddaj() {
            ramka->setParent(nullptr);
            qInstallMessageHandler(poprzedni);
        }
    } oddaj{ramka, poprzedni};
    zakladki.setCurrentWidget(ramka.get());
    zakladki.resize(900, 600);
    zakladki.show();
    QApplication::processEvents();
    const auto naOknie = [&] {
        const QRect miejsce(ramka->LabelStatus->mapTo(&zakladki, QPoint(0, 0)), ramka->LabelStatus->size());
        return zakladki.grab(miejsce).toImage();
    };
    const auto doBlysku = [&](bool widoczny) {
        for (int krok = 0; krok < 3 && ramka->Gui().StatusWidoczny != widoczny; ++krok) clock.Advance(300);
        ASSERT_EQ(ramka->Gui().StatusWidoczny, widoczny);
    };

    doBlysku(true);
    // A new window size: the ground is made anew within the paint that shows it.
    zakladki.resize(920, 610);
    EXPECT_GE(AtramentKomorki(naOknie()).lewa, 0) << "the text is drawn";
    doBlysku(false);
    const QImage zEtykieta = naOknie();
    QSizePolicy miejsce = ramka->LabelStatus->sizePolicy();
    miejsce.setRetainSizeWhenHidden(true);
    ramka->LabelStatus->setSizePolicy(miejsce);
    ramka->LabelStatus->hide();
    EXPECT_EQ(zEtykieta, naOknie()) << "the ground is the page's own";
    EXPECT_TRUE(ostrzezenia.isEmpty()) << ostrzezenia.join("\n").toStdString();
}

// A hidden page is not kept up to date on every tick and blink (nobody sees it); shown again,
// it shows the recorder as it is now.
TEST_F(RamkaRejestratora, AHiddenPageCatchesUpWhenShown) {
    ramka->hide();
    clock.Advance(11000);
    EXPECT_EQ(ramka->LabelStatus->text().toStdString(), "No recorder") << "left alone while hidden";
    EXPECT_FALSE(ramka->ButtonClear->isEnabled());
    ramka->show();
    EXPECT_EQ(ramka->LabelStatus->text().toStdString(), "Recorder connected");
    EXPECT_EQ(ramka->LabelFirmware->text().toStdString(), "4.2.19");
    EXPECT_TRUE(ramka->ButtonClear->isEnabled());
    EXPECT_EQ(ramka->StringGrid->rowCount(), 3);
}

// The time column fits a row's time as the language's form, or the locale's, writes it: the
// rendered row shows all of it on its one line, not the date alone with the time wrapped away.
TEST_F(RamkaRejestratora, ARowShowsItsWholeTime) {
    struct Przywroc {
        ~Przywroc() { platform::UstawFormatDatyCzasu(""); }
    } przywroc;
    struct Row {
        const char* name;
        const char* format;
    } rows[] = {
        {"the Polish form", "%d.%m.%Y %H:%M:%S"},
        {"a 12-hour form with its mark", "%m/%d/%Y %I:%M:%S %p"},
        {"the locale's own", ""},
    };
    clock.Advance(11000);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        platform::UstawFormatDatyCzasu(r.format);
        ramka->SetVirtualZorv(nullptr);  // as a change of language does: the list is read again
        clock.Advance(1000);
        QApplication::processEvents();
        ASSERT_EQ(ramka->StringGrid->rowCount(), 3);
        QFont gruba = ramka->StringGrid->font();
        gruba.setBold(true);
        for (int w = 0; w < 3; ++w) {
            SCOPED_TRACE(w);
            const QString tekst = ramka->StringGrid->item(w, 0)->text();
            EXPECT_EQ(tekst.toStdString(), ramka->Gui().Wiersze[static_cast<size_t>(w)]->TekstCzasu);
            const QRect komorka = ramka->StringGrid->visualItemRect(ramka->StringGrid->item(w, 0));
            const QImage obraz = ramka->StringGrid->viewport()->grab(komorka).toImage();
            const Atrament a = AtramentKomorki(obraz);
            ASSERT_GE(a.lewa, 0) << "the time is drawn";
            // The glyphs' side bearings aside, the ink is as wide as the whole text.
            EXPECT_GE(a.prawa - a.lewa + 1, QFontMetrics(gruba).horizontalAdvance(tekst) - 4) << tekst.toStdString();
            EXPECT_GT(a.lewa, 0);
            EXPECT_LT(a.prawa, obraz.width() - 1);
        }
    }
}

TEST_F(RamkaRejestratora, OpeningARowGoesThroughTheOscilloscopeHook) {
    clock.Advance(11000);
    std::vector<std::string> otwarte;
    std::vector<double> pozycje;
    ramka->OnOtworzNagranie = [&](const std::string& p) {
        otwarte.push_back(p);
        ramka->Gui().PoOtwarciuPliku();
        return true;
    };
    ramka->OnPrzejdzDoPozycji = [&](double p) { pozycje.push_back(p); };
    EXPECT_FALSE(ramka->ButtonOtworz->isEnabled());
    ramka->StringGrid->setCurrentCell(2, 0);
    EXPECT_TRUE(ramka->ButtonOtworz->isEnabled());
    ramka->ButtonOtworz->click();
    ASSERT_EQ(otwarte.size(), 1u);
    EXPECT_EQ(otwarte[0], drives.DataFolder("sdb1") + "0001 REC.osc");
    EXPECT_EQ(pozycje, std::vector<double>{120});
    EXPECT_EQ(ramka->Gui().WierszOtwarty, 3);
    EXPECT_TRUE(ramka->PanelOscyloskop->isVisible());
    EXPECT_TRUE(ramka->ButtonZamknij->isEnabled());

    ramka->StringGrid->setCurrentCell(1, 0);
    ramka->ButtonOtworz->click();
    EXPECT_EQ(otwarte.size(), 1u) << "the same recording is not loaded again";
    EXPECT_EQ(ramka->Gui().WierszOtwarty, 2);

    ramka->Gui().PoZamknieciuPliku();
    EXPECT_FALSE(ramka->PanelOscyloskop->isVisible());
    EXPECT_EQ(ramka->Gui().WierszOtwarty, -1);
}

// Enter in the list, Return or the keypad's Enter, opens the selected row as the Open button
// does; with no row selected it closes the recording that is open.
TEST_F(RamkaRejestratora, EnterInTheListOpensTheSelectedRow) {
    clock.Advance(11000);
    std::vector<std::string> otwarte;
    std::vector<double> pozycje;
    int zamkniete = 0;
    ramka->OnOtworzNagranie = [&](const std::string& p) {
        otwarte.push_back(p);
        ramka->Gui().PoOtwarciuPliku();
        return true;
    };
    ramka->OnPrzejdzDoPozycji = [&](double p) { pozycje.push_back(p); };
    ramka->OnZamknijNagranie = [&] { ++zamkniete; };
    ramka->StringGrid->setFocus();

    QTest::keyClick(ramka->StringGrid, Qt::Key_Return);
    EXPECT_TRUE(otwarte.empty());
    EXPECT_EQ(zamkniete, 1) << "no row selected: the recording open is closed";

    ramka->StringGrid->setCurrentCell(2, 0);
    QTest::keyClick(ramka->StringGrid, Qt::Key_Return);
    ASSERT_EQ(otwarte.size(), 1u);
    EXPECT_EQ(otwarte[0], drives.DataFolder("sdb1") + "0001 REC.osc");
    EXPECT_EQ(pozycje, std::vector<double>{120});
    EXPECT_EQ(ramka->Gui().WierszOtwarty, 3);

    ramka->StringGrid->setCurrentCell(0, 0);
    QTest::keyClick(ramka->StringGrid, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(otwarte.size(), 2u);
    EXPECT_EQ(otwarte[1], drives.DataFolder("sdb1") + "0002 REC.osc");
    EXPECT_EQ(ramka->Gui().WierszOtwarty, 1);
    EXPECT_EQ(ramka->StringGrid->currentRow(), 0) << "Enter does not move the selection down";
}

TEST_F(RamkaRejestratora, ThePanelHeightIsStoredAndNeverBelowItsMinimum) {
    const int najmniej = ramka->MinWysokoscPanelu();
    EXPECT_GE(najmniej, TFrameRejestrator::kMinWysokoscPanelu);
    struct Row {
        const char* name;
        int stored;
        int height;
    } rows[] = {{"below the least", 50, najmniej}, {"the designed least, 170", 170, najmniej}, {"above it", najmniej + 40, najmniej + 40}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TempDir d;
        platform::TIniFile ini(d.File("p.ini"));
        ini.WriteInteger("DataRecorder", "Splitter1Position", r.stored);
        ramka->WczytajUstawienia(&ini);
        EXPECT_EQ(ramka->WysokoscPanelu(), r.height);
        ramka->Gui().PoOtwarciuPliku();
        QApplication::processEvents();
        EXPECT_EQ(ramka->SplitterMapyIOsc->sizes().at(0), r.height);
        ramka->Gui().PoZamknieciuPliku();
        platform::TIniFile zapis(d.File("q.ini"));
        ramka->ZapiszUstawienia(&zapis);
        EXPECT_EQ(zapis.ReadInteger("DataRecorder", "Splitter1Position", 0), r.height);
    }
}

// With a recording open the page is shared with the oscilloscope. At the size the page has on
// a 1366 x 768 screen, and on a shorter one, the status group keeps all three lines, the mode
// group its buttons, the list a few rows and the button bar its buttons; the oscilloscope gets
// what is left.
TEST_F(RamkaRejestratora, WithARecordingOpenTheGroupsStayWholeAndTheListKeepsRows) {
    struct Row {
        const char* name;
        int height;
    } rows[] = {{"the page at 1366 x 768", 560}, {"a short page", 380}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TempDir d;
        platform::TIniFile ini(d.File("p.ini"));
        ini.WriteInteger("DataRecorder", "Splitter1Position", TFrameRejestrator::kMinWysokoscPanelu);
        ramka->resize(1150, r.height);
        ramka->WczytajUstawienia(&ini);
        ramka->Gui().PoOtwarciuPliku();
        QApplication::processEvents();

        for (QGroupBox* g : {ramka->GroupBox1, ramka->GroupBox2}) {
            SCOPED_TRACE(g->objectName().toStdString());
            EXPECT_GE(g->height(), g->minimumSizeHint().height());
        }
        for (QLabel* l : {ramka->Label2, ramka->Label3, ramka->Label6})
            EXPECT_LE(l->geometry().bottom(), ramka->GroupBox1->contentsRect().bottom()) << l->text().toStdString();
        EXPECT_GE(ramka->StringGrid->viewport()->height(),
                  TFrameRejestrator::kWidoczneWiersze * ramka->StringGrid->verticalHeader()->defaultSectionSize());
        const QRect pasek = ramka->Panel1->geometry();
        EXPECT_LE(pasek.bottom(), ramka->PanelRejestrator->contentsRect().bottom());
        EXPECT_GE(pasek.height(), ramka->ButtonOtworz->sizeHint().height());
        EXPECT_GE(ramka->SplitterMapyIOsc->sizes().at(0), ramka->MinWysokoscPanelu());
        EXPECT_GT(ramka->PanelOscyloskop->height(), 0);
        ramka->Gui().PoZamknieciuPliku();
    }
}

}  // namespace

// Tab and Shift+Tab go on from the list of recordings to the page's other controls; the arrows
// move along its rows.
TEST_F(RamkaRejestratora, TabAndShiftTabLeaveTheListOfRecordings) {
    clock.Advance(11000);
    ASSERT_EQ(ramka->StringGrid->rowCount(), 3);
    const struct {
        Qt::Key klawisz;
        Qt::KeyboardModifiers modyfikatory;
        const char* nazwa;
    } klawisze[] = {{Qt::Key_Tab, Qt::NoModifier, "Tab"}, {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"}};
    for (const auto& k : klawisze) {
        ramka->StringGrid->setCurrentCell(1, 0);
        ramka->StringGrid->setFocus();
        ASSERT_EQ(ramka->focusWidget(), ramka->StringGrid);
        QTest::keyClick(ramka->StringGrid, k.klawisz, k.modyfikatory);
        EXPECT_NE(ramka->focusWidget(), ramka->StringGrid) << k.nazwa << " moved along the cells instead";
        EXPECT_EQ(ramka->StringGrid->currentRow(), 1) << k.nazwa;
    }
}
