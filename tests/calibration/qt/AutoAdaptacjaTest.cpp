// The auto-adaptation window on the offscreen platform: the curve legends' boxes and settings,
// the form's range separator, caption fitting, reset question, sound buttons, its size in the
// ini file and the recording it follows. With ZORV_ZRZUTY set to a folder, pictures of the
// window in both modes are saved there.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryFile>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../generations/v2/ModelV2Testowy.h"
#include "calibration/qt/FormAutoAdaptacja.h"
#include "calibration/qt/LegendaWykresu.h"
#include "calibration/qt/OdtwarzaczDzwiekow.h"
#include "core/AVirtualZorv.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v4/PakietyV4.h"
#include "generations/v4/Zorv_v4.h"
#include "generations/v7/Zorv_v7.h"
#include "generations/v8/Zorv_v8.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"
#include "support/FakeModel.h"
#include "support/Hex.h"
#include "support/LicznikMalowania.h"
#include "support/RecordingDialog.h"
#include "support/ScopedLang.h"
#include "support/SimulatedControllerPort.h"
#include "support/TempDir.h"

namespace {

// QT_QPA_PLATFORM must be set before the one QApplication is built. The JSON file gives the
// offscreen platform a single 1366 by 768 screen at 96 dpi and ratio 1. The file is static so its
// path stays valid. If it cannot be opened, the plain offscreen platform is used.
void EnsureApp() {
    if (QCoreApplication::instance()) return;
    // The screen the window is sized for (the platform's own is 800 by 600).
    static QTemporaryFile ekran;
    if (ekran.open()) {
        ekran.write(R"({"screens": [{"name": "E", "x": 0, "y": 0, "width": 1366, "height": 768,
                        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        ekran.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + ekran.fileName()).toLocal8Bit());
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // QApplication keeps references to argc and argv for its whole life, so both are static. The
    // application is never deleted and lasts the whole process.
    static int argc = 1;
    static char name[] = "zorv_calibration_qt_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

// A test constructs one of these first, so the application exists before any widget.
struct AplikacjaQt {
    AplikacjaQt() { EnsureApp(); }
};

// Records the last state and colour a legend gave its series. The defaults of true and -1 let a
// test see that the legend set them.
class Seria : public TASeriaLegendy {
public:
    void UstawAktywna(bool a) override { aktywna = a; }
    void UstawKolor(int k) override { kolor = k; }
    bool aktywna = true;
    int kolor = -1;
};

struct PrzypadekPudelek {
    const char* nazwa;
    int w, h;
    bool gesta;
    std::vector<int> x;
    int szerokosc, wysokosc, y;
};

// In 30 pixels, three boxes 8 wide at a step of 10 fill 2 to 29, and five boxes 4 wide at a step
// of 6 end at 26+4=30. At height 20 the boxes are 6 tall at y 7; at height 13 they are 4 tall at y
// 4.
TEST(LegendaWykresu, BoxesFillThirtyPixels) {
    const PrzypadekPudelek przypadki[] = {
        {"three wide boxes", 30, 20, false, {2, 12, 22}, 8, 6, 7},
        {"five narrow boxes", 30, 20, true, {2, 8, 14, 20, 26}, 4, 6, 7},
        {"taller legend", 30, 13, false, {2, 12, 22}, 8, 4, 4},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        const std::vector<QRect> r = ProstokatyLegendy(c.w, c.h, c.gesta);
        ASSERT_EQ(r.size(), c.x.size());
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].x(), c.x[i]);
            EXPECT_EQ(r[i].width(), c.szerokosc);
            EXPECT_EQ(r[i].height(), c.wysokosc);
            EXPECT_EQ(r[i].y(), c.y);
        }
    }
}

// A colour of 0x0000FF is painted as red, so the red channel comes from the lowest byte. Pixel 5
// lies in the first box (2 to 9) and pixel 11 in the gap (10 to 11).
TEST(LegendaWykresu, PaintsItsColourInTheBoxesOnly) {
    AplikacjaQt qt;
    TLegendaWykresu l;
    l.UstawKolorPoczatkowy(0x0000FF);
    l.resize(30, 20);
    const QImage obraz = l.grab().toImage();
    EXPECT_EQ(obraz.pixelColor(5, 10), QColor(255, 0, 0));   // inside the first box
    EXPECT_NE(obraz.pixelColor(11, 10), QColor(255, 0, 0));  // the gap
}

