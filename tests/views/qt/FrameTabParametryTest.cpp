// The parameters tab on a fake model: which rows it offers, the group heights, the tab texts
// and colours, and its logic (switch-off boxes, the acceleration slider, dependent rows, the
// lambda question, the injector list and the emergency-start reset).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/qt/QOZorvComboBox_2wer.h"
#include "controls/qt/QOZorvGroupBox.h"
#include "controls/qt/QOZorvRXSpinEdit.h"
#include "core/VZPar_template1ByteFunkcjaOdwroconaParam.h"
#include "core/VZPar_template1OffsetByteWithDisable.h"
#include "core/VirtZorvLangTranslator.h"
#include "generations/v2/Zorv_v2.h"
#include "recognition/FabrykaModeli.h"
#include "recognition/InicjalizatorWersji.h"
#include "support/FakeModel.h"
#include "support/RecordingDialog.h"
#include "support/RecordingPacket.h"
#include "views/ParametrTestowy.h"
#include "views/qt/Aplikacja.h"
#include "views/qt/FrameTabParametry.h"
#include "views/qt/GuiFrameParametry.h"

namespace {

using viewstest::Parametr;

// Implements the tab's services by counting each call. The counters let tests check that the page
// buttons reach the program and that quiet ticks look up no text.
class Uslugi : public TAUslugiZakladkiParametrow {
public:
    void WczytajUstawieniaZPliku() override { ++wczytania; }
    void ZapiszUstawieniaDoPliku() override { ++zapisy; }
    void OdczytajUstawieniaSterownika() override { ++odczyty; }
    // With a translator set, every key goes to it. Otherwise the key is looked up in teksty, and a
    // key that is not there comes back unchanged. That is why the cold-enleanment tooltip can be
    // checked for the raw "110_H". Each call, by either path, bumps wyszukania.
    std::string Tekst(const std::string& klucz) override {
        ++wyszukania;
        if (tlumacz) return tlumacz->Translate(klucz);
        const auto t = teksty.find(klucz);
        return t == teksty.end() ? klucz : t->second;
    }
    // TabTextsAndColours sets this path to compare the first tab's text under two language files.
    std::string PlikJezyka() override { return plik; }

    // Keys the tests read back: "11" is the first tab's text, "122" starts the acceleration
    // group's caption (as in "AE - 1 [%]"), and "61_V1" is the unlisted-injector mark, whose
    // markup must stay as written.
    std::map<std::string, std::string> teksty{{"11", "Car"}, {"30", "Gas"}, {"100", "Advanced"},
                                               {"122", "AE"},  {"123", "Leaner"}, {"124", "Richer"},
                                               {"61_V1", "Unknown <b>type</b>"}};
    std::string plik = "/p/Lang/English.lng";
    TVirtZorvLangTranslator* tlumacz = nullptr;  // a language file's texts instead of the list
    // wczytania, zapisy and odczyty count the three page-button services. wyszukania counts every
    // Tekst call.
    int wczytania = 0, zapisy = 0, odczyty = 0, wyszukania = 0;
};

// A parameter with value texts, as the lists show them.
class ParametrZTekstami : public Parametr, public TAVirtualZorvParamWithString {
public:
    // Parametr holds only the current value, while lista_ holds the offered values. The current
    // value need not be one of them: InjectorListColoursAndUnlistedMark offers 1, 2, 3 with 7
    // current.
    ParametrZTekstami(std::vector<double> lista, double biezaca) : Parametr({biezaca}), lista_(std::move(lista)) {}
    void GetValuesAndTexts(std::vector<double>& wartosci, std::vector<std::string>& texts) override {
        wartosci = lista_;
        texts.clear();
        // Each text is built from the value truncated to int, so 2.0 reads "type 2".
        for (double v : lista_) texts.push_back("type " + std::to_string(static_cast<int>(v)));
    }
    std::string GetTextForValue(double value) override { return "type " + std::to_string(static_cast<int>(value)); }
    std::string GetValueText() override { return GetTextForValue(GetValue()); }

private:
    std::vector<double> lista_;
};

// A list parameter whose value texts the test names.
class ParametrZNapisami : public Parametr, public TAVirtualZorvParamWithString {
public:
    // napisy_ is paired with lista_ by index. A test names the texts so it can check the order in
    // which the list sorts them.
    ParametrZNapisami(std::vector<double> lista, std::vector<std::string> napisy, double biezaca)
        : Parametr({biezaca}), lista_(std::move(lista)), napisy_(std::move(napisy)) {}
    void GetValuesAndTexts(std::vector<double>& wartosci, std::vector<std::string>& texts) override {
        wartosci = lista_;
        texts = napisy_;
    }
    // A linear search by exact equality; a value with no match gets an empty text.
    std::string GetTextForValue(double value) override {
        for (size_t i = 0; i < lista_.size(); ++i)
            if (lista_[i] == value) return napisy_[i];
        return {};
    }
    std::string GetValueText() override { return GetTextForValue(GetValue()); }

private:
    std::vector<double> lista_;
    std::vector<std::string> napisy_;
};

// A one-byte setting that can be switched off (code 255), read from the controller.
struct Wylaczalny {
    testsupport::RecordingPacket pakiet;
    TVZPar_template1OffsetByteWithDisable par{&pakiet, 0, 255, 1, 0};
    // Raw 255 is then the switched-off code: Wczytaj(255) leaves the setting disabled, and a write
    // that switches it off carries 255.
    Wylaczalny() { par.SetDisableCode(255); }
    // Mimics one read from the controller. BeginCycle runs first so that the following decode is
    // this cycle's change. A later BeginCycle, before the view ticks, clears that mark again.
    void Wczytaj(unsigned char surowy) {
        par.BeginCycle();
        par.SetRawByte(0, surowy);
        par.Decode();
    }
};

// The empty deleter leaves ownership with the caller, so the frame must be rebound before a local
// model leaves scope. This is why the loops end with SetVirtualZorv(Wspolny(model)).
std::shared_ptr<TAVirtualZorv> Wspolny(TAVirtualZorv& model) {
    return std::shared_ptr<TAVirtualZorv>(&model, [](TAVirtualZorv*) {});
}

class FrameTabParametryTest : public ::testing::Test {
protected:
    // The lambda returns a copy of uslugiModelu as it is at the moment of the call. Tests
    // therefore set its members before they bind a model.
    void SetUp() override {
        viewstest::EnsureApp();
        frame = std::make_unique<TFrameTabParametry>(nullptr, uslugi);
        frame->Gui().DajUslugiModelu = [this](TAVirtualZorv*) { return uslugiModelu; };
        // A fixed size keeps the height and position checks the same on every run.
        frame->resize(1100, 650);
    }
    // The frame is destroyed before the shared GuiFrameParametry state is reset, so no test starts
    // with another's state.
    void TearDown() override {
        frame.reset();
        GuiFrameParametry().reset();
    }

