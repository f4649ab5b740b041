// The indicators column and the injection-time rows on a fake model and the hub's stand-in.
#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/qt/QOZorvCheckBox.h"
#include "controls/qt/QOZorvGroupBox.h"
#include "controls/qt/QOZorvImageSwitch.h"
#include "controls/qt/QOZorvLabel.h"
#include "generations/v2/ZrodloMarki.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "support/FakeModel.h"
#include "support/ScopedLang.h"
#include "support/TempDir.h"
#include "views/OdcienieKolorow.h"
#include "views/OscyloskopNaProbe.h"
#include "views/ParametrTestowy.h"
#include "views/qt/Aplikacja.h"
#include "views/qt/FrameWskazniki.h"
#include "views/qt/FrameWskaznikiCzasuWtr.h"
#include "views/qt/GuiPrzelacznikiWtryskiwaczy.h"
#include "views/qt/GuiWskazniki.h"
#include "views/qt/NiceGauge.h"

namespace {

using viewstest::Parametr;

// A fake model that also reports a controller model code, as every real model does.
class ModelZKodem : public testsupport::FakeModel, public ZrodloMarki {
public:
    unsigned char PobierzKodModelu() override { return kod; }
    std::string PobierzNazweModelu() override { return {}; }
    bool CzyNazwaZSufiksemEdycji() override { return false; }
    double WariantCylindrow() override { return 0; }
    unsigned char kod = 0;
};

// Wraps a model the test owns in a shared_ptr whose deleter does nothing, so the frames and the
// hub can hold it as shared ownership while the test object keeps it alive; the model must outlive
// every frame and hub still holding the pointer.
std::shared_ptr<TAVirtualZorv> Wspolny(TAVirtualZorv& model) {
    return std::shared_ptr<TAVirtualZorv>(&model, [](TAVirtualZorv*) {});
}

// Packs a QColor into TColor with red in the lowest byte, green in the next and blue in the third,
// so QColor(10, 20, 30) gives 0x1E140A and pure blue QColor(0, 0, 255) gives 0xFF0000, the value
// the colour test expects.
TColor DoTColor(const QColor& c) {
    return static_cast<TColor>(c.red()) | static_cast<TColor>(c.green()) << 8 | static_cast<TColor>(c.blue()) << 16;
}

// Reads the WindowText role of the widget's palette, which is where the tests expect a chosen or
// computed colour to end up.
TColor Kolor(const QWidget* w) { return DoTColor(w->palette().color(QPalette::WindowText)); }

class FrameWskaznikiTest : public ::testing::Test {
protected:
    // EnsureApp must run before any widget is built; the language file is written before the
    // frames are pointed at it, and the live parameters are registered in the model before it is
    // bound.
    void SetUp() override {
        viewstest::EnsureApp();
        // Keys 650 to 652 give the three titles of the injector group; the texts for 611_V1 and
        // 602 carry markup so a test can check that they are shown verbatim.
        const std::string lng = "650=Active injectors\n651=Heating\n652=Emptying\n611_V1=<b>P1</b>\n602=<i>Gas</i>\n";
        testsupport::WriteFileBytes(dir.File("English.lng"), std::vector<unsigned char>(lng.begin(), lng.end()));
        // Each Put registers a fixture member under its key, so the parameters live exactly as
        // long as the model that lists them.
        live.Put(1050, &livePressure);
        live.Put(1001, &livePetrol1);
        live.Put(102, &cylinders);
        live.Put(1063, &injector3);
        okno = std::make_unique<QWidget>();
        auto* kolumna = new QVBoxLayout(okno.get());
        kolumna->setContentsMargins(0, 0, 0, 0);
        // The frame receives the hub and a factory that hands out the live model without
        // ownership.
        wskazniki = new TFrameWskazniki(okno.get(), hub, [this] { return Wspolny(live); });
        wskazniki->LangTranslator.SetLanguageFileName(dir.File("English.lng"));
        // The injection-time rows are placed in the column's PanelCzasWtr and share the column's
        // TGuiWskazniki, so gui().CheckBoxBenz(k) and czasy->CheckBoxBenz[k - 1] are the same
        // widgets, as the replacement-box test confirms.
        czasy = new TFrameWskaznikiCzasuWtr(wskazniki->PanelCzasWtr, wskazniki->Gui(), hub,
                                            [this] { return Wspolny(live); });
        czasy->LangTranslator.SetLanguageFileName(dir.File("English.lng"));
        okno->resize(220, 900);
    }