TEST(LegendaWykresu, SettingsRoundTripAndStartOff) {
    AplikacjaQt qt;
    testsupport::TempDir dir;
    platform::TIniFile ini(dir.File("a.ini"));
    QWidget okno;
    // The legend finds the checkbox named after "CheckBox" plus its own name and is placed in that
    // checkbox's panel, as the parentWidget check shows.
    auto* panel = new QWidget(&okno);
    auto* kb = new QCheckBox(panel);
    kb->setObjectName("CheckBoxOBDObroty");
    Seria seria;
    auto* l = new TLegendaWykresu;
    l->UstawNazwe("OBDObroty");
    ASSERT_TRUE(l->PodlaczDoFormularza(&okno));
    EXPECT_EQ(l->parentWidget(), panel);
    l->UstawSerie(&seria);
    l->UstawKolorPoczatkowy(0x123456);
    l->UstawKolorPoczatkowy(0x654321);  // a second first colour changes nothing
    EXPECT_EQ(l->PobierzKolor(), 0x123456);

    // Without saved settings the curve starts off in its first colour.
    l->WczytajUstawienia("FormAutoAdaptacja", ini);
    // The series' default of true is turned off by reading an ini file with nothing saved.
    EXPECT_FALSE(seria.aktywna);
    EXPECT_FALSE(kb->isChecked());
    EXPECT_EQ(seria.kolor, 0x123456);

    struct Licznik {
        void Zmiana() { ++ile; }
        int ile = 0;
    } zmiany;
    l->OnZmiana.Add(&zmiany, &Licznik::Zmiana);
    // PytanieOKolor stands in for the dialog. A colour in the optional is applied and fires
    // OnZmiana once, while an empty optional changes nothing, so zmiany stays at 1.
    l->PytanieOKolor = [] { return std::optional<int>(0x00AA00); };
    l->WybierzKolor();
    l->PytanieOKolor = [] { return std::optional<int>(); };
    l->WybierzKolor();  // cancelled
    EXPECT_EQ(l->PobierzKolor(), 0x00AA00);
    EXPECT_EQ(seria.kolor, 0x00AA00);
    EXPECT_EQ(zmiany.ile, 1);
    // The checkbox drives the series: one click turns it on.
    kb->click();
    EXPECT_TRUE(seria.aktywna);
    // The settings go under the legend's name plus "Color" and plus "State".
    l->ZapiszUstawienia("FormAutoAdaptacja", ini);
    EXPECT_EQ(ini.ReadInteger("FormAutoAdaptacja", "OBDObrotyColor", 0), 0x00AA00);
    EXPECT_TRUE(ini.ReadBool("FormAutoAdaptacja", "OBDObrotyState", false));

    // A fresh form and legend read the same file back: checked, active and in the picked colour.
    QWidget okno2;
    auto* panel2 = new QWidget(&okno2);
    auto* kb2 = new QCheckBox(panel2);
    kb2->setObjectName("CheckBoxOBDObroty");
    Seria seria2;
    auto* l2 = new TLegendaWykresu;
    l2->UstawNazwe("OBDObroty");
    l2->PodlaczDoFormularza(&okno2);
    l2->UstawSerie(&seria2);
    l2->WczytajUstawienia("FormAutoAdaptacja", ini);
    EXPECT_TRUE(kb2->isChecked());
    EXPECT_TRUE(seria2.aktywna);
    EXPECT_EQ(seria2.kolor, 0x00AA00);
    // Disabling the legend disables its checkbox and its whole panel.
    l2->SetEnabled(false);
    EXPECT_FALSE(kb2->isEnabled());
    EXPECT_FALSE(panel2->isEnabled());
}

// A legend of the stay-on-top adaptation window opens its colour dialog as that window's child,
// on top as the window is, so the window manager cannot leave it beneath while it waits; the
// colour picked reaches the curve, a cancelled dialog changes nothing.
TEST(LegendaWykresu, TheColourDialogOpensOverItsStayOnTopWindow) {
    AplikacjaQt qt;
    TFormAutoAdaptacja okno;
    ASSERT_TRUE(okno.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    TLegendaWykresu& legenda = okno.Legenda(3);
    Seria seria;
    legenda.UstawSerie(&seria);
    const int poczatkowy = legenda.PobierzKolor();
    struct Row {
        const char* name;
        bool accept;
        int colour;  // the legend's afterwards
    } rows[] = {{"cancelled", false, poczatkowy}, {"a colour picked", true, 0x00FF00}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QWidget* rodzic = nullptr;
        Qt::WindowFlags flagi;
        bool modalny = false;
        // WybierzKolor blocks in the dialog's modal loop, so the zero-delay timer, queued first,
        // runs inside that loop. It records the dialog's parent, flags and modality, sets green,
        // and then accepts or rejects. Each row queues its own timer.
        QTimer::singleShot(0, &okno, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QColorDialog*>(w);
                if (!dialog || !dialog->isVisible()) continue;
                rodzic = dialog->parentWidget();
                flagi = dialog->windowFlags();
                modalny = dialog->isModal();
                dialog->setCurrentColor(QColor(0, 255, 0));
                r.accept ? dialog->accept() : dialog->reject();
            }
            // Whatever else opened must not keep the test waiting.
            if (QWidget* inny = QApplication::activeModalWidget(); inny && !rodzic) inny->close();
        });
        legenda.WybierzKolor();
        EXPECT_EQ(rodzic, &okno);
        EXPECT_TRUE(flagi.testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(modalny);
        EXPECT_EQ(legenda.PobierzKolor(), r.colour);
    }
    // The cancelled row runs first, so the series' last colour is the one picked in the second
    // row.
    EXPECT_EQ(seria.kolor, 0x00FF00);
}