    // processEvents lets the show and the layout finish before the geometry is read.
    void Podlacz() {
        frame->SetVirtualZorv(Wspolny(model));
        frame->show();
        QApplication::processEvents();
    }
    template <class T = QWidget>
    T* W(const char* nazwa) {
        // A missing name records a failure that shows the name, and null is returned.
        T* w = frame->findChild<T*>(nazwa);
        EXPECT_TRUE(w) << nazwa;
        return w;
    }
    // Shown on its page, whichever page is selected.
    bool Widoczny(const char* nazwa) {
        // Walks up towards the frame and stops at the page widget, the child of the
        // QStackedWidget. An unselected page therefore does not count as hiding its rows. A null
        // widget skips the loop and gives true, after W has already failed.
        for (QWidget* w = W(nazwa); w && w != frame.get(); w = w->parentWidget()) {
            if (qobject_cast<QStackedWidget*>(w->parentWidget())) break;
            if (w->isHidden()) return false;
        }
        return true;
    }
    // Selects the page and runs events, so its widgets get laid out before they are measured.
    void Strona(int i) {
        frame->PageControl1->setCurrentIndex(i);
        QApplication::processEvents();
    }

    // The fields are destroyed in reverse order, so frame goes before model and the services it
    // was given.
    Uslugi uslugi;
    TUslugiModeluParametrow uslugiModelu;
    testsupport::FakeModel model;
    std::unique_ptr<TFrameTabParametry> frame;
};

TEST_F(FrameTabParametryTest, RpmSignalControlsShareOnePlace) {
    // 171 and 121 are two ways to set the rpm signal; with both present, the combo and the spin
    // edit must occupy exactly the same rectangle.
    Parametr p171, p121;
    model.Put(171, &p171);
    model.Put(121, &p121);
    Podlacz();
    EXPECT_TRUE(Widoczny("ComboBoxSygnalObrotow"));
    EXPECT_TRUE(Widoczny("RXSpinEditSygnalObrotow"));
    EXPECT_EQ(W("ComboBoxSygnalObrotow")->geometry(), W("RXSpinEditSygnalObrotow")->geometry());

    // With neither parameter, both controls hide, while the panel stays visible and still shows
    // its "[V]" unit label.
    testsupport::FakeModel pusty;
    frame->SetVirtualZorv(Wspolny(pusty));
    EXPECT_FALSE(Widoczny("ComboBoxSygnalObrotow"));
    EXPECT_FALSE(Widoczny("RXSpinEditSygnalObrotow"));
    EXPECT_TRUE(Widoczny("PanelSygnalObrotow"));
    bool jednostka = false;
    for (QLabel* l : W("PanelSygnalObrotow")->findChildren<QLabel*>())
        if (l->text() == "[V]" && l->isVisibleTo(frame.get())) jednostka = true;
    EXPECT_TRUE(jednostka);
}

TEST_F(FrameTabParametryTest, GroupHeightsFollowTheOptionalRows) {
    // Each optional row adds 22 pixels to its group: 141 becomes 163 with 710, and 64 becomes 86
    // with 164.
    const struct {
        const char* przypadek;
        bool z710, z164;
        int naBenzyne, czujniki;
    } kPrzypadki[] = {
        {"neither", false, false, 141, 64},
        {"710 only", true, false, 163, 64},
        {"164 only", false, true, 141, 86},
        {"both", true, true, 163, 86},
    };
    for (const auto& p : kPrzypadki) {
        testsupport::FakeModel m;
        Parametr p710, p164;
        if (p.z710) m.Put(710, &p710);
        if (p.z164) m.Put(164, &p164);
        // show and processEvents come after each rebinding, so the heights are read after the
        // layout has run.
        frame->SetVirtualZorv(Wspolny(m));
        frame->show();
        QApplication::processEvents();
        EXPECT_EQ(W("GroupBoxPrzelaczenieNaBenzyne")->height(), p.naBenzyne) << p.przypadek;
        EXPECT_EQ(W("GroupBoxSensors")->height(), p.czujniki) << p.przypadek;
        EXPECT_EQ(Widoczny("PanelMaxObciazenieNaGazie"), p.z710) << p.przypadek;
        EXPECT_EQ(Widoczny("PanelPressureSensor"), p.z164) << p.przypadek;
        frame->SetVirtualZorv(Wspolny(model));  // nothing of m is kept past its scope
    }
}

TEST_F(FrameTabParametryTest, TabTextsAndColours) {
    const struct {
        const char* plik;
        const char* pierwsza;
    } kPrzypadki[] = {{"/p/Lang/Russian.lng", "  Car  "}, {"/p/Lang/English.lng", "Car"}};
    for (const auto& p : kPrzypadki) {
        uslugi.plik = p.plik;
        Podlacz();
        EXPECT_EQ(frame->PageControl1->tabText(0).toStdString(), p.pierwsza) << p.plik;
    }
    // Each tab keeps its own colour (navy, green, black) whichever tab is selected, checked for
    // all three selections.
    const QColor kolory[] = {QColor(0, 0, 0x80), QColor(0, 0x80, 0), QColor(0, 0, 0)};
    for (int wybrana = 0; wybrana < 3; ++wybrana) {
        Strona(wybrana);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(frame->PageControl1->tabBar()->tabTextColor(i), kolory[i]) << wybrana;
    }
}

TEST_F(FrameTabParametryTest, TextsAreShownAsTheyAre) {
    uslugi.teksty["11"] = "Car & <b>van</b>";
    Podlacz();
    // The & is doubled so that QTabBar takes it as a literal character rather than a mnemonic, and
    // the tags appear as plain text.
    EXPECT_EQ(frame->PageControl1->tabText(0).toStdString(), "Car && <b>van</b>") << "no mnemonic, no markup";
}

TEST_F(FrameTabParametryTest, PetrolTopUpIsNeverShown) {
    // Parameter 2999 exists in the model, yet its panel must stay hidden.
    Parametr p2999;
    model.Put(2999, &p2999);
    Podlacz();
    EXPECT_FALSE(Widoczny("PanelDolewanieBenzyny"));
}

TEST_F(FrameTabParametryTest, SliderPositionsWriteTheirValues) {
    // Raw 10 is a value other than the off code, so the box starts checked and the slider accepts
    // moves.
    Wylaczalny p2208;
    p2208.Wczytaj(10);
    model.Put(2208, &p2208.par);
    Podlacz();
    QSlider* suwak = W<QSlider>("AccelEnleanment_TrackBar");
    ASSERT_TRUE(W<QCheckBox>("AccelEnleanment_CheckBox")->isChecked());
    const struct {
        int pozycja;
        double wartosc;
    } kPrzypadki[] = {{1, 64}, {65, 0}, {66, 129}, {129, 192}};
    for (const auto& p : kPrzypadki) {
        // If the slider already sits at the target, it is first moved one step away. The second
        // setValue is then a real change that reaches the parameter.
        suwak->setValue(p.pozycja == suwak->value() ? p.pozycja + 1 : p.pozycja);  // a real move first
        suwak->setValue(p.pozycja);
        EXPECT_EQ(p2208.par.GetValue(), p.wartosc) << p.pozycja;
    }
}

TEST_F(FrameTabParametryTest, ValuesShowTheirPercentage) {
    Wylaczalny p2208;
    model.Put(2208, &p2208.par);
    const struct {
        unsigned char wartosc;
        const char* opis;
        int pozycja;
    } kPrzypadki[] = {{1, "AE - 1 [%]", 64}, {64, "AE - 50 [%]", 1}, {129, "AE + 1 [%]", 66}, {192, "AE + 50 [%]", 129}};
    // Reading 5 before binding makes the first tick after binding show a known value.
    p2208.Wczytaj(5);
    Podlacz();
    for (const auto& p : kPrzypadki) {
        p2208.Wczytaj(p.wartosc);
        frame->Process();
        EXPECT_EQ(W<QGroupBox>("AccelEnleanment_GroupBox")->title().toStdString(), p.opis) << int(p.wartosc);
        EXPECT_EQ(W<QSlider>("AccelEnleanment_TrackBar")->value(), p.pozycja) << int(p.wartosc);
        EXPECT_TRUE(W<QCheckBox>("AccelEnleanment_CheckBox")->isChecked());
    }
    // Each case changes only the shown caption and slider; none of them sends anything to the
    // controller.
    EXPECT_EQ(p2208.pakiet.sends, 0) << "showing writes nothing";
}

// Inside the frame and under the caption, as the style draws the group.
QRect ObszarPodPodpisem(const QGroupBox* grupa) {
    // Builds the same option the style uses to paint the group, so the frame and caption
    // rectangles match what is on screen.
    QStyleOptionGroupBox opcje;
    opcje.initFrom(grupa);
    opcje.text = grupa->title();
    opcje.lineWidth = 1;
    opcje.textAlignment = grupa->alignment();
    opcje.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QStyle* s = grupa->style();
    const QRect ramka = s->subControlRect(QStyle::CC_GroupBox, &opcje, QStyle::SC_GroupBoxFrame, grupa);
    const QRect podpis = s->subControlRect(QStyle::CC_GroupBox, &opcje, QStyle::SC_GroupBoxLabel, grupa);
    const int g = s->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcje, grupa);
    // The frame is shrunk by the style's frame width, and the top is moved below the caption. The
    // result is the client area in which the group's controls must lie.
    QRect obszar = ramka.adjusted(g, g, -g, -g);
    obszar.setTop(std::max(obszar.top(), podpis.bottom() + 1));
    return obszar;
}