    // Both frames are bound separately, so a test that swaps the model has to rebind both or they
    // would read different models.
    void Podlacz(TAVirtualZorv& model) {
        wskazniki->SetVirtualZorv(Wspolny(model));
        czasy->SetVirtualZorv(Wspolny(model));
    }

    TGuiWskazniki& gui() { return wskazniki->Gui(); }

    // ScopedLang supplies these texts only for the duration of one test; the markup in 632 lets
    // the lambda tests check plain-text display, and 661_H feeds the load gauge's tooltip.
    testsupport::ScopedLang lang{{"631", "Lambda 1"}, {"632", "<b>Lambda 2</b>"}, {"661_H", "Engine load"}};
    // The manual clock moves only through Advance, so every indication step in the heater tests is
    // exactly 700 ms.
    platform::ManualClock clock;
    testsupport::TempDir dir;
    // The single hub is shared by both frames; the tests read channel visibility, colours and
    // playback state back from it.
    std::shared_ptr<TOscyloskopNaProbe> hub = std::make_shared<TOscyloskopNaProbe>();
    ModelZKodem live;
    // With cylinders starting at 4, four injector panels are expected until a test changes the
    // count.
    Parametr livePressure{{1.25}}, livePetrol1{{3.5}}, cylinders{{4}}, injector3{{1}, 0, 1};
    std::unique_ptr<QWidget> okno;
    TFrameWskazniki* wskazniki = nullptr;
    TFrameWskaznikiCzasuWtr* czasy = nullptr;
};

}  // namespace

// Nothing is registered under key 719, the key the other tests use for the load, so the gauge
// group stays hidden.
TEST_F(FrameWskaznikiTest, WithoutTheLoadValueTheLoadGroupIsHidden) {
    Podlacz(live);
    EXPECT_TRUE(wskazniki->GaugeOwner->isHidden());
}

// The group must sit directly after GroupBoxRPM in the column layout and, once shown, be drawn
// lower; 37.9 is expected as 37, so the value is truncated, not rounded to 38.
TEST_F(FrameWskaznikiTest, WithTheLoadValueTheGroupSitsUnderEngineSpeedAndShowsWholePercent) {
    Parametr load{{0}};
    live.Put(719, &load);
    Podlacz(live);
    okno->show();
    ASSERT_FALSE(wskazniki->GaugeOwner->isHidden());
    // The cast to QBoxLayout is what makes indexOf available for comparing positions.
    auto* kolumna = static_cast<QBoxLayout*>(wskazniki->PanelMain->layout());
    EXPECT_EQ(kolumna->indexOf(wskazniki->GaugeOwner), kolumna->indexOf(wskazniki->GroupBoxRPM) + 1);
    EXPECT_GT(wskazniki->GaugeOwner->y(), wskazniki->GroupBoxRPM->y());
    EXPECT_EQ(wskazniki->GaugeObciazenia->toolTip().toStdString().find("Engine") != std::string::npos, true);
    load.Ustaw(37.9);
    // The gauge only takes the new value on Process, not when the parameter is set.
    wskazniki->Process();
    EXPECT_EQ(wskazniki->GaugeObciazenia->value(), 37);
}

// The load runs from 0 to 255: past the gauge's end it shows the end, below the start the start,
// whatever the gauge showed before.
TEST_F(FrameWskaznikiTest, ALoadPastTheGaugesRangeShowsTheRangesEnd) {
    // Rows run in order so that each depends on the one before: 255 and 101.5 both show 100, then
    // 7 must drop back down, and -3 shows 0.
    Parametr load{{0}};
    live.Put(719, &load);
    Podlacz(live);
    const struct {
        const char* name;
        double load;
        int shown;
    } rows[] = {
        // clang-format off
        {"within the range", 40, 40},
        {"the top of the load's range", 255, 100},
        {"down to a lower value", 7, 7},
        {"just past the end", 101.5, 100},
        {"below the start", -3, 0},
        {"the range's end itself", 100, 100},
        // clang-format on
    };
    for (const auto& r : rows) {
        load.Ustaw(r.load);
        wskazniki->Process();
        EXPECT_EQ(wskazniki->GaugeObciazenia->value(), r.shown) << r.name;
    }
}

