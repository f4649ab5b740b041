// The errors page and the OBD code window, offscreen.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "controls/qt/KontrolkaZorv.h"
#include "controls/qt/QOZorvBitBtn.h"
#include "core/Lang.h"
#include "core/VirtZorvLangTranslator.h"
#include "obd/OBD_PID.h"
#include "support/FakeModel.h"
#include "support/RecordingDialog.h"
#include "support/ScopedLang.h"
#include "views/BledyTestowe.h"
#include "views/ParametrTestowy.h"
#include "views/WierszeOBD.h"
#include "views/qt/Aplikacja.h"
#include "views/qt/FormBledyOBD.h"
#include "views/qt/FormRamkaZamrozona.h"
#include "views/qt/FrameBledy.h"
#include "views/qt/TabelaOBD.h"

namespace {

struct Strona {
    Strona() {
        napiecie.wartosc = 1.0;
        lista.wpisy.push_back({0, "Injector", "first;second", "GI-001 ", {true}});
        model->Put(1502, &napiecie);
        model->Put(80, &lista);
        frame.Gui().OnZmianaBledow.Add(this, &Strona::Zmiana);
        frame.SetVirtualZorv(model);
    }
    void Zmiana(platform::TObject*) { ++zmiany; }

    bool aplikacja = (viewstest::EnsureApp(), true);  // before any widget
    testsupport::ScopedLang lang{{{"HelpForError", "Error: %s"}}};
    std::shared_ptr<testsupport::FakeModel> model = std::make_shared<testsupport::FakeModel>();
    viewstest::Blad napiecie{"Voltage", "low;check the battery"};
    viewstest::Lista lista;
    TFrameBledy frame;
    int zmiany = 0;
};

}  // namespace

TEST(FrameBledy, TreesFollowTheListsAndTheTabColourAsksThem) {
    Strona s;
    EXPECT_FALSE(s.frame.Gui().CzySaBledyAktualne());
    s.frame.Process();
    ASSERT_EQ(s.frame.BledyAktualne->topLevelItemCount(), 1);
    EXPECT_EQ(s.frame.BledyAktualne->topLevelItem(0)->text(0), " Voltage");
    EXPECT_EQ(s.frame.BledyAktualne->topLevelItem(0)->foreground(0).color(), QColor(255, 0, 0));
    ASSERT_EQ(s.frame.BledyZarejestrowane->topLevelItemCount(), 1);
    EXPECT_EQ(s.frame.BledyZarejestrowane->topLevelItem(0)->text(0), "GI-001   Injector 1");
    EXPECT_EQ(s.frame.BledyZarejestrowane->topLevelItem(0)->foreground(0).color(), QColor(128, 0, 0));
    EXPECT_TRUE(s.frame.Gui().CzySaBledyAktualne());
    EXPECT_FALSE(s.frame.Gui().CzySaKomunikaty());
    EXPECT_EQ(s.zmiany, 2);
}