TEST_F(FrameTabParametryTest, TheAccelerationGroupHoldsItsControlsUnderItsCaption) {
    Wylaczalny p2208;
    p2208.Wczytaj(150);
    model.Put(2208, &p2208.par);
    const struct {
        const char* jezyk;
        const char* tytul;
        const char* lewa;
        const char* prawa;
    } kJezyki[] = {{"English", "Acceleration enleanment", "Leaner", "Richer"},
                   {"Polski", "Zubożanie przy przyspieszaniu", "Uboższa", "Bogatsza"}};
    for (const auto& j : kJezyki) {
        uslugi.teksty["122"] = j.tytul;
        uslugi.teksty["123"] = j.lewa;
        uslugi.teksty["124"] = j.prawa;
        Podlacz();
        // Page 2 holds the group; it must be selected before isVisible can be true.
        Strona(2);
        auto* grupa = W<QGroupBox>("AccelEnleanment_GroupBox");
        ASSERT_TRUE(grupa->isVisible()) << j.jezyk;
        const QRect obszar = ObszarPodPodpisem(grupa);
        for (const char* nazwa : {"AccelEnleanment_CheckBox", "AccelEnleanment_MinLabel", "AccelEnleanment_MaxLabel",
                                  "AccelEnleanment_TrackBar"}) {
            QWidget* w = W(nazwa);
            // The widget's rectangle in the group's coordinates, comparable with the area computed
            // from the style.
            const QRect miejsce(w->mapTo(grupa, QPoint(0, 0)), w->size());
            EXPECT_TRUE(obszar.contains(miejsce))
                << j.jezyk << ": " << nazwa << " at " << miejsce.x() << "," << miejsce.y() << " " << miejsce.width()
                << "x" << miejsce.height() << " outside " << obszar.x() << "," << obszar.y() << " " << obszar.width()
                << "x" << obszar.height();
        }
        // The designed offsets hold within the client area.
        EXPECT_EQ(W("AccelEnleanment_TrackBar")->mapTo(grupa, QPoint(0, 0)).y(), obszar.top() + 15) << j.jezyk;
        EXPECT_EQ(W("AccelEnleanment_MinLabel")->mapTo(grupa, QPoint(0, 0)).y(), obszar.top() + 20) << j.jezyk;
    }
}

TEST_F(FrameTabParametryTest, EnabledWithZeroWritesOffOnce) {
    // Raw 0 is not the off code, so the setting reads as enabled with a zero value. The tab
    // answers by writing it off.
    Wylaczalny p2208;
    p2208.Wczytaj(0);
    model.Put(2208, &p2208.par);
    Podlacz();
    frame->Process();
    EXPECT_FALSE(W<QCheckBox>("AccelEnleanment_CheckBox")->isChecked());
    EXPECT_FALSE(p2208.par.IsEnabled());
    // The write happens on the first tick. Marking a new cycle and ticking twice more must not
    // repeat it.
    EXPECT_EQ(p2208.pakiet.sends, 1);
    p2208.par.BeginCycle();
    frame->Process();
    frame->Process();
    EXPECT_EQ(p2208.pakiet.sends, 1) << "once";
}

TEST_F(FrameTabParametryTest, ValueReadBeforeTheViewIsNotOverwritten) {
    Wylaczalny p2208;
    p2208.Wczytaj(140);
    // Because the mark is cleared, the tab sees a value with no pending change. It must still show
    // 140, leave it alone and write nothing.
    p2208.par.BeginCycle();  // the change was reported before the view was attached
    model.Put(2208, &p2208.par);
    Podlacz();
    for (int i = 0; i < 3; ++i) frame->Process();
    EXPECT_TRUE(W<QCheckBox>("AccelEnleanment_CheckBox")->isChecked());
    EXPECT_TRUE(p2208.par.IsEnabled());
    EXPECT_EQ(p2208.par.GetValue(), 140);
    EXPECT_EQ(p2208.pakiet.sends, 0);
    // 140 lies above the middle, so its position is 140 − 128 + 65 = 77, the same as value − 63.
    EXPECT_EQ(W<QSlider>("AccelEnleanment_TrackBar")->value(), 140 - 128 + 65);
}