TEST_F(FrameWskaznikiTest, SecondLambdaWithoutEmulation) {
    // The design point size is read before any model is bound, so each row compares against the
    // size the label was built with.
    const int projekt = gui().LabelNapiecieLambda2->font().pointSize();
    struct Row {
        const char* name;
        unsigned char code;
        bool enabled;
    } rows[] = {{"model code 5 has no second probe", 5, false}, {"model code 3", 3, true}, {"model code 0", 0, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        live.kod = r.code;
        Podlacz(live);
        EXPECT_EQ(gui().LabelNapiecieLambda2->text().toStdString(), "<b>Lambda 2</b>");
        EXPECT_EQ(gui().LabelNapiecieLambda2->textFormat(), Qt::PlainText);
        EXPECT_EQ(gui().LabelNapiecieLambda2->font().pointSize(), projekt);
        EXPECT_EQ(gui().LabelNapiecieLambda2->isEnabled(), r.enabled);
        EXPECT_EQ(gui().LabelValueNapiecieLambda2->isEnabled(), r.enabled);
    }
}

// With both key 900 and key 1310 registered and code 5, the label switches to "Lambda 1/E" at 10
// points and is enabled only while both values are nonzero, checked again on each Process.
TEST_F(FrameWskaznikiTest, SecondLambdaWithEmulationFollowsEmulationAndValve) {
    const int projekt = gui().LabelNapiecieLambda2->font().pointSize();
    Parametr emulation{{0}}, valve{{0}};
    live.Put(900, &emulation);
    live.Put(1310, &valve);
    live.kod = 5;
    Podlacz(live);
    EXPECT_EQ(gui().LabelNapiecieLambda2->text().toStdString(), "Lambda 1/E");
    EXPECT_EQ(gui().LabelNapiecieLambda2->font().pointSize(), 10);
    struct Row {
        const char* name;
        double emulation, valve;
        bool enabled;
    } rows[] = {
        {"both on", 1, 1, true}, {"valve closed", 1, 0, false}, {"emulation off", 0, 1, false}, {"both on again", 1, 1, true},
    };
    for (const Row& r : rows) {
        emulation.Ustaw(r.emulation);
        valve.Ustaw(r.valve);
        wskazniki->Process();
        EXPECT_EQ(gui().LabelNapiecieLambda2->isEnabled(), r.enabled) << r.name;
        EXPECT_EQ(gui().LabelValueNapiecieLambda2->isEnabled(), r.enabled) << r.name;
    }
    // A model without emulation brings the design size back.
    ModelZKodem plain;
    // The plain model registers nothing, so binding it must restore the design point size saved
    // before the first bind.
    Podlacz(plain);
    EXPECT_EQ(gui().LabelNapiecieLambda2->font().pointSize(), projekt);
}

// Hub channels 11 to 18 follow petrol boxes 1 to 8 only after UstawWykresy; a grayed box 1 hides
// all eight channels and disables and unchecks boxes 2 to 8, and checking it again brings back the
// earlier states, with 3 still unchecked.
TEST_F(FrameWskaznikiTest, GrayedFirstPetrolBoxHidesTheSeriesAndRestoresThem) {
    Podlacz(live);
    for (int k = 1; k <= 8; ++k) gui().CheckBoxBenz(k)->setCheckState(k == 3 ? Qt::Unchecked : Qt::Checked);
    gui().UstawWykresy();
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(hub->Kanal(10 + k).widoczny, k != 3) << "before, cylinder " << k;

    gui().CheckBoxBenz(1)->setCheckState(Qt::PartiallyChecked);
    gui().UstawWykresy();
    for (int k = 1; k <= 8; ++k) EXPECT_FALSE(hub->Kanal(10 + k).widoczny) << "grayed, cylinder " << k;
    for (int k = 2; k <= 8; ++k) {
        EXPECT_FALSE(gui().CheckBoxBenz(k)->isEnabled()) << k;
        EXPECT_EQ(gui().CheckBoxBenz(k)->checkState(), Qt::Unchecked) << k;
    }
    // The gas boxes must stay enabled while the petrol column is grayed.
    for (int k = 1; k <= 8; ++k) EXPECT_TRUE(gui().CheckBoxGaz(k)->isEnabled()) << "gas untouched " << k;

    gui().CheckBoxBenz(1)->setCheckState(Qt::Checked);
    gui().UstawWykresy();
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(hub->Kanal(10 + k).widoczny, k != 3) << "after, cylinder " << k;
        EXPECT_TRUE(gui().CheckBoxBenz(k)->isEnabled()) << k;
    }
    EXPECT_EQ(gui().CheckBoxBenz(3)->checkState(), Qt::Unchecked);
    EXPECT_EQ(gui().CheckBoxBenz(4)->checkState(), Qt::Checked);
}

