// The sequence grid, the gas-level LED dialog and the switch and car-state panels, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <locale>
#include <memory>
#include <string>

#include "controls/qt/QOZorvComboBox_2wer.h"
#include "controls/qt/QOZorvImage.h"
#include "controls/qt/QOZorvLabel.h"
#include "generations/v11/ParametryV11.h"
#include "generations/v11/VZPar_SekwencjaWtrysku.h"
#include "generations/v2/VZPar_CzujnikPoziomuGazu_Rodzaj.h"
#include "generations/v2/Zorv_v2.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "recognition/FabrykaModeli.h"
#include "recognition/InicjalizatorWersji.h"
#include "support/FakeModel.h"
#include "support/RecordingDialog.h"
#include "support/ScopedLang.h"
#include "views/ParametrTestowy.h"
#include "views/qt/Aplikacja.h"
#include "views/qt/FormUstawienieLED.h"
#include "views/qt/FrameCentralka.h"
#include "views/qt/FrameSekwencjaWtrysku.h"

namespace {

using viewstest::Parametr;

// Hands a model that lives on the test's stack to SetVirtualZorv as a shared_ptr whose deleter
// does nothing, so the widget's copy never deletes it; the model must outlive every widget bound
// to it.
std::shared_ptr<TAVirtualZorv> Wspolny(TAVirtualZorv& model) {
    return std::shared_ptr<TAVirtualZorv>(&model, [](TAVirtualZorv*) {});
}

// The sensor type with bit 1 as the test sets it.
class TypCzujnika : public TVZPar_CzujnikPoziomuGazu_Rodzaj {
public:
    TypCzujnika() : TVZPar_CzujnikPoziomuGazu_Rodzaj(nullptr, 5, nullptr) {}
    // Only bit index 1 reports bit1, and every other index reports 0, so a test flips the sensor's
    // direction by setting bit1 alone.
    unsigned char GetBit(int index) override { return index == 1 ? bit1 : 0; }
    unsigned char bit1 = 0;
};

// A fake model with the four thresholds under 150 to 153 holding 1 to 4, szybki under 1091, the
// level under 1100 and the sensor type under 160. It registers the addresses of its own members,
// so it stays where it is built and is not copied.
struct ModelLED {
    testsupport::FakeModel model;
    Parametr progi[4] = {Parametr({1.0}), Parametr({2.0}), Parametr({3.0}), Parametr({4.0})};
    Parametr szybki{{0.0}}, poziom{{0.0}};
    TypCzujnika typ;
    ModelLED() {
        for (int i = 0; i < 4; ++i) model.Put(150 + i, &progi[i]);
        model.Put(1091, &szybki);
        model.Put(1100, &poziom);
        model.Put(160, &typ);
    }
};

// Red is the colour level 0 gives the first LED, and green is the colour each lit level LED shows,
// as the tests below expect.
const QColor kCzerwony(0xFF, 0, 0), kZielony(0, 0x80, 0);

}  // namespace

// A bare fake model lacks the generation-eleven sequence, so binding it hides the frame and
// reports it unavailable; the Process call checks that a tick still runs on such a model.
TEST(FrameSekwencjaWtrysku, HiddenForAModelOlderThanGenerationEleven) {
    viewstest::EnsureApp();
    testsupport::FakeModel model;
    TFrameSekwencjaWtrysku frame;
    frame.SetVirtualZorv(Wspolny(model));
    EXPECT_TRUE(frame.isHidden());
    EXPECT_FALSE(frame.CzyDostepna());
    frame.Process();
}