TEST_F(FrameTabParametryTest, UncheckingByTheUserWritesOff) {
    Wylaczalny p2208;
    p2208.Wczytaj(30);
    model.Put(2208, &p2208.par);
    Podlacz();
    Strona(2);
    // A user click writes the off state at once. The following tick sees nothing new and sends
    // nothing more.
    W<QCheckBox>("AccelEnleanment_CheckBox")->click();
    EXPECT_FALSE(p2208.par.IsEnabled());
    EXPECT_EQ(p2208.pakiet.sends, 1);
    frame->Process();
    EXPECT_EQ(p2208.pakiet.sends, 1);
    EXPECT_FALSE(W("AccelEnleanment_TrackBar")->isEnabled());
}

TEST_F(FrameTabParametryTest, GasOnlyLocksTheSwitchingControls) {
    // The ten controls that switch between gas and petrol; all of them follow parameter 2206.
    const char* kDziesiec[] = {"SpinEditNaGazTemp",       "SpinEditNaGazProg",        "SpinEditNaGazCzas",
                               "SpinEditNaGazPrzelaczanie", "CheckBoxNaGazCieplyStart", "SpinEditNaBenzTemp",
                               "SpinEditNaBenzMinObroty", "SpinEditNaBenzMaxObroty",  "SpinEditNaBenzObciazenie",
                               "CheckBoxNaBenzPrzyPierwszym"};
    const struct {
        const char* przypadek;
        bool jest;
        double wartosc;
        bool wlaczone;
    } kPrzypadki[] = {{"gas only", true, 1.0, false}, {"zero", true, 0.0, true}, {"two", true, 2.0, true},
                      {"no parameter", false, 0, true}};
    for (const auto& p : kPrzypadki) {
        testsupport::FakeModel m;
        Parametr p2206({p.wartosc});
        if (p.jest) m.Put(2206, &p2206);
        frame->SetVirtualZorv(Wspolny(m));
        for (const char* n : kDziesiec) EXPECT_EQ(W(n)->isEnabled(), p.wlaczone) << p.przypadek << " " << n;
        frame->SetVirtualZorv(Wspolny(model));
    }
}

TEST_F(FrameTabParametryTest, FrequencyEditStepsByRounding) {
    const struct {
        double zaokraglenie;
        int dziesietne;
        double krok;
    } kPrzypadki[] = {{1.0, 0, 1.0}, {0.01, 2, 0.01}, {0.1, 2, 0.01}};
    for (const auto& p : kPrzypadki) {
        testsupport::FakeModel m;
        testsupport::RecordingPacket pakiet;
        TVZPar_template1ByteFunkcjaOdwroconaParam p1330(&pakiet, 0.01, 100, 100, 0);
        p1330.SetRounding(p.zaokraglenie);
        m.Put(1330, &p1330);
        frame->SetVirtualZorv(Wspolny(m));
        auto* e = W<TQOZorvRXSpinEdit>("RXSpinEditOproznianieCisnienia_Intensywnosc");
        EXPECT_EQ(e->decimals(), p.dziesietne) << p.zaokraglenie;
        EXPECT_EQ(e->singleStep(), p.krok) << p.zaokraglenie;
        frame->SetVirtualZorv(Wspolny(model));
    }
}

TEST_F(FrameTabParametryTest, CamshaftSwitchesTheCoilAndPulsesRows) {
    const struct {
        double wartosc;
        bool cewka, impulsy;
    } kPrzypadki[] = {{0, true, false}, {1, false, true}, {2, false, true}};
    for (const auto& p : kPrzypadki) {
        Parametr p1333({p.wartosc}), p1334;
        testsupport::FakeModel m;
        m.Put(1333, &p1333);
        m.Put(1334, &p1334);
        frame->SetVirtualZorv(Wspolny(m));
        frame->Process();
        EXPECT_EQ(W("PanelLiczbaCylNaCewke")->isEnabled(), p.cewka) << p.wartosc;
        EXPECT_EQ(W("PanelLiczbaImpulsowNaObrot")->isEnabled(), p.impulsy) << p.wartosc;
        frame->SetVirtualZorv(Wspolny(model));
    }
}

TEST_F(FrameTabParametryTest, LambdaTypeWithOneValueLocksItsList) {
    // A single offered value leaves nothing to choose, so the list is disabled. With three values
    // it is enabled again.
    ParametrZTekstami jeden({3}, 3);
    model.Put(120, &jeden);
    Podlacz();
    EXPECT_FALSE(W("ComboBoxLambdaType")->isEnabled());
    ParametrZTekstami trzy({0, 1, 2}, 0);
    testsupport::FakeModel m;
    m.Put(120, &trzy);
    frame->SetVirtualZorv(Wspolny(m));
    EXPECT_TRUE(W("ComboBoxLambdaType")->isEnabled());
    frame->SetVirtualZorv(Wspolny(model));
}

TEST_F(FrameTabParametryTest, LambdaTypesThatNeedWiringAsk) {
    const struct {
        const char* przypadek;
        // The value list is 0, 1, 2, 3, so the position equals the value.
        int pozycja;  // of the values 0, 1, 2, 3
        int odpowiedz;
        double wartosc;
        size_t pytania;
    } kPrzypadki[] = {
        {"type 1, No", 1, platform::IDNO, 0, 1},
        {"type 2, No", 2, platform::IDNO, 0, 1},
        {"type 2, Yes", 2, platform::IDYES, 2, 1},
        {"type 3 asks nothing", 3, platform::IDNO, 3, 0},
    };
    for (const auto& p : kPrzypadki) {
        // The scoped dialog records every question and answers with the given button, so no real
        // message box appears.
        testsupport::ScopedRecordingDialog dialog;
        dialog.Presenter().answer = p.odpowiedz;
        ParametrZTekstami lambda({0, 1, 2, 3}, 0);
        testsupport::FakeModel m;
        m.Put(120, &lambda);
        frame->SetVirtualZorv(Wspolny(m));
        // The choice is made through the combo's own rule, as a user's selection would be.
        W<TQOZorvComboBox_2wer>("ComboBoxLambdaType")->Regula().Wybor(p.pozycja);
        EXPECT_EQ(lambda.GetValue(), p.wartosc) << p.przypadek;
        EXPECT_EQ(dialog.Shown().size(), p.pytania) << p.przypadek;
        frame->SetVirtualZorv(Wspolny(model));
    }
}