// Only the Polish and English files map to the first separator; the other four give "-". Setting a
// file by bare name then applies "-" to every range label of the form.
TEST(FormAutoAdaptacja, RangeSeparatorByLanguageFile) {
    const std::pair<const char*, const char*> przypadki[] = {
        {"Lang/Polish.lng", "\xC3\xB7"}, {"Lang/Chinese.lng", "-"}, {"Lang/Greek.lng", "-"},
        {"Lang/Russian.lng", "-"},       {"Lang/Thai.lng", "-"},    {"Lang/English.lng", "\xC3\xB7"},
    };
    for (const auto& [plik, separator] : przypadki) {
        SCOPED_TRACE(plik);
        EXPECT_EQ(SeparatorZakresu(plik), separator);
    }
    AplikacjaQt qt;
    TFormAutoAdaptacja f;
    f.SetLanguageFileName("Greek.lng");
    for (QLabel* s : f.SeparatoryZakresu) EXPECT_EQ(s->text(), "-");
}

// A caption that fits keeps 10 points and the fixed width of 280. One 281 pixels wide at 10 points
// drops to 8 and stays at 280. One 281 pixels wide even at 8 stops being fixed and widens to at
// least 281.
TEST(FormAutoAdaptacja, LongCaptionsShrinkThenGrow) {
    AplikacjaQt qt;
    TFormAutoAdaptacja f;
    // The shortest run of letters that is 281 pixels or more wide at the given size.
    auto dlugi = [](int rozmiar) {
        QFont fnt = QLabel().font();
        fnt.setPointSize(rozmiar);
        QString t;
        while (QFontMetrics(fnt).horizontalAdvance(t) < 281) t += 'W';
        return t;
    };
    struct Przypadek {
        const char* nazwa;
        QString tekst;
        int rozmiar;
        bool staly;
    };
    const Przypadek przypadki[] = {
        {"short stays at 10", "Threshold", 10, true},
        {"281 px at 10 goes to 8", dlugi(10), 8, true},
        {"281 px at 8 sizes itself", dlugi(8), 8, false},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        QLabel l(c.tekst);
        f.DopasujCaptionDoRozmiaru(&l);
        EXPECT_EQ(l.font().pointSize(), c.rozmiar);
        if (c.staly)
            EXPECT_EQ(l.width(), 280);
        else
            EXPECT_GE(l.width(), 281);
    }
}

struct PrzypadekKasowania {
    const char* nazwa;
    int odpowiedz;
    bool wyslany;
};

// With an empty ScopedLang the dialog text is the key itself, "1921_1". The packet is queued only
// on IDYES. Its request bytes are the same in both cases, so the answer decides only whether it is
// sent.
TEST(FormAutoAdaptacja, ResetSendsOnePacketOnYes) {
    AplikacjaQt qt;
    const PrzypadekKasowania przypadki[] = {{"No sends nothing", platform::IDNO, false},
                                            {"Yes sends the reset", platform::IDYES, true}};
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        platform::ManualClock clock;
        testsupport::ScopedLang lang{};
        testsupport::ScopedRecordingDialog dialog;
        dialog.Presenter().answer = c.odpowiedz;
        auto model = std::make_shared<TZorv_v4>(nullptr, "");
        model->InitializeOnce(nullptr);
        TFormAutoAdaptacja f;
        f.SetVirtualZorv(model);
        f.BitBtnKasujAdaptacjeClick();
        ASSERT_EQ(dialog.Shown().size(), 1u);
        EXPECT_EQ(dialog.Shown()[0].text, "1921_1");
        // Whatever the 0xF0 bits hold is copied into the expected value, so only the other bits of
        // the low twelve are checked against 0x104.
        EXPECT_EQ(dialog.Shown()[0].flags & 0xFFF, 0x104 | (dialog.Shown()[0].flags & 0xF0));
        TVZTransmissionCombinedPacket_v2* pakiet = model->Pakiet(PakietV4::Pak_KasujAdaptacje);
        EXPECT_EQ(model->GetKolejkaGlowna()->Contains(pakiet), c.wyslany);
        // The packet is transmitted straight into the listening socket, which keeps the request
        // bytes for the hex comparison.
        modelv2::GniazdoPodsluchu gniazdo(nullptr);
        pakiet->Transmit(&gniazdo);
        EXPECT_EQ(testsupport::ToHex(gniazdo.request), "F0 4F FF 3E");
    }
}

class Odtwarzacz : public TAOdtwarzaczDzwiekow {
public:
    void Odtworz(EDzwiekAdaptacji d) override { zagrane.push_back(d); }
    std::vector<EDzwiekAdaptacji> zagrane;
};

// Clicked in ButtonAudio order, the four buttons ask for the four prompts in the order listed.
TEST(FormAutoAdaptacja, EachSoundButtonAsksForItsPrompt) {
    AplikacjaQt qt;
    TFormAutoAdaptacja f;
    auto odtwarzacz = std::make_shared<Odtwarzacz>();
    f.UstawOdtwarzacz(odtwarzacz);
    for (QToolButton* b : f.ButtonAudio) b->click();
    EXPECT_EQ(odtwarzacz->zagrane,
              (std::vector<EDzwiekAdaptacji>{EDzwiekAdaptacji::MapaZebrana, EDzwiekAdaptacji::ZbieranieMapy,
                                             EDzwiekAdaptacji::ZmniejszObroty, EDzwiekAdaptacji::ZwiekszObroty}));
}