// The page's tick asks its error parameters nothing while nothing was marked since a tick that
// found nothing; what is raised after that is shown on the next tick.
TEST(FrameBledy, QuietTicksAskNothingAndARaisedErrorIsShown) {
    const struct {
        const char* name;
        bool biezacy;
        int aktualne, zarejestrowane;
    } rows[] = {{"a current error goes off", true, 0, 1}, {"the registered list is read again", false, 1, 1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Strona s;
        s.frame.Process();
        s.napiecie.zmiana = false;
        s.lista.zmiana = false;
        s.frame.Process();
        const int pytania = s.napiecie.pytania + s.lista.pytania;
        s.frame.Process();
        s.frame.Process();
        EXPECT_EQ(s.napiecie.pytania + s.lista.pytania, pytania);
        if (r.biezacy) {
            s.napiecie.wartosc = 0.0;
            s.napiecie.zmiana = true;
        } else {
            s.lista.zmiana = true;
        }
        const int zmiany = s.zmiany;
        s.frame.Process();
        EXPECT_EQ(s.frame.BledyAktualne->topLevelItemCount(), r.aktualne);
        EXPECT_EQ(s.frame.BledyZarejestrowane->topLevelItemCount(), r.zarejestrowane);
        EXPECT_EQ(s.zmiany, zmiany + 1);
    }
}

TEST(FrameBledy, SelectedNodeShowsItsHelp) {
    Strona s;
    s.frame.Process();
    s.frame.BledyZarejestrowane->setCurrentItem(s.frame.BledyZarejestrowane->topLevelItem(0));
    EXPECT_EQ(s.frame.MemoPodpowiedz->toPlainText(), "Error: GI-001   Injector 1\nfirst\nsecond");
    EXPECT_EQ(s.frame.MemoPodpowiedz->document()->blockCount(), 3);
    // Nothing changed: the next tick leaves tree, selection and help as they are.
    s.napiecie.zmiana = false;
    s.lista.zmiana = false;
    s.frame.Process();
    EXPECT_EQ(s.frame.BledyZarejestrowane->currentItem(), s.frame.BledyZarejestrowane->topLevelItem(0));
    EXPECT_FALSE(s.frame.MemoPodpowiedz->toPlainText().isEmpty());
}

TEST(FrameBledy, FreezeFrameLineExplainsItsError) {
    Strona s;
    viewstest::Parametr poprawna({1}), numer({0}), obroty({2100});
    poprawna.changed = true;
    s.model->Put(2990, &poprawna);
    s.model->Put(2991, &numer);
    s.model->Put(3030, &obroty);
    s.frame.SetVirtualZorv(s.model);
    s.frame.Process();
    QTreeWidgetItem* blad = s.frame.BledyZarejestrowane->topLevelItem(0);
    ASSERT_TRUE(blad);
    ASSERT_GE(blad->childCount(), 1);
    QTreeWidgetItem* linia = blad->child(0);
    EXPECT_TRUE(linia->text(0).endsWith(" - 2100")) << linia->text(0).toStdString();
    s.frame.BledyZarejestrowane->setCurrentItem(linia);
    EXPECT_EQ(s.frame.MemoPodpowiedz->toPlainText(), "Error: GI-001   Injector 1\nfirst\nsecond");
    EXPECT_EQ(s.frame.ButtonKasuj->parentWidget()->height(), 30);
}

TEST(FrameBledy, ClearingEmptiesTheTreesBeforeTheControllerAnswers) {
    Strona s;
    s.frame.Process();
    s.frame.BledyAktualne->setCurrentItem(s.frame.BledyAktualne->topLevelItem(0));
    QTest::mouseClick(s.frame.ButtonKasuj, Qt::LeftButton);
    EXPECT_EQ(s.frame.BledyAktualne->topLevelItemCount(), 0);
    EXPECT_EQ(s.frame.BledyZarejestrowane->topLevelItemCount(), 0);
    EXPECT_EQ(s.frame.Komunikaty->topLevelItemCount(), 0);
    EXPECT_TRUE(s.frame.MemoPodpowiedz->toPlainText().isEmpty());
    EXPECT_FALSE(s.frame.Gui().CzySaBledyAktualne());
}

// The errors page as the main window holds it: one page of a tab widget, beside the parameters.
struct StronaNaEkranie : Strona {
    StronaNaEkranie() {
        zakladki.addTab(&frame, "Errors");
        zakladki.addTab(parametry, "Parameters");
        parametry->setObjectName("Parameters");
        zakladki.resize(700, 500);
        zakladki.show();
        zakladki.activateWindow();
        aktywne = QTest::qWaitForWindowActive(&zakladki);
        frame.Process();
    }
    // The frame is the fixture's own, not the tab widget's.
    ~StronaNaEkranie() { frame.setParent(nullptr); }
    void Kliknij(QTreeWidget* drzewo, QTreeWidgetItem* item) {
        QCoreApplication::processEvents();  // the tree lays its nodes out
        const QPoint gdzie = item ? drzewo->visualItemRect(item).center() : QPoint(5, drzewo->viewport()->height() - 5);
        QTest::mouseClick(drzewo->viewport(), Qt::LeftButton, Qt::NoModifier, gdzie);
    }
    // Controller without errors, its registered list read anew.
    void Polacz() {
        auto bezBledow = std::make_shared<testsupport::FakeModel>();
        bezBledow->Put(80, &lista);
        lista.zmiana = true;
        frame.SetVirtualZorv(bezBledow);
    }

    QTabWidget zakladki;
    QPushButton* parametry = new QPushButton("Write");
    bool aktywne = false;
};

std::string Nazwa(const QWidget* w) { return w ? w->objectName().toStdString() : "none"; }

// Current errors clicked, the parameters shown, the errors gone meanwhile: back on the errors page
// the keyboard is not in the emptied tree, where nothing would show it.
TEST(FrameBledy, AnErrorTreeEmptiedWhileItsPageIsHiddenDoesNotGetTheKeyboardBack) {
    const struct {
        const char* name;
        std::function<void(StronaNaEkranie&)> zniknij;
    } rows[] = {
        {"the error goes off",
         [](StronaNaEkranie& s) {
             s.napiecie.wartosc = 0.0;
             s.napiecie.zmiana = true;
             s.frame.Process();
         }},
        {"a controller without errors is connected", [](StronaNaEkranie& s) { s.Polacz(); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        StronaNaEkranie s;
        ASSERT_TRUE(s.aktywne);
        s.Kliknij(s.frame.BledyAktualne, s.frame.BledyAktualne->topLevelItem(0));
        ASSERT_EQ(QApplication::focusWidget(), s.frame.BledyAktualne);
        s.zakladki.setCurrentIndex(1);
        r.zniknij(s);
        QCoreApplication::processEvents();
        ASSERT_EQ(s.frame.BledyAktualne->topLevelItemCount(), 0);
        s.zakladki.setCurrentIndex(0);
        EXPECT_NE(QApplication::focusWidget(), s.frame.BledyAktualne) << Nazwa(QApplication::focusWidget());
    }
}

// Wherever the keyboard rests in a tree with nodes, one node is current (framed), and the memo
// explains it: after a reconnect that took the current errors away from under the keyboard and
// rebuilt the registered ones, which got it; after a click below a tree's nodes.
TEST(FrameBledy, ATreeWithTheKeyboardHasACurrentNode) {
    const struct {
        const char* name;
        std::function<void(StronaNaEkranie&)> dojdz;
    } rows[] = {
        {"a reconnect",
         [](StronaNaEkranie& s) {
             s.Kliknij(s.frame.BledyAktualne, s.frame.BledyAktualne->topLevelItem(0));
             s.Polacz();
             // The keyboard handed on and settled in the registered errors before the next tick.
             for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
             ASSERT_EQ(QApplication::focusWidget(), s.frame.BledyZarejestrowane);
             s.frame.Process();
         }},
        {"a click below the nodes", [](StronaNaEkranie& s) { s.Kliknij(s.frame.BledyZarejestrowane, nullptr); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        StronaNaEkranie s;
        ASSERT_TRUE(s.aktywne);
        r.dojdz(s);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), s.frame.BledyZarejestrowane) << Nazwa(QApplication::focusWidget());
        ASSERT_EQ(s.frame.BledyZarejestrowane->topLevelItemCount(), 1);
        EXPECT_EQ(s.frame.BledyZarejestrowane->currentItem(), s.frame.BledyZarejestrowane->topLevelItem(0));
        EXPECT_EQ(s.frame.MemoPodpowiedz->toPlainText(), "Error: GI-001   Injector 1\nfirst\nsecond");
    }
}

// A tree rebuilt under the keyboard frames the node at the keyboard's place again, so that one
// rebuilt on every tick can still be walked with the arrows.
TEST(FrameBledy, ATreeRebuiltUnderTheKeyboardKeepsItsPlace) {
    StronaNaEkranie s;
    ASSERT_TRUE(s.aktywne);
    s.lista.wpisy.push_back({1, "Pressure", "low", "PS-002 ", {true}});
    s.lista.zmiana = true;
    s.frame.Process();
    QTreeWidget* drzewo = s.frame.BledyZarejestrowane;
    ASSERT_EQ(drzewo->topLevelItemCount(), 2);
    s.Kliknij(drzewo, drzewo->topLevelItem(0));
    QTest::keyClick(drzewo, Qt::Key_Down);
    ASSERT_EQ(drzewo->currentItem(), drzewo->topLevelItem(1));
    s.lista.zmiana = true;
    s.frame.Process();
    QCoreApplication::processEvents();
    EXPECT_EQ(drzewo->currentItem(), drzewo->topLevelItem(1));
    EXPECT_EQ(s.frame.MemoPodpowiedz->toPlainText(), "Error: PS-002   Pressure 1\nlow");
}

// The hint memo, reached by Shift+Tab from the clear button, shows its caret while it has the
// keyboard, with a help in it and empty after the errors are cleared; it stays read-only.
TEST(FrameBledy, TheHintMemoShowsItsCaretWhileItHasTheKeyboard) {
    const struct {
        const char* name;
        bool wyczysc;
    } rows[] = {{"with a help", false}, {"empty after Clear errors", true}};
    const int miganie = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);  // a caret that stays on, whenever the memo is drawn
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        StronaNaEkranie s;
        ASSERT_TRUE(s.aktywne);
        s.Kliknij(s.frame.BledyZarejestrowane, s.frame.BledyZarejestrowane->topLevelItem(0));
        if (r.wyczysc) QTest::mouseClick(s.frame.ButtonKasuj, Qt::LeftButton);
        QCoreApplication::processEvents();
        s.frame.ButtonKasuj->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(s.frame.ButtonKasuj, Qt::Key_Backtab, Qt::ShiftModifier);
        QPlainTextEdit* memo = s.frame.MemoPodpowiedz;
        ASSERT_EQ(QApplication::focusWidget(), memo) << Nazwa(QApplication::focusWidget());
        EXPECT_EQ(memo->toPlainText().isEmpty(), r.wyczysc);
        const QString tekst = memo->toPlainText();
        QTest::keyClicks(memo, "x");
        EXPECT_EQ(memo->toPlainText(), tekst);
        const QImage zKlawiatura = memo->viewport()->grab().toImage();
        QTest::keyClick(memo, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), s.frame.ButtonKasuj) << Nazwa(QApplication::focusWidget());
        const QImage bez = memo->viewport()->grab().toImage();
        EXPECT_TRUE(zKlawiatura != bez) << "a caret is drawn only while the memo has the keyboard";
    }
    QApplication::setCursorFlashTime(miganie);
}