TEST_F(FrameTabParametryTest, InjectorListColoursAndUnlistedMark) {
    ParametrZTekstami typy({1, 2, 3}, 7);
    model.Put(112, &typy);
    // Only type 2 counts as a new characteristic, so only item 1 (the value 2 in the list 1, 2, 3)
    // gets a foreground colour.
    uslugiModelu.czyCharakterystykaNowa = [](int typ) { return typ == 2; };
    Podlacz();
    auto* combo = W<TQOZorvComboBox_2wer>("ComboBoxRodzajWtr");
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemData(1, Qt::ForegroundRole).value<QColor>(), QColor(0, 0x80, 0));
    EXPECT_FALSE(combo->itemData(0, Qt::ForegroundRole).isValid());
    // The current value 7 is not in the list, so the mark appears, and its text keeps the "61_V1"
    // string as it is.
    ASSERT_TRUE(frame->Gui().OznaczenieNieznanegoTypu());
    EXPECT_EQ(frame->Gui().OznaczenieNieznanegoTypu()->toStdString(), "Unknown <b>type</b>");
    Strona(1);
    // The grab is taken after page 1 is shown, so the combo is painted; at least one navy pixel
    // must be found.
    const QImage obraz = combo->grab().toImage();
    bool granat = false;
    for (int y = 0; y < obraz.height() && !granat; ++y)
        for (int x = 0; x < obraz.width() && !granat; ++x) granat = obraz.pixelColor(x, y) == QColor(0, 0, 0x80);
    EXPECT_TRUE(granat) << "the mark is drawn in navy";

    // With a listed current value the mark is removed.
    ParametrZTekstami znany({1, 2, 3}, 2);
    testsupport::FakeModel m;
    m.Put(112, &znany);
    frame->SetVirtualZorv(Wspolny(m));
    EXPECT_FALSE(frame->Gui().OznaczenieNieznanegoTypu());
    frame->SetVirtualZorv(Wspolny(model));
}

TEST_F(FrameTabParametryTest, InjectorTypesAreListedByNameAndAnUnlistedTypeShowsTheFirst) {
    const struct {
        const char* przypadek;
        double biezaca;
        const char* wybrany;
    } kPrzypadki[] = {{"unlisted selects the first by name", 9, "alfa"}, {"listed", 1, "Zeta"}};
    for (const auto& p : kPrzypadki) {
        // The values 1, 2, 3 carry "Zeta", "alfa", "Beta". Sorted without regard to case, the list
        // reads alfa, Beta, Zeta, and Beta keeps its value 3.
        ParametrZNapisami typy({1, 2, 3}, {"Zeta", "alfa", "Beta"}, p.biezaca);
        testsupport::FakeModel m;
        m.Put(112, &typy);
        uslugiModelu.czyCharakterystykaNowa = [](int) { return false; };
        frame->SetVirtualZorv(Wspolny(m));
        // Setting changed makes the next tick treat the list as reported by the controller.
        typy.changed = true;  // the controller's first report
        frame->Process();
        auto* combo = W<TQOZorvComboBox_2wer>("ComboBoxRodzajWtr");
        ASSERT_EQ(combo->count(), 3) << p.przypadek;
        EXPECT_EQ(combo->itemText(0), "alfa") << p.przypadek;
        EXPECT_EQ(combo->itemText(1), "Beta") << p.przypadek;
        EXPECT_EQ(combo->itemText(2), "Zeta") << p.przypadek;
        EXPECT_EQ(combo->itemData(1, Qt::UserRole).toDouble(), 3.0) << p.przypadek << ": values go with their texts";
        // The unlisted 9 falls back to the first sorted item, "alfa". The listed 1 selects "Zeta".
        EXPECT_EQ(combo->currentText(), p.wybrany) << p.przypadek;
        uslugiModelu.czyCharakterystykaNowa = nullptr;
        frame->SetVirtualZorv(Wspolny(model));
    }
}

TEST_F(FrameTabParametryTest, DropDownLengthsAndTheColdEnleanmentHint) {
    Podlacz();
    const struct {
        const char* panel;
        int widocznych;
    } kListy[] = {{"PanelRodzajWtr", 16}, {"PanelReducerSensor", 20}, {"PanelGasTempSensor", 20},
                  {"PanelPressureSensor", 20}, {"PanelLiczbaCylindrow", 8}};
    for (const auto& l : kListy) {
        auto* combo = W(l.panel)->findChild<QComboBox*>();
        ASSERT_TRUE(combo) << l.panel;
        EXPECT_EQ(combo->maxVisibleItems(), l.widocznych) << l.panel;
        QStyleOptionComboBox opcje;
        opcje.initFrom(combo);
        // A false hint means the style opens a scrolling list limited by maxVisibleItems rather
        // than a popup menu of every item.
        EXPECT_FALSE(combo->style()->styleHint(QStyle::SH_ComboBox_Popup, &opcje, combo))
            << l.panel << ": a scrolled list that keeps the count, not a menu of every item";
    }
    // The tooltip carries the key "110_H" as it is, because Tekst returns keys it has no text for.
    EXPECT_TRUE(W("PanelZubozanie")->toolTip().contains("110_H")) << W("PanelZubozanie")->toolTip().toStdString();
}