// WybierzKolor is replaced so no dialog opens; red 200 is 0x0000C8 in TColor layout, and clicking
// the caption LabelB0 gives it shade 0, gives label i shade i, and stores the shades in the hub.
TEST_F(FrameWskaznikiTest, PetrolColourRecoloursTheEightLabelsAndTheCaptionInTheHubsShades) {
    Podlacz(live);
    okno->show();
    gui().WybierzKolor = [](const QColor&) -> std::optional<QColor> { return QColor(200, 0, 0); };
    QTest::mouseClick(czasy->LabelB0, Qt::LeftButton);
    const auto shades = OdcienieCylindrow(0x0000C8);
    EXPECT_EQ(Kolor(czasy->LabelB0), shades[0]);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(Kolor(czasy->LabelB[i]), shades[i]) << "cylinder " << i + 1;
    EXPECT_EQ(hub->PobierzKoloryCzasBenz()[7], shades[7]);

    // A cancelled dialog changes nothing.
    gui().WybierzKolor = [](const QColor&) -> std::optional<QColor> { return std::nullopt; };
    // A null optional stands for a cancelled choice, and the caption's colour must stay the same.
    QTest::mouseClick(czasy->LabelB[4], Qt::LeftButton);
    EXPECT_EQ(Kolor(czasy->LabelB0), shades[0]);

    // An indicator label takes the chosen colour and passes it to its channel.
    gui().WybierzKolor = [](const QColor&) -> std::optional<QColor> { return QColor(0, 0, 255); };
    QTest::mouseClick(gui().LabelRPM, Qt::LeftButton);
    // Blue picked for the RPM label becomes 0xFF0000 in TColor layout, both on the label and in
    // the hub's colour at index 7.
    EXPECT_EQ(Kolor(gui().LabelRPM), 0xFF0000u);
    EXPECT_EQ(hub->PobierzKolorOpiekuna(7), 0xFF0000u);
}

TEST_F(FrameWskaznikiTest, IndicatorSectionRoundTripKeepsGrayedAndRememberedStates) {
    Podlacz(live);
    // Entry 0 is never applied; entries 1 to 7 are the states given to boxes 2 to 8 before box 1
    // is grayed.
    const Qt::CheckState remembered[8] = {Qt::PartiallyChecked, Qt::Checked, Qt::Unchecked, Qt::Checked,
                                          Qt::Unchecked,        Qt::Unchecked, Qt::Checked, Qt::Unchecked};
    for (int k = 2; k <= 8; ++k) gui().CheckBoxBenz(k)->setCheckState(remembered[k - 1]);
    gui().CheckBoxBenz(1)->setCheckState(Qt::PartiallyChecked);
    gui().CheckBoxRPM->setCheckState(Qt::Unchecked);
    gui().UstawWykresy();
    platform::TIniFile ini(dir.File("Settings.ini"));
    gui().ZapiszUstawienia(&ini);
    // Saved numbers match Qt::CheckState: 2 for the grayed box 1, 0 for box 3 and 1 for box 4, so
    // box 4 is saved with its remembered state even though graying forces it to unchecked.
    EXPECT_EQ(ini.ReadInteger("Indicator", "CheckBoxBenz1State", -1), 2);
    EXPECT_EQ(ini.ReadInteger("Indicator", "CheckBoxBenz3State", -1), 0);
    EXPECT_EQ(ini.ReadInteger("Indicator", "CheckBoxBenz4State", -1), 1);

    // Everything else afterwards; the load brings the saved states back.
    gui().CheckBoxBenz(1)->setCheckState(Qt::Checked);
    gui().UstawWykresy();
    for (int k = 2; k <= 8; ++k) gui().CheckBoxBenz(k)->setCheckState(Qt::Checked);
    gui().CheckBoxRPM->setCheckState(Qt::Checked);
    gui().WczytajUstawienia(&ini);
    EXPECT_EQ(gui().CheckBoxBenz(1)->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(gui().CheckBoxRPM->checkState(), Qt::Unchecked);
    // While box 1 is grayed again, boxes 2 to 8 show unchecked; their remembered states come back
    // only once box 1 is checked and UstawWykresy runs.
    for (int k = 2; k <= 8; ++k) EXPECT_EQ(gui().CheckBoxBenz(k)->checkState(), Qt::Unchecked) << "hidden " << k;

    gui().CheckBoxBenz(1)->setCheckState(Qt::Checked);
    gui().UstawWykresy();
    for (int k = 2; k <= 8; ++k) EXPECT_EQ(gui().CheckBoxBenz(k)->checkState(), remembered[k - 1]) << "shown " << k;
}

// A file with no indicator section must check every box and show channels 19 to 26 and channel 0,
// while the colour picked before the load stays on the label.
TEST_F(FrameWskaznikiTest, EmptyIndicatorSectionChecksEveryBoxAndKeepsTheColours) {
    Podlacz(live);
    gui().WybierzKolor = [](const QColor&) -> std::optional<QColor> { return QColor(10, 20, 30); };
    QTest::mouseClick(gui().LabelCisnienieGazu, Qt::LeftButton);
    for (TQOZorvCheckBox* box : {gui().CheckBoxCisnienieGazu, gui().CheckBoxRPM, gui().CheckBoxObciazenie})
        box->setCheckState(Qt::Unchecked);
    for (int k = 1; k <= 8; ++k) {
        gui().CheckBoxBenz(k)->setCheckState(Qt::Unchecked);
        gui().CheckBoxGaz(k)->setCheckState(Qt::Unchecked);
    }
    platform::TIniFile ini(dir.File("Empty.ini"));
    gui().WczytajUstawienia(&ini);
    for (TQOZorvCheckBox* box : {gui().CheckBoxCisnienieGazu, gui().CheckBoxCisnienieMAP, gui().CheckBoxTemperaturaGaz,
                                 gui().CheckBoxTemperaturaReduktora, gui().CheckBoxNapiecieLambda1,
                                 gui().CheckBoxNapiecieLambda2, gui().CheckBoxNapiecieZasilanie, gui().CheckBoxRPM,
                                 gui().CheckBoxObciazenie})
        EXPECT_EQ(box->checkState(), Qt::Checked);
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(gui().CheckBoxBenz(k)->checkState(), Qt::Checked) << k;
        EXPECT_EQ(gui().CheckBoxGaz(k)->checkState(), Qt::Checked) << k;
        EXPECT_TRUE(hub->Kanal(18 + k).widoczny) << k;
    }
    EXPECT_EQ(Kolor(gui().LabelCisnienieGazu), DoTColor(QColor(10, 20, 30)));
    EXPECT_TRUE(hub->Kanal(0).widoczny);
}