// The first form is destroyed inside the block before reading, so the width can only come from the
// file. Both ClientWidth and Width are written as 300.
TEST(FormAutoAdaptacja, SizeComesBackFromTheIniFile) {
    AplikacjaQt qt;
    testsupport::TempDir dir;
    platform::TIniFile ini(dir.File("a.ini"));
    {
        TFormAutoAdaptacja f;
        f.resize(300, 400);
        f.ZapiszUstawienia(ini);
    }
    EXPECT_EQ(ini.ReadInteger("FormAutoAdaptacja", "ClientWidth", 0), 300);
    EXPECT_EQ(ini.ReadInteger("FormAutoAdaptacja", "Width", 0), 300);
    TFormAutoAdaptacja f;
    f.WczytajUstawienia(ini);
    EXPECT_EQ(f.width(), 300);

    // A file without the size asks for 1000, which the client panel's limits bound.
    platform::TIniFile pusty(dir.File("b.ini"));
    TFormAutoAdaptacja g;
    g.WczytajUstawienia(pusty);
    EXPECT_EQ(g.width(), TFormAutoAdaptacja::kSzerokosc + 4);
}

// A single-value scalar parameter that always reports itself changed and unsent. Its range is
// ±1e9, it has no units, and stepping does nothing.
class Parametr : public TAVirtualZorvScalarParam {
public:
    explicit Parametr(double w = 0) : wartosc(w) {}
    bool IsChanged() override { return true; }
    bool IsSent() override { return false; }
    bool CopyValuesFrom(TAVirtualZorvParamHandler*) override { return false; }
    double GetValueAt(unsigned) override { return wartosc; }
    double GetValue() override { return wartosc; }
    void SetValueAt(unsigned, double v) override { wartosc = v; }
    void SetValue(double v) override { wartosc = v; }
    int GetValueCount() override { return 1; }
    void StepUp() override {}
    void StepDown() override {}
    double GetMax() override { return 1e9; }
    double GetMin() override { return -1e9; }
    TValueUnits GetUnits() override {
        TValueUnits u;
        u.setUnitSystem(TValueUnits::usNoUnit);
        return u;
    }
    double wartosc;
};

// Marks the fake model connected and registers each pair's parameter under its number. The
// parameters are owned in list order, so parametry[0] is the first pair's, e.g. 720 in the refresh
// test.
struct ModelTestowy {
    explicit ModelTestowy(std::initializer_list<std::pair<int, double>> wartosci = {}) {
        model->connected = true;
        for (auto [n, v] : wartosci) {
            parametry.push_back(std::make_unique<Parametr>(v));
            model->Put(n, parametry.back().get());
        }
    }
    std::shared_ptr<testsupport::FakeModel> model = std::make_shared<testsupport::FakeModel>();
    std::vector<std::unique_ptr<Parametr>> parametry;
};

// Does nothing unless ZORV_ZRZUTY is set.
void Zrzut(QWidget& w, const char* nazwa) {
    const char* katalog = std::getenv("ZORV_ZRZUTY");
    if (!katalog) return;
    w.grab().save(QString::fromUtf8(katalog) + "/" + nazwa + ".png");
}

// The recording holds 720 and 680 at 1 where the live model holds 0. The window shows only once
// adaptation data has come, and the switch stays checked after the live model is attached again.
// Closing the file hides the window and clears the switch.
TEST(FormAutoAdaptacja, PlaybackWithoutAdaptationDataHidesWithItShowsRecordedValues) {
    AplikacjaQt qt;
    testsupport::ScopedLang lang{};
    testsupport::ScopedRecordingDialog dialog;
    ModelTestowy zywy({{720, 0}, {1232, 0}, {680, 0}});
    ModelTestowy nagranie({{720, 1}, {1232, 0}, {680, 1}});
    for (bool dane : {false, true}) {
        SCOPED_TRACE(dane ? "with adaptation data" : "without");
        TFormAutoAdaptacja f;
        f.ModelOdtwarzania = [&nagranie] { return std::shared_ptr<TAVirtualZorv>(nagranie.model); };
        f.ModelBiezacy = [&zywy] { return std::shared_ptr<TAVirtualZorv>(zywy.model); };
        f.SetVirtualZorv(zywy.model);
        f.Pokaz();
        f.PoOtwarciuPliku();
        if (dane) f.PoDanychAdaptacji();
        f.SetVirtualZorv(zywy.model);  // the application's attach keeps the recording
        f.Process();
        EXPECT_EQ(f.isVisible(), dane);
        EXPECT_EQ(f.CheckBoxAdaptacjaWlaczona->isChecked(), true);
        f.PoZamknieciuPliku();
        EXPECT_FALSE(f.isVisible());
        EXPECT_FALSE(f.CheckBoxAdaptacjaWlaczona->isChecked());
    }
}