TEST(FrameSekwencjaWtrysku, AClickThatFreesACellTurnsThePanelYellowAndTheNextCompletesIt) {
    viewstest::EnsureApp();
    testsupport::ScopedLang lang({{"75", "Injection sequence"}});
    TInicjalizatorWersji inicjalizator{FabrykaModeli()};
    // The offline model from the factory carries the sequence parameter. RefreshParameters
    // followed by Process fills the grid, which starts with only the diagonal cells checked.
    std::shared_ptr<TZorv_v2> model = inicjalizator.UtworzModelOffline();
    TFrameSekwencjaWtrysku frame;
    frame.SetVirtualZorv(model);
    ASSERT_FALSE(frame.isHidden());
    EXPECT_EQ(frame.GroupBox->title().toStdString(), "Injection sequence");
    model->RefreshParameters();
    frame.Process();
    for (int c = 1; c <= 8; ++c)
        for (int r = 1; r <= 8; ++r) EXPECT_EQ(frame.Komorka(c, r)->IsChecked(), c == r) << c << "," << r;
    // The panel's face colour before any click; completing the sequence must bring this colour
    // back.
    const QColor twarz = frame.Draw3D->Kolor();

    // Clicking the checked diagonal cell frees it: the panel turns yellow, that cell's picture
    // becomes 0, cell (4,3) shows picture 2 and the untouched (1,1) keeps picture 1.
    QTest::mouseClick(frame.Komorka(3, 3), Qt::LeftButton);
    EXPECT_EQ(frame.Draw3D->Kolor(), QColor(0xFF, 0xFF, 0x00));
    EXPECT_EQ(frame.Komorka(3, 3)->Obrazek(), 0);
    EXPECT_EQ(frame.Komorka(4, 3)->Obrazek(), 2);
    EXPECT_EQ(frame.Komorka(1, 1)->Obrazek(), 1);
    // Cell (4,3) is disabled in this state, so this click must leave it unchecked.
    QTest::mouseClick(frame.Komorka(4, 3), Qt::LeftButton);
    EXPECT_FALSE(frame.Komorka(4, 3)->IsChecked()) << "a disabled cell takes no click";
    // The controller reports its sequence again: the grid is refilled, the colour stays.
    TAVirtualZorvScalarParam* sekwencja = nullptr;
    ASSERT_TRUE(model->GetScalarParam(ParametryV11::kSekwencjaWtrysku, &sekwencja));
    // ForceRefresh makes the parameter look freshly reported, so the next Process refills the grid
    // from the controller's value and rechecks (3,3) while keeping the yellow colour; the
    // dynamic_cast assumes the offline model's parameter has that type.
    dynamic_cast<TVirtualZorvScalarParam*>(sekwencja)->ForceRefresh();
    frame.Process();
    EXPECT_TRUE(frame.Komorka(3, 3)->IsChecked()) << "refilled";
    EXPECT_EQ(frame.Draw3D->Kolor(), QColor(0xFF, 0xFF, 0x00)) << "a refill does not recolour";
    // After the refill, a first click frees the cell again and yellow stays; a second click puts
    // it back, which completes the sequence and restores the face colour.
    QTest::mouseClick(frame.Komorka(3, 3), Qt::LeftButton);
    EXPECT_EQ(frame.Draw3D->Kolor(), QColor(0xFF, 0xFF, 0x00));
    QTest::mouseClick(frame.Komorka(3, 3), Qt::LeftButton);
    EXPECT_EQ(frame.Draw3D->Kolor(), twarz);
    // The written sequence is zero-based, so the restored diagonal reads 0 to 7.
    EXPECT_EQ(dynamic_cast<TVZPar_SekwencjaWtrysku*>(sekwencja)->PobierzSekwencje(),
              (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// Where a colour stands in a picture of the panel's own drawing (the cells and numbers left out).
static QRect Slad(const QImage& obraz, bool niebieski) {
    // Grows one rectangle over every pixel whose chosen channel beats the larger of the other two
    // by more than 24. Blue (30,30,200) counts with a lead of 170, while a grey (128,128,128)
    // never counts; with no match the rectangle stays empty.
    QRect slad;
    for (int y = 0; y < obraz.height(); ++y)
        for (int x = 0; x < obraz.width(); ++x) {
            const QColor c = obraz.pixelColor(x, y);
            const int przewaga =
                niebieski ? c.blue() - std::max(c.red(), c.green()) : c.green() - std::max(c.red(), c.blue());
            if (przewaga > 24) slad |= QRect(x, y, 1, 1);
        }
    return slad;
}

// Each axis title stands whole on its side of the panel, about the grid's middle where there is
// room: as long as its text in the font it is drawn with, which is the bold font unless the
// title is longer than the panel.
TEST(FrameSekwencjaWtrysku, EachAxisTitleIsDrawnWholeOnItsSide) {
    viewstest::EnsureApp();
    const struct {
        const char* przypadek;
        const char* wiersze;  // "75_V0", up the left side
        const char* kolumny;  // "75_V1", along the top
    } kPrzypadki[] = {
        {"English", "Petrol injector", "Gas injector"},
        {"Polish", "Wtryskiwacz benzynowy", "Wtryskiwacz gazowy"},
        {"longer than the panel", "Wtryskiwacz benzynowy, wejście sterownika benzyny",
         "Wtryskiwacz gazowy, wyjście sterownika gazu"},
    };
    // One offline model serves all cases, and each case gets its own language table and a fresh
    // frame, so the titles are read anew.
    TInicjalizatorWersji inicjalizator{FabrykaModeli()};
    std::shared_ptr<TZorv_v2> model = inicjalizator.UtworzModelOffline();
    for (const auto& p : kPrzypadki) {
        testsupport::ScopedLang lang({{"75_V0", p.wiersze}, {"75_V1", p.kolumny}});
        TFrameSekwencjaWtrysku frame;
        frame.SetVirtualZorv(model);
        frame.show();
        QApplication::processEvents();
        TPanelSekwencji* panel = frame.Draw3D;
        QImage obraz(panel->size(), QImage::Format_RGB32);
        // Without DrawChildren in the flags, render paints the panel's own drawing and not its
        // child widgets. The frame is shown and events are processed first, so that the panel has
        // its laid-out size.
        panel->render(&obraz, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        QFont pogrubiona = panel->font();
        pogrubiona.setBold(true);
        const struct {
            const char* tekst;
            bool pionowo;
        } kTytuly[] = {{p.wiersze, true}, {p.kolumny, false}};
        for (const auto& t : kTytuly) {
            const QString tekst = QString::fromUtf8(t.tekst);
            // The vertical title has the panel's height to stand on, and the horizontal one has
            // its width.
            const int os = t.pionowo ? panel->height() : panel->width();
            const QFont czcionka = panel->CzcionkaTytulu(tekst, t.pionowo);
            const QFontMetrics m(czcionka);
            // The bold font is expected exactly when the bold text fits the side. The third case's
            // titles are longer than the panel, so there another font must be chosen, and it must
            // still fit.
            const bool miesciSie = QFontMetrics(pogrubiona).horizontalAdvance(tekst) <= os;
            EXPECT_EQ(czcionka == pogrubiona, miesciSie) << p.przypadek << ": " << t.tekst;
            EXPECT_LE(m.horizontalAdvance(tekst), os) << p.przypadek << ": " << t.tekst;
            const QRect slad = Slad(obraz, t.pionowo);
            ASSERT_FALSE(slad.isEmpty()) << p.przypadek << ": " << t.tekst;
            const int dlugosc = t.pionowo ? slad.height() : slad.width();
            // The +1 lets the traced colour extent fall one pixel short of the tight text width.
            EXPECT_GE(dlugosc + 1, m.tightBoundingRect(tekst).width())
                << p.przypadek << ": " << t.tekst << " is cut: " << dlugosc << " of "
                << m.tightBoundingRect(tekst).width() << " pixels on a side of " << os;
            // The centre is checked only where half the text fits beyond 110. For example, a
            // 150-pixel title on a 250-pixel side gives 75 <= 140, so its centre must lie within 3
            // of 110.
            if (miesciSie && m.horizontalAdvance(tekst) / 2 <= os - 110) {
                const int srodek = t.pionowo ? slad.center().y() : slad.center().x();
                EXPECT_NEAR(srodek, 110, 3) << p.przypadek << ": " << t.tekst << " centred on the grid";
            }
        }
    }
}

TEST(FormUstawienieLED, LevelsLightTheRow) {
    viewstest::EnsureApp();
    ModelLED m;
    TFormUstawienieLED form;
    form.SetVirtualZorv(Wspolny(m.model));
    // The unlit colour is read from the LED row's palette before any tick.
    const QColor zgaszona = form.PanelDiod->palette().color(QPalette::Window);
    struct Wiersz {
        const char* nazwa;
        double poziom;
        QColor kolory[5];
    };
    const Wiersz wiersze[] = {
        {"level 0", 0, {kCzerwony, zgaszona, zgaszona, zgaszona, zgaszona}},
        {"level 2", 2, {zgaszona, kZielony, kZielony, zgaszona, zgaszona}},
        {"level 4", 4, {zgaszona, kZielony, kZielony, kZielony, kZielony}},
    };
    for (const Wiersz& w : wiersze) {
        // Ustaw changes the level and Process repaints the five LEDs: level 0 lights only the
        // first in red, level 2 the second and third in green, and level 4 the second to fifth.
        m.poziom.Ustaw(w.poziom);
        form.Process();
        for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(form.Shape[i]->Kolor(), w.kolory[i]) << w.nazwa << " LED " << i;
    }
}

TEST(FormUstawienieLED, ShowingAndClosingSwitchTheFastReadAndShowTheThresholds) {
    viewstest::EnsureApp();
    ModelLED m;
    // The value is set before binding, so the edit shows it as read: 1.05 comes out as "1,05" and
    // 4 as "4,00", with a comma and two decimals.
    m.progi[0].values[0] = 1.05;
    TFormUstawienieLED form;
    form.SetVirtualZorv(Wspolny(m.model));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    form.show();
    EXPECT_FALSE(form.isModal());
    // Showing the dialog writes 1 to szybki, and closing it writes 0.
    ASSERT_FALSE(m.szybki.zapisy.empty());
    EXPECT_EQ(m.szybki.zapisy.back().second, 1.0);
    EXPECT_EQ(form.MaskEdit[0]->displayText().toStdString(), "1,05");
    EXPECT_EQ(form.MaskEdit[3]->displayText().toStdString(), "4,00");
    form.ButtonClose->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(m.szybki.zapisy.back().second, 0.0);
}

TEST(FormUstawienieLED, AThresholdWithABlankDigitIsWrittenWithAZero) {
    viewstest::EnsureApp();
    ModelLED m;
    TFormUstawienieLED form;
    form.SetVirtualZorv(Wspolny(m.model));
    QLineEdit* e = form.MaskEdit[1];
    // The blank digit is read as zero, so "1, 5" is written to the second threshold as 1.05; the
    // test uses the key release to trigger the write.
    e->setText("1, 5");
    ASSERT_EQ(e->displayText().toStdString(), "1, 5");
    QTest::keyRelease(e, Qt::Key_5);
    ASSERT_FALSE(m.progi[1].zapisy.empty());
    EXPECT_DOUBLE_EQ(m.progi[1].zapisy.back().second, 1.05);
}

TEST(FormUstawienieLED, TheDialogLeavesTheProgramsNumberFormatAlone) {
    viewstest::EnsureApp();
    const QLocale qt;
    const std::string c = std::locale().name();
    TFormUstawienieLED form;
    // Building the dialog must leave both Qt's default locale and the C++ global locale as they
    // were.
    EXPECT_EQ(QLocale().decimalPoint(), qt.decimalPoint());
    EXPECT_EQ(std::locale().name(), c);
    EXPECT_EQ(QString::number(1.5), "1.5");
}

TEST(FormUstawienieLED, TheseSensorTypesAskFirstAndCancelKeepsTheType) {
    viewstest::EnsureApp();
    testsupport::ScopedLang lang({{"80_V1", "Check the sensor"}, {"80_V2", "Check the CNG sensor"}});
    ModelLED m;
    TFormUstawienieLED form;
    form.SetVirtualZorv(Wspolny(m.model));
    struct Wiersz {
        double typ;
        const char* tekst;  // null: no question
    };
    const Wiersz wiersze[] = {{10, "Check the sensor"}, {11, "Check the sensor"},    {14, "Check the sensor"},
                              {16, "Check the sensor"}, {19, "Check the CNG sensor"}, {12, nullptr}};
    for (const Wiersz& w : wiersze) {
        // A fresh recorder for each row answers Cancel, so Shown() holds only this row's question.
        testsupport::ScopedRecordingDialog dialog;
        dialog.Presenter().answer = platform::IDCANCEL;
        bool pozwolenie = true;
        double typ = w.typ;
        // The rule is called directly with its in-out arguments. Types 10, 11, 14 and 16 ask 80_V1
        // and 19 asks 80_V2, and Cancel clears pozwolenie; type 12 asks nothing and leaves it
        // true.
        form.CheckBoxTypCzujnika->Regula().vzOnValueSet(pozwolenie, typ);
        if (w.tekst) {
            ASSERT_EQ(dialog.Shown().size(), 1u) << w.typ;
            EXPECT_EQ(dialog.Shown()[0].text, w.tekst);
            EXPECT_FALSE(pozwolenie) << w.typ;
        } else {
            EXPECT_TRUE(dialog.Shown().empty());
            EXPECT_TRUE(pozwolenie);
        }
    }
}

TEST(FormUstawienieLED, TheSignFollowsTheSensorsDirection) {
    viewstest::EnsureApp();
    ModelLED m;
    TFormUstawienieLED form;
    form.SetVirtualZorv(Wspolny(m.model));
    // With bit1 set, every sign label shows "<"; with it clear, every label shows ">", each after
    // one tick.
    m.typ.bit1 = 1;
    form.Process();
    for (QLabel* l : form.LabelZnak) EXPECT_EQ(l->text().toStdString(), "<");
    m.typ.bit1 = 0;
    form.Process();
    for (QLabel* l : form.LabelZnak) EXPECT_EQ(l->text().toStdString(), ">");
}

// Ticks with nothing marked since one that found nothing ask the dialog's parameters nothing;
// whatever changes after them is shown on the next tick.
TEST(FormUstawienieLED, QuietTicksAskNothingAndEveryChangeIsStillShown) {
    viewstest::EnsureApp();
    struct Wiersz {
        const char* nazwa;
        void (*zmien)(ModelLED&);
        std::string (*pokazane)(TFormUstawienieLED&);
        std::string oczekiwane;
    };
    const Wiersz wiersze[] = {
        {"the level", [](ModelLED& m) { m.poziom.Ustaw(4); },
         [](TFormUstawienieLED& f) { return f.Shape[4]->Kolor().name().toStdString(); }, kZielony.name().toStdString()},
        {"a threshold", [](ModelLED& m) { m.progi[2].Ustaw(3.5); },
         [](TFormUstawienieLED& f) { return f.MaskEdit[2]->displayText().toStdString(); }, "3,50"},
        {"the sensor's direction", [](ModelLED& m) { m.typ.bit1 = 1; },
         [](TFormUstawienieLED& f) { return f.LabelZnak[3]->text().toStdString(); }, "<"},
    };
    for (const Wiersz& w : wiersze) {
        SCOPED_TRACE(w.nazwa);
        ModelLED m;
        TFormUstawienieLED form;
        form.SetVirtualZorv(Wspolny(m.model));
        // Two ticks settle the dialog, so that the last of them has found nothing marked; the
        // quiet ticks below depend on that.
        form.Process();
        form.Process();
        // Counts the questions put to the level and the four thresholds; the sensor type is not
        // counted.
        const auto pytania = [&m] {
            int n = m.poziom.pytania;
            for (const Parametr& p : m.progi) n += p.pytania;
            return n;
        };
        const int przed = pytania();
        for (int i = 0; i < 3; ++i) form.Process();
        EXPECT_EQ(pytania(), przed);
        // Each row changes one thing and one tick must show it: level 4 turns the fifth LED green,
        // 3.5 shows as "3,50", and bit1 turns the fourth sign to "<".
        w.zmien(m);
        form.Process();
        EXPECT_EQ(w.pokazane(form), w.oczekiwane);
    }
}

// Markup in the language texts must come out as literal characters in the button and in the window
// title.
TEST(FormUstawienieLED, TextsAreShownAsPlainText) {
    viewstest::EnsureApp();
    testsupport::ScopedLang lang({{"84", "<b>Close</b>"}, {"81", "<i>LED</i>"}});
    ModelLED m;
    TFormUstawienieLED form;
    form.SetVirtualZorv(Wspolny(m.model));
    EXPECT_EQ(form.ButtonClose->text().toStdString(), "<b>Close</b>");
    EXPECT_EQ(form.windowTitle().toStdString(), "<i>LED</i>");
}

TEST(FrameCentralka, ALevelLedClickOpensTheLedDialogWithoutBlocking) {
    viewstest::EnsureApp();
    ModelLED m;
    TFormUstawienieLED led;
    led.SetVirtualZorv(Wspolny(m.model));
    TFrameCentralka frame;
    // The frame opens the LED dialog through its PokazUstawieniaLED hook, which is wired here to
    // the dialog's PokazOkno.
    frame.Gui().PokazUstawieniaLED = [&led] { led.Gui().PokazOkno(); };
    frame.SetVirtualZorv(Wspolny(m.model));
    QTest::mouseClick(frame.LED[0], Qt::LeftButton);
    EXPECT_TRUE(led.isVisible());
    // There is no modal widget while the dialog is visible, so the click did not block in a modal
    // loop.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    led.close();
}

TEST(FrameCentralka, BlinksOnPetrolWithAutomaticModeAndTheButtonSwitches) {
    viewstest::EnsureApp();
    // The manual clock drives the blinking: only Advance moves time below, with no Process in
    // between.
    platform::ManualClock clock;
    testsupport::FakeModel model;
    Parametr zaplon({1}), zawor({0}), automat({1}), poziom({4});
    model.Put(1300, &zaplon);
    model.Put(1310, &zawor);
    model.Put(1312, &automat);
    model.Put(1100, &poziom);
    model.connected = true;
    zaplon.changed = true;
    TFrameCentralka frame;
    frame.SetVirtualZorv(Wspolny(model));
    frame.Process();
    const QColor przed = frame.LedRodzajPaliwa->Kolor();
    // With ignition 1, valve 0 and automatic mode 1, the fuel LED changes colour after 500 ms and
    // is back after another 500.
    clock.Advance(500);
    EXPECT_NE(frame.LedRodzajPaliwa->Kolor(), przed);
    clock.Advance(500);
    EXPECT_EQ(frame.LedRodzajPaliwa->Kolor(), przed);

    // A press on the shape writes 1 to the valve parameter under 1310, and a press on its caption
    // label writes 0, one write each.
    QTest::mousePress(frame.PrzyciskShape, Qt::LeftButton);
    ASSERT_EQ(zawor.zapisy.size(), 1u);
    EXPECT_EQ(zawor.zapisy[0].second, 1.0);
    zawor.zapisy.clear();
    QTest::mousePress(frame.PrzyciskNadrukLabel, Qt::LeftButton);
    ASSERT_EQ(zawor.zapisy.size(), 1u);
    EXPECT_EQ(zawor.zapisy[0].second, 0.0);
}

TEST(FrameCentralka, IgnitionOffGivesEveryLevelLedOneFixedPicture) {
    viewstest::EnsureApp();
    testsupport::FakeModel model;
    Parametr zaplon({0}), zawor({1}), automat({1}), poziom({0});
    model.Put(1300, &zaplon);
    model.Put(1310, &zawor);
    model.Put(1312, &automat);
    model.Put(1100, &poziom);
    zaplon.changed = true;
    TFrameCentralka frame;
    frame.SetVirtualZorv(Wspolny(model));
    frame.Process();
    std::vector<QImage> obrazy;
    // The pictures are taken at the first tick with ignition 0; levels 0, 2 and 4 after it must
    // not change any of them.
    for (TQOZorvImage* d : frame.LED) obrazy.push_back(d->pixmap().toImage());
    for (double poziomy : {0.0, 2.0, 4.0}) {
        poziom.Ustaw(poziomy);
        frame.Process();
        for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(frame.LED[i]->pixmap().toImage(), obrazy[i]) << poziomy << " " << i;
    }
    // LED 0 matches LED 1, so the reserve LED has no picture of its own while the ignition is off.
    EXPECT_EQ(obrazy[0], obrazy[1]) << "the reserve LED is off like the others";
}

TEST(FrameStanSamochoduPanel, CaptionAndColourFollowIgnitionAndValve) {
    viewstest::EnsureApp();
    testsupport::ScopedLang lang({{"720_1", "Ignition off"}, {"720_2", "Petrol"}, {"720_3", "Gas"}});
    testsupport::FakeModel model;
    Parametr zaplon({0}), zawor({0});
    model.Put(1300, &zaplon);
    model.Put(1310, &zawor);
    zaplon.changed = true;
    TFrameStanSamochoduPanel frame;
    frame.SetVirtualZorv(Wspolny(model));
    struct Wiersz {
        double zaplon, zawor;
        const char* tekst;
        QColor kolor;
    };
    // Ignition 0 gives a grey "Ignition off", valve 0 with ignition on gives a blue "Petrol", and
    // valve 1 gives a green "Gas"; the last row shows that 0.5 counts as ignition on.
    const Wiersz wiersze[] = {{0, 0, "Ignition off", QColor(0x80, 0x80, 0x80)},
                              {1, 0, "Petrol", QColor(0, 0, 0xFF)},
                              {1, 1, "Gas", QColor(0, 0x80, 0)},
                              {0.5, 1, "Gas", QColor(0, 0x80, 0)}};
    for (const Wiersz& w : wiersze) {
        zaplon.Ustaw(w.zaplon);
        zawor.Ustaw(w.zawor);
        frame.Process();
        EXPECT_EQ(frame.Panel1->text().toStdString(), w.tekst) << w.zaplon << "/" << w.zawor;
        EXPECT_EQ(frame.Panel1->palette().color(QPalette::Window), w.kolor) << w.zaplon << "/" << w.zawor;
    }
}

// After a tick that found the ignition and valve marks clear, the next ticks ask neither until
// a mark is raised or another model is bound; then the caption follows as before.
TEST(FrameStanSamochoduPanel, QuietTicksAskNothingAndAChangeIsStillShown) {
    viewstest::EnsureApp();
    testsupport::ScopedLang lang({{"720_1", "Ignition off"}, {"720_2", "Petrol"}, {"720_3", "Gas"}});
    const struct {
        const char* name;
        bool newModel;
    } rows[] = {{"the ignition turns on", false}, {"a model on gas is bound anew", true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        testsupport::FakeModel model, other;
        Parametr zaplon({0}), zawor({1}), otherZaplon({1}), otherZawor({1});
        model.Put(1300, &zaplon);
        model.Put(1310, &zawor);
        other.Put(1300, &otherZaplon);
        other.Put(1310, &otherZawor);
        otherZaplon.changed = true;
        zaplon.changed = true;
        TFrameStanSamochoduPanel frame;
        frame.SetVirtualZorv(Wspolny(model));
        EXPECT_EQ(frame.Panel1->text().toStdString(), "Ignition off");
        // With the mark cleared, the next tick finds nothing, after which three ticks must ask
        // neither parameter.
        zaplon.changed = false;
        frame.Process();
        const int asked = zaplon.pytania + zawor.pytania;
        for (int i = 0; i < 3; ++i) frame.Process();
        EXPECT_EQ(zaplon.pytania + zawor.pytania, asked);

        // Either Ustaw(1) on the ignition or binding the other model, whose ignition mark is
        // raised, must make the next tick show "Gas".
        if (r.newModel)
            frame.SetVirtualZorv(Wspolny(other));
        else
            zaplon.Ustaw(1);
        frame.Process();
        EXPECT_EQ(frame.Panel1->text().toStdString(), "Gas");
    }
}

TEST(FormUstawienieLED, CancellingTheQuestionKeepsTheSensorType) {
    viewstest::EnsureApp();
    // The real offline model is used so that the combo lists the types that model offers.
    TInicjalizatorWersji inicjalizator{FabrykaModeli()};
    std::shared_ptr<TZorv_v2> model = inicjalizator.UtworzModelOffline();
    TFormUstawienieLED form;
    form.SetVirtualZorv(model);
    TAVirtualZorvScalarParam* typ = nullptr;
    ASSERT_TRUE(model->GetScalarParam(160, &typ));
    const double przed = typ->GetValue();
    TQOZorvComboBox_2wer* lista = form.CheckBoxTypCzujnika;
    int pytania = 0;
    for (int i = 0; i < lista->count(); ++i) {
        const double wartosc = lista->itemData(i, Qt::UserRole).toDouble();
        // Only types 10, 11, 14, 16 and 19 ask a question; every other item is skipped.
        if (wartosc != 10 && wartosc != 11 && wartosc != 14 && wartosc != 16 && wartosc != 19) continue;
        testsupport::ScopedRecordingDialog dialog;
        dialog.Presenter().answer = platform::IDCANCEL;
        // Choosing the row while the recorder answers Cancel asks once and leaves type 160
        // unchanged; answering OK to the same choice writes the row's value.
        lista->Regula().Wybor(i);
        EXPECT_EQ(dialog.Shown().size(), 1u) << wartosc;
        EXPECT_EQ(typ->GetValue(), przed) << wartosc;
        ++pytania;
        // Yes to the same question writes it.
        dialog.Presenter().answer = platform::IDOK;
        lista->Regula().Wybor(i);
        EXPECT_EQ(typ->GetValue(), wartosc);
        // Choosing the original type again, found by its UserRole value, resets the starting point
        // for the next row.
        lista->Regula().Wybor(lista->findData(przed, Qt::UserRole));
    }
    // Fails if the model lists none of the asking types, which would leave the loop checking
    // nothing.
    EXPECT_GT(pytania, 0) << "the model offers a type that asks";
}