TEST_F(FrameWskaznikiTest, ReplacementBoxesStandAtTheirPlacesWithTheirHints) {
    // No model is bound here, because the boxes exist from construction: only box 1 is a plain
    // tristate box and boxes 2 to 8 are TZmienionyCheckBox, each placed on its own panel.
    for (int k = 1; k <= 8; ++k) {
        const bool first = k == 1;
        EXPECT_EQ(dynamic_cast<TZmienionyCheckBox*>(czasy->CheckBoxBenz[static_cast<size_t>(k - 1)]) != nullptr, !first) << k;
        EXPECT_EQ(dynamic_cast<TZmienionyCheckBox*>(czasy->CheckBoxGaz[static_cast<size_t>(k - 1)]) != nullptr, !first) << k;
        EXPECT_EQ(czasy->CheckBoxBenz[static_cast<size_t>(k - 1)]->isTristate(), first) << k;
        EXPECT_EQ(czasy->CheckBoxBenz[static_cast<size_t>(k - 1)]->parentWidget(), czasy->QOZorvPanelCzasWtr[static_cast<size_t>(k - 1)]);
        // The tooltip is expected to contain the key itself; neither the language file nor
        // ScopedLang supplies 611_H2 or 612_H2.
        EXPECT_NE(czasy->CheckBoxBenz[static_cast<size_t>(k - 1)]->toolTip().toStdString().find("611_H2"), std::string::npos) << k;
        EXPECT_NE(czasy->CheckBoxGaz[static_cast<size_t>(k - 1)]->toolTip().toStdString().find("612_H2"), std::string::npos) << k;
        EXPECT_EQ(gui().CheckBoxBenz(k), czasy->CheckBoxBenz[static_cast<size_t>(k - 1)]);
        EXPECT_EQ(gui().CheckBoxGaz(k), czasy->CheckBoxGaz[static_cast<size_t>(k - 1)]);
    }
}

// Texts from the language file keep their markup visible because the labels use PlainText.
TEST_F(FrameWskaznikiTest, LanguageTextsShowAsPlainText) {
    Podlacz(live);
    EXPECT_EQ(czasy->LabelB[0]->text().toStdString(), "<b>P1</b>");
    EXPECT_EQ(czasy->LabelB[0]->textFormat(), Qt::PlainText);
    EXPECT_EQ(gui().LabelCisnienieGazu->text().toStdString(), "<i>Gas</i>");
    EXPECT_EQ(gui().LabelCisnienieGazu->textFormat(), Qt::PlainText);
}