// With the program's language files and a generation-11 model, every list of the tab shows
// each of its items whole when chosen, and its row still fits its group: the label's text
// whole and the list inside the group.
TEST_F(FrameTabParametryTest, EveryListShowsEachItemWholeInBothLanguages) {
    // Builds a generation-11 model offline, so the lists carry the program's real item texts.
    TInicjalizatorWersji inicjalizator{FabrykaModeli()};
    std::shared_ptr<TZorv_v2> zorv = inicjalizator.UtworzModelOffline();
    const struct {
        const char* plik;
        const char* lambda;  // a lambda type the program asks about after an older file
    } kJezyki[] = {{"English.lng", "Narrowband 0-1 V"}, {"Polish.lng", "Wąskopasmowa 0-1 V"}};
    for (const auto& j : kJezyki) {
        SCOPED_TRACE(j.plik);
        const std::string plik = std::string(ZORV_LANG_DIR) + "/" + j.plik;
        TVirtZorvLangTranslator teksty(plik);
        uslugi.tlumacz = &teksty;
        uslugi.plik = plik;
        // The model, the frame and the services all get the same file, so the texts come from a
        // single language.
        zorv->SetLanguageFileName(plik);
        frame->SetLanguageFileName(plik);
        frame->SetVirtualZorv(zorv);
        frame->show();
        bool lambda = false;
        for (int strona = 0; strona < 3; ++strona) {
            Strona(strona);
            for (TQOZorvComboBox_2wer* combo :
                 frame->PageControl1->widget(strona)->findChildren<TQOZorvComboBox_2wer*>()) {
                // Rows the model does not offer are hidden and skipped.
                if (!combo->isVisibleTo(frame->PageControl1->widget(strona))) continue;
                const std::string nazwa = combo->parentWidget()->objectName().toStdString();
                QStyleOptionComboBox opcje;
                opcje.initFrom(combo);
                opcje.editable = false;
                opcje.frame = true;
                // The edit field of a non-editable combo with a frame, narrowed by one pixel on
                // each side. Each item's text width must fit inside it.
                const QRect pole =
                    combo->style()
                        ->subControlRect(QStyle::CC_ComboBox, &opcje, QStyle::SC_ComboBoxEditField, combo)
                        .adjusted(1, 0, -1, 0);
                for (int i = 0; i < combo->count(); ++i) {
                    const QString tekst = combo->itemText(i);
                    EXPECT_GE(pole.width(), combo->fontMetrics().horizontalAdvance(tekst))
                        << nazwa << ": \"" << tekst.toStdString() << "\" is cut";
                    if (tekst == QString::fromUtf8(j.lambda)) lambda = true;
                }
                // The row fits its group: nothing of it is cut off at the group's edge.
                QWidget* grupa = combo->parentWidget()->parentWidget();
                const QRect wGrupie(combo->mapTo(grupa, QPoint(0, 0)), combo->size());
                EXPECT_TRUE(grupa->rect().contains(wGrupie)) << nazwa << " runs out of its group: " << wGrupie.x()
                                                             << "+" << wGrupie.width() << " in " << grupa->width();
                for (QLabel* l : combo->parentWidget()->findChildren<QLabel*>()) {
                    // Only labels visible within the group are measured.
                    if (!l->isVisibleTo(grupa)) continue;
                    EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text()))
                        << nazwa << ": the label \"" << l->text().toStdString() << "\" is cut";
                }
            }
        }
        EXPECT_TRUE(lambda) << "the lambda list offers " << j.lambda;
        // A row with its list under its label is only as high as the two: the group below follows.
        Strona(1);
        QWidget* opcje = W("PanelOpcjeWtryskiwaczy");
        // The panel's height equals its size hint, so the group below follows directly.
        EXPECT_EQ(opcje->height(), opcje->sizeHint().height());
        uslugi.tlumacz = nullptr;
    }
}

// Both "21" rows stand at the top of the right column, as they do beside the left column's
// groups, also where the controller offers none of those (generation 4).
TEST_F(FrameTabParametryTest, TheMazdaRowsStandAtTheTopOfTheRightColumn) {
    // Each measurement selects page 2 first, so the row is laid out before it is mapped into the
    // page's coordinates.
    const auto miejsce = [this](const char* wiersz) {
        Strona(2);
        EXPECT_TRUE(Widoczny(wiersz)) << wiersz;
        return W(wiersz)->mapTo(frame->TabZaawansowane, QPoint(0, 0));
    };
    Parametr p702, p1355, p1320, p2200;
    // These parameters fill the left column's groups, so the row's place is taken beside them.
    for (auto [numer, p] : {std::pair{702, &p702}, {1355, &p1355}, {1320, &p1320}, {2200, &p2200}}) model.Put(numer, p);
    Podlacz();
    const QPoint obokLewej = miejsce("PanelZubozanieMazda702");
    QWidget* lewa = W("GroupBoxUruchomieniaAwaryjne");
    // The row must start at or to the right of the left group's right edge.
    EXPECT_GE(obokLewej.x(), lewa->mapTo(frame->TabZaawansowane, QPoint(lewa->width(), 0)).x()) << "right of it";

    TInicjalizatorWersji inicjalizator{FabrykaModeli()};
    // Below generation 11 the row is 702, and at 11 it is 703. Either way it must land on the same
    // point as with the filled model.
    for (int generacja : {4, 7, 9, 11}) {
        SCOPED_TRACE(generacja);
        TInfoOFirmware id;
        id.MajorFirmwareVersion = generacja;
        id.ModelSterownika = 6;  // a brand that offers the enleanment at half-sequence
        frame->SetVirtualZorv(inicjalizator.UtworzModel(id, nullptr, true));
        QApplication::processEvents();
        EXPECT_EQ(miejsce(generacja < 11 ? "PanelZubozanieMazda702" : "PanelZubozanieMazda703"), obokLewej);
    }
    frame->SetVirtualZorv(Wspolny(model));
}

TEST_F(FrameTabParametryTest, Generation7NeverColoursItems) {
    ParametrZTekstami typy({1, 2, 3}, 2);
    model.Put(112, &typy);
    // uslugiModelu has no new-characteristic test set, so no item gets a foreground colour.
    Podlacz();  // no new-characteristic test: an older model
    auto* combo = W<TQOZorvComboBox_2wer>("ComboBoxRodzajWtr");
    for (int i = 0; i < combo->count(); ++i) EXPECT_FALSE(combo->itemData(i, Qt::ForegroundRole).isValid()) << i;
}

TEST_F(FrameTabParametryTest, EmergencyStartResetAsksFirst) {
    const struct {
        int odpowiedz;
        int wyslane;
    } kPrzypadki[] = {{platform::IDYES, 1}, {platform::IDNO, 0}};
    for (const auto& p : kPrzypadki) {
        int wyslane = 0;
        // The counter is captured by reference and cleared again at the end of the loop, before it
        // leaves scope.
        uslugiModelu.kasujUruchomieniaAwaryjne = [&wyslane] { ++wyslane; };
        testsupport::ScopedRecordingDialog dialog;
        dialog.Presenter().answer = p.odpowiedz;
        Podlacz();
        Strona(2);
        W<QAbstractButton>("ButtonKasujWykonaneUruchAwaryjne")->click();
        EXPECT_EQ(wyslane, p.wyslane) << p.odpowiedz;
        ASSERT_EQ(dialog.Shown().size(), 1u);
        uslugiModelu.kasujUruchomieniaAwaryjne = nullptr;
        frame->SetVirtualZorv(Wspolny(model));
    }
}

TEST_F(FrameTabParametryTest, PageButtonsReachTheProgram) {
    Podlacz();
    // Each of the three pages has its own three buttons, suffixed 1 to 3. After the nine clicks,
    // each service counter must read 3.
    for (int i = 1; i <= 3; ++i) {
        Strona(i - 1);
        W<QAbstractButton>(("ButtonOdczytUstawien_" + std::to_string(i)).c_str())->click();
        W<QAbstractButton>(("ButtonZapisUstawien_" + std::to_string(i)).c_str())->click();
        W<QAbstractButton>(("ButtonUstawieniaFabryczne_" + std::to_string(i)).c_str())->click();
    }
    EXPECT_EQ(uslugi.wczytania, 3);
    EXPECT_EQ(uslugi.zapisy, 3);
    EXPECT_EQ(uslugi.odczyty, 3);
    // Every click must restore any busy cursor it set.
    EXPECT_FALSE(QApplication::overrideCursor()) << "the hourglass is put back";
}