// OBD mode follows 720 at 1 with 1232 at 0, and lambda mode the reverse. In the lambda model the
// only parameter holding 1.5 is 807, which the label shows.
TEST(FormAutoAdaptacja, ModesOnScreen) {
    AplikacjaQt qt;
    testsupport::ScopedLang lang{};
    ModelTestowy obd({{720, 1}, {1232, 0}, {680, 1}, {686, 0}, {651, 0}, {655, 820}, {730, 15}, {910, 0}, {914, -5},
                      {915, 5}});
    TFormAutoAdaptacja f;
    f.SetLanguageFileName("Polish.lng");
    f.SetVirtualZorv(obd.model);
    f.Process();
    EXPECT_TRUE(f.PanelAdaptacjaOBD->isVisibleTo(&f));
    EXPECT_TRUE(f.RadioButtonAdaptacjaOBD->isChecked());
    EXPECT_TRUE(f.isVisible());  // shown by itself with the OBD link up
    Zrzut(f, "adaptacja_obd");
    ModelTestowy qiv2({{720, 0}, {1232, 1}, {821, 0}, {806, 2.5}, {807, 1.5}, {808, 1}, {823, 0.4}, {813, 1}, {825, 0},
                       {1328, 5}});
    f.SetVirtualZorv(qiv2.model);
    f.Pokaz();
    f.Process();
    EXPECT_TRUE(f.PanelAdaptacjaQIV2->isVisibleTo(&f));
    EXPECT_TRUE(f.RadioButtonAdaptacjaQIV2->isChecked());
    EXPECT_EQ(f.LabelValueIOdchylkaQIV2->text(), "1.5");
    Zrzut(f, "adaptacja_qiv2");
}

// Refreshes that bring the same state leave the window alone; what the installer did to it
// since (a click the logic did not take, a move off the screen) is put right at the next one.
TEST(FormAutoAdaptacja, TheSameStateIsNotAppliedAgainButWhatTheInstallerMovedIsPutRight) {
    AplikacjaQt qt;
    testsupport::ScopedLang lang{};
    ModelTestowy obd({{720, 1}, {1232, 0}, {680, 1}, {686, 0}, {651, 0}, {655, 820}, {730, 15}});
    TFormAutoAdaptacja f;
    f.SetVirtualZorv(obd.model);
    f.Process();
    ASSERT_TRUE(f.isVisible());
    // The first Ile() sets aside the painting done so far; the later expectation of 0 relies on
    // it.
    testsupport::LicznikMalowania malowania(f);
    malowania.Ile();
    for (int i = 0; i < 3; ++i) f.Process();
    EXPECT_EQ(malowania.Ile(), 0) << "nothing changed: nothing painted";

    ASSERT_TRUE(f.CheckBoxAdaptacjaWlaczona->isChecked());
    f.CheckBoxAdaptacjaWlaczona->click();  // the installer switches adaptation off
    obd.parametry[0]->wartosc = 1;         // 720: the controller did not take it
    f.Process();
    EXPECT_TRUE(f.CheckBoxAdaptacjaWlaczona->isChecked()) << "the controller's state shown again";

    // The frame is moved so its lower part leaves the free area; the next Process must bring it
    // back.
    const QRect ekran = f.screen()->availableGeometry();
    f.move(f.x(), ekran.bottom() - 20);
    f.Process();
    EXPECT_TRUE(ekran.contains(f.frameGeometry())) << "frame " << f.frameGeometry().y() << "+"
                                                   << f.frameGeometry().height() << " on " << ekran.height();
}