// Calling Init on a TGuiWskazniki that has not been given its boxes must throw a logic_error whose
// message is the method's name; FAIL reports the case where nothing is thrown.
TEST(GuiWskazniki, FirstInitBeforeTheBoxesWereHandedOverFails) {
    viewstest::EnsureApp();
    TGuiWskazniki gui(std::make_shared<TOscyloskopNaProbe>());
    try {
        gui.Init(nullptr);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "TGuiWskazniki::Init");
    }
}

TEST_F(FrameWskaznikiTest, InjectorPanelsFollowTheCylinderCountAndRecordings) {
    struct Row {
        const char* name;
        double cylinders;
        int shown;
    } rows[] = {{"four", 4, 4}, {"six point nine", 6.9, 6}, {"none", 0, 0}, {"eight", 8, 8}};
    Podlacz(live);
    for (const Row& r : rows) {
        cylinders.Ustaw(r.cylinders);
        wskazniki->Process();
        for (int k = 1; k <= 8; ++k)
            EXPECT_EQ(!wskazniki->QOZorvPanelWtr[static_cast<size_t>(k - 1)]->isHidden(), k <= r.shown) << r.name << " " << k;
    }
    // The count is set back to 4 so the check after the file closes has a known result.
    cylinders.Ustaw(4);
    wskazniki->Process();
    ModelZKodem playback;
    hub->OtworzPlik(Wspolny(playback));
    // Opening a recording hides every panel at once, with no Process call, and closing it brings
    // back four panels, also with no tick.
    for (auto* panel : wskazniki->QOZorvPanelWtr) EXPECT_TRUE(panel->isHidden()) << "at once";
    hub->ZamknijPlik();
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(!wskazniki->QOZorvPanelWtr[static_cast<size_t>(k - 1)]->isHidden(), k <= 4) << k;
}

// With the value under key 225 at 1, each 700 ms step followed by Process toggles the title
// between bold red "Heating" and the plain default "Active injectors".
TEST_F(FrameWskaznikiTest, HeaterIndicationAlternatesEvery700ms) {
    Parametr heater{{1}};
    live.Put(225, &heater);
    Podlacz(live);
    auto* group = wskazniki->GroupBoxAktyWtr;
    struct Row {
        const char* title;
        bool bold;
        QColor colour;
    } rows[] = {{"Heating", true, QColor(255, 0, 0)}, {"Active injectors", false, QPalette().color(QPalette::WindowText)},
                {"Heating", true, QColor(255, 0, 0)}};
    EXPECT_EQ(group->title().toStdString(), "Active injectors");
    for (const Row& r : rows) {
        clock.Advance(700);
        wskazniki->Process();
        EXPECT_EQ(group->title().toStdString(), r.title);
        EXPECT_EQ(group->font().bold(), r.bold) << r.title;
        EXPECT_EQ(group->palette().color(QPalette::WindowText), r.colour) << r.title;
    }
}

// The state number 2 from Wskazanie is the one the disabled-group test also expects for emptying.
TEST_F(FrameWskaznikiTest, EmptyingIndicationIsBoldBlue) {
    Parametr emptying{{1}};
    live.Put(1340, &emptying);
    Podlacz(live);
    clock.Advance(700);
    EXPECT_EQ(wskazniki->GroupBoxAktyWtr->title().toStdString(), "Emptying");
    EXPECT_TRUE(wskazniki->GroupBoxAktyWtr->font().bold());
    EXPECT_EQ(wskazniki->GroupBoxAktyWtr->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(wskazniki->Przelaczniki().Wskazanie().Stan(), 2);
}

namespace {

// How far from grey the group's caption is drawn: the most saturated pixel of its title strip.
int NasycenieTytulu(QWidget* group) {
    // The grabbed strip runs from the top edge to one font height plus 4 pixels, where the title
    // is drawn; a grey pixel scores 0 and pure red scores 255.
    const QImage obraz = group->grab(QRect(0, 0, group->width(), group->fontMetrics().height() + 4)).toImage();
    int najwiecej = 0;
    for (int y = 0; y < obraz.height(); ++y)
        for (int x = 0; x < obraz.width(); ++x) {
            const QColor c = obraz.pixelColor(x, y);
            // Saturation here is the highest channel minus the lowest, and the function returns
            // the largest value found.
            najwiecej = std::max(najwiecej, std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}));
        }
    return najwiecej;
}

}  // namespace