TEST_F(FrameTabParametryTest, ReadingBackSwitchesTheAccelerationEnleanmentOff) {
    const struct {
        const char* przypadek;
        unsigned char surowy;
        int wyslane;
    } kPrzypadki[] = {{"on", 30, 1}, {"already off", 255, 0}};
    for (const auto& p : kPrzypadki) {
        // The factory-settings button on each page is tested separately, each time with a fresh
        // setting and model.
        for (int i = 1; i <= 3; ++i) {
            Wylaczalny p2208;
            p2208.Wczytaj(p.surowy);
            testsupport::FakeModel m;
            m.Put(2208, &p2208.par);
            frame->SetVirtualZorv(Wspolny(m));
            frame->show();
            frame->Process();
            Strona(i - 1);
            W<QAbstractButton>(("ButtonUstawieniaFabryczne_" + std::to_string(i)).c_str())->click();
            const std::string jak = std::string(p.przypadek) + " button " + std::to_string(i);
            EXPECT_FALSE(W<QCheckBox>("AccelEnleanment_CheckBox")->isChecked()) << jak;
            EXPECT_FALSE(p2208.par.IsEnabled()) << jak;
            EXPECT_FALSE(W("AccelEnleanment_TrackBar")->isEnabled()) << jak;
            // Only the "on" case writes, and exactly once; the setting that was already off sends
            // nothing.
            EXPECT_EQ(p2208.pakiet.sends, p.wyslane) << jak;
            // Encoding fills the byte, so the check sees what the write carries: 255, the off
            // code.
            p2208.par.Encode();
            EXPECT_EQ(p2208.par.GetByte(0), 255) << jak << ": the write carries the off code";
            frame->Process();
            EXPECT_EQ(p2208.pakiet.sends, p.wyslane) << jak << ": written once";
            frame->SetVirtualZorv(Wspolny(model));
        }
    }
}

}  // namespace

namespace {

TEST_F(FrameTabParametryTest, SwitchOffBoxesShowTheControllerStateAtOnce) {
    const struct {
        const char* przypadek;
        unsigned char surowy;
        bool zaznaczony;
    } kPrzypadki[] = {{"on", 5, true}, {"off", 255, false}};
    for (const auto& p : kPrzypadki) {
        Wylaczalny p1355;
        p1355.Wczytaj(p.surowy);
        // The change mark is cleared before binding, so the state must be taken from the value
        // itself.
        p1355.par.BeginCycle();  // reported before the view was attached
        testsupport::FakeModel m;
        m.Put(1355, &p1355.par);
        frame->SetVirtualZorv(Wspolny(m));
        frame->Process();
        EXPECT_EQ(W<QCheckBox>("CheckBoxDopuszczalneUruchomieniaAwaryjne")->isChecked(), p.zaznaczony) << p.przypadek;
        EXPECT_EQ(W("RXSpinEditDopuszczalneUruchomieniaAwaryjne")->isEnabled(), p.zaznaczony) << p.przypadek;
        EXPECT_EQ(p1355.pakiet.sends, 0) << p.przypadek;
        frame->SetVirtualZorv(Wspolny(model));
    }
}

}  // namespace

namespace {

TEST_F(FrameTabParametryTest, UncheckingColdEnleanmentLeavesTheThresholdToItsOwnBox) {
    // 2200 switches cold enleanment and 2201 holds its temperature threshold, with its own off
    // code 0x80. 2202 is a plain value, 4000.
    Wylaczalny p2200;
    testsupport::RecordingPacket pakiet2201;
    TVZPar_template1ByteZnakWithDisable p2201(&pakiet2201, -128, 127, 1);
    p2201.SetDisableCode(0x80);
    p2200.Wczytaj(10);
    // A raw 40 is not the off code, so 2201 starts enabled and its box checked.
    p2201.SetRawByte(0, 40);
    p2201.Decode();
    Parametr p2202({4000});
    model.Put(2200, &p2200.par);
    model.Put(2201, &p2201);
    model.Put(2202, &p2202);
    Podlacz();
    frame->Process();
    Strona(2);
    ASSERT_TRUE(W<QCheckBox>("CheckBoxZubozanie")->isChecked());
    ASSERT_TRUE(W<QCheckBox>("CheckBoxZubozanie_ProgTempRed")->isChecked());
    // Unchecking 2200 turns only 2200 off. 2201 keeps its state and is not written. Its box and
    // the maximum-time edit become disabled while cold enleanment is off.
    W<QCheckBox>("CheckBoxZubozanie")->click();
    EXPECT_FALSE(p2200.par.IsEnabled());
    EXPECT_TRUE(p2201.IsEnabled()) << "follows its own box, still checked";
    EXPECT_EQ(pakiet2201.sends, 0);
    EXPECT_FALSE(W("CheckBoxZubozanie_ProgTempRed")->isEnabled());
    EXPECT_FALSE(W("RXSpinEditZubozanie_MaxCzasWtr")->isEnabled());
}

}  // namespace