// A frame at y 237 and 671 tall would end at 908, past 768, so it moves to y 768-671=97. A frame
// 900 tall is cut to the screen's 768 from y 0. With the free area starting at 30, a frame at y 10
// moves down to 30.
TEST(FormAutoAdaptacja, AFrameIsKeptInTheScreensFreeArea) {
    struct Przypadek {
        const char* nazwa;
        QRect ramka, ekran, cel;
    };
    const QRect ekran(0, 0, 1366, 768);
    const Przypadek przypadki[] = {
        {"inside: stays", {458, 230, 454, 400}, ekran, {458, 230, 454, 400}},
        {"grown past the bottom: moved up", {458, 237, 454, 671}, ekran, {458, 97, 454, 671}},
        {"taller than the screen: the screen's height from its top", {458, 100, 454, 900}, ekran, {458, 0, 454, 768}},
        {"above a panel at the top: moved down to it", {10, 10, 454, 300}, {0, 30, 1366, 738}, {10, 30, 454, 300}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        EXPECT_EQ(ZmiescNaEkranie(p.ramka, p.ekran), p.cel);
    }
}

// Expanded (the advanced OBD rows), the window stays on the screen; the loop row shows only with
// the ECU's loop information, the one parameter that names it.
TEST(FormAutoAdaptacja, ExpandedItStaysOnTheScreenAndTheLoopRowNeedsItsParameter) {
    AplikacjaQt qt;
    testsupport::ScopedLang lang{};
    for (bool petla : {false, true}) {
        SCOPED_TRACE(petla ? "with the loop information" : "without");
        // 686 is left out of the list and added only in the loop case. The row depends on that one
        // parameter alone, and with it at 0 the label shows the key "1930_2".
        ModelTestowy obd({{720, 1}, {1232, 0}, {680, 1}, {651, 0}, {655, 820}, {730, 15}, {910, 0}, {914, -5}, {915, 5}});
        if (petla) {
            obd.parametry.push_back(std::make_unique<Parametr>(0));
            obd.model->Put(686, obd.parametry.back().get());
        }
        TFormAutoAdaptacja f;
        f.SetVirtualZorv(obd.model);
        f.Process();
        ASSERT_TRUE(f.isVisible());
        auto* wiersz = f.findChild<QWidget*>("PanelPetlaOBD");
        ASSERT_NE(wiersz, nullptr);
        EXPECT_EQ(wiersz->isVisibleTo(&f), petla);
        if (petla) {
            EXPECT_EQ(f.LabelOBDPetlaOtwarta->text().toStdString(), "1930_2") << "the link up, the loop closed";
        }

        const QRect ekran = f.screen()->availableGeometry();
        // The window is put 10 pixels above the free area's foot before expanding, so the taller
        // group would overflow unless the window is moved or bounded.
        f.move(f.x(), ekran.bottom() - f.frameGeometry().height() - 10);  // low on the screen
        const int zwinieta = f.GroupBoxAdaptacja->height();
        f.Gui().OnKlikniecieZaawansowane();
        EXPECT_GT(f.GroupBoxAdaptacja->height(), zwinieta) << "expanded";
        EXPECT_TRUE(ekran.contains(f.frameGeometry())) << "frame " << f.frameGeometry().y() << "+"
                                                       << f.frameGeometry().height() << " on " << ekran.height();
    }
}

// The window's rectangle of a widget, clipped by every widget it lies in.
QRect WidocznaCzesc(QWidget* w, QWidget* okno) {
    // Each ancestor's rectangle, then the window's, is intersected in, so a row scrolled or
    // clipped wholly away gives an empty rectangle.
    QRect r(w->mapTo(okno, QPoint(0, 0)), w->size());
    for (QWidget* p = w->parentWidget(); p && p != okno; p = p->parentWidget())
        r &= QRect(p->mapTo(okno, QPoint(0, 0)), p->size());
    return r & okno->rect();
}

// Each mode and state of the adaptation group is as tall as the rows it shows: those rows are
// wholly in view, every other row wholly out of it (none peeks above the advanced button), next
// to nothing is left below the last row, and the window stays on a 1366 by 768 screen.
TEST(FormAutoAdaptacja, EachModeAndStateIsAsTallAsItsRows) {
    AplikacjaQt qt;
    testsupport::ScopedLang lang{};
    const char* const wierszeOBD[] = {
        "PanelSTFT_B1",  "PanelLTFT_B1",  "PanelSTFT_B2", "PanelLTFT_B2", "PanelOdwrotnaKorekcjaOBD",
        "PanelAdaptacjaPrzyPetliOtwartej", "PanelRedukcjaKorekcjiOBD", "PanelProgWlaczeniaAdaptacjiOBD",
        "PanelProgRPMWlaczeniaAdaptacjiOBD", "PanelZadanaKorekcjaB1", "PanelZadanaKorekcjaB2",
        "PanelAkceptowanyZakresB1", "PanelAkceptowanyZakresB2", "PanelButtonKasujAdaptacje"};
    const char* const wierszeQIV2[] = {"PanelQIV2_STFT", "PanelChwilowaOdchylkaQIV2",
                                       "PanelOdchylkaAktywujacaAdaptacjeQIV2", "PanelProgMieszankiSondyLambda",
                                       "PanelAsystentAdaptacjiQIV2", "PanelAutoStop",
                                       "PanelStanZebraniaMapyBenzynowej", "PanelDzwiekiQIV2"};
    enum EStan { Zwiniety, Rozwiniety, QIV2 };
    // What each generation adds to the window: the OBD adapter with the controller's trims, the
    // loop information with the switch-on threshold, the target corrections and accepted ranges,
    // the lambda mode with its rows, the correction reduction and the lambda threshold.
    const std::vector<int> g4{720, 680, 651, 653, 654, 655, 660, 661, 665, 666, 800, 801, 803, 804};
    // z appends to a copy, so each generation's list is the previous one plus its own numbers.
    auto z = [](std::vector<int> a, std::initializer_list<int> b) {
        a.insert(a.end(), b);
        return a;
    };
    const std::vector<int> g6 = z(g4, {686, 687, 730, 910, 911, 914, 915, 916, 917});
    const std::vector<int> g7 = z(g6, {1232, 1336, 1357, 1324, 1328, 813, 806, 807, 808});
    const std::vector<int> g8 = z(g7, {2120, 821, 823, 825, 827});
    const std::vector<int> g11 = z(g8, {731});
    struct Przypadek {
        const char* nazwa;
        const std::vector<int>& parametry;
        EStan stan;
    };
    const Przypadek przypadki[] = {
        {"generation 4, OBD collapsed", g4, Zwiniety},   {"generation 4, OBD expanded", g4, Rozwiniety},
        {"generation 6, OBD expanded", g6, Rozwiniety},  {"generation 7, lambda", g7, QIV2},
        {"generation 8, OBD collapsed", g8, Zwiniety},   {"generation 8, OBD expanded", g8, Rozwiniety},
        {"generation 8, lambda", g8, QIV2},              {"generation 11, OBD expanded", g11, Rozwiniety},
        {"generation 11, lambda", g11, QIV2},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        ModelTestowy model;
        for (int n : c.parametry) {
            // The adaptation on in the mode shown, and the OBD link up.
            const bool jeden = n == 680 || n == (c.stan == QIV2 ? 1232 : 720);
            // Every other parameter starts at 0.
            model.parametry.push_back(std::make_unique<Parametr>(jeden ? 1 : 0));
            model.model->Put(n, model.parametry.back().get());
        }
        TFormAutoAdaptacja f;
        f.SetLanguageFileName("Polish.lng");
        f.SetVirtualZorv(model.model);
        f.Pokaz();
        f.Process();
        // Processing and three rounds of events let the expanded or switched layout settle before
        // any geometry is read.
        if (c.stan == Rozwiniety) f.ButtonZaawansowane->click();
        f.Process();
        for (int k = 0; k < 3; ++k) QApplication::processEvents();
        ASSERT_EQ(f.PanelAdaptacjaQIV2->isVisible(), c.stan == QIV2);

        // The rows the model has, top to bottom, and how many of them the state shows.
        std::vector<QWidget*> wiersze;
        const std::vector<const char*> nazwy = c.stan == QIV2
                                                   ? std::vector<const char*>(std::begin(wierszeQIV2), std::end(wierszeQIV2))
                                                   : std::vector<const char*>(std::begin(wierszeOBD), std::end(wierszeOBD));
        for (const char* n : nazwy) {
            auto* w = f.findChild<QWidget*>(n);
            ASSERT_NE(w, nullptr) << n;
            // Rows whose parameters the model lacks are hidden and left out, so the order and
            // count cover the present rows only.
            if (!w->isHidden()) wiersze.push_back(w);
        }
        // Collapsed shows the first four present rows; the other states show them all.
        const size_t pokazane = c.stan == Zwiniety ? 4 : wiersze.size();
        ASSERT_GE(wiersze.size(), pokazane);
        int dolOstatniego = 0;
        for (size_t i = 0; i < wiersze.size(); ++i) {
            QWidget* w = wiersze[i];
            const QRect calosc(w->mapTo(&f, QPoint(0, 0)), w->size());
            const QRect widoczna = WidocznaCzesc(w, &f);
            if (i < pokazane) {
                EXPECT_EQ(widoczna, calosc) << w->objectName().toStdString() << " wholly in view";
                dolOstatniego = calosc.bottom();
            } else {
                EXPECT_TRUE(widoczna.isEmpty()) << w->objectName().toStdString() << " peeks in by "
                                                << widoczna.height() << " px";
            }
        }
        // Below the last row: the advanced button (OBD), then the group's frame.
        const QRect grupa(f.GroupBoxAdaptacja->mapTo(&f, QPoint(0, 0)), f.GroupBoxAdaptacja->size());
        // Only the OBD modes have the advanced button between the rows and the frame, so lambda
        // mode allows no room for it.
        const int przycisk = c.stan == QIV2 ? 0 : f.ButtonZaawansowane->height();
        EXPECT_LE(grupa.bottom() - dolOstatniego - przycisk, 6) << "empty below the last row";
        if (c.stan != QIV2) {
            const QRect p(f.ButtonZaawansowane->mapTo(&f, QPoint(0, 0)), f.ButtonZaawansowane->size());
            EXPECT_EQ(WidocznaCzesc(f.ButtonZaawansowane, &f), p) << "the advanced button in view";
            EXPECT_GT(p.top(), dolOstatniego) << "the advanced button below the rows";
        }
        // Below the group: the OBD data and the status, then the window's edge.
        int dol = grupa.bottom();
        // Only the visible panel counts, and the lowest bottom among the group, the OBD data and
        // the status is kept.
        for (QWidget* w : {static_cast<QWidget*>(f.GroupBoxDaneOBD), static_cast<QWidget*>(f.PanelStatus)})
            if (w->isVisible()) dol = std::max(dol, w->mapTo(&f, QPoint(0, w->height() - 1)).y());
        EXPECT_LE(f.height() - 1 - dol, 4) << "empty at the window's foot";
        const QRect ekran = f.screen()->availableGeometry();
        EXPECT_TRUE(ekran.contains(f.frameGeometry()))
            << "frame " << f.frameGeometry().y() << "+" << f.frameGeometry().height() << " on " << ekran.height();
        Zrzut(f, c.nazwa);
    }
}

}  // namespace