// Disabled during a calibration or under a notice, the injector group reads grey like its
// neighbours whatever the indication; enabled, the indication keeps its colour.
TEST_F(FrameWskaznikiTest, TheInjectorGroupReadsGreyWhenDisabledInEveryIndication) {
    Parametr heater{{0}}, emptying{{0}};
    live.Put(225, &heater);
    live.Put(1340, &emptying);
    Podlacz(live);
    okno->show();
    auto* group = wskazniki->GroupBoxAktyWtr;
    auto* neighbour = wskazniki->GroupBoxRPM;
    // The disabled neighbour provides the reference grey that the disabled injector group must
    // match.
    neighbour->setEnabled(false);
    const QColor grey = neighbour->palette().color(QPalette::WindowText);
    struct Row {
        const char* name;
        double heater, emptying;
        int state;
        bool coloured;
    } rows[] = {{"heating", 1, 0, 1, true}, {"normal", 0, 0, 0, false}, {"emptying", 0, 1, 2, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        heater.Ustaw(r.heater);
        emptying.Ustaw(r.emptying);
        clock.Advance(700);
        wskazniki->Process();
        ASSERT_EQ(wskazniki->Przelaczniki().Wskazanie().Stan(), r.state);
        // Enabling and then disabling inside each row checks both looks of the same indication;
        // the bold weight must survive the disabling.
        group->setEnabled(true);
        if (r.coloured) {
            EXPECT_GT(NasycenieTytulu(group), 150);
        }
        group->setEnabled(false);
        EXPECT_EQ(group->palette().color(QPalette::WindowText), grey);
        EXPECT_LT(NasycenieTytulu(group), 40);
        EXPECT_EQ(group->font().bold(), r.coloured) << "the state still shows in the weight";
    }
}

TEST_F(FrameWskaznikiTest, ClickingSwitchThreeOnGasWritesPetrol) {
    Podlacz(live);
    okno->show();
    // Index 2 is the third switch, tied to injector3 registered under key 1063; the click must
    // record a write, and the last one is expected to be the pair (0, 0.0).
    QTest::mouseClick(wskazniki->QOZorvImageSwitchWtr[2], Qt::LeftButton);
    ASSERT_FALSE(injector3.zapisy.empty());
    EXPECT_EQ(injector3.zapisy.back(), (std::pair<unsigned, double>{0, 0.0}));
}

TEST_F(FrameWskaznikiTest, RecordingValuesFollowTheCursorAndClosingReturnsToLive) {
    Podlacz(live);
    // The changed marks make the first Process read the live values, shown as "3.5" and "1.25".
    livePetrol1.changed = livePressure.changed = true;
    wskazniki->Process();
    czasy->Process();
    EXPECT_EQ(czasy->LabelValueBenz[0]->text().toStdString(), "3.5");
    EXPECT_EQ(wskazniki->LabelValueCisnienieGazu->text().toStdString(), "1.25");

    ModelZKodem playback;
    Parametr recPetrol1{{7.25}}, recPressure{{0.5}};
    playback.Put(1001, &recPetrol1);
    playback.Put(1050, &recPressure);
    // Opening a file switches the injection-time rows at once but the column only on its next
    // Process; 7.25 shows with one decimal and 0.5 with two.
    hub->OtworzPlik(Wspolny(playback));
    EXPECT_TRUE(czasy->CzyOdtwarzanie()) << "the injection-time rows switch at once";
    EXPECT_FALSE(wskazniki->CzyOdtwarzanie()) << "the column on its next tick";
    recPetrol1.changed = recPressure.changed = true;
    wskazniki->Process();
    EXPECT_TRUE(wskazniki->CzyOdtwarzanie());
    EXPECT_EQ(czasy->LabelValueBenz[0]->text().toStdString(), "7.3");
    EXPECT_EQ(wskazniki->LabelValueCisnienieGazu->text().toStdString(), "0.50");

    // A model handed over meanwhile is not taken.
    ModelZKodem other;
    // Binding another model during playback is ignored; PrzesunKursor alone must push 8.0 and 0.75
    // into both frames without a Process call.
    Podlacz(other);
    recPetrol1.Ustaw(8.0);
    recPressure.Ustaw(0.75);
    hub->PrzesunKursor();
    EXPECT_EQ(czasy->LabelValueBenz[0]->text().toStdString(), "8.0");
    EXPECT_EQ(wskazniki->LabelValueCisnienieGazu->text().toStdString(), "0.75");

    hub->ZamknijPlik();
    // The recording's marks are cleared so that after closing, only live values can reach the
    // labels.
    recPetrol1.changed = recPressure.changed = false;
    wskazniki->Process();
    EXPECT_FALSE(czasy->CzyOdtwarzanie());
    EXPECT_FALSE(wskazniki->CzyOdtwarzanie());
    livePetrol1.Ustaw(4.0);
    livePressure.Ustaw(1.5);
    wskazniki->Process();
    czasy->Process();
    EXPECT_EQ(czasy->LabelValueBenz[0]->text().toStdString(), "4.0");
    EXPECT_EQ(wskazniki->LabelValueCisnienieGazu->text().toStdString(), "1.50");
    // The cursor no longer reaches either frame.
    recPetrol1.Ustaw(9.0);
    // After closing, moving the cursor must leave the labels on the live value 4.0.
    hub->PrzesunKursor();
    EXPECT_EQ(czasy->LabelValueBenz[0]->text().toStdString(), "4.0");
}

TEST_F(FrameWskaznikiTest, FileOpenedOverAnOpenOneEndsOnPlayback) {
    Podlacz(live);
    ModelZKodem first, second;
    Parametr p1{{0.5}}, p2{{0.75}};
    first.Put(1050, &p1);
    second.Put(1050, &p2);
    hub->OtworzPlik(Wspolny(first));
    wskazniki->Process();
    // A second open while the first file is still open must, after one Process, leave the column
    // in playback showing the second file's 0.75.
    hub->OtworzPlik(Wspolny(second));  // closing, then opening, before the next tick
    p2.changed = true;
    wskazniki->Process();
    EXPECT_TRUE(wskazniki->CzyOdtwarzanie());
    EXPECT_EQ(wskazniki->LabelValueCisnienieGazu->text().toStdString(), "0.75");
}

// After a tick that found the load, emulation and valve marks clear, the next ticks ask none of
// them until a mark is raised or another model is bound; then the gauge and the second lambda
// follow as before.
TEST_F(FrameWskaznikiTest, QuietTicksAskNothingAndAChangeIsStillShown) {
    const struct {
        const char* name;
        int change;  // 0 the load, 1 the valve, 2 a model bound anew
    } rows[] = {{"the load changes", 0}, {"the valve opens", 1}, {"a model is bound anew", 2}};
    // Each row builds its own pair of models, so the counts and marks from one row do not carry
    // into the next.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ModelZKodem model, other;
        Parametr load{{10}}, emulation{{1}}, valve{{0}}, otherLoad{{55}}, otherEmulation{{1}}, otherValve{{1}};
        model.Put(719, &load);
        model.Put(900, &emulation);
        model.Put(1310, &valve);
        other.Put(719, &otherLoad);
        other.Put(900, &otherEmulation);
        other.Put(1310, &otherValve);
        // All of the other model's marks are raised, so binding it anew must read all three of its
        // values on the next tick.
        for (Parametr* p : {&otherLoad, &otherEmulation, &otherValve}) p->changed = true;
        // Init is called straight on the shared gui, bypassing Podlacz, yet the gauge checked
        // below is the column's GaugeObciazenia.
        gui().Init(Wspolny(model));
        load.changed = true;
        emulation.changed = true;
        gui().Process();
        load.changed = false;
        emulation.changed = false;
        // The second tick, with all marks cleared, sets the baseline; pytania counts reads of a
        // parameter, and the three quiet ticks after it must not add any.
        gui().Process();
        const auto asked = [&] { return load.pytania + emulation.pytania + valve.pytania; };
        const int before = asked();
        for (int i = 0; i < 3; ++i) gui().Process();
        EXPECT_EQ(asked(), before);
        EXPECT_EQ(wskazniki->GaugeObciazenia->value(), 10);
        // The valve is 0 while emulation is 1, so the second lambda stays disabled through the
        // quiet ticks.
        EXPECT_FALSE(gui().LabelNapiecieLambda2->isEnabled());

        if (r.change == 0) load.Ustaw(42);
        if (r.change == 1) valve.Ustaw(1);
        if (r.change == 2) gui().Init(Wspolny(other));
        gui().Process();
        // The expected values per row are 42 after the load change, 10 after the valve opens and
        // 55 from the other model; the lambda is enabled in the last two rows because emulation
        // and valve are both 1 there.
        EXPECT_EQ(wskazniki->GaugeObciazenia->value(), r.change == 0 ? 42 : r.change == 2 ? 55 : 10);
        EXPECT_EQ(gui().LabelNapiecieLambda2->isEnabled(), r.change != 0);
    }
}