namespace {

// Every input the tab's logic reads on its tick, each left quiet and then changed.
struct Wejscia {
    // Every switchable setting starts off (raw 255) and p2206 starts at 0, so the first ticks have
    // something definite to show.
    Wylaczalny p1320, p1355, p2200, p2208;
    testsupport::RecordingPacket pakiet2201;
    TVZPar_template1ByteZnakWithDisable p2201{&pakiet2201, -128, 127, 1};
    Parametr p2206{{0}};
    Wejscia() {
        p2201.SetDisableCode(0x80);
        for (Wylaczalny* w : {&p1320, &p1355, &p2200, &p2208}) w->Wczytaj(255);
    }
    // Clears every change mark, so the next ticks see no new report from any input.
    void Cisza() {
        for (Wylaczalny* w : {&p1320, &p1355, &p2200, &p2208}) w->par.BeginCycle();
        p2201.BeginCycle();
        p2206.changed = false;
    }
};

// A case names the change, the control to read, how to read it and the text expected.
struct PrzypadekCiszy {
    const char* nazwa;
    // Applies the change to the inputs, the services or the frame.
    void (*zmien)(Wejscia&, Uslugi&, TFrameTabParametry&);
    const char* kontrolka;
    // One of Zaznaczony, Tytul or Wlaczony. Each turns the control's state into a text, so a
    // single comparison serves every case.
    std::string (*pokazane)(QWidget*, const char*);
    std::string oczekiwane;
};

template <class T>
T* Nazwany(QWidget* frame, const char* nazwa) {
    T* w = frame->findChild<T*>(nazwa);
    EXPECT_TRUE(w) << nazwa;
    return w;
}
// A missing box reads as "unchecked" after the failure is recorded.
std::string Zaznaczony(QWidget* f, const char* n) {
    auto* w = Nazwany<QCheckBox>(f, n);
    return w && w->isChecked() ? "checked" : "unchecked";
}
// A missing group gives an empty title after the failure is recorded.
std::string Tytul(QWidget* f, const char* n) {
    auto* w = Nazwany<QGroupBox>(f, n);
    return w ? w->title().toStdString() : "";
}
// A missing widget reads as "disabled" after the failure is recorded.
std::string Wlaczony(QWidget* f, const char* n) {
    auto* w = Nazwany<QWidget>(f, n);
    return w && w->isEnabled() ? "enabled" : "disabled";
}

// Ticks with nothing changed look up no text and ask no parameter; whatever changes after them
// is shown on the next tick all the same.
TEST_F(FrameTabParametryTest, QuietTicksAskNothingAndEveryChangeIsStillShown) {
    const PrzypadekCiszy przypadki[] = {
        {"pressure emptying switched on (1320)", [](Wejscia& w, Uslugi&, TFrameTabParametry&) { w.p1320.Wczytaj(5); },
         "CheckBoxOproznianieCisnienia", Zaznaczony, "checked"},
        {"emergency starts allowed (1355)", [](Wejscia& w, Uslugi&, TFrameTabParametry&) { w.p1355.Wczytaj(5); },
         "CheckBoxDopuszczalneUruchomieniaAwaryjne", Zaznaczony, "checked"},
        {"cold enleanment switched on (2200)", [](Wejscia& w, Uslugi&, TFrameTabParametry&) { w.p2200.Wczytaj(10); },
         "CheckBoxZubozanie", Zaznaczony, "checked"},
        {"acceleration enleanment read (2208)", [](Wejscia& w, Uslugi&, TFrameTabParametry&) { w.p2208.Wczytaj(129); },
         "AccelEnleanment_GroupBox", Tytul, "AE + 1 [%]"},
        {"gas only (2206)", [](Wejscia& w, Uslugi&, TFrameTabParametry&) { w.p2206.Ustaw(1); }, "SpinEditNaGazTemp",
         Wlaczony, "disabled"},
        {"language changed",
         [](Wejscia&, Uslugi& u, TFrameTabParametry& f) {
             u.teksty["122"] = "EA";
             u.plik = "/p/Lang/Polish.lng";
             f.SetLanguageFileName(u.plik);
         },
         "AccelEnleanment_GroupBox", Tytul, "EA - 0 [%] "},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // Fresh inputs and a fresh model for each case, so one change cannot leak into the next.
        Wejscia w;
        testsupport::FakeModel m;
        m.Put(1320, &w.p1320.par);
        m.Put(1355, &w.p1355.par);
        m.Put(2200, &w.p2200.par);
        m.Put(2201, &w.p2201);
        m.Put(2208, &w.p2208.par);
        m.Put(2206, &w.p2206);
        // The language case rewrites "122", so it is set back before each binding.
        uslugi.teksty["122"] = "AE";
        frame->SetVirtualZorv(Wspolny(m));
        w.Cisza();
        // Two ticks let the tab settle after binding, before the counts are taken.
        frame->Process();
        frame->Process();
        // A snapshot of the questions asked of 2206 and of the text lookups. Three more quiet
        // ticks must not raise either.
        const int pytania = w.p2206.pytania, wyszukania = uslugi.wyszukania;
        for (int i = 0; i < 3; ++i) frame->Process();
        EXPECT_EQ(w.p2206.pytania, pytania);
        EXPECT_EQ(uslugi.wyszukania, wyszukania);
        // A single change followed by a single tick must be enough to show it.
        c.zmien(w, uslugi, *frame);
        frame->Process();
        EXPECT_EQ(c.pokazane(frame.get(), c.kontrolka), c.oczekiwane);
        frame->SetVirtualZorv(Wspolny(model));
    }
}

// A quiet tick sets nothing that is already so: what it would set again is left as the test
// put it behind the logic's back, while a value changed by an edit (before its mark), a click
// on the box and a model bound anew are shown at once.
TEST_F(FrameTabParametryTest, QuietTicksLeaveTheAccelerationBoxAndTheCamshaftRowsAlone) {
    Wylaczalny p2208;
    // Raw 255 is the off code, so the acceleration box starts unchecked.
    p2208.Wczytaj(255);  // off in the controller: the box unchecked
    Parametr p1333({0}), p1334;
    testsupport::FakeModel m;
    m.Put(2208, &p2208.par);
    m.Put(1333, &p1333);
    m.Put(1334, &p1334);
    frame->SetVirtualZorv(Wspolny(m));
    frame->show();
    Strona(2);
    // Clearing the mark leaves the two ticks nothing to report.
    p2208.par.BeginCycle();
    frame->Process();
    frame->Process();
    auto* box = W<QGroupBox>("AccelEnleanment_GroupBox");
    auto* suwak = W<QSlider>("AccelEnleanment_TrackBar");
    auto* zaznaczenie = W<QCheckBox>("AccelEnleanment_CheckBox");
    QWidget* cewka = W("PanelLiczbaCylNaCewke");
    QWidget* impulsy = W("PanelLiczbaImpulsowNaObrot");
    const QString wylaczony = box->title();
    ASSERT_FALSE(zaznaczenie->isChecked());
    ASSERT_TRUE(cewka->isEnabled());
    // Changed behind the logic's back. Quiet ticks must leave both changes in place, which shows
    // that they set nothing again.
    box->setTitle("x");
    cewka->setEnabled(false);
    for (int i = 0; i < 3; ++i) frame->Process();
    EXPECT_EQ(box->title(), "x");
    EXPECT_FALSE(cewka->isEnabled());

    // The value changes without its change mark, and the next tick still switches the camshaft
    // rows.
    p1333.values[0] = 1;
    frame->Process();
    EXPECT_TRUE(impulsy->isEnabled());
    p1333.values[0] = 0;
    frame->Process();
    EXPECT_TRUE(cewka->isEnabled());
    EXPECT_FALSE(impulsy->isEnabled());

    // Checking the box enables the slider on the next tick.
    zaznaczenie->click();
    frame->Process();
    EXPECT_TRUE(suwak->isEnabled());
    // The title is changed again before unchecking, so the check shows the click restoring the off
    // caption rather than leaving it unchanged.
    box->setTitle("x");
    zaznaczenie->click();
    frame->Process();
    EXPECT_EQ(box->title(), wylaczony);
    EXPECT_FALSE(suwak->isEnabled());
    // When switched off, the slider returns to its middle position, kSuwakSrodek.
    EXPECT_EQ(suwak->value(), ZakladkaParametrow::kSuwakSrodek);

    // Binding the same model again redoes the rows in full, so the coil row is enabled even though
    // quiet ticks had left it disabled.
    cewka->setEnabled(false);
    frame->SetVirtualZorv(Wspolny(m));
    frame->Process();
    EXPECT_TRUE(cewka->isEnabled());
    frame->SetVirtualZorv(Wspolny(model));
}

}  // namespace