TEST(FormBledyOBD, ClearingAsksOnlyWhileTheEngineRuns) {
    viewstest::EnsureApp();
    testsupport::ScopedLang lang({});
    struct Row {
        const char* name;
        double obroty;
        size_t pytania;
    } rows[] = {
        {"engine stopped asks nothing", 0, 0},
        {"engine running asks 1952_1", 800, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        testsupport::ScopedRecordingDialog dialog;
        dialog.Presenter().answer = platform::IDNO;
        auto model = std::make_shared<testsupport::FakeModel>();
        viewstest::Parametr obroty({r.obroty});
        model->Put(1030, &obroty);
        TFormBledyOBD okno(nullptr);
        okno.SetVirtualZorv(model);
        okno.ButtonKasujBledyClick();
        ASSERT_EQ(dialog.Shown().size(), r.pytania);
        if (r.pytania) {
            EXPECT_NE(dialog.Shown()[0].text.find("1952_1"), std::string::npos);
        }
    }
}

// The freeze-frame window opens from the OBD window, which stays on top: it is that window's
// child (the window manager keeps it above it), on top as well, and opens modally.
TEST(FormBledyOBD, TheFreezeFrameOpensOverTheWindowItIsOpenedFrom) {
    viewstest::EnsureApp();
    TFormBledyOBD okno(nullptr);
    okno.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
    ASSERT_TRUE(okno.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    TFormRamkaZamrozona& ramka = okno.Ramka();
    EXPECT_EQ(ramka.parentWidget(), &okno);
    EXPECT_TRUE(ramka.isWindow());
    EXPECT_TRUE(ramka.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    okno.show();
    QWidget* otwarte = nullptr;
    QTimer::singleShot(0, &okno, [&] {
        otwarte = QApplication::activeModalWidget();
        if (otwarte) otwarte->close();
    });
    okno.ButtonRamkaZamrozona->setEnabled(true);
    okno.ButtonRamkaZamrozona->click();
    EXPECT_EQ(otwarte, &ramka);
    EXPECT_FALSE(ramka.isVisible());
}

// The magnifiers' animation runs until the window closes, whichever way: its Exit button, the
// title bar's close or Escape.
TEST(FormBledyOBD, EveryWayOfClosingStopsTheAnimation) {
    viewstest::EnsureApp();
    TFormBledyOBD okno(nullptr);
    okno.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
    const std::pair<const char*, std::function<void()>> sposoby[] = {
        {"Exit", [&] { okno.ButtonExit->click(); }},
        {"the title bar", [&] { okno.close(); }},
        {"Escape", [&] { QTest::keyClick(&okno, Qt::Key_Escape); }},
    };
    for (const auto& [nazwa, zamknij] : sposoby) {
        SCOPED_TRACE(nazwa);
        okno.show();
        okno.TimerAnimate.SetEnabled(true);
        zamknij();
        EXPECT_FALSE(okno.isVisible());
        EXPECT_FALSE(okno.TimerAnimate.GetEnabled());
    }
}

TEST(FormBledyOBD, LanguageFilePicksTheCodeTexts) {
    viewstest::EnsureApp();
    TFormBledyOBD okno(nullptr);
    okno.SetLanguageFileName("Lang/Polish.lng");
    EXPECT_EQ(okno.Opisy().Opis("P0300"), "Wykryto losowe/wielokrotne wypadanie zapłonów");
    okno.SetLanguageFileName("Lang/English.lng");
    EXPECT_EQ(okno.Opisy().Opis("P0300"), "Random/Multiple Cylinder Misfire Detected");
}

// With the program's own language files, each heading stands over what its column holds: the
// count of codes, the code; the description column has no heading.
TEST(FormBledyOBD, EachHeadingNamesWhatItsColumnHolds) {
    viewstest::EnsureApp();
    struct Jezyk {
        const char* plik;
        const char* liczba;
        const char* kod;
    } jezyki[] = {{"English.lng", "Count", "Code"}, {"Polish.lng", "Liczba", "Kod"}};
    for (const Jezyk& j : jezyki) {
        SCOPED_TRACE(j.plik);
        TVirtZorvLangTranslator teksty(std::string(ZORV_LANG_DIR) + "/" + j.plik);
        const TLangTranslator poprzedni = SetLangTranslator([&](const std::string& k) { return teksty.Translate(k); });
        TFormBledyOBD okno(nullptr);
        okno.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
        for (QTableWidget* g : {okno.StringGridBledyZarejestrowane, okno.StringGridBledyOczekujace}) {
            EXPECT_EQ(g->horizontalHeaderItem(0)->text().toStdString(), j.liczba);
            EXPECT_EQ(g->horizontalHeaderItem(1)->text().toStdString(), j.kod);
            EXPECT_TRUE(g->horizontalHeaderItem(2)->text().isEmpty());
        }
        SetLangTranslator(poprzedni);
    }
}

// A row is as high as its longest text needs: a long description and a value listed with
// commas and no blanks take more lines than the row's 27 pixels; a short text keeps them.
TEST(TabelaOBD, ARowGrowsToItsTextAndAShortOneKeepsItsHeight) {
    viewstest::EnsureApp();
    QTableWidget tabela(3, 2);
    tabela.setItemDelegate(new TDelegatTabeliOBD(&tabela, 1));
    tabela.verticalHeader()->hide();
    tabela.verticalHeader()->setDefaultSectionSize(27);
    tabela.setColumnWidth(0, 60);
    tabela.setColumnWidth(1, 120);
    UstawKomorke(&tabela, 0, 0, "P0133");
    UstawKomorke(&tabela, 0, 1, "O2 Sensor Circuit Slow Response (Bank 1 Sensor 1) and a great deal more");
    UstawKomorke(&tabela, 1, 1, "Misfire,Fuel System,Components,Catalyst,Evaporative System,Oxygen Sensor");
    UstawKomorke(&tabela, 2, 1, "35");
    tabela.resizeRowsToContents();
    const int linia = QFontMetrics(tabela.font()).height();
    EXPECT_GE(tabela.rowHeight(0), 4 * linia);
    EXPECT_GE(tabela.rowHeight(1), 4 * linia) << "a word wider than the cell is broken, not cut";
    EXPECT_EQ(tabela.rowHeight(2), 27);
}

// A grid that Tab stops at shows where the keyboard is: the current cell is framed while the grid
// has the focus, and drawn as the others are when it has not.
TEST(TabelaOBD, TheCurrentCellIsFramedWhileTheGridHasTheKeyboard) {
    viewstest::EnsureApp();
    QTableWidget tabela(2, 2);
    auto* delegat = new TDelegatTabeliOBD(&tabela, 1);
    tabela.setItemDelegate(delegat);
    tabela.resize(200, 100);
    UstawKomorke(&tabela, 0, 0, "");
    const auto komorka = [&tabela, delegat](bool fokus) {
        QImage obraz(60, 27, QImage::Format_RGB32);
        obraz.fill(Qt::magenta);
        QStyleOptionViewItem opcje;
        opcje.initFrom(&tabela);
        opcje.rect = obraz.rect();
        // Reached by the keyboard, as the style draws focus frames only then.
        opcje.state = QStyle::State_Enabled | QStyle::State_KeyboardFocusChange |
                      (fokus ? QStyle::State_HasFocus : QStyle::State_None);
        QPainter malarz(&obraz);
        delegat->paint(&malarz, opcje, tabela.model()->index(0, 0));
        return obraz;
    };
    const QImage bez = komorka(false);
    const QImage z = komorka(true);
    EXPECT_EQ(bez.pixel(30, 13), qRgb(0xFF, 0xFF, 0xFF)) << "the cell is filled";
    EXPECT_NE(z, bez) << "the current cell of a grid with the keyboard shows a focus frame";
}

// Lines break at blanks and after a comma that runs on into a word, never inside a word that
// fits the cell; a line feed starts a new line (an empty second unit gives an empty one).
TEST(TabelaOBD, LinesBreakBetweenWordsAndAfterListCommas) {
    viewstest::EnsureApp();
    const QFontMetricsF miara(QApplication::font());
    const struct {
        const char* tekst;
        const char* szerokoscJak;  // the widest line that must fit
        QStringList linie;
    } przypadki[] = {
        {"Tests avaible: Misfire,Reserved,Catalyst,",
         "Misfire,Reserved,",
         {"Tests avaible:", "Misfire,Reserved,", "Catalyst,"}},
        {"Closed Loop,using", "Closed Loop,", {"Closed Loop,", "using"}},
        {"A/C Refrigerant,Oxygen Sensor", "A/C Refrigerant,", {"A/C Refrigerant,", "Oxygen Sensor"}},
        {"12,5 kPa", "12,5", {"12,5", "kPa"}},
        {"0.45\n-3.1", "0.45 -3.1", {"0.45", "-3.1"}},
        {"rpm\n", "rpm", {"rpm", ""}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.tekst);
        const QStringList linie = LinieKomorki(p.tekst, miara, miara.horizontalAdvance(p.szerokoscJak));
        EXPECT_EQ(linie, p.linie) << linie.join("|").toStdString();
    }
    // Only a word wider than the cell on its own is broken, where the cell ends, and nothing of it is lost.
    const QStringList linie = LinieKomorki("Catalyst", miara, miara.horizontalAdvance("Cata"));
    EXPECT_GE(linie.size(), 2);
    EXPECT_EQ(linie.join(""), "Catalyst");
    for (const QString& l : linie)
        EXPECT_LE(miara.horizontalAdvance(l), miara.horizontalAdvance("Cata")) << l.toStdString();
}

// In the freeze-frame window's own columns, no PID's name (in either language), value or unit
// is drawn with a word broken across lines, whatever the data bits: every word of a cell stands
// whole on one of its lines.
TEST(FormRamkaZamrozona, NoCellBreaksAWordAcrossLines) {
    viewstest::EnsureApp();
    TFormRamkaZamrozona okno;
    okno.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
    const auto* delegat = dynamic_cast<TDelegatTabeliOBD*>(okno.StringGridParametry->itemDelegate());
    ASSERT_NE(delegat, nullptr);
    std::vector<std::vector<std::shared_ptr<TOBD_PID>>> ramki;
    // Each state bit of the status PIDs, the longest test lists, every bit set.
    const std::vector<std::vector<unsigned char>> dane = {
        {0x01, 0, 0, 0}, {0x02, 0, 0, 0},       {0x04, 0, 0, 0}, {0x08, 0, 0, 0},
        {0x10, 0, 0, 0}, {0x80, 0x0F, 0xFF, 0}, {0, 0, 0, 0},    {0xFF, 0xFF, 0xFF, 0xFF}};
    for (const std::vector<unsigned char>& bajty : dane) {
        ramki.emplace_back();
        for (int pid = 0; pid <= 0x60; ++pid) {
            auto p = std::make_shared<TOBD_PID>();
            p->UstawPID(static_cast<unsigned char>(pid));
            // Only the PID's own data length is taken.
            for (size_t n = 1; n <= bajty.size(); ++n)
                p->UstawDane(std::vector<unsigned char>(bajty.begin(), bajty.begin() + static_cast<std::ptrdiff_t>(n)));
            ramki.back().push_back(p);
        }
    }
    const QRegularExpression odstepy("[\\s,]+");
    const auto slowa = [&](const QString& s) { return s.split(odstepy, Qt::SkipEmptyParts).join(' ').toStdString(); };
    int komorki = 0;
    for (const char* jezyk : {"English.lng", "Polish.lng"})
        for (const TWierszRamki& w : WierszeRamkiZamrozonej(ramki, jezyk))
            for (int c = 3; c < 6; ++c) {
                const QString tekst = JakoTekst(w[static_cast<size_t>(c)]);
                std::string naLiniach;
                for (const QString& linia : delegat->Linie(c, tekst))
                    if (const std::string s = slowa(linia); !s.empty()) naLiniach += (naLiniach.empty() ? "" : " ") + s;
                EXPECT_EQ(naLiniach, slowa(tekst)) << "column " << c;
                ++komorki;
            }
    EXPECT_GT(komorki, 3000);
}