namespace {

// The prompts as compiled in: RIFF WAVE, PCM mono 16-bit 44.1 kHz, of the given lengths.
TEST(DzwiekiAdaptacji, PromptsAreShortPcmMonoRecordings) {
    AplikacjaQt qt;
    const std::pair<EDzwiekAdaptacji, double> przypadki[] = {{EDzwiekAdaptacji::MapaZebrana, 1.52},
                                                             {EDzwiekAdaptacji::ZbieranieMapy, 2.55},
                                                             {EDzwiekAdaptacji::ZmniejszObroty, 1.02},
                                                             {EDzwiekAdaptacji::ZwiekszObroty, 1.60}};
    for (const auto& [dzwiek, sekundy] : przypadki) {
        SCOPED_TRACE(NazwaDzwieku(dzwiek));
        // Each prompt is read from the resource folder Sounds under its NazwaDzwieku name with
        // .wav added.
        QFile plik(QStringLiteral(":/Sounds/") + QString::fromLatin1(NazwaDzwieku(dzwiek)) + QStringLiteral(".wav"));
        ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
        const QByteArray d = plik.readAll();
        // The fields read below lie within the canonical 44-byte WAV header; u16 and u32 read it
        // little-endian.
        ASSERT_GE(d.size(), 44);
        auto u16 = [&d](int i) { return static_cast<unsigned>(static_cast<unsigned char>(d[i]) | (static_cast<unsigned char>(d[i + 1]) << 8)); };
        auto u32 = [&u16](int i) { return u16(i) | (u16(i + 2) << 16); };
        EXPECT_EQ(d.left(4), "RIFF");
        EXPECT_EQ(d.mid(8, 4), "WAVE");
        EXPECT_EQ(u16(20), 1u);      // PCM
        EXPECT_EQ(u16(22), 1u);      // mono
        EXPECT_EQ(u32(24), 44100u);  // samples a second
        EXPECT_EQ(u16(34), 16u);     // bits a sample
        // Offset 40 holds the data size in bytes. Divided by 2 bytes a sample and by 44100, it
        // gives the length in seconds, held to 5 ms.
        EXPECT_NEAR(u32(40) / 2.0 / 44100.0, sekundy, 0.005);
    }
}

}  // namespace

// One click of the adaptation switch puts its packet on the line once, also on a controller
// that reports the switch its model has not (1232 on an OBD model) set: that bit, put right
// while the request is built, goes with it. Reading the controller's answer back and showing
// it sends nothing more.
TEST(FormAutoAdaptacja, OneClickOfTheSwitchSendsItsPacketOnce) {
    AplikacjaQt qt;
    testsupport::ScopedLang lang{};
    testsupport::ScopedRecordingDialog dialog;
    struct Przypadek {
        const char* nazwa;
        unsigned char generacja, kodModelu;
        std::function<std::shared_ptr<TZorv_v2>(std::shared_ptr<TVirtualZorvCommPort>)> model;
    };
    const Przypadek przypadki[] = {
        {"the OBD switch alone", 4, 6, [](auto port) { return std::make_shared<TZorv_v4>(port, ""); }},
        {"the 3D switch of a model with 3D adaptation", 7, 3,
         [](auto port) { return std::make_shared<TZorv_v7>(port, ""); }},
        {"the OBD switch beside a 3D bit the model holds off", 8, 6,
         [](auto port) { return std::make_shared<TZorv_v8>(port, ""); }},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        platform::ManualClock clock;
        auto port = std::make_shared<testsupport::SimulatedControllerPort>();
        testsupport::SimulatedControllerV2& sim = port->Controller();
        sim.SetFirmwareVersion(c.generacja, 0);
        sim.Settings()[13] |= 0x10;         // calibrated: the click is taken
        sim.Image()[12 + 9] = c.kodModelu;  // the model code in the information area
        auto model = c.model(port);
        model->InitializeOnce(nullptr);
        port->Open();
        model->Connect();
        TFormAutoAdaptacja f;
        // The application's refresh: the model's tick, then the window's.
        auto doKonca = [&] {
            // At most 3000 ticks of 20 ms (60 simulated seconds) run while the queue has work. The
            // window's own Process after each tick and once at the end lets it see the last
            // answer.
            for (int i = 0; i < 3000 && model->GetQueue()->HasWork(); ++i) {
                clock.Advance(20);
                model->Process();
                f.Process();
            }
            f.Process();
        };
        auto odczytaj = [&](IdPakietu pakiet) {
            model->Pakiet(pakiet)->Send();
            doKonca();
        };
        // The information area and the settings are read before the window is attached.
        odczytaj(PakietV2::Pak_ObszarInfoStrona0);
        odczytaj(PakietV2::Pak_OdczytUstawien);
        f.SetVirtualZorv(model);
        f.Pokaz();
        doKonca();
        // Counts the controller's log entries for the adaptation switch packet.
        const auto zapisy = [&] {
            return std::count(sim.Log().begin(), sim.Log().end(), "Pak_Sterownik_StanAdaptacji_Wlaczony");
        };
        // The two clicks toggle the switch one way and back. Each must add one write, and the
        // settings read back afterwards must show the new state without adding another.
        for (int klik = 0; klik < 2; ++klik) {
            SCOPED_TRACE("click " + std::to_string(klik + 1));
            const bool bylo = f.CheckBoxAdaptacjaWlaczona->isChecked();
            const auto przed = zapisy();
            f.CheckBoxAdaptacjaWlaczona->click();
            doKonca();
            EXPECT_EQ(zapisy() - przed, 1);
            odczytaj(PakietV2::Pak_OdczytUstawien);
            EXPECT_EQ(f.CheckBoxAdaptacjaWlaczona->isChecked(), !bylo) << "the controller took it";
            EXPECT_EQ(zapisy() - przed, 1) << "the answer shown sends nothing";
        }
        // No dialog appears in any case.
        EXPECT_TRUE(dialog.Shown().empty());
    }
}
